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
#include <string>
#include <vector>

#include "core/text/PString.h"
#include "ui/CPGeometry.h"
#include "ui/views/CPTextViewStyles.h"

class CPPane;
class CPView;
class CPContainerView;
class CPPdfView;
class CPWebView;
class CPScrollingView;
class CPScrollerView;
class CPSplitView;
class CPWindow;
class CPTextView;
class CPTableView;
class CPGraphicEnv;
class CPBoxView;
class CPTabView;
class CPPageTabsView;
class CPControl;
class CPButton;
class CPCheckBox;
class CPRadioButton;
class CPSegmentedControl;
class CPPopUpButton;
class CPPullDownButton;
class CPStaticText;
class CPTextField;
class CPEditField;
class CPMenu;
class CPDialog;
class CPHierarchicView;
class CPListView;
class CPListWithHeaderView;
class CPListHeader;
class CPPrintInfo;
class CPPrintPreview;
class CPPrintPreviewPeer;
class CPPDFDocument;
class CPBridgeGraphView;
struct CPChartDescription;
struct CPHierarchicItem;
struct CPHierarchicIconList;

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
    // First among its superview's subviews, behind the others.
    virtual void moveToBack() {}
    virtual void setHidden(bool hidden) = 0;
    virtual bool isHidden() const = 0;
    virtual void setNeedsDisplay() = 0;
    // Redraws the view now (a slide step); marks it for redrawing where that cannot be.
    virtual void display() { setNeedsDisplay(); }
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
    // A view set aside out of sight: the keyboard focus held in it is remembered, and
    // given back when it comes back (nothing when that view went or left it).
    virtual void rememberFocus() {}
    virtual void restoreFocus() {}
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

// The peer of a CPTableView (CocoaTableViewController): a scroll area whose document
// holds the corner, the two header strips and the cells, pinned while scrolling.
class CPTablePeer : public virtual CPPanePeer {
public:
    // Sizes the four views to the table's sizes; add: also puts their native views in.
    virtual void setAllViews(bool add) = 0;
    virtual void repositionViews() = 0;
    virtual void refresh() = 0;
    // One scroll step: a column (horizontal line) or a row (vertical line).
    virtual void setHorizontalLine(float step) = 0;
    virtual void setVerticalLine(float step) = 0;
    // The scroll position (v, h), absolute and relative (kept within the document).
    virtual Point scrollPosition() = 0;
    virtual void scrollTo(Point position) = 0;
    virtual void scrollToOffset(SInt32 dx, SInt32 dy) = 0;
    // A header strip's edge is being dragged: entry index (0: the strip itself).
    virtual void initDragging(SInt32 index, SInt32 offset) = 0;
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

// The peer of a CPHierarchicView (CocoaHierarchicViewController): it holds the tree
// (ui/CPHierarchicTree.h) and the selection. References: 0 the root; lines: 1-based
// visible rows. Index 0 appends. Lookups of what the tree does not hold answer false,
// 0 or none and change nothing.
class CPHierarchicPeer : public virtual CPPanePeer {
public:
    virtual void setBackgroundColor(double red, double green, double blue, double alpha) = 0;
    virtual void setTransparentBackground() = 0;
    virtual void setLineHeight(SInt32 height) = 0;
    virtual void setIconHeight(SInt32 height) = 0;
    virtual SInt32 iconHeight() = 0;
    // Alignment 0 natural, 1 left, 2 right, 3 centre, 4 justified; others leave it.
    virtual void setTitle(ConstStr255Param title, SInt32 alignment) = 0;
    virtual void setIconList(const CPHierarchicIconList& list) = 0;
    virtual void setFontSize(SInt32 size) = 0;
    virtual void refresh() = 0;

    virtual bool insertItem(const CPHierarchicItem& item, SInt32 index, SInt32 groupRef, SInt32& outRef) = 0;
    virtual bool insertGroup(const CPHierarchicItem& item, SInt32 index, SInt32 groupRef, SInt32& outRef) = 0;
    virtual bool insertSpace(SInt32 height, SInt32 index, SInt32 groupRef, SInt32& outRef) = 0;
    virtual bool removeItem(SInt32 ref) = 0;
    // Fills the item's id and name.
    virtual bool itemForRef(SInt32 ref, CPHierarchicItem& item) = 0;
    virtual void setItemName(ConstStr255Param name, SInt32 ref) = 0;

    virtual SInt32 nbOfItems() = 0;
    virtual SInt32 getNthItemRef(SInt32 line) = 0;
    virtual SInt32 getNthItemID(SInt32 line) = 0;
    virtual bool getNthItem(SInt32 line, CPHierarchicItem& item, SInt32& level, bool& expanded, SInt32& ref) = 0;
    virtual SInt32 nbOfChildItemsForGroup(SInt32 groupRef) = 0;
    virtual bool getNthChildItemForGroup(SInt32 groupRef, SInt32 index, CPHierarchicItem& item, bool& expanded,
                                         SInt32& ref) = 0;

    virtual bool expandItem(SInt32 ref) = 0;
    virtual bool collapseItem(SInt32 ref) = 0;
    virtual bool expandAllItems(SInt32 ref) = 0;
    virtual bool collapseAllItems(SInt32 ref) = 0;
    virtual bool itemIsExpanded(SInt32 ref) = 0;
    // Opens the groups above the item so that it has a line.
    virtual bool revealItem(SInt32 ref) = 0;

