#include "ui/tables/CPTableSubViews.h"

#include <algorithm>

#include "core/CPServices.h"
#include "ui/CPGraphicEnv.h"
#include "ui/menus/CPMenu.h"
#include "ui/CPPlatform.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"
#include "ui/tables/CPTableView.h"

namespace {
constexpr SInt16 kEdgeZone = 2;

RGBColor ToRGB(const CPRGBColor& c) { return RGBColor{c.red, c.green, c.blue}; }

bool Meets(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

SInt16 TitleHeight(CPGraphicEnv& env) { return SInt16(env.GetFontLineHeight() * 13 / 10); }

// Which way and whether the pointer is outside the visible part: -1, 0 or 1.
SInt16 OutsideStep(SInt32 position, SInt32 low, SInt32 high)
{
    if (position < low)
        return -1;
    if (position >= high)
        return 1;
    return 0;
}

void SetTextFont(CPGraphicEnv& env, CPTableView& view, UInt8 style)
{
    SInt16 font = 0, size = 12;
    view.GetTextFont(font, size);
    env.SetFont(UInt16(font), UInt16(size > 0 ? size : 12), style, 0);
}
} // namespace

// ---- menus ---------------------------------------------------------------------------------

SInt16 CPTableMenu::AppendItem(ConstStr255Param text, bool enabled, bool checked, bool fixed)
{
    mStates.push_back(State{enabled, checked});
    return CPMenu::AppendItem(text, enabled, checked, fixed);
}

void CPTableMenu::AppendSeparator(bool fixed)
{
    mStates.push_back(State{false, false});
    CPMenu::AppendSeparator(fixed);
}

SInt16 CPTableMenu::AppendSubMenu(ConstStr255Param title, bool enabled, CPMenu& subMenu)
{
    mStates.push_back(State{enabled, false});
    return CPMenu::AppendSubMenu(title, enabled, subMenu);
}

bool CPTableMenu::ValidateItem(SInt16 item, bool& enabled, bool& checked)
{
    if (item < 1 || size_t(item) > mStates.size())
        return false;
    enabled = mStates[size_t(item - 1)].enabled;
    checked = mStates[size_t(item - 1)].checked;
    return true;
}

// ---- corner -------------------------------------------------------------------------------

CPTableTopLeftView::CPTableTopLeftView(CPTableView* tableView, CPTableTopLeft* corner, CPWindow* window,
                                       CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                                       SInt32 height, UInt32 autoresize)
    : CPView(window, container, id, left, top, width, height, autoresize), mTableView(tableView), mCorner(corner)
{
    mTableView->SetTopLeftView(this);
    mTableView->AttachListener(this);
    if (mCorner)
        mCorner->AttachListener(this);
}

CPTableTopLeftView::~CPTableTopLeftView() = default;

bool CPTableTopLeftView::HandleClick(CPGraphicEnv&, Point, SInt16, SInt16, UInt32)
{
    CPTableMenu menu;
    SInt16 count = mTableView->BuildContextualMenu(menu);
    SInt16 own = count;
    CPTableHeaderView* strips[2] = {mTableView->GetHeaderView(0), mTableView->GetHeaderView(1)};
    SInt16 firsts[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        if (strips[i]) {
            firsts[i] = SInt16(count + 1);
            count = SInt16(count + strips[i]->AddCornerMenuItems(menu));
        }
    if (count == 0) {
        mTableView->ClickDone();
        return true;
    }
    SInt16 tag = 0, inSub = 0;
    SInt16 chosen = menu.PopUp(this, &tag, &inSub);
    if (chosen == 0) {
        mTableView->ClickDone();
        return true;
    }
    if (chosen <= own)
        mTableView->HandleContextualMenuItem(menu, chosen, tag, inSub);
    else {
        for (int i = 1; i >= 0; --i)
            if (strips[i] && firsts[i] && chosen >= firsts[i]) {
                strips[i]->HandleCornerMenuItem(SInt16(chosen - firsts[i] + 1));
                break;
            }
    }
    return true;
}

void CPTableTopLeftView::Draw(CPGraphicEnv& env, const Rect& area)
{
    bool colour = UseColors(env);
    env.DrawHeaderCellBackground(area, 0, colour, IsActive(), false, IsPrinting());
    if (!IsPrinting())
        env.DrawDownTriangle(6, 6, 7);
}

void CPTableTopLeftView::Activate()
{
    CPView::Activate();
    Invalidate();
}

void CPTableTopLeftView::Deactivate()
{
    CPView::Deactivate();
    Invalidate();
}

void CPTableTopLeftView::UpdateCursor(Point, Rect& area)
{
    CPSetCursor(kCPArrowCursor);
    GetBounds(area);
}

void CPTableTopLeftView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster == mTableView && kind == kCPTableViewMessage &&
        (code == 1 || code == 2 || code == 3 || code == 6 || code == 7))
        Invalidate();
}

// ---- tracking ------------------------------------------------------------------------------

CPTableTrackingView::~CPTableTrackingView() = default;

