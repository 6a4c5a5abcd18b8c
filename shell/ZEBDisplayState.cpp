#include "shell/ZEBDisplayState.h"

#include <algorithm>

#include "ui/lists/CPListView.h"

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

void ZEBSaveListState(CPListView& list, ZEBDisplayStateFields& fields)
{
    fields.scroll = list.GetScrollLine();
    CPRowArray rows(8);
    list.GetSelection(rows);
    fields.selectedLines.clear();
    for (UInt32 i = 1; i <= rows.GetCount(); ++i)
        fields.selectedLines.push_back(SInt32(rows.GetItem(i)));
}

void ZEBRestoreListState(CPListView& list, const ZEBDisplayStateFields& fields)
{
    const SInt32 lines = list.CountLines();
    if (lines > 0)
        list.ScrollTo(std::clamp<SInt32>(fields.scroll, 0, lines - 1));
    CPRowArray rows(8);
    for (SInt32 line : fields.selectedLines)
        if (line >= 0 && line < lines) {
            const SInt64 item = line;
            rows.AppendItems(1, &item);
        }
    list.SetSelection(rows);
}
