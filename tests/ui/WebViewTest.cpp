// The browser pane on the fake web peer: addresses loaded, the policies of links and
// responses, the status texts of a load, the page's scripts, the windows a page opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/FakeWebView.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/CPWindow.h"
#include "ui/views/CPView.h"
#include "ui/views/CPWebView.h"

namespace {

// Command 990 handled and enabled; every command tried is noted.
class Handler : public CPCommandHandler {
public:
    std::vector<CPCommand> tried, run;
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override
    {
        tried.push_back(command);
        enabled = command == 990;
        marked = false;
        return command == 990;
    }
    bool RunCommand(CPCommand command) override
    {
        run.push_back(command);
        return true;
    }
};

class Messages : public CPListener {
public:
    int count = 0;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*) override
    {
        if (kind == 'CMDN' && code == 1)
            ++count;
    }
};

class WebViewTest : public ::testing::Test {
protected:
    FakePlatform platform;
    CPContainerView holder{nullptr, nullptr, 1, 0, 0, 800, 600, 0};
    Handler handler;

    FakeWebViewPeer& Peer(CPWebView& view) { return *static_cast<FakeWebViewPeer*>(view.GetWebView()); }
    static std::string Url(CPWebView& view)
    {
        PString url;
        view.GetURL(url);
        return url.ToUTF8();
    }
    static std::string Status(CPWebView& view)
    {
        PString text;
        view.GetStatusText(text);
        return text.ToUTF8();
    }
};

TEST_F(WebViewTest, AddressesAreCompletedAsTheyAreLoaded)
{
    CPWebView view(nullptr, nullptr, &holder, 2, 0, 34, 800, 566, 48, &handler);
    struct Case {
        const char* typed;
        const char* loaded;
    };
    for (const Case& c : {Case{"", "http://"}, Case{"https://banque.example", "https://banque.example"},
                          Case{"banque.example/comptes", "https://banque.example/comptes"},
                          Case{"http://intranet", "http://intranet"}}) {
        SCOPED_TRACE(c.typed);
        view.LoadURL(PString::FromUTF8(c.typed));
        EXPECT_EQ(Peer(view).loads.back(), c.loaded);
        EXPECT_EQ(Url(view), c.loaded);
        EXPECT_FALSE(view.IsFile());
    }
    view.LoadFile(PString("/usr/share/zebmoney/accueil.html"));
    EXPECT_TRUE(view.IsFile());
    EXPECT_EQ(Peer(view).loads.back(), "file:///usr/share/zebmoney/accueil.html");
}

