#include "editors/ZEBEditEchelonnement.h"

#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogDateTextItem.h"
#include "dialogs/CPDialogPopUpItem.h"
#include "dialogs/CPDialogTextItem.h"

namespace {

enum : SInt16 { kOK = 1, kCancel = 2, kDate = 4, kCount = 6, kUnit = 7, kNumber = 9 };

} // namespace

bool ZEBEditEchelonnementDialog(ZEBCompte&, ZEBEcheancesParams& params)
{
    CPDialog d(kZEBEcheancesDialog, nullptr, kOK, kCancel);
    CPDialogDateTextItem date(d, kDate, params.firstDate, true);
    CPDialogMinMaxLongTextItem count(d, kCount, params.periodCount, 1, 32000, false);
    const SInt32 unit = params.periodUnit >= 3 && params.periodUnit <= 7 ? params.periodUnit - 2 : 3;
    CPDialogPopUpItem units(d, kUnit, kZEBTimeUnitsMenu, unit);
    CPDialogMinMaxLongTextItem number(d, kNumber, params.count, 0, 32000, false);
    d.Show();
    for (;;) {
        PString text;
        date.GetText(text);
        const bool ok = !text.IsEmpty() && date.GetDate() != 0 && count.GetValue() > 0 && number.GetValue() > 1;
        d.EnableControl(kOK, ok);
        const SInt16 item = d.WaitForAction();
        if (item == kOK && !ok)
            continue;
        if (item == kCancel)
            return false;
        if (!d.HandleItemHit(item))
            continue;
        if (item != kOK)
            return false;
        params.firstDate = date.GetDate();
        params.periodCount = SInt16(count.GetValue());
        params.periodUnit = UInt8(units.GetValue() + 2);
        params.count = SInt16(number.GetValue());
        return true;
    }
}
