// ZEBCompteBilan: one account's category report (module 1001), the account twin of the
// group's "Bilan global": the same grid, headers and modes (reports/group/ZEBUserBilan.h)
// over the account's categories (kind 0 all, 1 expenses, 2 income, 3 savings; 'eBil',
// 'eBiD', 'eBiR', 'eBiE') from the account's totals, its figures opening the account's
// operations. Its settings are the account's record 1001, shared by the four kinds; a
// registered report is the account's report of its kind.
#pragma once

#include "records/prefs/ZEBCompteBilanPrefs.h"
#include "reports/account/ZEBCompteStoredReport.h"
#include "reports/group/ZEBUserBilan.h"

constexpr SInt16 kZEBCompteBilanModuleID = 1001;

class ZEBCompteBilan : public ZEBCompteStoredReport<ZEBCompteBilanPrefs>, public ZEBBilanReport {
public:
    // categories: the rows' set (not owned); registered: the account's report of its kind.
    ZEBCompteBilan(ZEBCompte& account, UInt8 kind, CPResourceSet* categories, bool registered);
    ~ZEBCompteBilan() override;

    OSType GetKind() override;
    // "^1 (Bilan)", "^1 (Bilan des dépenses)", "^1 (Bilan des revenus)", "^1 (Bilan de
    // l'épargne)" with the account's name.
    void GetKindTitle(PString& out) override;
    // Then the categories without a type typed from their last 24 months.
    void AttachWindow(CPWindow* window) override;

    const ZEBCompteBilanPrefs& GetPrefs() const { return mDisplay; }
    // The settings as the report shows them now (a copy of the account takes them).
    bool GetLiveBilanPrefs(ZEBCompteBilanPrefs& out) override;
    ZEBUserBilanTable& GetTable() { return mTable; }
    ZEBUserBilanColumns& GetColumns() { return mColumns; }
    ZEBUserBilanRows& GetRows() { return mRows; }

    // --- The grid's questions -----------------------------------------------------------
    UInt8 GetReportKind() const override { return mKind; }
    bool IsGeneral() const override { return mKind == 0; }
    CPResourceSet* GetCategorySet() const override { return mCategories; }
    bool ShowsObjectives() const override { return mDisplay.showObjectifs != 0; }
    void EditObjective(ResID category) override;
    // The account's operations behind the figure.
    std::unique_ptr<ZEBDetailFilter> NewBilanCellFilter(const Cell& cell) override;

    CPTable* GetReportTable() override { return &mTable; }
    CPTableTopLeft* GetReportTopLeft() override { return &mTopLeft; }
    CPTableHeader* GetReportColumns() override { return &mColumns; }
    CPTableHeader* GetReportRows() override { return &mRows; }
    SInt16 GetAmountDecimals() override;

    // 4110: the module's own opens the account's preferences; the pages show the
    // account's categories.
    virtual void ShowCategoriesSettings();
    // The category commands: the first selected row's (4100 edit, 4101 rename or merge,
    // 15 delete), the selected rows merged into a chosen one (4102).
    void DeleteCategory(ResID id);
    void RenameCategory(ResID id);
    void MergeSelectedCategories();

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

private:
    RecordList Categories();

    bool mRegistered;
    UInt8 mKind;
    CPResourceSet* mCategories;
    ZEBUserBilanTable mTable;
    ZEBUserBilanTopLeft mTopLeft;
    ZEBUserBilanColumns mColumns;
    ZEBUserBilanRows mRows;
};
