#include "account/ZEBCompteDialogs.h"

#include <vector>

#include "account/ZEBCompte.h"
#include "core/CPServices.h"

ZEBCompteDialogs& ZEBGetCompteDialogs()
{
    static ZEBCompteDialogs dialogs;
    return dialogs;
}

bool ZEBShowOpenEventsDialog(ZEBCompte* account, ZEBOpenEvents& events)
{
    const auto& dialog = ZEBGetCompteDialogs().openEvents;
    return dialog && dialog(account, events);
}

bool ZEBEditOperationAuto(ZEBCompte* account, StringPtr name, OperationAuto& record, CPIdArray& sousOps,
                          bool& hasLoan, PlacementEmprunt& loan)
{
    const auto& dialog = ZEBGetCompteDialogs().editOperationAuto;
    return dialog && dialog(account, name, record, sousOps, hasLoan, loan);
}

bool ZEBEditOpPredefinie(ZEBCompte* account, StringPtr name, OpPredefinie& record, CPIdArray& sousOps)
{
    const auto& dialog = ZEBGetCompteDialogs().editOpPredefinie;
    return dialog && dialog(account, name, record, sousOps);
}

bool ZEBChooseChequier(ZEBCompte* account, ResID& outId, SInt32)
{
    if (const auto& chooser = ZEBGetCompteDialogs().chooseChequier)
        return account && chooser(account, false, outId);
    CPResourceSet* books = account ? account->GetChequiers() : nullptr;
    if (!books)
        return false;
    std::vector<PString> names;
    std::vector<ResID> ids;
    for (SInt16 p = 1; p <= books->Count(); ++p) {
        const ResID id = books->IdAt(p);
        Str255 name = {};
        books->GetName(id, name);
        names.emplace_back(name);
        ids.push_back(id);
    }
    int choice = 0;
    if (!CPGetServices().ChooseItem(PString(353, 30), names, choice) || choice < 1 || choice > int(ids.size()))
        return false;
    outId = ids[size_t(choice - 1)];
    return true;
}
