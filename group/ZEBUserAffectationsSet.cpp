#include "group/ZEBUserAffectationsSet.h"

#include "group/ZEBUserPreferences.h"

bool ZEBUserAffectationsSet::CanRemoveRecord(ResID id)
{
    if (!ZEBUserRecordSet_T::CanRemoveRecord(id))
        return false;
    ZEBUserPreferences* group = GetGroup();
    return !group || !group->IsAllocationUsed(id, nullptr);
}

void ZEBUserAffectationsSet::RemoveAt(ResID id, SInt16 position)
{
    if (ZEBUserPreferences* group = GetGroup())
        group->DeleteAllocation(id);
    ZEBUserRecordSet_T::RemoveAt(id, position);
}

bool ZEBUserAffectationsSet::GetDisplayColor(ResID id, CPRGBColor& outColor)
{
    ZEBUserPreferences* group = GetGroup();
    Affectation record;
    if (!group || !Exists(id) || !SafeReadRecord(id, record))
        return false;
    return record.colorID > 0 && group->GetColor(record.colorID, outColor);
}
