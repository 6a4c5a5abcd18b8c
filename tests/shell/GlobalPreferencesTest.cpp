#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/files/CPFileSync.h"

#include "core/CPMemory.h"
#include "core/CPSecretStore.h"
#include "shell/ZEBGlobalPreferences.h"
#include "shell/ZEBSecretService.h"
#include "tests/support/EnvScope.h"
#include "tests/shell/ShellTestSupport.h"

namespace {
PString P8(const std::string& utf8) { return PString::FromUTF8(utf8); }

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

class GlobalPreferencesTest : public ShellTest {
protected:
    std::string path = folder.Path("config/zebmoney/preferences");
};

// Each value comes back from the file in its kind, written by the setter itself.
TEST_F(GlobalPreferencesTest, EverySetterWritesTheFileAtOnce)
{
    ZEBGlobalPreferences prefs(path);
    prefs.SetBool(P8("ZEBWelcomeSound"), false);
    {
        ZEBGlobalPreferences reread(path);
        bool value = true;
        EXPECT_TRUE(reread.GetBool(P8("ZEBWelcomeSound"), true, value));
        EXPECT_FALSE(value);
    }
    prefs.SetLong(P8("ZEBMainWindow:Position:Top"), -120);
    prefs.SetDouble(P8("Taux"), 0.1);
    const std::string accented = "Relev\u00E9\tn\u00B0 3\\fin\r\nsuite";
    prefs.SetString(P8("Clé: libellé"), P8(accented));
    const std::string block("\0\t\n\xff" "fin", 7);
    Handle h = nullptr;
    PtrToHand(block.data(), &h, UInt32(block.size()));
    prefs.SetHandle(P8("Bloc"), h);
    DisposeHandle(h);

    ZEBGlobalPreferences reread(path);
    SInt32 top = 0;
    EXPECT_TRUE(reread.GetLong(P8("ZEBMainWindow:Position:Top"), 0, top));
    EXPECT_EQ(top, -120);
    double rate = 0;
    EXPECT_TRUE(reread.GetDouble(P8("Taux"), rate, 0));
    EXPECT_EQ(rate, double(0.1f));   // the 32-bit float form
    Str255 text = {};
    EXPECT_TRUE(reread.GetString(P8("Clé: libellé"), nullptr, text));
    EXPECT_EQ(StringWithPString(text), accented);
    Handle back = reread.GetHandle(P8("Bloc"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::string(*back, GetHandleSize(back)), block);
    DisposeHandle(back);
    // Another kind than the stored one answers the default.
    SInt32 wrongKind = 5;
    EXPECT_FALSE(reread.GetLong(P8("Taux"), 5, wrongKind));
    EXPECT_EQ(wrongKind, 5);
    EXPECT_EQ(reread.GetHandle(P8("Absente")), nullptr);
    // One line per value, texts readable.
    std::string file = ReadAll(path);
    EXPECT_NE(file.find("long\tZEBMainWindow:Position:Top\t-120\n"), std::string::npos) << file;
}

TEST_F(GlobalPreferencesTest, TheSettingsKeepTheirDefaults)
{
    ZEBGlobalPreferences prefs(path);
    EXPECT_TRUE(prefs.GetCheckNewVersion());
    EXPECT_EQ(prefs.GetCheckDelay(), 7);
    EXPECT_TRUE(prefs.GetWelcomeSound());
    EXPECT_FALSE(prefs.GetHasUserAgent());
    EXPECT_EQ(prefs.GetUserAgentBrowser(), 1);
    prefs.SetCheckDelay(30);
    prefs.SetUserAgentBrowser(4);
    prefs.SetCheckNewVersion(false);
    ZEBGlobalPreferences reread(path);
    EXPECT_EQ(reread.GetCheckDelay(), 30);
    EXPECT_EQ(reread.GetUserAgentBrowser(), 4);
    EXPECT_FALSE(reread.GetCheckNewVersion());
    EXPECT_FALSE(std::filesystem::exists(ZEBGlobalPreferences::DefaultPath()));
    EXPECT_EQ(ZEBGlobalPreferences::DefaultPath(), folder.Path("home/.config/zebmoney/preferences"));
}

TEST_F(GlobalPreferencesTest, TheUserAgentOfTheChosenBrowserIsKept)
{
    ZEBGlobalPreferences prefs(path);
    struct Case {
        SInt16 browser;
        const char* holds;
    };
    for (const Case& c : {Case{1, "Version/15.4 Safari/605.1.15"}, Case{2, "Firefox/94.0"},
                          Case{3, "Presto/2.10.229"}, Case{4, "Chrome/95.0.4638.69"}}) {
        SCOPED_TRACE(c.browser);
        prefs.SetUserAgentBrowser(c.browser);
        PString agent;
        ASSERT_TRUE(prefs.GetUserAgent(agent));
        EXPECT_NE(agent.ToUTF8().find(c.holds), std::string::npos);
        EXPECT_NE(agent.ToUTF8().find("Linux"), std::string::npos);
        Str255 kept = {};
        prefs.GetString(P8("ZEBWebViewUserAgent"), PString(), kept);
        EXPECT_EQ(PString(kept), agent);
    }
    prefs.SetUserAgentBrowser(5);
    PString agent("x");
    EXPECT_FALSE(prefs.GetUserAgent(agent));
    EXPECT_TRUE(agent.IsEmpty());
}

// A damaged file keeps its lines that read in use; the file is kept aside whole, the
// user told.
TEST_F(GlobalPreferencesTest, DamagedLinesAreSkipped)
{
    const std::string damaged = "# ZEB Money preferences 1\n"
                                "long\tBon\t42\n"
                                "long\tTropGrand\t99999999999\n"
                                "bool\tPeutEtre\t2\n"
                                "block\tImpair\tabc\n"
                                "text\tEchappe\tmal\\q\n"
                                "inconnu\tX\t1\n"
                                "sans tabulation\n"
                                "double\tTaux\t1.5\n";
    folder.Write("config/zebmoney/preferences", damaged);
    services.ExpectAlert("est endommagé : sa ligne 3 ne se lit pas comme une préférence. Il est gardé sous le nom "
                         "«\u00A0preferences (endommagé)\u00A0»");
    ZEBGlobalPreferences prefs(path);
    EXPECT_EQ(folder.Read("config/zebmoney/preferences (endommagé)"), damaged);
    SInt32 value = 0;
    EXPECT_TRUE(prefs.GetLong(P8("Bon"), 0, value));
    EXPECT_EQ(value, 42);
    double rate = 0;
    EXPECT_TRUE(prefs.GetDouble(P8("Taux"), rate, 0));
    EXPECT_EQ(rate, 1.5);
    for (const char* key : {"TropGrand", "PeutEtre", "Impair", "Echappe", "X"})
        EXPECT_FALSE(prefs.HasKey(P8(key))) << key;
}

// A file that cannot be written is logged; the value stays for this run.
TEST_F(GlobalPreferencesTest, AFailedSaveIsLoggedAndKeepsTheValue)
{
    folder.Write("blocked", "a file where the folder should be");
    ZEBGlobalPreferences prefs(folder.Path("blocked/zebmoney/preferences"));
    prefs.SetLong(P8("Clef"), 3);
    EXPECT_FALSE(prefs.LastSaveSucceeded());
    ASSERT_FALSE(services.logLines.empty());
    EXPECT_NE(services.logLines.back().find("cannot write"), std::string::npos);
    SInt32 value = 0;
    EXPECT_TRUE(prefs.GetLong(P8("Clef"), 0, value));
    EXPECT_EQ(value, 3);
}

TEST_F(GlobalPreferencesTest, RecentGroupsAreKeptMostRecentFirst)
{
    ZEBGlobalPreferences prefs(path);
    for (int i = 0; i < 12; ++i) {
        folder.Write("g" + std::to_string(i), "");
        prefs.AddRecentDocument(Spec("g" + std::to_string(i)));
    }
    prefs.AddRecentDocument(Spec("g5"));   // moves to the front, no copy
    ZEBGlobalPreferences reread(path);
    ASSERT_EQ(reread.CountRecentDocuments(), ZEBGlobalPreferences::kMaxRecent);
    std::vector<std::string> names;
    for (size_t i = 0; i < reread.CountRecentDocuments(); ++i) {
        CPFileSpec file{};
        EXPECT_TRUE(reread.GetRecentDocument(i, file));
        names.emplace_back(CPFileSpecLastComponent(file));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"g5", "g11", "g10", "g9", "g8", "g7", "g6", "g4", "g3", "g2"}));
    reread.RemoveRecentDocument(0);
    EXPECT_EQ(ZEBGlobalPreferences(path).CountRecentDocuments(), ZEBGlobalPreferences::kMaxRecent - 1);
}

