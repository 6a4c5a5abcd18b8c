// The web-service client against a loopback server: the request on the wire and the
// readers of the replies.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/LoopbackServer.h"
#include "tests/support/ScriptedServices.h"
#include "web/CPWorkSpaceClient.h"

namespace {

class WorkSpaceClientTest : public ServicesTest {};

TEST_F(WorkSpaceClientTest, TheKeyTravelsInTheHeaderOrTheQuery)
{
    LoopbackServer server({{"/api/zeb_licence/check_update/",
                            {200, R"({"status":"success","data":{"has_update":true,"message":"m","link":"l"}})", ""}},
                           {"/api/zeb_data/stock_exchange_value/",
                            {200, R"({"status":"success","data":{"price":"12.5"}})", ""}}});
    CPWorkSpaceSettings settings{server.URL(""), "UPDATEKEY", "QUOTEKEY"};
    bool hasUpdate = false;
    PString message, link, error;
    ASSERT_TRUE(CPWorkSpaceCheckUpdate(settings, PString("ZEB5"), hasUpdate, message, link, error));
    EXPECT_TRUE(hasUpdate);
    EXPECT_EQ(message.ToStdString(), "m");
    EXPECT_EQ(link.ToStdString(), "l");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/api/zeb_licence/check_update/");
    bool keyHeader = false;
    for (const auto& [name, value] : requests[0].fields)
        keyHeader = keyHeader || (name == "x-morvel-workspace-api-key" && value == "UPDATEKEY");
    EXPECT_TRUE(keyHeader);
    const nlohmann::json sent = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(sent["software"], "ZEB5");
    EXPECT_EQ(sent["version"], "5.2.3");
    EXPECT_EQ(sent["device_uid"], "5.2.3");
    EXPECT_EQ(sent["device_os"], "Linux");
    EXPECT_EQ(sent["device_type"], "desktop");
    EXPECT_EQ(requests[0].contentLength, std::to_string(requests[0].body.size()));

    double price = 0;
    PString name("kept"), url("kept");
    ASSERT_TRUE(CPWorkSpaceStockExchangeValue(settings, PString("Titre"), PString("FR0000120271"), price, name, url,
                                              error));
    EXPECT_DOUBLE_EQ(price, 12.5);
    EXPECT_EQ(name.ToStdString(), "kept");
    EXPECT_EQ(url.ToStdString(), "kept");
    requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].target, "/api/zeb_data/stock_exchange_value/?key=QUOTEKEY");
    EXPECT_FALSE(requests[1].Has("x-morvel-workspace-api-key"));
    EXPECT_EQ(nlohmann::json::parse(requests[1].body), (nlohmann::json{{"name", "Titre"}, {"isin", "FR0000120271"}}));

    // A body of 57 bytes gives Content-Length 57.
    const std::string body(57, ' ');
    nlohmann::json reply;
    EXPECT_TRUE(CPCallWorkSpaceWithData(settings.base, "zeb_data", "stock_exchange_value", false, "K", &body,
                                        nullptr, error));
    EXPECT_EQ(server.Requests().back().contentLength, "57");
}

