// ZEBCompteAddOperationsAction: new operations entered one after the other in the
// operation dialog until it is cancelled, with their sub-operations; one undoable
// action for them all ("Annuler Nouvelles opérations").
#pragma once

#include <functional>

#include "account/actions/ZEBCompteAction.h"
#include "account/actions/ZEBOperationEntry.h"

class ZEBCompteAddOperationsAction : public ZEBCompteAction {
public:
    ZEBCompteAddOperationsAction(ZEBCompte& account, bool securities);
    ~ZEBCompteAddOperationsAction() override;

    // True when at least one operation was added.
    bool Do() override;

private:
    Boolean mSecurities;
};

// The sub-operation dialog run again and again on new sub-operations of the
// operation, each preset to what its sub-operations do not cover yet (the first from
// the predefined sub-operation when given), and added with the parent flag, until the
// dialog is cancelled. True when one was added.
bool ZEBEnterSousOperations(ZEBCompteAction& action, UInt32 id, bool parentInAction = true,
                            CPResID firstPredefinedId = 0);

// The entry of new operations one after the other until the dialog is cancelled: each
// one the account accepts (a refusal is shown and the dialog runs again on it) is
// added through the action's journal with its sub-operations, its attachments and its
// transfer counterpart, then handed to afterEach (which may journal more). The first
// dialog starts from the predefined operation when given. True when one was added.
bool ZEBEnterNewOperations(ZEBCompteAction& action, bool securities, CPResID predefinedId,
                           const std::function<void(UInt32 id, Operation& op)>& afterEach);

// The rest of a new operation added from a run of the dialog: its sub-operations (or
// the predefined ones) while the dialog asks, the dialog again on it in edit mode, its
// attachments and its transfer counterpart, rec ending as stored. False when the last
// edit was cancelled.
bool ZEBCompleteNewOperation(ZEBCompteAction& action, ZEBOperationEntry& dialog, UInt32 id, Operation& rec,
                             bool keepEditing, bool enterSousOperations, CPResID chosen,
                             ZEBOperationAttachments& attachments, CPArray_T<ZEBTVAMultipleItem>& vatLines,
                             PString& text);
