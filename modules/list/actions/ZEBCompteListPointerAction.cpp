#include "modules/list/actions/ZEBCompteListPointerAction.h"

#include "modules/list/ZEBCompteList.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "modules/list/ZEBCompteListDialogs.h"

ZEBCompteListPointerAction::ZEBCompteListPointerAction(ZEBCompteList& list)
    : ZEBCompteListAction(409, 30, 409, 29, list)
{
}

ZEBCompteListPointerAction::~ZEBCompteListPointerAction() = default;

bool ZEBCompteListPointerAction::Do()
{
    const ZEBOpenOperations open = ZEBCountOpenOperations(mAccount, mRows);
    const SInt16 count = open.count;
    const double total = open.total;
    if (count == 0)
        return false;
    const CPDate defaultDate = Operation::EffectiveDate(open.first);
    Montant amount = 0;
    if (!ZEBReconcileDialog(mList, defaultDate, count, total, amount))
        return false;
    return ZEBDoJournalled(*this, [&] {
        bool modified = false;
        ZEBForEachOperationRow(mAccount, mRows, [&](UInt32 id, const Operation& old) {
            ZEBCompteChangesGuard bracket(mAccount);
            if (old.status == kOpPointe)
                return true;
            const ZEBCompteListPrefs prefs = *mList.GetListPrefs();
            Operation op = old;
            if (count == 1 && ZEBDiffers(amount, total))
                op.montant = amount;
            ZEBReconcileByListPrefs(op, prefs);
            if (!CheckCanModify(old, op, true))
                return true;
            ModifyOperation(id, op, true);
            modified = true;
            if (prefs.pointageRemoveOp)
                mList.HideOperationRow(id);
            return true;
        });
        return modified;
    });
}
