#include "modules/list/actions/ZEBCompteListEchelonnementAction.h"

#include "core/CPAlerts.h"
#include "core/collections/CPBroadcastArray_T.h"
#include "core/text/CPNumberText.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "records/TimeUnit.h"

ZEBCompteListEchelonnementAction::ZEBCompteListEchelonnementAction(ZEBCompteList& list)
    : ZEBCompteListAction(409, 49, 409, 48, list)
{
    mParams.firstDate = CPGetCurrentDate();
    mParams.periodCount = 1;
    mParams.periodUnit = kTimeMonths;
    mParams.count = 12;
}

ZEBCompteListEchelonnementAction::~ZEBCompteListEchelonnementAction() = default;

bool ZEBCompteListEchelonnementAction::Do()
{
    CPStackArrayLoad batch(mList.GetRows());
    if (mRows.GetCount() == 0)
        return false;
    const ListDataItem row = mRows.GetItem(1);
    if (row.type != kListDataOperation)
        return false;
    mOperationId = row.data.op.op;
    mAccount.GetOperation(mOperationId, mOperation);
    if (mOperation.status == kOpPointe || mOperation.fictive || mOperation.isATitre ||
        ZEBIsZero(mOperation.montant)) {
        CPAlertFromList(437, 17);
        return false;
    }
    ZEBEcheancesParams params = mParams;
    if (!ZEBEditEchelonnement(mAccount, params) || params.count < 1)
        return false;
    mParams = params;
    return Split();
}

bool ZEBCompteListEchelonnementAction::Split()
{
    mSteps = std::make_unique<ZEBCompteAction>(0, 0, 0, 0, mAccount);
    Operation op;
    mAccount.GetOperation(mOperationId, op);
    const double part = CPRoundToDecimals(ZEBGroupDecimals(mAccount), double(op.montant) / mParams.count);
    return ZEBDoJournalled(*mSteps, [&] {
        UInt32 splitting = mOperationId;
        CPDate date = mParams.firstDate;
        for (SInt16 i = 2; i <= mParams.count; ++i) {
            UInt32 newId = 0;
            if (!mSteps->AddAcompte(splitting, 0, mOperation.libelle, i, mParams.count, part, &newId))
                return false;
            Operation next;
            mAccount.GetOperation(newId, next);
            next.date = date;
            mSteps->ModifyOperation(newId, next, false);
            splitting = newId;
            date = AddTimeUnits(date, mParams.periodCount, TimeUnit(mParams.periodUnit));
        }
        return true;
    });
}

bool ZEBCompteListEchelonnementAction::Undo()
{
    if (mSteps)
        mSteps->Undo();
    return ZEBCompteListAction::Undo();
}

bool ZEBCompteListEchelonnementAction::Redo() { return Split(); }
