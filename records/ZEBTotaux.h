// ZEBTotaux: cached totals, the base of the account's totals and of the group's.
// The parts of a nine-part mask: category totals, filter totals, the three cash-flow
// curves, securities, budget-item totals and four further parts. Each part has an
// enabled flag; an enabled part is kept by id, month, year, status and side.
//
// 'TOTO' messages: 1 reset, 2 changed, 3 recomputed from the operations (the account
// as parameter when one account was walked), 7 curve bases set, 8 securities part
// changed.
#pragma once

#include <compare>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "core/CPBroadcaster.h"
#include "core/CPListener.h"
#include "records/Montant.h"
#include "records/ZEBDayMonths.h"
#include "records/Operation.h"
#include "records/SousOperation.h"

constexpr OSType kZEBTotauxMessage = 'TOTO';

enum : SInt32 {
    kTotauxReset = 1,
    kTotauxChanged = 2,
    kTotauxRecomputed = 3,
    kTotauxBasesSet = 7,
    kTotauxSecuritiesChanged = 8,
};

// The parts of the mask, in mask position order.
using ZEBTotauxMask = UInt16;
enum : ZEBTotauxMask {
    kTotauxCategories = 0x001,
    kTotauxFilters = 0x002,
    kTotauxTresor = 0x004,
    kTotauxTitres = 0x008,
    kTotauxBudget = 0x010,
    kTotauxPart6 = 0x020,
    kTotauxPart7 = 0x040,
    kTotauxPart8 = 0x080,
    kTotauxPart9 = 0x100,
    kTotauxAllParts = 0x1FF,
};

// A date-sorted curve of cumulated amounts over a base balance: one item per day on
// which amounts were counted, its date at noon of that day.
class TresorCumul {
public:
    struct Item {
        CPDate date;
        double cumul;   // the amounts of this day and all earlier ones
    };

    void Clear() { mItems.clear(); }
    void SetBase(double base) { mBase = base; }
    double GetBase() const { return mBase; }
    UInt32 Count() const { return UInt32(mItems.size()); }
    // Replaces the items by the given (date, amount) entries summed by calendar day.
    void Build(std::vector<Item> entries);
    void SetItems(std::vector<Item> items) { mItems = std::move(items); }
    // The calendar day of the last date asked, shared by builders fed the same dates.
    class Days {
    public:
        struct Day {
            CPDate date;
            UInt32 ymd;      // its year, month and day
            CPDate noon;     // the item date of its day
            UInt32 noonYmd;  // the year, month and day of that one
        };
        const Day& Of(CPDate date);

    private:
        Day mLast{};
        bool mKnown = false;
    };
    // Build one entry at a time, the entries coming in date order.
    class Builder {
    public:
        Builder(TresorCumul& curve, Days& days);
        void Add(CPDate date, double amount) { Add(mDays.Of(date), amount); }
        // The same with the date's day already taken apart (Days::Of of its date).
        void Add(const Days::Day& day, double amount);

    private:
        std::vector<Item>& mItems;
        Days& mDays;
        double mRunning = 0;
        CPDate mLastDate = 0;     // the last entry's own date
        bool mLastKnown = false;  // it falls on the last item's day
        UInt32 mItemYmd = 0;      // the last item's year, month and day
    };
    const std::vector<Item>& Items() const { return mItems; }

    // The 1-based index of the last item dated on or before the date's day; 0 when none.
    UInt32 FindDate(CPDate date) const;
    // An item's date (1 to Count); false otherwise.
    bool GetDateAt(UInt32 index, CPDate& out) const;
    // The base plus an item's cumul; index 0 gives the base; false past the last item.
    bool GetBalanceAt(UInt32 index, double& out) const;
    // The balance at the end of the date's day.
    double GetBalanceAtDate(CPDate date) const;

private:
    std::vector<Item> mItems;
    double mBase = 0;
};

