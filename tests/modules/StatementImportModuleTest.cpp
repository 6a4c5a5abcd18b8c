// The statement module's import: the dispatcher over files and zip archives beside the
// account, the files waiting in the download folder, the balance question and the card
// statements that replace the earlier ones.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "core/files/CPFileOperations.h"
#include "core/files/CPFileSync.h"
#include "records/ZEBCompteBanqueInfos.h"
#include "records/prefs/ZEBComptePointagePrefs.h"
#include "records/prefs/ZEBComptePrefs.h"
#include "account/sets/ZEBComptePreferencesSet.h"
#include "tests/modules/StatementModuleSupport.h"
#include "tests/support/Fixtures.h"
#include "tests/statements/OFXFixtures.h"
#include "tests/statements/StatementFiles.h"
#include "tests/support/Unprivileged.h"

namespace {

// What happens to one file of a folder while it is watched: the times a file was renamed
// onto its name, and written in place.
class FileWatch {
public:
    FileWatch(const std::string& folder, std::string name) : mName(std::move(name))
    {
        mFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (mFd >= 0)
            inotify_add_watch(mFd, folder.c_str(), IN_MOVED_TO | IN_MODIFY);
    }
    ~FileWatch()
    {
        if (mFd >= 0)
            ::close(mFd);
    }
    bool Watching() const { return mFd >= 0; }
    void Collect(int& renamedOnto, int& writtenInPlace)
    {
        alignas(inotify_event) char buffer[16384];
        for (ssize_t n; (n = ::read(mFd, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len && mName == event->name) {
                    if (event->mask & IN_MOVED_TO)
                        ++renamedOnto;
                    if (event->mask & IN_MODIFY)
                        ++writtenInPlace;
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
    }

private:
    int mFd = -1;
    std::string mName;
};

CPFileSyncCounts Since(const CPFileSyncCounts& start)
{
    const CPFileSyncCounts now = CPGetFileSyncCounts();
    return {now.flushes - start.flushes, now.renames - start.renames};
}

class StatementImportModuleTest : public StatementModuleTest {
protected:
    const std::string downloads = "Courant.zebcompte (Relevés)/Relevés Internet";

    void SetUp() override
    {
        StatementModuleTest::SetUp();
        ZEBCompteBanqueInfos bank;
        account->GetBankRecord(bank);
        PString("12345678").CopyTo(bank.numeroCompte);
        account->SetBankRecord(bank);
        SetPrefs([](ZEBCompteInternetPrefs& p) { p.askImportSolde = 0; });
    }
    CPFileSpec StoreSpec()
    {
        CPFileSpec file;
        ZEBGetStatementStoreFile(*account, file);
        return file;
    }
    bool ImportFile(const std::string& name, bool askBalance = false)
    {
        return module->ImportStatementFile(StoreSpec(), folder.Spec(name), false, askBalance);
    }
    static std::string OneTransaction(const char* date, const char* amount, const char* name)
    {
        using namespace ofxfixtures;
        return SGML({BankStatement("00012345678", {{"DEBIT", date, amount, name, "", ""}}, "100.00", false)},
                    "\r\n");
    }
    void WriteZip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries)
    {
        int error = 0;
        zip_t* archive = zip_open(folder.Path(name).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(archive, nullptr);
        for (const auto& [entry, bytes] : entries) {
            if (entry.back() == '/') {
                zip_dir_add(archive, entry.substr(0, entry.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
                continue;
            }
            char* copy = static_cast<char*>(std::malloc(bytes.size()));
            std::memcpy(copy, bytes.data(), bytes.size());
            zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), 1);
            ASSERT_GE(zip_file_add(archive, entry.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE), 0);
        }
        ASSERT_EQ(zip_close(archive), 0);
    }
    // The folder's entries, but the journals the open documents' resource files keep.
    std::vector<std::string> FolderEntries(const std::string& path)
    {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".") && name.ends_with(".rsrc.journal"))
                continue;
            names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(StatementImportModuleTest, AnOFXFileImportedOnceUntilTheFilterDateIsReset)
{
    Open();
    folder.Write("releve.ofx", OFXBankSGML("\r\n"));
    EXPECT_TRUE(ImportFile("releve.ofx"));
    const std::string once = "OPER\t15/03/24\tCB CARREFOUR 14/03\t-12,34\t\t\r"
                             "OPER\t16/03/24\tCHEQUE\t-12,50\t1234567\t\r"
                             "OPER\t18/03/24\tVIR SALAIRE MARS\t1500,00\t\t\r";
    // The new filter date goes with the lines, in the same write, until the next rewrite.
    const std::string dated = once + "FILT\t18/03/24\r";
    EXPECT_EQ(folder.Read(store), dated);
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"CB CARREFOUR 14/03", "CHEQUE", "VIR SALAIRE MARS"}));
    EXPECT_DOUBLE_EQ(Prefs().solde, 2345.67);
    EXPECT_EQ(Prefs().date, CPGetCurrentDate());
    EXPECT_EQ(Prefs().importDate, CPMakeDate(18, 3, 2024));
    EXPECT_TRUE(folder.Has("releve.ofx"));

    services.ExpectAlert("3 écritures du relevé « releve.ofx », datées du 18/03/24 ou d'avant");
    EXPECT_TRUE(ImportFile("releve.ofx"));
    EXPECT_EQ(folder.Read(store), once);
    // Without the filter date, the lines the store holds are not added again, and the
    // user is told how many.
    module->ResetFilterDate();
    services.ExpectAlert("3 écritures du relevé « releve.ofx », de même date, même montant et même libellé que des "
                         "écritures déjà reçues (à pointer ou pointées), n'ont pas été ajoutées.");
    EXPECT_TRUE(ImportFile("releve.ofx"));
    EXPECT_EQ(module->GetAllLines().GetCount(), 3u);
    EXPECT_EQ(folder.Read(store), dated);

    // With deleteImportFile the statement goes after its import.
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.deleteImportFile = 1; });
    services.ExpectAlert("3 écritures du relevé");
    EXPECT_TRUE(ImportFile("releve.ofx"));
    EXPECT_FALSE(folder.Has("releve.ofx"));
}

