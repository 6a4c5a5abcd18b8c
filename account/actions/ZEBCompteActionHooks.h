// What the account actions need of an account beyond its store: attachments files,
// transfers to other accounts and predefined sub-operations. The defaults call
// the account's own operations; tests replace them through ZEBSetCompteActionHooks.
#pragma once

#include "core/collections/CPArray_T.h"
#include "records/Operation.h"

class ZEBCompte;
class ZEBCompteAction;
struct ZEBOperationAttachments;

class ZEBCompteActionHooks {
public:
    virtual ~ZEBCompteActionHooks();

    // Copies the attachments into the account's folder under the operation number.
    virtual bool SaveAttachments(ZEBCompte& account, DataID number, const ZEBOperationAttachments& attachments);
    // Deletes the temporary copies the record points to.
    virtual void DeleteAttachmentTempFiles(ZEBCompte& account, const ZEBOperationAttachments& attachments);
    // Fills the record from the folder; answers whether a picture or a sound is there.
    virtual bool LoadAttachments(ZEBCompte& account, DataID number, ZEBOperationAttachments& out);
    // The attachments kept under one operation number now belong to another number
    // (an operation deleted and added again by undo or redo is numbered anew).
    virtual void MoveAttachments(ZEBCompte& account, DataID from, DataID to);

    // Creates or updates the counterpart of a transfer; true when the operation was
    // changed and must be written again. What they change in the other account goes
    // into the action's journal, to be undone and redone with it.
    virtual bool PropagateTransfer(ZEBCompte& account, UInt32 id, Operation& op, bool negate, bool convert,
                                   bool ask, bool mayOpen, ZEBCompteAction* action);
    virtual void DeleteTransferCounterpart(ZEBCompte& account, UInt32 id, const Operation& op, bool ask,
                                           bool mayOpen, ZEBCompteAction* action);
    // One sub-operation per predefined sub-operation id, each handed to the adder's
    // AddSousOperation with the flag; true when one was added.
    virtual bool PostSousOperationsFromPredefined(ZEBCompte& account, ZEBCompteAction& adder, UInt32 id,
                                                  const CPArray_T<short>& list, bool parentInAction);
};

// The hooks in force (the defaults until others are set).
ZEBCompteActionHooks& ZEBGetCompteActionHooks();
// Not owned; null restores the defaults.
void ZEBSetCompteActionHooks(ZEBCompteActionHooks* hooks);
