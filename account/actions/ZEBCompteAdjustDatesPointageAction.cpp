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
        if (op.status != kOpPointe && Operation::EffectiveDate(op) <= last) {
            // A deferred debit or credit is booked on the day its rule gives; any other
            // operation the day after the last statement.
            ZEBCompteModesSet* modes = mAccount.GetModes();
            Mode mode;
            bool deferred = false;
            if (op.mode != 0 && modes && modes->Exists(op.mode) && modes->SafeRead(op.mode, &mode, sizeof mode)) {
                const ModeTypeInfo debit = mode.debitModeType;
                const ModeTypeInfo credit = mode.creditModeType;
                if (op.montant < 0 && debit.Enabled && debit.ModeType == 2) {
                    op.datePointe = mAccount.ComputeModeDate(last, debit);
                    deferred = true;
                } else if (op.montant > 0 && credit.Enabled && credit.ModeType == 2) {
                    op.datePointe = mAccount.ComputeModeDate(last, credit);
                    deferred = true;
                }
            }
            if (!deferred && !moved)
                op.datePointe = last + kCPSecondsPerDay;
            rewrite = rewrite || deferred || !moved;
        }
        if (rewrite) {
            ModifyOperation(id, op, true);
            changed = true;
        }
    }
    return changed;
}
