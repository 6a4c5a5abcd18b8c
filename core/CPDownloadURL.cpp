#include "core/CPDownloadURL.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <string_view>

#include "core/CPHandle.h"
#include "core/CPServices.h"
#include "core/CPTransfer.h"
#include "core/text/PString.h"

namespace {

CPURLFetcher gFetcher = &CPCurlFetch;

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// The scheme and host of an address, for the log (paths and queries may hold keys).
std::string SiteOf(const std::string& url)
{
    size_t scheme = url.find("://");
    size_t end = scheme == std::string::npos ? std::string::npos : url.find_first_of("/?#", scheme + 3);
    std::string site = url.substr(0, end);
    size_t at = site.rfind('@');   // no user or password either
    if (at != std::string::npos && scheme != std::string::npos && at > scheme)
        site.erase(scheme + 3, at - scheme - 2);
    return site;
}

// The wait's text for a transfer to that address.
PString WaitText(const std::string& url)
{
    const std::string site = SiteOf(url);
    const size_t scheme = site.find("://");
    return CPTransferWaitText(scheme == std::string::npos ? site : site.substr(scheme + 3));
}

// The rules of every transfer: the schemes allowed, the peer and its host name checked,
// the time limits and the size cap.
void SetTransferRules(CURL* curl, const std::string& url, const char* protocols, long connectSeconds,
                      long totalSeconds)
{
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, totalSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kCPDownloadMaxBytes));
}

struct Sink {
    std::string* body;
    bool tooLarge = false;
};

size_t Receive(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    if (sink->body->size() + n > kCPDownloadMaxBytes) {
        sink->tooLarge = true;
        return 0;   // ends the transfer
    }
    sink->body->append(data, n);
    return n;
}

} // namespace

bool CPIsDownloadAllowed(ConstStr255Param address, CPDownloadPurpose purpose)
{
    if (!address)
        return false;
    std::string_view text(reinterpret_cast<const char*>(address + 1), address[0]);
    for (unsigned char c : text)
        if (c <= ' ' || c == 0x7F)
            return false;
    if (StartsWithNoCase(text, "https://"))
        return text.size() > 8;
    if (StartsWithNoCase(text, "http://"))
        return purpose == CPDownloadPurpose::Data && text.size() > 7;
    return false;
}

bool CPDownloadURL(ConstStr255Param address, Handle* h, CPDownloadPurpose purpose)
{
    std::string url = StringWithPString(address);
    if (!CPIsDownloadAllowed(address, purpose)) {
        CPLog("CPDownloadURL : address refused (" + SiteOf(url) + ")" +
              (purpose == CPDownloadPurpose::Script ? ", a script comes over https:// only" : ""));
        return false;
    }
    std::string body;
    if (!gFetcher(url, purpose, body) || body.empty() || body.size() > kCPDownloadMaxBytes)
        return false;
    try {
        if (*h) {
            CPSetHandleSize(*h, UInt32(body.size()));
            BlockMoveData(body.data(), **h, UInt32(body.size()));
        } else {
            *h = CPNewHandleFromBytes(body.data(), UInt32(body.size()));
        }
    } catch (const CPException&) {
        return false;
    }
    return true;
}

CPURLFetcher CPSetURLFetcher(CPURLFetcher fetcher)
{
    CPURLFetcher previous = gFetcher;
    gFetcher = fetcher ? fetcher : &CPCurlFetch;
    return previous;
}

bool CPCurlFetch(const std::string& url, CPDownloadPurpose purpose, std::string& body)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    const char* protocols = purpose == CPDownloadPurpose::Script ? "https" : "http,https";
    Sink sink{&body};
    char error[CURL_ERROR_SIZE] = {};
    SetTransferRules(curl, url, protocols, kCPDownloadConnectSeconds, kCPDownloadTotalSeconds);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    bool cancelled = false;
    const CURLcode code = CURLcode(CPPerformTransfer(curl, WaitText(url), cancelled));
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) {
        const std::string reason = cancelled ? "cancelled"
                                             : sink.tooLarge ? "too large" : (error[0] ? error : curl_easy_strerror(code));
        CPLog("CPDownloadURL : " + reason + " (" + SiteOf(url) + ")");
        body.clear();
        return false;
    }
    return true;
}

// ---- Requests with a method, header fields and a body

namespace {

CPHttpTransport gTransport = &CPCurlExchange;

struct Exchange {
    CPHttpResponse* response;
    bool tooLarge = false;
};

size_t ReceiveBody(char* data, size_t size, size_t count, void* user)
{
    auto* x = static_cast<Exchange*>(user);
    const size_t n = size * count;
    if (x->response->body.size() + n > kCPDownloadMaxBytes) {
        x->tooLarge = true;
        return 0;
    }
    x->response->body.append(data, n);
    return n;
}

size_t ReceiveHeader(char* data, size_t size, size_t count, void* user)
{
    auto* x = static_cast<Exchange*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos && line.rfind("HTTP/", 0) != 0) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        x->response->fields.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return n;
}

