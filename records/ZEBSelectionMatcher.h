// ZEBSelectionMatcher: a criteria list (records/ZEBSelectionCriteria.h) read once, for
// testing many operations against it. It answers exactly what ZEBSelectionTest answers
// over the list's bytes (a damaged list included: bytes past its end read as 0), but
// every value is read and its text decoded only once.
//
// Date texts (date expressions) are still turned into dates at every test, and record
// names read at every test, unless a walk of one account's records is under way
// (BeginWalk to EndWalk): its tests then keep the account's sets, each answer about a
// record of a set, and each date text's date, for as long as it lasts. The account's
// sets and names, and the day, must not change meanwhile.
#pragma once

#include <memory>
#include <vector>

#include "core/text/CPDataEncoding.h"
#include "core/text/PString.h"
#include "records/Operation.h"
#include "records/SousOperation.h"

class CPResourceSet;
class ZEBSelectionSource;

class ZEBSelectionMatcher {
public:
    // No list: nothing matches.
    ZEBSelectionMatcher();
    ZEBSelectionMatcher(Handle criteria, const CPDataEncoding& format);
    ~ZEBSelectionMatcher();
    ZEBSelectionMatcher(ZEBSelectionMatcher&&) noexcept;
    ZEBSelectionMatcher& operator=(ZEBSelectionMatcher&&) noexcept;

    bool HasList() const { return mHasList; }
    // Whether a test reads the texts of the records (label, cheque number, statement;
    // the label of the operations whose dates the debug log shows).
    bool ReadsTexts() const;
    // Whether a test reads texts other than the labels (cheque number, statement).
    bool ReadsTextsBesideLabels() const { return mReadsOtherTexts; }

    // The fields of the records the answers depend on alone, when they are some of these
    // (besides the account's sets and names): a sub-operation's category, allocation and
    // month are its own, the mode and status its operation's; with kKeyNone when they
    // are not.
    enum : UInt8 {
        kKeyCategory = 1,
        kKeyAllocation = 2,
        kKeyMode = 4,
        kKeyStatus = 8,
        kKeyMonth = 16,
        kKeyNone = 0x80,
    };
    UInt8 KeyFields() const { return mKeyFields; }

    bool MatchOperation(ZEBSelectionSource& account, const Operation& op) const;
    bool MatchSousOperation(ZEBSelectionSource& account, const Operation& parent, const SousOperation& sop) const;

    void BeginWalk() const;
    void EndWalk() const;

    struct Value;
    struct Entry;
    struct Context;

private:
    void Decode(Handle criteria, const CPDataEncoding& format);
    bool mHasList = false;
    bool mReadsTexts = false;
    bool mReadsOtherTexts = false;
    bool mTestsDates = false;
    UInt8 mKeyFields = 0;
    std::vector<Entry> mEntries;
    // The walk under way: 0 none.
    mutable UInt32 mWalk = 0;
    mutable UInt32 mLastWalk = 0;
    mutable CPResourceSet* mWalkSets[4] = {};   // categories, allocations, modes, VAT rates
    mutable UInt8 mWalkSetsKnown = 0;
    // The sub-operations tested are read into it (made when first needed).
    mutable std::unique_ptr<SousOperation> mSousOperation;
};

// A walk of the matcher for the life of a scope.
class ZEBSelectionWalk {
public:
    explicit ZEBSelectionWalk(const ZEBSelectionMatcher& matcher) : mMatcher(matcher) { mMatcher.BeginWalk(); }
    ~ZEBSelectionWalk() { mMatcher.EndWalk(); }
    ZEBSelectionWalk(const ZEBSelectionWalk&) = delete;
    ZEBSelectionWalk& operator=(const ZEBSelectionWalk&) = delete;

private:
    const ZEBSelectionMatcher& mMatcher;
};
