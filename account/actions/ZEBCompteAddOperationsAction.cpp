#include "account/actions/ZEBCompteAddOperationsAction.h"
#include "core/collections/CPIdArray.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/actions/ZEBCompteActionHooks.h"
#include "account/actions/ZEBOperationEntry.h"
#include "account/actions/ZEBOperationAttachments.h"
#include "core/text/CPNumberText.h"

bool ZEBEnterSousOperations(ZEBCompteAction& action, UInt32 id, bool parentInAction, CPResID firstPredefinedId)
{
    ZEBCompte& account = action.GetCompte();
    ZEBCompteGroup* group = account.GetGroup();
    std::unique_ptr<ZEBSsOperationEntry> dialog = ZEBSsOperationEntry::Make(group, account);
    if (!dialog)
        return false;
    const SInt16 decimals = group ? group->GetDecimals() : 2;
    bool added = false;
    for (CPResID predefinedId = firstPredefinedId;; predefinedId = 0) {
        Operation op;
        account.GetOperation(id, op);
        SousOperation sop;
        SousOperation::InitFromOperation(sop, op);
        sop.montant = CPRoundToDecimals(decimals, double(op.montant) - double(op.montantSousOp));
        sop.montantTva = CPRoundToDecimals(decimals, double(op.montantTva) - double(op.montantTvaSousOp));
        if (!dialog->Run(ZEBEntryMode::kNew, op, sop, predefinedId))
            return added;
        UInt32 sousId = 0;
        action.AddSousOperation(id, sop, sousId, parentInAction);
        added = true;
        // Entered on its own: shown done once the dialog asks for the next.
        if (!parentInAction)
            action.Settle();
    }
}

ZEBCompteAddOperationsAction::ZEBCompteAddOperationsAction(ZEBCompte& account, bool securities)
    : ZEBCompteAction(408, 2, 408, 1, account), mSecurities(securities)
{
}

ZEBCompteAddOperationsAction::~ZEBCompteAddOperationsAction() = default;

bool ZEBCompteAddOperationsAction::Do() { return ZEBEnterNewOperations(*this, mSecurities, 0, nullptr); }

bool ZEBEnterNewOperations(ZEBCompteAction& action, bool securities, CPResID predefinedId,
                           const std::function<void(UInt32 id, Operation& op)>& afterEach)
{
    ZEBCompte& account = action.GetCompte();
    std::unique_ptr<ZEBOperationEntry> dialog =
        ZEBOperationEntry::Make(account.GetGroup(), account, securities);
    if (!dialog)
        return false;
    ZEBOperationAttachments attachments;
    CPArray_T<ZEBTVAMultipleItem> vatLines;
    bool added = false;
    for (;;) {
        Operation rec;
        Operation::InitForCompte(rec, account, securities);
        attachments.Clear();
        vatLines.RemoveAll();
        PString text;
        bool keepEditing = true;
        bool enterSousOperations = false;
        CPResID chosen = predefinedId;
        bool accepted = false;
        for (;;) {
            keepEditing = true;
            enterSousOperations = false;
            if (!dialog->Run(ZEBEntryMode::kNew, 0, rec, keepEditing, enterSousOperations, chosen, attachments, 0,
                             vatLines, text, nullptr))
                break;
            if (action.CheckCanAdd(rec, true)) {
                accepted = true;
                break;
            }
        }
        predefinedId = 0;
        if (!accepted)
            return added;   // nothing added in this pass
        bool cancelled = false;
        auto enter = [&] {
            UInt32 id = 0;
            action.AddOperation(rec, id);
            cancelled = !ZEBCompleteNewOperation(action, *dialog, id, rec, keepEditing, enterSousOperations, chosen,
                                                 attachments, vatLines, text);
            if (afterEach)
                afterEach(id, rec);
        };
        // A transfer goes in with its counterpart, or not at all.
        if (rec.virementId != 0)
            action.DoWhole(enter);
        else
            enter();
        added = true;
        // Shown done: a failure of the next one takes back that one only.
        action.Settle();
        if (cancelled)
            return added;
    }
}

bool ZEBCompleteNewOperation(ZEBCompteAction& action, ZEBOperationEntry& dialog, UInt32 id, Operation& rec,
                             bool keepEditing, bool enterSousOperations, CPResID chosen,
                             ZEBOperationAttachments& attachments, CPArray_T<ZEBTVAMultipleItem>& vatLines,
                             PString& text)
{
    ZEBCompte& account = action.GetCompte();
    CPResourceSet* predefined = account.GetPredSsOps();
    ZEBCompteActionHooks& hooks = ZEBGetCompteActionHooks();
    bool cancelled = false;
    while (keepEditing) {
        if (enterSousOperations) {
            ZEBEnterSousOperations(action, id);
        } else if (predefined && chosen != 0 && predefined->Exists(chosen)) {
            CPIdArray list;   // ids are stored big-endian
            predefined->ReadArray(chosen, list);
            hooks.PostSousOperationsFromPredefined(account, action, id, list, true);
        }
        account.GetOperation(id, rec);
        keepEditing = true;
        enterSousOperations = false;
        chosen = 0;
        if (!dialog.Run(ZEBEntryMode::kModify, id, rec, keepEditing, enterSousOperations, chosen, attachments, 0,
                        vatLines, text, nullptr)) {
            cancelled = true;
            break;
        }
        action.ModifyOperation(id, rec, true);
    }
    // The operation as stored: a cancelled last run leaves no edit behind.
    account.GetOperation(id, rec);
    if (attachments.any) {
        hooks.SaveAttachments(account, rec.header.dataID, attachments);
        hooks.DeleteAttachmentTempFiles(account, attachments);
    }
    if (action.PropagateTransfer(id, rec, true, false, true, true))
        action.ModifyOperation(id, rec, true);
    return !cancelled;
}
