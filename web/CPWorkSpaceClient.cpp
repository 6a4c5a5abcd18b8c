#include "web/CPWorkSpaceClient.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "core/CPDebugLog.h"
#include "core/CPDownloadURL.h"
#include "core/CPHandle.h"
#include "core/CPServices.h"

namespace {

const char* const kNotConfigured = "Le service web n'est pas configuré.";
const char* const kBadReply = "Mauvaise réponse du serveur de licences.";
const char* const kKeyHeader = "X-Morvel-Workspace-Api-Key";

PString FromUTF8(const std::string& utf8)
{
    PString out;
    StringToPString(utf8, out.Data());
    return out;
}

std::string Host(const std::string& url)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return std::string();
    std::string host = url.substr(scheme + 3, url.find_first_of("/?#", scheme + 3) - scheme - 3);
    if (size_t at = host.rfind('@'); at != std::string::npos)
        host.erase(0, at + 1);
    if (!host.empty() && host[0] == '[')
        return host.substr(0, host.find(']') + 1);
    return host.substr(0, host.find(':'));
}

// A key travels over https, or to this machine.
bool MayCarryKey(const std::string& url)
{
    if (url.rfind("https://", 0) == 0)
        return true;
    const std::string host = Host(url);
    return url.rfind("http://", 0) == 0 &&
           (host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0);
}

std::string FirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

std::string PrettyHostName()
{
    std::ifstream in("/etc/machine-info");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_HOSTNAME=", 0) == 0) {
            std::string value = line.substr(16);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            if (!value.empty())
                return value;
        }
    }
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) == 0)
        return name;
    return std::string();
}

}  // namespace

bool CPCallWorkSpaceWithData(const std::string& base, const std::string& service, const std::string& action,
                             bool keyInHeader, const std::string& key, const std::string* body,
                             nlohmann::json* reply, PString& error)
{
    if (base.empty() || key.empty()) {
        error = FromUTF8(kNotConfigured);
        return false;
    }
    CPHttpRequest request;
    request.method = "POST";
    request.url = base + "/api/" + service + "/" + action + "/";
    if (!keyInHeader)
        request.url += "?key=" + key;
    if (!CPIsHttpAddress(request.url) || !MayCarryKey(request.url)) {
        CPLog("CPCallWorkSpaceWithData : address refused (" + CPHttpSiteOf(request.url) + ")");
        return false;
    }
    if (keyInHeader)
        request.fields.emplace_back(kKeyHeader, key);
    if (body)
        request.body = *body;
    CPHttpResponse response;
    if (!CPHttpPerform(request, response)) {
        CPLog("CPCallWorkSpaceWithData error : " + response.error + " (" + CPHttpSiteOf(request.url) + ")");
        error = FromUTF8(response.error);
        return false;
    }
    CPDebugLog("Response : " + response.body);
    if (!reply)
        return true;
    if (!CPParseWorkSpaceReply(response.body, *reply, error)) {
        CPLog("CPCallWorkSpaceWithData : unreadable reply (" + CPHttpSiteOf(request.url) + ")");
        return false;
    }
    return true;
}

bool CPCallWorkSpaceWithDictionary(const std::string& base, const std::string& service, const std::string& action,
                                   bool keyInHeader, const std::string& key, const nlohmann::json& dictionary,
                                   nlohmann::json& reply, PString& error)
{
    std::string body;
    try {
        body = dictionary.dump();
    } catch (const nlohmann::json::exception& e) {
        CPLog("CPCallWorkSpaceWithDictionary error : " + std::string(e.what()));
        error = FromUTF8(e.what());
        return false;
    }
    return CPCallWorkSpaceWithData(base, service, action, keyInHeader, key, &body, &reply, error);
}

bool CPCallWorkSpaceWithHandle(const std::string& base, const std::string& service, const std::string& action,
                               bool keyInHeader, const std::string& key, Handle body, nlohmann::json& reply,
                               PString& error)
{
    const std::string bytes = body ? std::string(*body, CPGetHandleSize(body)) : std::string();
    return CPCallWorkSpaceWithData(base, service, action, keyInHeader, key, body ? &bytes : nullptr, &reply, error);
}

bool CPParseWorkSpaceReply(const std::string& body, nlohmann::json& reply, PString& error)
{
    try {
        reply = nlohmann::json::parse(body);
    } catch (const nlohmann::json::exception& e) {
        error = FromUTF8(e.what());
        return false;
    }
    if (!reply.is_object()) {
        error = FromUTF8(kBadReply);
        return false;
    }
    return true;
}

namespace {

bool IsText(const nlohmann::json& object, const char* name, const char* value)
{
    auto it = object.find(name);
    return it != object.end() && it->is_string() && it->get_ref<const std::string&>() == value;
}

void TakeText(const nlohmann::json& object, const char* name, PString& out)
{
    auto it = object.find(name);
    if (it != object.end() && it->is_string())
        out = FromUTF8(it->get<std::string>());
}

}  // namespace

