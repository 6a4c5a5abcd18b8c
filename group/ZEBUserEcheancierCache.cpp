#include "group/ZEBUserEcheancierCache.h"

#include "core/CPBroadcaster.h"
#include "core/CPDate.h"

void ZEBUserEcheancierCache::Follow(CPBroadcaster* comptes, CPBroadcaster* events)
{
    for (CPBroadcaster* set : {comptes, events})
        if (set && !IsListeningTo(set))
            set->AttachListener(this);
}

bool ZEBUserEcheancierCache::ReachesSchedule(SInt32 code)
{
    // Operations 6 to 8, sub-operations 9 to 11, initial balances 12, schedule settings 25.
    return (code >= 6 && code <= 12) || code == 25;
}

void ZEBUserEcheancierCache::Forget()
{
    mKept = false;
    mAccounts.clear();
    mItems.clear();
}

bool ZEBUserEcheancierCache::Find(const std::vector<ResID>& accounts, CPDate today, bool opensAccounts,
                                  std::vector<ZEBUserEcheancierItem>& out) const
{
    if (!mKept || accounts != mAccounts || !CPSameDate(today, mDay, false) || (opensAccounts && !mComplete))
        return false;
    out = mItems;
    return true;
}

void ZEBUserEcheancierCache::Store(const std::vector<ResID>& accounts, CPDate today, bool complete,
                                   const std::vector<ZEBUserEcheancierItem>& items,
                                   std::vector<ZEBUserEcheancierItem>&& room)
{
    if (room.capacity() > mItems.capacity())
        mItems.swap(room);
    ++mBuilds;
    mLastSize = items.size();
    mKept = true;
    mComplete = complete;
    mDay = today;
    mAccounts = accounts;
    mItems.assign(items.begin(), items.end());
}

std::vector<ZEBUserEcheancierItem> ZEBUserEcheancierCache::TakeRoom()
{
    std::vector<ZEBUserEcheancierItem> room;
    if (!mKept) {
        room.swap(mItems);
        room.clear();
    }
    return room;
}

void ZEBUserEcheancierCache::ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) { Forget(); }
