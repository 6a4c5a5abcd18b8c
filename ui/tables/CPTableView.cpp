#include "ui/tables/CPTableView.h"

#include <algorithm>

#include "core/CPException.h"
#include "core/files/CPFilePanels.h"
#include "core/streams/CPHandleStream.h"
#include "core/text/CPMacRoman.h"
#include "core/CPPlatformBridges.h"
#include "core/formats/CPPlistObject.h"
#include "core/CPServices.h"
#include "core/streams/CPTabCrStream.h"
#include "ui/CPGraphicEnv.h"
#include "ui/menus/CPMenu.h"
#include "ui/CPPlatform.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableHeader.h"
#include "ui/tables/CPTableSubViews.h"

namespace {
constexpr SInt16 kTableStrings = 276;
constexpr SInt16 kMaxLines = 3;
constexpr SInt16 kFontsMenu = 250;
constexpr SInt16 kSizesMenu = 251;

PString ListString(SInt16 list, SInt16 index) { return CPGetIndString(list, index); }

// "^1" replaced by the value line's name.
PString LineItemText(CPTableView& view, SInt16 index, SInt16 line)
{
    PString text = ListString(kTableStrings, index);
    Str255 name;
    name[0] = 0;
    CPRGBColor colour{0, 0, 0};
    view.GetLineName(line, name, colour);
    CPReplacePlaceholders(text, name);
    return text;
}

SInt16 RaiseToText(SInt16 size, SInt16 textSize)
{
    return size <= textSize ? SInt16(textSize * 13 / 10) : size;
}

void PairInRange(SInt16& size, SInt16& minimum, SInt16& maximum, SInt16 defSize, SInt16 defMin, SInt16 defMax)
{
    if (minimum < 1 || minimum > maximum) {
        minimum = defMin;
        maximum = defMax;
    }
    (void)defSize;
    size = std::clamp(size, minimum, maximum);
}
} // namespace

void CPTableDisplayInfosInRange(CPTableDisplayInfos& infos)
{
    CPTableDisplayInfos d;
    PairInRange(infos.ColumnHeaderHeight, infos.ColumnHeaderHeightMin, infos.ColumnHeaderHeightMax,
                d.ColumnHeaderHeight, d.ColumnHeaderHeightMin, d.ColumnHeaderHeightMax);
    PairInRange(infos.RowHeaderWidth, infos.RowHeaderWidthMin, infos.RowHeaderWidthMax, d.RowHeaderWidth,
                d.RowHeaderWidthMin, d.RowHeaderWidthMax);
    PairInRange(infos.ColumnWidth, infos.ColumnWidthMin, infos.ColumnWidthMax, d.ColumnWidth, d.ColumnWidthMin,
                d.ColumnWidthMax);
    PairInRange(infos.RowHeight, infos.RowHeightMin, infos.RowHeightMax, d.RowHeight, d.RowHeightMin,
                d.RowHeightMax);
    infos.NbOfLines = std::clamp<SInt16>(infos.NbOfLines, 1, kMaxLines);
    if (infos.TextSize < 1)
        infos.TextSize = d.TextSize;
    if (infos.TextFont < 0)
        infos.TextFont = 0;
    infos.Dividers = infos.Dividers ? 1 : 0;
    infos.LineSymbols = infos.LineSymbols ? 1 : 0;
    infos.SwapRowsAndColumns = infos.SwapRowsAndColumns ? 1 : 0;
}

// Font ids are computed from the family's name, as documents store them: the same
// family has the same id on every machine, whatever else is installed.
SInt16 CPFontIDFromName(ConstStr255Param name)
{
    if (!name || name[0] == 0)
        return 0;
    return SInt16(FontIDWithName(PString(name).ToUTF8()));
}

UInt16 CPFontSizeFromText(ConstStr255Param text)
{
    if (!text)
        return 0;
    UInt32 value = 0;
    size_t i = 1;
    while (i <= text[0] && text[i] == ' ')
        ++i;
    const size_t first = i;
    for (; i <= text[0] && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + UInt32(text[i] - '0');
        if (value > 0xFFFF)
            return 0;
    }
    return i == first ? 0 : UInt16(value);
}

void CPFontSizeToText(UInt16 size, PString& text)
{
    CPSetPString(text, std::to_string(size));
}

bool CPFontNameFromID(SInt16 id, PString& name)
{
    name = PString();
    const UInt16 wanted = UInt16(id);
    if (wanted == 0)
        return false;
    if (wanted == FontIDWithName("Geneva") || wanted == FontIDWithName("Arial")) {
        name = PString::FromUTF8(wanted == FontIDWithName("Geneva") ? "Geneva" : "Arial");
        return true;
    }
    for (const PString& family : CPGetPlatform().availableFontFamilies())
        if (FontIDWithName(family.ToUTF8()) == wanted) {
            name = family;
            return true;
        }
    return false;
}

// ---- construction -----------------------------------------------------------------------

