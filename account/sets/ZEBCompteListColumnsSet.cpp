#include "account/sets/ZEBCompteListColumnsSet.h"

#include "core/CPAlerts.h"

ZEBCompteListColumnsSet::ZEBCompteListColumnsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteResourceSet_T(owner, {42, 0}, storage, kType, -1)
{
}

bool ZEBCompteListColumnsSet::EditRecordDialog(StringPtr name, void*, SInt32)
{
    PString answer(name);
    if (!CPAskTextFromList(kZEBSetLabelsList, 44, answer))
        return false;
    CPCopyPString(answer, name);
    return true;
}
