// The cash-flow simulation dialog (1205) and its loan record.
#include <cmath>
#include <memory>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBOperationFunctions.h"
#include "core/CPDate.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogDateTextItem.h"
#include "dialogs/CPDialogPopUpItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "dialogs/CPVariablesButtonItem.h"
#include "editors/ZEBDepRecComboItem.h"
#include "editors/ZEBEditEchelonnement.h"
#include "editors/ZEBEditOperationAuto.h"
#include "editors/ZEBPlacementEmprunt.h"
#include "records/ZEBPlacementEmpruntSet.h"

namespace {

enum : SInt16 {
    kOK = 1,
    kCancel = 2,
    kName = 4,
    kNext = 6,
    kPeriode = 8,
    kPeriodeUnit = 9,
    kFirstMonth = 11,
    kHasDateLimit = 23,
    kDateLimit = 24,
    kHasNbrLimit = 25,
    kNumberLimit = 26,
    kDebCred = 27,
    kMontant = 30,
    kFx = 31,
    kPlacement = 32,
};


} // namespace

bool ZEBEditors::ZEBEditSimulation(ZEBCompte* account, StringPtr name, Simulation& record)
{
    if (!account || !name)
        return false;
    ZEBPlacementEmpruntSet* loans = account->GetPlacementsEmprunts();
    PlacementEmprunt loan;
    bool loanFlag = false;
    if (loans && record.placementEmpruntID != 0 && loans->Exists(record.placementEmpruntID))
        loanFlag = loans->SafeRead(record.placementEmpruntID, &loan, sizeof loan);
    Simulation current = record;
    ZEBSimulationFunctions functions(*account, current);

    SInt32 position = -1;
    CPDialog d(kZEBSimulationDialog, nullptr, kOK, kCancel);
    CPDialogTextItem nameItem(d, kName, PString(name), true, true, 255);
    ZEBScheduleFields schedule(d, kNext, kHasDateLimit, record);
    ZEBDepRecComboItem debCred(d, kDebCred, kDebCred + 1, kZEBSideMenu, record.debCred + 1, &position);
    CPDialogTextItem montant(d, kMontant, PString(record.montant), false, true, 255);
    CPFunctionButtonItem fx(d, kFx, kMontant, functions, position);
    d.Show();

    for (;;) {
        schedule.UpdateDateLimit();
        const SInt16 item = d.WaitForAction();
        switch (item) {
        case kOK: {
            if (!d.ValidateItems())
                break;
            Simulation out = record;
            PString text;
            nameItem.GetText(text);
            schedule.Write(out);
            out.debCred = MontantType(debCred.GetValue() - 1);
            PString amount;
            montant.GetText(amount);
            amount.CopyTo(out.montant);
            if (loanFlag && loans) {
                if (out.placementEmpruntID == 0)
                    out.placementEmpruntID = loans->UniqueID();
                loans->WriteOrAdd(out.placementEmpruntID, text, &loan, sizeof loan);
            }
            text.CopyTo(name);
            record = out;
            return true;
        }
        case kHasDateLimit:
            d.HandleItemHit(item);
            schedule.DateLimitHit();
            break;
        case kPlacement:
            if (ZEBEditPlacementEmprunt(loan, true)) {
                ZEBApplyLoanToSchedule(*account, loan, schedule, debCred, montant);
                loanFlag = true;
            }
            break;
        default:
            if (d.HandleItemHit(item) || item == kCancel)
                return false;
            break;
        }
    }
}
