// ZEBCompteTresor: the cash flow of one account (module 1005), the account twin of the
// group cash flow: the bank, real and final balance curves of the account's totals over
// a period of whole months, with a cursor day or a range of days; beside them the
// forecast (the final balance with the occurrences of the automatic operations still
// to come) and, while simulations are shown, the forecast with the account's enabled
// simulations. The settings are the account's ZEBCompteTresorPrefs, read when the
// module is made and written back by the registered instance when it goes.
//
// 'TRES' messages as the group cash flow: 1 period, 2 grid, 3 cursor or range.
#pragma once

#include <memory>
#include <vector>

#include "account/ZEBCompteForecast.h"
#include "modules/base/ZEBCompteModule.h"
#include "records/ZEBTotaux.h"
#include "reports/group/ZEBTresorSource.h"

class CPMenu;
class CPPopUpButton;
class CPListHeader;
class ZEBCompteSimulationsSet;
class ZEBCompteTresorDetailFilter;
class ZEBCompteTresorSimuListView;
class ZEBUserPreferences;
struct Simulation;

constexpr SInt16 kZEBCompteTresorModuleID = 1005;
constexpr OSType kZEBCompteTresorKind = 'eTre';
constexpr SInt16 kZEBCompteTresorActionsMenu = 77;
// The simulations' extra curve: its group colour.
constexpr SInt16 kZEBTresorSimulationColor = 7;
// The simulations pane under the curve: its least height, and the curve's.
constexpr SInt16 kZEBTresorSimuMinPane = 50;

enum : CPCommand {
    kCTresorCmdAdjustDates = 3109,
    kCTresorCmdAdjustPlanned = 3121,
    kCTresorCmdSimulations = 3307,
    kCTresorCmdNewSimulation = 3308,
    kCTresorCmdActions = 3310,
    kCTresorCmdEditFailure = 3311,   // the first record the forecast left out
    kCTresorCmdDelete = 952,   // the simulations selected in their list
};

// An automatic operation or a simulation the forecast could not count: its formula's
// error.
struct ZEBTresorForecastFailure {
    ResID id = 0;
    bool simulation = false;
    PString name;
    PString error;
};

class ZEBCompteTresor : public ZEBCompteModule, public ZEBTresorSource {
public:
    // registered: the account's cash-flow module (it writes the settings back).
    ZEBCompteTresor(ZEBCompte& account, bool registered);
    ~ZEBCompteTresor() override;

    // --- Module -------------------------------------------------------------------------
    OSType GetKind() override { return kZEBCompteTresorKind; }
    void SetStatusDisplay(bool planned, bool committed, bool reconciled) override;
    bool ShowsPlanned() override { return IsPlannedShown(); }
    bool ShowsCommitted() override { return IsCommittedShown(); }
    bool ShowsReconciled() override { return IsReconciledShown(); }
    // Stores the code (0 for the account's own currency), 'MODU' 1, the pop-up.
    void SetCurrency(DeviseCode code) override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    bool HandleKey(UInt16 character, UInt32 modifiers) override
    {
        return ZEBTresorSource::HandleKey(character, modifiers);
    }
    // The account's operations and automatic operations: the forecast made again.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // --- Printing ---------------------------------------------------------------------------
    // The curves between the module strips, titled "Courant (Trésorerie) -
    // Janvier/Décembre 2026" whatever window shows them.
    void GetPrintTitle(PString& title) override;
    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override
    {
        CountTresorPages(page, across, down, acrossFirst);
    }
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;

    // --- The views' source --------------------------------------------------------------
    CPBroadcaster& GetTresorBroadcaster() override { return *this; }
    ZEBTotaux* GetTotals() override;
    DeviseCode GetTresorCurrency() override { return GetCurrency(); }
    // From the account's currency.
    double TresorFromReference(double amount) override;
    bool ShowsForeignCurrency() override;
    SInt16 CountExtraCurves() override;
    ZEBTresorExtraCurve GetExtraCurve(SInt16 index) override;
    // The final balance of the forecast while the planned operations are shown.
    void GetShownBalances(CPDate date, double& final, double& real, double& bank) override;
    // The account's gains (ZEBCompte::GetPlusValue).
    MontantSet GetLatentGains() override;

