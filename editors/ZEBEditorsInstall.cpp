#include "editors/ZEBEditorsInstall.h"

#include "account/ZEBCompteDialogs.h"
#include "account/sets/ZEBCompteRecordDialogs.h"
#include "editors/ZEBChooseDestination.h"
#include "editors/ZEBChooseDialogs.h"
#include "editors/ZEBEditCategorie.h"
#include "editors/ZEBEditChequier.h"
#include "editors/ZEBEditMode.h"
#include "editors/ZEBEditTitre.h"
#include "editors/ZEBEditorsSupport.h"
#include "editors/ZEBListActionDialogs.h"
#include "editors/ZEBSmallRecordDialogs.h"
#include "group/ZEBChooseComptes.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserRecordDialogs.h"
#include "editors/ZEBCompteOperationDialog.h"
#include "editors/ZEBCompteSsOperationDialog.h"
#include "editors/ZEBOpenEventsDialog.h"
#include "editors/ZEBEditEchelonnement.h"
#include "editors/ZEBEditLibelleTelematique.h"
#include "editors/ZEBEditOperationAuto.h"
#include "editors/ZEBPlacementEmprunt.h"
#include "modules/list/ZEBCompteListDialogs.h"
#include "records/ZEBPlacementEmpruntSet.h"
#include "account/sets/ZEBSelectionMaskDialog.h"
#include "editors/ZEBSelectionHandler.h"
#include "dialogs/CPImportMappingDialog.h"
#include "exchange/CPImportDialog.h"
#include "group/ZEBUserSelectionMaskEditor.h"
#include "sync/ZEBSynchroiOSTickets.h"

namespace {

// The record dialogs of the account's and the group's sets.
void InstallRecordDialogs()
{
    ZEBCompteRecordDialogs& account = ZEBGetRecordDialogs();
    account.editMode = [](ZEBCompte* compte, StringPtr name, Mode& record, const ZEBRecordDialogSettings& s) {
        return ZEBEditors::ZEBEditMode(compte, name, record, s.decimals, s.thousandsSeparator,
                                       ZEBEditorsComboPosition());
    };
    account.editChequier = [](StringPtr name, Chequier& record) { return ZEBEditors::ZEBEditChequier(name, record); };
    account.editTitre = [](ZEBCompte* compte, StringPtr name, Titre& record) {
        return ZEBEditors::ZEBEditTitre(compte, name, record, false);
    };
    account.editCategorie = [](StringPtr name, Categorie& record, bool offerPostes, ResID* poste, bool nameLocked,
                               const ZEBRecordDialogSettings& s) {
        ZEBUserPreferences* group = ZEBEditorsGroup();
        CPResourceSet* postes = group ? static_cast<CPResourceSet*>(group->GetPostes()) : nullptr;
        return ZEBEditors::ZEBEditCategorie(name, record, offerPostes, postes, poste, nameLocked, s.decimals,
                                            s.thousandsSeparator, ZEBEditorsComboPosition());
    };
    account.editAffectation = [](StringPtr name, Affectation& record, const ZEBRecordDialogSettings& s) {
        return ZEBEditors::ZEBEditAffectation(name, record, s.thousandsSeparator, ZEBEditorsComboPosition());
    };

    ZEBUserRecordDialogs& user = ZEBGetUserRecordDialogs();
    // Only a category already in the group moves under another budget item.
    user.editCategorie = [](StringPtr name, Categorie& record, bool exists, CPResourceSet* postes, ResID* poste,
                            const ZEBUserDialogSettings& s) {
        return ZEBEditors::ZEBEditCategorie(name, record, exists && postes && poste, postes, poste, false,
                                            s.decimals, s.thousands, ZEBEditorsComboPosition());
    };
    user.editAffectation = [](StringPtr name, Affectation& record, const ZEBUserDialogSettings& s) {
        return ZEBEditors::ZEBEditAffectation(name, record, s.thousands, ZEBEditorsComboPosition());
    };
    user.editPoste = [](StringPtr name, Poste& record, SInt32) {
        return ZEBEditors::ZEBEditPoste(name, record, ZEBEditorsComboPosition());
    };
    user.editColor = [](StringPtr name, CPRGBColor& color) { return ZEBEditors::ZEBEditColor(name, color); };
    user.editDevise = [](ZEBUserPreferences* group, StringPtr name, Devise& record) {
        return ZEBEditors::ZEBEditDevise(group, name, record);
    };
    user.editUserCompte = [](ZEBUserPreferences* group, StringPtr name, UserCompte& entry) {
        return ZEBEditors::ZEBEditUserCompte(group, name, entry, ZEBEditorsListDialogPosition());
    };
}

// The dialogs of the list actions and the account's choosers.
void InstallListActionDialogs()
{
    ZEBCompteListDialogs& list = ZEBGetCompteListDialogs();
    list.settle = ZEBEditors::ZEBSettleDialog;
    list.reconcile = ZEBEditors::ZEBReconcileDialog;
    list.remise = ZEBEditors::ZEBRemiseDialog;
    list.groupOperations = ZEBEditors::ZEBGroupOperationsDialog;
    list.applyTo = ZEBEditors::ZEBApplyToDialog;
    list.virement = ZEBEditors::ZEBEditVirement;

    ZEBCompteDialogs& account = ZEBGetCompteDialogs();
    account.chooseChequier = [](ZEBCompte* compte, bool atEntry, ResID& id) {
        SInt16 key = 0;
        UInt16 modifiers = 0;
        return compte && ZEBEditors::ZEBChooseChequier(*compte, atEntry, id, key, modifiers,
                                                       *ZEBEditorsComboPosition());
    };
    account.chooseDestination = [](ZEBCompte* compte, bool atEntry, ResID& id) {
        SInt16 key = 0;
        UInt16 modifiers = 0;
        return compte && ZEBEditors::ZEBChooseDestination(*compte, atEntry, id, key, modifiers,
                                                          *ZEBEditorsComboPosition());
    };
    ZEBSetChooseComptes(ZEBEditors::ZEBChooseComptes);
}

} // namespace

