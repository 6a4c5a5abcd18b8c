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
    for (ZEBImportedOperation::Part& part : imported.parts) {
        UInt32 sousId = 0;
        if (journal)
            journal->AddSousOperation(id, part.sop, sousId, true);
        else
            account.AddSousOperation(id, part.sop, sousId);
        ZEBAddSmallNote(account, id, sousId, part.note);
    }
}
