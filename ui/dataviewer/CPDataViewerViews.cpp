#include "ui/dataviewer/CPDataViewerViews.h"

#include <vector>

#include "core/streams/CPHandleStream.h"
#include "core/CPServices.h"
#include "core/streams/CPTabCrStream.h"
#include "ui/CPGraphicEnv.h"
#include "ui/lists/CPListColumnsMenu.h"
#include "ui/lists/CPListDisplayMenu.h"
#include "ui/menus/CPMenu.h"
#include "ui/tables/CPTableView.h"

namespace {

CPListHeaderStyle AlignmentStyle(SInt16 alignment) { return CPListHeaderStyle(alignment & kCPListAlignMask); }

} // namespace

// ---- column set --------------------------------------------------------------------

void CPDataViewerHeader::Read(CPStream& stream, const CPDataEncoding& context)
{
    CPListHeader::Read(stream, context);
    ColumnsChanged();
}

CPListView* CPDataViewerHeader::GetListView() { return mViewer->GetListView(); }

void CPDataViewerHeader::ColumnsChanged()
{
    if (CPDataViewerDataProvider* provider = mViewer->GetDataProvider()) {
        const UInt16 count = provider->ColumnCount();
        for (UInt16 i = 1; i <= count; ++i) {
            const SInt16 id = provider->ColumnIdAt(i);
            if (id == 0)
                continue;
            CPDataViewerColumnInfo info;
            info.maxWidth = 2048;
            if (!mViewer->GetColumnInfo(id, info))
                continue;
            DefineColumn(id, info.alwaysVisible, info.alwaysVisible || info.visibleByDefault, UInt16(info.width),
                         UInt16(info.minWidth), UInt16(info.maxWidth), PString(info.title, 31),
                         AlignmentStyle(info.alignment), info.insertBefore);
        }
    }
    mViewer->SetFontID(SInt16(GetListFontId(CPFontIDFromName(PString("Lucida Grande")))));
    mViewer->SetFontSize(SInt16(GetListFontSize(11)));
    CPListHeader::ColumnsChanged();
}

bool CPDataViewerHeader::GetSort(CPListHeaderColumnID& primary, bool& primaryAscending,
                                 CPListHeaderColumnID& secondary, bool& secondaryAscending)
{
    mViewer->GetSort(primary, primaryAscending, secondary, secondaryAscending);
    return true;
}

bool CPDataViewerHeader::ShowSortColumn(CPListHeaderColumnID primary, bool primaryAscending,
                                        CPListHeaderColumnID secondary, bool secondaryAscending)
{
    mViewer->SetSort(primary, primaryAscending, secondary, secondaryAscending);
    return true;
}

// ---- title strip -------------------------------------------------------------------

CPDataViewerHeaderView::CPDataViewerHeaderView(CPDataViewer* viewer, CPWindow* window, CPPaneContainer* container,
                                               SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                               UInt32 autoresize)
    : CPListHeaderView(viewer->GetHeader(), window, container, id, left, top, width,
                       height, autoresize),
      mViewer(viewer)
{
    mViewer->mHeaderView = this;
    mViewer->AttachListener(this);
}

CPDataViewerHeaderView::~CPDataViewerHeaderView()
{
    if (mViewer->mHeaderView == this)
        mViewer->mHeaderView = nullptr;
}

void CPDataViewerHeaderView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kCPDataViewerMessage) {
        if (broadcaster == mViewer && (code == kCPDataViewerFontChanged || code == kCPDataViewerSortChanged))
            Invalidate();
        return;
    }
    CPListHeaderView::ReceiveMessage(broadcaster, kind, code, param);
}

CPPane* CPDataViewerHeaderView::GetList() { return mViewer->GetListView(); }

void CPDataViewerHeaderView::PrepareTitleFont(CPGraphicEnv& env, UInt32, CPListHeaderColumnID, const PString&,
                                              CPListHeaderStyle, bool, bool)
{
    env.RGBForeColor(RGBColor{0, 0, 0});
    SInt16 size = mViewer->GetFontSize();
    if (!IsPrinting() && size > 12)
        size = 12;
    env.SetFont(UInt16(mViewer->GetFontID()), UInt16(size), kCPPlainFace, 1);
}

// ---- top strip ---------------------------------------------------------------------

CPDataViewerTopView::CPDataViewerTopView(CPDataViewer* viewer, CPWindow* window, CPPaneContainer* container,
                                         SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                         UInt32 autoresize)
    : CPWindowHeaderView(window, container, id, left, top, width, height, autoresize), mViewer(viewer)
{
    mViewer->mTopView = this;
}

CPDataViewerTopView::~CPDataViewerTopView()
{
    if (mViewer->mTopView == this)
        mViewer->mTopView = nullptr;
}

// ---- display button ----------------------------------------------------------------

