// ZEBMainWindowDisplay: a page of the main window, shown in the display area for the
// document selected in the left tree. The window makes pages through the page
// factory (ZEBPageFactory) by document kind and page id; later subsystems register
// their pages there (the operations list for accounts, the accounts list for the
// group, the group reports, the web view).
//
// A page installs its menus when it becomes current and removes them when it goes;
// commands reach it after the window's own.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/CPCommandHandler.h"
#include "core/text/PString.h"
#include "ui/views/CPSplitView.h"

class CPBroadcaster;
class CPContainerView;
class CPViewToolbarView;
class ZEBDisplayState;
class ZEBMainWindow;
class ZEBMainWindowDisplay;
class ZEBModule;
class ZEBModuleDisplayPrefsSet;

// The split view of a page: the page's upper and lower panes, sides numbered from 1.
// Collapsing the lower side remembers the first side's size, and tells the display
// after it is marked collapsed; opening it tells the display before it is marked open.
class ZEBMainWindowSplitView : public CPSplitView {
public:
    ZEBMainWindowSplitView(ZEBMainWindowDisplay& display, CPWindow* window, CPPaneContainer* container, SInt32 id,
                           SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                           UInt8 direction = kCPSplitStacked, UInt8 dividerStyle = 0);

    // The first side's size; while the lower side is collapsed, the size it had before.
    SInt32 GetLeftWidth();
    void SetDividerPosition(SInt32 divider, SInt32 position) override;
    void CollapseSubView(SInt32 side, bool animate) override;
    void UncollapseSubView(SInt32 side, bool animate) override;
    bool IsSubViewCollapsed(SInt32 side) override;
    UInt8 GetDividerStyle() const { return mDividerStyle; }

private:
    ZEBMainWindowDisplay& mDisplay;
    UInt8 mDividerStyle;
    bool mCollapsed[2] = {false, false};
    SInt32 mSizeBeforeCollapse = -1;
};

// Document ids of the left tree.
constexpr SInt32 kZEBHomeDocument = 1;
constexpr SInt32 kZEBGroupDocument = 6;
constexpr SInt32 kZEBFirstGroupAccount = 1000;   // + the account's position, up to 1999
constexpr SInt32 kZEBFirstOtherAccount = 2000;   // + n, other open accounts

// Page ids of the pages built here.
constexpr SInt32 kZEBHomePage = 1;
constexpr SInt32 kZEBGroupAccountsPage = 1001;
constexpr SInt32 kZEBAccountListPage = 2001;
// The page-switch commands of an account's pages and the pages they show.
constexpr SInt32 kZEBAccountRelevesPage = 2005;   // 1103 "Relevés bancaires"
constexpr SInt32 kZEBAccountNotesPage = 2500;     // 1108 "Notes"
constexpr SInt32 ZEBAccountPageOfCommand(SInt32 command)
{
    switch (command) {
    case 1100: return kZEBAccountListPage;
    case 1101: return 2002;
    case 1102: return 2004;
    case 1103: return kZEBAccountRelevesPage;
    case 1104: return 2101;
    case 1105: return 2201;
    case 1106: return 2300;
    case 1107: return 2400;
    case 1108: return kZEBAccountNotesPage;
    case 1116: return 2103;
    case 1117: return 2102;
    case 1118: return 2104;
    case 1119: return 2105;
    case 1120: return 2106;
    case 1121: return 2003;
    default: return 0;   // not a page-switch command
    }
}

// Document kinds of the factory.
constexpr OSType kZEBHomeKind = 'home';
constexpr OSType kZEBGroupKind = 'USR3';
constexpr OSType kZEBAccountKind = 'CPT3';

// A document's name as the window shows it: without the extension of its kind.
PString ZEBDisplayName(ConstStr255Param fileName);

// The pane out of its container, then deleted.
template <class Pane>
void ZEBDropPane(std::unique_ptr<Pane>& pane)
{
    if (pane && pane->GetParent())
        pane->GetParent()->RemovePane(pane.get());
    pane.reset();
}

