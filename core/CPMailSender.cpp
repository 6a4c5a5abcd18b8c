#include "core/CPMailSender.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>

#include <curl/curl.h>

#include "core/CPDate.h"
#include "core/CPServices.h"
#include "core/CPTransfer.h"
#include "core/text/CPDataEncoding.h"
#include "core/text/CPMacRoman.h"

namespace {

std::string& Authority()
{
    static std::string path;
    return path;
}

long& MailSeconds()
{
    static long seconds = kCPMailSeconds;
    return seconds;
}

CPMailSettingsSource gSettingsSource = nullptr;

bool CurlSend(const CPSMTPSettings& settings, const std::string& from, const std::vector<std::string>& to,
              const std::string& text, std::string& error);
CPMailTransport gTransport = &CurlSend;

std::string Base64Lines(std::string_view bytes)
{
    std::string out;
    for (size_t at = 0; at < bytes.size(); at += 57) {
        const size_t n = std::min<size_t>(57, bytes.size() - at);
        char buffer[CPBase64EncodedSize(57)];
        CPBase64Encode(bytes.data() + at, UInt32(n), buffer);
        out += buffer;
        out += "\r\n";
    }
    return out;
}

std::string Base64(std::string_view bytes)
{
    std::string out(CPBase64EncodedSize(UInt32(bytes.size())), '\0');
    const UInt32 n = CPBase64Encode(bytes.data(), UInt32(bytes.size()), out.data());
    out.resize(n ? n - 1 : 0);
    return out;
}

// A header text: ASCII as it is, else an encoded word (RFC 2047) in Base64.
std::string HeaderText(const std::string& utf8)
{
    bool ascii = true;
    for (char c : utf8)
        ascii = ascii && UInt8(c) >= 0x20 && UInt8(c) < 0x7F;
    if (ascii && utf8.size() <= 70)
        return utf8;
    // Words of at most 45 bytes, cut between characters.
    std::string out;
    size_t at = 0;
    while (at < utf8.size()) {
        const size_t n = CPUTF8PrefixLength(std::string_view(utf8).substr(at), 45);
        const size_t take = n == 0 ? 1 : n;
        if (!out.empty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + Base64(std::string_view(utf8).substr(at, take)) + "?=";
        at += take;
    }
    return out;
}

std::string FileName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// RFC 2231 form of a file name.
std::string ParameterValue(const std::string& utf8)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "UTF-8''";
    for (char c : utf8) {
        const UInt8 b = UInt8(c);
        if (std::isalnum(b) || std::strchr("!#$&+-.^_`|~", c))
            out += c;
        else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

}  // namespace

std::string CPMailDateHeader(SInt64 secondsSince1970)
{
    // The names of RFC 5322, whatever the locale says.
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time_t(secondsSince1970);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[tm.tm_wday % 7], tm.tm_mday,
                  kMonths[tm.tm_mon % 12], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buffer;
}

namespace {

bool CurlSend(const CPSMTPSettings& settings, const std::string& from, const std::vector<std::string>& to,
              const std::string& text, std::string& error)
{
    return CPCurlSendMail(settings, from, to, text, error);
}

struct Upload {
    const std::string* text;
    size_t at = 0;
};

size_t ReadUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const size_t n = std::min(size * count, upload->text->size() - upload->at);
    std::memcpy(buffer, upload->text->data() + upload->at, n);
    upload->at += n;
    return n;
}

std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

bool CPSplitMailServer(const std::string& text, std::string& host, SInt32& port)
{
    std::string name = text;
    std::string digits;
    if (!name.empty() && name[0] == '[') {
        // An IPv6 address, bracketed, then perhaps ":port".
        const size_t close = name.find(']');
        if (close == std::string::npos || close < 2)
            return false;
        for (size_t i = 1; i < close; ++i)
            if (!std::isxdigit(UInt8(name[i])) && name[i] != ':' && name[i] != '.')
                return false;
        const std::string rest = name.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':')
                return false;
            digits = rest.substr(1);
            if (digits.empty())
                return false;
        }
        name = name.substr(0, close + 1);
    } else {
        const size_t colon = name.find(':');
        if (colon != std::string::npos) {
            digits = name.substr(colon + 1);
            name = name.substr(0, colon);
            if (digits.empty())
                return false;
        }
        if (name.empty() || name.find_first_of("/@:?#[] \r\n\t") != std::string::npos)
            return false;
    }
    SInt32 value = port;
    if (!digits.empty()) {
        if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        value = SInt32(std::stol(digits));
        if (value <= 0 || value > 65535)
            return false;
    }
    host = name;
    port = value;
    return true;
}

