#include "account/actions/ZEBCompteAddOperationsAction.h"
#include "core/CPIdArray.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/actions/ZEBCompteActionHooks.h"
#include "account/actions/ZEBOperationEntry.h"
#include "account/actions/ZEBOperationAttachments.h"
#include "core/CPNumberText.h"

void ZEBEnterSousOperations(ZEBCompteAction& action, UInt32 id)
{
    ZEBCompte& account = action.GetCompte();
    ZEBCompteGroup* group = account.GetGroup();
    std::unique_ptr<ZEBSsOperationEntry> dialog = ZEBSsOperationEntry::Make(group, account);
    if (!dialog)
        return;
    const SInt16 decimals = group ? group->GetDecimals() : 2;
    for (;;) {
        Operation op;
        account.GetOperation(id, op);
        SousOperation sop;
        SousOperation::InitFromOperation(sop, op);
        sop.montant = CPRoundToDecimals(decimals, double(op.montant) - double(op.montantSousOp));
        sop.montantTva = CPRoundToDecimals(decimals, double(op.montantTva) - double(op.montantTvaSousOp));
        if (!dialog->Run(ZEBEntryMode::kNew, op, sop))
            return;
        UInt32 sousId = 0;
        action.AddSousOperation(id, sop, sousId, true);
    }
}

ZEBCompteAddOperationsAction::ZEBCompteAddOperationsAction(ZEBCompte& account, bool securities)
    : ZEBCompteAction(408, 2, 408, 1, account), mSecurities(securities)
{
}

ZEBCompteAddOperationsAction::~ZEBCompteAddOperationsAction() = default;

bool ZEBCompteAddOperationsAction::Do()
{
    std::unique_ptr<ZEBOperationEntry> dialog =
        ZEBOperationEntry::Make(mAccount.GetGroup(), mAccount, mSecurities);
    if (!dialog)
        return false;
    CPResourceSet* predefined = mAccount.GetPredSsOps();
    ZEBCompteActionHooks& hooks = ZEBGetCompteActionHooks();
    ZEBOperationAttachments attachments;
    CPArray_T<ZEBTVAMultipleItem> vatLines;
    bool added = false;
    bool stop = false;
    do {
        Operation rec;
        Operation::InitForCompte(rec, mAccount, mSecurities);
        attachments.Clear();
        vatLines.RemoveAll();
        PString text;
        bool keepEditing = true;
        bool enterSousOperations = false;
        CPResID predefinedId = 0;
        UInt32 id = 0;
        if (!dialog->Run(ZEBEntryMode::kNew, 0, rec, keepEditing, enterSousOperations, predefinedId, attachments, 0,
                         vatLines, text, nullptr)) {
            stop = true;
            break;   // nothing added in this pass
        }
        AddOperation(rec, id);
        added = true;
        stop = false;
        while (keepEditing) {
            if (enterSousOperations) {
                ZEBEnterSousOperations(*this, id);
            } else if (predefined && predefinedId != 0 && predefined->Exists(predefinedId)) {
                CPIdArray list;   // ids are stored big-endian
                predefined->ReadArray(predefinedId, list);
                hooks.PostSousOperationsFromPredefined(mAccount, *this, id, list, true);
            }
            mAccount.GetOperation(id, rec);
            keepEditing = true;
            enterSousOperations = false;
            predefinedId = 0;
            if (!dialog->Run(ZEBEntryMode::kModify, id, rec, keepEditing, enterSousOperations, predefinedId,
                             attachments, 0, vatLines, text, nullptr)) {
                stop = true;
                break;
            }
            ModifyOperation(id, rec, true);
            stop = false;
        }
        // The operation as stored: a cancelled last run leaves no edit behind.
        mAccount.GetOperation(id, rec);
        if (attachments.any) {
            hooks.SaveAttachments(mAccount, rec.header.dataID, attachments);
            hooks.DeleteAttachmentTempFiles(mAccount, attachments);
        }
        if (hooks.PropagateTransfer(mAccount, id, rec, true, false, true, true))
            ModifyOperation(id, rec, true);
        vatLines.RemoveAll();
    } while (!stop);
    return added;
}
