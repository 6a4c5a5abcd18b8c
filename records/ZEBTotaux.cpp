#include "records/ZEBTotaux.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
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

// Sorted by date, ties kept in their order: the order std::stable_sort gives, by
// counting passes over the date's digits of 11 bits (a digit all dates share is
// passed over).
template <class T>
void StableSortByDate(std::vector<T>& items)
{
    const auto earlier = [](const T& a, const T& b) { return a.date < b.date; };
    if (std::is_sorted(items.begin(), items.end(), earlier))
        return;
    if (items.size() < 256) {
        std::stable_sort(items.begin(), items.end(), earlier);
        return;
    }
    std::vector<T> sorted(items.size());
    std::vector<UInt32> starts(1u << 11);
    for (int shift : {0, 11, 22}) {
        std::fill(starts.begin(), starts.end(), 0);
        for (const T& e : items)
            ++starts[(UInt32(e.date) >> shift) & 0x7FF];
        if (starts[(UInt32(items.front().date) >> shift) & 0x7FF] == items.size())
            continue;
        UInt32 at = 0;
        for (UInt32& s : starts) {
            const UInt32 n = s;
            s = at;
            at += n;
        }
        for (const T& e : items)
            sorted[starts[(UInt32(e.date) >> shift) & 0x7FF]++] = e;
        items.swap(sorted);
    }
}

} // namespace

// --- TresorCumul ------------------------------------------------------------------------

void TresorCumul::Build(std::vector<Item> entries)
{
    StableSortByDate(entries);
    Days days;
    Builder builder(*this, days);
    for (const Item& e : entries)
        builder.Add(e.date, e.cumul);
}

namespace {

UInt32 YearMonthDay(CPDate date) { return UInt32(CPGetYear(date)) << 16 | CPGetMonth(date) << 8 | CPGetDay(date); }

} // namespace

const TresorCumul::Days::Day& TresorCumul::Days::Of(CPDate date)
{
    if (mKnown && mLast.date == date)
        return mLast;
    mLast.date = date;
    mLast.ymd = YearMonthDay(date);
    mLast.noon = DayOf(date);
    mLast.noonYmd = mLast.noon == date ? mLast.ymd : YearMonthDay(mLast.noon);
    mKnown = true;
    return mLast;
}

TresorCumul::Builder::Builder(TresorCumul& curve, Days& days) : mItems(curve.mItems), mDays(days) { mItems.clear(); }

