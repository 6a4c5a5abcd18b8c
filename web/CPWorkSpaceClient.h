// The client of the maker's web service: one JSON POST per call to
// "<base>/api/<service>/<action>/", the application key in a header (update check) or
// after "?key=" (security quotes). The base address and the keys are deployment
// settings handed in by the caller; without them a call answers false with "Le service
// web n'est pas configuré.". The key goes over https only (or to this machine).
//
// Log lines name the scheme and host alone; a reply's text goes to the debug log only.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/CPTypes.h"
#include "core/text/PString.h"

struct CPWorkSpaceSettings {
    std::string base;        // "https://host", no trailing '/'
    std::string updateKey;   // sent in the header of the update check
    std::string quoteKey;    // sent in the query of the quote lookup
};

// The preference names of the three settings.
inline constexpr const char* kCPWorkSpaceURLPref = "ZEBWorkSpaceURL";
inline constexpr const char* kCPWorkSpaceUpdateKeyPref = "ZEBWorkSpaceUpdateKey";
inline constexpr const char* kCPWorkSpaceQuoteKeyPref = "ZEBWorkSpaceQuoteKey";

// One call. body may be null (nothing sent); reply may be null (the body is not read).
// True when a reply came back and, when asked, parsed as a JSON object.
bool CPCallWorkSpaceWithData(const std::string& base, const std::string& service, const std::string& action,
                             bool keyInHeader, const std::string& key, const std::string* body,
                             nlohmann::json* reply, PString& error);
bool CPCallWorkSpaceWithDictionary(const std::string& base, const std::string& service, const std::string& action,
                                   bool keyInHeader, const std::string& key, const nlohmann::json& dictionary,
                                   nlohmann::json& reply, PString& error);
bool CPCallWorkSpaceWithHandle(const std::string& base, const std::string& service, const std::string& action,
                               bool keyInHeader, const std::string& key, Handle body, nlohmann::json& reply,
                               PString& error);

// The reply's text as a JSON object; false with the reader's message.
bool CPParseWorkSpaceReply(const std::string& body, nlohmann::json& reply, PString& error);
// The two clients' readers of a parsed reply.
bool CPReadUpdateReply(const nlohmann::json& reply, bool& hasUpdate, PString& message, PString& link, PString& error);
bool CPReadQuoteReply(const nlohmann::json& reply, double& price, PString& name, PString& url, PString& error);

// The request fields of the update check for this machine.
nlohmann::json CPWorkSpaceUpdateRequest(ConstStr255Param software);

bool CPWorkSpaceCheckUpdate(const CPWorkSpaceSettings& settings, ConstStr255Param software, bool& hasUpdate,
                            PString& message, PString& link, PString& error);
bool CPWorkSpaceStockExchangeValue(const CPWorkSpaceSettings& settings, ConstStr255Param name, ConstStr255Param isin,
                                   double& price, PString& outName, PString& url, PString& error);

// The phone balances service ("zeb_data", the key of the quotes in the query; the phone
// key in the request's "key"): the upload address and body template of a phone key
// ("iPhoneSoldesHTTP": data "url" and "template", both needed), whether the service
// acknowledges a key ("iPhoneSoldesKEY": data "answer" is "ACK"), and a new key
// ("iPhoneSoldesNewKEY": data "key", not empty).
bool CPWorkSpacePhoneBalancesService(const CPWorkSpaceSettings& settings, ConstStr255Param key, PString& address,
                                     PString& bodyTemplate, PString& error);
bool CPWorkSpaceCheckPhoneKey(const CPWorkSpaceSettings& settings, ConstStr255Param key, PString& error);
bool CPWorkSpaceNewPhoneKey(const CPWorkSpaceSettings& settings, PString& key, PString& error);
