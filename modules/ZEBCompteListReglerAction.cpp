#include "modules/ZEBCompteListReglerAction.h"

#include "core/CPAlerts.h"
#include "modules/ZEBCompteList.h"
#include "modules/ZEBCompteListActionSupport.h"
#include "modules/ZEBCompteListDialogs.h"

ZEBCompteListReglerAction::ZEBCompteListReglerAction(ZEBCompteList& list)
    : ZEBCompteListAction(409, 33, 409, 32, list)
{
}

ZEBCompteListReglerAction::~ZEBCompteListReglerAction() = default;

bool ZEBCompteListReglerAction::Do()
{
    SInt16 count = 0;
    double total = 0;
    CPResID mode = 0;
    for (UInt32 i = 1; i <= mRows.GetCount(); ++i) {
        const ListDataItem row = mRows.GetItem(i);
        if (row.type != kListDataOperation)
            continue;
        Operation op;
        mAccount.GetOperation(row.data.op.op, op);
        if (op.status == kOpPointe)
            continue;
        if (count == 0)
            mode = op.mode;
        ++count;
        total += op.montant;
    }
    if (mRows.GetCount() == 0)
        return false;
    ZEBSettleAnswer answer;
    if (!ZEBSettleDialog(mList, count, total, mode, answer))
        return false;
    return ZEBDoJournalled(*this, [&] {
        bool modified = false;
        for (UInt32 i = 1; i <= mRows.GetCount(); ++i) {
            const ListDataItem row = mRows.GetItem(i);
            if (row.type != kListDataOperation)
                continue;
            ZEBCompteChangesGuard bracket(mAccount);
            const UInt32 id = row.data.op.op;
            Operation op;
            mAccount.GetOperation(id, op);
            if (op.status == kOpPointe)
                continue;
            if (count == 1 && !answer.partial) {
                if (ZEBDiffers(answer.amount, total))
                    op.montant = answer.amount;
            } else if (count == 1) {
                if (op.fictive || op.isATitre || ZEBIsZero(op.montant)) {
                    CPAlertFromList(437, 17);
                } else {
                    if (!AddAcompte(id, 0, nullptr, 0, 0, answer.amount, nullptr))
                        return false;
                    mAccount.GetOperation(id, op);
                }
            }
            Operation old;
            mAccount.GetOperation(id, old);
            op.status = kOpEngage;
            op.datePointe = answer.estimatedDate;
            op.mode = mode;
            PString(answer.chequeNumber, 7).CopyTo(op.noCheque);
            if (!CheckCanModify(old, op, true))
                continue;
            ModifyOperation(id, op, true);
            mList.GetSettleTotal().AddSigned(op.montant);
            modified = true;
        }
        return modified;
    });
}
