// CPPlatform: the factory of platform peers and the abstract peers themselves.
//
// Every framework pane and window gets its peer from the one installed platform at
// construction and owns it (std::unique_ptr); the peer makes and keeps the native view
// or window and calls back into the framework object only while its back pointer is set
// (setCPPane / killed). Operations keep the words of the platform selectors they stand
// for (initWithCPCustomView:withFrame: is initWithCPCustomView).
//
// The shell installs the Qt bridge (cocoa/CocoaPlatform.h); headless tests install the
// recording fake (tests/ui/support/FakePlatform.h). A new peer kind is one abstract class
// here and one factory method whose base answer throws, so a platform that does not
// build that kind yet still compiles and fails clearly when one is asked of it. Peers of
// panes derive virtually from CPPanePeer, so that a platform's pane-peer base class can
// serve every kind (class CocoaSplitViewController : CocoaViewController, CPSplitPeer).
#pragma once

#include <memory>

#include "core/PString.h"
#include "ui/CPGeometry.h"

class CPPane;
class CPView;
class CPContainerView;
class CPScrollingView;
class CPScrollerView;
class CPSplitView;
class CPWindow;
class CPBoxView;
class CPTabView;
class CPPageTabsView;

// Autoresizing mask bits of a native view (the framework's binding bits convert to these).
constexpr UInt32 kCPViewMinXMargin = 1;
constexpr UInt32 kCPViewWidthSizable = 2;
constexpr UInt32 kCPViewMaxXMargin = 4;
constexpr UInt32 kCPViewMinYMargin = 8;
constexpr UInt32 kCPViewHeightSizable = 16;
constexpr UInt32 kCPViewMaxYMargin = 32;

// A bitmap made by the platform (a pane's captured image).
class CPNativeImage {
public:
    virtual ~CPNativeImage();
    virtual SInt16 width() const = 0;
    virtual SInt16 height() const = 0;
};

// A native view, as the framework handles it: frames in its superview's coordinates,
// flipped (top left, y down), 16-bit.
class CPNativeView {
public:
    virtual ~CPNativeView();

    virtual Rect frame() const = 0;
    virtual void setFrame(const Rect& frame) = 0;
    // {y, x, y + height, x + width} of the bounds origin (x, y) and the frame size.
    virtual Rect bounds() const = 0;
    virtual void setBoundsOrigin(SInt32 x, SInt32 y) = 0;
    virtual Rect visibleRect() const = 0;
    // Adds child with that frame (child leaves its former superview).
    virtual void addSubview(CPNativeView& child, const Rect& frame) = 0;
    virtual void removeFromSuperview() = 0;
    virtual CPNativeView* superview() const = 0;
    virtual int countSubviews() const = 0;
    virtual void setHidden(bool hidden) = 0;
    virtual bool isHidden() const = 0;
    virtual void setNeedsDisplay() = 0;
    virtual void setAutoresizingMask(UInt32 mask) = 0;
    virtual UInt32 autoresizingMask() const = 0;
    // The pointer in this view's coordinates.
    virtual Point mouseLocation() const = 0;
    // Forget the cached cursor area (custom views).
    virtual void cursorChanged() {}
    // When set, a primary click goes to the enclosing view instead of the framework.
    virtual void setHandleMouseDown(bool) {}
    // Redisplays that part of the view (its bounds' coordinates).
    virtual void setNeedsDisplayInRect(const Rect&) { setNeedsDisplay(); }
    // The view is the first responder (focus) of its window.
    virtual bool isFirstResponder() const { return false; }
    // A bitmap of the view as it shows now, none when it cannot be made.
    virtual std::unique_ptr<CPNativeImage> captureImage() { return nullptr; }
};


// No vibrancy on this platform.
inline bool CPSupportVibrancy() { return false; }

// The peer of every pane (CocoaViewController and its subclasses).
class CPPanePeer {
public:
    virtual ~CPPanePeer();
    virtual CPNativeView* view() = 0;
    virtual CPPane* cp_pane() const = 0;
    // With none: no event reaches the pane any more, the idle timer and frame
    // observation stop.
    virtual void setCPPane(CPPane* pane) = 0;
    // Idle calls every 0.1 s (skipped while a modal wait or a drag runs) / none.
    virtual void startTimer() = 0;
    virtual void stopTimer() = 0;
};

