#include "group/ZEBUserComptesSet.h"

#include "group/ZEBUserComptePassword.h"

namespace {
constexpr SInt16 kSetNamesList = 359;
constexpr SInt16 kComptesItem = 26;
constexpr SInt16 kNewCompteItem = 27;
} // namespace

ZEBUserComptesSet::ZEBUserComptesSet(CPResourceStorage* storage, CPResourceSet* indexSet)
    : CPHierResourceSet_T<UserCompte>(storage, kZEBComptesType, indexSet, kZEBComptesOrderID)
{
}

void ZEBUserComptesSet::GetPluralName(StringPtr out) { CPGetIndString(kSetNamesList, kComptesItem, out); }

void ZEBUserComptesSet::GetDefaultName(StringPtr out) { CPGetIndString(kSetNamesList, kNewCompteItem, out); }

bool ZEBUserComptesSet::EditRecordTyped(StringPtr name, UserCompte& entry)
{
    return mEditor ? mEditor(name, entry) : false;
}

void ZEBUserComptesSet::InitRecord(ResID, UserCompte& entry) { UserCompte::Init(entry); }

void ZEBUserComptesSet::WriteRecord(ResID id, const UserCompte& entry)
{
    UserCompte stored = entry;
    ZEBUserComptePassword::Upgrade(stored);
    CPHierResourceSet_T<UserCompte>::WriteRecord(id, stored);
}

void ZEBUserComptesSet::AddRecord(ResID id, StringPtr name, const UserCompte& entry, SInt16* outPosition)
{
    UserCompte stored = entry;
    ZEBUserComptePassword::Upgrade(stored);
    CPHierResourceSet_T<UserCompte>::AddRecord(id, name, stored, outPosition);
}

void ZEBUserComptesSet::RecordToFormat(ResID, UserCompte& entry, const CPDataEncoding& context)
{
    UserCompte::ToFormat(entry, context);
}

void ZEBUserComptesSet::RecordFromFormat(ResID, UserCompte& entry, const CPDataEncoding& context)
{
    UserCompte::FromFormat(entry, context);
}
