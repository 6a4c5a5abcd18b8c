// Copies of a group: names, the copy engine (sets, records, conversion into another
// currency), "Sauvegarder…" and the automatic backup.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/files/CPTemporaryFolder.h"
#include "group/ZEB3UserPreferences.h"
#include "group/ZEBUserBackup.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserDicoSet.h"
#include "group/ZEBUserPrefsCopyMaker.h"
#include "records/Categorie.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "records/prefs/ZEBSmallNotesInfosSet.h"
#include "tests/group/AccountsTestSupport.h"

namespace fs = std::filesystem;

TEST(GroupCopyNames, DatedAndConvertedNames)
{
    const CPDate march7 = CPMakeDate(7, 3, 2024);
    EXPECT_EQ(U(ZEBUserPrefsCopyMaker::DatedFolderName(P("Famille"), march7)), "2024-03-07 Famille");
    // Names are whole, with their extension: a copy or a backup opens like its group.
    const PString longName = ZEBUserPrefsCopyMaker::DatedFolderName(P(std::string(40, 'x')), march7);
    EXPECT_EQ(U(longName), "2024-03-07 " + std::string(40, 'x'));
    EXPECT_EQ(U(ZEBUserPrefsCopyMaker::DatedFolderName(P("Famille étienne.zebgroupe"), CPMakeDate(30, 12, 2026))),
              "2026-12-30 Famille étienne.zebgroupe");
    // Only a name the file system would refuse (over 255 bytes) is cut, before the
    // extension, on a character.
    std::string accents, kept;
    for (int i = 0; i < 130; ++i)
        accents += "é";
    for (int i = 0; i < 117; ++i)
        kept += "é";
    EXPECT_EQ(U(ZEBUserPrefsCopyMaker::DatedFolderName(P(accents + ".zebgroupe"), march7)),
              "2024-03-07 " + kept + ".zebgroupe");

    struct Case {
        const char* file;
        DeviseCode code;
        const char* expected;
    };
    const Case cases[] = {
        {"Comptes [FRF]", 'EUR ', "Comptes [EUR]"},
        {"Comptes [FR]", 'EUR ', "Comptes [FR] [EUR]"},
        {"Famille [USD]", 'EUR ', "Famille [EUR]"},
        {"  Famille  ", 'USD ', "Famille [USD]"},
        {"Famille", 'CHF ', "Famille [CHF]"},
        {"Famille.zebgroupe", 'USD ', "Famille [USD].zebgroupe"},
        {"Famille [USD].zebgroupe", 'EUR ', "Famille [EUR].zebgroupe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(U(ZEBUserPrefsCopyMaker::CurrencyCopyName(P(c.file), c.code)), c.expected) << c.file;
}

class GroupCopiesTest : public AccountsGroupTest {
protected:
    // A group file opened on its own (no container), read and closed by the caller.
    std::unique_ptr<ZEB3UserPreferences> OpenCopy(const CPFileSpec& file)
    {
        auto copy = ZEB3UserPreferences::New(nullptr, file, nullptr);
        copy->Open(false, false, false, false, false);
        return copy;
    }
    std::string Name(CPResourceSet* set, ResID id)
    {
        Str255 name = {};
        set->GetName(id, name);
        return U(name);
    }
    // Record 1 "USD" at 1/1, record 2 "EUR" at 0.9/1.
    void MakeDollarGroup()
    {
        ZEBUserDevisesSet* devises = G().GetDevises();
        std::vector<ResID> ids;
        for (SInt16 p = 1; p <= devises->Count(); ++p)
            ids.push_back(devises->IdAt(p, false));
        for (ResID id : ids)
            devises->Remove(id);
        PString usd = P("USD"), eur = P("EUR");
        devises->AddRecord(1, usd, MakeDevise(1, 1, "Dollar", "$"), nullptr);
        devises->AddRecord(2, eur, MakeDevise(0.9, 1, "Euro", "€"), nullptr);
    }
    ResID AddCategory(const std::string& name, double objectif)
    {
        Categorie c;
        Categorie::Init(c);
        c.objectif = objectif;
        ZEBUserCategoriesSet* categories = G().GetCategories();
        const ResID id = categories->UniqueID();
        PString n = P(name);
        categories->AddRecord(id, n, c, nullptr);
        return id;
    }
    bool Exists(const std::string& relative) { return fs::exists(folder.Path(relative)); }
};

TEST_F(GroupCopiesTest, ConvertedCopyRebasesCurrenciesAndAmounts)
{
    MakeDollarGroup();
    const ResID big = AddCategory("Loyer", 900);
    const ResID tiny = AddCategory("Miettes", 0.00005);
    ASSERT_TRUE(G().SaveGroupCopyInCurrency('EUR ', false));

    const CPFileSpec copyFile = Spec("Famille [EUR]");
    ASSERT_TRUE(CPFileExists(copyFile));
    auto copy = OpenCopy(copyFile);
    ZEBUserDevisesSet* devises = copy->GetDevises();
    EXPECT_EQ(Name(devises, 1), "EUR");
    EXPECT_EQ(Name(devises, 2), "USD");
    Devise eur, usd;
    devises->ReadRecord(1, eur);
    devises->ReadRecord(2, usd);
    EXPECT_DOUBLE_EQ(eur.taux, 1);
    EXPECT_DOUBLE_EQ(eur.base, 1);
    EXPECT_DOUBLE_EQ(usd.taux, 1 / 0.9);
    EXPECT_DOUBLE_EQ(usd.base, 1);
    EXPECT_EQ(copy->GetReferenceCurrency(), DeviseCode('EUR '));

    Categorie c;
    copy->GetCategories()->ReadRecord(big, c);
    EXPECT_NEAR(c.objectif, copy->ConvertToReferenceCurrency('USD ', 900), 1e-9);
    EXPECT_NE(+c.objectif, 900.0);
    copy->GetCategories()->ReadRecord(tiny, c);
    EXPECT_EQ(+c.objectif, 0.0);
}

TEST_F(GroupCopiesTest, CopyIntoOwnReferenceCurrencyKeepsAmounts)
{
    MakeDollarGroup();
    const ResID id = AddCategory("Loyer", 123.45);
    ASSERT_TRUE(G().SaveGroupCopyInCurrency('USD ', false));
    auto copy = OpenCopy(Spec("Famille [USD]"));
    Categorie c;
    copy->GetCategories()->ReadRecord(id, c);
    EXPECT_DOUBLE_EQ(c.objectif, 123.45);
    EXPECT_EQ(Name(copy->GetDevises(), 1), "USD");
}

// A refused conversion leaves no copy, and nothing hidden; a former copy of that name
// stays as it was.
TEST_F(GroupCopiesTest, MissingTargetCurrencyIsReportedAndLeavesNoCopy)
{
    MakeDollarGroup();
    services.ExpectAlert("copie du compte");
    EXPECT_FALSE(G().SaveGroupCopyInCurrency('JPY ', false));
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"Famille", "Famille.rsrc"}));

    ASSERT_TRUE(G().SaveGroupCopyInCurrency('EUR ', false));
    const std::string former = folder.Read("Famille [EUR].rsrc");
    ZEBUserDevisesSet* devises = G().GetDevises();
    devises->Remove(devises->IdByName(P("EUR")));
    services.ExpectAlert("copie du compte");
    EXPECT_FALSE(G().SaveGroupCopyInCurrency('EUR ', false));
    EXPECT_EQ(folder.Read("Famille [EUR].rsrc"), former);
}

