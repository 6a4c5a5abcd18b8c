// ZEBUserAffectations: the group allocations report ("Bilan global des affectations"):
// for every master allocation of the group, what the accounts of module 5 spent or
// received month by month over the period (attribution months, reference currency), a
// "Total" column, optionally "Moyenne", "Objectif" and "Ecart", then "Non défini",
// "Total" and "Cumul". Every figure opens its operations. Its settings are the group's
// record 1036.
#pragma once

#include <vector>

#include "core/CPListener.h"
#include "records/prefs/ZEBCompteBilanPrefs.h"
#include "reports/ZEBUserReport.h"
#include "reports/details/ZEBUserDetailFilter.h"
#include "reports/group/ZEBUserAffectationDetailFilter.h"
#include "reports/group/ZEBUserAffectationsTotaux.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"
#include "ui/tables/ZEBTableBuffer.h"

class CPResourceSet;
class ZEBUserAffectations;

constexpr SInt16 kZEBAffectationsModuleID = 1034;
constexpr UInt8 kZEBAffectationsModuleNumber = 23;

enum : CPCommand {
    kZEBAffectationsDeleteCommand = 15,
    kZEBAffectationsEditCommand = 4100,
    kZEBAffectationsRenameCommand = 4101,
    kZEBAffectationsMergeCommand = 4102,
    kZEBAffectationsListCommand = 4410,
    kZEBAffectationsSortCommand = 4411,
    kZEBAffectationsPageCommand = 2026,
};

// The report's details: one allocation (0 "Non défini") or any, over a month or months.
class ZEBUserAffectationsMonthDetailFilter : public ZEBUserMonthDetailFilter {
public:
    ZEBUserAffectationsMonthDetailFilter(ZEBUserPreferences* group, UInt8 statusMask, UInt8 side, SInt16 month,
                                         SInt16 year);
};
class ZEBUserAffectationsMonthsDetailFilter : public ZEBUserMonthsDetailFilter {
public:
    ZEBUserAffectationsMonthsDetailFilter(ZEBUserPreferences* group, UInt8 statusMask, UInt8 side, SInt16 startMonth,
                                          SInt16 startYear, SInt16 endMonth, SInt16 endYear);
};
class ZEBUserAffectationsAffectationMonthDetailFilter : public ZEBUserAffectationsMonthDetailFilter {
public:
    ZEBUserAffectationsAffectationMonthDetailFilter(ZEBUserPreferences* group, UInt8 statusMask, UInt8 side,
                                                    ResID allocation, SInt16 month, SInt16 year);
};
class ZEBUserAffectationsAffectationMonthsDetailFilter : public ZEBUserAffectationsMonthsDetailFilter {
public:
    ZEBUserAffectationsAffectationMonthsDetailFilter(ZEBUserPreferences* group, UInt8 statusMask, UInt8 side,
                                                     ResID allocation, SInt16 startMonth, SInt16 startYear,
                                                     SInt16 endMonth, SInt16 endYear);
};

// What the allocations grid and its headers ask of their report, the group's or one
// account's (reports/account/ZEBCompteAffectations.h).
class ZEBAffectationsReport {
public:
    virtual ~ZEBAffectationsReport() = default;
    virtual CPResourceSet* GetAllocationSet() const = 0;
    virtual const ZEBCompteAffectationsPrefs& GetPrefs() const = 0;
    virtual bool ShowsObjectives() const = 0;
    // Asks and writes an allocation's monthly objective.
    virtual void EditObjective(ResID allocation) = 0;
    // One allocation's amounts of a month (0 "Non défini").
    virtual ExtMontantSet GetAllocationItem(ResID allocation, SInt16 month, SInt16 year) = 0;
    // What announces the totals' changes (a totalizer's 'TTZR' or totals' 'TOTO').
    virtual CPBroadcaster* GetAllocationTotals() = 0;

    // A figure: its statuses, side, months (the period moved back in modes 4 and 5) and
    // row: an allocation's (0 "Non défini"), "Total" or "Cumul".
    struct Cell {
        UInt8 statusMask;
        UInt8 side;
        SInt16 startMonth, startYear, endMonth, endYear;
        SInt16 month, year;   // a month column's
        bool monthColumn;
        bool wholeColumn;
        ResID allocation;
        bool total;
        bool cumul;
    };
    // The operations behind a month or whole-period figure; none for the others.
    virtual std::unique_ptr<ZEBDetailFilter> NewAffectationCellFilter(const Cell& cell) = 0;
};

class ZEBUserAffectationsTable : public CPTable, public CPListener {
public:
    ZEBUserAffectationsTable(ZEBUserPreferences* group, ZEBUserAffectations& report,
                             ZEBUserAffectationsTotaux& totals);
    ZEBUserAffectationsTable(ZEBMonthReport& month, ZEBAffectationsReport& report);
    ~ZEBUserAffectationsTable() override;

    void GetNumberFormat(SInt16& decimals, bool& grouping) override;
    double GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                        UInt8& alignment) override;
    double GetTotalRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style, UInt8& alignment) override;
    // The month columns only.
    double GetCumulRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style, UInt8& alignment) override;
    void GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour) override;
    unsigned char GetLineSymbol(SInt16 line, CPRGBColor& colour) override;
    void BeginRowCompute(SInt16 row) override;
    double ComputeCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                            UInt8& alignment) override;
    std::unique_ptr<ZEBDetailFilter> NewCellFilter(SInt16 row, SInt16 column, SInt16 line, SInt16 options) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // The allocation of a data row (0 for "Non défini" and the lines below).
    ResID AllocationOfRow(SInt16 row);

