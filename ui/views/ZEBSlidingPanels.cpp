#include "ui/views/ZEBSlidingPanels.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "ui/CPGraphicEnv.h"
#include "ui/CPPlatform.h"

namespace {
int gStepDelay = 8;

// The square-root step of the slide's easing for a distance d.
SInt32 EasedStep(SInt32 d)
{
    return SInt32(std::sqrt(2.0 * d + 0.25) - 1.0);
}

// One step of a slide phase: d the distance left, covered the distance done.
SInt32 SlideStep(SInt32 d, SInt32 covered, SInt32 prev, SInt32 s, SInt32 s3, SInt32 T)
{
    if (d > 2 * T) {
        if (covered > T)
            return s;
        return prev == 0 ? s3 : prev + 1;
    }
    if (d > T)
        return EasedStep(d);
    if (prev == 1)
        return 1;
    if (prev > 1)
        return prev - 1;
    return EasedStep(d);
}
} // namespace

void ZEBSlidingPanels::SetStepDelay(int milliseconds) { gStepDelay = std::max(0, milliseconds); }
int ZEBSlidingPanels::GetStepDelay() { return gStepDelay; }

ZEBSlidingPanels::ZEBSlidingPanels(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                   SInt32 width, SInt32 height, UInt32 autoresize)
    : CPScrollingView(window, container, id, left, top, width, height, autoresize)
{
}

ZEBSlidingPanels::~ZEBSlidingPanels()
{
    mDragHilite.reset();
}

bool ZEBSlidingPanels::IsInGap(SInt32 h)
{
    SInt32 S = GetStripStep();
    return S > 0 && h % S < kPanelSpacing;
}

void ZEBSlidingPanels::LayoutPanels()
{
    SInt32 S = GetStripStep();
    if (S <= 0) {
        // Too narrow for a panel: the content is the pane, nothing scrolls.
        SetContentSize(GetWidth(), GetHeight(), true);
        return;
    }
    SetContentSize(kPanelSpacing + SInt32(CountPanels()) * S, GetHeight(), true);
    ScrollTo((SInt32(GetFirstShownPanel()) - 1) * S, 0, true);
}

void ZEBSlidingPanels::SlideToPanel(SInt16 panel, SInt16 speed)
{
    SInt32 S = GetStripStep();
    if (S <= 0)
        return;
    const SInt32 s = speed < 11 ? 10 : speed >= 50 ? 50 : speed;
    const SInt32 T = s * (s + 1) / 2, s3 = s / 3;
    CPViewHiliteSaver hilite(this);
    auto offset = [this] {
        SInt16 h, v;
        GetScrollOffset(h, v);
        return SInt32(h);
    };
    auto scrollStep = [this](SInt32 dh) {
        ScrollBy(dh, 0, true);
        if (CPNativeView* view = GetView())
            view->display();
        if (gStepDelay > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(gStepDelay));
    };
    const SInt32 start = offset();
    const SInt32 target = CPSaturate16((int64_t(panel) - 1) * S);
    SInt32 current = start, prev = 0;
    while (target > current) {
        SInt32 step = SlideStep(target - current, current - start, prev, s, s3, T);
        scrollStep(step == 0 ? 1 : step);
        SInt32 now = offset();
        if (now == current)
            break;   // the view cannot scroll further
        current = now;
        prev = step;
    }
    while (current > target) {
        SInt32 step = SlideStep(current - target, start - current, prev, s, s3, T);
        scrollStep(-(step == 0 ? 1 : step));
        SInt32 now = offset();
        if (now == current)
            break;
        current = now;
        prev = step;
    }
}

void ZEBSlidingPanels::FrameChanged(SInt16 width, SInt16 height)
{
    CPScrollingView::FrameChanged(width, height);
    LayoutPanels();
}

void ZEBSlidingPanels::Activate() { Invalidate(); }
void ZEBSlidingPanels::Deactivate() { Invalidate(); }

void ZEBSlidingPanels::HandleScroll(SInt32, SInt32, bool, SInt32 delta)
{
    if (GetStripStep() <= 0)
        return;
    int64_t n = int64_t(GetFirstShownPanel()) - delta;
    n = std::clamp<int64_t>(n, 1, std::max<int64_t>(1, CountPanels()));
    SetFirstShownPanel(SInt16(n));
}

void ZEBSlidingPanels::PanelBounds(Rect& bounds)
{
    GetBounds(bounds);
    bounds = CPMakeRect(int64_t(bounds.top) + kVerticalMargin, int64_t(bounds.left) + kHorizontalMargin,
                        int64_t(bounds.bottom) - kVerticalMargin, int64_t(bounds.right) - kHorizontalMargin);
}

void ZEBSlidingPanels::UpdateCursor(Point where, Rect& area)
{
    if (GetStripStep() <= 0)
        return;
    if (IsInGap(where.h)) {
        CPSetCursor(kGapCursor);
        return;
    }
    Rect bounds;
    PanelBounds(bounds);
    AdjustPanelCursor(GetFirstShownPanel(), &bounds,
                      Point{CPSaturate16(int64_t(where.v) - kVerticalMargin),
                            CPSaturate16(int64_t(where.h) - kHorizontalMargin)},
                      area);
}

bool ZEBSlidingPanels::GetToolTip(Point where, PString& text, Rect& area)
{
    SInt32 S = GetStripStep();
    if (S <= 0)
        return false;
    Rect bounds;
    PanelBounds(bounds);
    SInt16 cur = GetFirstShownPanel();
    Point panelPoint{CPSaturate16(int64_t(where.v) - kVerticalMargin),
                     CPSaturate16(int64_t(where.h) - (int64_t(cur) - 1) * S - kHorizontalMargin)};
    // The text is a PString: at most 255 characters.
    return GetPanelToolTip(&where, cur, &bounds, panelPoint, text, area);
}

