// The debug log: diagnostic lines that may carry the user's data (labels, amounts,
// dates of operations). They reach the system log only while the debug log is switched
// on, which it is not by default.
#pragma once

#include <string>

bool CPDebugLogEnabled();
void CPSetDebugLogEnabled(bool enabled);
// The line goes to the services' log when the debug log is on; otherwise nothing.
void CPDebugLog(const std::string& line);

// Switches the debug log on or off for the life of a scope.
class CPDebugLogScope {
public:
    explicit CPDebugLogScope(bool enabled) : mPrevious(CPDebugLogEnabled()) { CPSetDebugLogEnabled(enabled); }
    ~CPDebugLogScope() { CPSetDebugLogEnabled(mPrevious); }
    CPDebugLogScope(const CPDebugLogScope&) = delete;
    CPDebugLogScope& operator=(const CPDebugLogScope&) = delete;

private:
    bool mPrevious;
};
