#include "modules/list/actions/ZEBCompteListAction.h"

#include <vector>

#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListSelection.h"

ZEBCompteListAction::ZEBCompteListAction(SInt16 undoListID, SInt16 undoIndex, SInt16 redoListID, SInt16 redoIndex,
                                         ZEBCompteList& list, bool unselected)
    : ZEBCompteAction(undoListID, undoIndex, redoListID, redoIndex, list.GetCompte()), mList(list)
{
    ZEBCompteListSelection* view = list.GetView();
    if (!view)
        return;
    std::vector<long> lines;
    if (unselected)
        view->GetUnselectedLines(lines);
    else
        view->GetSelectedLines(lines);
    for (long line : lines) {
        if (line < 0 || UInt32(line) >= list.CountRows())
            continue;
        mLines.AddItem(line);
        mRows.AddItem(list.GetRow(UInt32(line) + 1));
    }
}

ZEBCompteListAction::~ZEBCompteListAction() = default;

bool ZEBCompteListAction::Undo()
{
    const bool result = ZEBCompteAction::Undo();
    ZEBCompteListSelection* view = mList.GetView();
    if (!view)
        return result;
    view->DeselectAll();
    for (UInt32 i = 1; i <= mRows.GetCount(); ++i) {
        const ListDataItem wanted = mRows.GetItem(i);
        for (UInt32 r = 1; r <= mList.CountRows(); ++r) {
            if (ListDataItem::IsSame(wanted, mList.GetRow(r))) {
                view->SelectLine(long(r) - 1);
                break;
            }
        }
    }
    return result;
}
