// CPMailMessage and CPMailSender: an e-mail composed as MIME and sent over SMTP by
// libcurl. The server is reached with "smtps://" on port 465 and with STARTTLS required
// on any other port; the certificate and the host name are always checked, a login and
// password only ever travel inside TLS, and a transfer lasts at most 30 seconds, shown
// as a network wait the user may cancel. Nothing typed can add a header: each address is
// one address (no CR, LF, comma or angle bracket, at most 254 bytes) and the subject
// loses its line breaks. The log names the server alone.
#pragma once

#include <string>
#include <vector>

#include "core/CPMemory.h"
#include "core/text/PString.h"

inline constexpr long kCPMailSeconds = 30;
inline constexpr UInt64 kCPMailMaxAttachments = 25ull << 20;
inline constexpr size_t kCPMailMaxAddress = 254;

// Whether the text (UTF-8) is one plain address "name@host".
bool CPIsMailAddress(const std::string& address);
// A server as the user types it: "host", "host:port", "[IPv6]" or "[IPv6]:port". The
// host, and the port when one is given (else port stays); false for anything else.
bool CPSplitMailServer(const std::string& text, std::string& host, SInt32& port);
// The Date header of a message sent at that moment (UTC, RFC 5322 English names).
std::string CPMailDateHeader(SInt64 secondsSince1970);

struct CPSMTPSettings {
    std::string server;   // host name (UTF-8), or "host:port" whose port wins
    SInt32 port = 25;
    bool authentication = false;
    std::string login;
    std::string password;   // wiped by the sender's destructor
};

class CPMailMessage {
public:
    virtual ~CPMailMessage();

    void SetSender(const std::string& address) { mSender = address; }
    void AddRecipient(const std::string& address) { mRecipients.push_back(address); }
    // UTF-8; line breaks become spaces.
    void SetSubject(const std::string& subject);
    // Mac Roman text, CR line ends.
    void SetMacRomanBody(std::string_view text) { mBody = std::string(text); }
    void AddAttachment(const std::string& path) { mAttachments.push_back(path); }

    const std::string& GetSender() const { return mSender; }
    const std::vector<std::string>& GetRecipients() const { return mRecipients; }
    const std::string& GetSubject() const { return mSubject; }

    // The message as sent (CR LF line ends): the headers, a UTF-8 text part and each
    // attachment in Base64. False (why in error, French) for a bad address, an attachment that is
    // no regular file, or attachments over 25 MiB in all.
    bool Compose(std::string& out, std::string& error) const;

private:
    std::string mSender;
    std::vector<std::string> mRecipients;
    std::string mSubject;
    std::string mBody;
    std::vector<std::string> mAttachments;
};

class CPMailSender {
public:
    explicit CPMailSender(CPSMTPSettings settings);
    virtual ~CPMailSender();
    CPMailSender(const CPMailSender&) = delete;
    CPMailSender& operator=(const CPMailSender&) = delete;

    // True when the server took the message for every recipient; otherwise GetError says
    // why in French (UTF-8): a host not found, a refused connection, a certificate, a login,
    // or the server's own answer.
    virtual bool Send(const CPMailMessage& message);
    const std::string& GetError() const { return mError; }

    // Tests: the certificate authority file the peer's certificate is checked against
    // (empty: the system's). The checks themselves stay on.
    static void SetCertificateAuthorityForTests(const std::string& path);
    // Tests: another time limit than 30 s (0 puts it back).
    static void SetTimeLimitForTests(long seconds);

private:
    CPSMTPSettings mSettings;
    std::string mError;
};

// What takes a composed message to the server (libcurl unless replaced): true when the
// server took it for every recipient; why in error otherwise.
using CPMailTransport = bool (*)(const CPSMTPSettings& settings, const std::string& from,
                                 const std::vector<std::string>& to, const std::string& text, std::string& error);
// Why libcurl's transfer failed, in French (UTF-8): what went wrong with the server (not
// found, refused, certificate, secure connection, login), then the server's answer when
// it refused (response 400 and above).
std::string CPMailFailureText(int curlCode, const CPSMTPSettings& settings, long response, const std::string& answer);

// Installs another transport (null puts libcurl back); the previous one.
CPMailTransport CPSetMailTransport(CPMailTransport transport);
bool CPCurlSendMail(const CPSMTPSettings& settings, const std::string& from, const std::vector<std::string>& to,
                    const std::string& text, std::string& error);

// Sends the balances by e-mail: from sender (empty: the recipient), to recipient, with
// the subject and the Mac Roman text of message, through the SMTP settings the
// application preferences give (CPSetMailSettingsSource). The second text and the
// option are kept for the callers' signature.
bool CPSendMailStub(ConstStr255Param sender, ConstStr255Param recipient, ConstStr255Param subject, Handle message,
                    ConstStr255Param secondText, SInt16 option);
// Where CPSendMailStub takes its settings from (the application preferences install it).
using CPMailSettingsSource = bool (*)(CPSMTPSettings& settings);
void CPSetMailSettingsSource(CPMailSettingsSource source);

// The default SMTP account other mail programs use: msmtp's configuration
// ($XDG_CONFIG_HOME/msmtp/config, else ~/.msmtprc), the account named by "account
// default" (else the first): its "host", "port" (25 when none), "auth" (on when given
// and not "off") and, with authentication, "user" and an empty password (msmtp's own is
// never read). False, the outputs untouched, without an account naming a host.
bool CPReadMailDeliveryAccount(PString& server, SInt32& port, bool& authentication, PString& login,
                               PString& password);

// Overwrites a secret's bytes before it goes.
void CPWipe(std::string& secret);
