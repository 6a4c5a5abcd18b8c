// ZEBUserReport: what the group's month reports share over the group module: the grid
// model and its headers (made by each report), the period with its commands, the
// display mode with its commands 9100 to 9104, the statuses shown, the table view that
// shows the grid (the report listens to it), the currency pop-up (9200) and printing
// between the module strips (header "<title> - <date>", footer "Page n/m").
//
// A report is shown by the page that hosts it or, through ZEBUserReportWindow, in a
// window of its own (OpenOwnWindow).
#pragma once

#include <functional>

#include <memory>
#include <vector>

#include "core/CPPeriod.h"
#include "modules/base/ZEBUserModule.h"
#include "reports/ZEBReportModes.h"
#include "reports/ZEBReportPeriod.h"
#include "reports/ZEBUserMonthTable.h"

class CPPopUpButton;
class CPResourceSet;
class CPTable;
class CPTableHeader;
class CPTableTopLeft;
class CPTableView;
class ZEBUserReportWindow;

// A title of string list 360 with ^1 the group's name ("Famille (Bilan global)").
PString ZEBReportGroupTitle(ZEBUserPreferences* group, SInt16 entry);

// The statuses shown of a report's display record, and back.
template <class Prefs>
void ZEBReadStatusFlags(const Prefs& prefs, bool& planned, bool& committed, bool& reconciled)
{
    planned = prefs.showPrevu != 0;
    committed = prefs.showEngage != 0;
    reconciled = prefs.showPointe != 0;
}
template <class Prefs>
void ZEBStoreStatusFlags(Prefs& prefs, bool planned, bool committed, bool reconciled)
{
    prefs.showPrevu = planned;
    prefs.showEngage = committed;
    prefs.showPointe = reconciled;
}

class ZEBUserReport : public ZEBUserModule, public ZEBMonthReport {
public:
    ZEBModule& GetMonthModule() override { return *this; }
    ZEBUserReport(ZEBUserPreferences* group, UInt8 moduleNumber, SInt16 moduleId);
    ~ZEBUserReport() override;

    // --- The grid (the report's own) ------------------------------------------------------
    virtual CPTable* GetReportTable() = 0;
    virtual CPTableTopLeft* GetReportTopLeft() = 0;
    virtual CPTableHeader* GetReportColumns() = 0;
    virtual CPTableHeader* GetReportRows() = 0;
    // The id of the view's stored display settings.
    virtual SInt16 GetDisplayInfosId() { return GetModuleID(); }

    // --- Period ---------------------------------------------------------------------------
    // Whether the report shows a period (its commands answered, its text shown).
    virtual bool HasPeriod() { return true; }
    CPMonthPeriod& GetPeriod() override { return mPeriod; }
    // The fewest months "Nombre de mois…" takes (0: a count below 0 counts as none).
    virtual SInt32 GetMinimumMonths() { return 0; }
    SInt16 CountMonths() const { return ZEBReportMonthCount(mPeriod); }
    // Hook: the host rewrites its period text.
    virtual void PeriodChanged();
    // HeaderChanged of the columns (and of the rows when asked), Changed, PeriodChanged.
    virtual void PeriodChangeSteps(bool rowsToo);

    // --- Display mode ---------------------------------------------------------------------
    SInt16 GetDisplayMode() override = 0;
    virtual void StoreDisplayMode(SInt16 mode) = 0;
    // The number of modes the report offers (9100 up).
    virtual SInt16 CountDisplayModes() { return kZEBReportModeCount; }
    // Stores it, sets the view's value lines, Changed, DisplayModeChanged.
    virtual void SetDisplayMode(SInt16 mode);
    // Hook: the host shows the mode.
    virtual void DisplayModeChanged() {}

