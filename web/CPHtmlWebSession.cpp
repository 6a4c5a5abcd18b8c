#include "web/CPHtmlWebSession.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/CPDownloadURL.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/CPHandle.h"
#include "core/CPServices.h"

namespace {

PString Make(std::string_view bytes)
{
    PString out;
    CPSetPString(out.Data(), bytes);
    return out;
}

bool Same(ConstStr255Param a, const char* literal) { return CPEqualStrings(a, PString(literal), false); }

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Address {
    bool https = false;
    std::string host;   // lower case, no port
    std::string path = "/";
};

Address Parse(const std::string& url)
{
    Address a;
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return a;
    a.https = Lower(url.substr(0, scheme)) == "https";
    const size_t hostStart = scheme + 3;
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string authority = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    if (size_t at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1);
    if (!authority.empty() && authority[0] == '[') {
        a.host = Lower(authority.substr(0, authority.find(']') + 1));
    } else {
        a.host = Lower(authority.substr(0, authority.find(':')));
    }
    if (hostEnd != std::string::npos && url[hostEnd] == '/') {
        const size_t pathEnd = url.find_first_of("?#", hostEnd);
        a.path = url.substr(hostEnd, pathEnd == std::string::npos ? std::string::npos : pathEnd - hostEnd);
    }
    return a;
}

// The host is the domain or one of its sub-domains.
bool DomainMatches(const std::string& host, std::string domain)
{
    domain = Lower(domain);
    while (!domain.empty() && domain[0] == '.')
        domain.erase(0, 1);
    if (domain.empty())
        return false;
    if (host == domain)
        return true;
    return host.size() > domain.size() && host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
           host[host.size() - domain.size() - 1] == '.';
}

bool PathMatches(const std::string& path, std::string_view cookiePath)
{
    if (cookiePath.empty())
        cookiePath = "/";
    if (path.compare(0, cookiePath.size(), cookiePath) != 0)
        return false;
    return path.size() == cookiePath.size() || cookiePath.back() == '/' || path[cookiePath.size()] == '/';
}

void Fill(Handle* h, const std::string& bytes)
{
    if (*h) {
        CPSetHandleSize(*h, UInt32(bytes.size()));
        if (!bytes.empty())
            BlockMoveData(bytes.data(), **h, UInt32(bytes.size()));
    } else {
        *h = CPNewHandleFromBytes(bytes.data(), UInt32(bytes.size()));
    }
}

std::string HandleBytes(Handle h) { return h ? std::string(*h, CPGetHandleSize(h)) : std::string(); }

UInt8 InputType(const PString& type)
{
    if (Same(type, "password"))
        return kCPInputTypePassword;
    if (Same(type, "radio"))
        return kCPInputTypeRadio;
    if (Same(type, "checkbox"))
        return kCPInputTypeCheckbox;
    if (Same(type, "image"))
        return kCPInputTypeImage;
    if (Same(type, "submit"))
        return kCPInputTypeSubmit;
    if (Same(type, "hidden"))
        return kCPInputTypeHidden;
    return kCPInputTypeText;
}

// Cookie attributes that are no cookie of their own.
bool IsAttribute(const PString& name)
{
    for (const char* a : {"Expires", "HttpOnly", "SameSite", "Priority", "Partitioned"})
        if (Same(name, a))
            return true;
    return false;
}

}  // namespace

