#include "ui/dataviewer/CPDataViewer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/text/CPNumberText.h"
#include "storage/CPDataStructure.h"
#include "ui/controls/CPControl.h"
#include "ui/dataviewer/CPDataViewerViews.h"
#include "ui/printing/CPPrintPage.h"
#include "ui/tables/CPTableView.h"
#include "ui/CPWindow.h"

namespace {

SInt32 ClampCompare(SInt64 d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

SInt32 CompareRowItems(const void* key, const UInt32* item, UInt32, void* context)
{
    auto* viewer = static_cast<CPDataViewer*>(context);
    return ClampCompare(viewer->CompareRows(*static_cast<const UInt32*>(key), *item));
}

bool IsTrueText(ConstStr255Param t)
{
    return t[0] > 0 && (t[1] == 'O' || t[1] == 'Y' || t[1] == '1');
}

OSType CodeOf(ConstStr255Param t)
{
    unsigned char bytes[4] = {' ', ' ', ' ', ' '};
    for (int i = 0; i < 4 && i < t[0]; ++i)
        bytes[i] = t[i + 1];
    OSType code = 0;
    std::memcpy(&code, bytes, 4);
    return code;
}

} // namespace

// ---- page layout -------------------------------------------------------------------

CPDataViewerPageLayout::CPDataViewerPageLayout(const Rect& page)
    : header{page.top, page.left, page.top, page.right}, titlesTop(page.top), titlesBottom(page.top),
      bodyTop(page.top), bodyBottom(page.bottom), lineHeight(18),
      linesPerPage(SInt16(std::floor(double(page.bottom - page.top) / 18.0))),
      footer{page.bottom, page.left, page.bottom, page.right}
{
}

CPDataViewerPageLayout::CPDataViewerPageLayout(const Rect& page, SInt16 h, SInt16 f, SInt16 g)
    : header{page.top, page.left, SInt16(page.top + h), page.right}, titlesTop(SInt16(page.top + h)),
      titlesBottom(SInt16(page.top + h + g)), bodyTop(SInt16(page.top + h + g)), bodyBottom(SInt16(page.bottom - f)),
      lineHeight(18), footer{SInt16(page.bottom - f), page.left, page.bottom, page.right}
{
    linesPerPage = SInt16(std::floor(double(bodyBottom - bodyTop) / 18.0));
}

// ---- life --------------------------------------------------------------------------

CPDataViewer::CPDataViewer(void* data)
    : CPPrintableWindowOwner(data), mHeader(std::make_unique<CPDataViewerHeader>(this)), mRows(5)
{
}

CPDataViewer::~CPDataViewer()
{
    if (OwnsWindow())
        if (CPWindow* window = GetWindow())
            window->Close();
    if (mProvider) {
        DetachFromBroadcaster(mProvider);
        if (mOwnsProvider)
            delete mProvider;
        mProvider = nullptr;
    }
    if (mOwnsStructure)
        delete mStructure;
    mStructure = nullptr;
    mHeader.reset();
}

std::unique_ptr<CPDataViewerListView> CPDataViewer::MakeListView(CPWindow* window, CPPaneContainer* container,
                                                                SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                                                                SInt32 height, UInt32 autoresize)
{
    return std::make_unique<CPDataViewerListView>(this, window, container, id, left, top, width, height, autoresize);
}

void CPDataViewer::Install(CPPane* container)
{
    SetOwnsWindow(container == nullptr);
    RestoreState(container);
    RebuildRows();
    if (!container)
        if (CPWindow* window = GetWindow()) {
            CallWindowHook();
            window->Show();
        }
}

void CPDataViewer::SetDataProvider(CPDataViewerDataProvider* provider, bool owns)
{
    if (mProvider && mProvider != provider) {
        DetachFromBroadcaster(mProvider);
        if (mOwnsProvider)
            delete mProvider;
    }
    mProvider = provider;
    mOwnsProvider = owns;
    if (!mProvider)
        return;
    Str255 title;
    mProvider->GetTitle(title);
    if (title[0] > 0)
        if (CPWindow* window = GetWindow())
            window->SetTitle(title);
    mHeader->ColumnsChanged();
    if (mListView)
        mListView->SetLineCount(SInt32(mProvider->RowCount()));
    if (!mProvider->IsListenerAttached(this))
        mProvider->AttachListener(this);
}

void CPDataViewer::SetDataStructure(CPDataStructure* structure, bool owns)
{
    if (mOwnsStructure && mStructure != structure)
        delete mStructure;
    mStructure = structure;
    mOwnsStructure = owns;
}

void CPDataViewer::RestoreState(CPPane*) {}
void CPDataViewer::SaveState() {}

bool CPDataViewer::GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info)
{
    return mProvider ? mProvider->GetColumnInfo(column, info) : false;
}

