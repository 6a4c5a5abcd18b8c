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
#include "ui/tables/ZEBTableBuffer.h"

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

class ZEBUserBilanTable : public CPTable, public CPListener {
public:
    ZEBUserBilanTable(ZEBUserPreferences* group, ZEBUserBilan& report);
    ~ZEBUserBilanTable() override;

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

    // The amounts by status a value line shows.
    MontantSet LineAmounts(SInt16 mode, SInt16 line, const ExtMontantSet& amounts);
    // The colour of a figure of a line.
    void GetLineColor(SInt16 line, CPRGBColor& out, double value);
    // The category of a data row (0 for "Non défini" and the lines below).
    ResID CategoryOfRow(SInt16 row);

private:
    ZEBUserPreferences* mGroup;
    ZEBUserBilan& mReport;
    ZEBTotaux* mTotaux;
    ZEBTableBuffer mBuffer;
    ResID mRowCategory = 0;
    double mRowObjective = 0;
    DeviseCode mRowCurrency = 0;
    std::vector<CatTotalItem> mItems[3];   // years N, N-1, N-2
    ExtMontantSet mTotals[3];
};

class ZEBUserBilanTopLeft : public CPTableTopLeft {
public:
    explicit ZEBUserBilanTopLeft(ZEBUserBilan* report) : CPTableTopLeft(report) {}
};

class ZEBUserBilanColumns : public CPTableHeader {
public:
    ZEBUserBilanColumns(CPTable* table, ZEBUserBilan& report) : CPTableHeader(table, false), mReport(report) {}
    // The months, then "Total", then "Moyenne", "Objectif", "Ecart" with the objectives.
    SInt16 GetEntryCount() override { return CountAll(); }
    SInt16 CountItems();
    SInt16 CountAll();
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override;

private:
    ZEBUserBilan& mReport;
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

class ZEBUserBilan : public ZEBUserReport {
public:
    // categories: the rows' set (not owned); registered: the group's report of its kind.
    ZEBUserBilan(ZEBUserPreferences* group, UInt8 kind, CPResourceSet* categories, bool registered);
    ~ZEBUserBilan() override;

    UInt8 GetReportKind() const { return mKind; }
    bool IsGeneral() const { return mGeneral; }
    CPResourceSet* GetCategorySet() const { return mCategories; }
    const ZEBCompteBilanPrefs& GetPrefs() const { return mDisplay; }
    ZEBUserBilanTable& GetTable() { return mTable; }
    ZEBUserBilanColumns& GetColumns() { return mColumns; }
    ZEBUserBilanRows& GetRows() { return mRows; }
    bool ShowsObjectives() const { return mDisplay.showObjectifs != 0; }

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
    // The category of the first selected category line; 0 when none.
    ResID GetSelectedCategory();
    // Asks and writes a category's monthly objective (evaluated; a beep when it does
    // not evaluate).
    void EditObjective(ResID category);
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
    void GetStatusFlags(bool& planned, bool& committed, bool& reconciled) override;
    void StoreStatusFlags(bool planned, bool committed, bool reconciled) override;
    DeviseCode GetReportCurrency() override { return mDisplay.devise; }
    void StoreReportCurrency(DeviseCode code) override { mDisplay.devise = code; }

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

private:
    bool mRegistered;
    UInt8 mKind;
    bool mGeneral;
    ZEBUserBilanTable mTable;
    ZEBUserBilanTopLeft mTopLeft;
    ZEBUserBilanColumns mColumns;
    ZEBUserBilanRows mRows;
    CPResourceSet* mCategories;
    ZEBCompteBilanPrefs mDisplay;
};
