#include "shell/ZEBGlobalPreferences.h"

#include <algorithm>
#include <memory>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/files/CPFileModes.h"
#include "core/files/CPFileOperations.h"
#include "core/text/CPMacRoman.h"
#include "core/CPMemory.h"
#include "core/formats/CPPlistObject.h"
#include "core/CPServices.h"
#include "core/CPAlerts.h"
#include "core/CPSecretStore.h"
#include "storage/CPFileReferenceData.h"

namespace {
constexpr const char* kHeader = "# ZEB Money preferences 1";
constexpr size_t kMaxFileSize = 4u << 20;
constexpr const char* kRecentCount = "ZEBRecentDocuments:Count";
constexpr const char* kLastGroupPath = "ZEBLastGroup:Path";
constexpr const char* kLastGroupReference = "ZEBLastGroup:Reference";

PString P(const char* text) { return PString::FromUTF8(text); }
PString RecentKey(size_t index) { return P(("ZEBRecentDocuments:" + std::to_string(index + 1)).c_str()); }

// Backslash, tab, CR and LF escaped.
std::string Escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

bool Unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    return true;
}

std::string Hex(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

bool FromHex(std::string_view text, std::string& out)
{
    if (text.size() % 2)
        return false;
    out.clear();
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = value(text[i]), low = value(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        out += char(high << 4 | low);
    }
    return true;
}

// Keys and texts are Mac Roman inside, UTF-8 in the file.
std::string ToFile(std::string_view macRoman) { return Escape(CPMacRomanToUTF8(macRoman)); }

bool FromFile(std::string_view text, std::string& macRoman)
{
    std::string utf8;
    return Unescape(text, utf8) && CPUTF8ToMacRoman(utf8, macRoman);
}
} // namespace

ZEBGlobalPreferences::ZEBGlobalPreferences() : ZEBGlobalPreferences(DefaultPath()) {}

ZEBGlobalPreferences::ZEBGlobalPreferences(const std::string& path) : mPath(path)
{
    Load();
}

std::string ZEBGlobalPreferences::DefaultPath()
{
    CPFileSpec folder{};
    std::string base = CPGetPreferencesFolder(folder) ? StringWithFileSpec(folder) : std::string();
    if (base.empty())
        base = HomeFolder() + "/.config";
    return base + "/zebmoney/preferences";
}

std::string ZEBGlobalPreferences::HomeFolder()
{
    CPFileSpec home{};
    return CPGetHomeFolder(home) ? StringWithFileSpec(home) : std::string();
}

bool ZEBGlobalPreferences::HasKey(ConstStr255Param key) const
{
    return Values().count(std::string(reinterpret_cast<const char*>(key + 1), key[0])) != 0;
}

// --- The file ----------------------------------------------------------------------

std::string ZEBGlobalPreferences::Encode(const std::map<std::string, Value>& values)
{
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values) {
        std::string line;
        switch (value.kind) {
        case Kind::kBool: line = "bool\t" + ToFile(key) + "\t" + (value.whole ? "1" : "0"); break;
        case Kind::kLong: line = "long\t" + ToFile(key) + "\t" + std::to_string(value.whole); break;
        case Kind::kDouble: {
            char number[32];
            std::snprintf(number, sizeof number, "%.9g", double(value.decimal));
            line = "double\t" + ToFile(key) + "\t" + number;
            break;
        }
        case Kind::kString: line = "text\t" + ToFile(key) + "\t" + ToFile(value.bytes); break;
        case Kind::kBlock: line = "block\t" + ToFile(key) + "\t" + Hex(value.bytes); break;
        }
        out += line + "\n";
    }
    return out;
}

std::map<std::string, ZEBGlobalPreferences::Value> ZEBGlobalPreferences::Decode(std::string_view text)
{
    return Decode(text, nullptr);
}