CPTableView::CPTableView(CPTable* table, CPTableTopLeft* corner, CPTableHeader* columnViewHeader,
                         CPTableHeader* rowViewHeader, CPWindow* window, CPPaneContainer* container, SInt32 id,
                         SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : mTable(table), mCorner(corner), mColumnViewHeader(columnViewHeader), mRowViewHeader(rowViewHeader)
{
    mSelection = NewSelection();
    AttachPeerAndInsert(CPGetPlatform().initWithCPTableView(*this, CPRectFromFrame(left, top, width, height)),
                        mPeer, window, container, id, left, top, width, height, autoresize);
    mPeer->setHorizontalLine(float(mInfos.ColumnWidth));
    mPeer->setVerticalLine(float(mInfos.RowHeight));
    if (mTable)
        mTable->AttachListener(this);
}

CPTableView::~CPTableView()
{
    // The sub-views listen to the view and call it: they go first, then the selection.
    CPPane* views[4] = {mTopLeft, mHeaders[1], mHeaders[0], mCells};
    mTopLeft = nullptr;
    mHeaders[0] = mHeaders[1] = nullptr;
    mCells = nullptr;
    for (CPPane* view : views)
        if (view) {
            view->RemoveFromParent();
            delete view;
        }
    mSelection.reset();
    mPeer = nullptr;
    ReleasePeer();
}

void CPTableView::CreateSubViews()
{
    CreateTopLeftView(nullptr, nullptr);
    CreateColumnHeaderView(nullptr, nullptr);
    CreateRowHeaderView(nullptr, nullptr);
    CreateCellsView(nullptr, nullptr);
    for (CPPane* view : {static_cast<CPPane*>(mTopLeft), static_cast<CPPane*>(mHeaders[1]),
                         static_cast<CPPane*>(mHeaders[0]), static_cast<CPPane*>(mCells)})
        if (view && view->GetView())
            view->GetView()->setHandleMouseDown(false);
    if (mPeer)
        mPeer->setAllViews(true);
    LayOut();
}

CPTableTopLeftView* CPTableView::CreateTopLeftView(CPWindow* window, CPPaneContainer* container)
{
    return new CPTableTopLeftView(this, mCorner, window, container, 1000, 0, 0, 300, 30, 12);
}

CPTableHeaderView* CPTableView::CreateColumnHeaderView(CPWindow* window, CPPaneContainer* container)
{
    return new CPTableHeaderView(1, this, mColumnViewHeader, window, container, 1001, 300, 0, 1000, 30, 16);
}

CPTableHeaderView* CPTableView::CreateRowHeaderView(CPWindow* window, CPPaneContainer* container)
{
    return new CPTableHeaderView(0, this, mRowViewHeader, window, container, 1002, 0, 30, 300, 1500, 32);
}

CPTableCellsView* CPTableView::CreateCellsView(CPWindow* window, CPPaneContainer* container)
{
    return new CPTableCellsView(mTable, this, window, container, 1003, 300, 30, 1000, 1500, 48);
}

// ---- sub-views ----------------------------------------------------------------------------

void CPTableView::SetTopLeftView(CPTableTopLeftView* view)
{
    if (mTopLeft && mTopLeft != view)
        delete mTopLeft;
    mTopLeft = view;
}

void CPTableView::SetHeaderView(SInt16 kind, CPTableHeaderView* view)
{
    if (kind != 0 && kind != 1)
        return;
    if (mHeaders[kind] && mHeaders[kind] != view)
        delete mHeaders[kind];
    mHeaders[kind] = view;
    if (view && mTable && view->GetHeader() == mTable->GetRowHeader())
        mOrientation = UInt8(kind);
}

CPTableHeaderView* CPTableView::GetHeaderView(SInt16 kind)
{
    return kind == 0 || kind == 1 ? mHeaders[kind] : nullptr;
}

void CPTableView::SetCellsView(CPTableCellsView* view)
{
    if (mCells && mCells != view)
        delete mCells;
    mCells = view;
}

SInt16 CPTableView::CountRows() { return mHeaders[0] ? mHeaders[0]->Count() : 0; }
SInt16 CPTableView::CountColumns() { return mHeaders[1] ? mHeaders[1]->Count() : 0; }

SInt32 CPTableView::GetContentWidth() { return SInt32(CountColumns()) * GetColumnWidth(1); }
SInt32 CPTableView::GetContentHeight() { return SInt32(CountRows()) * GetRowHeight(1); }

void CPTableView::TableCell(SInt16 column, SInt16 row, SInt16& tableRow, SInt16& tableColumn)
{
    if (mOrientation == 1) {
        tableRow = column;
        tableColumn = row;
    } else {
        tableRow = row;
        tableColumn = column;
    }
}

void CPTableView::LayOut()
{
    SInt32 width = GetContentWidth(), height = GetContentHeight();
    if (mTopLeft)
        mTopLeft->SetSize(mInfos.RowHeaderWidth, mInfos.ColumnHeaderHeight, false);
    if (mHeaders[1]) {
        mHeaders[1]->SetSize(width, mInfos.ColumnHeaderHeight, false);
        mHeaders[1]->SetContentSize(width, mInfos.ColumnHeaderHeight, false);
    }
    if (mHeaders[0]) {
        mHeaders[0]->SetSize(mInfos.RowHeaderWidth, height, false);
        mHeaders[0]->SetContentSize(mInfos.RowHeaderWidth, height, false);
    }
    if (mCells) {
        mCells->SetSize(width, height, false);
        mCells->SetContentSize(width, height, false);
    }
    if (mPeer) {
        mPeer->setHorizontalLine(float(mInfos.ColumnWidth));
        mPeer->setVerticalLine(float(mInfos.RowHeight));
        mPeer->setAllViews(false);
        mPeer->refresh();
    }
    for (CPPane* view : {static_cast<CPPane*>(mHeaders[1]), static_cast<CPPane*>(mHeaders[0]),
                         static_cast<CPPane*>(mCells)})
        if (view)
            view->Invalidate();
}

// ---- settings -----------------------------------------------------------------------------

void CPTableView::GetDefaultDisplayInfos(CPTableDisplayInfos& infos)
{
    CPTableDisplayInfos::Init(infos);
    infos.NbOfLines = GetNbOfLines();
    infos.RowHeight = SInt16(20 * infos.NbOfLines);
}

void CPTableView::GetTextFont(SInt16& font, SInt16& size)
{
    font = mInfos.TextFont;
    size = mInfos.TextSize;
}

void CPTableView::SetDisplayInfos(const CPTableDisplayInfos& infos)
{
    mInfos = infos;
    mInfos.ColumnHeaderHeight = RaiseToText(mInfos.ColumnHeaderHeight, mInfos.TextSize);
    mInfos.RowHeight = RaiseToText(mInfos.RowHeight, mInfos.TextSize);
    NotifyListeners(kCPTableViewMessage, kCPTableViewDisplayInfos, &mInfos);
    LayOut();
}

SInt16 CPTableView::LineCount() { return std::max<SInt16>(1, mInfos.NbOfLines); }

void CPTableView::SetNbOfLines(SInt16 count)
{
    count = std::clamp<SInt16>(count, 1, kMaxLines);
    SInt16 old = mInfos.NbOfLines > 0 ? mInfos.NbOfLines : 1;
    SetRowHeight(1, SInt16(SInt32(mInfos.RowHeight) * count / old));
    mInfos.NbOfLines = count;
    CPTableViewLinesChange change{old, count};
    NotifyListeners(kCPTableViewMessage, kCPTableViewNbOfLines, &change);
}

SInt16 CPTableView::GetNbOfLines() { return mInfos.NbOfLines; }

void CPTableView::GetLineName(SInt16 line, StringPtr text, CPRGBColor& colour)
{
    text[0] = 0;
    if (mTable)
        mTable->GetLineName(line, text, colour);
}

unsigned char CPTableView::GetLineSymbol(SInt16 line, CPRGBColor& colour)
{
    return mTable ? mTable->GetLineSymbol(line, colour) : 0;
}

void CPTableView::BroadcastSize(SInt32 code, const CPTableViewSizeChange& change)
{
    CPTableViewSizeChange copy = change;
    NotifyListeners(kCPTableViewMessage, code, &copy);
}

void CPTableView::SetHeaderSize(SInt16 kind, SInt16 size)
{
    if (kind == 0)
        mInfos.RowHeaderWidth = size;
    else if (kind == 1)
        mInfos.ColumnHeaderHeight = size;
    else
        return;
    LayOut();
    CPTableViewSizeChange change;
    change.size = size;
    BroadcastSize(kind == 0 ? kCPTableViewRowHeaderWidth : kCPTableViewColumnHeaderHeight, change);
}

SInt16 CPTableView::GetHeaderSize(SInt16 kind)
{
    return kind == 0 ? mInfos.RowHeaderWidth : kind == 1 ? mInfos.ColumnHeaderHeight : 0;
}

void CPTableView::SetHeaderSizeLimits(SInt16 kind, SInt16 minimum, SInt16 maximum)
{
    if (kind == 0) {
        mInfos.RowHeaderWidthMin = minimum;
        mInfos.RowHeaderWidthMax = maximum;
    } else if (kind == 1) {
        mInfos.ColumnHeaderHeightMin = minimum;
        mInfos.ColumnHeaderHeightMax = maximum;
    } else
        return;
    CPTableViewSizeChange change;
    change.minimum = minimum;
    change.maximum = maximum;
    BroadcastSize(kind == 0 ? kCPTableViewRowHeaderLimits : kCPTableViewColumnHeaderLimits, change);
}

void CPTableView::GetHeaderSizeLimits(SInt16 kind, SInt16& minimum, SInt16& maximum)
{
    minimum = maximum = 0;
    if (kind == 0) {
        minimum = mInfos.RowHeaderWidthMin;
        maximum = mInfos.RowHeaderWidthMax;
    } else if (kind == 1) {
        minimum = mInfos.ColumnHeaderHeightMin;
        maximum = mInfos.ColumnHeaderHeightMax;
    }
}

void CPTableView::SetColumnWidth(SInt16 column, SInt16 width)
{
    if (width != mInfos.ColumnWidth) {
        mInfos.ColumnWidth = width;
        CPTableViewSizeChange change;
        change.column = column;
        change.size = width;
        BroadcastSize(kCPTableViewColumnWidth, change);
    }
    LayOut();
}

void CPTableView::SetRowHeight(SInt16 row, SInt16 height)
{
    if (height != mInfos.RowHeight) {
        mInfos.RowHeight = height;
        CPTableViewSizeChange change;
        change.row = row;
        change.size = height;
        BroadcastSize(kCPTableViewRowHeight, change);
    }
    LayOut();
}

SInt16 CPTableView::GetColumnWidth(SInt16) { return mInfos.ColumnWidth; }
SInt16 CPTableView::GetRowHeight(SInt16) { return mInfos.RowHeight; }

void CPTableView::SetCellSizeLimits(SInt16 columnMin, SInt16 columnMax, SInt16 rowMin, SInt16 rowMax)
{
    // 'TABV' 8 for each pair that changes.
    auto setPair = [this](SInt16& minimum, SInt16& maximum, SInt16 newMin, SInt16 newMax) {
        if (newMin == minimum && newMax == maximum)
            return;
        minimum = newMin;
        maximum = newMax;
        CPTableViewSizeChange change;
        change.minimum = newMin;
        change.maximum = newMax;
        BroadcastSize(kCPTableViewCellLimits, change);
    };
    setPair(mInfos.ColumnWidthMin, mInfos.ColumnWidthMax, columnMin, columnMax);
    setPair(mInfos.RowHeightMin, mInfos.RowHeightMax, rowMin, rowMax);
    LayOut();
}

void CPTableView::GetCellSizeLimits(SInt16& columnMin, SInt16& columnMax, SInt16& rowMin, SInt16& rowMax)
{
    columnMin = mInfos.ColumnWidthMin;
    columnMax = mInfos.ColumnWidthMax;
    rowMin = mInfos.RowHeightMin;
    rowMax = mInfos.RowHeightMax;
}

bool CPTableView::MeasureContents(SInt16& rowHeaderWidth, SInt16& columnHeaderHeight, SInt16& columnWidth,
                                  SInt16& lineHeight)
{
    std::unique_ptr<CPGraphicEnv> env = CPGetPlatform().newMeasuringEnv();
    if (!env || !mHeaders[0] || !mHeaders[1] || !mCells)
        return false;
    SInt16 titleW = 0, titleH = 0, rowW = 0, rowH = 0, cellW = 0, cellH = 0;
    mHeaders[1]->MeasureTitles(*env, titleW, titleH);
    mHeaders[0]->MeasureTitles(*env, rowW, rowH);
    titleW = std::max<SInt16>(titleW, 0);
    titleH = std::max<SInt16>(titleH, 0);
    rowW = std::max<SInt16>(rowW, 0);
    rowH = std::max<SInt16>(rowH, 0);
    if (mInfos.LineSymbols)
        rowW = SInt16(rowW + 14);
    mCells->MeasureContents(*env, cellW, cellH);
    columnWidth = std::min(std::max(titleW, cellW), mInfos.ColumnWidthMax);
    lineHeight = std::min(std::max(rowH, cellH), mInfos.RowHeightMax);
    rowHeaderWidth = std::min(rowW, mInfos.RowHeaderWidthMax);
    columnHeaderHeight = std::min(titleH, mInfos.ColumnHeaderHeightMax);
    return true;
}

void CPTableView::FitSizes(bool rowHeaderWidth, bool columnWidth, bool columnHeaderHeight, bool rowHeight)
{
    SInt16 rw = 0, hh = 0, cw = 0, lh = 0;
    if (!MeasureContents(rw, hh, cw, lh))
        return;
    if (rowHeaderWidth)
        SetHeaderSize(0, rw);
    if (columnWidth)
        SetColumnWidth(1, cw);
    if (columnHeaderHeight)
        SetHeaderSize(1, hh);
    if (rowHeight)
        SetRowHeight(1, SInt16(std::min<SInt32>(SInt32(LineCount()) * lh, 32767)));
}

bool CPTableView::HasDivider(SInt16, SInt16 index)
{
    return mInfos.Dividers && index >= 1 && (index - 1) % 3 == 0;
}

void CPTableView::FillOutsideArea(CPGraphicEnv& env, const Rect& r, bool colour)
{
    RGBColor saved = env.GetForeColor();
    env.RGBForeColor(colour ? kCPTableDarkGrey : kCPTableBlack);
    env.PaintRect(r);
    env.RGBForeColor(saved);
}

// ---- selection ----------------------------------------------------------------------------

std::unique_ptr<CPTableSelection> CPTableView::NewSelection() { return std::make_unique<CPTableSelection>(this); }

void CPTableView::SetSelection(std::unique_ptr<CPTableSelection> selection)
{
    mSelection = std::move(selection);
    Invalidate();
}

void CPTableView::SelectionChanged()
{
    NotifyListeners(kCPTableViewMessage, kCPTableViewSelection, nullptr);
    NotifyListeners('CMDN', 1, nullptr);
}

void CPTableView::RedrawRowHeaderEntry(SInt16 index, bool highlighted)
{
    if (mHeaders[0])
        mHeaders[0]->DrawEntry(index, highlighted);
}

void CPTableView::RedrawColumnHeaderEntry(SInt16 index, bool highlighted)
{
    if (mHeaders[1])
        mHeaders[1]->DrawEntry(index, highlighted);
}

void CPTableView::RedrawCell(SInt16 column, SInt16 row, bool)
{
    if (mCells)
        mCells->InvalidateRect(mCells->CellRect(column, row));
}

// ---- text of the selection ----------------------------------------------------------------

namespace {
PString EntryTitle(CPTableHeaderView* view, SInt16 index)
{
    Str255 text;
    text[0] = 0;
    UInt8 style = 0;
    CPRGBColor colour{0, 0, 0};
    if (view && view->GetHeader())
        view->GetHeader()->GetTitle(index, text, style, colour);
    return PString(text);
}
} // namespace

void CPTableView::WriteSelectionText(SInt16 line, CPTabCrStream& stream, bool withTitles)
{
    CPTableHeader* rowHeader = mTable ? mTable->GetRowHeader() : nullptr;
    if (!rowHeader || !mSelection)
        return;
    const SInt16 rows = CountRows(), columns = CountColumns();
    const UInt8 kind = mSelection->GetKind();
    auto cellText = [&](SInt16 column, SInt16 row) {
        SInt16 tableRow = 0, tableColumn = 0;
        TableCell(column, row, tableRow, tableColumn);
        Str255 text;
        text[0] = 0;
        CPRGBColor colour{0, 0, 0};
        UInt8 style = 0, alignment = kCPAlignLeft;
        rowHeader->PrepareEntry(tableRow);
        rowHeader->GetCellText(tableRow, tableColumn, line, text, colour, style, alignment);
        rowHeader->FinishEntry(tableRow);
        return PString(text);
    };

    if (kind == CPTableSelection::kCells) {
        if (mSelection->CountItems() == 1) {
            CPTableSelectionItem item;
            mSelection->GetItem(1, item);
            PString text = cellText(item.column, item.row);
            UInt32 count = text.GetLength();
            if (count)
                stream.GetStream().Write(text.Bytes().data(), count);
            return;
        }
        for (SInt16 r = 1; r <= rows; ++r)
            for (SInt16 c = 1; c <= columns; ++c)
                if (mSelection->IsCellSelected(c, r))
                    stream.WriteField(cellText(c, r), c == columns);
        return;
    }
    if (withTitles) {
        if (kind == CPTableSelection::kNothing) {
            stream.WriteField(PString(), columns == 0);
            for (SInt16 c = 1; c <= columns; ++c)
                stream.WriteField(EntryTitle(mHeaders[1], c), c == columns);
        } else if (kind == CPTableSelection::kColumns) {
            for (SInt16 c = 1; c <= columns; ++c)
                if (mSelection->IsColumnSelected(c))
                    stream.WriteField(EntryTitle(mHeaders[1], c), true);
        }
    }
    for (SInt16 r = 1; r <= rows; ++r) {
        if (kind == CPTableSelection::kRows && !mSelection->IsRowSelected(r))
            continue;
        if (withTitles && kind != CPTableSelection::kColumns)
            stream.WriteField(EntryTitle(mHeaders[0], r), columns == 0);
        for (SInt16 c = 1; c <= columns; ++c) {
            if (kind == CPTableSelection::kColumns) {
                if (mSelection->IsColumnSelected(c))
                    stream.WriteField(cellText(c, r), true);
            } else
                stream.WriteField(cellText(c, r), c == columns);
        }
    }
}

bool CPTableView::ForEachSelectedCell(void* context, CellCallback callback, SInt16 line)
{
    CPTableHeader* rowHeader = mTable ? mTable->GetRowHeader() : nullptr;
    if (!rowHeader || !mSelection || !callback)
        return true;
    const bool all = mSelection->GetKind() == CPTableSelection::kNothing;
    for (SInt16 r = 1, rows = CountRows(); r <= rows; ++r)
        for (SInt16 c = 1, columns = CountColumns(); c <= columns; ++c) {
            if (!all && !mSelection->IsCellSelected(c, r))
                continue;
            SInt16 tableRow = 0, tableColumn = 0;
            TableCell(c, r, tableRow, tableColumn);
            rowHeader->PrepareEntry(tableRow);
            bool goOn = callback(context, rowHeader, tableRow, tableColumn, line);
            rowHeader->FinishEntry(tableRow);
            if (!goOn)
                return false;
        }
    return true;
}

// ---- menus --------------------------------------------------------------------------------

CPTextFontsMenu* CPTableView::GetFontsMenu()
{
    if (!mFontsMenu)
        mFontsMenu = std::make_unique<CPTextFontsMenu>();
    return mFontsMenu.get();
}

CPTextSizesMenu* CPTableView::GetSizesMenu()
{
    if (!mSizesMenu)
        mSizesMenu = std::make_unique<CPTextSizesMenu>();
    return mSizesMenu.get();
}

SInt16 CPTableView::BuildContextualMenu(CPMenu& menu)
{
    auto item = [&](SInt16 index, bool checked = false) {
        menu.AppendItem(ListString(kTableStrings, index), true, checked, false);
    };
    item(3);
    menu.AppendSeparator(false);
    PString fontName;
    CPFontNameFromID(mInfos.TextFont, fontName);
    GetFontsMenu()->CheckFont(fontName);
    GetSizesMenu()->CheckSize(mInfos.TextSize);
    menu.AppendSubMenu(ListString(kTableStrings, 4), true, *GetFontsMenu());
    menu.AppendSubMenu(ListString(kTableStrings, 5), true, *GetSizesMenu());
    menu.AppendSeparator(false);
    for (SInt16 index = 6; index <= 9; ++index)
        item(index);
    menu.AppendSeparator(false);
    item(10, mInfos.Dividers);
    item(11, mInfos.LineSymbols);
    menu.AppendSeparator(false);
    item(12, mInfos.SwapRowsAndColumns);
    SInt16 count = 14;
    const SInt16 n = GetNbOfLines();
    if (n > 0) {
        menu.AppendSeparator(false);
        for (SInt16 line = 1; line <= n; ++line)
            menu.AppendItem(LineItemText(*this, 14, line), true, false, false);
        menu.AppendSeparator(false);
        for (SInt16 line = 1; line <= n; ++line)
            menu.AppendItem(LineItemText(*this, 15, line), true, false, false);
        count = SInt16(count + 2 + 2 * n);
    }
    return count;
}

void CPTableView::HandleContextualMenuItem(CPMenu&, SInt16 item, SInt16 menuId, SInt16 choice)
{
    if (menuId == kSizesMenu) {
        SetTextSize(GetSizesMenu()->GetItemSize(choice));
        return;
    }
    if (menuId == kFontsMenu) {
        PString family;
        GetFontsMenu()->GetItemFont(choice, family);
        SetTextFont(CPFontIDFromName(family));
        return;
    }
    const SInt16 n = GetNbOfLines();
    switch (item) {
    case 1: SelectAll(); return;
    case 6: ResetSizes(); return;
    case 7: FitAll(); return;
    case 8: FitColumns(); return;
    case 9: FitRows(); return;
    case 11: ToggleDividers(); return;
    case 12: ToggleLineSymbols(); return;
    case 14: SwapRowsAndColumns(); return;
    default: break;
    }
    if (item >= 16 && item <= 15 + n)
        CopyLineText(SInt16(item - 15));
    else if (item >= 17 + n && item <= 16 + 2 * n)
        ExportLineText(SInt16(item - 16 - n));
}

SInt16 CPTableView::BuildHeaderEntryMenu(CPTableHeaderView*, CPMenu& menu, SInt16)
{
    const SInt16 n = GetNbOfLines();
    for (SInt16 line = 1; line <= n; ++line)
        menu.AppendItem(LineItemText(*this, 14, line), true, false, false);
    menu.AppendSeparator(false);
    for (SInt16 line = 1; line <= n; ++line)
        menu.AppendItem(LineItemText(*this, 15, line), true, false, false);
    return SInt16(n > 0 ? 2 * n + 1 : 1);
}

void CPTableView::HandleHeaderEntryMenuItem(CPTableHeaderView*, SInt16, SInt16 item)
{
    const SInt16 n = GetNbOfLines();
    if (item >= 1 && item <= n)
        CopyLineText(item);
    else if (item >= n + 2 && item <= 2 * n + 1)
        ExportLineText(SInt16(item - n - 1));
}

SInt16 CPTableView::BuildCopyMenu(CPTableSelectionItem cell, CPMenu& menu)
{
    return BuildHeaderEntryMenu(nullptr, menu, cell.row);
}

void CPTableView::HandleCopyMenuItem(CPTableSelectionItem, bool, CPMenu&, SInt16, SInt16 item)
{
    HandleHeaderEntryMenuItem(nullptr, 0, item);
}

// ---- opening ------------------------------------------------------------------------------

SInt16 CPTableView::OpenHeaderEntry(SInt16 kind, SInt16 index, SInt16)
{
    if (!mTable)
        return 0;
    return kind == mOrientation ? mTable->MapRow(index) : mTable->MapColumn(index);
}

SInt32 CPTableView::OpenCell(SInt16 column, SInt16 row, SInt16 line, SInt16 options)
{
    if (!mTable)
        return 0;
    SInt16 tableRow = 0, tableColumn = 0;
    TableCell(column, row, tableRow, tableColumn);
    std::unique_ptr<ZEBDetailFilter> filter = mTable->NewCellFilter(tableRow, tableColumn, line, options);
    if (!filter)
        return 0;
    ShowCellFilter(std::move(filter), options);
    return SInt32(column) + SInt32(row) * CountColumns();
}

void CPTableView::ShowCellFilter(std::unique_ptr<ZEBDetailFilter>, SInt16) {}

void CPTableView::HeaderCountChanged(CPTableHeader* header)
{
    if ((mHeaders[0] && mHeaders[0]->GetHeader() == header) || (mHeaders[1] && mHeaders[1]->GetHeader() == header))
        LayOut();
}

Point CPTableView::GetScrollPosition() { return mPeer ? mPeer->scrollPosition() : Point{0, 0}; }

void CPTableView::ScrollTo(Point position)
{
    if (mPeer)
        mPeer->scrollTo(position);
}

void CPTableView::ScrollByCells(SInt16 columns, SInt16 rows)
{
    if (mPeer)
        mPeer->scrollToOffset(SInt32(columns) * GetColumnWidth(1), SInt32(rows) * GetRowHeight(1));
}

void CPTableView::Invalidate()
{
    if (mPeer)
        mPeer->refresh();
    CPPane::Invalidate();
    for (CPPane* view : {static_cast<CPPane*>(mTopLeft), static_cast<CPPane*>(mHeaders[1]),
                         static_cast<CPPane*>(mHeaders[0]), static_cast<CPPane*>(mCells)})
        if (view)
            view->Invalidate();
}

void CPTableView::Refresh() { Invalidate(); }

// ---- commands -----------------------------------------------------------------------------

SInt16 CPTableView::FirstSelected(UInt8 kind, bool column)
{
    if (!mSelection || mSelection->GetKind() != kind)
        return 0;
    CPTableSelectionItem item;
    if (!mSelection->GetItem(1, item))
        return 0;
    return column ? item.column : item.row;
}

bool CPTableView::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    marked = false;
    const UInt8 kind = mSelection ? mSelection->GetKind() : UInt8(CPTableSelection::kNothing);
    switch (command) {
    case kCPTableCopyCommand:
    case kCPTableExportCommand:
    case kCPTableResetSizesCommand:
        enabled = true;
        return true;
    case kCPTableCellDetailCommand:
    case kCPTableCellOpenCommand:
        enabled = kind == CPTableSelection::kCells && mSelection->CountItems() > 0;
        return true;
    case kCPTableColumnDetailCommand:
    case kCPTableColumnOpenCommand:
        enabled = kind == CPTableSelection::kColumns && mSelection->CountItems() > 0;
        return true;
    case kCPTableRowDetailCommand:
    case kCPTableRowOpenCommand:
        enabled = kind == CPTableSelection::kRows && mSelection->CountItems() > 0;
        return true;
    case kCPTableChartCommand:
    case kCPTableChartOpenCommand:
        enabled = (kind == CPTableSelection::kRows || kind == CPTableSelection::kColumns) &&
                  mSelection->CountItems() > 0;
        return true;
    default:
        return false;
    }
}

