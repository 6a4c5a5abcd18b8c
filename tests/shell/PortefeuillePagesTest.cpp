// The portfolio pages offscreen in the main window: an account "Courant" holding three
// securities with quotes, the quotes service on a loopback HTTP server of the test that
// answers each security's page on a loopback HTTPS site. The lower pane follows the
// figure of the selected cell (quote page, message or operations), with rows and
// columns swapped too; "Titres…" leads to the securities page; the dividers of the
// first showings; the group's page over the same securities.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include "cocoa/web/CocoaWebViewController.h"
#include "account/sets/ZEBCompteTitresSet.h"
#include "records/Titre.h"
#include "records/ZEBTotaux.h"
#include "account/ZEBCompteTotaux.h"
#include "group/ZEBUserTotaux.h"
#include "records/prefs/ZEBCompteTresorPrefs.h"
#include "reports/ZEBReportsInstall.h"
#include "reports/group/ZEBCompteTitres.h"
#include "reports/group/ZEBUserTitres.h"
#include "modules/strips/ZEBReportStripControls.h"
#include "web/CPWorkSpaceClient.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowComptePortefeuilleDisplay.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowDetailSubDisplay.h"
#include "shell/ZEBMainWindowListEditorDisplay.h"
#include "shell/ZEBMainWindowTableView.h"
#include "shell/ZEBMainWindowWebDisplay.h"
#include "tests/shell/LoopbackHttpsSite.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "ui/controls/CPButton.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/views/CPMessageView.h"
#include "ui/views/CPViewToolbarView.h"
#include "ui/views/CPWebView.h"

namespace {


const char* const kHint = "Cliquez sur une ligne de titre\rpour afficher le cours sur Internet.";

class PortefeuillePages : public ShellTest {
protected:
    std::map<std::string, std::string> pages;   // isin -> address of its page
    std::vector<std::string> asked;
    LoopbackServer quotes{{}, [this](const LoopbackServer::Request& request) {
                              const nlohmann::json sent = nlohmann::json::parse(request.body, nullptr, false);
                              const std::string isin = sent.is_object() ? sent.value("isin", "") : "";
                              asked.push_back(isin);
                              auto it = pages.find(isin);
                              if (it == pages.end())
                                  return LoopbackServer::Reply{200, R"({"result":"error","error":"Inconnu"})", ""};
                              return LoopbackServer::Reply{
                                  200,
                                  nlohmann::json{{"status", "success"}, {"data", {{"price", 50.0}, {"url", it->second}}}}
                                      .dump(),
                                  ""};
                          }};
    ZEBCompte* account = nullptr;

