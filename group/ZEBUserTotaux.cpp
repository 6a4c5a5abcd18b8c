#include "group/ZEBUserTotaux.h"

#include "core/collections/CPArray_T.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/CPAlerts.h"
#include "core/CPServices.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserFiltersSet.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTitresSet.h"
#include "core/CPHandle.h"
#include "records/ZEBCompteOperationMessage.h"
#include "records/ZEBSelectionCriteria.h"
#include "records/ZEBSelectionMask.h"
#include "records/ZEBStackResourceSize.h"
#include "storage/CPResourceSet.h"

namespace {

constexpr OSType kAccountMessage = 'CPTE';
enum : SInt32 {
    kAccountCurrencySet = 1,
    kAccountOperationAdded = 6,
    kAccountOperationModified = 7,
    kAccountOperationDeleted = 8,
    kAccountSousOperationAdded = 9,
    kAccountSousOperationModified = 10,
    kAccountSousOperationDeleted = 11,
    kAccountReportChanged = 12,
    kAccountBeginChanges = 20,
    kAccountEndChanges = 21,
};

constexpr SInt16 kProgressList = 270;
constexpr SInt16 kProgressItem = 11;   // "Traitement en cours..."
constexpr int kProgressDelayTicks = 3;

// An account as the filters' criteria see it: its own lists, and the sub-operations
// of the operation being tested when the walk holds them.
class AccountSelectionSource : public ZEBSelectionSource {
public:
    // names: the names read of the account's records, kept while they hold (none: none kept).
    AccountSelectionSource(ZEBGroupAccount& account, SInt16 decimals, const std::vector<SousOperation>* sops,
                           ZEBUserTotaux::RecordNames* names = nullptr)
        : mAccount(account), mDecimals(decimals), mSops(sops), mNames(names)
    {
    }
    bool GetRecordName(CPResourceSet* set, ResID id, StringPtr out) override
    {
        if (!mNames || !set)
            return ZEBSelectionSource::GetRecordName(set, id, out);
        const UInt64 key = UInt64(reinterpret_cast<uintptr_t>(set)) << 16 | UInt16(id);
        auto it = mNames->find(key);
        if (it == mNames->end()) {
            Str255 name = {};
            const bool found = ZEBSelectionSource::GetRecordName(set, id, name);
            it = mNames->emplace(key, found ? PString(name) : PString()).first;
            if (!found)
                it->second = PString();
        }
        it->second.CopyTo(out);
        return out[0] > 0;
    }
    CPResourceSet* GetCategories() const override { return mAccount.GetCategorySet(); }
    CPResourceSet* GetAffectations() const override { return mAccount.GetAllocationSet(); }
    CPResourceSet* GetModes() const override { return mAccount.GetModeSet(); }
    CPResourceSet* GetTauxTVA() const override { return nullptr; }
    bool FirstSousOperationOf(const Operation&, SousOperation& out, UInt32& id) override
    {
        id = 0;
        return Next(out, id);
    }
    bool NextSousOperationOf(const Operation&, SousOperation& out, UInt32& id) override { return Next(out, id); }
    SInt16 GetDecimals() override { return mDecimals; }

private:
    bool Next(SousOperation& out, UInt32& id)
    {
        if (!mSops || id >= mSops->size())
            return false;
        out = (*mSops)[id++];
        return true;
    }
    ZEBGroupAccount& mAccount;
    SInt16 mDecimals;
    const std::vector<SousOperation>* mSops;
    ZEBUserTotaux::RecordNames* mNames;
};

// The operation as it stood before sop was added to it (added) or removed from it.
Operation BeforeSubChange(const Operation& after, const SousOperation& sop, bool added)
{
    Operation before = after;
    before.montantSousOp = added ? double(after.montantSousOp) - double(sop.montant)
                                 : double(after.montantSousOp) + double(sop.montant);
    before.sousOpsNbr = SInt16(added ? after.sousOpsNbr - 1 : after.sousOpsNbr + 1);
    return before;
}

} // namespace

ZEBUserTotaux::ZEBUserTotaux(ZEBUserPreferences& group) : mGroup(group)
{
    // The group's categories and budget items count by the operations' attribution month.
    SetKeysByAttributionMonth(true);
}

ZEBUserTotaux::~ZEBUserTotaux() { FreeFilters(); }

void ZEBUserTotaux::AttachToGroup()
{
    Detach();
    mDevises = mGroup.GetDevises();
    mCategories = mGroup.GetCategories();
    mPostes = mGroup.GetPostes();
    mFilters = mGroup.GetFilters();
    mPosteOfCategory.clear();
    mGroup.AttachListener(this, true);
    for (CPResourceSet* set : {static_cast<CPResourceSet*>(mGroup.GetDevises()),
                               static_cast<CPResourceSet*>(mGroup.GetCategories()),
                               static_cast<CPResourceSet*>(mGroup.GetAffectations()),
                               static_cast<CPResourceSet*>(mGroup.GetPostes()),
                               static_cast<CPResourceSet*>(mGroup.GetTitres()),
                               static_cast<CPResourceSet*>(mGroup.GetFilters())}) {
        if (set) {
            set->AttachListener(this, true);
            mSets.push_back(set);
        }
    }
}

void ZEBUserTotaux::Detach()
{
    StopListeningToAll();
    mSets.clear();
    mAccounts.clear();
    mDevises = nullptr;
    mCategories = nullptr;
    mPostes = nullptr;
    mFilters = nullptr;
    mPosteOfCategory.clear();
    FreeFilters();
}

ZEBTotauxMask ZEBUserTotaux::PartOfModule(SInt16 module)
{
    switch (module) {
    case kUserModuleBilan: return kTotauxCategories;
    case kUserModuleFilters: return kTotauxFilters;
    case kUserModuleCashFlow: return kTotauxTresor;
    case kUserModulePortfolio: return kTotauxTitres;
    case kUserModuleBudget: return kTotauxBudget;
    case 16: return kTotauxPart6;
    case 17: return kTotauxPart7;
    case 20: return kTotauxPart8;
    case 21: return kTotauxPart9;
    default: return 0;
    }
}

ZEBTotauxMask ZEBUserTotaux::EntryMask(const UserCompte& entry)
{
    ZEBTotauxMask mask = 0;
    if (entry.bilan)
        mask |= kTotauxCategories;
    if (entry.filters)
        mask |= kTotauxFilters;
    if (entry.tresor)
        mask |= kTotauxTresor;
    if (entry.titres)
        mask |= kTotauxTitres;
    if (entry.budget)
        mask |= kTotauxBudget;
    if (entry.pro)
        mask |= kTotauxPart6 | kTotauxPart7 | kTotauxPart8 | kTotauxPart9;
    return mask;
}

