#include "account/sets/ZEBCompteOpPredsSet.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteDialogs.h"

ZEBCompteOpPredsSet::ZEBCompteOpPredsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage,
                                         CPResourceSet* sousOps)
    : ZEBCompteResourceSet_T(owner, {11, 12}, storage, kType, ResIndexesOf(owner), CPStoredOrderID(kType)),
      mSousOps(sousOps)
{
}

void ZEBCompteOpPredsSet::ReadRecord(ResID id, OpPredefinie& record)
{
    ZEBCompteResourceSet_T::ReadRecord(id, record);
    record.sousOpsID = id;
}

void ZEBCompteOpPredsSet::Rename(ResID id, StringPtr name)
{
    ZEBCompteResourceSet_T::Rename(id, name);
    OpPredefinie record;
    InitRecord(id, record);
    ReadRecord(id, record);
    if (mSousOps && mSousOps->Exists(record.sousOpsID)) {
        Str255 listName = {};
        CPCopyPString(name, listName);
        mSousOps->Rename(record.sousOpsID, listName);
    }
}

void ZEBCompteOpPredsSet::RemoveAt(ResID id, SInt16 position)
{
    OpPredefinie record;
    InitRecord(id, record);
    ReadRecord(id, record);
    ZEBCompteResourceSet_T::RemoveAt(id, position);
    if (mSousOps && mSousOps->Exists(record.sousOpsID))
        mSousOps->Remove(record.sousOpsID);
}

void ZEBCompteOpPredsSet::AddRecordFor(ResID copiedId, ResID id, StringPtr name, const OpPredefinie& record,
                                       SInt16* outPosition)
{
    ZEBCompteResourceSet_T::AddRecordFor(copiedId, id, name, record, outPosition);
    OpPredefinie copy = record;
    ZEBCompte* account = GetCompte();
    if (account && copy.sousOpsID != 0 && mSousOps && mSousOps->Exists(copy.sousOpsID)) {
        CPIdArray list;
        account->GetPredSousOps(copy.sousOpsID, list);
        account->SetPredSousOps(id, name, list);
        copy.sousOpsID = id;
    } else {
        copy.sousOpsID = 0;
    }
    WriteRecord(id, copy);
}

bool ZEBCompteOpPredsSet::DuplicateRecord(ResID id, StringPtr name, bool ask, ResID* outNewId, SInt16* outPosition)
{
    if (!Exists(id))
        return false;
    OpPredefinie record;
    InitRecord(id, record);
    ReadRecord(id, record);
    MakeUniqueName(name);
    ZEBCompte* account = GetCompte();
    CPIdArray list;
    if (account)
        account->GetPredSousOps(record.sousOpsID, list);
    if (ask && !ZEBEditOpPredefinie(account, name, record, list))
        return false;
    const ResID newId = UniqueID();
    if (outNewId)
        *outNewId = newId;
    record.sousOpsID = newId;
    if (account)
        account->SetPredSousOps(newId, name, list);
    AddRecord(newId, name, record, outPosition);
    return true;
}

bool ZEBCompteOpPredsSet::EditRecordTyped(StringPtr name, OpPredefinie& record)
{
    ZEBCompte* account = GetCompte();
    CPIdArray list;
    if (account)
        account->GetPredSousOps(record.sousOpsID, list);
    if (!ZEBEditOpPredefinie(account, name, record, list))
        return false;
    if (account)
        account->SetPredSousOps(record.sousOpsID, name, list);
    return true;
}
