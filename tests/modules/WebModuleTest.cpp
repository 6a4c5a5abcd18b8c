// The bank web-site module on the fake web peer: where downloads go and how they are
// placed, the responses it downloads, the balance read off a selection, the browser
// commands and their states, the windows a page opens, the debug files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <map>
#include <string>

#include "account/ZEBCompte.h"
#include "core/CPServices.h"
#include "group/ZEBUserStatementFiles.h"
#include "modules/statements/ZEBCompteWeb.h"
#include "modules/statements/ZEBCompteWebView.h"
#include "records/prefs/ZEBCompteInternetPrefs.h"
#include "records/prefs/ZEBComptePointagePrefs.h"
#include "tests/modules/ModuleTestSupport.h"
#include "tests/ui/support/FakeWebView.h"
#include "ui/CPWindow.h"
#include "ui/views/CPView.h"

namespace {

namespace fs = std::filesystem;

// The page's part: an address field, and the reconciliation counted.
class WebHost : public ZEBCompteWeb {
public:
    explicit WebHost(ZEBCompte& account) : ZEBCompteWeb(account, true) {}
    PString GetAddressText() override { return PString::FromUTF8(field); }
    void SetAddressText(ConstStr255Param text) override { field = PString(text).ToUTF8(); }
    std::string GetAddressURL() override { return field; }
    void SetAddressURL(const std::string& address) override { field = address; }
    void GoToReconciliation() override { ++reconciliations; }
    bool GetPreferredUserAgent(PString& out) override
    {
        out = PString::FromUTF8(agent);
        return !agent.empty();
    }
    void SetCommandText(CPCommand command, ConstStr255Param text) override { texts[command] = PString(text).ToUTF8(); }
    void GetCommandText(CPCommand command, PString& text) override
    {
        auto found = texts.find(command);
        text = found == texts.end() ? PString() : PString::FromUTF8(found->second);
    }
    std::string field, agent;
    int reconciliations = 0;
    std::map<CPCommand, std::string> texts;
};

class WebModuleTest : public ModuleGroupTest {
protected:
    CPContainerView holder{nullptr, nullptr, 1, 0, 0, 800, 600, 0};
    WebHost* module = nullptr;
    ZEBCompteWebView* view = nullptr;
    std::string savedTmp;
    bool hadTmp = false;