// --- Accounts --------------------------------------------------------------------------

ZEBGroupAccount* ZEBUserTotaux::CountingAccount(SInt16 position, UserCompte& entry)
{
    ZEBGroupAccount* account = nullptr;
    if (!mGroup.FindOpenAccount(position, account, false) || !account || account->IsClosing())
        return nullptr;
    if (!mGroup.ReadAccountEntry(position, entry))
        return nullptr;
    return account;
}

ZEBUserTotaux::Listened* ZEBUserTotaux::FindListened(CPBroadcaster* broadcaster)
{
    for (Listened& l : mAccounts)
        if (l.broadcaster == broadcaster)
            return &l;
    return nullptr;
}

ZEBGroupAccount* ZEBUserTotaux::ListenedAccount(CPBroadcaster* broadcaster) const
{
    for (const Listened& l : mAccounts)
        if (l.broadcaster == broadcaster)
            return l.account;
    return nullptr;
}

void ZEBUserTotaux::Listen(ZEBGroupAccount* account)
{
    CPBroadcaster* broadcaster = account->GetAccountBroadcaster();
    if (!broadcaster || ListenedAccount(broadcaster))
        return;
    broadcaster->AttachListener(this, true);
    mAccounts.push_back({account, broadcaster, 0, false, false});
}

void ZEBUserTotaux::StopListening(ZEBGroupAccount* account)
{
    auto it = std::find_if(mAccounts.begin(), mAccounts.end(), [&](const Listened& l) { return l.account == account; });
    if (it == mAccounts.end())
        return;
    // The account may have gone already; its broadcaster then left our list itself.
    if (IsListeningTo(it->broadcaster))
        DetachFromBroadcaster(it->broadcaster);
    mAccounts.erase(it);
}

// --- Securities ----------------------------------------------------------------------------

ZEBGroupAccount* ZEBUserTotaux::TitreAccount(SInt16 id, ResID& outId) const
{
    ZEBUserTitresSet* titres = mGroup.GetTitres();
    ZEBGroupAccount* account = nullptr;
    outId = 0;
    if (!titres || !titres->GetUserTitre(id, account, outId) || !account || account->IsClosing())
        return nullptr;
    return account;
}

double ZEBUserTotaux::ToReference(ZEBGroupAccount* account, double amount) const
{
    const DeviseCode code = account ? account->GetCurrency() : 0;
    if (code == 0 || amount == 0 || code == mGroup.GetReferenceCurrency())
        return amount;
    return mGroup.ConvertToReferenceCurrency(code, amount);
}

bool ZEBUserTotaux::GetTitreTotals(const PeriodRec& period, SInt16 id, TitreTotalValues& out)
{
    out = TitreTotalValues();
    ResID titre = 0;
    ZEBGroupAccount* account = TitreAccount(id, titre);
    if (!account || !account->GetTitreTotals(period, titre, out))
        return false;
    // The amounts into the reference currency; the quantities stay shares.
    for (MontantSet* amounts : {&out.soldeInitial, &out.totalAchats, &out.totalVentes, &out.solde, &out.plusValue}) {
        amounts->prevu = ToReference(account, amounts->prevu);
        amounts->engage = ToReference(account, amounts->engage);
        amounts->pointe = ToReference(account, amounts->pointe);
    }
    return true;
}

bool ZEBUserTotaux::GetTitreResults(const PeriodRec& period, SInt16 id, TitreResults& out, bool planned,
                                    bool committed, bool reconciled)
{
    out = TitreResults();
    ResID titre = 0;
    ZEBGroupAccount* account = TitreAccount(id, titre);
    if (!account || !account->GetTitreResults(period, titre, out, planned, committed, reconciled))
        return false;
    out.fiscalGain = ToReference(account, out.fiscalGain);
    out.startPAMP = ToReference(account, out.startPAMP);
    out.endPAMP = ToReference(account, out.endPAMP);
    return true;
}

DeviseCode ZEBUserTotaux::GetTitreCurrency(SInt16 id)
{
    ResID titre = 0;
    ZEBGroupAccount* account = TitreAccount(id, titre);
    return account ? account->GetCurrency() : 0;
}

// --- Currencies and categories -----------------------------------------------------------

void ZEBUserTotaux::SetCurrentCurrency(ZEBGroupAccount* account)
{
    mCurrency = account ? account->GetCurrency() : 0;
    mCurrencyId = mCurrency != 0 ? mGroup.FindCurrency(mCurrency) : 0;
    if (!IsReferenceCurrency())
        mConversion = mGroup.GetCurrencies().GetReferenceConversion(mCurrency);
}

bool ZEBUserTotaux::IsReferenceCurrency() const { return mCurrency == 0 || mCurrencyId == 1; }

double ZEBUserTotaux::Convert(double amount) const
{
    if (IsReferenceCurrency())
        return amount;
    // One rate for the whole account: each amount is converted once.
    if (mConverted.empty() || mConvertedBy.factor != mConversion.factor ||
        mConvertedBy.decimals != mConversion.decimals) {
        mConverted.assign(4096, ConvertedAmount{0, 0.0, false});
        mConvertedBy = mConversion;
    }
    UInt64 bits = 0;
    std::memcpy(&bits, &amount, sizeof bits);
    ConvertedAmount& known = mConverted[size_t((bits * 0x9E3779B97F4A7C15ull) >> 52)];
    if (!known.used || known.bits != bits)
        known = {bits, mConversion(amount), true};
    return known.value;
}

void ZEBUserTotaux::ConvertFigures(ZEBOperationFiguresList& figures) const
{
    if (IsReferenceCurrency())
        return;
    for (ZEBOperationFigures& f : figures) {
        f.amount = Convert(f.amount);
        f.subAmount = Convert(f.subAmount);
    }
}

Operation ZEBUserTotaux::Converted(const Operation& op) const
{
    Operation copy = op;
    copy.montant = Convert(op.montant);
    copy.montantTva = Convert(op.montantTva);
    copy.montantSousOp = Convert(op.montantSousOp);
    copy.montantTvaSousOp = Convert(op.montantTvaSousOp);
    return copy;
}

SousOperation ZEBUserTotaux::Converted(const SousOperation& sop) const
{
    SousOperation copy = sop;
    copy.montant = Convert(sop.montant);
    copy.montantTva = Convert(sop.montantTva);
    return copy;
}