std::map<std::string, ZEBGlobalPreferences::Value> ZEBGlobalPreferences::Decode(std::string_view text,
                                                                                size_t* firstUnread)
{
    std::map<std::string, Value> values;
    if (firstUnread)
        *firstUnread = 0;
    // One line read into values; false when it holds no value.
    auto read = [&](std::string_view line) {
        size_t tab1 = line.find('\t');
        size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos)
            return false;
        std::string_view kind = line.substr(0, tab1);
        std::string_view rawValue = line.substr(tab2 + 1);
        std::string key;
        if (!FromFile(line.substr(tab1 + 1, tab2 - tab1 - 1), key) || key.empty() || key.size() > 255)
            return false;
        Value v;
        std::string digits(rawValue);
        char* stop = nullptr;
        if (kind == "bool" && (rawValue == "0" || rawValue == "1")) {
            v.kind = Kind::kBool;
            v.whole = rawValue == "1";
        } else if (kind == "long") {
            long long n = std::strtoll(digits.c_str(), &stop, 10);
            if (digits.empty() || *stop || n < INT32_MIN || n > INT32_MAX)
                return false;
            v.kind = Kind::kLong;
            v.whole = SInt32(n);
        } else if (kind == "double") {
            float f = std::strtof(digits.c_str(), &stop);
            if (digits.empty() || *stop)
                return false;
            v.kind = Kind::kDouble;
            v.decimal = f;
        } else if (kind == "text") {
            if (!FromFile(rawValue, v.bytes) || v.bytes.size() > 255)
                return false;
            v.kind = Kind::kString;
        } else if (kind == "block") {
            if (!FromHex(rawValue, v.bytes))
                return false;
            v.kind = Kind::kBlock;
        } else {
            return false;
        }
        values[key] = v;
        return true;
    };
    for (size_t number = 1; !text.empty(); ++number) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line[0] == '#')
            continue;
        if (!read(line) && firstUnread && *firstUnread == 0)
            *firstUnread = number;
    }
    return values;
}