// ---- rows --------------------------------------------------------------------------

void CPDataViewer::GetRows(CPDataViewerRows& out)
{
    out.clear();
    for (UInt32 i = 1; i <= mRows.GetCount(); ++i)
        out.push_back(mRows.GetItem(i));
}

void CPDataViewer::SortRows() { mRows.Sort(this, &CompareRowItems); }

void CPDataViewer::SetRows(const CPDataViewerRows& rows)
{
    {
        CPStackArrayLoad batch(mRows);
        mRows.RemoveAll();
        for (UInt32 row : rows)
            mRows.AddItem(row);
        SortRows();
    }
    NotifyListeners(kCPDataViewerMessage, kCPDataViewerRowsRebuilt, nullptr);
}

void CPDataViewer::RebuildRows()
{
    {
        CPStackArrayLoad batch(mRows);
        mRows.RemoveAll();
        if (mProvider) {
            const UInt32 count = mProvider->RowCount();
            for (UInt32 row = 1; row <= count; ++row)
                mRows.AddItem(row);
            SortRows();
        }
    }
    NotifyListeners(kCPDataViewerMessage, kCPDataViewerRowsRebuilt, nullptr);
}

void CPDataViewer::Find(ConstStr255Param text)
{
    if (!mProvider)
        return;
    CPDataViewerRows found;
    const UInt32 count = mProvider->RowCount();
    const UInt16 columns = mProvider->ColumnCount();
    for (UInt32 row = 1; row <= count; ++row) {
        mProvider->PrepareRow(row);
        for (UInt16 i = 1; i <= columns; ++i) {
            Str255 cell;
            cell[0] = 0;
            mProvider->GetCellText(row, SInt16(i), cell);
            if (cell[0] < text[0])
                continue;
            const PString start(cell, 1, text[0]);
            if (CPEqualStrings(start, text, false)) {
                found.push_back(row);
                break;
            }
        }
    }
    SetRows(found);
}

void CPDataViewer::SetSort(SInt16 column, bool ascending, SInt16 secondColumn, bool secondAscending)
{
    CPDataViewerRows selected;
    GetSelectedRows(selected);
    mSortColumn = column;
    mSortAscending = ascending;
    mSecondColumn = secondColumn;
    mSecondAscending = secondAscending;
    SortRows();
    SelectRows(selected);
    SInt16 first = mSortColumn;
    NotifyListeners(kCPDataViewerMessage, kCPDataViewerSortChanged, &first);
}

void CPDataViewer::GetSort(SInt16& column, bool& ascending, SInt16& secondColumn, bool& secondAscending)
{
    column = mSortColumn;
    ascending = mSortAscending;
    secondColumn = mSecondColumn;
    secondAscending = mSecondAscending;
}

void CPDataViewer::GetSelectedRows(CPDataViewerRows& out)
{
    out.clear();
    if (!mListView)
        return;
    SInt32 line = 0;
    if (!mListView->GetFirstSelected(line))
        return;
    for (;;) {
        if (line >= 0 && UInt32(line) < mRows.GetCount())
            out.push_back(mRows.GetItem(UInt32(line + 1)));
        ++line;   // the list's next selected line is searched from the given one on
        if (!mListView->GetNextSelected(line))
            break;
    }
}

void CPDataViewer::SelectRows(const CPDataViewerRows& rows)
{
    if (!mListView)
        return;
    CPRowArray lines;
    for (UInt32 row : rows) {
        UInt32 position = 0;
        if (FindRowPosition(row, position))
            lines.AddItem(SInt64(position - 1));
    }
    mListView->SetSelection(lines);
}

