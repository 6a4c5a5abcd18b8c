// The web view pane over the Qt web engine, against pages served on loopback.
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include "cocoa/CocoaServices.h"
#include "cocoa/CocoaWindowController_.h"
#include "cocoa/web/CocoaWebViewController.h"
#include "core/files/CPFileSpec.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScriptedServices.h"
#include "ui/CPWindow.h"
#include "ui/CPWindowOwner.h"
#include "ui/views/CPWebView.h"

namespace {

std::string Utf8(ConstStr255Param text) { return text ? StringWithPString(text) : std::string(); }

LoopbackServer::Reply Html(const std::string& body)
{
    return {200, body, "", {{"Content-Type", "text/html; charset=utf-8"}}};
}

// A pane that records the engine's events and places downloads in its folder.
class RecordingWebView : public CPWebView {
public:
    using CPWebView::CPWebView;
    std::vector<std::string> events;
    std::vector<std::string> downloads;   // suggested names of finished downloads
    std::vector<std::string> opened;
    std::vector<std::string> resources;
    std::vector<std::string> statuses;
    QString folder;   // empty: the default destination

    void LoadStarted(ConstStr255Param address) override
    {
        events.push_back("start " + Utf8(address));
        CPWebView::LoadStarted(address);
    }
    void LoadFinished() override
    {
        events.push_back("finished");
        CPWebView::LoadFinished();
    }
    void LoadFailed(ConstStr255Param error) override
    {
        events.push_back("failed");
        CPWebView::LoadFailed(error);
    }
    void ResourceRequested(ConstStr255Param address) override
    {
        PString status;
        GetStatusText(status);
        resources.push_back(Utf8(address) + (IsLoading() ? " during" : " after"));
        CPWebView::ResourceRequested(address);
    }
    void StatusChanged() override
    {
        PString status;
        GetStatusText(status);
        statuses.push_back(Utf8(status));
        CPWebView::StatusChanged();
    }
    void TitleReceived(ConstStr255Param title) override
    {
        events.push_back("title " + Utf8(title));
        CPWebView::TitleReceived(title);
    }
    bool GetDownloadDestination(CPWebDownload&, ConstStr255Param, CPFileSpec& spec, PString&, bool&) override
    {
        if (folder.isEmpty())
            return false;
        return StringToFileSpec(folder.toStdString(), spec);
    }
    void DownloadFinished(CPWebDownload& download, ConstStr255Param address) override
    {
        downloads.push_back(Utf8(download.suggestedName) + " from " + Utf8(address));
    }
    CPWebView* OpenNewWindow(ConstStr255Param address) override
    {
        opened.push_back(Utf8(address));
        return CPWebView::OpenNewWindow(address);
    }
};

// Runs every command and records it.
class RecordingHandler : public CPCommandHandler {
public:
    std::vector<CPCommand> run;
    bool GetCommandState(CPCommand, bool& enabled, bool& marked) override
    {
        enabled = true;
        marked = false;
        return true;
    }
    bool RunCommand(CPCommand command) override
    {
        run.push_back(command);
        return true;
    }
};

class CocoaWebViewTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The engine runs as root in CI; the profile's cookies go to a folder of this run.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        static QTemporaryDir data;
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
    }

    CocoaWebViewTest()
    {
        Rect frame{100, 100, 700, 900};
        window = new CPWindow(owner, 1, nullptr, 14, &frame);
        window->SetOwner(owner);
        owner->SetOwnsWindow(true);
        web = new RecordingWebView(nullptr, window, nullptr, 1, 0, 0, 800, 600, 0, &handler);
        window->Show();
    }
    ~CocoaWebViewTest() override
    {
        delete web;
        delete owner;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CocoaWebViewController& Controller() { return *dynamic_cast<CocoaWebViewController*>(web->GetWebView()); }

    bool WaitFinished(size_t count = 1)
    {
        return QTest::qWaitFor(
            [&] {
                return size_t(std::count_if(web->events.begin(), web->events.end(), [](const std::string& e) {
                           return e == "finished" || e == "failed";
                       })) >= count;
            },
            20000);
    }

    std::string Script(const QString& script)
    {
        QVariant value;
        EXPECT_TRUE(Controller().runScript(script, value)) << script.toStdString();
        return value.toString().toStdString();
    }

    // Clicks the element of the page shown; false when the page has none (or did not answer).
    bool Click(const char* id)
    {
        QVariant clicked;
        return Controller().runScript(QStringLiteral("(function() { var e = document.getElementById('%1');"
                                                     " if (!e) return false; e.click(); return true; })()")
                                          .arg(id),
                                      clicked) &&
               clicked.toBool();
    }

    ScriptedServices services;
    RecordingHandler handler;
    CPWindowOwner* owner = new CPWindowOwner(nullptr);
    CPWindow* window;
    RecordingWebView* web;
    QTemporaryDir downloads;
};