TEST_F(WebViewTest, LinksAreDownloadedFollowedOrRunAsCommands)
{
    CPWebView view(nullptr, nullptr, &holder, 2, 0, 0, 800, 600, 48, &handler);
    struct Case {
        const char* path;
        const char* query;
        bool followed, download;
    };
    auto click = [&](const char* path, const char* query, bool& download) {
        return Peer(view).SendLinkClicked("banque.example", path, query, download);
    };
    // On a web page "callback" links are neither run nor followed.
    view.LoadURL(PString("https://banque.example"));
    for (const Case& c : {Case{"/releves/Mars.OFX", "session=1", false, true}, Case{"/export.Csv", "", false, true},
                          Case{"/callback", "cmd=990", false, false}, Case{"/callback", "page=2", true, false},
                          Case{"/comptes.html", "", true, false}}) {
        SCOPED_TRACE(c.path + std::string("?") + c.query);
        bool download = false;
        EXPECT_EQ(click(c.path, c.query, download), c.followed);
        EXPECT_EQ(download, c.download);
    }
    EXPECT_TRUE(handler.tried.empty());

    // On the program's own page they run the command.
    view.LoadFile(PString("/tmp/accueil.html"));
    bool download = false;
    EXPECT_FALSE(click("/callback", "cmd=990", download));
    EXPECT_EQ(handler.run, std::vector<CPCommand>{990});
    EXPECT_FALSE(click("/CALLBACK", "cmd=abc", download));
    EXPECT_EQ(handler.tried.back(), 0);
    EXPECT_EQ(handler.run.size(), 1u);
    EXPECT_TRUE(click("/callback", "page=2", download));

    // The engine reports the local page, then a remote one a link of it led to: the
    // remote page's callbacks are not run, and its address is the view's.
    ASSERT_TRUE(Peer(view).SendLoadStarted("file:///tmp/accueil.html"));
    EXPECT_FALSE(click("/callback", "cmd=990", download));
    EXPECT_EQ(handler.run.size(), 2u);
    ASSERT_TRUE(Peer(view).SendLoadStarted("https://ailleurs.example/piege.html"));
    EXPECT_FALSE(click("/callback", "cmd=990", download));
    EXPECT_EQ(handler.run.size(), 2u);
    EXPECT_EQ(Url(view), "https://ailleurs.example/piege.html");

    // Without a handler there is no command to run: every link is followed, "callback"
    // ones too, on the program's own pages and on remote ones.
    CPWebView free(nullptr, nullptr, &holder, 3, 0, 0, 800, 600, 48, nullptr);
    free.LoadFile(PString("/tmp/accueil.html"));
    EXPECT_TRUE(Peer(free).SendLinkClicked("", "/callback", "cmd=990", download));
    ASSERT_TRUE(Peer(free).SendLoadStarted("https://ailleurs.example/piege.html"));
    EXPECT_TRUE(Peer(free).SendLinkClicked("ailleurs.example", "/callback", "cmd=990", download));
    EXPECT_TRUE(Peer(free).SendLinkClicked("ailleurs.example", "/page2", "", download));
    free.LoadURL(PString("https://banque.example"));
    EXPECT_TRUE(Peer(free).SendLinkClicked("banque.example", "/Callback", "cmd=1", download));
    EXPECT_TRUE(Peer(free).SendLinkClicked("banque.example", "/callback", "page=2", download));
    EXPECT_EQ(handler.run.size(), 2u);
}

TEST_F(WebViewTest, ResponsesOfDataTypesAreDownloaded)
{
    CPWebView view(nullptr, nullptr, &holder, 2, 0, 0, 800, 600, 48, nullptr);
    const PString address("https://banque.example");
    for (const char* type : {"TEXT/CSV", "text/plain", "text/tab-separated-value", "text/xml", "application/x-csv"})
        EXPECT_TRUE(view.IsImportMIMEType(address, PString(type))) << type;
    for (const char* type : {"text/html", "application/pdf", "image/png", ""})
        EXPECT_FALSE(view.IsImportMIMEType(address, PString(type))) << type;
}

TEST_F(WebViewTest, StatusTextsFollowTheLoad)
{
    CPWebView view(nullptr, nullptr, &holder, 2, 0, 0, 800, 580, 48, nullptr);
    CPWebStatusView status(&view, nullptr, &holder, 3, 0, 580, 800, 20, 10, false);
    Messages messages;
    view.AttachListener(&messages);
    FakeWebViewPeer& peer = Peer(view);
    EXPECT_TRUE(peer.SendResourceRequested("https://banque.example/logo.png"));
    EXPECT_EQ(Status(view), "");
    peer.SendLoadStarted("https://banque.example/");
    EXPECT_EQ(Status(view), "Chargement de https://banque.example/");
    EXPECT_TRUE(view.IsLoading());
    peer.SendResourceRequested("https://banque.example/logo.png");
    EXPECT_EQ(Status(view), "Attente de https://banque.example/logo.png");
    peer.SendResourceLoaded("https://banque.example/logo.png");
    EXPECT_EQ(Status(view), "Chargement de https://banque.example/logo.png");
    peer.SendLoadFinished();
    EXPECT_EQ(Status(view), "Chargement terminé");
    peer.SendResourceRequested("https://banque.example/pub.js");
    EXPECT_EQ(Status(view), "Chargement terminé");
    EXPECT_EQ(messages.count, 4);

    RecordingGraphicEnv env;
    status.Draw(env, Rect{580, 0, 600, 800});
    EXPECT_NE(std::find(env.calls.begin(), env.calls.end(),
                        "DrawStringAt 6 594 " + std::string("Chargement termin\x8E")),
              env.calls.end());

    // The title goes to the title window, and says so.
    CPWindow window(nullptr, 1, nullptr, 14, nullptr);
    view.SetTitleWindow(&window);
    peer.SendTitle("Ma banque");
    PString title;
    window.GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Ma banque");
    EXPECT_EQ(messages.count, 5);

    // Once the pane let its peer go, the engine's events reach nothing.
    peer.setCPPane(nullptr);
    EXPECT_FALSE(peer.SendLoadStarted("https://ailleurs.example/"));
    EXPECT_EQ(Status(view), "Chargement terminé");
}

