// The currency tools against pages shaped like the two converters' forms and tables,
// served on loopback, and the script runner over a scripted fetcher.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CPDownloadURL.h"
#include "core/CPException.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/core/TempFolder.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScriptedServices.h"
#include "tools/ZEBCurrencyTools.h"

namespace {

const char* const kFormA =
    "<html><body><form name=\"recherche\" action=\"/ailleurs\"><input name=\"q\"></form>"
    "<form name=\"conv\" action=\"/table\" method=\"POST\">"
    "<input name=\"value\" value=\"9\"><input name=\"date\"><input name=\"lang\" value=\"en\">"
    "<input name=\"exch\"><input type=\"submit\" name=\"dest\" value=\"Go\"></form></body></html>";

const char* const kTableA =
    "<html><table><tr><td>publicité</td></tr></table>"
    "<table><tr><th>Code</th><th>Nom</th><th>Taux</th></tr>"
    "<tr><td>USD</td><td>Dollar US</td><td>1,0850</td></tr>"
    "<tr><td>GBP</td><td><b>Livre</b> sterling</td><td>0,85</td></tr>"
    "<tr><td>XXX</td><td>Seule</td></tr>"
    "</table></html>";

const char* const kFormB =
    "<html><form action=\"/rates\" method=\"get\"><input name=\"currency\"><input name=\"year\" value=\"1999\">"
    "</form></html>";

const char* const kTableB =
    "<html><table><tr><td>menu</td></tr></table>"
    "<table><tr><td>Titre</td></tr><tr><td>Devise</td><td>Code</td><td>Taux</td></tr><tr><td>-</td></tr>"
    "<tr><td>Dollar\r\namÃ©ricain</td><td>USD</td><td>1,08\n</td></tr>"
    "<tr><td>Yen</td><td>JPY</td><td>160,2</td></tr>"
    "</table></html>";

class CurrencyToolsTest : public ServicesTest {
protected:
    TempFolder folder;
    std::map<std::string, LoopbackServer::Reply> pages = {{"/form-a", {200, kFormA, ""}},
                                                          {"/table", {200, kTableA, ""}},
                                                          {"/form-b", {200, kFormB, ""}},
                                                          {"/rates", {200, kTableB, ""}}};
    std::unique_ptr<LoopbackServer> server;

    void Serve() { server = std::make_unique<LoopbackServer>(pages); }
    PString URL(const std::string& path) { return PString::FromUTF8(server->URL(path)); }
};

TEST_F(CurrencyToolsTest, TableAPostsTheFilledFormAndWritesTheRowsOfTheSecondTable)
{
    Serve();
    services.ExpectSaveFile(folder.Path("ignored.html"));
    services.ExpectSaveFile(folder.Path("Devises"));
    ASSERT_TRUE(FetchCurrencyTableA(URL("/form-a")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("ignored.html")));
    EXPECT_EQ(folder.Read("Devises"),
              "Nom\tTaux\tBase\r"
              "Dollar US\t1,0850\t1\r"
              "Livre sterling\t0,85\t1\r"
              "Seule\t\t1\r");
    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].path, "/table");
    const std::string& body = requests[1].body;
    for (const char* sent : {"value=1", "date=25%2F10%2F99", "lang=fr", "exch=XEU", "Currency=FRF", "Currency=DEM",
                             "Currency=USD", "format=HTML"})
        EXPECT_NE(body.find(sent), std::string::npos) << sent << " in " << body;
    EXPECT_EQ(body.find("value=9"), std::string::npos);
}