    static void SetUpTestSuite()
    {
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            LoopbackHttpsSite::Shared().Page(std::string("cours-") + name + ".html",
                                             std::string("<html><head><title>Cours</title></head><body><h1>Cours de ") +
                                                 name + "</h1><p>Dernier : 50,00 EUR</p></body></html>");
    }

    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowCompteListDisplay::Register();
        ZEBRegisterListEditorPages();
        ZEBMainWindowComptePortefeuilleDisplay::Register();
        ZEBMainWindowGroupePortefeuilleDisplay::Register();
        services.SetNow(2024, 6, 1);
        account = StartOnNewAccount();
        ASSERT_NE(account, nullptr);
        ZEBInstallReports();
        app->GetPreferences()->SetString(PString(kCPWorkSpaceURLPref), PString::FromUTF8(quotes.URL("")));
        app->GetPreferences()->SetString(PString(kCPWorkSpaceQuoteKeyPref), PString("Q"));
        app->Group()->GetAccounts().SetModuleFlag(1, kZEBTitresModuleNumber, true);
        const std::tuple<const char*, const char*, double> securities[] = {
            {"Alpha", "FR0000000001", 42}, {"Beta", "FR0000000002", 17.5}, {"Gamma", "FR0000000003", 130}};
        for (const auto& [name, isin, quote] : securities) {
            Titre t;
            Titre::Init(t);
            t.coursVente = quote;
            t.coursAchat = quote;
            t.dateMAJ = CPGetCurrentDate();
            PString(isin).CopyTo(t.codeISIN);
            const ResID id = account->GetTitres()->UniqueID();
            account->GetTitres()->AddRecord(id, PString(name), t, nullptr);
            Buy(id, 10 * quote, 10, 3);
            pages[isin] = LoopbackHttpsSite::Shared().Url(std::string("cours-") + name + ".html");
        }
        ZEBCompteTitresPrefs prefs;
        prefs.period.begin = CPMakeDate(1, 1, 2024);
        prefs.period.end = CPMakeDate(31, 12, 2024);
        account->SetTitresPrefs(prefs);
        Native()->resize(1200, 760);
        Window()->GetWindow()->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Native()));
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBTableView::SetDetailMaker(nullptr);
        ZEBMainWindowComptePortefeuilleDisplay::Unregister();
        ZEBMainWindowGroupePortefeuilleDisplay::Unregister();
        ZEBUnregisterListEditorPages();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }

    void Buy(ResID titre, double amount, double quantity, SInt16 month)
    {
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(15, month, 2024);
        op.mois = CPMonth(month);
        op.montant = amount;
        op.status = kOpPointe;
        op.isATitre = 1;
        op.titre = titre;
        op.quantity = quantity;
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    QWidget* Native() { return NativeOf(Window()); }
    template <class Page> Page* Current() { return dynamic_cast<Page*>(Window()->GetCurrentDisplay()); }
    static std::string MessageOf(ZEBMainWindowDisplay& page) { return PaneMessageOf(page); }
    // The text of the quote page below, once loaded.
    static bool Shows(ZEBMainWindowDisplay& page, const std::string& text)
    {
        return QTest::qWaitFor(
            [&] {
                auto* web = dynamic_cast<ZEBMainWindowWebDisplay*>(page.GetSubDisplay());
                auto* engine = web && web->GetWebView()
                                   ? dynamic_cast<CocoaWebViewController*>(web->GetWebView()->GetWebView())
                                   : nullptr;
                QVariant value;
                return engine && engine->runScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                                                   value) &&
                       value.toString().toStdString().find(text) != std::string::npos;
            },
            20000);
    }
    // The cells (column, row) selected at once.
    static void SelectCells(ZEBMainWindowPortefeuilleFrame& frame, std::initializer_list<std::pair<int, int>> cells)
    {
        std::vector<CPTableSelectionItem> items;
        for (const auto& [column, row] : cells)
            items.push_back(CPTableSelectionItem{SInt16(column), SInt16(row)});
        CPTableSelection* selection = frame.GetTableView()->GetSelection();
        selection->Clear();
        selection->SetItems(items, items.front());
        QCoreApplication::processEvents();
    }
    static Rect Frame(CPPane* pane)
    {
        Rect r{};
        pane->GetFrame(r);
        return r;
    }
};

