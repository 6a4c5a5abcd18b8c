// The recording fake platform of every headless interface test. It makes fake peers
// whose native views keep frames, bounds, subviews and flags in memory, logs every peer
// call as one line ("custom.startTimer", "window.setTitle Comptes"), and lets a test
// send the events a real platform would (frame changes, idle ticks, drawing, clicks,
// keys, mouse moves, close requests, activation).
//
// A FakePlatform installs itself for its lifetime (CPSetPlatform) and puts back the
// platform installed before it when it goes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/CPClickTracker.h"
#include "ui/CPPlatform.h"
#include "ui/views/CPViewEvents.h"

class CPGraphicEnv;
class FakePlatform;
class FakeHierarchicPeer;

class FakeNativeView : public CPNativeView {
public:
    FakeNativeView(FakePlatform& platform, std::string kind, const Rect& frame);
    ~FakeNativeView() override;

    Rect frame() const override { return mFrame; }
    void setFrame(const Rect& frame) override;
    Rect bounds() const override;
    void setBoundsOrigin(SInt32 x, SInt32 y) override;
    Rect visibleRect() const override;
    void addSubview(CPNativeView& child, const Rect& frame) override;
    void removeFromSuperview() override;
    CPNativeView* superview() const override { return mSuperview; }
    int countSubviews() const override { return int(mSubviews.size()); }
    void setHidden(bool hidden) override { mHidden = hidden; }
    bool isHidden() const override { return mHidden; }
    void setNeedsDisplay() override { ++needsDisplay; }
    void display() override { ++displayed; }
    void setAutoresizingMask(UInt32 mask) override { mMask = mask; }
    UInt32 autoresizingMask() const override { return mMask; }
    Point mouseLocation() const override { return mouse; }
    void cursorChanged() override;
    void setHandleMouseDown(bool flag) override { handleMouseDown = flag; }
    void setNeedsDisplayInRect(const Rect& r) override { needsDisplayRects.push_back(r); }
    bool isFirstResponder() const override { return firstResponder; }
    std::unique_ptr<CPNativeImage> captureImage() override;

    FakeNativeView* GetSubview(int index) const { return mSubviews.at(size_t(index)); }
    SInt32 BoundsX() const { return mBoundsX; }
    SInt32 BoundsY() const { return mBoundsY; }

    // Test-visible state.
    std::string kind;
    int needsDisplay = 0;
    int displayed = 0;
    // Every bounds origin set, in order (x, y).
    std::vector<std::pair<SInt32, SInt32>> origins;
    bool handleMouseDown = false;
    Point mouse{0, 0};
    // The visible part, when a test sets one; else the bounds.
    bool hasVisibleRect = false;
    Rect visible{0, 0, 0, 0};
    std::vector<Rect> needsDisplayRects;
    bool firstResponder = false;
    int captures = 0;   // images made so far
    bool captureFails = false;
    // Set by the peer that owns this view: tells it a frame change.
    std::function<void()> onFrameChanged;

private:
    FakePlatform& mPlatform;
    Rect mFrame;
    SInt32 mBoundsX = 0, mBoundsY = 0;
    bool mHidden = false;
    UInt32 mMask = 0;
    FakeNativeView* mSuperview = nullptr;
    std::vector<FakeNativeView*> mSubviews;
};

// What every fake pane peer has: its view, back pointer, idle timer.
class FakePanePeerState {
public:
    FakePanePeerState(FakePlatform& platform, std::string kind, CPPane* pane, const Rect& frame);
    virtual ~FakePanePeerState();

    FakePlatform& platform;
    std::string kind;
    CPPane* pane;
    std::unique_ptr<FakeNativeView> nativeView;
    bool timerRunning = false;
    bool detached = false;

    // Events a test sends.
    void SendFrameChanged(double width, double height);
    void SendIdle();
    void Log(const std::string& call);
};

class FakePanePeer : public CPPanePeer, public FakePanePeerState {
public:
    FakePanePeer(FakePlatform& platform, std::string kind, CPPane* pane, CPView* view, const Rect& frame);
    ~FakePanePeer() override;

