#include "account/actions/ZEBCompteAdjustDatesPointageAction.h"

#include "account/ZEBCompte.h"
#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPServices.h"

ZEBCompteAdjustDatesPointageAction::ZEBCompteAdjustDatesPointageAction(ZEBCompte& account)
    : ZEBCompteAction(408, 11, 408, 10, account)
{
}

ZEBCompteAdjustDatesPointageAction::~ZEBCompteAdjustDatesPointageAction() = default;

bool ZEBCompteAdjustDatesPointageAction::Do()
{
    const CPDate today = CPGetCurrentDate();
    ZEBCompteChangesGuard changes(mAccount);
    if (!CPOptionKeyDown() && !CPConfirmFromList(408, 9))
        return false;
    CPDate last = 0;
    if (!mAccount.GetLastReconciledDate(last) || last == 0)
        return false;
    bool changed = false;
    Operation op;
    UInt32 id = 0;
    for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id)) {
        bool moved = false;
        if (op.status == kOpPrevu && Operation::EffectiveDate(op) <= today) {
            op.datePointe = today + kCPSecondsPerDay;
            moved = true;
        }
        bool rewrite = moved;
        if (op.status != kOpPointe && Operation::EffectiveDate(op) <= last && !moved) {
            op.datePointe = last + kCPSecondsPerDay;
            rewrite = true;
        }
        if (rewrite) {
            ModifyOperation(id, op, true);
            changed = true;
        }
    }
    return changed;
}
