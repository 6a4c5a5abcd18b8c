#include "account/actions/ZEBCompteActionHooks.h"

namespace {

ZEBCompteActionHooks gDefaultHooks;
ZEBCompteActionHooks* gHooks = nullptr;

} // namespace

ZEBCompteActionHooks::~ZEBCompteActionHooks() = default;

bool ZEBCompteActionHooks::SaveAttachments(ZEBCompte&, DataID, const ZEBOperationAttachments&) { return false; }

void ZEBCompteActionHooks::DeleteAttachmentTempFiles(ZEBCompte&, const ZEBOperationAttachments&) {}

bool ZEBCompteActionHooks::LoadAttachments(ZEBCompte&, DataID, ZEBOperationAttachments&) { return false; }

void ZEBCompteActionHooks::MoveAttachments(ZEBCompte&, DataID, DataID) {}

bool ZEBCompteActionHooks::PropagateTransfer(ZEBCompte&, UInt32, Operation&, bool, bool, bool, bool)
{
    return false;
}

void ZEBCompteActionHooks::DeleteTransferCounterpart(ZEBCompte&, UInt32, const Operation&, bool, bool) {}

bool ZEBCompteActionHooks::PostSousOperationsFromPredefined(ZEBCompte&, ZEBCompteAction&, UInt32,
                                                            const CPArray_T<short>&, bool)
{
    return false;
}

ZEBCompteActionHooks& ZEBGetCompteActionHooks() { return gHooks ? *gHooks : gDefaultHooks; }

void ZEBSetCompteActionHooks(ZEBCompteActionHooks* hooks) { gHooks = hooks; }