// The peer of a CPScrollerView (CocoaScrollerViewController).
class CPScrollerPeer : public virtual CPPanePeer {
public:
    virtual CPNativeView* clipView() = 0;       // bounds origin = the scroll offset
    virtual CPNativeView* documentView() = 0;   // the background holding the scrolling views
    // The main scrolling view (the first pane added) and the others, at their positions.
    virtual void setMainScrollingView(CPPane& view, SInt32 x, SInt32 y) = 0;
    virtual void addOtherScrollingView(CPPane& view, SInt32 x, SInt32 y) = 0;
    virtual void setBackgroundColor(double red, double green, double blue, double alpha) = 0;
    virtual void refresh() = 0;
    // Sizes every view to the content, then repositionViews.
    virtual void setAllViews() = 0;
    virtual void repositionViews() = 0;
    virtual void scrollToOrigin() = 0;
    // Scrolls the clip area so that its bounds origin becomes (x, y).
    virtual void scrollToPoint(SInt32 x, SInt32 y) = 0;
};

// The peer of a CPSplitView (CocoaSplitViewController). Sides are 0-based here.
class CPSplitPeer : public virtual CPPanePeer {
public:
    virtual SInt32 dividerPositionAtIndex(int index) = 0;
    virtual void setDividerPositionAtIndex(SInt32 position, int index) = 0;
    virtual bool isSubviewCollapsed(int index) = 0;
    virtual void collapseSubView(int index, bool animate) = 0;
    virtual void uncollapseSubView(int index, bool animate) = 0;
    virtual void setCollapsing(bool collapsing) = 0;
    virtual bool displayCollapsedDivider() = 0;
    virtual void setDisplayCollapsedDivider(bool display) = 0;
    virtual void repositionSubViews() = 0;
    // Blocks until the animation has run (seconds).
    virtual void startCollapseAnimation(int index, bool collapsing, double duration) = 0;
    virtual void stopCollapseAnimation() = 0;
};

// The peer of a CPWindow (CocoaWindowController_). Frames are in screen coordinates
// from the top left of the main screen, y down.
class CPWindowPeer {
public:
    virtual ~CPWindowPeer();

    virtual CPNativeView* mainView() = 0;
    // No more notifications after it.
    virtual void killed() = 0;
    virtual void close() = 0;
    virtual void setFrame(const Rect& frame) = 0;
    virtual Rect frame() = 0;
    virtual void setTitle(ConstStr255Param title) = 0;
    virtual void title(PString& title) = 0;
    virtual void showWindow() = 0;
    virtual bool isVisible() = 0;
    virtual bool isZoomed() = 0;
    virtual void performZoom() = 0;
    virtual void center() = 0;
    virtual void setMinSize(SInt16 width, SInt16 height) = 0;
    virtual void enableFullScreen(bool enable) = 0;
    virtual bool fullScreenEnabled() = 0;
    virtual bool isResizable() = 0;
    virtual bool isClosable() = 0;

    // The window becomes the application-modal one (returns at once).
    virtual void makeWindowModal() = 0;
    virtual void addChildWindow(CPWindowPeer& child) = 0;
    virtual void removeChildWindow(CPWindowPeer& child) = 0;
    // This window as a document-modal sheet over parent / ended.
    virtual void beginSheet(CPWindowPeer& parent) = 0;
    virtual void endSheet() = 0;

    // Toolbar. Items are known by the decimal text of their id.
    virtual void prepareToolbar(ConstStr255Param identifier) = 0;
    virtual void setToolbar() = 0;
    virtual void showToolbar(bool show) = 0;
    virtual void customizeToolbar() = 0;
    virtual void addToolbarButton(SInt32 id, ConstStr255Param name, ConstStr255Param toolTip,
                                  ConstStr255Param icon, SInt32 command, bool visible) = 0;
    virtual void addToolbarSearch(SInt32 id, ConstStr255Param name, SInt32 command, bool visible) = 0;
    virtual void addToolbarPopUp(SInt32 id, ConstStr255Param name, SInt32 command, bool visible) = 0;
    virtual void clearToolbarPopUpItems(SInt32 id) = 0;
    virtual void addToolbarPopUpItem(SInt32 id, ConstStr255Param text) = 0;
    // 1-based chosen entry of a pop-up, 0 when none (or no such pop-up).
    virtual SInt32 toolbarPopUpSelection(SInt32 id) = 0;
    virtual void selectToolbarPopUpItem(SInt32 id, SInt32 item) = 0;
    virtual void addToolbarSegmentedControl(SInt32 id, ConstStr255Param name, SInt32 segments,
                                            SInt32 selectionMode, SInt32 width, bool visible) = 0;
    virtual void addSegmentedControlLabel(SInt32 id, ConstStr255Param label, SInt32 command) = 0;
    virtual void addSegmentedControlImage(SInt32 id, ConstStr255Param image, SInt32 command) = 0;
    virtual void enableSegmentedControl(SInt32 id, bool enable) = 0;
    // Segments are 0-based here.
    virtual void enableSegmentedControlSegment(SInt32 id, SInt32 segment, bool enable) = 0;
    virtual void selectSegmentedControlSegment(SInt32 id, SInt32 segment) = 0;
    // 0-based selected segment, -1 when none.
    virtual SInt32 segmentedControlSelection(SInt32 id) = 0;
    virtual void addToolbarSpace(bool visible) = 0;
    virtual void enableSearchMenu() = 0;
    virtual void searchString(PString& text) = 0;
    virtual void setSearchString(ConstStr255Param text) = 0;
    virtual void clearSearchString() = 0;
};