    // The line given out is 0 for an item inside a closed group.
    virtual bool findByRef(SInt32 ref, SInt32& outLine) = 0;
    virtual bool findByID(SInt32 id, SInt32& outRef, SInt32* outLine) = 0;
    virtual bool findByName(ConstStr255Param name, SInt32& outRef, SInt32* outLine) = 0;

    // With state true selects only that line; with false deselects it.
    virtual void selectLine(SInt32 line, bool state) = 0;
    virtual SInt32 selectedLine() = 0;   // 0 when none
    virtual void clearSelection() = 0;
    virtual void showSelection() = 0;
};

// The peer of a CPListView (CocoaListViewController): a native table in a scroll view
// whose rows the list draws. Rows are 0-based; the row count is the peer's own.
class CPListPeer : public virtual CPPanePeer {
public:
    virtual void useWithHeaderView(CPListWithHeaderView& list) = 0;
    // Redraws every row afresh.
    virtual void refresh() = 0;
    // The rows were added or taken out, whatever their count now: read again from the
    // list (its column needs measured again), the selection kept on rows that remain.
    virtual void reloadData() = 0;
    virtual void setUsesAlternatingRowBackground(bool on) = 0;
    virtual void setLineSeparator(bool on) = 0;
    virtual void setColumnSeparator(bool on) = 0;
    virtual SInt32 lineHeight() = 0;
    virtual void setLineHeight(SInt32 height) = 0;
    virtual SInt32 numberOfLines() = 0;
    // Never below 0.
    virtual void setNbOfLines(SInt32 count) = 0;
    virtual void addLines(SInt32 count) = 0;
    virtual void removeLines(SInt32 count) = 0;
    virtual SInt32 firstVisibleLine() = 0;
    virtual SInt32 lastVisibleLine() = 0;
    virtual void scrollToTop() = 0;
    virtual void scrollToBottom() = 0;
    virtual void scrollTo(SInt32 row) = 0;
    virtual void showSelection() = 0;
    // state true: selects the row (extending when several are allowed); false deselects.
    virtual void selectLine(SInt32 row, bool state) = 0;
    // state true: the row becomes the only selected one; false deselects it.
    virtual void selectOneLine(SInt32 row, bool state) = 0;
    virtual void selectAllLines(bool all) = 0;
    virtual bool isLineSelected(SInt32 row) = 0;
    // The selected rows in ascending order, at once; false when the peer cannot tell.
    virtual bool selectedLines(std::vector<SInt32>& rows)
    {
        rows.clear();
        return false;
    }
    virtual void setAllowsMultipleSelection(bool several) = 0;
    virtual void setFocusRing(bool shown) = 0;
    // The row under a point of the pane, -1 on none; a row's rectangle in the pane.
    virtual SInt32 rowAtPoint(Point where) = 0;
    virtual Rect rectOfRow(SInt32 row) = 0;
    // The sort indicator on the column whose id has this decimal text.
    virtual void sortColumn(ConstStr255Param key, bool ascending) = 0;
    // Rebuilds the table's columns from the column set.
    virtual void resetAllColumns() = 0;
    virtual SInt32 columnSpacing() = 0;
    virtual void cursorChanged() = 0;
    // The view shown in the table's top right corner (none: the platform's own).
    virtual void setCornerView(CPNativeView* view) = 0;
    virtual bool drawingEnabled() = 0;
    virtual void setDrawingEnabled(bool enabled) = 0;
};

// The peer of a CPBridgeGraphView (CocoaGraphView): the drawn chart view of the kind
// that loadChart describes, inside the pane's view. Elements are 1-based; serie 1 to 3.
class CPChartPeer : public virtual CPPanePeer {
public:
    // Replaces the chart by one built from the description (none for a kind it does not
    // draw); the selection and the display options start again from their defaults.
    virtual void loadChart(const CPChartDescription& description) = 0;
    // Asks for one LoadPending of the view on the next turn of the event loop, however
    // often it is asked before.
    virtual void scheduleLoad() = 0;
    virtual bool hasChart() = 0;
    virtual SInt32 elementCount() = 0;
    virtual void setDisplayValues(bool on) = 0;
    virtual bool displayValues() = 0;
    virtual void setPourcentages(bool on) = 0;
    virtual bool pourcentages() = 0;
    // Element 0: no selection.
    virtual void selectElement(SInt32 element, SInt16 serie) = 0;
    // The first element with a selected serie, and the clicks of its last pick.
    virtual bool pickedElement(SInt16& serie, SInt16& item, SInt16& clicks) = 0;
    // The chart drawn into r of env (a printed page).
    virtual void drawChart(CPGraphicEnv& env, const Rect& r) = 0;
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

    // The pane holding the window's keyboard focus; none when no pane has it.
    virtual CPPane* focusedPane() { return nullptr; }
};

// One row of a dialog list: a text (Mac Roman) or a block of bytes.
struct CPDialogListRow {
    bool isText = true;
    PString text;
    std::vector<UInt8> data;
};

// The native object of one dialog item (CocoaDialogItem and its kinds), made and kept by
// the dialog's peer under the item's index. Rectangles are in the item's container,
// top left, y down. An operation a kind does not have does nothing (answers none).
class CPDialogItemPeer {
public:
    virtual ~CPDialogItemPeer();

    virtual SInt32 index() const = 0;
    virtual SInt16 type() const = 0;
    virtual Rect getRect() = 0;
    virtual void setRect(const Rect& rect) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isHidden() = 0;
    virtual void refresh() = 0;