    // --- Statuses shown -------------------------------------------------------------------
    void GetStatusFlags(bool& planned, bool& committed, bool& reconciled) override = 0;
    virtual void StoreStatusFlags(bool planned, bool committed, bool reconciled) = 0;
    bool ShowsPlanned() override;
    bool ShowsCommitted() override;
    bool ShowsReconciled() override;
    // Stores the flags, 'MODU' 2, then the table recomputes.
    void SetStatusDisplay(bool planned, bool committed, bool reconciled) override;

    // --- Table view -----------------------------------------------------------------------
    // Keeps the view (not owned) and listens to it.
    virtual void SetTableView(CPTableView* view);
    // The view while it lives; null otherwise.
    CPTableView* GetTableView();
    // Hook: called on the view's 'TABV' 11.
    virtual void TableSelectionChanged() {}

    // --- Currency -------------------------------------------------------------------------
    // The host's currency pop-up; the own window's unless the host supplies one.
    virtual CPPopUpButton* GetCurrencyPopUp();
    // The code at the pop-up's chosen position (0 when none).
    DeviseCode GetChosenCurrency();
    // The pop-up filled with the group's currencies, the code's chosen.
    void ShowCurrency(DeviseCode code);
    // The stored code of the report's record (0 the reference currency).
    virtual DeviseCode GetReportCurrency() = 0;
    virtual void StoreReportCurrency(DeviseCode code) = 0;
    // Stores the code, 'MODU' 1, shows it.
    void SetCurrency(DeviseCode code) override;
    // The display currency: the stored one, else the reference currency.
    DeviseCode GetCurrency() override;

    // --- Own window -----------------------------------------------------------------------
    // Opens the module in a ZEBWindow of its own titled so, under the position id, with
    // the header strip and the table view (ZEBUserReportWindow), and shows it.
    virtual void OpenOwnWindow(const PString& title, SInt16 positionId);
    ZEBUserReportWindow* GetOwnWindow() const { return mOwnWindow.get(); }
    // Whether its own window carries the sheet (3600) and filter (3607) pop-ups.
    virtual bool WantsSheetPopUps() { return false; }
    // The period text of the header strip.
    virtual PString GetPeriodText() { return HasPeriod() ? ZEBReportPeriodText(mPeriod) : PString(); }

    // --- Master records shown as lines --------------------------------------------------
    // The record of the first selected line of the set's lines (rows, or columns when
    // transposed); 0 when none.
    ResID GetSelectedRecord(CPResourceSet* set);
    // The records of every selected line.
    std::vector<ResID> GetSelectedRecords(CPResourceSet* set);
    // Asks "Objectif mensuel pour ^1 (ex: -1000) ?" with the current value and evaluates
    // the answer; a beep and false when it does not evaluate.
    bool AskObjective(CPResourceSet* set, ResID id, double& objective);
    // Asks a new name (entry 1 of the list), then, onto another record's name, whether
    // to merge (entry 2); false on cancel or an empty name.
    bool AskNewName(CPResourceSet* set, ResID id, SInt16 list, PString& answer);
    // Chooses the record to merge into (entry 5 of the list) among the set's; 0 on cancel.
    ResID ChooseMergeTarget(CPResourceSet* set, SInt16 list, PString& name);
    // Deletes the record after the confirmation of entry 4 of the list, or alerts entry 3
    // with where it is used ("used" fills it) and keeps it.
    void DeleteRecord(CPResourceSet* set, ResID id, SInt16 list, const std::function<bool(ResID, StringPtr)>& used);

    // --- Printing -------------------------------------------------------------------------
    // The subtitle of the printed header (none here).
    virtual bool GetPrintSubtitle(PString&) { return false; }
    virtual void GetPrintTitle(PString& title) { GetTitle(title); }
    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;

    // Period commands, modes, 9200; then the table view's; then the module's.
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

protected:
    // The panes go before the report's models do.
    void CloseOwnWindow();

    CPMonthPeriod mPeriod;

private:
    CPTableView* mTableView = nullptr;
    std::unique_ptr<ZEBUserReportWindow> mOwnWindow;
};
