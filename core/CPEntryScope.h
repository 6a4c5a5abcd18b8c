// CPEntryScope: a call into the framework from outside it (an event, a timer, an action
// of the platform) under way. What such a call takes out of use while something on its
// stack may still run in it (a page the main window replaced, with its module and views)
// is released once the outermost call has returned, never inside it.
//
//   CPEntryScope entry;   // the bridge's guard holds one around every entry
//   CPEntryScope::ReleaseAfter([page = std::move(page)]() mutable { page.reset(); });
#pragma once

#include <functional>

class CPEntryScope {
public:
    CPEntryScope();
    ~CPEntryScope();
    CPEntryScope(const CPEntryScope&) = delete;
    CPEntryScope& operator=(const CPEntryScope&) = delete;

    // Whether a call is under way.
    static bool IsActive();
    // Outside any call, release runs at once; inside, when the outermost call ends, in
    // the order given (what a release leaves in turn goes with them). A release that
    // throws is logged, and the others still run.
    static void ReleaseAfter(std::function<void()> release);
    // The releases waiting (for tests).
    static size_t CountWaiting();
};
