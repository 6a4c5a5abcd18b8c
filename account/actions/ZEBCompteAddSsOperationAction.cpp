#include "account/actions/ZEBCompteAddSsOperationAction.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/actions/ZEBOperationEntry.h"
#include "core/text/CPNumberText.h"

ZEBCompteAddSsOperationAction::ZEBCompteAddSsOperationAction(ZEBCompte& account, UInt32 operationId)
    : ZEBCompteAction(408, 4, 408, 3, account), mOperationId(operationId)
{
}

ZEBCompteAddSsOperationAction::~ZEBCompteAddSsOperationAction() = default;

bool ZEBCompteAddSsOperationAction::Do()
{
    Operation op;
    mAccount.GetOperation(mOperationId, op);
    bool added = false;
    for (;;) {
        std::unique_ptr<ZEBSsOperationEntry> dialog =
            ZEBSsOperationEntry::Make(mAccount.GetGroup(), mAccount);
        if (!dialog)
            break;
        mAccount.GetOperation(mOperationId, op);
        SousOperation sop;
        SousOperation::InitFromOperation(sop, op);
        sop.montant = Round(double(op.montant) - double(op.montantSousOp));
        sop.montantTva = Round(double(op.montantTva) - double(op.montantTvaSousOp));
        if (!dialog->Run(ZEBEntryMode::kNew, op, sop))
            break;
        UInt32 sousId = 0;
        AddSousOperation(mOperationId, sop, sousId, false);
        added = true;
    }
    return added;
}
