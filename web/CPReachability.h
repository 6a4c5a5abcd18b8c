// Whether the Internet or a host can be reached, through the services.
#pragma once

#include "core/text/PString.h"

// True with state 3 (online), 2 (a connection to set up first) or 1 (not reachable);
// false when the platform gives no answer.
bool CPGetInternetReachability(SInt16& state);
bool CPIsInternetReachable();
bool CPIsHostReachable(ConstStr255Param host);
