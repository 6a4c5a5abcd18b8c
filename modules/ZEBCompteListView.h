// ZEBCompteListView: what the operations list asks of the view that shows its rows:
// the selection. Lines are 0-based (line = row - 1). The window layer implements it
// and gives it to the list (ZEBCompteList::SetView); without a view there is no
// selection.
#pragma once

#include <vector>

class ZEBCompteListView {
public:
    virtual ~ZEBCompteListView();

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
    }
};
