#include "dialogs/CPDialogListItem.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "core/text/CPMacRoman.h"
#include "core/CPServices.h"
#include "dialogs/CPDialog.h"
#include "storage/CPResourceSet.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPKeyMap.h"

namespace {

constexpr UInt64 kTypeAheadTicks = 60;
constexpr UInt8 kSearchTextMax = 31;
constexpr UInt8 kMarkByte = 0xA5;

CPDialogListRow BytesRow(const void* data, SInt32 size)
{
    CPDialogListRow row;
    row.isText = false;
    if (data && size > 0)
        row.data.assign(static_cast<const UInt8*>(data), static_cast<const UInt8*>(data) + size);
    return row;
}

CPDialogListRow TextRow(ConstStr255Param text)
{
    CPDialogListRow row;
    row.text = text ? PString(text) : PString();
    return row;
}

} // namespace

UInt64 CPDialogTickCount()
{
    const auto since = CPGetServices().Now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    return ms <= 0 ? 0 : UInt64(ms) * 60 / 1000;
}

// ---------------------------------------------------------------------------------------
// CPDialogListItem

CPDialogListItem::CPDialogListItem(CPDialog& dialog, SInt16 index) : CPDialogCustomItem(dialog, index)
{
    mTakesFocus = true;
    SetSingleSelection(true);
}

void CPDialogListItem::SetRect(const Rect& rect)
{
    if (mCocoaItem)
        mCocoaItem->setRect(rect);
}

bool CPDialogListItem::HandleMouseDown()
{
    CPDialogPeer* peer = mDialog.GetController();
    SInt32 row = -1;
    if (peer && peer->doubleClick() && GetFirstSelectedRow(row))
        return IsDoubleClickEnding(row);
    return false;
}

bool CPDialogListItem::HandleKeyDown(unsigned char key, UInt16 modifiers)
{
    const SInt32 count = CountRows();
    SInt32 first = -1;
    const bool hasSelection = GetFirstSelectedRow(first);
    switch (key) {
    case kCPHomeKey:
    case kCPPageUpKey:
        SelectOnly(0);
        break;
    case kCPEndKey:
        SelectOnly(count - 1);
        break;
    case kCPUpArrowKey:
        if (hasSelection && first > 0)
            SelectOnly(first - 1);
        break;
    case kCPDownArrowKey:
        if (hasSelection && first < count - 1)
            SelectOnly(first + 1);
        break;
    case kCPPageDownKey: {
        // One page (the rows the list shows) below the first selected row, or below row 0.
        if (count > 0) {
            const SInt32 page = mCocoaItem ? std::max<SInt32>(1, mCocoaItem->visibleRowCount()) : 1;
            const SInt32 from = hasSelection ? first : 0;
            SelectOnly(std::min<SInt32>(count - 1, from + page));
        }
        break;
    }
    case 'a':
    case 'A':
        if ((modifiers & kCPCmdKey) && !mSingleSelection)
            SelectAll();
        break;
    default:
        break;
    }
    return true;
}

void CPDialogListItem::ToggleMark(SInt32 row)
{
    if (mMarksMode && row >= 0)
        SetMark(row, !IsMarked(row));
}

void CPDialogListItem::ReloadRow(SInt32 row)
{
    if (mCocoaItem)
        mCocoaItem->reloadRow(row);
}

void CPDialogListItem::MoveSelectedRows(SInt32 destination)
{
    BeginMove();
    SInt32 r = -1;
    if (GetFirstSelectedRow(r)) {
        // The selected rows are read before any move: moving a text row selects it alone.
        std::vector<SInt32> rows;
        do
            rows.push_back(r);
        while (GetNextSelectedRow(r));
        SInt32 moved = 0, d = destination;
        for (SInt32 row : rows) {
            SelectRow(row, false);
            if (row < d) {
                MoveRow(row - moved, d - 1);
                ++moved;
            } else if (row > d) {
                MoveRow(row, d);
                ++d;
            }
        }
    }
    EndMove();
}

bool CPDialogListItem::MoveRow(SInt32, SInt32) { return false; }

