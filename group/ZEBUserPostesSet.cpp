#include "group/ZEBUserPostesSet.h"

#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserRecordDialogs.h"

ZEBUserPostesSet::ZEBUserPostesSet(ZEBUserPreferences* group, CPResourceStorage* storage, CPResourceSet* indexSet)
    : ZEBUserRawSet_T(group, 22, 23, storage, kType, indexSet, kOrderID)
{
}

ZEBUserPostesSet::~ZEBUserPostesSet() = default;

StringPtr ZEBUserPostesSet::GetName(ResID id, StringPtr outName)
{
    if (id == 0) {
        CPGetIndString(kZEBSetNamesList, 4, outName);
        return outName;
    }
    return ZEBUserRawSet_T::GetName(id, outName);
}

bool ZEBUserPostesSet::CanRemoveRecord(ResID id) { return id != 0 && ZEBUserRawSet_T::CanRemoveRecord(id); }

bool ZEBUserPostesSet::GetDisplayColor(ResID id, CPRGBColor& outColor)
{
    if (id == 0 || !Exists(id) || !GetGroup())
        return false;
    Poste poste;
    ReadHeader(id, poste);
    return poste.colorID > 0 && GetGroup()->GetColor(poste.colorID, outColor);
}

bool ZEBUserPostesSet::EditRecordTyped(StringPtr name, Poste& record)
{
    auto& dialog = ZEBGetUserRecordDialogs().editPoste;
    ZEBUserPreferences* group = GetGroup();
    return dialog && dialog(name, record, group ? group->GetEnumerationsDialogPos() : -1);
}