std::string CPFormEncode(std::string_view macRoman)
{
    static const char kHex[] = "0123456789ABCDEF";
    const std::string utf8 = Make(macRoman).ToUTF8();
    std::string out;
    for (unsigned char c : utf8) {
        if (std::isalnum(c) && c < 0x80)
            out += char(c);
        else if (c == '-' || c == '.' || c == '_' || c == '~')
            out += char(c);
        else if (c == ' ')
            out += '+';
        else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

CPHtmlWebSession::CPHtmlWebSession() = default;

CPHtmlWebSession::CPHtmlWebSession(const CPHtmlWebPage& page, SInt32 itemIndex)
{
    page.GetBaseURL(mBase);
    CPHtmlParserItem item;
    page.GetItem(itemIndex, item);
    if (item.kind == kCPHtmlFrame || item.kind == kCPHtmlLink) {
        const std::string target(item.kind == kCPHtmlFrame ? item.text2.Bytes() : item.text1.Bytes());
        const size_t question = target.find('?');
        mAddress = Make(target.substr(0, question));
        if (question != std::string::npos) {
            std::string_view rest(target);
            rest.remove_prefix(question + 1);
            for (;;) {
                const size_t amp = rest.find('&');
                const std::string_view piece = rest.substr(0, amp);
                const size_t equal = piece.find('=');
                CPHtmlInputItem input;
                input.kind = kCPInputElement;
                input.type = kCPInputTypeHidden;
                input.name = Make(piece.substr(0, equal));
                input.value = equal == std::string_view::npos ? PString() : Make(piece.substr(equal + 1));
                mInputs.push_back(input);
                if (amp == std::string_view::npos)
                    break;
                rest.remove_prefix(amp + 1);
            }
        }
    } else if (item.kind == kCPHtmlForm) {
        mAddress = item.text2;
        const auto& items = page.GetItems();
        long pending = -1;
        for (size_t k = size_t(itemIndex); k < items.size(); ++k) {
            const CPHtmlParserItem& next = items[k];
            if (next.level < item.level || next.kind == kCPHtmlForm)
                break;
            if (next.kind == kCPHtmlInput) {
                const UInt8 type = InputType(next.text2);
                if (type == kCPInputTypeSubmit)
                    continue;
                if ((type == kCPInputTypeRadio || type == kCPInputTypeCheckbox) && next.text4.IsEmpty())
                    continue;
                mInputs.push_back({kCPInputElement, type, next.text1, next.text3});
            } else if (next.kind == kCPHtmlSelect) {
                mInputs.push_back({kCPInputSelect, kCPInputTypeNone, next.text1, PString()});
                pending = long(mInputs.size()) - 1;
            } else if (next.kind == kCPHtmlOption && pending >= 0 && !next.text3.IsEmpty()) {
                mInputs[size_t(pending)].value = next.text2.IsEmpty() ? next.text1 : next.text2;
                pending = -1;
            }
        }
    }
}

CPHtmlWebSession::~CPHtmlWebSession() = default;

void CPHtmlWebSession::GetAbsoluteURL(PString& out) const
{
    const std::string_view address = mAddress.Bytes();
    std::string base(mBase.Bytes());
    if (address.empty()) {
        out = mBase;
        return;
    }
    if (address.size() >= 4 && CPEqualStrings(Make(address.substr(0, 4)), PString("http"), false)) {
        out = mAddress;
        return;
    }
    if (address[0] == '/') {
        std::string root;
        if (size_t scheme = base.find("://"); scheme != std::string::npos) {
            const size_t slash = base.find('/', scheme + 3);
            root = base.substr(0, slash);
        } else {
            root = base.substr(0, base.find('/'));
        }
        out = Make(root + std::string(address));
        return;
    }
    if (address[0] == '.') {
        std::string rest(address);
        while (!rest.empty() && rest[0] == '.') {
            const std::string removed = rest.substr(0, 2);
            rest.erase(0, 2);
            if (!rest.empty() && rest[0] == '/')
                rest.erase(0, 1);
            if (!base.empty() && base.back() == '/')
                base.pop_back();
            if (removed == "..") {
                const size_t slash = base.rfind('/');
                base = slash == std::string::npos ? std::string() : base.substr(0, slash);
            }
        }
        out = Make(base + "/" + rest);
        return;
    }
    if (!base.empty() && base.back() != '/' && base.size() < 255)
        base += '/';
    out = Make(base + std::string(address));
}

Handle CPHtmlWebSession::BuildQuery() const
{
    if (mInputs.empty())
        return nullptr;
    const std::string query = QueryText(false);
    return CPNewHandleFromBytes(query.data(), UInt32(query.size()));
}

std::string CPHtmlWebSession::QueryText(bool masked) const
{
    std::string query;
    for (const auto& input : mInputs) {
        std::string part;
        if (input.kind == kCPInputElement && input.type == kCPInputTypeImage) {
            part = "x=" + std::to_string(SInt32(UInt32(UInt64(mClickX)))) + "&y=" +
                   std::to_string(SInt32(UInt32(UInt64(mClickY))));
        } else {
            const std::string_view value = input.value.Bytes();
            const bool quoted = !value.empty() && (value.front() == '"' || value.back() == '"');
            part = CPFormEncode(input.name.Bytes()) + "=";
            if (masked && input.type == kCPInputTypePassword)
                part += "***";
            else
                part += quoted ? std::string(value) : CPFormEncode(value);
        }
        if (part.empty())
            continue;
        if (!query.empty())
            query += '&';
        query += part;
    }
    return query;
}

void CPHtmlWebSession::GetQueryText(PString& out, bool masked) const
{
    out = Make(QueryText(masked).substr(0, 255));
}

void CPHtmlWebSession::SetImageClick(SInt64 x, SInt64 y)
{
    mClickX = x;
    mClickY = y;
}

void CPHtmlWebSession::AddInput(ConstStr255Param name, ConstStr255Param value)
{
    mInputs.push_back({kCPInputByName, kCPInputTypeNone, PString(name), PString(value)});
}

bool CPHtmlWebSession::SetInputValue(ConstStr255Param name, ConstStr255Param value)
{
    for (auto& input : mInputs) {
        if (CPEqualStrings(input.name, name, false)) {
            input.value = PString(value);
            return true;
        }
    }
    AddInput(name, value);
    return false;
}

bool CPHtmlWebSession::GetInputValue(ConstStr255Param name, PString& value) const
{
    for (const auto& input : mInputs) {
        if (CPEqualStrings(input.name, name, false)) {
            value = input.value;
            return true;
        }
    }
    return false;
}

// ---- Cookies

std::string CPHtmlWebSession::CookieText(const std::vector<const CPHtmlCookie*>& cookies, bool withPrefix,
                                         bool masked) const
{
    std::string text = withPrefix ? "Cookie:" : "";
    text += "$Version=\"1\"";
    for (const CPHtmlCookie* c : cookies) {
        text += ';';
        text += std::string(c->name.Bytes().substr(0, 254));
        text += '=';
        const std::string_view value = c->value.Bytes();
        if (masked) {
            text += "***";
        } else if (!value.empty()) {
            const bool kept = (value.front() == '"' && value.back() == '"') ||
                              (value.front() == '\'' && value.back() == '\'');
            text += kept ? std::string(value) : ("\"" + std::string(value) + "\"").substr(0, 255);
        }
        if (!c->path.IsEmpty())
            text += (";$Path=" + std::string(c->path.Bytes())).substr(0, 255);
        if (!c->domain.IsEmpty() && !c->hostOnly)
            text += (";$Domain=" + std::string(c->domain.Bytes())).substr(0, 255);
    }
    return text;
}

Handle CPHtmlWebSession::GetCookieHeader(bool withPrefix) const
{
    if (!mJar || mJar->empty())
        return nullptr;
    std::vector<const CPHtmlCookie*> all;
    for (const auto& c : *mJar)
        all.push_back(&c);
    const std::string text = CookieText(all, withPrefix);
    return CPNewHandleFromBytes(text.data(), UInt32(text.size()));
}

Handle CPHtmlWebSession::GetCookieLine() const { return GetCookieHeader(true); }

void CPHtmlWebSession::GetCookieLineText(PString& out, bool masked) const
{
    if (!mJar || mJar->empty()) {
        out = PString();
        return;
    }
    std::vector<const CPHtmlCookie*> all;
    for (const auto& c : *mJar)
        all.push_back(&c);
    out = Make(CookieText(all, true, masked).substr(0, 255));
}

std::string CPHtmlWebSession::CookieHeaderFor(const std::string& url) const
{
    if (!mJar || mJar->empty())
        return std::string();
    const Address to = Parse(url);
    const SInt64 now = CPGetServices().NowInSeconds();
    std::vector<const CPHtmlCookie*> chosen;
    for (const auto& c : *mJar) {
        if (c.maxAge != kCPCookieNoMaxAge && c.storedAt + c.maxAge <= now)
            continue;
        if (c.secure && !to.https)
            continue;
        const std::string domain(c.domain.Bytes());
        if (c.hostOnly ? Lower(domain) != to.host : !DomainMatches(to.host, domain))
            continue;
        if (!PathMatches(to.path, c.path.Bytes()))
            continue;
        chosen.push_back(&c);
    }
    return chosen.empty() ? std::string() : CookieText(chosen, false);
}

void CPHtmlWebSession::SetCookieJar(CPHtmlCookieJar* jar) { mJar = jar; }

void CPHtmlWebSession::StoreCookie(const CPHtmlCookie& cookie)
{
    if (!mJar)
        mJar = &mOwnJar;
    CPHtmlCookie stored = cookie;
    if (stored.storedAt == 0)
        stored.storedAt = CPGetServices().NowInSeconds();
    for (auto it = mJar->begin(); it != mJar->end(); ++it) {
        if (CPEqualStrings(it->name, cookie.name, false) && CPEqualStrings(it->domain, cookie.domain, false) &&
            CPEqualStrings(it->path, cookie.path, false)) {
            if (cookie.maxAge != 0)
                *it = stored;
            else
                mJar->erase(it);
            return;
        }
    }
    if (cookie.maxAge == 0)
        return;
    if (mJar->size() >= kCPCookieJarMax)
        mJar->erase(mJar->begin());
    mJar->push_back(stored);
}

void CPHtmlWebSession::StoreCookies(const unsigned char* text, UInt32 length, const std::string& host)
{
    if (!text || length == 0 || length > kCPSetCookieMax)
        return;
    CPHtmlCookie building;
    PString name, value;
    auto store = [&] {
        if (building.name.IsEmpty())
            return;
        if (!host.empty()) {
            if (building.domain.IsEmpty()) {
                building.domain = Make(Lower(host));
                building.hostOnly = true;
            } else if (!DomainMatches(Lower(host), std::string(building.domain.Bytes()))) {
                return;   // a cookie for another site
            }
        }
        building.storedAt = CPGetServices().NowInSeconds();
        StoreCookie(building);
    };
    auto apply = [&] {
        if (Same(name, "Comment") || IsAttribute(name)) {
        } else if (Same(name, "Domain")) {
            building.domain = value;
        } else if (Same(name, "Path")) {
            building.path = value;
        } else if (Same(name, "Max-Age")) {
            building.maxAge = SInt64(CPStringToInt(value));
        } else if (Same(name, "Secure")) {
            building.secure = 1;
        } else if (Same(name, "Version")) {
            building.version = CPStringToInt(value);
        } else if (!name.IsEmpty() && name[1] == '$') {
        } else {
            store();
            building = CPHtmlCookie();
            building.name = name;
            building.value = value;
        }
    };
    auto add = [](PString& s, unsigned char c) {
        if (s.GetLength() < 255)
            s += c;
    };
    int state = 0;
    for (UInt32 i = 0; i < length; ++i) {
        const unsigned char c = text[i];
        switch (state) {
        case 0:
            // A ';' after a quoted value separates, as a blank does.
            if (c != ' ' && c != ';') {
                add(name, c);
                state = 1;
            }
            break;
        case 1:
            if (c == ' ')
                state = 2;
            else if (c == '=')
                state = 3;
            else if (c == ';')
                state = 6;   // an attribute without a value ("Secure; HttpOnly")
            else
                add(name, c);
            break;
        case 2:
            if (c == '=')
                state = 3;
            else if (c == ';')
                state = 6;
            break;
        case 3:
            if (c == ' ')
                break;
            add(value, c);
            state = c == '"' ? 5 : 4;
            break;
        case 4:
            if (c == ';')
                state = 6;
            else
                add(value, c);
            break;
        case 5:
            add(value, c);
            if (c == '"')
                state = 6;
            break;
        default:
            break;
        }
        if (i + 1 == length)
            state = 7;
        if (state == 6 || state == 7) {
            apply();
            name = value = PString();
            if (state == 7)
                store();
            else
                state = 0;
        }
    }
}

// ---- Requests

bool CPHtmlWebSession::Perform(const std::string& method, ConstStr255Param address, const std::string& body, Handle* h)
{
    CPHttpRequest request;
    request.method = method;
    request.url = StringWithPString(address);
    request.body = body;
    if (method == "GET") {
        Handle query = BuildQuery();
        const std::string q = HandleBytes(query);
        CPDisposeHandle(&query);
        if (!q.empty()) {
            if (!request.url.empty() && request.url.back() == '?')
                request.url += q;
            else
                request.url += (request.url.find('?') == std::string::npos ? "?" : "&") + q;
        }
    }
    if (!CPIsHttpAddress(request.url)) {
        CPLog("CPHtmlWebSession : address refused (" + CPHttpSiteOf(request.url) + ")");
        return false;
    }
    request.cookiesFor = [this](const std::string& url) { return CookieHeaderFor(url); };
    request.cookieSet = [this](const std::string& url, const std::string& value) {
        StoreCookies(reinterpret_cast<const unsigned char*>(value.data()), UInt32(value.size()), Parse(url).host);
    };
    CPHttpResponse response;
    mLastStatus = 0;
    if (!CPHttpPerform(request, response))
        return false;
    mLastStatus = response.status;

    std::string final = response.url;
    if (final.size() >= 254) {
        if (size_t question = final.find('?'); question != std::string::npos)
            final.resize(question);
    }
    PString stored;
    StringToPString(final.substr(0, 254), stored.Data());
    mAddress = stored;
    mHeaderFields.clear();
    for (const auto& [name, value] : response.sent) {
        CPHtmlPageProp field;
        StringToPString(name, field.name.Data());
        StringToPString(value, field.value.Data());
        mHeaderFields.push_back(field);
    }
    if (h)
        Fill(h, response.body);
    return true;
}

bool CPHtmlWebSession::Get(ConstStr255Param address, Handle* h) { return Perform("GET", address, std::string(), h); }

bool CPHtmlWebSession::GetInto(ConstStr255Param address, CPHtmlWebPage& page)
{
    Handle h = nullptr;
    if (!Get(address, &h))
        return false;
    page.SetContent(this, mAddress, h);
    return true;
}

bool CPHtmlWebSession::GetPage(CPHtmlWebPage& page)
{
    PString address;
    GetAbsoluteURL(address);
    return GetInto(address, page);
}

bool CPHtmlWebSession::PostText(ConstStr255Param address, ConstStr255Param body, Handle* h)
{
    return Perform("POST", address, std::string(PString(body).Bytes()), h);
}

bool CPHtmlWebSession::Post(ConstStr255Param address, Handle body, Handle* h)
{
    return Perform("POST", address, HandleBytes(body), h);
}

bool CPHtmlWebSession::PostPage(CPHtmlWebPage& page)
{
    PString address;
    GetAbsoluteURL(address);
    return PostInto(address, page);
}

bool CPHtmlWebSession::PostInto(ConstStr255Param address, CPHtmlWebPage& page)
{
    Handle query = BuildQuery();
    const std::string body = HandleBytes(query);
    CPDisposeHandle(&query);
    Handle h = nullptr;
    if (!Perform("POST", address, body, &h))
        return false;
    page.SetContent(this, mAddress, h);
    return true;
}

void CPHtmlWebSession::CopyHeaderFields(std::vector<CPHtmlPageProp>& out) const { out = mHeaderFields; }

bool CPDownloadURLToFile(ConstStr255Param address, const CPFileSpec& file, OSType, OSType)
{
    try {
        Handle h = nullptr;
        if (!CPDownloadURL(address, &h))
            return false;
        CPStackHandle owner(h);
        CPWriteWholeFile(file, HandleBytes(h));
        return true;
    } catch (...) {
        return false;
    }
}

bool CPPostURL(ConstStr255Param address, ConstStr255Param body, Handle* h)
{
    CPHtmlWebSession session;
    return session.PostText(address, body, h);
}
