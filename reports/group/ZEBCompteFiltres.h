// ZEBCompteFiltres: the filters report of one account (module 1009, "^1 (Filtres)"),
// the account twin of the group's: month by month over the period, the sums of the
// account's operations that each filter of the sheet shown takes (by the operations'
// date month, in the account's currency shown in the module's), a "Total" column,
// optionally "Moyenne", then "Total" and "Cumul" lines. The sheets and filters are the
// account's ('FLTS', 'FLTR'), worked on as the group's are (ZEBFilterSheets); its
// settings are the account's filters record.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/CPPeriod.h"
#include "modules/base/ZEBCompteModule.h"
#include "records/Montant.h"
#include "records/prefs/ZEBCompteBilanPrefs.h"
#include "reports/ZEBFilterSheets.h"
#include "reports/ZEBMonthReport.h"
#include "reports/ZEBReportPeriod.h"
#include "reports/ZEBReportPrinting.h"
#include "reports/ZEBReportModes.h"
#include "reports/ZEBUserMonthTable.h"
#include "reports/group/ZEBUserFiltres.h"
#include "modules/list/ZEBCompteListDetailFilter.h"

class CPPopUpButton;
class CPTableView;
class ZEBCompteFiltres;

constexpr SInt16 kZEBCompteFiltresModuleID = 1009;

// The operations of the account that a filter takes (its share, or its sub-operations
// apart when the filter asks), of the statuses of the mask and the side given (0
// expenses, 1 income, 2 both), dated in the months from first to last (year * 12 +
// month - 1).
class ZEBCompteFiltresDetailFilter : public ZEBCompteOperationFilter {
public:
    ZEBCompteFiltresDetailFilter(ZEBCompte& account, ResID filter, UInt8 statusMask, UInt8 side, SInt32 first,
                                 SInt32 last);
    ~ZEBCompteFiltresDetailFilter() override;
    bool Matches(UInt32 id, const Operation& op) const override;
    bool IsKnown() const { return mCriteria != nullptr; }

private:
    // The part of the operation the filter counts (0 when it takes none of it).
    double TakenAmount(const Operation& op) const;

    Handle mCriteria = nullptr;
    CPDataEncoding mFormat;
    bool mSousOps = false;
    UInt8 mSide;
    SInt32 mFirst, mLast;
};

class ZEBCompteFiltresTable : public ZEBUserMonthTable {
public:
    ZEBCompteFiltresTable(ZEBCompte& account, ZEBCompteFiltres& report);

    void GetNumberFormat(SInt16& decimals, bool& grouping) override;
    double ComputeCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                            UInt8& alignment) override;
    // A filter line's cell; the Total and Cumul lines alert (through the module) and give
    // nothing.
    std::unique_ptr<ZEBDetailFilter> NewCellFilter(SInt16 row, SInt16 column, SInt16 line, SInt16 options) override;
    // 'FILT' 1 of the report: the rows again.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

protected:
    void FetchRow(SInt16 row, SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                  std::vector<ExtMontantSet>& months, ExtMontantSet& total) override;
    bool ShowsAverage() override;
    SInt32 GetOwnTotalsCode() override { return -1; }

private:
    ZEBCompte& mAccount;
    ZEBCompteFiltres& mFiltres;
};

class ZEBCompteFiltres : public ZEBGridPrintable<ZEBCompteModule>, public ZEBMonthReport, public ZEBFilterSheets {
public:
    // registered: the account's filters report (its settings written back). pageId: the
    // page that shows it (0 none).
    ZEBCompteFiltres(ZEBCompte& account, bool registered, SInt32 pageId = 0);
    ~ZEBCompteFiltres() override;

    OSType GetKind() override { return 'eFil'; }
    SInt32 GetPageId() const { return mPageId; }
    const ZEBCompteFiltresPrefs& GetPrefs() const { return mDisplay; }
    bool ShowsAverage() const { return mDisplay.showAverage != 0; }
    ZEBCompteFiltresTable& GetTable() { return mTable; }
    ZEBFiltresColumns& GetColumns() { return mColumns; }
    ZEBUserFiltresRows& GetRows() { return mRows; }
    CPTableTopLeft* GetTopLeft() { return &mTopLeft; }
    // "^1 (Filtres)" with the account's name.
    PString GetFiltresTitle() const;
    // That title, " - " and the period.
    void GetPrintTitle(PString& title) override;