TEST_F(PortefeuillePages, TheAccountPageChoosesTheLowerPaneByTheFigureOfTheCell)
{
    Window()->ShowPage(kZEBAccountPortefeuillePage);
    auto* page = Current<ZEBMainWindowComptePortefeuilleDisplay>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetTitres(), nullptr);
    // The first showing: the divider at half the height, the message below.
    EXPECT_EQ(page->GetSplitView()->GetDividerPosition(1), CPRectHeight(page->GetSplitView()->GetContainerRect()) / 2);
    EXPECT_EQ(page->GetSubId(), 0);
    EXPECT_EQ(MessageOf(*page), kHint);
    EXPECT_EQ(BarTitles(Window()), (QStringList{"Fichier", QString::fromUtf8("Édition"), "Groupe", "Compte",
                                                "Portefeuille", "ZEB Money"}))
        << BarTitles(Window()).join(",").toStdString();
    // "Portefeuille" and the page's "Édition".
    auto texts = [&](const QString& title) {
        QStringList items;
        for (QAction* action : static_cast<QMainWindow*>(Native())->menuBar()->actions())
            if (action->isVisible() && action->text().remove('&') == title && action->menu())
                for (QAction* item : action->menu()->actions())
                    if (!item->isSeparator())
                        items << item->text().remove('&') + (item->shortcut().isEmpty() ? "" : " " + item->shortcut().toString());
        return items;
    };
    EXPECT_EQ(texts("Portefeuille"),
              (QStringList{QString::fromUtf8("Ajouter un titre…"), QString::fromUtf8("Titres…"),
                           QString::fromUtf8("Début de période…"), QString::fromUtf8("Nombre de mois…"),
                           QString::fromUtf8("Actualiser les cours par Internet… Ctrl+M"),
                           QString::fromUtf8("Actualiser les cours par fichier…"), QString::fromUtf8("Prévu Ctrl+1"),
                           QString::fromUtf8("Engagé Ctrl+2"), QString::fromUtf8("Pointé Ctrl+3"), "Tout Ctrl+0"}))
        << texts("Portefeuille").join(" | ").toStdString();
    const QStringList edit = texts(QString::fromUtf8("Édition"));
    ASSERT_GE(edit.size(), 3);
    EXPECT_EQ(edit.mid(edit.size() - 3), (QStringList{QString::fromUtf8("Editer…"), "Cotation sur Internet Ctrl+U",
                                                       "Actualiser le cours par Internet"}))
        << edit.join(" | ").toStdString();

    // The strip: the update button, the period and its text, the fit button, the currency.
    ZEBPageStrip& strip = page->GetFrame().GetPageStrip();
    ASSERT_EQ(strip.GetButtons().size(), 1u);
    EXPECT_EQ(page->GetFrame().GetStrip()->CountItems(), 5);
    EXPECT_LE(Frame(strip.GetButtons()[0]).right, Frame(strip.GetPeriodControl()).left);
    EXPECT_LE(Frame(strip.GetPeriodText()).right, Frame(strip.GetFitButton()).left);
    EXPECT_LT(Frame(strip.GetFitButton()).right, Frame(strip.GetCurrencyPopUp()).left);
    Str255 text = {};
    strip.GetPeriodText()->GetText(text);
    EXPECT_EQ(PString(text).ToUTF8(), "Période du 01/01/2024 au 31/12/2024") << PString(text).ToUTF8();

    ZEBMainWindowPortefeuilleFrame& frame = page->GetFrame();
    // The value of Alpha: its quote page from the service, on the HTTPS site.
    SelectCells(frame, {{12, 1}});
    EXPECT_EQ(page->GetSubId(), 1);
    ASSERT_NE(dynamic_cast<ZEBMainWindowWebDisplay*>(page->GetSubDisplay()), nullptr);
    ASSERT_TRUE(Shows(*page, "Cours de Alpha"));
    EXPECT_EQ(asked, std::vector<std::string>{"FR0000000001"});
    QTest::qWait(300);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_compte_portefeuille_cours.png"));

    // A gain: the message; a quantity sold or bought: its operations.
    SelectCells(frame, {{7, 2}});
    EXPECT_EQ(MessageOf(*page), kHint);
    SelectCells(frame, {{5, 2}});
    EXPECT_NE(dynamic_cast<ZEBMainWindowDetailSubDisplay*>(page->GetSubDisplay()), nullptr);
    SelectCells(frame, {{3, 2}});
    auto* bought = dynamic_cast<ZEBMainWindowDetailSubDisplay*>(page->GetSubDisplay());
    ASSERT_NE(bought, nullptr);
    QTest::qWait(300);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_compte_portefeuille_detail.png"));

    // Two cells of values: no single figure, the first one's operations.
    SelectCells(frame, {{12, 1}, {12, 2}});
    EXPECT_NE(dynamic_cast<ZEBMainWindowDetailSubDisplay*>(page->GetSubDisplay()), nullptr);
    EXPECT_EQ(asked.size(), 1u);

    // Rows and columns swapped: the figure is the cell's row.
    frame.GetTableView()->SwapRowsAndColumns();
    SelectCells(frame, {{3, 12}});
    ASSERT_NE(dynamic_cast<ZEBMainWindowWebDisplay*>(page->GetSubDisplay()), nullptr);
    ASSERT_TRUE(Shows(*page, "Cours de Gamma"));
    SelectCells(frame, {{3, 7}});
    EXPECT_EQ(MessageOf(*page), kHint);
    SelectCells(frame, {{3, 5}});
    EXPECT_NE(dynamic_cast<ZEBMainWindowDetailSubDisplay*>(page->GetSubDisplay()), nullptr);
    frame.GetTableView()->SwapRowsAndColumns();

    // The "Total" line holds no security: its value gives the message.
    SelectCells(frame, {{12, 4}});
    EXPECT_EQ(MessageOf(*page), kHint);
    // A row header: the security's quote page instead of a chart.
    frame.GetTableView()->GetSelection()->SelectRow(2, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 3);
    ASSERT_TRUE(Shows(*page, "Cours de Beta"));
    EXPECT_FALSE(BarTitles(Window()).contains("Graphique"));
}

