#include "account/sets/ZEBCompteRecordDialogs.h"

ZEBCompteRecordDialogs& ZEBGetRecordDialogs()
{
    static ZEBCompteRecordDialogs dialogs;
    return dialogs;
}

bool ZEBEditCategorie(StringPtr name, Categorie& record, bool offerPostes, ResID* poste, bool nameLocked,
                      const ZEBRecordDialogSettings& settings)
{
    const auto& dialog = ZEBGetRecordDialogs().editCategorie;
    return dialog && dialog(name, record, offerPostes, poste, nameLocked, settings);
}

bool ZEBEditAffectation(StringPtr name, Affectation& record, const ZEBRecordDialogSettings& settings)
{
    const auto& dialog = ZEBGetRecordDialogs().editAffectation;
    return dialog && dialog(name, record, settings);
}

bool ZEBEditChequier(StringPtr name, Chequier& record)
{
    const auto& dialog = ZEBGetRecordDialogs().editChequier;
    return dialog && dialog(name, record);
}

bool ZEBEditMode(ZEBCompte* account, StringPtr name, Mode& record, const ZEBRecordDialogSettings& settings)
{
    const auto& dialog = ZEBGetRecordDialogs().editMode;
    return dialog && dialog(account, name, record, settings);
}

bool ZEBEditLibelleTelematique(ZEBCompte* account, StringPtr name, LibelleTelematique& record)
{
    const auto& dialog = ZEBGetRecordDialogs().editLibelleTelematique;
    return dialog && dialog(account, name, record);
}

bool ZEBEditSousOpPredefinie(ZEBCompte* account, StringPtr name, SousOpPredefinie& record)
{
    const auto& dialog = ZEBGetRecordDialogs().editSousOpPredefinie;
    return dialog && dialog(account, name, record);
}

bool ZEBEditTitre(ZEBCompte* account, StringPtr name, Titre& record)
{
    const auto& dialog = ZEBGetRecordDialogs().editTitre;
    return dialog && dialog(account, name, record);
}

bool ZEBEditSimulation(ZEBCompte* account, StringPtr name, Simulation& record)
{
    const auto& dialog = ZEBGetRecordDialogs().editSimulation;
    return dialog && dialog(account, name, record);
}
