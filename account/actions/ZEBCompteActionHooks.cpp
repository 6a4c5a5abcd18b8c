#include "account/actions/ZEBCompteActionHooks.h"

#include "account/ZEBCompteAttachments.h"
#include "account/ZEBCompte.h"
#include "account/ZEBCompteTransfers.h"
#include "account/actions/ZEBCompteAction.h"

namespace {

ZEBCompteActionHooks gDefaultHooks;
ZEBCompteActionHooks* gHooks = nullptr;

} // namespace

ZEBCompteActionHooks::~ZEBCompteActionHooks() = default;

bool ZEBCompteActionHooks::SaveAttachments(ZEBCompte& account, DataID number,
                                           const ZEBOperationAttachments& attachments)
{
    return ZEBSaveAttachments(account, number, attachments);
}

void ZEBCompteActionHooks::DeleteAttachmentTempFiles(ZEBCompte&, const ZEBOperationAttachments& attachments)
{
    ZEBDeleteAttachmentTempFiles(attachments);
}

bool ZEBCompteActionHooks::LoadAttachments(ZEBCompte& account, DataID number, ZEBOperationAttachments& out)
{
    return ZEBLoadAttachments(account, number, out);
}

void ZEBCompteActionHooks::MoveAttachments(ZEBCompte& account, DataID from, DataID to)
{
    ZEBMoveAttachments(account, from, to);
}

bool ZEBCompteActionHooks::PropagateTransfer(ZEBCompte& account, UInt32 id, Operation& op, bool negate,
                                             bool convert, bool ask, bool mayOpen, ZEBCompteAction* action)
{
    return account.PropagateTransfer(id, op, negate, convert, ask, mayOpen, action);
}

void ZEBCompteActionHooks::DeleteTransferCounterpart(ZEBCompte& account, UInt32, const Operation& op, bool ask,
                                                     bool mayOpen, ZEBCompteAction* action)
{
    ZEBDeleteTransferCounterpart(account, op, ask, mayOpen, action);
}

bool ZEBCompteActionHooks::PostSousOperationsFromPredefined(ZEBCompte& account, ZEBCompteAction& adder, UInt32 id,
                                                            const CPArray_T<short>& list, bool parentInAction)
{
    bool added = false;
    for (UInt32 i = 1; i <= list.GetCount(); ++i) {
        Operation op;
        account.GetOperation(id, op);
        SousOperation sop;
        SousOperation::InitFromOperation(sop, op);
        if (!account.ApplyPredefinedSousOps(list.GetItem(i), op, sop))
            continue;
        UInt32 sousId = 0;
        adder.AddSousOperation(id, sop, sousId, parentInAction);
        added = true;
    }
    return added;
}

ZEBCompteActionHooks& ZEBGetCompteActionHooks() { return gHooks ? *gHooks : gDefaultHooks; }

void ZEBSetCompteActionHooks(ZEBCompteActionHooks* hooks) { gHooks = hooks; }
