#include "account/actions/ZEBCompteEditOperationAction.h"
#include "core/collections/CPIdArray.h"

#include "account/ZEBCompte.h"
#include "account/actions/ZEBCompteActionHooks.h"
#include "account/actions/ZEBCompteAddOperationsAction.h"
#include "account/actions/ZEBOperationEntry.h"
#include "account/actions/ZEBOperationAttachments.h"

ZEBCompteEditOperationAction::ZEBCompteEditOperationAction(ZEBCompte& account, UInt32 operationId,
                                                           SInt16* navigation)
    : ZEBCompteAction(408, 6, 408, 5, account), mOperationId(operationId), mNavigation(navigation)
{
}

ZEBCompteEditOperationAction::~ZEBCompteEditOperationAction() = default;

bool ZEBCompteEditOperationAction::Do()
{
    Operation before;
    mAccount.GetOperation(mOperationId, before);
    std::unique_ptr<ZEBOperationEntry> dialog =
        ZEBOperationEntry::Make(mAccount.GetGroup(), mAccount, before.isATitre != 0);
    if (!dialog)
        return false;
    CPResourceSet* predefined = mAccount.GetPredSsOps();
    ZEBCompteActionHooks& hooks = ZEBGetCompteActionHooks();
    Operation edited = before;
    ZEBOperationAttachments attachments;
    hooks.LoadAttachments(mAccount, edited.header.dataID, attachments);
    CPArray_T<ZEBTVAMultipleItem> vatLines;
    PString text;
    auto edit = [&] {
        bool unchanged = true;
        for (;;) {
            bool keepEditing = true;
            bool enterSousOperations = false;
            CPResID predefinedId = 0;
            if (!dialog->Run(ZEBEntryMode::kModify, mOperationId, edited, keepEditing, enterSousOperations,
                             predefinedId, attachments, 0, vatLines, text, mNavigation))
                break;
            if (!CheckCanModify(before, edited, true))
                continue;   // the refusal was shown; the same record again
            ModifyOperation(mOperationId, edited, true);
            if (!keepEditing) {
                unchanged = false;
                break;
            }
            if (enterSousOperations) {
                ZEBEnterSousOperations(*this, mOperationId);
            } else if (predefined && predefinedId != 0 && predefined->Exists(predefinedId)) {
                CPIdArray list;   // ids are stored big-endian
                predefined->ReadArray(predefinedId, list);
                hooks.PostSousOperationsFromPredefined(mAccount, *this, mOperationId, list, false);
            }
            mAccount.GetOperation(mOperationId, edited);
            unchanged = false;
        }
        if (unchanged)
            return false;
        // The operation as stored: a cancelled last run leaves no edit behind.
        mAccount.GetOperation(mOperationId, edited);
        if (PropagateTransfer(mOperationId, edited, true, false, true, true))
            ModifyOperation(mOperationId, edited, true);
        return true;
    };
    if (before.virementId == 0)
        return edit();
    // A transfer's new state goes in with its counterpart's, or not at all.
    bool done = false;
    DoWhole([&] { done = edit(); });
    return done;
}
