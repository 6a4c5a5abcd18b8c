// ZEBMainWindowCompteInternetDisplay: page 2004 "Rapprochement Internet" of an account:
// the statement module itself, with the bank's lines over the account's operations in
// the page's split view. The upper pane holds the balances panel, the strip of the
// reconciliation commands and the bank-lines list; the lower one the operations list;
// the selection bar goes to the window's bottom strip. While the module is in card
// outstanding mode the strip also holds the card pop-up. "Voir dans la Liste" and
// "Libellés bancaires…" show the account's pages in this window. Menus 2401 ("Édition")
// and 2400 ("Internet") while current.
#pragma once

#include <memory>

#include "modules/statements/ZEBCompteTel.h"
#include "shell/ZEBMainWindowCompteDisplay.h"

class CPContainerView;
class CPViewToolbarView;
class ZEBInternetBottomView;
class ZEBInternetDataDisplayView;
class ZEBInternetDataListView;
class ZEBInternetOpDisplayView;
class ZEBInternetOpListView;
class ZEBInternetSoldesView;

constexpr SInt32 kZEBAccountInternetPage = 2004;
constexpr SInt32 kZEBAccountBankLabelsPage = 2910;

class ZEBMainWindowCompteInternetDisplay : public ZEBMainWindowCompteDisplay, public ZEBCompteTel {
public:
    explicit ZEBMainWindowCompteInternetDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowCompteInternetDisplay() override;

    using ZEBMainWindowCompteDisplay::GetDocument;
    using ZEBMainWindowCompteDisplay::GetTitle;
    void FillToolbar() override;
    void InstallMenus() override;
    void RemoveMenus() override;
    void InitState() override;
    void RestoreState(ZEBDisplayState& state) override;
    std::unique_ptr<ZEBDisplayState> SaveDisplayState() override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void DeleteSelf() override {}

    // None outside card outstanding mode.
    CPPopUpButton* GetCardPopup() override { return mCardPopup; }
    CPPopUpButton* GetColorPopup() override { return mColorPopup; }
    // The card pop-up is added first when missing, removed before the mode ends.
    bool BeginCardOutstanding() override;
    bool SelectCardLine(UInt32 displayedIndex) override;
    bool EndCardMode() override;
    // The account's operations list page, the operation selected (a beep without one).
    void ShowOperationInList(UInt32 operationId) override;
    // The account's bank labels page.
    void OpenBankLabelsSettings() override;

    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    ZEBInternetDataListView* GetLinesList() const { return mLines.get(); }
    ZEBInternetOpListView* GetRowsList() const { return mRows.get(); }
    ZEBInternetSoldesView* GetSoldesView() const { return mSoldes.get(); }

    static void Register();
    static void Unregister();

private:
    void PlaceSplit();
    void AddCardPopup();

    std::unique_ptr<CPContainerView> mUpper;
    std::unique_ptr<ZEBInternetSoldesView> mSoldes;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ZEBInternetDataListView> mLines;
    std::unique_ptr<ZEBInternetDataDisplayView> mLinesCorner;
    std::unique_ptr<CPContainerView> mInner;
    std::unique_ptr<ZEBInternetOpListView> mRows;
    std::unique_ptr<ZEBInternetOpDisplayView> mRowsCorner;
    std::unique_ptr<ZEBInternetBottomView> mBottom;
    CPPopUpButton* mColorPopup = nullptr;   // the strip's items are the strip's
    CPPopUpButton* mCardPopup = nullptr;
    SInt32 mInternetMenu = 0;
};