// An import writes the store once, durably: the lines dealt with leave it, the new
// records and the filter date come in with the same write; the account's settings are
// written apart. A filter date reset is not brought back by the store read again.
TEST_F(StatementImportModuleTest, AnImportWritesTheStoreOnceDurably)
{
    folder.Write(store, Main("01/03/24", "LOYER", "-700,00") + Main("02/03/24", "EDF", "-80,00"));
    Open();
    ASSERT_EQ(Displayed(), (std::vector<std::string>{"LOYER", "EDF"}));
    ASSERT_NE(module->TakeDisplayedLine(1), 0u);
    folder.Write("releve.ofx", OFXBankSGML("\r\n"));

    // What a durable write of a file and a write of the account's settings (not its
    // first since the opening, as the import's is not) cost the disk here.
    CPFileSyncCounts start = CPGetFileSyncCounts();
    CPWriteWholeFile(folder.Spec("mesure"), "x");
    const CPFileSyncCounts oneWrite = Since(start);
    ASSERT_GE(oneWrite.flushes, 1u);
    ZEBCompteInternetPrefs prefs = Prefs();
    ++prefs.dividerPos;
    account->StoreInternetPrefs(prefs);
    ++prefs.dividerPos;
    start = CPGetFileSyncCounts();
    account->StoreInternetPrefs(prefs);
    const CPFileSyncCounts settings = Since(start);

    FileWatch watch(folder.Path(), store);
    ASSERT_TRUE(watch.Watching());
    start = CPGetFileSyncCounts();
    EXPECT_TRUE(ImportFile("releve.ofx"));
    const CPFileSyncCounts import = Since(start);
    int renamedOnto = 0, writtenInPlace = 0;
    watch.Collect(renamedOnto, writtenInPlace);
    EXPECT_EQ(renamedOnto, 1);
    EXPECT_EQ(writtenInPlace, 0);
    EXPECT_EQ(import.flushes, oneWrite.flushes + settings.flushes);
    EXPECT_EQ(import.renames, oneWrite.renames + settings.renames);
    EXPECT_EQ(folder.Read(store), Main("02/03/24", "EDF", "-80,00") + Taken("01/03/24", "LOYER", "-700,00") +
                                      "OPER\t15/03/24\tCB CARREFOUR 14/03\t-12,34\t\t\r"
                                      "OPER\t16/03/24\tCHEQUE\t-12,50\t1234567\t\r"
                                      "OPER\t18/03/24\tVIR SALAIRE MARS\t1500,00\t\t\r"
                                      "FILT\t18/03/24\r");
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"EDF", "CB CARREFOUR 14/03", "CHEQUE", "VIR SALAIRE MARS"}));
    EXPECT_EQ(Prefs().importDate, CPMakeDate(18, 3, 2024));

    module->ResetFilterDate();
    module->ReadStore();
    EXPECT_EQ(Prefs().importDate, 0u);
    services.ExpectAlert("3 écritures du relevé « releve.ofx », de même date");
    EXPECT_TRUE(ImportFile("releve.ofx"));
    module->MoveFilterDateBack();
    module->ReadStore();
    EXPECT_EQ(Prefs().importDate, CPMakeDate(17, 3, 2024));
}

// Lines dated on or before the filter date are left out, and the user is told how many,
// with the date.
TEST_F(StatementImportModuleTest, LinesLeftOutByTheFilterDateAreCountedWithTheDate)
{
    using namespace ofxfixtures;
    Open();
    folder.Write("releve.ofx", OFXBankSGML("\r\n"));
    EXPECT_TRUE(ImportFile("releve.ofx"));
    folder.Write("suite.ofx", SGML({BankStatement("00012345678",
                                                  {{"DEBIT", "20240317", "-4.00", "RETARD", "", ""},
                                                   {"DEBIT", "20240320", "-6.00", "NOUVEAU", "", ""}},
                                                  "100.00", false)},
                                   "\r\n"));
    services.ExpectAlert("1 écriture du relevé « suite.ofx », datée du 18/03/24 ou d'avant (la date de filtrage), "
                         "n'a pas été ajoutée.");
    EXPECT_TRUE(ImportFile("suite.ofx"));
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"CB CARREFOUR 14/03", "CHEQUE", "VIR SALAIRE MARS", "NOUVEAU"}));
    EXPECT_EQ(Prefs().importDate, CPMakeDate(20, 3, 2024));
}

// Two statements that meet within a day, the first one's line of that day dealt with
// (made an operation, so gone from the lines) before the second comes: the repeat is
// left out all the same, the day's new lines are added; a QIF, which has no statement
// end, likewise.
TEST_F(StatementImportModuleTest, TheFilterDatesDayKeepsTheNewLinesEvenWhenItsRepeatWasDealtWith)
{
    ZEBCompteBanqueInfos bank;
    account->GetBankRecord(bank);
    PString("12345678901").CopyTo(bank.numeroCompte);
    account->SetBankRecord(bank);
    Open();
    folder.Write("releve-1.ofx", ReadSeed("ofx", "ofx-releve-1-finit-en-cours-de-journee.ofx"));
    folder.Write("releve-2.ofx", ReadSeed("ofx", "ofx-releve-2-chevauche.ofx"));
    EXPECT_TRUE(ImportFile("releve-1.ofx"));
    ASSERT_EQ(Displayed(), (std::vector<std::string>{"CB BOULANGERIE", "CB STATION", "CB KIOSQUE"}));
    ASSERT_NE(module->TakeDisplayedLine(3), 0u);
    services.ExpectAlert("1 écriture du relevé « releve-2.ofx », datée du 21/01/27 ou d'avant (la date de filtrage)");
    EXPECT_TRUE(ImportFile("releve-2.ofx"));
    EXPECT_EQ(Displayed(),
              (std::vector<std::string>{"CB BOULANGERIE", "CB STATION", "CB BIO ANTONY", "CB CAFE", "VIR SALAIRE"}));
    EXPECT_EQ(Prefs().importDate, CPMakeDate(24, 1, 2027));

    folder.Write("a.qif", "!Type:Bank\nD24/01/2027\nT-3\nPPAIN\n^\n");
    folder.Write("b.qif", "!Type:Bank\nD23/01/2027\nT-1\nPHIER\n^\nD24/01/2027\nT-3\nPPAIN\n^\n"
                          "D24/01/2027\nT-5\nPJOURNAL\n^\n");
    EXPECT_TRUE(ImportFile("a.qif"));
    services.ExpectAlert("2 écritures du relevé « b.qif », datées du 24/01/27 ou d'avant");
    EXPECT_TRUE(ImportFile("b.qif"));
    EXPECT_EQ(Displayed().back(), "JOURNAL");
    EXPECT_EQ(Displayed().size(), 7u);
}