TEST_F(CocoaWebViewTest, LinksAreFollowedOrDownloadedAndPlainTextEndsAsADownload)
{
    LoopbackServer server({
        {"/", Html("<html><head><title>Accueil</title></head><body>"
                   "<a id='ofx' href='/releve.OFX?compte=1'>OFX</a>"
                   "<a id='next' href='/page2'>suite</a>"
                   "<a id='plain' href='/texte'>texte</a>"
                   "<a id='callback' href='/callback?cmd=990'>commande</a>"
                   "<input id='champ' type='text'></body></html>")},
        {"/releve.OFX", {200, "OFXHEADER:100\n", "", {{"Content-Type", "application/x-ofx"}}}},
        {"/page2", Html("<html><head><title>Page 2</title></head><body>deux</body></html>")},
        {"/texte", {200, "Date;Montant\n", "", {{"Content-Type", "text/plain"}}}},
    });
    web->folder = downloads.path();
    PString address = PString::FromUTF8(server.URL("/"));
    web->LoadURL(address);
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(web->events.front(), "start " + server.URL("/"));
    EXPECT_NE(std::find(web->events.begin(), web->events.end(), "title Accueil"), web->events.end());
    PString status;
    web->GetStatusText(status);
    EXPECT_EQ(Utf8(status), "Chargement terminé");
    // Every input of the page gets a thin border.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Script("document.getElementById('champ').style.borderWidth") == "thin"; },
                                20000));

    // A "callback" link of an http page is neither run nor followed.
    ASSERT_TRUE(Click("callback"));
    QTest::qWait(300);
    EXPECT_EQ(Script("document.title"), "Accueil");
    const auto askedFirst = server.Asked();
    EXPECT_EQ(std::find(askedFirst.begin(), askedFirst.end(), "/callback?cmd=990"), askedFirst.end());
    EXPECT_TRUE(handler.run.empty());

    // An ".OFX" link is downloaded, whatever its query, and the page stays.
    ASSERT_TRUE(Click("ofx"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return web->downloads.size() == 1; }, 20000));
    EXPECT_EQ(web->downloads[0], "releve.OFX from " + server.URL("/releve.OFX?compte=1"));
    QFile placed(QDir(downloads.path()).filePath("releve.OFX"));
    ASSERT_TRUE(placed.open(QIODevice::ReadOnly));
    EXPECT_EQ(placed.readAll().toStdString(), "OFXHEADER:100\n");
    EXPECT_EQ(Script("document.title"), "Accueil");

    // An ordinary link is followed.
    ASSERT_TRUE(Click("next"));
    ASSERT_TRUE(WaitFinished(2));
    EXPECT_EQ(Script("document.title"), "Page 2");

    EXPECT_TRUE(web->CanGoBack());

    // A text/plain page ends as a download of its address, the view going back.
    web->GoBack();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Script("document.title") == "Accueil"; }, 20000));
    ASSERT_TRUE(Click("plain"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return web->downloads.size() == 2; }, 20000));
    EXPECT_EQ(web->downloads[1], "texte from " + server.URL("/texte"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Script("document.title") == "Accueil"; }, 20000));

    // Reloading asks the page again.
    const auto asked = server.Asked().size();
    web->Reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Asked().size() > asked; }, 20000));
    EXPECT_EQ(server.Asked().back(), "/");
}

