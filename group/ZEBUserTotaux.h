// ZEBUserTotaux: group-wide totals, computed from the open accounts whose entry includes
// each kind of total, in the reference currency, with account categories mapped to the
// group's by name (unmatched go to 0). Nothing is saved: a kind stays empty until a
// report turns it on, then tracks accounts opening, closing, changing their inclusion
// or their operations. Each account change sends one 'TOTO' 2, or one per 'CPTE' 20/21
// batch.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/CPPersistent.h"
#include "core/text/CPDataEncoding.h"
#include "records/TitreTotalValues.h"
#include "records/Poste.h"
#include "records/UserCompte.h"
#include "group/ZEBUserCurrencies.h"
#include "records/ZEBSelectionMatcher.h"
#include "records/ZEBTotaux.h"

class CPResourceSet;
class ZEBGroupAccount;
class ZEBUserPreferences;

class ZEBUserTotaux : public ZEBTotaux, public CPPersistent {
public:
    // Names of an account's records by set and id, kept during one walk.
    using RecordNames = std::unordered_map<UInt64, PString>;

    explicit ZEBUserTotaux(ZEBUserPreferences& group);
    ~ZEBUserTotaux() override;

    // Takes the group's sets and listens to the group, its currencies, categories,
    // allocations, budget items, securities and filters.
    void AttachToGroup();
    void Detach();

    // The part of a mask position of a group module (5 categories, 6 filters, 4 cash
    // flow, 7 securities, 8 budget, 16, 17, 20, 21 the further parts); 0 for others.
    static ZEBTotauxMask PartOfModule(SInt16 module);
    // The parts an account entry includes.
    static ZEBTotauxMask EntryMask(const UserCompte& entry);

    void EnablePart(ZEBTotauxMask part) override;
    void AddToCategory(Source account, UInt8 status, ResID category, UInt8 month, SInt16 year, double amount) override;
    void AddToPoste(Source account, UInt8 status, ResID category, UInt8 month, SInt16 year, double amount) override;

    void OperationAdded(Source account, const Operation& op, ZEBTotauxMask mask) override;
    void OperationModified(Source account, const Operation& before, const Operation& after, ZEBTotauxMask mask) override;
    void OperationRemoved(Source account, const Operation& op, ZEBTotauxMask mask) override;
    void SubOperationAdded(Source account, const Operation& op, const SousOperation& sop, ZEBTotauxMask mask) override;
    void SubOperationModified(Source account, const Operation& op, const SousOperation& before,
                              const SousOperation& after, ZEBTotauxMask mask) override;
    void SubOperationRemoved(Source account, const Operation& op, const SousOperation& sop, ZEBTotauxMask mask) override;

    // The enabled parts of the mask recomputed over the open included accounts.
    void RecomputeParts(ZEBTotauxMask mask);
    // One account into the parts of a mask (the budget flag kept for the walk).
    void ComputeAccount(ZEBGroupAccount* account, ZEBTotauxMask mask, bool budgetFlag);
    void ComputeAccountForModule(ZEBGroupAccount* account, SInt16 module, bool flag);
    void RecomputeFilters();

    // The filters' matcher as the filter part counts: whether the filter (a record that
    // does not read counts nothing) takes the operation (sop null: the operation, its own
    // share when the filter tests sub-operations apart) or one of its sub-operations, the
    // amounts converted into the reference currency first; and whether it tests
    // sub-operations apart.
    bool FilterMatches(ResID filter, ZEBGroupAccount& account, const Operation& op, const SousOperation* sop,
                       const std::vector<SousOperation>* sops);
    bool FilterTestsSubOperations(ResID filter, bool& outKnown);