void CPTableTrackingView::StartTracking(SInt16 button, UInt32 modifiers, const CPTableSelectionItem& clicked,
                                        bool wasSelected)
{
    mTrack = CPTableClickTrack{};
    mTrack.active = true;
    mTrack.button = button;
    mTrack.modifiers = modifiers;
    mTrack.clicked = clicked;
    mTrack.wasSelected = wasSelected;
}

bool CPTableTrackingView::HandleClickKind(CPGraphicEnv&, Point where, SInt16 kind, UInt32)
{
    if (!mTrack.active)
        return false;
    TrackPass(where, kind == 3);
    return true;
}

void CPTableTrackingView::HandleMouseDragged(CPGraphicEnv&, Point where, UInt32) { TrackPass(where, false); }

void CPTableTrackingView::HandleMouseUp(CPGraphicEnv&, Point, UInt32)
{
    if (!mTrack.active)
        return;
    mTrack.active = false;
    TrackingReleased();
}

void CPTableTrackingView::ScrollTowards(CPTableView& tableView, Point where, bool horizontal, bool vertical)
{
    Rect visible = GetBounds();
    GetVisibleRect(visible);
    SInt16 dc = horizontal ? OutsideStep(where.h, visible.left, visible.right) : 0;
    SInt16 dr = vertical ? OutsideStep(where.v, visible.top, visible.bottom) : 0;
    if (dc || dr)
        tableView.ScrollByCells(dc, dr);
}

// ---- header strips ------------------------------------------------------------------------

CPTableHeaderView::CPTableHeaderView(SInt16 kind, CPTableView* tableView, CPTableHeader* header, CPWindow* window,
                                     CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                                     SInt32 height, UInt32 autoresize)
    : CPTableTrackingView(window, container, id, left, top, width, height, autoresize), mKind(kind),
      mTableView(tableView), mHeader(header)
{
    mTableView->SetHeaderView(kind, this);
    mTableView->AttachListener(this);
    if (mHeader)
        mHeader->AttachListener(this);
}

CPTableHeaderView::~CPTableHeaderView() = default;

CPTable* CPTableHeaderView::GetTable() { return mTableView->GetTable(); }

void CPTableHeaderView::SetHeader(CPTableHeader* header)
{
    mHeader = header;
    if (mHeader)
        mHeader->AttachListener(this);
    mLastEntry = 0;
    Invalidate();
}

SInt16 CPTableHeaderView::Count() { return mHeader ? mHeader->Count() : 0; }

SInt16 CPTableHeaderView::GetEntrySize(SInt16 index)
{
    return mKind == 0 ? mTableView->GetRowHeight(index) : mTableView->GetColumnWidth(index);
}

SInt16 CPTableHeaderView::GetThickness() { return mTableView->GetHeaderSize(mKind); }

bool CPTableHeaderView::HasDivider(SInt16 index)
{
    return (mHeader && mHeader->IsDividerBefore(index)) || mTableView->HasDivider(mKind, index);
}

bool CPTableHeaderView::EntryAtPosition(SInt32 position, SInt16& index)
{
    SInt32 size = GetEntrySize(1);
    if (position < 0 || size <= 0)
        return false;
    SInt32 entry = position / size + 1;
    if (entry > Count())
        return false;
    index = SInt16(entry);
    return true;
}

SInt32 CPTableHeaderView::PositionOfEntry(SInt16 index) { return SInt32(index - 1) * GetEntrySize(1); }

Rect CPTableHeaderView::EntryRect(SInt16 index)
{
    SInt32 start = PositionOfEntry(index), end = start + GetEntrySize(index);
    SInt32 thickness = GetThickness();
    return mKind == 1 ? CPMakeRect(0, start, thickness, end) : CPMakeRect(start, 0, end, thickness);
}

SInt16 CPTableHeaderView::EdgeAt(SInt32 start, SInt32 size, SInt32 position)
{
    SInt16 minimum = 0, maximum = 0;
    mTableView->GetHeaderSizeLimits(mKind, minimum, maximum);
    if (minimum == maximum)
        return 0;
    if (position >= start && position <= start + kEdgeZone)
        return 1;
    if (position >= start + size - kEdgeZone && position <= start + size)
        return 2;
    return 0;
}

SInt16 CPTableHeaderView::CursorAt(SInt16, SInt32 start, SInt32 size, SInt32 position, Rect& area)
{
    SInt16 edge = EdgeAt(start, size, position);
    SInt32 low = start + kEdgeZone, high = start + size - kEdgeZone;
    SInt16 kind = kCPTableArrowCursor;
    if (edge == 1) {
        low = start;
        high = start + kEdgeZone;
    } else if (edge == 2) {
        low = start + size - kEdgeZone;
        high = start + size;
    }
    if (edge)
        kind = mKind == 1 ? kCPColumnResizeCursor : kCPRowResizeCursor;
    if (mKind == 1) {
        area.left = CPSaturate16(int64_t(low));
        area.right = CPSaturate16(int64_t(high));
    } else {
        area.top = CPSaturate16(int64_t(low));
        area.bottom = CPSaturate16(int64_t(high));
    }
    return kind;
}

