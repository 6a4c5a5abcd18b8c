#include "modules/list/actions/ZEBCompteListDeleteAction.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/CPAlerts.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"

ZEBCompteListDeleteAction::ZEBCompteListDeleteAction(ZEBCompteList& list)
    : ZEBCompteListAction(406, 3, 406, 2, list)
{
}

ZEBCompteListDeleteAction::~ZEBCompteListDeleteAction() = default;

bool ZEBCompteListDeleteAction::Do()
{
    std::vector<ListDataItem> rows;
    for (UInt32 i = 1; i <= mRows.GetCount(); ++i)
        rows.push_back(mRows.GetItem(i));
    for (const ListDataItem& row : rows) {
        if (row.type != kListDataOperation)
            continue;
        Operation op;
        mAccount.GetOperation(row.data.op.op, op);
        if (op.status == kOpPointe) {
            CPAlertFromList(353, 52);
            return false;
        }
    }
    if (rows.empty() || !CPConfirm(PString(353, 53)))
        return false;
    return ZEBDoJournalled(*this, [&] {
        ZEBCompteChangesGuard bracket(mAccount);
        bool deleted = false;
        for (size_t i = 0; i < rows.size();) {
            if (rows[i].type != kListDataOperation) {
                ++i;
                continue;
            }
            const UInt32 id = rows[i].data.op.op;
            // The operation and the sub-operations chosen with it go together.
            std::optional<ZEBCompteWholeChange> whole;
            if (std::any_of(rows.begin() + long(i) + 1, rows.end(), [id](const ListDataItem& row) {
                    return row.type == kListDataSousOperation && row.data.sousOp.op == id;
                }))
                whole.emplace(mAccount);
            for (size_t j = i + 1; j < rows.size();) {
                if (rows[j].type == kListDataSousOperation && rows[j].data.sousOp.op == id) {
                    DeleteSousOperation(id, rows[j].data.sousOp.sousOp, true);
                    deleted = true;
                    rows.erase(rows.begin() + long(j));
                } else {
                    ++j;
                }
            }
            Operation op;
            mAccount.GetOperation(id, op);
            if (!CheckCanDelete(op, true)) {
                ++i;
                continue;
            }
            // The remaining sub-operations, the transfer counterpart, then the operation.
            DeleteOperationAndCounterpart(id, op);
            deleted = true;
            rows.erase(rows.begin() + long(i));
        }
        for (const ListDataItem& row : rows) {
            if (row.type != kListDataSousOperation)
                continue;
            DeleteSousOperation(row.data.sousOp.op, row.data.sousOp.sousOp, false);
            deleted = true;
        }
        return deleted;
    });
}
