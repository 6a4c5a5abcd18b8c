// CPView: the pane whose content the framework draws itself (every custom-drawn area),
// and CPViewHiliteSaver, which keeps a view unhilited for a scope.
#pragma once

#include "ui/views/CPPane.h"

class CPView : public CPPane, public CPDraggable {
public:
    // width or height -1: the rest of the container.
    CPView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
           SInt32 height, UInt32 autoresize);
    ~CPView() override;

    void FrameChanged(SInt16 width, SInt16 height) override;

    virtual void Draw(CPGraphicEnv& env, const Rect& area);
    // Returns the previous hilited state.
    virtual bool SetHilited(bool on);
    virtual bool RunWhenReady(SInt32 a, SInt32 b, SInt32 c);
    virtual bool HiliteOn();
    virtual void HiliteOff();
    virtual bool IsReady();
    virtual bool GetReady(SInt32 a);
    virtual bool CanScroll();
    virtual void LayoutHook();
    // Leaves r as it is; scrolling views fill in their visible part.
    virtual Rect& GetVisibleRect(Rect& r);
    // Edges are outside.
    virtual bool IsPointVisible(Point where);
    virtual void PinPointToVisible(Point& where);
    virtual bool StartDrag(void* startData, SInt32 a, SInt32 b, bool& started);
    virtual void AddDragData(SInt32 a, SInt32 b);
    // Draws the view on the page; an exception while drawing is swallowed (the other
    // pages go on).
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;
    // The size Draw receives; the view's frame size in the base.
    virtual void PrepareDraw(SInt16& width, SInt16& height);

    bool IsHilited() const { return mHilited; }

protected:
    // For subclasses that make their peer themselves (CPScrollingView keeps the view's).
    struct NoPeer {};
    CPView(NoPeer);

private:
    bool mHilited = false;
};

class CPViewHiliteSaver {
public:
    explicit CPViewHiliteSaver(CPView* view);
    ~CPViewHiliteSaver();
    CPViewHiliteSaver(const CPViewHiliteSaver&) = delete;
    CPViewHiliteSaver& operator=(const CPViewHiliteSaver&) = delete;

private:
    CPView* mView;
    bool mSaved;
};

// The pane that draws nothing of its own and only hosts child panes.
class CPContainerView : public CPPane {
public:
    CPContainerView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                    SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPContainerView() override;
};
