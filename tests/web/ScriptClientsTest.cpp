// The script clients: the cache of their scripts, the currency, account and security
// callbacks and variables, and the network functions.
#include <sys/stat.h>
#include <utime.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CPDate.h"
#include "core/CPDownloadURL.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"
#include "web/CPAccountAccess.h"
#include "web/CPDevisesAccess.h"
#include "web/CPReachability.h"
#include "web/CPStockExchangeAccess.h"

namespace {

// The scripts served by address, and the addresses asked.
std::map<std::string, std::string> gServed;
std::vector<std::string> gAsked;

bool ServeScripts(const std::string& url, CPDownloadPurpose, std::string& body)
{
    gAsked.push_back(url);
    auto it = gServed.find(url);
    if (it == gServed.end())
        return false;   // as an error status
    body = it->second;
    return true;
}

struct Rate {
    std::string code, name;
    CPDate date;
    double rate;
};

void KeepRate(void* data, ConstStr255Param code, ConstStr255Param name, CPDate date, double rate)
{
    static_cast<std::vector<Rate>*>(data)->push_back(
        {PString(code).ToStdString(), PString(name).ToStdString(), date, rate});
}

const char* const kBase = "https://scripts.test/";

class ScriptClientsTest : public ServicesTest {
protected:
    void SetUp() override
    {
        services.SetNow(2024, 3, 20);
        gServed.clear();
        gAsked.clear();
        CPSetURLFetcher(&ServeScripts);
    }
    void TearDown() override
    {
        CPSetURLFetcher(nullptr);
        ServicesTest::TearDown();
    }
    bool RunDevises(const std::string& name, std::vector<Rate>& rates, PString& message, const CPFileSpec* cache = nullptr)
    {
        return CPDevisesAccess::RunScript(CPDocLocation(PString(kBase)), PString(name.c_str()), cache, 86400,
                                          PString("EUR"), &KeepRate, &rates, &message, nullptr, nullptr);
    }
    // Sets the file's modification time that many seconds before the pinned now.
    void Age(const std::string& path, long seconds)
    {
        const time_t when = std::chrono::system_clock::to_time_t(services.now) - seconds;
        utimbuf times{when, when};
        ASSERT_EQ(::utime(path.c_str(), &times), 0);
    }
    TempFolder cache;
};

TEST_F(ScriptClientsTest, CurrencyLinesReachTheCallback)
{
    gServed[std::string(kBase) + "devises.txt"] =
        "SET\tNAME=R,VALUE=<DEVISE_REF>\r"
        "CALLBACK\tACTION=DEVISE,CODE=USD,DEVISE=Dollar,COURS=1.0850,DATE=15/03/2024\r"
        "CALLBACK\tACTION=DEVISE,CODE=EU,DEVISE=Euro,COURS=1,DATE=15/03/2024\r"
        "CALLBACK\tACTION=DEVISE,CODE=GBP,DEVISE=Livre,COURS=0.85\xDB,DATE=15/03/2024\r"
        "CALLBACK\tACTION=DEVISE,CODE=CHF,DEVISE=Franc,COURS=0\xDB.95x,DATE=15/03/2024\r"
        "CALLBACK\tACTION=FIN\rCALLBACK\tACTION=DEVISE,CODE=JPY,COURS=160,DATE=15/03/2024\r";
    std::vector<Rate> rates;
    PString message;
    ASSERT_TRUE(RunDevises("devises.txt", rates, message));
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(rates[0].code, "USD");
    EXPECT_EQ(rates[0].name, "Dollar");
    EXPECT_EQ(rates[0].date, CPMakeDate(15, 3, 2024));
    EXPECT_DOUBLE_EQ(rates[0].rate, 1.085);

    gServed[std::string(kBase) + "panne.txt"] =
        "CALLBACK\tACTION=ERREUR,MESSAGE=Panne,ERREUR=3\rCALLBACK\tACTION=DEVISE,CODE=USD,COURS=1,DATE=15/03/2024\r";
    rates.clear();
    EXPECT_TRUE(RunDevises("panne.txt", rates, message));
    EXPECT_EQ(message.ToStdString(), "Panne");
    EXPECT_TRUE(rates.empty());
}

TEST_F(ScriptClientsTest, TheCacheIsFreshForItsMaximumAge)
{
    const std::string url = std::string(kBase) + "d.txt";
    gServed[url] = "CALLBACK\tACTION=DEVISE,CODE=USD,COURS=2,DATE=15/03/2024\r";
    cache.Write("d.txt", "CALLBACK\tACTION=DEVISE,CODE=USD,COURS=1,DATE=15/03/2024\r");
    const CPFileSpec folder = cache.Spec();
    std::vector<Rate> rates;
    PString message;

    Age(cache.Path("d.txt"), 86399);
    ASSERT_TRUE(RunDevises("d.txt", rates, message, &folder));
    EXPECT_TRUE(gAsked.empty());
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_DOUBLE_EQ(rates[0].rate, 1);

    Age(cache.Path("d.txt"), 86401);
    rates.clear();
    ASSERT_TRUE(RunDevises("d.txt", rates, message, &folder));
    EXPECT_EQ(gAsked, (std::vector<std::string>{url}));
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_DOUBLE_EQ(rates[0].rate, 2);
    EXPECT_EQ(cache.Read("d.txt"), gServed[url]);

    // An empty answer, then a missing script: the older copy stays and runs.
    for (const char* body : std::vector<const char*>{"", nullptr}) {
        if (body)
            gServed[url] = body;
        else
            gServed.erase(url);
        Age(cache.Path("d.txt"), 90000);
        rates.clear();
        ASSERT_TRUE(RunDevises("d.txt", rates, message, &folder));
        ASSERT_EQ(rates.size(), 1u) << (body ? "empty" : "missing");
        EXPECT_DOUBLE_EQ(rates[0].rate, 2);
    }
}

TEST_F(ScriptClientsTest, ScriptsRunUnderTheWebLimits)
{
    // A missing script in a folder: false, the exception's message in the buffer.
    TempFolder scripts;
    std::vector<Rate> rates;
    PString message;
    EXPECT_FALSE(CPDevisesAccess::RunScript(CPDocLocation(scripts.Spec()), PString("absent.txt"), nullptr, 86400,
                                            PString("EUR"), &KeepRate, &rates, &message, nullptr, nullptr));
    EXPECT_FALSE(message.IsEmpty());

    // A cached script of the web cannot leave its folder.
    scripts.Write("s.txt", "DO\tSCRIPT=../x.txt\r");
    message = PString();
    EXPECT_FALSE(CPDevisesAccess::RunScript(CPDocLocation(scripts.Spec()), PString("s.txt"), nullptr, 86400,
                                            PString("EUR"), &KeepRate, &rates, &message, nullptr, nullptr));
}

TEST_F(ScriptClientsTest, QuoteScriptsGetTheirCodes)
{
    gServed[std::string(kBase) + "q.txt"] =
        "GOTO\tTEST=EQUAL,VALUE1=<SICOVAM-NLZ>,VALUE2=,LABEL=none\r"
        "SET\tNAME=RATE,VALUE=\"12,50 \xDB\"\rSET\tNAME=SEEN,VALUE=<START>/<SICOVAM-NLZ>/<CODE>/<CODE-NLZ>\r"
        "GOTO\tLABEL=end\rLABEL\tNAME=none\rSET\tNAME=ERROR,VALUE=Code vide\rLABEL\tNAME=end\r";
    double rate = 0;
    PString error;
    ASSERT_TRUE(CPStockExchangeAccess::RunQuoteScript(CPDocLocation(PString(kBase)), PString("q.txt"), nullptr, 0,
                                                      true, PString("000120"), PString(), rate, error, nullptr));
    EXPECT_DOUBLE_EQ(rate, 12.5);
    EXPECT_FALSE(CPStockExchangeAccess::RunQuoteScript(CPDocLocation(PString(kBase)), PString("q.txt"), nullptr, 0,
                                                       false, PString("0000"), PString(), rate, error, nullptr));
    EXPECT_EQ(error.ToStdString(), "Code vide");
    EXPECT_EQ(CPStockExchangeAccess::WithoutLeadingZeros(PString("000120")).ToStdString(), "120");
    EXPECT_EQ(CPStockExchangeAccess::WithoutLeadingZeros(PString("0000")).ToStdString(), "");

    gServed[std::string(kBase) + "i.txt"] = "SET\tNAME=ERROR,VALUE=<CODE>\r";
    EXPECT_FALSE(CPStockExchangeAccess::RunInfoScript(CPDocLocation(PString(kBase)), PString("i.txt"), nullptr, 0,
                                                      PString("120"), PString("FR0000120271"), error, nullptr,
                                                      nullptr));
    EXPECT_EQ(error.ToStdString(), "FR0000120271");
}

std::vector<CPAccountLine> gLines;
bool KeepLine(void*, const CPAccountLine& line)
{
    gLines.push_back(line);
    return false;
}

TEST_F(ScriptClientsTest, AccountLinesAreCleanedAndDated)
{
    gLines.clear();
    gServed[std::string(kBase) + "a.txt"] =
        "CALLBACK\tACTION=OPER,DATE=25/12/2024,LIBELLE=Loyer (mars)!,MONTANT=\"-1 234,50 \xDB\",DEVISE=EURO,"
        "NOPIECE=12345678901234567\r"
        "CALLBACK\tACTION=SOLD,DATE=<JOUR>/03/2024,MONTANT=100\r"
        "CALLBACK\tACTION=OPER\rCALLBACK\tACTION=OPER,LIBELLE=jamais\r";
    PString message;
    ASSERT_TRUE(CPAccountAccess::RunScript(CPDocLocation(PString(kBase)), PString("a.txt"), nullptr, 0,
                                           {{PString("JOUR"), PString("01")}}, &KeepLine, nullptr, &message,
                                           nullptr));
    ASSERT_EQ(gLines.size(), 2u);   // the line without a label stops the script
    EXPECT_EQ(gLines[0].kind, 2);
    EXPECT_EQ(gLines[0].date, CPMakeDate(25, 12, 2023));
    EXPECT_EQ(gLines[0].label.ToStdString(), "Loyer mars");
    EXPECT_DOUBLE_EQ(gLines[0].amount, -1234.5);
    EXPECT_EQ(gLines[0].currency.ToStdString(), "EUR");
    EXPECT_EQ(gLines[0].piece.ToStdString(), "12345678901234");
    EXPECT_EQ(gLines[1].kind, 1);
    EXPECT_EQ(gLines[1].date, CPMakeDate(1, 3, 2024));
}

TEST_F(ScriptClientsTest, ReachabilityComesFromTheServices)
{
    SInt16 state = 0;
    EXPECT_TRUE(CPGetInternetReachability(state));
    EXPECT_EQ(state, 3);
    EXPECT_TRUE(CPIsInternetReachable());
    services.reachability = 2;
    EXPECT_FALSE(CPIsInternetReachable());
    services.reachability = 0;
    EXPECT_FALSE(CPGetInternetReachability(state));
    EXPECT_TRUE(CPIsHostReachable(PString("bank.example")));
    EXPECT_FALSE(CPIsHostReachable(PString()));
    EXPECT_EQ(services.hostsAsked, (std::vector<std::string>{"bank.example"}));
}

}  // namespace
