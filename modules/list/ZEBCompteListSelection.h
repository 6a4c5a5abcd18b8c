// ZEBCompteListSelection: what the operations list asks of the view that shows its rows:
// the selection, scrolling and redrawing. Lines are 0-based (line = row - 1). The
// window layer implements it and gives it to the list (ZEBCompteList::SetView, which
// also tells the view its list); without a view there is no selection and nothing
// scrolls.
#pragma once

#include <vector>

#include "records/ListDataItem.h"

class ZEBCompteList;

class ZEBCompteListSelection {
public:
    virtual ~ZEBCompteListSelection();

    // In ascending order.
    virtual void GetSelectedLines(std::vector<long>& out) = 0;
    virtual void GetUnselectedLines(std::vector<long>& out) = 0;
    virtual void DeselectAll() = 0;
    // Adds the line to the selection.
    virtual void SelectLine(long line) = 0;
    // Selects the line alone and scrolls to it.
    virtual void SelectOneLine(long line)
    {
        DeselectAll();
        SelectLine(line);
        ShowSelection();
    }

    // Appends the row of every selected line, top to bottom. Rows, not lines: the
    // list moves its rows (groups built or removed, a re-sort) between the two calls.
    virtual void SaveSelection(std::vector<ListDataItem>& out);
    // Deselects every line, then selects the line of each saved row still in the list.
    virtual void RestoreSelection(const std::vector<ListDataItem>& rows);

    // The first line shown at the top, 0 when nothing is shown.
    virtual long GetFirstVisibleLine() { return 0; }
    // Scrolls so that the line is the first one shown (clipped to the lines).
    virtual void ScrollTo(long line) { (void)line; }
    virtual void ScrollToBottom() {}
    // Scrolls the first selected line into sight.
    virtual void ShowSelection() {}
    // The rows changed in a way the row broadcasts do not tell (a new search text):
    // redraw every line.
    virtual void Refresh() {}
    // The click mode changed: the cursor over the lines may differ.
    virtual void CursorChanged() {}

    // The list this view shows, set by ZEBCompteList::SetView (null before).
    ZEBCompteList* GetListModel() const { return mListModel; }

private:
    friend class ZEBCompteList;
    ZEBCompteList* mListModel = nullptr;
};