    CPNativeView* view() override { return nativeView.get(); }
    CPPane* cp_pane() const override { return pane; }
    void setCPPane(CPPane* p) override;
    void startTimer() override;
    void stopTimer() override;

    // Custom view events (nothing without a framework view or once detached).
    void SendDraw(CPGraphicEnv& env);
    bool SendClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers);
    bool SendKey(const CPKeyEvent& key);
    void SendMouseMoved(Point where);
    CPView* cpView = nullptr;
    CPViewEvents::ToolTipState toolTip;
    std::vector<Rect> toolTipAreas;

    // A primary press followed by the later click kinds (CPClickTracker): the press at
    // ticks, moves with the button down, time passing, the release.
    bool SendPress(CPGraphicEnv& env, Point where, SInt16 clicks, UInt32 modifiers, UInt32 ticks);
    void SendDragged(CPGraphicEnv& env, Point where);
    void SendTicks(CPGraphicEnv& env, UInt32 ticks);
    void SendRelease(CPGraphicEnv& env, Point where);
    CPClickTracker clickTracker;
};

// A captured image of a fake view: its size and the number it was made as.
class FakeNativeImage : public CPNativeImage {
public:
    FakeNativeImage(SInt16 w, SInt16 h, int n) : mWidth(w), mHeight(h), number(n) {}
    SInt16 width() const override { return mWidth; }
    SInt16 height() const override { return mHeight; }

private:
    SInt16 mWidth, mHeight;

public:
    int number;
};

class FakeBoxPeer : public CPBoxPeer, public FakePanePeerState {
public:
    FakeBoxPeer(FakePlatform& platform, CPBoxView& box, const Rect& frame, SInt16 type);
    ~FakeBoxPeer() override;

    CPNativeView* view() override { return nativeView.get(); }
    CPPane* cp_pane() const override { return pane; }
    void setCPPane(CPPane* p) override;
    void startTimer() override { timerRunning = true; }
    void stopTimer() override { timerRunning = false; }

    void setTitle(ConstStr255Param title) override;
    void setFontSize(UInt16 size) override;
    CPNativeView* contentView() override { return content.get(); }
    SInt16 boxType() const override { return type; }

    // The content view sits inside a 1-pixel frame, below a 16-pixel title line.
    std::unique_ptr<FakeNativeView> content;
    SInt16 type;
    std::string title;
    bool titleShown = false;
    UInt16 fontSize = 0;
};

class FakeTabPeer : public CPTabPeer, public FakePanePeerState {
public:
    FakeTabPeer(FakePlatform& platform, CPTabView& tabs, const Rect& frame);
    ~FakeTabPeer() override;

    CPNativeView* view() override { return nativeView.get(); }
    CPPane* cp_pane() const override { return pane; }
    void setCPPane(CPPane* p) override;
    void startTimer() override { timerRunning = true; }
    void stopTimer() override { timerRunning = false; }

    void addTabItem(ConstStr255Param title, SInt32 id) override;
    bool insertTabItem(ConstStr255Param title, SInt32 id, SInt32 before) override;
    bool removeTabItemWithID(SInt32 id) override;
    SInt32 nbOfTabItems() override { return SInt32(tabs.size()); }
    SInt32 nthTabItemID(SInt32 n) override;
    SInt32 tabItemIndexWithID(SInt32 id) override;
    void setTabItemTitle(ConstStr255Param title, SInt32 id) override;
    CPNativeView* tabItemViewWithID(SInt32 id) override;
    void selectTabItemWithID(SInt32 id) override;
    void selectTabItemWithIndex(SInt32 n) override;
    SInt32 selectedTabItemID() override;
    SInt32 selectedTabItemIndex() override { return selected; }
    // Tabs 24 pixels high over a frame of 10 pixels on the other sides.
    Rect contentRect() override;

    struct Tab {
        SInt32 id;
        std::string title;
        std::unique_ptr<FakeNativeView> view;
    };
    std::vector<Tab> tabs;
    SInt32 selected = 0;   // 1-based, 0 none
    std::unique_ptr<Tab> MakeTab(ConstStr255Param title, SInt32 id);
};

