// The update check over a loopback web service: what it shows, asks and opens.
#include <string>

#include <gtest/gtest.h>

#include "shell/ZEBGlobalPreferences.h"
#include "shell/ZEBUpdateCheck.h"
#include "tests/core/TempFolder.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScriptedServices.h"

namespace {

class UpdateCheckTest : public ServicesTest {};

TEST_F(UpdateCheckTest, ShowsAsksAndOpensAsTheReplySays)
{
    std::string reply;
    LoopbackServer server({}, [&](const LoopbackServer::Request&) {
        return LoopbackServer::Reply{200, reply, ""};
    });
    TempFolder folder;
    ZEBGlobalPreferences preferences(folder.Path("preferences"));
    preferences.SetString(PString(kCPWorkSpaceURLPref), PString(server.URL("").c_str()));
    preferences.SetString(PString(kCPWorkSpaceUpdateKeyPref), PString("KEY"));
    const CPWorkSpaceSettings settings = ZEBUpdateCheck::Settings(preferences);
    EXPECT_EQ(settings.base, server.URL(""));
    EXPECT_EQ(settings.updateKey, "KEY");

    // An update with a message: asked, and on OK its link opened.
    reply = R"({"status":"success","data":{"has_update":1,"message":"Version 6","link":"https://127.0.0.1/v6"}})";
    services.ExpectAsk("Version 6", true);
    EXPECT_TRUE(ZEBUpdateCheck::Run(settings, PString("ZEB"), true));
    EXPECT_EQ(services.openedURLs, (std::vector<std::string>{"https://127.0.0.1/v6"}));
    services.ExpectAsk("Version 6", false);
    EXPECT_TRUE(ZEBUpdateCheck::Run(settings, PString("ZEB"), true));
    EXPECT_EQ(services.openedURLs.size(), 1u);

    // No update: shown only when asked for.
    reply = R"({"status":"success","data":{"has_update":false,"message":"À jour"}})";
    EXPECT_TRUE(ZEBUpdateCheck::Run(settings, PString("ZEB"), true));
    services.ExpectAlert("À jour");
    EXPECT_TRUE(ZEBUpdateCheck::Run(settings, PString("ZEB"), false));

    // A refusal: its text shown when asked for.
    reply = R"({"status":"error","message":"Clé inconnue"})";
    EXPECT_FALSE(ZEBUpdateCheck::Run(settings, PString("ZEB"), true));
    services.ExpectAlert("Clé inconnue");
    EXPECT_FALSE(ZEBUpdateCheck::Run(settings, PString("ZEB"), false));

    // Not reachable: a silent check asks nothing.
    const size_t asked = server.Requests().size();
    services.reachability = 1;
    EXPECT_FALSE(ZEBUpdateCheck::Run(settings, PString("ZEB"), true));
    EXPECT_EQ(server.Requests().size(), asked);
}

}  // namespace
