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