ResID ZEBUserTotaux::GroupCategory(Source account, ResID category)
{
    if (category == 0 || !account || !mCategories)
        return 0;
    if (mWalking) {
        if (account != mTranslationsAccount) {
            mTranslations.clear();
            mTranslationsAccount = account;
        }
        ResID known = 0;
        if (mTranslations.Find(category, known))
            return known;
    }
    ResID id = 0;
    Str255 name = {};
    if (static_cast<ZEBGroupAccount*>(account)->GetCategoryName(category, name)) {
        try {
            id = mCategories->IdByName(name);
        } catch (...) {
            id = 0;   // no group category of that name: category 0
        }
    }
    if (mWalking)
        mTranslations.Set(category, id);
    return id;
}

ResID ZEBUserTotaux::PosteOfCategory(ResID category)
{
    if (category == 0 || !mCategories || !mPostes)
        return 0;
    ResID item = 0;
    if (mPosteOfCategory.Find(category, item))
        return item;
    Str255 name = {};
    try {
        mCategories->GetName(category, name);
        if (!mGroup.FindCategoryBudgetItem(name, item))
            item = 0;
    } catch (...) {
        item = 0;
    }
    mPosteOfCategory.Set(category, item);
    return item;
}

namespace {

// The months of a budget item, empty when it cannot be read.
bool ReadBudgetMonths(CPResourceSet* set, ResID item, Poste& header, CPArray_T<BudgetItem>& months)
{
    auto* postes = dynamic_cast<ZEBUserPostesSet*>(set);
    return postes && item != 0 && postes->SafeReadWithItems(item, header, months);
}

// Year, then month.
SInt32 MonthKey(SInt16 month, SInt16 year) { return SInt32(year) * 12 + month - 1; }

} // namespace

double ZEBUserTotaux::GetBudgetAmount(ResID item, SInt16 month, SInt16 year)
{
    Poste header;
    CPArray_T<BudgetItem> months;
    if (!ReadBudgetMonths(mGroup.GetPostes(), item, header, months))
        return 0;
    for (UInt32 k = 1; k <= months.GetCount(); ++k) {
        const BudgetItem entry = months.GetItem(k);
        if (entry.month == month && entry.year == year)
            return entry.montant;
    }
    return 0;
}

void ZEBUserTotaux::GetBudgetAmounts(ResID item, SInt16 startMonth, SInt16 startYear, SInt16 endMonth,
                                     SInt16 endYear, std::vector<BudgetItem>& out, double& total)
{
    out.clear();
    total = 0;
    const SInt32 first = MonthKey(startMonth, startYear), last = MonthKey(endMonth, endYear);
    if (last < first)
        return;
    out.resize(size_t(last - first + 1));
    for (SInt32 m = first; m <= last; ++m)
        BudgetItem::InitMonth(out[size_t(m - first)], CPMonth(m % 12 + 1), CPYear(m / 12));
    Poste header;
    CPArray_T<BudgetItem> months;
    if (!ReadBudgetMonths(mGroup.GetPostes(), item, header, months))
        return;
    for (UInt32 k = 1; k <= months.GetCount(); ++k) {
        const BudgetItem entry = months.GetItem(k);
        const SInt32 key = MonthKey(entry.month, entry.year);
        if (entry.month < 1 || entry.month > 12 || key < first || key > last)
            continue;
        out[size_t(key - first)].montant = entry.montant;
    }
    for (const BudgetItem& entry : out)
        total += entry.montant;
}

void ZEBUserTotaux::SetBudgetAmount(ResID item, SInt16 month, SInt16 year, double amount)
{
    ZEBUserPostesSet* postes = mGroup.GetPostes();
    Poste header;
    CPArray_T<BudgetItem> months;
    if (month < 1 || month > 12 || !ReadBudgetMonths(postes, item, header, months))
        return;
    const SInt32 key = MonthKey(month, year);
    UInt32 at = 1;
    while (at <= months.GetCount() && MonthKey(months.GetItem(at).month, months.GetItem(at).year) < key)
        ++at;
    BudgetItem entry;
    BudgetItem::InitMonth(entry, CPMonth(month), CPYear(year));
    entry.montant = amount;
    if (at <= months.GetCount() && MonthKey(months.GetItem(at).month, months.GetItem(at).year) == key)
        months.SetItem(at, entry);
    else
        months.InsertItemAt(at, entry);
    postes->WriteWithItems(item, header, months);
}

void ZEBUserTotaux::RecomputePostes()
{
    mPosteOfCategory.clear();
    if (IsPartEnabled(kTotauxBudget)) {
        Reset(kTotauxBudget);
        RecomputeParts(kTotauxBudget);
    }
}

// --- Filters ------------------------------------------------------------------------------------

void ZEBUserTotaux::FreeFilters()
{
    for (FilterList& f : mFilterLists)
        if (f.criteria)
            DisposeHandle(f.criteria);
    mFilterLists.clear();
    mFiltersRead = false;
}

const std::vector<ZEBUserTotaux::FilterList>& ZEBUserTotaux::Filters()
{
    if (mFiltersRead || !mFilters)
        return mFilterLists;
    mFiltersRead = true;
    ZEBStackResourceSize scope(*mFilters);
    const SInt16 count = mFilters->Count();
    for (SInt16 p = 1; p <= count; ++p) {
        FilterList f{mFilters->IdAt(p), nullptr, CPDataEncoding(), false, nullptr};
        try {
            const UInt32 size = mFilters->GetSize(f.id);
            f.criteria = CPNewHandle(size);
            {
                CPHandleLock lock(f.criteria);
                mFilters->ReadRaw(f.id, f.format, lock.Ptr(), SInt32(size));
            }
            f.sousOps = ZEBSelectionMask::IncludesSousOperations(f.criteria, f.format);
            f.matcher = std::make_shared<const ZEBSelectionMatcher>(f.criteria, f.format);
        } catch (...) {
            // A filter that cannot be read counts nothing.
            if (f.criteria)
                DisposeHandle(f.criteria);
            continue;
        }
        mFilterLists.push_back(f);
    }
    return mFilterLists;
}

bool ZEBUserTotaux::FilterTestsSubOperations(ResID filter, bool& outKnown)
{
    outKnown = false;
    for (const FilterList& f : Filters())
        if (f.id == filter) {
            outKnown = true;
            return f.sousOps;
        }
    return false;
}

