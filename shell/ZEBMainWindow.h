// ZEBMainWindow: the owner of a main window, a document window "ZEB Money" (kind 1,
// attributes 14: resizable and closable). On the left, the document tree: the home
// entry, the open group with its accounts (1001-1999, by position in the group's
// list) and the other open accounts (2001 and above); on the right, the page of the
// selected document, made by the page factory. A toolbar goes home, back and forward
// through the window's history.
//
// Commands travel: the window (home, history, close), the current page, the shown
// document, the group, then the application. Commands 8, 9, 17, 18, 500, 501 and 930
// stay with the window and its page. The window never closes a document: a document
// shown in two windows is one document, closed by its own command or at quit.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/CPCommandHandler.h"
#include "core/CPListener.h"
#include "core/text/PString.h"
#include "shell/ZEBReportStripStore.h"
#include "ui/CPGeometry.h"
#include "ui/CPWindowOwner.h"

class CPContainerView;
class CPResourceSet;
class CPSplitView;
class ZEBCocoaApplication;
class ZEBCompte;
class CPWindowBottomView;
class ZEBDisplayState;
class ZEBMainWindowDisplay;
class ZEBMainWindowDocumentsView;
class ZEBMessageBar;
class ZEBUserPreferences;

// The window's own commands (8300 to 8399 come back to the current main window).
constexpr CPCommand kZEBHomeCommand = 8300;
constexpr CPCommand kZEBBackCommand = 8301;
constexpr CPCommand kZEBForwardCommand = 8302;
constexpr CPCommand kZEBOpenReportAccountsCommand = 8303;   // the message bar's, on a group report
constexpr CPCommand kZEBLastGroupCommand = 8309;
constexpr CPCommand kZEBFirstRecentCommand = 8310;   // + 0-based index of a recent document
constexpr CPCommand kZEBLastRecentCommand = 8399;
// A page's lower pane opened and collapsed, animated.
constexpr CPCommand kZEBOpenLowerPaneCommand = 980;
constexpr CPCommand kZEBCollapseLowerPaneCommand = 981;
// The account menu "Compte", shown with an account's pages.
constexpr SInt16 kZEBAccountMenuID = 2000;

class ZEBMainWindow : public CPWindowOwner, public CPListener {
public:
    // Without an application the tree shows the home entry only.
    explicit ZEBMainWindow(ZEBCocoaApplication* application = nullptr);
    ~ZEBMainWindow() override;

    static constexpr UInt32 kAttributes = 14;
    // Wide enough for the longest page names at their depth, a scroll bar beside them.
    static constexpr SInt16 kTreeWidth = 232;

    ZEBCocoaApplication* GetApplication() const { return mApplication; }
    ZEBMainWindowDocumentsView* GetDocumentsView() const { return mTree.get(); }
    ZEBMainWindowDisplay* GetCurrentDisplay() const { return mDisplay.get(); }
    SInt32 GetSelectedDocument() const { return mDocumentId; }
    // The group shown in the window (the open group), none without one.
    ZEBUserPreferences* GetUserPreferences() const;
    // The account of a tree document id (1001-1999: only when open), none for others.
    ZEBCompte* GetAccountOf(SInt32 documentId) const;
    // The tree id of an open account; false when the window lists it nowhere.
    bool FindAccountTreeId(ZEBCompte* account, SInt32& outDocumentId) const;

    // Selects a document of the tree and shows its page; nothing when it is already
    // shown unless forced. A group account that is not open is opened through the
    // group's list. False when the document is not in the tree or did not open.
    bool SelectDocument(SInt32 documentId, bool force = false, bool record = true);
    // Shows a page of the selected document through the page factory.
    void ShowPage(SInt32 pageId);
    // The tree again from the container's documents, the selection kept when it is
    // still there (else the home page).
    void RebuildTree();
    // The rebuild that accounts added while the application opened files put off.
    void RebuildTreeIfPending();

    // History.
    bool CanGoBack() const { return mHistoryIndex > 0; }
    bool CanGoForward() const { return mHistoryIndex + 1 < mHistory.size(); }
    void GoBack();
    void GoForward();
    void GoHome();
    size_t GetHistorySize() const { return mHistory.size(); }

    // Shows the group (or the home page), then closes every open account.
    void CloseAllAccounts();
    void UpdateTitle();

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    // The keys the window's views leave go to the current page.
    bool HandleKey(UInt16 character, UInt32 modifiers) override;
    void ReceiveMessage(CPBroadcaster* source, OSType kind, SInt32 code, void* param) override;
    void WindowBecameMain() override;