TEST_F(CocoaWebViewTest, ResourcesOfAPageShowInTheStatusWhileItLoads)
{
    LoopbackServer server({
        {"/", Html("<html><body><img src='/logo.png'><script src='/page.js'></script>Banque</body></html>")},
        {"/logo.png", {200, "", "", {{"Content-Type", "image/png"}}}},
        {"/page.js", {200, "var charge = 1;", "", {{"Content-Type", "text/javascript"}}}},
    });
    web->LoadURL(PString::FromUTF8(server.URL("/")));
    ASSERT_TRUE(WaitFinished());
    ASSERT_TRUE(QTest::qWaitFor([&] { return web->resources.size() >= 3; }, 20000));
    // Handed on after the engine asked for them, the page's own request first.
    EXPECT_EQ(web->resources[0].rfind(server.URL("/"), 0), 0u);
    EXPECT_NE(std::find(web->resources.begin(), web->resources.end(), server.URL("/page.js") + " during"),
              web->resources.end());
    ASSERT_FALSE(web->statuses.empty());
    EXPECT_EQ(web->statuses.front(), "Chargement de " + server.URL("/"));
    EXPECT_NE(std::find(web->statuses.begin(), web->statuses.end(), "Attente de " + server.URL("/page.js")),
              web->statuses.end());
    // Only between the start and the end.
    const auto end = std::find(web->statuses.begin(), web->statuses.end(), "Chargement terminé");
    ASSERT_NE(end, web->statuses.end());
    for (auto it = end; it != web->statuses.end(); ++it)
        EXPECT_EQ(it->rfind("Attente de ", 0), std::string::npos) << *it;
}

// A view without a command handler has no commands to run: a "callback" link is a
// link like any other, followed.
TEST_F(CocoaWebViewTest, WithoutAHandlerACallbackLinkIsFollowed)
{
    delete web;
    web = new RecordingWebView(nullptr, window, nullptr, 1, 0, 0, 800, 600, 0, nullptr);
    LoopbackServer server({
        {"/", Html("<html><head><title>Accueil</title></head><body>"
                   "<a id='callback' href='/callback?cmd=990'>commande</a></body></html>")},
        {"/callback?cmd=990", Html("<html><head><title>Rappel</title></head><body>ok</body></html>")},
    });
    web->LoadURL(PString::FromUTF8(server.URL("/")));
    ASSERT_TRUE(WaitFinished());
    ASSERT_TRUE(Click("callback"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Script("document.title") == "Rappel"; }, 20000));
    const auto asked = server.Asked();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "/callback?cmd=990"), asked.end());
    EXPECT_TRUE(handler.run.empty());
}

TEST_F(CocoaWebViewTest, CallbackLinksOfTheProgramsOwnPagesRunTheirCommand)
{
    QFile page(QDir(downloads.path()).filePath("aide.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><head><title>Aide</title></head><body>"
               "<a id='run' href='callback?cmd=990'>lancer</a>"
               "<a id='bad' href='callback?cmd=abc'>rien</a></body></html>");
    page.close();
    web->LoadFile(PString::FromUTF8(page.fileName().toStdString()));
    ASSERT_TRUE(WaitFinished());
    ASSERT_TRUE(Click("run"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !handler.run.empty(); }, 20000));
    EXPECT_EQ(handler.run, std::vector<CPCommand>{990});
    ASSERT_TRUE(Click("bad"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.run.size() >= 2; }, 20000));
    EXPECT_EQ(handler.run, (std::vector<CPCommand>{990, 0}));
    EXPECT_EQ(Script("document.title"), "Aide");
    EXPECT_EQ(std::count(web->events.begin(), web->events.end(), "finished"), 1);
}

TEST_F(CocoaWebViewTest, PanelsOfThePageAreTheFrameworksAlertsAndScriptsGetTheirArguments)
{
    LoopbackServer server({
        {"/", Html("<html><body><script>"
                   "function joindre(a, b) { return a + '|' + b; }"
                   "function rien() {}"
                   "</script>Panneaux</body></html>")},
    });
    web->LoadURL(PString::FromUTF8(server.URL("/")));
    ASSERT_TRUE(WaitFinished());

    services.ExpectAlert("Bonjour");
    Script("alert('Bonjour'); 'ok'");
    services.ExpectAsk("Continuer ?", false);
    EXPECT_EQ(Script("String(confirm('Continuer ?'))"), "false");
    services.ExpectAskText("Votre nom", "Dupré");
    EXPECT_EQ(Script("prompt('Votre nom', 'x')"), "Dupré");
    services.ExpectAskText("Votre code", "", false);
    EXPECT_EQ(Script("String(prompt('Votre code', '1'))"), "null");
    services.VerifyAllConsumed();

    EXPECT_TRUE(web->CallScriptFunction(PString("joindre"), PString("un"), PString("deux")));
    EXPECT_EQ(Script("String(joindre.lastResult)"), "undefined");
    EXPECT_FALSE(web->CallScriptFunction(PString("rien")));
    EXPECT_FALSE(web->CallScriptFunction(PString("absente")));
    EXPECT_TRUE(web->SetScriptWindowValue(PString("compteur"), PString("12")));
    PString value;
    EXPECT_TRUE(web->GetScriptWindowValue(PString("compteur"), value));
    EXPECT_EQ(Utf8(value), "12");
    EXPECT_FALSE(web->GetScriptWindowValue(PString("inconnu"), value));
}

