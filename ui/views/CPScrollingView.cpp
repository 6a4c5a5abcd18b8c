#include "ui/views/CPScrollingView.h"

#include "ui/CPPlatform.h"
#include "ui/views/CPScrollerView.h"

CPScrollingView::CPScrollingView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                 SInt32 width, SInt32 height, UInt32 autoresize)
    : CPView(window, container, id, left, top, width, height, autoresize)
{
    // The frame as placed (extents of -1 resolved by the container).
    Rect frame;
    GetFrame(frame);
    mContent = GetView() ? frame : CPRectFromFrame(left, top, width, height);
}

CPScrollingView::~CPScrollingView() = default;

void CPScrollingView::GetBounds(Rect& bounds)
{
    GetFrame(bounds);
}

void CPScrollingView::GetMouseLocation(Point& where)
{
    CPPane::GetMouseLocation(where);
}

void CPScrollingView::GetOrigin(SInt32& h, SInt32& v)
{
    Rect b = GetView() ? GetView()->bounds() : Rect{0, 0, 0, 0};
    h = -SInt32(b.left);
    v = -SInt32(b.top);
}

bool CPScrollingView::GetReady(SInt32) { return true; }
bool CPScrollingView::CanScroll() { return true; }
void CPScrollingView::LayoutHook() {}

Rect& CPScrollingView::GetVisibleRect(Rect& r)
{
    if (CPNativeView* v = GetView())
        r = v->visibleRect();
    return r;
}

void CPScrollingView::PrepareDraw(SInt16& width, SInt16& height)
{
    width = GetContentWidth();
    height = GetContentHeight();
}

void CPScrollingView::GetScrollBounds(Rect& r)
{
    r = Rect{0, 0, GetContentHeight(), GetContentWidth()};
}

SInt16 CPScrollingView::GetContentHeight()
{
    return CPSaturate16(int64_t(CPRectHeight(mContent)));
}

SInt16 CPScrollingView::GetContentWidth()
{
    return CPSaturate16(int64_t(CPRectWidth(mContent)));
}

void CPScrollingView::GetContentSize(SInt64& width, SInt64& height)
{
    width = GetContentWidth();
    height = GetContentHeight();
}

void CPScrollingView::SetContentRect(const Rect& r, bool redraw)
{
    mContent = r;
    if (redraw)
        Invalidate();
}

void CPScrollingView::SetContentSize(SInt32 width, SInt32 height, bool redraw)
{
    mContent = CPMakeRect(mContent.top, mContent.left, int64_t(mContent.top) + height, int64_t(mContent.left) + width);
    if (CPScrollerView* scroller = GetScroller()) {
        scroller->Relayout();
        scroller->ScrollToOrigin();
    }
    if (redraw)
        Invalidate();
}

void CPScrollingView::GrowContent(SInt32 dw, SInt32 dh, bool redraw)
{
    mContent = CPMakeRect(mContent.top, mContent.left, int64_t(mContent.bottom) + dh, int64_t(mContent.right) + dw);
    if (CPScrollerView* scroller = GetScroller())
        scroller->Relayout();
    if (redraw)
        Invalidate();
}

CPScrollerView* CPScrollingView::GetScroller()
{
    return nullptr;
}

void CPScrollingView::ScrollingHook() {}

void CPScrollingView::GetLineSteps(SInt16& h, SInt16& v)
{
    h = 1;
    v = 1;
}

void CPScrollingView::GetLineSteps(SInt64& h, SInt64& v)
{
    h = 1;
    v = 1;
}

void CPScrollingView::GetScrollOffset(SInt16& h, SInt16& v)
{
    SInt64 h64, v64;
    GetScrollOffset(h64, v64);
    CPSaturatePair(h64, v64, h, v);
}

void CPScrollingView::GetScrollOffset(SInt64& h, SInt64& v)
{
    if (CPScrollerView* scroller = GetScroller()) {
        scroller->GetScrollOffset(h, v);
        return;
    }
    CPNativeView* view = GetView();
    if (!view) {
        h = v = 0;
        return;
    }
    Rect frame = view->frame(), bounds = view->bounds();
    h = bounds.left;
    v = SInt64(CPRectHeight(frame)) - CPRectHeight(bounds) - bounds.top;
}

void CPScrollingView::ScrollTo(SInt32 h, SInt32 v, bool redraw)
{
    if (CPScrollerView* scroller = GetScroller())
        scroller->ScrollTo(h, v, true);
    else if (CPNativeView* view = GetView())
        view->setBoundsOrigin(h, v);
    if (redraw)
        Invalidate();
    ScrolledTo(h, v, redraw);
}

void CPScrollingView::ScrollBy(SInt32 dh, SInt32 dv, bool redraw)
{
    if (dh == 0 && dv == 0)
        return;
    if (CPScrollerView* scroller = GetScroller())
        scroller->ScrollBy(dh, dv, true);
    else if (CPNativeView* view = GetView()) {
        Rect b = view->bounds();
        view->setBoundsOrigin(b.left + dh, b.top - dv);
    }
    if (redraw)
        Invalidate();
    ScrolledBy(dh, dv, redraw);
}

void CPScrollingView::ScrolledTo(SInt32, SInt32, bool) {}
void CPScrollingView::ScrolledBy(SInt32, SInt32, bool) {}

void CPScrollingView::GetHorizontalScrollInfo(SInt16& contentWidth, SInt16& viewHeight, SInt16& step)
{
    SInt64 w, h, s;
    GetHorizontalScrollInfo(w, h, s);
    CPSaturatePair(w, h, contentWidth, viewHeight);
    step = CPSaturate16(int64_t(s));
}

void CPScrollingView::GetHorizontalScrollInfo(SInt64& contentWidth, SInt64& viewHeight, SInt64& step)
{
    SInt64 v;
    contentWidth = GetContentWidth();
    viewHeight = GetHeight();
    GetLineSteps(step, v);
}

void CPScrollingView::GetVerticalScrollInfo(SInt16& contentHeight, SInt16& viewWidth, SInt16& step)
{
    SInt64 h, w, s;
    GetVerticalScrollInfo(h, w, s);
    CPSaturatePair(h, w, contentHeight, viewWidth);
    step = CPSaturate16(int64_t(s));
}

void CPScrollingView::GetVerticalScrollInfo(SInt64& contentHeight, SInt64& viewWidth, SInt64& step)
{
    SInt64 h;
    contentHeight = GetContentHeight();
    viewWidth = GetWidth();
    GetLineSteps(h, step);
}