CPDataViewerDisplayView::CPDataViewerDisplayView(CPDataViewer* viewer, CPListWithHeaderView* list, CPWindow* window,
                                                 CPPaneContainer* container, SInt32 id)
    : CPListWithHeaderDisplayView(list, window, container, id), mViewer(viewer)
{
    mViewer->mDisplayView = this;
}

CPDataViewerDisplayView::~CPDataViewerDisplayView()
{
    if (mViewer->mDisplayView == this)
        mViewer->mDisplayView = nullptr;
}

void CPDataViewerDisplayView::Draw(CPGraphicEnv& env, const Rect&)
{
    env.DrawImageNamed(PString("list_display.tiff"), GetBounds());
}

bool CPDataViewerDisplayView::HandleClick(CPGraphicEnv&, Point, SInt16, SInt16, UInt32)
{
    RunDisplayMenu();
    return false;
}

void CPDataViewerDisplayView::RunDisplayMenu()
{
    CPListHeader* header = mViewer->GetHeader();
    CPListDisplayMenu menu;
    menu.AddColumns(*header, [](CPListHeaderColumnID) { return true; });
    const CPListDisplayMenu::Choice choice =
        menu.PopUp(this, mViewer->GetFontID(), mViewer->GetFontSize(), nullptr, nullptr);
    switch (choice.kind) {
    case CPListDisplayMenu::Choice::kFont: mViewer->SetFontName(choice.fontName); break;
    case CPListDisplayMenu::Choice::kSize: mViewer->SetFontSize(choice.fontSize); break;
    case CPListDisplayMenu::Choice::kColumn: {
        const UInt32 n = choice.column.index;
        header->SetColumnVisible(n, !header->IsColumnVisible(n));
        break;
    }
    case CPListDisplayMenu::Choice::kColumnSet:
        CPApplyListColumnsMenuChoice(*header, nullptr, nullptr, choice.columnSet);
        break;
    case CPListDisplayMenu::Choice::kNothing: break;
    }
}

// ---- list --------------------------------------------------------------------------

CPDataViewerListView::CPDataViewerListView(CPDataViewer* viewer, CPWindow* window, CPPaneContainer* container,
                                           SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                           UInt32 autoresize)
    : CPListWithHeaderView(window, container, id, left, top, width, height, autoresize,
                           viewer->GetHeader()),
      mViewer(viewer)
{
    mViewer->mListView = this;
    mViewer->AttachListener(this);
    SetCollection(&mViewer->GetRowsArray());
    SetSingleSelection(false);
    SetColumnSeparator(true);
    SetLineSeparator(false);
    SetAlternatingRows(true);
    SetFocusRing(false);
    UseSourceListStyle();
    SetOption(true);
    SetSecondFlag(true);
    SetThirdFlag(true);
}

CPDataViewerListView::~CPDataViewerListView()
{
    if (mViewer->mListView == this)
        mViewer->mListView = nullptr;
}

void CPDataViewerListView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kCPDataViewerMessage) {
        if (broadcaster == mViewer && (code == kCPDataViewerFontChanged || code == kCPDataViewerSortChanged))
            LinesChanged();
        return;
    }
    CPListWithHeaderView::ReceiveMessage(broadcaster, kind, code, param);
}

void CPDataViewerListView::MoveLine(SInt32 from, SInt32 to)
{
    SInt16 column = 0, second = 0;
    bool ascending = true, secondAscending = true;
    mViewer->GetSort(column, ascending, second, secondAscending);
    CPDataViewerDataProvider* provider = mViewer->GetDataProvider();
    if (column != kCPUserOrderColumn || !ascending || !provider) {
        CPBeep();
        return;
    }
    provider->MoveRow(UInt32(from), UInt32(to));
    LinesChanged();
}

SInt32 CPDataViewerListView::GetLineHeight()
{
    return IsPrinting() ? mPage.lineHeight : CPListWithHeaderView::GetLineHeight();
}

void CPDataViewerListView::SelectionChanged()
{
    CPListWithHeaderView::SelectionChanged();
    mViewer->Refresh();
}

void CPDataViewerListView::PrepareLine(SInt32 line)
{
    mFontId = mViewer->GetFontID();
    mFontSize = mViewer->GetFontSize();
    mViewer->PrepareRow(line);
}

void CPDataViewerListView::DrawLine(CPGraphicEnv& env, SInt32 line, const Rect& r, bool selected)
{
    Rect shifted = r;
    if (IsPrinting()) {
        shifted.top = SInt16(shifted.top + 2);
        shifted.bottom = SInt16(shifted.bottom + 2);
    }
    try {
        CPListWithHeaderView::DrawLine(env, line, shifted, selected);
    } catch (...) {
    }
}

bool CPDataViewerListView::HandleLineClick(SInt32 row, Point where, SInt16 kind, UInt32 modifiers)
{
    const bool doubleClick = kind == kCPListDoubleClick;
    if (!mViewer->RowClicked(row + 1, where, doubleClick, modifiers) && doubleClick)
        mViewer->EditSelection();
    if (row >= 0 && row < CountLines())
        return CPListWithHeaderView::HandleLineClick(row, where, kind, modifiers);
    return true;
}

