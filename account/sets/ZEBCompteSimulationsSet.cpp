#include "account/sets/ZEBCompteSimulationsSet.h"

#include "account/sets/ZEBCompteRecordDialogs.h"

ZEBCompteSimulationsSet::ZEBCompteSimulationsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteTypedSet_T(owner, {53, 54}, storage, kType, ResIndexesOf(owner), CPStoredOrderID(kType))
{
}

void ZEBCompteSimulationsSet::RemoveAt(ResID id, SInt16 position)
{
    Simulation simulation;
    InitRecord(id, simulation);
    ReadRecord(id, simulation);
    const ResID loan = simulation.placementEmpruntID;
    ZEBCompteTypedSet_T::RemoveAt(id, position);
    if (loan != 0)
        if (ZEBCompteSetsOwner* owner = GetOwner())
            owner->RemoveLoanRecord(loan);
}

bool ZEBCompteSimulationsSet::EditRecordTyped(StringPtr name, Simulation& record)
{
    return ZEBEditSimulation(GetCompte(), name, record);
}