bool ZEBUserTotaux::FilterMatches(ResID filter, ZEBGroupAccount& account, const Operation& op, const SousOperation* sop,
                                  const std::vector<SousOperation>* sops)
{
    const FilterList* found = nullptr;
    for (const FilterList& f : Filters())
        if (f.id == filter)
            found = &f;
    if (!found)
        return false;
    SetCurrentCurrency(&account);
    std::vector<SousOperation> converted;
    if (sops)
        for (const SousOperation& s : *sops)
            converted.push_back(Converted(s));
    Operation live = Converted(op);
    live.header.deleted = false;
    AccountSelectionSource source(account, mGroup.GetDecimals(), sops ? &converted : nullptr);
    if (sop)
        return found->sousOps && found->matcher->MatchSousOperation(source, live, Converted(*sop));
    return found->matcher->MatchOperation(source, live);
}

ZEBUserTotaux::FilterAnswers::FilterAnswers(UInt8 fields) : mFields(fields)
{
    const int bits = (fields & ZEBSelectionMatcher::kKeyCategory ? 16 : 0) +
                     (fields & ZEBSelectionMatcher::kKeyAllocation ? 16 : 0) +
                     (fields & ZEBSelectionMatcher::kKeyMode ? 16 : 0) +
                     (fields & ZEBSelectionMatcher::kKeyStatus ? 8 : 0) +
                     (fields & ZEBSelectionMatcher::kKeyMonth ? 16 : 0);
    if (bits > 63)
        mFields = ZEBSelectionMatcher::kKeyNone;
}

template <class Ask>
UInt64 ZEBUserTotaux::FilterAnswers::Answer(const Operation& op, const SousOperation* sop, Ask ask)
{
    if (!Keyed())
        return ask();
    // The fields, each whole; the operation's or the sub-operation's own (its mode and
    // status are its operation's).
    UInt64 key = sop ? 1 : 0;
    if (mFields & ZEBSelectionMatcher::kKeyCategory)
        key = key << 16 | UInt16(sop ? sop->categorie : op.categorie);
    if (mFields & ZEBSelectionMatcher::kKeyAllocation)
        key = key << 16 | UInt16(sop ? sop->affectation : op.affectation);
    if (mFields & ZEBSelectionMatcher::kKeyMode)
        key = key << 16 | UInt16(op.mode);
    if (mFields & ZEBSelectionMatcher::kKeyStatus)
        key = key << 8 | UInt8(op.status);
    if (mFields & ZEBSelectionMatcher::kKeyMonth)
        key = key << 16 | UInt16(sop ? sop->mois : op.mois);
    if ((mCount + 1) * 2 > mSlots.size()) {
        std::vector<Slot> old = std::move(mSlots);
        mSlots.assign(std::max<size_t>(256, old.size() * 2), Slot{0, 0, false});
        mCount = 0;
        for (const Slot& o : old)
            if (o.used) {
                size_t i = size_t((o.key * 0x9E3779B97F4A7C15ull) >> 32) & (mSlots.size() - 1);
                while (mSlots[i].used)
                    i = (i + 1) & (mSlots.size() - 1);
                mSlots[i] = o;
                ++mCount;
            }
    }
    const size_t mask = mSlots.size() - 1;
    for (size_t i = size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;; i = (i + 1) & mask) {
        Slot& slot = mSlots[i];
        if (!slot.used) {
            const UInt64 value = ask();
            slot = {key, value, true};
            ++mCount;
            return value;
        }
        if (slot.key == key)
            return slot.value;
    }
}

void ZEBUserTotaux::CountFilters(ZEBGroupAccount* account, const Operation& op, const std::vector<SousOperation>* sops,
                                 double sign)
{
    if (!account || op.header.deleted || !IsPartEnabled(kTotauxFilters))
        return;
    // While walking one account its records do not change: their names are read once.
    if (mWalking && account != mNamesAccount) {
        mRecordNames.clear();
        mNamesAccount = account;
    }
    AccountSelectionSource source(*account, mGroup.GetDecimals(), sops, mWalking ? &mRecordNames : nullptr);
    const std::vector<FilterList>& filters = Filters();
    WalkAnswers* answers =
        mFilterAnswers && mFilterAnswers->each.size() == filters.size() ? mFilterAnswers : nullptr;
    // The filters answered together: their answers for the operation, then for each
    // sub-operation, one bit a filter.
    UInt64 together = 0;
    bool togetherKnown = false;
    std::vector<UInt64>& subTogether = mSubAnswers;
    subTogether.clear();
    const auto askTogether = [&](const SousOperation* sop) {
        return answers->together.Answer(op, sop, [&] {
            UInt64 bits = 0;
            for (size_t k = 0; k < filters.size(); ++k)
                if (answers->bitOf[k] >= 0 &&
                    (sop ? filters[k].matcher->MatchSousOperation(source, op, *sop)
                         : filters[k].matcher->MatchOperation(source, op)))
                    bits |= UInt64(1) << answers->bitOf[k];
            return bits;
        });
    };
    if (answers && answers->onGrid) {
        // One answer for every filter, then each filter met counted: the operation's own
        // share, then its sub-operations', each filter's in the order of the loop below.
        const UInt64 met = askTogether(nullptr);
        const FilterRow row = FilterRowOf(op);
        const double whole = double(op.montant);
        const double own = op.sousOpsNbr > 0 ? double(op.montant) - double(op.montantSousOp) : whole;
        for (UInt64 bits = met; bits != 0; bits &= bits - 1) {
            const int n = std::countr_zero(bits);
            const double amount = answers->sousOpsBits >> n & 1 ? own : whole;
            if (amount != 0)
                CountInFilterAt(size_t(n), row, op, amount, sign);
        }
        if (answers->sousOpsBits != 0 && sops)
            for (const SousOperation& sop : *sops) {
                if (sop.header.deleted)
                    continue;
                for (UInt64 bits = askTogether(&sop) & answers->sousOpsBits; bits != 0; bits &= bits - 1)
                    CountInFilterAt(size_t(std::countr_zero(bits)), row, op, double(sop.montant), sign);
            }
        return;
    }
    for (size_t n = 0; n < filters.size(); ++n) {
        const FilterList& f = filters[n];
        const int bit = answers ? answers->bitOf[n] : -1;
        const double amount = f.sousOps && op.sousOpsNbr > 0 ? double(op.montant) - double(op.montantSousOp)
                                                             : double(op.montant);
        const auto matches = [&]() -> UInt64 { return f.matcher->MatchOperation(source, op); };
        if (amount != 0) {
            bool met;
            if (bit >= 0) {
                if (!togetherKnown) {
                    together = askTogether(nullptr);
                    togetherKnown = true;
                }
                met = (together >> bit & 1) != 0;
            } else {
                met = (answers ? answers->each[n].Answer(op, nullptr, matches) : matches()) != 0;
            }
            if (met)
                CountInFilter(account, op, f.id, amount, sign);
        }
        if (f.sousOps && sops)
            for (size_t k = 0; k < sops->size(); ++k) {
                const SousOperation& sop = (*sops)[k];
                if (sop.header.deleted)
                    continue;
                const auto subMatches = [&]() -> UInt64 { return f.matcher->MatchSousOperation(source, op, sop); };
                bool met;
                if (bit >= 0) {
                    if (subTogether.empty()) {
                        subTogether.resize(sops->size());
                        for (size_t j = 0; j < sops->size(); ++j)
                            subTogether[j] = (*sops)[j].header.deleted ? 0 : askTogether(&(*sops)[j]);
                    }
                    met = (subTogether[k] >> bit & 1) != 0;
                } else {
                    met = (answers ? answers->each[n].Answer(op, &sop, subMatches) : subMatches()) != 0;
                }
                if (met)
                    CountInFilter(account, op, f.id, double(sop.montant), sign);
            }
    }
}

