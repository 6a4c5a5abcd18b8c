// ZEBUserEcheancierCache: the group's schedule as last built, in its order, kept while
// nothing that reaches it changes, so that a schedule made again (its page shown again)
// takes these items instead of asking every account again. What makes it stale: an
// operation or sub-operation of an account added, changed or deleted (automatic ones
// included), an account's initial balances or schedule settings, an account opened or
// closed, the accounts set or the cached events changed, another day. Kept in memory
// only.
#pragma once

#include <vector>

#include "core/CPListener.h"
#include "records/RecordTypes.h"
#include "records/ZEBUserEcheancierItem.h"

class CPBroadcaster;

class ZEBUserEcheancierCache : public CPListener {
public:
    // The sets whose every message makes the items stale (followed once).
    void Follow(CPBroadcaster* comptes, CPBroadcaster* events);
    // Whether an account's message ('CPTE' code) may change what it reports.
    static bool ReachesSchedule(SInt32 code);
    void Forget();

    // The items kept for these accounts (in this order) today; a schedule that opens
    // the accounts it cannot read takes them only when every account was read.
    bool Find(const std::vector<ResID>& accounts, CPDate today, bool opensAccounts,
              std::vector<ZEBUserEcheancierItem>& out) const;
    // A schedule built whole; complete when every account's items were read. room: a
    // list whose memory the copy may take (what it holds is dropped).
    void Store(const std::vector<ResID>& accounts, CPDate today, bool complete,
               const std::vector<ZEBUserEcheancierItem>& items, std::vector<ZEBUserEcheancierItem>&& room = {});
    // While nothing is kept: the memory of the list last kept, given away empty (an
    // empty list otherwise).
    std::vector<ZEBUserEcheancierItem> TakeRoom();
    // The schedules built whole so far.
    UInt32 CountBuilds() const { return mBuilds; }
    // How many items the last one had (kept when the items are not).
    size_t GetLastSize() const { return mLastSize; }

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

private:
    bool mKept = false;
    bool mComplete = false;
    CPDate mDay = 0;
    std::vector<ResID> mAccounts;
    std::vector<ZEBUserEcheancierItem> mItems;
    UInt32 mBuilds = 0;
    size_t mLastSize = 0;
};
