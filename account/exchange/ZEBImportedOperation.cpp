#include "account/exchange/ZEBImportedOperation.h"

#include "account/ZEBCompte.h"
#include "account/actions/ZEBCompteAction.h"
#include "account/exchange/ZEBCompteSmallNotes.h"

void ZEBAddImportedOperation(ZEBCompte& account, ZEBImportedOperation& imported, ZEBCompteAction* journal)
{
    UInt32 id = 0;
    if (journal)
        journal->AddOperation(imported.op, id);
    else
        account.AddOperation(imported.op, id, false);
    ZEBAddSmallNote(account, id, 0, imported.note);
    // A transfer read from the file (a QIF's "[account]") gets its counterpart there.
    if (journal && imported.op.virementId != 0) {
        Operation op;
        account.GetOperation(id, op);
        if (journal->PropagateTransfer(id, op, true, false, false, true))
            journal->ModifyOperation(id, op, true);
    }
    for (ZEBImportedOperation::Part& part : imported.parts) {
        UInt32 sousId = 0;
        if (journal)
            journal->AddSousOperation(id, part.sop, sousId, true);
        else
            account.AddSousOperation(id, part.sop, sousId);
        ZEBAddSmallNote(account, id, sousId, part.note);
    }
}
