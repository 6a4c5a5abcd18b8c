// ZEBUserFiltres: the group filters report ("Filtres globaux"): month by month over the
// period, what the accounts of module 6 hold that matches each filter of the sheet shown
// (filter totals, by the operations' date month, in the reference currency), a "Total"
// column, optionally "Moyenne", then "Total" and "Cumul" lines. Sheets ('FLTS') order
// the filters ('FLTR'); the base sheet (id 0, "Feuille de base") cannot go. The report
// is also where filters and sheets are made, ordered, copied and moved, and where a
// sheet can follow one allocation across its categories, or one category across its
// allocations. Its settings are the group's record 1013.
#pragma once

#include <vector>

#include "core/CPListener.h"
#include "records/prefs/ZEBCompteBilanPrefs.h"
#include "records/ZEBTotaux.h"
#include "reports/details/ZEBUserDetailFilter.h"
#include "reports/ZEBFilterSheets.h"
#include "reports/ZEBUserReport.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"
#include "reports/ZEBUserMonthTable.h"

class CPMenu;
class CPResourceSet;
class ZEBModule;
class ZEBUserFiltres;
class ZEBUserFiltersSet;
class ZEBUserFiltersSetsSet;

constexpr SInt16 kZEBFiltresModuleID = 1013;
constexpr UInt8 kZEBFiltresModuleNumber = 6;
// Restricts a detail to the operations (or the sub-operations apart, when the mask asks)
// that the filter's mask takes, through the matcher the filter totals use.
class ZEBUserFiltresFilterAddOn : public ZEBDetailFilterAddOn {
public:
    ZEBUserFiltresFilterAddOn(ZEBUserPreferences* group, ResID filter);
    void AppendDescription(PString& text) override;
    bool AcceptsOperation(ZEBGroupAccount& account, const Operation& op) override;
    bool AcceptsSubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop) override;
    // Whether the mask reads and tests sub-operations apart.
    bool IsKnown() const { return mKnown; }
    bool TestsSubOperations() const { return mSousOps; }

private:
    ZEBUserPreferences* mGroup;
    ResID mFilter;
    PString mName;
    bool mKnown = false;
    bool mSousOps = false;
};

// The filters report's details: module 6, the months of the operations' dates (as the
// filter totals count them), a split operation apart only when the mask asks.
class ZEBUserFiltresFiltreMonthsDetailFilter : public ZEBUserModuleDetailFilter {
public:
    ZEBUserFiltresFiltreMonthsDetailFilter(ZEBUserPreferences* group, ZEBUserFiltres* report, SInt16 option0,
                                           UInt8 statusMask, UInt8 side, ResID filter, SInt16 startMonth,
                                           SInt16 startYear, SInt16 endMonth, SInt16 endYear, SInt16 option2);
    bool AcceptsMonth(const Operation& op) override;
    bool SplitsOperations() override;
    bool Accepts(ZEBGroupAccount& account, const Operation& op, const SousOperation* sop, double amount) override;

private:
    ZEBUserFiltresFilterAddOn* mFilterAddOn;
    SInt32 mFirst, mLast;
};
class ZEBUserFiltresFiltreMonthDetailFilter : public ZEBUserFiltresFiltreMonthsDetailFilter {
public:
    ZEBUserFiltresFiltreMonthDetailFilter(ZEBUserPreferences* group, ZEBUserFiltres* report, SInt16 option0,
                                          UInt8 statusMask, UInt8 side, ResID filter, SInt16 month, SInt16 year,
                                          SInt16 option2)
        : ZEBUserFiltresFiltreMonthsDetailFilter(group, report, option0, statusMask, side, filter, month, year,
                                                 month, year, option2)
    {
    }
};

class ZEBUserFiltresTable : public ZEBUserMonthTable {
public:
    ZEBUserFiltresTable(ZEBUserPreferences* group, ZEBUserFiltres& report);

    double ComputeCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                            UInt8& alignment) override;
    // A filter line's cell; the Total and Cumul lines alert and give nothing.
    std::unique_ptr<ZEBDetailFilter> NewCellFilter(SInt16 row, SInt16 column, SInt16 line, SInt16 options) override;
    // 'FILT' 1 of the report: the rows again.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

protected:
    void FetchRow(SInt16 row, SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                  std::vector<ExtMontantSet>& months, ExtMontantSet& total) override;
    bool ShowsAverage() override;
    SInt32 GetOwnTotalsCode() override { return 6; }

private:
    ZEBUserFiltres& mFiltres;
    std::vector<FiltreTotalItem> mItems;
};

// What the detail of a filters table's cell takes, on a filter line; false for a cell
// of no month nor whole column, and for the "Total" and "Cumul" lines (an alert through
// the report).
bool ZEBFiltresCellDetail(ZEBUserMonthTable& table, ZEBModule& report, SInt16 row, SInt16 column, SInt16 line,
                          ZEBUserMonthTable::CellDetail& detail);