bool ZEBSlidingPanels::HandleClick(CPGraphicEnv&, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers)
{
    SInt32 S = GetStripStep();
    if (S <= 0)
        return false;
    SInt16 cur = GetFirstShownPanel();
    if (IsInGap(where.h)) {
        EndGapDrag();
        mDragHilite.emplace(this);
        SInt16 v;
        GetScrollOffset(mDragStartOffset, v);
        mDragH = where.h;
        mDragging = true;
        return false;
    }
    Rect bounds;
    PanelBounds(bounds);
    HandlePanelClick(&where, cur, &bounds, Point{where.v, CPSaturate16(int64_t(where.h) - (int64_t(cur) - 1) * S)},
                     button, clicks, modifiers);
    return false;
}

void ZEBSlidingPanels::DragTo(SInt16 h)
{
    // The grabbed content position stays under the pointer.
    if (h != mDragH)
        ScrollBy(SInt32(mDragH) - h, 0, true);
}

bool ZEBSlidingPanels::HandleClickKind(CPGraphicEnv& env, Point where, SInt16 kind, UInt32 modifiers)
{
    if (!mDragging)
        return CPScrollingView::HandleClickKind(env, where, kind, modifiers);
    if (kind == 4)
        DragTo(where.h);
    return true;
}

void ZEBSlidingPanels::HandleMouseDragged(CPGraphicEnv& env, Point where, UInt32 modifiers)
{
    if (!mDragging) {
        CPScrollingView::HandleMouseDragged(env, where, modifiers);
        return;
    }
    DragTo(where.h);
}

void ZEBSlidingPanels::HandleMouseUp(CPGraphicEnv& env, Point where, UInt32 modifiers)
{
    if (!mDragging) {
        CPScrollingView::HandleMouseUp(env, where, modifiers);
        return;
    }
    SInt16 e, v;
    GetScrollOffset(e, v);
    const SInt32 moved = SInt32(e) - mDragStartOffset;
    const SInt16 count = CountPanels(), cur = GetFirstShownPanel();
    SInt16 next = cur;
    if (moved > 2 * kPanelSpacing && cur < count)
        next = SInt16(cur % count + 1);
    else if (moved < -2 * kPanelSpacing && cur >= 2)
        next = SInt16((cur - 2) % count + 1);
    try {
        SetFirstShownPanel(next);
    } catch (...) {
        EndGapDrag();
        throw;
    }
    EndGapDrag();
}

void ZEBSlidingPanels::EndGapDrag()
{
    mDragging = false;
    mDragHilite.reset();
}

void ZEBSlidingPanels::Draw(CPGraphicEnv& env, const Rect& area)
{
    if (IsPrinting()) {
        env.PenNormal();
        env.DrawButton(area, DrawsInColor(env), false);
        env.RGBForeColor(RGBColor{0x9999, 0x9999, 0x9999});
        env.FrameRect(area);
        env.PenNormal();
        Rect inner = CPMakeRect(int64_t(area.top) + 7, int64_t(area.left) + 6, int64_t(area.bottom) - 5,
                                int64_t(area.right) - 6);
        if (GetStripStep() > 0)
            DrawPanelContent(env, GetFirstShownPanel(), &inner);
        return;
    }
    env.DrawImageNamed(PString("slidingPanel_back.png"), area);
    if (GetStripStep() <= 0)
        return;
    const int64_t step = int64_t(GetWidth()) - kHorizontalMargin;
    const SInt16 count = CountPanels();
    for (SInt16 i = 1; i <= count; ++i) {
        Rect r = CPMakeRect(int64_t(area.top) + kVerticalMargin, area.left + kHorizontalMargin + (i - 1) * step,
                            int64_t(area.bottom) - kVerticalMargin, area.left + i * step);
        DrawPanelContent(env, i, &r);
    }
}

SInt16 ZEBSlidingPanels::GetPanelRect(const Rect* area, SInt16 n, SInt16 count, Rect& box)
{
    const int64_t boxes = std::max<int64_t>(1, count);
    const int64_t width = (int64_t(CPRectWidth(*area)) - 10 * boxes + 10) / boxes;
    const int64_t left = area->left + (int64_t(n) - 1) * (width + 10);
    box = CPMakeRect(area->top, left, area->bottom, left + width);
    return CPSaturate16(width);
}

void ZEBSlidingPanels::DrawPanel(CPGraphicEnv& env, Rect area, SInt16 n, SInt16 count)
{
    Rect box;
    GetPanelRect(&area, n, count, box);
    env.ResetState();
    if (IsPrinting())
        env.DrawRaisedPanel(box, DrawsInColor(env));
    else
        CPDrawNinePartImage(env, PString("slidingPanel.png"), box, 5, 5);
}

void ZEBSlidingPanels::AddDragItems(CPDragSession* drag, SInt32 item)
{
    if (!mDragText.IsEmpty())
        AddFlavor(drag, UInt32(item), 'TEXT', mDragText.GetLength(), &mDragText[1], 0);
}

void ZEBSlidingPanels::AddDragData(SInt32, SInt32 b)
{
    // The platform's drag is reached through the draggable part's hook.
    AddDragItems(nullptr, b);
}

void ZEBSlidingPanels::DrawDragFrame(const Rect& r, CPGraphicEnv& env)
{
    env.FrameRect(r);
}
