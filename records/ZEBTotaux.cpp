#include "records/ZEBTotaux.h"

#include <algorithm>
#include <climits>
#include <map>

#include "core/CPDate.h"

namespace {

// The date at noon of its day (0 stays 0).
CPDate DayOf(CPDate date)
{
    if (date == 0)
        return 0;
    return CPMakeDate(SInt16(CPGetDay(date)), SInt16(CPGetMonth(date)), SInt16(CPGetYear(date)));
}

} // namespace

// --- TresorCumul ------------------------------------------------------------------------

void TresorCumul::Build(std::vector<Item> entries)
{
    auto earlier = [](const Item& a, const Item& b) { return a.date < b.date; };
    if (!std::is_sorted(entries.begin(), entries.end(), earlier))
        std::stable_sort(entries.begin(), entries.end(), earlier);
    mItems.clear();
    double running = 0;
    for (const Item& e : entries) {
        running += e.cumul;
        if (!mItems.empty() && (mItems.back().date == e.date || CPSameDate(mItems.back().date, e.date, false))) {
            mItems.back().cumul = running;
            continue;
        }
        mItems.push_back({DayOf(e.date), running});
    }
}

UInt32 TresorCumul::FindDate(CPDate date) const
{
    const CPDate day = DayOf(date);
    auto it = std::upper_bound(mItems.begin(), mItems.end(), day,
                               [](CPDate d, const Item& item) { return d < item.date; });
    return UInt32(it - mItems.begin());
}

bool TresorCumul::GetDateAt(UInt32 index, CPDate& out) const
{
    if (index < 1 || index > mItems.size())
        return false;
    out = mItems[index - 1].date;
    return true;
}

bool TresorCumul::GetBalanceAt(UInt32 index, double& out) const
{
    if (index > mItems.size())
        return false;
    out = index == 0 ? mBase : mBase + mItems[index - 1].cumul;
    return true;
}

double TresorCumul::GetBalanceAtDate(CPDate date) const
{
    double balance = mBase;
    GetBalanceAt(FindDate(date), balance);
    return balance;
}

// --- ZEBTotaux --------------------------------------------------------------------------

ZEBTotaux::~ZEBTotaux() = default;

void ZEBTotaux::ResetAll()
{
    for (TresorCumul& c : mCurves)
        c.Clear();
    mCurvesComputed = false;
    mCategories.clear();
    mPostes.clear();
    mFilters.clear();
    ResetSecondaryParts();
    Broadcast(kTotauxReset);
}

void ZEBTotaux::RecomputeAll()
{
    ComputeCurves();
    ComputeSecondaryParts();
    Broadcast(kTotauxRecomputed);
}

void ZEBTotaux::SetCurveBases(const MontantSet& report)
{
    const double bank = report.pointe;
    const double real = bank + report.engage;
    mCurves[0].SetBase(bank);
    mCurves[1].SetBase(real);
    mCurves[2].SetBase(real + report.prevu);
    Broadcast(kTotauxBasesSet);
}

void ZEBTotaux::EnsureCurves()
{
    if (!mCurvesComputed)
        ComputeCurves();
}

const TresorCumul& ZEBTotaux::GetBankCurve()
{
    EnsureCurves();
    return mCurves[0];
}

const TresorCumul& ZEBTotaux::GetRealCurve()
{
    EnsureCurves();
    return mCurves[1];
}

const TresorCumul& ZEBTotaux::GetFinalCurve()
{
    EnsureCurves();
    return mCurves[2];
}

void ZEBTotaux::GetBalancesAtDate(CPDate date, double& final, double& real, double& bank)
{
    EnsureCurves();
    bank = mCurves[0].GetBalanceAtDate(date);
    real = mCurves[1].GetBalanceAtDate(date);
    final = mCurves[2].GetBalanceAtDate(date);
}

void ZEBTotaux::ComputeCurves()
{
    std::vector<Entry> entries;
    CollectEntries(entries);
    // Sorted once by date (ties in their order): each curve takes its entries in order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.date < b.date; });
    std::vector<TresorCumul::Item> bank, real, final;
    for (const Entry& e : entries) {
        if (e.status > kOpPointe)
            continue;
        final.push_back({e.date, e.amount});
        if (e.status >= kOpEngage)
            real.push_back({e.date, e.amount});
        if (e.status == kOpPointe)
            bank.push_back({e.date, e.amount});
    }
    mCurves[0].Build(std::move(bank));
    mCurves[1].Build(std::move(real));
    mCurves[2].Build(std::move(final));
    mCurvesComputed = true;
}

// --- Kept parts -------------------------------------------------------------------------

void ZEBTotaux::EnablePart(ZEBTotauxMask part)
{
    mEnabled |= part;
    Reset(part);
}

void ZEBTotaux::Reset(ZEBTotauxMask mask)
{
    if (mask & kTotauxCategories)
        mCategories.clear();
    if (mask & kTotauxBudget)
        mPostes.clear();
    if (mask & kTotauxFilters)
        mFilters.clear();
    if (mask & kTotauxTresor)
        InvalidateCurves();
}