bool CPDataViewer::HasSelection()
{
    SInt32 line = 0;
    return mListView && mListView->GetFirstSelected(line);
}

void CPDataViewer::Refresh()
{
    if (mBottomView)
        mBottomView->Invalidate();
    NotifyListeners(kCPCommandMessage, 1, nullptr);
}

bool CPDataViewer::BeginRowChanges() { return mRows.BeginChanges(); }

void CPDataViewer::EndRowChanges()
{
    RebuildRows();
    mRows.EndChanges();
}

UInt64 CPDataViewer::IdAtRow(UInt32 row) { return mProvider ? mProvider->IdAtRow(row) : 0; }
UInt32 CPDataViewer::RowOfId(UInt64 id) { return mProvider ? mProvider->RowOfId(id) : 0; }

void CPDataViewer::RowsToIds(const CPDataViewerRows& rows, CPDataViewerIds& ids)
{
    ids.clear();
    for (UInt32 row : rows)
        ids.push_back(IdAtRow(row));
}

void CPDataViewer::IdsToRows(const CPDataViewerIds& ids, CPDataViewerRows& rows)
{
    rows.clear();
    for (UInt64 id : ids)
        rows.push_back(RowOfId(id));
}

bool CPDataViewer::FindRowPosition(UInt32 row, UInt32& position)
{
    for (UInt32 i = 1; i <= mRows.GetCount(); ++i)
        if (mRows.GetItem(i) == row) {
            position = i;
            return true;
        }
    return false;
}

UInt32 CPDataViewer::GetRowItem(UInt32 position)
{
    return position >= 1 && position <= mRows.GetCount() ? mRows.GetItem(position) : 0;
}

// ---- record commands ---------------------------------------------------------------

UInt32 CPDataViewer::NewRecord() { return mProvider ? mProvider->NewRow() : 0; }

template <class Call>
bool CPDataViewer::RunOnIds(const CPDataViewerIds& ids, bool batch, bool stopOnFalse, Call call)
{
    bool any = false;
    for (UInt64 id : ids) {
        bool ok = false;
        if (batch) {
            CPStackArrayLoad load(mRows);
            ok = call(id);
        } else {
            ok = call(id);
        }
        any = any || ok;
        if (!ok && stopOnFalse)
            break;
    }
    return any;
}

void CPDataViewer::EditSelection()
{
    CPDataViewerRows rows;
    CPDataViewerIds ids;
    GetSelectedRows(rows);
    RowsToIds(rows, ids);
    EditRecords(ids);
}

bool CPDataViewer::EditRecords(const CPDataViewerIds& ids)
{
    if (ids.empty())
        return false;
    bool first = true, firstAnswer = false;
    for (UInt64 id : ids) {
        const bool ok = EditRecord(id);
        if (first)
            firstAnswer = ok, first = false;
        if (!ok)
            break;
    }
    return firstAnswer;
}

bool CPDataViewer::EditRecord(UInt64 id) { return mProvider ? mProvider->EditRow(RowOfId(id)) : false; }

void CPDataViewer::DuplicateSelection()
{
    CPDataViewerRows rows;
    CPDataViewerIds ids;
    GetSelectedRows(rows);
    RowsToIds(rows, ids);
    DuplicateRecords(ids);
}

bool CPDataViewer::DuplicateRecords(const CPDataViewerIds& ids)
{
    return RunOnIds(ids, true, true, [this](UInt64 id) { return DuplicateRecord(id); });
}

bool CPDataViewer::DuplicateRecord(UInt64 id) { return mProvider ? mProvider->DuplicateRow(RowOfId(id)) : false; }

void CPDataViewer::RenameSelection()
{
    CPDataViewerRows rows;
    CPDataViewerIds ids;
    GetSelectedRows(rows);
    RowsToIds(rows, ids);
    RenameRecords(ids);
}

bool CPDataViewer::RenameRecords(const CPDataViewerIds& ids)
{
    return RunOnIds(ids, true, true, [this](UInt64 id) { return RenameRecord(id); });
}

