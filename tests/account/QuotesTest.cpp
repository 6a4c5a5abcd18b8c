// The securities' prices: the quotes file written and read, the linked file read again,
// and the quotes of a scripted web service on loopback.
#include <cstring>
#include <string>
#include <vector>

#include "core/CPDate.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "web/CPWebBrowser.h"
#include "web/CPWorkSpaceClient.h"

namespace {

void SetText(unsigned char* field, size_t capacity, const std::string& text)
{
    const size_t n = std::min(text.size(), capacity);
    field[0] = UInt8(n);
    std::memcpy(field + 1, text.data(), n);
}

class QuotesTest : public AccountTest {
protected:
    std::unique_ptr<ZEB3Compte> account = Create();

    QuotesTest() { services.SetNow(2024, 3, 15, 10, 30); }

    ResID Add(const std::string& name, const std::string& sicovam, const std::string& isin, double buying = 0,
              double selling = 0)
    {
        Titre titre;
        Titre::Init(titre);
        SetText(titre.codeSICOVAM, 10, sicovam);
        SetText(titre.codeISIN, 12, isin);
        titre.coursAchat = buying;
        titre.coursVente = selling;
        titre.dateMAJ = CPMakeDate(1, 1, 2020);
        const ResID id = account->GetTitres()->UniqueID();
        account->GetTitres()->AddRecord(id, PString::FromUTF8(name), titre, nullptr);
        return id;
    }
    Titre Read(ResID id)
    {
        Titre titre;
        account->GetTitres()->ReadRecord(id, titre);
        return titre;
    }
};

TEST_F(QuotesTest, ExportWritesOneLinePerSecurityAndReadsBackTheSamePrices)
{
    const ResID a = Add("Titre A", "12000", "FR0000120271", 12.5, 1234.567);
    const ResID b = Add("Titre B", "13000", "", 0.5, 7);
    ASSERT_TRUE(account->ExportSecuritiesList(folder.Spec("cours.txt")));
    // ISIN before SICOVAM, the group's two decimals and its grouping, CR alone.
    EXPECT_EQ(folder.Read("cours.txt"),
              "Titre A\tFR0000120271\t12,50\t1 234,57\r"
              "Titre B\t13000\t0,50\t7,00\r");
    services.SetNow(2024, 3, 16, 9, 0);
    ASSERT_TRUE(account->ImportQuotes(folder.Spec("cours.txt")));
    EXPECT_DOUBLE_EQ(Read(a).coursAchat, 12.5);
    EXPECT_DOUBLE_EQ(Read(a).coursVente, 1234.57);
    EXPECT_DOUBLE_EQ(Read(b).coursVente, 7);
    EXPECT_EQ(Read(a).dateMAJ, CPGetCurrentDate());
    EXPECT_EQ(Read(b).dateMAJ, CPGetCurrentDate());
}

TEST_F(QuotesTest, ImportAppliesMatchingLinesAndStopsAtAPriceThatIsNoNumber)
{
    const ResID a = Add("Titre A", "", "", 1, 1);
    const ResID b = Add("Titre B", "13000", "FR13", 2, 2);
    const ResID c = Add("Titre C", "14000", "", 3, 3);
    const ResID d = Add("Titre D", "", "", 4, 4);
    folder.Write("q.txt",
                 "Titre A\t\t12,50\t12,60\r"        // empty code: any security of the name
                 "Titre B\t99999\t20\t21\r"         // codes differ: skipped
                 "Inconnu\t\t1\t1\r"                // no such security
                 "Titre C\t14000\t1\xCA" "000,25\t30,5\r"   // SICOVAM matches, grouped price
                 "Titre D\t\tabc\t40\r"             // stops here
                 "Titre B\tFR13\t50\t51\r");
    ASSERT_TRUE(account->ImportQuotes(folder.Spec("q.txt")));
    EXPECT_DOUBLE_EQ(Read(a).coursAchat, 12.5);
    EXPECT_DOUBLE_EQ(Read(a).coursVente, 12.6);
    EXPECT_EQ(Read(a).dateMAJ, CPGetCurrentDate());
    EXPECT_DOUBLE_EQ(Read(b).coursAchat, 2);
    EXPECT_EQ(Read(b).dateMAJ, CPMakeDate(1, 1, 2020));
    EXPECT_DOUBLE_EQ(Read(c).coursAchat, 1000.25);
    EXPECT_DOUBLE_EQ(Read(c).coursVente, 30.5);
    EXPECT_DOUBLE_EQ(Read(d).coursAchat, 4);
}

TEST_F(QuotesTest, ImportRefusesAFirstLineOfThreeFieldsAndAMissingFile)
{
    const ResID a = Add("Titre A", "", "", 1, 1);
    folder.Write("q.txt", "Titre A\t\t12,50\rTitre A\t\t5\t6\r");
    EXPECT_FALSE(account->ImportQuotes(folder.Spec("q.txt")));
    EXPECT_FALSE(account->ImportQuotes(folder.Spec("absent.txt")));
    EXPECT_DOUBLE_EQ(Read(a).coursAchat, 1);
    // Fields longer than 255 bytes and stray bytes are read within their field.
    folder.Write("long.txt", std::string(600, 'x') + "\t\x01\xFF\t1\t2\rTitre A\t\t5\t6\r");
    EXPECT_TRUE(account->ImportQuotes(folder.Spec("long.txt")));
    EXPECT_DOUBLE_EQ(Read(a).coursAchat, 5);
}

TEST_F(QuotesTest, TheLinkedFileIsReadAgainWhenAskedAndABadOneIsReported)
{
    const ResID a = Add("Titre A", "", "", 1, 1);
    folder.Write("lien.txt", "Titre A\t\t8\t9\r");
    ResID ref = 0;
    ASSERT_TRUE(account->AddFileReference(folder.Spec("lien.txt"), ref));
    ZEBCompteTitresPrefs prefs;
    prefs.autoFileRefID = ref;
    prefs.autoUpdate = false;
    EXPECT_TRUE(account->ReimportLinkedQuotes(prefs));
    EXPECT_DOUBLE_EQ(Read(a).coursAchat, 1);

    prefs.autoUpdate = true;
    EXPECT_TRUE(account->ReimportLinkedQuotes(prefs));
    EXPECT_DOUBLE_EQ(Read(a).coursAchat, 8);

    folder.Write("lien.txt", "Titre A\t\t3\r");
    services.ExpectAlert("Erreur de format de fichier de mise à jour des cours !");
    EXPECT_FALSE(account->ReimportLinkedQuotes(prefs));

    // A moved file: the user is asked and cancels.
    std::filesystem::remove(folder.Path("lien.txt"));
    services.ExpectAsk("Fichier de mise à jour des cours", false);
    EXPECT_TRUE(account->ReimportLinkedQuotes(prefs));

    prefs.autoFileRefID = ResID(ref + 40);   // no reference stored
    EXPECT_TRUE(account->ReimportLinkedQuotes(prefs));
}

TEST_F(QuotesTest, SetQuoteByCodeTakesTheFirstSecurityWithThatCode)
{
    const ResID a = Add("Titre A", "", "", 1, 1);
    const ResID b = Add("Titre B", "120", "", 2, 2);
    const ResID c = Add("Titre C", "", "120", 3, 3);
    const CPDate when = CPMakeDate(2, 2, 2022);
    EXPECT_TRUE(account->SetQuoteByCode(PString("120"), when, 10, 11));
    EXPECT_EQ(Read(b).dateMAJ, when);
    EXPECT_DOUBLE_EQ(Read(b).coursVente, 11);
    EXPECT_DOUBLE_EQ(Read(c).coursVente, 3);
    EXPECT_FALSE(account->SetQuoteByCode(PString(""), when, 10, 11));
    EXPECT_FALSE(account->SetQuoteByCode(PString("12"), when, 10, 11));
    EXPECT_DOUBLE_EQ(Read(a).coursVente, 1);
}

// A quotes service on loopback answering by the ISIN sent.
class WebQuotesTest : public QuotesTest {
protected:
    std::map<std::string, std::string> replies;   // isin -> reply body
    std::vector<std::string> asked;
    LoopbackServer server{{}, [this](const LoopbackServer::Request& request) {
                              const nlohmann::json sent = nlohmann::json::parse(request.body);
                              const std::string isin = sent.value("isin", "");
                              asked.push_back(isin);
                              auto it = replies.find(isin);
                              return LoopbackServer::Reply{
                                  200, it == replies.end() ? R"({"result":"error"})" : it->second, ""};
                          }};

