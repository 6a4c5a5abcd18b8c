// ZEBMainWindowCompteTresoDisplay: an account's page "Trésorerie" (page 2002): the
// account's cash-flow module itself (the registered one) shown in the main window: a
// split view whose upper pane holds the strip (period control, the two zooms, the
// actions pull-down, the period text and the currency pop-up), the sliding header and
// the scroller with the amount axis and the curves; the lower pane holds the
// simulations list while simulations are shown, else the operations behind the
// selected date or range (an account detail, with its menu "Détail" while the pane is
// open), else a hint. "Trésorerie" (2300) and its "Édition" (2301) are in the menu bar
// while the page is current; the split's state is kept in the account's display record
// 1005, the curve's scroll position and selection in the window's history.
//
// The main window owns the page: it is no dependant of the account.
#pragma once

#include <memory>

#include "reports/account/ZEBCompteTresor.h"
#include "shell/ZEBMainWindowCompteDisplay.h"
#include "shell/ZEBTresorPageStrip.h"

class CPImagePullDownButton;
class CPMainWindowPeriodStaticText;
class CPSegmentedControl;
class CPStaticText;
class ZEBCompteTresorHeaderView;
class ZEBCompteTresorRuleView;
class ZEBCompteTresorScrollView;
class ZEBCompteTresorSimuBottomView;
class ZEBCompteTresorSimuDisplayView;
class ZEBCompteTresorSimuListView;
class ZEBCompteTresorView;
class ZEBDevisesPopUpButton;

constexpr SInt32 kZEBAccountTresorPage = 2002;   // 1101 "Trésorerie"
constexpr SInt16 kZEBAccountTresorMenuID = 2300;
constexpr SInt16 kZEBAccountTresorEditMenuID = 2301;

class ZEBMainWindowCompteTresoDisplay : public ZEBMainWindowCompteDisplay, public ZEBCompteTresor {
public:
    explicit ZEBMainWindowCompteTresoDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowCompteTresoDisplay() override;

    using ZEBMainWindowCompteDisplay::GetDocument;
    using ZEBMainWindowCompteDisplay::GetTitle;
    // The account's menus, "Édition" from 2301, then "Trésorerie".
    void InstallMenus() override;
    // "Édition" back to 130; "Trésorerie", "Compte" and "Groupe" go.
    void RemoveMenus() override;
    void FillToolbar() override;
    // The split from the account's record 1005 (the divider at least 50), the
    // simulations when shown, the period text.
    void InitState() override;
    void RestoreState(ZEBDisplayState& state) override;
    std::unique_ptr<ZEBDisplayState> SaveDisplayState() override;
    // The detail handed over by ShowDetail (sub id 1), else the hint.
    std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder) override;
    void BottomPaneCollapsed() override { SelectionChanged(); }
    void BottomPaneExpanding() override { SelectionChanged(); }
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    bool HandleKey(UInt16 character, UInt32 modifiers) override { return ZEBCompteTresor::HandleKey(character, modifiers); }
    ZEBModule* GetModule() override { return this; }
    // The page is not deleted by its module part.
    void DeleteSelf() override {}

    // --- The module's operations the page replaces -------------------------------------
    // Then the message bar tells which records the forecast left out, once for each
    // change of them, and goes when none is left.
    void UpdateLayout() override;
    void SelectionChanged() override;
    void PeriodChanged() override;
    void SetShowSimulations(bool on) override;
    void OpenDetail(std::unique_ptr<ZEBCompteTresorDetailFilter> filter) override;
    bool AdjustReconciliationDates() override;
    CPPopUpButton* GetCurrencyPopUp() override;
    CPPopUpButton* GetDetailKindPopUp() override { return nullptr; }
    CPPopUpButton* GetActionsPopUp() override;
    void ShowCurrency(DeviseCode code) override;
    DeviseCode ChosenCurrency() override;

    static constexpr SInt32 kForecastMessageKind = 2;
    // The lower pane as the situation asks: the simulations, the detail of the
    // selection on the open pane, or the hint.
    void UpdateLowerPane();
    // "Période du ^1 au ^2" and the period control's segment.
    void UpdatePeriodText();
    // The detail of the filter in the lower pane; "Détail" only while the pane is open.
    void ShowDetail(std::unique_ptr<ZEBCompteTresorDetailFilter> filter);

    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    CPSegmentedControl* GetPeriodControl() const { return mStrip.GetPeriodControl(); }
    CPSegmentedControl* GetHorizontalZoom() const { return mStrip.GetHorizontalZoom(); }
    CPSegmentedControl* GetVerticalZoom() const { return mStrip.GetVerticalZoom(); }
    CPImagePullDownButton* GetActionsButton() const { return mActions; }
    CPMainWindowPeriodStaticText* GetPeriodText() const { return mStrip.GetPeriodText(); }
    ZEBDevisesPopUpButton* GetCurrencyButton() const { return mStrip.GetCurrency(); }
    ZEBCompteTresorView* GetCurve() const { return mCurveView.get(); }
    ZEBCompteTresorScrollView* GetScroller() const { return mScroll.get(); }
    ZEBCompteTresorSimuListView* GetSimuList() const { return mSimuList.get(); }
    ZEBCompteTresorSimuBottomView* GetSimuBottom() const { return mSimuBottom.get(); }
    ZEBCompteTresorSimuDisplayView* GetSimuCorner() const { return mSimuCorner.get(); }
    CPContainerView* GetUpperPane() const { return mUpper.get(); }

    static void Register();
    static void Unregister();

private:
    void ReportForecastFailures();
    void PlaceSplit();
    void DeleteSimulationViews();

    std::unique_ptr<CPContainerView> mUpper;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ZEBCompteTresorHeaderView> mHeaderView;
    std::unique_ptr<ZEBCompteTresorScrollView> mScroll;
    std::unique_ptr<ZEBCompteTresorView> mCurveView;
    std::unique_ptr<ZEBCompteTresorRuleView> mRuleView;
    std::unique_ptr<ZEBCompteTresorSimuListView> mSimuList;
    std::unique_ptr<ZEBCompteTresorSimuDisplayView> mSimuCorner;
    std::unique_ptr<ZEBCompteTresorSimuBottomView> mSimuBottom;
    ZEBTresorPageStrip mStrip;
    CPImagePullDownButton* mActions = nullptr;   // the strip's, after the zooms
    std::unique_ptr<ZEBCompteTresorDetailFilter> mPendingFilter;   // until CreateSubDisplay takes it
    SInt32 mTresorMenu = 0;
    bool mBuilt = false;
    PString mFailuresShown;   // the message bar's text about the forecast
};

// For the start-up code.
void ZEBRegisterCompteTresoPage();