bool CPDataViewer::RenameRecord(UInt64 id)
{
    return mProvider ? mProvider->RenameRow(RowOfId(id), nullptr) : false;
}

void CPDataViewer::DeleteSelection()
{
    CPDataViewerRows rows;
    CPDataViewerIds ids;
    GetSelectedRows(rows);
    RowsToIds(rows, ids);
    DeleteRecords(ids);
}

bool CPDataViewer::DeleteRecords(const CPDataViewerIds& ids)
{
    RunOnIds(ids, true, false, [this](UInt64 id) { return DeleteRecord(id); });
    return !ids.empty();
}

bool CPDataViewer::DeleteRecord(UInt64 id) { return mProvider ? mProvider->DeleteRow(RowOfId(id)) : false; }

// ---- provider messages -------------------------------------------------------------

void CPDataViewer::RowAdded(UInt32 row)
{
    CPDataViewerRows selected;
    GetSelectedRows(selected);
    for (UInt32 i = 1; i <= mRows.GetCount(); ++i) {
        const UInt32 r = mRows.GetItem(i);
        if (r >= row)
            mRows.SetItem(i, r + 1);
    }
    for (UInt32& r : selected)
        if (r >= row)
            ++r;
    UInt32 index = 0;
    mRows.InsertSorted(row, this, &CompareRowItems, &index);
    if (mListView) {
        if (mCurrentCommand == kCPDataViewerNew) {
            UInt32 position = 0;
            if (FindRowPosition(row, position))
                mListView->SelectOneLine(SInt32(position - 1));
        } else {
            SelectRows(selected);
        }
    }
}

void CPDataViewer::RowRemoved(UInt32 row)
{
    CPStackArrayLoad batch(mRows);
    UInt32 position = 0;
    if (!FindRowPosition(row, position))
        return;
    CPDataViewerRows selected;
    GetSelectedRows(selected);
    mRows.RemoveItemAt(position);
    for (UInt32 i = 1; i <= mRows.GetCount(); ++i) {
        const UInt32 r = mRows.GetItem(i);
        if (r > row)
            mRows.SetItem(i, r - 1);
    }
    if (!mListView)
        return;
    if (mCurrentCommand == kCPDataViewerDelete) {
        mListView->SelectAllLines(false);
        return;
    }
    CPDataViewerRows kept;
    for (UInt32 r : selected)
        if (r != row)
            kept.push_back(r > row ? r - 1 : r);
    SelectRows(kept);
}

void CPDataViewer::RowChanged(UInt32 row)
{
    UInt32 position = 0;
    if (FindRowPosition(row, position) && mListView)
        mListView->LinesChanged();
}

void CPDataViewer::RedrawList()
{
    if (mListView)
        mListView->Invalidate();
}

void CPDataViewer::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind != kCPDataProviderMessage || broadcaster != mProvider)
        return;
    switch (code) {
    case kCPDataProviderInvalid:
        mRows.RemoveAll();
        break;
    case kCPDataProviderBeginChanges:
        BeginRowChanges();
        break;
    case kCPDataProviderEndChanges:
        EndRowChanges();
        break;
    case kCPDataProviderRowAdded:
        RowAdded(UInt32(*static_cast<SInt32*>(param)));
        break;
    case kCPDataProviderRowChanged:
        RowChanged(UInt32(*static_cast<SInt32*>(param)));
        break;
    case kCPDataProviderRowRemoved:
        RowRemoved(UInt32(*static_cast<SInt32*>(param)));
        break;
    case kCPDataProviderListChanged:
    case kCPDataProviderRowsMoved:
    case kCPDataProviderRowsSorted:
        if (mSortColumn == 0 || mSortColumn == kCPUserOrderColumn)
            RedrawList();
        break;
    default:
        break;
    }
}

// ---- cells -------------------------------------------------------------------------

void CPDataViewer::PrepareRow(SInt32 line)
{
    if (mProvider)
        mProvider->PrepareRow(GetRowItem(UInt32(line)));
}

void CPDataViewer::GetCellText(SInt32 line, SInt16 column, StringPtr out)
{
    out[0] = 0;
    if (mProvider)
        mProvider->GetCellText(GetRowItem(UInt32(line)), column, out);
}

