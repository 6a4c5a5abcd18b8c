#include "group/ZEBGroupAccount.h"

#include "core/CPBroadcaster.h"

ZEBGroupAccount::~ZEBGroupAccount() = default;

CPBroadcaster* ZEBGroupAccount::GetAccountBroadcaster() { return dynamic_cast<CPBroadcaster*>(this); }