void ZEBTotaux::BeginWalkSums()
{
    mWalkSums = true;
    mWalkDays.assign(4096, WalkDay{0, 0, 0});
}

void ZEBTotaux::EndWalkSums()
{
    if (!mWalkSums)
        return;
    mWalkSums = false;
    std::map<ZEBTotauxKey, double>* parts[3] = {&mCategories, &mPostes, &mFilters};
    for (int i = 0; i < 3; ++i) {
        for (const auto& [key, sum] : mWalkSumsOf[i]) {
            if (sum.present)
                parts[i]->insert_or_assign(key, sum.value);
            else
                parts[i]->erase(key);
        }
        mWalkSumsOf[i].clear();
    }
    mWalkDays.clear();
}

void ZEBTotaux::MonthAndYear(CPDate date, UInt8& month, SInt16& year)
{
    WalkDay* day = mWalkSums && date != 0 ? &mWalkDays[(date / 86400) & 4095] : nullptr;
    if (day && day->date == date) {
        month = day->month;
        year = day->year;
        return;
    }
    month = UInt8(CPGetMonth(date));
    year = SInt16(CPGetYear(date));
    if (day)
        *day = {date, month, year};
}

void ZEBTotaux::Add(std::map<ZEBTotauxKey, double>& part, const ZEBTotauxKey& key, double amount)
{
    if (mWalkSums) {
        const int i = &part == &mCategories ? 0 : &part == &mPostes ? 1 : 2;
        auto [it, added] = mWalkSumsOf[i].try_emplace(key, WalkSum{0.0, false});
        if (added) {
            const auto held = part.find(key);
            if (held != part.end())
                it->second = {held->second, true};
        }
        const double value = (it->second.present ? it->second.value : 0.0) + amount;
        it->second = {value, !(value > -1e-9 && value < 1e-9)};
        return;
    }
    auto it = part.try_emplace(key, 0.0).first;
    it->second += amount;
    // A total brought back to nothing goes, so that removals leave no trace.
    if (it->second > -1e-9 && it->second < 1e-9)
        part.erase(it);
}

double ZEBTotaux::Find(const std::map<ZEBTotauxKey, double>& part, const ZEBTotauxKey& key)
{
    auto it = part.find(key);
    return it == part.end() ? 0.0 : it->second;
}

double ZEBTotaux::Sum(const std::map<ZEBTotauxKey, double>& part, ResID id, UInt8 side)
{
    double sum = 0;
    for (auto it = part.lower_bound(ZEBTotauxKey{id, SHRT_MIN, 0, 0, 0}); it != part.end() && it->first.id == id; ++it)
        if (it->first.side == side)
            sum += it->second;
    return sum;
}

ExtMontantSet ZEBTotaux::Month(const std::map<ZEBTotauxKey, double>& part, ResID id, UInt8 month, SInt16 year)
{
    ExtMontantSet out;
    for (auto it = part.lower_bound(ZEBTotauxKey{id, year, month, 0, 0});
         it != part.end() && it->first.id == id && it->first.year == year && it->first.month == month; ++it)
        out.AddByStatus(OpStatus(it->first.status), it->first.side == 1, it->second);
    return out;
}

void ZEBTotaux::AddToCategory(Source, UInt8 status, ResID category, UInt8 month, SInt16 year, double amount)
{
    if (amount == 0 || !IsPartEnabled(kTotauxCategories))
        return;
    // The side is the one of the operation's sign, kept when a removal counts back.
    Add(mCategories, {category, year, month, status, SideOf(amount)}, amount);
}

void ZEBTotaux::AddToPoste(Source, UInt8 status, ResID category, UInt8 month, SInt16 year, double amount)
{
    if (amount == 0 || category == 0 || !IsPartEnabled(kTotauxBudget))
        return;
    Add(mPostes, {category, year, month, status, SideOf(amount)}, amount);
}

void ZEBTotaux::AddToFilter(Source, UInt8 status, ResID filter, UInt8 month, SInt16 year, double amount)
{
    if (amount == 0 || !IsPartEnabled(kTotauxFilters))
        return;
    Add(mFilters, {filter, year, month, status, SideOf(amount)}, amount);
}

UInt8 ZEBTotaux::SideOf(double amount) const
{
    if (mCountingSide >= 0)
        return UInt8(mCountingSide);
    return amount >= 0 ? 1 : 0;
}

void ZEBTotaux::Count(Source account, const Operation& op, ResID category, double amount, ZEBTotauxMask mask)
{
    if (amount == 0 || op.header.deleted)
        return;
    UInt8 month = 0;
    SInt16 year = 0;
    MonthAndYear(op.date, month, year);
    if (mask & kTotauxCategories)
        AddToCategory(account, op.status, category, month, year, amount);
    if (mask & kTotauxBudget)
        AddToPoste(account, op.status, category, month, year, amount);
}

