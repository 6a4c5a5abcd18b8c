#include "modules/ZEBCompteListPointerAction.h"

#include "modules/ZEBCompteList.h"
#include "modules/ZEBCompteListActionSupport.h"
#include "modules/ZEBCompteListDialogs.h"

ZEBCompteListPointerAction::ZEBCompteListPointerAction(ZEBCompteList& list)
    : ZEBCompteListAction(409, 30, 409, 29, list)
{
}

ZEBCompteListPointerAction::~ZEBCompteListPointerAction() = default;

bool ZEBCompteListPointerAction::Do()
{
    SInt16 count = 0;
    double total = 0;
    CPDate defaultDate = 0;
    for (UInt32 i = 1; i <= mRows.GetCount(); ++i) {
        const ListDataItem row = mRows.GetItem(i);
        if (row.type != kListDataOperation)
            continue;
        Operation op;
        mAccount.GetOperation(row.data.op.op, op);
        if (op.status == kOpPointe)
            continue;
        if (count == 0)
            defaultDate = Operation::EffectiveDate(op);
        ++count;
        total += op.montant;
    }
    if (count == 0)
        return false;
    Montant amount = 0;
    if (!ZEBReconcileDialog(mList, defaultDate, count, total, amount))
        return false;
    return ZEBDoJournalled(*this, [&] {
        bool modified = false;
        for (UInt32 i = 1; i <= mRows.GetCount(); ++i) {
            const ListDataItem row = mRows.GetItem(i);
            if (row.type != kListDataOperation)
                continue;
            ZEBCompteChangesGuard bracket(mAccount);
            const UInt32 id = row.data.op.op;
            Operation old;
            mAccount.GetOperation(id, old);
            if (old.status == kOpPointe)
                continue;
            const ZEBCompteListPrefs prefs = *mList.GetListPrefs();
            Operation op = old;
            if (count == 1 && ZEBDiffers(amount, total))
                op.montant = amount;
            op.datePointe = prefs.pointageDate != 0 ? prefs.pointageDate : op.date;
            op.status = kOpPointe;
            std::memcpy(op.releve, prefs.pointageReleve, sizeof(Releve));
            if (!CheckCanModify(old, op, true))
                continue;
            ModifyOperation(id, op, true);
            modified = true;
            if (prefs.pointageRemoveOp)
                mList.HideOperationRow(id);
        }
        return modified;
    });
}
