#include "modules/ZEBCompteListAjustTotalAction.h"

#include "modules/ZEBCompteListActionSupport.h"

ZEBCompteListAjustTotalAction::ZEBCompteListAjustTotalAction(ZEBCompteList& list)
    : ZEBCompteListAction(409, 41, 409, 40, list)
{
}

ZEBCompteListAjustTotalAction::~ZEBCompteListAjustTotalAction() = default;

bool ZEBCompteListAjustTotalAction::Do()
{
    return ZEBDoJournalled(*this, [&] {
        bool written = false;
        for (UInt32 i = 1; i <= mRows.GetCount(); ++i) {
            const ListDataItem row = mRows.GetItem(i);
            if (row.type != kListDataOperation)
                continue;
            Operation op;
            mAccount.GetOperation(row.data.op.op, op);
            if (op.sousOpsNbr <= 0)
                continue;
            op.montant = op.montantSousOp;
            op.montantTva = op.montantTvaSousOp;
            op.deviseOrigine = 0;
            op.montantOrigine = 0;
            ModifyOperation(row.data.op.op, op, false);
            written = true;
        }
        return written;
    });
}
