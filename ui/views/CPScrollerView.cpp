#include "ui/views/CPScrollerView.h"

#include "ui/CPPlatform.h"
#include "ui/views/CPScrollingView.h"

CPScrollerView::CPScrollerView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                               SInt32 width, SInt32 height, UInt32 autoresize)
{
    AttachPeerAndInsert(CPGetPlatform().initWithCPScrollerView(*this, CPRectFromFrame(left, top, width, height)),
                        mScrollerPeer, window, container, id, left, top, width, height, autoresize);
}

CPScrollerView::~CPScrollerView()
{
    ReleasePeer();
    mScrollerPeer = nullptr;
}

void CPScrollerView::AddPane(CPPane* pane, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                             UInt32 autoresize)
{
    if (!pane || !mScrollerPeer)
        return;
    Rect clip = mScrollerPeer->clipView()->frame();
    if (width == -1)
        width = CPRectWidth(clip) - left;
    if (height == -1)
        height = CPRectHeight(clip) - top;
    CPNativeView* document = mScrollerPeer->documentView();
    if (CPNativeView* view = pane->GetView())
        document->addSubview(*view, CPRectFromFrame(left, top, width, height));
    pane->SetAutoresize(autoresize);
    // The pane may still be in its constructor here: it is told as a pane.
    if (document->countSubviews() == 1)
        mScrollerPeer->setMainScrollingView(*pane, left, top);
    else
        mScrollerPeer->addOtherScrollingView(*pane, left, top);
    RecordPane(pane, id);
}

void CPScrollerView::FrameChanged(SInt16, SInt16) {}

void CPScrollerView::HandleScroll(SInt32, SInt32, bool vertical, SInt32 delta)
{
    if (vertical)
        ScrollBy(0, -delta, true);
    else
        ScrollBy(-delta, 0, true);
}

void CPScrollerView::ScrollerHook() {}

void CPScrollerView::SetScrolledView(CPScrollingView* view)
{
    mScrolled = view;
    Relayout();
}

CPScrollingView* CPScrollerView::GetScrolledView()
{
    return mScrolled;
}

void CPScrollerView::GetInnerRect(Rect& r)
{
    GetBounds(r);
    r.right = CPSaturate16(int64_t(r.right) - 15);
    r.bottom = CPSaturate16(int64_t(r.bottom) - 15);
}

void CPScrollerView::GetScrollOffset(SInt16& h, SInt16& v)
{
    SInt64 h64, v64;
    GetScrollOffset(h64, v64);
    CPSaturatePair(h64, v64, h, v);
}

void CPScrollerView::GetScrollOffset(SInt64& h, SInt64& v)
{
    Rect b = mScrollerPeer ? mScrollerPeer->clipView()->bounds() : Rect{0, 0, 0, 0};
    h = b.left;
    v = b.top;
}

void CPScrollerView::ScrollBy(SInt32 dh, SInt32 dv, bool redraw)
{
    SInt64 h, v;
    GetScrollOffset(h, v);
    ScrollTo(SInt32(h + dh), SInt32(v + dv), redraw);
}

void CPScrollerView::ScrollTo(SInt32 h, SInt32 v, bool redraw)
{
    if (!mScrollerPeer)
        return;
    mScrollerPeer->scrollToPoint(h, v);
    if (redraw)
        Invalidate();
}

void CPScrollerView::Relayout()
{
    if (mScrollerPeer)
        mScrollerPeer->setAllViews();
}

void CPScrollerView::ScrollToOrigin()
{
    if (mScrollerPeer)
        mScrollerPeer->scrollToOrigin();
}

void CPScrollerView::SetBackgroundColor(UInt16 red, UInt16 green, UInt16 blue)
{
    mBackground = RGBColor{red, green, blue};
    if (mScrollerPeer)
        mScrollerPeer->setBackgroundColor(CPColorFraction(red), CPColorFraction(green), CPColorFraction(blue), 1.0);
}

void CPScrollerView::GetContentRect(Rect& r)
{
    GetBounds(r);
}

void CPScrollerView::GetHorizontalScrollInfo(SInt16& contentWidth, SInt16& viewHeight, SInt16& step)
{
    if (mScrolled)
        mScrolled->GetHorizontalScrollInfo(contentWidth, viewHeight, step);
}

void CPScrollerView::GetHorizontalScrollInfo(SInt64& contentWidth, SInt64& viewHeight, SInt64& step)
{
    if (mScrolled)
        mScrolled->GetHorizontalScrollInfo(contentWidth, viewHeight, step);
}

void CPScrollerView::GetVerticalScrollInfo(SInt16& contentHeight, SInt16& viewWidth, SInt16& step)
{
    if (mScrolled)
        mScrolled->GetVerticalScrollInfo(contentHeight, viewWidth, step);
}

void CPScrollerView::GetVerticalScrollInfo(SInt64& contentHeight, SInt64& viewWidth, SInt64& step)
{
    if (mScrolled)
        mScrolled->GetVerticalScrollInfo(contentHeight, viewWidth, step);
}