void CPDataViewer::PrepareCellStyle(CPGraphicEnv& env, SInt32 line)
{
    if (mProvider && line >= 1)
        mProvider->PrepareCellStyle(env, GetRowItem(UInt32(line)));
}

bool CPDataViewer::RowClicked(SInt32 line, Point where, bool doubleClick, UInt32 modifiers)
{
    return mProvider && mProvider->RowClicked(GetRowItem(UInt32(line)), where, doubleClick, modifiers);
}

bool CPDataViewer::CellClicked(SInt32 line, SInt16 column, Point where, SInt16 kind, UInt32 modifiers)
{
    return mProvider && mProvider->CellClicked(GetRowItem(UInt32(line)), column, where, kind, modifiers);
}

bool CPDataViewer::RowContextClicked(SInt32 line, Point where)
{
    return mProvider && mProvider->RowContextClicked(GetRowItem(UInt32(line)), where);
}

bool CPDataViewer::CellContextClicked(SInt32 line, SInt16 column, Point where)
{
    return mProvider && mProvider->CellContextClicked(GetRowItem(UInt32(line)), column, where);
}

// ---- sorting -----------------------------------------------------------------------

SInt64 CPDataViewer::CompareRows(UInt32 a, UInt32 b)
{
    const SInt64 byRow = SInt64(a) - SInt64(b);
    if (mSortColumn == 0)
        return mSortAscending ? byRow : -byRow;
    SInt64 d = 0;
    if (mProvider) {
        Str255 ta, tb;
        ta[0] = tb[0] = 0;
        mProvider->PrepareRow(a);
        mProvider->GetCellText(a, mSortColumn, ta);
        mProvider->PrepareRow(b);
        mProvider->GetCellText(b, mSortColumn, tb);
        OSType type = 0;
        SInt16 field = 0;
        if (mStructure && mProvider->GetColumnField(mSortColumn, field) && field > 0 &&
            field <= mStructure->FieldCount()) {
            OSType id = 0;
            SInt32 offset = 0;
            UInt32 size = 0;
            mStructure->FieldInfo(field, id, type, offset, size);
        }
        switch (type) {
        case 'bool':
            d = SInt64(IsTrueText(ta)) - SInt64(IsTrueText(tb));
            break;
        case 'char':
        case 'code':
            d = SInt64(CodeOf(ta)) - SInt64(CodeOf(tb));
            break;
        case 'date': {
            CPDate da, db;
            if (CPStringToDate(ta, da) && CPStringToDate(tb, db))
                d = CPCompareDates(da, db, false);
            break;
        }
        case 'link':
        case 'long':
        case 'rsid':
        case 'shrt':
            d = SInt64(CPStringToInt(ta)) - SInt64(CPStringToInt(tb));
            break;
        case 'num ': {
            // The sign of the difference, so values less than 1 apart still order.
            double na = 0, nb = 0;
            if (CPStringToNumber(ta, na) && CPStringToNumber(tb, nb))
                d = na < nb ? -1 : (na > nb ? 1 : 0);
            break;
        }
        default:
            break;
        }
        if (d == 0)
            d = CPCompareStrings(ta, tb);
    }
    if (d != 0)
        return mSortAscending ? d : -d;
    if (mSecondColumn == 0)
        return mSecondAscending ? byRow : -byRow;
    if (!mProvider)
        return 0;
    Str255 ta, tb;
    ta[0] = tb[0] = 0;
    mProvider->PrepareRow(a);
    mProvider->GetCellText(a, mSecondColumn, ta);
    mProvider->PrepareRow(b);
    mProvider->GetCellText(b, mSecondColumn, tb);
    const SInt64 d2 = CPCompareStrings(ta, tb);
    if (d2 != 0)
        return mSecondAscending ? d2 : -d2;
    return byRow;
}

// ---- commands ----------------------------------------------------------------------