TEST_F(PortefeuillePages, AnAddressThatIsNotTheWebsIsNotOpened)
{
    pages["FR0000000002"] = "file:///etc/passwd";
    Window()->ShowPage(kZEBAccountPortefeuillePage);
    auto* page = Current<ZEBMainWindowComptePortefeuilleDisplay>();
    ASSERT_NE(page, nullptr);
    SelectCells(page->GetFrame(), {{11, 2}});
    auto* web = dynamic_cast<ZEBMainWindowWebDisplay*>(page->GetSubDisplay());
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->GetWebView(), nullptr);
    EXPECT_EQ(web->GetMessage().ToUTF8(), "Adresse non autorisée : file:///etc/passwd");
}

TEST_F(PortefeuillePages, TitresShowsTheSecuritiesPageAndTheSplitIsKept)
{
    Window()->ShowPage(kZEBAccountPortefeuillePage);
    auto* page = Current<ZEBMainWindowComptePortefeuilleDisplay>();
    ASSERT_NE(page, nullptr);
    bool enabled = false, marked = false;
    ASSERT_TRUE(Window()->GetCommandState(3202, enabled, marked));
    EXPECT_TRUE(enabled);
    page->GetSplitView()->SetDividerPosition(1, 40);
    ASSERT_TRUE(Window()->RunCommand(3202));
    QCoreApplication::processEvents();
    EXPECT_EQ(Window()->GetCurrentPage(), kZEBAccountTitresPage);
    EXPECT_FALSE(BarTitles(Window()).contains("Portefeuille"));
    // Back on the page: a stored divider under 50 shows at 50.
    Window()->ShowPage(kZEBAccountPortefeuillePage);
    page = Current<ZEBMainWindowComptePortefeuilleDisplay>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSplitView()->GetDividerPosition(1), 50);
}

// The 'TOTO' codes a totals object sends.
class TotalsLog : public CPListener {
public:
    std::vector<SInt32> codes;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*) override
    {
        if (kind == kZEBTotauxMessage)
            codes.push_back(code);
    }
    bool Heard(SInt32 code) const { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
};

// The next period (9109) of either page makes the securities' totals anew: those who
// listen to them hear 'TOTO' 8; the same period again says nothing more.
TEST_F(PortefeuillePages, TheNextPeriodTellsTheSecuritiesTotalsListeners)
{
    struct Case {
        bool group;
        ZEBTotaux* totals;
    };
    for (const Case& c : {Case{false, account->GetTotaux()}, Case{true, app->Group()->GetTotaux()}}) {
        SCOPED_TRACE(c.group ? "group" : "account");
        ASSERT_NE(c.totals, nullptr);
        if (c.group)
            Window()->ShowGroupPage(kZEBGroupPortefeuillePage);
        else
            Window()->ShowPage(kZEBAccountPortefeuillePage);
        QTest::qWait(50);
        ASSERT_TRUE(Native()->grab().toImage().save("/tmp/zeb_portefeuille_period.png"));
        TotalsLog log;
        c.totals->AttachListener(&log);
        ASSERT_TRUE(Window()->RunCommand(9109));
        QTest::qWait(50);
        Native()->grab();
        EXPECT_TRUE(log.Heard(kTotauxSecuritiesChanged));
        log.codes.clear();
        Native()->update();
        QTest::qWait(50);
        Native()->grab();
        EXPECT_FALSE(log.Heard(kTotauxSecuritiesChanged));
        log.DetachFromBroadcaster(c.totals);
    }
}

