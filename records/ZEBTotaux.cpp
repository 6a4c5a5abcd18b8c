#include "records/ZEBTotaux.h"

#include <algorithm>
#include <climits>
#include <cstring>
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
void TresorCumul::Builder::Add(const Days::Day& day, double amount)
{
    const CPDate date = day.date;
    mRunning += amount;
    if (!mItems.empty() && ((mLastKnown && mLastDate == date) || mItems.back().date == date || day.ymd == mItemYmd)) {
        mItems.back().cumul = mRunning;
        mLastDate = date;
        mLastKnown = true;
        return;
    }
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

// --- TresorEntries ----------------------------------------------------------------------

void TresorEntries::Clear()
{
    if (!mDays.empty()) {
        std::fill(mIndex.begin(), mIndex.end(), 0);
        std::fill(mRecent.begin(), mRecent.end(), 0);
    }
    mDays.clear();
    mOrder.clear();
    mLast = 0;
    mExact = true;
}

TresorEntries::Day* TresorEntries::Find(CPDate date)
{
    if (mIndex.empty())
        return nullptr;
    const size_t mask = mIndex.size() - 1;
    for (size_t i = size_t((UInt64(date) * 0x9E3779B97F4A7C15ull) >> 32) & mask;; i = (i + 1) & mask) {
        const UInt32 at = mIndex[i];
        if (at == 0)
            return nullptr;
        if (mDays[at - 1].date == date)
            return &mDays[at - 1];
    }
}

bool TresorEntries::Change(CPDate date, double amount, UInt8 status, int sign)
{
    if (status > kOpPointe)
        return true;
    if (!mExact)
        return false;
    Day* day = sign < 0 ? Find(date) : &Place(date);
    if (!day || (sign < 0 && day->counts[status] == 0))
        return false;
    __int128 sum = day->exact[status];
    if (!AddExact(sum, amount, sign))
        return false;
    day->exact[status] = sum;
    day->sums[status] += sign < 0 ? -amount : amount;
    day->counts[status] = sign < 0 ? day->counts[status] - 1 : day->counts[status] + 1;
    day->statuses = UInt8((day->counts[0] ? 1 : 0) | (day->counts[1] ? 2 : 0) | (day->counts[2] ? 4 : 0));
    return true;
}

TresorEntries::Day& TresorEntries::Place(CPDate date)
{
    // The dates met of late, by their day, before the table.
    if (mRecent.empty())
        mRecent.assign(4096, 0);
    UInt32& recent = mRecent[(date / 86400) & 4095];
    if (recent != 0 && mDays[recent - 1].date == date) {
        mLast = recent - 1;
        return mDays[mLast];
    }
    if ((mDays.size() + 1) * 2 > mIndex.size())
        Grow();
    const size_t mask = mIndex.size() - 1;
    for (size_t i = size_t((UInt64(date) * 0x9E3779B97F4A7C15ull) >> 32) & mask;; i = (i + 1) & mask) {
        const UInt32 at = mIndex[i];
        if (at == 0) {
            Day& day = mDays.emplace_back();
            day.date = date;
            mOrder.clear();
            mIndex[i] = recent = UInt32(mDays.size());
            mLast = mDays.size() - 1;
            return day;
        }
        if (mDays[at - 1].date == date) {
            recent = at;
            mLast = at - 1;
            return mDays[mLast];
        }
    }
}

void TresorEntries::Grow()
{
    mIndex.assign(std::max<size_t>(8192, mIndex.size() * 2), 0);
    const size_t mask = mIndex.size() - 1;
    for (size_t d = 0; d < mDays.size(); ++d) {
        size_t i = size_t((UInt64(mDays[d].date) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (mIndex[i] != 0)
            i = (i + 1) & mask;
        mIndex[i] = UInt32(d + 1);
    }
}

// Each date once, in order: the sums of its entries added as the entries would be.
void TresorEntries::BuildCurves(TresorCumul& bank, TresorCumul& real, TresorCumul& final)
{
    if (mOrder.size() != mDays.size()) {
        mOrder.resize(mDays.size());
        for (size_t d = 0; d < mDays.size(); ++d)
            mOrder[d] = UInt32(d);
        std::sort(mOrder.begin(), mOrder.end(), [&](UInt32 a, UInt32 b) { return mDays[a].date < mDays[b].date; });
    }
    TresorCumul::Days days;
    TresorCumul::Builder toBank(bank, days), toReal(real, days), toFinal(final, days);
    constexpr UInt8 kCommitted = 1u << kOpEngage | 1u << kOpPointe;
    for (UInt32 at : mOrder) {
        Day& d = mDays[at];
        if (d.statuses == 0)
            continue;   // every entry of the date taken out again
        if (!d.dayKnown) {
            d.day = days.Of(d.date);
            d.dayKnown = true;
        }
        double sums[3];
        for (int k = 0; k < 3; ++k)
            sums[k] = !mExact ? d.sums[k] : d.counts[k] ? double(d.exact[k]) * 0x1p-64 : 0.0;
        const double committed = sums[kOpEngage] + sums[kOpPointe];
        toFinal.Add(d.day, sums[kOpPrevu] + committed);
        if (d.statuses & kCommitted)
            toReal.Add(d.day, committed);
        if (d.statuses & 1u << kOpPointe)
            toBank.Add(d.day, sums[kOpPointe]);
    }
}

// --- ZEBTotaux --------------------------------------------------------------------------

ZEBTotaux::~ZEBTotaux() = default;

void ZEBTotaux::ResetAll()
{
    EndWalks();   // no sums of a walk outlive the totals they add to
    for (TresorCumul& c : mCurves)
        c.Clear();
    InvalidateCurves();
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
    if (!mCurvesComputed) {
        ComputeCurves();
    } else if (mCurvesStale) {
        mCurvesStale = false;
        mCurveEntries.BuildCurves(mCurves[0], mCurves[1], mCurves[2]);
    }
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
    mCurveEntries.Clear();
    CollectCurveEntries(mCurveEntries);
    mCurveEntries.BuildCurves(mCurves[0], mCurves[1], mCurves[2]);
    mCurveEntriesKept = KeepsCurveEntries() && mCurveEntries.IsExact();
    if (!mCurveEntriesKept)
        mCurveEntries.Clear();
    mCurvesStale = false;
    mCurvesComputed = true;
}

void ZEBTotaux::CountCurveEntry(const Operation& op, int sign)
{
    // Those the walks give: live operations that have a number.
    if (op.header.deleted)
        return;
    if (!mCurvesComputed || !mCurveEntriesKept || op.header.dataID == 0 ||
        !mCurveEntries.Change(Operation::EffectiveDate(op), double(op.montant), UInt8(op.status), sign)) {
        InvalidateCurves();
        return;
    }
    mCurvesStale = true;
}

void ZEBTotaux::CollectCurveEntries(TresorEntries& out)
{
    std::vector<Entry> entries;
    CollectEntries(entries);
    for (const Entry& e : entries)
        out.Add(e.date, e.amount, e.status);
}

// --- Kept parts -------------------------------------------------------------------------

void ZEBTotaux::EnablePart(ZEBTotauxMask part)
{
    mEnabled |= part;
    Reset(part);
}

void ZEBTotaux::Reset(ZEBTotauxMask mask)
{
    EndWalks();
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
    mWalkDays.Prepare();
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
    FlushFilterGrid();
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

void ZEBTotaux::KeyMonth(CPDate date, UInt8 mois, UInt8& month, SInt16& year)
{
    MonthAndYear(date, month, year);
    if (!mAttributionMonth || mois < 1 || mois > 12 || month < 1 || month > 12)
        return;
    // As YearOfOperationMonth: the attribution month nearest the date's month.
    const int e = ((int(mois) - int(month) + 17) % 12 + 12) % 12 + int(month) - 5;
    if (e >= 13)
        ++year;
    else if (e <= 0)
        --year;
    month = mois;
}

void ZEBTotaux::EnsurePart(ZEBTotauxMask part)
{
    if (!IsPartEnabled(part))
        EnablePart(part);
}

ExtMontantSet ZEBTotaux::GetCatTotal(ResID category, SInt16 month, SInt16 year)
{
    EnsurePart(kTotauxCategories);
    if (month < 1 || month > 12)
        return {};
    return Month(mCategories, category, UInt8(month), year);
}

namespace {
// Each month from the start to the end included.
template <class Visit>
void ForEachMonth(SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear, Visit visit)
{
    const SInt32 first = SInt32(startYear) * 12 + startMonth - 1, last = SInt32(endYear) * 12 + endMonth - 1;
    for (SInt32 m = first; m <= last; ++m)
        visit(SInt16(m % 12 + 1), SInt16(m / 12));
}
} // namespace

namespace {
// One item per month of the range made by make (month, year, amounts) and their sum.
template <class Item, class Make>
void MonthItems(SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear, std::vector<Item>& out,
                ExtMontantSet& total, Make make)
{
    out.clear();
    total.Init();
    ForEachMonth(startMonth, startYear, endMonth, endYear, [&](SInt16 month, SInt16 year) {
        out.push_back(make(month, year));
        total = ExtMontantSet::Sum(total, out.back().montants);
    });
}
} // namespace

void ZEBTotaux::GetCatTotals(ResID category, SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                             std::vector<CatTotalItem>& out, ExtMontantSet& total)
{
    EnsurePart(kTotauxCategories);
    MonthItems(startMonth, startYear, endMonth, endYear, out, total, [&](SInt16 month, SInt16 year) {
        return CatTotalItem{month, year, category, Month(mCategories, category, UInt8(month), year)};
    });
}

void ZEBTotaux::GetFilterTotals(ResID filter, SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                                std::vector<FiltreTotalItem>& out, ExtMontantSet& total)
{
    EnsurePart(kTotauxFilters);
    MonthItems(startMonth, startYear, endMonth, endYear, out, total, [&](SInt16 month, SInt16 year) {
        return FiltreTotalItem{month, year, Month(mFilters, filter, UInt8(month), year)};
    });
}

void ZEBTotaux::GetPosteTotal(ResID item, SInt16 month, SInt16 year, ExtMontantSet& out)
{
    EnsurePart(kTotauxBudget);
    out = month >= 1 && month <= 12 ? Month(mPostes, item, UInt8(month), year) : ExtMontantSet();
}

void ZEBTotaux::GetPosteTotals(ResID item, SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                               std::vector<PosteTotalItem>& out, ExtMontantSet& total)
{
    EnsurePart(kTotauxBudget);
    MonthItems(startMonth, startYear, endMonth, endYear, out, total, [&](SInt16 month, SInt16 year) {
        return PosteTotalItem{month, year, item, Month(mPostes, item, UInt8(month), year)};
    });
}

ZEBTotaux::WalkTable::Slot* ZEBTotaux::WalkSlot(int i, const ZEBTotauxKey& key)
{
    std::map<ZEBTotauxKey, double>* parts[3] = {&mCategories, &mPostes, &mFilters};
    auto [slot, added] = mWalkSumsOf[i].FindOrAdd(WalkTable::Pack(key));
    if (added && !mWalkLoaded[i]) {
        const auto held = parts[i]->find(key);
        if (held != parts[i]->end()) {
            slot->value = held->second;
            slot->present = true;
            slot->held = true;
            slot->node = held;
        }
    }
    return slot;
}

bool ZEBTotaux::UseFilterGrid(const std::vector<ResID>& filters)
{
    if (!mWalkSums)
        return false;
    if (mFilterGridOn && filters == mFilterGridIds)
        return true;
    FlushFilterGrid();
    std::vector<ResID> sorted = filters;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        return false;   // one id twice: the table alone
    mFilterGridIds = filters;
    mFilterGridOn = true;
    return true;
}

ZEBTotaux::FilterCell* ZEBTotaux::FilterGridCell(size_t position, UInt8 month, SInt16 year, UInt8 status, UInt8 side)
{
    if (status > 2 || month < 1 || month > 12 || position >= mFilterGridIds.size())
        return nullptr;
    const SInt32 at = SInt32(year) * 12 + month - 1;
    if (mFilterGridMonths == 0 || at < mFilterGridFirst || at >= mFilterGridFirst + SInt32(mFilterGridMonths)) {
        // Room for the month, a year around it; no more than some centuries in all.
        const SInt32 first = mFilterGridMonths == 0 ? at - 12 : std::min(mFilterGridFirst, at - 12);
        const SInt32 last = mFilterGridMonths == 0 ? at + 12 : std::max(mFilterGridFirst + SInt32(mFilterGridMonths), at + 12);
        if (last - first > 12 * 400)
            return nullptr;   // never taken later either: the range only widens
        const UInt32 months = UInt32(last - first);
        std::vector<FilterCell> grid(mFilterGridIds.size() * months * 6, FilterCell{0.0, false, false});
        for (size_t p = 0; p < mFilterGridIds.size() && mFilterGridMonths != 0; ++p)
            for (UInt32 r = 0; r < mFilterGridMonths; ++r)
                for (int c = 0; c < 6; ++c)
                    grid[(p * months + UInt32(mFilterGridFirst - first) + r) * 6 + c] =
                        mFilterGrid[(p * mFilterGridMonths + r) * 6 + c];
        mFilterGrid.swap(grid);
        mFilterGridFirst = first;
        mFilterGridMonths = months;
    }
    FilterCell& cell =
        mFilterGrid[(position * mFilterGridMonths + UInt32(at - mFilterGridFirst)) * 6 + status * 2u + side];
    if (!cell.touched) {
        const WalkTable::Slot* slot = WalkSlot(2, {mFilterGridIds[position], year, month, status, side});
        cell = {slot->value, slot->present, true};
    }
    return &cell;
}

void ZEBTotaux::FlushFilterGrid()
{
    if (mFilterGridOn && mWalkSums)
        for (size_t p = 0; p < mFilterGridIds.size(); ++p)
            for (UInt32 r = 0; r < mFilterGridMonths; ++r)
                for (int c = 0; c < 6; ++c) {
                    const FilterCell& cell = mFilterGrid[(p * mFilterGridMonths + r) * 6 + c];
                    if (!cell.touched)
                        continue;
                    const SInt32 at = mFilterGridFirst + SInt32(r);
                    const ZEBTotauxKey key{mFilterGridIds[p], SInt16(at / 12), UInt8(at % 12 + 1), UInt8(c / 2),
                                           UInt8(c % 2)};
                    WalkTable::Slot* slot = mWalkSumsOf[2].FindOrAdd(WalkTable::Pack(key)).first;
                    slot->value = cell.value;
                    slot->present = cell.present;
                }
    mFilterGridOn = false;
    mFilterGridIds.clear();
    mFilterGrid.clear();
    mFilterGridMonths = 0;
    mFilterGridFirst = 0;
}

void ZEBTotaux::CountInFilterOff(size_t position, const FilterRow& row, const Operation& op, double amount, double sign)
{
    if (amount == 0 || !IsPartEnabled(kTotauxFilters))
        return;
    const UInt8 side = amount >= 0 ? 1 : 0;
    FilterCell* cell = row.grid ? FilterGridCell(position, row.month, row.year, row.status, side) : nullptr;
    if (!cell) {
        CountInFilter(nullptr, op, mFilterGridIds.size() > position ? mFilterGridIds[position] : 0, amount, sign);
        return;
    }
    const double value = (cell->present ? cell->value : 0.0) + sign * amount;
    cell->value = value;
    cell->present = !(value > -1e-9 && value < 1e-9);
}

void ZEBTotaux::Add(std::map<ZEBTotauxKey, double>& part, const ZEBTotauxKey& key, double amount)
{
    if (mWalkSums) {
        const int i = &part == &mCategories ? 0 : &part == &mPostes ? 1 : 2;
        if (i == 2 && mFilterGridOn) {
            // A filter of the grid's list adds on the grid.
            const auto at = std::find(mFilterGridIds.begin(), mFilterGridIds.end(), key.id);
            FilterCell* cell = at == mFilterGridIds.end() ? nullptr
                                                          : FilterGridCell(size_t(at - mFilterGridIds.begin()),
                                                                           key.month, key.year, key.status, key.side);
            if (cell) {
                const double value = (cell->present ? cell->value : 0.0) + amount;
                cell->value = value;
                cell->present = !(value > -1e-9 && value < 1e-9);
                return;
            }
        }
        WalkTable::Slot* slot = WalkSlot(i, key);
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
    KeyMonth(op.date, UInt8(op.mois), month, year);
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
    UInt8 month = 0;
    SInt16 year = 0;
    MonthAndYear(op.date, month, year);
    AddToFilter(account, op.status, filter, month, year, sign * amount);
    mCountingSide = -1;
}

void ZEBTotaux::CountOperation(Source account, const Operation& op, double sign, ZEBTotauxMask mask)
{
    const double own = op.sousOpsNbr > 0 ? double(op.montant) - double(op.montantSousOp) : double(op.montant);
    mCountingSide = SInt8(own >= 0 ? 1 : 0);
    Count(account, op, op.categorie, sign * own, mask);
    mCountingSide = -1;
    if (mask & kTotauxTresor)
        CountCurveEntry(op, sign > 0 ? 1 : -1);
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
        // In a batch, its sums go into the parts at its end.
        const bool batch = mWalkBatch;
        if (!batch)
            BeginWalkSums(kept);
        try {
            count(kept);
        } catch (...) {
            mCountingSide = -1;
            if (batch)
                EndWalks();
            else
                EndWalkSums();
            throw;
        }
        if (!batch)
            EndWalkSums();
    }
    if (mask & kTotauxTresor)
        InvalidateCurves();
    Broadcast(kTotauxRecomputed, account);
}

void ZEBTotaux::BeginWalks(ZEBTotauxMask mask)
{
    EndWalks();
    BeginWalkSums(mask & (kTotauxCategories | kTotauxBudget | kTotauxFilters));
    mWalkBatch = true;
}

void ZEBTotaux::EndWalks()
{
    if (!mWalkBatch)
        return;
    mWalkBatch = false;
    FlushFigureSums();
    EndWalkSums();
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

void ZEBTotaux::GrowFigureIndex()
{
    mFigureIndex.assign(std::max<size_t>(4096, mFigureIndex.size() * 2), 0);
    const size_t mask = mFigureIndex.size() - 1;
    for (size_t n = 0; n < mFigureSums.size(); ++n) {
        size_t i = size_t((mFigureSums[n].key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (mFigureIndex[i] != 0)
            i = (i + 1) & mask;
        mFigureIndex[i] = UInt32(n + 1);
    }
}

UInt32 ZEBTotaux::GridColumnOf(ResID category)
{
    if (mGridColumnOf.empty())
        mGridColumnOf.assign(0x10000, -1);
    SInt32& column = mGridColumnOf[UInt16(category)];
    if (column < 0) {
        column = SInt32(mGridCategories.size());
        mGridCategories.push_back(UInt16(category));
    }
    return UInt32(column);
}

bool ZEBTotaux::GrowGridFor(SInt32 month, UInt32 column)
{
    constexpr size_t kMaxCells = size_t(1) << 18;   // 4 MB
    SInt32 first = mGridFirstMonth, end = mGridFirstMonth + SInt32(mGridMonths);
    UInt32 columns = mGridColumns;
    if (mGridMonths == 0) {
        first = month - month % 12;
        end = first + 12;
    }
    // Room for further months and categories ahead.
    const SInt32 more = std::max<SInt32>(12, (end - first) / 2);
    if (month < first)
        first = std::min(month - month % 12, first - more);
    if (month >= end)
        end = std::max(month + 1, end + more);
    if (column >= columns)
        columns = std::max<UInt32>({column + 1, columns * 2, 8});
    const size_t cells = size_t(end - first) * columns * 6;
    if (cells > kMaxCells)
        return false;
    std::vector<FigureCell> grid(cells, FigureCell{{0.0, 0.0}});
    for (UInt32 r = 0; r < mGridMonths; ++r)
        for (UInt32 c = 0; c < mGridColumns; ++c)
            for (UInt32 k = 0; k < 6; ++k)
                grid[((size_t(r) + size_t(mGridFirstMonth - first)) * columns + c) * 6 + k] =
                    mGrid[(size_t(r) * mGridColumns + c) * 6 + k];
    mGrid.swap(grid);
    mGridFirstMonth = first;
    mGridMonths = UInt32(end - first);
    mGridColumns = columns;
    return true;
}

// Each sum as AddToCategory and AddToPoste would count it, on the side of its key.
void ZEBTotaux::FlushFigureSums()
{
    const auto count = [&](const ZEBTotauxKey& key, const double sums[2]) {
        if (sums[0] != 0 && IsPartEnabled(kTotauxCategories))
            Add(mCategories, key, sums[0]);
        if (sums[1] != 0 && key.id != 0 && IsPartEnabled(kTotauxBudget)) {
            ZEBTotauxKey poste = key;
            poste.id = WalkPoste(key.id);
            if (poste.id != 0)
                Add(mPostes, poste, sums[1]);
        }
    };
    if (mGridUsed) {
        mGridUsed = false;
        for (UInt32 r = 0; r < mGridMonths; ++r) {
            const SInt32 month = mGridFirstMonth + SInt32(r);
            for (UInt32 c = 0; c < mGridColumns && c < mGridCategories.size(); ++c)
                for (UInt8 k = 0; k < 6; ++k) {
                    FigureCell& cell = mGrid[(size_t(r) * mGridColumns + c) * 6 + k];
                    if (cell.sums[0] == 0 && cell.sums[1] == 0)
                        continue;
                    const double sums[2] = {cell.sums[0], cell.sums[1]};
                    cell = FigureCell{{0.0, 0.0}};
                    count({ResID(mGridCategories[c]), SInt16(month / 12), UInt8(month % 12 + 1), UInt8(k / 2),
                           UInt8(k % 2)},
                          sums);
                }
        }
    }
    if (mFigureSums.empty())
        return;
    std::vector<FigureSum> sums;
    sums.swap(mFigureSums);
    std::fill(mFigureIndex.begin(), mFigureIndex.end(), 0);
    for (const FigureSum& sum : sums)
        count(WalkTable::Unpack(sum.key), sum.sums);
    sums.clear();
    sums.swap(mFigureSums);   // its room kept for the next walk
}

void ZEBTotaux::WalkFigures(Source account, const ZEBOperationFiguresList& figures, ZEBTotauxMask mask,
                            TresorEntries* entries)
{
    if (entries && !(mask & (kTotauxCategories | kTotauxBudget)))
        for (const ZEBOperationFigures& f : figures)
            if (!f.sub)
                entries->Add(f.effective, f.amount, f.status);
    // As WalkOperations counts each operation's own share, then each sub-operation
    // under its category with the operation's date and status. The figures are summed
    // first by key, so each sum is counted once per walk (per batch in a batch).
    WalkCounting(account, mask, [&](ZEBTotauxMask kept) {
        const UInt8 parts = UInt8((kept & kTotauxCategories ? 1 : 0) | (kept & kTotauxBudget ? 2 : 0));
        if (mWalkKeys.empty())
            mWalkKeys.assign(0x10000, -1);
        const auto forget = [&] {
            for (UInt16 c : mWalkKeysAsked)
                mWalkKeys[c] = -1;
            mWalkKeysAsked.clear();
        };
        try {
            for (const ZEBOperationFigures& f : figures) {
                if (entries && !f.sub)
                    entries->Add(f.effective, f.amount, f.status);
                const double amount = !f.sub && f.subCount > 0 ? f.amount - f.subAmount : f.amount;
                if (amount == 0)
                    continue;
                UInt8 month = 0;
                SInt16 year = 0;
                KeyMonth(f.date, f.mois, month, year);
                SInt32& known = mWalkKeys[UInt16(f.category)];
                if (known < 0) {
                    const ResID key = WalkCategory(account, f.category);
                    known = SInt32(UInt16(key) | std::min<UInt32>(GridColumnOf(key), 0x7FFF) << 16);
                    mWalkKeysAsked.push_back(UInt16(f.category));
                }
                const ResID category = ResID(UInt16(known));
                const UInt8 side = amount >= 0 ? 1 : 0;
                double* sums;
                if (FigureCell* cell = month >= 1 && month <= 12 && year >= 0
                                           ? GridCell(year * 12 + month - 1, UInt32(known) >> 16, f.status, side)
                                           : nullptr) [[likely]] {
                    sums = cell->sums;
                    mGridUsed = true;
                } else {
                    FigureSum& sum = PlaceFigureSum(WalkTable::Pack({category, year, month, f.status, side}));
                    sums = sum.sums;
                }
                if (parts & 1)
                    sums[0] += amount;
                if (parts & 2)
                    sums[1] += amount;
            }
        } catch (...) {
            forget();
            if (!mWalkBatch) {
                mFigureSums.clear();
                std::fill(mFigureIndex.begin(), mFigureIndex.end(), 0);
                std::fill(mGrid.begin(), mGrid.end(), FigureCell{{0.0, 0.0}});
                mGridUsed = false;
            }
            throw;
        }
        forget();
        if (!mWalkBatch)
            FlushFigureSums();
    });
}

void ZEBTotaux::AskSecuritiesPeriod(const PeriodRec& period)
{
    if (mSecuritiesPeriodAsked && period.begin == mSecuritiesPeriod.begin && period.end == mSecuritiesPeriod.end)
        return;
    mSecuritiesPeriodAsked = true;
    mSecuritiesPeriod = period;
    Broadcast(kTotauxSecuritiesChanged);
}

void ZEBTotaux::Finish(ZEBTotauxMask mask)
{
    if ((mask & kTotauxTresor) && IsPartEnabled(kTotauxTresor))
        ComputeCurves();
    if ((mask & kTotauxTitres) && IsPartEnabled(kTotauxTitres))
        Broadcast(kTotauxSecuritiesChanged);
    Broadcast(kTotauxChanged);
}