void CPTableHeaderView::UpdateCursor(Point where, Rect& area)
{
    GetBounds(area);
    SInt16 index = 0;
    if (!EntryAtPosition(Along(where), index)) {
        CPSetCursor(kCPTableArrowCursor);
        return;
    }
    Rect entry = EntryRect(index);
    area = entry;
    CPSetCursor(CursorAt(index, PositionOfEntry(index), GetEntrySize(index), Along(where), area));
}

bool CPTableHeaderView::HandleClick(CPGraphicEnv&, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers)
{
    SInt16 index = 0;
    if (!EntryAtPosition(Along(where), index)) {
        mTableView->ClickDone();
        return true;
    }
    HandleEntryClick(where, index, PositionOfEntry(index), GetEntrySize(index), Along(where), modifiers, clicks, button);
    if (!mTrack.active)
        mTableView->ClickDone();
    return true;
}

SInt16 CPTableHeaderView::HandleEntryClick(Point where, SInt16 index, SInt32 start, SInt32 size, SInt32 position,
                                           UInt32 modifiers, SInt16 clicks, SInt16 button)
{
    SInt16 edge = button == 1 ? EdgeAt(start, size, position) : 0;
    if (clicks == 2) {
        if (edge == 1 && index == 1) {
            if (mKind == 1)
                mTableView->FitSizes(true, false, false, false);
            else
                mTableView->FitSizes(false, false, true, false);
            return 0;
        }
        if (edge) {
            if (mKind == 1)
                mTableView->FitSizes(false, true, false, false);
            else
                mTableView->FitSizes(false, false, false, true);
            return 0;
        }
        return OpenEntry(index);
    }
    if (clicks != 1)
        return 0;
    if (edge) {
        StartResize(edge == 1 ? SInt16(index - 1) : index, position);
        return 0;
    }
    StartTracking(button, modifiers, mKind == 1 ? CPTableSelectionItem{index, 0} : CPTableSelectionItem{0, index},
                  false);
    TrackPass(where, false);
    return index;
}

void CPTableHeaderView::Select(SInt16 index, UInt32 modifiers)
{
    if (CPTableSelection* selection = mTableView->GetSelection()) {
        if (mKind == 1)
            selection->SelectColumn(index, modifiers);
        else
            selection->SelectRow(index, modifiers);
    }
    mLastEntry = index;
}

void CPTableHeaderView::TrackPass(Point where, bool held)
{
    if (!mTrack.active)
        return;
    ScrollTowards(*mTableView, where, mKind == 1, mKind == 0);
    const SInt16 clicked = mKind == 1 ? mTrack.clicked.column : mTrack.clicked.row;
    SInt16 index = 0;
    if (EntryAtPosition(Along(where), index)) {
        if (index != clicked)
            mTrack.holdBroken = true;
        // A new entry is selected; the remembered one opens its menu when held, or at
        // once with the control key (the next pass of a loop at the same place).
        if (index != mLastEntry)
            Select(index, mTrack.modifiers);
        if (index == mLastEntry && !mTrack.holdBroken && mTrack.button == 1 &&
            ((mTrack.modifiers & kCPControlKey) || held)) {
            Point point = where;
            mTrack.active = false;
            ShowEntryMenu(index, point);
            mTableView->ClickDone();
            return;
        }
    } else
        mTrack.holdBroken = true;
    if (mTrack.button == 2) {
        mTrack.active = false;
        if (index)
            ShowEntryMenu(index, where);
        mTableView->ClickDone();
    }
}

void CPTableHeaderView::TrackingReleased() { mTableView->ClickDone(); }

SInt16 CPTableHeaderView::ShowEntryMenu(SInt16 index, Point)
{
    CPSetCursor(kCPArrowCursor);
    CPTableMenu menu;
    if (BuildEntryMenu(menu, index) <= 0)
        return 0;
    SInt16 chosen = menu.PopUp(this, nullptr, nullptr);
    if (chosen)
        HandleEntryMenuItem(index, chosen);
    return chosen;
}

void CPTableHeaderView::StartResize(SInt16 index, SInt32 position)
{
    mResizeIndex = index;
    mResizeStart = position;
    if (CPTablePeer* peer = mTableView->GetTablePeer())
        peer->initDragging(index, index > 0 ? GetEntrySize(index) : mTableView->GetHeaderSize(mKind == 1 ? 0 : 1));
}

void CPTableHeaderView::ResizeEntry(SInt16 index, SInt16 size)
{
    CPTablePeer* peer = mTableView->GetTablePeer();
    if (mKind == 1) {
        if (index > 0) {
            mTableView->SetColumnWidth(index, size);
            if (peer)
                peer->setHorizontalLine(float(size));
        } else
            mTableView->SetHeaderSize(0, size);
    } else {
        if (index > 0) {
            mTableView->SetRowHeight(index, size);
            if (peer)
                peer->setVerticalLine(float(size));
        } else
            mTableView->SetHeaderSize(1, size);
    }
}

