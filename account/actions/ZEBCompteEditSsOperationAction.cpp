#include "account/actions/ZEBCompteEditSsOperationAction.h"

#include "account/ZEBCompte.h"
#include "account/actions/ZEBOperationEntry.h"

ZEBCompteEditSsOperationAction::ZEBCompteEditSsOperationAction(ZEBCompte& account, UInt32 operationId,
                                                               UInt32 sousOperationId)
    : ZEBCompteAction(408, 8, 408, 7, account), mOperationId(operationId), mSousOperationId(sousOperationId)
{
}

ZEBCompteEditSsOperationAction::~ZEBCompteEditSsOperationAction() = default;

bool ZEBCompteEditSsOperationAction::Do()
{
    std::unique_ptr<ZEBSsOperationEntry> dialog =
        ZEBSsOperationEntry::Make(mAccount.GetGroup(), mAccount);
    if (!dialog)
        return false;
    Operation op;
    mAccount.GetOperation(mOperationId, op);
    SousOperation sop;
    mAccount.GetSousOperation(mSousOperationId, sop);
    if (!dialog->Run(ZEBEntryMode::kModify, op, sop))
        return false;
    ModifySousOperation(mOperationId, sop, mSousOperationId, false);
    return true;
}
