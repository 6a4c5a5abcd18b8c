// The scripted web access against a loopback server: downloads into named pages and
// sessions, markers, inputs, the shared cookie jar, the browser and the traces.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/streams/CPHandleStream.h"
#include "tests/core/TempFolder.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScriptedServices.h"
#include "tests/web/ScriptTestSupport.h"
#include "web/CPWebAccess.h"
#include "web/CPWebBrowser.h"

namespace {

class TestAccess : public CPWebAccess {
public:
    TestAccess() : CPWebAccess(nullptr, CPDocLocation()) {}
    explicit TestAccess(const CPDocLocation& location) : CPWebAccess(nullptr, location) {}
    void RunText(const std::string& bytes)
    {
        MemoryScript script(bytes);
        Run(script.Stream(), ++runs);
    }
    std::string Get(const std::string& name, SInt64 index = 0)
    {
        SInt64 run = 0;
        PString value;
        if (!GetVariable(PString(name.c_str()), run, value, index))
            return "(none)";
        return value.ToStdString();
    }
    SInt64 runs = 1000;
};

struct RecordingBrowser : CPWebBrowser {
    void LoadURL(ConstStr255Param address) override { loaded.push_back(PString(address).ToStdString()); }
    std::vector<std::string> loaded;
};

const char* const kTable =
    "<table><tr><td>a1</td><td>a2</td><td>a3</td><td>a4</td></tr>"
    "<tr><td>b1</td><td>b2</td></tr></table>";

class WebAccessTest : public ServicesTest {
protected:
    void SetUp() override { services.SetNow(2024, 3, 5); }
};

TEST_F(WebAccessTest, DownloadsIntoNamedPagesAndSessions)
{
    LoopbackServer server({{"/table", {200, kTable, ""}}, {"/other", {200, "<td>other</td>", ""}}});
    TestAccess access;
    const std::string url = server.URL("/table");
    // Without SESSION and PAGE: asked, parsed, kept nowhere.
    access.RunText("DOWNLOAD\tURL=" + url + "\r");
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(access.GetPages().empty());
    EXPECT_TRUE(access.GetSessions().empty());
    // A method that is neither GET nor POST sends nothing, but stores the empty page.
    access.RunText("DOWNLOAD\tMETHOD=PUT,URL=" + url + ",PAGE=p\r");
    EXPECT_EQ(server.Requests().size(), 1u);
    ASSERT_EQ(access.GetPages().size(), 1u);
    EXPECT_EQ(access.FindPage(PString("P"))->GetItemCount(), 0);
    // The page fetched, then an unreachable host: no jump, the page as it was.
    access.RunText("DOWNLOAD\tURL=" + url + ",PAGE=p,SESSION=s\r"
                   "DOWNLOAD\tURL=http://127.0.0.1:1/x,PAGE=p,ONERROR=bad\r"
                   "SET\tNAME=R,VALUE=went on\rGOTO\tLABEL=end\rLABEL\tNAME=bad\rSET\tNAME=R,VALUE=jumped\r"
                   "LABEL\tNAME=end\r");
    EXPECT_EQ(access.Get("R"), "went on");
    EXPECT_EQ(access.FindPage(PString("p"))->GetItemCount(), 9);
    EXPECT_EQ(access.GetSessions().size(), 1u);
}

TEST_F(WebAccessTest, MarkersWalkThePage)
{
    LoopbackServer server({{"/table", {200, kTable, ""}}});
    TestAccess access;
    access.RunText("DOWNLOAD\tURL=" + server.URL("/table") + ",PAGE=p\r"
                   "SETMARKER\tPAGE=p,ACTION=FINDNEXT,TARGET=TABLEROW\r"
                   "GETMARKER\tPAGE=p,MARKER=row\r"
                   "SETMARKER\tPAGE=p,ACTION=FINDNEXT,TARGET=TABLEDATA,LEVEL=SUB,INDEX=3,VAR=third\r"
                   "SETMARKER\tPAGE=p,ACTION=FINDNEXT,TARGET=TABLEDATA,LEVEL=SAME,VAR=next\r"
                   "GETMARKER\tPAGE=p,MARKER=at\r"
                   "SETMARKER\tPAGE=p,ACTION=SET,MARKER=row\r"
                   "GETMARKER\tPAGE=p,MARKER=back\r"
                   "SETMARKER\tPAGE=p,ACTION=FINDNEXT,TARGET=TABLEDATA,VALUE=B2,GET=SOURCE,VAR=src\r"
                   "SETMARKER\tPAGE=p,ACTION=SET,MARKER=row\r"
                   "SETMARKER\tPAGE=p,ACTION=FINDNEXT,TARGET=TABLEDATA,ARRAY=A,ARRAYSIZE=4,UNTIL=<at>\r"
                   "SETMARKER\tPAGE=p,ACTION=FINDNEXT,TARGET=FORM,ONERROR=missing\r"
                   "SET\tNAME=R,VALUE=fell\rLABEL\tNAME=missing\r");
    EXPECT_EQ(access.Get("row"), "2");
    EXPECT_EQ(access.Get("third"), "a3");
    EXPECT_EQ(access.Get("next"), "a4");
    EXPECT_EQ(access.Get("at"), "6");
    EXPECT_EQ(access.Get("back"), "2");
    EXPECT_EQ(access.Get("src"), "b2");
    // From cell 3 to the marker at 6: "a1" and the tags up to cell 4, tags taken off.
    EXPECT_EQ(access.Get("A", 1), "a1a2");
    EXPECT_EQ(access.Get("A", 2), "a3");
    EXPECT_EQ(access.Get("R"), "(none)");   // the failed search jumped
}

TEST_F(WebAccessTest, AFailedSearchMayEndTheRun)
{
    LoopbackServer server({{"/table", {200, kTable, ""}}});
    TestAccess access;
    access.RunText("DOWNLOAD\tURL=" + server.URL("/table") + ",PAGE=p,SESSION=s\rSET\tNAME=V,VALUE=1\r"
                   "SETMARKER\tPAGE=p,ACTION=FINDNEXT,TARGET=FORM,ONERROR=RETURN\rSET\tNAME=R,VALUE=ran\r");
    EXPECT_EQ(access.Get("R"), "(none)");
    EXPECT_EQ(access.Get("V"), "(none)");    // the run forgotten
    EXPECT_TRUE(access.GetPages().empty());
    EXPECT_TRUE(access.GetSessions().empty());
}

TEST_F(WebAccessTest, FormsAreFilledAndPosted)
{
    const std::string form = "<form action=/login method=post><input name=user value=u>"
                             "<input type=password name=pw value=><input type=submit value=OK></form>";
    LoopbackServer server({{"/form", {200, form, ""}},
                           {"/login", {200, "<td>bienvenue</td>", "", {{"Set-Cookie", "SID=abc"}}}},
                           {"/account", {200, "<td>compte</td>", ""}}});
    TestAccess access;
    CPHandleStream trace;
    access.SetTraceStream(&trace);
    const std::string longName = "a" + std::string(31, 'b') + "cccccccc";   // 40 characters
    access.RunText("DOWNLOAD\tURL=" + server.URL("/form") + ",PAGE=p,SESSION=s\r"
                   "SETMARKER\tPAGE=p,ACTION=FINDNEXT,TARGET=FORM\r"
                   "NEWSESSION\tNAME=login,PAGE=p\r"
                   "SETINPUT\tSESSION=login,NAME=pw,value=secret\r"
                   "SETINPUT\tSESSION=login,NAME=" + longName + ",VALUE=long\r"
                   "GETINPUT\tSESSION=login,NAME=user,var=U\r"
                   "GETINPUT\tSESSION=login,NAME=" + longName.substr(0, 32) + ",VAR=L\r"
                   "DOWNLOAD\tMETHOD=POST,SESSION=login,PAGE=answer\r"
                   "DOWNLOAD\tURL=" + server.URL("/account") + ",SESSION=s,PAGE=answer\r");
    EXPECT_EQ(access.Get("U"), "u");
    EXPECT_EQ(access.Get("L"), "long");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].target, "/login");
    EXPECT_EQ(requests[1].body, "user=u&pw=secret&" + longName.substr(0, 32) + "=long");
    // The jar is shared by the sessions: the other session sends the cookie.
    EXPECT_EQ(requests[2].cookie, "$Version=\"1\";SID=\"abc\";$Path=/");
    // Neither the password nor the cookie's value reach the trace.
    const std::string traced = StreamBytes(trace);
    EXPECT_NE(traced.find("BODY: user=u&pw=***"), std::string::npos);
    EXPECT_NE(traced.find("HEADER: Cookie:$Version=\"1\";SID=***"), std::string::npos);
    EXPECT_EQ(traced.find("pw=secret"), std::string::npos);
    EXPECT_EQ(traced.find("abc"), std::string::npos);   // nor in the page's header fields

    // A second web access has a jar of its own.
    TestAccess second;
    second.RunText("DOWNLOAD\tURL=" + server.URL("/account") + "\r");
    EXPECT_EQ(server.Requests().back().cookie, "");
}

