#include "modules/statements/ZEBInternetShowEnclosureAction.h"

#include "account/ZEBCompteAttachments.h"
#include "core/files/CPFileOperations.h"

bool ZEBRowEnclosure(ZEBCompte& account, const ZEBStdListData& row, CPFileSpec& out, bool interactive)
{
    if (row.kind == 1)
        return ZEBOperationHasEnclosure(account, UInt32(row.operationId)) &&
               ZEBResolveOperationEnclosure(account, UInt32(row.operationId), out, interactive);
    if (row.kind == 2)
        return ZEBSousOperationHasEnclosure(account, UInt32(row.sousOperationId)) &&
               ZEBResolveSousOperationEnclosure(account, UInt32(row.sousOperationId), out, interactive);
    return false;
}

bool ZEBInternetShowEnclosureAction::Do()
{
    for (const ZEBStdListData& row : GetSelectedRows()) {
        CPFileSpec file;
        if (ZEBRowEnclosure(mAccount, row, file, false))
            CPRevealInFinder(file);
    }
    return false;
}
