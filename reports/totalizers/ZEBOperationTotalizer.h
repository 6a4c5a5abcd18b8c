// ZEBOperationTotalizer: the base of the operation totalizers, which total the
// operations handed to them by resource and attribution month in items of their own.
// An operation without sub-operations counts whole under its own resources; a split one
// counts its remainder (its amount less its sub-operations') under its own resources
// and each sub-operation under its own. Amounts count with their VAT (whole) or without.
//
// A sub-operation's message holds its operation after an addition or a removal and
// before a change, as the account sends them: the operation's own part moves by the
// sub-operation's amount.
//
// 'TOTO' messages: 2 rebuilt (BroadcastChanged), 20 all the operations of an account
// added or removed, 21 one item's amounts changed (with the item's key) unless quiet.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/CPBroadcaster.h"
#include "core/CPListener.h"
#include "records/ZEBDayMonths.h"
#include "records/ZEBTotaux.h"
#include "records/Montant.h"
#include "records/Operation.h"
#include "records/OperationOrdering.h"
#include "records/SousOperation.h"

class ZEBGroupAccount;

constexpr OSType kZEBTotalizerMessage = 'TOTO';
enum : SInt32 {
    kTotalizerChanged = 2,
    kTotalizerAccountDone = 20,
    kTotalizerItemChanged = 21,
};

// The part of an operation or of a sub-operation that one item receives.
struct ZEBTotalizerShare {
    ResID resource;    // the first resource (the only one for the resource x month totals)
    ResID second;      // the second resource (resource x resource totals)
    SInt16 month;      // attribution month and year
    SInt16 year;
    UInt8 status;
    double amount;
};

// The amounts of items counted during one walk, by the items' keys: each cell starts from
// its item's amounts and adds its shares in the walk's order, as ZEBAddShare on the item
// would; the items take their cells back when the walk ends.
class ZEBWalkCells {
public:
    struct Cell {
        UInt64 key;
        ExtMontantSet amounts;
    };
    // The amounts of a key; null when it has no cell yet.
    ExtMontantSet* Find(UInt64 key)
    {
        // Records in a row mostly share their key: the last cell found first.
        if (mLast != 0 && mCells[mLast - 1].key == key) [[likely]]
            return &mCells[mLast - 1].amounts;
        return Probe(key);
    }
    ExtMontantSet& Add(UInt64 key, const ExtMontantSet& from)
    {
        if ((mCells.size() + 1) * 2 > mSlots.size()) {
            mSlots.assign(std::max<size_t>(256, mSlots.size() * 2), 0);
            for (size_t n = 0; n < mCells.size(); ++n)
                Slot(mCells[n].key) = UInt32(n + 1);
        }
        mCells.push_back({key, from});
        Slot(key) = UInt32(mCells.size());
        mLast = UInt32(mCells.size());
        return mCells.back().amounts;
    }
    static void AddShare(ExtMontantSet& amounts, UInt8 status, double amount)
    {
        if (status > kOpPointe) [[unlikely]]
            return;
        // The member by the side and the status, without branches.
        *reinterpret_cast<double*>(reinterpret_cast<char*>(&amounts) + kShareOffsets[(amount >= 0) * 3 + status]) +=
            amount;
    }
    const std::vector<Cell>& Cells() const { return mCells; }
    bool Empty() const { return mCells.empty(); }
    void Clear()
    {
        mCells.clear();
        std::fill(mSlots.begin(), mSlots.end(), 0);
        mLast = 0;
    }