class ZEBUserFiltresTopLeft : public CPTableTopLeft {
public:
    explicit ZEBUserFiltresTopLeft(ZEBUserFiltres* report) : CPTableTopLeft(report) {}
};

// The columns of a filters report, the group's or an account's: "Moyenne" after
// "Total" when its settings ask.
class ZEBFiltresColumns : public ZEBUserMonthColumns {
public:
    ZEBFiltresColumns(CPTable* table, ZEBMonthReport& report, const ZEBCompteFiltresPrefs& settings)
        : ZEBUserMonthColumns(table, report), mSettings(settings)
    {
    }
    SInt16 CountExtraColumns() override { return mSettings.showAverage != 0 ? 1 : 0; }

private:
    const ZEBCompteFiltresPrefs& mSettings;
};

class ZEBUserFiltresRows : public CPSubResourceTableHeader {
public:
    ZEBUserFiltresRows(CPTable* table, CPResourceSet* sheets, CPResourceSet* filters)
        : CPSubResourceTableHeader(table, sheets, filters, true)
    {
    }
    bool HasTotal() override { return true; }
    bool HasCumul() override { return true; }
    // The filter's name without its bracketed prefix.
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;
};

class ZEBUserFiltres : public ZEBUserReport, public ZEBFilterSheets {
public:
    ZEBUserFiltres(ZEBUserPreferences* group, bool registered);
    ~ZEBUserFiltres() override;

    OSType GetKind() override { return 'eFil'; }
    const ZEBCompteFiltresPrefs& GetPrefs() const { return mDisplay; }
    bool ShowsAverage() const { return mDisplay.showAverage != 0; }
    ZEBUserFiltresTable& GetTable() { return mTable; }
    ZEBFiltresColumns& GetColumns() { return mColumns; }
    ZEBUserFiltresRows& GetRows() { return mRows; }
    ZEBUserFiltersSet* GetFilterSet() const { return mFilters; }
    ZEBUserFiltersSetsSet* GetSheetSet() const { return mSheets; }

    // Its own window ("^1 (Filtres globaux)") when none is given; the stored mode, the
    // sheet pop-up, then the stored sheet.
    virtual void SetUpWindow(CPWindow* window);
    // setID when the sheet set holds it, else 0.
    ResID GetSheetId();
    void SetSheetId(ResID id);
    CPPopUpButton* GetSheetPopUp() override;
    CPPopUpButton* GetFilterPopUp() override;

    bool HasPeriod() override { return true; }
    bool WantsSheetPopUps() override { return true; }
    CPTable* GetReportTable() override { return &mTable; }
    CPTableTopLeft* GetReportTopLeft() override { return &mTopLeft; }
    CPTableHeader* GetReportColumns() override { return &mColumns; }
    CPTableHeader* GetReportRows() override { return &mRows; }
    SInt16 GetDisplayMode() override { return ZEBReportModeInRange(mDisplay.displayMode); }
    void StoreDisplayMode(SInt16 mode) override { mDisplay.displayMode = mode; }
    void GetStatusFlags(bool& planned, bool& committed, bool& reconciled) override
    {
        ZEBReadStatusFlags(mDisplay, planned, committed, reconciled);
    }
    void StoreStatusFlags(bool planned, bool committed, bool reconciled) override
    {
        ZEBStoreStatusFlags(mDisplay, planned, committed, reconciled);
    }
    DeviseCode GetReportCurrency() override { return mDisplay.devise; }
    void StoreReportCurrency(DeviseCode code) override { mDisplay.devise = code; }
    // "Famille (Filtres globaux) - Janvier/Décembre 2024", and the sheet's name as the
    // subtitle.
    void GetPrintTitle(PString& title) override;
    bool GetPrintSubtitle(PString& subtitle) override;

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

protected:
    CPTableView* GetSheetTableView() override { return GetTableView(); }
    void SheetSelected(ResID id) override;
    bool GetFollowUpSets(bool ofAllocation, CPResourceSet*& chosen, CPResourceSet*& other) override;
    // In every account that is open or opens (with its password); the others are
    // skipped.
    void CollectFollowUp(bool ofAllocation, ConstStr255Param chosenName, CPResourceSet& other,
                         std::vector<ResID>& met, bool& skipped) override;
    void RunOtherCommand(CPCommand command) override { TryCommand(command); }

private:
    bool mRegistered;
    ZEBCompteFiltresPrefs mDisplay;
    ZEBUserFiltersSet* mFilters;
    ZEBUserFiltersSetsSet* mSheets;
    ZEBUserFiltresTable mTable;
    ZEBUserFiltresTopLeft mTopLeft;
    ZEBFiltresColumns mColumns;
    ZEBUserFiltresRows mRows;
};