bool CPDialogListItem::AcceptRowDrop(const std::vector<SInt32>& rows, SInt32 row)
{
    const SInt32 count = CountRows();
    if (!mDragAllowed || rows.size() != 1 || rows[0] < 0 || rows[0] >= count || row < 0 || row > count)
        return false;
    const SInt32 dragged = rows[0];
    SInt32 to = row;
    if (dragged < to)
        --to;
    if (dragged == to)
        return true;
    MoveRow(dragged, to);
    return true;
}

void CPDialogListItem::SetSingleSelection(bool single)
{
    mSingleSelection = single;
    if (mCocoaItem)
        mCocoaItem->setAllowsMultipleSelection(!single);
    SInt32 first = -1;
    if (single && GetFirstSelectedRow(first))
        SelectOnly(first);
}

bool CPDialogListItem::IsRowSelected(SInt32 row)
{
    return mCocoaItem && mCocoaItem->isRowSelected(row);
}

void CPDialogListItem::SelectRow(SInt32 row, bool selected)
{
    if (mCocoaItem)
        mCocoaItem->selectRow(row, selected);
}

void CPDialogListItem::SelectOnly(SInt32 row)
{
    DeselectAll();
    if (row >= 0)
        SelectRow(row, true);
    ScrollToSelection();
}

void CPDialogListItem::ScrollToSelection()
{
    SInt32 row = -1;
    if (mCocoaItem && GetFirstSelectedRow(row))
        mCocoaItem->scrollRowToVisible(row);
}

void CPDialogListItem::DeselectAll()
{
    if (mCocoaItem)
        mCocoaItem->deselectAllRows();
}

void CPDialogListItem::SelectAll()
{
    if (mCocoaItem)
        mCocoaItem->selectAllRows();
}

bool CPDialogListItem::GetFirstSelectedRow(SInt32& row)
{
    const SInt32 count = CountRows();
    for (SInt32 r = 0; r < count; ++r)
        if (IsRowSelected(r)) {
            row = r;
            return true;
        }
    return false;
}

bool CPDialogListItem::GetNextSelectedRow(SInt32& row)
{
    const SInt32 count = CountRows();
    for (SInt32 r = std::max<SInt32>(0, row + 1); r < count; ++r)
        if (IsRowSelected(r)) {
            row = r;
            return true;
        }
    return false;
}

SInt32 CPDialogListItem::CountRows()
{
    return mCocoaItem ? mCocoaItem->countRows() : 0;
}

SInt32 CPDialogListItem::AddRow(const void* data, SInt32 size)
{
    if (mCocoaItem)
        mCocoaItem->insertRow(CountRows(), BytesRow(data, size));
    return CountRows() - 1;
}

SInt32 CPDialogListItem::AddEmptyRows(SInt32 count)
{
    if (mCocoaItem)
        for (SInt32 i = 0; i < count; ++i)
            mCocoaItem->insertRow(CountRows(), TextRow(nullptr));
    return CountRows() - 1;
}

void CPDialogListItem::InsertRow(SInt32 row, const void* data, SInt32 size)
{
    if (mCocoaItem)
        mCocoaItem->insertRow(row, BytesRow(data, size));
}

void CPDialogListItem::DeleteRow(SInt32 row)
{
    if (mCocoaItem)
        mCocoaItem->deleteRow(row);
}

void CPDialogListItem::DeleteAllRows()
{
    if (mCocoaItem)
        mCocoaItem->deleteAllRows();
}

void CPDialogListItem::SetRowData(SInt32 row, const void* data, SInt32 size)
{
    if (mCocoaItem)
        mCocoaItem->setRow(row, BytesRow(data, size));
}

SInt32 CPDialogListItem::GetRowData(SInt32 row, void* buffer, SInt32 maxSize)
{
    CPDialogListRow content;
    if (!mCocoaItem || !mCocoaItem->getRow(row, content))
        return 0;
    std::string utf8;
    const UInt8* bytes = content.data.data();
    SInt32 length = SInt32(content.data.size());
    if (content.isText) {
        utf8 = CPMacRomanToUTF8(content.text.Bytes());
        bytes = reinterpret_cast<const UInt8*>(utf8.data());
        length = SInt32(utf8.size());
    }
    if (buffer && maxSize > 0 && length > 0)
        std::memcpy(buffer, bytes, size_t(std::min(length, maxSize)));
    return length;
}