TEST_F(WorkSpaceClientTest, UnconfiguredOrUnsafeCallsSendNothing)
{
    bool hasUpdate = false;
    PString message, link, error;
    EXPECT_FALSE(CPWorkSpaceCheckUpdate(CPWorkSpaceSettings{}, PString("ZEB5"), hasUpdate, message, link, error));
    EXPECT_EQ(error.ToUTF8(), "Le service web n'est pas configuré.");
    error = PString();
    // A key never goes out in the clear, and never into the log.
    CPWorkSpaceSettings plain{"http://example.invalid", "SECRET123", "SECRET456"};
    EXPECT_FALSE(CPWorkSpaceCheckUpdate(plain, PString("ZEB5"), hasUpdate, message, link, error));
    double price = 0;
    EXPECT_FALSE(CPWorkSpaceStockExchangeValue(plain, PString("T"), PString("I"), price, message, link, error));
    ASSERT_FALSE(services.logLines.empty());
    for (const auto& line : services.logLines)
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

struct ReplyCase {
    const char* body;
    bool update;          // CPReadUpdateReply's answer
    bool hasUpdate;
    const char* updateError;
    bool quote;           // CPReadQuoteReply's answer
    double price;
    const char* quoteError;
};

TEST_F(WorkSpaceClientTest, RepliesAreReadByShape)
{
    const ReplyCase cases[] = {
        {R"({"status":"success","data":{"has_update":true,"message":"m","link":"l"}})", true, true, "", true, 0, ""},
        {R"({"status":"success","data":{"has_update":"yes"}})", true, false, "", true, 0, ""},
        {R"({"status":"success","data":{"has_update":1,"price":3}})", true, true, "", true, 3, ""},
        {R"({"status":"error","message":"x"})", false, false, "x", false, 0,
         "Mauvaise réponse du serveur de licences."},
        {R"({"status":"error"})", false, false, "", false, 0, "Mauvaise réponse du serveur de licences."},
        {R"({"result":"error","error":"Titre inconnu"})", true, false, "", false, 0, "Titre inconnu"},
        {R"({"status":"success"})", true, false, "", true, 0, ""},
        {R"({"status":"Success","data":{"price":2}})", true, false, "", false, 0,
         "Mauvaise réponse du serveur de licences."},
    };
    for (const auto& c : cases) {
        nlohmann::json reply;
        PString error;
        ASSERT_TRUE(CPParseWorkSpaceReply(c.body, reply, error)) << c.body;
        bool hasUpdate = false;
        PString message, link, updateError;
        EXPECT_EQ(CPReadUpdateReply(reply, hasUpdate, message, link, updateError), c.update) << c.body;
        EXPECT_EQ(hasUpdate, c.hasUpdate) << c.body;
        EXPECT_EQ(updateError.ToUTF8(), c.updateError) << c.body;
        double price = 0;
        PString name, url, quoteError;
        EXPECT_EQ(CPReadQuoteReply(reply, price, name, url, quoteError), c.quote) << c.body;
        EXPECT_DOUBLE_EQ(price, c.price) << c.body;
        EXPECT_EQ(quoteError.ToUTF8(), c.quoteError) << c.body;
    }
    nlohmann::json reply;
    PString error;
    EXPECT_FALSE(CPParseWorkSpaceReply("", reply, error));
    EXPECT_NE(error.ToStdString().find("parse"), std::string::npos) << error.ToStdString();
    EXPECT_FALSE(CPParseWorkSpaceReply("[1,2]", reply, error));
    EXPECT_EQ(error.ToUTF8(), "Mauvaise réponse du serveur de licences.");
}

}  // namespace

namespace {

// The phone balances service: the upload address and template of a key, its
// acknowledgement, a new key; an incomplete or refusing reply is no answer.
TEST_F(WorkSpaceClientTest, ThePhoneBalancesCalls)
{
    LoopbackServer server({}, [](const LoopbackServer::Request& r) -> LoopbackServer::Reply {
        const nlohmann::json sent = nlohmann::json::parse(r.body.empty() ? "{}" : r.body);
        const std::string key = sent.value("key", "");
        if (r.path == "/api/zeb_data/iPhoneSoldesHTTP/")
            return {200, key == "K1" ? R"({"status":"success","data":{"url":"https://127.0.0.1/up","template":"k=^1&s=^2"}})"
                                     : R"({"status":"success","data":{"url":"https://127.0.0.1/up"}})"};
        if (r.path == "/api/zeb_data/iPhoneSoldesKEY/")
            return {200, std::string(R"({"status":"success","data":{"answer":")") + (key == "K1" ? "ACK" : "NAK") +
                             "\"}}"};
        if (r.path == "/api/zeb_data/iPhoneSoldesNewKEY/")
            return {200, R"({"status":"success","data":{"key":"K2"}})"};
        return {404, "absent"};
    });
    CPWorkSpaceSettings settings{server.URL(""), "UPDATEKEY", "QUOTEKEY"};
    PString address, body, error;
    ASSERT_TRUE(CPWorkSpacePhoneBalancesService(settings, PString("K1"), address, body, error));
    EXPECT_EQ(address.ToStdString(), "https://127.0.0.1/up");
    EXPECT_EQ(body.ToStdString(), "k=^1&s=^2");
    EXPECT_EQ(server.Requests().back().target, "/api/zeb_data/iPhoneSoldesHTTP/?key=QUOTEKEY");
    EXPECT_FALSE(CPWorkSpacePhoneBalancesService(settings, PString("K9"), address, body, error));   // no template
    EXPECT_TRUE(CPWorkSpaceCheckPhoneKey(settings, PString("K1"), error));
    EXPECT_FALSE(CPWorkSpaceCheckPhoneKey(settings, PString("K9"), error));
    PString key;
    ASSERT_TRUE(CPWorkSpaceNewPhoneKey(settings, key, error));
    EXPECT_EQ(key.ToStdString(), "K2");
    // Without the service's address, nothing is asked.
    const size_t asked = server.Requests().size();
    EXPECT_FALSE(CPWorkSpaceNewPhoneKey(CPWorkSpaceSettings{}, key, error));
    EXPECT_EQ(server.Requests().size(), asked);
}

} // namespace