// A copy made again replaces the former one whole, its side file with it.
TEST_F(GroupCopiesTest, ConvertedCopyMadeAgainReplacesTheFormerOne)
{
    MakeDollarGroup();
    ASSERT_TRUE(G().SaveGroupCopyInCurrency('EUR ', false));
    AddCategory("Vacances", 50);
    ASSERT_TRUE(G().SaveGroupCopyInCurrency('EUR ', false));
    auto copy = OpenCopy(Spec("Famille [EUR]"));
    EXPECT_TRUE(copy->GetCategories()->ExistsNamed(P("Vacances")));
    copy->Close();
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

// What an interrupted copy left hidden beside the group goes at the group's next
// opening; a folder that another process is building stays.
TEST_F(GroupCopiesTest, HiddenFoldersOfInterruptedCopiesGoAtTheNextOpening)
{
    fs::create_directories(folder.Path(".2024-02-10 Famille.copie-Ab12Cd/sous"));
    folder.Write(".2024-02-10 Famille.copie-Ab12Cd/sous/Courant", "moitié");
    folder.Write(".Famille [USD].copie-Zz09Qq", "un fichier de ce nom reste");
    {
        CPTemporaryFolder building(folder.Path("Famille [EUR]"));
        ReopenGroup();
        EXPECT_TRUE(fs::exists(building.Path()));
    }
    EXPECT_FALSE(fs::exists(folder.Path(".2024-02-10 Famille.copie-Ab12Cd")));
    EXPECT_TRUE(fs::exists(folder.Path(".Famille [USD].copie-Zz09Qq")));
}

TEST_F(GroupCopiesTest, CopyKeepsPayeesModuleDisplayNotesAndEntries)
{
    AddAccountFile("Courant");
    PString payee = P("Dupont");
    G().GetDico()->AddRecord(7, payee, CPNullStruct(), nullptr);
    ZEBModuleDisplayPrefs display;
    std::memset(static_cast<void*>(&display), 0, sizeof display);
    PString displayName = P("Liste");
    G().GetModuleDisplayPrefs()->AddRecord(300, displayName, display, nullptr);
    PString noteName = P("Note");
    const char text[] = "Bonjour";
    G().GetSmallNotesTexts()->Add(5, noteName, text, 7, nullptr);
    ZEBUserAddress address;
    G().GetAddress(address);
    P("Martin").CopyTo(address.lastName);
    G().SetAddress(address);
    G().SetDecimals(3);

    const CPFileSpec target = Spec("Copie");
    G().SaveCopyAs(target, nullptr, 0);
    auto copy = OpenCopy(target);
    EXPECT_EQ(Name(copy->GetDico(), 7), "Dupont");
    EXPECT_TRUE(copy->GetModuleDisplayPrefs()->Exists(300));
    ASSERT_TRUE(copy->GetSmallNotesTexts()->Exists(5));
    EXPECT_EQ(copy->GetSmallNotesTexts()->GetSize(5), 7u);
    EXPECT_EQ(copy->CountAccounts(), 1);
    EXPECT_EQ(copy->GetDecimals(), 3);
    ZEBUserAddress copied;
    copy->GetAddress(copied);
    EXPECT_EQ(U(copied.lastName), "Martin");
    // The entry's file reference came along: it resolves to the account beside it.
    CPFileSpec file;
    EXPECT_TRUE(copy->ResolveAccountFile(1, file, false));
}

class GroupSaveCommandTest : public GroupCopiesTest {
protected:
    const std::string kFolder = "2024-02-10 Famille";
};

TEST_F(GroupSaveCommandTest, SavesGroupAndIncludedAccountsIntoNewFolder)
{
    AddAccountFile("Courant");
    const SInt16 livret = AddAccountFile("Livret");
    ASSERT_TRUE(G().SetModuleFlag(livret, 11, false));
    KindLog log('USER');
    G().AttachListener(&log, true);

    services.ExpectSaveFile(folder.Path(kFolder));
    ASSERT_TRUE(G().SaveGroupCopy(true));
    EXPECT_TRUE(Exists(kFolder + "/Famille"));
    EXPECT_TRUE(Exists(kFolder + "/Courant"));
    EXPECT_FALSE(Exists(kFolder + "/Livret"));
    // The account was open while it was copied: its copy opens.
    ZEBCompte* copied = nullptr;
    EXPECT_TRUE(container->OpenAccountFile(Spec(kFolder + "/Courant"), copied));
    if (copied)
        container->CloseAccount(copied);
    EXPECT_NE(std::find(log.codes.begin(), log.codes.end(), kUserSaveBegins), log.codes.end());
    EXPECT_EQ(log.codes.back(), kUserSaveEnds);
}

// A copy's accounts are the copy's: a copy without its account, or a group file moved
// alone, finds an account where it was before only with a word to the user, once a
// session; the group still names it beside itself.
TEST_F(GroupSaveCommandTest, AccountsFoundOnlyAtTheirFormerPlaceAreSaid)
{
    AddAccountFile("Courant");
    services.ExpectSaveFile(folder.Path(kFolder));
    ASSERT_TRUE(G().SaveGroupCopy(false));
    ASSERT_TRUE(fs::remove(folder.Path(kFolder + "/Courant")));
    {
        auto copy = OpenCopy(Spec(kFolder + "/Famille"));
        services.ExpectAlert("Le compte Courant n'a pas été trouvé dans le dossier du groupe");
        CPFileSpec file;
        ASSERT_TRUE(copy->ResolveAccountFile(1, file, false));
        EXPECT_EQ(StringWithFileSpec(file), folder.Path("Courant"));
        copy->Close();
    }
    // The group file (with its side files) moved alone into another folder.
    fs::create_directories(folder.Path("Ailleurs"));
    for (const auto& entry : fs::directory_iterator(folder.Path(kFolder)))
        if (entry.path().filename().string().rfind("Famille", 0) == 0)
            fs::copy(entry.path(), folder.Path("Ailleurs/" + entry.path().filename().string()));
    ASSERT_TRUE(fs::remove_all(folder.Path(kFolder)) > 0);
    for (int session = 1; session <= 2; ++session) {
        SCOPED_TRACE(session);
        auto moved = OpenCopy(Spec("Ailleurs/Famille"));
        services.ExpectAlert("Le compte Courant n'a pas été trouvé dans le dossier du groupe");
        CPFileSpec file;
        ASSERT_TRUE(moved->ResolveAccountFile(1, file, false));
        EXPECT_EQ(StringWithFileSpec(file), folder.Path("Courant"));
        ASSERT_TRUE(moved->ResolveAccountFile(1, file, false));   // said once
        moved->Close();
    }
}

TEST_F(GroupSaveCommandTest, FolderThatIsNotAFormerCopyIsKept)
{
    AddAccountFile("Courant");
    fs::create_directories(folder.Path(kFolder));
    std::ofstream(folder.Path(kFolder + "/lettre.txt")) << "a garder";

    services.ExpectSaveFile(folder.Path(kFolder), true, true);
    ASSERT_TRUE(G().SaveGroupCopy(false));
    EXPECT_TRUE(Exists(kFolder + "/lettre.txt"));
    EXPECT_FALSE(Exists(kFolder + "/Famille"));
    EXPECT_TRUE(Exists(kFolder + " 2/Famille"));
    EXPECT_TRUE(Exists(kFolder + " 2/Courant"));
}

TEST_F(GroupSaveCommandTest, FormerCopyIsReplaced)
{
    services.ExpectSaveFile(folder.Path(kFolder));
    ASSERT_TRUE(G().SaveGroupCopy(false));
    std::ofstream(folder.Path(kFolder + "/ancien")) << "x";
    services.ExpectSaveFile(folder.Path(kFolder), true, true);
    ASSERT_TRUE(G().SaveGroupCopy(false));
    EXPECT_TRUE(Exists(kFolder + "/Famille"));
    EXPECT_FALSE(Exists(kFolder + "/ancien"));
    EXPECT_FALSE(Exists(kFolder + " 2"));
}

TEST_F(GroupSaveCommandTest, MissingAccountFileIsReportedAndOthersCopied)
{
    AddAccountFile("Perdu");
    AddAccountFile("Courant");
    ASSERT_TRUE(CPDeleteFile(Spec("Perdu")));
    ReopenGroup();
    services.ExpectSaveFile(folder.Path(kFolder));
    services.ExpectAlert("Impossible de trouver le compte Perdu");
    ASSERT_TRUE(G().SaveGroupCopy(false));
    EXPECT_TRUE(Exists(kFolder + "/Courant"));
}

TEST_F(GroupSaveCommandTest, CancelledPanelCopiesNothing)
{
    services.ExpectSaveFile(folder.Path(kFolder), false);
    EXPECT_FALSE(G().SaveGroupCopy(false));
    EXPECT_FALSE(Exists(kFolder));
}

class GroupBackupTest : public GroupCopiesTest {
protected:
    TempFolder home;
    std::string previousHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const std::string kDay = "Sauvegardes/2024-02-10 Famille";

    GroupBackupTest() { ::setenv("HOME", home.Path().c_str(), 1); }
    ~GroupBackupTest() override { ::setenv("HOME", previousHome.c_str(), 1); }

    void EnableBackup(CPDate next)
    {
        ZEBUserBackupPrefs prefs;
        G().GetBackupPrefs(prefs);
        prefs.enabled = 1;
        prefs.nextDate = next;
        prefs.delay = 7;
        G().SetBackupPrefs(prefs);
    }
    ZEBUserBackupPrefs Backup()
    {
        ZEBUserBackupPrefs prefs;
        G().GetBackupPrefs(prefs);
        return prefs;
    }
    bool InHome(const std::string& relative) { return fs::exists(home.Path(relative)); }
};

TEST_F(GroupBackupTest, TwoOpeningsOnTheSameDayBackUpOnce)
{
    AddAccountFile("Courant");
    const SInt16 livret = AddAccountFile("Livret");
    ASSERT_TRUE(G().SetModuleFlag(livret, 11, false));
    EnableBackup(CPMakeDate(1, 2, 2024));
    ReopenGroup();

    EXPECT_TRUE(InHome(kDay + "/2024-02-10 Famille"));
    EXPECT_TRUE(InHome(kDay + "/Courant"));
    EXPECT_FALSE(InHome(kDay + "/Livret"));
    EXPECT_EQ(Backup().enabled, 1);
    EXPECT_EQ(+Backup().nextDate, CPMakeDate(17, 2, 2024));
    {
        CPFileSpec copyFile = CPFileSpecFromString(home.Path(kDay + "/2024-02-10 Famille"));
        auto copy = OpenCopy(copyFile);
        ZEBUserBackupPrefs prefs;
        copy->GetBackupPrefs(prefs);
        EXPECT_EQ(prefs.enabled, 0);
    }

    // The second opening finds nothing to do (no alert).
    ReopenGroup();
    EXPECT_EQ(+Backup().nextDate, CPMakeDate(17, 2, 2024));
}

TEST_F(GroupBackupTest, ExistingCopyOfTheDayIsReportedAndKeepsTheDate)
{
    EnableBackup(CPMakeDate(1, 2, 2024));
    ReopenGroup();
    ZEBUserBackupPrefs prefs = Backup();
    prefs.nextDate = CPMakeDate(10, 2, 2024);
    G().SetBackupPrefs(prefs);

    services.ExpectAlert("Une sauvegarde pour ce jour existe");
    ReopenGroup();
    EXPECT_EQ(+Backup().nextDate, CPMakeDate(10, 2, 2024));
    EXPECT_EQ(Backup().enabled, 1);
}

TEST_F(GroupBackupTest, NotDueOrOffDoesNothing)
{
    EnableBackup(CPMakeDate(11, 2, 2024));
    ReopenGroup();
    EXPECT_FALSE(InHome("Sauvegardes"));
    ZEBUserBackupPrefs prefs = Backup();
    prefs.enabled = 0;
    prefs.nextDate = CPMakeDate(1, 1, 2024);
    G().SetBackupPrefs(prefs);
    ReopenGroup();
    EXPECT_FALSE(InHome("Sauvegardes"));
}

// A backup cut short leaves only a hidden folder in the backups folder; the group's next
// opening removes it, due or not.
TEST_F(GroupBackupTest, AHiddenFolderOfAnInterruptedBackupGoesAtTheNextOpening)
{
    fs::create_directories(home.Path("Sauvegardes/.2024-02-09 Famille.copie-q1W2e3"));
    home.Write("Sauvegardes/.2024-02-09 Famille.copie-q1W2e3/Famille", "moitié");
    ReopenGroup();
    EXPECT_FALSE(InHome("Sauvegardes/.2024-02-09 Famille.copie-q1W2e3"));
    EXPECT_TRUE(InHome("Sauvegardes"));
}

TEST_F(GroupBackupTest, FailedAccountCopyIsReported)
{
    AddAccountFile("Perdu");
    AddAccountFile("Courant");
    ASSERT_TRUE(CPDeleteFile(Spec("Perdu")));
    EnableBackup(CPMakeDate(1, 2, 2024));
    // Asked where the account is, the user does not say.
    services.ExpectAsk("Indiquez où se trouve “Perdu”", false).ExpectAlert("Impossible de trouver le compte Perdu");
    ReopenGroup();
    EXPECT_TRUE(InHome(kDay + "/2024-02-10 Famille"));
    EXPECT_TRUE(InHome(kDay + "/Courant"));
    EXPECT_EQ(+Backup().nextDate, CPMakeDate(17, 2, 2024));
}

// The day's folder appears whole, built aside: nothing else is left in the backups'
// folder; a folder of the day in the way is reported and left as it is.
TEST_F(GroupBackupTest, TheDayFolderAppearsWholeAndOneInTheWayIsKept)
{
    AddAccountFile("Courant");
    EnableBackup(CPMakeDate(1, 2, 2024));
    ReopenGroup();
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(home.Path("Sauvegardes")))
        entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"2024-02-10 Famille"});
    EXPECT_TRUE(InHome(kDay + "/Courant"));

    fs::remove_all(home.Path(kDay));
    fs::create_directories(home.Path(kDay));
    std::ofstream(home.Path(kDay + "/Courant")) << "deja la";
    ZEBUserBackupPrefs prefs = Backup();
    prefs.nextDate = CPMakeDate(10, 2, 2024);
    G().SetBackupPrefs(prefs);
    services.ExpectAlert("Une sauvegarde pour ce jour existe");
    ReopenGroup();
    EXPECT_EQ(home.Read(kDay + "/Courant"), "deja la");
    EXPECT_FALSE(InHome(kDay + "/2024-02-10 Famille"));
    EXPECT_EQ(+Backup().nextDate, CPMakeDate(10, 2, 2024));
}
