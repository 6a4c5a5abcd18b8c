#include "ui/lists/CPListView.h"

#include <algorithm>
#include <cstring>

#include "core/CPServices.h"
#include "ui/controls/CPControl.h"
#include "ui/CPGraphicEnv.h"
#include "ui/lists/CPListHeader.h"
#include "ui/printing/CPPrintPage.h"

CPListView::CPListView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                       SInt32 width, SInt32 height, UInt32 autoresize, CPListHeader* header)
    : CPDroppable(nullptr)
{
    AttachPeerAndInsert(CPGetPlatform().initWithCPListView(*this, header, CPRectFromFrame(left, top, width, height)),
                        mListPeer, window, container, id, left, top, width, height, autoresize);
}

CPListView::~CPListView()
{
    // The table forgets the list before anything of the list goes.
    ReleasePeer();
    mListPeer = nullptr;
}

// ---- the model on the table ------------------------------------------------------------

SInt32 CPListView::CountLines() { return mListPeer ? mListPeer->numberOfLines() : 0; }

SInt32 CPListView::SetLineCount(SInt32 count)
{
    if (!mListPeer)
        return 0;
    // A batch's end recounts its lines: nothing to show when the count stays.
    if (IsUpdating() && count == mListPeer->numberOfLines())
        return count;
    mListPeer->setNbOfLines(count);
    RefreshOrHold(true);
    return mListPeer->numberOfLines();
}

SInt32 CPListView::AddLines(SInt32 count, SInt32 at)
{
    if (mListPeer) {
        mListPeer->addLines(count);
        RefreshOrHold(true);
    }
    return at + count - 1;
}

SInt32 CPListView::RemoveLines(SInt32 count, SInt32)
{
    if (mListPeer) {
        mListPeer->removeLines(count);
        RefreshOrHold(true);
    }
    Invalidate();
    return CountLines();
}

void CPListView::RefreshOrHold(bool lines)
{
    if (!mListPeer)
        return;
    if (!IsUpdating()) {
        mListPeer->refresh();
        return;
    }
    // Within a batch the table keeps what it shows, undrawn, until the batch ends.
    mLinesHeld = mLinesHeld || lines;
    if (!mRefreshHeld) {
        mRefreshHeld = true;
        mListPeer->setDrawingEnabled(false);
    }
}

bool CPListView::BeginUpdate()
{
    DrawingEnabled(false);
    return CPList::BeginUpdate();
}

bool CPListView::EndUpdate()
{
    const bool was = CPList::EndUpdate();
    // What the batch changed, shown once.
    if (mRefreshHeld) {
        const bool lines = mLinesHeld;
        mRefreshHeld = mLinesHeld = false;
        if (mListPeer) {
            mListPeer->setDrawingEnabled(true);
            // Lines in and out read again, whatever their count now.
            if (lines)
                mListPeer->reloadData();
            else
                mListPeer->refresh();
        }
    }
    DrawingEnabled(true);
    NotifyListeners(kCPCommandMessage, 1, nullptr);
    return was;
}

void CPListView::LineChanged(SInt32) { RefreshOrHold(false); }

void CPListView::LinesChanged() { Invalidate(); }

// ---- look ------------------------------------------------------------------------------

SInt32 CPListView::GetLineHeight() { return mListPeer ? mListPeer->lineHeight() : 0; }

void CPListView::SetLineHeight(SInt32 height)
{
    if (mListPeer)
        mListPeer->setLineHeight(height);
}

void CPListView::Refresh()
{
    Invalidate();
    if (mListPeer)
        mListPeer->refresh();
}

void CPListView::SetFocusRing(bool shown)
{
    if (mListPeer)
        mListPeer->setFocusRing(shown);
}

void CPListView::SetLineSeparator(bool on)
{
    if (mListPeer)
        mListPeer->setLineSeparator(on);
    mLineSeparator = on;
    Invalidate();
}

void CPListView::SetAlternatingRows(bool on)
{
    if (mListPeer)
        mListPeer->setUsesAlternatingRowBackground(on);
    mAlternatingRows = on;
    Invalidate();
}