// The SMTP settings: kept under their keys, the password in the secret store alone;
// without a server of their own, msmtp's default account; asked once when none is kept.
TEST_F(GlobalPreferencesTest, SMTPSettingsKeepThePasswordOutOfTheFile)
{
    const std::unique_ptr<CPSecretStore> store = CPMakeMemorySecretStore();
    CPSetSecretStore(store.get());
    struct Restore {
        ~Restore() { CPSetSecretStore(nullptr); }
    } restore;
    EnvScope config("XDG_CONFIG_HOME", folder.Path("config"));
    EnvScope home("HOME", folder.Path());
    {
        ZEBGlobalPreferences prefs(path);
        PString server("x"), login("x"), password("x");
        SInt32 port = 0;
        bool auth = true;
        EXPECT_FALSE(prefs.GetSMTPSettings(server, port, auth, login, password));   // nothing anywhere
        folder.Write("config/msmtp/config", "account perso\nhost smtp.perso.fr\nport 587\nauth on\nuser moi\n");
        ASSERT_TRUE(prefs.GetSMTPSettings(server, port, auth, login, password));
        EXPECT_EQ(server.ToStdString(), "smtp.perso.fr");
        EXPECT_EQ(port, 587);
        EXPECT_TRUE(auth);
        EXPECT_EQ(login.ToStdString(), "moi");

        prefs.SetSMTPSettings(P8("smtp.exemple.fr"), 587, true, P8("marie"), P8("mot de passe é"));
    }
    const std::string file = ReadAll(path);
    EXPECT_NE(file.find("smtp.exemple.fr"), std::string::npos);
    EXPECT_EQ(file.find("mot de passe"), std::string::npos);
    EXPECT_EQ(file.find("ZEBSMTP:Password"), std::string::npos);
    std::string secret;
    ASSERT_TRUE(store->Lookup("ZEBSMTP:smtp.exemple.fr", "marie", secret));
    EXPECT_EQ(secret, "mot de passe é");

    ZEBGlobalPreferences reread(path);
    PString server, login, password;
    SInt32 port = 0;
    bool auth = false;
    ASSERT_TRUE(reread.GetSMTPSettings(server, port, auth, login, password));
    EXPECT_EQ(server.ToStdString(), "smtp.exemple.fr");
    EXPECT_EQ(port, 587);
    EXPECT_TRUE(auth);
    EXPECT_EQ(login.ToStdString(), "marie");
    EXPECT_EQ(password.ToUTF8(), "mot de passe é");

    // Authentication off: no login or password given back, whatever is stored.
    reread.SetSMTPSettings(P8("smtp.exemple.fr"), 25, false, P8("marie"), PString());
    login = PString("avant");
    ASSERT_TRUE(reread.GetSMTPSettings(server, port, auth, login, password));
    EXPECT_FALSE(auth);
    EXPECT_EQ(login.ToStdString(), "avant");

    // A login whose password nobody keeps: asked once, then kept for the session.
    reread.SetSMTPSettings(P8("smtp.autre.fr"), 465, true, P8("paul"), PString());
    services.ExpectAskText("Mot de passe", "secret2");
    CPSMTPSettings settings;
    ASSERT_TRUE(reread.GetSMTPSettingsForSending(settings));
    EXPECT_TRUE(services.lastAskTextSecret);
    EXPECT_EQ(settings.server, "smtp.autre.fr");
    EXPECT_EQ(settings.port, 465);
    EXPECT_EQ(settings.password, "secret2");
    CPSMTPSettings again;
    ASSERT_TRUE(reread.GetSMTPSettingsForSending(again));
    EXPECT_EQ(again.password, "secret2");
    EXPECT_EQ(ReadAll(path).find("secret2"), std::string::npos);
}

