#include "tests/ui/support/FakeListPeer.h"

#include <algorithm>

#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/lists/CPListView.h"

FakeListPeer::FakeListPeer(FakePlatform& p, CPListView& l, CPListHeader* h, const Rect& frame)
    : FakePanePeerState(p, "list", &l, frame), list(&l), header(h)
{
}

FakeListPeer::~FakeListPeer() = default;

void FakeListPeer::setCPPane(CPPane* p)
{
    Log(p ? "setCPPane" : "setCPPane none");
    if (!p) {
        detached = true;
        list = nullptr;
    }
    pane = p;
}

void FakeListPeer::useWithHeaderView(CPListWithHeaderView& l)
{
    withHeader = &l;
    Log("useWithHeaderView");
}

void FakeListPeer::setNbOfLines(SInt32 count) { removeLines(lines - std::max<SInt32>(count, 0)); }

void FakeListPeer::removeLines(SInt32 count)
{
    lines = std::max<SInt32>(lines - count, 0);
    for (auto it = selection.begin(); it != selection.end();)
        it = *it >= lines ? selection.erase(it) : std::next(it);
}

SInt32 FakeListPeer::lastVisibleLine()
{
    if (height <= 0)
        return 0;
    return scrollRow + CPRectHeight(nativeView->frame()) / height;
}

void FakeListPeer::scrollToBottom()
{
    const SInt32 visible = height > 0 ? CPRectHeight(nativeView->frame()) / height : 0;
    scrollRow = std::max<SInt32>(0, lines - visible);
}

void FakeListPeer::selectLine(SInt32 row, bool state)
{
    if (row < 0 || row >= lines)
        return;
    if (!state) {
        selection.erase(row);
        return;
    }
    if (!multiple)
        selection.clear();
    selection.insert(row);
}

void FakeListPeer::selectOneLine(SInt32 row, bool state)
{
    if (row < 0 || row >= lines)
        return;
    if (state) {
        selection.clear();
        selection.insert(row);
    } else {
        selection.erase(row);
    }
}

void FakeListPeer::selectAllLines(bool all)
{
    selection.clear();
    if (all)
        for (SInt32 r = 0; r < lines; ++r)
            selection.insert(r);
}

SInt32 FakeListPeer::rowAtPoint(Point where)
{
    if (height <= 0 || where.v < 0)
        return -1;
    const SInt32 row = scrollRow + where.v / height;
    return row < lines ? row : -1;
}

Rect FakeListPeer::rectOfRow(SInt32 row)
{
    const SInt16 top = SInt16((row - scrollRow) * height);
    return Rect{top, 0, SInt16(top + height), SInt16(CPRectWidth(nativeView->frame()))};
}

void FakeListPeer::sortColumn(ConstStr255Param key, bool ascending)
{
    sortKey = PString(key).ToUTF8();
    sortAscending = ascending;
    Log("sortColumn " + sortKey + (ascending ? " ascending" : " descending"));
}

std::unique_ptr<CPListPeer> FakePlatform::initWithCPListView(CPListView& list, CPListHeader* header,
                                                             const Rect& frame)
{
    CheckFailure("list");
    log.push_back("list.initWithCPListView " + RectText(frame));
    return std::make_unique<FakeListPeer>(*this, list, header, frame);
}

FakeListPeer* FakePlatform::ListPeerOf(const CPPane* pane) const
{
    return dynamic_cast<FakeListPeer*>(PaneStateOf(pane));
}
