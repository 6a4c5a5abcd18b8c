// The bank web-site page of an account, offscreen, over pages a loopback HTTPS server
// of the test serves with its own certificate (trusted by its key alone; every other
// certificate is still checked): the strip as the user sees it, the address field, the
// history, a downloaded statement leading to the reconciliation page.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "cocoa/web/CocoaWebViewController.h"
#include "group/ZEBUserStatementFiles.h"
#include "modules/statements/ZEBCompteWebView.h"
#include "records/prefs/ZEBComptePointagePrefs.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowCompteInternetDisplay.h"
#include "shell/ZEBMainWindowCompteWebDisplay.h"
#include "tests/shell/LoopbackHttpsSite.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/StubAccountPage.h"
#include "ui/controls/CPTextField.h"
#include "ui/views/CPViewToolbarView.h"

namespace {

namespace fs = std::filesystem;

// The bank's pages on the loopback site, made once for the run.
LoopbackHttpsSite* BankSite()
{
    static LoopbackHttpsSite* site = [] {
        LoopbackHttpsSite& s = LoopbackHttpsSite::Shared();
        s.Page("index.html", "<html><head><title>Banque</title></head><body><h1>Accueil de la banque</h1>"
                             "<a id='comptes' href='comptes.html'>Comptes</a></body></html>");
        s.Page("comptes.html", "<html><head><title>Comptes</title></head><body><p>Solde : 1.234,56</p>"
                               "<a id='ofx' href='releve.ofx'>Relevé OFX</a> "
                               "<a id='pdf' href='releve.pdf'>Relevé PDF</a></body></html>");
        s.Page("soldes.html", "<html><head><meta charset='utf-8'><title>Soldes</title></head><body>"
                              "<p>Compte US : <span id='us'>$1,234.50</span></p>"
                              "<p>Compte courant : <span id='fr'>\u22121\u202F234,56\u00A0\u20AC</span></p>"
                              "<p>Compte joint : <span id='doubt'>1,234</span></p></body></html>");
        s.Page("releve.ofx", "OFXHEADER:100\nDATA:OFXSGML\n");
        s.Page("releve.pdf", "%PDF-1.4\n%%EOF\n");
        return &s;
    }();
    return site;
}

class WebPage : public ShellTest {
protected:
    EnvScope tmp{"TMPDIR", folder.Path("tmp")};
    ZEBCompte* account = nullptr;

    void SetUp() override
    {
        fs::create_directories(folder.Path("tmp"));
        ZEBMainWindowCompteWebDisplay::Register();
        ZEBMainWindowCompteListDisplay::Register();
        ZEBPageFactory::Register(kZEBAccountKind, kZEBAccountInternetPage, &StubAccountPage::Make);
        account = StartOnNewAccount();
        ASSERT_NE(account, nullptr);
        ZEBComptePointagePrefs prefs;
        account->GetInternetSettings(prefs);
        PString::FromUTF8(BankSite()->Url("index.html")).CopyTo(prefs.url);
        account->SetInternetSettings(prefs);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBMainWindowCompteWebDisplay::Unregister();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountInternetPage);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
    }

    ZEBMainWindowCompteWebDisplay* Page()
    {
        return dynamic_cast<ZEBMainWindowCompteWebDisplay*>(Window()->GetCurrentDisplay());
    }
    CocoaWebViewController& Engine()
    {
        return *dynamic_cast<CocoaWebViewController*>(Page()->GetWebView()->GetWebView());
    }
    // Waits for the end of a load of the address's page.
    bool Loaded(const std::string& address)
    {
        return QTest::qWaitFor(
            [&] {
                ZEBMainWindowCompteWebDisplay* page = Page();
                if (!page || !page->GetWebView())
                    return false;
                PString status;
                page->GetWebView()->GetStatusText(status);
                return status.ToUTF8() == "Chargement terminé" && page->GetAddressURL() == address;
            },
            20000);
    }
    // Waits for the page to show the text.
    bool Shows(const std::string& text)
    {
        return QTest::qWaitFor([&] { return Body().find(text) != std::string::npos; }, 20000);
    }
    std::string Body()
    {
        QVariant value;
        Engine().runScript(QStringLiteral("document.body ? document.body.innerText : ''"), value);
        return value.toString().toStdString();
    }
    // Clicks the element of the page shown; false when the page has none (or did not answer).
    bool Click(const char* id)
    {
        QVariant clicked;
        return Engine().runScript(QStringLiteral("(function() { var e = document.getElementById('%1');"
                                                 " if (!e) return false; e.click(); return true; })()")
                                      .arg(id),
                                  clicked) &&
               clicked.toBool();
    }
    static Rect Frame(CPPane* pane)
    {
        Rect frame{};
        pane->GetFrame(frame);
        return frame;
    }
};