// A line of a format with its own identifiers (OFX) that the store holds is never added
// again, even without the filter date; each held line answers for one line, so two like
// lines of one day both go in. A format without identifiers has the date as its guard.
TEST_F(StatementImportModuleTest, AnOFXLineTheStoreHoldsIsNotAddedAgain)
{
    using namespace ofxfixtures;
    Open();
    folder.Write("releve.ofx", OFXBankSGML("\r\n"));
    EXPECT_TRUE(ImportFile("releve.ofx"));
    module->ResetFilterDate();
    services.ExpectAlert("3 écritures du relevé « releve.ofx », de même date");
    EXPECT_TRUE(ImportFile("releve.ofx"));
    EXPECT_EQ(module->GetAllLines().GetCount(), 3u);

    const std::string twice = SGML({BankStatement("00012345678",
                                                  {{"DEBIT", "20240319", "-2.50", "PAIN", "", ""},
                                                   {"DEBIT", "20240319", "-2.50", "PAIN", "", ""}},
                                                  "100.00", false)},
                                   "\r\n");
    folder.Write("deux.ofx", twice);
    EXPECT_TRUE(ImportFile("deux.ofx"));
    EXPECT_EQ(module->GetAllLines().GetCount(), 5u);
    module->ResetFilterDate();
    services.ExpectAlert("2 écritures du relevé « deux.ofx », de même date");
    EXPECT_TRUE(ImportFile("deux.ofx"));
    module->ResetFilterDate();
    services.ExpectAlert("3 écritures du relevé « releve.ofx », de même date");
    EXPECT_TRUE(ImportFile("releve.ofx"));
    EXPECT_EQ(module->GetAllLines().GetCount(), 5u);

    folder.Write("releve.qif", "!Type:Bank\nD21/03/2024\nT-1.00\nPCAFE\n^\n");
    EXPECT_TRUE(ImportFile("releve.qif"));
    module->ResetFilterDate();
    EXPECT_TRUE(ImportFile("releve.qif"));
    EXPECT_EQ(module->GetAllLines().GetCount(), 7u);
}

// The bank balance kept is that of the latest statement, whatever the order of the
// imports.
TEST_F(StatementImportModuleTest, AnOlderStatementLeavesTheLaterBalance)
{
    using namespace ofxfixtures;
    folder.Write("mars.ofx", SGML({BankStatement("00012345678", {{"DEBIT", "20240320", "-6.00", "MARS", "", ""}},
                                                 "2229.68", false)},
                                  "\r\n"));
    folder.Write("fevrier.ofx", SGML({BankStatement("00012345678",
                                                    {{"DEBIT", "20240210", "-5.00", "FEVRIER", "", ""}},
                                                    "1234.56", false)},
                                     "\r\n"));
    Open();
    EXPECT_TRUE(ImportFile("fevrier.ofx"));
    EXPECT_DOUBLE_EQ(Prefs().solde, 1234.56);
    EXPECT_TRUE(ImportFile("mars.ofx"));
    EXPECT_DOUBLE_EQ(Prefs().solde, 2229.68);
    services.ExpectAlert("1 écriture du relevé « fevrier.ofx »");
    EXPECT_TRUE(ImportFile("fevrier.ofx"));
    EXPECT_DOUBLE_EQ(Prefs().solde, 2229.68);
    EXPECT_EQ(module->GetAllLines().GetCount(), 2u);
    // The balance the user gives when an older statement asks for it is today's.
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.askImportSolde = 1; });
    folder.Write("janvier.ofx", SGML({BankStatement("00012345678", {{"DEBIT", "20240110", "-4.00", "JANVIER", "", ""}},
                                                    "", false)},
                                     "\r\n"));
    module->ResetFilterDate();
    services.ExpectAskText("Veuillez entrer le solde lu sur Internet :", "2 300,10");
    EXPECT_TRUE(ImportFile("janvier.ofx", true));
    EXPECT_DOUBLE_EQ(Prefs().solde, 2300.10);
}

TEST_F(StatementImportModuleTest, ZipArchivesAreExpandedAndTheirCopyDeleted)
{
    Open();
    const std::string entry = "releve-zip-import-test.ofx";
    WriteZip("releve.zip", {{entry, OFXBankSGML("\r\n")}});
    CPFileSpec temporary;
    ASSERT_TRUE(CPGetTemporaryFolder(temporary));
    Str255 tempPath = {};
    CPGetFilePath(temporary, tempPath, true);
    const std::vector<std::string> before = FolderEntries(folder.Path());
    EXPECT_TRUE(ImportFile("releve.zip"));
    EXPECT_EQ(module->GetAllLines().GetCount(), 3u);
    EXPECT_EQ(FolderEntries(folder.Path()), before);   // the archive kept, no copy beside it
    EXPECT_FALSE(std::filesystem::exists(PString(tempPath).ToUTF8() + "/" + entry));

    // Refused whole: an entry that climbs out, an archive with no file.
    WriteZip("evil.zip", {{"../x.ofx", OFXBankSGML("\r\n")}});
    WriteZip("empty.zip", {{"dossier/", ""}});
    for (const char* name : {"evil.zip", "empty.zip"}) {
        SCOPED_TRACE(name);
        services.ExpectAlert("Problème rencontré lors de l'importation du fichier internet !");
        EXPECT_FALSE(ImportFile(name));
        EXPECT_EQ(module->GetAllLines().GetCount(), 3u);
    }
    EXPECT_FALSE(folder.Has("x.ofx"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/../x.ofx"));
}

// A statement its reader cannot read whole is refused whole, says which file and why,
// and changes nothing: no line, no filter date, no balance, and its file is kept even
// when statements are deleted after their import.
TEST_F(StatementImportModuleTest, ABrokenStatementIsRefusedWholeWithWhatIsWrong)
{
    using namespace ofxfixtures;
    std::vector<Transaction> fifty;
    for (int n = 1; n <= 50; ++n) {
        const int day = n % 28 + 1;
        fifty.push_back({"DEBIT", "202404" + std::string(day < 10 ? "0" : "") + std::to_string(day),
                         "-" + std::to_string(n) + ".00", "ACHAT " + std::to_string(n), "", ""});
    }
    const std::string whole = SGML({BankStatement("00012345678", fifty, "999.99", false)}, "\r\n");
    std::string binary = SGMLHeader("\r\n") + "<OFX>\r\n";
    for (int i = 0; i < 40; ++i)
        binary += char(0x80 + i * 3);
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"moitie.ofx", whole.substr(0, whole.size() / 2), "son relevé OFX est incomplet"},
        {"binaire.ofx", binary, "son relevé OFX est incomplet"},
        {"vide.ofx", "", "il est vide."},
        {"comptes.csv", "Date;Libellé;Montant\r\n01/03/2024;Boulangerie;-3,20\r\n", "OFX, QIF, ou les exports CSV"},
        {"releve.qif", "!Type:Bank\nD01/03/2024\nT-1\nPA\n^\nD02/03/2024\nT-2\nPB\n^\nDabc\nT-3\nPC\n^\n",
         "la date « abc » de sa transaction n° 3 (« C ») n'est pas une date du calendrier."},
    };
    SetPrefs([](ZEBCompteInternetPrefs& p) {
        p.deleteImportFile = 1;
        p.importDate = CPMakeDate(1, 1, 2024);
        p.solde = 10;
    });
    Open();
    const ZEBCompteInternetPrefs before = Prefs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(c.name, c.bytes);
        services.ExpectAlert(std::string("Le fichier « ") + c.name + " » n'a pas été importé : ");
        EXPECT_FALSE(ImportFile(c.name));
        services.ExpectAlert(c.why);
        EXPECT_FALSE(ImportFile(c.name));
        EXPECT_EQ(folder.Read(store), "");
        EXPECT_EQ(module->GetAllLines().GetCount(), 0u);
        EXPECT_EQ(Prefs().importDate, before.importDate);
        EXPECT_DOUBLE_EQ(Prefs().solde, 10);
        EXPECT_TRUE(folder.Has(c.name));
    }
    // The whole statement goes in.
    folder.Write("entier.ofx", whole);
    EXPECT_TRUE(ImportFile("entier.ofx"));
    EXPECT_EQ(module->GetAllLines().GetCount(), 50u);
    EXPECT_DOUBLE_EQ(Prefs().solde, 999.99);
    EXPECT_FALSE(folder.Has("entier.ofx"));
}

