#include "modules/list/actions/ZEBCompteListMoveSousOpsAction.h"

#include "modules/list/actions/ZEBCompteListActionSupport.h"

ZEBCompteListMoveSousOpsAction::ZEBCompteListMoveSousOpsAction(ZEBCompteList& list,
                                                               const std::vector<ListDataItem>& rows,
                                                               UInt32 targetId)
    : ZEBCompteListAction(406, 13, 406, 12, list), mMoved(rows), mTargetId(targetId)
{
}

ZEBCompteListMoveSousOpsAction::~ZEBCompteListMoveSousOpsAction() = default;

bool ZEBCompteListMoveSousOpsAction::Do()
{
    return ZEBDoJournalled(*this, [&] {
        bool moved = false;
        for (const ListDataItem& row : mMoved) {
            if (row.type != kListDataSousOperation || row.data.sousOp.op == mTargetId)
                continue;
            SousOperation sop;
            mAccount.GetSousOperation(row.data.sousOp.sousOp, sop);
            DeleteSousOperation(row.data.sousOp.op, row.data.sousOp.sousOp, false);
            UInt32 sousId = 0;
            AddSousOperation(mTargetId, sop, sousId, false);
            moved = true;
        }
        return moved;
    });
}