TEST_F(WebPage, TheBanksSiteIsShownWithTheAddressFieldBetweenTheButtons)
{
    Window()->ShowPage(kZEBAccountWebPage);
    ZEBMainWindowCompteWebDisplay* page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Loaded(BankSite()->Url("index.html")));
    EXPECT_NE(Body().find("Accueil de la banque"), std::string::npos);

    // The field fills the room between the balance button and the three right ones.
    CPViewToolbarView* bar = page->GetToolbar();
    ASSERT_EQ(bar->CountItems(), 11);
    CPPane* balance = bar->FindPane(7);
    CPPane* larger = bar->FindPane(9);
    CPPane* browser = bar->FindPane(11);
    ASSERT_TRUE(balance && larger && browser);
    const Rect field = Frame(page->GetAddressField());
    EXPECT_GT(field.left, Frame(balance).right);
    EXPECT_LE(field.left - Frame(balance).right, 12);
    EXPECT_LT(field.right, Frame(browser).left);
    EXPECT_LE(Frame(browser).left - field.right, 12);
    EXPECT_GT(Frame(larger).left, Frame(browser).left);   // rightmost
    auto* line = dynamic_cast<QLineEdit*>(
        NativeOf(Window())->findChildren<QLineEdit*>().isEmpty() ? nullptr
                                                                  : NativeOf(Window())->findChildren<QLineEdit*>().last());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text().toStdString(), BankSite()->Url("index.html"));
    QTest::qWait(200);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_web_page.png"));

    // An address typed and entered is loaded.
    page->SetAddressText(PString::FromUTF8(BankSite()->Url("comptes.html")));
    page->ZEBCompteWeb::TryCommand(kZEBWebOpenAddressCommand);
    ASSERT_TRUE(Loaded(BankSite()->Url("comptes.html")));
    EXPECT_TRUE(Shows("Solde : 1.234,56"));
}

TEST_F(WebPage, ComingBackThroughTheHistoryLoadsTheAddressLeft)
{
    Window()->ShowPage(kZEBAccountWebPage);
    ASSERT_TRUE(Loaded(BankSite()->Url("index.html")));
    ASSERT_TRUE(Click("comptes"));
    ASSERT_TRUE(Loaded(BankSite()->Url("comptes.html")));
    // An address past 255 characters comes back whole.
    const std::string address = BankSite()->Url("comptes.html#") + std::string(300, 'r');
    Page()->SetAddressURL(address);
    EXPECT_EQ(Page()->GetAddressURL(), address);
    Page()->ZEBCompteWeb::TryCommand(kZEBWebOpenAddressCommand);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Page()->GetWebView()->GetURLText() == address; }, 20000));
    Window()->ShowPage(kZEBAccountListPage);
    ASSERT_EQ(Page(), nullptr);
    Window()->GoBack();
    ASSERT_NE(Page(), nullptr);
    const bool loaded = Loaded(address);
    PString status;
    Page()->GetWebView()->GetStatusText(status);
    ASSERT_TRUE(loaded) << Page()->GetAddressText().ToUTF8() << " / " << status.ToUTF8();
    EXPECT_TRUE(Shows("Solde"));
}

