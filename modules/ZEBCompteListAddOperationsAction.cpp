#include "modules/ZEBCompteListAddOperationsAction.h"

#include <cmath>

#include "account/actions/ZEBCompteActionHooks.h"
#include "account/actions/ZEBCompteAddOperationsAction.h"
#include "account/actions/ZEBCompteOperationDialog.h"
#include "account/actions/ZEBOperationAttachments.h"
#include "account/sets/ZEBComptePredSsOpsSet.h"
#include "account/sets/ZEBCompteTitresSet.h"
#include "core/CPAlerts.h"
#include "core/CPIdArray.h"
#include "modules/ZEBCompteListActionSupport.h"
#include "records/Titre.h"

void ZEBUpdateQuotes(Titre& titre, double price, bool purchase)
{
    double& same = purchase ? titre.coursAchat : titre.coursVente;
    double& other = purchase ? titre.coursVente : titre.coursAchat;
    const double oldSame = same;
    const double oldOther = other;
    if (ZEBIsZero(oldSame) || !ZEBDiffers(oldSame, oldOther))
        other = price;
    else
        other = price * oldOther / oldSame;
    same = price;
}

ZEBCompteListAddOperationsAction::ZEBCompteListAddOperationsAction(ZEBCompteList& list, bool securities,
                                                                   CPResID predefinedId)
    : ZEBCompteListAction(408, 2, 408, 1, list), mSecurities(securities), mPredefinedId(predefinedId)
{
}

ZEBCompteListAddOperationsAction::~ZEBCompteListAddOperationsAction() = default;

bool ZEBCompteListAddOperationsAction::Do()
{
    return ZEBDoJournalled(*this, [this] { return Steps(); });
}

bool ZEBCompteListAddOperationsAction::Steps()
{
    std::unique_ptr<ZEBCompteOperationDialog> dialog =
        ZEBCompteOperationDialog::Make(mAccount.GetGroup(), mAccount, mSecurities);
    if (!dialog)
        return false;
    ZEBComptePredSsOpsSet* predefined = mAccount.GetPredSsOps();
    ZEBCompteActionHooks& hooks = ZEBGetCompteActionHooks();
    ZEBOperationAttachments attachments;
    CPArray_T<ZEBTVAMultipleItem> vatLines;
    bool result = false;
    for (;;) {
        Operation rec;
        Operation::InitForCompte(rec, mAccount, mSecurities);
        attachments.Clear();
        vatLines.RemoveAll();
        PString text;
        bool keepEditing = true;
        bool enterSousOperations = false;
        CPResID chosen = mPredefinedId;
        bool accepted = false;
        for (;;) {
            keepEditing = true;
            enterSousOperations = false;
            if (!dialog->Run(ZEBEditMode::kNew, 0, rec, keepEditing, enterSousOperations, chosen, attachments, 0,
                             vatLines, text, nullptr))
                break;
            if (CheckCanAdd(rec, true)) {
                accepted = true;
                break;
            }
        }
        mPredefinedId = 0;
        if (!accepted)
            return result;
        UInt32 id = 0;
        AddOperation(rec, id);
        bool cancelled = false;
        while (keepEditing) {
            if (enterSousOperations) {
                ZEBEnterSousOperations(*this, id);
            } else if (predefined && chosen != 0 && predefined->Exists(chosen)) {
                CPIdArray list;
                predefined->ReadArray(chosen, list);
                hooks.PostSousOperationsFromPredefined(mAccount, *this, id, list, true);
            }
            mAccount.GetOperation(id, rec);
            keepEditing = true;
            enterSousOperations = false;
            chosen = 0;
            if (!dialog->Run(ZEBEditMode::kModify, id, rec, keepEditing, enterSousOperations, chosen, attachments, 0,
                             vatLines, text, nullptr)) {
                cancelled = true;
                break;
            }
            ModifyOperation(id, rec, true);
        }
        mAccount.GetOperation(id, rec);
        if (attachments.any) {
            hooks.SaveAttachments(mAccount, rec.header.dataID, attachments);
            hooks.DeleteAttachmentTempFiles(mAccount, attachments);
        }
        if (hooks.PropagateTransfer(mAccount, id, rec, true, false, true, true))
            ModifyOperation(id, rec, true);
        OfferLiquidity(id, rec);
        result = true;
        if (rec.isATitre)
            OfferQuoteUpdate(rec);
        if (cancelled)
            return result;
    }
}

void ZEBCompteListAddOperationsAction::OfferLiquidity(UInt32, Operation& op)
{
    if (!op.isATitre || op.virementId != 0 || !mAccount.HasNonSecuritiesOperation())
        return;
    if (!CPAskYesNoFromList(353, 85))
        return;
    Operation cash = op;
    PString label(op.libelle);
    label += PString(437, 9);
    ZEBSetLabel(cash.libelle, label);
    cash.isATitre = 0;
    cash.titre = 0;
    cash.quantity = 0;
    cash.montant = -double(op.montant);
    cash.montantTva = -double(op.montantTva);
    cash.sousOpsNbr = 0;
    cash.montantSousOp = 0;
    cash.montantTvaSousOp = 0;
    cash.note = 0;
    cash.pj = 0;
    UInt32 cashId = 0;
    AddOperation(cash, cashId);
    op.isATitre = 0;   // the quotes are left alone
}

void ZEBCompteListAddOperationsAction::OfferQuoteUpdate(const Operation& op)
{
    ZEBCompteTitresSet* titres = mAccount.GetTitres();
    if (!titres || op.titre == 0 || !titres->Exists(op.titre) || ZEBIsZero(op.quantity))
        return;
    Titre titre;
    titres->InitRecord(op.titre, titre);
    titres->ReadRecord(op.titre, titre);
    const double price = std::fabs(double(op.montant) / double(op.quantity));
    const bool purchase = op.montant > 0;
    if (!purchase && !(op.montant < 0))
        return;
    if (!ZEBDiffers(price, purchase ? titre.coursAchat : titre.coursVente))
        return;
    Str255 name = {};
    titres->GetName(op.titre, name);
    PString question(353, 86);
    CPReplacePlaceholders(question, name);
    if (!CPAskYesNo(question))
        return;
    ZEBUpdateQuotes(titre, price, purchase);
    titres->WriteRecord(op.titre, titre);
}