    // Controls: the title of a button, check box or radio button; the string value.
    virtual void setTitle(ConstStr255Param) {}
    virtual void title(PString& text) { text = PString(); }
    virtual void setStringValue(ConstStr255Param) {}
    virtual void stringValue(PString& text) { text = PString(); }
    virtual void setEnabled(bool) {}
    virtual bool isEnabled() { return false; }
    // Check boxes and radio buttons; a value set here never reports a click.
    virtual void setValue(bool) {}
    virtual bool getValue() { return false; }
    // Static texts. Fonts are classic ids (0 system, 4 Monaco, 22 Courier...), style bits
    // 1 bold, 2 italic, 4 underline; colour components 0..65535.
    virtual void setText(ConstStr255Param text) { setStringValue(text); }
    virtual void setTextColor(UInt16, UInt16, UInt16) {}
    virtual void setTextFont(SInt16, SInt16, UInt8) {}
    virtual void setJustification(UInt8) {}
    // Text fields: the whole text selected (and the focus), insertion at the caret and the
    // selection (0-based, end excluded) while the field is being edited.
    virtual void selectText() {}
    virtual bool isEditing() { return false; }
    virtual void insertText(ConstStr255Param) {}
    virtual void setSelection(SInt16, SInt16) {}
    virtual void getSelection(SInt16& start, SInt16& end) { start = end = 0; }
    virtual void selectedText(PString& text) { text = PString(); }
    // Text fields: the most characters the field takes; typing and pasting stop there.
    virtual void setMaxLength(SInt16) {}
    // Tab views, tabs 0-based; -1 when none is selected.
    virtual SInt16 countTabs() { return 0; }
    virtual void removeTabAtIndex(SInt16) {}
    virtual void setTabLabel(SInt16, ConstStr255Param) {}
    virtual void tabLabel(SInt16, PString& text) { text = PString(); }
    virtual void selectTabAtIndex(SInt16) {}
    virtual SInt16 selectedTab() { return -1; }
    // User items: the named picture of the application's images, drawn in the frame
    // (a bare name; false when there is no such picture).
    virtual bool setImage(ConstStr255Param) { return false; }
    // User items: a picture file (UTF-8 path) drawn in the frame, its size in pixels;
    // false, the picture shown before kept, when the file does not load as a picture.
    virtual bool setImageFile(const std::string&, SInt16& width, SInt16& height)
    {
        width = height = 0;
        return false;
    }
    // Progress bars: the bar's value, from 0 to its maximum.
    virtual void setIntValue(SInt32) {}
    virtual SInt32 intValue() { return 0; }

    // Lists (type 13), rows 0-based: a row is a text or a block of bytes. Inserting at the
    // count appends. A selection change, by code or by the user, is reported to the
    // dialog's peer (which ends a running wait with the list's index).
    virtual SInt32 countRows() { return 0; }
    virtual void insertRow(SInt32, const CPDialogListRow&) {}
    virtual void setRow(SInt32, const CPDialogListRow&) {}
    virtual void deleteRow(SInt32) {}
    virtual void deleteAllRows() {}
    virtual bool getRow(SInt32, CPDialogListRow&) { return false; }
    // Text rows in plain text order (byte blocks read as empty texts).
    virtual void sortRows() {}
    virtual void reloadRow(SInt32) {}
    virtual void setAllowsMultipleSelection(bool) {}
    virtual bool isRowSelected(SInt32) { return false; }
    virtual void selectRow(SInt32, bool) {}
    virtual void deselectAllRows() {}
    virtual void selectAllRows() {}
    virtual void scrollRowToVisible(SInt32) {}
    // How many whole rows the list shows at once (at least 1).
    virtual SInt32 visibleRowCount() { return 1; }
    // Lists whose rows stand side by side: from here on, scrolling either one (by code or
    // by the user) scrolls the other to the same top row.
    virtual void scrollTogetherWith(CPDialogItemPeer&) {}

    // Pop-ups (type 10) and combo boxes (type 11), entries 0-based. Pop-ups have
    // separators; a combo's entries cannot be disabled. Selecting by code reports no pick.
    virtual SInt16 numberOfItems() { return 0; }
    // A title of none inserts a separator (a pop-up) or an empty entry (a combo box).
    virtual void insertItemAtIndex(SInt16, const unsigned char*) {}
    virtual void removeItemAtIndex(SInt16) {}
    virtual void removeAllItems() {}
    virtual void setItemTitle(SInt16, ConstStr255Param) {}
    virtual void itemTitle(SInt16, PString& text) { text = PString(); }
    virtual void setItemEnabled(SInt16, bool) {}
    // A negative position selects nothing (a combo box: its first entry).
    virtual void selectItemAtIndex(SInt16) {}
    virtual SInt16 indexOfSelectedItem() { return -1; }
    // While set, changes of the entries report no pick.
    virtual void setSettingValue(bool) {}

