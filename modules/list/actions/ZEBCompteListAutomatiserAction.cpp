#include "modules/list/actions/ZEBCompteListAutomatiserAction.h"

#include <cmath>

#include "account/sets/ZEBCompteOpAutosSet.h"
#include "core/CPAlerts.h"
#include "core/text/CPNumberText.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "records/TimeUnit.h"

ZEBCompteListAutomatiserAction::ZEBCompteListAutomatiserAction(ZEBCompteList& list)
    : ZEBCompteAction(409, 37, 409, 36, list.GetCompte()), mList(list)
{
    OperationAuto::Init(mRecord, 0);
}

ZEBCompteListAutomatiserAction::~ZEBCompteListAutomatiserAction() = default;

bool ZEBCompteListAutomatiserAction::Do()
{
    UInt32 rowIndex = 0;
    if (!mList.GetFirstSelectedRow(rowIndex))
        return false;
    const ListDataItem row = mList.GetRow(rowIndex);
    ZEBCompteOpAutosSet* set = mAccount.GetOpAutos();
    if (row.type != kListDataOperation || !set)
        return false;
    Operation op;
    mAccount.GetOperation(row.data.op.op, op);
    mName = op.libelle;
    if (!CPAskTextFromList(353, 46, mName) || mName.IsEmpty())
        return false;
    mRecord.next = AddTimeUnits(op.date, 1, kTimeMonths);
    mRecord.periode = 1;
    mRecord.periodeUnit = kTimeMonths;
    mRecord.createBefore = 1;
    mRecord.before = 2;
    mRecord.beforeUnit = kTimeWeeks;
    CPCopyPString(op.libelle, mRecord.libelle);
    mRecord.debCred = op.montant >= 0 ? 1 : 0;
    CPNumberToString(mRecord.montant, ZEBGroupDecimals(mAccount), ZEBGroupThousands(mAccount),
                     std::fabs(double(op.montant)));
    mRecord.tva = op.tva;
    mRecord.mode = op.mode;
    mRecord.categorie = op.categorie;
    mRecord.affectation = op.affectation;
    mRecord.tiers = op.tiers;
    mRecord.affaire = op.affaire;
    mRecord.mois = kDefaultMonthCurrent;
    mId = ZEBAddAndEditRecord(*set, mName, mRecord);
    return true;
}

bool ZEBCompteListAutomatiserAction::Undo()
{
    return ZEBRemoveAddedRecord(mAccount.GetOpAutos(), mId);
}

bool ZEBCompteListAutomatiserAction::Redo()
{
    mId = ZEBAddRecord(*mAccount.GetOpAutos(), mName, mRecord);
    return true;
}
