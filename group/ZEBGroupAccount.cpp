#include "group/ZEBGroupAccount.h"

#include "core/CPBroadcaster.h"
#include "core/CPFileOperations.h"

ZEBGroupAccount::~ZEBGroupAccount() = default;

CPBroadcaster* ZEBGroupAccount::GetAccountBroadcaster() { return dynamic_cast<CPBroadcaster*>(this); }

void ZEBGroupAccount::GetName(StringPtr out) const
{
    CPFileSpec file;
    GetFileSpec(file);
    CPGetFileName(file, out, false);
}

bool ZEBGroupAccount::SaveCopyAs(const CPFileSpec& file)
{
    CPFileSpec own, folder;
    GetFileSpec(own);
    if (!CPGetParentFolder(file, folder))
        return false;
    Str255 name = {};
    CPGetFileName(file, name, true);
    return CPCopyFile(own, folder, name);
}