bool CPIsMailAddress(const std::string& address)
{
    if (address.empty() || address.size() > kCPMailMaxAddress)
        return false;
    for (char c : address)
        if (UInt8(c) <= 0x20 || c == 0x7F || c == ',' || c == '<' || c == '>' || c == ';' || c == '"')
            return false;
    const size_t at = address.find('@');
    return at != std::string::npos && at > 0 && at + 1 < address.size() && address.find('@', at + 1) == std::string::npos;
}

void CPWipe(std::string& secret)
{
    volatile char* p = secret.data();
    for (size_t i = 0; i < secret.size(); ++i)
        p[i] = 0;
    secret.clear();
}

// --- The message ------------------------------------------------------------------------

CPMailMessage::~CPMailMessage() = default;

void CPMailMessage::SetSubject(const std::string& subject)
{
    mSubject.clear();
    for (char c : subject)
        mSubject += (c == '\r' || c == '\n') ? ' ' : c;
}

bool CPMailMessage::Compose(std::string& out, std::string& error) const
{
    if (!CPIsMailAddress(mSender)) {
        error = "L'adresse de l'expéditeur n'est pas valide.";
        return false;
    }
    if (mRecipients.empty()) {
        error = "Le message n'a pas de destinataire.";
        return false;
    }
    std::string to;
    for (const std::string& r : mRecipients) {
        if (!CPIsMailAddress(r)) {
            error = "L'adresse du destinataire n'est pas valide.";
            return false;
        }
        to += (to.empty() ? "" : ", ") + r;
    }
    std::vector<std::pair<std::string, std::string>> files;
    UInt64 total = 0;
    for (const std::string& path : mAttachments) {
        struct stat st;
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            error = "Une pièce jointe n'est pas un fichier.";
            return false;
        }
        total += UInt64(st.st_size);
        if (total > kCPMailMaxAttachments) {
            error = "Les pièces jointes dépassent 25 Mo.";
            return false;
        }
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            error = "Une pièce jointe ne peut pas être lue.";
            return false;
        }
        files.emplace_back(FileName(path), std::move(bytes));
    }
    // The text: Mac Roman to UTF-8, CR (or CR LF) line ends as CR LF.
    std::string text;
    for (size_t i = 0; i < mBody.size(); ++i) {
        if (mBody[i] == '\r' || mBody[i] == '\n') {
            text += "\r\n";
            if (mBody[i] == '\r' && i + 1 < mBody.size() && mBody[i + 1] == '\n')
                ++i;
        } else {
            text += mBody[i];
        }
    }
    text = CPMacRomanToUTF8(text);

    out = "Date: " + CPMailDateHeader(CPGetServices().NowInSeconds()) + "\r\n";
    out += "From: " + mSender + "\r\n";
    out += "To: " + to + "\r\n";
    out += "Subject: " + HeaderText(mSubject) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    const std::string textPart = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                                 Base64Lines(text);
    if (files.empty()) {
        out += textPart;
        return true;
    }
    const std::string boundary = "=_zeb_" + std::to_string(CPGetServices().NowInSeconds()) + "_part";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n" + textPart;
    for (const auto& [name, bytes] : files) {
        out += "--" + boundary + "\r\n";
        out += "Content-Type: application/octet-stream\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename*=" + ParameterValue(name) + "\r\n\r\n";
        out += Base64Lines(bytes);
    }
    out += "--" + boundary + "--\r\n";
    return true;
}

// --- The sender -------------------------------------------------------------------------

CPMailSender::CPMailSender(CPSMTPSettings settings) : mSettings(std::move(settings)) {}