bool CPTableView::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    if (!GetCommandState(command, enabled, marked) || !enabled)
        return false;
    switch (command) {
    case kCPTableCopyCommand:
        CopyLineText(1);
        return true;
    case kCPTableExportCommand:
        ExportLineText(1);
        return true;
    case kCPTableCellDetailCommand:
    case kCPTableCellOpenCommand: {
        CPTableSelectionItem item;
        mSelection->GetItem(1, item);
        OpenCell(item.column, item.row, 0, command == kCPTableCellDetailCommand ? 1 : 0);
        return true;
    }
    case kCPTableColumnDetailCommand:
    case kCPTableColumnOpenCommand:
        OpenHeaderEntry(1, FirstSelected(CPTableSelection::kColumns, true),
                        command == kCPTableColumnDetailCommand ? 1 : 0);
        return true;
    case kCPTableRowDetailCommand:
    case kCPTableRowOpenCommand:
        OpenHeaderEntry(0, FirstSelected(CPTableSelection::kRows, false), command == kCPTableRowDetailCommand ? 1 : 0);
        return true;
    case kCPTableChartCommand:
    case kCPTableChartOpenCommand: {
        SInt16 options = command == kCPTableChartCommand ? 1 : 0;
        if (mSelection->GetKind() == CPTableSelection::kRows)
            OpenHeaderEntry(0, FirstSelected(CPTableSelection::kRows, false), options);
        else
            OpenHeaderEntry(1, FirstSelected(CPTableSelection::kColumns, true), options);
        return true;
    }
    case kCPTableResetSizesCommand:
        ResetSizes();
        FitAll();
        return true;
    default:
        return false;
    }
}

