// The sending of the balances: the text of the accounts (closed ones from their entries),
// the calendar way run twice updating one to-do, the e-mail way through a loopback SMTP
// server with the application's settings, and the automatic sending at close.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "core/CPCalendar.h"
#include "core/CPMailSender.h"
#include "tests/group/AccountsTestSupport.h"
#include "core/text/CPDataEncoding.h"
#include "tests/support/HttpsOverLoopback.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/EnvScope.h"
#include "tests/support/SmtpLoopbackServer.h"

namespace {

// A calendar of to-dos kept in memory across openings.
struct MemoryCalendar : CPCalendar {
    struct Item {
        std::string id, title, notes;
        CPDate due = 0;
    };
    static inline std::vector<Item> items;
    static inline int opened = 0;
    struct ToDo : CPCalendarToDo {
        explicit ToDo(size_t i) : index(i)
        {
            if (index == items.size())
                item.id = "todo-" + std::to_string(items.size() + 1);
            else
                item = items[index];
        }
        void GetID(PString& id) override { CPSetPString(id.Data(), item.id); }
        void SetDueDate(CPDate d) override { item.due = d; }
        void SetTitle(ConstStr255Param t) override { item.title = StringWithPString(t); }
        void SetNotes(ConstStr255Param n) override { item.notes = std::string(reinterpret_cast<const char*>(n + 1), n[0]); }
        bool Save() override
        {
            if (index == items.size())
                items.push_back(item);
            else
                items[index] = item;
            return true;
        }
        size_t index;
        Item item;
    };
    bool Open() override { return ++opened > 0; }
    SInt32 CountToDos() override { return SInt32(items.size()); }
    bool GetToDo(SInt32 n, std::unique_ptr<CPCalendarToDo>& out) override
    {
        if (n < 1 || size_t(n) > items.size())
            return false;
        out = std::make_unique<ToDo>(size_t(n - 1));
        return true;
    }
    bool NewToDo(std::unique_ptr<CPCalendarToDo>& out) override
    {
        out = std::make_unique<ToDo>(items.size());
        return true;
    }
};

class MailContainer : public AccountsContainer {
public:
    bool GetSMTPSettings(CPSMTPSettings& out) override
    {
        if (settings.server.empty())
            return false;
        out = settings;
        return true;
    }
    CPSMTPSettings settings;
    // The phone balances service.
    bool GetPhoneBalancesService(PString& address, PString& body, ConstStr255Param key) override
    {
        askedKeys.push_back(StringWithPString(key));
        if (upload.empty())
            return false;
        address = PString(upload.c_str());
        body = PString(bodyTemplate.c_str());
        return true;
    }
    bool CheckPhoneKey(ConstStr255Param key) override
    {
        checkedKeys.push_back(StringWithPString(key));
        return acknowledge;
    }
    std::string upload, bodyTemplate = "soldes=^2&cle=^1";
    bool acknowledge = true;
    std::vector<std::string> askedKeys, checkedKeys;
};

class SendBalancesTest : public AccountsGroupTest {
protected:
    SendBalancesTest()
    {
        services.SetNow(2024, 2, 10, 9, 30);
        container.reset();
        container = std::make_unique<MailContainer>();
        OpenGroup();
        MemoryCalendar::items.clear();
        CPSetSystemCalendarMaker([this](ConstStr255Param name, ConstStr255Param property) {
            calendarName = StringWithPString(name);
            idProperty = StringWithPString(property);
            return std::make_unique<MemoryCalendar>();
        });
    }
    ~SendBalancesTest() override { CPSetSystemCalendarMaker({}); }
    MailContainer& Mail() { return static_cast<MailContainer&>(*container); }
    // A closed account whose entry holds these balances.
    void AddClosed(const std::string& name, double bank, double real, double final, double outstanding)
    {
        const SInt16 position = AddAccountFile(name);
        UserCompte entry;
        ASSERT_TRUE(A().ReadAccountEntry(position, entry));
        entry.reports = MontantSet();
        entry.plusValues = MontantSet();
        entry.sums = MontantSet(final - real, real - bank, bank);
        entry.encours = outstanding;
        ASSERT_TRUE(A().WriteAccountEntry(position, entry));
    }
    std::string calendarName, idProperty;
};

}  // namespace