void ZEBUserTotaux::CountFilterSub(ZEBGroupAccount* account, const Operation& op, const SousOperation& sop, double sign)
{
    if (!account || !IsPartEnabled(kTotauxFilters))
        return;
    Operation live = op;
    live.header.deleted = false;
    AccountSelectionSource source(*account, mGroup.GetDecimals(), nullptr);
    for (const FilterList& f : Filters())
        if (f.sousOps && f.matcher->MatchSousOperation(source, live, sop))
            CountInFilter(account, live, f.id, double(sop.montant), sign);
}

// The operation's own share moved by a sub-operation's change: counted out as it was,
// in as it is, in the filters that test sub-operations apart.
void ZEBUserTotaux::CountFiltersAfterSubChange(ZEBGroupAccount* account, const Operation& before, const Operation& after)
{
    if (!account || !IsPartEnabled(kTotauxFilters))
        return;
    AccountSelectionSource source(*account, mGroup.GetDecimals(), nullptr);
    for (const FilterList& f : Filters()) {
        if (!f.sousOps)
            continue;
        for (const auto& [op, sign] : {std::pair<const Operation*, double>{&before, -1}, {&after, 1}}) {
            const double own = op->sousOpsNbr > 0 ? double(op->montant) - double(op->montantSousOp) : double(op->montant);
            if (own != 0 && f.matcher->MatchOperation(source, *op))
                CountInFilter(account, *op, f.id, own, sign);
        }
    }
}

void ZEBUserTotaux::AddToCategory(Source account, UInt8 status, ResID category, UInt8 month, SInt16 year, double amount)
{
    if (amount == 0)
        return;
    ZEBTotaux::AddToCategory(account, status, GroupCategory(account, category), month, year, amount);
}

void ZEBUserTotaux::AddToPoste(Source account, UInt8 status, ResID category, UInt8 month, SInt16 year, double amount)
{
    if (amount == 0 || category == 0)
        return;
    // Kept by budget item: the categories placed under one item sum there.
    const ResID item = PosteOfCategory(GroupCategory(account, category));
    if (item != 0)
        ZEBTotaux::AddToPoste(account, status, item, month, year, amount);
}

// --- Operation changes, converted -----------------------------------------------------------

void ZEBUserTotaux::OperationAdded(Source account, const Operation& op, ZEBTotauxMask mask)
{
    const Operation converted = Converted(op);
    ZEBTotaux::OperationAdded(account, converted, mask);
    if (mask & kTotauxFilters)
        CountFilters(static_cast<ZEBGroupAccount*>(account), converted, nullptr, 1);
}

void ZEBUserTotaux::OperationModified(Source account, const Operation& before, const Operation& after,
                                      ZEBTotauxMask mask)
{
    const Operation was = Converted(before), now = Converted(after);
    ZEBTotaux::OperationModified(account, was, now, mask);
    if (mask & kTotauxFilters) {
        CountFilters(static_cast<ZEBGroupAccount*>(account), was, nullptr, -1);
        CountFilters(static_cast<ZEBGroupAccount*>(account), now, nullptr, 1);
    }
}

void ZEBUserTotaux::OperationRemoved(Source account, const Operation& op, ZEBTotauxMask mask)
{
    Operation converted = Converted(op);
    ZEBTotaux::OperationRemoved(account, converted, mask);
    converted.header.deleted = false;
    if (mask & kTotauxFilters)
        CountFilters(static_cast<ZEBGroupAccount*>(account), converted, nullptr, -1);
}

void ZEBUserTotaux::SubOperationAdded(Source account, const Operation& op, const SousOperation& sop,
                                      ZEBTotauxMask mask)
{
    const Operation converted = Converted(op);
    const SousOperation csop = Converted(sop);
    ZEBTotaux::SubOperationAdded(account, converted, csop, mask);
    if (mask & kTotauxFilters) {
        CountFiltersAfterSubChange(static_cast<ZEBGroupAccount*>(account), BeforeSubChange(converted, csop, true),
                                   converted);
        CountFilterSub(static_cast<ZEBGroupAccount*>(account), converted, csop, 1);
    }
}

void ZEBUserTotaux::SubOperationModified(Source account, const Operation& op, const SousOperation& before,
                                         const SousOperation& after, ZEBTotauxMask mask)
{
    const Operation converted = Converted(op);
    const SousOperation was = Converted(before), now = Converted(after);
    ZEBTotaux::SubOperationModified(account, converted, was, now, mask);
    if (mask & kTotauxFilters) {
        Operation changed = converted;   // the operation before the change
        changed.montantSousOp = double(converted.montantSousOp) - double(was.montant) + double(now.montant);
        CountFiltersAfterSubChange(static_cast<ZEBGroupAccount*>(account), converted, changed);
        SousOperation old = was;
        old.header.deleted = false;
        CountFilterSub(static_cast<ZEBGroupAccount*>(account), converted, old, -1);
        if (!now.header.deleted)
            CountFilterSub(static_cast<ZEBGroupAccount*>(account), converted, now, 1);
    }
}

void ZEBUserTotaux::SubOperationRemoved(Source account, const Operation& op, const SousOperation& sop,
                                        ZEBTotauxMask mask)
{
    const Operation converted = Converted(op);
    const SousOperation csop = Converted(sop);
    ZEBTotaux::SubOperationRemoved(account, converted, csop, mask);
    if (mask & kTotauxFilters) {
        CountFiltersAfterSubChange(static_cast<ZEBGroupAccount*>(account), BeforeSubChange(converted, csop, false),
                                   converted);
        SousOperation old = csop;
        old.header.deleted = false;
        CountFilterSub(static_cast<ZEBGroupAccount*>(account), converted, old, -1);
    }
}

