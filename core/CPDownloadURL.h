// CPDownloadURL: one synchronous HTTP GET whose body goes into a handle.
//
// Only http:// and https:// addresses are fetched, and https:// with the peer's
// certificate and host name checked. What will be run as a script comes over https://
// alone, redirects included: an http:// address is refused for it. Transfers have
// time limits and a size limit; an HTTP error status brings no data.
#pragma once

#include <string>

#include "core/CPTypes.h"

// What the fetched bytes are for.
enum class CPDownloadPurpose : UInt8 {
    Data,     // read or shown: http:// or https://
    Script,   // run as a script: https:// only
};

constexpr long kCPDownloadConnectSeconds = 30;
constexpr long kCPDownloadTotalSeconds = 120;
constexpr UInt32 kCPDownloadMaxBytes = 32u << 20;

// Whether the address may be fetched for that purpose: the scheme (any case) and no
// blank or control character.
bool CPIsDownloadAllowed(ConstStr255Param address, CPDownloadPurpose purpose);

// Fetches the address (Mac Roman) and puts the body into *h (resized when *h is a
// handle, created when null). True when data came back; false otherwise, *h then
// untouched. A refused address is logged and fetches nothing.
bool CPDownloadURL(ConstStr255Param address, Handle* h, CPDownloadPurpose purpose = CPDownloadPurpose::Data);

// The transport behind CPDownloadURL, called only with an accepted address (UTF-8).
using CPURLFetcher = bool (*)(const std::string& url, CPDownloadPurpose purpose, std::string& body);
// Installs another transport (tests); null puts libcurl back. Returns the previous one.
CPURLFetcher CPSetURLFetcher(CPURLFetcher fetcher);
// The libcurl transport. Failures go to the log with the address's scheme and host.
bool CPCurlFetch(const std::string& url, CPDownloadPurpose purpose, std::string& body);
