// The grid of the group cross report: one row per master category, then "Non défini"
// and "Total"; one column per master allocation, then "Non défini" and "Total". A row
// is prepared once from the report's totalizers (the period, and in modes 4 and 5 the
// same months one and two years back), one look-up per allocation; the buffer sums the
// "Total" lines. Values are the statuses shown, converted into the report's currency
// and not rounded; every cell opens the operations behind it.
#pragma once

#include <vector>

#include "core/CPCommandMenuBar.h"
#include "core/CPListener.h"
#include "reports/totalizers/ZEBOperation2ResTotalizer.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"
#include "ui/tables/ZEBTableBuffer.h"

class CPResourceSet;
class CPTableView;
class ZEBMonthReport;

// The positions of the whole lines selected in a cross grid of the rows' kind
// (categories) or the columns' (allocations): whole rows, or columns when transposed,
// for the categories, the other way for the allocations; none for cells or nothing.
std::vector<SInt16> ZEBCrossSelectedLines(CPTableView* view, bool categories);
// The set's records of those lines (positions out of the set left out); none at all,
// with firstDecides, unless the first line is one of the set's.
std::vector<ResID> ZEBCrossSelectedIds(CPTableView* view, CPResourceSet* set, bool categories, bool firstDecides);
// The set's record of the first of those lines; false when it is none of the set's.
bool ZEBCrossSelectedId(CPTableView* view, CPResourceSet* set, bool categories, ResID& id);

// Holds what listens to the totalizers for the scope (let go whatever happens).
template <class T>
class ZEBHoldScope {
public:
    explicit ZEBHoldScope(T& held) : mHeld(held) { mHeld.Hold(true); }
    ~ZEBHoldScope() { mHeld.Hold(false); }
    ZEBHoldScope(const ZEBHoldScope&) = delete;
    ZEBHoldScope& operator=(const ZEBHoldScope&) = delete;

private:
    T& mHeld;
};

class ZEBUserBilanCroiseTable;

// What the cross grid and its headers ask of their report, the group's or one
// account's (reports/account/ZEBCompteBilanCroise.h).
class ZEBBilanCroiseReport {
public:
    virtual ~ZEBBilanCroiseReport() = default;
    virtual CPResourceSet* GetCategorySet() const = 0;
    virtual CPResourceSet* GetAllocationSet() const = 0;
    // 0 the period, 1 and 2 the same months one and two years back.
    virtual ZEBOperation2ResTotalizer& GetCrossTotaux(int yearsBack) = 0;
    // A totalled amount in the report's currency, not rounded.
    virtual double CrossAmountToDisplay(double amount) = 0;
    // The operations behind a cell: a pair, a category's "Total" (totalColumn), an
    // allocation's (totalRow) or both; months already moved back.
    virtual std::unique_ptr<ZEBDetailFilter> NewCrossCellFilter(UInt8 statusMask, UInt8 side, ResID category,
                                                                ResID allocation, bool totalRow, bool totalColumn,
                                                                SInt16 startMonth, SInt16 startYear,
                                                                SInt16 endMonth, SInt16 endYear) = 0;

    // --- The lines' commands, the same in both reports ---------------------------------
    // The category (allocation) of the whole line selected first; false for "Non
    // défini", "Total", cells or nothing.
    virtual bool GetSelectedCategory(ResID& id) = 0;
    virtual bool GetSelectedAllocation(ResID& id) = 0;
    // The selected category, else allocation: deleted after a confirmation unless used;
    // renamed (onto a namesake's name: merged into it); or every selected line merged
    // into the record chosen. The totalizers are held meanwhile, then rebuilt once.
    void DeleteSelection();
    void RenameSelection();
    void MergeSelection();
    // The record dialog of the selected category, else of the selected allocation.
    void EditSelection();
    // The state of the selection's commands (enabled with a selected line), of the
    // lists' and of their sorting; false for another command.
    bool GetCrossCommandState(CPCommand command, bool& enabled, bool& marked);
    // The selection's commands and the sorting of a list run; false for another command.
    bool RunCrossCommand(CPCommand command);

protected:
    // What those commands ask of the owner of the records (the group or the account):
    // whether it is there, whether a record is used (where, filled), and a record's
    // operations moved to a name (to the record of that name, one made when none).
    virtual bool EditsRecords() { return true; }
    virtual bool IsRecordUsed(bool category, ResID id, StringPtr where) = 0;
    virtual void RenameRecord(bool category, ResID id, ConstStr255Param name) = 0;
    // The records of the selected lines of a set's kind, for a merge.
    virtual std::vector<ResID> SelectedIds(bool categories) = 0;
    virtual ZEBUserBilanCroiseTable& GetCrossTable() = 0;
    // While held, the three totalizers leave name changes to the rebuild after.
    virtual void Hold(bool on) = 0;

private:
    friend class ZEBHoldScope<ZEBBilanCroiseReport>;