// Names and memos in CDATA sections are the labels, in SGML and in XML.
TEST_F(StatementImportModuleTest, OFXLabelsInCDataSectionsAreRead)
{
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "SGML");
        folder.Write("cdata.ofx", OFXCData(xml));
        Open();
        EXPECT_TRUE(ImportFile("cdata.ofx"));
        EXPECT_EQ(Displayed(),
                  (std::vector<std::string>{"EFTPOS WDL HANDYWAY ALDI STORE ALDI 14/03", "VIR SALAIRE ACME MARS"}));
        EXPECT_DOUBLE_EQ(Prefs().solde, 2104.68);
        module->CloseModule();
        delete module;
        module = nullptr;
        folder.Write(store, "");
        SetPrefs([](ZEBCompteInternetPrefs& p) { p.importDate = 0; });
    }
}

// An OFX file that holds nothing of this account to read whole is refused with what it
// holds instead: a broker's statement, the bank's error at the sign-on or instead of the
// statement, a sign-on alone, an account list, other accounts' statements, a transaction
// whose date or amount does not read, a balance that is no number. No line, no filter
// date, no balance changes, and no balance is asked.
TEST_F(StatementImportModuleTest, AnOFXFileWithNothingOfThisAccountToReadIsRefusedWithWhy)
{
    std::string badBalance = OFXNoBalance();
    badBalance.insert(badBalance.find("</STMTRS>"), "<LEDGERBAL>\r\n<BALAMT>n/a\r\n<DTASOF>20240320\r\n</LEDGERBAL>\r\n");
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"titres.ofx", OFXInvestment(false),
         "il ne contient aucun relevé de compte bancaire ni de carte, seulement un relevé de compte titres."},
        {"titres-especes.ofx", OFXInvestment(true),
         "il ne contient aucun relevé de compte bancaire ni de carte, seulement un relevé de compte titres."},
        {"connexion.ofx", OFXSignOnError(), "la banque a refusé la connexion (erreur 15500 : « Signon invalid »)."},
        {"erreur.ofx", OFXStatementError(),
         "la banque a répondu par une erreur au lieu du relevé (erreur 2000 : « General error »)."},
        {"connexion-seule.ofx", OFXBareSignOn(), "son en-tête OFX n'est suivi d'aucun relevé lisible."},
        {"comptes.ofx", OFXAccountList(), "son en-tête OFX n'est suivi d'aucun relevé lisible."},
        {"autres.ofx", OFXTwoOtherAccounts(),
         "il contient les relevés des comptes n° 99999999 et n° 88888888, et non celui de ce compte (n° 12345678)."},
        {"sans-date.ofx", OFXBrokenField("no-date"),
         "sa transaction n° 2 (« BOULANGERIE ») n'a pas de date (il lui manque <DTPOSTED>)."},
        {"sans-montant.ofx", OFXBrokenField("no-amount"),
         "sa transaction n° 2 (« BOULANGERIE ») n'a pas de montant (il lui manque <TRNAMT>)."},
        {"dollars.ofx", OFXBrokenField("dollar"),
         "le montant <TRNAMT> « $120 » de sa transaction n° 2 (« BOULANGERIE ») n'est pas un nombre."},
        {"mois-20.ofx", OFXBrokenField("month-20"),
         "la date <DTPOSTED> « 20122005 » de sa transaction n° 2 (« BOULANGERIE ») n'est pas une date du "
         "calendrier."},
        {"solde.ofx", badBalance, "le solde <BALAMT> de son relevé n'est pas un nombre."},
        {"dollars-us.ofx", OFXInCurrency("USD"),
         "son relevé est en USD (<CURDEF>) et ce compte en EUR : ses montants ne sont pas ceux de ce compte."},
    };
    SetPrefs([](ZEBCompteInternetPrefs& p) {
        p.askImportSolde = 1;
        p.importDate = CPMakeDate(1, 1, 2024);
        p.solde = 10;
    });
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(c.name, c.bytes);
        services.ExpectAlert(std::string("Le fichier « ") + c.name + " » n'a pas été importé : " + c.why);
        EXPECT_FALSE(ImportFile(c.name, true));
        EXPECT_EQ(folder.Read(store), "");
        EXPECT_EQ(module->GetAllLines().GetCount(), 0u);
        EXPECT_EQ(Prefs().importDate, CPMakeDate(1, 1, 2024));
        EXPECT_DOUBLE_EQ(Prefs().solde, 10);
    }
}

// Of two accounts' statements the account's own is read, with its own balance; an
// account without a number reads no file of several accounts.
TEST_F(StatementImportModuleTest, TheAccountsOwnStatementIsReadAmongOthers)
{
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.solde = 10; });
    folder.Write("deux.ofx", OFXTwoStatements());
    Open();
    EXPECT_TRUE(ImportFile("deux.ofx"));
    EXPECT_EQ(Displayed(), std::vector<std::string>{"RETRAIT DAB"});
    EXPECT_DOUBLE_EQ(Prefs().solde, 2345.67);

    ZEBCompteBanqueInfos bank;
    account->GetBankRecord(bank);
    bank.numeroCompte[0] = 0;
    account->SetBankRecord(bank);
    module->ResetFilterDate();
    services.ExpectAlert("Le fichier « deux.ofx » n'a pas été importé : il contient les relevés de plusieurs comptes "
                         "(n° 99999999 et n° 00012345678) : indiquez le numéro de ce compte dans ses informations "
                         "bancaires.");
    EXPECT_FALSE(ImportFile("deux.ofx"));
    EXPECT_EQ(Displayed(), std::vector<std::string>{"RETRAIT DAB"});
    // One account's statement goes in.
    folder.Write("un.ofx", OFXNoBalance());
    EXPECT_TRUE(ImportFile("un.ofx"));
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"RETRAIT DAB", "FRAIS"}));
}

