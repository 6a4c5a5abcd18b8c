#include "core/CPDownloadURL.h"

#include <curl/curl.h>

#include <mutex>
#include <string_view>

#include "core/CPHandle.h"
#include "core/CPServices.h"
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
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kCPDownloadConnectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kCPDownloadTotalSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kCPDownloadMaxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) {
        std::string reason = sink.tooLarge ? "too large" : (error[0] ? error : curl_easy_strerror(code));
        CPLog("CPDownloadURL : " + reason + " (" + SiteOf(url) + ")");
        body.clear();
        return false;
    }
    return true;
}
