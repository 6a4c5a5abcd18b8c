#include "group/ZEBUserAffectationsSet.h"

#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserRecordDialogs.h"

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

bool ZEBUserAffectationsSet::EditRecordTyped(StringPtr name, Affectation& record)
{
    auto& dialog = ZEBGetUserRecordDialogs().editAffectation;
    if (!dialog)
        return false;
    ZEBUserDialogSettings settings;
    if (ZEBUserPreferences* group = GetGroup()) {
        settings.decimals = group->GetDecimals();
        settings.thousands = group->GetThousandsSeparator();
        settings.position = group->GetEnumerationsDialogPos();
    }
    return dialog(name, record, settings);
}
