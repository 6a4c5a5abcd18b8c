// CocoaGuard: the one guard of every entry from Qt into the framework (events, signals,
// timers, actions). It runs the call, logs any exception that escapes it and never lets
// one cross Qt's event loop; the window stays usable. The call is an entry scope: what it
// takes out of use (a page replaced under its own click) goes once the outermost
// entry has returned.
//
//   CocoaGuard("mousePressEvent", [&] { view->HandleClick(...); });
//   bool handled = CocoaGuard("keyPressEvent", [&] { return view->HandleKey(c, m); }, false);
#pragma once

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "core/CPEntryScope.h"

// Logs the exception being handled (inside a catch block), naming where it was caught.
void CocoaLogCurrentException(const char* where);

template <class F>
void CocoaGuard(const char* where, F&& body)
{
    CPEntryScope entry;
    try {
        std::forward<F>(body)();
    } catch (...) {
        CocoaLogCurrentException(where);
    }
}

// The body's answer, or fallback when it threw.
template <class F, class R>
R CocoaGuard(const char* where, F&& body, R fallback)
{
    CPEntryScope entry;
    try {
        return std::forward<F>(body)();
    } catch (...) {
        CocoaLogCurrentException(where);
        return fallback;
    }
}