bool CPDialogListItem::GetRowColor(SInt32, RGBColor&) { return false; }

void CPDialogListItem::ReloadList()
{
    if (mCocoaItem)
        mCocoaItem->refresh();
}

void CPDialogListItem::SetMark(SInt32, bool) {}
bool CPDialogListItem::IsMarked(SInt32) { return false; }

void CPDialogListItem::DrawMark(CPGraphicEnv& env, SInt32, Rect& rect, bool marked)
{
    const SInt16 w = GetMarkWidth();
    const SInt16 m = SInt16((rect.top + rect.bottom) / 2);
    const SInt16 left = rect.left;
    rect.left = SInt16(rect.left + w);
    env.ResetState();
    env.RGBForeColor(RGBColor{34734, 34734, 34734});
    env.FrameRect(Rect{SInt16(m - 3), SInt16(left + w / 2 - 3), SInt16(m + 3), SInt16(left + w / 2 + 3)});
    if (marked) {
        env.RGBForeColor(RGBColor{56683, 2242, 1698});
        env.MoveTo(SInt16(left + 3), m);
        env.Line(2, 2);
        env.Line(5, -5);
        env.Line(0, -1);
        env.Line(-5, 5);
        env.Line(-2, -2);
    }
    env.RGBForeColor(RGBColor{0, 0, 0});
}

void CPDialogListItem::DrawCell(CPGraphicEnv& env, SInt32, const Rect& rect, bool highlighted)
{
    if (highlighted)
        HighlightRow(env, rect);
}

void CPDialogListItem::DrawMoveHandle(CPGraphicEnv& env, SInt32 row, Rect& rect, bool highlighted)
{
    const SInt16 h = GetMarkWidth();
    PrepareDraw(env);
    env.EraseRect(rect);
    const Rect strip{rect.top, rect.left, rect.bottom, SInt16(rect.left + 12)};
    const SInt16 left = rect.left;
    rect.left = SInt16(rect.left + 12);
    if (env.IsColor())
        env.RGBForeColor(RGBColor{40000, 40000, 40000});
    env.MoveTo(SInt16(left + 6), SInt16(rect.top + 3));
    env.Line(-2, 2);
    env.Line(4, 0);
    env.Line(-2, -2);
    env.Line(0, SInt16(h - 6));
    env.Line(-2, -2);
    env.Line(4, 0);
    env.Line(-2, 2);
    if (highlighted)
        HighlightRow(env, strip);
    DrawCell(env, row, rect, highlighted);
}

void CPDialogListItem::HighlightRow(CPGraphicEnv& env, const Rect& rect)
{
    env.HiliteRect(rect);
}

void CPDialogListItem::PrepareDraw(CPGraphicEnv& env)
{
    env.RGBForeColor(env.GetDefaultForeColor());
    env.RGBBackColor(env.GetDefaultBackColor());
}

// ---------------------------------------------------------------------------------------
// CPDialogTextListItem

CPDialogTextListItem::CPDialogTextListItem(CPDialog& dialog, SInt16 index) : CPDialogListItem(dialog, index)
{
    ReloadList();
}

