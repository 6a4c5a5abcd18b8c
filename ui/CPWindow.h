// CPWindow: the framework's top-level window, root container of a pane tree, with a
// title, a frame in screen coordinates (top left of the main screen, y down), a kind,
// toolbar items and a place in the one process-wide chain of modal windows. Its
// platform peer (CPWindowPeer) is made at construction and owned by the window.
#pragma once

#include <memory>

#include "core/text/PString.h"
#include "storage/CPModelObject.h"
#include "ui/CPGeometry.h"
#include "ui/views/CPPaneContainer.h"

class CPWindowOwner;
class CPWindowPeer;

// Window kinds.
constexpr UInt8 kCPDocumentWindow = 1;   // also any kind other than 2, 3, 4
constexpr UInt8 kCPPanelWindow = 2;
constexpr UInt8 kCPModalPanelWindow = 3;
constexpr UInt8 kCPFloatingPanelWindow = 4;

// Window attribute bits.
constexpr UInt32 kCPWindowResizable = 2;
constexpr UInt32 kCPWindowClosable = 4;
constexpr UInt32 kCPWindowMinimisable = 16;

// The search command the toolbar's search field runs.
constexpr SInt32 kCPSearchCommand = 9201;

class CPWindow : public CPPaneContainer, public CPDefinedModelObject {
public:
    CPWindow(CPWindowOwner* owner, UInt8 kind, const PString* title, UInt32 attributes, const Rect* frame);
    ~CPWindow() override;

    CPWindowPeer* GetController() const { return mPeer.get(); }
    CPModelObject* GetObject() override { return this; }
    CPWindow* AsWindow() override { return this; }

    // The main view's frame, and the main view: panes go into it.
    Rect GetContainerRect() override;
    CPNativeView* GetContentView() override;
    virtual CPNativeView* GetMainView();

    // Kill, then delete this window.
    virtual void Close();
    // The owner's WindowKilled, then no more notifications.
    virtual void Kill();
    virtual void SetOwner(CPWindowOwner* owner);
    virtual CPWindowOwner* GetOwner();
    // Made with a close button (kCPWindowClosable).
    bool IsClosable() const { return (mAttributes & kCPWindowClosable) != 0; }
    virtual void SetTitle(ConstStr255Param title);
    virtual void GetTitle(PString& title);
    virtual bool IsDarkMode();
    virtual void Show();
    virtual void UpdateHook();
    virtual bool IsVisible();
    // The pane holding the window's keyboard focus, none when no pane holds it: where
    // the command route of its menus and strips starts.
    CPPane* GetFocusedPane() const;
    virtual void SetZoomed(bool zoomed);
    virtual void Center();
    virtual void SetFrame(const Rect& frame);
    virtual void GetFrame(Rect& frame);
    Rect GetFrame();
    // The main screen's visible area.
    virtual void GetScreenRect(Rect& screen);
    // Keeps at least 4 pixels of the window on the screen and a usable size.
    virtual void ConstrainToScreen(Rect& frame);
    virtual void SetMinSize(SInt16 width, SInt16 height);
    virtual void SavePosition();
    virtual bool RestorePosition();
    virtual void WindowHook();
    virtual bool WasMain();
    virtual void BecameMain();
    virtual void ResignedMain();
    virtual void Resized(SInt16 width, SInt16 height);
    virtual bool QueryHook();
    virtual void EnableFullScreen(bool enable);
    virtual bool IsFullScreenEnabled();
    // Begins the window's modal state and returns at once.
    virtual void BeginModal();
    virtual void EndModal();
    virtual void BeginSheet(CPWindow& parent);
    virtual void EndSheet();
    virtual bool IsModal();
    CPWindow* GetPreviousModal() const { return mPreviousModal; }
    static CPWindow* GetModalHead();

    // Toolbar.
    virtual void PrepareToolbar(const PString* identifier);
    virtual void InstallToolbar();
    virtual void ShowToolbar(bool show);
    virtual void CustomizeToolbar();
    virtual void AddToolbarButton(SInt32 id, ConstStr255Param name, ConstStr255Param toolTip, ConstStr255Param icon,
                                  SInt32 command, bool visible);
    virtual void AddToolbarPopUp(SInt32 id, ConstStr255Param name, ConstStr255Param ignored, SInt32 command,
                                 bool visible);
    virtual void ClearToolbarPopUpItems(SInt32 id);
    virtual void AddToolbarPopUpItem(SInt32 id, ConstStr255Param text);
    virtual void AddToolbarSegmentedControl(SInt32 id, ConstStr255Param name, ConstStr255Param ignored,
                                            SInt32 segments, SInt32 selectionMode, SInt32 width, bool visible);
    virtual void AddSegmentedControlLabel(SInt32 id, ConstStr255Param label, SInt32 command);
    virtual void AddSegmentedControlImage(SInt32 id, ConstStr255Param image, SInt32 command);
    virtual void EnableSegmentedControl(SInt32 id, bool enable);
    // 1-based segments.
    virtual void EnableSegmentedControlSegment(SInt32 id, SInt32 segment, bool enable);
    virtual void SelectSegmentedControlSegment(SInt32 id, SInt32 segment);
    virtual void AddToolbarSearch(SInt32 id, ConstStr255Param name, ConstStr255Param ignored, SInt32 command,
                                  bool visible);
    virtual void EnableSearchMenu();
    virtual void GetSearchString(PString& text);
    virtual void SetSearchString(ConstStr255Param text);
    virtual void ClearSearchString();
    virtual void AddToolbarSpace(bool visible);
    // The chosen entry (1-based, 0 none) of a toolbar pop-up, the selected segment
    // (1-based, 0 none) of a segmented control.
    SInt32 GetToolbarPopUpItem(SInt32 id);
    void SelectToolbarPopUpItem(SInt32 id, SInt32 item);
    SInt32 GetToolbarSegmentedControl(SInt32 id);

    // Called by the peer.
    bool ShouldClose();   // the user asks to close
    void WillClose();     // the native window is about to close

private:
    std::unique_ptr<CPWindowPeer> mPeer;
    bool mModal = false;
    CPWindow* mPreviousModal = nullptr;
    CPWindowOwner* mOwner = nullptr;
    UInt32 mAttributes = 0;
    bool mClosing = false;
};