    // The offsets of the six amounts in a set, by side (spending, receipts), then status.
    static constexpr size_t kShareOffsets[6] = {
        offsetof(ExtMontantSet, depense) + offsetof(MontantSet, prevu),
        offsetof(ExtMontantSet, depense) + offsetof(MontantSet, engage),
        offsetof(ExtMontantSet, depense) + offsetof(MontantSet, pointe),
        offsetof(ExtMontantSet, recette) + offsetof(MontantSet, prevu),
        offsetof(ExtMontantSet, recette) + offsetof(MontantSet, engage),
        offsetof(ExtMontantSet, recette) + offsetof(MontantSet, pointe),
    };

private:
    ExtMontantSet* Probe(UInt64 key);
    size_t Hash(UInt64 key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & (mSlots.size() - 1); }
    UInt32& Slot(UInt64 key)
    {
        size_t i = Hash(key);
        while (mSlots[i] != 0)
            i = (i + 1) & (mSlots.size() - 1);
        return mSlots[i];
    }
    std::vector<Cell> mCells;
    std::vector<UInt32> mSlots;   // positions + 1 in mCells
    UInt32 mLast = 0;             // position + 1 of the cell found last
};

class ZEBOperationTotalizer : public CPListener, public CPBroadcaster {
public:
    ZEBOperationTotalizer();
    ~ZEBOperationTotalizer() override;

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    virtual void Reset() {}
    virtual void BroadcastChanged();
    // With VAT (the default) or without; a change resets and rebuilds.
    virtual void SetWholeOperations(bool whole);
    virtual bool GetWholeOperations() const { return mWhole; }
    virtual bool AcceptsOperation(ZEBGroupAccount& account, const Operation& op);
    virtual void AddOperation(ZEBGroupAccount& account, const Operation& op, bool quiet);
    virtual void ModifyOperation(ZEBGroupAccount& account, const Operation& before, const Operation& after);
    virtual void RemoveOperation(ZEBGroupAccount& account, const Operation& op, bool quiet);
    virtual bool AcceptsSubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop);
    virtual void AddSubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop, bool quiet);
    virtual void ModifySubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& before,
                                    const SousOperation& after);
    virtual void RemoveSubOperation(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop,
                                    bool quiet);
    virtual bool AcceptsAccount(ZEBGroupAccount& account);

    // Every live operation of the account, then its sub-operations, quietly; 'TOTO' 20
    // after unless quiet.
    virtual void AddAllOperations(ZEBGroupAccount& account, bool quiet);
    virtual void RemoveAllOperations(ZEBGroupAccount& account, bool quiet);
    void ResetAndNotify();

    // The amount an operation counts for itself (its remainder when it is split), and a
    // sub-operation's.
    double OperationAmount(const Operation& op) const
    {
        return OperationAmountOf(op.montant, op.montantTva, op.sousOpsNbr, op.montantSousOp, op.montantTvaSousOp);
    }
    double SubOperationAmount(const SousOperation& sop) const { return SubOperationAmountOf(sop.montant, sop.montantTva); }
    // The same of the fields given.
    double OperationAmountOf(double amount, double vat, SInt16 subCount, double subAmount, double subVat) const
    {
        double own = mWhole ? amount : amount - vat;
        if (subCount > 0)
            own -= mWhole ? subAmount : subAmount - subVat;
        return own;
    }
    double SubOperationAmountOf(double amount, double vat) const { return mWhole ? amount : amount - vat; }
    // The attribution month and year of an operation, or of one of its sub-operations
    // (sop): its own month, else its operation's, else its date's.
    static void AttributionMonth(const Operation& op, const SousOperation* sop, SInt16& month, SInt16& year);