CPMailSender::~CPMailSender() { CPWipe(mSettings.password); }

void CPMailSender::SetCertificateAuthorityForTests(const std::string& path) { Authority() = path; }

void CPMailSender::SetTimeLimitForTests(long seconds) { MailSeconds() = seconds > 0 ? seconds : kCPMailSeconds; }

bool CPMailSender::Send(const CPMailMessage& message)
{
    mError.clear();
    std::string host;
    SInt32 port = mSettings.port;
    if (!CPSplitMailServer(mSettings.server, host, port) || port <= 0 || port > 65535) {
        mError = "Le nom du serveur SMTP n'est pas valide.";
        return false;
    }
    mSettings.server = host;
    mSettings.port = port;
    std::string text;
    if (!message.Compose(text, mError))
        return false;
    return gTransport(mSettings, message.GetSender(), message.GetRecipients(), text, mError);
}

CPMailTransport CPSetMailTransport(CPMailTransport transport)
{
    const CPMailTransport previous = gTransport;
    gTransport = transport ? transport : &CPCurlSendMail;
    return previous;
}

namespace {

// Keeps the server's last refusal (a 4xx or 5xx answer line), not the "221" of the QUIT
// that follows it.
size_t KeepAnswer(char* data, size_t size, size_t count, void* user)
{
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    if (line.size() >= 3 && (line[0] == '4' || line[0] == '5'))
        *static_cast<std::string*>(user) = line;
    return size * count;
}

} // namespace

std::string CPMailFailureText(int curlCode, const CPSMTPSettings& settings, long response, const std::string& answer)
{
    const CURLcode code = CURLcode(curlCode);
    const std::string server = "le serveur «\u00A0" + settings.server + "\u00A0»";
    std::string why;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: why = server + " est introuvable"; break;
    case CURLE_COULDNT_CONNECT:
        why = server + " refuse la connexion sur le port " + std::to_string(settings.port);
        break;
    case CURLE_OPERATION_TIMEDOUT: why = server + " ne répond pas"; break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM: why = "le certificat du serveur «\u00A0" + settings.server + "\u00A0» n'est pas valide"; break;
    case CURLE_SSL_CONNECT_ERROR: why = "la connexion sécurisée avec " + server + " a échoué"; break;
    case CURLE_USE_SSL_FAILED: why = server + " ne propose pas de connexion sécurisée"; break;
    case CURLE_LOGIN_DENIED: why = server + " refuse l'identifiant ou le mot de passe"; break;
    default:
        if (response >= 400)
            why = server + " refuse le message";
        else if (code == CURLE_GOT_NOTHING || code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR)
            why = "la connexion avec " + server + " a été interrompue";
        else
            why = "l'envoi au " + std::string("serveur «\u00A0") + settings.server + "\u00A0» a échoué (" +
                  curl_easy_strerror(code) + ")";
        break;
    }
    if (response >= 400 && !answer.empty())
        why += ", sa réponse : «\u00A0" + answer + "\u00A0»";
    why[0] = char(std::toupper(static_cast<unsigned char>(why[0])));
    return why + ".";
}

bool CPCurlSendMail(const CPSMTPSettings& settings, const std::string& from, const std::vector<std::string>& to,
                    const std::string& text, std::string& error)
{
    const std::string& host = settings.server;
    const bool smtps = settings.port == 465;
    const std::string url = std::string(smtps ? "smtps://" : "smtp://") + host + ":" + std::to_string(settings.port);
    CURL* curl = curl_easy_init();
    if (!curl) {
        error = "L'envoi n'a pas pu commencer.";
        return false;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, smtps ? "smtps" : "smtp");
    if (!smtps)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!Authority().empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, Authority().c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, MailSeconds());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, MailSeconds());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
    if (settings.authentication) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, settings.login.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, settings.password.c_str());
    }
    const std::string sender = "<" + from + ">";
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, sender.c_str());
    curl_slist* recipients = nullptr;
    for (const std::string& r : to)
        recipients = curl_slist_append(recipients, ("<" + r + ">").c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    Upload upload{&text};
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    std::string answer;
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, KeepAnswer);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer);
    bool cancelled = false;
    const PString wait = PString::FromUTF8("Envoi en cours au serveur «\u00A0" + host + "\u00A0»...");
    const CURLcode code = CURLcode(CPPerformTransfer(curl, wait, cancelled));
    long response = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (cancelled) {
        CPLog("mail to server " + host + " cancelled");
        error = "L'envoi au serveur «\u00A0" + host + "\u00A0» a été annulé.";
        return false;
    }
    if (code != CURLE_OK) {
        CPLog("mail to server " + host + " not sent: " + curl_easy_strerror(code) +
              (response ? " (" + std::to_string(response) + ")" : std::string()));
        error = CPMailFailureText(code, settings, response, answer);
        return false;
    }
    return true;
}

