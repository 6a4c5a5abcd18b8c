// ZEBCompteOpAutosSet: the automatic operations of an account ('AUTO', 572-byte
// OperationAuto records), in the user's order (HIER 1007), names unique. The set keeps
// together what belongs to each automatic operation:
//   - its list of predefined sub-operations, in the AUSO set under the same id and name
//     (sousOpsID always reads as the record's own id);
//   - its loan or investment record in the account's PLEM set, under its name;
//   - the operations generated from it, which lose their link (automatique) when it
//     goes;
//   - its twin in the destination account of a transfer (virementDestID).
// Built by the account after AUSO (given here) and before GNRT; attach its ordering
// once built (CPMakeOrderedSet).
#pragma once

#include "account/sets/ZEBCompteSousOpsSet_T.h"
#include "records/OperationAuto.h"
#include "records/PlacementEmprunt.h"

class ZEBPlacementEmpruntSet;

class ZEBCompteOpAutosSet : public ZEBCompteSousOpsSet_T<OperationAuto> {
public:
    static constexpr OSType kType = 'AUTO';

    ZEBCompteOpAutosSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage, CPResourceSet* sousOps);

    // The sub-operation list and the loan record follow the new name.
    void Rename(ResID id, StringPtr name) override;
    // Also removes the sub-operation list, the loan record and the twin, and clears the
    // link of the operations generated from it.
    void RemoveAt(ResID id, SInt16 position) override;
    // A copy under a new id gets its own sub-operation list and loan record.
    void AddRecordFor(ResID copiedId, ResID id, StringPtr name, const OperationAuto& record,
                      SInt16* outPosition) override;
    bool DuplicateRecord(ResID id, StringPtr name, bool ask, ResID* outNewId, SInt16* outPosition) override;
    // Dialog 1204 with the sub-operations and the loan; on OK they are written, and the
    // twin in the destination account is created, updated or removed.
    bool EditRecordTyped(StringPtr name, OperationAuto& record) override;

private:
    ZEBPlacementEmpruntSet* Loans() const;
    // The loan record of the automatic operation, when it has one.
    bool ReadLoan(const OperationAuto& record, PlacementEmprunt& loan) const;
    // The loan written under the record's loan id, a new one when it has none.
    void WriteLoan(OperationAuto& record, ConstStr255Param name, const PlacementEmprunt& loan);
};