// --- Recomputation ----------------------------------------------------------------------------

void ZEBUserTotaux::EnablePart(ZEBTotauxMask part)
{
    ZEBTotaux::EnablePart(part);
    RecomputeParts(part);
}

void ZEBUserTotaux::RecomputeParts(ZEBTotauxMask mask)
{
    ZEBGroupContainer* container = mGroup.GetContainer();
    if (container && container->IsShuttingDown())
        return;
    Compute(mask);
    const ZEBTotauxMask enabled = mask & mEnabled;
    if (enabled != 0) {
        CPDialDialog progress(kProgressList, kProgressItem, 0, kProgressDelayTicks);
        mWalking = true;
        mRecordNames.clear();
        mNamesAccount = nullptr;
        mTranslations.clear();
        mTranslationsAccount = nullptr;
        mWalkEntries.Clear();
        mCollectEntries = (enabled & kTotauxTresor) != 0;
        // The sums of every account put into the parts once.
        BeginWalks(enabled);
        try {
            const SInt16 count = mGroup.CountAccounts();
            for (SInt16 i = 1; i <= count; ++i) {
                UserCompte entry;
                if (ZEBGroupAccount* account = CountingAccount(i, entry)) {
                    const ZEBTotauxMask accountMask = enabled & EntryMask(entry);
                    if (accountMask != 0)
                        ComputeAccount(account, accountMask, (accountMask & kTotauxBudget) != 0);
                    Listen(account);
                }
                progress.SetProgress(int(i * 100 / count));
            }
        } catch (...) {
            EndWalks();
            mWalking = false;
            mRecordNames.clear();
            mNamesAccount = nullptr;
            mCollectEntries = false;
            mWalkEntries.Clear();
            throw;
        }
        EndWalks();
        mWalking = false;
        mRecordNames.clear();
        mNamesAccount = nullptr;
        mTranslations.clear();
        mTranslationsAccount = nullptr;
        mWalkEntriesReady = mCollectEntries;
        mCollectEntries = false;
    }
    Finish(mask);
    mWalkEntriesReady = false;
    mWalkEntries.Clear();
}

void ZEBUserTotaux::ComputeAccount(ZEBGroupAccount* account, ZEBTotauxMask mask, bool)
{
    if (!account)
        return;
    // A recomputation summed the bases of all its accounts before walking them.
    if ((mask & kTotauxTresor) && !mCollectEntries)
        SumCurveBases();
    SetCurrentCurrency(account);
    if ((mask & kTotauxFilters) && IsPartEnabled(kTotauxFilters)) {
        // The records as the account stores them, with their texts only when a filter
        // reads them; the filters keep their answers for the walk.
        const std::vector<FilterList>& filters = Filters();
        bool texts = false;
        std::vector<std::unique_ptr<ZEBSelectionWalk>> walks;
        WalkAnswers answers;
        UInt8 fields = 0;
        int bits = 0;
        for (const FilterList& f : filters) {
            texts = texts || f.matcher->ReadsTexts();
            walks.push_back(std::make_unique<ZEBSelectionWalk>(*f.matcher));
            answers.each.emplace_back(f.matcher->KeyFields());
            const bool together = answers.each.back().Keyed() && bits < 64;
            answers.bitOf.push_back(together ? bits++ : -1);
            if (together)
                fields = UInt8(fields | f.matcher->KeyFields());
        }
        answers.together = FilterAnswers(fields);
        if (!answers.together.Keyed())
            std::fill(answers.bitOf.begin(), answers.bitOf.end(), -1);
        if (!filters.empty() && std::all_of(answers.bitOf.begin(), answers.bitOf.end(), [](int b) { return b >= 0; })) {
            std::vector<ResID> ids;
            for (size_t n = 0; n < filters.size(); ++n) {
                ids.push_back(filters[n].id);
                if (filters[n].sousOps)
                    answers.sousOpsBits |= UInt64(1) << n;
            }
            answers.onGrid = UseFilterGrid(ids);
        }
        struct Scope {
            WalkAnswers*& held;
            ~Scope() { held = nullptr; }
        } scope{mFilterAnswers};
        mFilterAnswers = &answers;
        const bool converts = !IsReferenceCurrency();
        std::vector<SousOperation> converted;
        // Filters answered by a few fields alone: the records' figures the account keeps,
        // as the records of the store give them.
        const ZEBRecordFiguresList* figures = answers.onGrid && !texts ? account->GetRecordFigures() : nullptr;
        if (figures) {
            Operation live;
            SousOperation part;
            live.header.deleted = false;
            part.header.deleted = false;
            // CountFilters' count on the grid, every filter answered together (filter k on bit k).
            if (mWalking && account != mNamesAccount) {
                mRecordNames.clear();
                mNamesAccount = account;
            }
            AccountSelectionSource source(*account, mGroup.GetDecimals(), &converted,
                                          mWalking ? &mRecordNames : nullptr);
            const auto ask = [&](const SousOperation* sop) {
                UInt64 bits = 0;
                for (size_t k = 0; k < filters.size(); ++k)
                    if (sop ? filters[k].matcher->MatchSousOperation(source, live, *sop)
                            : filters[k].matcher->MatchOperation(source, live))
                        bits |= UInt64(1) << k;
                return bits;
            };
            const UInt64 sousOpsBits = answers.sousOpsBits;
            const auto countLive = [&] {
                const UInt64 met = answers.together.Answer(live, nullptr, [&] { return ask(nullptr); });
                const FilterRow row = FilterRowOf(live);
                const double whole = double(live.montant);
                const double own = live.sousOpsNbr > 0 ? whole - double(live.montantSousOp) : whole;
                for (UInt64 bits = met; bits != 0; bits &= bits - 1) {
                    const int n = std::countr_zero(bits);
                    const double amount = sousOpsBits >> n & 1 ? own : whole;
                    if (amount != 0)
                        CountInFilterAt(size_t(n), row, live, amount, 1);
                }
                if (sousOpsBits != 0)
                    for (const SousOperation& sop : converted)
                        for (UInt64 bits = answers.together.Answer(live, &sop, [&] { return ask(&sop); }) & sousOpsBits;
                             bits != 0; bits &= bits - 1)
                            CountInFilterAt(size_t(std::countr_zero(bits)), row, live, double(sop.montant), 1);
            };
            const size_t count = figures->size();
            for (size_t at = 0; at < count;) {
                const ZEBRecordFigures& f = (*figures)[at];
                live.date = f.date;
                // Convert(0) is 0: the zero amounts as they are.
                const auto convert = [&](double amount) { return converts && amount != 0 ? Convert(amount) : amount; };
                live.montant = convert(f.amount);
                live.montantTva = convert(f.vat);
                live.sousOpsNbr = f.subCount;
                live.montantSousOp = convert(f.subAmount);
                live.montantTvaSousOp = convert(f.subVat);
                live.mode = f.mode;
                live.categorie = f.category;
                live.affectation = f.allocation;
                live.mois = f.mois;
                live.status = OpStatus(f.status);
                converted.clear();
                size_t end = at + 1;
                if (sousOpsBits == 0) {
                    // No filter reads the sub-operations apart: the operation's figures alone.
                    while (end < count && (*figures)[end].sub)
                        ++end;
                    countLive();
                    at = end;
                    continue;
                }
                for (; end < count && (*figures)[end].sub; ++end) {
                    const ZEBRecordFigures& s = (*figures)[end];
                    part.montant = converts ? Convert(s.amount) : s.amount;
                    part.montantTva = converts ? Convert(s.vat) : s.vat;
                    part.categorie = s.category;
                    part.affectation = s.allocation;
                    part.mois = s.mois;
                    converted.push_back(part);
                }
                countLive();
                at = end;
            }
        } else {
            account->ForEachStoredOperation(texts ? ZEBStoredFields::kWhole : ZEBStoredFields::kFigures,
                                            [&](const Operation& op, const std::vector<SousOperation>& sops) {
                                                if (!converts) {
                                                    CountFilters(account, op, &sops, 1);
                                                    return;
                                                }
                                                converted.clear();
                                                for (const SousOperation& sop : sops)
                                                    converted.push_back(Converted(sop));
                                                CountFilters(account, Converted(op), &converted, 1);
                                            });
        }
    }
    // The account's categories matched by name once each, for this walk at least.
    const bool walking = mWalking;
    if (!walking) {
        mWalking = true;
        mRecordNames.clear();
        mNamesAccount = nullptr;
        mTranslations.clear();
        mTranslationsAccount = nullptr;
    }
    try {
        // The curves' entries of a recomputation taken from the same walk.
        const bool entries = mCollectEntries && (mask & kTotauxTresor);
        if (mask & (kTotauxCategories | kTotauxBudget)) {
            account->GetOperationFigures(mFigures, true);
            ConvertFigures(mFigures);
        } else if (entries) {
            account->GetOperationFigures(mFigures, false);
            ConvertFigures(mFigures);
        } else {
            mFigures.clear();
        }
        WalkFigures(account, mFigures, mask, entries ? &mWalkEntries : nullptr);
    } catch (...) {
        if (!walking) {
            mWalking = false;
            mRecordNames.clear();
            mNamesAccount = nullptr;
            mTranslations.clear();
            mTranslationsAccount = nullptr;
        }
        throw;
    }
    if (!walking) {
        mWalking = false;
        mRecordNames.clear();
        mNamesAccount = nullptr;
        mTranslations.clear();
        mTranslationsAccount = nullptr;
    }
    mFigures.clear();
}

