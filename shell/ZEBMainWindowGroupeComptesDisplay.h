// The group's page "Liste des comptes" (pages 1001 to 1003 and the group's default): a
// split view whose upper pane holds the strip (assistant, add, sort and actions
// pull-downs, currency rates; the default columns and the currency pop-up on the right)
// over the accounts list with its corner button, and whose lower pane holds the group's
// schedule. A double click or "Ouvrir..." on an account shows that account in the main
// window. The schedule there lists what the open accounts and the group's cache know:
// it opens no closed account. "Comptes" (1100) and its "Édition" (1101) are in the menu
// bar while the page is current; the split's state is the group's record 1014.
#pragma once

#include <memory>

#include "core/CPListener.h"
#include "modules/accounts/ZEBUserComptes.h"
#include "shell/ZEBMainWindowCompteDisplay.h"

class CPButton;
class CPImageButton;
class CPPopUpButton;
class CPSegmentedControl;
class ZEBDevisesPopUpButton;
class ZEBMainWindowGroupeComptesDisplay;
class ZEBUserComptesDisplayView;
class ZEBUserComptesListView;

constexpr SInt16 kZEBGroupAccountsMenuID = 1100;
constexpr SInt16 kZEBGroupAccountsEditMenuID = 1101;
constexpr SInt16 kZEBGroupAccountsDisplayRecord = 1014;

// The page's accounts list: the module whose accounts open in the main window.
class ZEBMainWindowGroupeComptes : public ZEBUserComptes {
public:
    ZEBMainWindowGroupeComptes(ZEBUserPreferences* group, ZEBMainWindow& window);
    // The module's, then the sort pull-down's mark.
    void SetSortMode(UInt8 mode) override;
    // The currency pop-up filled again, then the module's own.
    void RefreshCurrency() override;
    void SetPage(ZEBMainWindowGroupeComptesDisplay* page) { mPage = page; }
    // Without repair an account line shows its account in the main window (the first
    // one selected); group and total lines and repairs open as the module does.
    void OpenSelectedAccounts(bool repair) override;

private:
    ZEBMainWindow& mWindow;
    ZEBMainWindowGroupeComptesDisplay* mPage = nullptr;
};

class ZEBMainWindowGroupeComptesDisplay : public ZEBMainWindowGroupeDisplay, public CPListener {
public:
    explicit ZEBMainWindowGroupeComptesDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowGroupeComptesDisplay() override;

    void GetTitle(PString& title) override;
    void* GetDocument() override { return mGroup; }
    // The group's menus, "Édition" from 1101, then "Comptes".
    void InstallMenus() override;
    void RemoveMenus() override;
    void FillToolbar() override;
    // The split placed from the group's record 1014 (the divider at least 50).
    void InitState() override;
    void RestoreState(ZEBDisplayState& state) override;
    // Writes the record 1014; the state keeps the list's scroll position and selection.
    std::unique_ptr<ZEBDisplayState> SaveDisplayState() override;
    // The group's schedule, whatever the sub id.
    std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder) override;
    // The sub-page control (Liste, Web, Trésorerie) of a hosted sub-display's strip.
    void FillSubToolbar(CPViewToolbarView& toolbar) override;
    void RemoveSubToolbar();
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override {}

    // The check mark of the sort pull-down's item of the mode (0 to 4).
    void MarkSortMode(UInt8 mode);
    void RefillCurrencies();

    // None once the group deleted the module.
    ZEBUserComptes* GetModule() override;
    ZEBUserComptesListView* GetListView() const { return mList.get(); }
    ZEBUserComptesDisplayView* GetCornerView() const { return mCorner.get(); }
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    CPPopUpButton* GetSortPullDown() const { return mSort; }
    CPPopUpButton* GetActionsPullDown() const { return mActions; }
    ZEBDevisesPopUpButton* GetCurrencyPopUp() const { return mCurrency; }
    CPImageButton* GetToolbarButton(SInt32 id) const;
    CPSegmentedControl* GetSubPageControl() const { return mSubPages; }
    SInt32 GetCurrentPageId() const { return mCurrentPage; }

private:
    void PlaceSplit();

    ZEBUserPreferences* mGroup;
    ZEBMainWindowGroupeComptes* mModule;
    std::unique_ptr<CPContainerView> mUpper;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ZEBUserComptesListView> mList;
    std::unique_ptr<ZEBUserComptesDisplayView> mCorner;
    CPImageButton* mAssistant = nullptr;   // the strip's
    CPImageButton* mAddExisting = nullptr;
    CPPopUpButton* mSort = nullptr;
    CPPopUpButton* mActions = nullptr;
    CPImageButton* mRates = nullptr;
    ZEBDevisesPopUpButton* mCurrency = nullptr;
    CPImageButton* mDefaultColumns = nullptr;
    CPSegmentedControl* mSubPages = nullptr;
    SInt32 mCurrentPage;
    bool mSubPageReady = false;   // set by nothing: the sub-page commands change nothing
    SInt32 mAccountsMenu = 0;
};

// Registers the group's pages with the page factory.
void ZEBRegisterGroupPages();