class FakeScrollerPeer : public CPScrollerPeer, public FakePanePeerState {
public:
    FakeScrollerPeer(FakePlatform& platform, CPScrollerView& scroller, const Rect& frame);
    ~FakeScrollerPeer() override;

    CPNativeView* view() override { return nativeView.get(); }
    CPPane* cp_pane() const override { return pane; }
    void setCPPane(CPPane* p) override;
    void startTimer() override;
    void stopTimer() override;

    CPNativeView* clipView() override { return clip.get(); }
    CPNativeView* documentView() override { return document.get(); }
    void setMainScrollingView(CPPane& view, SInt32 x, SInt32 y) override;
    void addOtherScrollingView(CPPane& view, SInt32 x, SInt32 y) override;
    void setBackgroundColor(double red, double green, double blue, double alpha) override;
    void refresh() override;
    void setAllViews() override;
    void repositionViews() override;
    void scrollToOrigin() override;
    void scrollToPoint(SInt32 x, SInt32 y) override;

    std::unique_ptr<FakeNativeView> clip, document;
    CPPane* mainView = nullptr;
    SInt32 mainX = 0, mainY = 0;
    struct Other {
        CPPane* view;
        SInt32 x, y;
    };
    std::vector<Other> others;
    double color[4] = {-1, -1, -1, -1};
};

class FakeSplitPeer : public CPSplitPeer, public FakePanePeerState {
public:
    FakeSplitPeer(FakePlatform& platform, CPSplitView& split, const Rect& frame, UInt8 direction);
    ~FakeSplitPeer() override;

    CPNativeView* view() override { return nativeView.get(); }
    CPPane* cp_pane() const override { return pane; }
    void setCPPane(CPPane* p) override;
    void startTimer() override;
    void stopTimer() override;

    SInt32 dividerPositionAtIndex(int index) override;
    void setDividerPositionAtIndex(SInt32 position, int index) override;
    bool isSubviewCollapsed(int index) override;
    void collapseSubView(int index, bool animate) override;
    void uncollapseSubView(int index, bool animate) override;
    void setCollapsing(bool collapsing) override;
    bool displayCollapsedDivider() override { return displayDivider; }
    void setDisplayCollapsedDivider(bool display) override;
    void repositionSubViews() override;
    void startCollapseAnimation(int index, bool collapsing, double duration) override;
    void stopCollapseAnimation() override;

    CPSplitView& split;
    UInt8 direction;
    SInt32 wanted = -1;
    bool collapsed[2] = {false, false};
    bool collapsing = false;
    bool displayDivider = false;
    double lastAnimationDuration = 0;
};

class FakeWindowPeer : public CPWindowPeer {
public:
    FakeWindowPeer(FakePlatform& platform, CPWindow& window, UInt8 kind, UInt32 attributes);
    ~FakeWindowPeer() override;

    CPNativeView* mainView() override { return main.get(); }
    void killed() override;
    void close() override;
    void setFrame(const Rect& frame) override;
    Rect frame() override { return mFrame; }
    void setTitle(ConstStr255Param title) override;
    void title(PString& title) override { title = mTitle; }
    void showWindow() override;
    bool isVisible() override { return visible; }
    bool isZoomed() override { return zoomed; }
    void performZoom() override;
    void center() override;
    void setMinSize(SInt16 width, SInt16 height) override;
    void enableFullScreen(bool enable) override;
    bool fullScreenEnabled() override { return fullScreen; }
    bool isResizable() override;
    bool isClosable() override;
    void makeWindowModal() override;
    void addChildWindow(CPWindowPeer& child) override;
    void removeChildWindow(CPWindowPeer& child) override;
    void beginSheet(CPWindowPeer& parent) override;
    void endSheet() override;