void ZEBUserTotaux::ComputeAccountForModule(ZEBGroupAccount* account, SInt16 module, bool)
{
    const ZEBTotauxMask part = PartOfModule(module);
    if (part != 0)
        ComputeAccount(account, part, module == kUserModuleBudget);
}

void ZEBUserTotaux::RecomputeFilters()
{
    // Counted from nothing, with the filters read again: recomputing never doubles.
    FreeFilters();
    Reset(kTotauxFilters);
    CPDialDialog progress(kProgressList, kProgressItem, 0, kProgressDelayTicks);
    const SInt16 count = mGroup.CountAccounts();
    // The sums of every account put into the part once.
    BeginWalks(kTotauxFilters);
    try {
        for (SInt16 i = 1; i <= count; ++i) {
            UserCompte entry;
            ZEBGroupAccount* account = CountingAccount(i, entry);
            if (!account || !entry.filters)
                continue;
            progress.SetProgress(int(i * 100 / count));
            ComputeAccountForModule(account, kUserModuleFilters, true);
        }
    } catch (...) {
        EndWalks();
        throw;
    }
    EndWalks();
    progress.SetProgress(100);
    Finish(kTotauxFilters);
}

void ZEBUserTotaux::ComputeSecondaryParts()
{
    const ZEBTotauxMask kept = mEnabled & ~ZEBTotauxMask(kTotauxTresor);
    if (kept != 0) {
        Reset(kept);
        RecomputeParts(kept);
    }
}

void ZEBUserTotaux::SumCurveBases()
{
    MontantSet sum;
    const SInt16 count = mGroup.CountAccounts();
    for (SInt16 i = 1; i <= count; ++i) {
        UserCompte entry;
        ZEBGroupAccount* account = CountingAccount(i, entry);
        if (!account || !entry.tresor)
            continue;
        SetCurrentCurrency(account);
        const MontantSet report = account->GetReport();
        sum.prevu += Convert(report.prevu);
        sum.engage += Convert(report.engage);
        sum.pointe += Convert(report.pointe);
    }
    SetCurveBases(sum);
}

void ZEBUserTotaux::CollectCurveEntries(TresorEntries& out)
{
    if (mWalkEntriesReady && IsPartEnabled(kTotauxTresor)) {
        // The accounts just walked.
        mWalkEntriesReady = false;
        out.swap(mWalkEntries);
        return;
    }
    ZEBTotaux::CollectCurveEntries(out);
}

void ZEBUserTotaux::CollectEntries(std::vector<Entry>& out)
{
    out.clear();
    if (!IsPartEnabled(kTotauxTresor))
        return;
    const SInt16 count = mGroup.CountAccounts();
    for (SInt16 i = 1; i <= count; ++i) {
        UserCompte entry;
        ZEBGroupAccount* account = CountingAccount(i, entry);
        if (!account || !entry.tresor)
            continue;
        SetCurrentCurrency(account);
        account->GetOperationFigures(mFigures, false);
        for (const ZEBOperationFigures& f : mFigures)
            out.push_back({f.effective, Convert(f.amount), f.status});
    }
    mFigures.clear();
}

// --- Accounts opening, closing, included or not ---------------------------------------------

void ZEBUserTotaux::AccountOpened(ZEBGroupAccount* account)
{
    SInt16 position = 0;
    UserCompte entry;
    if (!account || mEnabled == 0 || !mGroup.FindAccountPosition(account, position) ||
        !mGroup.ReadAccountEntry(position, entry))
        return;
    CPBroadcaster* broadcaster = account->GetAccountBroadcaster();
    if (broadcaster && ListenedAccount(broadcaster))
        return;   // counted already
    const ZEBTotauxMask mask = EntryMask(entry) & mEnabled;
    if (mask != 0)
        ComputeAccount(account, mask, (mask & kTotauxBudget) != 0);
    Listen(account);
    Finish(mask);
}

