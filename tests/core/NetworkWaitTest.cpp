// Long network waits against a loopback server that accepts and never answers: the mail
// and a site's exchange run as the services' network wait, which shows what is under
// way; cancelled, they end at once with a clear French message and nothing sent; left
// alone, the mail's time limit still says the server does not answer.
#include <gtest/gtest.h>

#include <chrono>

#include "core/CPDownloadURL.h"
#include "core/CPMailSender.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/SilentLoopbackServer.h"

namespace {

using Clock = std::chrono::steady_clock;

class NetworkWait : public ServicesTest {
protected:
    void TearDown() override
    {
        CPMailSender::SetTimeLimitForTests(0);
        ServicesTest::TearDown();
    }
    // The wait cancelled once it has run so many steps, after the server took the
    // connection.
    void CancelAfter(int steps, const SilentLoopbackServer& server)
    {
        services.networkWait = [steps, &server](const PString&, const std::function<bool()>& step) {
            int ran = 0;
            while (ran < steps || server.Connections() == 0) {
                if (step())
                    return true;
                ++ran;
            }
            return false;
        };
    }
    CPMailMessage Message()
    {
        CPMailMessage m;
        m.SetSender("marie@example.org");
        m.AddRecipient("paul@example.org");
        m.SetSubject("Soldes");
        m.SetMacRomanBody("B=1200");
        return m;
    }
};

} // namespace

TEST_F(NetworkWait, AMailToAServerThatNeverAnswersIsCancelledOrTimedOutWithItsMessage)
{
    struct Case {
        const char* name;
        bool cancel;
        const char* error;
        double atMost;   // seconds
    };
    const Case cases[] = {
        {"cancelled", true, "L'envoi au serveur «\u00A0127.0.0.1\u00A0» a été annulé.", 5},
        {"time limit", false, "Le serveur «\u00A0127.0.0.1\u00A0» ne répond pas.", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.networkWaits.clear();
        SilentLoopbackServer server;
        CPMailSender::SetTimeLimitForTests(c.cancel ? 0 : 1);
        if (c.cancel)
            CancelAfter(30, server);
        else
            services.networkWait = nullptr;
        CPMailSender sender(CPSMTPSettings{"127.0.0.1", server.Port(), false, "", ""});
        const auto start = Clock::now();
        EXPECT_FALSE(sender.Send(Message()));
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), c.atMost);
        EXPECT_EQ(sender.GetError(), c.error);
        EXPECT_EQ(services.networkWaits,
                  std::vector<std::string>{"Envoi en cours au serveur «\u00A0127.0.0.1\u00A0»..."});
        EXPECT_EQ(server.Connections(), 1);
        EXPECT_EQ(server.BytesReceived(), 0);   // the server never greeted: nothing sent
    }
}

TEST_F(NetworkWait, AnExchangeWithASiteThatNeverAnswersIsCancelled)
{
    SilentLoopbackServer server;
    CancelAfter(30, server);
    CPHttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/cours";
    CPHttpResponse response;
    const auto start = Clock::now();
    EXPECT_FALSE(CPCurlExchange(request, response));
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 5);
    EXPECT_EQ(response.error, "cancelled");
    const std::string site = "127.0.0.1:" + std::to_string(server.Port());
    EXPECT_EQ(services.networkWaits, std::vector<std::string>{"Connexion en cours à «\u00A0" + site + "\u00A0»..."});
    EXPECT_EQ(server.Connections(), 1);
    ASSERT_FALSE(services.logLines.empty());
    EXPECT_EQ(services.logLines.back(), "CPHttpPerform : cancelled (http://" + site + ")");
}
