// ZEBMainWindowCompteListDisplay: the page of an account's operations list in the main
// window. It makes the account's list and lays out its panes: the balances strip on top,
// the toolbar strip, the list with its column button, the totals strip and the status
// strip at the bottom.
#pragma once

#include <memory>

#include "core/CPListener.h"
#include "modules/list/ZEBCompteListHost.h"
#include "shell/ZEBMainWindowCompteCurrencyDisplay.h"
#include "shell/ZEBMainWindowDisplay.h"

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

class ZEBMainWindowCompteListDisplay : public ZEBMainWindowDisplay, public CPListener, public ZEBCompteListHost {
public:
    static constexpr SInt32 kSoldesHeight = 50;
    static constexpr SInt32 kToolbarHeight = 34;
    static constexpr SInt32 kListTop = 83;
    static constexpr SInt32 kTotauxHeight = 35;
    static constexpr SInt32 kBottomHeight = 16;
    // Return in the search field.
    static constexpr CPCommand kSearchCommand = 3190;

    explicit ZEBMainWindowCompteListDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowCompteListDisplay() override;

    void GetTitle(PString& title) override;
    void* GetDocument() override { return mAccount; }
    // "Liste" (2100, 2110 for a securities account) after the others, "Édition" 2150.
    void InstallMenus() override;
    void RemoveMenus() override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    ZEBCompteList* GetList() const { return mList; }
    ZEBCompteListView* GetListView() const { return mView.get(); }
    ZEBCompteListSoldesView* GetSoldesView() const { return mSoldes.get(); }
    ZEBCompteListTotauxView* GetTotauxView() const { return mTotaux.get(); }
    ZEBCompteListBottomView* GetBottomView() const { return mBottom.get(); }
    CPTextField* GetSearchField() const { return mSearch.get(); }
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
    ZEBCompte* mAccount;
    ZEBCompteList* mList = nullptr;
    bool mOwnsList = false;
    SInt32 mListMenu = 0;
    std::unique_ptr<ZEBCompteListSoldesView> mSoldes;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<CPTextField> mSearch;
    std::unique_ptr<CPPopUpButton> mNewOpPopUp, mNewSsOpPopUp, mEnclosurePopUp, mNotePopUp, mSelectionsPopUp,
        mColorPopUp, mAdjustPopUp, mCurrencyPopUp;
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