void CPTableView::SelectAll()
{
    if (mSelection)
        mSelection->SelectAll();
}

void CPTableView::ResetSizes()
{
    CPTableDisplayInfos infos;
    GetDefaultDisplayInfos(infos);
    // The orientation stays: so does its switch.
    infos.SwapRowsAndColumns = mInfos.SwapRowsAndColumns;
    SetDisplayInfos(infos);
}

void CPTableView::SetTextFont(SInt16 font)
{
    CPTableDisplayInfos infos = mInfos;
    infos.TextFont = font;
    SetDisplayInfos(infos);
    FitAll();
}

void CPTableView::SetTextSize(SInt16 size)
{
    CPTableDisplayInfos infos = mInfos;
    infos.TextSize = size > 0 ? size : 12;
    SetDisplayInfos(infos);
    FitAll();
}

void CPTableView::ToggleDividers()
{
    CPTableDisplayInfos infos = mInfos;
    infos.Dividers = !infos.Dividers;
    SetDisplayInfos(infos);
}

void CPTableView::ToggleLineSymbols()
{
    CPTableDisplayInfos infos = mInfos;
    infos.LineSymbols = !infos.LineSymbols;
    SetDisplayInfos(infos);
}

void CPTableView::FitAll() { FitSizes(true, true, true, true); }
void CPTableView::FitColumns() { FitSizes(true, true, false, false); }
void CPTableView::FitRows() { FitSizes(false, false, true, true); }

