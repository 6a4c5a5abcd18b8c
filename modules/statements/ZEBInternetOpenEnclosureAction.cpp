#include "modules/statements/ZEBInternetOpenEnclosureAction.h"

#include "modules/list/actions/ZEBCompteListNoteActions.h"
#include "modules/statements/ZEBInternetShowEnclosureAction.h"

bool ZEBInternetOpenEnclosureAction::Do()
{
    for (const ZEBStdListData& row : GetSelectedRows()) {
        CPFileSpec file;
        if (ZEBRowEnclosure(mAccount, row, file, true))
            ZEBOpenFileSafely(file);
    }
    return false;
}