    // Colour selectors (type 22), components 0..65535.
    virtual void setColor(const RGBColor&) {}
    virtual RGBColor getColor() { return RGBColor{0, 0, 0}; }
};

// Dialog item type codes.
constexpr SInt16 kItemTypeDefaultButton = 1;
constexpr SInt16 kItemTypeCancelButton = 2;
constexpr SInt16 kItemTypeButton = 3;
constexpr SInt16 kItemTypeCheckBox = 4;
constexpr SInt16 kItemTypeRadioButton = 5;
constexpr SInt16 kItemTypeStaticText = 6;
constexpr SInt16 kItemTypeEditText = 7;
constexpr SInt16 kItemTypePicture = 8;
constexpr SInt16 kItemTypeIcon = 9;
constexpr SInt16 kItemTypePopUpItem = 10;
constexpr SInt16 kItemTypeComboItem = 11;
constexpr SInt16 kItemTypeProgressBar = 12;
constexpr SInt16 kItemTypeList = 13;
constexpr SInt16 kItemTypeTabView = 14;
constexpr SInt16 kItemTypeTabItemBegin = 15;
constexpr SInt16 kItemTypeTabItemEnd = 16;
constexpr SInt16 kItemTypeBoxItem = 17;
constexpr SInt16 kItemTypeBoxItemBegin = 18;
constexpr SInt16 kItemTypeBoxItemEnd = 19;
constexpr SInt16 kItemTypeUserItem = 20;
constexpr SInt16 kItemTypePasswordText = 21;
constexpr SInt16 kItemTypeColorSelector = 22;

// Stop codes of a dialog's modal loop besides item indexes: stopped, aborted, going on
// without a code.
constexpr SInt32 kCPModalStopped = -1000;
constexpr SInt32 kCPModalAborted = -1001;
constexpr SInt32 kCPModalContinue = -1002;

// The peer of a CPDialog (CocoaDialogController): the dialog's window and its content
// view, the native items by index, and the modal loop of each wait. The window frame is
// in screen coordinates (top left of the main screen, y down) and includes a 22-point
// title bar; the content view is the window's client area. Item positions arrive scaled,
// in their container's coordinates; a container of none is the content view.
class CPDialogPeer {
public:
    virtual ~CPDialogPeer();

    virtual CPDialog* getCPDialog() const = 0;
    // With none: no event reaches the dialog any more.
    virtual void setCPDialog(CPDialog* dialog) = 0;

    virtual void show() = 0;
    virtual void close() = 0;
    virtual bool isVisible() = 0;
    virtual void setTitle(ConstStr255Param title) = 0;
    virtual void title(PString& title) = 0;
    virtual Rect windowFrame() = 0;
    virtual void setWindowFrame(const Rect& frame) = 0;
    // Centres the window on the main screen.
    virtual void center() = 0;
    // The content view's bounds {0, 0, height, width}.
    virtual Rect frame() = 0;
    virtual void setNeedsDisplay() = 0;

    // Each wait runs one modal loop until an event of the dialog stops it: its code.
    virtual void beginModalSession() = 0;
    virtual void endModalSession() = 0;
    virtual SInt32 runModalSession() = 0;
    // Ends the running loop of this dialog with code; nothing when none runs.
    virtual void stopModalWithCode(SInt32 code) = 0;
    // Lets events run for that many seconds without a wait's code (timed dialogs).
    virtual void runEventsFor(double seconds) = 0;

    virtual CPDialogItemPeer* getDialogItemAtIndex(SInt32 index) = 0;
    // Whether the wait that just ended was ended by a double click in a list (cleared at the
    // start of every wait).
    virtual bool doubleClick() const { return false; }
    // {0, 0, bottom, right} of the lowest and rightmost item of the content view, all zero
    // without items.
    virtual Rect itemsExtent() = 0;

    // The simple kinds (button types: 1 default, 2 cancel, 0 plain).
    virtual CPDialogItemPeer* loadButtonWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                  CPNativeView* container, const Rect& position,
                                                  SInt16 buttonType) = 0;
    virtual CPDialogItemPeer* loadRadioButtonWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                       CPNativeView* container, const Rect& position) = 0;
    virtual CPDialogItemPeer* loadCheckBoxWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                    CPNativeView* container, const Rect& position) = 0;
    virtual CPDialogItemPeer* loadStaticTextWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                      CPNativeView* container, const Rect& position) = 0;
    virtual CPDialogItemPeer* loadEditFieldWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                     CPNativeView* container, const Rect& position) = 0;
    virtual CPDialogItemPeer* loadPasswordFieldWithIndex(SInt32 index, SInt16 type, ConstStr255Param title,
                                                         CPNativeView* container, const Rect& position) = 0;

    // The compound kinds; a platform that does not build one yet answers none (the item
    // then has no view).
    virtual CPDialogItemPeer* loadPopUpWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                 const Rect& position);
    virtual CPDialogItemPeer* loadComboBoxWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                    const Rect& position);
    virtual CPDialogItemPeer* loadProgressBarWithIndex(SInt32 index, SInt16 type, SInt32 maximum,
                                                       CPNativeView* container, const Rect& position);
    virtual CPDialogItemPeer* loadListWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                const Rect& position, bool marks);
    virtual CPDialogItemPeer* loadTabViewWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                   const Rect& position);
    virtual CPDialogItemPeer* loadTabItemWithIndex(SInt32 index, SInt16 type, SInt32 tabIndex,
                                                   CPNativeView* tabPage, ConstStr255Param title,
                                                   CPNativeView* container, const Rect& position);
    virtual CPDialogItemPeer* loadBoxWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                               CPNativeView* content, const Rect& position);
    virtual CPDialogItemPeer* loadUserItemWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                    const Rect& position);
    virtual CPDialogItemPeer* loadColorSelectorWithIndex(SInt32 index, SInt16 type, CPNativeView* container,
                                                         const Rect& position);
    // A tab page (frame in description units) and a box's content area; none when the
    // platform does not build them yet. Both stay the peer's.
    virtual CPNativeView* newTabPageView(const Rect& frame, ConstStr255Param title);
    virtual CPNativeView* newBoxContent(SInt16 width, SInt16 height);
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

// ---- Controls and menus ------------------------------------------------------------------