// The peer of a CPBoxView (CocoaBoxViewController): a titled box whose content view
// holds the box's children.
class CPBoxPeer : public virtual CPPanePeer {
public:
    // An empty title hides the title line.
    virtual void setTitle(ConstStr255Param title) = 0;
    virtual void setFontSize(UInt16 size) = 0;
    virtual CPNativeView* contentView() = 0;
    // 0 primary, 1 secondary, -1 the platform's default.
    virtual SInt16 boxType() const = 0;
};

// The peer of a CPTabView (CocoaTabViewController). Tabs are known by 32-bit ids;
// positions count from 1; unknown ids and positions answer 0, none or false.
class CPTabPeer : public virtual CPPanePeer {
public:
    virtual void addTabItem(ConstStr255Param title, SInt32 id) = 0;
    // A new tab at the position of the tab before; false (nothing inserted) without it.
    virtual bool insertTabItem(ConstStr255Param title, SInt32 id, SInt32 before) = 0;
    virtual bool removeTabItemWithID(SInt32 id) = 0;
    virtual SInt32 nbOfTabItems() = 0;
    virtual SInt32 nthTabItemID(SInt32 n) = 0;
    virtual SInt32 tabItemIndexWithID(SInt32 id) = 0;
    virtual void setTabItemTitle(ConstStr255Param title, SInt32 id) = 0;
    // The content view of the first tab with that id.
    virtual CPNativeView* tabItemViewWithID(SInt32 id) = 0;
    virtual void selectTabItemWithID(SInt32 id) = 0;
    virtual void selectTabItemWithIndex(SInt32 n) = 0;
    virtual SInt32 selectedTabItemID() = 0;
    virtual SInt32 selectedTabItemIndex() = 0;
    // The area every tab shows, in the tab view's coordinates.
    virtual Rect contentRect() = 0;
};

// Cursor kinds.
constexpr SInt16 kCPArrowCursor = 1;
constexpr SInt16 kCPDisappearingItemCursor = 2;

class CPPlatform {
public:
    virtual ~CPPlatform();

    // One factory method per peer kind; the base throws (no such peer on this platform).
    virtual std::unique_ptr<CPPanePeer> initWithCPCustomView(CPView& view, const Rect& frame);
    virtual std::unique_ptr<CPPanePeer> initWithCPContainerView(CPContainerView& view, const Rect& frame);
    virtual std::unique_ptr<CPScrollerPeer> initWithCPScrollerView(CPScrollerView& view, const Rect& frame);
    virtual std::unique_ptr<CPSplitPeer> initWithCPSplitView(CPSplitView& view, const Rect& frame,
                                                             UInt8 direction);
    virtual std::unique_ptr<CPWindowPeer> initWithCPWindow(CPWindow& window, UInt8 kind, UInt32 attributes);
    virtual std::unique_ptr<CPBoxPeer> initWithCPBoxView(CPBoxView& box, const Rect& frame, SInt16 type);
    virtual std::unique_ptr<CPTabPeer> initWithCPTabView(CPTabView& tabs, const Rect& frame);
    virtual std::unique_ptr<CPPanePeer> initWithCPPageTabsView(CPPageTabsView& view, const Rect& frame);

    // The main screen's whole frame and its visible area (without panels and bars);
    // all zero without a screen.
    virtual Rect mainScreenFrame();
    virtual Rect mainScreenVisibleFrame();
    virtual void setCursor(SInt16 kind);
    // The system's dark appearance.
    virtual bool isDarkMode();
    // Stops the application's running modal state, when there is one.
    virtual void stopModal();
    // Fades oldView out and newView in, without waiting; false when this platform
    // animates nothing (the caller then hides and shows at once).
    virtual bool animateFade(CPNativeView* oldView, CPNativeView* newView);

protected:
    [[noreturn]] static void ThrowMissingPeer(const char* kind);
};

// The installed platform: a headless one, whose factory throws, until one is installed.
// The caller keeps ownership; CPSetPlatform(nullptr) restores the headless one.
CPPlatform& CPGetPlatform();
void CPSetPlatform(CPPlatform* platform);

// The main screen's rectangle (all zero without a screen).
void CPGetMainScreenRect(Rect& r);
// Kind 1 the arrow, every other kind the disappearing-item cursor.
void CPSetCursor(SInt16 kind);
