// The group's name as the reports' titles show it: its name, else its file name
// without the extension.
#pragma once

#include "core/text/PString.h"

class ZEBUserPreferences;

void ZEBReportGroupName(ZEBUserPreferences& group, StringPtr out);
