// ZEBCompteListAction: the base of the undoable commands of the operations list. An
// account action (its changes go through the journal) that remembers, when it is
// built, the lines of the list view that were selected (or those that were not) and
// their rows, so that undo selects the same rows again wherever they now stand.
#pragma once

#include "account/actions/ZEBCompteAction.h"
#include "core/collections/CPArray_T.h"
#include "records/ListDataItem.h"

class ZEBCompteList;

class ZEBCompteListAction : public ZEBCompteAction {
public:
    ZEBCompteListAction(SInt16 undoListID, SInt16 undoIndex, SInt16 redoListID, SInt16 redoIndex,
                        ZEBCompteList& list, bool unselected = false);
    ~ZEBCompteListAction() override;

    // Undoes the journal, then selects the remembered rows that the list still has.
    bool Undo() override;

    ZEBCompteList& GetList() const { return mList; }
    // 0-based lines of the view, ascending, and the row of each.
    const CPArray_T<long>& GetRememberedLines() const { return mLines; }
    const CPArray_T<ListDataItem>& GetRememberedRows() const { return mRows; }

protected:
    ZEBCompteList& mList;
    CPArray_T<long> mLines{5};
    CPArray_T<ListDataItem> mRows{5};
};