TEST_F(SendBalancesTest, TheTextOfTheAccounts)
{
    EXPECT_EQ(G().BalancesText(), "Soldes au 10/02/24 :\r");   // no account: the header alone
    AddClosed("Courant", 1200.40, 1150, 1000, 0);
    AddClosed("Livret", -0.4, 0, 0, -25.6);
    EXPECT_EQ(G().BalancesText(), "Soldes au 10/02/24 :\r\rCourant:\rB=1200, R=1150, F=1000, E=0"
                                  "\rLivret:\rB=0, R=0, F=0, E=-26");
    ZEBUserSendSoldesPrefs record;
    record.sendMethod = 2;   // the address book keeps nothing
    EXPECT_FALSE(G().SendBalances(record));
    record.sendMethod = 7;
    EXPECT_FALSE(G().SendBalances(record));
}

TEST_F(SendBalancesTest, TheCalendarWayUpdatesTheSameToDo)
{
    AddClosed("Courant", 1200.40, 1150, 1000, 0);
    ZEBUserSendSoldesPrefs record;
    record.sendMethod = 3;
    ASSERT_TRUE(G().SendBalances(record));
    EXPECT_EQ(calendarName, "Famille");
    EXPECT_EQ(idProperty, "X-ZEBID");
    EXPECT_EQ(StringWithPString(record.taskID), "todo-1");
    G().SetSendBalancesPrefs(record);
    ReopenGroup();
    services.SetNow(2024, 2, 11, 9, 30);
    ZEBUserSendSoldesPrefs stored;
    G().GetSendBalancesPrefs(stored);
    ASSERT_TRUE(G().SendBalances(stored));
    ASSERT_EQ(MemoryCalendar::items.size(), 1u);
    EXPECT_EQ(MemoryCalendar::items[0].title, "Soldes");
    EXPECT_EQ(MemoryCalendar::items[0].notes.substr(0, 21), "Soldes au 11/02/24 :\r");
    EXPECT_EQ(MemoryCalendar::items[0].due, CPGetCurrentDate());
}

TEST_F(SendBalancesTest, TheEMailWayAndItsAutomaticSending)
{
    AddClosed("Courant", 1200.40, 1150, 1000, 0);
    SmtpLoopbackServer server;
    CPMailSender::SetCertificateAuthorityForTests(server.CertificatePath());
    struct Restore {
        ~Restore() { CPMailSender::SetCertificateAuthorityForTests(""); }
    } restore;
    Mail().settings = CPSMTPSettings{"127.0.0.1", server.Port(), true, "marie", "s3cret"};
    ZEBUserSendSoldesPrefs record;
    record.sendMethod = 1;
    P("marie@example.org").CopyTo(record.email);
    P("127.0.0.1").CopyTo(record.emailSMTP);
    record.emailAuto = true;
    record.emailNextDate = CPMakeDate(10, 2, 2024);
    record.emailDelay = 8;
    G().SetSendBalancesPrefs(record);
    ReopenGroup();   // closing sends
    const std::vector<std::string> messages = server.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Subject: Famille\r\n"), std::string::npos);
    EXPECT_NE(messages[0].find("To: marie@example.org\r\n"), std::string::npos);
    ZEBUserSendSoldesPrefs after;
    G().GetSendBalancesPrefs(after);
    EXPECT_EQ(after.emailNextDate, CPMakeDate(18, 2, 2024));

    // A server that does not take the message: the next date stays.
    Mail().settings.port = 1;   // nobody listens there
    P("smtp.ailleurs.invalid").CopyTo(after.emailSMTP);   // not the application's server either
    G().SetSendBalancesPrefs(after);
    ReopenGroup();
    ZEBUserSendSoldesPrefs unchanged;
    G().GetSendBalancesPrefs(unchanged);
    EXPECT_EQ(unchanged.emailNextDate, CPMakeDate(18, 2, 2024));
    EXPECT_EQ(server.Messages().size(), 1u);
}

// The time names of a French desktop, made here (the machine may have no French locale);
// made() is false when localedef is missing.
class FrenchTimeNames {
public:
    explicit FrenchTimeNames(const std::string& folder) : mLocales("LOCPATH", folder)
    {
        const std::string target = folder + "/fr_FR.UTF-8";
        std::filesystem::create_directories(folder);
        const std::string command = "localedef -i fr_FR -f UTF-8 '" + target + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) < 0 || !std::filesystem::exists(target))
            return;
        mPrevious = std::setlocale(LC_TIME, nullptr);
        mMade = std::setlocale(LC_TIME, "fr_FR.UTF-8") != nullptr;
    }
    ~FrenchTimeNames()
    {
        if (mMade)
            std::setlocale(LC_TIME, mPrevious.c_str());
    }
    bool made() const { return mMade; }

