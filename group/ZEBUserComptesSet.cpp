#include "group/ZEBUserComptesSet.h"

#include "group/ZEBUserComptePassword.h"
#include "group/ZEBUserRecordDialogs.h"

bool ZEBUserComptesSet::EditRecordTyped(StringPtr name, UserCompte& entry)
{
    if (mEditor)
        return mEditor(name, entry);
    const auto& dialog = ZEBGetUserRecordDialogs().editUserCompte;
    return dialog && dialog(GetGroup(), name, entry);
}

void ZEBUserComptesSet::WriteRecord(ResID id, const UserCompte& entry)
{
    UserCompte stored = entry;
    ZEBUserComptePassword::Upgrade(stored);
    ZEBUserRecordSet_T::WriteRecord(id, stored);
}

void ZEBUserComptesSet::AddRecord(ResID id, StringPtr name, const UserCompte& entry, SInt16* outPosition)
{
    UserCompte stored = entry;
    ZEBUserComptePassword::Upgrade(stored);
    ZEBUserRecordSet_T::AddRecord(id, name, stored, outPosition);
}
