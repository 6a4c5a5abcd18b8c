// ZEBUserTresor: the group cash flow ("Trésorerie globale"), module 4 of the group: the
// bank, real and final balance curves of the group's totals over a period of whole
// months, in one currency, with a cursor day or a range of days; beside them the
// forecast: the final balance with the occurrences still to come of the automatic
// operations of the accounts it counts, each as that account's own forecast counts them. The views that show it
// (ZEBUserTresorHeaderView, ZEBUserTresorRuleView, ZEBUserTresorScrollView,
// ZEBUserTresorView) register themselves in it. The display record is the group's one
// ZEBCompteTresorPrefs, read when the module is made and written back by the main
// instance when it goes.
//
// 'TRES' messages: 1 the period changed (the period), 2 the grid was switched, 3 the
// cursor or the range changed.
#pragma once

#include <memory>
#include <vector>

#include "account/ZEBCompteForecast.h"
#include "core/CPPeriod.h"
#include "modules/base/ZEBUserModule.h"
#include "records/prefs/ZEBCompteTresorPrefs.h"
#include "reports/group/ZEBTresorLayout.h"
#include "reports/group/ZEBTresorSource.h"

class CPControl;
class CPPopUpButton;
class ZEBUserDetailFilter;
class ZEBUserTresorHeaderView;
class ZEBUserTresorRuleView;
class ZEBUserTresorScrollView;
class ZEBUserTresorView;
class ZEBUserTresorViewDivider;

constexpr UInt8 kZEBTresorModuleNumber = 4;
constexpr SInt16 kZEBTresorModuleID = 1016;
constexpr OSType kZEBTresorKind = 'eTre';

// Commands of the group module beside the shared ones.
enum : CPCommand {
    kTresorCmdDetail = 1050,
    kTresorCmdPage = 2011,
};

// Balance kinds of the detail: their status masks.
constexpr SInt16 kZEBTresorFinalBalance = 7;
constexpr SInt16 kZEBTresorRealBalance = 6;
constexpr SInt16 kZEBTresorBankBalance = 4;

class ZEBUserTresor : public ZEBUserModule, public ZEBTresorSource {
public:
    // main: the page's instance, registered with the group (which it writes back to).
    ZEBUserTresor(ZEBUserPreferences* group, bool main);
    ~ZEBUserTresor() override;

    // --- Display -------------------------------------------------------------------------
    void SetStatusDisplay(bool planned, bool committed, bool reconciled) override;
    bool ShowsPlanned() override { return IsPlannedShown(); }
    bool ShowsCommitted() override { return IsCommittedShown(); }
    bool ShowsReconciled() override { return IsReconciledShown(); }
    // Stores the code (0 stands for the reference currency), 'MODU' 1, the pop-up.
    void SetCurrency(DeviseCode code) override;
    OSType GetKind() override { return kZEBTresorKind; }
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    // The arrows: the cursor without the command key, the zooms with it.
    bool HandleKey(UInt16 character, UInt32 modifiers) override
    {
        return ZEBTresorSource::HandleKey(character, modifiers);
    }

    // A change of the operations: the curves and the scale are made again once, when the
    // views are drawn next (or the layout asked), however many changes came meanwhile.
    void TotalsChanged() override { LayoutLater(); }

    // --- Its own operations ----------------------------------------------------------------
    // Opens the window (its own one when none is given), lays out, puts the cursor on today.
    virtual void OpenDisplay(CPWindow* window);
    // The page's control of a command (the currency pop-up for 9200); none here.
    virtual CPControl* GetControl(CPCommand command) = 0;
    virtual DeviseCode ReadCurrencyPopup(CPCommand command);
    virtual void UpdateCurrencyPopup(DeviseCode code);
    virtual void OpenDetail(bool singleDay);
    // The pop-up that chooses the detail's balance; none here.
    virtual CPPopUpButton* GetCurvePopup() = 0;
    // A group detail window over the filter, in the module's currency.
    virtual void ShowDetail(std::unique_ptr<ZEBUserDetailFilter> filter);
    virtual bool PrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect);

    // Printing through the window owner, titled "Famille (Trésorerie globale) -
    // Janvier/Décembre 2026" whatever window shows it.
    void GetPrintTitle(PString& title) override;
    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;

    // --- The views' source ------------------------------------------------------------------
    CPBroadcaster& GetTresorBroadcaster() override { return *this; }
    // The group's totals, their cash-flow part switched on; null without a group.
    ZEBTotaux* GetTotals() override;
    DeviseCode GetTresorCurrency() override { return GetCurrency(); }
    double TresorFromReference(double amount) override { return ConvertFromReference(amount); }
    // Whether the module shows another currency than the reference one.
    bool ShowsForeignCurrency() override;
    // The pages of the printed curve, the page's strips left out.
    void CountPrintPages(const Rect& page, SInt16& across, SInt16& down) override;
    SInt16 CountExtraCurves() override { return 1; }
    // The forecast while the final balance is shown and it adds something.
    ZEBTresorExtraCurve GetExtraCurve(SInt16 index) override;
    // The final balance of the forecast while the planned operations are shown.
    void GetShownBalances(CPDate date, double& final, double& real, double& bank) override;
    // The gains of the open accounts the module counts, in the reference currency.
    MontantSet GetLatentGains() override;

    // --- Forecast -------------------------------------------------------------------------
    // The occurrences up to the period's end of the automatic operations of the open
    // accounts the module counts (each account's forecast, ZEBCompteForecast), in the
    // reference currency and in date order; made again at every layout.
    const std::vector<ZEBTresorForecastItem>& GetForecastItems();
    const TresorCumul& GetForecastCurve();

    // Listening to the counted accounts: a change of their automatic operations makes
    // the forecast again, a change of their gains refreshes the header.
    void ApplyToAccount(ZEBGroupAccount* account) override;
    void AccountOpened(ZEBGroupAccount* account) override;
    void AccountClosing(ZEBGroupAccount* account) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // The balance kind the detail lists (the curve pop-up's choice; final without one).
    SInt16 DetailBalanceKind();

protected:
    // The window's panes, built by OpenDisplay once the window is there; none here.
    virtual void MakePanes() {}
    bool RunKeyCommand(CPCommand command) override { return RunCommand(command); }
    void PrepareScale(ZEBTresorScaleParams& params) override;

private:
    void ComputeForecast();

    bool mMain;
    bool mForecastValid = false;
    std::vector<ZEBTresorForecastItem> mForecast;
    TresorCumul mForecastCurve;
    ZEBUserTresorViewDivider* mDivider = nullptr;   // never built
};