    void prepareToolbar(ConstStr255Param identifier) override;
    void setToolbar() override;
    void showToolbar(bool show) override;
    void customizeToolbar() override;
    void addToolbarButton(SInt32 id, ConstStr255Param name, ConstStr255Param toolTip, ConstStr255Param icon,
                          SInt32 command, bool visible) override;
    void addToolbarSearch(SInt32 id, ConstStr255Param name, SInt32 command, bool visible) override;
    void addToolbarPopUp(SInt32 id, ConstStr255Param name, SInt32 command, bool visible) override;
    void clearToolbarPopUpItems(SInt32 id) override;
    void addToolbarPopUpItem(SInt32 id, ConstStr255Param text) override;
    SInt32 toolbarPopUpSelection(SInt32 id) override;
    void selectToolbarPopUpItem(SInt32 id, SInt32 item) override;
    void addToolbarSegmentedControl(SInt32 id, ConstStr255Param name, SInt32 segments, SInt32 selectionMode,
                                    SInt32 width, bool visible) override;
    void addSegmentedControlLabel(SInt32 id, ConstStr255Param label, SInt32 command) override;
    void addSegmentedControlImage(SInt32 id, ConstStr255Param image, SInt32 command) override;
    void enableSegmentedControl(SInt32 id, bool enable) override;
    void enableSegmentedControlSegment(SInt32 id, SInt32 segment, bool enable) override;
    void selectSegmentedControlSegment(SInt32 id, SInt32 segment) override;
    SInt32 segmentedControlSelection(SInt32 id) override;
    void addToolbarSpace(bool visible) override;
    void enableSearchMenu() override;
    void searchString(PString& text) override { text = search; }
    void setSearchString(ConstStr255Param text) override;
    void clearSearchString() override;

    // Events a test sends (nothing once killed).
    bool SendShouldClose();
    void SendWillClose();
    void SendBecameMain();
    void SendResignedMain();

    FakePlatform& platform;
    CPWindow* window;
    UInt8 kind;
    UInt32 attributes;
    std::unique_ptr<FakeNativeView> main;
    bool isKilled = false, closed = false, visible = false, zoomed = false, fullScreen = false;
    int modalCount = 0;
    FakeWindowPeer* parent = nullptr;
    std::vector<FakeWindowPeer*> children;
    PString mTitle;
    Rect mFrame{0, 0, 500, 800};
    PString search;

    struct ToolbarItem {
        std::string type;   // button, search, popup, segments, space
        std::string name;
        SInt32 command = 0;
        std::vector<std::string> entries;   // pop-up entries or segment labels
        std::vector<SInt32> commands;       // segment commands
        std::vector<bool> enabled;          // segments
        bool controlEnabled = true;
        SInt32 selection = -1;
        bool visible = false;
    };
    std::map<SInt32, ToolbarItem> toolbar;
    std::vector<SInt32> toolbarOrder;
    bool toolbarInstalled = false;
};

// The fake peer of a table view: logs the calls and keeps the scroll position, which a
// relative scroll keeps at 0 or more.
class FakeTablePeer : public CPTablePeer, public FakePanePeerState {
public:
    FakeTablePeer(FakePlatform& platform, CPTableView& table, const Rect& frame);
    ~FakeTablePeer() override;

    CPNativeView* view() override { return nativeView.get(); }
    CPPane* cp_pane() const override { return pane; }
    void setCPPane(CPPane* p) override;
    void startTimer() override { timerRunning = true; }
    void stopTimer() override { timerRunning = false; }

    void setAllViews(bool add) override;
    void repositionViews() override;
    void refresh() override;
    void setHorizontalLine(float step) override { horizontalLine = step; }
    void setVerticalLine(float step) override { verticalLine = step; }
    Point scrollPosition() override { return position; }
    void scrollTo(Point p) override;
    void scrollToOffset(SInt32 dx, SInt32 dy) override;
    void initDragging(SInt32 index, SInt32 offset) override;

    Point position{0, 0};
    float horizontalLine = 0, verticalLine = 0;
    int refreshes = 0;
};

class FakePlatform : public CPPlatform {
public:
    FakePlatform();
    ~FakePlatform() override;