protected:
    // What the walks of whole accounts read of the records (the shares' virtual
    // functions see no other field): the whole records here.
    virtual ZEBStoredFields StoredFields() const { return ZEBStoredFields::kWhole; }
    // AttributionMonth, the months and years of the dates kept during a walk.
    void ShareMonth(const Operation& op, const SousOperation* sop, SInt16& month, SInt16& year)
    {
        ShareMonthOf(op.date, op.mois, sop ? sop->mois : CPMonth(0), month, year);
    }
    // The same of an operation's date and month and of a sub-operation's month (0 for
    // the operation's own part).
    __attribute__((always_inline)) void ShareMonthOf(CPDate date, CPMonth opMonth, CPMonth subMonth, SInt16& month,
                                                     SInt16& year)
    {
        const auto valid = [](CPMonth m) { return m >= 1 && m <= 12; };
        if (!mWalking || !mWalkDays.Ready() || date == 0) {
            const CPMonth m = valid(subMonth) ? subMonth : valid(opMonth) ? opMonth : CPMonth(CPGetMonth(date));
            month = SInt16(m);
            year = SInt16(YearOfOperationMonth(m, date));
            return;
        }
        SInt16 dayMonth = 0, dayYear = 0;
        mWalkDays.Get(date, dayMonth, dayYear);
        const CPMonth m = valid(subMonth) ? subMonth : valid(opMonth) ? opMonth : CPMonth(dayMonth);
        month = SInt16(m);
        year = WalkYear(m, dayMonth, dayYear);
    }
    // YearOfOperationMonth of a month and a date's month, both 1 to 12, without divisions.
    static SInt16 WalkYear(int month, int dateMonth, int dateYear)
    {
        if (month < 1 || month > 12 || dateMonth < 1 || dateMonth > 12)
            return SInt16(YearOfOperationMonth(CPMonth(month), dateMonth, dateYear));
        int shift = month - dateMonth + 17;   // 6 to 28
        shift -= shift >= 24 ? 24 : shift >= 12 ? 12 : 0;
        const int e = shift + dateMonth - 5;
        return SInt16(e >= 13 ? dateYear + 1 : e <= 0 ? dateYear - 1 : dateYear);
    }
    bool IsWalking() const { return mWalking; }
    // The zone the walks' months are read in (ZEBDayMonths::Zone).
    UInt64 WalkZone() const { return mWalkDays.Zone(); }
    // A whole account's walk counted by the class itself, each record as the chain from
    // AddOperation or RemoveOperation (with their sub-operations) would count it
    // quietly; false: that chain for every record.
    virtual bool CountsWalkedRecords() const { return false; }
    virtual void CountWalked(ZEBGroupAccount&, const Operation&, const std::vector<SousOperation>&, bool) {}
    // The same walk from the records' figures the account keeps (when it keeps them),
    // each record as CountWalked would count it.
    virtual bool CountsWalkedFigures() const { return false; }
    virtual void CountWalkedFigures(ZEBGroupAccount&, const ZEBRecordFiguresList&, bool) {}
    // The shares of a walked operation and its sub-operations, in the walk's order (an
    // operation, then its sub-operations; their removal the other way): count(category,
    // allocation, status, month, year, amount) for each amount that is not zero, every
    // field converted on its own by convert first.
    template <class Convert, class Count>
    void WalkShares(const Operation& op, const std::vector<SousOperation>& subs, bool add, Convert convert,
                    Count count)
    {
        const auto own = [&] {
            const double amount = OperationAmountOf(convert(op.montant), convert(op.montantTva), op.sousOpsNbr,
                                                    convert(op.montantSousOp), convert(op.montantTvaSousOp));
            if (amount == 0)
                return;
            SInt16 month = 0, year = 0;
            ShareMonth(op, nullptr, month, year);
            count(op.categorie, op.affectation, op.status, month, year, amount);
        };
        const auto parts = [&] {
            if (op.sousOpsNbr <= 0)
                return;
            for (const SousOperation& sop : subs) {
                const double amount = SubOperationAmountOf(convert(sop.montant), convert(sop.montantTva));
                if (amount == 0)
                    continue;
                SInt16 month = 0, year = 0;
                ShareMonth(op, &sop, month, year);
                count(sop.categorie, sop.affectation, op.status, month, year, amount);
            }
        };
        if (add) {
            own();
            parts();
        } else {
            parts();
            own();
        }
    }
    // The same over the figures an account keeps of its records (each operation followed
    // by its sub-operations), in one loop the compiler sees whole.
    template <class Convert, class Count>
    void WalkFigureShares(const ZEBRecordFiguresList& records, bool add, Convert convert, Count count)
    {
        const ZEBRecordFigures* const first = records.data();
        const size_t total = records.size();
        // The month of the last share: an operation's parts mostly fall in its own.
        UInt64 lastKey = 0;
        bool known = false;
        SInt16 lastMonth = 0, lastYear = 0;
        const auto monthOf = [&](CPDate date, CPMonth opMonth, CPMonth subMonth, SInt16& month,
                                 SInt16& year) __attribute__((always_inline)) {
            const UInt64 key = UInt64(date) << 32 | UInt64(opMonth) << 16 | subMonth;
            if (key != lastKey || !known) {
                ShareMonthOf(date, opMonth, subMonth, lastMonth, lastYear);
                lastKey = key;
                known = true;
            }
            month = lastMonth;
            year = lastYear;
        };
        const auto own = [&](const ZEBRecordFigures& f) __attribute__((always_inline)) {
            const double amount = OperationAmountOf(convert(f.amount), convert(f.vat), f.subCount,
                                                    convert(f.subAmount), convert(f.subVat));
            if (amount == 0)
                return;
            SInt16 month = 0, year = 0;
            monthOf(f.date, f.mois, 0, month, year);
            count(f.category, f.allocation, f.status, month, year, amount);
        };
        const auto part = [&](const ZEBRecordFigures& f, const ZEBRecordFigures& p) __attribute__((always_inline)) {
            const double amount = SubOperationAmountOf(convert(p.amount), convert(p.vat));
            if (amount == 0)
                return;
            SInt16 month = 0, year = 0;
            monthOf(f.date, f.mois, p.mois, month, year);
            count(p.category, p.allocation, f.status, month, year, amount);
        };
        if (add) {
            // Each operation (the first record, or one that is no part), then its parts.
            const ZEBRecordFigures* op = nullptr;
            for (size_t at = 0; at < total; ++at) {
                const ZEBRecordFigures& f = first[at];
                if (!f.sub || !op) {
                    op = &f;
                    own(f);
                } else if (op->subCount > 0) {
                    part(*op, f);
                }
            }
            return;
        }
        for (size_t at = 0; at < total;) {
            const ZEBRecordFigures& f = first[at];
            size_t end = at + 1;
            while (end < total && first[end].sub)
                ++end;
            if (f.subCount > 0)
                for (size_t k = at + 1; k < end; ++k)
                    part(f, first[k]);
            own(f);
            at = end;
        }
    }
    // Around a whole account's walk counted by the class itself (the end also when the
    // walk fails).
    virtual void WalkStarts() {}
    virtual void WalkEnds() {}
    // The item of a share changed by sign x its amount; true when the item's amounts
    // changed (then, unless quiet, 'TOTO' 21 with its key).
    virtual bool Count(const ZEBTotalizerShare& share, double sign, bool quiet) = 0;
    // The shares of an operation's own part, and of a sub-operation; none when they are
    // not counted.
    virtual bool OperationShare(ZEBGroupAccount& account, const Operation& op, ZEBTotalizerShare& out) = 0;
    virtual bool SubOperationShare(ZEBGroupAccount& account, const Operation& op, const SousOperation& sop,
                                   ZEBTotalizerShare& out) = 0;
    // A change of one share into another: one item change when they fall on one item.
    virtual void Move(const ZEBTotalizerShare* before, const ZEBTotalizerShare* after) = 0;

private:
    // A sub-operation's message: the operation's own part changes by sign x amount
    // (nothing while whole accounts are walked).
    void AdjustRemainder(ZEBGroupAccount& account, const Operation& op, double amount, double sign, bool quiet);

    // The walk of a whole account's records.
    void Walk(ZEBGroupAccount& account, bool add);

    bool mWhole = true;
    bool mWalking = false;
    // The month and year of the dates met during a walk, by day.
    ZEBDayMonths mWalkDays;
};

// Adds the share's amount to its status and side (the side of its sign).
void ZEBAddShare(ExtMontantSet& amounts, UInt8 status, double amount);
// Whether every amount is below 1e-4.
bool ZEBIsNegligible(const ExtMontantSet& amounts);
