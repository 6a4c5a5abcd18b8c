#include "modules/list/actions/ZEBCompteListAddOperationsAction.h"

#include <cmath>

#include "account/actions/ZEBCompteAddOperationsAction.h"
#include "account/sets/ZEBCompteTitresSet.h"
#include "core/CPAlerts.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "records/Titre.h"

void ZEBUpdateQuotes(Titre& titre, double price, bool purchase)
{
    // The quotes are packed doubles: read and written by value.
    const double oldSame = purchase ? double(titre.coursAchat) : double(titre.coursVente);
    const double oldOther = purchase ? double(titre.coursVente) : double(titre.coursAchat);
    const double other = ZEBIsZero(oldSame) || !ZEBDiffers(oldSame, oldOther) ? price : price * oldOther / oldSame;
    titre.coursAchat = purchase ? price : other;
    titre.coursVente = purchase ? other : price;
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
    return ZEBEnterNewOperations(*this, mSecurities, mPredefinedId, [this](UInt32 id, Operation& op) {
        OfferLiquidity(id, op);
        if (op.isATitre)
            OfferQuoteUpdate(op);
    });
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
    if (!ZEBDiffers(price, purchase ? double(titre.coursAchat) : titre.coursVente))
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