void ZEBUserTotaux::AccountClosing(ZEBGroupAccount* account)
{
    SInt16 position = 0;
    if (!account || !mGroup.FindAccountPosition(account, position))
        return;
    UserCompte entry;
    const ZEBTotauxMask mask = mGroup.ReadAccountEntry(position, entry) ? EntryMask(entry) & mEnabled : 0;
    StopListening(account);
    if (mask == 0)
        return;
    Reset(mask);
    RecomputeParts(mask);
}

void ZEBUserTotaux::ModuleFlagChanged(SInt16 position, SInt16 module, bool value)
{
    ZEBGroupAccount* account = nullptr;
    if (!mGroup.FindOpenAccount(position, account, false) || !account || account->IsClosing())
        return;
    const ZEBTotauxMask part = PartOfModule(module) & mEnabled;
    if (part == 0)
        return;
    if (value) {
        ComputeAccountForModule(account, module, false);
        Listen(account);
        Finish(part);
        return;
    }
    StopListening(account);
    Reset(part);
    RecomputeParts(part);
}

// --- Messages ------------------------------------------------------------------------------------

void ZEBUserTotaux::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    // Whatever changed, the entries of a walk under way are walked again.
    mCollectEntries = false;
    mWalkEntriesReady = false;
    mWalkEntries.Clear();
    if (kind == kAccountMessage) {
        Listened* listened = FindListened(broadcaster);
        if (!listened)
            return;
        ZEBGroupAccount* account = listened->account;
        switch (code) {
        case kAccountReportChanged:
            if (IsPartEnabled(kTotauxTresor))
                SumCurveBases();
            return;
        case kAccountCurrencySet:
            ResetAll();
            RecomputeAll();
            return;
        case kAccountBeginChanges:
            ++listened->batchDepth;
            return;
        case kAccountEndChanges:
            if (listened->batchDepth > 0 && --listened->batchDepth == 0 && listened->changedInBatch) {
                listened->changedInBatch = false;
                if (listened->securitiesInBatch) {
                    listened->securitiesInBatch = false;
                    Broadcast(kTotauxSecuritiesChanged);
                }
                Broadcast(kTotauxChanged);
            }
            return;
        default:
            break;
        }
        if (code < kAccountOperationAdded || code > kAccountSousOperationDeleted || !param)
            return;
        SInt16 position = 0;
        UserCompte entry;
        if (!mGroup.FindAccountPosition(account, position) || !mGroup.ReadAccountEntry(position, entry))
            return;
        const ZEBTotauxMask mask = EntryMask(entry) & mEnabled;
        if (mask == 0)
            return;
        SetCurrentCurrency(account);
        switch (code) {
        case kAccountOperationAdded:
            OperationAdded(account, static_cast<const ZEBCompteOperationMessage*>(param)->operation, mask);
            break;
        case kAccountOperationModified: {
            const auto* m = static_cast<const ZEBCompteOperationChangeMessage*>(param);
            OperationModified(account, m->before, m->after, mask);
            break;
        }
        case kAccountOperationDeleted:
            OperationRemoved(account, static_cast<const ZEBCompteOperationMessage*>(param)->operation, mask);
            break;
        case kAccountSousOperationAdded: {
            const auto* m = static_cast<const ZEBCompteSousOperationMessage*>(param);
            SubOperationAdded(account, m->operation, m->sousOperation, mask);
            break;
        }
        case kAccountSousOperationModified: {
            const auto* m = static_cast<const ZEBCompteSousOperationChangeMessage*>(param);
            SubOperationModified(account, m->operation, m->before, m->after, mask);
            break;
        }
        case kAccountSousOperationDeleted: {
            const auto* m = static_cast<const ZEBCompteSousOperationMessage*>(param);
            SubOperationRemoved(account, m->operation, m->sousOperation, mask);
            break;
        }
        default:
            break;
        }
        // One message per change, or one per batch of changes of the account.
        // The securities part follows the operations of the accounts it counts.
        const bool securities = (mask & kTotauxTitres) != 0;
        if (listened->batchDepth > 0) {
            listened->changedInBatch = true;
            listened->securitiesInBatch = listened->securitiesInBatch || securities;
        } else {
            if (securities)
                Broadcast(kTotauxSecuritiesChanged);
            Broadcast(kTotauxChanged);
        }
        return;
    }
    if (kind == kCPResourceSetMessage) {
        if (broadcaster == mDevises && broadcaster &&
            (code == kCPResourceSetWritten || code == kCPResourceSetRenamed || code == kCPResourceSetRemoved)) {
            ResetAll();
            RecomputeAll();
        } else if (broadcaster == mCategories && broadcaster &&
                   (code == kCPResourceSetAdded || code == kCPResourceSetRenamed || code == kCPResourceSetRemoved)) {
            // The names that match the accounts' categories changed.
            mPosteOfCategory.clear();
            const ZEBTotauxMask kept = mEnabled & (kTotauxCategories | kTotauxBudget);
            if (kept != 0) {
                Reset(kept);
                RecomputeParts(kept);
            }
        } else if (broadcaster == mFilters && broadcaster && code != kCPResourceSetBeginChanges &&
                   code != kCPResourceSetEndChanges && code != kCPResourceSetWillRemove) {
            // A filter added, changed, renamed or removed.
            FreeFilters();
            if (IsPartEnabled(kTotauxFilters)) {
                Reset(kTotauxFilters);
                RecomputeParts(kTotauxFilters);
            }
        } else if (broadcaster == mPostes && broadcaster &&
                   (code == kCPResourceSetAdded || code == kCPResourceSetRemoved || code == kCPResourceSetMoved ||
                    code == kCPResourceSetRebuilt || code == kCPResourceSetSorted)) {
            // Categories placed under other budget items.
            RecomputePostes();
        }
        return;
    }
    if (kind == kZEBUserMessage) {
        switch (code) {
        case kUserAccountOpened:
            AccountOpened(static_cast<ZEBGroupAccount*>(param));
            break;
        case kUserAccountClosing:
            AccountClosing(static_cast<ZEBGroupAccount*>(param));
            break;
        case kUserModuleFlagChanged:
            if (param) {
                const auto* m = static_cast<const ZEBUserModuleFlagMessage*>(param);
                ModuleFlagChanged(m->position, m->module, m->value != 0);
            }
            break;
        case kUserClosing:
            Detach();
            break;
        default:
            break;
        }
    }
}