// Asked after a statement that gives no balance, the balance starts empty: the one held
// is another file's. Asked by the user, it starts from the one held.
TEST_F(StatementImportModuleTest, TheBalanceQuestionAfterAStatementStartsFromNoOtherFile)
{
    SetPrefs([](ZEBCompteInternetPrefs& p) {
        p.askImportSolde = 1;
        p.solde = 1234.56;
    });
    Open();
    folder.Write("frais.ofx", OFXNoBalance());
    services.ExpectAskText("Veuillez entrer le solde lu sur Internet :", "", false);
    EXPECT_TRUE(ImportFile("frais.ofx", true));
    EXPECT_EQ(services.lastAskTextStart, "");
    EXPECT_DOUBLE_EQ(Prefs().solde, 1234.56);
    services.ExpectAskText("Veuillez entrer le solde lu sur Internet :", "", false);
    module->AskBankBalance();
    EXPECT_EQ(services.lastAskTextStart, "1234,56");
}

// Lines of a second statement with the date, amount and label of lines the store holds
// (other identifiers of the bank's, which the store does not keep) are left out and
// counted, as the lines before the filter date are.
TEST_F(StatementImportModuleTest, LinesAlreadyReceivedAreLeftOutAndCounted)
{
    using namespace ofxfixtures;
    std::vector<Transaction> payroll(6, Transaction{"CREDIT", "20240315", "250.00", "Payroll", "", ""});
    folder.Write("premier.ofx", SGML({BankStatement("00012345678", payroll, "1500.00", false)}, "\r\n"));
    payroll.push_back({"DEBIT", "20240319", "-20.00", "ESSENCE", "", ""});
    payroll.push_back({"CREDIT", "20240315", "250.00", "Payroll", "", ""});
    folder.Write("second.ofx", SGML({BankStatement("00012345678", payroll, "1730.00", false)}, "\r\n"));
    Open();
    EXPECT_TRUE(ImportFile("premier.ofx"));
    EXPECT_EQ(module->GetAllLines().GetCount(), 6u);
    module->ResetFilterDate();
    services.ExpectAlert("6 écritures du relevé « second.ofx », de même date, même montant et même libellé que des "
                         "écritures déjà reçues (à pointer ou pointées), n'ont pas été ajoutées.");
    EXPECT_TRUE(ImportFile("second.ofx"));
    EXPECT_EQ(module->GetAllLines().GetCount(), 8u);
    EXPECT_DOUBLE_EQ(Prefs().solde, 1730);
}

TEST_F(StatementImportModuleTest, AFileThatCannotBeReadIsNamedWithWhatWentWrong)
{
    Open();
    folder.Write("releve.ofx", OFXBankSGML("\r\n"));
    ::chmod(folder.Path().c_str(), 0755);
    ::chmod(folder.Path("releve.ofx").c_str(), 0);
    const std::string unreadable = RunUnprivileged([&] {
        services.ExpectAlert();
        ImportFile("releve.ofx");
        return services.messages.empty() ? std::string("no alert") : services.messages.back();
    });
    ::chmod(folder.Path("releve.ofx").c_str(), 0600);
    EXPECT_EQ(unreadable, "Erreur : -54, Le fichier « releve.ofx » n'a pas été importé : Vous n'avez pas "
                          "l'autorisation d'accéder au fichier «\u00A0releve.ofx\u00A0»\u00A0!");

    services.ExpectAlert("Erreur : 11, Le fichier « absent.ofx » n'a pas été importé : Le fichier "
                         "«\u00A0absent.ofx\u00A0» est introuvable\u00A0!");
    EXPECT_FALSE(ImportFile("absent.ofx"));
    EXPECT_EQ(module->GetAllLines().GetCount(), 0u);
}

TEST_F(StatementImportModuleTest, WaitingFilesImportedInOrderThenTheBalanceFile)
{
    folder.Write(downloads + "/Relevé principal 1.ofx", OFXBankSGML("\r\n"));
    folder.Write(downloads + "/Relevé principal 2.qif", "!Type:Bank\r\nD19/03/2024\r\nT-3,00\r\nPBOULANGERIE\r\n^\r\n");
    folder.Write(downloads + "/relevé PRINCIPAL 3.ofx", OneTransaction("20240325", "-7.00", "PEAGE"));
    folder.Write(downloads + "/Relevé principal 4.qif", "!Type:Bank\nDabc\nT-1\nPX\n^\n");
    folder.Write(downloads + "/Autre.ofx", OneTransaction("20240326", "-1.00", "AUTRE"));
    folder.Write(downloads + "/Solde.txt", "15/03/24\t999,99\r");
    services.ExpectAlert("la date « abc » de sa transaction n° 1 (« X ») n'est pas une date du calendrier.");
    services.ExpectAlert("(Relevé en erreur 1.qif)");
    Open();
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"CB CARREFOUR 14/03", "CHEQUE", "VIR SALAIRE MARS",
                                                     "BOULANGERIE", "PEAGE"}));
    EXPECT_EQ(FolderEntries(folder.Path(downloads)), (std::vector<std::string>{"Autre.ofx", "Relevé en erreur 1.qif"}));
    EXPECT_DOUBLE_EQ(Prefs().solde, 999.99);
    EXPECT_EQ(Prefs().date, CPMakeDate(15, 3, 2024));
    // In the account's file already, with the filter date of the statements imported.
    ZEBCompteInternetPrefs stored;
    ASSERT_TRUE(account->GetPreferencesSet()->SafeRead(kComptePrefInternet, &stored, sizeof stored));
    EXPECT_DOUBLE_EQ(stored.solde, 999.99);
    // Not past the end the statements say they run to (<DTEND> 20/03), their PEAGE of the
    // 25th outside it.
    EXPECT_EQ(stored.importDate, CPMakeDate(20, 3, 2024));
}

