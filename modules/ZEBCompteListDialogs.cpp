#include "modules/ZEBCompteListDialogs.h"

ZEBCompteListDialogs& ZEBGetCompteListDialogs()
{
    static ZEBCompteListDialogs dialogs;
    return dialogs;
}

bool ZEBSettleDialog(ZEBCompteList& list, SInt16 count, Montant total, CPResID& mode, ZEBSettleAnswer& out)
{
    auto& f = ZEBGetCompteListDialogs().settle;
    return f && f(list, count, total, mode, out);
}

bool ZEBReconcileDialog(ZEBCompteList& list, CPDate defaultDate, SInt16 count, Montant total, Montant& amount)
{
    auto& f = ZEBGetCompteListDialogs().reconcile;
    return f && f(list, defaultDate, count, total, amount);
}

bool ZEBRemiseDialog(ZEBCompte& account, Montant total, RemiseInfos& infos, PString& label, CPDate& date,
                     CPResID& mode)
{
    auto& f = ZEBGetCompteListDialogs().remise;
    return f && f(account, total, infos, label, date, mode);
}

bool ZEBGroupOperationsDialog(ZEBCompte& account, PString& label, CPDate& date, CPResID& mode)
{
    auto& f = ZEBGetCompteListDialogs().groupOperations;
    return f && f(account, label, date, mode);
}

bool ZEBApplyToDialog(ZEBCompte& account, ZEBApplyToInfos& infos)
{
    auto& f = ZEBGetCompteListDialogs().applyTo;
    return f && f(account, infos);
}

bool ZEBEditVirement(bool& keepAmounts, bool& settle)
{
    auto& f = ZEBGetCompteListDialogs().virement;
    return f && f(keepAmounts, settle);
}

bool ZEBEditEchelonnement(ZEBCompte& account, ZEBEcheancesParams& params)
{
    auto& f = ZEBGetCompteListDialogs().echelonnement;
    return f && f(account, params);
}
