// ZEBUserBilanCroise: the group cross report ("Bilan global croise"): the master
// categories of the group by its master allocations, each cell what the accounts of
// module 5 spent or received with that pair over the period (attribution months,
// reference currency), beside the same months one and two years back in modes 4 and 5.
// Three totalizers follow the period (N, N-1, N-2); its Edit commands act on the
// category or allocation whose whole line is selected. Its settings are the group's
// record 1037.
#pragma once

#include <vector>

#include "records/prefs/ZEBCompteBilanPrefs.h"
#include "reports/ZEBUserReport.h"
#include "reports/group/ZEBUserBilanCroiseFilterAddOn.h"
#include "reports/group/ZEBUserBilanCroiseTable.h"
#include "reports/group/ZEBUserBilanCroiseTotaux.h"

class CPResourceSet;

constexpr SInt16 kZEBBilanCroiseModuleID = 1035;
constexpr UInt8 kZEBBilanCroiseModuleNumber = 24;

enum : CPCommand {
    kZEBBilanCroiseDeleteCommand = 15,
    kZEBBilanCroiseEditCommand = 4600,
    kZEBBilanCroiseRenameCommand = 4601,
    kZEBBilanCroiseMergeCommand = 4602,
    kZEBBilanCroiseCategoriesCommand = 4610,
    kZEBBilanCroiseSortCategoriesCommand = 4611,
    kZEBBilanCroiseAllocationsCommand = 4612,
    kZEBBilanCroiseSortAllocationsCommand = 4613,
    kZEBBilanCroisePageCommand = 2027,
};

// The header strip of the report's window: nothing of its own.
class ZEBUserBilanCroiseTopView {
public:
    ZEBUserBilanCroiseTopView() = default;
};

class ZEBUserBilanCroise : public ZEBUserReport, public ZEBBilanCroiseReport {
public:
    // registered: the group's cross report (its record written back on closing).
    ZEBUserBilanCroise(ZEBUserPreferences* group, bool registered);
    ~ZEBUserBilanCroise() override;

    CPResourceSet* GetCategorySet() const override { return mCategories; }
    CPResourceSet* GetAllocationSet() const override { return mAllocations; }
    // A copy of the display record.
    void GetPrefs(ZEBCompteBilanCroisePrefs& out) const { out = mDisplay; }
    const ZEBCompteBilanCroisePrefs& GetPrefs() const { return mDisplay; }
    // 0 the period, 1 and 2 the same months one and two years back.
    ZEBUserBilanCroiseTotaux& GetTotaux(int yearsBack = 0) { return *mTotaux[yearsBack < 0 || yearsBack > 2 ? 0 : yearsBack]; }
    ZEBOperation2ResTotalizer& GetCrossTotaux(int yearsBack) override { return GetTotaux(yearsBack); }
    double CrossAmountToDisplay(double amount) override { return ConvertFromReference(amount); }
    // The group's filters over the accounts of the category report.
    std::unique_ptr<ZEBDetailFilter> NewCrossCellFilter(UInt8 statusMask, UInt8 side, ResID category,
                                                        ResID allocation, bool totalRow, bool totalColumn,
                                                        SInt16 startMonth, SInt16 startYear, SInt16 endMonth,
                                                        SInt16 endYear) override;
    ZEBUserBilanCroiseTable& GetTable() { return mTable; }
    ZEBUserBilanCroiseColumns& GetColumns() { return mColumns; }
    ZEBUserBilanCroiseRows& GetRows() { return mRows; }

    OSType GetKind() override { return 'eBiA'; }
    // Opens the module in the window (its own when null, titled), then the stored mode.
    virtual void SetUpWindow(CPWindow* window);
    // The totalizers' months from the period, the title, then the grid; the host adds
    // its own refresh.
    virtual void Recompute();
    // The group's preferences on their categories (6) or allocations (7) tab.
    virtual void EditCategories();
    virtual void EditAllocations();
    // "<group> (Bilan global croise) - Janvier/Mars 2024", at most 255 bytes; the
    // window's title when there is one.
    void UpdateTitle();
    const PString& GetReportTitle() const { return mTitle; }

    // The category (allocation) of the whole line selected: rows (columns when
    // transposed) for a category, columns (rows) for an allocation; false for
    // "Non défini", "Total", cells or nothing.
    bool GetSelectedCategory(ResID& id) override;
    bool GetSelectedAllocation(ResID& id) override;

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
    // The headers, then Recompute.
    void PeriodChangeSteps(bool rowsToo) override;
    void GetPrintTitle(PString& title) override { title = mTitle; }

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

protected:
    // Nothing once the group is gone.
    bool EditsRecords() override { return GetGroup() != nullptr; }
    bool IsRecordUsed(bool category, ResID id, StringPtr where) override;
    // The accounts' records follow the master's new name (merged into the record of
    // that name).
    void RenameRecord(bool category, ResID id, ConstStr255Param name) override;
    // Every selected line of the set's kind: whole rows (normal) or columns (transposed)
    // for the rows' set, the other way for the columns'.
    std::vector<ResID> SelectedIds(bool categories) override
    {
        return ZEBCrossSelectedIds(GetTableView(), categories ? mCategories : mAllocations, categories, false);
    }
    ZEBUserBilanCroiseTable& GetCrossTable() override { return mTable; }
    void Hold(bool on) override
    {
        for (auto& totals : mTotaux)
            totals->Hold(on);
    }

    bool StoreSettings() override;
    bool IsAsStored() override;

private:
    ZEBCompteBilanCroisePrefs FreshPrefs() const;
    ZEBCompteBilanCroisePrefs CurrentPrefs() const
    {
        return ZEBReportStoredPrefs<ZEBCompteBilanCroisePrefs>::Over(mDisplay, mPeriod);
    }
    bool WritesPrefs() const { return mRegistered && GetGroup(); }

    bool mRegistered;
    CPResourceSet* mCategories;
    CPResourceSet* mAllocations;
    std::unique_ptr<ZEBUserBilanCroiseTotaux> mTotaux[3];
    ZEBUserBilanCroiseTable mTable;
    ZEBUserBilanCroiseTopLeft mTopLeft;
    ZEBUserBilanCroiseColumns mColumns;
    ZEBUserBilanCroiseRows mRows;
    ZEBCompteBilanCroisePrefs mDisplay;
    ZEBReportStoredPrefs<ZEBCompteBilanCroisePrefs> mStored;
    PString mTitle;
};