void CPTableHeaderView::MeasureTitles(CPGraphicEnv& env, SInt16& width, SInt16& height)
{
    width = height = 0;
    for (SInt16 i = 1, n = Count(); i <= n; ++i) {
        SInt16 w = 0, h = 0;
        MeasureTitle(env, i, w, h);
        width = std::max(width, w);
        height = std::max(height, h);
    }
}

void CPTableHeaderView::MeasureTitle(CPGraphicEnv& env, SInt16 index, SInt16& width, SInt16& height)
{
    Str255 text;
    text[0] = 0;
    UInt8 style = 0;
    CPRGBColor colour{0, 0, 0};
    if (mHeader)
        mHeader->GetTitle(index, text, style, colour);
    SetTextFont(env, *mTableView, style);
    width = SInt16(env.StringWidth(text) + 10);
    height = TitleHeight(env);
}

SInt16 CPTableHeaderView::OpenEntry(SInt16 index) { return mTableView->OpenHeaderEntry(mKind, index, 1); }

void CPTableHeaderView::DrawEntry(SInt16 index, bool)
{
    Rect r = EntryRect(index);
    if (mKind == 1)
        r.left = CPSaturate16(int64_t(r.left) - 1);
    else
        r.top = CPSaturate16(int64_t(r.top) - 1);
    InvalidateRect(r);
}

void CPTableHeaderView::DrawEntryContent(CPGraphicEnv& env, SInt16 index, const Rect& r, bool colour)
{
    Str255 title;
    title[0] = 0;
    UInt8 style = 0;
    CPRGBColor textColour{0, 0, 0};
    if (mHeader)
        mHeader->GetTitle(index, title, style, textColour);
    env.RGBForeColor(ToRGB(textColour));
    SetTextFont(env, *mTableView, style);
    PString text(title);
    const SInt32 width = CPRectWidth(r);
    const bool symbols = mKind == 0 && mTableView->GetLineSymbols();
    env.TruncateText(text, CPSaturate16(int64_t(width - (symbols ? 14 : 10))));
    Rect box = CPMakeRect(r.top, SInt32(r.left) + 5, r.bottom, SInt32(r.right) - 5);
    env.DrawTextInBox(text, box, mKind == 1 ? 3 : 1, 3);
    if (symbols) {
        const SInt16 lines = std::max<SInt16>(1, mTableView->GetNbOfLines());
        const SInt32 band = CPRectHeight(r) / lines;
        for (SInt16 line = 1; line <= lines; ++line) {
            CPRGBColor symbolColour{0, 0, 0};
            unsigned char symbol = mTableView->GetLineSymbol(line, symbolColour);
            if (!symbol)
                continue;
            PString shown;
            if (symbol >= '1' && symbol <= '3')
                shown += (unsigned char)'-';
            shown += symbol;
            env.RGBForeColor(colour ? ToRGB(symbolColour) : kCPTableBlack);
            SInt32 top = SInt32(r.top) + band * (line - 1);
            SInt32 bottom = line == lines ? SInt32(r.bottom) : top + band;
            env.DrawTextInBox(shown, CPMakeRect(top, r.left, bottom, SInt32(r.right) - 5), 2, 3);
        }
    }
    env.RGBForeColor(kCPTableBlack);
}

SInt16 CPTableHeaderView::BuildEntryMenu(CPMenu& menu, SInt16 index)
{
    return mTableView->BuildHeaderEntryMenu(this, menu, index);
}

void CPTableHeaderView::HandleEntryMenuItem(SInt16 index, SInt16 item)
{
    mTableView->HandleHeaderEntryMenuItem(this, index, item);
}

bool CPTableHeaderView::HandleKey(UInt16 key, UInt32 modifiers) { return mTableView->HandleKey(key, modifiers); }

void CPTableHeaderView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster != mTableView || kind != kCPTableViewMessage)
        return;
    if (code == 1 || (mKind == 0 && (code == 2 || code == 6)) || (mKind == 1 && (code == 3 || code == 7)))
        Invalidate();
}

void CPTableHeaderView::Draw(CPGraphicEnv& env, const Rect& area)
{
    const bool colour = UseColors(env);
    const bool printing = IsPrinting();
    CPTableSelection* selection = mTableView->GetSelection();
    const SInt16 count = Count();
    bool firstOnPage = printing && mKind == 1;
    for (SInt16 i = 1; i <= count; ++i) {
        Rect r = EntryRect(i);
        if (!Meets(r, area))
            continue;
        // The page's first column title has its left line, as its cells have.
        const bool leftLine = firstOnPage && r.left >= area.left;
        firstOnPage = false;
        Rect cell = r;
        if (mKind == 1)
            cell.right = SInt16(cell.right - 1);
        else
            cell.bottom = SInt16(cell.bottom - 1);
        bool selected = !printing && selection &&
                        (mKind == 1 ? selection->IsColumnSelected(i) : selection->IsRowSelected(i));
        env.DrawHeaderCellBackground(cell, mKind == 1 ? 1 : 2, colour, IsActive(), selected, printing);
        if (leftLine) {
            env.RGBForeColor(kCPTableGridGrey);
            env.MoveTo(r.left, r.top);
            env.LineTo(r.left, SInt16(r.bottom - 1));
        }
        env.RGBForeColor(i == count ? kCPTableDarkGrey : kCPTableGridGrey);
        if (mKind == 1) {
            env.MoveTo(SInt16(r.right - 1), r.top);
            env.LineTo(SInt16(r.right - 1), SInt16(r.bottom - 1));
        } else {
            env.MoveTo(r.left, SInt16(r.bottom - 1));
            env.LineTo(SInt16(r.right - 1), SInt16(r.bottom - 1));
        }
        DrawEntryContent(env, i, r, colour);
    }
}