void ZEBGlobalPreferences::Load()
{
    std::error_code error;
    const auto size = std::filesystem::file_size(mPath, error);
    if (error)
        return;
    // A file far larger than preferences are is none: it is kept aside, unread.
    if (size > kMaxFileSize) {
        KeepDamagedFile("il pèse " + std::to_string((size + (1u << 19)) >> 20) + " Mo, bien plus que des préférences.");
        return;
    }
    std::ifstream in(mPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    mStored = text.str();
    size_t unread = 0;
    for (const auto& [key, value] : Decode(mStored, &unread))
        Put(key, value);
    // A line that does not read would be lost at the next save: the file is kept aside
    // as it is, what did read stays in use.
    if (unread > 0)
        KeepDamagedFile("sa ligne " + std::to_string(unread) + " ne se lit pas comme une préférence.");
}

void ZEBGlobalPreferences::KeepDamagedFile(const std::string& reason)
{
    const std::filesystem::path path(mPath);
    std::error_code error;
    for (int n = 1; n < 100; ++n) {
        const std::string kept =
            path.filename().string() + " (endommagé" + (n > 1 ? " " + std::to_string(n) : "") + ")";
        const std::filesystem::path target = path.parent_path() / kept;
        if (std::filesystem::exists(std::filesystem::symlink_status(target, error)))
            continue;
        if (::rename(mPath.c_str(), target.c_str()) != 0)
            break;
        mStored.clear();
        PString text(5000, 27);
        CPReplacePlaceholders(text, PString::FromUTF8(mPath), PString::FromUTF8(reason), PString::FromUTF8(kept));
        CPAlert(text);
        return;
    }
    CPLog("preferences: " + mPath + " does not read (" + reason + ") and could not be kept aside");
}

void ZEBGlobalPreferences::Save()
{
    if (mHeld > 0) {
        mSavePending = true;
        return;
    }
    // A file that already says it is left alone.
    std::string text = Encode(Values());
    if (text == mStored)
        return;
    CPMakePrivateFolders(std::filesystem::path(mPath).parent_path().string());
    std::string error;
    mSaved = CPWriteFileAtomically(mPath, text, &error);
    if (mSaved)
        mStored = std::move(text);
    else
        CPLog("preferences: cannot write " + mPath + ": " + error);
}

ZEBGlobalPreferences::SaveOnce::SaveOnce(ZEBGlobalPreferences& prefs) : mPrefs(prefs) { ++mPrefs.mHeld; }

ZEBGlobalPreferences::SaveOnce::~SaveOnce()
{
    if (--mPrefs.mHeld > 0 || !mPrefs.mSavePending)
        return;
    mPrefs.mSavePending = false;
    mPrefs.Save();
}

// --- Settings ---------------------------------------------------------------------

bool ZEBGlobalPreferences::GetCheckNewVersion()
{
    bool value = true;
    GetBool(P("ZEBCheckNewVersion:DoIt"), true, value);
    return value;
}

void ZEBGlobalPreferences::SetCheckNewVersion(bool value) { SetBool(P("ZEBCheckNewVersion:DoIt"), value); }

SInt16 ZEBGlobalPreferences::GetCheckDelay()
{
    SInt32 value = 7;
    GetLong(P("ZEBCheckNewVersion:Delay"), 7, value);
    return SInt16(value);
}

void ZEBGlobalPreferences::SetCheckDelay(SInt16 days) { SetLong(P("ZEBCheckNewVersion:Delay"), days); }

bool ZEBGlobalPreferences::GetWelcomeSound()
{
    bool value = true;
    GetBool(P("ZEBWelcomeSound"), true, value);
    return value;
}

void ZEBGlobalPreferences::SetWelcomeSound(bool value) { SetBool(P("ZEBWelcomeSound"), value); }

bool ZEBGlobalPreferences::GetHasUserAgent()
{
    bool value = false;
    GetBool(P("ZEBWebViewHasUserAgent"), false, value);
    return value;
}

void ZEBGlobalPreferences::SetHasUserAgent(bool value) { SetBool(P("ZEBWebViewHasUserAgent"), value); }

SInt16 ZEBGlobalPreferences::GetUserAgentBrowser()
{
    SInt32 value = 1;
    GetLong(P("ZEBWebViewUserAgentBrowser"), 1, value);
    return SInt16(value);
}

void ZEBGlobalPreferences::SetUserAgentBrowser(SInt16 browser)
{
    SetLong(P("ZEBWebViewUserAgentBrowser"), browser);
}

bool ZEBGlobalPreferences::GetUserAgent(PString& out)
{
    static const char* const kAgents[] = {
        "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/15.4 Safari/605.1.15",
        "Mozilla/5.0 (X11; Linux x86_64; rv:94.0) Gecko/20100101 Firefox/94.0",
        "Opera/9.80 (X11; Linux x86_64; U; en) Presto/2.10.229 Version/11.62",
        "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/95.0.4638.69 "
        "Safari/537.36",
    };
    const SInt16 browser = GetUserAgentBrowser();
    if (browser < 1 || browser > 4) {
        out = PString();
        return false;
    }
    out = PString(kAgents[browser - 1]);
    SetString(P("ZEBWebViewUserAgent"), out);
    return true;
}

// --- Documents --------------------------------------------------------------------

namespace {
// A block value of the key, empty when there is none.
std::string BlockOf(CPMemoryPreferences& prefs, ConstStr255Param key)
{
    Handle h = prefs.GetHandle(key);
    if (!h)
        return std::string();
    std::string bytes(*h ? *h : "", GetHandleSize(h));
    DisposeHandle(h);
    return bytes;
}

void PutBlock(CPMemoryPreferences& prefs, ConstStr255Param key, const std::string& bytes)
{
    Handle h = nullptr;
    PtrToHand(bytes.data(), &h, UInt32(bytes.size()));
    prefs.SetHandle(key, h);
    DisposeHandle(h);
}

bool Resolve(const std::string& bytes, CPFileSpec& out)
{
    CPFileReferenceData data;
    if (!CPFileReferenceData::Decode(bytes.data(), bytes.size(), data))
        return false;
    CPFileSpec home{};
    CPGetHomeFolder(home);
    if (data.Find(&home, out))
        return true;
    out = CPFileSpec{};
    StringToFileSpec(data.absolutePath, out);
    return false;
}
} // namespace

void ZEBGlobalPreferences::RememberGroup(const CPFileSpec& file)
{
    SaveOnce once(*this);
    std::string path = StringWithFileSpec(file);
    PutBlock(*this, P(kLastGroupReference), CPFileReferenceData::Make(HomeFolder(), path).Encode());
    SetString(P(kLastGroupPath), PString(file));
}

bool ZEBGlobalPreferences::GetLastGroup(CPFileSpec& out)
{
    std::string reference = BlockOf(*this, P(kLastGroupReference));
    if (!reference.empty())
        return Resolve(reference, out);
    Str255 path = {};
    if (!GetString(P(kLastGroupPath), nullptr, path) || path[0] == 0)
        return false;
    return Resolve(CPFileReferenceData::Make(std::string_view(), StringWithPString(path)).Encode(), out);
}

std::vector<std::string> ZEBGlobalPreferences::ReadRecent()
{
    SInt32 count = 0;
    GetLong(P(kRecentCount), 0, count);
    std::vector<std::string> out;
    for (SInt32 i = 0; i < count && out.size() < kMaxRecent; ++i) {
        std::string bytes = BlockOf(*this, RecentKey(size_t(i)));
        CPFileReferenceData data;
        if (CPFileReferenceData::Decode(bytes.data(), bytes.size(), data))
            out.push_back(bytes);
    }
    return out;
}

void ZEBGlobalPreferences::WriteRecent(const std::vector<std::string>& references)
{
    // One save for the whole list.
    SaveOnce once(*this);
    SInt32 previous = 0;
    GetLong(P(kRecentCount), 0, previous);
    for (SInt32 i = 0; i < std::max<SInt32>(previous, SInt32(kMaxRecent)); ++i)
        Remove(RecentKey(size_t(i)));
    for (size_t i = 0; i < references.size(); ++i) {
        Value v;
        v.kind = Kind::kBlock;
        v.bytes = references[i];
        PString key = RecentKey(i);
        Put(key.Bytes(), v);
    }
    SetLong(P(kRecentCount), SInt32(references.size()));
}

void ZEBGlobalPreferences::AddRecentDocument(const CPFileSpec& file)
{
    std::string path = CPNormalizePath(StringWithFileSpec(file));
    std::vector<std::string> list = ReadRecent();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::string& bytes) {
                                  CPFileReferenceData data;
                                  return CPFileReferenceData::Decode(bytes.data(), bytes.size(), data) &&
                                         CPNormalizePath(data.absolutePath) == path;
                              }),
               list.end());
    list.insert(list.begin(), CPFileReferenceData::Make(HomeFolder(), path).Encode());
    if (list.size() > kMaxRecent)
        list.resize(kMaxRecent);
    WriteRecent(list);
}