    // Called by the tree when the user selects a line: a document's shows its page, a
    // page line of an open account shows that page.
    void TreeSelectionChanged(SInt32 lineId);

    // The commands that switch an account's page (1100 to 1105, 1107, 1108, 1115 to
    // 1121): the window shows the page ZEBAccountPageOfCommand gives, enabled when the
    // page factory has it, marked while it is shown; they never reach the account.
    static bool IsAccountPageCommand(CPCommand command);
    // The group's page-switch commands (2009 1004 ... 3030 1905) and their pages; 0
    // for another command.
    static SInt32 GroupPageOfCommand(CPCommand command);
    // The group module whose accounts a group page counts (0: none).
    static SInt16 ReportModuleOfGroupPage(SInt32 pageId);
    // On a group report whose module holds closed accounts: the message bar names them
    // (the report counts open accounts only) with a button that opens them; otherwise
    // that message goes.
    void ReportClosedAccounts();
    static constexpr SInt32 kClosedAccountsMessageKind = 3;
    SInt32 GetCurrentPage() const { return mPageId; }
    // The filter nodes of the document shown (family 2201: the account's, 1301: the
    // group's) made again when its sheets changed, and the node of the page selected
    // (the folder's for a sheet beyond the nodes); the page shown stays.
    void UpdateGroupItem(SInt32 family, SInt32 pageId);
    // The id of the sheet a filter-sheet page shows: 0 for 2201 (1301), else the sheet at
    // position page - 2201 (- 1301) of the document's sheets; 0 for other pages.
    static ResID SheetOfPage(SInt32 pageId, CPResourceSet* sheets, SInt32 family);
    // Shows a page of the group, the group selected first.
    void ShowGroupPage(SInt32 pageId);

    // The history states of the pages left, under their keys.
    ZEBDisplayState* FindState(SInt32 documentId, SInt32 pageId, const void* document) const;
    size_t CountStates() const { return mStates.size(); }
    // Every state of the document goes (it closes).
    void DropStatesOf(const void* document);
    // Whether a state of that page of the document is kept.
    bool FindState(SInt32 pageId, const void* document) const;

