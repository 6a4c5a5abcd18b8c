#include "modules/list/actions/ZEBCompteListAjustTotalAction.h"

#include "modules/list/actions/ZEBCompteListActionSupport.h"

ZEBCompteListAjustTotalAction::ZEBCompteListAjustTotalAction(ZEBCompteList& list)
    : ZEBCompteListAction(409, 41, 409, 40, list)
{
}

ZEBCompteListAjustTotalAction::~ZEBCompteListAjustTotalAction() = default;

bool ZEBCompteListAjustTotalAction::Do()
{
    return ZEBDoJournalled(*this, [&] {
        bool written = false;
        ZEBForEachOperationRow(mAccount, mRows, [&](UInt32 id, Operation op) {
            if (op.sousOpsNbr <= 0)
                return true;
            op.montant = op.montantSousOp;
            op.montantTva = op.montantTvaSousOp;
            op.deviseOrigine = 0;
            op.montantOrigine = 0;
            ModifyOperation(id, op, false);
            written = true;
            return true;
        });
        return written;
    });
}
