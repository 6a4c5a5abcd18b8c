#include "ui/lists/CPListColumnsMenu.h"

#include "core/CPAlerts.h"
#include "core/CPServices.h"
#include "storage/CPResourceSet.h"
#include "ui/lists/CPListHeader.h"
#include "ui/menus/CPMenu.h"

namespace {

CPEditListHeaderColumnsProc gEditor = nullptr;

void AppendSetSection(CPMenu& menu, CPResourceSet& set)
{
    menu.AppendSeparator(false);
    PString name;
    set.GetPluralName(name);
    name += static_cast<unsigned char>(0xC9);   // "…"
    menu.AppendItemEx(name, true, false, true, false, false, false);
    const SInt16 count = set.Count();
    for (SInt16 position = 1; position <= count; ++position) {
        PString record;
        set.NameAt(position, record);
        menu.AppendItem(record, true, false, false);
    }
}

// k: 0 the set's editor item, 1..count a saved set. Sets outId when a saved set is chosen.
bool ChooseInSet(CPListHeader& header, CPResourceSet& set, SInt16 k, ConstStr255Param initialName,
                 Point& dialogPosition, ResID& outId)
{
    if (k == 0) {
        SInt16 position = 0;
        if (!CPEditListHeaderColumns(header, set, initialName, position, dialogPosition))
            return false;
        k = position;
    }
    if (k < 1 || k > set.Count())
        return false;
    outId = set.IdAt(k);
    return true;
}

}  // namespace

void CPSetEditListHeaderColumns(CPEditListHeaderColumnsProc proc) { gEditor = proc; }

bool CPEditListHeaderColumns(CPListHeader& header, CPResourceSet& set, ConstStr255Param initialName,
                             SInt16& outPosition, Point& dialogPosition)
{
    return gEditor && gEditor(header, set, initialName, outPosition, dialogPosition);
}

void CPFillListColumnsMenu(CPMenu& menu, CPResourceSet* setA, CPResourceSet* setB)
{
    menu.AppendSeparator(false);
    menu.AppendItem(PString(284, 1), true, false, false);
    if (setA)
        AppendSetSection(menu, *setA);
    if (setB)
        AppendSetSection(menu, *setB);
}

bool CPHandleListColumnsMenu(CPListHeader& header, CPResourceSet* setA, CPResourceSet* setB, SInt16 index,
                             ConstStr255Param initialName, bool& outDefault, Point& dialogPosition)
{
    outDefault = false;
    if (index == 2) {
        outDefault = true;
        return true;
    }
    SInt16 k = SInt16(index - 4);
    CPResourceSet* chosenSet = nullptr;
    ResID id = 0;
    if (setA) {
        if (k >= 0 && k <= setA->Count()) {
            if (ChooseInSet(header, *setA, k, initialName, dialogPosition, id))
                chosenSet = setA;
            else
                return false;
        } else {
            k = SInt16(k - (setA->Count() + 2));
        }
    }
    if (!chosenSet && setB && k >= 0 && k <= setB->Count()) {
        if (ChooseInSet(header, *setB, k, initialName, dialogPosition, id))
            chosenSet = setB;
    }
    if (!chosenSet)
        return false;
    PString name;
    chosenSet->GetName(id, name);
    if (CPOptionKeyDown()) {
        PString question(270, 9);
        CPReplacePlaceholders(question, name);
        if (CPConfirm(question))
            chosenSet->WriteArray(id, name, header.GetColumnArray());
        return true;
    }
    // A saved set that cannot be read leaves the columns as they were.
    CPListHeaderArray saved = header.GetColumnArray();
    if (!chosenSet->ReadArray(id, header.GetColumnArray())) {
        header.GetColumnArray() = saved;
        return false;
    }
    return true;
}

void CPApplyListColumnsMenuChoice(CPListHeader& header, CPResourceSet* setA, CPResourceSet* setB, SInt16 index)
{
    bool isDefault = false;
    Point position{0, 0};
    if (!CPHandleListColumnsMenu(header, setA, setB, index, nullptr, isDefault, position))
        return;
    if (isDefault)
        header.RemoveAllColumns();
    else
        header.ColumnsChanged();
}