TEST_F(WebPage, ADownloadedStatementLeadsToTheReconciliationPageAndAPdfNever)
{
    Window()->ShowPage(kZEBAccountWebPage);
    ASSERT_TRUE(Loaded(BankSite()->Url("index.html")));
    ASSERT_TRUE(Click("comptes"));
    ASSERT_TRUE(Loaded(BankSite()->Url("comptes.html")));
    const std::string placed = folder.Path("Courant.zebcompte (Relevés)/Relevés Internet/Relevé principal 1.ofx");

    // The PDF: its number asked, placed, no question.
    services.ExpectChoose("Indiquez le compte pour ce relevé PDF", 1).ExpectAskText("numéro de relevé", "7");
    ASSERT_TRUE(Click("pdf"));
    const std::string pdf = folder.Path("Courant.zebcompte (Relevés)/Relevés PDF/7.pdf");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(pdf); }, 20000));
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBAccountWebPage);
    // The PDF came as a page of its own, which goes back to the accounts' page: its
    // links are there once that load ends, maybe well after the file is placed.
    ASSERT_TRUE(Loaded(BankSite()->Url("comptes.html")));

    services.ExpectChooseSeveral("Indiquez le(s) compte(s)", {1})
        .ExpectAsk("Relevé téléchargé, souhaitez-vous procéder au rapprochement maintenant ?", true);
    ASSERT_TRUE(Click("ofx"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window()->GetCurrentPage() == kZEBAccountInternetPage; }, 20000));
    std::ifstream in(placed, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "OFXHEADER:100\nDATA:OFXSGML\n");
}

// The balances of a page selected one at a time and read with "Lire et mémoriser le
// solde sélectionné": each in the page's own form, whatever its separators and spaces;
// one whose form leaves the decimal point in doubt is refused, the balance kept.
TEST_F(WebPage, ABalanceIsReadInThePagesOwnFormOrRefused)
{
    Window()->ShowPage(kZEBAccountWebPage);
    ASSERT_TRUE(Loaded(BankSite()->Url("index.html")));
    Page()->SetAddressText(PString::FromUTF8(BankSite()->Url("soldes.html")));
    Page()->ZEBCompteWeb::TryCommand(kZEBWebOpenAddressCommand);
    ASSERT_TRUE(Loaded(BankSite()->Url("soldes.html")));
    ASSERT_TRUE(Shows("Compte joint"));
    auto select = [&](const char* id) {
        QVariant done;
        return Engine().runScript(QStringLiteral("(function() { var r = document.createRange();"
                                                 " r.selectNodeContents(document.getElementById('%1'));"
                                                 " var s = window.getSelection(); s.removeAllRanges(); s.addRange(r);"
                                                 " return true; })()")
                                      .arg(id),
                                  done) &&
               done.toBool();
    };
    CPFileSpec accountFile;
    account->GetFileSpec(accountFile);
    auto memorised = [&](double& amount) {
        CPDate date = 0;
        return ZEBUserStatementFiles::ReadInternetBalance(accountFile, date, amount, false);
    };
    const struct {
        const char* id;
        double amount;
        const char* said;
    } balances[] = {
        {"us", 1234.5, "Le solde de 1 234,50 a \u00E9t\u00E9 m\u00E9moris\u00E9 pour le compte Courant"},
        {"fr", -1234.56, "Le solde de -1 234,56 a \u00E9t\u00E9 m\u00E9moris\u00E9 pour le compte Courant"},
    };
    for (const auto& b : balances) {
        ASSERT_TRUE(select(b.id)) << b.id;
        services.ExpectChoose("Indiquez le compte", 1).ExpectAlert(b.said);
        Page()->ZEBCompteWeb::TryCommand(kZEBWebReadBalanceCommand);
        services.VerifyAllConsumed();
        double amount = 0;
        ASSERT_TRUE(memorised(amount)) << b.id;
        EXPECT_DOUBLE_EQ(amount, b.amount) << b.id;
    }
    ASSERT_TRUE(select("doubt"));
    services.ExpectAlert("Impossible de lire le solde");
    Page()->ZEBCompteWeb::TryCommand(kZEBWebReadBalanceCommand);
    services.VerifyAllConsumed();
    double amount = 0;
    ASSERT_TRUE(memorised(amount));
    EXPECT_DOUBLE_EQ(amount, -1234.56) << "the balance memorised before is kept";
}

} // namespace