bool CPDataViewer::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (!mProvider)
        return CPPrintableWindowOwner::GetCommandState(command, enabled, marked);
    const bool selection = HasSelection();
    marked = false;
    switch (command) {
    case kCPDataViewerCopy: enabled = selection && mProvider->CanCopy(); return true;
    case kCPDataViewerPaste: enabled = mProvider->CanPaste(); return true;
    case kCPDataViewerClear: enabled = false; return true;
    case kCPDataViewerImport: enabled = mProvider->CanImport(); return true;
    case kCPDataViewerExport: enabled = selection && mProvider->CanExport(); return true;
    case kCPDataViewerSelectAll: enabled = true; return true;
    case kCPDataViewerDeselectAll: enabled = selection; return true;
    case kCPDataViewerNew: enabled = mProvider->CanNew(); return true;
    case kCPDataViewerEdit: enabled = selection && mProvider->CanEdit(); return true;
    case kCPDataViewerDelete: enabled = selection && mProvider->CanDelete(); return true;
    case kCPDataViewerDuplicate: enabled = selection && mProvider->CanDuplicate(); return true;
    case kCPDataViewerRename: enabled = selection && mProvider->CanRename(); return true;
    case kCPDataViewerSortAlpha: enabled = mProvider->CanSort(); return true;
    case kCPDataViewerShowAll: enabled = mRows.GetCount() < mProvider->RowCount(); return true;
    default: return CPPrintableWindowOwner::GetCommandState(command, enabled, marked);
    }
}

bool CPDataViewer::RunCommand(CPCommand command)
{
    if (!mProvider)
        return CPPrintableWindowOwner::RunCommand(command);
    CPStackCurrentCommand current(mCurrentCommand, command);
    CPDataViewerRows rows;
    switch (command) {
    case kCPDataViewerCopy:
        GetSelectedRows(rows);
        mProvider->CopyRows(rows);
        return true;
    case kCPDataViewerPaste:
        mProvider->Paste();
        return true;
    case kCPDataViewerImport:
        mProvider->Import();
        return true;
    case kCPDataViewerExport:
        GetSelectedRows(rows);
        mProvider->ExportRows(rows);
        return true;
    case kCPDataViewerSelectAll:
        if (mListView)
            mListView->SelectAllLines(true);
        return true;
    case kCPDataViewerDeselectAll:
        if (mListView)
            mListView->SelectAllLines(false);
        return true;
    case kCPDataViewerNew:
        NewRecord();
        return true;
    case kCPDataViewerEdit:
        EditSelection();
        return true;
    case kCPDataViewerDelete:
        if (HasSelection() && CPConfirmFromList(270, 7))
            DeleteSelection();
        return true;
    case kCPDataViewerDuplicate:
        DuplicateSelection();
        return true;
    case kCPDataViewerRename:
        RenameSelection();
        return true;
    case kCPDataViewerSortAlpha:
        if (CPConfirmFromList(273, 6)) {
            SetSort(kCPUserOrderColumn, true, 0, true);
            mProvider->SortRows();
        }
        return true;
    case kCPDataViewerShowAll:
        RebuildRows();
        return true;
    default:
        return CPPrintableWindowOwner::RunCommand(command);
    }
}

bool CPDataViewer::HandleKey(UInt16 character, UInt32)
{
    switch (character) {
    case 3:
    case 13:
        TryCommand(kCPDataViewerEdit);
        return true;
    case 8:
        TryCommand(kCPDataViewerDelete);
        return true;
    default:
        return false;
    }
}

// ---- printing ----------------------------------------------------------------------

SInt16 CPDataViewer::ChoosePrintOrientation(const Rect& upright, const Rect& turned)
{
    if (!mListView || mHeaderView)
        return kCPPrintKeepOrientation;
    const float uprightScale = mListView->GetPrintScale(CPRectWidth(upright));
    const float turnedScale = mListView->GetPrintScale(CPRectWidth(turned));
    if (uprightScale == turnedScale)
        return kCPPrintKeepOrientation;
    return turnedScale > uprightScale ? kCPPrintLandscape : kCPPrintPortrait;
}

