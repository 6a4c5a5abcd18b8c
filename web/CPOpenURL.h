// CPOpenURL: an http or https address (Mac Roman) in the default browser, through the
// services; any other address is refused with a log line naming its scheme and host.
#pragma once

#include "core/text/PString.h"

bool CPOpenURL(ConstStr255Param address);
