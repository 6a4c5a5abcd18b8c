// ZEBMainWindowCompteListDisplay: the page of an account's operations list in the main
// window. It makes the account's list and lays out its panes: the balances strip on top,
// the toolbar strip, the list with its column button, the totals strip and the status
// strip at the bottom.
#pragma once

#include <memory>

#include "core/CPListener.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/list/ZEBCompteListHost.h"
#include "shell/ZEBMainWindowCompteCurrencyDisplay.h"
#include "shell/ZEBMainWindowCompteDisplay.h"

class CPPopUpButton;
class CPTextField;
class CPWindow;
class CPViewToolbarView;
class ZEBCompte;
class ZEBCompteList;
class ZEBCompteListBottomView;
class ZEBCompteListDisplayView;
class ZEBCompteListPrinter;
class ZEBCompteListSoldesView;
class ZEBCompteListTotauxView;
class ZEBCompteListView;

class CPButton;

class ZEBMainWindowCompteListDisplay : public ZEBMainWindowCompteDisplay, public CPListener, public ZEBCompteListHost {
public:
    static constexpr SInt32 kSoldesHeight = 50;
    static constexpr SInt32 kToolbarHeight = 34;
    static constexpr SInt32 kListTop = 83;
    static constexpr SInt32 kTotauxHeight = 35;
    static constexpr SInt32 kBottomHeight = 16;
    // The message of the reconciliation dates in the window's bar.
    static constexpr SInt32 kDatesMessageKind = 1;
    // Return in the search field.
    static constexpr CPCommand kSearchCommand = 3190;

    explicit ZEBMainWindowCompteListDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowCompteListDisplay() override;

    // "Édition" 2150, then "Liste" (2100, 2110 for a securities account) after
    // "Groupe" and "Compte".
    void InstallMenus() override;
    // "Édition" back to 130; "Liste", "Compte", "Groupe" go.
    void RemoveMenus() override;
    // The "Liste" menu installed, in its place, for the account as it is now.
    void ReplaceListMenu();
    // The rows handed to the account's totals; the scroll position and the selection.
    std::unique_ptr<ZEBDisplayState> SaveDisplayState() override;
    // The rows kept by the totals, else rebuilt; the list at its bottom; the due
    // automatic operations offered once after the account opened.
    void InitState() override;
    // The rows kept with the changes made meanwhile replayed, the scroll position and
    // the selection cut to the rows; else rebuilt, the scroll position only.
    void RestoreState(ZEBDisplayState& state) override;
    bool HandleKey(UInt16 character, UInt32 modifiers) override;
    ZEBModule* GetModule() override;
    bool RunPageLayout() override;
    bool Print() override;

    // The message bar asks to adjust the dates when an edit unadjusted them.
    void CheckReconciliationDates();
    bool IsDatesMessageArmed() const { return mDatesArmed; }
    // 3105: the balances strip hidden or shown, the strip and the list moved by its
    // height less one.
    void ToggleBalances();
    // 3103: every operation, the window's search field cleared.
    void ShowAll();
    // The operation in its account's list page (another account's through the tree);
    // false when the account has no entry in the group or no line in the tree.
    bool GoToOperation(ZEBCompte& account, UInt32 operationId);
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    ZEBCompteList* GetList() const { return mList; }
    ZEBCompteListView* GetListView() const { return mView.get(); }
    ZEBCompteListSoldesView* GetSoldesView() const { return mSoldes.get(); }
    ZEBCompteListTotauxView* GetTotauxView() const { return mTotaux.get(); }
    ZEBCompteListBottomView* GetBottomView() const { return mBottom.get(); }
    CPTextField* GetSearchField() const { return mSearch.get(); }
    CPButton* GetPointingButton() const { return mPointing.get(); }
    CPButton* GetDefaultColumnsButton() const { return mDefaultColumns.get(); }
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }

    // The toolbar's pop-ups, read by the list (null when absent).
    CPPopUpButton* GetCurrencyControl() override { return mCurrencyPopUp.get(); }
    CPPopUpButton* GetSelectionsControl() override { return mSelectionsPopUp.get(); }
    CPPopUpButton* GetColorModeControl() override { return mColorPopUp.get(); }
    CPPopUpButton* GetPredefinedControl() override { return mNewOpPopUp.get(); }
    CPPopUpButton* GetPredefinedSsOpControl() override { return mNewSsOpPopUp.get(); }
    CPPopUpButton* GetMenuControl(SInt16 which) override;

    // Places the panes for the strips shown.
    void LayoutPanes();
    // Registers the page for account documents.
    static void Register();

private:
    void ProcessDueAutoOperations();
    SInt16 ListMenuID() const;
    ZEBCompte* mAccount;
    bool mDatesArmed = false;
    std::unique_ptr<CPButton> mPointing;
    std::unique_ptr<CPButton> mDefaultColumns;
    ZEBCompteList* mList = nullptr;
    bool mOwnsList = false;
    SInt32 mListMenu = 0;
    std::unique_ptr<ZEBCompteListSoldesView> mSoldes;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<CPTextField> mSearch;
    std::unique_ptr<CPPopUpButton> mNewOpPopUp, mNewSsOpPopUp, mEnclosurePopUp, mNotePopUp, mSelectionsPopUp,
        mColorPopUp, mAdjustPopUp;
    std::unique_ptr<ZEBDevisesPopUpButton> mCurrencyPopUp;
    void MakeToolbarControls(CPWindow* window);
    // At the end only: the page stops listening to everything.
    void RemoveToolbarControls();
    // The group's currencies in the pop-up, the list's currency chosen.
    void FillCurrencyControl();
    // After a change of the group's currencies.
    void CurrenciesChanged();
    CPBroadcaster* mCurrencies = nullptr;   // the group's currency set listened to
    ZEBShownCurrency mShownCurrency;
    std::unique_ptr<ZEBCompteListView> mView;
    std::unique_ptr<ZEBCompteListDisplayView> mColumns;
    std::unique_ptr<ZEBCompteListTotauxView> mTotaux;
    std::unique_ptr<ZEBCompteListBottomView> mBottom;
    std::unique_ptr<ZEBCompteListPrinter> mPrinter;
};