// Statements named by another system (not UTF-8) are read under the name they stand
// for, Windows-1252 or else Mac Roman, and imported; one whose name cannot be given is
// told once and imported when it can be.
TEST_F(StatementImportModuleTest, WaitingFilesNamedByAnotherSystemAreImported)
{
    auto qif = [](const char* date, const char* label) {
        return std::string("!Type:Bank\r\nD") + date + "\r\nT-3,00\r\nP" + label + "\r\n^\r\n";
    };
    std::filesystem::create_directories(folder.Path(downloads));
    auto raw = [this](const std::string& name, const std::string& bytes) {
        std::ofstream(folder.Path(downloads) + "/" + name, std::ios::binary) << bytes;
    };
    raw("Relev\xE9 principal 1.qif", qif("19/03/2024", "WINDOWS"));
    folder.Write(downloads + "/Relevé principal 2.qif", qif("20/03/2024", "UTF8"));
    raw("Relev\xE9 principal 2.qif", qif("22/03/2024", "DOUBLE"));
    raw("Relev\x8E principal 3 \x90.qif", qif("21/03/2024", "MAC"));
    services.ExpectAlert("Le relevé « Relevé principal 2.qif » du dossier des relevés ne peut pas être importé");
    Open();
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"WINDOWS", "UTF8", "MAC"}));
    EXPECT_EQ(FolderEntries(folder.Path(downloads)), std::vector<std::string>{"Relev\xE9 principal 2.qif"});

    // Its name free again, the last one goes in, without a word.
    module->CloseModule();
    delete module;
    module = nullptr;
    Open();
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"WINDOWS", "UTF8", "MAC", "DOUBLE"}));
    EXPECT_TRUE(FolderEntries(folder.Path(downloads)).empty());
}

// A statement cut inside a record, a header followed by bytes that are no text or by
// nothing, whole records holding a NUL byte (QIF or a bank layout alike): refused whole
// with the file named and why; no line, no filter date, no balance.
TEST_F(StatementImportModuleTest, ACutOrEmptyStatementIsRefusedWholeNamingTheFile)
{
    const std::string dateOpTitles = FiftyDateOp().substr(0, FiftyDateOp().find("\r\n") + 2);
    const std::pair<std::string, std::string> files[] = {
        {"tronque.qif", CutInside(FiftyQIF(), "D26/1/2024", 6)},
        {"tronque.csv", CutInside(FiftyDateOp(), "CUT 24;", 16)},
        {"binaire.qif", "!Type:Bank\r\n" + kBinary},
        {"binaire.csv", dateOpTitles + kBinary},
        {"entete.qif", "!Type:Bank\r\n"},
        {"nul.qif", WithNulInside(FiftyQIF(), "CUT 24", 4)},
        {"nul.csv", WithNulInside(FiftyDateOp(), "CUT 24;", 4)},
    };
    const char* const reasons[] = {"son relevé QIF est incomplet", "son relevé est incomplet",
                                   "son contenu n'est pas du texte", "son contenu n'est pas du texte",
                                   "son en-tête QIF n'est suivi d'aucune opération lisible",
                                   "son contenu n'est pas du texte : il contient des octets nuls.",
                                   "son contenu n'est pas du texte : il contient des octets nuls."};
    SetPrefs([](ZEBCompteInternetPrefs& p) {
        p.solde = 321;
        p.askImportSolde = 1;
    });
    Open();
    for (size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(files[i].first);
        folder.Write(files[i].first, files[i].second);
        services.ExpectAlert("Le fichier « " + files[i].first + " » n'a pas été importé : " + reasons[i]);
        EXPECT_FALSE(ImportFile(files[i].first, true));
        services.VerifyAllConsumed();
        EXPECT_EQ(module->GetAllLines().GetCount(), 0u);
        EXPECT_EQ(folder.Read(store), "");
        EXPECT_EQ(Prefs().importDate, 0u);
        EXPECT_DOUBLE_EQ(Prefs().solde, 321);
    }
    // The whole files go in, all fifty lines of each.
    folder.Write("entier.qif", FiftyQIF());
    services.ExpectAskText("Veuillez entrer le solde lu sur Internet :", "", false);
    EXPECT_TRUE(ImportFile("entier.qif", true));
    EXPECT_EQ(module->GetAllLines().GetCount(), 50u);
    module->ResetFilterDate();
    folder.Write("entier.csv", FiftyDateOp().substr(0, FiftyDateOp().size() - 2));   // no last line end
    EXPECT_TRUE(ImportFile("entier.csv", true));
    EXPECT_EQ(module->GetAllLines().GetCount(), 100u);
    EXPECT_DOUBLE_EQ(Prefs().solde, 951);
}

// The same card statement as QIF and as OFX gives the same card lines.
TEST_F(StatementImportModuleTest, ACardStatementInQIFGivesTheCardLinesItsOFXFormGives)
{
    AddModes();
    Open();
    folder.Write("carte.ofx", OFXCard());
    EXPECT_TRUE(ImportFile("carte.ofx"));
    const std::string fromOFX = folder.Read(store);
    ASSERT_NE(fromOFX, "");
    module->CloseModule();
    delete module;
    module = nullptr;
    folder.Write(store, "");
    Open();
    folder.Write("carte.qif", "!Account\r\nN4970111122223333\r\nTCCard\r\n^\r\n!Type:CCard\r\n"
                              "D10/03/2024\r\nT-29.99\r\nPAMAZON EU\r\nMMARKETPLACE\r\n^\r\n"
                              "D12/03/2024\r\nT-45.00\r\nPSNCF\r\n^\r\n");
    EXPECT_TRUE(ImportFile("carte.qif"));
    EXPECT_EQ(folder.Read(store), fromOFX);
    EXPECT_EQ(Prefs().importDate, 0u);
    // Card lines wait for the card outstanding mode: the main statement shows none.
    EXPECT_TRUE(Displayed().empty());
    EXPECT_EQ(module->GetAllLines().GetCount(), 2u);
}

// A name UTF-8 but for some bytes: only those are read as another system's, so the name
// keeps its "Relevé principal " and the statement is imported.
TEST_F(StatementImportModuleTest, AWaitingFileNamedInUTF8ButForTwoBytesIsImported)
{
    std::filesystem::create_directories(folder.Path(downloads));
    std::ofstream(folder.Path(downloads) + "/Relev\xC3\xA9 principal 2 \xff\xfe.qif", std::ios::binary)
        << "!Type:Bank\r\nD19/03/2024\r\nT-3,00\r\nPMIXTE\r\n^\r\n";
    Open();
    EXPECT_EQ(Displayed(), std::vector<std::string>{"MIXTE"});
    EXPECT_TRUE(FolderEntries(folder.Path(downloads)).empty());
}

TEST_F(StatementImportModuleTest, BalanceAskedUntilItConverts)
{
    SetPrefs([](ZEBCompteInternetPrefs& p) {
        p.askImportSolde = 1;
        p.solde = 10;
    });
    Open();
    folder.Write("frais.ofx", OFXNoBalance());
    services.ExpectAskText("Veuillez entrer le solde lu sur Internet :", "abc");
    services.ExpectAskText("Veuillez entrer le solde lu sur Internet :", "1 234,56");
    EXPECT_TRUE(ImportFile("frais.ofx", true));
    EXPECT_EQ(services.beeps, 1);
    EXPECT_DOUBLE_EQ(Prefs().solde, 1234.56);
    EXPECT_EQ(Prefs().date, CPGetCurrentDate());

    // Cancel leaves it.
    services.ExpectAskText("Veuillez entrer le solde", "", false);
    module->AskBankBalance();
    EXPECT_DOUBLE_EQ(Prefs().solde, 1234.56);
}