bool SameNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The Location of a redirect resolved against the address that answered it.
std::string Resolve(const std::string& base, const std::string& location)
{
    CURLU* url = curl_url();
    std::string out;
    if (url && curl_url_set(url, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(url, CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        char* full = nullptr;
        if (curl_url_get(url, CURLUPART_URL, &full, 0) == CURLUE_OK && full) {
            out = full;
            curl_free(full);
        }
    }
    if (url)
        curl_url_cleanup(url);
    return out;
}

} // namespace

std::string CPHttpSiteOf(const std::string& url) { return SiteOf(url); }

bool CPIsHttpAddress(const std::string& url)
{
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F)
            return false;
    return (StartsWithNoCase(url, "https://") && url.size() > 8) ||
           (StartsWithNoCase(url, "http://") && url.size() > 7);
}

CPHttpTransport CPSetHttpTransport(CPHttpTransport transport)
{
    CPHttpTransport previous = gTransport;
    gTransport = transport ? transport : &CPCurlExchange;
    return previous;
}

bool CPCurlExchange(const CPHttpRequest& request, CPHttpResponse& response)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    Exchange x{&response, false};
    char error[CURL_ERROR_SIZE] = {};
    curl_slist* fields = nullptr;
    for (const auto& [name, value] : request.fields)
        fields = curl_slist_append(fields, (name + ": " + value).c_str());
    // No header that the caller did not ask for.
    fields = curl_slist_append(fields, "Accept:");
    fields = curl_slist_append(fields, "Expect:");
    SetTransferRules(curl, request.url, "http,https", kCPHttpSeconds, kCPHttpSeconds);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, fields);
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &ReceiveBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &x);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &ReceiveHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &x);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    bool cancelled = false;
    const CURLcode code = CURLcode(CPPerformTransfer(curl, WaitText(request.url), cancelled));
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    curl_slist_free_all(fields);
    response.status = status;
    response.url = request.url;
    if (code != CURLE_OK) {
        const std::string reason = cancelled ? "cancelled"
                                             : x.tooLarge ? "too large" : (error[0] ? error : curl_easy_strerror(code));
        CPLog("CPHttpPerform : " + reason + " (" + SiteOf(request.url) + ")");
        response.body.clear();
        response.error = reason;
        return false;
    }
    return true;
}

bool CPPostURL(ConstStr255Param address, const std::string& body, const CPHttpFields& fields, std::string* answer)
{
    const std::string url = StringWithPString(address);
    if (!CPIsDownloadAllowed(address, CPDownloadPurpose::Script)) {
        CPLog("CPPostURL : address refused (" + SiteOf(url) + "), a post goes over https:// only");
        return false;
    }
    CPHttpRequest request;
    request.method = "POST";
    request.url = url;
    request.fields = fields;
    request.fields.emplace_back("Content-Length", std::to_string(body.size()));
    request.body = body;
    CPHttpResponse response;
    if (!gTransport(request, response)) {
        CPLog("CPPostURL : no answer from " + SiteOf(url));
        return false;
    }
    if (response.status < 200 || response.status > 299) {
        CPLog("CPPostURL : status " + std::to_string(response.status) + " from " + SiteOf(url));
        return false;
    }
    if (answer)
        *answer = std::move(response.body);
    return true;
}

bool CPHttpPerform(const CPHttpRequest& request, CPHttpResponse& response)
{
    response = CPHttpResponse();
    CPHttpRequest current = request;
    for (int hop = 0; hop <= kCPHttpMaxRedirects; ++hop) {
        if (!CPIsHttpAddress(current.url)) {
            CPLog("CPHttpPerform : address refused (" + SiteOf(current.url) + ")");
            response.error = "address refused";
            return false;
        }
        CPHttpRequest sent = current;
        if (sent.method == "POST")
            sent.fields.emplace_back("Content-Length", std::to_string(sent.body.size()));
        if (current.cookiesFor) {
            const std::string cookies = current.cookiesFor(current.url);
            if (!cookies.empty())
                sent.fields.emplace_back("Cookie", cookies);
        }
        CPHttpResponse one;
        if (!gTransport(sent, one)) {
            response.error = one.error;
            return false;
        }
        std::string location;
        for (const auto& [name, value] : one.fields) {
            if (SameNoCase(name, "Set-Cookie") && current.cookieSet)
                current.cookieSet(current.url, value);
            if (SameNoCase(name, "Location"))
                location = value;
            response.fields.emplace_back(name, value);
        }
        response.status = one.status;
        response.url = current.url;
        response.sent.clear();
        for (const auto& field : sent.fields)
            response.sent.push_back(field);
        const bool redirect = one.status == 301 || one.status == 302 || one.status == 303 || one.status == 307 ||
                              one.status == 308;
        if (!redirect || location.empty() || hop == kCPHttpMaxRedirects) {
            response.body = std::move(one.body);
            return true;
        }
        const std::string next = Resolve(current.url, location);
        if (next.empty()) {
            response.body = std::move(one.body);
            return true;
        }
        current.url = next;
        if (one.status == 303 || (current.method == "POST" && (one.status == 301 || one.status == 302))) {
            current.method = "GET";
            current.body.clear();
        }
    }
    return false;
}
