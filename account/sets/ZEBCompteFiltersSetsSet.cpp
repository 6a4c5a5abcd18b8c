#include "account/sets/ZEBCompteFiltersSetsSet.h"

#include "core/CPAlerts.h"

ZEBCompteFiltersSetsSet::ZEBCompteFiltersSetsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage,
                                                 CPResourceSet* filters)
    : ZEBCompteResourceSet_T(owner, {48, 49}, storage, kType, ResIndexesOf(owner), CPStoredOrderID(kType), -1),
      mFilters(filters)
{
    // Before the tree is attached, so that it is loaded with its leaves.
    SetSubSet(filters, 0);
}

StringPtr ZEBCompteFiltersSetsSet::GetName(ResID id, StringPtr outName)
{
    if (id == 0) {
        CPGetIndString(kZEBSetLabelsList, kBaseSheetName, outName);
        return outName;
    }
    return ZEBCompteResourceSet_T::GetName(id, outName);
}

void ZEBCompteFiltersSetsSet::GetUndefinedName(StringPtr out) { CPGetIndString(kZEBSetLabelsList, kBaseSheetName, out); }

bool ZEBCompteFiltersSetsSet::CanRemoveRecord(ResID id) { return id != 0; }

bool ZEBCompteFiltersSetsSet::EditRecordDialog(StringPtr name, void*, SInt32)
{
    Str255 label;
    GetPluralName(label);
    PString answer(name);
    if (!CPAskText(label, answer))
        return false;
    answer.CopyTo(name);
    return true;
}