bool CPReadUpdateReply(const nlohmann::json& reply, bool& hasUpdate, PString& message, PString& link, PString& error)
{
    if (!reply.is_object())
        return true;
    if (IsText(reply, "status", "error")) {
        TakeText(reply, "message", error);
        return false;
    }
    auto data = reply.find("data");
    if (IsText(reply, "status", "success") && data != reply.end() && data->is_object()) {
        auto flag = data->find("has_update");
        if (flag != data->end() && flag->is_boolean())
            hasUpdate = flag->get<bool>();
        else if (flag != data->end() && flag->is_number())
            hasUpdate = flag->get<double>() != 0;
        TakeText(*data, "message", message);
        TakeText(*data, "link", link);
    }
    return true;
}

bool CPReadQuoteReply(const nlohmann::json& reply, double& price, PString& name, PString& url, PString& error)
{
    if (reply.is_object() && IsText(reply, "status", "success")) {
        price = 0;
        auto data = reply.find("data");
        if (data != reply.end() && data->is_object()) {
            auto value = data->find("price");
            if (value != data->end() && value->is_number()) {
                price = value->get<double>();
            } else if (value != data->end() && value->is_string()) {
                const std::string text = value->get<std::string>();
                char* end = nullptr;
                const double parsed = std::strtod(text.c_str(), &end);
                if (end && end != text.c_str())
                    price = parsed;
            }
            TakeText(*data, "name", name);
            TakeText(*data, "url", url);
        }
        return true;
    }
    if (reply.is_object() && IsText(reply, "result", "error")) {
        error = PString();
        TakeText(reply, "error", error);
    } else {
        error = FromUTF8(kBadReply);
    }
    return false;
}

nlohmann::json CPWorkSpaceUpdateRequest(ConstStr255Param software)
{
    const std::string version = CPGetServices().BundleVersion();
    return nlohmann::json{
        {"software", StringWithPString(software)},
        {"version", version},
        {"device_type", "desktop"},
        {"device_os", "Linux"},
        {"device_manufacturer", FirstLine("/sys/class/dmi/id/sys_vendor")},
        {"device_name", PrettyHostName()},
        {"device_uid", version},
    };
}

bool CPWorkSpaceCheckUpdate(const CPWorkSpaceSettings& settings, ConstStr255Param software, bool& hasUpdate,
                            PString& message, PString& link, PString& error)
{
    CPLog("Check Updates.");
    nlohmann::json reply;
    if (!CPCallWorkSpaceWithDictionary(settings.base, "zeb_licence", "check_update", true, settings.updateKey,
                                       CPWorkSpaceUpdateRequest(software), reply, error))
        return false;
    return CPReadUpdateReply(reply, hasUpdate, message, link, error);
}

bool CPWorkSpaceStockExchangeValue(const CPWorkSpaceSettings& settings, ConstStr255Param name, ConstStr255Param isin,
                                   double& price, PString& outName, PString& url, PString& error)
{
    nlohmann::json reply;
    const nlohmann::json request{{"name", StringWithPString(name)}, {"isin", StringWithPString(isin)}};
    if (!CPCallWorkSpaceWithDictionary(settings.base, "zeb_data", "stock_exchange_value", false, settings.quoteKey,
                                       request, reply, error))
        return false;
    return CPReadQuoteReply(reply, price, outName, url, error);
}

namespace {
// The data of a successful reply of a phone call; null otherwise (error set).
const nlohmann::json* PhoneCall(const CPWorkSpaceSettings& settings, const char* action, const nlohmann::json& request,
                                nlohmann::json& reply, PString& error)
{
    if (!CPCallWorkSpaceWithDictionary(settings.base, "zeb_data", action, false, settings.quoteKey, request, reply,
                                       error))
        return nullptr;
    auto data = reply.find("data");
    if (!reply.is_object() || !IsText(reply, "status", "success") || data == reply.end() || !data->is_object()) {
        error = PString();
        if (reply.is_object())
            TakeText(reply, "message", error);
        if (error.IsEmpty())
            error = FromUTF8(kBadReply);
        return nullptr;
    }
    return &*data;
}
} // namespace

bool CPWorkSpacePhoneBalancesService(const CPWorkSpaceSettings& settings, ConstStr255Param key, PString& address,
                                     PString& bodyTemplate, PString& error)
{
    nlohmann::json reply;
    const nlohmann::json* data = PhoneCall(settings, "iPhoneSoldesHTTP", {{"key", StringWithPString(key)}}, reply, error);
    if (!data)
        return false;
    PString url, text;
    TakeText(*data, "url", url);
    TakeText(*data, "template", text);
    if (url.IsEmpty() || text.IsEmpty())
        return false;
    address = url;
    bodyTemplate = text;
    return true;
}

bool CPWorkSpaceCheckPhoneKey(const CPWorkSpaceSettings& settings, ConstStr255Param key, PString& error)
{
    nlohmann::json reply;
    const nlohmann::json* data = PhoneCall(settings, "iPhoneSoldesKEY", {{"key", StringWithPString(key)}}, reply, error);
    return data && IsText(*data, "answer", "ACK");
}

bool CPWorkSpaceNewPhoneKey(const CPWorkSpaceSettings& settings, PString& key, PString& error)
{
    nlohmann::json reply;
    const nlohmann::json* data = PhoneCall(settings, "iPhoneSoldesNewKEY", nlohmann::json::object(), reply, error);
    if (!data)
        return false;
    PString text;
    TakeText(*data, "key", text);
    if (text.IsEmpty())
        return false;
    key = text;
    return true;
}
