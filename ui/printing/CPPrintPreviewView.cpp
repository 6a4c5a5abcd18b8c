#include "ui/printing/CPPrintPreviewView.h"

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
    Rect visible{0, 0, 0, 0};
    if (CPScrollerView* scroller = GetScroller())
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
    CPSetCursor(kCPDisappearingItemCursor);
    GetBounds(area);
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
