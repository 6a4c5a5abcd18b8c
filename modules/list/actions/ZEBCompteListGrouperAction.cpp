#include "modules/list/actions/ZEBCompteListGrouperAction.h"

#include <vector>

#include "core/CPAlerts.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "modules/list/ZEBCompteListDialogs.h"
#include "modules/list/ZEBCompteListView.h"
#include "records/OperationOrdering.h"

ZEBCompteListGrouperAction::ZEBCompteListGrouperAction(ZEBCompteList& list)
    : ZEBCompteListAction(409, 39, 409, 38, list)
{
}

ZEBCompteListGrouperAction::~ZEBCompteListGrouperAction() = default;

bool ZEBCompteListGrouperAction::Do()
{
    std::vector<UInt32> ids;
    std::vector<Operation> ops;
    ZEBForEachOperationRow(mAccount, mRows, [&](UInt32 id, const Operation& op) {
        ids.push_back(id);
        ops.push_back(op);
        return true;
    });
    if (ids.empty())
        return false;
    CPResID mode = ops.front().mode;
    for (const Operation& op : ops)
        if (op.mode != mode)
            mode = 0;
    Operation proposed;
    Operation::Init(proposed);
    PString label(353, 50);
    CPDate date = CPGetCurrentDate();
    SInt16 withParts = 0;
    UInt32 partsId = 0;
    double total = 0, totalTva = 0;
    SInt32 months = 0;
    SInt16 reconciled = 0;
    for (size_t i = 0; i < ops.size(); ++i) {
        const Operation& op = ops[i];
        if (op.sousOpsNbr > 0) {
            label = op.libelle;
            mode = op.mode;
            date = op.date;
            ++withParts;
            partsId = ids[i];
        }
        total += op.montant;
        totalTva += op.montantTva;
        months += SInt32(YearOfOperationMonth(op.mois, op.date)) * 12 + op.mois;
        if (op.status == kOpPointe)
            ++reconciled;
    }
    if (reconciled != 0 && size_t(reconciled) != ops.size()) {
        CPAlertFromList(353, 49);
        return false;
    }
    if (!ZEBGroupOperationsDialog(mAccount, label, date, mode))
        return false;
    UInt32 groupId = 0;
    const bool done = ZEBDoJournalled(*this, [&] {
        ZEBCompteChangesGuard bracket(mAccount);
        CPDate estimate = 0;
        if (!mAccount.GetModeDate(date, mode, total >= 0 ? 1 : 0, estimate) || estimate == 0)
            estimate = date;
        bool newOne = withParts != 1;
        if (!newOne) {
            groupId = partsId;
            Operation op;
            mAccount.GetOperation(groupId, op);
            ZEBSetLabel(op.libelle, label);
            op.date = date;
            op.mode = mode;
            op.montant = total;
            op.montantTva = totalTva;
            if (op.status != kOpPointe)
                op.datePointe = estimate;
            ModifyOperation(groupId, op, false);
        } else {
            Operation op = proposed;
            Operation::InitForCompte(op, mAccount, false);
            ZEBSetLabel(op.libelle, label);
            op.date = date;
            op.mode = mode;
            op.montant = total;
            op.montantTva = totalTva;
            op.status = reconciled != 0 ? kOpPointe : kOpEngage;
            op.mois = CPMonth((months / SInt32(ops.size()) - 1) % 12 + 1);
            op.datePointe = estimate;
            AddOperation(op, groupId);
        }
        for (UInt32 id : ids) {
            if (id == groupId)
                continue;
            Operation op;
            mAccount.GetOperation(id, op);
            ZEBAddPartsAsSousOperations(*this, groupId, op, PString(437, 13), newOne);
        }
        for (UInt32 id : ids)
            if (id != groupId)
                DeleteOperation(id);
        return true;
    });
    UInt32 row = 0;
    if (done && mList.GetView() && mList.FindRow(groupId, row))
        mList.GetView()->SelectOneLine(long(row) - 1);
    return done;
}
