// ZEBCompteAffectations: one account's allocations report (module 1032), the account
// twin of the group's: the same grid, headers and modes (reports/group/ZEBUserAffectations.h)
// over the account's allocations from the account's totals, its figures opening the
// account's operations. Its settings are the account's record 1038; a registered report
// is the account's allocations report.
#pragma once

#include "records/prefs/ZEBCompteBilanPrefs.h"
#include "reports/account/ZEBCompteStoredReport.h"
#include "reports/group/ZEBUserAffectations.h"

constexpr SInt16 kZEBCompteAffectationsModuleID = 1032;

enum : CPCommand {
    kZEBCompteAffectationsListCommand = 4110,
    kZEBCompteAffectationsSortCommand = 4111,
};

class ZEBCompteAffectations : public ZEBCompteStoredReport<ZEBCompteAffectationsPrefs>, public ZEBAffectationsReport {
public:
    ZEBCompteAffectations(ZEBCompte& account, bool registered);
    ~ZEBCompteAffectations() override;

    OSType GetKind() override { return 'eBiA'; }
    // "^1 (Bilan des affectations)" with the account's name.
    void GetKindTitle(PString& out) override;

    ZEBUserAffectationsTable& GetTable() { return mTable; }
    ZEBUserAffectationsColumns& GetColumns() { return mColumns; }
    ZEBUserAffectationsRows& GetRows() { return mRows; }

    // --- The grid's questions -----------------------------------------------------------
    CPResourceSet* GetAllocationSet() const override { return mAllocations; }
    const ZEBCompteAffectationsPrefs& GetPrefs() const override { return mDisplay; }
    bool ShowsObjectives() const override { return mDisplay.showObjectifs != 0; }
    void EditObjective(ResID allocation) override;
    ExtMontantSet GetAllocationItem(ResID allocation, SInt16 month, SInt16 year) override;
    CPBroadcaster* GetAllocationTotals() override;
    // The account's operations behind the figure.
    std::unique_ptr<ZEBDetailFilter> NewAffectationCellFilter(const Cell& cell) override;

    CPTable* GetReportTable() override { return &mTable; }
    CPTableTopLeft* GetReportTopLeft() override { return &mTopLeft; }
    CPTableHeader* GetReportColumns() override { return &mColumns; }
    CPTableHeader* GetReportRows() override { return &mRows; }
    SInt16 GetAmountDecimals() override;

    // 4110: the module's own opens the account's preferences; the pages show the
    // account's allocations.
    virtual void ShowAllocationsSettings();
    void DeleteAllocation(ResID id);
    void RenameAllocation(ResID id);
    void MergeSelectedAllocations();

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

private:
    RecordList Allocations();

    bool mRegistered;
    CPResourceSet* mAllocations;
    ZEBUserAffectationsTable mTable;
    ZEBUserAffectationsTopLeft mTopLeft;
    ZEBUserAffectationsColumns mColumns;
    ZEBUserAffectationsRows mRows;
};
