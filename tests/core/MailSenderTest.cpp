// The mail sender against an SMTP server on loopback: STARTTLS required, the login only
// inside TLS, the message as sent (encoded subject, UTF-8 text, attachments); addresses
// that could add a header; the default account of msmtp's configuration.
#include <gtest/gtest.h>

#include <filesystem>

#include <curl/curl.h>

#include "core/CPMailSender.h"
#include "core/text/CPDataEncoding.h"
#include "core/text/CPMacRoman.h"
#include "tests/core/TempFolder.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/SmtpLoopbackServer.h"

namespace fs = std::filesystem;

namespace {

std::string Decode64(const std::string& text)
{
    std::string clean;
    for (char c : text)
        if (c != '\r' && c != '\n')
            clean += c;
    std::string out(CPBase64DecodedSize(clean) + 1, '\0');
    std::string all;
    // Decoded run by run (a run ends at its padding).
    size_t at = 0;
    while (at < clean.size()) {
        size_t end = clean.find('=', at);
        while (end != std::string::npos && end + 1 < clean.size() && clean[end + 1] == '=')
            ++end;
        const std::string run = clean.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
        std::string buffer(CPBase64DecodedSize(run) + 1, '\0');
        all.append(buffer.data(), CPBase64Decode(run, buffer.data()));
        at = end == std::string::npos ? clean.size() : end + 1;
    }
    return all;
}

// The header's value, encoded words decoded.
std::string Header(const std::string& message, const std::string& name)
{
    const size_t at = message.find("\r\n" + name + ": ");
    const size_t start = message.compare(0, name.size() + 2, name + ": ") == 0 ? name.size() + 2
                         : at == std::string::npos                          ? std::string::npos
                                                                           : at + name.size() + 4;
    if (start == std::string::npos)
        return "<none>";
    std::string value;
    size_t end = message.find("\r\n", start);
    value = message.substr(start, end - start);
    while (end != std::string::npos && message.compare(end + 2, 1, " ") == 0) {
        const size_t next = message.find("\r\n", end + 2);
        value += message.substr(end + 3, next - end - 3);
        end = next;
    }
    std::string decoded;
    size_t pos = 0;
    while (true) {
        const size_t word = value.find("=?UTF-8?B?", pos);
        if (word == std::string::npos) {
            decoded += value.substr(pos);
            break;
        }
        decoded += value.substr(pos, word - pos);
        const size_t close = value.find("?=", word + 10);
        decoded += Decode64(value.substr(word + 10, close - word - 10));
        pos = close + 2;
    }
    return decoded;
}

std::string Mac(const std::string& utf8)
{
    std::string mac;
    EXPECT_TRUE(CPUTF8ToMacRoman(utf8, mac));
    return mac;
}

class MailSender : public ServicesTest {
protected:
    CPSMTPSettings Settings(const SmtpLoopbackServer& server)
    {
        CPMailSender::SetCertificateAuthorityForTests(server.CertificatePath());
        CPSMTPSettings s;
        s.server = "127.0.0.1";
        s.port = server.Port();
        s.authentication = true;
        s.login = "marie";
        s.password = "s3cret!";
        return s;
    }
    void TearDown() override
    {
        CPMailSender::SetCertificateAuthorityForTests("");
        ServicesTest::TearDown();
    }
    CPMailMessage Message()
    {
        CPMailMessage m;
        m.SetSender("marie@example.org");
        m.AddRecipient("paul@example.org");
        m.SetSubject("Soldes du 10/02/24 : été\r\nBcc: intrus@example.org");
        m.SetMacRomanBody(Mac("Soldes au 10/02/24 :\r\rCourant:\rB=1200, R=1150, F=1000, E=0 — déjà"));
        return m;
    }
};

}  // namespace

