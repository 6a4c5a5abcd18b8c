// ZEBCompteReport: what one account's month reports share over the account module:
// the period with its commands, the display modes 9100 to 9104, the statuses shown
// (1900 to 1903), the table view that shows the grid (the report listens to it), the
// currency pop-up (9200, the current group's currencies), printing between the module
// strips as the group's reports print, then the account module's commands. The grids are the group's (reports/group/), written against ZEBMonthReport;
// figures are in the account's currency, shown in the report's.
#pragma once

#include "modules/base/ZEBCompteModule.h"
#include "reports/ZEBMonthReport.h"
#include "reports/ZEBReportPrinting.h"

#include <functional>

class CPPopUpButton;
class CPWindow;

// A title of string list 360 with ^1 the account's name ("Courant (Bilan)").
PString ZEBReportAccountTitle(ZEBCompte& account, SInt16 entry);

class ZEBCompteReport : public ZEBGridPrintable<ZEBCompteModule>, public ZEBMonthReport {
public:
    ZEBCompteReport(ZEBCompte& account, SInt16 moduleId);
    ~ZEBCompteReport() override;

    // --- What the grids ask ---------------------------------------------------------------
    CPBroadcaster& GetReportBroadcaster() override { return *this; }
    CPMonthPeriod& GetPeriod() override { return mPeriod; }
    SInt16 CountMonths() const override;
    double ToDisplayCurrency(double amount) override { return ConvertFromReference(amount); }
    // The account's totals.
    ZEBTotaux* GetReportTotaux() override;
    // The current group's report decimals and separator, else the account's.
    SInt16 GetReportDecimals() override;
    bool GetReportThousandsSeparator() override;
    ZEBUserPreferences* GetColourGroup() override;
    CPTableView* GetTableView() override;

    // --- Host -------------------------------------------------------------------------
    // Shows the module in the window: titled by the report when it is the module's own.
    virtual void AttachWindow(CPWindow* window);
    // Keeps the view (not owned), listens to it and gives it the mode's value lines.
    virtual void AttachTableView(CPTableView* view);
    // Hook: called on the view's 'TABV' 11.
    virtual void TableSelectionChanged() {}
    // The host's currency pop-up; none here.
    virtual CPPopUpButton* GetCurrencyPopUp() { return nullptr; }
    // The window title of the report.
    virtual void GetKindTitle(PString& out) = 0;
    // The window title, " - " and the period ("Courant (Bilan) - Janvier/Décembre 2024").
    void GetPrintTitle(PString& title) override;

    // --- Statuses and currency ----------------------------------------------------------
    virtual void StoreStatusFlags(bool planned, bool committed, bool reconciled) = 0;
    bool ShowsPlanned() override;
    bool ShowsCommitted() override;
    bool ShowsReconciled() override;
    // Stores the flags, 'MODU' 2, then the table recomputes.
    void SetStatusDisplay(bool planned, bool committed, bool reconciled) override;
    // The stored code of the report's record (0 the account's currency).
    virtual DeviseCode GetReportCurrency() = 0;
    virtual void StoreReportCurrency(DeviseCode code) = 0;
    // Stores the code, 'MODU' 1, shows it in the host's pop-up.
    void SetCurrency(DeviseCode code) override;
    DeviseCode GetCurrency() override;

    // The period and modes, 9200, the statuses; then the table view's; then the
    // account module's.
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

protected:
    CPTableView* PrintedGrid() override { return GetTableView(); }
    // The stored period, a record that is no period reading as the last twelve months.
    void StartPeriod(const PeriodRec& stored);
    PeriodRec StoredPeriod() const;

    // The rows of a report that are the records of one of the account's lists
    // (categories, allocations): the commands over them and what differs per list.
    struct RecordList {
        CPResourceSet* rows;      // the rows' set
        CPResourceSet* targets;   // where a merge chooses its target
        SInt16 texts;             // the string list of the prompts
        CPCommand remove, edit, rename, merge, settings, sort;
        std::function<bool(ResID, StringPtr)> used;
        std::function<void(ResID, ConstStr255Param)> renameTo;   // merges into the record of that name
        std::function<void()> showSettings;
    };
    // The account's preferences at its tab.
    void ShowAccountSettings();
    void DeleteListRecord(const RecordList& list, ResID id);
    void RenameListRecord(const RecordList& list, ResID id);
    // The selected rows renamed to a chosen target.
    void MergeListRecords(const RecordList& list);
    // The selection's commands enabled by a selected record, settings and sort always,
    // objectives marked when shown.
    bool GetRecordCommandState(const RecordList& list, bool objectivesShown, CPCommand command, bool& enabled,
                               bool& marked);
    // The list's commands but objectives.
    bool RunRecordCommand(const RecordList& list, CPCommand command);

    CPMonthPeriod mPeriod;

private:
    CPTableView* mTableView = nullptr;
};
