#include "modules/statements/ZEBInternetShowNoteAction.h"

#include "modules/list/actions/ZEBCompteListNoteActions.h"

bool ZEBInternetShowNoteAction::Do()
{
    for (const ZEBStdListData& row : GetSelectedRows()) {
        if (row.kind == 1)
            ZEBShowNoteWindow(mAccount, UInt32(row.operationId), 0);
        else if (row.kind == 2)
            ZEBShowNoteWindow(mAccount, UInt32(row.operationId), UInt32(row.sousOperationId));
    }
    return false;
}