void CPSetMailSettingsSource(CPMailSettingsSource source) { gSettingsSource = source; }

bool CPSendMailStub(ConstStr255Param sender, ConstStr255Param recipient, ConstStr255Param subject, Handle message,
                    ConstStr255Param, SInt16)
{
    CPSMTPSettings settings;
    if (!gSettingsSource || !gSettingsSource(settings))
        return false;
    const std::string to = StringWithPString(recipient);
    std::string from = StringWithPString(sender);
    if (from.empty())
        from = to;
    CPMailMessage mail;
    mail.SetSender(from);
    mail.AddRecipient(to);
    mail.SetSubject(StringWithPString(subject));
    if (message && *message)
        mail.SetMacRomanBody(std::string_view(*message, GetHandleSize(message)));
    CPMailSender mailer(std::move(settings));
    return mailer.Send(mail);
}

// --- msmtp's accounts ---------------------------------------------------------------------

bool CPReadMailDeliveryAccount(PString& server, SInt32& port, bool& authentication, PString& login,
                               PString& password)
{
    std::string path;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (config && config[0] == '/' && std::ifstream(std::string(config) + "/msmtp/config"))
        path = std::string(config) + "/msmtp/config";
    else if (home && home[0] == '/')
        path = std::string(home) + "/.msmtprc";
    std::ifstream in(path);
    if (path.empty() || !in)
        return false;
    using Keys = std::map<std::string, std::string>;
    Keys defaults;
    std::map<std::string, Keys> accounts;
    std::vector<std::string> order;
    std::string chosen;
    Keys* current = nullptr;
    std::string line;
    int lines = 0;
    while (std::getline(in, line) && ++lines < 100000) {
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const size_t space = line.find_first_of(" \t");
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? std::string() : Trim(line.substr(space));
        if (key == "defaults") {
            current = &defaults;
        } else if (key == "account") {
            const size_t colon = value.find(':');
            const std::string name = Trim(value.substr(0, colon));
            const std::string parent = colon == std::string::npos ? std::string() : Trim(value.substr(colon + 1));
            if (name == "default" && !parent.empty()) {
                chosen = parent;
                current = nullptr;
                continue;
            }
            Keys keys = defaults;
            if (!parent.empty() && accounts.count(parent))
                for (const auto& [k, v] : accounts[parent])
                    keys[k] = v;
            accounts[name] = keys;
            order.push_back(name);
            current = &accounts[name];
        } else if (current && (key == "host" || key == "port" || key == "auth" || key == "user")) {
            (*current)[key] = value;
        }
    }
    if (chosen.empty() || !accounts.count(chosen))
        chosen = accounts.count("default") ? "default" : (order.empty() ? std::string() : order.front());
    if (chosen.empty())
        return false;
    const Keys& account = accounts[chosen];
    auto get = [&](const char* k) {
        auto it = account.find(k);
        return it == account.end() ? std::string() : it->second;
    };
    // A host that does not convert (not UTF-8) names no server either.
    PString host;
    StringToPString(get("host"), host.Data());
    if (host.IsEmpty())
        return false;
    server = host;
    const long p = std::strtol(get("port").c_str(), nullptr, 10);
    port = p > 0 && p <= 65535 ? SInt32(p) : 25;
    authentication = account.count("auth") && get("auth") != "off";
    if (authentication) {
        StringToPString(get("user"), login.Data());
        password = PString();
    }
    return true;
}
