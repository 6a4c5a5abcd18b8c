// Test main: Europe/Paris time, French separators and a fresh scripted services double
// for every test; expectations left unconsumed fail the test.
#include <cstdlib>
#include <ctime>
#include <memory>

#include <gtest/gtest.h>

#include "core/CPDownloadURL.h"
#include "core/CPMailSender.h"
#include "tests/support/ScriptedServices.h"

namespace {

// Nothing a test does may leave the machine: mail and HTTP exchanges reach only loopback
// hosts (a test's own server); any other host fails as an unreachable one would.
bool IsLoopbackHost(std::string host)
{
    if (host.size() > 1 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

std::string HostOfURL(const std::string& url)
{
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const size_t at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1);
    if (!authority.empty() && authority.front() == '[')
        return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

bool LoopbackMail(const CPSMTPSettings& settings, const std::string& from, const std::vector<std::string>& to,
                  const std::string& text, std::string& error)
{
    if (!IsLoopbackHost(HostOfURL(settings.server))) {
        error = "test: " + settings.server + " is not a loopback host";
        return false;
    }
    return CPCurlSendMail(settings, from, to, text, error);
}

bool LoopbackHttp(const CPHttpRequest& request, CPHttpResponse& response)
{
    if (!IsLoopbackHost(HostOfURL(request.url))) {
        response.error = "test: " + request.url + " is not a loopback host";
        return false;
    }
    return CPCurlExchange(request, response);
}

std::unique_ptr<ScriptedServices> gServices;

class ServicesListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        gServices = std::make_unique<ScriptedServices>();
        CPSetMailTransport(LoopbackMail);
        CPSetHttpTransport(LoopbackHttp);
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        if (gServices)
            gServices->VerifyAllConsumed();
        gServices.reset();
    }
};

} // namespace

ScriptedServices& TestServices()
{
    if (!gServices)
        gServices = std::make_unique<ScriptedServices>();
    return *gServices;
}

int main(int argc, char** argv)
{
    setenv("TZ", "Europe/Paris", 1);
    tzset();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ServicesListener);
    return RUN_ALL_TESTS();
}
