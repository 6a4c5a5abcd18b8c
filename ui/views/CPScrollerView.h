// CPScrollerView: the scrolling frame. Its document holds one main scrolling view (the
// first pane added) and any number of other views that scroll along vertically but stay
// pinned horizontally (row headers, rulers).
#pragma once

#include "ui/views/CPPane.h"

class CPScrollerPeer;
class CPScrollingView;

class CPScrollerView : public CPPane {
public:
    CPScrollerView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                   SInt32 height, UInt32 autoresize);
    ~CPScrollerView() override;

    CPScrollerPeer* GetScrollerController() const { return mScrollerPeer; }

    // Into the document: -1 extents take the clip area's rest; the first pane is the main
    // scrolling view.
    void AddPane(CPPane* pane, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                 UInt32 autoresize) override;
    // The platform side lays the scroller out itself.
    void FrameChanged(SInt16 width, SInt16 height) override;
    void HandleScroll(SInt32 a, SInt32 b, bool vertical, SInt32 delta) override;

    virtual void ScrollerHook();
    virtual void SetScrolledView(CPScrollingView* view);
    virtual CPScrollingView* GetScrolledView();
    // The bounds less the two scroll bars (15 each).
    virtual void GetInnerRect(Rect& r);
    virtual void GetScrollOffset(SInt16& h, SInt16& v);
    virtual void GetScrollOffset(SInt64& h, SInt64& v);
    virtual void ScrollBy(SInt32 dh, SInt32 dv, bool redraw);
    virtual void ScrollTo(SInt32 h, SInt32 v, bool redraw);
    // Sizes every view to the content, then positions them.
    virtual void Relayout();
    virtual void SetBackgroundColor(UInt16 red, UInt16 green, UInt16 blue);
    virtual void GetContentRect(Rect& r);
    virtual void GetHorizontalScrollInfo(SInt16& contentWidth, SInt16& viewHeight, SInt16& step);
    virtual void GetHorizontalScrollInfo(SInt64& contentWidth, SInt64& viewHeight, SInt64& step);
    virtual void GetVerticalScrollInfo(SInt16& contentHeight, SInt16& viewWidth, SInt16& step);
    virtual void GetVerticalScrollInfo(SInt64& contentHeight, SInt64& viewWidth, SInt64& step);

    void ScrollToOrigin();
    const RGBColor& GetBackgroundColor() const { return mBackground; }

private:
    CPScrollerPeer* mScrollerPeer = nullptr;
    CPScrollingView* mScrolled = nullptr;
    RGBColor mBackground{0, 0, 0};
};
