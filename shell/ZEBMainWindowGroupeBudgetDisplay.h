// ZEBMainWindowGroupeBudgetDisplay: the group's "Budget" page (1207) over the budget
// module (ZEBUserBudget) on the report frame, the divider at a third: its strip (the
// four copy buttons, the note buttons following the table, the period, the currency),
// and below it the formula bar ("Fonctions", "Valider", "Annuler" and the formula field
// stretched over the rest), the table under both. The lower pane shows a cell's
// operations or a row's or column's chart; the split is the group's record 1010.
// Menus "Budget" (5500) and "Édition" 5501; "Postes budgétaires…" shows page 1905.
#pragma once

#include <memory>

#include "core/CPListener.h"
#include "reports/group/ZEBUserBudget.h"
#include "shell/ZEBMainWindowCompteDisplay.h"
#include "shell/ZEBPageStrip.h"
#include "shell/ZEBReportModulePage.h"

class CPViewToolbarView;

constexpr SInt32 kZEBGroupBudgetPage = 1207;
constexpr SInt32 kZEBGroupBudgetItemsPage = 1905;

class ZEBMainWindowGroupeBudgetDisplay
    : public ZEBReportModulePage<ZEBMainWindowGroupeDisplay, ZEBMainWindowGroupeBudgetDisplay, ZEBUserBudget>,
      public CPListener {
public:
    explicit ZEBMainWindowGroupeBudgetDisplay(const ZEBPageRequest& request);
    ~ZEBMainWindowGroupeBudgetDisplay() override;

    std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder) override;
    void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override {}

    // The module, none once the group deleted it.
    ZEBUserBudget* GetBudget() { return GetLiveModule(); }
    ZEBPageStrip& GetPageStrip() { return mPageStrip; }
    CPViewToolbarView* GetFormulaBar() const { return mFormulaBar.get(); }
    ZEBUserBudgetTextField* GetFormulaField() const { return mField; }
    SInt32 GetBudgetMenu() const;
    // "Budget" and its "Édition".
    static SInt16 GetReportMenuID() { return 5500; }
    static SInt16 GetEditMenuID() { return 5501; }

    // The module's hooks.
    void PeriodChanged();
    ZEBDevisesPopUpButton* GetCurrencyPopUp() { return mPageStrip.GetCurrencyPopUp(); }
    void RefillCurrencies();
    void ShowBudgetItems();
    // The formula bar goes before the frame.
    void ReleasePageViews();

    static void Register();
    static void Unregister();

private:
    class PageBudget;

    void FillFormulaBar();

    ZEBUserPreferences* mGroup;
    std::unique_ptr<CPViewToolbarView> mFormulaBar;
    ZEBUserBudgetTextField* mField = nullptr;   // the formula bar's
    ZEBPageStrip mPageStrip;
};