    void SetUp() override
    {
        ModuleGroupTest::SetUp();
        AddAccountFile("Epargne.zebcompte");
        if (const char* tmp = std::getenv("TMPDIR")) {
            hadTmp = true;
            savedTmp = tmp;
        }
        fs::create_directories(folder.Path("tmp"));
        setenv("TMPDIR", folder.Path("tmp").c_str(), 1);
        module = new WebHost(*account);
        view = new ZEBCompteWebView(*module, nullptr, &holder, 1, 0, 34, 800, 566, 48);
        module->SetWebView(view);
    }
    void TearDown() override
    {
        delete view;
        delete module;
        ZEBCompteWeb::SetDebug(false);
        if (hadTmp)
            setenv("TMPDIR", savedTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        ModuleGroupTest::TearDown();
    }

    FakeWebViewPeer& Peer(CPWebView& v) { return *static_cast<FakeWebViewPeer*>(v.GetWebView()); }
    std::string Temporary() const { return folder.Path("tmp") + "/zeb-" + std::to_string(::getuid()); }
    std::string Internet(const std::string& account) const
    {
        return folder.Path(account + " (Relevés)/Relevés Internet");
    }
    std::string Pdf(const std::string& account) const { return folder.Path(account + " (Relevés)/Relevés PDF"); }

    // The engine's download: a destination asked, the bytes written there, the end.
    std::string Download(ZEBCompteWebView& v, const std::string& suggested, const std::string& bytes = "!Type:Bank\n")
    {
        CPWebDownload download;
        download.suggestedName = PString::FromUTF8(suggested);
        CPFileSpec destination;
        PString name = download.suggestedName;
        bool replace = false;
        EXPECT_TRUE(v.GetDownloadDestination(download, PString("https://banque.example/dl"), destination, name,
                                             replace));
        EXPECT_TRUE(replace);
        const std::string path = StringWithFileSpec(destination) + "/" + name.ToUTF8();
        std::ofstream(path, std::ios::binary) << bytes;
        v.DownloadFinished(download, PString("https://banque.example/dl"));
        return path;
    }
    ZEBComptePointagePrefs Settings()
    {
        ZEBComptePointagePrefs prefs;
        account->GetInternetSettings(prefs);
        return prefs;
    }
    void SetBankAddress(const std::string& url)
    {
        ZEBComptePointagePrefs prefs = Settings();
        PString::FromUTF8(url).CopyTo(prefs.url);
        account->SetInternetSettings(prefs);
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(WebModuleTest, AStatementDownloadGoesToEveryChosenAccountThenReconciliationIsOffered)
{
    EXPECT_EQ(account->GetModule(ZEBCompteModuleKind::Web), module);
    services.ExpectChooseSeveral("Indiquez le(s) compte(s)", {1, 2})
        .ExpectAsk("Relevé téléchargé, souhaitez-vous procéder au rapprochement maintenant ?", true);
    const std::string temporary = Download(*view, "releve.QIF");
    EXPECT_EQ(temporary, Temporary() + "/com.zeb.releve.QIF");
    EXPECT_EQ(services.lastPreselected, std::vector<int>{1});
    ASSERT_GE(services.lastChoiceItems.size(), 2u);
    EXPECT_EQ(services.lastChoiceItems[0], "Courant");
    EXPECT_EQ(services.lastChoiceItems[1], "Epargne");
    EXPECT_EQ(Read(Internet("Courant.zebcompte") + "/Relevé principal 1.QIF"), "!Type:Bank\n");
    EXPECT_EQ(Read(Internet("Epargne.zebcompte") + "/Relevé principal 1.QIF"), "!Type:Bank\n");
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(module->reconciliations, 1);

    // A second one takes the next free name; "Non" stays on the site.
    services.ExpectChooseSeveral("Indiquez le(s) compte(s)", {1})
        .ExpectAsk("souhaitez-vous procéder au rapprochement", false);
    Download(*view, "releve.QIF", "second");
    EXPECT_EQ(Read(Internet("Courant.zebcompte") + "/Relevé principal 2.QIF"), "second");
    EXPECT_FALSE(fs::exists(Internet("Epargne.zebcompte") + "/Relevé principal 2.QIF"));
    EXPECT_EQ(module->reconciliations, 1);

    // Cancelling the choice places nothing, asks nothing and keeps the download.
    services.ExpectChooseSeveral("Indiquez le(s) compte(s)", {1}, false);
    const std::string kept = Download(*view, "releve.ofx");
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_FALSE(fs::exists(Internet("Courant.zebcompte") + "/Relevé principal 3.ofx"));
}

TEST_F(WebModuleTest, TheTemporaryAndPlacedNamesKeepOnlyTheSuggestedNamesSafeExtension)
{
    struct Case {
        const char* suggested;
        const char* temporary;
        const char* placed;
    };
    for (const Case& c : {Case{"releve.QIF", "com.zeb.releve.QIF", "Relevé principal 1.QIF"},
                          Case{"releve", "com.zeb.releve", "Relevé principal 1"},
                          Case{"../../etc/passwd.csv", "com.zeb.releve.csv", "Relevé principal 1.csv"},
                          Case{"extrait.tar.gz", "com.zeb.releve.gz", "Relevé principal 1.gz"},
                          Case{"releve.a b", "com.zeb.releve", "Relevé principal 2"}}) {
        SCOPED_TRACE(c.suggested);
        services.ExpectChooseSeveral("Indiquez le(s) compte(s)", {1}).ExpectAsk("rapprochement", false);
        const std::string temporary = Download(*view, c.suggested, c.suggested);
        EXPECT_EQ(temporary, Temporary() + "/" + c.temporary);
        EXPECT_EQ(Read(Internet("Courant.zebcompte") + "/" + c.placed), c.suggested);
    }
    EXPECT_EQ(fs::directory_iterator(Temporary()) == fs::directory_iterator(), true);
}

TEST_F(WebModuleTest, AFailedCopyNamesItsAccountAndKeepsTheDownload)
{
    // A file where the savings account's statements folder should be.
    folder.Write("Epargne.zebcompte (Relevés)", "pas un dossier");
    services.ExpectChooseSeveral("Indiquez le(s) compte(s)", {1, 2})
        .ExpectAlert("Impossible de placer le relevé téléchargé dans le compte Epargne !")
        .ExpectAsk("rapprochement", true);
    const std::string temporary = Download(*view, "releve.ofx", "OFXHEADER");
    EXPECT_EQ(Read(Internet("Courant.zebcompte") + "/Relevé principal 1.ofx"), "OFXHEADER");
    EXPECT_EQ(Read(temporary), "OFXHEADER");
    EXPECT_EQ(module->reconciliations, 1);
}

TEST_F(WebModuleTest, APdfStatementIsPlacedUnderItsNumberAndNeverReplacesAnother)
{
    services.ExpectChoose("Indiquez le compte pour ce relevé PDF", 1)
        .ExpectAskText("numéro de relevé associé à ce relevé PDF", "12");
    const std::string temporary = Download(*view, "Releve.PDF", "%PDF-1.4 douze");
    EXPECT_EQ(temporary, Temporary() + "/com.zeb.releve.pdf");
    EXPECT_EQ(Read(Pdf("Courant.zebcompte") + "/12.pdf"), "%PDF-1.4 douze");
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(module->reconciliations, 0);

    // 12 is taken: said, asked again; the first PDF stays as it was.
    services.ExpectChoose("relevé PDF", 1)
        .ExpectAskText("numéro de relevé", "12")
        .ExpectAlert("Un relevé PDF porte déjà le numéro 12.")
        .ExpectAskText("numéro de relevé", "13");
    Download(*view, "releve.pdf", "%PDF-1.4 treize");
    EXPECT_EQ(Read(Pdf("Courant.zebcompte") + "/12.pdf"), "%PDF-1.4 douze");
    EXPECT_EQ(Read(Pdf("Courant.zebcompte") + "/13.pdf"), "%PDF-1.4 treize");

    // Taken, then cancelled: the download waits in the temporary folder.
    services.ExpectChoose("relevé PDF", 1)
        .ExpectAskText("numéro de relevé", "13")
        .ExpectAlert("porte déjà le numéro 13")
        .ExpectAskText("numéro de relevé", "", false);
    EXPECT_EQ(Read(Download(*view, "releve.pdf", "%PDF-1.4 gardé")), "%PDF-1.4 gardé");
}

TEST_F(WebModuleTest, AnEmptyOrUnsafeNumberBeepsAndPlacesNothing)
{
    for (const char* number : {"", "../14", ".cache", "a/b"}) {
        SCOPED_TRACE(number);
        const int beeps = services.beeps;
        services.ExpectChoose("relevé PDF", 1).ExpectAskText("numéro de relevé", number);
        const std::string temporary = Download(*view, "releve.pdf");
        EXPECT_EQ(services.beeps, beeps + 1);
        EXPECT_TRUE(fs::exists(temporary));
    }
    EXPECT_FALSE(fs::exists(folder.Path("14.pdf")));
    EXPECT_TRUE(!fs::exists(Pdf("Courant.zebcompte")) || fs::is_empty(Pdf("Courant.zebcompte")));
}

TEST_F(WebModuleTest, WhichResponsesAndLinksAreDownloads)
{
    struct Case {
        const char* address;
        const char* type;
        bool download;
    };
    const std::string bank = std::string("https://www.") + ZEBCompteWebView::kPlainTextBankDomain + "/releve";
    for (const Case& c : {Case{"https://b.example/x", "application/octet-stream", true},
                          Case{"https://b.example/x", "application/pdf; charset=binary", true},
                          Case{"https://b.example/x", "TEXT/OFX", true}, Case{"https://b.example/x", "TEXT/CSV", true},
                          Case{"https://b.example/x", "text/plain", true},
                          Case{bank.c_str(), "text/plain", false}, Case{bank.c_str(), "text/csv", true},
                          Case{"https://b.example/x", "text/html", false},
                          Case{"https://b.example/x", "image/png", false}}) {
        SCOPED_TRACE(std::string(c.address) + " " + c.type);
        EXPECT_EQ(view->IsImportMIMEType(PString::FromUTF8(c.address), PString(c.type)), c.download);
    }
    bool download = false;
    EXPECT_FALSE(Peer(*view).SendLinkClicked("b.example", "/export/RELEVE.OFX", "session=1", download));
    EXPECT_TRUE(download);
    EXPECT_TRUE(Peer(*view).SendLinkClicked("b.example", "/comptes", "page=2", download));
    EXPECT_FALSE(download);
}

TEST_F(WebModuleTest, CallbackLinksRunTheModulesCommandsOnLocalPagesOnly)
{
    SetBankAddress("https://banque.example/accueil");
    bool download = false;
    view->LoadURL(PString("https://banque.example/page"));
    EXPECT_FALSE(Peer(*view).SendLinkClicked("banque.example", "/callback", "cmd=990", download));
    EXPECT_EQ(Peer(*view).loads.back(), "https://banque.example/page");

    view->LoadFile(PString("/aide/accueil.html"));
    EXPECT_FALSE(Peer(*view).SendLinkClicked("", "/callback", "cmd=990", download));
    EXPECT_EQ(Peer(*view).loads.back(), "https://banque.example/accueil");
}

TEST_F(WebModuleTest, ALoadPutsItsAddressInTheFieldWithThePreferredAgent)
{
    module->agent = "Mozilla/5.0 (X11; Linux x86_64) Firefox/115.0";
    ASSERT_TRUE(Peer(*view).SendLoadStarted("https://banque.example/"));
    EXPECT_EQ(module->field, "https://banque.example/");
    EXPECT_EQ(Peer(*view).agentText, module->agent);
    PString status;
    view->GetStatusText(status);
    EXPECT_EQ(status.ToUTF8(), "Chargement de https://banque.example/");
}

TEST_F(WebModuleTest, TheSelectionReadAsABalance)
{
    struct Case {
        const char* selection;
        double amount;   // NaN-free: a failed read gives no file
        const char* shown;
    };
    for (const Case& c : {Case{"1.234,56", 1234.56, "1 234,56"}, Case{"Solde : -12,50 EUR", -12.5, "-12,50"},
                          Case{"Solde 987", 987, "987,00"}, Case{"$1,234.50", 1234.5, "1 234,50"},
                          Case{"1 234,56 \u20AC", 1234.56, "1 234,56"},
                          // The narrow no-break space and the minus sign of French pages.
                          Case{"\u22121\u202F234,56\u00A0\u20AC", -1234.56, "-1 234,56"}}) {
        SCOPED_TRACE(c.selection);
        Peer(*view).selection = c.selection;
        services.ExpectChoose("Indiquez le compte", 1)
            .ExpectAlert(std::string("Le solde de ") + c.shown + " a été mémorisé pour le compte Courant !");
        module->TryCommand(kZEBWebReadBalanceCommand);
        // The chooser names the accounts as the accounts list does.
        ASSERT_FALSE(services.lastChoiceItems.empty());
        EXPECT_EQ(services.lastChoiceItems.front(), "Courant");
        CPFileSpec accountFile;
        account->GetFileSpec(accountFile);
        CPDate date = 0;
        double amount = 0;
        ASSERT_TRUE(ZEBUserStatementFiles::ReadInternetBalance(accountFile, date, amount, true));
        EXPECT_DOUBLE_EQ(amount, c.amount);
        EXPECT_EQ(CPDateToString(date).ToUTF8(), "10/02/24");
    }
    // No digit, or no number: said, nothing memorised (also a whole selection of 255
    // characters, as the view cuts it).
    for (const std::string& selection : {std::string("Solde : --"), std::string("1,2,3"), std::string("1,234"),
                                         std::string(255, 'x')}) {
        SCOPED_TRACE(selection);
        Peer(*view).selection = selection;
        services.ExpectAlert("Impossible de lire le solde !");
        module->TryCommand(kZEBWebReadBalanceCommand);
    }
    EXPECT_FALSE(fs::exists(Internet("Courant.zebcompte") + "/Solde.txt"));
    double amount = 0;
    EXPECT_FALSE(ZEBCompteWeb::ReadBalanceText(PString(std::string(255, 'x').c_str()), amount));
    EXPECT_TRUE(ZEBCompteWeb::ReadBalanceText(PString((std::string(250, 'x') + "12,50").c_str()), amount));
    EXPECT_DOUBLE_EQ(amount, 12.5);
    // The second account chosen; an empty selection does nothing.
    Peer(*view).selection = "50";
    services.ExpectChoose("Indiquez le compte", 2).ExpectAlert("pour le compte Epargne !");
    module->TryCommand(kZEBWebReadBalanceCommand);
    EXPECT_TRUE(fs::exists(Internet("Epargne.zebcompte") + "/Solde.txt"));
    Peer(*view).selection = "";
    module->TryCommand(kZEBWebReadBalanceCommand);
}

// Every form a page writes a balance in is read as the page means it; a form that leaves
// the decimal point in doubt, or a selection holding more than one number, is refused
// rather than cut.
TEST_F(WebModuleTest, ABalanceIsReadInThePagesOwnFormOrRefused)
{
    const struct {
        const char* selection;   // UTF-8
        double amount;
    } read[] = {
        {"$1,234.50", 1234.5},
        {"1,234.50 USD", 1234.5},
        {"-$1,234.50", -1234.5},
        {"$-1,234.50", -1234.5},
        {"1 234,56 \u20AC", 1234.56},
        {"1\u00A0234,56\u00A0\u20AC", 1234.56},
        {"1.234,56", 1234.56},
        {"-1 234,56", -1234.56},
        {"- 1 234,56 \u20AC", -1234.56},
        {"Solde : -12,50 EUR", -12.5},
        {"1,234,567.89", 1234567.89},
        {"1.234.567,89", 1234567.89},
        {"1 234 567", 1234567},
        {"1 234.56", 1234.56},
        {"12,5", 12.5},
        {"12.50", 12.5},
        {"0,125", 0.125},
        {"1234,567", 1234.567},
        {",50", 0.5},
        {"Compte-joint : 1 234,56", 1234.56},
        {"Solde 987", 987},
        {"+250,00", 250},
        {"-0,00", 0},
    };
    for (const auto& c : read) {
        double amount = -999;
        EXPECT_TRUE(ZEBCompteWeb::ReadBalanceText(PString::FromUTF8(c.selection), amount)) << c.selection;
        EXPECT_EQ(amount, c.amount) << c.selection;
    }
    for (const char* refused : {"1,234", "1.234", "12,500", "1,2,3", "12 34", "1,23,456", "1 234,567,89",
                                "1.234 567,89", "1,234.567.8", "1 234,56-", "(1 234,56)", "Solde au 31/12 : 1 234,56",
                                "12,50 et 3,00", "", "EUR", "-"}) {
        double amount = -999;
        EXPECT_FALSE(ZEBCompteWeb::ReadBalanceText(PString::FromUTF8(refused), amount)) << refused;
        EXPECT_EQ(amount, -999) << refused;
    }
}

TEST_F(WebModuleTest, TypedAddressesAndTheBanksAddress)
{
    // With no bank address, the loaded one may become it.
    SetBankAddress("");
    module->field = "banque.example/connexion";
    services.ExpectAsk("Voulez-vous définir l'adresse de ce site comme l'adresse par défaut de votre banque ?", true);
    module->TryCommand(kZEBWebOpenAddressCommand);
    EXPECT_EQ(Peer(*view).loads.back(), "https://banque.example/connexion");
    EXPECT_EQ(PString(Settings().url).ToUTF8(), "https://banque.example/connexion");

    // Once stored, nothing is asked; 990 goes back to it.
    module->field = "http://autre.example";
    module->TryCommand(kZEBWebOpenAddressCommand);
    EXPECT_EQ(Peer(*view).loads.back(), "http://autre.example");
    module->TryCommand(kZEBWebHomeCommand);
    EXPECT_EQ(Peer(*view).loads.back(), "https://banque.example/connexion");

    // Other schemes are refused, typed or stored.
    const size_t loads = Peer(*view).loads.size();
    module->field = "file:///etc/passwd";
    services.ExpectAlert("Adresse non autorisée : file:///etc/passwd");
    module->TryCommand(kZEBWebOpenAddressCommand);
    SetBankAddress("javascript://alert(1)");
    services.ExpectAlert("Adresse non autorisée : javascript://alert(1)");
    module->TryCommand(kZEBWebHomeCommand);
    EXPECT_EQ(Peer(*view).loads.size(), loads);

    // 996 and 997 need an address in the field.
    bool enabled = true, marked = false;
    module->field.clear();
    ASSERT_TRUE(module->GetCommandState(kZEBWebSetDefaultCommand, enabled, marked));
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(module->GetCommandState(kZEBWebOpenInBrowserCommand, enabled, marked));
    EXPECT_FALSE(enabled);
    module->field = "https://banque.example/espace";
    module->TryCommand(kZEBWebSetDefaultCommand);
    EXPECT_EQ(PString(Settings().url).ToUTF8(), "https://banque.example/espace");
    module->TryCommand(kZEBWebOpenInBrowserCommand);
    EXPECT_EQ(services.openedURLs, std::vector<std::string>{"https://banque.example/espace"});
}

TEST_F(WebModuleTest, AnAddressPast255CharactersIsLoadedAndShownWhole)
{
    const std::string address = "https://banque.example/espace/releves?session=" + std::string(300, 'a') + "&x=1";
    module->field = address;
    module->TryCommand(kZEBWebOpenAddressCommand);
    EXPECT_EQ(Peer(*view).loads.back(), address);
    EXPECT_EQ(view->GetURLText(), address);

    module->field.clear();
    ASSERT_TRUE(Peer(*view).SendLoadStarted(address + "2"));
    EXPECT_EQ(module->field, address + "2");
    EXPECT_EQ(view->GetURLText(), address + "2");
}

TEST_F(WebModuleTest, TheFilterDateCommandsAndTheirText)
{
    bool enabled = true, marked = false;
    ASSERT_TRUE(module->GetCommandState(kZEBWebResetFilterCommand, enabled, marked));
    EXPECT_FALSE(enabled);
    EXPECT_EQ(module->texts[kZEBWebResetFilterCommand], "Réinitialiser la date de filtrage");
    ASSERT_TRUE(module->GetCommandState(kZEBWebFilterBackCommand, enabled, marked));
    EXPECT_FALSE(enabled);

    ZEBCompteInternetPrefs prefs;
    account->GetInternetPrefs(prefs);
    prefs.importDate = CPGetCurrentDate();
    account->SetInternetPrefs(prefs);
    module->texts[kZEBWebResetFilterCommand] = "Réinitialiser la date de filtrage ()";
    ASSERT_TRUE(module->GetCommandState(kZEBWebResetFilterCommand, enabled, marked));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(module->texts[kZEBWebResetFilterCommand], "Réinitialiser la date de filtrage (10/02/24)");

    module->TryCommand(kZEBWebFilterBackCommand);
    module->GetCommandState(kZEBWebResetFilterCommand, enabled, marked);
    EXPECT_EQ(module->texts[kZEBWebResetFilterCommand], "Réinitialiser la date de filtrage (09/02/24)");
    module->TryCommand(kZEBWebResetFilterCommand);
    account->GetInternetPrefs(prefs);
    EXPECT_EQ(prefs.importDate, 0u);
}

TEST_F(WebModuleTest, TheIdentifierIsTypedOrTakenFromTheSelection)
{
    // No page to type it into yet.
    bool enabled = true, marked = false;
    ASSERT_TRUE(module->GetCommandState(kZEBWebIdentifierCommand, enabled, marked));
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(Peer(*view).SendLoadStarted("https://banque.example/"));
    ASSERT_TRUE(module->GetCommandState(kZEBWebIdentifierCommand, enabled, marked));
    EXPECT_TRUE(enabled);
    // Neither an identifier nor a selection: said how to give one.
    services.ExpectAlert("Aucun identifiant n'est défini dans les préférences : sélectionnez-le dans la page pour le "
                         "mémoriser.");
    module->TryCommand(kZEBWebIdentifierCommand);
    EXPECT_TRUE(Peer(*view).typed.empty());
    Peer(*view).selection = "jdupont42";
    services.ExpectAsk("Aucun identifiant n'est défini dans les préférences. Voulez-vous mémoriser celui-ci ?", true);
    module->TryCommand(kZEBWebIdentifierCommand);
    EXPECT_EQ(PString(Settings().login).ToUTF8(), "jdupont42");
    EXPECT_TRUE(Peer(*view).typed.empty());
    module->TryCommand(kZEBWebIdentifierCommand);
    EXPECT_EQ(Peer(*view).typed, std::vector<std::string>{"jdupont42"});
}

TEST_F(WebModuleTest, BrowserCommandsFollowTheView)
{
    // No page yet: nothing to reload, stop, enlarge or reduce.
    for (CPCommand command : {kZEBWebReloadCommand, kZEBWebStopCommand, kZEBWebLargerCommand, kZEBWebSmallerCommand}) {
        bool enabled = true, marked = false;
        ASSERT_TRUE(module->GetCommandState(command, enabled, marked));
        EXPECT_FALSE(enabled) << command;
    }
    ASSERT_TRUE(Peer(*view).SendLoadStarted("https://banque.example/"));   // a page on its way
    struct Case {
        CPCommand command;
        const char* logged;
    };
    for (const Case& c : {Case{kZEBWebBackCommand, "goBack"}, Case{kZEBWebForwardCommand, "goForward"},
                          Case{kZEBWebReloadCommand, "reload"}, Case{kZEBWebStopCommand, "stopLoading"},
                          Case{kZEBWebLargerCommand, "makeTextLarger"}, Case{kZEBWebSmallerCommand, "makeTextSmaller"},
                          Case{13, "copy"}, Case{9, "print"}}) {
        SCOPED_TRACE(c.logged);
        Peer(*view).back = Peer(*view).forward = true;
        bool enabled = false, marked = true;
        ASSERT_TRUE(module->GetCommandState(c.command, enabled, marked));
        EXPECT_TRUE(enabled);
        module->TryCommand(c.command);
        ASSERT_FALSE(platform.log.empty());
        EXPECT_EQ(platform.log.back(), std::string("web.") + c.logged);
    }
    Peer(*view).back = false;
    bool enabled = true, marked = false;
    ASSERT_TRUE(module->GetCommandState(kZEBWebBackCommand, enabled, marked));
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(module->GetCommandState(930, enabled, marked));
    EXPECT_FALSE(enabled);
}

TEST_F(WebModuleTest, AWindowAPageOpensReportsItsDownloadsAndClosesWithItsOpener)
{
    CPWebView* opened = Peer(*view).SendNewWindow("https://banque.example/popup");
    auto* sub = dynamic_cast<ZEBCompteWebView*>(opened);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetOpener(), view);
    services.ExpectChooseSeveral("Indiquez le(s) compte(s)", {2}).ExpectAsk("rapprochement", true);
    Download(*sub, "export.ofx");
    EXPECT_TRUE(view->IsStatementPlaced());
    EXPECT_TRUE(fs::exists(Internet("Epargne.zebcompte") + "/Relevé principal 1.ofx"));
    EXPECT_EQ(module->reconciliations, 1);

    FakeWebViewPeer& subPeer = Peer(*sub);
    delete view;
    view = nullptr;
    EXPECT_EQ(module->GetWebView(), nullptr);
    // The sub view went with its window: its peer reaches nothing any more.
    EXPECT_FALSE(subPeer.SendLoadStarted("https://banque.example/apres"));
}

TEST_F(WebModuleTest, InAWindowOfItsOwnTheModuleGoesToTheBanksSite)
{
    delete view;
    view = nullptr;
    SetBankAddress("https://banque.example/accueil");
    module->OpenModuleWindow(nullptr);
    ASSERT_NE(module->GetWindow(), nullptr);
    PString title;
    module->GetWindow()->GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Site web banque");
    ASSERT_NE(module->GetWebView(), nullptr);
    ASSERT_NE(module->GetStatusLine(), nullptr);
    EXPECT_EQ(Peer(*module->GetWebView()).loads.back(), "https://banque.example/accueil");
}

TEST_F(WebModuleTest, DebugModeWritesItsFilesOnTheDesktopForTheOwnerOnly)
{
    delete view;
    delete module;
    services.modifiers = kCPOptionKey;
    services.ExpectAsk("Activer le mode debug ?", true);
    module = new WebHost(*account);
    services.modifiers = 0;
    EXPECT_TRUE(ZEBCompteWeb::IsDebug());
    view = new ZEBCompteWebView(*module, nullptr, &holder, 1, 0, 34, 800, 566, 48);
    module->SetWebView(view);

    // A home of the test's own, its Desktop the default one.
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "";
    fs::create_directories(folder.Path("home/Desktop"));
    setenv("HOME", folder.Path("home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder.Path("home/.config").c_str(), 1);
    view->IsImportMIMEType(PString("https://b.example/"), PString("text/csv"));
    bool download = false;
    Peer(*view).SendLinkClicked("b.example", "/releve.qif", "id=3", download);
    setenv("HOME", oldHome.c_str(), 1);
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    const std::string desktop = folder.Path("home/Desktop");
    EXPECT_EQ(Read(desktop + "/ZEB_WEB_LOG"), "DownloadFile\rDownloadLinkClick\r");
    EXPECT_EQ(Read(desktop + "/ZEB_WEB_MIME"), "text/csv\r");
    EXPECT_EQ(Read(desktop + "/ZEB_WEB_LINK"), "/releve.qif\tid=3\r");
    for (const char* name : {"ZEB_WEB_LOG", "ZEB_WEB_MIME", "ZEB_WEB_LINK"}) {
        struct stat st {};
        ASSERT_EQ(::stat((desktop + "/" + name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
}

} // namespace
