#include "account/actions/ZEBCompteAdjustOpPrevuesAction.h"

#include "account/ZEBCompte.h"
#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPServices.h"

ZEBCompteAdjustOpPrevuesAction::ZEBCompteAdjustOpPrevuesAction(ZEBCompte& account)
    : ZEBCompteAction(408, 16, 408, 15, account)
{
}

ZEBCompteAdjustOpPrevuesAction::~ZEBCompteAdjustOpPrevuesAction() = default;

bool ZEBCompteAdjustOpPrevuesAction::Do()
{
    const CPDate now = CPGetCurrentDate();
    ZEBCompteChangesGuard changes(mAccount);
    if (!CPOptionKeyDown() && !CPConfirmFromList(408, 14))
        return false;
    bool changed = false;
    Operation op;
    UInt32 id = 0;
    for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id)) {
        if (op.status != kOpPrevu || op.date > now)
            continue;
        op.date = now + kCPSecondsPerDay;
        ModifyOperation(id, op, true);
        changed = true;
    }
    return changed;
}