void CPListView::HighlightLine(CPGraphicEnv& env, const Rect& r) { env.HighlightRect(r); }

// ---- selection -------------------------------------------------------------------------

void CPListView::SelectLine(SInt32 row, bool state)
{
    if (mListPeer)
        mListPeer->selectLine(row, state);
    SelectionChanged();
}

void CPListView::SelectOneLine(SInt32 row)
{
    if (mListPeer)
        mListPeer->selectOneLine(row, true);
    SelectionChanged();
}

void CPListView::SelectAllLines(bool all)
{
    if (mListPeer)
        mListPeer->selectAllLines(all);
    SelectionChanged();
}

bool CPListView::IsLineSelected(SInt32 row) { return mListPeer && mListPeer->isLineSelected(row); }

void CPListView::ShowSelection()
{
    if (mListPeer)
        mListPeer->showSelection();
}

void CPListView::SelectionChanged() { NotifyListeners(kCPCommandMessage, 1, nullptr); }

SInt32 CPListView::GetFirstVisibleLine() { return mListPeer ? mListPeer->firstVisibleLine() : 0; }

SInt32 CPListView::GetLastVisibleLine() { return mListPeer ? mListPeer->lastVisibleLine() : 0; }

void CPListView::SetSingleSelection(bool single)
{
    if (mListPeer)
        mListPeer->setAllowsMultipleSelection(!single);
}

bool CPListView::HasSelection()
{
    SInt32 row = 0;
    return GetFirstSelected(row);
}

bool CPListView::HasOneSelected()
{
    SInt32 row = 0;
    if (!GetFirstSelected(row))
        return false;
    ++row;
    return !GetNextSelected(row);
}

bool CPListView::GetFirstSelected(SInt32& row)
{
    SInt32 r = 0;
    if (!GetNextSelected(r))
        return false;
    row = r;
    return true;
}

bool CPListView::GetNextSelected(SInt32& row)
{
    const SInt32 count = CountLines();
    for (SInt32 r = std::max<SInt32>(row, 0); r < count; ++r)
        if (IsLineSelected(r)) {
            row = r;
            return true;
        }
    return false;
}

void CPListView::GetSelection(CPRowArray& rows)
{
    rows.RemoveAll();
    const SInt32 count = CountLines();
    // Asked of the peer at once, not line by line.
    std::vector<SInt32> selected;
    if (mListPeer && mListPeer->selectedLines(selected)) {
        for (SInt32 r : selected)
            if (r >= 0 && r < count)
                rows.AddItem(SInt64(r));
        return;
    }
    for (SInt32 r = 0; r < count; ++r)
        if (IsLineSelected(r))
            rows.AddItem(SInt64(r));
}

void CPListView::GetUnselectedLines(CPRowArray& rows)
{
    rows.RemoveAll();
    const SInt32 count = CountLines();
    for (SInt32 r = 0; r < count; ++r)
        if (!IsLineSelected(r))
            rows.AddItem(SInt64(r));
}

void CPListView::SetSelection(const CPRowArray& rows)
{
    if (mListPeer) {
        mListPeer->selectAllLines(false);
        for (UInt32 i = 1; i <= rows.GetCount(); ++i)
            mListPeer->selectLine(SInt32(rows.GetItem(i)), true);
    }
    SelectionChanged();
}

void CPListView::GetSelectedItems(CPRowArray& items)
{
    items.RemoveAll();
    const SInt32 count = CountLines();
    for (SInt32 r = 0; r < count; ++r)
        if (IsLineSelected(r))
            items.AddItem(LineToItem(r));
}

void CPListView::SetSelectedItems(const CPRowArray& items)
{
    if (mListPeer) {
        mListPeer->selectAllLines(false);
        for (UInt32 i = 1; i <= items.GetCount(); ++i)
            mListPeer->selectLine(SInt32(ItemToLine(items.GetItem(i))), true);
    }
    SelectionChanged();
}

bool CPListView::LineAtPoint(Point where, SInt32& row)
{
    const SInt32 r = mListPeer ? mListPeer->rowAtPoint(where) : -1;
    if (r < 0)
        return false;
    row = r;
    return true;
}