void CPTableView::ExchangeHeaders()
{
    if (mSelection)
        mSelection->Clear();
    if (mHeaders[0] && mHeaders[1]) {
        CPTableHeader* rows = mHeaders[0]->GetHeader();
        mHeaders[0]->SetHeader(mHeaders[1]->GetHeader());
        mHeaders[1]->SetHeader(rows);
    }
    mOrientation = mOrientation == 0 ? 1 : 0;
    mInfos.SwapRowsAndColumns = !mInfos.SwapRowsAndColumns;
}

void CPTableView::SwapRowsAndColumns()
{
    ExchangeHeaders();
    LayOut();
    FitAll();
    Invalidate();
}

void CPTableView::CopyLineText(SInt16 line)
{
    CPHandleStream memory;
    CPTabCrStream stream(memory, true);
    WriteSelectionText(line, stream, true);
    Handle h = memory.GetHandle();
    std::string bytes = h && *h ? std::string(*h, memory.GetLength()) : std::string();
    CPGetServices().PasteboardPut(kCPPasteboardTextType, CPMacRomanToUTF8(bytes));
}

void CPTableView::ExportLineText(SInt16 line)
{
    CPCatchAndAlert([&] {
        CPFileSpec spec;
        bool replacing = false;
        if (!CPChooseSaveFile(PString(), PString(), nullptr, 'TEXT', spec, replacing))
            return;
        CPHandleStream memory;
        CPTabCrStream stream(memory, true);
        WriteSelectionText(line, stream, true);
        Handle h = memory.GetHandle();
        std::string bytes = h && *h ? std::string(*h, memory.GetLength()) : std::string();
        std::string error;
        // Beside the chosen file, then renamed over it: a failure leaves the old one whole.
        if (!CPWriteFileAtomically(StringWithFileSpec(spec), bytes, &error)) {
            CPGetServices().Log("Export: " + error);
            throw CPException(SInt16(-36));
        }
    });
}

bool CPTableView::HandleKey(UInt16 key, UInt32 modifiers)
{
    if (!mSelection)
        return false;
    switch (key) {
    case 1: mSelection->SelectCell(1, 1, modifiers); break;
    case 4: mSelection->SelectCell(CountColumns(), CountRows(), modifiers); break;
    case 11: mSelection->MoveBy(0, -5, modifiers); break;
    case 12: mSelection->MoveBy(0, 5, modifiers); break;
    case 28: mSelection->MoveBy(-1, 0, modifiers); break;
    case 29: mSelection->MoveBy(1, 0, modifiers); break;
    case 30: mSelection->MoveBy(0, -1, modifiers); break;
    case 31: mSelection->MoveBy(0, 1, modifiers); break;
    default: return false;
    }
    mSelection->AfterKeyMove();
    return true;
}

void CPTableView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (kind != kCPTableMessage || broadcaster != mTable)
        return;
    switch (code) {
    case kCPTableRowHeaderChanged:
    case kCPTableColumnHeaderChanged:
        LayOut();
        break;
    case kCPTableRowEntryChanged:
    case kCPTableColumnEntryChanged:
    case kCPTableCellChanged:
    case kCPTableChanged:
        Invalidate();
        break;
    default:
        break;
    }
}