TEST_F(WebAccessTest, ACalledScriptSharesItsCallersSessions)
{
    TempFolder folder;
    folder.Write("called.txt", "DOWNLOAD\tURL=" + std::string("http://127.0.0.1:1/") + ",SESSION=s,PAGE=p\r");
    TestAccess access{CPDocLocation(folder.Spec())};
    access.RunText("NEWSESSION\tNAME=s\rDO\tSCRIPT=called.txt\r");
    ASSERT_EQ(access.GetSessions().size(), 2u);
    EXPECT_EQ(access.GetSessions()[0].session, access.GetSessions()[1].session);
    const SInt64 called = access.GetSessions()[1].run;
    EXPECT_NE(called, access.GetSessions()[0].run);
    access.ForgetRun(called);
    ASSERT_EQ(access.GetSessions().size(), 1u);
    EXPECT_NE(access.FindSession(PString("s")), nullptr);
    EXPECT_TRUE(access.GetPages().empty());   // the called script's own page went with its run
}

TEST_F(WebAccessTest, TheBrowserTakesWebAddressesOnly)
{
    TestAccess access;
    access.RunText("BROWSER\tURL=https://127.0.0.1/aide\rBROWSER\tURL=file:///etc/passwd\r");
    EXPECT_EQ(services.openedURLs, (std::vector<std::string>{"https://127.0.0.1/aide"}));
    RecordingBrowser browser;
    access.SetBrowser(&browser);
    access.RunText("BROWSER\tURL=http://127.0.0.1/page\rBROWSER\tURL=javascript:alert(1)\r");
    EXPECT_EQ(browser.loaded, (std::vector<std::string>{"http://127.0.0.1/page"}));
    EXPECT_EQ(services.openedURLs.size(), 1u);

    access.SetDateVariables();
    EXPECT_EQ(access.Get("_DATE"), "05/03/24");
    EXPECT_EQ(access.Get("_JOUR"), "5");
    EXPECT_EQ(access.Get("_MOIS"), "3");
    EXPECT_EQ(access.Get("_ANNEE"), "2024");
    // A plain web access ignores its callbacks.
    access.RunText("CALLBACK\tACTION=X\rSET\tNAME=R,VALUE=ran\r");
    EXPECT_EQ(access.Get("R"), "ran");
}

}  // namespace
