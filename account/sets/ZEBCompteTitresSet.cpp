#include "account/sets/ZEBCompteTitresSet.h"

#include "account/sets/ZEBCompteRecordDialogs.h"

ZEBCompteTitresSet::ZEBCompteTitresSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteTypedSet_T(owner, {20, 21}, storage, kType, ResIndexesOf(owner), CPStoredOrderID(kType))
{
}

void ZEBCompteTitresSet::AddToReport(double amount)
{
    if (amount != 0)
        if (ZEBCompteSetsOwner* owner = GetOwner())
            owner->AddToReconciledReport(amount);
}

void ZEBCompteTitresSet::AddRecord(ResID id, StringPtr name, const Titre& record, SInt16* outPosition)
{
    const double initial = record.initialSolde;
    ZEBCompteTypedSet_T::AddRecord(id, name, record, outPosition);
    AddToReport(initial);
}

void ZEBCompteTitresSet::WriteRecord(ResID id, const Titre& record)
{
    Titre stored;
    InitRecord(id, stored);
    ReadRecord(id, stored);
    const double before = stored.initialSolde;
    const double after = record.initialSolde;
    ZEBCompteTypedSet_T::WriteRecord(id, record);
    if (after != before)
        AddToReport(after - before);
}

bool ZEBCompteTitresSet::CanRemoveRecord(ResID id) { return !RecordUsed(id); }

void ZEBCompteTitresSet::RemoveAt(ResID id, SInt16 position)
{
    Titre stored;
    InitRecord(id, stored);
    ReadRecord(id, stored);
    const double initial = stored.initialSolde;
    ForgetReferences(id);
    ZEBCompteTypedSet_T::RemoveAt(id, position);
    AddToReport(-initial);
}

bool ZEBCompteTitresSet::EditRecordTyped(StringPtr name, Titre& record)
{
    return ZEBEditTitre(GetCompte(), name, record);
}