TEST_F(CocoaWebViewTest, DefaultDownloadsTakeAFreeNameOnTheDesktop)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    const QString desktop = QDir(home.path()).filePath("Desktop");
    QDir().mkpath(desktop);
    QFile taken(QDir(desktop).filePath("releve.csv"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("ancien");
    taken.close();
    LoopbackServer server({
        {"/", Html("<html><body><a id='csv' href='/releve.csv'>CSV</a></body></html>")},
        {"/releve.csv", {200, "nouveau", "", {{"Content-Type", "text/csv"}}}},
    });
    web->LoadURL(PString::FromUTF8(server.URL("/")));
    ASSERT_TRUE(WaitFinished());
    ASSERT_TRUE(Click("csv"));
    const bool done = QTest::qWaitFor([&] { return web->downloads.size() == 1; }, 20000);
    qputenv("HOME", oldHome);
    ASSERT_TRUE(done);
    QFile old(QDir(desktop).filePath("releve.csv"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll().toStdString(), "ancien");
    QFile fresh(QDir(desktop).filePath("releve 1.csv"));
    ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
    EXPECT_EQ(fresh.readAll().toStdString(), "nouveau");
}

TEST_F(CocoaWebViewTest, APageOpensItsWindowThroughThePaneAndItClosesWithIt)
{
    LoopbackServer server({
        {"/", Html("<html><body><a id='open' href='/fenetre' target='_blank'>ouvrir</a></body></html>")},
        {"/fenetre", Html("<html><head><title>Fenêtre</title></head><body>ouverte</body></html>")},
    });
    web->LoadURL(PString::FromUTF8(server.URL("/")));
    ASSERT_TRUE(WaitFinished());
    ASSERT_TRUE(Click("open"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return web->opened.size() == 1; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto asked = server.Asked();
            return std::find(asked.begin(), asked.end(), "/fenetre") != asked.end();
        },
        20000));
    // The opener goes first: its window and the page's go with it, and a late event is harmless.
    delete web;
    web = nullptr;
    QTest::qWait(200);
}

// Each view browses with a profile of its own, off the record: another view neither
// sends its cookies nor takes its user agent; a window its page opens goes on with them.
TEST_F(CocoaWebViewTest, EachViewHasItsOwnProfileAndTheWindowsItOpensShareIt)
{
    LoopbackServer::Reply home = Html("<html><body><a id='open' href='/fenetre' target='_blank'>ouvrir</a></body></html>");
    home.fields.push_back({"Set-Cookie", "session=1; Path=/"});
    LoopbackServer server({
        {"/", home},
        {"/fenetre", Html("<html><body>ouverte</body></html>")},
        {"/autre", Html("<html><body>autre</body></html>")},
    });
    auto* other = new RecordingWebView(nullptr, window, nullptr, 2, 0, 0, 400, 300, 0, &handler);
    auto& otherController = *dynamic_cast<CocoaWebViewController*>(other->GetWebView());
    QWebEngineProfile* profile = Controller().page()->profile();
    EXPECT_NE(profile, otherController.page()->profile());
    EXPECT_TRUE(profile->isOffTheRecord());
    web->SetUserAgent(PString("Agent de la banque"));
    PString agent;
    other->GetUserAgent(agent);
    EXPECT_NE(Utf8(agent), "Agent de la banque");
    web->GetUserAgent(agent);
    EXPECT_EQ(Utf8(agent), "Agent de la banque");

    web->LoadURL(PString::FromUTF8(server.URL("/")));
    ASSERT_TRUE(WaitFinished());
    other->LoadURL(PString::FromUTF8(server.URL("/autre")));
    ASSERT_TRUE(Click("open"));
    auto request = [&](const char* path) {
        for (const auto& r : server.Requests())
            if (r.path == path)
                return r;
        return LoopbackServer::Request{};
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !request("/autre").path.empty() && !request("/fenetre").path.empty(); },
                                20000));
    EXPECT_EQ(request("/autre").cookie, "");
    EXPECT_EQ(request("/fenetre").cookie, "session=1");
    delete other;
}