    std::unique_ptr<CPPanePeer> initWithCPCustomView(CPView& view, const Rect& frame) override;
    std::unique_ptr<CPPanePeer> initWithCPContainerView(CPContainerView& view, const Rect& frame) override;
    std::unique_ptr<CPScrollerPeer> initWithCPScrollerView(CPScrollerView& view, const Rect& frame) override;
    std::unique_ptr<CPSplitPeer> initWithCPSplitView(CPSplitView& view, const Rect& frame, UInt8 direction) override;
    std::unique_ptr<CPWindowPeer> initWithCPWindow(CPWindow& window, UInt8 kind, UInt32 attributes) override;
    // Through dialogPeerFactory (the dialog tests' recording peer); none set: no such peer.
    std::unique_ptr<CPDialogPeer> initWithCPDialog(CPDialog& dialog) override;
    std::function<std::unique_ptr<CPDialogPeer>(CPDialog&)> dialogPeerFactory;
    std::unique_ptr<CPBoxPeer> initWithCPBoxView(CPBoxView& box, const Rect& frame, SInt16 type) override;
    std::unique_ptr<CPTabPeer> initWithCPTabView(CPTabView& tabs, const Rect& frame) override;
    std::unique_ptr<CPPanePeer> initWithCPPageTabsView(CPPageTabsView& view, const Rect& frame) override;
    // Logs the fade; answers animations.
    bool animateFade(CPNativeView* oldView, CPNativeView* newView) override;
    // With animations on: a view animation that, started, puts every view at its end
    // frame and visibility at once (logged "viewAnimation" and the count of views).
    std::unique_ptr<CPViewAnimationPeer> newViewAnimation() override;
    std::unique_ptr<CPTablePeer> initWithCPTableView(CPTableView& table, const Rect& frame) override;
    // Bridge chart views (tests/ui/support/FakeChartPeer.h).
    std::unique_ptr<CPChartPeer> initWithCPChartView(CPBridgeGraphView& view, const Rect& frame) override;
    // List views (tests/ui/support/FakeListPeer.h).
    std::unique_ptr<CPListPeer> initWithCPListView(CPListView& list, CPListHeader* header, const Rect& frame) override;
    // A recording environment (6 pixels a character, line height the text size).
    std::unique_ptr<CPGraphicEnv> newMeasuringEnv() override;
    // Text views (tests/ui/support/FakeTextView.h).
    std::unique_ptr<CPTextViewPeer> initWithCPTextView(CPTextView& view, const Rect& frame) override;
    std::unique_ptr<CPWebViewPeer> initWithCPWebView(CPWebView& view, const Rect& frame) override;
    std::unique_ptr<CPPdfViewPeer> initWithCPPdfView(CPPdfView& view, const Rect& frame) override;
    // Controls, menus and the menu bar (tests/ui/support/FakeControls.h).
    std::unique_ptr<CPButtonPeer> initWithCPButton(CPButton& button, const Rect& frame, ConstStr255Param title) override;
    std::unique_ptr<CPButtonPeer> initWithCPCheckBox(CPCheckBox& box, const Rect& frame, ConstStr255Param title,
                                                     bool value) override;
    std::unique_ptr<CPButtonPeer> initWithCPRadioButton(CPRadioButton& button, const Rect& frame, SInt16 group,
                                                        ConstStr255Param title, bool value) override;
    std::unique_ptr<CPSegmentedPeer> initWithCPSegmentedControl(CPSegmentedControl& control, SInt16 selectionMode,
                                                                SInt16 style, const Rect& frame) override;
    std::unique_ptr<CPPopUpPeer> initWithCPPopUpButton(CPPopUpButton& button, const Rect& frame) override;
    std::unique_ptr<CPPopUpPeer> initWithCPPullDownButton(CPPopUpButton& button, const Rect& frame) override;
    std::unique_ptr<CPStaticTextPeer> initWithCPStaticText(CPStaticText& text, const Rect& frame) override;
    std::unique_ptr<CPTextFieldPeer> initWithCPTextField(CPTextField& field, const Rect& frame, bool secure) override;
    std::unique_ptr<CPEditFieldPeer> initWithCPEditField(CPEditField& field, const Rect& frame) override;
    std::unique_ptr<CPMenuPeer> initWithCPMenu(CPMenu& menu) override;
    CPMenuBarPeer& sharedMenuBar() override;
    std::vector<PString> availableFontFamilies() override { return fontFamilies; }
    // tests/ui/support/FakeHierarchicPeer.cpp
    std::unique_ptr<CPHierarchicPeer> initWithCPHierarchicView(CPHierarchicView& view, const Rect& frame) override;
    Rect mainScreenFrame() override { return screen; }
    Rect mainScreenVisibleFrame() override { return visibleScreen; }
    void setCursor(SInt16 kind) override;
    void stopModal() override;
    bool isDarkMode() override { return dark; }
    // Forms: each logged ("form.scale <kind> <sx> <sy>", "form.keyViewLoop",
    // "form.draw <kind> <rect>"); the drawing answers true.
    void scaleUnitSquareToSize(CPNativeView& view, double sx, double sy) override;
    void recalculateKeyViewLoop(CPWindowPeer& window) override;
    bool drawViewContent(CPNativeView& view, CPGraphicEnv& env, const Rect& rect) override;
    // The recording print information (tests/ui/support/FakePrintInfo.h).
    std::shared_ptr<CPPrintInfo> sharedPrintInfo() override;
    std::shared_ptr<class FakePrintInfo> printInfo;

