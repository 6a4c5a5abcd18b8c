#include "dialogs/CPEditListHeaderColumnsDialog.h"

#include "core/CPAlerts.h"
#include "storage/CPResourceSet.h"
#include "ui/lists/CPListHeader.h"

CPEditListHeaderColumnsDialog::CPEditListHeaderColumnsDialog(ConstStr255Param title, CPListHeader& header,
                                                             CPResourceSet& set, ConstStr255Param initialName)
    : CPChooseResourceSetDialog(title, nullptr, set, 0, nullptr, true), mHeader(header), mColumnSets(set),
      mInitialName(initialName ? PString(initialName) : PString())
{
}

CPEditListHeaderColumnsDialog::~CPEditListHeaderColumnsDialog() = default;

void CPEditListHeaderColumnsDialog::AddItem()
{
    PString name = mInitialName;
    if (name.IsEmpty())
        mColumnSets.GetDefaultName(name);
    if (!CPAskText(PString(270, 6), name) || name.IsEmpty())
        return;
    ResID id = 0;
    try {
        id = mColumnSets.IdByName(name);
    } catch (...) {
        id = 0;
    }
    // A saved set of that name takes the current columns; otherwise a new one is added.
    if (id == 0 || !mColumnSets.Exists(id))
        id = mColumnSets.UniqueID();
    mColumnSets.WriteArray(id, name, mHeader.GetColumnArray());
}

bool CPRunEditListHeaderColumns(CPListHeader& header, CPResourceSet& set, ConstStr255Param initialName,
                                SInt16& outPosition, Point& dialogPosition)
{
    PString title;
    set.GetPluralName(title);
    CPEditListHeaderColumnsDialog dialog(title, header, set, initialName);
    // Packed (v << 16 | h); no position yet centres the dialog.
    SInt32 position = (dialogPosition.v == 0 && dialogPosition.h == 0)
                          ? -1
                          : SInt32((UInt32(UInt16(dialogPosition.v)) << 16) | UInt16(dialogPosition.h));
    SInt16 item = 0;
    const bool chosen = dialog.Choose(item, position);
    if (position != -1)
        dialogPosition = Point{SInt16(position >> 16), SInt16(position & 0xFFFF)};
    if (!chosen || item == 0 || !set.Exists(item))
        return false;
    outPosition = set.PositionOf(item);
    return true;
}

CPEditListHeaderColumnsEntry::CPEditListHeaderColumnsEntry() { CPSetEditListHeaderColumns(&CPRunEditListHeaderColumns); }

CPEditListHeaderColumnsEntry::~CPEditListHeaderColumnsEntry() { CPSetEditListHeaderColumns(nullptr); }
