#include "modules/list/actions/ZEBCompteListPredefinirAction.h"

#include <cmath>

#include "account/sets/ZEBCompteOpPredsSet.h"
#include "account/sets/ZEBCompteSsOpPredsSet.h"
#include "core/CPAlerts.h"
#include "core/text/CPNumberText.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"

ZEBCompteListPredefinirAction::ZEBCompteListPredefinirAction(ZEBCompteList& list)
    : ZEBCompteAction(409, 35, 409, 34, list.GetCompte()), mList(list)
{
    OpPredefinie::Init(mOperation, 0);
    SousOpPredefinie::Init(mSousOperation);
}

ZEBCompteListPredefinirAction::~ZEBCompteListPredefinirAction() = default;

CPResourceSet* ZEBCompteListPredefinirAction::Set() const
{
    if (mKind == kListDataOperation)
        return mAccount.GetOpPreds();
    return mAccount.GetSsOpPreds();
}

bool ZEBCompteListPredefinirAction::Do()
{
    UInt32 rowIndex = 0;
    if (!mList.GetFirstSelectedRow(rowIndex))
        return false;
    const ListDataItem row = mList.GetRow(rowIndex);
    const SInt16 decimals = ZEBGroupDecimals(mAccount);
    const bool thousands = ZEBGroupThousands(mAccount);
    if (row.type == kListDataOperation) {
        ZEBCompteOpPredsSet* set = mAccount.GetOpPreds();
        Operation op;
        mAccount.GetOperation(row.data.op.op, op);
        mName = op.libelle;
        if (!set || !CPAskTextFromList(353, 44, mName) || mName.IsEmpty())
            return false;
        const bool ask = CPAskYesNoFromList(353, 45);
        CPCopyPString(op.libelle, mOperation.libelle);
        mOperation.debCred = op.montant >= 0 ? 1 : 0;
        mOperation.askForMontant = ask ? 1 : 0;
        CPNumberToString(mOperation.montant, decimals, thousands, std::fabs(double(op.montant)));
        mOperation.fictive = 0;
        mOperation.tva = op.tva;
        mOperation.askForDate = 1;
        mOperation.date = op.date;
        mOperation.status = op.status == kOpPointe ? kOpEngage : op.status;
        mOperation.mode = op.mode;
        mOperation.categorie = op.categorie;
        mOperation.tiers = op.tiers;
        mOperation.affaire = op.affaire;
        mOperation.affectation = op.affectation;
        mOperation.mois = kDefaultMonthCurrent;
        mOperation.sousOpsID = 0;
        mKind = kListDataOperation;
        mId = ZEBAddAndEditRecord(*set, mName, mOperation);
        return true;
    }
    if (row.type == kListDataSousOperation) {
        ZEBCompteSsOpPredsSet* set = mAccount.GetSsOpPreds();
        SousOperation sop;
        mAccount.GetSousOperation(row.data.sousOp.sousOp, sop);
        mName = sop.libelle;
        if (!set || !CPAskTextFromList(353, 47, mName) || mName.IsEmpty())
            return false;
        const bool ask = CPAskYesNoFromList(353, 48);
        CPCopyPString(sop.libelle, mSousOperation.libelle);
        mSousOperation.debCred = sop.montant >= 0 ? 1 : 0;
        mSousOperation.askForMontant = ask ? 1 : 0;
        CPNumberToString(mSousOperation.montant, decimals, thousands, std::fabs(double(sop.montant)));
        mSousOperation.tva = sop.tva;
        mSousOperation.opCategorie = 0;
        mSousOperation.categorie = sop.categorie;
        mSousOperation.mois = sop.mois;
        mSousOperation.tiers = sop.tiers;
        mSousOperation.affaire = sop.affaire;
        mSousOperation.affectation = sop.affectation;
        mSousOperation.opAffectation = 0;
        mKind = kListDataSousOperation;
        mId = ZEBAddAndEditRecord(*set, mName, mSousOperation);
        return true;
    }
    return false;
}

bool ZEBCompteListPredefinirAction::Undo()
{
    return ZEBRemoveAddedRecord(Set(), mId);
}

bool ZEBCompteListPredefinirAction::Redo()
{
    if (mKind == kListDataOperation)
        mId = ZEBAddRecord(*mAccount.GetOpPreds(), mName, mOperation);
    else
        mId = ZEBAddRecord(*mAccount.GetSsOpPreds(), mName, mSousOperation);
    return true;
}
