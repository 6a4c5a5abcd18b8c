#include "ui/tables/CPTableSelection.h"

#include <algorithm>

#include "core/CPServices.h"
#include "ui/tables/CPTableSubViews.h"
#include "ui/tables/CPTableView.h"

CPTableSelection::CPTableSelection(CPTableView* view) : mView(view) {}

CPTableSelection::~CPTableSelection() = default;

SInt32 CPTableSelection::CountItems() { return SInt32(mItems.size()); }

bool CPTableSelection::GetItem(SInt32 n, CPTableSelectionItem& item)
{
    if (n < 1 || n > CountItems())
        return false;
    item = mItems[size_t(n - 1)];
    return true;
}

bool CPTableSelection::Contains(const CPTableSelectionItem& item) const
{
    return std::find(mItems.begin(), mItems.end(), item) != mItems.end();
}

void CPTableSelection::Remove(const CPTableSelectionItem& item)
{
    mItems.erase(std::remove(mItems.begin(), mItems.end(), item), mItems.end());
}

void CPTableSelection::RedrawRow(SInt16 row, bool highlighted)
{
    mView->RedrawRowHeaderEntry(row, highlighted);
    for (SInt16 c = 1, n = mView->CountColumns(); c <= n; ++c)
        mView->RedrawCell(c, row, highlighted);
}

void CPTableSelection::RedrawColumn(SInt16 column, bool highlighted)
{
    mView->RedrawColumnHeaderEntry(column, highlighted);
    for (SInt16 r = 1, n = mView->CountRows(); r <= n; ++r)
        mView->RedrawCell(column, r, highlighted);
}

void CPTableSelection::Changed(bool rowHeader, bool columnHeader)
{
    mView->SelectionChanged();
    if (rowHeader)
        if (CPTableHeaderView* v = mView->GetHeaderView(0))
            v->SelectionDone();
    if (columnHeader)
        if (CPTableHeaderView* v = mView->GetHeaderView(1))
            v->SelectionDone();
}

void CPTableSelection::SelectRow(SInt16 row, UInt32 modifiers)
{
    if (row > mView->CountRows())
        return;
    if (mKind != kRows) {
        Clear();
        mKind = kRows;
    }
    CPTableSelectionItem item{0, row};
    if (modifiers == 0) {
        if (!Contains(item)) {
            Clear();
            mKind = kRows;
            mItems.push_back(item);
            mAnchor = item;
            RedrawRow(row, true);
        }
    } else if (modifiers & kCPCmdKey) {
        if (Contains(item)) {
            Remove(item);
            mAnchor = CPTableSelectionItem{};
            RedrawRow(row, false);
        } else {
            mItems.push_back(item);
            mAnchor = item;
            RedrawRow(row, true);
        }
    }
    Changed(true, false);
}

void CPTableSelection::SelectColumn(SInt16 column, UInt32 modifiers)
{
    if (column > mView->CountColumns())
        return;
    if (mKind != kColumns) {
        Clear();
        mKind = kColumns;
    }
    CPTableSelectionItem item{column, 0};
    if (modifiers & kCPCmdKey) {
        if (Contains(item)) {
            Remove(item);
            mAnchor = CPTableSelectionItem{};
            RedrawColumn(column, false);
        } else {
            mItems.push_back(item);
            mAnchor = item;
            RedrawColumn(column, true);
        }
    } else if (!Contains(item)) {
        Clear();
        mKind = kColumns;
        mItems.push_back(item);
        mAnchor = item;
        RedrawColumn(column, true);
    }
    Changed(false, true);
}

void CPTableSelection::SelectCell(SInt16 column, SInt16 row, UInt32)
{
    if (column <= mView->CountColumns() && row <= mView->CountRows()) {
        if (mKind != kCells) {
            Clear();
            mKind = kCells;
        }
        CPTableSelectionItem item{column, row};
        if (!Contains(item)) {
            Clear();
            mKind = kCells;
            mItems.push_back(item);
            mAnchor = item;
            mView->RedrawCell(column, row, true);
        }
    }
    Changed(true, true);
}

void CPTableSelection::SelectAll() { Clear(); }

void CPTableSelection::Clear()
{
    for (const CPTableSelectionItem& item : mItems) {
        if (item.column > 0 && item.row > 0)
            mView->RedrawCell(item.column, item.row, false);
        else if (item.row > 0)
            RedrawRow(item.row, false);
        else if (item.column > 0)
            RedrawColumn(item.column, false);
    }
    mItems.clear();
    mAnchor = CPTableSelectionItem{};
    mKind = kNothing;
    Changed(true, true);
    for (SInt16 kind = 0; kind <= 1; ++kind)
        if (CPTableHeaderView* v = mView->GetHeaderView(kind))
            v->ResetTracking();
    if (CPTableCellsView* cells = mView->GetCellsView())
        cells->ResetTracking();
}

namespace {
SInt16 Clamp(SInt32 value, SInt16 count)
{
    if (value > count)
        return count;
    if (value < 2)
        return 1;
    return SInt16(value);
}
} // namespace

void CPTableSelection::MoveBy(SInt16 columnStep, SInt16 rowStep, UInt32 modifiers)
{
    CPTableSelectionItem anchor = mAnchor;
    if (anchor.column > 0 && anchor.row > 0) {
        Clear();
        SelectCell(Clamp(SInt32(anchor.column) + columnStep, mView->CountColumns()),
                   Clamp(SInt32(anchor.row) + rowStep, mView->CountRows()), modifiers);
    } else if (anchor.column > 0) {
        Clear();
        SelectColumn(Clamp(SInt32(anchor.column) + columnStep, mView->CountColumns()), modifiers);
    } else if (anchor.row > 0) {
        Clear();
        SelectRow(Clamp(SInt32(anchor.row) + rowStep, mView->CountRows()), modifiers);
    }
}

bool CPTableSelection::IsRowSelected(SInt16 row) { return Contains(CPTableSelectionItem{0, row}); }

bool CPTableSelection::IsColumnSelected(SInt16 column) { return Contains(CPTableSelectionItem{column, 0}); }

bool CPTableSelection::IsCellSelected(SInt16 column, SInt16 row)
{
    return Contains(CPTableSelectionItem{column, row}) || IsRowSelected(row) || IsColumnSelected(column);
}

void CPTableSelection::CopyItems(std::vector<CPTableSelectionItem>& items, CPTableSelectionItem& anchor)
{
    items.insert(items.end(), mItems.begin(), mItems.end());
    anchor = mAnchor;
}

void CPTableSelection::SetItems(const std::vector<CPTableSelectionItem>& items, const CPTableSelectionItem& anchor)
{
    mItems.insert(mItems.end(), items.begin(), items.end());
    mAnchor = anchor;
    mKind = kNothing;
    for (const CPTableSelectionItem& item : mItems)
        if (item.column > 0 && item.row > 0)
            mKind = kCells;
    if (mKind == kNothing)
        for (const CPTableSelectionItem& item : mItems) {
            if (item.row > 0) {
                mKind = kRows;
                break;
            }
            if (item.column > 0) {
                mKind = kColumns;
                break;
            }
        }
    mView->SelectionChanged();
}