// The entries of the three curves summed by date as they come, apart by status
// (planned, committed, reconciled); an entry of another status is in no curve. While
// every amount is a whole number of 2^-64 below 2^44, each date's sums are also kept
// exactly, so that they do not depend on the order of the entries and an entry can be
// taken out again: the curves then take each sum rounded once.
class TresorEntries {
public:
    void Clear();
    void Add(CPDate date, double amount, UInt8 status)
    {
        if (status > kOpPointe)
            return;
        Day& day = !mDays.empty() && mDays[mLast].date == date ? mDays[mLast] : Place(date);
        day.sums[status] += amount;
        day.statuses = UInt8(day.statuses | 1u << status);
        ++day.counts[status];
        if (mExact)
            mExact = AddExact(day.exact[status], amount, 1);
    }
    // One entry added (sign 1) or taken out (-1) again, the sums kept exact; false,
    // nothing changed, when they are not (or the entry taken out is not there).
    bool Change(CPDate date, double amount, UInt8 status, int sign);
    // Whether the sums are kept exactly.
    bool IsExact() const { return mExact; }
    size_t CountDates() const { return mDays.size(); }
    // The bank (reconciled), real (committed and reconciled) and final (all) curves, as
    // their builders fed every entry in date order make them.
    void BuildCurves(TresorCumul& bank, TresorCumul& real, TresorCumul& final);
    void swap(TresorEntries& other) noexcept
    {
        mIndex.swap(other.mIndex);
        mRecent.swap(other.mRecent);
        mDays.swap(other.mDays);
        mOrder.swap(other.mOrder);
        std::swap(mLast, other.mLast);
        std::swap(mExact, other.mExact);
    }

private:
    struct Day {
        CPDate date = 0;
        UInt8 statuses = 0;   // one bit per status met
        bool dayKnown = false;
        double sums[3] = {0.0, 0.0, 0.0};
        UInt32 counts[3] = {0, 0, 0};
        __int128 exact[3] = {0, 0, 0};   // in units of 2^-64
        TresorCumul::Days::Day day{};    // its calendar day, once asked
    };
    // sign x amount into an exact sum; false when the amount has no exact units or the
    // sum would overflow.
    static bool AddExact(__int128& sum, double amount, int sign)
    {
        UInt64 bits = 0;
        std::memcpy(&bits, &amount, sizeof bits);
        const int exponent = int(bits >> 52 & 0x7FF);
        if (exponent == 0)
            return (bits << 1) == 0;   // a zero adds nothing; a subnormal has no units
        // amount = mantissa x 2^(exponent - 1075), so mantissa x 2^(exponent - 1011) units;
        // 2^44 or more (infinities and NaNs too) has none.
        const int shift = exponent - 1011;
        if (shift > 55 || shift < -52)
            return false;
        const UInt64 mantissa = (bits & ((UInt64(1) << 52) - 1)) | UInt64(1) << 52;
        __int128 units = 0;
        if (shift >= 0) {
            units = __int128(mantissa) << shift;
        } else {
            if ((mantissa & ((UInt64(1) << -shift) - 1)) != 0)
                return false;   // finer than 2^-64
            units = __int128(mantissa >> -shift);
        }
        if ((bits >> 63 != 0) != (sign < 0))
            units = -units;
        return !__builtin_add_overflow(sum, units, &sum);
    }
    // The date's day, added when it is new.
    Day& Place(CPDate date);
    Day* Find(CPDate date);
    void Grow();
    std::vector<UInt32> mIndex;   // open addressing by date: 0 free, else position + 1
    std::vector<UInt32> mRecent;  // by day number: the position + 1 of a date of that day
    std::vector<Day> mDays;       // in the order met
    std::vector<UInt32> mOrder;   // the positions by date, while no date was added
    size_t mLast = 0;             // the position of the last date added
    bool mExact = true;
};

// One total of a kept part: the record id (category, budget item's category, filter),
// the month (1 to 12) and year of the operation's date, its status and its side (0
// expenses, 1 income).
struct ZEBTotauxKey {
    ResID id;
    SInt16 year;
    UInt8 month;
    UInt8 status;
    UInt8 side;
    auto operator<=>(const ZEBTotauxKey&) const = default;
};

// What the walk of an account's operations reads: every operation with its
// sub-operations.
using ZEBTotauxOperationVisitor = std::function<void(const Operation&, const std::vector<SousOperation>&)>;
using ZEBTotauxOperationWalk = std::function<void(const ZEBTotauxOperationVisitor&)>;
// What a walk read straight off an account's store fills in of its records: the
// figures (the header's type, deletion and number; every date, amount, count, status
// and record id; not the texts, the securities' and the original amounts' fields, the
// transfers' keys, notes and attachments), the figures and the labels, or the whole
// records.
enum class ZEBStoredFields : UInt8 { kFigures, kFiguresAndLabels, kWhole };