void ZEBTotaux::CountInFilter(Source account, const Operation& op, ResID filter, double amount, double sign)
{
    if (amount == 0)
        return;
    mCountingSide = SInt8(amount >= 0 ? 1 : 0);
    AddToFilter(account, op.status, filter, UInt8(CPGetMonth(op.date)), SInt16(CPGetYear(op.date)), sign * amount);
    mCountingSide = -1;
}

void ZEBTotaux::CountOperation(Source account, const Operation& op, double sign, ZEBTotauxMask mask)
{
    const double own = op.sousOpsNbr > 0 ? double(op.montant) - double(op.montantSousOp) : double(op.montant);
    mCountingSide = SInt8(own >= 0 ? 1 : 0);
    Count(account, op, op.categorie, sign * own, mask);
    mCountingSide = -1;
    if (mask & kTotauxTresor)
        InvalidateCurves();
}

void ZEBTotaux::CountSubOperation(Source account, const Operation& op, const SousOperation& sop, double sign,
                                  ZEBTotauxMask mask)
{
    if (sop.header.deleted && sign > 0)
        return;
    Operation live = op;
    live.header.deleted = false;
    mCountingSide = SInt8(double(sop.montant) >= 0 ? 1 : 0);
    Count(account, live, sop.categorie, sign * double(sop.montant), mask);
    mCountingSide = -1;
}

void ZEBTotaux::OperationAdded(Source account, const Operation& op, ZEBTotauxMask mask)
{
    CountOperation(account, op, 1, mask);
}

void ZEBTotaux::OperationModified(Source account, const Operation& before, const Operation& after, ZEBTotauxMask mask)
{
    CountOperation(account, before, -1, mask);
    CountOperation(account, after, 1, mask);
}

void ZEBTotaux::OperationRemoved(Source account, const Operation& op, ZEBTotauxMask mask)
{
    Operation live = op;
    live.header.deleted = false;
    CountOperation(account, live, -1, mask);
}

// A sub-operation's change also moves what its operation leaves under its own
// category: the operation's share is counted out as it was and in as it is.
void ZEBTotaux::SubOperationAdded(Source account, const Operation& op, const SousOperation& sop, ZEBTotauxMask mask)
{
    Operation before = op;   // the message holds the operation after the addition
    before.montantSousOp = double(op.montantSousOp) - double(sop.montant);
    before.sousOpsNbr = SInt16(op.sousOpsNbr - 1);
    CountOperation(account, before, -1, mask);
    CountOperation(account, op, 1, mask);
    CountSubOperation(account, op, sop, 1, mask);
}

void ZEBTotaux::SubOperationModified(Source account, const Operation& op, const SousOperation& before,
                                     const SousOperation& after, ZEBTotauxMask mask)
{
    Operation now = op;   // the message holds the operation before the change
    now.montantSousOp = double(op.montantSousOp) - double(before.montant) + double(after.montant);
    CountOperation(account, op, -1, mask);
    CountOperation(account, now, 1, mask);
    SousOperation old = before;
    old.header.deleted = false;
    CountSubOperation(account, op, old, -1, mask);
    CountSubOperation(account, op, after, 1, mask);
}

void ZEBTotaux::SubOperationRemoved(Source account, const Operation& op, const SousOperation& sop, ZEBTotauxMask mask)
{
    Operation before = op;   // the message holds the operation after the removal
    before.montantSousOp = double(op.montantSousOp) + double(sop.montant);
    before.sousOpsNbr = SInt16(op.sousOpsNbr + 1);
    CountOperation(account, before, -1, mask);
    CountOperation(account, op, 1, mask);
    SousOperation old = sop;
    old.header.deleted = false;
    CountSubOperation(account, op, old, -1, mask);
}

void ZEBTotaux::Compute(ZEBTotauxMask mask)
{
    if (mask & kTotauxTresor)
        SumCurveBases();
}

void ZEBTotaux::WalkOperations(Source account, const ZEBTotauxOperationWalk& walk, ZEBTotauxMask mask)
{
    const ZEBTotauxMask kept = mask & (kTotauxCategories | kTotauxBudget);
    if (kept != 0 && walk) {
        BeginWalkSums();
        try {
            walk([&](const Operation& op, const std::vector<SousOperation>& sops) {
                if (op.header.deleted)
                    return;
                CountOperation(account, op, 1, kept);
                for (const SousOperation& sop : sops)
                    CountSubOperation(account, op, sop, 1, kept);
            });
        } catch (...) {
            EndWalkSums();
            throw;
        }
        EndWalkSums();
    }
    if (mask & kTotauxTresor)
        InvalidateCurves();
    Broadcast(kTotauxRecomputed, account);
}

void ZEBTotaux::Finish(ZEBTotauxMask mask)
{
    if ((mask & kTotauxTresor) && IsPartEnabled(kTotauxTresor))
        ComputeCurves();
    if ((mask & kTotauxTitres) && IsPartEnabled(kTotauxTitres))
        Broadcast(kTotauxSecuritiesChanged);
    Broadcast(kTotauxChanged);
}
