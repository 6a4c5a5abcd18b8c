// The cached totals of an account: the three cash-flow curves (bank, real and final
// balance by day) and the gain of its securities, each computed on first use after a
// reset; with the operations-list rows kept between two openings. They listen to the
// account and are saved in the account file's trailer when it closes.
//
// 'TOTO' messages: 1 reset, 2 changed, 3 recomputed from the operations, 7 curve bases
// set, 8 securities part changed.
#pragma once

#include <vector>

#include "core/CPArray_T.h"
#include "core/CPBroadcaster.h"
#include "core/CPListener.h"
#include "core/CPPersistent.h"
#include "records/ListDataItem.h"
#include "records/Montant.h"

class ZEBCompte;
class CPResourceSet;

constexpr OSType kZEBTotauxMessage = 'TOTO';

enum : SInt32 {
    kTotauxReset = 1,
    kTotauxChanged = 2,
    kTotauxRecomputed = 3,
    kTotauxBasesSet = 7,
    kTotauxSecuritiesChanged = 8,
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

// What every totals object has: the curves and their bases, reset and recompute.
class ZEBTotaux : public CPListener, public CPBroadcaster {
public:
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

protected:
    // The (effective date, amount, status) of every operation counted.
    struct Entry {
        CPDate date;
        double amount;
        UInt8 status;
    };
    virtual void CollectEntries(std::vector<Entry>& out) = 0;
    virtual void ComputeSecondaryParts() {}
    virtual void ResetSecondaryParts() {}

    void EnsureCurves();
    void ComputeCurves();
    void InvalidateCurves() { mCurvesComputed = false; }
    void Broadcast(SInt32 code, void* param = nullptr) { NotifyListeners(kZEBTotauxMessage, code, param); }

    TresorCumul mCurves[3];   // bank, real, final
    bool mCurvesComputed = false;
};

class ZEBCompteTotaux : public ZEBTotaux, public CPPersistent {
public:
    // Version of the stream this program writes; older versions only ever trigger a
    // recomputation.
    static constexpr UInt16 kStreamVersion = 1;
    static constexpr UInt32 kStreamMark = 'ZTOT';
    static constexpr UInt32 kStreamEndMark = 'ztot';

    explicit ZEBCompteTotaux(ZEBCompte& account);
    ~ZEBCompteTotaux() override;

    // Starts listening to the account and its securities set; takes the curve bases
    // from the carried-over amounts (at the end of the account's opening).
    void Attach();
    void Detach();

    void ResetAll() override;   // also drops the kept list rows

    // The gain of all securities, by status: its reconciled part from the reconciled
    // operations, its committed part what the committed ones add, its planned part what
    // the planned ones add. A security counts at its selling quote, else its buying
    // quote; without a quote it gains nothing.
    MontantSet GetPlusValue();

    // The rows of the operations list, kept until handed back once.
    void SetListRows(const CPArray_T<ListDataItem>& rows);
    bool TakeListRows(CPArray_T<ListDataItem>& out);
    bool HasListRows() const { return mHasRows; }

    // The stream after the end record: a mark, the version, the operation count and
    // total it was made for, the three curves, the list rows. Reading throws on
    // anything damaged, on another version, and when it was not made for the account's
    // present operations.
    void Read(CPStream& stream, const CPDataEncoding& context) override;
    void Write(CPStream& stream, const CPDataEncoding& context) override;

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

protected:
    void CollectEntries(std::vector<Entry>& out) override;
    void ComputeSecondaryParts() override;
    void ResetSecondaryParts() override;

private:
    void ComputeSecurities();
    void Changed();

    ZEBCompte& mAccount;
    CPResourceSet* mTitres = nullptr;
    MontantSet mPlusValue;
    bool mSecuritiesComputed = false;
    CPArray_T<ListDataItem> mRows{50};
    bool mHasRows = false;
    SInt32 mBatchDepth = 0;
    bool mChangedInBatch = false;
};