void CPDataViewerListView::HandleContextualClick(SInt32 row, Point where) { mViewer->RowContextClicked(row + 1, where); }

void CPDataViewerListView::DropRefused() { mViewer->TryCommand(kCPDataViewerDelete); }

bool CPDataViewerListView::HandleKey(UInt16 character, UInt32 modifiers)
{
    switch (character) {
    case 3:
    case 13:
        mViewer->TryCommand(kCPDataViewerEdit);
        return false;
    case 8:
        mViewer->TryCommand(kCPDataViewerDelete);
        return true;
    default:
        return CPListWithHeaderView::HandleKey(character, modifiers);
    }
}

CPListHeader* CPDataViewerListView::GetHeader() { return mViewer->GetHeader(); }

void CPDataViewerListView::PrepareCell(CPGraphicEnv& env, SInt32 line)
{
    CPListWithHeaderView::PrepareCell(env, line);
    env.SetFont(UInt16(mFontId), UInt16(mFontSize), kCPPlainFace, 1);
    if (line >= 1)
        mViewer->PrepareCellStyle(env, line);
}

void CPDataViewerListView::GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text)
{
    Str255 cell;
    cell[0] = 0;
    mViewer->GetCellText(line, id, cell);
    text = PString(cell);
}

void CPDataViewerListView::DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r,
                                    CPListHeaderStyle style, bool selected)
{
    if (id != kCPUserOrderColumn) {
        CPListWithHeaderView::DrawCell(env, line, id, r, style, selected);
        return;
    }
    SInt16 column = 0, second = 0;
    bool ascending = true, secondAscending = true;
    mViewer->GetSort(column, ascending, second, secondAscending);
    const UInt16 grey = column == kCPUserOrderColumn && ascending ? 0x9999 : 0xDDDD;
    env.RGBForeColor(RGBColor{grey, grey, grey});
    Rect pill{SInt16(r.top), SInt16(r.left + 2), SInt16(r.bottom - 2), SInt16(r.right - 2)};
    env.PaintRect(pill);
    env.RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    Str255 cell;
    cell[0] = 0;
    mViewer->GetCellText(line, id, cell);
    const PString shown = CPIntToString(CPStringToInt(cell));
    const SInt16 width = env.StringWidth(shown);
    const SInt16 h = SInt16((r.left + 2 + r.right - 2 - width) / 2);
    env.DrawStringAt(h, SInt16(r.bottom - 6), shown);
}

bool CPDataViewerListView::HandleCellClick(SInt32 row, CPListHeaderColumnID id, Point where, SInt16 kind,
                                           UInt32 modifiers)
{
    return mViewer->CellClicked(row + 1, id, where, kind, modifiers);
}

void CPDataViewerListView::HandleCellContextualClick(SInt32 row, CPListHeaderColumnID id, Point where)
{
    mViewer->CellContextClicked(row + 1, id, where);
}

void CPDataViewerListView::WriteLineText(SInt32 line, CPFormattedStream& writer)
{
    PrepareLine(line);
    CPListWithHeaderView::WriteLineText(line, writer);
}

SInt32 CPDataViewerListView::FirstLineOfPage(SInt32) { return mPage.firstRow; }

SInt32 CPDataViewerListView::LastLineOfPage(SInt32, SInt32, const Rect&) { return mPage.lastRow; }

void CPDataViewerListView::SetPrintPage(const CPDataViewerPageInfos& page) { mPage = page; }

// ---- line count --------------------------------------------------------------------

CPDataViewerBottomView::CPDataViewerBottomView(CPDataViewer* viewer, CPWindow* window, CPPaneContainer* container,
                                               SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                               UInt32 autoresize)
    : CPView(window, container, id, left, top, width, height, autoresize), mViewer(viewer)
{
    mViewer->mBottomView = this;
    mViewer->AttachListener(this);
}

CPDataViewerBottomView::~CPDataViewerBottomView()
{
    if (mViewer->mBottomView == this)
        mViewer->mBottomView = nullptr;
}

PString CPDataViewerBottomView::LineCountText()
{
    SInt32 lines = 0;
    CPDataViewerRows selected;
    if (CPDataViewerListView* list = mViewer->GetListView())
        lines = list->CountLines();
    mViewer->GetSelectedRows(selected);
    PString text = CPGetIndString(285, lines < 2 ? 1 : 2);
    CPReplacePlaceholders(text, CPIntToString(lines), CPIntToString(SInt32(selected.size())));
    return text;
}

void CPDataViewerBottomView::Draw(CPGraphicEnv& env, const Rect&)
{
    env.ResetState();
    env.SetFont(0, 10, kCPPlainFace, 1);
    env.RGBForeColor(RGBColor{0, 0, 0});
    const Rect bounds = GetBounds();
    env.DrawStringAt(SInt16(bounds.left + 6), SInt16(bounds.top + 14), LineCountText());
}