TEST_F(StatementImportModuleTest, ANewCardStatementReplacesTheFormerCardLines)
{
    AddModes();
    Open();
    ASSERT_TRUE(module->BeginCardOutstanding());
    using namespace ofxfixtures;
    auto card = [](std::vector<Transaction> transactions) {
        return SGML({BankStatement("00012345678", transactions, "", false)}, "\r\n");
    };
    folder.Write("a.ofx", card({{"DEBIT", "20240310", "-10.00", "CB X", "", ""},
                                {"DEBIT", "20240311", "-20.00", "CB Y", "", ""}}));
    folder.Write("b.ofx", card({{"DEBIT", "20240311", "-20.00", "CB Y", "", ""},
                                {"DEBIT", "20240312", "-30.00", "CB Z", "", ""}}));
    EXPECT_TRUE(ImportFile("a.ofx"));
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"CB X", "CB Y"}));
    EXPECT_TRUE(ImportFile("a.ofx"));   // the same statement again adds nothing
    EXPECT_EQ(module->GetAllLines().GetCount(), 2u);

    // CB Y, reconciled in card mode, comes again: it stays once, still taken in card.
    ZEBInternetDataItem line;
    ASSERT_TRUE(module->GetDisplayedLine(2, line));
    module->TakeLine(line);
    EXPECT_TRUE(ImportFile("b.ofx"));
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"CB Z"}));
    module->EndCardMode();
    module->CloseModule();
    EXPECT_EQ(folder.Read(store), "ECCB\t11/03/24\tCB Y\t-20,00\t[4970 1111]\t\r"
                                  "ECCB\t12/03/24\tCB Z\t-30,00\t4970 1111\t\r");
}

// The lines an import leaves in memory are those the store reads back, whatever the
// store held and whatever the statement: held lines, taken lines, texts with markers,
// tabs and cheque numbers, card statements that replace the former card lines.
TEST_F(StatementImportModuleTest, TheLinesAfterAnImportAreThoseTheStoreReadsBack)
{
    AddModes();
    Open();
    auto whole = [](const ZEBInternetLines& lines) {
        std::vector<std::string> out;
        for (UInt32 i = 1; i <= lines.GetCount(); ++i) {
            const ZEBInternetDataItem l = lines.GetItem(i);
            out.push_back(std::to_string(l.taken) + std::to_string(l.takenInCard) + std::to_string(l.notToReconcile) +
                          std::to_string(l.markedAdded) + " @" + std::to_string(l.position) + " " +
                          std::to_string(l.kind) + " " + std::to_string(l.date) + " " + std::to_string(l.amount) +
                          " " + Text(l.number) + "|" + Text(l.label) + "|" + Text(l.note));
        }
        return out;
    };
    auto readBack = [&](const char* what) {
        SCOPED_TRACE(what);
        const std::vector<std::string> all = whole(module->GetAllLines()), shown = whole(module->GetDisplayedLines());
        EXPECT_FALSE(all.empty());
        module->ReadLineStoreFile(StoreSpec());
        module->RebuildDisplayedLines();
        EXPECT_EQ(whole(module->GetAllLines()), all);
        EXPECT_EQ(whole(module->GetDisplayedLines()), shown);
    };
    using namespace ofxfixtures;
    const std::vector<Transaction> first = {{"DEBIT", "20240310", "-10.00", "(CB SHOP)", "", ""},
                                            {"CHECK", "20240301", "-50.00", "CHQ", "REMISE 1234567", ""},
                                            {"CREDIT", "20240305", "1200.00", "VIR SALAIRE", "ACME", ""},
                                            {"DEBIT", "20240305", "-0.30", "FRAIS", "", "7654321"}};
    folder.Write("a.ofx", SGML({BankStatement("00012345678", first, "100.00", false)}, "\r\n"));
    ASSERT_TRUE(ImportFile("a.ofx"));
    readBack("a first statement");

    ZEBInternetDataItem line;
    ASSERT_TRUE(module->GetDisplayedLine(1, line));
    module->TakeLine(line);
    module->ResetFilterDate();
    std::vector<Transaction> again = first;
    again.push_back({"DEBIT", "20240312", "-8.00", "{BOULANGERIE}", "", ""});
    again.push_back({"DEBIT", "20240302", "-8.00", "PHARMACIE", "", ""});
    folder.Write("b.ofx", SGML({BankStatement("00012345678", again, "90.00", false)}, "\r\n"));
    services.ExpectAlert("2 écritures du relevé « b.ofx », de même date");
    ASSERT_TRUE(ImportFile("b.ofx"));
    readBack("the statement again, a line taken, two lines new");

    folder.Write("c.qif", "!Type:Bank\r\nD14/03/2024\r\nT-3,00\r\nPMIXTE\tTAB\r\nMNOTE 7654321\r\n^\r\n"
                          "D13/03/2024\r\nT1 000,00\r\nP(REMISE)\r\n^\r\n");
    ASSERT_TRUE(ImportFile("c.qif"));
    readBack("a QIF statement");

    ASSERT_TRUE(module->BeginCardOutstanding());
    auto card = [](std::vector<Transaction> transactions) {
        return SGML({BankStatement("00012345678", transactions, "", false)}, "\r\n");
    };
    folder.Write("d.ofx", card({{"DEBIT", "20240310", "-10.00", "CB X", "", ""},
                                {"DEBIT", "20240311", "-20.00", "CB Y", "", ""}}));
    ASSERT_TRUE(ImportFile("d.ofx"));
    readBack("a card statement");
    folder.Write("e.ofx", card({{"DEBIT", "20240311", "-20.00", "CB Y", "", ""},
                                {"DEBIT", "20240312", "-30.00", "CB Z", "", ""}}));
    ASSERT_TRUE(ImportFile("e.ofx"));
    readBack("a card statement replacing the former");
}

TEST_F(StatementImportModuleTest, TheCurrentCardsFilesAreImportedWhenTheCardOutstandingBegins)
{
    AddModes();
    folder.Write(downloads + "/Relevé carte Visa1.ofx", OneTransaction("20240310", "-9.90", "CB CINEMA"));
    folder.Write(downloads + "/Relevé carte Carte Auchan1.ofx", OneTransaction("20240311", "-5.00", "CB AUCHAN"));
    Open();
    EXPECT_EQ(module->GetAllLines().GetCount(), 0u);   // card files wait for the card mode
    ASSERT_TRUE(module->BeginCardOutstanding());
    EXPECT_EQ(Displayed(), std::vector<std::string>{"CB CINEMA"});
    EXPECT_EQ(FolderEntries(folder.Path(downloads)), std::vector<std::string>{"Relevé carte Carte Auchan1.ofx"});
}