    // --- Month report ---------------------------------------------------------------------
    CPBroadcaster& GetReportBroadcaster() override { return *this; }
    SInt16 GetDisplayMode() override { return ZEBReportModeInRange(mDisplay.displayMode); }
    void StoreDisplayMode(SInt16 mode) override { mDisplay.displayMode = mode; }
    CPMonthPeriod& GetPeriod() override { return mPeriod; }
    SInt16 CountMonths() const override { return ZEBReportMonthCount(mPeriod); }
    void GetStatusFlags(bool& planned, bool& committed, bool& reconciled) override;
    double ToDisplayCurrency(double amount) override { return ConvertFromReference(amount); }
    // The current group's totals, decimals, separator and colours (the figures are the
    // account's own, the table listens to the group's totals).
    ZEBTotaux* GetReportTotaux() override;
    SInt16 GetReportDecimals() override;
    bool GetReportThousandsSeparator() override;
    ZEBUserPreferences* GetColourGroup() override;
    CPTable* GetReportTable() override { return &mTable; }
    CPTableTopLeft* GetReportTopLeft() override { return &mTopLeft; }
    CPTableHeader* GetReportColumns() override { return &mColumns; }
    CPTableHeader* GetReportRows() override { return &mRows; }
    // The sums of a filter month by month from the start to the end month, and their
    // total (nothing for a filter that does not read).
    void GetFilterMonths(ResID filter, SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                         std::vector<ExtMontantSet>& months, ExtMontantSet& total);

    // --- Host -----------------------------------------------------------------------------
    // Opens the module in the window, the stored mode, the sheet pop-up, then the stored
    // sheet (the base sheet when it no longer exists).
    virtual void AttachWindow(CPWindow* window);
    // Keeps the view (not owned) and listens to it.
    virtual void AttachTableView(CPTableView* view);
    CPTableView* GetTableView() override;
    void PeriodChanged() override {}
    void DisplayModeChanged() override {}
    virtual void TableSelectionChanged() {}
    virtual CPPopUpButton* GetCurrencyPopUp() { return nullptr; }
    CPPopUpButton* GetSheetPopUp() override { return nullptr; }
    void SetDisplayMode(SInt16 mode) override;
    // HeaderChanged of the columns, Changed, PeriodChanged.
    void PeriodChangeSteps();
    // The sheet kept when the set holds it, else 0.
    ResID GetSheetId();

    // --- Module ---------------------------------------------------------------------------
    void SetStatusDisplay(bool planned, bool committed, bool reconciled) override;
    bool ShowsPlanned() override { return mDisplay.showPrevu != 0; }
    bool ShowsCommitted() override { return mDisplay.showEngage != 0; }
    bool ShowsReconciled() override { return mDisplay.showPointe != 0; }
    void SetCurrency(DeviseCode code) override;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    // Operation changes and filter changes drop the sums kept; the sheets' refill the
    // pop-up.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

protected:
    CPTableView* PrintedGrid() override { return GetTableView(); }
    CPTableView* GetSheetTableView() override { return GetTableView(); }
    void SheetSelected(ResID id) override;
    bool GetFollowUpSets(bool ofAllocation, CPResourceSet*& chosen, CPResourceSet*& other) override;
    void CollectFollowUp(bool ofAllocation, ConstStr255Param chosenName, CPResourceSet& other,
                         std::vector<ResID>& met, bool& skipped) override;
    void RunOtherCommand(CPCommand command) override { TryCommand(command); }

private:
    // One filter's sums by month key (year * 12 + month - 1), made on first use.
    const std::map<SInt32, ExtMontantSet>& SumsOf(ResID filter);
    void DropSums();

    bool mRegistered;
    SInt32 mPageId;
    ZEBCompteFiltresPrefs mDisplay;
    CPMonthPeriod mPeriod;
    CPTableView* mTableView = nullptr;
    std::map<ResID, std::map<SInt32, ExtMontantSet>> mSums;
    ZEBCompteFiltresTable mTable;
    CPTableTopLeft mTopLeft;
    ZEBFiltresColumns mColumns;
    ZEBUserFiltresRows mRows;
};