TEST_F(PortefeuillePages, TheGroupPageShowsTheSameQuotesUnderAThird)
{
    Window()->ShowGroupPage(kZEBGroupPortefeuillePage);
    auto* page = Current<ZEBMainWindowGroupePortefeuilleDisplay>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetTitres(), nullptr);
    EXPECT_EQ(page->GetSplitView()->GetDividerPosition(1), CPRectHeight(page->GetSplitView()->GetContainerRect()) / 3);
    EXPECT_EQ(MessageOf(*page), kHint);
    EXPECT_EQ(BarTitles(Window()), (QStringList{"Fichier", QString::fromUtf8("Édition"), "Groupe",
                                                "Portefeuille global", "ZEB Money"}))
        << BarTitles(Window()).join(",").toStdString();
    ZEBMainWindowPortefeuilleFrame& frame = page->GetFrame();
    ASSERT_EQ(frame.GetTableView()->CountRows(), 4);   // three securities and "Total"
    SelectCells(frame, {{13, 2}});
    ASSERT_NE(dynamic_cast<ZEBMainWindowWebDisplay*>(page->GetSubDisplay()), nullptr);
    ASSERT_TRUE(Shows(*page, "Cours de Beta"));
    QTest::qWait(300);
    EXPECT_TRUE(Native()->grab().toImage().save("/tmp/zeb_groupe_portefeuille_cours.png"));
    SelectCells(frame, {{1, 2}});
    EXPECT_EQ(MessageOf(*page), kHint);
    SelectCells(frame, {{9, 1}});
    EXPECT_NE(dynamic_cast<ZEBMainWindowDetailSubDisplay*>(page->GetSubDisplay()), nullptr);
    // Collapsing the pane brings the message back.
    page->CollapseBottomPane(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->GetSubId(), 0);
    EXPECT_EQ(MessageOf(*page), kHint);
}

}  // namespace

namespace {

TEST_F(PortefeuillePages, NoCodeOrAFailedRequestIsSaidInThePaneWithoutAnAlert)
{
    // Beta loses its code; the service does not know Gamma.
    ZEBCompteTitresSet* titres = account->GetTitres();
    const ResID beta = titres->IdAt(2, true);
    Titre record;
    ASSERT_TRUE(titres->SafeReadRecord(beta, record));
    record.codeISIN[0] = 0;
    titres->WriteRecord(beta, record);
    pages.erase("FR0000000003");
    Window()->ShowPage(kZEBAccountPortefeuillePage);
    auto* page = Current<ZEBMainWindowComptePortefeuilleDisplay>();
    ASSERT_NE(page, nullptr);
    SelectCells(page->GetFrame(), {{12, 2}});
    EXPECT_EQ(MessageOf(*page), kHint);
    EXPECT_TRUE(asked.empty());
    SelectCells(page->GetFrame(), {{12, 3}});
    EXPECT_EQ(MessageOf(*page), "Une erreur est intervenue (Inconnu)");
    EXPECT_EQ(asked, std::vector<std::string>{"FR0000000003"});
    // A quote without a page: the message.
    pages["FR0000000001"] = "";
    SelectCells(page->GetFrame(), {{12, 1}});
    EXPECT_EQ(MessageOf(*page), kHint);
    EXPECT_EQ(asked.size(), 2u);
    services.VerifyAllConsumed();   // no alert
}

TEST_F(PortefeuillePages, CotationSurInternetOpensThePaneOnTheQuotePage)
{
    // The account's page, then the group's over the same securities.
    for (const bool group : {false, true}) {
        SCOPED_TRACE(group ? "group" : "account");
        ZEBMainWindowPortefeuilleFrame* frame = nullptr;
        ZEBMainWindowDisplay* page = nullptr;
        const auto take = [&](auto* shown) {
            if (!shown)
                return;
            shown->CollapseBottomPane(false);   // the pane closed
            frame = &shown->GetFrame();
            page = shown;
        };
        if (group) {
            Window()->ShowGroupPage(kZEBGroupPortefeuillePage);
            take(Current<ZEBMainWindowGroupePortefeuilleDisplay>());
        } else {
            Window()->ShowPage(kZEBAccountPortefeuillePage);
            take(Current<ZEBMainWindowComptePortefeuilleDisplay>());
        }
        ASSERT_NE(page, nullptr);
        bool enabled = true, marked = false;
        ASSERT_TRUE(Window()->GetCommandState(kZEBTitresInfoCommand, enabled, marked));
        EXPECT_FALSE(enabled);   // no security selected
        SelectCells(*frame, {{1, 1}});
        EXPECT_EQ(page->GetSubId(), 0);   // the pane is closed
        ASSERT_TRUE(Window()->GetCommandState(kZEBTitresInfoCommand, enabled, marked));
        EXPECT_TRUE(enabled);
        ASSERT_TRUE(Window()->RunCommand(kZEBTitresInfoCommand));
        EXPECT_TRUE(page->IsBottomPaneShown());
        ASSERT_NE(dynamic_cast<ZEBMainWindowWebDisplay*>(page->GetSubDisplay()), nullptr);
        EXPECT_TRUE(Shows(*page, "Cours de Alpha"));
    }
}

}  // namespace