void CPListView::GetLineRect(SInt32 row, Rect& r) { r = mListPeer ? mListPeer->rectOfRow(row) : Rect{0, 0, 0, 0}; }

bool CPListView::HandleLineClick(SInt32, Point, SInt16, UInt32) { return true; }

void CPListView::HandleContextualClick(SInt32, Point) {}

// ---- scrolling -------------------------------------------------------------------------

void CPListView::ScrollToTop()
{
    if (mListPeer)
        mListPeer->scrollToTop();
}

void CPListView::ScrollToBottom()
{
    if (mListPeer)
        mListPeer->scrollToBottom();
}

void CPListView::ScrollBy(SInt32 lines) { ScrollTo(GetFirstVisibleLine() + lines); }

void CPListView::ScrollTo(SInt32 row)
{
    if (mListPeer)
        mListPeer->scrollTo(row);
}

void CPListView::HandleScroll(SInt32, SInt32, bool vertical, SInt32 delta)
{
    if (vertical)
        ScrollBy(-delta);
}

void CPListView::CursorChanged()
{
    if (mListPeer)
        mListPeer->cursorChanged();
}

// ---- reordering ------------------------------------------------------------------------

void CPListView::MoveRows(const CPRowArray& rows, SInt32 target, bool deselect)
{
    BeginMoves();
    SInt32 moved = 0;   // rows already moved from above the target
    for (UInt32 i = 1; i <= rows.GetCount(); ++i) {
        const SInt32 row = SInt32(rows.GetItem(i));
        if (deselect && mListPeer)
            mListPeer->selectLine(row, false);
        if (row < target) {
            MoveLine(row - moved, target - 1);
            ++moved;
        } else if (row > target) {
            MoveLine(row, target);
            ++target;
        }
    }
    EndMoves();
}

void CPListView::MoveSelectedLinesTo(SInt32 target)
{
    CPRowArray rows;
    GetSelection(rows);
    MoveRows(rows, target, true);
}

bool CPListView::MoveDroppedLines(const CPRowArray& rows, SInt32 target)
{
    const SInt32 count = CountLines();
    if (target < 0 || target > count)
        return false;
    SInt64 previous = -1;
    for (UInt32 i = 1; i <= rows.GetCount(); ++i) {
        const SInt64 row = rows.GetItem(i);
        if (row <= previous || row >= count) {
            DropRefused();
            return false;
        }
        previous = row;
    }
    MoveRows(rows, target, false);
    return true;
}

// ---- commands --------------------------------------------------------------------------

bool CPListView::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command != kCPListSelectAllCommand)
        return false;
    enabled = true;
    marked = false;
    return true;
}

bool CPListView::RunCommand(CPCommand command)
{
    if (command != kCPListSelectAllCommand)
        return false;
    SelectAllLines(true);
    return true;
}

// ---- drag and drop ---------------------------------------------------------------------

void CPListView::AddDragItems(CPDragSession* drag, SInt32)
{
    const UInt64 identity = DragIdentity();
    if (mWholeSelectionDrag) {
        AddFlavor(drag, 1, kCPSelfFlavor, sizeof identity, &identity, 0);
        return;
    }
    CPRowArray rows;
    GetSelection(rows);
    for (UInt32 i = 1; i <= rows.GetCount(); ++i)
        AddFlavor(drag, i, kCPSelfFlavor, sizeof identity, &identity, 0);
}

void CPListView::DropRefused() { CPGetServices().Beep(); }

bool CPListView::AcceptsDrag(CPDragSession* drag)
{
    if (!AllowsReordering())
        return false;
    UInt64 identity = 0;
    UInt32 size = sizeof identity;
    return GetFlavorData(drag, 1, kCPSelfFlavor, size, &identity) && size == sizeof identity &&
           identity == DragIdentity();
}

void CPListView::DragLeft(CPDragSession*) { mDropHighlight = false; }

// ---- keys ------------------------------------------------------------------------------

