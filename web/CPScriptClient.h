// What the three script clients share: the local copy of a script in a cache folder and
// one guarded run of a client over the chosen location.
//
// A cached copy is fresh while its modification date plus the maximum age is not before
// now; it is replaced (whole, atomically) only by a non-empty download, so a failed or
// empty answer leaves the older copy in use. Every client runs as a script from the web.
#pragma once

#include <functional>

#include "core/files/CPDocLocation.h"
#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"

class CPWebAccess;
class CPWebBrowser;
class CPStream;

// The location to run the named script from: the cache folder when it holds a copy
// (refreshed first when stale), else the location itself.
CPDocLocation CPRefreshScriptCache(const CPDocLocation& location, ConstStr255Param name, const CPFileSpec* cache,
                                   SInt64 maxAgeSeconds);

// Runs the named script with the client: browser, trace and date variables set, then
// prepare (the input variables), then the run. False on any exception, whose message
// (a CPException's) goes to message when given.
bool CPRunScriptClient(CPWebAccess& client, ConstStr255Param name, CPWebBrowser* browser, CPStream* trace,
                       const std::function<void()>& prepare, PString* message);

// The value of a CALLBACK pair as the clients read it: with two characters or more,
// every character but the last that is not a letter, a digit, a blank, ',', '.' or '/'
// removed; then the blanks around it.
PString CPCleanCallbackValue(ConstStr255Param value);
// Keeps the characters of a value that pass; then the blanks around it go.
PString CPKeepCharacters(ConstStr255Param value, const char* extra, bool letters);
// A number read with the user's separators, or with '.' as the decimal point.
bool CPReadScriptNumber(ConstStr255Param text, double& value);