void ZEBGlobalPreferences::RemoveRecentDocument(size_t index)
{
    std::vector<std::string> list = ReadRecent();
    if (index >= list.size())
        return;
    list.erase(list.begin() + std::ptrdiff_t(index));
    WriteRecent(list);
}

size_t ZEBGlobalPreferences::CountRecentDocuments()
{
    return ReadRecent().size();
}

bool ZEBGlobalPreferences::GetRecentDocument(size_t index, CPFileSpec& out)
{
    std::vector<std::string> list = ReadRecent();
    return index < list.size() && Resolve(list[index], out);
}

// --- Sending e-mail ---------------------------------------------------------------------

namespace {

std::string SecretService(ConstStr255Param server) { return "ZEBSMTP:" + StringWithPString(server); }

// The desktop's store, or the session's own when the desktop has none.
CPSecretStore& UsableStore()
{
    static const std::unique_ptr<CPSecretStore> session = CPMakeMemorySecretStore();
    CPSecretStore& store = CPGetSecretStore();
    return store.IsAvailable() ? store : *session;
}

}  // namespace

bool ZEBGlobalPreferences::GetSMTPSettings(PString& server, SInt32& port, bool& authentication, PString& login,
                                           PString& password)
{
    Str255 stored = {};
    GetString(P("ZEBSMTP:Server"), PString(), stored);
    if (stored[0] == 0)
        return CPReadMailDeliveryAccount(server, port, authentication, login, password);
    server = stored;
    GetLong(P("ZEBSMTP:Port"), 25, port);
    GetBool(P("ZEBSMTP:HasAuthentification"), false, authentication);
    if (authentication) {
        Str255 name = {};
        GetString(P("ZEBSMTP:Login"), PString(), name);
        login = name;
        std::string secret;
        password = PString();
        if (UsableStore().Lookup(SecretService(server), StringWithPString(login), secret))
            StringToPString(secret, password.Data());
        CPWipe(secret);
    }
    return true;
}

void ZEBGlobalPreferences::SetSMTPSettings(ConstStr255Param server, SInt32 port, bool authentication,
                                           ConstStr255Param login, ConstStr255Param password)
{
    SaveOnce once(*this);
    SetString(P("ZEBSMTP:Server"), server);
    SetLong(P("ZEBSMTP:Port"), port);
    SetBool(P("ZEBSMTP:HasAuthentification"), authentication);
    SetString(P("ZEBSMTP:Login"), login);
    Remove(P("ZEBSMTP:Password"));   // never kept here
    std::string secret = StringWithPString(password);
    if (!secret.empty())
        UsableStore().Store(SecretService(server), StringWithPString(login), secret);
    CPWipe(secret);
}

bool ZEBGlobalPreferences::GetSMTPSettingsForSending(CPSMTPSettings& settings)
{
    PString server, login, password;
    SInt32 port = 25;
    bool authentication = false;
    if (!GetSMTPSettings(server, port, authentication, login, password) || server.IsEmpty())
        return false;
    settings.server = StringWithPString(server);
    settings.port = port;
    settings.authentication = authentication;
    settings.login = StringWithPString(login);
    if (authentication && password.IsEmpty()) {
        PString asked;
        if (!CPAskPassword(P("Mot de passe du serveur d'envoi :"), asked))
            return false;
        std::string secret = StringWithPString(asked);
        UsableStore().Store(SecretService(server), settings.login, secret);
        settings.password = secret;
        CPWipe(secret);
        std::fill(asked.Data(), asked.Data() + sizeof(PString), 0);
    } else {
        settings.password = StringWithPString(password);
    }
    std::fill(password.Data(), password.Data() + sizeof(PString), 0);
    return true;
}
