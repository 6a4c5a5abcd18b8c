// ZEBUserBilan: the group category report ("Bilan global"): for every master category
// of its set (kind 0 all, 1 expenses, 2 income, 3 savings), what the accounts of module
// 5 spent or received month by month over the period (attribution months, reference
// currency), a "Total" column, optionally "Moyenne", "Objectif" and "Ecart", then a
// "Non défini" line (kind 0), "Total" and "Cumul". Every figure opens its operations.
// Its settings are the group's record 1008, shared by the four kinds.
#pragma once

#include <vector>

#include "core/CPListener.h"
#include "records/prefs/ZEBCompteBilanPrefs.h"
#include "records/ZEBTotaux.h"
#include "reports/ZEBUserReport.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"
#include "reports/ZEBUserMonthTable.h"

class CPResourceSet;
class ZEBUserBilan;

constexpr SInt16 kZEBBilanModuleID = 1008;
constexpr UInt8 kZEBBilanModuleNumber = 5;

// The category commands and the report's own.
enum : CPCommand {
    kZEBBilanDeleteCommand = 15,
    kZEBBilanEditCommand = 4100,
    kZEBBilanRenameCommand = 4101,
    kZEBBilanMergeCommand = 4102,
    kZEBBilanCategoriesCommand = 4110,
    kZEBBilanSortCommand = 4111,
};

// Categories of the set without a type get one from their last 24 months of the
// totals: income above 0, else expense.
void ZEBAssignCategoryTypes(CPResourceSet* categories, ZEBTotaux& totals);

// What the category grid and its headers ask of their report, the group's or one
// account's (reports/account/ZEBCompteBilan.h).
class ZEBBilanReport {
public:
    virtual ~ZEBBilanReport() = default;
    // 0 all categories, 1 expenses, 2 income, 3 savings.
    virtual UInt8 GetReportKind() const = 0;
    // Kind 0: a "Non défini" line, totals over every category.
    virtual bool IsGeneral() const = 0;
    virtual CPResourceSet* GetCategorySet() const = 0;
    virtual bool ShowsObjectives() const = 0;
    // Asks and writes a category's monthly objective.
    virtual void EditObjective(ResID category) = 0;

    // A figure of a row: a category's (0 "Non défini"), "Total" or "Cumul".
    struct Cell {
        ZEBUserMonthTable::CellDetail detail;
        ResID category;
        bool total;
        bool cumul;
    };
    // The operations behind a month or whole-period figure; none for the others.
    virtual std::unique_ptr<ZEBDetailFilter> NewBilanCellFilter(const Cell& cell) = 0;
};

class ZEBUserBilanTable : public ZEBUserMonthTable {
public:
    ZEBUserBilanTable(ZEBUserPreferences* group, ZEBUserBilan& report);
    ZEBUserBilanTable(ZEBUserPreferences* group, ZEBMonthReport& month, ZEBBilanReport& report);

    void BeginRowCompute(SInt16 row) override;
    // Months, "Total", "Moyenne", then "Objectif" and "Ecart".
    double ComputeCellValue(SInt16 row, SInt16 column, SInt16 line, CPRGBColor& colour, UInt8& style,
                            UInt8& alignment) override;
    std::unique_ptr<ZEBDetailFilter> NewCellFilter(SInt16 row, SInt16 column, SInt16 line, SInt16 options) override;
    // The category of a data row (0 for "Non défini" and the lines below).
    ResID CategoryOfRow(SInt16 row);

protected:
    void FetchRow(SInt16 row, SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                  std::vector<ExtMontantSet>& months, ExtMontantSet& total) override;
    // "Total" and "Ecart".
    bool IsBoldColumn(SInt16 column) override;
    bool ShowsAverage() override;
    SInt32 GetOwnTotalsCode() override { return 4; }

private:
    ZEBBilanReport& mBilan;
    ResID mRowCategory = 0;
    double mRowObjective = 0;
    DeviseCode mRowCurrency = 0;
    std::vector<CatTotalItem> mItems;
};

