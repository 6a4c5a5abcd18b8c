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

#include "core/CPCommandHandler.h"
#include "core/text/PString.h"

class CPContainerView;
class ZEBMainWindow;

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

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

private:
    ZEBMainWindow& mWindow;
    CPContainerView& mHolder;
    SInt32 mDocumentId;
    SInt32 mPageId;
    bool mShown = false;
};

// What a page is made from.
struct ZEBPageRequest {
    ZEBMainWindow& window;
    SInt32 documentId;
    SInt32 pageId;
    CPContainerView& holder;
    void* document;   // the account (ZEBCompte*), the group (ZEBUserPreferences*) or none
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

private:
    static std::map<std::pair<OSType, SInt32>, Maker>& Makers();
};