class ZEBMainWindowDisplay : public CPCommandHandler {
public:
    ZEBMainWindowDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId, CPContainerView& holder);
    ~ZEBMainWindowDisplay() override;
    ZEBMainWindowDisplay(const ZEBMainWindowDisplay&) = delete;
    ZEBMainWindowDisplay& operator=(const ZEBMainWindowDisplay&) = delete;

    ZEBMainWindow& GetMainWindow() const { return mWindow; }
    CPContainerView& GetHolder() const { return mHolder; }
    SInt32 GetDocumentId() const { return mDocumentId; }
    SInt32 GetPageId() const { return mPageId; }
    bool IsShown() const { return mShown; }

    virtual void MarkShown() { mShown = true; }
    // The part of the window title after " - ".
    virtual void GetTitle(PString& title) { title = PString(); }
    // The document shown (an account or the group), none for the home page.
    virtual void* GetDocument() { return nullptr; }
    // Menus 1 and 2 are filled again from 129 and 130.
    virtual void InstallMenus();
    virtual void RemoveMenus() {}
    virtual void FillToolbar() {}
    // Takes a page's own menu out of the bar and gives the edit menu back its items.
    static void RemovePageMenu(SInt32& menuRef);
    // A menu of a description put before the application menu (last when there is
    // none); its reference, 0 when it cannot be made.
    static SInt32 InsertPageMenu(SInt16 descriptionID);
    static void RemoveMenuRef(SInt32& menuRef);

    // The history: the state the page leaves (none keeps nothing), and its first
    // showing or its return to a state it left.
    virtual std::unique_ptr<ZEBDisplayState> SaveDisplayState();
    virtual void InitState() {}
    virtual void RestoreState(ZEBDisplayState&) {}
    // Asked as the page goes, its state saved: whether the window may keep it out of
    // sight, to show it again as it was left when the same page of the same document
    // comes back; a page that says yes has stored what it stores when it goes. Then
    // whether a kept page would still come back as a page made now: a kept page goes on
    // following its document meanwhile, but not the settings another page writes.
    virtual bool LeaveToBeKept() { return false; }
    virtual bool MayComeBack() { return false; }

    // The lower pane and its sub-pages (on pages with a split view).
    bool HasSubDisplay() const { return mSubDisplay != nullptr; }
    ZEBMainWindowDisplay* GetSubDisplay() const { return mSubDisplay.get(); }
    SInt32 GetSubId() const { return mSubId; }
    ZEBMainWindowSplitView* GetSplitView() const { return mSplit.get(); }
    CPContainerView* GetLowerPane() const { return mLowerPane.get(); }
    CPContainerView* GetSubHolder() const { return mSubHolder.get(); }
    void OpenBottomPane(bool animate);
    void CollapseBottomPane(bool animate);
    // The split view exists and its lower side is not collapsed.
    bool IsBottomPaneShown();
    virtual void BottomPaneCollapsing() {}
    virtual void BottomPaneCollapsed() {}
    virtual void BottomPaneExpanding() {}
    virtual void BottomPaneExpanded() {}
    // A new holder (id 1, filling the lower pane) and the sub-display CreateSubDisplay
    // makes in it; the previous ones go (during a call from outside, out of sight at once
    // and deleted once it has returned: the click that asked may stand in them). Also
    // when the sub id does not change.
    void SwitchSubPage(SInt32 subId, bool animated);
    virtual std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder);
    // A host's items in the strip of a sub-display.
    virtual void FillSubToolbar(CPViewToolbarView&) {}
    // The menu a sub-display brings (0 none), put in the bar by its host while the host
    // is shown.
    virtual SInt16 GetExtraMenuID() const { return 0; }
    // The extra menu a sub-display installs (removed at every switch).
    void SetExtraMenu(SInt32 menuRef) { mExtraMenu = menuRef; }
    SInt32 GetExtraMenu() const { return mExtraMenu; }
    // The sub-display's menu in the bar while the page is shown, once.
    void InstallExtraMenu();
    void RemoveExtraMenu();
    // The sub-display and its holder go now, with those a switch left (before the views
    // they stand on).
    void ClearSubPage();

    virtual bool HandleKey(UInt16, UInt32) { return false; }
    // The page's module part (the page itself on template pages), none here.
    virtual ZEBModule* GetModule() { return nullptr; }
    // Page setup and printing of the page's pane: the module's when it prints.
    virtual bool RunPageLayout();
    virtual bool Print();

    // Every command but 8, 9, 17, 18, 500, 501 and 930 goes to the sub-display first.
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    static bool StaysWithWindow(CPCommand command);

    // The page's split view and lower pane, deleted with the display part.
    ZEBMainWindowSplitView* MakeSplitView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                                          SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                          UInt8 direction = kCPSplitStacked);
    CPContainerView* MakeLowerPane(CPWindow* window, SInt32 id);
    // The split placed from a page's layout record: the divider within the split (at
    // least 50), the lower pane collapsed when the record says so; false without one.
    bool PlaceSplitFromRecord(ZEBModuleDisplayPrefsSet* prefs, SInt16 recordId);
    // The record written from the split (the lower pane open, the divider or the
    // position it opens at); nothing lost when it cannot be written.
    void WriteSplitRecord(ZEBModuleDisplayPrefsSet* prefs, SInt16 recordId);