// The peer of a control (CocoaControlController): the platform control's text, value,
// enabled state and font, and the command number it carries.
class CPControlPeer : public virtual CPPanePeer {
public:
    virtual void setCommand(SInt32 command) = 0;
    virtual SInt32 command() = 0;
    virtual void setStringValue(ConstStr255Param text) = 0;
    virtual void stringValue(PString& text) = 0;
    virtual void setIntValue(SInt32 value) = 0;
    virtual SInt32 intValue() = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() = 0;
    // The bold system font or the system font, of that size in points.
    virtual void setFont(bool bold, SInt16 size) = 0;
    virtual void sizeToFit() = 0;
    virtual void setToolTip(ConstStr255Param text) = 0;
    // A control that never takes the keyboard focus from a click (a strip's).
    virtual void setRefusesFirstResponder(bool) {}
};

// Push buttons, check boxes and radio buttons (CocoaButtonController and its siblings).
// States: 0 off, 1 on, 2 mixed.
class CPButtonPeer : public virtual CPControlPeer {
public:
    // 0 momentary, 1 push-on/push-off, 2 toggle.
    virtual void setButtonType(SInt16 type) = 0;
    virtual void setState(SInt16 state) = 0;
    virtual SInt16 state() = 0;
    // 13 answers Return, 27 Escape, 0 none.
    virtual void setKeyEquivalent(UInt8 key) = 0;
    virtual UInt8 keyEquivalent() = 0;
    virtual void setImageName(ConstStr255Param name) = 0;
    virtual void setIsBordered(bool bordered) = 0;
    // 12: the rounded header bezel of 10-point text; anything else the standard one.
    virtual void setBezelStyle(SInt16 style) = 0;
    virtual void setColor(UInt16 red, UInt16 green, UInt16 blue) = 0;
};

// The peer of a segmented control. Segments are 0-based here; -1: none selected.
class CPSegmentedPeer : public virtual CPControlPeer {
public:
    virtual SInt32 segmentCount() = 0;
    // Adds a segment at the end with a label or a named image and its command.
    virtual void addLabelSegment(ConstStr255Param label, SInt32 command) = 0;
    virtual void addImageSegment(ConstStr255Param image, SInt32 command) = 0;
    virtual void setCommandForSegment(SInt32 command, SInt32 segment) = 0;
    virtual SInt32 commandForSegment(SInt32 segment) = 0;
    virtual void setSelectedSegment(SInt32 segment) = 0;
    virtual SInt32 selectedSegment() = 0;
    virtual void setEnabledForSegment(bool, SInt32) {}
    virtual bool isEnabledForSegment(SInt32) { return true; }
};

// The peer of a framework menu (CocoaMenuController). Positions are 1-based; tags are
// the items' numbers (a sub-menu's id for the item that holds it).
class CPMenuPeer {
public:
    virtual ~CPMenuPeer();
    // No choice or validation reaches the menu any more.
    virtual void setCPMenu(CPMenu* menu) = 0;
    // Each answers the item count after the change.
    virtual SInt32 addItem(ConstStr255Param title, bool enabled, bool checked, SInt32 tag) = 0;
    virtual SInt32 addSubMenu(CPMenuPeer& subMenu, ConstStr255Param title, bool enabled, SInt32 tag) = 0;
    virtual SInt32 addSeparator() = 0;
    virtual SInt32 insertItem(ConstStr255Param title, SInt32 position, bool enabled, bool checked, SInt32 tag) = 0;
    virtual SInt32 insertSubMenu(CPMenuPeer& subMenu, SInt32 position, ConstStr255Param title, bool enabled,
                                 SInt32 tag) = 0;
    virtual SInt32 insertSeparatorAtPosition(SInt32 position) = 0;
    // Positions past the end change nothing.
    virtual void removeItemAtPosition(SInt32 position) = 0;
    // Removes the items after the first n (n < 0: nothing).
    virtual void removeItems(SInt32 n) = 0;
    virtual void removeAllItems() = 0;
    virtual void enableItem(SInt32 position, bool enabled) = 0;
    virtual void checkItem(SInt32 position, bool checked) = 0;
    virtual void unCheckAllItems() = 0;
    virtual void setItemText(SInt32 position, ConstStr255Param text) = 0;
    // False (text untouched) past the end.
    virtual bool itemText(SInt32 position, PString& text) = 0;
    virtual SInt32 tagForItemAtPosition(SInt32 position) = 0;
    virtual SInt32 nbOfItems() = 0;
    // Shows the menu as a contextual menu at the pointer over view and waits. Answers
    // the chosen item's position in this menu, 0 when none; for an item of a sub-menu
    // the position of the item that holds it, with the sub-menu's tag and the item's
    // position in the sub-menu.
    virtual SInt32 displayMenu(CPNativeView* view, SInt32& subMenuTag, SInt32& subMenuItem) = 0;
};

// Pop-up and pull-down buttons: a control whose own platform menu the framework menu
// drives. A pull-down's first platform item is its title item.
class CPPopUpPeer : public virtual CPControlPeer {
public:
    // A menu peer over the button's own menu, reporting to menu.
    virtual std::unique_ptr<CPMenuPeer> initMenuController(CPMenu& menu) = 0;
    // 0-based platform index; -1 when nothing is selected.
    virtual SInt32 indexOfSelectedItem() = 0;
    virtual void selectItemAtIndex(SInt32 index) = 0;
    // The pull-down's title item (nothing on pop-ups).
    virtual void setTitle(ConstStr255Param title) = 0;
    virtual void setImageName(ConstStr255Param name) = 0;
};