bool CPDialogTextListItem::HandleKeyDown(unsigned char key, UInt16 modifiers)
{
    if (modifiers & kCPCmdKey)
        return CPDialogListItem::HandleKeyDown(key, modifiers);
    switch (key) {
    case kCPHomeKey:
    case kCPEndKey:
    case kCPPageUpKey:
    case kCPPageDownKey:
    case kCPUpArrowKey:
    case kCPDownArrowKey:
        return CPDialogListItem::HandleKeyDown(key, modifiers);
    case kCPEnterKey:
    case 5:
    case kCPTabKey:
    case kCPReturnKey:
    case kCPEscapeKey:
        return true;
    case kCPBackspaceKey:
        SelectOnly(0);
        mSearchText = PString();
        mLastKeyTime = CPDialogTickCount();
        return true;
    default:
        break;
    }
    const UInt64 now = CPDialogTickCount();
    if (mLastKeyTime != 0 && now >= mLastKeyTime && now - mLastKeyTime < kTypeAheadTicks) {
        if (mSearchText.GetLength() < kSearchTextMax)
            mSearchText += key;
        else
            CPBeep();
    } else {
        mSearchText = PString();
        mSearchText += key;
    }
    CPGetServices().Log("FindStringRow : " + mSearchText.ToUTF8());
    SInt32 row = -1;
    if (FindString(mSearchText, row, false))
        SelectOnly(row);
    mLastKeyTime = now;
    return true;
}

void CPDialogTextListItem::HandleChar(unsigned char key, UInt16 modifiers)
{
    if (key >= 1 && key <= 127)
        HandleKeyDown(key, modifiers);
}

SInt32 CPDialogTextListItem::AddString(ConstStr255Param text, bool sort)
{
    if (mCocoaItem) {
        mCocoaItem->insertRow(CountRows(), TextRow(text));
        if (sort)
            mCocoaItem->sortRows();
    }
    return CountRows() - 1;
}

void CPDialogTextListItem::InsertString(ConstStr255Param text, SInt32 row)
{
    if (mCocoaItem)
        mCocoaItem->insertRow(row, TextRow(text));
}

void CPDialogTextListItem::SetString(SInt32 row, ConstStr255Param text)
{
    if (mCocoaItem)
        mCocoaItem->setRow(row, TextRow(text));
}

void CPDialogTextListItem::GetString(SInt32 row, PString& text)
{
    CPDialogListRow content;
    if (mCocoaItem && mCocoaItem->getRow(row, content) && content.isText)
        text = content.text;
    else
        text = PString();
}

bool CPDialogTextListItem::FindString(ConstStr255Param text, SInt32& row, bool whole)
{
    const SInt32 count = CountRows();
    const UInt8 length = CPLength(text);
    for (SInt32 r = 0; r < count; ++r) {
        PString candidate;
        GetString(r, candidate);
        if (!whole && candidate.GetLength() > length)
            candidate.SetLength(length);
        if (CPEqualStringsOptions(candidate, text, false, false)) {
            row = r;
            return true;
        }
    }
    if (length > 0) {
        bool digits = true;
        for (int i = 1; i <= length; ++i)
            digits = digits && text[i] >= '0' && text[i] <= '9';
        if (digits) {
            const SInt32 n = CPStringToInt(text);
            if (n >= 1 && n <= count) {
                row = n - 1;
                return true;
            }
        }
    }
    return false;
}

bool CPDialogTextListItem::MoveRow(SInt32 from, SInt32 to)
{
    PString text;
    GetString(from, text);
    DeleteRow(from);
    InsertString(text, to);
    SelectOnly(to);
    return true;
}

void CPDialogTextListItem::SetRowColours(CPGraphicEnv& env, SInt32)
{
    env.RGBForeColor(RGBColor{0, 0, 0});
    env.RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
}

void CPDialogTextListItem::DrawCell(CPGraphicEnv& env, SInt32 row, const Rect& rect, bool highlighted)
{
    Rect r = rect;
    env.RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    env.EraseRect(r);
    SetRowColours(env, row);
    PString text;
    GetString(row, text);
    if (mMarksMode) {
        DrawMark(env, row, r, IsMarked(row));
        SetRowColours(env, row);
    }
    env.TruncateText(text, SInt16(CPRectWidth(r) - 2));
    env.DrawStringAt(SInt16(r.left + 3), SInt16(r.bottom - 3), text);
    if (highlighted)
        HighlightRow(env, rect);
}

// ---------------------------------------------------------------------------------------
// CPResourceSetListItem

CPResourceSetListItem::CPResourceSetListItem(CPDialog& dialog, CPResourceSet& set, bool withNone,
                                             ConstStr255Param noneText, SInt16 index)
    : CPDialogTextListItem(dialog, index), mSet(set), mWithNone(withNone), mNoneText(noneText)
{
    AddEmptyRows(mSet.Count() + (mWithNone ? 1 : 0));
    mSet.AttachListener(this);
}

