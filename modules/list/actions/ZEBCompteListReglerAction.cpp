#include "modules/list/actions/ZEBCompteListReglerAction.h"

#include "core/CPAlerts.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "modules/list/ZEBCompteListDialogs.h"

ZEBCompteListReglerAction::ZEBCompteListReglerAction(ZEBCompteList& list)
    : ZEBCompteListAction(409, 33, 409, 32, list)
{
}

ZEBCompteListReglerAction::~ZEBCompteListReglerAction() = default;

bool ZEBCompteListReglerAction::Do()
{
    const ZEBOpenOperations open = ZEBCountOpenOperations(mAccount, mRows);
    const SInt16 count = open.count;
    const double total = open.total;
    CPResID mode = open.count > 0 ? open.first.mode : 0;
    if (mRows.GetCount() == 0)
        return false;
    ZEBSettleAnswer answer;
    if (!ZEBSettleDialog(mList, count, total, mode, answer))
        return false;
    return ZEBDoJournalled(*this, [&] {
        bool modified = false;
        bool failed = false;
        ZEBForEachOperationRow(mAccount, mRows, [&](UInt32 id, Operation op) {
            ZEBCompteChangesGuard bracket(mAccount);
            if (op.status == kOpPointe)
                return true;
            if (count == 1 && !answer.partial) {
                if (ZEBDiffers(answer.amount, total))
                    op.montant = answer.amount;
            } else if (count == 1) {
                if (op.fictive || op.isATitre || ZEBIsZero(op.montant)) {
                    CPAlertFromList(437, 17);
                } else {
                    if (!AddAcompte(id, 0, nullptr, 0, 0, answer.amount, nullptr)) {
                        failed = true;
                        return false;
                    }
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
                return true;
            ModifyOperation(id, op, true);
            mList.GetSettleTotal().AddSigned(op.montant);
            modified = true;
            return true;
        });
        return modified && !failed;
    });
}
