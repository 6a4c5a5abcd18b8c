// ZEBUserEcheancierCache: the group's schedule as last built, in its order, kept while
// nothing that reaches it changes, so that a schedule made again (its page shown again)
// takes these items instead of asking every account again. What makes it stale: an
// operation or sub-operation of an account added, changed or deleted (automatic ones
// included), an account's initial balances, schedule settings or automatic operations,
// an account opened or closed, the accounts set or the cached events changed, another day
// or another zone (the items are in the order of their days in the zone). Kept in memory
// only. The items are handed out shared, never copied: a schedule that changes its own
// takes a copy first.
#pragma once

#include <memory>
#include <vector>

#include "core/CPListener.h"
#include "records/RecordTypes.h"
#include "records/ZEBUserEcheancierItem.h"

class CPBroadcaster;

class ZEBUserEcheancierCache : public CPListener {
public:
    using Items = std::vector<ZEBUserEcheancierItem>;
    using SharedItems = std::shared_ptr<const Items>;

    // The sets whose every message makes the items stale (followed once).
    void Follow(CPBroadcaster* comptes, CPBroadcaster* events);
    // Whether an account's message ('CPTE' code) may change what it reports.
    static bool ReachesSchedule(SInt32 code);
    void Forget();

    // The items kept for these accounts (in this order) today; a schedule that opens
    // the accounts it cannot read takes them only when every account was read. stamps:
    // one per account, the open account's schedule stamp (0 for a closed one): the items
    // are those of accounts that are as they were when the items were kept, whether the
    // group heard their changes or not.
    bool Find(const std::vector<ResID>& accounts, const std::vector<UInt64>& stamps, CPDate today,
              bool opensAccounts, SharedItems& out) const;
    // A schedule built whole, kept as it is (not copied); complete when every account's
    // items were read.
    void Store(const std::vector<ResID>& accounts, const std::vector<UInt64>& stamps, CPDate today, bool complete,
               SharedItems items);
    // While nothing is kept: the memory of the list last kept when no schedule holds it
    // any more, given away empty (an empty list otherwise).
    Items TakeRoom();
    // The schedules built whole so far.
    UInt32 CountBuilds() const { return mBuilds; }
    // How many items the last one had (kept when the items are not).
    size_t GetLastSize() const { return mLastSize; }

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

private:
    bool mKept = false;
    bool mComplete = false;
    CPDate mDay = 0;
    unsigned mZone = 0;
    std::vector<ResID> mAccounts;
    std::vector<UInt64> mStamps;
    SharedItems mItems;   // while not kept: the last list, for its memory
    UInt32 mBuilds = 0;
    size_t mLastSize = 0;
};