TEST_F(StatementImportModuleTest, AFileChosenInThePanelIsImported)
{
    Open();
    folder.Write("choisi.ofx", OFXBankSGML("\r\n"));
    services.ExpectOpenFile(folder.Path("choisi.ofx"));
    module->ImportChosenFile();
    EXPECT_EQ(module->GetAllLines().GetCount(), 3u);
    // The panel offers the statements' own kinds, QIF first.
    EXPECT_EQ(services.lastPanel.types, (std::vector<OSType>{'QIF ', 'OFX ', 'CSV ', 'TEXT'}));
    services.ExpectOpenFile("", false);   // cancelled: nothing
    module->ImportChosenFile();
    EXPECT_EQ(module->GetAllLines().GetCount(), 3u);
}

TEST_F(StatementImportModuleTest, TheAssistantsFileIsReadAsTheSettingsSay)
{
    Open();
    folder.Write("releve.qif", "D03/04/2024\nT-1\nPA\n^\n");   // no header: the QIF fallback
    module->ReadStatement(CPFileSpec());   // no file: nothing
    EXPECT_EQ(module->GetAllLines().GetCount(), 0u);
    ZEBComptePointagePrefs settings;
    account->GetInternetSettings(settings);
    settings.type = 2;   // QIF read month first
    account->SetInternetSettings(settings);
    module->ReadStatement(folder.Spec("releve.qif"));
    ASSERT_EQ(module->GetAllLines().GetCount(), 1u);
    EXPECT_EQ(module->GetAllLines().GetItem(1).date, CPMakeDate(4, 3, 2024));
}

// After a file that gives no balance the question starts empty, whatever file gave the
// balance held; OK on the empty entry leaves the balance as Cancel does.
TEST_F(StatementImportModuleTest, TheBalanceQuestionAfterAQIFStartsEmptyAndAnEmptyAnswerLeavesIt)
{
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.askImportSolde = 1; });
    Open();
    folder.Write("releve.ofx", OFXBankSGML("\r\n"));
    EXPECT_TRUE(ImportFile("releve.ofx", true));
    EXPECT_DOUBLE_EQ(Prefs().solde, 2345.67);
    folder.Write("releve.qif", "!Type:Bank\r\nD19/03/2024\r\nT-3,00\r\nPBOULANGERIE\r\n^\r\n");
    services.ExpectAskText("Veuillez entrer le solde lu sur Internet :", "");
    EXPECT_TRUE(ImportFile("releve.qif", true));
    EXPECT_EQ(services.lastAskTextStart, "");
    EXPECT_EQ(services.beeps, 0);
    EXPECT_DOUBLE_EQ(Prefs().solde, 2345.67);
    EXPECT_EQ(Displayed().back(), "BOULANGERIE");
    // Blanks are no answer either.
    services.ExpectAskText("Veuillez entrer le solde lu sur Internet :", "  ");
    module->AskBankBalance();
    EXPECT_EQ(services.beeps, 0);
    EXPECT_DOUBLE_EQ(Prefs().solde, 2345.67);
}

// A file of card statements alone says nothing of the bank account's balance: no
// question after it.
TEST_F(StatementImportModuleTest, ACardStatementAloneAsksNoBankBalance)
{
    AddModes();
    SetPrefs([](ZEBCompteInternetPrefs& p) {
        p.askImportSolde = 1;
        p.solde = 10;
    });
    Open();
    folder.Write("carte.ofx", OFXCard());
    EXPECT_TRUE(ImportFile("carte.ofx", true));
    EXPECT_EQ(module->GetAllLines().GetCount(), 2u);
    EXPECT_DOUBLE_EQ(Prefs().solde, 10);
}

// The bank's error text is shown whole when the alert has room for it, else cut after a
// whole word with "…", the sentence ended.
TEST_F(StatementImportModuleTest, TheBanksErrorTextIsShownWholeOrCutAtAWord)
{
    const std::string message = "The server could not process the request because the customer has entered an "
                                "invalid identification number";
    Open();
    folder.Write("erreur.ofx", OFXStatementErrorSaying(message));
    services.ExpectAlert("Le fichier « erreur.ofx » n'a pas été importé : la banque a répondu par une erreur au lieu du "
                         "relevé (erreur 2000 : « " + message + " »).");
    EXPECT_FALSE(ImportFile("erreur.ofx"));
    // A longer text after a longer name: as many whole words as the alert holds.
    const std::string longer = message + " then try again later or call your branch";
    const std::string longName = "Relevé du compte courant de la famille téléchargé le vingt mars.ofx";
    folder.Write(longName, OFXStatementErrorSaying(longer));
    services.ExpectAlert("");
    EXPECT_FALSE(ImportFile(longName));
    const std::string shown = services.messages.back();
    EXPECT_LE(PString::FromUTF8(shown).GetLength(), 255);
    const std::string head = "Le fichier « " + longName + " » n'a pas été importé : la banque a répondu par une "
                             "erreur au lieu du relevé (erreur 2000 : « ";
    const std::string tail = "… »).";
    ASSERT_EQ(shown.substr(0, head.size()), head);
    ASSERT_EQ(shown.substr(shown.size() - tail.size()), tail);
    const std::string kept = shown.substr(head.size(), shown.size() - head.size() - tail.size());
    EXPECT_EQ(longer.substr(0, kept.size()), kept);
    EXPECT_EQ(longer.at(kept.size()), ' ') << "cut after a whole word: " << kept;
    EXPECT_GT(kept.size(), 60u);
}

// A statement in another currency than the account's is refused naming both, also when
// the account has no bank number to tell its statements.
TEST_F(StatementImportModuleTest, AStatementInAnotherCurrencyIsRefusedWithoutABankNumberToo)
{
    ZEBCompteBanqueInfos bank;
    account->GetBankRecord(bank);
    bank.numeroCompte[0] = 0;
    account->SetBankRecord(bank);
    Open();
    for (const char* currency : {"CAD", "USD"}) {
        const std::string name = std::string("releve-") + currency + ".ofx";
        folder.Write(name, OFXInCurrency(currency));
        services.ExpectAlert("Le fichier « " + name + " » n'a pas été importé : son relevé est en " + currency +
                             " (<CURDEF>) et ce compte en EUR : ses montants ne sont pas ceux de ce compte.");
        EXPECT_FALSE(ImportFile(name));
        EXPECT_EQ(module->GetAllLines().GetCount(), 0u);
    }
    folder.Write("releve.ofx", OFXInCurrency("EUR"));
    EXPECT_TRUE(ImportFile("releve.ofx"));
    EXPECT_EQ(module->GetAllLines().GetCount(), 3u);
}

} // namespace
