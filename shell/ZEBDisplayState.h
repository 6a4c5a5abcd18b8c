// ZEBDisplayState: what a page leaves in its main window's history when it stops being
// shown, found again under its key (tree document id, page id, document) when the same
// page of the same document comes back. Two like groups of fields, the page's and its
// sub-display's, and three change lists: the operations added, modified and removed in
// the document while the page was away, replayed by the page when it comes back.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/CPDate.h"
#include "records/Operation.h"
#include "records/ZEBSelectionMask.h"
#include "ui/CPGeometry.h"

struct ZEBDisplayStateFields {
    // A list's first visible line; a table's horizontal << 16 | vertical.
    SInt32 scroll = 0;
    // The selected lines, or a table selection (kind, {column, row} items, last added).
    std::vector<SInt32> selectedLines;
    SInt16 tableSelectionKind = 0;
    std::vector<std::pair<SInt32, SInt32>> tableSelection;
    std::pair<SInt32, SInt32> tableLastAdded{0, 0};
    std::vector<SInt32> items;
    bool hasCriteria = false;
    ZEBSelectionMask criteria{};
    PString address;
    std::string text;   // a text kept whole (a web page's address past 255 characters)
    Point scrollPoint{0, 0};
    CPDate dateStart = 0;
    CPDate dateEnd = 0;
    SInt32 value1 = 0;
    SInt32 value2 = 0;
};

class CPListView;
// A list's first visible line and selected lines kept, and given back within its lines.
void ZEBSaveListState(CPListView& list, ZEBDisplayStateFields& fields);
void ZEBRestoreListState(CPListView& list, const ZEBDisplayStateFields& fields);

struct ZEBDisplayChange {
    UInt32 id = 0;
    Operation operation{};
};

class ZEBDisplayState {
public:
    // Past this many changes the lists go and the page rebuilds on return.
    static constexpr size_t kMaxChanges = 2000;
    enum ChangeKind { kAdded = 1, kModified = 2, kRemoved = 3 };

    ZEBDisplayState() = default;
    ZEBDisplayState(SInt32 documentId, SInt32 pageId, const void* document)
        : mDocumentId(documentId), mPageId(pageId), mDocument(document)
    {
    }

    SInt32 GetDocumentId() const { return mDocumentId; }
    SInt32 GetPageId() const { return mPageId; }
    const void* GetDocument() const { return mDocument; }
    void SetKey(SInt32 documentId, SInt32 pageId, const void* document)
    {
        mDocumentId = documentId;
        mPageId = pageId;
        mDocument = document;
    }
    bool HasKey(SInt32 documentId, SInt32 pageId, const void* document) const
    {
        return mDocumentId == documentId && mPageId == pageId && mDocument == document;
    }

    ZEBDisplayStateFields page;
    ZEBDisplayStateFields sub;

    // One change of the document while the page is away. Past kMaxChanges the lists are
    // emptied and the state asks for a refresh (and records nothing more).
    void RecordChange(ChangeKind kind, UInt32 id, const Operation& operation);
    const std::vector<ZEBDisplayChange>& GetAdded() const { return mAdded; }
    const std::vector<ZEBDisplayChange>& GetModified() const { return mModified; }
    const std::vector<ZEBDisplayChange>& GetRemoved() const { return mRemoved; }
    size_t CountChanges() const { return mAdded.size() + mModified.size() + mRemoved.size(); }
    bool NeedsRefresh() const { return mNeedsRefresh; }
    // Replaying one change on a large list costs about a thirtieth of rebuilding it
    // (bench/PageStateBench): past this many the page rebuilds its rows instead.
    static constexpr size_t kReplayLimit = 20;
    bool PrefersRefresh() const { return mNeedsRefresh || CountChanges() > kReplayLimit; }
    void SetNeedsRefresh(bool on) { mNeedsRefresh = on; }
    // The change lists (and the refresh request) of another state, which loses them.
    void TakeChanges(ZEBDisplayState& from);
    void ClearChanges();

    // The replay on a page's rows: an addition whose operation has no row is added, a
    // modification whose operation has a row is applied, a removal whose operation has
    // a row takes it away; an addition or modification of an operation the document no
    // longer has (exists answers false) is skipped. Each list is emptied after it.
    struct Replay {
        std::function<bool(UInt32 id)> hasRow;
        std::function<bool(UInt32 id)> exists;
        std::function<void(const ZEBDisplayChange&)> add;
        std::function<void(const ZEBDisplayChange&)> modify;
        std::function<void(const ZEBDisplayChange&)> remove;
    };
    void ReplayChanges(const Replay& replay);

private:
    SInt32 mDocumentId = 0;
    SInt32 mPageId = 0;
    const void* mDocument = nullptr;
    std::vector<ZEBDisplayChange> mAdded, mModified, mRemoved;
    bool mNeedsRefresh = false;
};