// Without a secret service on the session bus the desktop's store stands aside (the
// session's own takes the passwords) and nothing is kept anywhere else.
TEST_F(GlobalPreferencesTest, NoSecretServiceMeansTheSessionsStore)
{
    EnvScope bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folder.Path("no-bus"));
    ZEBSecretService desktop;
    EXPECT_FALSE(desktop.IsAvailable());
    std::string secret;
    EXPECT_FALSE(desktop.Store("ZEBSMTP:smtp.exemple.fr", "marie", "x"));
    EXPECT_FALSE(desktop.Lookup("ZEBSMTP:smtp.exemple.fr", "marie", secret));
    CPSetSecretStore(&desktop);
    struct Restore {
        ~Restore() { CPSetSecretStore(nullptr); }
    } restore;
    ZEBGlobalPreferences prefs(path);
    prefs.SetSMTPSettings(P8("smtp.exemple.fr"), 587, true, P8("marie"), P8("dans la session"));
    PString server, login, password;
    SInt32 port = 0;
    bool auth = false;
    ASSERT_TRUE(prefs.GetSMTPSettings(server, port, auth, login, password));
    EXPECT_EQ(password.ToStdString(), "dans la session");
    EXPECT_EQ(ReadAll(path).find("dans la session"), std::string::npos);
}

