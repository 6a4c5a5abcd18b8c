// CPTableSelection: what the user selected in a table view: nothing, whole rows, whole
// columns or cells. Rows and columns are the view's (after any exchange). It asks the view
// for the counts and has the view redraw what changes highlight.
#pragma once

#include <vector>

#include "core/CPTypes.h"

class CPTableView;

// A row item has column 0, a column item row 0, a cell item both.
struct CPTableSelectionItem {
    SInt16 column = 0;
    SInt16 row = 0;
    bool operator==(const CPTableSelectionItem&) const = default;
};

class CPTableSelection {
public:
    enum Kind : UInt8 { kNothing = 0, kRows = 1, kColumns = 2, kCells = 3 };

    explicit CPTableSelection(CPTableView* view);
    CPTableSelection(const CPTableSelection&) = delete;
    CPTableSelection& operator=(const CPTableSelection&) = delete;
    virtual ~CPTableSelection();

    virtual SInt32 CountItems();
    // The n-th item (from 1); false out of range.
    virtual bool GetItem(SInt32 n, CPTableSelectionItem& item);
    // Without modifiers one row; with the command key a toggle; other modifiers alone
    // change nothing.
    virtual void SelectRow(SInt16 row, UInt32 modifiers);
    // As rows, except that modifiers without the command key count as none.
    virtual void SelectColumn(SInt16 column, UInt32 modifiers);
    // One cell; modifiers play no part.
    virtual void SelectCell(SInt16 column, SInt16 row, UInt32 modifiers);
    // Empties the selection: nothing selected stands for the whole table.
    virtual void SelectAll();
    virtual void Clear();
    // From the anchor, clamped to 1 .. the counts.
    virtual void MoveBy(SInt16 columnStep, SInt16 rowStep, UInt32 modifiers);
    // After the view's keys moved the selection; nothing here.
    virtual void AfterKeyMove() {}
    virtual bool IsRowSelected(SInt16 row);
    virtual bool IsColumnSelected(SInt16 column);
    // The cell, its row or its column is selected.
    virtual bool IsCellSelected(SInt16 column, SInt16 row);
    // Appends every item and gives the anchor.
    virtual void CopyItems(std::vector<CPTableSelectionItem>& items, CPTableSelectionItem& anchor);
    // Appends the items, takes the anchor, sets the kind from them and tells the view.
    virtual void SetItems(const std::vector<CPTableSelectionItem>& items, const CPTableSelectionItem& anchor);

    UInt8 GetKind() const { return mKind; }
    const CPTableSelectionItem& GetAnchor() const { return mAnchor; }
    CPTableView* GetView() const { return mView; }

private:
    // Redraws the row's (or column's) header entry and every cell of it.
    void RedrawRow(SInt16 row, bool highlighted);
    void RedrawColumn(SInt16 column, bool highlighted);
    void Remove(const CPTableSelectionItem& item);
    bool Contains(const CPTableSelectionItem& item) const;
    // The view's notice and the end-of-selection hooks of the header views.
    void Changed(bool rowHeader, bool columnHeader);

    CPTableView* mView;
    UInt8 mKind = kNothing;
    std::vector<CPTableSelectionItem> mItems;
    CPTableSelectionItem mAnchor;
};
