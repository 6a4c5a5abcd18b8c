#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/CPDownloadURL.h"
#include "core/CPHandle.h"
#include "core/text/PString.h"
#include "tests/support/LoopbackServer.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"

extern char** environ;

namespace {

std::vector<std::string> gFetched;

bool RecordingFetcher(const std::string& url, CPDownloadPurpose, std::string& body)
{
    gFetched.push_back(url);
    body = "data";
    return true;
}

std::string Text(Handle h) { return h ? std::string(*h, CPGetHandleSize(h)) : std::string("<null>"); }

class DownloadTest : public ServicesTest {
protected:
    void TearDown() override
    {
        CPSetURLFetcher(nullptr);
        ServicesTest::TearDown();
    }
    bool LogMentions(const std::string& part) const
    {
        for (const std::string& line : services.logLines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
};

// Starts a tool with its output thrown away.
bool Spawn(const std::vector<std::string>& args, pid_t& pid)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    bool ok = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return ok;
}

bool RunTool(const std::vector<std::string>& args)
{
    pid_t pid = 0;
    if (!Spawn(args, pid))
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int FreeLoopbackPort()
{
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
}

bool Connects(int port)
{
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(UInt16(port));
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(s);
    return ok;
}

} // namespace

TEST_F(DownloadTest, RefusedAddressesFetchNothing)
{
    CPSetURLFetcher(&RecordingFetcher);
    gFetched.clear();
    struct Case {
        const char* address;
        CPDownloadPurpose purpose;
    };
    const Case refused[] = {
        {"", CPDownloadPurpose::Data},
        {"ftp://example.org/a", CPDownloadPurpose::Data},
        {"file:///etc/passwd", CPDownloadPurpose::Data},
        {"javascript:alert(1)", CPDownloadPurpose::Data},
        {"www.example.org/script.txt", CPDownloadPurpose::Data},
        {"http://", CPDownloadPurpose::Data},
        {"https://", CPDownloadPurpose::Script},
        {"https://example.org/a b", CPDownloadPurpose::Script},
        {"https://example.org/a\r\nX: y", CPDownloadPurpose::Data},
        {"http://example.org/devises.txt", CPDownloadPurpose::Script},
        {"HTTP://example.org/devises.txt", CPDownloadPurpose::Script},
    };
    for (const Case& c : refused) {
        PString address(c.address);
        EXPECT_FALSE(CPIsDownloadAllowed(address, c.purpose)) << c.address;
        Handle h = nullptr;
        EXPECT_FALSE(CPDownloadURL(address, &h, c.purpose)) << c.address;
        EXPECT_EQ(h, nullptr);
    }
    EXPECT_TRUE(gFetched.empty());
    EXPECT_TRUE(LogMentions("a script comes over https:// only"));
    EXPECT_FALSE(LogMentions("devises.txt"));   // the log names the site only

    const Case accepted[] = {
        {"https://example.org/devises.txt", CPDownloadPurpose::Script},
        {"HTTPS://example.org/devises.txt", CPDownloadPurpose::Script},
        {"http://example.org/page.html", CPDownloadPurpose::Data},
    };
    for (const Case& c : accepted)
        EXPECT_TRUE(CPIsDownloadAllowed(PString(c.address), c.purpose)) << c.address;
}

TEST_F(DownloadTest, TheBodyGoesIntoANewOrAnExistingHandle)
{
    CPSetURLFetcher(&RecordingFetcher);
    Handle h = nullptr;
    ASSERT_TRUE(CPDownloadURL(PString("https://example.org/a"), &h));
    EXPECT_EQ(Text(h), "data");
    Handle existing = CPNewHandleFromBytes("longer contents", 15);
    Handle kept = existing;
    ASSERT_TRUE(CPDownloadURL(PString("https://example.org/a"), &existing, CPDownloadPurpose::Script));
    EXPECT_EQ(existing, kept);
    EXPECT_EQ(Text(existing), "data");
    DisposeHandle(h);
    DisposeHandle(existing);
}

TEST_F(DownloadTest, LibcurlFetchesFromALoopbackServer)
{
    LoopbackServer server({{"/ok", {200, "bonjour", ""}},
                           {"/empty", {200, "", ""}},
                           {"/missing", {404, "page d'erreur", ""}}});
    // The redirect points back at the same server.
    LoopbackServer redirect({{"/moved", {302, "", server.URL("/ok")}}});

    Handle h = nullptr;
    ASSERT_TRUE(CPDownloadURL(PString(server.URL("/ok").c_str()), &h));
    EXPECT_EQ(Text(h), "bonjour");
    DisposeHandle(h);

    h = nullptr;
    ASSERT_TRUE(CPDownloadURL(PString(redirect.URL("/moved").c_str()), &h));
    EXPECT_EQ(Text(h), "bonjour");
    DisposeHandle(h);

    for (const char* path : {"/missing", "/empty"}) {
        h = nullptr;
        EXPECT_FALSE(CPDownloadURL(PString(server.URL(path).c_str()), &h)) << path;
        EXPECT_EQ(h, nullptr) << path;   // an error page is no data
    }
    EXPECT_TRUE(LogMentions("404"));

    size_t asked = server.Asked().size();
    h = nullptr;
    EXPECT_FALSE(CPDownloadURL(PString(server.URL("/ok").c_str()), &h, CPDownloadPurpose::Script));
    EXPECT_EQ(server.Asked().size(), asked);   // refused before any request
}

TEST_F(DownloadTest, AnUntrustedCertificateIsRefused)
{
    TempFolder folder;
    std::string key = folder.Path("key.pem"), cert = folder.Path("cert.pem");
    if (!RunTool({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out", cert, "-days",
                  "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}))
        GTEST_SKIP() << "no openssl tool";
    int port = FreeLoopbackPort();
    std::string accept = "127.0.0.1:" + std::to_string(port);
    pid_t pid = 0;
    ASSERT_TRUE(Spawn({"openssl", "s_server", "-quiet", "-accept", accept, "-cert", cert, "-key", key, "-www"}, pid));
    bool up = false;
    for (int i = 0; i < 200 && !(up = Connects(port)); ++i)
        ::usleep(25000);
    if (up) {
        Handle h = nullptr;
        EXPECT_FALSE(CPDownloadURL(PString(("https://" + accept + "/").c_str()), &h, CPDownloadPurpose::Script));
        EXPECT_EQ(h, nullptr);
        EXPECT_TRUE(LogMentions("certificate")) << (services.logLines.empty() ? "" : services.logLines.back());
        // The same for a request with a method and a body.
        CPHttpRequest request;
        request.method = "POST";
        request.url = "https://" + accept + "/?secret=1";
        request.body = "b";
        CPHttpResponse response;
        EXPECT_FALSE(CPHttpPerform(request, response));
        EXPECT_FALSE(response.error.empty());
        EXPECT_FALSE(LogMentions("secret"));
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(up) << "the TLS server did not start";
}

TEST_F(DownloadTest, TheDefaultBankAddressIsHTTPS)
{
    EXPECT_EQ(CPGetIndString(420, 22).ToUTF8(), "https://");
}

#include "tests/support/HttpsOverLoopback.h"

// A POST goes over https only, with its Content-Length, and follows no redirect: the
// body reaches the address asked and nowhere else; only a 2xx answer is a success.
TEST(CPPostURL, PostsOverHttpsOnlyAndFollowsNoRedirect)
{
    LoopbackServer server({{"/upload", {200, "OK"}},
                           {"/moved", {307, "", "/upload"}},
                           {"/refused", {403, "non"}}});
    HttpsOverLoopback transport;
    const std::string base = "https://127.0.0.1:" + std::to_string(server.Port());
    std::string answer;
    ASSERT_TRUE(CPPostURL(PString((base + "/upload").c_str()), "cle=1&soldes=QUJD",
                          {{"Content-Type", "application/x-www-form-urlencoded"}}, &answer));
    EXPECT_EQ(answer, "OK");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "cle=1&soldes=QUJD");
    EXPECT_EQ(requests[0].contentLength, "17");

    EXPECT_FALSE(CPPostURL(PString((base + "/moved").c_str()), "x", {}));
    EXPECT_FALSE(CPPostURL(PString((base + "/refused").c_str()), "x", {}));
    EXPECT_EQ(server.Requests().size(), 3u);   // the redirect was not followed
    // Plain http sends nothing.
    EXPECT_FALSE(CPPostURL(PString(server.URL("/upload").c_str()), "x", {}));
    EXPECT_EQ(server.Requests().size(), 3u);
}
