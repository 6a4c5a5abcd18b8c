// CPPrintPreviewView: the page view of a print preview, inside its scroller
// (CPPrintPreviewScrollerView). It registers with the preview and follows its 'PREV'
// messages: the zoom (2), a new rendering (3) and the page setup (4) size the content
// again, a page change (1) redraws. It draws the recorded pages side by side in the
// preview's grid on a dark grey ground, each page's printable area placed in its white
// paper, and tells the page under its scroll position. The platform's view is its peer.
// The pages follow the pointer while dragged with the hand (never before the origin); a
// wheel step goes to the scroller.
//
// CPPrintPreviewScrollerView: the preview's scroller; wheel deltas count ten times.
#pragma once

#include "core/CPListener.h"
#include "ui/views/CPScrollerView.h"
#include "ui/views/CPScrollingView.h"

class CPPrintPreview;

// The ground around the pages.
constexpr UInt16 kCPPreviewGround = 0x87AE;
// What one wheel step scrolls, in the scroller's steps.
constexpr SInt32 kCPPreviewWheelFactor = 10;

class CPPrintPreviewView : public CPScrollingView, public CPListener {
public:
    CPPrintPreviewView(CPPrintPreview& preview, CPWindow* window, CPPaneContainer* container, SInt32 id,
                       SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPPrintPreviewView() override;

    CPPrintPreview& GetPreview() const { return mPreview; }
    // The content: the preview's grid at its zoom; then redrawn.
    virtual void UpdateSize();
    // Scrolls to the corner of the page's column and row; nothing without pages.
    virtual void ScrollToPage(SInt16 page);
    // The page under the scroll position (the last column or row once scrolled to the
    // end); 0 without pages.
    virtual SInt16 CurrentPage();

    // The preview's scroller, when it has one.
    CPScrollerView* GetScroller() override;
    void Draw(CPGraphicEnv& env, const Rect& area) override;
    void UpdateCursor(Point where, Rect& area) override;
    // The hand drag.
    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers) override;
    void HandleMouseDragged(CPGraphicEnv& env, Point where, UInt32 modifiers) override;
    void HandleMouseUp(CPGraphicEnv& env, Point where, UInt32 modifiers) override;
    void HandleScroll(SInt32 a, SInt32 b, bool vertical, SInt32 delta) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

private:
    // Where the pointer is in the visible area (the content point less the scroll).
    Point VisiblePoint(Point where);

    CPPrintPreview& mPreview;
    bool mDragging = false;
    Point mDragFrom{0, 0};
};

class CPPrintPreviewScrollerView : public CPScrollerView {
public:
    CPPrintPreviewScrollerView(CPPrintPreview& preview, CPWindow* window, CPPaneContainer* container, SInt32 id,
                               SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPPrintPreviewScrollerView() override;

    // The wheel's delta times ten.
    void HandleScroll(SInt32 a, SInt32 b, bool vertical, SInt32 delta) override;
    // The preview's page view (null before it is made).
    CPPrintPreviewView* GetPageView() const;

private:
    CPPrintPreview& mPreview;
};