// The fields the totals read of a live operation, or of one of its live
// sub-operations (sub set: the record right after its operation or its sister
// sub-operations, with the operation's dates and status).
struct ZEBOperationFigures {
    CPDate date;          // the operation's date
    CPDate effective;     // Operation::EffectiveDate
    double amount;        // montant
    double subAmount;     // montantSousOp (operations)
    ResID category;
    SInt16 subCount;      // sousOpsNbr (operations)
    UInt8 status;
    bool sub;
    UInt8 mois = 0;       // the operation's attribution month (1 to 12; 0 not known)
    bool operator==(const ZEBOperationFigures&) const = default;
};
// What the operation totalizers read of a live stored operation, then of each of its
// live sub-operations when it has some (sub set: amount, vat, category, allocation and
// mois the sub-operation's, the rest its operation's), as ForEachStoredOperation gives
// them with the figures.
struct ZEBRecordFigures {
    double amount;        // montant
    double vat;           // montantTva
    double subAmount;     // montantSousOp (operations)
    double subVat;        // montantTvaSousOp (operations)
    CPDate date;
    ResID category;
    ResID allocation;
    ResID mode;           // the operation's
    SInt16 subCount;      // sousOpsNbr (operations)
    CPMonth mois;
    UInt8 status;
    bool sub;
};
using ZEBRecordFiguresList = std::vector<ZEBRecordFigures>;