    // The peers alive now, by framework object.
    FakePanePeer* PeerOf(const CPPane* pane) const;
    FakeScrollerPeer* ScrollerPeerOf(const CPPane* pane) const;
    FakeSplitPeer* SplitPeerOf(const CPPane* pane) const;
    FakeWindowPeer* PeerOf(const CPWindow* window) const;
    FakeBoxPeer* BoxPeerOf(const CPPane* pane) const;
    FakeTabPeer* TabPeerOf(const CPPane* pane) const;
    class FakeTablePeer* TablePeerOf(const CPPane* pane) const;
    class FakeListPeer* ListPeerOf(const CPPane* pane) const;
    // The peer state of a pane of any kind (controls included), none when it has none.
    FakePanePeerState* PaneStateOf(const CPPane* pane) const;
    template <class T>
    T* ControlPeerOf(const CPPane* pane) const { return dynamic_cast<T*>(PaneStateOf(pane)); }
    // The menu bar (made on first use) as its records.
    class FakeMenuBar& MenuBar();
    FakeHierarchicPeer* HierarchicPeerOf(const CPPane* pane) const;
    // The log lines that start with prefix.
    std::vector<std::string> Calls(const std::string& prefix) const;
    void ClearLog() { log.clear(); }

    std::vector<std::string> log;
    Rect screen{0, 0, 900, 1440};
    Rect visibleScreen{22, 0, 900, 1440};
    std::vector<SInt16> cursors;
    int stopModalCount = 0;
    // Where a new window starts, before anything sets its frame.
    Rect newWindowFrame{0, 0, 500, 800};
    bool dark = false;
    // The platform animates fades (animateFade answers it).
    bool animations = false;
    // When set, the next peer of that kind ("custom", "window"...) cannot be made.
    std::string failNext;
    // What the user chooses in the next contextual menu: a 1-based position (0 dismisses
    // it) and, for an item holding a sub-menu, the position in that sub-menu.
    SInt32 popUpChoice = 0, popUpSubChoice = 0;
    // The contextual menus shown: how many, and the last one's titles and check marks.
    int popUps = 0;
    std::vector<std::string> lastPopUpTitles;
    std::vector<bool> lastPopUpChecks;
    std::vector<PString> fontFamilies;
    std::shared_ptr<class FakeMenuBar> menuBar;

private:
    friend class FakePanePeerState;
    friend class FakeWindowPeer;
    std::map<const CPPane*, FakePanePeerState*> mPanePeers;
    std::map<const CPWindow*, FakeWindowPeer*> mWindowPeers;
    CPPlatform* mPrevious = nullptr;   // installed again when this one goes
    void CheckFailure(const std::string& kind);
};