private:
    EnvScope mLocales;
    std::string mPrevious;
    bool mMade = false;
};

// The text part of a message as sent (Base64 of UTF-8).
std::string BodyOf(const std::string& message)
{
    const size_t at = message.find("base64\r\n\r\n");
    if (at == std::string::npos)
        return {};
    std::string encoded;
    for (char c : message.substr(at + 10))
        if (c != '\r' && c != '\n')
            encoded += c;
    std::string out(CPBase64DecodedSize(encoded), '\0');
    out.resize(CPBase64Decode(encoded, out.data()));
    return out;
}

// Through a server typed with its port, on a French desktop: the headers stay those of
// RFC 5322 and the accounts are named by their names, not by their files.
TEST_F(SendBalancesTest, TheEMailNamesTheAccountsAndTakesTheServersPort)
{
    AddClosed("Compte chèque.zebcompte", 3258.90, 3100.6, 3000, -12.6);
    SmtpLoopbackServer server;
    CPMailSender::SetCertificateAuthorityForTests(server.CertificatePath());
    struct Restore {
        ~Restore() { CPMailSender::SetCertificateAuthorityForTests(""); }
    } restore;
    FrenchTimeNames french(folder.Path("locales"));
    ASSERT_TRUE(french.made()) << "localedef could not make fr_FR.UTF-8";
    ZEBUserSendSoldesPrefs record;
    record.sendMethod = 1;
    P("marie@example.org").CopyTo(record.email);
    const std::string typed = "127.0.0.1:" + std::to_string(server.Port());
    P(typed.c_str()).CopyTo(record.emailSMTP);
    ASSERT_TRUE(G().SendBalances(record)) << G().GetSendBalancesError();
    const std::vector<std::string> messages = server.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Date: Sat, 10 Feb 2024 08:30:00 +0000\r\n"), std::string::npos) << messages[0];
    EXPECT_EQ(BodyOf(messages[0]), "Soldes au 10/02/24 :\r\n\r\nCompte chèque:\r\nB=3259, R=3101, F=3000, E=-13");
}

// The phone way: of the template's "^1" and "^2", the first met takes the key and the
// other the balances (Base64 of the property list), the body is posted to the upload address, and the
// answer is the service's acknowledgement of the key; nothing without a service.
TEST_F(SendBalancesTest, ThePhoneWayPostsTheBalancesToTheService)
{
    AddClosed("Courant", 1200.40, 1150, 1000, 0);
    LoopbackServer server({{"/up", {200, "OK"}}});
    HttpsOverLoopback transport;
    ZEBUserSendSoldesPrefs record;
    record.sendMethod = 4;
    CPSetPString(record.text1037, "CLE42");
    EXPECT_FALSE(G().SendBalances(record));   // no service: nothing posted
    EXPECT_TRUE(server.Requests().empty());

    Mail().upload = "https://127.0.0.1:" + std::to_string(server.Port()) + "/up";
    ASSERT_TRUE(G().SendBalances(record));
    EXPECT_EQ(Mail().askedKeys.back(), "CLE42");
    EXPECT_EQ(Mail().checkedKeys, std::vector<std::string>{"CLE42"});
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // "soldes=^2&cle=^1": "^2" comes first, so it takes the key.
    const std::string& body = requests[0].body;
    ASSERT_EQ(body.compare(0, 17, "soldes=CLE42&cle="), 0) << body;
    const std::string encoded = body.substr(17);
    EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    std::string described(CPBase64DecodedSize(encoded), '\0');
    described.resize(CPBase64Decode(encoded, described.data()));
    EXPECT_EQ(described, G().PhoneBalancesDescription());
    for (const char* part : {"label = \"Courant\";", "solde_banque = \"1 200,40\";", "solde_reel = \"1 150,00\";",
                             "solde_final = \"1 000,00\";", "encours = \"0,00\";", "date = \"10/02/24\";",
                             "version = \"1.0\";", "prevu.red = "})
        EXPECT_NE(described.find(part), std::string::npos) << part << "\n" << described;

    // A key the service does not acknowledge: false, though posted.
    Mail().acknowledge = false;
    EXPECT_FALSE(G().SendBalances(record));
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(SendBalancesTest, AGroupWithoutAccountsSendsAnEmptyListToThePhone)
{
    const std::string described = G().PhoneBalancesDescription();
    EXPECT_NE(described.find("comptes = ();"), std::string::npos) << described;
    EXPECT_EQ(described.find("label"), std::string::npos);
}