// An entry on the last item's day (CPSameDate) adds to it; any other starts an item.
void TresorCumul::Builder::Add(CPDate date, double amount)
{
    mRunning += amount;
    if (!mItems.empty() && ((mLastKnown && mLastDate == date) || mItems.back().date == date ||
                            mDays.Of(date).ymd == mItemYmd)) {
        mItems.back().cumul = mRunning;
        mLastDate = date;
        mLastKnown = true;
        return;
    }
    const Days::Day& day = mDays.Of(date);
    mItems.push_back({day.noon, mRunning});
    mItemYmd = day.noonYmd;
    mLastDate = date;
    mLastKnown = day.noon == date || day.noonYmd == day.ymd;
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
    StableSortByDate(entries);
    // Each curve takes its entries in that order, as Build would.
    TresorCumul::Days days;
    TresorCumul::Builder bank(mCurves[0], days), real(mCurves[1], days), final(mCurves[2], days);
    for (const Entry& e : entries) {
        if (e.status > kOpPointe)
            continue;
        final.Add(e.date, e.amount);
        if (e.status >= kOpEngage)
            real.Add(e.date, e.amount);
        if (e.status == kOpPointe)
            bank.Add(e.date, e.amount);
    }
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

void ZEBTotaux::BeginWalkSums(ZEBTotauxMask mask)
{
    mWalkSums = true;
    // The months and years of the days met stay known from walk to walk in one zone.
    const char* tz = std::getenv("TZ");
    const std::string zone = tz ? tz : "";
    if (mWalkDays.empty() || zone != mWalkDaysZone || (tz != nullptr) != mWalkDaysZoneSet) {
        mWalkDays.assign(4096, WalkDay{0, 0, 0});
        mWalkDaysZone = zone;
        mWalkDaysZoneSet = tz != nullptr;
    }
    // The totals the walk adds to, taken in one pass over each part it counts in.
    std::map<ZEBTotauxKey, double>* parts[3] = {&mCategories, &mPostes, &mFilters};
    const ZEBTotauxMask partMasks[3] = {kTotauxCategories, kTotauxBudget, kTotauxFilters};
    for (int i = 0; i < 3; ++i) {
        mWalkLoaded[i] = (mask & partMasks[i]) != 0;
        if (!mWalkLoaded[i])
            continue;
        for (auto it = parts[i]->begin(); it != parts[i]->end(); ++it) {
            WalkTable::Slot* slot = mWalkSumsOf[i].FindOrAdd(WalkTable::Pack(it->first)).first;
            slot->value = it->second;
            slot->present = true;
            slot->held = true;
            slot->node = it;
        }
    }
}

ZEBTotauxKey ZEBTotaux::WalkTable::Unpack(UInt64 key)
{
    return ZEBTotauxKey{ResID(UInt16(UInt16(key >> 40) ^ 0x8000u)), SInt16(UInt16(UInt16(key >> 24) ^ 0x8000u)),
                        UInt8(key >> 16), UInt8(key >> 8), UInt8(key)};
}

std::pair<ZEBTotaux::WalkTable::Slot*, bool> ZEBTotaux::WalkTable::FindOrAdd(UInt64 key)
{
    if ((mCount + 1) * 2 > mSlots.size())
        Grow();
    const size_t mask = mSlots.size() - 1;
    for (size_t i = size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;; i = (i + 1) & mask) {
        Slot& slot = mSlots[i];
        if (slot.key == key)
            return {&slot, false};
        if (slot.key == kEmpty) {
            slot = {key, 0.0, false, false, {}};
            ++mCount;
            return {&slot, true};
        }
    }
}

void ZEBTotaux::WalkTable::Grow()
{
    std::vector<Slot> old = std::move(mSlots);
    mSlots.assign(std::max<size_t>(1024, old.size() * 2), Slot{kEmpty, 0.0, false, false, {}});
    mCount = 0;
    for (const Slot& s : old)
        if (s.key != kEmpty)
            *FindOrAdd(s.key).first = s;
}

void ZEBTotaux::EndWalkSums()
{
    if (!mWalkSums)
        return;
    mWalkSums = false;
    std::map<ZEBTotauxKey, double>* parts[3] = {&mCategories, &mPostes, &mFilters};
    for (int i = 0; i < 3; ++i) {
        std::map<ZEBTotauxKey, double>& part = *parts[i];
        mWalkSumsOf[i].TakeAll([&](const WalkTable::Slot& s) {
            if (s.held && s.present)
                s.node->second = s.value;
            else if (s.held)
                part.erase(s.node);
            else if (s.present)
                part.emplace(WalkTable::Unpack(s.key), s.value);
        });
    }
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
        auto [slot, added] = mWalkSumsOf[i].FindOrAdd(WalkTable::Pack(key));
        if (added && !mWalkLoaded[i]) {
            const auto held = part.find(key);
            if (held != part.end()) {
                slot->value = held->second;
                slot->present = true;
                slot->held = true;
                slot->node = held;
            }
        }
        const double value = (slot->present ? slot->value : 0.0) + amount;
        slot->value = value;
        slot->present = !(value > -1e-9 && value < 1e-9);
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

void ZEBTotaux::WalkCounting(Source account, ZEBTotauxMask mask, const std::function<void(ZEBTotauxMask)>& count)
{
    const ZEBTotauxMask kept = mask & (kTotauxCategories | kTotauxBudget);
    if (kept != 0 && count) {
        BeginWalkSums(kept);
        try {
            count(kept);
        } catch (...) {
            mCountingSide = -1;
            EndWalkSums();
            throw;
        }
        EndWalkSums();
    }
    if (mask & kTotauxTresor)
        InvalidateCurves();
    Broadcast(kTotauxRecomputed, account);
}

void ZEBTotaux::WalkOperations(Source account, const ZEBTotauxOperationWalk& walk, ZEBTotauxMask mask)
{
    WalkCounting(account, mask, !walk ? std::function<void(ZEBTotauxMask)>() : [&](ZEBTotauxMask kept) {
        walk([&](const Operation& op, const std::vector<SousOperation>& sops) {
            if (op.header.deleted)
                return;
            CountOperation(account, op, 1, kept);
            for (const SousOperation& sop : sops)
                CountSubOperation(account, op, sop, 1, kept);
        });
    });
}

void ZEBTotaux::WalkFigures(Source account, const ZEBOperationFiguresList& figures, ZEBTotauxMask mask)
{
    // As WalkOperations counts each operation's own share, then each sub-operation
    // under its category with the operation's date and status. The figures are summed
    // first by category, month, status and side, so each sum is counted once.
    struct Sum {
        UInt64 key;
        double amount;
    };
    std::vector<Sum> sums;
    std::vector<UInt32> index(1024, 0);   // 0: empty, else position in sums + 1
    const auto keyOf = [](ResID category, SInt16 year, UInt8 month, UInt8 status, UInt8 side) {
        return UInt64(UInt16(category)) << 40 | UInt64(UInt16(year)) << 24 | UInt64(month) << 16 |
               UInt64(status) << 8 | side;
    };
    const auto place = [&](UInt64 key) -> UInt32& {
        const size_t mask = index.size() - 1;
        for (size_t i = size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;; i = (i + 1) & mask)
            if (index[i] == 0 || sums[index[i] - 1].key == key)
                return index[i];
    };
    // Inside the walk, where the months of the days met are remembered.
    WalkCounting(account, mask, [&](ZEBTotauxMask kept) {
        for (const ZEBOperationFigures& f : figures) {
            const double amount = !f.sub && f.subCount > 0 ? f.amount - f.subAmount : f.amount;
            if (amount == 0)
                continue;
            UInt8 month = 0;
            SInt16 year = 0;
            MonthAndYear(f.date, month, year);
            const UInt64 key = keyOf(f.category, year, month, f.status, UInt8(amount >= 0 ? 1 : 0));
            UInt32& at = place(key);
            if (at != 0) {
                sums[at - 1].amount += amount;
                continue;
            }
            sums.push_back({key, amount});
            at = UInt32(sums.size());
            if (sums.size() * 2 > index.size()) {
                std::fill(index.begin(), index.end(), 0);
                index.resize(index.size() * 2, 0);
                for (UInt32 i = 0; i < sums.size(); ++i)
                    place(sums[i].key) = i + 1;
            }
        }
        for (const Sum& sum : sums) {
            const ResID category = ResID(UInt16(sum.key >> 40));
            const SInt16 year = SInt16(UInt16(sum.key >> 24));
            const UInt8 month = UInt8(sum.key >> 16);
            const UInt8 status = UInt8(sum.key >> 8);
            mCountingSide = SInt8(sum.key & 1);
            if (kept & kTotauxCategories)
                AddToCategory(account, status, category, month, year, sum.amount);
            if (kept & kTotauxBudget)
                AddToPoste(account, status, category, month, year, sum.amount);
            mCountingSide = -1;
        }
    });
}

void ZEBTotaux::Finish(ZEBTotauxMask mask)
{
    if ((mask & kTotauxTresor) && IsPartEnabled(kTotauxTresor))
        ComputeCurves();
    if ((mask & kTotauxTitres) && IsPartEnabled(kTotauxTitres))
        Broadcast(kTotauxSecuritiesChanged);
    Broadcast(kTotauxChanged);
}
