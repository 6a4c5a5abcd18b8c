// ZEBCompteOpPredsSet: the predefined operations of an account ('PDEF', 542-byte
// OpPredefinie records), in the user's order (HIER 1008), names unique. Each keeps its
// list of predefined sub-operations in the PDSO set (given here) under the same id
// and name; sousOpsID always reads as the record's own id. The predefined
// sub-operations the lists name stay when a list goes.
#pragma once

#include "account/sets/ZEBCompteResourceSet_T.h"
#include "records/OpPredefinie.h"
#include "storage/CPSortableResourceSet.h"

class ZEBCompteOpPredsSet : public ZEBCompteResourceSet_T<CPResourceSet_T<OpPredefinie, CPSortableResourceSet>> {
public:
    static constexpr OSType kType = 'PDEF';

    ZEBCompteOpPredsSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage, CPResourceSet* sousOps);

    CPResourceSet* GetSousOpsSet() const { return mSousOps; }

    void InitRecord(ResID id, OpPredefinie& record) override { OpPredefinie::Init(record, id); }
    void ReadRecord(ResID id, OpPredefinie& record) override;
    void RecordToFormat(ResID, OpPredefinie& record, const CPDataEncoding& context) override
    {
        OpPredefinie::ToFormat(record, context);
    }
    void RecordFromFormat(ResID, OpPredefinie& record, const CPDataEncoding& context) override
    {
        OpPredefinie::FromFormat(record, context);
    }
    void Rename(ResID id, StringPtr name) override;
    void RemoveAt(ResID id, SInt16 position) override;
    void AddRecordFor(ResID copiedId, ResID id, StringPtr name, const OpPredefinie& record,
                      SInt16* outPosition) override;
    bool DuplicateRecord(ResID id, StringPtr name, bool ask, ResID* outNewId, SInt16* outPosition) override;
    // Dialog 1206 with the sub-operations; on OK the list is written.
    bool EditRecordTyped(StringPtr name, OpPredefinie& record) override;

private:
    CPResourceSet* mSousOps;
};