    // The three totalizers emptied and told, the grid held meanwhile, then told it changed.
    void RebuildCross();
};

class ZEBUserBilanCroiseTable : public CPTable, public CPListener {
public:
    // Listens to the report and to its three totalizers.
    ZEBUserBilanCroiseTable(ZEBMonthReport& month, ZEBBilanCroiseReport& report);
    ~ZEBUserBilanCroiseTable() override;

    void GetNumberFormat(SInt16& decimals, bool& grouping) override;
    // The "Total" column bold; the colour of the line.
    double GetCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                        UInt8& alignment) override;
    double GetTotalRowValue(SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style, UInt8& alignment) override;
    void GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour) override;
    unsigned char GetLineSymbol(SInt16 line, CPRGBColor& colour) override;
    void BeginRowCompute(SInt16 row) override;
    double ComputeCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                            UInt8& alignment) override;
    std::unique_ptr<ZEBDetailFilter> NewCellFilter(SInt16 row, SInt16 column, SInt16 line, SInt16 options) override;
    // 'TOTO' 1 of a totalizer invalidates, 2, 20 and 21 recompute; 'MODU' 1 and 2 of the
    // report recompute. Nothing while the report holds its recomputation.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // The amounts by status a line shows of a source.
    MontantSet LineAmounts(SInt16 mode, SInt16 line, const ExtMontantSet& amounts);
    void GetLineColor(SInt16 line, CPRGBColor& out, double value);
    // The grid position of a pair (0 "Non défini").
    void CellOf(ResID category, ResID allocation, SInt16& column, SInt16& row);
    // The category of a row and the allocation of a column: 0 beyond the records.
    ResID CategoryOfRow(SInt16 row);
    ResID AllocationOfColumn(SInt16 column);

    // While held, the totalizers' messages are not followed (the holder recomputes).
    void Hold(bool on) { mHeld = on; }

private:
    struct RowCache {
        ZEBOperation2ResTotalizer* totals;
        std::vector<ZEB2ResTotalItem> items;
        ExtMontantSet total;
    };

    ZEBMonthReport& mMonth;
    ZEBBilanCroiseReport& mReport;
    ZEBTableBuffer mBuffer;
    RowCache mCaches[3];   // N, N-1, N-2
    std::vector<ResID> mKeys;
    ResID mCachedCategory = 0;
    DeviseCode mCachedCurrency = 0;   // the reference currency
    bool mHeld = false;
};

class ZEBUserBilanCroiseTopLeft : public CPTableTopLeft {
public:
    explicit ZEBUserBilanCroiseTopLeft(void* report);
};

// Both headers: the set's records, "Non défini", "Total"; no "Cumul".
class ZEBUserBilanCroiseHeader : public CPResourceTableHeader {
public:
    ZEBUserBilanCroiseHeader(CPTable* table, CPResourceSet* set, bool isRow, ZEBBilanCroiseReport& report)
        : CPResourceTableHeader(table, set, isRow), mReport(report)
    {
    }
    bool HasTotal() override { return true; }
    bool HasCumul() override { return false; }
    bool HasUndefinedEntry() override { return true; }
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;
    ZEBBilanCroiseReport& GetReport() const { return mReport; }

private:
    ZEBBilanCroiseReport& mReport;
};

class ZEBUserBilanCroiseRows : public ZEBUserBilanCroiseHeader {
public:
    ZEBUserBilanCroiseRows(CPTable* table, CPResourceSet* categories, ZEBBilanCroiseReport& report)
        : ZEBUserBilanCroiseHeader(table, categories, true, report)
    {
    }
};

class ZEBUserBilanCroiseColumns : public ZEBUserBilanCroiseHeader {
public:
    ZEBUserBilanCroiseColumns(CPTable* table, CPResourceSet* allocations, ZEBBilanCroiseReport& report)
        : ZEBUserBilanCroiseHeader(table, allocations, false, report)
    {
    }
};