    WebQuotesTest() { container.SetWorkSpaceSettings({server.URL(""), "U", "Q"}); }

    static std::string Price(double price, const std::string& url = "")
    {
        return nlohmann::json{{"status", "success"}, {"data", {{"price", price}, {"url", url}}}}.dump();
    }
    static std::string Failure(const std::string& text)
    {
        return nlohmann::json{{"result", "error"}, {"error", text}}.dump();
    }
};

TEST_F(WebQuotesTest, OneSecurityTakesTheSellingPriceOrLosesItsDate)
{
    const ResID a = Add("Titre A", "", "FR0000120271", 10, 11);
    const ResID none = Add("Sans code", "", "", 5, 6);
    const ResID bad = Add("Titre B", "", "FR2", 1, 1);
    replies["FR0000120271"] = Price(42.25);
    replies["FR2"] = Failure("Titre inconnu");
    PString error;
    EXPECT_TRUE(account->UpdateSecurityQuote(a, error));
    EXPECT_DOUBLE_EQ(Read(a).coursVente, 42.25);
    EXPECT_DOUBLE_EQ(Read(a).coursAchat, 10);
    EXPECT_EQ(Read(a).dateMAJ, CPGetCurrentDate());

    EXPECT_FALSE(account->UpdateSecurityQuote(none, error));
    EXPECT_EQ(Read(none).dateMAJ, 0u);
    EXPECT_EQ(asked.size(), 1u);   // nothing asked without codes

    EXPECT_FALSE(account->UpdateSecurityQuote(bad, error));
    EXPECT_EQ(error.ToUTF8(), "Titre inconnu");
    EXPECT_EQ(Read(bad).dateMAJ, 0u);
    EXPECT_DOUBLE_EQ(Read(bad).coursVente, 1);
    EXPECT_FALSE(account->UpdateSecurityQuote(ResID(999), error));

    // A price that is no finite number is a failure and keeps the former price.
    for (const char* text : {"nan", "inf", "-1e999"}) {
        replies["FR0000120271"] = nlohmann::json{{"status", "success"}, {"data", {{"price", text}}}}.dump();
        EXPECT_FALSE(account->UpdateSecurityQuote(a, error)) << text;
        EXPECT_DOUBLE_EQ(Read(a).coursVente, 42.25) << text;
        EXPECT_EQ(Read(a).dateMAJ, 0u) << text;
    }
}

TEST_F(WebQuotesTest, TheUpdateOfAllShowsOneMessageForTheCountedFailures)
{
    struct Case {
        std::vector<std::string> failures;   // error texts of the failing securities with codes
        std::string shown;                   // empty: nothing shown
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{"y"}, "Une erreur est intervenue (y)"},
        {{""}, "Une erreur est intervenue !"},
        {{"", "", "x"}, "Plusieurs erreurs sont intervenues dont : x"},
        {{"", ""}, "Plusieurs erreurs sont intervenues !"},
    };
    for (const Case& c : cases) {
        account.reset();
        account = Create();
        replies.clear();
        const ResID good = Add("Bon", "", "OK1");
        replies["OK1"] = Price(3);
        Add("Sans code", "", "");
        for (size_t i = 0; i < c.failures.size(); ++i) {
            const std::string isin = "KO" + std::to_string(i);
            Add("Titre " + std::to_string(i), "1" + std::to_string(i), isin);
            replies[isin] = Failure(c.failures[i]);
        }
        if (!c.shown.empty())
            services.ExpectAlert(c.shown);
        const int shown = services.progressShown;
        account->UpdateAllSecurityQuotes();
        services.VerifyAllConsumed();
        EXPECT_EQ(services.progressShown, shown + 1) << c.shown;
        EXPECT_DOUBLE_EQ(Read(good).coursVente, 3);
    }
}