TEST_F(CocoaWebViewTest, APrintoutHoldsThePagesText)
{
    LoopbackServer server({
        {"/", Html("<html><body><h1>Relevé de compte</h1><p>Solde 1 234,56</p></body></html>")},
    });
    web->LoadURL(PString::FromUTF8(server.URL("/")));
    ASSERT_TRUE(WaitFinished());
    // As the user sees it.
    QWidget* shown = Controller().webView();
    QTest::qWait(300);
    const QImage image = shown->window()->grab().toImage();
    if (const QByteArray out = qgetenv("ZEB_WEBVIEW_PNG"); !out.isEmpty())
        image.save(QString::fromUtf8(out));
    EXPECT_GT(image.width(), 0);
    const QString pdf = QDir(downloads.path()).filePath("page.pdf");
    ASSERT_TRUE(Controller().printToPdf(pdf));
    EXPECT_GE(PdfPageCount(pdf.toStdString()), 1);
    EXPECT_NE(PdfPageText(pdf.toStdString(), 1).find("Relevé de compte"), std::string::npos);
}

TEST_F(CocoaWebViewTest, AnUntrustedCertificateFailsTheLoad)
{
    QTemporaryDir keys;
    const QString key = QDir(keys.path()).filePath("key.pem");
    const QString cert = QDir(keys.path()).filePath("cert.pem");
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout '" +
                             key.toStdString() + "' -out '" + cert.toStdString() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    const int port = 20000 + int(::getpid() % 20000);
    const std::string serve = "openssl s_server -accept 127.0.0.1:" + std::to_string(port) + " -key '" +
                              key.toStdString() + "' -cert '" + cert.toStdString() +
                              "' -www >/dev/null 2>&1 & echo $! > '" + keys.path().toStdString() + "/pid'";
    ASSERT_EQ(std::system(serve.c_str()), 0);
    // The load is to fail on the certificate, not on a server not listening yet.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, quint16(port));
            return probe.waitForConnected(1000);
        },
        20000));
    web->LoadURL(PString::FromUTF8("https://127.0.0.1:" + std::to_string(port) + "/"));
    const bool ended = WaitFinished();
    QFile pid(keys.path() + "/pid");
    if (pid.open(QIODevice::ReadOnly)) {
        const int id = pid.readAll().trimmed().toInt();
        if (id > 0)
            ::kill(id, SIGTERM);
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(web->events.back(), "failed");
    EXPECT_EQ(std::count(web->events.begin(), web->events.end(), "finished"), 0);
}

} // namespace

// The page's context menu speaks French (the web engine ships no French of its own).
TEST_F(CocoaWebViewTest, TheContextMenuIsFrench)
{
    CocoaServices qt;
    QWebEnginePage page(Controller().page()->profile());
    const std::pair<QWebEnginePage::WebAction, const char*> expected[] = {
        {QWebEnginePage::Back, "Précédent"},
        {QWebEnginePage::Forward, "Suivant"},
        {QWebEnginePage::Reload, "Actualiser"},
        {QWebEnginePage::Copy, "Copier"},
        {QWebEnginePage::Paste, "Coller"},
        {QWebEnginePage::SelectAll, "Tout sélectionner"},
        {QWebEnginePage::CopyLinkToClipboard, "Copier l’adresse du lien"},
        {QWebEnginePage::SavePage, "Enregistrer la page"},
        {QWebEnginePage::ViewSource, "Afficher le code source"},
    };
    for (const auto& [action, french] : expected)
        EXPECT_EQ(page.action(action)->text(), QString::fromUtf8(french)) << french;
}