    // The message bar above the display area (the area shrinks meanwhile): a text
    // and a button that sends the command to the target. A message whose target is not
    // the window is the page's: it goes when the page shown goes.
    void ShowMessage(SInt32 kind, const PString& text, const PString& button, CPCommandHandler* target,
                     CPCommand command);
    void HideMessage();
    bool IsMessageShown() const { return mMessageKind != 0; }
    SInt32 GetMessageKind() const { return mMessageKind; }
    ZEBMessageBar* GetMessageBar() const { return mMessageBar.get(); }
    // The page's own part of the strip under the display area, parent of its bottom
    // strips (the page being made's, else the page shown's; none without a page): it is
    // hidden and shown with its page, and goes with it.
    CPContainerView* GetBottomView() const { return mMakingBottom ? mMakingBottom : mBottom.get(); }
    static constexpr SInt32 kBottomHeight = 16;
    static constexpr SInt32 kMessageHeight = 36;
    // The report strips the window's report pages left, for the next ones to take.
    ZEBReportStripStore& GetReportStrips() { return mReportStrips; }
    // The pages the window keeps out of sight (those that may be kept, the last two
    // left), shown again as they were when the same page of the same document comes
    // back; a change of the container's documents drops them all.
    static constexpr size_t kMaxKeptPages = 2;
    size_t CountKeptPages() const { return mKeptPages.size(); }
    bool IsKept(const ZEBMainWindowDisplay* page) const;
    void DropKeptPages();
    // At most that many (0: the window keeps none).
    void SetMaxKeptPages(size_t count);
    // The pages left while a call from outside was under way (the click or command that
    // replaced them may still run in them): out of sight, deleted once the outermost call
    // has returned, or when their document is about to go.
    size_t CountLeftPages() const { return mLeftPages.size(); }

private:
    struct OtherAccount {
        ZEBCompte* account;
        SInt32 documentId;
    };
    void BuildPanes();
    // An account's line, with its page lines when it is open.
    void AddAccountLine(SInt32 parentRef, SInt32 documentId, const PString& name);
    // The tree shows the page shown: its page line, else its document's line.
    void SelectShownLine();
    // The tree's divider in the group's 'MODD' record 128.
    void SaveTreeDivider();
    void RestoreTreeDivider();
    void BuildToolbar();
    void ShowDocumentPage(SInt32 documentId, SInt32 pageId);
    void ReplaceDisplay(std::unique_ptr<ZEBMainWindowDisplay> display, std::unique_ptr<CPContainerView> holder,
                        std::unique_ptr<CPContainerView> bottom);
    struct KeptPage {
        std::unique_ptr<ZEBMainWindowDisplay> display;
        std::unique_ptr<CPContainerView> holder;
        std::unique_ptr<CPContainerView> bottom;   // its part of the bottom strip
        Rect area{};   // the display area's as the page went: resized, it is made again
    };
    // The kept page of the key taken out of the kept ones, when it may come back.
    KeptPage TakeKeptPage(SInt32 documentId, SInt32 pageId, const void* document);
    // The oldest kept pages go past that many.
    void TrimKeptPages(size_t count);
    // A page and its holder gone: the page before the holder, the holder out of the area
    // (its part of the bottom strip out of the strip); during a call, hidden at once and
    // gone once the call has returned.
    void DropPage(std::unique_ptr<ZEBMainWindowDisplay> display, std::unique_ptr<CPContainerView> holder,
                  std::unique_ptr<CPContainerView> bottom = nullptr);
    // The pages left that answer which (all of them without it) go now.
    void ReleaseLeftPages(const std::function<bool(ZEBMainWindowDisplay&)>& which = nullptr);
    void Go(size_t index);
    void Record(SInt32 documentId, SInt32 pageId);
    bool HasDocument(SInt32 documentId) const;
    // The window's own part of the chain.
    bool OwnCommandState(CPCommand command, bool& enabled, bool& marked);
    static bool StaysWithWindow(CPCommand command);
    bool PageCommandState(CPCommand command, bool& enabled, bool& marked);
    void InstallAccountMenu(bool account);
    void RemoveAccountMenu();
    // The leaving page's state into the history.
    void KeepLeavingState();
    // The tree's family node of the page opened.
    void ExpandPageFamily(SInt32 documentId, SInt32 pageId);
    void LayoutDisplayArea();
    void RecordChange(CPBroadcaster* source, SInt32 code, void* param);
    void ReceiveContainerMessage(SInt32 code, void* parameter);

    ZEBCocoaApplication* mApplication;
    std::unique_ptr<CPSplitView> mSplit;
    std::unique_ptr<CPContainerView> mLeft;
    std::unique_ptr<CPContainerView> mRight;
    std::unique_ptr<ZEBMainWindowDocumentsView> mTree;
    std::unique_ptr<CPContainerView> mArea;   // the display area, above the bottom strip
    std::unique_ptr<CPWindowBottomView> mBottomView;
    std::unique_ptr<ZEBMessageBar> mMessageBar;
    SInt32 mMessageKind = 0;
    CPCommandHandler* mMessageTarget = nullptr;
    std::unique_ptr<CPContainerView> mHolder;
    std::unique_ptr<CPContainerView> mBottom;   // the page shown's part of the bottom strip
    CPContainerView* mMakingBottom = nullptr;   // the page being made's
    ZEBReportStripStore mReportStrips;   // outlives the display, whose frame keeps its strip here
    std::unique_ptr<ZEBMainWindowDisplay> mDisplay;
    std::vector<std::unique_ptr<ZEBDisplayState>> mStates;
    std::vector<KeptPage> mKeptPages;   // the last left first
    std::vector<KeptPage> mLeftPages;   // left during the call under way, oldest first
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);   // for the release after a call
    bool mClosing = false;
    size_t mMaxKeptPages = kMaxKeptPages;
    std::vector<OtherAccount> mOthers;
    SInt32 mDocumentId = 0;
    SInt32 mPageId = 0;
    std::vector<std::pair<SInt32, SInt32>> mHistory;   // (document id, page id)
    size_t mHistoryIndex = 0;
    bool mBuildingTree = false;
    bool mTreePending = false;   // accounts added while files open: rebuilt at the end
    ZEBUserPreferences* mDividerGroup = nullptr;   // the group whose divider was read
    SInt32 mAccountMenu = 0;                        // "Compte" while an account is shown
    SInt32 mGroupMenu = 0;                          // "Groupe" for pages without their own
    SInt32 mMakingDocument = 0;   // the document whose page is being made
    SInt64 mFilterLine = 0;       // the filter node the page shown asked for

};
