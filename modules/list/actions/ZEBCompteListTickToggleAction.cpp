#include "modules/list/actions/ZEBCompteListTickToggleAction.h"

#include <cstring>

#include "modules/list/ZEBCompteList.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"

ZEBCompteListTickToggleAction::ZEBCompteListTickToggleAction(ZEBCompteList& list)
    : ZEBCompteListAction(409, 30, 409, 29, list)
{
}

ZEBCompteListTickToggleAction::~ZEBCompteListTickToggleAction() = default;

bool ZEBCompteListTickToggleAction::Do()
{
    return ZEBDoJournalled(*this, [&] {
        bool modified = false;
        ZEBForEachOperationRow(mAccount, mRows, [&](UInt32 id, const Operation& old) {
            ZEBCompteChangesGuard bracket(mAccount);
            const ZEBCompteListPrefs prefs = *mList.GetListPrefs();
            Operation op = old;
            if (old.status == kOpPointe) {
                op.status = kOpEngage;
                std::memset(op.releve, 0, sizeof(Releve));
            } else {
                ZEBReconcileByListPrefs(op, prefs);
            }
            if (!CheckCanModify(old, op, true))
                return true;
            ModifyOperation(id, op, true);
            modified = true;
            if (op.status == kOpPointe && prefs.pointageRemoveOp)
                mList.HideOperationRow(id);
            return true;
        });
        return modified;
    });
}
