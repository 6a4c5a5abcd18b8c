// ZEBMonthReport: what a month report's grid asks of the report that shows it, the
// group's (ZEBUserReport) or one account's (ZEBCompteReport): its mode, period, statuses
// shown, number format, totals, colours and display currency. The grids of
// reports/group/ are written against it, so both reports share them.
#pragma once

#include <functional>
#include <vector>

#include "core/CPCommandMenuBar.h"
#include "core/CPPeriod.h"
#include "core/text/PString.h"
#include "records/RecordTypes.h"
#include "reports/ZEBReportModes.h"

class CPBroadcaster;
class CPPopUpButton;
class CPTable;
class CPTableHeader;
class CPTableTopLeft;
class CPTableView;
class CPResourceSet;
class ZEBModule;
class ZEBTotaux;
class ZEBUserPreferences;

class ZEBMonthReport {
public:
    virtual ~ZEBMonthReport() = default;

    // The report as the grid listens to it ('MODU' 1 and 2).
    virtual CPBroadcaster& GetReportBroadcaster() = 0;
    virtual SInt16 GetDisplayMode() = 0;
    virtual CPMonthPeriod& GetPeriod() = 0;
    virtual SInt16 CountMonths() const = 0;
    virtual void GetStatusFlags(bool& planned, bool& committed, bool& reconciled) = 0;
    // One of those flags: 0 planned, 1 committed, 2 reconciled.
    bool GetStatusFlag(int which);
    // A rounded figure of the totals' currency in the display currency.
    virtual double ToDisplayCurrency(double amount) = 0;
    // The totals the rows read (not owned; none without).
    virtual ZEBTotaux* GetReportTotaux() = 0;
    virtual SInt16 GetReportDecimals() = 0;
    virtual bool GetReportThousandsSeparator() = 0;
    // The group whose colours the lines take; none: the default colours.
    virtual ZEBUserPreferences* GetColourGroup() = 0;
    // The view that shows the grid while it lives; null otherwise.
    virtual CPTableView* GetTableView() = 0;


    // --- The grid (the report's own) ------------------------------------------------------
    virtual CPTable* GetReportTable() = 0;
    virtual CPTableTopLeft* GetReportTopLeft() = 0;
    virtual CPTableHeader* GetReportColumns() = 0;
    virtual CPTableHeader* GetReportRows() = 0;

    // --- Period ---------------------------------------------------------------------------
    // Whether the report shows a period (its commands answered, its text shown).
    virtual bool HasPeriod() { return true; }
    // The fewest months "Nombre de mois…" takes (0: a count below 0 counts as none).
    virtual SInt32 GetMinimumMonths() { return 0; }
    // Hook: the host rewrites its period text.
    virtual void PeriodChanged() {}
    // HeaderChanged of the columns (and of the rows when asked), Changed, PeriodChanged.
    virtual void PeriodChangeSteps(bool rowsToo);

    // --- Display mode ---------------------------------------------------------------------
    virtual void StoreDisplayMode(SInt16 mode) = 0;
    // The number of modes the report offers (9100 up).
    virtual SInt16 CountDisplayModes() { return kZEBReportModeCount; }
    // Stores it, sets the view's value lines, Changed, DisplayModeChanged.
    virtual void SetDisplayMode(SInt16 mode);
    // Hook: the host shows the mode.
    virtual void DisplayModeChanged() {}

    // The period commands (9105-9114) and the modes (9100 up); false for the others.
    bool GetMonthCommandState(CPCommand command, bool& enabled, bool& marked);
    bool RunMonthCommand(CPCommand command);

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
    static bool AskNewName(CPResourceSet* set, ResID id, SInt16 list, PString& answer);
    // Chooses the record to merge into (entry 5 of the list) among the set's; 0 on cancel.
    static ResID ChooseMergeTarget(CPResourceSet* set, SInt16 list, PString& name);
    // Deletes the record after the confirmation of entry 4 of the list, or alerts entry 3
    // with where it is used ("used" fills it) and keeps it.
    static void DeleteRecord(CPResourceSet* set, ResID id, SInt16 list,
                             const std::function<bool(ResID, StringPtr)>& used);

    // The decimals of an amount asked (an objective).
    virtual SInt16 GetAmountDecimals() { return 2; }
};

// The code at the currency pop-up's chosen position among the group's currencies (0
// when none), and the pop-up filled with them, the code's chosen (0: the reference).
DeviseCode ZEBChosenReportCurrency(CPPopUpButton* control, ZEBUserPreferences* group);
void ZEBShowReportCurrency(CPPopUpButton* control, ZEBUserPreferences* group, DeviseCode code);

// The commands a report answers before its module's own: the period and modes, 9200
// (its code chosen by "chosen", none when 0), the statuses, then the table view's.
bool ZEBReportCommandState(ZEBMonthReport& report, ZEBModule& module, CPCommand command, bool& enabled,
                           bool& marked);
bool ZEBRunReportCommand(ZEBMonthReport& report, ZEBModule& module, CPCommand command,
                         const std::function<DeviseCode()>& chosen);

// The commands a module with a period that is no month report (the account's portfolio
// and filters) answers after its own: the period's, the statuses, then the table
// view's; a changed period runs periodChanged.
bool ZEBPeriodModuleCommandState(CPMonthPeriod& period, ZEBModule& module, CPTableView* view, CPCommand command,
                                 bool& enabled, bool& marked);
bool ZEBRunPeriodModuleCommand(CPMonthPeriod& period, ZEBModule& module, CPTableView* view, CPCommand command,
                               const std::function<void()>& periodChanged);
