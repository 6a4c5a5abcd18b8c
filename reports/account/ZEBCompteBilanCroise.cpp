#include "reports/account/ZEBCompteBilanCroise.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteCommands.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "reports/account/ZEBCompteReportDetailFilter.h"
#include "storage/CPResourceSet.h"

namespace {

constexpr SInt16 kTitleEntry = 10;   // "^1 (Bilan croisé)"

// The record an operation counts under: 0 for none or one the set no longer has.
ResID CountedUnder(CPResourceSet* set, ResID id) { return id != 0 && set && set->Exists(id) ? id : 0; }

// The operations of one pair, a category's, an allocation's or all, by attribution month.
class CrossDetailFilter : public ZEBCompteReportDetailFilter {
public:
    CrossDetailFilter(ZEBCompte& account, UInt8 mask, UInt8 side, bool byCategory, ResID category,
                      bool byAllocation, ResID allocation, SInt16 sm, SInt16 sy, SInt16 em, SInt16 ey)
        : ZEBCompteReportDetailFilter(account, mask, side, Field::Category, sm, sy, em, ey, true,
                                      [](ResID) { return true; }),
          mCategories(account.GetCategories()), mAllocations(account.GetAffectations()), mByCategory(byCategory),
          mByAllocation(byAllocation), mCategory(category), mAllocation(allocation)
    {
    }

protected:
    bool Carries(const Operation& op) const override { return Pair(op.categorie, op.affectation); }
    bool SubCarries(const SousOperation& sop) const override { return Pair(sop.categorie, sop.affectation); }

private:
    bool Pair(ResID category, ResID allocation) const
    {
        return (!mByCategory || CountedUnder(mCategories, category) == mCategory) &&
               (!mByAllocation || CountedUnder(mAllocations, allocation) == mAllocation);
    }

    CPResourceSet* mCategories;
    CPResourceSet* mAllocations;
    bool mByCategory, mByAllocation;
    ResID mCategory, mAllocation;
};

} // namespace

ZEBCompteBilanCroise::ZEBCompteBilanCroise(ZEBCompte& account, bool registered)
    : ZEBCompteStoredReport(account, kZEBCompteBilanCroiseModuleID), mRegistered(registered),
      mCategories(account.GetCategories()), mAllocations(account.GetAffectations()),
      mTotaux{std::make_unique<ZEBCompteBilanCroiseTotaux>(account, false),
              std::make_unique<ZEBCompteBilanCroiseTotaux>(account, false),
              std::make_unique<ZEBCompteBilanCroiseTotaux>(account, false)},
      mTable(*this, *this), mTopLeft(this), mColumns(&mTable, mAllocations, *this),
      mRows(&mTable, mCategories, *this)
{
    ZEBCompteBilanCroisePrefs stored;
    account.GetBilanCroisePrefs(stored);
    mDisplay = ZEBReportSanePrefs(stored);
    StartPeriod(mDisplay.period);
    if (mDisplay.devise != 0)
        ZEBCompteModule::SetCurrency(mDisplay.devise);
    SetTotalsKeys();
    {
        // Each walks the account once, over its months.
        ZEBHoldScope table(mTable);
        for (auto& totals : mTotaux)
            totals->Start();
    }
    mTable.Changed();
    if (registered)
        account.SetModule(ZEBCompteModuleKind::BilanCroise, this);
    PeriodChanged();
}

ZEBCompteBilanCroise::~ZEBCompteBilanCroise()
{
    AttachTableView(nullptr);
    ZEBCompte& account = GetCompte();
    if (mRegistered) {
        mDisplay.period = StoredPeriod();
        account.SetBilanCroisePrefs(mDisplay);
        if (account.GetModule(ZEBCompteModuleKind::BilanCroise) == this)
            account.SetModule(ZEBCompteModuleKind::BilanCroise, nullptr);
    }
}

void ZEBCompteBilanCroise::GetKindTitle(PString& out) { out = ZEBReportAccountTitle(GetCompte(), kTitleEntry); }

SInt16 ZEBCompteBilanCroise::GetAmountDecimals() { return GetCompte().GetDecimals(); }

void ZEBCompteBilanCroise::SetTotalsKeys()
{
    UInt16 sm = 1, sy = 0, em = 1, ey = 0;
    mPeriod.GetStartMonth(sm, sy);
    mPeriod.GetEndMonth(em, ey);
    {
        ZEBHoldScope table(mTable);
        for (SInt16 back = 0; back < 3; ++back)
            mTotaux[back]->SetKeys(SInt16(sm), SInt16(sy - back), SInt16(em), SInt16(ey - back));
    }
    mTable.Changed();
}

void ZEBCompteBilanCroise::PeriodChangeSteps(bool)
{
    SetTotalsKeys();
    PeriodChanged();
}

std::unique_ptr<ZEBDetailFilter> ZEBCompteBilanCroise::NewCrossCellFilter(UInt8 mask, UInt8 side, ResID category,
                                                                         ResID allocation, bool totalRow,
                                                                         bool totalColumn, SInt16 sm, SInt16 sy,
                                                                         SInt16 em, SInt16 ey)
{
    return std::make_unique<CrossDetailFilter>(GetCompte(), mask, side, !totalRow, category, !totalColumn, allocation,
                                               sm, sy, em, ey);
}

void ZEBCompteBilanCroise::ShowCategoriesSettings() { ShowAccountSettings(); }

void ZEBCompteBilanCroise::ShowAllocationsSettings() { ShowAccountSettings(); }

// --- Selection ---------------------------------------------------------------------------

bool ZEBCompteBilanCroise::GetSelectedCategory(ResID& id)
{
    return ZEBCrossSelectedId(GetTableView(), mCategories, true, id);
}

bool ZEBCompteBilanCroise::GetSelectedAllocation(ResID& id)
{
    return ZEBCrossSelectedId(GetTableView(), mAllocations, false, id);
}

// --- Edit commands -----------------------------------------------------------------------

bool ZEBCompteBilanCroise::IsRecordUsed(bool category, ResID id, StringPtr where)
{
    return category ? GetCompte().IsCategoryUsed(id, where) : GetCompte().IsAffectationUsed(id, where);
}

void ZEBCompteBilanCroise::RenameRecord(bool category, ResID id, ConstStr255Param name)
{
    if (category)
        GetCompte().RenameCategorie(id, name);
    else
        GetCompte().RenameAffectation(id, name);
}

// --- Commands ----------------------------------------------------------------------------

bool ZEBCompteBilanCroise::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    return GetCrossCommandState(command, enabled, marked) || ZEBCompteReport::GetCommandState(command, enabled, marked);
}

bool ZEBCompteBilanCroise::RunCommand(CPCommand command)
{
    switch (command) {
    case kZEBBilanCroiseCategoriesCommand: ShowCategoriesSettings(); return true;
    case kZEBBilanCroiseAllocationsCommand: ShowAllocationsSettings(); return true;
    default: return RunCrossCommand(command) || ZEBCompteReport::RunCommand(command);
    }
}
