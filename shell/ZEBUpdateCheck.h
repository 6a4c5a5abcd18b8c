// ZEBUpdateCheck: the check of a new version over the maker's web service. The service's
// address and key are the preferences "ZEBWorkSpaceURL" and "ZEBWorkSpaceUpdateKey"
// (empty: the check is not configured). A silent check runs only while the Internet is
// reachable and shows only an update that carries a message; an interactive one also
// shows the message when there is no update, and the error text when it fails.
#pragma once

#include "core/text/PString.h"
#include "web/CPWorkSpaceClient.h"

class CPPreferences;

class ZEBUpdateCheck {
public:
    // The service's settings from the preferences.
    static CPWorkSpaceSettings Settings(CPPreferences& preferences);
    // True when the service answered.
    static bool Run(const CPWorkSpaceSettings& settings, ConstStr255Param productCode, bool silent);
};