TEST_F(CurrencyToolsTest, ACancelledPanelOrAFailedSubmissionWritesNothing)
{
    Serve();
    services.ExpectSaveFile(folder.Path("x"), false);
    EXPECT_FALSE(FetchCurrencyTableA(URL("/form-a")));
    services.ExpectSaveFile(folder.Path("x"));
    services.ExpectSaveFile(folder.Path("Devises"), false);
    EXPECT_FALSE(FetchCurrencyTableA(URL("/form-a")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("Devises")));

    // A page that does not come, or a form sending to a closed port: no panel, no file.
    EXPECT_FALSE(FetchCurrencyTableA(PString("http://127.0.0.1:1/form-a")));
    pages["/form-b"] = {200, "<html><form action=\"http://127.0.0.1:1/rates\"></form></html>", ""};
    Serve();
    EXPECT_FALSE(FetchCurrencyTableB(URL("/form-b")));
}

TEST_F(CurrencyToolsTest, TableBWritesTheRowsAfterTheThirdOnOneLineEach)
{
    Serve();
    services.ExpectSaveFile(folder.Path("Devises"));
    ASSERT_TRUE(FetchCurrencyTableB(URL("/form-b")));
    EXPECT_EQ(folder.Read("Devises"),
              "Nom\tTaux\tBase\r"
              "DollaramÃ©ricain\t1,08\t1\r"
              "Yen\t160,2\t1\r");
    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].path, "/rates");
    for (const char* sent : {"currency=EUR%2BEuro", "year=2000", "historical=false", "month=01", "day=01"})
        EXPECT_NE(requests[1].query.find(sent), std::string::npos) << sent << " in " << requests[1].query;
}

TEST_F(CurrencyToolsTest, TableBWithoutASecondTableWritesTheFirstLineOnly)
{
    pages["/rates"] = {200, "<html><table><tr><td>Dollar</td><td>USD</td><td>1</td></tr></table></html>", ""};
    Serve();
    services.ExpectSaveFile(folder.Path("Devises"));
    ASSERT_TRUE(FetchCurrencyTableB(URL("/form-b")));
    EXPECT_EQ(folder.Read("Devises"), "Nom\tTaux\tBase\r");
}

std::vector<std::string> gAsked;
std::string gScript;

bool ServeScript(const std::string& url, CPDownloadPurpose, std::string& body)
{
    gAsked.push_back(url);
    if (gScript.empty())
        return false;
    body = gScript;
    return true;
}

TEST_F(CurrencyToolsTest, TheCurrencyScriptComesFromTheBaseAndRunsUnderTheWebLimits)
{
    gAsked.clear();
    const CPURLFetcher previous = CPSetURLFetcher(&ServeScript);
    gScript = "SET\tNAME=A,VALUE=1\rBEEP\r";
    EXPECT_NO_THROW(RunCurrencyScript(PString("https://scripts.test/3.1.0/")));
    EXPECT_EQ(services.beeps, 1);
    EXPECT_EQ(gAsked, std::vector<std::string>{"https://scripts.test/3.1.0/devises.txt"});
    gScript = "DO\tSCRIPT=../x.txt\r";   // outside its folder
    EXPECT_THROW(RunCurrencyScript(PString("https://scripts.test/3.1.0/")), CPException);
    // No script came back: nothing runs.
    gScript.clear();
    RunCurrencyScript(PString("https://scripts.test/3.1.0/"));
    EXPECT_EQ(services.beeps, 1);
    EXPECT_EQ(gAsked.size(), 3u);
    CPSetURLFetcher(previous);
}

TEST_F(CurrencyToolsTest, TheDateCheckIsSilentAndTheSpeedTestShowsItsTicks)
{
    DateSelfTest();
    EXPECT_EQ(services.beeps, 0);

    FakeGroup group;
    ZEBContainer container;
    container.SetGroup(&group);
    std::unique_ptr<ZEB3Compte> account(ZEB3Compte::New(&container, nullptr, folder.Spec("C.zebcompte"), false));
    account->Open(true, false, false);
    services.ExpectAlert("Test de vitesse");
    EXPECT_LT(SpeedTest(*account), 60u);
    EXPECT_NE(services.messages.back().find("Erreur : "), std::string::npos);
}

}  // namespace
