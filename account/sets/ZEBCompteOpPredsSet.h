// ZEBCompteOpPredsSet: the predefined operations of an account ('PDEF', 542-byte
// OpPredefinie records), in the user's order (HIER 1008), names unique. Each keeps its
// list of predefined sub-operations in the PDSO set (given here) under the same id
// and name; sousOpsID always reads as the record's own id. The predefined
// sub-operations the lists name stay when a list goes.
#pragma once

#include "account/sets/ZEBCompteSousOpsSet_T.h"
#include "records/OpPredefinie.h"

class ZEBCompteOpPredsSet : public ZEBCompteSousOpsSet_T<OpPredefinie> {
public:
    static constexpr OSType kType = 'PDEF';

    ZEBCompteOpPredsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage, CPResourceSet* sousOps);

    void Rename(ResID id, StringPtr name) override;
    void RemoveAt(ResID id, SInt16 position) override;
    void AddRecordFor(ResID copiedId, ResID id, StringPtr name, const OpPredefinie& record,
                      SInt16* outPosition) override;
    bool DuplicateRecord(ResID id, StringPtr name, bool ask, ResID* outNewId, SInt16* outPosition) override;
    // Dialog 1206 with the sub-operations; on OK the list is written.
    bool EditRecordTyped(StringPtr name, OpPredefinie& record) override;
};