void CPTableHeaderView::Activate()
{
    CPScrollingView::Activate();
    Invalidate();
}

void CPTableHeaderView::Deactivate()
{
    CPScrollingView::Deactivate();
    Invalidate();
}

// ---- cells --------------------------------------------------------------------------------

CPTableCellsView::CPTableCellsView(CPTable* table, CPTableView* tableView, CPWindow* window,
                                   CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                                   SInt32 height, UInt32 autoresize)
    : CPTableTrackingView(window, container, id, left, top, width, height, autoresize), mTable(table),
      mTableView(tableView)
{
    mTableView->SetCellsView(this);
    mTableView->AttachListener(this);
    if (mTable)
        mTable->AttachListener(this);
}

CPTableCellsView::~CPTableCellsView() = default;

SInt16 CPTableCellsView::CountRows() { return mTableView->CountRows(); }
SInt16 CPTableCellsView::CountColumns() { return mTableView->CountColumns(); }
SInt16 CPTableCellsView::GetNbOfLines() { return mTableView->GetNbOfLines(); }
SInt16 CPTableCellsView::GetContentHeight() { return CPSaturate16(int64_t(mTableView->GetContentHeight())); }
SInt16 CPTableCellsView::GetContentWidth() { return CPSaturate16(int64_t(mTableView->GetContentWidth())); }
SInt16 CPTableCellsView::GetRowHeight(SInt16 row) { return mTableView->GetRowHeight(row); }
SInt16 CPTableCellsView::GetColumnWidth(SInt16 column) { return mTableView->GetColumnWidth(column); }

bool CPTableCellsView::HasColumnDivider(SInt16 column)
{
    CPTableHeaderView* strip = mTableView->GetHeaderView(1);
    return strip && strip->HasDivider(column);
}

bool CPTableCellsView::HasRowDivider(SInt16 row)
{
    CPTableHeaderView* strip = mTableView->GetHeaderView(0);
    return strip && strip->HasDivider(row);
}

bool CPTableCellsView::CellAt(Point where, SInt16& column, SInt16& row)
{
    SInt32 w = GetColumnWidth(1), h = GetRowHeight(1);
    if (where.h < 0 || where.v < 0 || w <= 0 || h <= 0)
        return false;
    SInt32 c = where.h / w + 1, r = where.v / h + 1;
    if (c > CountColumns() || r > CountRows())
        return false;
    column = SInt16(c);
    row = SInt16(r);
    return true;
}

Rect CPTableCellsView::CellRect(SInt16 column, SInt16 row)
{
    SInt32 w = GetColumnWidth(column), h = GetRowHeight(row);
    SInt32 left = SInt32(column - 1) * w, top = SInt32(row - 1) * h;
    return CPMakeRect(top, left, top + h, left + w);
}

void CPTableCellsView::UpdateCursor(Point, Rect& area)
{
    CPSetCursor(kCPArrowCursor);
    GetBounds(area);
}

bool CPTableCellsView::GetCellToolTip(Point, SInt16, SInt16, PString&, Rect&) { return false; }

bool CPTableCellsView::GetCellName(PString& text)
{
    text = PString("Cellule");
    return true;
}

bool CPTableCellsView::GetToolTip(Point where, PString& text, Rect& area)
{
    GetBounds(area);
    SInt16 column = 0, row = 0;
    return CellAt(where, column, row) && GetCellToolTip(where, column, row, text, area);
}

bool CPTableCellsView::GetPointInfo(Point where, SInt32&, Rect& area)
{
    PString text;
    return GetToolTip(where, text, area);
}

SInt32 CPTableCellsView::OpenCell(SInt16 column, SInt16 row, SInt16 line, SInt16 options)
{
    return mTableView->OpenCell(column, row, line, options);
}

SInt16 CPTableCellsView::BuildCellMenu(CPMenu& menu, SInt16 column, SInt16 row)
{
    return mTableView->BuildCopyMenu(CPTableSelectionItem{column, row}, menu);
}

void CPTableCellsView::HandleCellMenuItem(SInt16 column, SInt16 row, bool inMenu, CPMenu& menu, SInt16 menuId,
                                          SInt16 item)
{
    mTableView->HandleCopyMenuItem(CPTableSelectionItem{column, row}, inMenu, menu, menuId, item);
}