TEST_F(MailSender, StartTLSDeliversTheMessageAndTheLoginOnlyInsideTLS)
{
    SmtpLoopbackServer server;
    CPMailSender sender(Settings(server));
    ASSERT_TRUE(sender.Send(Message())) << sender.GetError();
    const std::vector<std::string> messages = server.Messages();
    ASSERT_EQ(messages.size(), 1u);
    const std::string& m = messages[0];
    EXPECT_EQ(Header(m, "Subject"), "Soldes du 10/02/24 : été  Bcc: intrus@example.org");
    EXPECT_EQ(Header(m, "Bcc"), "<none>");
    EXPECT_EQ(Header(m, "To"), "paul@example.org");
    EXPECT_EQ(Header(m, "Content-Type"), "text/plain; charset=UTF-8");
    const size_t body = m.find("\r\n\r\n");
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(Decode64(m.substr(body + 4)), "Soldes au 10/02/24 :\r\n\r\nCourant:\r\nB=1200, R=1150, F=1000, E=0 — déjà");
    const std::vector<std::string> commands = server.Commands();
    auto index = [&](const std::string& prefix) {
        for (size_t i = 0; i < commands.size(); ++i)
            if (commands[i].compare(0, prefix.size(), prefix) == 0)
                return int(i);
        return -1;
    };
    ASSERT_GE(index("STARTTLS"), 0);
    ASSERT_GE(index("AUTH"), 0);
    EXPECT_LT(index("STARTTLS"), index("AUTH"));
    EXPECT_NE(commands[size_t(index("AUTH"))].find("(tls)"), std::string::npos);
    EXPECT_NE(std::find(commands.begin(), commands.end(), "RCPT TO:<paul@example.org>"), commands.end());
}

TEST_F(MailSender, AServerWithoutStartTLSGetsNothing)
{
    SmtpLoopbackServer server(false);
    CPMailSender sender(Settings(server));
    EXPECT_FALSE(sender.Send(Message()));
    EXPECT_TRUE(server.Messages().empty());
    for (const std::string& c : server.Commands()) {
        EXPECT_EQ(c.find("AUTH"), std::string::npos) << c;
        EXPECT_EQ(c.find("MAIL"), std::string::npos) << c;
    }
    // The log names the server, never the login or the password.
    ASSERT_FALSE(services.logLines.empty());
    for (const std::string& line : services.logLines) {
        EXPECT_EQ(line.find("s3cret"), std::string::npos);
        EXPECT_EQ(line.find("marie"), std::string::npos);
    }
    EXPECT_NE(services.logLines.back().find("127.0.0.1"), std::string::npos);
}

TEST_F(MailSender, AnUntrustedCertificateGetsNothing)
{
    SmtpLoopbackServer server;
    CPSMTPSettings settings = Settings(server);
    CPMailSender::SetCertificateAuthorityForTests("");   // the system's authorities only
    CPMailSender sender(settings);
    EXPECT_FALSE(sender.Send(Message()));
    EXPECT_TRUE(server.Messages().empty());
}

TEST_F(MailSender, AddressesAttachmentsAndWhatIsRefused)
{
    struct Case {
        const char* address;
        bool ok;
    };
    for (const Case& c : std::vector<Case>{{"paul@example.org", true},
                                           {"", false},
                                           {"paul", false},
                                           {"paul@example.org\r\nBcc: x@y", false},
                                           {"a@b.fr, c@d.fr", false},
                                           {"Paul <paul@example.org>", false},
                                           {"a@@b", false}})
        EXPECT_EQ(CPIsMailAddress(c.address), c.ok) << c.address;
    EXPECT_FALSE(CPIsMailAddress(std::string(250, 'a') + "@b.fr"));

    TempFolder folder;
    folder.Write("relevé.csv", "Date;Montant\r\n10/02/2024;-12,50\r\n");
    CPMailMessage message;
    message.SetSender("marie@example.org");
    message.AddRecipient("paul@example.org");
    message.SetSubject("Pièce");
    message.SetMacRomanBody("Ci-joint.");
    message.AddAttachment(folder.Path("relevé.csv"));
    std::string text, error;
    ASSERT_TRUE(message.Compose(text, error)) << error;
    EXPECT_NE(text.find("Content-Type: multipart/mixed; boundary="), std::string::npos);
    EXPECT_NE(text.find("filename*=UTF-8''relev%C3%A9.csv"), std::string::npos);
    EXPECT_NE(text.find("RGF0ZTtNb250YW50DQoxMC8wMi8yMDI0Oy0xMiw1MA0K"), std::string::npos);

    CPMailMessage folderAttached = message;
    folderAttached.AddAttachment(folder.Path());
    EXPECT_FALSE(folderAttached.Compose(text, error));
    folder.Write("gros.bin", "x");
    fs::resize_file(folder.Path("gros.bin"), kCPMailMaxAttachments);
    CPMailMessage tooLarge = message;
    tooLarge.AddAttachment(folder.Path("gros.bin"));
    EXPECT_FALSE(tooLarge.Compose(text, error));
    CPMailMessage badRecipient = message;
    badRecipient.AddRecipient("x@y.fr\nBcc: z@w.fr");
    EXPECT_FALSE(badRecipient.Compose(text, error));

    CPMailSender sender(CPSMTPSettings{"smtp.example.org/evil", 25, false, "", ""});
    EXPECT_FALSE(sender.Send(message));
}

