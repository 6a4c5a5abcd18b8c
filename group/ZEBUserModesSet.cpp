#include "group/ZEBUserModesSet.h"

#include "core/CPAlerts.h"
#include "group/ZEBUserPreferences.h"

bool ZEBUserModesSet::CanRemoveRecord(ResID id)
{
    if (!ZEBUserRecordSet_T::CanRemoveRecord(id))
        return false;
    ZEBUserPreferences* group = GetGroup();
    return !group || !group->IsModeUsed(id, nullptr);
}

void ZEBUserModesSet::RemoveAt(ResID id, SInt16 position)
{
    if (ZEBUserPreferences* group = GetGroup())
        group->DeleteMode(id);
    ZEBUserRecordSet_T::RemoveAt(id, position);
}

bool ZEBUserModesSet::GetDisplayColor(ResID id, CPRGBColor& outColor)
{
    ZEBUserPreferences* group = GetGroup();
    Mode record;
    if (!group || !Exists(id) || !SafeReadRecord(id, record))
        return false;
    return record.colorID > 0 && group->GetColor(record.colorID, outColor);
}

bool ZEBUserModesSet::EditRecordTyped(StringPtr name, Mode&)
{
    Str255 label = {};
    GetPluralName(label);
    PString text(name);
    if (!CPAskText(label, text))
        return false;
    text.CopyTo(name);
    return true;
}
