#include "group/ZEBUserEcheancierCache.h"

#include "core/CPBroadcaster.h"
#include "core/CPDate.h"
#include "core/CPDateZoneStamp.h"
#include "records/ZEBScheduleChanges.h"

void ZEBUserEcheancierCache::Follow(CPBroadcaster* comptes, CPBroadcaster* events)
{
    for (CPBroadcaster* set : {comptes, events})
        if (set && !IsListeningTo(set))
            set->AttachListener(this);
}

bool ZEBUserEcheancierCache::ReachesSchedule(SInt32 code) { return ZEBReachesSchedule(code); }

void ZEBUserEcheancierCache::Forget()
{
    mKept = false;
    mAccounts.clear();
    mStamps.clear();
}

bool ZEBUserEcheancierCache::Find(const std::vector<ResID>& accounts, const std::vector<UInt64>& stamps,
                                  CPDate today, bool opensAccounts, SharedItems& out) const
{
    if (!mKept || accounts != mAccounts || stamps != mStamps || !CPSameDate(today, mDay, false) || (opensAccounts && !mComplete) ||
        mZone == 0 || mZone != CPDateZoneStamp())
        return false;
    out = mItems;
    return true;
}

void ZEBUserEcheancierCache::Store(const std::vector<ResID>& accounts, const std::vector<UInt64>& stamps,
                                   CPDate today, bool complete, SharedItems items)
{
    ++mBuilds;
    mLastSize = items ? items->size() : 0;
    mKept = true;
    mComplete = complete;
    mDay = today;
    mZone = CPDateZoneStamp();
    mAccounts = accounts;
    mStamps = stamps;
    mItems = std::move(items);
}

ZEBUserEcheancierCache::Items ZEBUserEcheancierCache::TakeRoom()
{
    Items room;
    if (mKept)
        return room;
    if (mItems && mItems.use_count() == 1) {
        // No schedule reads it any more: its memory is ours to give (the lists stored
        // are made non-const).
        room.swap(const_cast<Items&>(*mItems));
        room.clear();
    }
    mItems.reset();
    return room;
}

void ZEBUserEcheancierCache::ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) { Forget(); }