TEST_F(MailSender, TheDefaultAccountOfMsmtp)
{
    TempFolder home;
    EnvScope config("XDG_CONFIG_HOME", home.Path("config"));
    EnvScope homeDir("HOME", home.Path());
    PString server("avant"), login("avant"), password("avant");
    SInt32 port = 1;
    bool auth = false;
    EXPECT_FALSE(CPReadMailDeliveryAccount(server, port, auth, login, password));
    EXPECT_EQ(server.ToStdString(), "avant");

    struct Case {
        std::string config;
        bool found;
        std::string server;
        SInt32 port;
        bool auth;
        std::string login;
    };
    const std::vector<Case> cases = {
        {"defaults\nauth on\ntls on\n\naccount perso\nhost smtp.perso.fr\nuser moi@perso.fr\npassword secret\n"
         "\naccount travail\nhost smtp.travail.fr\nport 587\nuser moi@travail.fr\n\naccount default : travail\n",
         true, "smtp.travail.fr", 587, true, "moi@travail.fr"},
        {"# no default: the first\naccount un\nhost smtp.un.fr\nauth off\nuser ignore\naccount deux\nhost smtp.deux.fr\n",
         true, "smtp.un.fr", 25, false, "avant"},
        {"account sanshote\nuser x\n", false, "avant", 1, false, "avant"},
        {"account latin\nhost smtp.tr\xe1vail.fr\nauth on\nuser moi\n", false, "avant", 1, false, "avant"},
    };
    for (const Case& c : cases) {
        home.Write("config/msmtp/config", c.config);
        server = PString("avant");
        login = PString("avant");
        password = PString("avant");
        port = 1;
        auth = false;
        EXPECT_EQ(CPReadMailDeliveryAccount(server, port, auth, login, password), c.found) << c.config;
        EXPECT_EQ(server.ToStdString(), c.server);
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(auth, c.auth);
        EXPECT_EQ(login.ToStdString(), c.login);
        EXPECT_EQ(password.ToStdString(), c.auth ? "" : "avant");   // msmtp's password is never read
    }
    // Without the XDG file, ~/.msmtprc.
    fs::remove(home.Path("config/msmtp/config"));
    home.Write(".msmtprc", "account a\nhost smtp.home.fr\n");
    EXPECT_TRUE(CPReadMailDeliveryAccount(server, port, auth, login, password));
    EXPECT_EQ(server.ToStdString(), "smtp.home.fr");
}

