// CPPane: the base of every pane. It owns its platform peer, keeps the peer's native
// view (its view) and the view its children go into (its content view), sits in one
// container, and has the virtual operations the peer calls for frame changes, clicks,
// keys, the cursor, tool tips and idle time.
#pragma once

#include <memory>

#include "core/PString.h"
#include "ui/CPDraggable.h"
#include "ui/CPFocusHandler.h"
#include "ui/CPGeometry.h"
#include "ui/CPPaneContainer.h"
#include "ui/CPPrintable.h"

class CPGraphicEnv;
class CPPanePeer;
class CPWindow;

class CPPane : public CPPaneContainer, public CPFocusHandler, public CPPrintable {
public:
    // A pane whose peer the subclass makes (AttachPeer).
    CPPane();
    // A pane around an existing native view (its view and content view): no peer, no
    // container; deleting the pane leaves the view alone.
    explicit CPPane(CPNativeView* existing);
    ~CPPane() override;

    CPPanePeer* GetController() const { return mPeer.get(); }
    virtual CPNativeView* GetView();
    CPNativeView* GetContentView() override;
    CPPaneContainer* GetParent() const { return mParent; }
    CPPane* AsPane() override { return this; }
    // The window at the root of the pane's tree, none when detached.
    CPWindow* GetWindow() const;

    // Geometry, in the container's coordinates.
    virtual void GetBounds(Rect& bounds);
    Rect GetBounds();
    SInt16 GetWidth();
    SInt16 GetHeight();
    void GetFrame(Rect& frame);
    void SetFrame(const Rect& frame, bool redraw);
    void MoveTo(SInt32 h, SInt32 v, bool redraw);
    void MoveBy(SInt32 dh, SInt32 dv, bool redraw);
    void ResizeBy(SInt32 dw, SInt32 dh, bool redraw);
    void SetSize(SInt32 width, SInt32 height, bool redraw);
    Rect GetContainerRect() override;   // the bounds
    virtual void GetOrigin(SInt32& h, SInt32& v);
    virtual void GetMouseLocation(Point& where);

    void SetVisible(bool visible);
    bool IsVisible();
    virtual void RemoveFromParent();
    virtual bool IsDarkMode();
    virtual bool IsActive();
    virtual void Activate();
    virtual void Deactivate();
    bool IsPrinting() const { return mPrinting; }
    void SetPrinting(bool printing) { mPrinting = printing; }
    // While printing, the print context's answer; otherwise the environment's.
    bool DrawsInColor(CPGraphicEnv& env);

    // Called by the peer when the native view's frame changed; forwards to ContentResized.
    virtual void FrameChanged(SInt16 width, SInt16 height);
    // Redisplays the whole view unless printing.
    virtual void Invalidate();
    virtual void SetAutoresize(UInt32 bindings);

    virtual bool AcceptsFocus();
    // button 1 primary, 2 secondary; true when handled.
    virtual bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers);
    virtual void HandleScroll(SInt32 a, SInt32 b, bool vertical, SInt32 delta);
    // Sets the cursor for where; area: where that cursor stays valid.
    virtual void UpdateCursor(Point where, Rect& area);
    virtual void CursorChanged();
    // True with a text (at most 255) and the area it covers.
    virtual bool GetToolTip(Point where, PString& text, Rect& area);
    virtual void SpendIdleTime();
    virtual void StartIdleTimer();
    virtual void StopIdleTimer();
    virtual void InsertVibrancyView();

protected:
    // Takes the peer made for this pane and its view (the view and the content view).
    void AttachPeer(std::unique_ptr<CPPanePeer> peer);
    // Detaches (setCPPane none) and releases the peer; idempotent.
    void ReleasePeer();
    void SetContentView(CPNativeView* view) { mContentView = view; }
    // Adds this pane to container, else to window, else leaves it detached.
    void InsertInto(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                    SInt32 width, SInt32 height, UInt32 autoresize);

private:
    friend class CPPaneContainer;

    std::unique_ptr<CPPanePeer> mPeer;
    CPNativeView* mView = nullptr;
    CPNativeView* mContentView = nullptr;
    CPPaneContainer* mParent = nullptr;
    bool mPrinting = false;
};