// An allocator whose room, grown by resize, stays as it is until written.
template <class T>
struct ZEBUninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = ZEBUninitializedAllocator<U>;
    };
    ZEBUninitializedAllocator() = default;
    template <class U>
    ZEBUninitializedAllocator(const ZEBUninitializedAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
// Every operation (then its sub-operations when asked) of one account, in its order.
using ZEBOperationFiguresList = std::vector<ZEBOperationFigures, ZEBUninitializedAllocator<ZEBOperationFigures>>;

#pragma pack(push, 2)
// One month's totals of a category, and of a filter.
struct CatTotalItem {
    SInt16 month;
    SInt16 year;
    SInt16 categorie;
    ExtMontantSet montants;
};
struct FiltreTotalItem {
    SInt16 month;
    SInt16 year;
    ExtMontantSet montants;
};
// One month's totals of a budget item.
struct PosteTotalItem {
    SInt16 month;
    SInt16 year;
    SInt16 poste;
    ExtMontantSet montants;
};
#pragma pack(pop)
static_assert(sizeof(CatTotalItem) == 54 && sizeof(FiltreTotalItem) == 52 && sizeof(PosteTotalItem) == 54);

class ZEBTotaux : public CPListener, public CPBroadcaster {
public:
    // The opaque account that amounts come from, handed back to AddToCategory and
    // AddToPoste.
    using Source = void*;

    ZEBTotaux() = default;
    ~ZEBTotaux() override;

    // Empties every part ('TOTO' 1); each is computed again on its next use.
    virtual void ResetAll();
    // Computes every part from the operations now ('TOTO' 3).
    virtual void RecomputeAll();
    // Bases of the curves from carried-over amounts: bank = reconciled, real = bank +
    // committed, final = real + planned ('TOTO' 7).
    virtual void SetCurveBases(const MontantSet& report);

    const TresorCumul& GetBankCurve();    // reconciled operations
    const TresorCumul& GetRealCurve();    // committed and reconciled
    const TresorCumul& GetFinalCurve();   // all
    void GetBalancesAtDate(CPDate date, double& final, double& real, double& bank);
    bool AreCurvesComputed() const { return mCurvesComputed; }

    // --- The kept parts --------------------------------------------------------------------
    ZEBTotauxMask GetEnabledParts() const { return mEnabled; }
    bool IsPartEnabled(ZEBTotauxMask part) const { return (mEnabled & part) != 0; }
    // Sets the part's flag and empties the part.
    virtual void EnablePart(ZEBTotauxMask part);
    void EnableCategories() { EnablePart(kTotauxCategories); }
    void EnableFilters() { EnablePart(kTotauxFilters); }
    void EnableTresor() { EnablePart(kTotauxTresor); }
    void EnableTitres() { EnablePart(kTotauxTitres); }
    void EnableBudget() { EnablePart(kTotauxBudget); }
    // Empties the kept parts of the mask.
    virtual void Reset(ZEBTotauxMask mask);

    // One total; 0 when nothing was counted there.
    double GetCategoryTotal(const ZEBTotauxKey& key) const { return Find(mCategories, key); }
    double GetPosteTotal(const ZEBTotauxKey& key) const { return Find(mPostes, key); }
    double GetFilterTotal(const ZEBTotauxKey& key) const { return Find(mFilters, key); }
    // A record's totals of one month, by side and status.
    ExtMontantSet GetPosteTotal(ResID id, UInt8 month, SInt16 year) const { return Month(mPostes, id, month, year); }
    ExtMontantSet GetFilterTotal(ResID id, UInt8 month, SInt16 year) const { return Month(mFilters, id, month, year); }
    // A record's totals of one side over every month, year and status.
    double SumCategory(ResID id, UInt8 side) const { return Sum(mCategories, id, side); }
    double SumPoste(ResID id, UInt8 side) const { return Sum(mPostes, id, side); }
    double SumFilter(ResID id, UInt8 side) const { return Sum(mFilters, id, side); }
    const std::map<ZEBTotauxKey, double>& GetCategoryTotals() const { return mCategories; }

    // One category's totals of one month (attribution month for the totals that key by
    // it), the part computed first when it is not enabled yet.
    ExtMontantSet GetCatTotal(ResID category, SInt16 month, SInt16 year);
    // One item per month from the start to the end month included (an empty item for a
    // month without totals) and their sum; nothing when the end is before the start.
    void GetCatTotals(ResID category, SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                      std::vector<CatTotalItem>& out, ExtMontantSet& total);
    void GetFilterTotals(ResID filter, SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                         std::vector<FiltreTotalItem>& out, ExtMontantSet& total);
    // The same for a budget item, the budget part computed first when it is not yet.
    void GetPosteTotal(ResID item, SInt16 month, SInt16 year, ExtMontantSet& out);
    void GetPosteTotals(ResID item, SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                        std::vector<PosteTotalItem>& out, ExtMontantSet& total);
    // The part enabled (and so computed) when it is not yet.
    virtual void EnsurePart(ZEBTotauxMask part);

    // Whether the categories and budget parts key an operation by its attribution
    // month (the group's) rather than its date's month (an account's stored totals).
    bool KeysByAttributionMonth() const { return mAttributionMonth; }
    void SetKeysByAttributionMonth(bool on) { mAttributionMonth = on; }
    const std::map<ZEBTotauxKey, double>& GetPosteTotals() const { return mPostes; }

    // Amounts into the parts (nothing for a zero amount or a part not enabled).
    virtual void AddToCategory(Source account, UInt8 status, ResID category, UInt8 month, SInt16 year, double amount);
    virtual void AddToPoste(Source account, UInt8 status, ResID category, UInt8 month, SInt16 year, double amount);
    virtual void AddToFilter(Source account, UInt8 status, ResID filter, UInt8 month, SInt16 year, double amount);

    // Changes of one operation or sub-operation, counted into the parts of the mask
    // (the account's inclusion). An operation with sub-operations counts what its
    // sub-operations leave under its own category; each sub-operation counts under its
    // own. The sub-operation messages hold the operation after an addition or a removal
    // and before a change, as the account sends them. Nothing is broadcast: the caller
    // announces the change once.
    virtual void OperationAdded(Source account, const Operation& op, ZEBTotauxMask mask);
    virtual void OperationModified(Source account, const Operation& before, const Operation& after, ZEBTotauxMask mask);
    virtual void OperationRemoved(Source account, const Operation& op, ZEBTotauxMask mask);
    virtual void SubOperationAdded(Source account, const Operation& op, const SousOperation& sop, ZEBTotauxMask mask);
    virtual void SubOperationModified(Source account, const Operation& op, const SousOperation& before,
                                      const SousOperation& after, ZEBTotauxMask mask);
    virtual void SubOperationRemoved(Source account, const Operation& op, const SousOperation& sop, ZEBTotauxMask mask);

    // The parts of the mask that need no operations (the curve bases).
    virtual void Compute(ZEBTotauxMask mask);
    // Every operation of one account into the parts of the mask, then 'TOTO' 3 with
    // the account.
    virtual void WalkOperations(Source account, const ZEBTotauxOperationWalk& walk, ZEBTotauxMask mask);
    // The same over the figures of every operation and sub-operation (amounts already
    // in the totals' currency), with the same sums; the operations' figures also go
    // into the curves' entries when given.
    void WalkFigures(Source account, const ZEBOperationFiguresList& figures, ZEBTotauxMask mask,
                     TresorEntries* entries = nullptr);
    // Curves of the mask made again; 'TOTO' 8 when it holds the securities, always 'TOTO' 2.
    virtual void Finish(ZEBTotauxMask mask);
    // The securities part stands for the last period a portfolio asked of it: another
    // period (or the first) makes it anew, which 'TOTO' 8 announces.
    void AskSecuritiesPeriod(const PeriodRec& period);

protected:
    // The (effective date, amount, status) of every operation counted.
    struct Entry {
        CPDate date;
        double amount;
        UInt8 status;
    };
    virtual void CollectEntries(std::vector<Entry>& out) = 0;
    // The entries of the curves summed by date; those of CollectEntries here.
    virtual void CollectCurveEntries(TresorEntries& out);
    virtual void ComputeSecondaryParts() {}
    virtual void ResetSecondaryParts() {}
    // The curve bases (the account's carried-over amounts); nothing here.
    virtual void SumCurveBases() {}

    void EnsureCurves();
    void ComputeCurves();
    void InvalidateCurves()
    {
        mCurvesComputed = false;
        mCurveEntriesKept = false;
    }
    // Whether the curves' entries are kept after the curves are computed, so that the
    // changes of operations counted later move them and the curves are made again from
    // them alone (not by collecting every entry again).
    virtual bool KeepsCurveEntries() const { return false; }
    // An operation's entry into (sign 1) or out of (-1) the kept entries; the curves
    // are computed again from the operations when the entries are not kept.
    void CountCurveEntry(const Operation& op, int sign);
    void Broadcast(SInt32 code, void* param = nullptr) { NotifyListeners(kZEBTotauxMessage, code, param); }

    // One operation (sign 1) or its removal (sign -1) counted into the parts.
    void CountOperation(Source account, const Operation& op, double sign, ZEBTotauxMask mask);
    void CountSubOperation(Source account, const Operation& op, const SousOperation& sop, double sign,
                           ZEBTotauxMask mask);

    // sign x amount into a filter's total, on the side of the amount itself.
    void CountInFilter(Source account, const Operation& op, ResID filter, double amount, double sign);
    // During the walks of a batch, the sums of the filters of a list kept on a grid by
    // month, status and side (the same additions, in the same order, as the part's);
    // false when no batch is under way. CountInFilterAt counts as CountInFilter into the
    // filter at a position of the list (the base's AddToFilter alone adds).
    bool UseFilterGrid(const std::vector<ResID>& filters);
    // The month and status of an operation as CountInFilterAt takes them.
    struct FilterRow {
        SInt32 at;       // year * 12 + month - 1
        SInt16 year;
        UInt8 month;
        UInt8 status;
        bool grid;       // a month and status the grid keeps
    };
    FilterRow FilterRowOf(const Operation& op)
    {
        FilterRow row{0, 0, 0, UInt8(op.status), false};
        MonthAndYear(op.date, row.month, row.year);
        row.at = SInt32(row.year) * 12 + row.month - 1;
        row.grid =
            mFilterGridOn && IsPartEnabled(kTotauxFilters) && row.status <= 2 && row.month >= 1 && row.month <= 12;
        return row;
    }
    void CountInFilterAt(size_t position, const FilterRow& row, const Operation& op, double amount, double sign)
    {
        if (amount == 0)
            return;
        const UInt8 side = amount >= 0 ? 1 : 0;
        const UInt32 r = UInt32(row.at - mFilterGridFirst);
        if (row.grid && r < mFilterGridMonths) [[likely]] {
            FilterCell& cell = mFilterGrid[(position * mFilterGridMonths + r) * 6 + row.status * 2u + side];
            if (cell.touched) [[likely]] {
                const double value = (cell.present ? cell.value : 0.0) + sign * amount;
                cell.value = value;
                cell.present = !(value > -1e-9 && value < 1e-9);
                return;
            }
        }
        CountInFilterOff(position, row, op, amount, sign);
    }

    // The walks of several accounts between these two keep their sums aside together
    // and put them into the parts once, at the end (the parts of the mask loaded at
    // the start); each walk still sends its 'TOTO' 3.
    void BeginWalks(ZEBTotauxMask mask);
    void EndWalks();
    // What WalkFigures counts an account's category under in the categories part (as
    // AddToCategory would), and what a category of that part counts under in the
    // budget part (0: nowhere, as AddToPoste would); the same ids here.
    virtual ResID WalkCategory(Source, ResID category) { return category; }
    virtual ResID WalkPoste(ResID category) { return category; }

    TresorCumul mCurves[3];   // bank, real, final
    TresorEntries mCurveEntries;
    bool mCurvesComputed = false;
    bool mCurveEntriesKept = false;   // mCurveEntries hold the curves' entries
    bool mCurvesStale = false;        // the kept entries changed since the curves were made
    ZEBTotauxMask mEnabled = 0;

private:
    // The side of the amount being counted: the sign of the counted record's own amount,
    // so that a removal (the amount negated) finds its total; else the amount's sign.
    UInt8 SideOf(double amount) const;
    SInt8 mCountingSide = -1;
    void Count(Source account, const Operation& op, ResID category, double amount, ZEBTotauxMask mask);
    void Add(std::map<ZEBTotauxKey, double>& part, const ZEBTotauxKey& key, double amount);
    // During a walk the sums are kept aside by key (the same additions and the same
    // erasures of totals brought back to nothing) and put into the parts at its end;
    // the months and years of the dates met are kept too.
    // The sums of a walk around count (given the parts counted), then 'TOTO' 3.
    void WalkCounting(Source account, ZEBTotauxMask mask, const std::function<void(ZEBTotauxMask)>& count);
    void BeginWalkSums(ZEBTotauxMask mask);
    void EndWalkSums();
    void MonthAndYear(CPDate date, UInt8& month, SInt16& year)
    {
        if (mWalkSums && date != 0) {
            SInt16 m = 0;
            mWalkDays.Get(date, m, year);
            month = UInt8(m);
            return;
        }
        month = UInt8(CPGetMonth(date));
        year = SInt16(CPGetYear(date));
    }
    // The filters' grid: a cell per filter of the list, month (year * 12 + month - 1
    // from the first), status (0 to 2) and side, taken from the walk's table when first
    // touched and put back there before the table is read.
    struct FilterCell {
        double value;
        bool present;
        bool touched;
    };
    FilterCell* FilterGridCell(size_t position, UInt8 month, SInt16 year, UInt8 status, UInt8 side);
    void FlushFilterGrid();
    void CountInFilterOff(size_t position, const FilterRow& row, const Operation& op, double amount, double sign);
    std::vector<ResID> mFilterGridIds;
    std::vector<FilterCell> mFilterGrid;
    SInt32 mFilterGridFirst = 0;
    UInt32 mFilterGridMonths = 0;
    bool mFilterGridOn = false;
    // The month a categories or budget total is kept under: the date's, or the
    // attribution month in the year YearOfOperationMonth gives.
    void KeyMonth(CPDate date, UInt8 mois, UInt8& month, SInt16& year);
    bool mAttributionMonth = false;
    // The sums of one part during a walk: open addressing by the packed key.
    class WalkTable {
    public:
        struct Slot {
            UInt64 key;
            double value;
            bool present;   // false: the part holds no total for the key
            bool held;      // the part's total of the key is at node
            std::map<ZEBTotauxKey, double>::iterator node;
        };
        static constexpr UInt64 kEmpty = ~UInt64(0);
        // Packed keys compare as the keys do (the signed fields offset).
        static UInt64 Pack(const ZEBTotauxKey& k)
        {
            return UInt64(UInt16(k.id) ^ 0x8000u) << 40 | UInt64(UInt16(k.year) ^ 0x8000u) << 24 |
                   UInt64(k.month) << 16 | UInt64(k.status) << 8 | UInt64(k.side);
        }
        static ZEBTotauxKey Unpack(UInt64 key);
        // The slot of the key; added (true) when it was not there.
        std::pair<Slot*, bool> FindOrAdd(UInt64 key);
        // Each slot in use, then the table emptied.
        template <class Visit>
        void TakeAll(Visit visit)
        {
            for (Slot& s : mSlots) {
                if (s.key != kEmpty)
                    visit(s);
                s.key = kEmpty;
            }
            mCount = 0;
        }
        bool Empty() const { return mCount == 0; }

    private:
        void Grow();
        std::vector<Slot> mSlots;
        size_t mCount = 0;
    };
    // The walk's slot of a key of part i, with the part's total when first met.
    WalkTable::Slot* WalkSlot(int i, const ZEBTotauxKey& key);
    // The sums of WalkFigures by packed key, the categories' and the budget part's apart,
    // put into the parts at the end of the walk, or of the
    // batch of walks.
    struct FigureSum {
        UInt64 key;
        double sums[2];
    };
    FigureSum& PlaceFigureSum(UInt64 key)
    {
        if ((mFigureSums.size() + 1) * 2 > mFigureIndex.size()) [[unlikely]]
            GrowFigureIndex();
        const size_t mask = mFigureIndex.size() - 1;
        for (size_t i = size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;; i = (i + 1) & mask) {
            const UInt32 at = mFigureIndex[i];
            if (at == 0) {
                mFigureSums.push_back({key, {0.0, 0.0}});
                mFigureIndex[i] = UInt32(mFigureSums.size());
                return mFigureSums.back();
            }
            if (mFigureSums[at - 1].key == key)
                return mFigureSums[at - 1];
        }
    }
    void GrowFigureIndex();
    // Most sums sit in a grid instead: a row per month (year * 12 + month - 1), in it
    // a column per category key met, then status (0 to 2) and side.
    struct FigureCell {
        double sums[2];
    };
    FigureCell* GridCell(SInt32 month, UInt32 column, UInt8 status, UInt8 side)
    {
        const UInt32 row = UInt32(month - mGridFirstMonth);
        if (status > 2 || row >= mGridMonths || column >= mGridColumns) [[unlikely]]
            return GrowGridFor(month, column) ? GridCell(month, column, status, side) : nullptr;
        return &mGrid[(size_t(row) * mGridColumns + column) * 6 + status * 2u + side];
    }
    // Room made for the month and column; false when the grid would grow too large.
    bool GrowGridFor(SInt32 month, UInt32 column);
    UInt32 GridColumnOf(ResID category);
    std::vector<FigureCell> mGrid;
    SInt32 mGridFirstMonth = 0;
    UInt32 mGridMonths = 0;
    UInt32 mGridColumns = 0;
    bool mGridUsed = false;
    std::vector<UInt16> mGridCategories;   // the category key of each column
    std::vector<SInt32> mGridColumnOf;     // by category key; -1: none yet
    void FlushFigureSums();
    std::vector<FigureSum> mFigureSums;
    std::vector<UInt32> mFigureIndex;   // open addressing: 0 free, else position + 1
    // The category keys of the account being walked and their columns (key + column
    // << 16), by its category (-1: not asked).
    std::vector<SInt32> mWalkKeys;
    std::vector<UInt16> mWalkKeysAsked;
    bool mWalkSums = false;
    bool mWalkBatch = false;   // between BeginWalks and EndWalks
    WalkTable mWalkSumsOf[3];   // categories, postes, filters
    bool mWalkLoaded[3] = {};   // the part's totals are in the table already
    ZEBDayMonths mWalkDays;
    static double Find(const std::map<ZEBTotauxKey, double>& part, const ZEBTotauxKey& key);
    static double Sum(const std::map<ZEBTotauxKey, double>& part, ResID id, UInt8 side);
    static ExtMontantSet Month(const std::map<ZEBTotauxKey, double>& part, ResID id, UInt8 month, SInt16 year);

    std::map<ZEBTotauxKey, double> mCategories;
    std::map<ZEBTotauxKey, double> mPostes;
    std::map<ZEBTotauxKey, double> mFilters;
    bool mSecuritiesPeriodAsked = false;
    PeriodRec mSecuritiesPeriod;
};
