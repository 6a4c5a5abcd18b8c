// ZEBMainWindowUserTresoDisplay: the group's page "Courbe de trésorerie" (page 1005): a
// split view whose upper pane holds the strip (the two zooms, the period control, the
// period text and the currency pop-up), the sliding header and the scroller with the
// amount axis and the curve of the group cash flow; the lower pane holds a hint, or the
// operations behind the date or range the user selects on the open pane (a group
// detail sub-display, with its menu "Détail" while the pane is open). The group owns
// the cash-flow module (it deletes it with itself); the page makes it and deletes it
// when it goes first. Menu 5300 "Trésorerie globale" is in the menu bar while the page
// is current; the split's state is kept in the group's display record 1016, the
// curve's scroll position and selection in the window's history.
#pragma once

#include <memory>

#include "core/CPListener.h"
#include "reports/group/ZEBUserTresor.h"
#include "shell/ZEBMainWindowCompteDisplay.h"
#include "shell/ZEBTresorPageStrip.h"

class CPMainWindowPeriodStaticText;
class CPSegmentedControl;
class CPStaticText;
class ZEBDevisesPopUpButton;
class ZEBMainWindowUserTresoDisplay;
class ZEBUserDetail;

constexpr SInt32 kZEBGroupTresorPage = 1005;
constexpr SInt16 kZEBGroupTresorMenuID = 5300;

// The page's cash-flow module: its period, selection and detail reach the page.
class ZEBMainWindowUserTreso : public ZEBUserTresor {
public:
    ZEBMainWindowUserTreso(ZEBUserPreferences* group, ZEBMainWindowUserTresoDisplay& page);
    void PeriodChanged() override;
    void SelectionChanged() override;
    CPControl* GetControl(CPCommand command) override;
    CPPopUpButton* GetCurvePopup() override { return nullptr; }
    void ShowDetail(std::unique_ptr<ZEBUserDetailFilter> filter) override;

private:
    ZEBMainWindowUserTresoDisplay& mPage;
};

class ZEBMainWindowUserTresoDisplay : public ZEBMainWindowGroupeDisplay, public CPListener {
public:
    explicit ZEBMainWindowUserTresoDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowUserTresoDisplay() override;

    void GetTitle(PString& title) override;
    // The group's menus, the plain "Édition", then "Trésorerie globale".
    void InstallMenus() override;
    void RemoveMenus() override;
    void FillToolbar() override;
    // The split placed from the group's record 1016 (the divider at least 50).
    void InitState() override;
    // The record, then the curve's scroll position and selection.
    void RestoreState(ZEBDisplayState& state) override;
    // Writes the record 1016; the state keeps the scroll position and the selection.
    std::unique_ptr<ZEBDisplayState> SaveDisplayState() override;
    // The detail of the filter ShowDetail hands over (sub id 1), else the hint.
    std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder) override;
    void BottomPaneCollapsed() override { UpdateLowerPane(false); }
    void BottomPaneExpanding() override { UpdateLowerPane(false); }
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    bool HandleKey(UInt16 character, UInt32 modifiers) override;
    void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override {}

    // The hint in the lower pane; after a new selection on the open pane, the detail of
    // the selected date or range (a pane collapsing or opening brings the hint back).
    void UpdateLowerPane(bool selectionChanged);
    // "Période du ^1 au ^2" and the period control's segment.
    void UpdatePeriodText();
    // The detail of the selection in the lower pane, in the module's currency.
    void ShowDetail(std::unique_ptr<ZEBUserDetailFilter> filter);

    // None once the group deleted the module.
    ZEBUserTresor* GetTresor();
    ZEBModule* GetModule() override { return GetTresor(); }
    // The detail shown in the lower pane, none with the hint or once the group closed.
    ZEBUserDetail* GetDetail();
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    CPSegmentedControl* GetHorizontalZoom() const { return mStrip.GetHorizontalZoom(); }
    CPSegmentedControl* GetVerticalZoom() const { return mStrip.GetVerticalZoom(); }
    CPSegmentedControl* GetPeriodControl() const { return mStrip.GetPeriodControl(); }
    CPMainWindowPeriodStaticText* GetPeriodText() const { return mStrip.GetPeriodText(); }
    ZEBDevisesPopUpButton* GetCurrencyPopUp() const { return mStrip.GetCurrency(); }
    ZEBUserTresorView* GetCurveView() const { return mCurve.get(); }
    ZEBUserTresorScrollView* GetScrollView() const { return mScroll.get(); }
    CPContainerView* GetUpperPane() const { return mUpper.get(); }

    // Registers the page for the group (kZEBGroupTresorPage).
    static void Register();

private:
    void PlaceSplit();

    ZEBUserPreferences* mGroup;
    ZEBMainWindowUserTreso* mModule;
    CPMonthPeriod mShownPeriod;   // the module's, as the period text last showed it
    std::unique_ptr<CPContainerView> mUpper;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ZEBUserTresorHeaderView> mHeader;
    std::unique_ptr<ZEBUserTresorScrollView> mScroll;
    std::unique_ptr<ZEBUserTresorView> mCurve;
    std::unique_ptr<ZEBUserTresorRuleView> mRule;
    ZEBTresorPageStrip mStrip;
    std::unique_ptr<ZEBUserDetailFilter> mPendingFilter;   // until CreateSubDisplay takes it
    SInt32 mTresorMenu = 0;
    bool mBuilt = false;
};