private:
    ZEBMonthReport& mMonth;
    ZEBAffectationsReport& mReport;
    CPBroadcaster* mTotaux;
    ZEBTableBuffer mBuffer;
    ResID mRowAllocation = 0;
    double mRowObjective = 0;
    std::vector<ExtMontantSet> mItems[3];   // years N, N-1, N-2
    ExtMontantSet mTotals[3];
};

class ZEBUserAffectationsTopLeft : public CPTableTopLeft {
public:
    explicit ZEBUserAffectationsTopLeft(void* report);
};

class ZEBUserAffectationsColumns : public CPTableHeader {
public:
    ZEBUserAffectationsColumns(CPTable* table, ZEBMonthReport& month, ZEBAffectationsReport& report)
        : CPTableHeader(table, false), mMonth(month), mReport(report)
    {
    }
    // The months, "Total", then "Moyenne", "Objectif", "Ecart" with the objectives.
    SInt16 GetEntryCount() override { return CountAll(); }
    // A chart's items are the months alone.
    SInt16 CountChartItems() override { return CountItems(); }
    SInt16 CountItems();
    SInt16 CountAll();
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;

private:
    ZEBMonthReport& mMonth;
    ZEBAffectationsReport& mReport;
};

class ZEBUserAffectationsRows : public CPResourceTableHeader {
public:
    ZEBUserAffectationsRows(CPTable* table, CPResourceSet* allocations)
        : CPResourceTableHeader(table, allocations, true)
    {
    }
    bool HasTotal() override { return true; }
    bool HasCumul() override { return true; }
    bool HasUndefinedEntry() override { return true; }
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;
};

// The header strip of the report's window: nothing of its own.
class ZEBUserAffectationsTopView {
public:
    ZEBUserAffectationsTopView() = default;
};

class ZEBUserAffectations : public ZEBUserReport, public ZEBAffectationsReport {
public:
    // registered: the group's allocations report (its record written back on closing).
    ZEBUserAffectations(ZEBUserPreferences* group, bool registered);
    ~ZEBUserAffectations() override;

    CPResourceSet* GetAllocationSet() const override { return mAllocations; }
    const ZEBCompteAffectationsPrefs& GetPrefs() const override { return mDisplay; }
    ExtMontantSet GetAllocationItem(ResID allocation, SInt16 month, SInt16 year) override
    {
        return mTotaux.GetItem(allocation, month, year);
    }
    CPBroadcaster* GetAllocationTotals() override { return &mTotaux; }
    // The group's detail filters of the figure.
    std::unique_ptr<ZEBDetailFilter> NewAffectationCellFilter(const Cell& cell) override;
    ZEBUserAffectationsTotaux& GetTotaux() { return mTotaux; }
    ZEBUserAffectationsTable& GetTable() { return mTable; }
    ZEBUserAffectationsColumns& GetColumns() { return mColumns; }
    ZEBUserAffectationsRows& GetRows() { return mRows; }
    bool ShowsObjectives() const override { return mDisplay.showObjectifs != 0; }
    void SetShowsObjectives(bool on);

    OSType GetKind() override { return 'eBiA'; }
    // Opens the module in the window (its own when null), then the stored mode.
    virtual void SetUpWindow(CPWindow* window);
    // The host opens the group's allocations; nothing here.
    virtual void EditAllocations() {}
    // "^1 (Bilan global des affectations)" with the group's name.
    void GetKindTitle(PString& out);
    // The report's own title and its period, on whichever window it is shown.
    void GetPrintTitle(PString& title) override;
    // The allocation of the first selected allocation line; 0 when none.
    ResID GetSelectedAllocation();
    // Asks and writes an allocation's monthly objective (a beep when it does not evaluate).
    void EditObjective(ResID allocation) override;
    void DeleteAllocation(ResID id);
    void RenameAllocation(ResID id);
    void MergeSelectedAllocations();

    CPTable* GetReportTable() override { return &mTable; }
    CPTableTopLeft* GetReportTopLeft() override { return &mTopLeft; }
    CPTableHeader* GetReportColumns() override { return &mColumns; }
    CPTableHeader* GetReportRows() override { return &mRows; }
    SInt16 GetDisplayMode() override { return ZEBReportModeInRange(mDisplay.displayMode); }
    void StoreDisplayMode(SInt16 mode) override { mDisplay.displayMode = mode; }
    void GetStatusFlags(bool& planned, bool& committed, bool& reconciled) override;
    void StoreStatusFlags(bool planned, bool committed, bool reconciled) override;
    DeviseCode GetReportCurrency() override { return mDisplay.devise; }
    void StoreReportCurrency(DeviseCode code) override { mDisplay.devise = code; }

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

    bool StoreSettings() override;
    bool IsAsStored() override;

private:
    ZEBCompteAffectationsPrefs FreshPrefs() const;
    ZEBCompteAffectationsPrefs CurrentPrefs() const
    {
        return ZEBReportStoredPrefs<ZEBCompteAffectationsPrefs>::Over(mDisplay, mPeriod);
    }
    bool WritesPrefs() const { return mRegistered && GetGroup(); }
    bool mRegistered;
    CPResourceSet* mAllocations;
    ZEBUserAffectationsTotaux mTotaux;
    ZEBUserAffectationsTable mTable;
    ZEBUserAffectationsTopLeft mTopLeft;
    ZEBUserAffectationsColumns mColumns;
    ZEBUserAffectationsRows mRows;
    ZEBCompteAffectationsPrefs mDisplay;
    ZEBReportStoredPrefs<ZEBCompteAffectationsPrefs> mStored;
};
