// ZEBCompteBilanCroise: one account's cross report (module 1033), the account twin of
// the group's (reports/group/ZEBUserBilanCroise.h): the same grid and headers, the
// account's categories by its allocations, each cell what the account spent or
// received with that pair over the period (attribution months), beside the same months
// one and two years back in modes 4 and 5. Three totalizers follow the period (N, N-1,
// N-2). Its settings are the account's record 1039; a registered report is the
// account's cross report.
#pragma once

#include <memory>
#include <vector>

#include "records/prefs/ZEBCompteBilanPrefs.h"
#include "reports/account/ZEBCompteBilanCroiseTotaux.h"
#include "reports/account/ZEBCompteStoredReport.h"
#include "reports/group/ZEBUserBilanCroise.h"

constexpr SInt16 kZEBCompteBilanCroiseModuleID = 1033;

class ZEBCompteBilanCroise : public ZEBCompteStoredReport<ZEBCompteBilanCroisePrefs>, public ZEBBilanCroiseReport {
public:
    ZEBCompteBilanCroise(ZEBCompte& account, bool registered);
    ~ZEBCompteBilanCroise() override;

    OSType GetKind() override { return 'eBiA'; }
    // "^1 (Bilan croisé)" with the account's name.
    void GetKindTitle(PString& out) override;

    const ZEBCompteBilanCroisePrefs& GetPrefs() const { return mDisplay; }
    ZEBCompteBilanCroiseTotaux& GetTotaux(int yearsBack = 0)
    {
        return *mTotaux[yearsBack < 0 || yearsBack > 2 ? 0 : yearsBack];
    }
    ZEBUserBilanCroiseTable& GetTable() { return mTable; }
    ZEBUserBilanCroiseColumns& GetColumns() { return mColumns; }
    ZEBUserBilanCroiseRows& GetRows() { return mRows; }

    // --- The grid's questions -----------------------------------------------------------
    CPResourceSet* GetCategorySet() const override { return mCategories; }
    CPResourceSet* GetAllocationSet() const override { return mAllocations; }
    ZEBOperation2ResTotalizer& GetCrossTotaux(int yearsBack) override { return GetTotaux(yearsBack); }
    double CrossAmountToDisplay(double amount) override { return ConvertFromReference(amount); }
    // The account's operations behind the cell.
    std::unique_ptr<ZEBDetailFilter> NewCrossCellFilter(UInt8 statusMask, UInt8 side, ResID category,
                                                        ResID allocation, bool totalRow, bool totalColumn,
                                                        SInt16 startMonth, SInt16 startYear, SInt16 endMonth,
                                                        SInt16 endYear) override;

    CPTable* GetReportTable() override { return &mTable; }
    CPTableTopLeft* GetReportTopLeft() override { return &mTopLeft; }
    CPTableHeader* GetReportColumns() override { return &mColumns; }
    CPTableHeader* GetReportRows() override { return &mRows; }
    SInt16 GetAmountDecimals() override;
    // The totalizers' months from the period, then the grid.
    void PeriodChangeSteps(bool rowsToo) override;

    // 4610 and 4612: the module's own open the account's preferences; the pages show the
    // account's lists.
    virtual void ShowCategoriesSettings();
    virtual void ShowAllocationsSettings();

    // The category (allocation) of the whole line selected; false for "Non défini",
    // "Total", cells or nothing.
    bool GetSelectedCategory(ResID& id) override;
    bool GetSelectedAllocation(ResID& id) override;

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

protected:
    bool IsRecordUsed(bool category, ResID id, StringPtr where) override;
    // The account's operations move to the namesake's record.
    void RenameRecord(bool category, ResID id, ConstStr255Param name) override;
    // The first line decides, as the group's report does.
    std::vector<ResID> SelectedIds(bool categories) override
    {
        return ZEBCrossSelectedIds(GetTableView(), categories ? mCategories : mAllocations, categories, true);
    }
    ZEBUserBilanCroiseTable& GetCrossTable() override { return mTable; }
    void Hold(bool on) override
    {
        for (auto& totals : mTotaux)
            totals->Hold(on);
    }

private:
    // The months of the three totalizers, one fill after.
    void SetTotalsKeys();

    bool mRegistered;
    CPResourceSet* mCategories;
    CPResourceSet* mAllocations;
    std::unique_ptr<ZEBCompteBilanCroiseTotaux> mTotaux[3];
    ZEBUserBilanCroiseTable mTable;
    ZEBUserBilanCroiseTopLeft mTopLeft;
    ZEBUserBilanCroiseColumns mColumns;
    ZEBUserBilanCroiseRows mRows;
};
