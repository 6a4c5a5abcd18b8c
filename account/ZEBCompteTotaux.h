// The cached totals of an account: the three cash-flow curves (bank, real and final
// balance by day) and the gain of its securities, each computed on first use after a
// reset; with the operations-list rows kept between two openings. They listen to the
// account and are saved in the account file's trailer when it closes.
//
// 'TOTO' messages: 1 reset, 2 changed, 3 recomputed from the operations, 7 curve bases
// set, 8 securities part changed.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "core/collections/CPArray_T.h"
#include "core/CPPersistent.h"
#include "records/ListDataItem.h"
#include "records/Montant.h"
#include "records/Operation.h"
#include "records/Titre.h"
#include "records/TitreTotalValues.h"
#include "records/ZEBTotaux.h"

class ZEBCompte;
class CPResourceSet;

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

    // The categories part, counted from the account's operations and sub-operations on
    // first use and again on the first use after any of them changed (by the date's
    // month). No message is sent while it is counted.
    void EnsurePart(ZEBTotauxMask part) override;
    // One allocation's totals of a month (0 the operations without one), by side and
    // status: each operation's own part under its allocation, each sub-operation's
    // under its own, by the date's month. Counted on first use and again after a change.
    ExtMontantSet GetAffectationTotal(ResID allocation, SInt16 month, SInt16 year);

    // The gain of all securities, by status: its reconciled part from the reconciled
    // operations, its committed part what the committed ones add, its planned part what
    // the planned ones add. A security counts at its selling quote, else its buying
    // quote; without a quote it gains nothing.
    MontantSet GetPlusValue();

    // One security over a period: its totals by status (quantities in the units of the
    // period's end; the quote brought to them from its own date), and the average
    // purchase price method over the operations of the statuses given, in date order
    // from the record's start. False, all zero, without that security.
    bool GetTitreTotals(const PeriodRec& period, ResID id, TitreTotalValues& out);
    bool GetTitreResults(const PeriodRec& period, ResID id, TitreResults& out, bool planned, bool committed,
                         bool reconciled);

    // One move of a security: its quantity signed as stored.
    struct TitreMove {
        CPDate date;
        SInt32 day;   // orders the days
        OpStatus status;
        double quantity;
        double amount;
    };

    // The rows of the operations list, kept until handed back once. An operation added
    // or changed since they were kept leaves them behind the account (changedSince):
    // they are then not written with the totals.
    void SetListRows(const CPArray_T<ListDataItem>& rows);
    bool TakeListRows(CPArray_T<ListDataItem>& out, bool* changedSince = nullptr);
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
    // A change of the quotes changes the account's balances: when the gain differs
    // from the one last given, the account publishes it ('CPTE' 14) to every view of
    // its balances.
    void PublishChangedGain();
    // The security's operations in date order.
    const std::vector<TitreMove>& TitreMovesOf(ResID id);
    // The moves up to the period's end, their quantities in its units; before: ahead of
    // the period.
    void ForEachTitreMove(ResID id, const Titre& titre, const PeriodRec& period,
                          const std::function<void(const TitreMove&, bool before)>& visit);

    ZEBCompte& mAccount;
    CPResourceSet* mTitres = nullptr;
    MontantSet mPlusValue;
    bool mSecuritiesComputed = false;
    std::map<ResID, std::vector<TitreMove>> mTitreMoves;
    bool mTitreMovesValid = false;
    CPArray_T<ListDataItem> mRows{50};
    bool mHasRows = false;
    bool mRowsBehind = false;
    bool mCategoriesStale = true;
    void CountAllocations();
    std::map<std::pair<ResID, SInt32>, ExtMontantSet> mAllocations;
    bool mAllocationsStale = true;
    SInt32 mBatchDepth = 0;
    bool mChangedInBatch = false;
    bool mQuotesChangedInBatch = false;
    MontantSet mGivenGain;
    bool mGainGiven = false;
};
