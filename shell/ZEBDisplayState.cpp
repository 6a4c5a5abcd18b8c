#include "shell/ZEBDisplayState.h"

void ZEBDisplayState::RecordChange(ChangeKind kind, UInt32 id, const Operation& operation)
{
    if (mNeedsRefresh)
        return;
    if (CountChanges() >= kMaxChanges) {
        ClearChanges();
        mNeedsRefresh = true;
        return;
    }
    std::vector<ZEBDisplayChange>& list = kind == kAdded ? mAdded : kind == kModified ? mModified : mRemoved;
    list.push_back({id, operation});
}

void ZEBDisplayState::TakeChanges(ZEBDisplayState& from)
{
    mAdded = std::move(from.mAdded);
    mModified = std::move(from.mModified);
    mRemoved = std::move(from.mRemoved);
    mNeedsRefresh = from.mNeedsRefresh;
    from.ClearChanges();
    from.mNeedsRefresh = false;
}

void ZEBDisplayState::ClearChanges()
{
    mAdded.clear();
    mModified.clear();
    mRemoved.clear();
}

void ZEBDisplayState::ReplayChanges(const Replay& replay)
{
    auto live = [&](UInt32 id) { return !replay.exists || replay.exists(id); };
    for (const ZEBDisplayChange& change : mAdded)
        if (live(change.id) && !replay.hasRow(change.id))
            replay.add(change);
    mAdded.clear();
    for (const ZEBDisplayChange& change : mModified)
        if (live(change.id) && replay.hasRow(change.id))
            replay.modify(change);
    mModified.clear();
    for (const ZEBDisplayChange& change : mRemoved)
        if (replay.hasRow(change.id))
            replay.remove(change);
    mRemoved.clear();
}
