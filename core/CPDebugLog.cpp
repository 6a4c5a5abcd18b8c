#include "core/CPDebugLog.h"

#include "core/CPServices.h"

namespace {
bool gDebugLog = false;
}

bool CPDebugLogEnabled() { return gDebugLog; }

void CPSetDebugLogEnabled(bool enabled) { gDebugLog = enabled; }

void CPDebugLog(const std::string& line)
{
    if (gDebugLog)
        CPLog(line);
}
