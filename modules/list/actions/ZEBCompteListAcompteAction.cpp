#include "modules/list/actions/ZEBCompteListAcompteAction.h"

#include "core/CPAlerts.h"
#include "core/collections/CPBroadcastArray_T.h"
#include "core/text/CPNumberText.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"

ZEBCompteListAcompteAction::ZEBCompteListAcompteAction(ZEBCompteList& list)
    : ZEBCompteListAction(409, 47, 409, 46, list)
{
}

ZEBCompteListAcompteAction::~ZEBCompteListAcompteAction() = default;

bool ZEBCompteListAcompteAction::Do()
{
    CPStackArrayLoad batch(mList.GetRows());
    if (mRows.GetCount() == 0)
        return false;
    const ListDataItem row = mRows.GetItem(1);
    Operation op;
    if (row.type == kListDataOperation)
        mAccount.GetOperation(row.data.op.op, op);
    if (row.type != kListDataOperation || op.status == kOpPointe || op.fictive || op.isATitre ||
        ZEBIsZero(op.montant)) {
        CPAlertFromList(437, 17);
        return false;
    }
    PString answer = CPNumberToString(ZEBGroupDecimals(mAccount), ZEBGroupThousands(mAccount), 0);
    if (!CPAskTextFromList(437, 16, answer))
        return false;
    double amount = 0;
    if (!CPStringToNumber(answer, amount) || ZEBIsZero(amount)) {
        CPAlertFromList(258, 11);
        return false;
    }
    return ZEBDoJournalled(*this, [&] { return AddAcompte(row.data.op.op, 0, nullptr, 0, 0, amount, nullptr); });
}
