#include "ui/printing/CPPrintPreviewView.h"

#include <algorithm>

#include "ui/CPGraphicEnv.h"
#include "ui/CPPlatform.h"
#include "ui/printing/CPPrintPreview.h"

CPPrintPreviewView::CPPrintPreviewView(CPPrintPreview& preview, CPWindow* window, CPPaneContainer* container,
                                       SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                       UInt32 autoresize)
    : CPScrollingView(window, container, id, left, top, width, height, autoresize), mPreview(preview)
{
    mPreview.SetPageView(this);
    mPreview.AttachListener(this, true);
}

CPPrintPreviewView::~CPPrintPreviewView()
{
    if (mPreview.GetPageView() == this)
        mPreview.SetPageView(nullptr);
}

void CPPrintPreviewView::UpdateSize()
{
    SInt32 width = 0, height = 0;
    mPreview.GetContentSize(width, height);
    SetContentSize(width, height, true);
    Refresh();
}

void CPPrintPreviewView::ScrollToPage(SInt16 page)
{
    if (mPreview.CountPages() < 1)
        return;
    SInt32 h = 0, v = 0;
    mPreview.GetPagePosition(page, h, v);
    ScrollTo(h, v, true);
}

CPScrollerView* CPPrintPreviewView::GetScroller() { return mPreview.GetScrollerView(); }

SInt16 CPPrintPreviewView::CurrentPage()
{
    SInt64 h = 0, v = 0;
    GetScrollOffset(h, v);
    // The scroller's clip area is what shows; without it, its bounds less the bars.
    Rect visible{0, 0, 0, 0};
    CPScrollerView* scroller = GetScroller();
    CPScrollerPeer* peer = scroller ? scroller->GetScrollerController() : nullptr;
    if (peer && peer->clipView())
        visible = peer->clipView()->frame();
    else if (scroller)
        scroller->GetInnerRect(visible);
    else
        GetVisibleRect(visible);
    return mPreview.PageAt(SInt32(h), SInt32(v), visible.right - visible.left, visible.bottom - visible.top);
}

void CPPrintPreviewView::Draw(CPGraphicEnv& env, const Rect& area)
{
    env.ResetState();
    if (IsPrinting())
        return;
    env.RGBForeColor(RGBColor{kCPPreviewGround, kCPPreviewGround, kCPPreviewGround});
    env.PaintRect(Rect{SInt16(area.top - 1), area.left, 32000, 32000});
    const SInt16 pages = mPreview.CountPages();
    for (SInt16 page = 1; page <= pages; ++page) {
        Rect paper{0, 0, 0, 0}, printable{0, 0, 0, 0};
        if (!mPreview.GetPageFrames(page, paper, printable))
            continue;
        env.ResetState();
        env.ClipRect(paper);
        env.RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
        env.EraseRect(paper);
        env.RGBForeColor(RGBColor{0, 0, 0});
        env.FrameRect(paper);
        env.ClipRect(printable);
        mPreview.DrawPage(page, env, printable);
    }
    env.ResetState();
}

void CPPrintPreviewView::UpdateCursor(Point, Rect& area)
{
    CPSetCursor(mDragging ? kCPClosedHandCursor : kCPOpenHandCursor);
    GetBounds(area);
}

Point CPPrintPreviewView::VisiblePoint(Point where)
{
    SInt64 h = 0, v = 0;
    GetScrollOffset(h, v);
    return Point{CPSaturate16(int64_t(where.v) - v), CPSaturate16(int64_t(where.h) - h)};
}

bool CPPrintPreviewView::HandleClick(CPGraphicEnv&, Point where, SInt16 button, SInt16, UInt32)
{
    if (button != 1)
        return false;
    mDragging = true;
    mDragFrom = VisiblePoint(where);
    CPSetCursor(kCPClosedHandCursor);
    return true;
}

void CPPrintPreviewView::HandleMouseDragged(CPGraphicEnv&, Point where, UInt32)
{
    if (!mDragging)
        return;
    const Point now = VisiblePoint(where);
    SInt64 h = 0, v = 0;
    GetScrollOffset(h, v);
    // The content follows the pointer; the scroller stops at its end.
    const SInt64 toH = std::max<SInt64>(0, h - (now.h - mDragFrom.h));
    const SInt64 toV = std::max<SInt64>(0, v - (now.v - mDragFrom.v));
    ScrollTo(SInt32(toH), SInt32(toV), true);
    // The pointer stays where it is in the visible area.
    mDragFrom = now;
}

void CPPrintPreviewView::HandleMouseUp(CPGraphicEnv&, Point, UInt32)
{
    mDragging = false;
    CPSetCursor(kCPOpenHandCursor);
}

void CPPrintPreviewView::HandleScroll(SInt32 a, SInt32 b, bool vertical, SInt32 delta)
{
    if (CPScrollerView* scroller = GetScroller())
        scroller->HandleScroll(a, b, vertical, delta);
}

void CPPrintPreviewView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster != static_cast<CPBroadcaster*>(&mPreview) || kind != kCPPreviewMessage)
        return;
    switch (code) {
    case kCPPreviewZoomChanged:
    case kCPPreviewRendered:
    case kCPPreviewPageSetupRun:
        UpdateSize();
        break;
    case kCPPreviewPageChanged:
        Refresh();
        break;
    default:
        break;
    }
}

CPPrintPreviewScrollerView::CPPrintPreviewScrollerView(CPPrintPreview& preview, CPWindow* window,
                                                       CPPaneContainer* container, SInt32 id, SInt32 left,
                                                       SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPScrollerView(window, container, id, left, top, width, height, autoresize), mPreview(preview)
{
    mPreview.SetScrollerView(this);
}

CPPrintPreviewScrollerView::~CPPrintPreviewScrollerView()
{
    if (mPreview.GetScrollerView() == this)
        mPreview.SetScrollerView(nullptr);
}

void CPPrintPreviewScrollerView::HandleScroll(SInt32 a, SInt32 b, bool vertical, SInt32 delta)
{
    CPScrollerView::HandleScroll(a, b, vertical, delta * kCPPreviewWheelFactor);
}

CPPrintPreviewView* CPPrintPreviewScrollerView::GetPageView() const { return mPreview.GetPageView(); }