private:
    ZEBMainWindow& mWindow;
    CPContainerView& mHolder;
    SInt32 mDocumentId;
    SInt32 mPageId;
    bool mShown = false;
    std::unique_ptr<ZEBMainWindowSplitView> mSplit;
    std::unique_ptr<CPContainerView> mLowerPane;
    std::unique_ptr<CPContainerView> mSubHolder;
    std::unique_ptr<ZEBMainWindowDisplay> mSubDisplay;
    SInt32 mSubId = -1;
    SInt32 mExtraMenu = 0;
    struct LeftSubPage {
        std::unique_ptr<ZEBMainWindowDisplay> display;
        std::unique_ptr<CPContainerView> holder;
    };
    std::vector<LeftSubPage> mLeftSubPages;   // left by switches during the call under way
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
    void ReleaseLeftSubPages();
};

// A hint in a lower pane: one message view (id 1, filling the holder) with the text
// in grey, centred, on at most three lines.
class CPMessageView;
class CPButton;
class ZEBMainWindowMessageSubDisplay : public ZEBMainWindowDisplay {
public:
    ZEBMainWindowMessageSubDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId, CPContainerView& holder,
                                   ConstStr255Param text, SInt16 style, SInt32 options);
    ~ZEBMainWindowMessageSubDisplay() override;
    CPMessageView* GetMessageView() const { return mView.get(); }
    // Only the message itself (no button below it) showing that text in that style.
    bool ShowsOnly(const PString& text, SInt16 style) const;

private:
    std::unique_ptr<CPMessageView> mView;
    SInt16 mStyle;
};

// The same with a 240 x 26 button centred across, its top offset pixels below the middle.
class ZEBMainWindowMessageWithButtonSubDisplay : public ZEBMainWindowMessageSubDisplay {
public:
    ZEBMainWindowMessageWithButtonSubDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId,
                                             CPContainerView& holder, ConstStr255Param text, SInt16 style,
                                             SInt32 options, ConstStr255Param buttonText, CPCommandHandler* target,
                                             CPBroadcaster* broadcaster, CPCommand command, SInt32 offset);
    ~ZEBMainWindowMessageWithButtonSubDisplay() override;
    CPButton* GetButton() const { return mButton.get(); }

private:
    std::unique_ptr<CPButton> mButton;
};

// What a page is made from.
struct ZEBPageRequest {
    ZEBMainWindow& window;
    SInt32 documentId;
    SInt32 pageId;
    CPContainerView& holder;
    void* document;   // the account (ZEBCompte*), the group (ZEBUserPreferences*) or none
    ResID sheetId = 0;   // the filter-sheet pages': the sheet of the page (0 the stored one)
};

// The page factory: makers by document kind and page id (page 0: the kind's default).
class ZEBPageFactory {
public:
    using Maker = std::function<std::unique_ptr<ZEBMainWindowDisplay>(const ZEBPageRequest&)>;

    // Replaces an earlier maker of the same key.
    static void Register(OSType kind, SInt32 pageId, Maker maker);
    static void Unregister(OSType kind, SInt32 pageId);
    // Whether a maker is registered for exactly that key.
    static bool Has(OSType kind, SInt32 pageId);
    // The page of the key, else the kind's default, else the page that shows the
    // document's name.
    static std::unique_ptr<ZEBMainWindowDisplay> Make(OSType kind, const ZEBPageRequest& request);

    // Every maker, to put back as it was when the application ends.
    using Registrations = std::map<std::pair<OSType, SInt32>, Maker>;
    static Registrations Registered();
    static void Restore(Registrations registrations);

private:
    static Registrations& Makers();
};