class ZEBUserBilanTopLeft : public CPTableTopLeft {
public:
    explicit ZEBUserBilanTopLeft(void* report) : CPTableTopLeft(report) {}
};

class ZEBUserBilanColumns : public ZEBUserMonthColumns {
public:
    ZEBUserBilanColumns(CPTable* table, ZEBUserBilan& report);
    ZEBUserBilanColumns(CPTable* table, ZEBMonthReport& month, ZEBBilanReport& report);
    // "Moyenne", "Objectif" and "Ecart" with the objectives.
    SInt16 CountExtraColumns() override;

private:
    ZEBBilanReport& mReport;
};

class ZEBUserBilanRows : public CPResourceTableHeader {
public:
    ZEBUserBilanRows(CPTable* table, CPResourceSet* categories, bool general)
        : CPResourceTableHeader(table, categories, true), mGeneral(general)
    {
    }
    bool HasTotal() override { return true; }
    bool HasCumul() override { return true; }
    bool HasUndefinedEntry() override { return mGeneral; }
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;

private:
    bool mGeneral;
};

class ZEBUserBilan : public ZEBUserReport, public ZEBBilanReport {
public:
    // categories: the rows' set (not owned); registered: the group's report of its kind.
    ZEBUserBilan(ZEBUserPreferences* group, UInt8 kind, CPResourceSet* categories, bool registered);
    ~ZEBUserBilan() override;

    UInt8 GetReportKind() const override { return mKind; }
    bool IsGeneral() const override { return mGeneral; }
    CPResourceSet* GetCategorySet() const override { return mCategories; }
    const ZEBCompteBilanPrefs& GetPrefs() const { return mDisplay; }
    ZEBUserBilanTable& GetTable() { return mTable; }
    ZEBUserBilanColumns& GetColumns() { return mColumns; }
    ZEBUserBilanRows& GetRows() { return mRows; }
    bool ShowsObjectives() const override { return mDisplay.showObjectifs != 0; }
    // The group's detail filters of the figure.
    std::unique_ptr<ZEBDetailFilter> NewBilanCellFilter(const Cell& cell) override;

    OSType GetKind() override;
    // Opens the module in the window (its own when null): titled by its kind and placed
    // under its position id when its own, then AssignCategoryTypes and the stored mode.
    virtual void SetUpWindow(CPWindow* window);
    // Categories without a type get one from their last 24 months: income above 0,
    // else expense.
    virtual void AssignCategoryTypes();
    virtual void EditCategories() {}
    // "^1 (Bilan global…)" of the kind with the group's name.
    void GetKindTitle(PString& out);
    // The report's own title and its period, on whichever window it is shown.
    void GetPrintTitle(PString& title) override;
    // The category of the first selected category line; 0 when none.
    ResID GetSelectedCategory();
    // Asks and writes a category's monthly objective (evaluated; a beep when it does
    // not evaluate).
    void EditObjective(ResID category) override;
    // The category commands.
    void DeleteCategory(ResID id);
    void RenameCategory(ResID id);
    void MergeSelectedCategories();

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

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    bool StoreSettings() override;
    bool IsAsStored() override;

private:
    // The settings as the group gives them to a report made now; as this one stands.
    ZEBCompteBilanPrefs FreshPrefs() const;
    ZEBCompteBilanPrefs CurrentPrefs() const
    {
        return ZEBReportStoredPrefs<ZEBCompteBilanPrefs>::Over(mDisplay, mPeriod);
    }
    bool WritesPrefs() const { return mRegistered && GetGroup() && mKind <= 3; }

    bool mRegistered;
    UInt8 mKind;
    bool mGeneral;
    ZEBUserBilanTable mTable;
    ZEBUserBilanTopLeft mTopLeft;
    ZEBUserBilanColumns mColumns;
    ZEBUserBilanRows mRows;
    CPResourceSet* mCategories;
    ZEBCompteBilanPrefs mDisplay;
    ZEBReportStoredPrefs<ZEBCompteBilanPrefs> mStored;
};