void CPTableCellsView::ShowCellMenu(SInt16 column, SInt16 row, Point)
{
    CPSetCursor(kCPArrowCursor);
    CPTableMenu menu;
    if (BuildCellMenu(menu, column, row) <= 0)
        return;
    SInt16 tag = 0, inSub = 0;
    SInt16 chosen = menu.PopUp(this, &tag, &inSub);
    if (!chosen)
        return;
    if (tag)
        HandleCellMenuItem(column, row, false, menu, tag, inSub);
    else
        HandleCellMenuItem(column, row, true, menu, 0, chosen);
}

void CPTableCellsView::PrepareRow(CPTableHeader* rowHeader, SInt16 index)
{
    if (rowHeader)
        rowHeader->PrepareEntry(index);
}

void CPTableCellsView::FinishRow(CPTableHeader* rowHeader, SInt16 index)
{
    if (rowHeader)
        rowHeader->FinishEntry(index);
}

bool CPTableCellsView::HasCellMarker(CPTableHeader* rowHeader, SInt16 row, SInt16 column)
{
    return rowHeader && rowHeader->HasCellMarker(row, column);
}

void CPTableCellsView::DragSelectedCell(Point, SInt16, SInt16, bool& dragged) { dragged = false; }

bool CPTableCellsView::HandleKey(UInt16 key, UInt32 modifiers) { return mTableView->HandleKey(key, modifiers); }

void CPTableCellsView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster == mTableView && kind == kCPTableViewMessage && (code == 1 || code == 4 || code == 5 || code == 8))
        Invalidate();
}

// ---- cells: clicks ------------------------------------------------------------------------

bool CPTableCellsView::HandleClick(CPGraphicEnv&, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers)
{
    SInt16 column = 0, row = 0;
    if (!CellAt(where, column, row)) {
        mTableView->ClickDone();
        return true;
    }
    SInt32 result = HandleCellClick(where, column, row, button, clicks, modifiers);
    if (result != 0)
        mTableView->ClickDone();
    return true;
}

SInt32 CPTableCellsView::HandleCellClick(Point where, SInt16 column, SInt16 row, SInt16 button, SInt16 clicks,
                                         UInt32 modifiers)
{
    if (clicks == 2)
        return OpenCell(column, row, 0, 1);
    if (clicks != 1)
        return 0;
    CPTableSelection* selection = mTableView->GetSelection();
    StartTracking(button, modifiers, CPTableSelectionItem{column, row},
                  selection && selection->IsCellSelected(column, row));
    TrackPass(where, false);
    return 0;
}

void CPTableCellsView::TrackPass(Point where, bool held)
{
    if (!mTrack.active)
        return;
    ScrollTowards(*mTableView, where, true, true);
    SInt16 column = 0, row = 0;
    bool inCell = CellAt(where, column, row);
    CPTableSelectionItem cell{column, row};
    if (!inCell || !(cell == mTrack.clicked))
        mTrack.holdBroken = true;
    if (inCell) {
        if (!(cell == mLastCell)) {
            if (mTrack.wasSelected) {
                bool dragged = false;
                DragSelectedCell(where, column, row, dragged);
                if (dragged) {
                    mTrack.active = false;
                    return;
                }
                // Nothing dragged: the click selects that cell alone, also when its row
                // or column was selected.
                mTrack.wasSelected = false;
            }
            if (CPTableSelection* selection = mTableView->GetSelection())
                selection->SelectCell(column, row, mTrack.modifiers);
            mLastCell = cell;
        }
        if (cell == mLastCell && !mTrack.holdBroken && mTrack.button == 1 &&
            ((mTrack.modifiers & kCPControlKey) || held)) {
            mTrack.active = false;
            ShowCellMenu(column, row, where);
            return;
        }
    }
    if (mTrack.button == 2) {
        mTrack.active = false;
        if (inCell)
            ShowCellMenu(column, row, where);
    }
}


// ---- cells: drawing -----------------------------------------------------------------------