bool CPListView::HandleKey(UInt16 character, UInt32 modifiers)
{
    const SInt32 count = CountLines();
    const SInt32 last = count - 1;
    const SInt32 lineHeight = GetLineHeight();
    const SInt32 page = lineHeight >= 1 ? std::max<SInt32>(1, GetHeight() / lineHeight) : 0;
    const bool shift = (modifiers & kCPListShiftKey) != 0;
    SInt32 first = -1;
    GetFirstSelected(first);
    switch (character) {
    case kCPListKeyHome: ScrollToTop(); return true;
    case kCPListKeyEnd: ScrollToBottom(); return true;
    case kCPListKeyPageUp:
        if (count > 0 && lineHeight >= 1 && first > 0)
            SelectOneLine(std::max<SInt32>(0, first - page));
        ShowSelection();
        return true;
    case kCPListKeyPageDown:
        if (count > 0 && lineHeight >= 1 && first >= 0 && first < last)
            SelectOneLine(std::min<SInt32>(first + page, last));
        ShowSelection();
        return true;
    case kCPListKeyUp:
        if (count <= 0)
            return true;
        if (shift && first > 0) {
            SelectLine(first - 1, true);
            return true;
        }
        SelectOneLine(first <= 0 ? 0 : first - 1);
        ShowSelection();
        return true;
    case kCPListKeyDown: {
        if (count <= 0)
            return true;
        if (shift && first >= 0) {
            SInt32 r = first;
            for (SInt32 i = first; i < count; ++i)
                if (IsLineSelected(i))
                    r = i;
            if (r < last)
                SelectLine(r + 1, true);
            return true;
        }
        SelectOneLine(first < 0 || first >= last ? last : first + 1);
        ShowSelection();
        return true;
    }
    default: return CPFocusHandler::HandleKey(character, modifiers);
    }
}

// ---- printing --------------------------------------------------------------------------

SInt32 CPListView::LinesPerPage(const Rect& r)
{
    const SInt32 lineHeight = GetLineHeight();
    if (lineHeight < 1)
        return 0;
    return (SInt32(r.bottom) - r.top) / lineHeight;
}

bool CPListView::GetPrintPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    across = 1;
    acrossFirst = false;
    const SInt32 perPage = LinesPerPage(page);
    const SInt32 count = CountLines();
    down = perPage > 0 ? SInt16(std::min<SInt32>((count + perPage - 1) / perPage, 32767)) : 0;
    return true;
}

SInt32 CPListView::FirstLineOfPage(SInt32 page)
{
    if (page <= 1) {
        mNextPrintLine = 1;
        return 1;
    }
    return mNextPrintLine > 0 ? mNextPrintLine : 1;
}

SInt32 CPListView::LastLineOfPage(SInt32, SInt32 first, const Rect& r)
{
    return std::min<SInt32>(first + LinesPerPage(r) - 1, CountLines());
}

bool CPListView::PrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    BeginPrintPage(doc, page, env, rect);
    try {
        DrawPrintPage(doc, page, env, rect);
    } catch (...) {
    }
    EndPrintPage(doc);
    return true;
}

bool CPListView::DrawPrintPage(CPPrintDoc&, CPPrintPage& printPage, CPGraphicEnv& env, const Rect& page)
{
    if (!IsPrinting())
        return false;
    const SInt32 down = printPage.GetNumber();
    const SInt32 lineHeight = GetLineHeight();
    const SInt32 first = FirstLineOfPage(down);
    const SInt32 last = LastLineOfPage(down, first, page);
    for (SInt32 line = first; line <= last; ++line) {
        Rect r;
        r.top = SInt16(page.top + (line - first) * lineHeight);
        r.bottom = SInt16(r.top + lineHeight);
        r.left = SInt16(page.left + 1);
        r.right = SInt16(page.right + 1);
        PrepareLine(line);
        DrawLine(env, line, r, false);
        if (mLineSeparator && line < last) {
            env.RGBForeColor(RGBColor{52428, 52428, 52428});
            env.MoveTo(page.left, SInt16(r.bottom + 1));
            env.LineTo(page.right, SInt16(r.bottom + 1));
            env.RGBForeColor(RGBColor{0, 0, 0});
        }
    }
    mNextPrintLine = last + 1;
    return true;
}