void CPDataViewer::GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    across = 1;
    down = 0;
    acrossFirst = false;
    mPages.clear();
    const SInt32 n = mListView ? mListView->CountLines() : 0;
    CPDataViewerPageLayout layout(page);
    ComputePageLayout(page, layout);
    if (layout.linesPerPage < 1)
        return;   // a page too small for one row prints nothing
    for (SInt32 r = 1; r <= n;) {
        const SInt32 last = std::min<SInt32>(r + layout.linesPerPage - 1, n);
        mPages.push_back({SInt16(r), SInt16(last), layout.lineHeight});
        r = last + 1;
    }
    if (mPages.empty())
        mPages.push_back({1, 0, layout.lineHeight});   // an empty list prints its titles
    down = SInt16(mPages.size());
}

void CPDataViewer::ComputePageLayout(const Rect&, CPDataViewerPageLayout& layout)
{
    const SInt16 titles = SInt16(mListView ? mListView->GetHeaderHeight() : 0);
    layout.titlesTop = SInt16(layout.header.bottom + 5);
    layout.titlesBottom = SInt16(layout.header.bottom + titles + 5);
    SInt32 height = mListView ? mListView->CPListWithHeaderView::GetLineHeight() * 110 / 100 : 18;
    if (height <= 4)
        height = 5;
    layout.lineHeight = SInt16(height);
    layout.bodyTop = SInt16(layout.titlesBottom - 1);
    layout.bodyBottom = SInt16(layout.footer.top + 1);
    SInt32 lines = (layout.bodyBottom - (layout.bodyTop + titles)) / layout.lineHeight;
    if (lines * layout.lineHeight > layout.bodyBottom - layout.bodyTop)
        --lines;
    layout.linesPerPage = SInt16(lines);
}

bool CPDataViewer::DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    const SInt16 number = page.GetNumber();
    if (number < 1 || size_t(number) > mPages.size())
        return false;
    if (mListView)
        mListView->SetPrintPage(mPages[size_t(number - 1)]);
    CPDataViewerPageLayout layout(rect);
    ComputePageLayout(rect, layout);
    DrawPageHeader(doc, page, env, layout.header);
    DrawPageFooter(doc, page, env, layout.footer);
    DrawPageBody(doc, page, env, rect, number, layout);
    return true;
}

void CPDataViewer::DrawPageHeader(CPPrintDoc&, CPPrintPage&, CPGraphicEnv&, const Rect&) {}
void CPDataViewer::DrawPageFooter(CPPrintDoc&, CPPrintPage&, CPGraphicEnv&, const Rect&) {}

void CPDataViewer::DrawPageBody(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect,
                                SInt16 pageNumber, const CPDataViewerPageLayout& layout)
{
    if (!mListView)
        return;
    mListView->SetPrintPage(mPages[size_t(pageNumber - 1)]);
    if (!mHeaderView) {
        // A list heading its own columns prints their titles above the lines, the whole
        // scaled down where the columns want more than the paper's width.
        const Rect list{layout.titlesTop, rect.left, layout.bodyBottom, rect.right};
        mListView->CPListWithHeaderView::PrintPage(doc, page, env, list);
        return;
    }
    const Rect titles{layout.titlesTop, rect.left, layout.titlesBottom, rect.right};
    mHeaderView->PrintPage(doc, page, env, titles);
    const Rect body{layout.bodyTop, rect.left, layout.bodyBottom, rect.right};
    mListView->CPListView::PrintPage(doc, page, env, body);
}

// ---- font --------------------------------------------------------------------------

void CPDataViewer::SetFontID(SInt16 fontId)
{
    mFontId = fontId;
    PString name;
    CPFontNameFromID(fontId, name);
    mHeader->SetListFont(name, mHeader->GetListFontSize(11));
    NotifyListeners(kCPDataViewerMessage, kCPDataViewerFontChanged, nullptr);
}

void CPDataViewer::SetFontName(ConstStr255Param name) { SetFontID(CPFontIDFromName(name)); }

void CPDataViewer::SetFontSize(SInt16 size)
{
    mFontSize = size;
    PString name;
    mHeader->GetListFontName(name);
    if (name.IsEmpty())
        name = PString("Lucida Grande");
    mHeader->SetListFont(name, UInt16(size));
    if (mListView)
        mListView->SetLineHeight(size + 5);
    NotifyListeners(kCPDataViewerMessage, kCPDataViewerFontChanged, nullptr);
}