// Each editor adds its own install line below.
void ZEBInstallEditors()
{
    ZEBSyncInstallTickets();   // the receipt panel's tickets, through the group document
    InstallRecordDialogs();
    InstallListActionDialogs();
    ZEBGetCompteDialogs().openEvents = &ZEBOpenEventsDialog;
    ZEBOperationEntry::SetMaker([](ZEBCompteGroup* group, ZEBCompte& account, bool) {
        return std::unique_ptr<ZEBOperationEntry>(new ZEBCompteOperationDialog(group, account, true));
    });
    ZEBSsOperationEntry::SetMaker([](ZEBCompteGroup* group, ZEBCompte& account) {
        return std::unique_ptr<ZEBSsOperationEntry>(new ZEBCompteSsOperationDialog(group, account));
    });
    ZEBPlacementEmpruntSet::SetEditor(&ZEBEditPlacementEmprunt);
    ZEBGetCompteListDialogs().echelonnement = &ZEBEditEchelonnementDialog;
    ZEBGetRecordDialogs().editLibelleTelematique = &ZEBEditors::ZEBEditLibelleTelematique;
    ZEBGetCompteDialogs().editOperationAuto = &ZEBEditors::ZEBEditOperationAuto;
    ZEBGetCompteDialogs().editOpPredefinie = &ZEBEditors::ZEBEditOpPredefinie;
    ZEBGetRecordDialogs().editSousOpPredefinie = &ZEBEditors::ZEBEditSousOpPredefinie;
    ZEBGetRecordDialogs().editSimulation = &ZEBEditors::ZEBEditSimulation;
    // The selection mask editor: filters without list modes, saved selections renamed,
    // the masks of shown lists with the list modes.
    ZEBGetSelectionMaskDialog() = [](ZEBCompte* account, StringPtr name, ZEBSelectionMask& mask, SInt16 kind) {
        return account && ZEBEditors::ZEBEditCompteSelectionMask(*account, name, mask, kind == kZEBMaskKindSelection,
                                                                 kind == kZEBMaskKindList, true, false);
    };
    ZEBGetUserSelectionMaskEditor() = [](ZEBUserPreferences* group, StringPtr name, ZEBSelectionMask& mask,
                                         SInt16 kind) {
        return ZEBEditors::ZEBEditUserSelectionMask(group, name, mask, kind == kZEBMaskKindSelection,
                                                    kind == kZEBMaskKindList, true, false);
    };
    // The column mapping of text imports and of pastes with Option.
    CPImportDialog::SetRunner(&CPRunImportMappingDialog);
}