TEST_F(MailSender, AFailureSaysWhyWithTheServersAnswer)
{
    const auto failure = [&](const CPSMTPSettings& settings) {
        CPMailSender sender(settings);
        EXPECT_FALSE(sender.Send(Message()));
        return sender.GetError();
    };
    {
        // Nothing listens on a port just freed.
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(probe);
        CPSMTPSettings settings;
        settings.server = "127.0.0.1";
        settings.port = ntohs(addr.sin_port);
        EXPECT_EQ(failure(settings), "Le serveur «\u00A0127.0.0.1\u00A0» refuse la connexion sur le port " +
                                         std::to_string(settings.port) + ".");
    }
    {
        SmtpLoopbackServer server;
        server.Refuse("AUTH", "535 5.7.8 Identifiants refusés");
        EXPECT_EQ(failure(Settings(server)), "Le serveur «\u00A0127.0.0.1\u00A0» refuse l'identifiant ou le mot de "
                                             "passe, sa réponse : «\u00A0535 5.7.8 Identifiants refusés\u00A0».");
    }
    {
        SmtpLoopbackServer server;
        server.Refuse("RCPT", "550 5.1.1 Boîte inconnue");
        EXPECT_EQ(failure(Settings(server)),
                  "Le serveur «\u00A0127.0.0.1\u00A0» refuse le message, sa réponse : «\u00A0550 5.1.1 Boîte inconnue\u00A0».");
        EXPECT_TRUE(server.Messages().empty());
    }
    {
        SmtpLoopbackServer server(false);
        EXPECT_EQ(failure(Settings(server)), "Le serveur «\u00A0127.0.0.1\u00A0» ne propose pas de connexion sécurisée.");
    }
    {
        SmtpLoopbackServer server;
        CPSMTPSettings settings = Settings(server);
        CPMailSender::SetCertificateAuthorityForTests("");   // the system's authorities only
        EXPECT_EQ(failure(settings), "Le certificat du serveur «\u00A0127.0.0.1\u00A0» n'est pas valide.");
    }
    // A name the resolver does not know (not looked up here: nothing leaves the machine).
    CPSMTPSettings unknown;
    unknown.server = "smtp.exemple.invalid";
    EXPECT_EQ(CPMailFailureText(CURLE_COULDNT_RESOLVE_HOST, unknown, 0, ""),
              "Le serveur «\u00A0smtp.exemple.invalid\u00A0» est introuvable.");
    EXPECT_EQ(failure(CPSMTPSettings()), "Le nom du serveur SMTP n'est pas valide.");
}

// A server typed with its port reaches that port; anything else is no server.
TEST(MailServerText, HostAndPort)
{
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        SInt32 port;
    };
    const Case cases[] = {
        {"smtp.exemple.fr", true, "smtp.exemple.fr", 25},
        {"127.0.0.1:8025", true, "127.0.0.1", 8025},
        {"smtp.exemple.fr:465", true, "smtp.exemple.fr", 465},
        {"[::1]:2525", true, "[::1]", 2525},
        {"[::1]", true, "[::1]", 25},
        {"", false, "", 0},
        {":25", false, "", 0},
        {"smtp.exemple.fr:", false, "", 0},
        {"smtp.exemple.fr:0", false, "", 0},
        {"smtp.exemple.fr:65536", false, "", 0},
        {"smtp.exemple.fr:25x", false, "", 0},
        {"smtp.exemple.fr:25:26", false, "", 0},
        {"moi@smtp.exemple.fr", false, "", 0},
        {"smtp.exemple.fr/x", false, "", 0},
        {"smtp exemple", false, "", 0},
        {"[::1", false, "", 0},
        {"[zz]:25", false, "", 0},
        {"[::1]25", false, "", 0},
        {"smtp.exemple.fr\r\nRCPT TO:<x@y>", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string host = "untouched";
        SInt32 port = 25;
        EXPECT_EQ(CPSplitMailServer(c.text, host, port), c.ok);
        if (c.ok) {
            EXPECT_EQ(host, c.host);
            EXPECT_EQ(port, c.port);
        } else {
            EXPECT_EQ(host, "untouched");
            EXPECT_EQ(port, 25);
        }
    }
}

// RFC 5322's names and a numeric zone, whatever the locale's names are.
TEST(MailServerText, TheDateHeader)
{
    EXPECT_EQ(CPMailDateHeader(1707553800), "Sat, 10 Feb 2024 08:30:00 +0000");
    EXPECT_EQ(CPMailDateHeader(1798761600 - 1), "Thu, 31 Dec 2026 23:59:59 +0000");
}
