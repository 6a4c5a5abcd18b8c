// CPScrollingView: a view whose drawn content (its content rectangle) can be larger than
// the pane; it scrolls by itself or inside a CPScrollerView.
#pragma once

#include "ui/views/CPView.h"

class CPScrollerView;

class CPScrollingView : public CPView {
public:
    CPScrollingView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                    SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPScrollingView() override;

    // The frame in the container, not the drawing bounds.
    void GetBounds(Rect& bounds) override;
    using CPPane::GetBounds;
    void GetMouseLocation(Point& where) override;
    void GetOrigin(SInt32& h, SInt32& v) override;
    bool GetReady(SInt32 a) override;
    bool CanScroll() override;
    void LayoutHook() override;
    Rect& GetVisibleRect(Rect& r) override;
    // Draw always receives the whole content.
    void PrepareDraw(SInt16& width, SInt16& height) override;

    virtual void GetScrollBounds(Rect& r);
    virtual SInt16 GetContentHeight();
    virtual SInt16 GetContentWidth();
    virtual void GetContentSize(SInt64& width, SInt64& height);
    virtual void SetContentRect(const Rect& r, bool redraw);
    virtual void SetContentSize(SInt32 width, SInt32 height, bool redraw);
    virtual void GrowContent(SInt32 dw, SInt32 dh, bool redraw);
    virtual CPScrollerView* GetScroller();
    virtual void ScrollingHook();
    virtual void GetLineSteps(SInt16& h, SInt16& v);
    virtual void GetLineSteps(SInt64& h, SInt64& v);
    virtual void GetScrollOffset(SInt16& h, SInt16& v);
    virtual void GetScrollOffset(SInt64& h, SInt64& v);
    virtual void ScrollTo(SInt32 h, SInt32 v, bool redraw);
    virtual void ScrollBy(SInt32 dh, SInt32 dv, bool redraw);
    virtual void ScrolledTo(SInt32 h, SInt32 v, bool redraw);
    virtual void ScrolledBy(SInt32 dh, SInt32 dv, bool redraw);
    virtual void GetHorizontalScrollInfo(SInt16& contentWidth, SInt16& viewHeight, SInt16& step);
    virtual void GetHorizontalScrollInfo(SInt64& contentWidth, SInt64& viewHeight, SInt64& step);
    virtual void GetVerticalScrollInfo(SInt16& contentHeight, SInt16& viewWidth, SInt16& step);
    virtual void GetVerticalScrollInfo(SInt64& contentHeight, SInt64& viewWidth, SInt64& step);

    const Rect& GetContentRect() const { return mContent; }

private:
    Rect mContent;
};
