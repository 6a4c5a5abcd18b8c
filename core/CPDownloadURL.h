// CPDownloadURL: one synchronous HTTP GET whose body goes into a handle.
//
// Only http:// and https:// addresses are fetched, and https:// with the peer's
// certificate and host name checked. What will be run as a script comes over https://
// alone, redirects included: an http:// address is refused for it. Transfers have
// time limits and a size limit; an HTTP error status brings no data.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// ---- Requests with a method, header fields and a body

constexpr long kCPHttpSeconds = 60;
constexpr int kCPHttpMaxRedirects = 10;

using CPHttpFields = std::vector<std::pair<std::string, std::string>>;

struct CPHttpRequest {
    std::string method = "GET";   // "GET" or "POST"
    std::string url;              // http:// or https://, UTF-8
    CPHttpFields fields;          // sent as they stand
    std::string body;             // POST
    // Asked before each request of a redirect chain: the Cookie header's value for
    // that address (empty: none sent). Told every Set-Cookie value with the address
    // that answered it.
    std::function<std::string(const std::string& url)> cookiesFor;
    std::function<void(const std::string& url, const std::string& setCookie)> cookieSet;
};

struct CPHttpResponse {
    long status = 0;
    std::string url;              // the final address
    CPHttpFields fields;          // every response's, redirects' included, in order
    CPHttpFields sent;            // the header fields of the last request sent
    std::string body;
    std::string error;            // the transport's reason when no response came back
};

// One exchange, no redirect followed: true when a response came back (any status).
using CPHttpTransport = bool (*)(const CPHttpRequest& request, CPHttpResponse& response);
// Installs another transport (tests); null puts libcurl back. Returns the previous one.
CPHttpTransport CPSetHttpTransport(CPHttpTransport transport);
// The libcurl exchange: http and https only, peer and host always checked, 60 s, the
// 32 MiB cap. It runs as a network wait (the user sees it and may cancel it). Failures
// go to the log with the scheme and host only.
bool CPCurlExchange(const CPHttpRequest& request, CPHttpResponse& response);

// The request, its redirects followed (at most ten, to http or https addresses; a 303,
// and a 301 or 302 after a POST, go on as a GET without a body), the Cookie header
// asked again for every address. True when a final response came back.
bool CPHttpPerform(const CPHttpRequest& request, CPHttpResponse& response);
// One POST of body to an https:// address (Mac Roman), the given header fields and its
// Content-Length sent, no redirect followed (the body never goes anywhere else), the
// peer and host checked. True when a 2xx answer came back; its body into *answer when
// given. A refused address or a failure is logged with the scheme and host only.
bool CPPostURL(ConstStr255Param address, const std::string& body, const CPHttpFields& fields,
               std::string* answer = nullptr);

// Whether an address may be asked: http or https, no blank or control character.
bool CPIsHttpAddress(const std::string& url);
// The scheme and host of an address, for log lines.
std::string CPHttpSiteOf(const std::string& url);
