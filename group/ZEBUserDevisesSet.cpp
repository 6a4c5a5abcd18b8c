#include "group/ZEBUserDevisesSet.h"

#include "group/ZEBUserRecordDialogs.h"

bool ZEBUserDevisesSet::CanRemoveRecord(ResID id) { return id != kZEBReferenceCurrencyID; }

bool ZEBUserDevisesSet::GetDisplayColor(ResID id, CPRGBColor& outColor)
{
    if (id != kZEBReferenceCurrencyID)
        return false;
    outColor = kZEBReferenceCurrencyColor;
    return true;
}

bool ZEBUserDevisesSet::EditRecordTyped(StringPtr name, Devise& record)
{
    if (mEditor)
        return mEditor(name, record);
    const auto& dialog = ZEBGetUserRecordDialogs().editDevise;
    return dialog && dialog(GetGroup(), name, record);
}