    // The securities of the group's securities set (ids are its positions): one
    // security's totals over a period with its amounts in the reference currency,
    // quantities in the units of the period's end (all zero, false, without the security
    // or its account); the average purchase price method over the statuses given, its
    // gain and both prices in the reference currency (the percent as it is); the
    // currency of the account that holds it (0 when none).
    bool GetTitreTotals(const PeriodRec& period, SInt16 id, TitreTotalValues& out);
    bool GetTitreResults(const PeriodRec& period, SInt16 id, TitreResults& out, bool planned, bool committed,
                         bool reconciled);
    DeviseCode GetTitreCurrency(SInt16 id);
    // --- Budgeted amounts, in the budget items' 'PBDG' months (reference currency) ------
    // The month's amount; 0 without a month or an item.
    double GetBudgetAmount(ResID item, SInt16 month, SInt16 year);
    // One item per month from the start to the end month included (0 for a month
    // without an amount) and their sum.
    void GetBudgetAmounts(ResID item, SInt16 startMonth, SInt16 startYear, SInt16 endMonth, SInt16 endYear,
                          std::vector<BudgetItem>& out, double& total);
    // Replaces or inserts the month, in year and month order, and writes the record;
    // nothing for an item that does not exist.
    void SetBudgetAmount(ResID item, SInt16 month, SInt16 year, double amount);

    void AccountOpened(ZEBGroupAccount* account);
    void AccountClosing(ZEBGroupAccount* account);
    void ModuleFlagChanged(SInt16 position, SInt16 module, bool value);

    // Never stored.
    void Read(CPStream&, const CPDataEncoding&) override {}
    void Write(CPStream&, const CPDataEncoding&) override {}

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

protected:
    void SumCurveBases() override;
    void CollectEntries(std::vector<Entry>& out) override;
    void CollectCurveEntries(TresorEntries& out) override;
    bool KeepsCurveEntries() const override { return true; }
    void ComputeSecondaryParts() override;
    ResID WalkCategory(Source account, ResID category) override { return GroupCategory(account, category); }
    ResID WalkPoste(ResID category) override { return PosteOfCategory(category); }

private:
    // The open account of a position that counts (open, not closing, entry read).
    ZEBGroupAccount* CountingAccount(SInt16 position, UserCompte& entry);
    // The account whose broadcaster this is among those listened to; null when none.
    ZEBGroupAccount* ListenedAccount(CPBroadcaster* broadcaster) const;
    // The account of a security of the set and the security's id there.
    ZEBGroupAccount* TitreAccount(SInt16 id, ResID& outId) const;
    double ToReference(ZEBGroupAccount* account, double amount) const;
    void Listen(ZEBGroupAccount* account);
    void StopListening(ZEBGroupAccount* account);
    void SetCurrentCurrency(ZEBGroupAccount* account);
    bool IsReferenceCurrency() const;
    double Convert(double amount) const;
    // The amounts of the figures into the reference currency.
    void ConvertFigures(ZEBOperationFiguresList& figures) const;
    Operation Converted(const Operation& op) const;
    SousOperation Converted(const SousOperation& sop) const;
    ResID GroupCategory(Source account, ResID category);
    // The budget item a group category is placed under; 0 for none.
    ResID PosteOfCategory(ResID category);
    // The budget part made again after its categories moved.
    void RecomputePostes();

    // The group's filters, their criteria lists read once until the filters change.
    struct FilterList {
        ResID id;
        Handle criteria;        // owned
        CPDataEncoding format;
        bool sousOps;           // sub-operations tested on their own
        std::shared_ptr<const ZEBSelectionMatcher> matcher;   // the list, read
    };
    const std::vector<FilterList>& Filters();
    void FreeFilters();
    // An operation (its own share when its sub-operations are tested apart) or a
    // sub-operation counted in (sign 1) or out (-1) of the filters it meets.
    void CountFilters(ZEBGroupAccount* account, const Operation& op, const std::vector<SousOperation>* sops,
                      double sign);
    void CountFilterSub(ZEBGroupAccount* account, const Operation& op, const SousOperation& sop, double sign);
    void CountFiltersAfterSubChange(ZEBGroupAccount* account, const Operation& before, const Operation& after);
    std::vector<FilterList> mFilterLists;
    bool mFiltersRead = false;
    // During the walk of one account: answers of filters whose answers depend on a few
    // of the records' fields alone, kept by those fields (operations, sub-operations).
    class FilterAnswers {
    public:
        // Kept by fields that fit in a key beside the sub-operation flag.
        explicit FilterAnswers(UInt8 fields);
        bool Keyed() const { return (mFields & ZEBSelectionMatcher::kKeyNone) == 0; }
        UInt8 Fields() const { return mFields; }
        template <class Ask>
        UInt64 Answer(const Operation& op, const SousOperation* sop, Ask ask);