CPResourceSetListItem::~CPResourceSetListItem()
{
    DetachFromBroadcaster(&mSet);
}

ResID CPResourceSetListItem::RecordOfRow(SInt32 row)
{
    if (mWithNone && row == 0)
        return 0;
    return mSet.IdAt(SInt16(mWithNone ? row : row + 1));
}

SInt32 CPResourceSetListItem::RowOfRecord(ResID id)
{
    if (!mSet.Exists(id))
        return -1;
    return mSet.PositionOf(id) - 1 + (mWithNone ? 1 : 0);
}

void CPResourceSetListItem::GetString(SInt32 row, PString& text)
{
    Str255 name = {};
    if (mWithNone && row == 0) {
        if (mNoneText)
            CPCopyPString(mNoneText, name);
        else
            mSet.GetUndefinedName(name);
    } else {
        mSet.NameAt(SInt16(mWithNone ? row : row + 1), name);
    }
    text = PString(name);
}

bool CPResourceSetListItem::GetRowColor(SInt32 row, RGBColor& color)
{
    if (mWithNone && row == 0)
        return false;
    try {
        CPRGBColor c{};
        if (!mSet.GetDisplayColor(RecordOfRow(row), c))
            return false;
        color = RGBColor{c.red, c.green, c.blue};
        return true;
    } catch (...) {
        return false;
    }
}

void CPResourceSetListItem::SetRowColours(CPGraphicEnv& env, SInt32 row)
{
    env.RGBForeColor(RGBColor{0, 0, 0});
    env.RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    RGBColor color{};
    if (env.IsColor() && GetRowColor(row, color))
        env.RGBForeColor(color);
}

void CPResourceSetListItem::SetMark(SInt32 row, bool marked)
{
    const UInt8 mark = kMarkByte;
    SetRowData(row, marked ? &mark : nullptr, marked ? 1 : 0);
    ReloadRow(row);
}

bool CPResourceSetListItem::IsMarked(SInt32 row)
{
    CPDialogListRow content;
    return mCocoaItem && mCocoaItem->getRow(row, content) && !content.isText && !content.data.empty();
}

void CPResourceSetListItem::SelectRecords(const std::vector<ResID>& ids)
{
    DeselectAll();
    for (ResID id : ids) {
        SInt32 row = -1;
        if (id == 0 && mWithNone)
            row = 0;
        else if (id != 0)
            row = RowOfRecord(id);
        if (row < 0)
            continue;
        if (mMarksMode)
            SetMark(row, true);
        else
            SelectRow(row, true);
    }
}

void CPResourceSetListItem::GetSelectedRecords(std::vector<ResID>& ids)
{
    ids.clear();
    const SInt32 count = CountRows();
    for (SInt32 row = 0; row < count; ++row)
        if (mMarksMode ? IsMarked(row) : IsRowSelected(row))
            ids.push_back(RecordOfRow(row));
}

void CPResourceSetListItem::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (broadcaster != &mSet || kind != kCPResourceSetMessage)
        return;
    try {
        const SInt16 shift = mWithNone ? 1 : 0;
        switch (code) {
        case kCPResourceSetAdded: {
            if (!param)
                return;
            const SInt32 row = mSet.PositionOf(*static_cast<const SInt16*>(param)) - 1 + shift;
            InsertRow(row, nullptr, 0);
            SelectOnly(row);
            ScrollToSelection();
            Refresh();
            break;
        }
        case kCPResourceSetWritten:
        case kCPResourceSetRenamed:
        case kCPResourceSetEndListChanges:
        case kCPResourceSetSorted:
            Refresh();
            break;
        case kCPResourceSetRemoved: {
            if (!param)
                return;
            const SInt32 row = *static_cast<const SInt16*>(param) - 1 + shift;
            if (row >= 0 && row < CountRows())
                DeleteRow(row);
            Refresh();
            break;
        }
        default:
            break;
        }
    } catch (...) {
    }
}