namespace {
// Every file under a folder with its inode and modification time.
std::map<std::string, std::pair<ino_t, long long>> Stamps(const std::string& root)
{
    std::map<std::string, std::pair<ino_t, long long>> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        struct stat st {};
        if (e.is_regular_file() && ::stat(e.path().c_str(), &st) == 0)
            out[e.path().string()] = {st.st_ino, (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    }
    return out;
}
} // namespace

// A group of twenty accounts opened in the application and left without a change: the
// run writes nothing, neither the documents nor the preferences nor Qt's settings.
TEST_F(GlobalPreferencesTest, ARunThatChangesNothingWritesNothing)
{
    {
        Start();
        std::vector<std::string> accounts;
        for (int i = 1; i <= 20; ++i)
            accounts.push_back("Famille/Compte " + std::to_string(i) + ".zebcompte");
        MakeGroup("Famille/Famille.zebgroupe", accounts);
        app->Quit();
        app.reset();
    }
    // A first run that opens it again learns what the accounts sum up to.
    for (int run = 1; run <= 2; ++run) {
        const auto before = Stamps(folder.Path());
        const CPFileSyncCounts start = CPGetFileSyncCounts();
        Start();
        ASSERT_TRUE(app->OpenLastGroup());
        ASSERT_NE(app->Group(), nullptr);
        EXPECT_EQ(app->Group()->CountAccounts(), 20);
        app->Quit();
        app.reset();
        const CPFileSyncCounts end = CPGetFileSyncCounts();
        if (run == 1)
            continue;
        EXPECT_EQ(end.flushes - start.flushes, 0u);
        EXPECT_EQ(end.renames - start.renames, 0u);
        const auto after = Stamps(folder.Path());
        EXPECT_EQ(after.size(), before.size());
        for (const auto& [file, stamp] : before) {
            auto it = after.find(file);
            ASSERT_NE(it, after.end()) << file;
            EXPECT_TRUE(it->second == stamp) << file << " written";
        }
    }
}

// The main window moved: its four sides are stored together, in one write at its close.
TEST_F(GlobalPreferencesTest, TheMainWindowsFrameIsStoredInOneWrite)
{
    Start();
    Window()->GetWindow()->SetFrame(Rect{120, 80, 620, 880});
    const Rect frame = Window()->GetWindow()->GetFrame();
    const CPFileSyncCounts before = CPGetFileSyncCounts();
    app->Quit();
    app.reset();
    const CPFileSyncCounts after = CPGetFileSyncCounts();
    EXPECT_EQ(after.renames - before.renames, 1u);
    ZEBGlobalPreferences reread(PreferencesPath());
    SInt32 top = 0, right = 0;
    EXPECT_TRUE(reread.GetLong(P8("ZEBMainWindow:Position:Top"), 0, top));
    EXPECT_TRUE(reread.GetLong(P8("ZEBMainWindow:Position:Right"), 0, right));
    EXPECT_EQ(top, frame.top);
    EXPECT_EQ(right, frame.right);
}