void CPTableCellsView::Draw(CPGraphicEnv& env, const Rect& area)
{
    const bool colour = UseColors(env);
    const bool printing = IsPrinting();
    const SInt16 columns = CountColumns(), rows = CountRows();
    const SInt32 w = GetColumnWidth(1), h = GetRowHeight(1);
    const SInt32 contentW = SInt32(columns) * w, contentH = SInt32(rows) * h;
    SInt16 firstC = 1, lastC = 0, firstR = 1, lastR = 0;
    if (w > 0)
        for (SInt16 c = 1; c <= columns; ++c) {
            SInt32 left = SInt32(c - 1) * w, right = left + w;
            if (right <= area.left)
                firstC = SInt16(c + 1);
            if (left < area.right)
                lastC = c;
        }
    if (h > 0)
        for (SInt16 r = 1; r <= rows; ++r) {
            SInt32 top = SInt32(r - 1) * h, bottom = top + h;
            if (bottom <= area.top)
                firstR = SInt16(r + 1);
            if (top < area.bottom)
                lastR = r;
        }
    const RGBColor savedBack = env.GetBackColor();
    env.RGBBackColor(kCPTableWhite);
    Rect covered = CPMakeRect(area.top, area.left, std::min<SInt32>(area.bottom, contentH),
                              std::min<SInt32>(area.right, contentW));
    if (!CPEmptyRect(covered))
        env.EraseRect(covered);
    env.RGBBackColor(savedBack);
    if (!printing) {
        if (contentH < area.bottom)
            mTableView->FillOutsideArea(env, CPMakeRect(std::max<SInt32>(contentH, area.top), area.left, area.bottom,
                                                        area.right),
                                        colour);
        if (contentW < area.right)
            mTableView->FillOutsideArea(env, CPMakeRect(area.top, std::max<SInt32>(contentW, area.left),
                                                        std::min<SInt32>(area.bottom, contentH), area.right),
                                        colour);
    }
    if (lastC < firstC || lastR < firstR)
        return;
    const SInt32 gridTop = SInt32(firstR - 1) * h, gridBottom = SInt32(lastR) * h - 1;
    const SInt32 gridLeft = SInt32(firstC - 1) * w, gridRight = SInt32(lastC) * w - 1;
    env.RGBForeColor(kCPTableGridGrey);
    for (SInt16 c = firstC; c <= lastC; ++c) {
        SInt16 x = CPSaturate16(int64_t(SInt32(c) * w - 1));
        env.MoveTo(x, CPSaturate16(int64_t(gridTop)));
        env.LineTo(x, CPSaturate16(int64_t(gridBottom)));
    }
    for (SInt16 r = firstR; r <= lastR; ++r) {
        SInt16 y = CPSaturate16(int64_t(SInt32(r) * h - 1));
        env.MoveTo(CPSaturate16(int64_t(gridLeft)), y);
        env.LineTo(CPSaturate16(int64_t(gridRight)), y);
    }
    // A column's left line is its neighbour's right one: on paper the page's first
    // column draws its own, the neighbour being on another page or none.
    if (printing) {
        env.MoveTo(CPSaturate16(int64_t(gridLeft)), CPSaturate16(int64_t(gridTop)));
        env.LineTo(CPSaturate16(int64_t(gridLeft)), CPSaturate16(int64_t(gridBottom)));
    }
    env.RGBForeColor(kCPTableBlack);
    for (SInt16 c = firstC; c <= lastC; ++c)
        if (HasColumnDivider(c)) {
            SInt16 x = CPSaturate16(int64_t(SInt32(c - 1) * w - 1));
            env.MoveTo(x, CPSaturate16(int64_t(gridTop)));
            env.LineTo(x, CPSaturate16(int64_t(gridBottom)));
        }
    for (SInt16 r = firstR; r <= lastR; ++r)
        if (HasRowDivider(r)) {
            SInt16 y = CPSaturate16(int64_t(SInt32(r - 1) * h - 1));
            env.MoveTo(CPSaturate16(int64_t(gridLeft)), y);
            env.LineTo(CPSaturate16(int64_t(gridRight)), y);
        }
    CPTableHeader* rowHeader = mTable ? mTable->GetRowHeader() : nullptr;
    CPTableSelection* selection = mTableView->GetSelection();
    const bool swapped = mTableView->GetOrientation() == 1;
    for (SInt16 r = firstR; r <= lastR; ++r) {
        if (!swapped)
            PrepareRow(rowHeader, r);
        for (SInt16 c = firstC; c <= lastC; ++c) {
            Rect cell = CellRect(c, r);
            if (swapped) {
                PrepareRow(rowHeader, c);
                DrawCell(env, rowHeader, c, r, cell, colour);
                FinishRow(rowHeader, c);
            } else
                DrawCell(env, rowHeader, r, c, cell, colour);
            if (!printing && selection && selection->IsCellSelected(c, r))
                env.HiliteRect(cell);
        }
        if (!swapped)
            FinishRow(rowHeader, r);
    }
}

void CPTableCellsView::DrawCell(CPGraphicEnv& env, CPTableHeader* rowHeader, SInt16 row, SInt16 column, const Rect& r,
                                bool colour)
{
    if (!IsPrinting() && HasCellMarker(rowHeader, row, column)) {
        SInt16 left = SInt16(r.left + 2), top = SInt16(r.top + 2);
        env.RGBForeColor(kCPTableGridGrey);
        env.MoveTo(left, top);
        env.LineTo(SInt16(left + 5), top);
        env.RGBForeColor(kCPTableMarkerYellow);
        for (SInt16 i = 1; i <= 6; ++i) {
            env.MoveTo(left, SInt16(top + i));
            env.LineTo(SInt16(left + 5), SInt16(top + i));
        }
        env.RGBForeColor(kCPTableGridGrey);
        env.MoveTo(SInt16(left + 6), top);
        env.LineTo(SInt16(left + 6), SInt16(top + 6));
        env.RGBForeColor(kCPTableBlack);
    }
    const SInt16 lines = std::max<SInt16>(1, GetNbOfLines());
    const SInt32 band = CPRectHeight(r) / lines;
    for (SInt16 line = 1; line <= lines; ++line) {
        SInt32 top = SInt32(r.top) + band * (line - 1);
        SInt32 bottom = line == lines ? SInt32(r.bottom) : top + band;
        DrawCellLine(env, rowHeader, row, column, line, CPMakeRect(top, r.left, bottom, r.right), colour);
    }
}

