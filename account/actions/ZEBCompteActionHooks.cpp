#include "account/actions/ZEBCompteActionHooks.h"

#include "account/ZEBCompteAttachments.h"
#include "account/ZEBCompte.h"
#include "account/ZEBCompteTransfers.h"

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
                                             bool convert, bool ask, bool mayOpen)
{
    return account.PropagateTransfer(id, op, negate, convert, ask, mayOpen);
}

void ZEBCompteActionHooks::DeleteTransferCounterpart(ZEBCompte& account, UInt32, const Operation& op, bool ask,
                                                     bool mayOpen)
{
    ZEBDeleteTransferCounterpart(account, op, ask, mayOpen);
}

bool ZEBCompteActionHooks::PostSousOperationsFromPredefined(ZEBCompte&, ZEBCompteAction&, UInt32,
                                                            const CPArray_T<short>&, bool)
{
    return false;
}

ZEBCompteActionHooks& ZEBGetCompteActionHooks() { return gHooks ? *gHooks : gDefaultHooks; }

void ZEBSetCompteActionHooks(ZEBCompteActionHooks* hooks) { gHooks = hooks; }
