#include "modules/list/ZEBCompteListDialogs.h"

#include <utility>

ZEBCompteListDialogs& ZEBGetCompteListDialogs()
{
    static ZEBCompteListDialogs dialogs;
    return dialogs;
}

namespace {

// An empty entry answers cancel.
template <class Proc, class... Args>
bool Run(const std::function<Proc>& dialog, Args&&... args)
{
    return dialog && dialog(std::forward<Args>(args)...);
}

} // namespace

bool ZEBSettleDialog(ZEBCompteList& list, SInt16 count, Montant total, CPResID& mode, ZEBSettleAnswer& out)
{
    return Run(ZEBGetCompteListDialogs().settle, list, count, total, mode, out);
}

bool ZEBReconcileDialog(ZEBCompteList& list, CPDate defaultDate, SInt16 count, Montant total, Montant& amount)
{
    return Run(ZEBGetCompteListDialogs().reconcile, list, defaultDate, count, total, amount);
}

bool ZEBRemiseDialog(ZEBCompte& account, Montant total, RemiseInfos& infos, PString& label, CPDate& date,
                     CPResID& mode)
{
    return Run(ZEBGetCompteListDialogs().remise, account, total, infos, label, date, mode);
}

bool ZEBGroupOperationsDialog(ZEBCompte& account, PString& label, CPDate& date, CPResID& mode)
{
    return Run(ZEBGetCompteListDialogs().groupOperations, account, label, date, mode);
}

bool ZEBApplyToDialog(ZEBCompte& account, ZEBApplyToInfos& infos)
{
    return Run(ZEBGetCompteListDialogs().applyTo, account, infos);
}

bool ZEBEditVirement(bool& keepAmounts, bool& settle)
{
    return Run(ZEBGetCompteListDialogs().virement, keepAmounts, settle);
}

bool ZEBEditEchelonnement(ZEBCompte& account, ZEBEcheancesParams& params)
{
    return Run(ZEBGetCompteListDialogs().echelonnement, account, params);
}