TEST_F(WebViewTest, ScriptsAndBrowserCalls)
{
    CPWebView view(nullptr, nullptr, &holder, 2, 0, 0, 800, 600, 48, nullptr);
    FakeWebViewPeer& peer = Peer(view);
    EXPECT_TRUE(view.CallScriptFunction(PString("remplir"), PString("jdupont"), PString("2")));
    ASSERT_EQ(peer.calls.size(), 1u);
    EXPECT_EQ(peer.calls[0].name, "remplir");
    EXPECT_EQ(peer.calls[0].arguments, (std::vector<std::string>{"jdupont", "2"}));
    EXPECT_TRUE(view.SetScriptWindowValue(PString("compte"), PString::FromUTF8("Épargne")));
    PString value;
    ASSERT_TRUE(view.GetScriptWindowValue(PString("compte"), value));
    EXPECT_EQ(value.ToUTF8(), "Épargne");
    EXPECT_FALSE(view.GetScriptWindowValue(PString("absent"), value));
    peer.hasScriptWindow = false;
    EXPECT_FALSE(view.CallScriptFunction(PString("remplir")));
    EXPECT_FALSE(view.SetScriptWindowValue(PString("compte"), PString("x")));

    view.InsertText(PString("1234"));
    EXPECT_EQ(peer.typed, std::vector<std::string>{"1234"});
    peer.selection = "1.234,56";
    Str255 selection = {};
    EXPECT_EQ(PString(view.CopySelectionText(selection)).ToUTF8(), "1.234,56");
    view.SetUserAgent(PString("Mozilla/5.0"));
    PString agent;
    view.GetUserAgent(agent);
    EXPECT_EQ(agent.ToUTF8(), "Mozilla/5.0");
    EXPECT_FALSE(view.CanGoBack());
    peer.back = true;
    EXPECT_TRUE(view.CanGoBack());
    EXPECT_TRUE(view.CanReload());
}

TEST_F(WebViewTest, WindowsOpenedByAPageGoWithTheirOpener)
{
    auto* opener = new CPWebView(nullptr, nullptr, &holder, 2, 0, 0, 800, 600, 48, &handler);
    CPWebView* page = Peer(*opener).SendNewWindow("https://banque.example/aide");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetWindow(), nullptr);
    EXPECT_EQ(page->GetCommandHandler(), &handler);
    CPWebView* second = Peer(*opener).SendNewWindow("https://banque.example/cgu");
    ASSERT_NE(second, nullptr);
    // The user closes the second window: its owner and view go.
    second->GetWindow()->GetOwner()->CloseWindow();
    EXPECT_EQ(platform.ControlPeerOf<FakeWebViewPeer>(second), nullptr);
    EXPECT_NE(platform.ControlPeerOf<FakeWebViewPeer>(page), nullptr);
    delete opener;
    // The first window went with its opener.
    EXPECT_EQ(platform.ControlPeerOf<FakeWebViewPeer>(page), nullptr);
}

} // namespace
