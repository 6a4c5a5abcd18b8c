#include "reports/account/ZEBCompteBilan.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteCommands.h"
#include "account/ZEBCompteTotaux.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "records/Categorie.h"
#include "reports/account/ZEBCompteReportDetailFilter.h"
#include "storage/CPResourceSet.h"

namespace {

constexpr OSType kKindCodes[] = {'eBil', 'eBiD', 'eBiR', 'eBiE'};

// Whether a category of the set is one of the type (1 to 3).
bool IsOfType(CPResourceSet* categories, ResID id, UInt8 type)
{
    Categorie record;
    return categories && id != 0 && categories->SafeRead(id, &record, sizeof record) && record.type == type;
}

} // namespace

ZEBCompteBilan::ZEBCompteBilan(ZEBCompte& account, UInt8 kind, CPResourceSet* categories, bool registered)
    : ZEBCompteStoredReport(account, kZEBCompteBilanModuleID), mRegistered(registered), mKind(kind <= 3 ? kind : 0),
      mCategories(categories), mTable(nullptr, *this, *this), mTopLeft(this), mColumns(&mTable, *this, *this),
      mRows(&mTable, categories, mKind == 0)
{
    ZEBCompteBilanPrefs stored;
    account.GetBilanPrefs(stored);
    mDisplay = ZEBReportSanePrefs(stored);
    StartPeriod(mDisplay.period);
    if (mDisplay.devise != 0)
        ZEBCompteModule::SetCurrency(mDisplay.devise);
    if (registered)
        account.SetModule(ZEBCompteModuleKind::Bilan, this, mKind);
    PeriodChanged();
}

ZEBCompteBilan::~ZEBCompteBilan()
{
    AttachTableView(nullptr);
    ZEBCompte& account = GetCompte();
    if (mRegistered) {
        ZEBCompteBilanPrefs live;
        GetLiveBilanPrefs(live);
        account.SetBilanPrefs(live);
        if (account.GetModule(ZEBCompteModuleKind::Bilan, mKind) == this)
            account.SetModule(ZEBCompteModuleKind::Bilan, nullptr, mKind);
    }
}

bool ZEBCompteBilan::GetLiveBilanPrefs(ZEBCompteBilanPrefs& out)
{
    out = mDisplay;
    out.period = StoredPeriod();
    return true;
}

OSType ZEBCompteBilan::GetKind() { return kKindCodes[mKind]; }

void ZEBCompteBilan::GetKindTitle(PString& out) { out = ZEBReportAccountTitle(GetCompte(), SInt16(5 + mKind)); }

void ZEBCompteBilan::AttachWindow(CPWindow* window)
{
    ZEBCompteReport::AttachWindow(window);
    if (ZEBTotaux* totals = GetReportTotaux())
        ZEBAssignCategoryTypes(mCategories, *totals);
}

SInt16 ZEBCompteBilan::GetAmountDecimals() { return GetCompte().GetDecimals(); }

void ZEBCompteBilan::EditObjective(ResID category)
{
    Categorie record;
    if (!mCategories || !mCategories->SafeRead(category, &record, sizeof record))
        return;
    double objective = record.objectif;
    if (!AskObjective(mCategories, category, objective))
        return;
    record.objectif = objective;
    mCategories->Write(category, &record, sizeof record);
}

std::unique_ptr<ZEBDetailFilter> ZEBCompteBilan::NewBilanCellFilter(const Cell& cell)
{
    const ZEBUserMonthTable::CellDetail& d = cell.detail;
    SInt16 sm = d.startMonth, sy = d.startYear, em = d.endMonth, ey = d.endYear;
    if (d.monthColumn && !cell.cumul) {
        sm = em = d.month;
        sy = ey = d.year;
    } else if (d.monthColumn && cell.cumul) {
        em = d.month;
        ey = d.year;
    } else if (!d.wholeColumn || cell.cumul) {
        return nullptr;
    }
    std::function<bool(ResID)> counts;
    if (!cell.total && !cell.cumul) {
        counts = [category = cell.category](ResID id) { return id == category; };
    } else if (mKind == 0) {
        counts = [](ResID) { return true; };
    } else {
        counts = [set = GetCompte().GetCategories(), type = mKind](ResID id) {
            return IsOfType(set, id, type);
        };
    }
    ZEBTotaux* totals = GetReportTotaux();
    return std::make_unique<ZEBCompteReportDetailFilter>(
        GetCompte(), d.statusMask, d.side, ZEBCompteReportDetailFilter::Field::Category, sm, sy, em, ey,
        totals && totals->KeysByAttributionMonth(), std::move(counts));
}

ZEBCompteReport::RecordList ZEBCompteBilan::Categories()
{
    ZEBCompte& account = GetCompte();
    return {mCategories,
            account.GetCategories(),
            354,
            kZEBBilanDeleteCommand,
            kZEBBilanEditCommand,
            kZEBBilanRenameCommand,
            kZEBBilanMergeCommand,
            kZEBBilanCategoriesCommand,
            kZEBBilanSortCommand,
            [&account](ResID r, StringPtr where) { return account.IsCategoryUsed(r, where); },
            [&account](ResID r, ConstStr255Param name) { account.RenameCategorie(r, name); },
            [this] { ShowCategoriesSettings(); }};
}

void ZEBCompteBilan::ShowCategoriesSettings() { ShowAccountSettings(); }

void ZEBCompteBilan::DeleteCategory(ResID id) { DeleteListRecord(Categories(), id); }

void ZEBCompteBilan::RenameCategory(ResID id) { RenameListRecord(Categories(), id); }

void ZEBCompteBilan::MergeSelectedCategories() { MergeListRecords(Categories()); }

bool ZEBCompteBilan::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    return GetListReportCommandState(Categories(), command, enabled, marked);
}

bool ZEBCompteBilan::RunCommand(CPCommand command) { return RunListReportCommand(Categories(), command); }