// Nothing asked of the service (no security, or none with a code) is said, not left silent.
TEST_F(WebQuotesTest, AnAccountWithoutSecuritiesWithACodeSaysNoQuoteWasUpdated)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 1)
            Add("Sans code", "", "");
        const int shown = services.progressShown;
        services.ExpectAlert("Aucun titre n'a de code de cotation : aucun cours n'a été mis à jour.");
        account->UpdateAllSecurityQuotes();
        services.VerifyAllConsumed();
        EXPECT_EQ(services.progressShown, shown + 1);
        EXPECT_TRUE(asked.empty());
    }
}

class RecordingBrowser : public CPWebBrowser {
public:
    std::vector<std::string> loaded;
    void LoadURL(ConstStr255Param address) override { loaded.push_back(PString(address).ToUTF8()); }
};

TEST_F(WebQuotesTest, TheInfoPageOfASecurityIsLoadedInTheView)
{
    const ResID a = Add("Titre A", "", "FR1", 10, 11);
    const ResID none = Add("Sans code", "", "");
    const ResID bad = Add("Titre B", "", "FR2");
    replies["FR1"] = Price(12, "https://quotes.example/fr1");
    replies["FR2"] = Failure("Panne");
    RecordingBrowser browser;
    PString error;
    EXPECT_TRUE(account->OpenSecurityInfoPage(a, browser, error));
    EXPECT_FALSE(account->OpenSecurityInfoPage(none, browser, error));
    EXPECT_FALSE(account->OpenSecurityInfoPage(bad, browser, error));
    EXPECT_EQ(error.ToUTF8(), "Panne");
    EXPECT_EQ(browser.loaded, std::vector<std::string>{"https://quotes.example/fr1"});
    EXPECT_DOUBLE_EQ(Read(a).coursVente, 11);   // the record is left alone
    EXPECT_EQ(Read(a).dateMAJ, CPMakeDate(1, 1, 2020));
}

TEST_F(WebQuotesTest, WithoutAServiceTheUpdateFailsWithItsText)
{
    container.SetWorkSpaceSettings({});
    const ResID a = Add("Titre A", "", "FR1", 10, 11);
    PString error;
    EXPECT_FALSE(account->UpdateSecurityQuote(a, error));
    EXPECT_EQ(error.ToUTF8(), "Le service web n'est pas configuré.");
}

}  // namespace
