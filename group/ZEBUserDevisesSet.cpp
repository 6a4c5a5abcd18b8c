#include "group/ZEBUserDevisesSet.h"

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
    return mEditor ? mEditor(name, record) : false;
}