    private:
        struct Slot {
            UInt64 key;
            UInt64 value;
            bool used;
        };
        UInt8 mFields;
        std::vector<Slot> mSlots;
        size_t mCount = 0;
    };
    struct WalkAnswers {
        std::vector<FilterAnswers> each;   // by filter
        // The filters answered together (the bit of each, -1 apart): one bit a filter.
        std::vector<int> bitOf;
        FilterAnswers together{ZEBSelectionMatcher::kKeyNone};
        // Every filter answered together (filter n on bit n) and counted on the filters'
        // grid at its position; the bits of those that test sub-operations apart.
        bool onGrid = false;
        UInt64 sousOpsBits = 0;
    };
    WalkAnswers* mFilterAnswers = nullptr;
    std::vector<UInt64> mSubAnswers;   // of the operation being counted

    ZEBUserPreferences& mGroup;
    CPResourceSet* mCategories = nullptr;
    CPResourceSet* mDevises = nullptr;
    CPResourceSet* mPostes = nullptr;
    CPResourceSet* mFilters = nullptr;
    // Answers kept by 16-bit id, for as long as their cause holds.
    class IdAnswers {
    public:
        void clear() { mValues.clear(); }
        bool Find(ResID id, ResID& out) const
        {
            if (mValues.empty() || mValues[UInt16(id)] < 0)
                return false;
            out = ResID(mValues[UInt16(id)]);
            return true;
        }
        void Set(ResID id, ResID value)
        {
            if (mValues.empty())
                mValues.assign(0x10000, -1);
            mValues[UInt16(id)] = value;
        }

    private:
        std::vector<SInt32> mValues;
    };
    // Budget items of the group categories, until the items or categories change.
    IdAnswers mPosteOfCategory;
    std::vector<CPResourceSet*> mSets;   // the group's sets listened to
    struct Listened {
        ZEBGroupAccount* account;
        CPBroadcaster* broadcaster;   // compared only: the account may have gone
        SInt32 batchDepth;            // inside 'CPTE' 20/21
        bool changedInBatch;
        bool securitiesInBatch;       // an included account's securities part changed
    };
    Listened* FindListened(CPBroadcaster* broadcaster);
    std::vector<Listened> mAccounts;
    DeviseCode mCurrency = 0;
    ResID mCurrencyId = 0;
    ZEBUserCurrencies::ReferenceConversion mConversion;
    // Amounts converted by mConvertedBy, by their bits.
    struct ConvertedAmount {
        UInt64 bits;
        double value;
        bool used;
    };
    mutable std::vector<ConvertedAmount> mConverted;
    mutable ZEBUserCurrencies::ReferenceConversion mConvertedBy;
    // The figures of the account being walked.
    ZEBOperationFiguresList mFigures;
    // The curves' entries of the accounts of one recomputation, gathered by its walk
    // (collecting) and taken by the curves that follow it (ready).
    TresorEntries mWalkEntries;
    bool mCollectEntries = false;
    bool mWalkEntriesReady = false;
    // Category translations of one account, kept during one walk.
    IdAnswers mTranslations;
    Source mTranslationsAccount = nullptr;
    RecordNames mRecordNames;
    ZEBGroupAccount* mNamesAccount = nullptr;
    bool mWalking = false;
};
