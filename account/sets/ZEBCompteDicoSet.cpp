#include "account/sets/ZEBCompteDicoSet.h"

#include "core/CPAlerts.h"

ZEBCompteDicoSet::ZEBCompteDicoSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteTypedSet_T(owner, {57, 58}, storage, kType, ResIndexesOf(owner), CPStoredOrderID(kType))
{
}

bool ZEBCompteDicoSet::EditRecordTyped(StringPtr name, CPNullStruct&)
{
    PString answer(name);
    if (!CPAskTextFromList(kZEBSetLabelsList, 59, answer))
        return false;
    CPCopyPString(answer, name);
    return true;
}