    // --- Its own operations --------------------------------------------------------------
    // Binds the module to the window, lays out, puts the cursor on today.
    virtual void AttachWindow(CPWindow* window);
    void SelectionChanged() override;
    // The selected day (start, end 0) or range; true for a range.
    virtual bool GetSelection(CPDate& start, CPDate& end) { return GetSelectionDates(start, end); }
    virtual void SetSelection(CPDate start, CPDate end) { SetSelectionDates(start, end); }
    bool GetShowSimulations() const { return mPrefs.showSimulation != 0; }
    // The simulation curve computed when turned on; the scale follows.
    virtual void SetShowSimulations(bool on);
    // The detail of the selected day or range (a day only when a single day is asked),
    // of the statuses the detail kind pop-up chooses (final without one), with the
    // forecast's occurrences of those days for the final balance; nothing without a
    // cursor date.
    virtual void ShowPeriodDetail(bool inPlace);
    // A detail window of its own; a page shows it in place.
    virtual void OpenDetail(std::unique_ptr<ZEBCompteTresorDetailFilter> filter);
    // The undoable moves of the overdue reconciliation dates and planned operations.
    virtual bool AdjustReconciliationDates();
    virtual bool AdjustPlannedOperations();
    // A new simulation with its dialog, kept on OK.
    virtual bool NewSimulation();

    // The page's controls; none here.
    virtual CPPopUpButton* GetCurrencyPopUp() { return nullptr; }
    virtual CPPopUpButton* GetDetailKindPopUp() { return nullptr; }
    virtual CPPopUpButton* GetActionsPopUp() { return nullptr; }
    // The currency pop-up set to the code.
    virtual void ShowCurrency(DeviseCode code);
    // The code the currency pop-up chooses, 0 for none.
    virtual DeviseCode ChosenCurrency();
    // The actions menu's items (menu 77) and their commands, 0 a separator.
    void FillActionsMenu(CPMenu& menu);
    const std::vector<CPCommand>& GetActionCommands() const { return mActionCommands; }
    // 3310: the command of the chosen item, when enabled.
    bool RunChosenAction(SInt32 item);

    // --- Forecast -------------------------------------------------------------------------
    // The occurrences added, in date order, up to the end of the period: the automatic
    // operations' (not fictive, within their limits and month filters), and the enabled
    // simulations' while they are shown.
    const std::vector<ZEBTresorForecastItem>& GetForecastItems();
    // The records left out because their formula fails, once each, in the forecast's
    // order (automatic operations, then simulations).
    const std::vector<ZEBTresorForecastFailure>& GetForecastFailures();
    // What the message bar says of them; empty without any.
    PString ForecastFailuresText();
    // The first of them in its dialog; false without one or on cancel.
    bool EditForecastFailure();
    const TresorCumul& GetForecastCurve();
    const TresorCumul& GetSimulationCurve();
    // A simulation's amount by its formula, signed by its debit or credit; false when
    // the formula fails.
    bool EvaluateSimulation(const Simulation& record, double& amount);
    // The list of simulations: their ids in the set's order.
    ZEBCompteSimulationsSet* GetSimulations() const;
    CPListHeader& GetSimulationsHeader();
    // The split between the curve and the simulations list, within its limits for a
    // split of that height.
    SInt16 GetSimuOffset(SInt16 height) const;
    void SetSimuOffset(SInt16 offset, SInt16 height);
    // The balance kind (status mask) of the detail: 7 final, 6 real, 4 bank.
    UInt8 DetailStatusMask();
    void SetSimuListView(ZEBCompteTresorSimuListView* view) { mSimuList = view; }
    ZEBCompteTresorSimuListView* GetSimuListView() const { return mSimuList; }
    ZEBUserPreferences* GetGroupPrefs() const;

    // A damaged record: the shared repairs, a negative simulations offset set to 0.
    static void Repair(ZEBCompteTresorPrefs& prefs);

protected:
    void PrepareScale(ZEBTresorScaleParams& params) override;
    bool RunKeyCommand(CPCommand command) override { return RunCommand(command); }
    void InvalidateForecast();
    DeviseCode AccountCurrency();

private:
    void ComputeForecast();
    void AddFailure(ResID id, bool simulation, SInt16 error);

    bool mRegistered;
    bool mForecastValid = false;
    SInt32 mBatchDepth = 0;
    CPDate mForecastEnd = 0;
    std::vector<ZEBTresorForecastItem> mForecast;
    std::vector<ZEBTresorForecastFailure> mFailures;
    TresorCumul mForecastCurve;
    TresorCumul mSimulationCurve;
    std::vector<CPCommand> mActionCommands;
    std::unique_ptr<CPListHeader> mSimuHeader;
    ZEBCompteTresorSimuListView* mSimuList = nullptr;
};
