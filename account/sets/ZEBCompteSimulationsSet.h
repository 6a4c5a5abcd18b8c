// ZEBCompteSimulationsSet: the cash-flow simulations of the account ('SIMU', 546-byte
// Simulation records), in the user's order (HIER 1022), names unique. Deleting a
// simulation also deletes the loan or investment record it owns.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "records/Simulation.h"

class ZEBCompteSimulationsSet : public ZEBCompteTypedSet_T<Simulation, CPSortableResourceSet> {
public:
    static constexpr OSType kType = 'SIMU';

    ZEBCompteSimulationsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage);

    void RemoveAt(ResID id, SInt16 position) override;
    bool EditRecordTyped(StringPtr name, Simulation& record) override;
};