class CPStaticTextPeer : public virtual CPControlPeer {
public:
    virtual void setWraps(bool wraps) = 0;
    virtual void setFontSize(SInt16 size) = 0;
    virtual void setTextColor(UInt16 red, UInt16 green, UInt16 blue) = 0;
    virtual void setSelectable(bool selectable) = 0;
    virtual bool isSelectable() = 0;
};

// The text operations shared by the one-line fields and the edit field. Text here is
// Mac Roman of any length; offsets count characters.
class CPTextPeer {
public:
    virtual ~CPTextPeer();
    virtual void setText(const std::string& text) = 0;
    virtual std::string text() = 0;
    virtual void insertText(const std::string& text) = 0;
    virtual void selectionPos(SInt16& start, SInt16& end) = 0;
    virtual std::string selectedText() = 0;
    virtual void selectText(SInt16 start, SInt16 end) = 0;
    virtual void selectAllText() = 0;
    virtual bool isFirstResponder() = 0;
    // Typing and pasting stop at this many characters; 0: no limit.
    virtual void setMaxLength(UInt16 length) = 0;
    // The field takes its window's keyboard focus.
    virtual void makeFirstResponder() {}
};

class CPTextFieldPeer : public virtual CPControlPeer, public virtual CPTextPeer {
public:
    virtual void setRightAligned(bool) {}
};
class CPEditFieldPeer : public virtual CPPanePeer, public virtual CPTextPeer {};

// The application's menu bar (CocoaMenuBar): menus by reference (handed out by the
// platform: 1 to 4 for the four menus that exist at start, then 5, 6...; a sub-menu of
// R gets R * 100 + 1, + 2...), items by 0-based position.
class CPMenuBarPeer {
public:
    virtual ~CPMenuBarPeer();
    virtual SInt32 addMenu(ConstStr255Param title, SInt32 menuID) = 0;
    // 0 when no menu has the id beforeID.
    virtual SInt32 insertMenu(ConstStr255Param title, SInt32 menuID, SInt32 beforeID) = 0;
    virtual bool removeMenu(SInt32 ref) = 0;
    virtual SInt32 getMenuID(SInt32 ref) = 0;
    virtual SInt32 getMenuRef(SInt32 menuID) = 0;
    virtual SInt32 numberOfMenus() = 0;
    // 0 outside the list.
    virtual SInt32 menuAtIndex(SInt32 index) = 0;
    virtual bool clearMenu(SInt32 ref) = 0;
    virtual bool setMenuTitle(ConstStr255Param title, SInt32 ref) = 0;
    virtual void setMenuEnabled(bool enabled, SInt32 ref) = 0;
    virtual SInt32 addSubMenu(SInt32 parentRef, ConstStr255Param title) = 0;
    // A null or empty title adds a separator. Answers the position, -1 without menu.
    virtual SInt32 addMenuItem(ConstStr255Param title, SInt32 ref, SInt32 command, UInt8 shortcut,
                               UInt16 modifier) = 0;
    virtual void setMenuItem(SInt32 position, SInt32 ref, SInt32 command, UInt8 shortcut, UInt16 modifier) = 0;
    virtual void removeMenuItem(SInt32 ref, SInt32 position) = 0;
    // -1 without menu.
    virtual SInt32 numberOfMenuItems(SInt32 ref) = 0;
    // -1 when none.
    virtual SInt32 findMenuItem(SInt32 ref, SInt32 command) = 0;
    // False when the menu or the item does not exist. The shortcut in lower case, the
    // modifier as the classic word.
    virtual bool getMenuItem(SInt32 ref, SInt32 position, SInt32& command, UInt8& shortcut, UInt16& modifier) = 0;
    virtual bool getMenuName(SInt32 ref, SInt32 position, PString& title) = 0;
    virtual void setMenuName(SInt32 ref, SInt32 position, ConstStr255Param title) = 0;
    virtual void setMenuItemEnabled(bool enabled, SInt32 ref, SInt32 position) = 0;
    virtual void setMenuItemState(SInt16 state, SInt32 ref, SInt32 position) = 0;
    virtual bool isMenuItemEnabled(SInt32 ref, SInt32 position) = 0;
    virtual SInt16 menuItemState(SInt32 ref, SInt32 position) = 0;
    // Around a run of changes to menus (a menu filled from a description): what follows
    // from each change (the access letters) may wait for the last end. Nested.
    virtual void beginChanges() {}
    virtual void endChanges() {}
};

// The peer of a CPTextView (CocoaTextViewController): an editable, wrapped, scrollable
// text. Text crosses as UTF-8 in composed form; the framework converts to Mac Roman.
class CPTextViewPeer : public virtual CPPanePeer {
public:
    // Components 0 to 1.
    virtual void setBackgroundColor(double red, double green, double blue, double alpha) = 0;
    virtual bool hasSelectedText() = 0;
    // selectAll then insertText: the whole text replaced as by typing.
    virtual void setText(const std::string& utf8) = 0;
    // At the insertion point, replacing the selection.
    virtual void insertText(const std::string& utf8) = 0;
    virtual std::string text() = 0;
    virtual void cut() = 0;
    virtual void copy() = 0;
    // delete: (the selection goes, nothing is copied).
    virtual void delete_() = 0;
    virtual void paste() = 0;
    virtual void selectAll() = 0;
    // The whole text replaced as setText, then each run (starts in characters) laid
    // on its characters. A peer without styles shows the text plain.
    virtual void setStyledText(const std::string& utf8, const std::vector<CPTextStyleRun>& runs)
    {
        (void)runs;
        setText(utf8);
    }
    // The runs of the whole text, a new one at each change of style; none when the
    // text carries no style.
    virtual std::vector<CPTextStyleRun> styleRuns() { return {}; }
};

