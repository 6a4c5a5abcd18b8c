#include "group/ZEBUserComptesSet.h"

#include "group/ZEBUserComptePassword.h"

bool ZEBUserComptesSet::EditRecordTyped(StringPtr name, UserCompte& entry)
{
    return mEditor ? mEditor(name, entry) : false;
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
