#include "ui/forms/CPFormViewAnimation.h"

#include "ui/forms/CPFormViewItem.h"
#include "ui/views/CPPane.h"
#include "ui/CPPlatform.h"

namespace {
CPNativeView* ViewOf(CPFormViewItem* item)
{
    CPPane* pane = item ? item->GetPane() : nullptr;
    return pane ? pane->GetView() : nullptr;
}

Rect FrameOf(CPNativeView* view)
{
    return view ? view->frame() : Rect{0, 0, 0, 0};
}

void ApplyEffect(CPPane* pane, SInt16 effect)
{
    if (effect == kCPAnimationFadeIn)
        pane->SetVisible(true);
    else if (effect == kCPAnimationFadeOut)
        pane->SetVisible(false);
}
} // namespace

CPFormViewAnimation::CPFormViewAnimation(CPFormView*, bool animate)
    : mPeer(animate ? CPGetPlatform().newViewAnimation() : nullptr)
{
    mAnimate = mPeer != nullptr;
    mEntries.reserve(10);
}

CPFormViewAnimation::~CPFormViewAnimation() = default;

void CPFormViewAnimation::Add(CPFormViewItem* item, bool hasStart, const Rect& end, SInt16 effect)
{
    CPNativeView* view = ViewOf(item);
    mEntries.push_back(CPViewAnimationEntry{view, hasStart, FrameOf(view), end, effect});
}

void CPFormViewAnimation::Apply(CPFormViewItem* item, Change change, const Rect& a, SInt16 effect)
{
    CPPane* pane = item ? item->GetPane() : nullptr;
    if (!pane)
        return;
    // a: (dx, dy) or (x, y) or (dw, dh) or (width, height) in left and top, or a frame.
    if (mAnimate) {
        Rect f = FrameOf(ViewOf(item));
        SInt16 w = CPRectWidth(f), h = CPRectHeight(f);
        Rect end = f;
        switch (change) {
        case Change::kMoveBy: end = CPRectFromFrame(SInt16(f.left + a.left), SInt16(f.top + a.top), w, h); break;
        case Change::kMoveTo: end = CPRectFromFrame(a.left, a.top, w, h); break;
        case Change::kResizeBy: end = CPRectFromFrame(f.left, f.top, SInt16(w + a.left), SInt16(h + a.top)); break;
        case Change::kSetSize: end = CPRectFromFrame(f.left, f.top, a.left, a.top); break;
        case Change::kSetFrame: end = a; break;
        }
        Add(item, true, end, effect);
        return;
    }
    switch (change) {
    case Change::kMoveBy: pane->MoveBy(a.left, a.top, true); break;
    case Change::kMoveTo: pane->MoveTo(a.left, a.top, true); break;
    case Change::kResizeBy: pane->ResizeBy(a.left, a.top, true); break;
    case Change::kSetSize: pane->SetSize(a.left, a.top, true); break;
    case Change::kSetFrame: pane->SetFrame(a, false); break;
    }
    ApplyEffect(pane, effect);
}

namespace {
Rect Pair(SInt16 first, SInt16 second)
{
    return Rect{second, first, 0, 0};
}
} // namespace

void CPFormViewAnimation::MoveBy(CPFormViewItem* item, SInt16 dx, SInt16 dy, SInt16 effect)
{
    Apply(item, Change::kMoveBy, Pair(dx, dy), effect);
}

void CPFormViewAnimation::MoveTo(CPFormViewItem* item, SInt16 x, SInt16 y, SInt16 effect)
{
    Apply(item, Change::kMoveTo, Pair(x, y), effect);
}

void CPFormViewAnimation::ResizeBy(CPFormViewItem* item, SInt16 dw, SInt16 dh, SInt16 effect)
{
    Apply(item, Change::kResizeBy, Pair(dw, dh), effect);
}

void CPFormViewAnimation::SetSize(CPFormViewItem* item, SInt16 width, SInt16 height, SInt16 effect)
{
    Apply(item, Change::kSetSize, Pair(width, height), effect);
}

void CPFormViewAnimation::SetFrame(CPFormViewItem* item, const Rect& frame, SInt16 effect)
{
    Apply(item, Change::kSetFrame, frame, effect);
}

void CPFormViewAnimation::ShowOrHide(CPFormViewItem* item, SInt16 effect)
{
    if (mAnimate)
        Add(item, false, FrameOf(ViewOf(item)), effect);
    else if (CPPane* pane = item ? item->GetPane() : nullptr)
        ApplyEffect(pane, effect);
}

void CPFormViewAnimation::Swap(CPFormViewItem* outgoing, CPFormViewItem* incoming)
{
    if (mAnimate) {
        Add(outgoing, false, FrameOf(ViewOf(outgoing)), kCPAnimationFadeOut);
        Add(incoming, false, FrameOf(ViewOf(incoming)), kCPAnimationFadeIn);
        return;
    }
    if (CPPane* pane = outgoing ? outgoing->GetPane() : nullptr)
        pane->SetVisible(false);
    if (CPPane* pane = incoming ? incoming->GetPane() : nullptr)
        pane->SetVisible(true);
}

void CPFormViewAnimation::Run()
{
    if (!mAnimate || mEntries.empty())
        return;
    for (const CPViewAnimationEntry& e : mEntries)
        if (e.view)
            mPeer->addView(e);
    mPeer->startAnimation();
    // Started entries are not run again: a new batch starts here.
    mEntries.clear();
    mPeer = CPGetPlatform().newViewAnimation();
    mAnimate = mPeer != nullptr;
}