// The peer of a CPWebView (CocoaWebViewController): a browser view over the platform's
// web engine. Addresses, texts and script values cross as UTF-8; the engine's events
// come back as the pane's operations until setCPPane(nullptr), which also stops loading.
class CPWebViewPeer : public virtual CPPanePeer {
public:
    virtual void setURL(const std::string& address) = 0;
    virtual void setFilePath(const std::string& path) = 0;
    virtual void setUserAgent(const std::string& agent) = 0;
    virtual std::string userAgent() = 0;
    virtual void runPageLayout() = 0;
    virtual void print() = 0;
    virtual bool canCopy() = 0;
    virtual void copy() = 0;
    virtual bool canGoBack() = 0;
    virtual void goBack() = 0;
    virtual bool canGoForward() = 0;
    virtual void goForward() = 0;
    virtual void reload() = 0;
    virtual void stopLoading() = 0;
    virtual bool canMakeTextLarger() = 0;
    virtual void makeTextLarger() = 0;
    virtual bool canMakeTextSmaller() = 0;
    virtual void makeTextSmaller() = 0;
    // Typed into the focused element of the page.
    virtual void insertText(const std::string& text) = 0;
    // The page's selection copied to the clipboard; the clipboard's plain text.
    virtual std::string copySelectionText() = 0;
    // True when the call gave a result back.
    virtual bool callScriptFunction(const std::string& name, const std::vector<std::string>& arguments) = 0;
    // True when the page has a script window (and, to read, the property).
    virtual bool setScriptWindowValue(const std::string& key, const std::string& value) = 0;
    virtual bool getScriptWindowValue(const std::string& key, std::string& value) = 0;
};

// The peer of a CPPdfView (CocoaPdfViewController): a PDF document shown page by page.
// Paths cross as UTF-8.
class CPPdfViewPeer : public virtual CPPanePeer {
public:
    // False, nothing shown, when the file does not read as a PDF.
    virtual bool openFile(const std::string& path) = 0;
    virtual void closeFile() = 0;
    virtual SInt32 pageCount() = 0;
    // 1-based; 0 without a document.
    virtual SInt32 currentPage() = 0;
    virtual void goToPage(SInt32 page) = 0;
    // Every page as wide as the view.
    virtual void zoomToWidth() = 0;
};

// Cursor kinds.
constexpr SInt16 kCPArrowCursor = 1;
constexpr SInt16 kCPDisappearingItemCursor = 2;
// The hand that drags a view's content, open and holding.
constexpr SInt16 kCPOpenHandCursor = 3;
constexpr SInt16 kCPClosedHandCursor = 4;
// The table strips' cursors: the arrow, and the column and row edge resize cursors.
constexpr SInt16 kCPTableArrowCursor = 6;
constexpr SInt16 kCPColumnResizeCursor = 7;
constexpr SInt16 kCPRowResizeCursor = 8;

// One animation of several views together (form animation): each view goes from its
// start frame (its frame when the animation starts, when none is given) to its end
// frame, fading in (effect 1) or out (2, hidden at the end). Made by the platform's
// newViewAnimation; it runs on after its builder is gone.
struct CPViewAnimationEntry {
    CPNativeView* view;
    bool hasStart;
    Rect start;
    Rect end;
    SInt16 effect;
};

