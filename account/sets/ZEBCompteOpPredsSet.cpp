#include "account/sets/ZEBCompteOpPredsSet.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteDialogs.h"

ZEBCompteOpPredsSet::ZEBCompteOpPredsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage,
                                         CPResourceSet* sousOps)
    : ZEBCompteSousOpsSet_T(owner, {11, 12}, storage, kType, sousOps, &ZEBCompte::GetPredSousOps,
                            &ZEBCompte::SetPredSousOps)
{
}

void ZEBCompteOpPredsSet::Rename(ResID id, StringPtr name)
{
    ZEBCompteSousOpsSet_T::Rename(id, name);
    RenameSousOps(ReadStored(id), name);
}

void ZEBCompteOpPredsSet::RemoveAt(ResID id, SInt16 position)
{
    const OpPredefinie record = ReadStored(id);
    ZEBCompteSousOpsSet_T::RemoveAt(id, position);
    RemoveSousOps(record);
}

void ZEBCompteOpPredsSet::AddRecordFor(ResID copiedId, ResID id, StringPtr name, const OpPredefinie& record,
                                       SInt16* outPosition)
{
    ZEBCompteSousOpsSet_T::AddRecordFor(copiedId, id, name, record, outPosition);
    OpPredefinie copy = record;
    CopySousOps(copy, id, name);
    WriteRecord(id, copy);
}

bool ZEBCompteOpPredsSet::DuplicateRecord(ResID id, StringPtr name, bool ask, ResID* outNewId, SInt16* outPosition)
{
    if (!Exists(id))
        return false;
    OpPredefinie record = ReadStored(id);
    MakeUniqueName(name);
    CPIdArray list;
    GetSousOps(record.sousOpsID, list);
    if (ask && !ZEBEditOpPredefinie(GetCompte(), name, record, list))
        return false;
    const ResID newId = UniqueID();
    if (outNewId)
        *outNewId = newId;
    record.sousOpsID = newId;
    SetSousOps(newId, name, list);
    AddRecord(newId, name, record, outPosition);
    return true;
}

bool ZEBCompteOpPredsSet::EditRecordTyped(StringPtr name, OpPredefinie& record)
{
    CPIdArray list;
    GetSousOps(record.sousOpsID, list);
    if (!ZEBEditOpPredefinie(GetCompte(), name, record, list))
        return false;
    SetSousOps(record.sousOpsID, name, list);
    return true;
}
