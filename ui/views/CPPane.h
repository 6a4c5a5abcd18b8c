// CPPane: the base of every pane. It owns its platform peer, keeps the peer's native
// view (its view) and the view its children go into (its content view), sits in one
// container, and has the virtual operations the peer calls for frame changes, clicks,
// keys, the cursor, tool tips and idle time.
#pragma once

#include <memory>

#include "core/text/PString.h"
#include "ui/CPDraggable.h"
#include "ui/CPFocusHandler.h"
#include "ui/CPGeometry.h"
#include "ui/views/CPPaneContainer.h"
#include "ui/CPPlatform.h"
#include "ui/printing/CPPrintable.h"

class CPGraphicEnv;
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
    using CPPaneContainer::GetContentView;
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

    // Show, Hide: clear or set the view's hidden flag; SetVisible calls one of them.
    virtual void Show();
    virtual void Hide();
    // Set aside out of sight and back: the keyboard focus held in the view goes with it.
    void RememberFocus();
    void RestoreFocus();
    void SetVisible(bool visible);
    bool IsVisible();
    // The frame origin and the bounds' size.
    void GetPosition(SInt16& h, SInt16& v);
    void GetSize(SInt16& width, SInt16& height);
    // The framework's binding bits of the view's autoresizing mask.
    UInt32 GetAutoresize();
    // The view is the first responder of its window; HasFocus answers the same.
    virtual bool IsFirstResponder();
    bool HasFocus() override;
    virtual bool SupportsVibrancy();
    // Marks that part of the view (pane coordinates) for redrawing, unless printing.
    virtual void InvalidateRect(const Rect& r);
    virtual void Refresh();
    // Whether drawing uses the user's colours: the environment's IsColor, or while
    // printing the print environment's dark-appearance flag.
    virtual bool UseColors(CPGraphicEnv& env);
    // A bitmap of the view (the previous one released); false when none was made.
    virtual bool CaptureImage();
    virtual void ReleaseCapturedImage();
    CPNativeImage* GetCapturedImage() const { return mCapturedImage.get(); }
    // Printing: the pages of a page rectangle (1, 1, across first in the base); the
    // print environment is kept from BeginPrint to EndPrint.
    virtual bool GetPrintPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst);
    virtual void BeginPrint(CPGraphicEnv& printEnv);
    virtual void EndPrint();
    CPGraphicEnv* GetPrintEnv() const { return mPrintEnv; }
    // As a printable: GetPrintPageCount; a page is framed by BeginPrint and EndPrint.
    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    void BeginPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;
    void EndPrintPage(CPPrintDoc& doc) override;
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
    // eventKind 1 a left press, 2 a right one: 2 contextual (right, or left with control),
    // 5 double, 1 single; 0 for other kinds. 3 (held) and 4 (dragged) come later from the
    // platform through HandleClickKind.
    virtual SInt16 GetClickKind(CPGraphicEnv& env, SInt16 eventKind, SInt16 clicks, UInt32 modifiers);
    // After a primary press the platform reports kind 4 once the pointer moved 3 pixels
    // with the button down, or kind 3 once it was held 60 ticks without moving; then
    // every move with the button down and the release. True when handled.
    virtual bool HandleClickKind(CPGraphicEnv& env, Point where, SInt16 kind, UInt32 modifiers);
    virtual void HandleMouseDragged(CPGraphicEnv& env, Point where, UInt32 modifiers);
    virtual void HandleMouseUp(CPGraphicEnv& env, Point where, UInt32 modifiers);
    virtual void HandleScroll(SInt32 a, SInt32 b, bool vertical, SInt32 delta);
    // Sets the cursor for where; area: where that cursor stays valid.
    virtual void UpdateCursor(Point where, Rect& area);
    virtual void CursorChanged();
    // True with a text (at most 255) and the area it covers.
    virtual bool GetToolTip(Point where, PString& text, Rect& area);
    // A second point query of the same shape (the item under a point); false here.
    virtual bool GetPointInfo(Point where, SInt32& value, Rect& area);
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
    // AttachPeer keeping the peer's own face in typedPeer, then InsertInto; when the
    // insertion throws, the peer is released again and typedPeer cleared.
    template <class P>
    void AttachPeerAndInsert(std::unique_ptr<P> peer, P*& typedPeer, CPWindow* window, CPPaneContainer* container,
                             SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    {
        typedPeer = peer.get();
        AttachPeer(std::move(peer));
        try {
            InsertInto(window, container, id, left, top, width, height, autoresize);
        } catch (...) {
            typedPeer = nullptr;
            ReleasePeer();
            throw;
        }
    }

private:
    friend class CPPaneContainer;

    std::unique_ptr<CPPanePeer> mPeer;
    CPNativeView* mView = nullptr;
    CPNativeView* mContentView = nullptr;
    CPPaneContainer* mParent = nullptr;
    bool mPrinting = false;
    CPGraphicEnv* mPrintEnv = nullptr;
    std::unique_ptr<CPNativeImage> mCapturedImage;
};