class CPViewAnimationPeer {
public:
    virtual ~CPViewAnimationPeer();
    virtual void addView(const CPViewAnimationEntry& entry) = 0;
    // Starts every view added, without waiting.
    virtual void startAnimation() = 0;
};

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
    virtual std::unique_ptr<CPTextViewPeer> initWithCPTextView(CPTextView& view, const Rect& frame);
    virtual std::unique_ptr<CPWebViewPeer> initWithCPWebView(CPWebView& view, const Rect& frame);
    virtual std::unique_ptr<CPPdfViewPeer> initWithCPPdfView(CPPdfView& view, const Rect& frame);
    virtual std::unique_ptr<CPTablePeer> initWithCPTableView(CPTableView& table, const Rect& frame);
    virtual std::unique_ptr<CPChartPeer> initWithCPChartView(CPBridgeGraphView& view, const Rect& frame);
    virtual std::unique_ptr<CPBoxPeer> initWithCPBoxView(CPBoxView& box, const Rect& frame, SInt16 type);
    virtual std::unique_ptr<CPTabPeer> initWithCPTabView(CPTabView& tabs, const Rect& frame);
    virtual std::unique_ptr<CPPanePeer> initWithCPPageTabsView(CPPageTabsView& view, const Rect& frame);
    // Controls, menus and the menu bar.
    virtual std::unique_ptr<CPButtonPeer> initWithCPButton(CPButton& button, const Rect& frame, ConstStr255Param title);
    virtual std::unique_ptr<CPButtonPeer> initWithCPCheckBox(CPCheckBox& box, const Rect& frame, ConstStr255Param title,
                                                             bool value);
    // Groups 1 to 29 exclude within their view; any other group acts alone.
    virtual std::unique_ptr<CPButtonPeer> initWithCPRadioButton(CPRadioButton& button, const Rect& frame,
                                                                SInt16 group, ConstStr255Param title, bool value);
    // Mode 0 momentary, 1 select one, 2 select any; style 1 drawn for the top of a view.
    virtual std::unique_ptr<CPSegmentedPeer> initWithCPSegmentedControl(CPSegmentedControl& control,
                                                                        SInt16 selectionMode, SInt16 style,
                                                                        const Rect& frame);
    virtual std::unique_ptr<CPPopUpPeer> initWithCPPopUpButton(CPPopUpButton& button, const Rect& frame);
    virtual std::unique_ptr<CPPopUpPeer> initWithCPPullDownButton(CPPopUpButton& button, const Rect& frame);
    virtual std::unique_ptr<CPStaticTextPeer> initWithCPStaticText(CPStaticText& text, const Rect& frame);
    virtual std::unique_ptr<CPTextFieldPeer> initWithCPTextField(CPTextField& field, const Rect& frame,
                                                                 bool secure);
    virtual std::unique_ptr<CPEditFieldPeer> initWithCPEditField(CPEditField& field, const Rect& frame);
    virtual std::unique_ptr<CPMenuPeer> initWithCPMenu(CPMenu& menu);
    // The one menu bar of the application.
    virtual CPMenuBarPeer& sharedMenuBar();
    // The font families of the system, in the platform's order (none in the base).
    virtual std::vector<PString> availableFontFamilies();
    virtual std::unique_ptr<CPDialogPeer> initWithCPDialog(CPDialog& dialog);
    virtual std::unique_ptr<CPHierarchicPeer> initWithCPHierarchicView(CPHierarchicView& view, const Rect& frame);
    // A list's table; header: its column set, none for a list without columns.
    virtual std::unique_ptr<CPListPeer> initWithCPListView(CPListView& list, CPListHeader* header, const Rect& frame);

    // The main screen's whole frame and its visible area (without panels and bars);
    // all zero without a screen.
    virtual Rect mainScreenFrame();
    virtual Rect mainScreenVisibleFrame();
    virtual void setCursor(SInt16 kind);
    // A drawing environment that only measures texts (widths, line heights) in the
    // platform's fonts; none on a platform without fonts.
    virtual std::unique_ptr<CPGraphicEnv> newMeasuringEnv();
    // The system's dark appearance.
    virtual bool isDarkMode();
    // Stops the application's running modal state, when there is one.
    virtual void stopModal();
    // Fades oldView out and newView in, without waiting; false when this platform
    // animates nothing (the caller then hides and shows at once).
    virtual bool animateFade(CPNativeView* oldView, CPNativeView* newView);
    // Forms: the view's drawing (and its subviews) scaled by (sx, sy) more; the window's
    // key-view loop rebuilt in the reading order of its views; the view's subviews (its
    // controls) drawn into env, fitted into rect, false when the platform cannot. Nothing
    // in the base.
    virtual void scaleUnitSquareToSize(CPNativeView& view, double sx, double sy);
    virtual void recalculateKeyViewLoop(CPWindowPeer& window);
    virtual bool drawViewContent(CPNativeView& view, CPGraphicEnv& env, const Rect& rect);
    // The texts of a window laid out for another platform's font kept whole inside their
    // frames (a smaller or narrower font where they would not fit). Nothing in the base.
    virtual void fitTextsInFrames(CPWindowPeer& window);
    // The application's print information, shared by every print format (made at first
    // use); the base throws (no printing on this platform).
    virtual std::shared_ptr<CPPrintInfo> sharedPrintInfo();
    // A new view animation, none (the base) when this platform animates no views.
    virtual std::unique_ptr<CPViewAnimationPeer> newViewAnimation();
    // The view of a print preview in its window; none in the base (the preview then
    // counts its pages and shows nothing).
    virtual std::unique_ptr<CPPrintPreviewPeer> initPrintPreview(CPPrintPreview& preview, CPWindow& window);
    // The PDF file at path opened for drawing its pages; none when it cannot be read (and
    // always in the base).
    virtual std::unique_ptr<CPPDFDocument> openPDFDocument(const std::string& path);
    // A drawing environment on pane outside its redraw (drag feedback), drawn over its
    // content until another one is made for that pane; focusLocked tells whether the
    // platform drew into the pane itself. None in the base.
    virtual std::unique_ptr<CPGraphicEnv> newPaneGraphicEnv(CPPane& pane, bool& focusLocked);
    // The cursor stack over the cursor of setCursor (same kinds); nothing in the base.
    virtual void pushCursor(SInt16 kind);
    virtual void popCursor();
    // The pointer in screen coordinates ((0, 0) in the base).
    virtual Point mouseLocation();
    // Waits for the next move with the primary button down (true) or its release
    // (false); false in the base.
    virtual bool mouseStillDown();

protected:
    [[noreturn]] static void ThrowMissingPeer(const char* kind);
};

// The installed platform: a headless one, whose factory throws, until one is installed.
// The caller keeps ownership; CPSetPlatform(nullptr) restores the headless one. Answers
// the platform installed before (nullptr for the headless one), to put back later.
CPPlatform& CPGetPlatform();
CPPlatform* CPSetPlatform(CPPlatform* platform);

// The main screen's rectangle (all zero without a screen).
void CPGetMainScreenRect(Rect& r);
// Kind 1 the arrow, 6 to 8 the table cursors, every other kind the disappearing-item
// cursor.
void CPSetCursor(SInt16 kind);
// The same choice of cursor pushed on the cursor stack / the stack popped.
void CPPushCursor(SInt16 kind);
void CPPopCursor();
// The pointer in screen coordinates.
void CPGetMouseLocation(Point& where);
// Waits for the next mouse move with the button down (true) or the release (false); a
// drag loop runs while it answers true.
bool CPMouseStillDown();
