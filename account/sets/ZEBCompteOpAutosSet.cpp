#include "account/sets/ZEBCompteOpAutosSet.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteDialogs.h"
#include "records/ZEBPlacementEmpruntSet.h"

ZEBCompteOpAutosSet::ZEBCompteOpAutosSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage,
                                         CPResourceSet* sousOps)
    : ZEBCompteSousOpsSet_T(owner, {9, 10}, storage, kType, sousOps, &ZEBCompte::GetAutoSousOps,
                            &ZEBCompte::SetAutoSousOps)
{
}

ZEBPlacementEmpruntSet* ZEBCompteOpAutosSet::Loans() const
{
    ZEBCompte* account = GetCompte();
    return account ? account->GetPlacementsEmprunts() : nullptr;
}

bool ZEBCompteOpAutosSet::ReadLoan(const OperationAuto& record, PlacementEmprunt& loan) const
{
    PlacementEmprunt::Init(loan);
    ZEBPlacementEmpruntSet* loans = Loans();
    if (record.placementEmpruntID == 0 || !loans || !loans->Exists(record.placementEmpruntID))
        return false;
    loans->ReadRecord(record.placementEmpruntID, loan);
    return true;
}

void ZEBCompteOpAutosSet::WriteLoan(OperationAuto& record, ConstStr255Param name, const PlacementEmprunt& loan)
{
    ZEBPlacementEmpruntSet* loans = Loans();
    if (!loans)
        return;
    if (record.placementEmpruntID == 0)
        record.placementEmpruntID = loans->UniqueID();
    loans->WriteOrAddRecord(record.placementEmpruntID, name, loan);
}

void ZEBCompteOpAutosSet::Rename(ResID id, StringPtr name)
{
    ZEBCompteSousOpsSet_T::Rename(id, name);
    const OperationAuto record = ReadStored(id);
    RenameSousOps(record, name);
    ZEBPlacementEmpruntSet* loans = Loans();
    if (loans && record.placementEmpruntID != 0 && loans->Exists(record.placementEmpruntID)) {
        Str255 loanName = {};
        CPCopyPString(name, loanName);
        loans->Rename(record.placementEmpruntID, loanName);
    }
}

void ZEBCompteOpAutosSet::RemoveAt(ResID id, SInt16 position)
{
    const OperationAuto record = ReadStored(id);
    Str255 name = {};
    GetName(id, name);

    ZEBCompteSousOpsSet_T::RemoveAt(id, position);

    RemoveSousOps(record);
    ZEBPlacementEmpruntSet* loans = Loans();
    if (loans && record.placementEmpruntID != 0 && loans->Exists(record.placementEmpruntID))
        loans->Remove(record.placementEmpruntID);

    ZEBCompte* account = GetCompte();
    if (!account)
        return;
    // The operations generated from it keep no link to a record that is gone.
    Operation op;
    UInt32 opId = 0;
    for (bool more = account->FirstOperation(op, opId); more; more = account->NextOperation(op, opId)) {
        if (op.automatique != id)
            continue;
        op.automatique = 0;
        account->ModifyOperation(opId, op);
    }
    if (record.virement != 0 && record.virementDestID != 0)
        account->DeleteLinkedAutoOperation(name, record.virement, record.virementDestID, true, true);
}

void ZEBCompteOpAutosSet::AddRecordFor(ResID copiedId, ResID id, StringPtr name, const OperationAuto& record,
                                       SInt16* outPosition)
{
    ZEBCompteSousOpsSet_T::AddRecordFor(copiedId, id, name, record, outPosition);
    OperationAuto copy = record;
    CopySousOps(copy, id, name);
    ZEBPlacementEmpruntSet* loans = Loans();
    ResID loanCopy = 0;
    Str255 loanName = {};
    CPCopyPString(name, loanName);
    if (loans && copy.placementEmpruntID != 0 && loans->Exists(copy.placementEmpruntID) &&
        loans->DuplicateRecord(copy.placementEmpruntID, loanName, false, &loanCopy, nullptr))
        copy.placementEmpruntID = loanCopy;
    else
        copy.placementEmpruntID = 0;
    WriteRecord(id, copy);
}

bool ZEBCompteOpAutosSet::DuplicateRecord(ResID id, StringPtr name, bool ask, ResID* outNewId, SInt16* outPosition)
{
    if (!Exists(id))
        return false;
    OperationAuto record = ReadStored(id);
    const OperationAuto source = record;
    MakeUniqueName(name);

    ZEBCompte* account = GetCompte();
    CPIdArray list;
    GetSousOps(record.sousOpsID, list);
    PlacementEmprunt loan;
    bool hasLoan = ReadLoan(record, loan);

    record.virementDestID = 0;   // the copy has no twin yet
    if (ask && !ZEBEditOperationAuto(account, name, record, list, hasLoan, loan))
        return false;

    const ResID newId = UniqueID();
    if (outNewId)
        *outNewId = newId;
    record.sousOpsID = newId;
    SetSousOps(newId, name, list);
    record.placementEmpruntID = 0;
    if (hasLoan)
        WriteLoan(record, name, loan);
    if (account && record.virement != 0)
        account->UpdateLinkedAutoOperation(name, &source, record, true, true);
    AddRecord(newId, name, record, outPosition);
    return true;
}

bool ZEBCompteOpAutosSet::EditRecordTyped(StringPtr name, OperationAuto& record)
{
    const OperationAuto before = record;
    const ResID oldTarget = record.virement;
    const ResID oldTwin = record.virementDestID;

    ZEBCompte* account = GetCompte();
    CPIdArray list;
    GetSousOps(record.sousOpsID, list);
    PlacementEmprunt loan;
    bool hasLoan = ReadLoan(record, loan);

    if (!ZEBEditOperationAuto(account, name, record, list, hasLoan, loan))
        return false;

    SetSousOps(record.sousOpsID, name, list);
    if (hasLoan)
        WriteLoan(record, name, loan);

    if (record.virement == 0 || record.virement != oldTarget)
        record.virementDestID = 0;
    if (account) {
        if (oldTarget != 0 && oldTarget != record.virement)
            account->DeleteLinkedAutoOperation(name, oldTarget, oldTwin, true, true);
        if (record.virement != 0)
            account->UpdateLinkedAutoOperation(name, &before, record, true, true);
    }
    return true;
}