void CPTableCellsView::DrawCellLine(CPGraphicEnv& env, CPTableHeader* rowHeader, SInt16 row, SInt16 column,
                                    SInt16 line, const Rect& r, bool colour)
{
    if (!rowHeader)
        return;
    Str255 text;
    text[0] = 0;
    CPRGBColor textColour{0, 0, 0};
    UInt8 style = 0, alignment = kCPAlignLeft;
    rowHeader->GetCellText(row, column, line, text, textColour, style, alignment);
    if (text[0] == 0)
        return;
    if (colour)
        env.RGBForeColor(ToRGB(textColour));
    SetTextFont(env, *mTableView, style);
    const Rect band = CPMakeRect(r.top, SInt32(r.left) + 4, r.bottom, SInt32(r.right) - 4);
    if (alignment == kCPAlignLeft) {
        // A text wider than its column is cut with an ellipsis rather than drawn over the
        // next; a figure is never cut.
        PString shown(text);
        env.TruncateTextEnd(shown, CPSaturate16(int64_t(CPRectWidth(band))), 0, true);
        env.DrawTextInBox(shown, band, alignment, 3);
    } else {
        env.DrawTextInBox(text, band, alignment, 3);
    }
    env.RGBForeColor(kCPTableBlack);
}

void CPTableCellsView::DrawOneCell(CPGraphicEnv& env, SInt16 column, SInt16 row, bool highlighted)
{
    Rect r = CellRect(column, row);
    const RGBColor savedBack = env.GetBackColor();
    env.RGBBackColor(kCPTableWhite);
    env.EraseRect(r);
    env.RGBBackColor(savedBack);
    env.RGBForeColor(kCPTableGridGrey);
    env.FrameRect(r);
    env.RGBForeColor(kCPTableBlack);
    const SInt16 right = SInt16(r.right - 1), bottom = SInt16(r.bottom - 1);
    if (HasRowDivider(row)) {
        env.MoveTo(r.left, r.top);
        env.LineTo(right, r.top);
    }
    if (row == CountRows() || HasRowDivider(SInt16(row + 1))) {
        env.MoveTo(r.left, bottom);
        env.LineTo(right, bottom);
    }
    if (HasColumnDivider(column)) {
        env.MoveTo(r.left, r.top);
        env.LineTo(r.left, bottom);
    }
    if (column == CountColumns() || HasColumnDivider(SInt16(column + 1))) {
        env.MoveTo(right, r.top);
        env.LineTo(right, bottom);
    }
    CPTableHeader* rowHeader = mTable ? mTable->GetRowHeader() : nullptr;
    SInt16 tableRow = 0, tableColumn = 0;
    mTableView->TableCell(column, row, tableRow, tableColumn);
    PrepareRow(rowHeader, tableRow);
    DrawCell(env, rowHeader, tableRow, tableColumn, r, UseColors(env));
    if (highlighted)
        env.HiliteRect(r);
    FinishRow(rowHeader, tableRow);
}

// ---- cells: measuring ---------------------------------------------------------------------

void CPTableCellsView::MeasureContents(CPGraphicEnv& env, SInt16& width, SInt16& height)
{
    width = height = 0;
    CPTableHeader* rowHeader = mTable ? mTable->GetRowHeader() : nullptr;
    for (SInt16 r = 1, rows = CountRows(); r <= rows; ++r)
        for (SInt16 c = 1, columns = CountColumns(); c <= columns; ++c) {
            SInt16 tableRow = 0, tableColumn = 0;
            mTableView->TableCell(c, r, tableRow, tableColumn);
            PrepareRow(rowHeader, tableRow);
            SInt16 w = 0, h = 0;
            MeasureCell(env, rowHeader, tableRow, tableColumn, w, h);
            FinishRow(rowHeader, tableRow);
            width = std::max(width, w);
            height = std::max(height, h);
        }
}

void CPTableCellsView::MeasureCell(CPGraphicEnv& env, CPTableHeader* rowHeader, SInt16 row, SInt16 column,
                                   SInt16& width, SInt16& height)
{
    width = height = 0;
    for (SInt16 line = 1, lines = GetNbOfLines(); line <= lines; ++line) {
        SInt16 w = 0, h = 0;
        MeasureCellLine(env, rowHeader, row, column, line, w, h);
        width = std::max(width, w);
        height = std::max(height, h);
    }
}

void CPTableCellsView::MeasureCellLine(CPGraphicEnv& env, CPTableHeader* rowHeader, SInt16 row, SInt16 column,
                                       SInt16 line, SInt16& width, SInt16& height)
{
    Str255 text;
    text[0] = 0;
    CPRGBColor colour{0, 0, 0};
    UInt8 style = 0, alignment = kCPAlignLeft;
    if (rowHeader)
        rowHeader->GetCellText(row, column, line, text, colour, style, alignment);
    SetTextFont(env, *mTableView, style);
    width = SInt16(env.StringWidth(text) + 10);
    height = TitleHeight(env);
}
