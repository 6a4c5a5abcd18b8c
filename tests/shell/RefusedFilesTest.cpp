// Files the running program refuses, offscreen, by every way in: the operations list's
// "Fichier › Importer…", the group's "Importer…", the new groups of the accounts import
// assistant, "Ouvrir un groupe de comptes…" and "Ouvrir un compte…", the preferences
// read at start. Each refusal names the file and says why in the program's French, and
// what is saved stays as it was. A UTF-16 tab text is read; a group text imported again
// asks before adding its accounts a second time; "Ajouter directement" is one change.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "cocoa/CocoaCommands.h"
#include "core/files/CPFileOperations.h"
#include "editors/ZEBEditorsInstall.h"
#include "exchange/CPImportDialog.h"
#include "modules/list/ZEBCompteList.h"
#include "shell/ZEBApplicationMain.h"
#include "shell/ZEBMainWindowCompteInternetDisplay.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "tests/shell/ShellTestSupport.h"

namespace fs = std::filesystem;

namespace {

// A file the import was found mishandling, as it was found.
std::string Regression(const std::string& name)
{
    std::ifstream in(std::string(ZEB_LIST_IMPORT_REGRESSIONS) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// UTF-8 text as UTF-16, low byte first, after its byte-order mark (a spreadsheet's
// "Unicode text"); every character here is below U+FFFF.
std::string UTF16(const std::string& utf8)
{
    std::string out = "\xFF\xFE";
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t u = c;
        size_t n = 1;
        if (c >= 0xE0) {
            u = (c & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F);
            n = 3;
        } else if (c >= 0xC0) {
            u = (c & 0x1F) << 6 | (utf8[i + 1] & 0x3F);
            n = 2;
        }
        out += char(u & 0xFF);
        out += char(u >> 8);
        i += n;
    }
    return out;
}

// "Le fichier « x » n'a pas été importé : " and why.
std::string NotImported(const std::string& file, const std::string& why)
{
    return "Le fichier « " + file + " » n'a pas été importé : " + why;
}

// "Le compte « x » est endommagé : <why> Il ne peut pas être ouvert. ..." as far as the
// backups' folder.
std::string DamagedAccount(const std::string& name, const std::string& why)
{
    return "Le compte \u00AB\u00A0" + name + "\u00A0\u00BB est endommagé : " + why +
           " Il ne peut pas être ouvert. Ses sauvegardes automatiques sont dans le dossier \u00AB\u00A0";
}

std::string Quoted(const std::string& name) { return "\u00AB\u00A0" + name + "\u00A0\u00BB"; }

// The visible files of a folder and of its subfolders (the home folder aside), each with
// its size and a hash of its bytes.
std::map<std::string, std::string> Files(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (auto e = fs::recursive_directory_iterator(folder); e != fs::recursive_directory_iterator(); ++e) {
        if (e->is_directory() && e->path().filename() == "home") {
            e.disable_recursion_pending();
            continue;
        }
        if (e->is_regular_file() && e->path().filename().string()[0] != '.') {
            std::ifstream in(e->path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files[fs::relative(e->path(), folder).string()] =
                std::to_string(bytes.str().size()) + ":" + std::to_string(std::hash<std::string>()(bytes.str()));
        }
    }
    return files;
}

// Closes (cancels) every dialog that shows while it lives, keeping their titles: a file
// refused shows none.
class DialogCatcher : public QObject {
public:
    QStringList shown;
    DialogCatcher()
    {
        mTimer.setInterval(20);
        QObject::connect(&mTimer, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible() || !w->isModal())
                    continue;
                shown << w->windowTitle();
                if (auto* dialog = qobject_cast<QDialog*>(w))
                    dialog->reject();
                else
                    w->close();
            }
        });
        mTimer.start();
    }

private:
    QTimer mTimer;
};

struct Figures {
    size_t operations = 0;
    double total = 0;
    SInt16 categories = 0;
    bool operator==(const Figures& o) const
    {
        return operations == o.operations && std::fabs(total - o.total) < 0.001 && categories == o.categories;
    }
};

class RefusedFiles : public ShellTest {
protected:
    ZEBCompte* account = nullptr;

    void SetUp() override
    {
        ZEBMainWindowCompteListDisplay::Register();
        ZEBMainWindowCompteInternetDisplay::Register();
        ZEBRegisterGroupPages();
        ZEBInstallEditors();
    }
    void TearDown() override
    {
        CPImportDialog::SetRunner(nullptr);
        ShellTest::TearDown();
        ZEBMainWindowCompteInternetDisplay::Unregister();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
    }
    // "Famille" with "Courant" of three operations, opened and shown, and "Source.zebcompte"
    // of fifty, closed, beside it.
    void StartOnCourant()
    {
        account = StartOnNewAccount();
        ASSERT_NE(account, nullptr);
        for (int i = 1; i <= 3; ++i)
            AddOperation(*account, "Courses " + std::to_string(i), -10.0 * i);
        ZEBCompte* source = nullptr;
        ASSERT_TRUE(app->CreateAccountFile(Spec("Source.zebcompte"), false, false, source));
        for (int i = 1; i <= 50; ++i)
            AddOperation(*source, "Virement " + std::to_string(i), 10.0 * i + 0.5);
        app->CloseAccount(source);
        ASSERT_TRUE(ShowMainWindow());
        QApplication::setActiveWindow(NativeOf(Window()));
        QApplication::processEvents();
    }
    static void AddOperation(ZEBCompte& to, const std::string& label, double amount)
    {
        Operation op;
        Operation::Init(op);
        PString::FromUTF8(label).CopyTo(op.libelle);
        op.montant = amount;
        op.date = CPMakeDate(SInt16(1 + std::abs(int(amount)) % 28), 2, 2014);
        UInt32 id = 0;
        to.AddOperation(op, id);
    }
    Figures Now(ZEBCompte& of)
    {
        Figures figures;
        Operation op;
        UInt32 id = 0;
        for (bool more = of.FirstOperation(op, id); more; more = of.NextOperation(op, id)) {
            if (op.header.deleted)
                continue;
            ++figures.operations;
            figures.total += op.montant;
        }
        figures.categories = of.GetCategories()->Count();
        return figures;
    }
    // "Importer…" of the bar's "Fichier" on the page shown, the file picked in its panel,
    // then what the import says (queued by then); false when the item is missing or
    // disabled.
    bool Import(const std::string& file, const std::function<void()>& then = {})
    {
        return ChooseWithFile(QStringLiteral("Fichier"), QStringLiteral("Importer…"), file, then);
    }
    ZEBCompteList* List()
    {
        Window()->ShowPage(kZEBAccountListPage);
        QApplication::processEvents();
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
        return page ? page->GetList() : nullptr;
    }
    void ShowGroupPage()
    {
        ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
        QApplication::processEvents();
        ASSERT_NE(dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay()), nullptr);
    }
    // An account file of its own: the data of "Source.zebcompte", its side file as given
    // (none for an empty optional).
    void WriteAccount(const std::string& name, const std::string& data, const std::string* side)
    {
        folder.Write(name, data);
        if (side)
            folder.Write(name + kCPResourceSideSuffix, *side);
    }
    std::string SourceData() { return folder.Read("Source.zebcompte"); }
    std::string SourceSide() { return folder.Read("Source.zebcompte.rsrc"); }
};

} // namespace

// Every kind of bad file, through each way in that takes it: the alert names the file
// and says why, and neither the account, the group nor the folder beside it change.
TEST_F(RefusedFiles, EveryWayInNamesTheFileItRefusesAndWhyAndChangesNothing)
{
    StartOnCourant();
    const std::string data = SourceData(), side = SourceSide();
    const std::string cutSide = side.substr(0, side.size() / 2);
    fs::create_directories(folder.Path("import"));
    folder.Write("import/liste-coupe.txt", Regression("liste-coupe.txt"));
    folder.Write("import/liste-coupe.qif", Regression("liste-coupe.qif"));
    folder.Write("import/liste-binaire.txt", Regression("liste-binaire.txt"));
    folder.Write("import/vide.qif", "");
    folder.Write("import/vide.txt", "");
    folder.Write("import/vide.xmd", "");
    folder.Write("import/sans-entete.qif", "Relev\xC3\xA9 de janvier\r\nSolde : 120,00\r\n");
    folder.Write("import/entete-seule.qif", "!Type:Bank\r\n");
    WriteAccount("import/SansRessources.zebcompte", data, nullptr);
    WriteAccount("import/RessourcesCoupees.zebcompte", data, &cutSide);
    WriteAccount("import/Vide.zebcompte", "", &side);

    const std::string cutText = "son texte tabulé est incomplet : le fichier s'arrête au milieu de sa ligne 27.";
    const std::string cutQIF =
        "son relevé QIF est incomplet : le fichier s'arrête au milieu d'une opération, avant sa fin « ^ ».";
    const std::string binary = "son contenu n'est pas du texte : il contient des octets nuls.";
    const std::string empty = "il est vide.";
    const std::pair<const char*, std::string> listCases[] = {
        {"liste-coupe.txt", cutText},
        {"liste-coupe.qif", cutQIF},
        {"liste-binaire.txt", binary},
        {"vide.qif", empty},
        {"vide.txt", empty},
        {"vide.xmd", empty},
        {"sans-entete.qif", "son contenu n'est pas du QIF : il ne commence pas par une ligne « !Type: » et ses lignes "
                            "ne sont pas celles d'opérations QIF."},
        {"entete-seule.qif", "son en-tête QIF n'est suivi d'aucune opération lisible."},
        {"SansRessources.zebcompte",
         "son fichier de ressources " + Quoted("SansRessources.zebcompte.rsrc") + " est introuvable."},
        {"RessourcesCoupees.zebcompte",
         "son fichier de ressources " + Quoted("RessourcesCoupees.zebcompte.rsrc") + " est endommagé."},
        {"Vide.zebcompte", "son fichier " + Quoted("Vide.zebcompte") + " est vide."},
    };
    const Figures before = Now(*account);
    const auto files = Files(folder.Path(""));
    DialogCatcher dialogs;
    ZEBCompteList* list = List();
    ASSERT_NE(list, nullptr);
    for (const auto& [name, why] : listCases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Import(std::string("import/") + name,
                           [&, name = name, why = why] { services.ExpectAlert(NotImported(name, why)); }));
        EXPECT_TRUE(Now(*account) == before) << Now(*account).operations << " operations";
        EXPECT_FALSE(list->GetUndoHandler().CanUndo());
        EXPECT_EQ(Files(folder.Path("")), files);
    }

    // The group's import refuses them before it makes an account of them; a group's text
    // cut in half, before it takes anything of it.
    services.ExpectSaveFile(folder.Path("import/groupe.xmd"));
    ASSERT_TRUE(app->Group()->ExportXMD(true, false));
    const std::string groupText = folder.Read("import/groupe.xmd");
    folder.Write("import/groupe-coupe.xmd", groupText.substr(0, groupText.size() / 2));
    fs::remove(folder.Path("import/groupe.xmd"));
    const SInt16 accounts = app->Group()->CountAccounts();
    const SInt16 categories = app->Group()->GetCategories()->Count();
    struct GroupCase {
        const char* file;
        std::string why;
        bool asked;   // the QIF question comes first
    };
    const GroupCase groupCases[] = {
        {"liste-coupe.txt", cutText, false}, {"liste-binaire.txt", binary, false}, {"vide.txt", empty, false},
        {"liste-coupe.qif", cutQIF, true},   {"vide.xmd", empty, false},      {"image.png", "", false},
        {"groupe-coupe.xmd", "son groupe XMD est incomplet : le fichier s'arrête avant « </GROUPE> ».", false},
    };
    folder.Write("import/image.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    for (const GroupCase& c : groupCases) {
        SCOPED_TRACE(c.file);
        ShowGroupPage();
        const auto shown = Files(folder.Path(""));
        ASSERT_TRUE(Import(std::string("import/") + c.file, [&] {
            if (c.asked) {
                services.ExpectAsk("Créer un nouveau compte et importer le fichier QIF ?", true);
                services.ExpectAsk("Le dossier contient d'autres fichiers QIF", false);
            }
            services.ExpectAlert(c.why.empty() ? "Impossible d'importer ce fichier ! Le fichier « image.png » n'est "
                                                 "ni un texte XMD, ni un fichier QIF, ni un texte tabulé."
                                               : NotImported(c.file, c.why));
        }));
        EXPECT_EQ(app->Group()->CountAccounts(), accounts);
        EXPECT_EQ(app->Group()->GetCategories()->Count(), categories);
        EXPECT_EQ(Files(folder.Path("")), shown);
    }

    // The accounts import assistant's new groups: none is made.
    services.ExpectAlert(NotImported("vide.xmd", empty));
    EXPECT_FALSE(app->NewGroupFromXMD(Spec("import/vide.xmd"), Spec("Nouveau")));
    fs::create_directories(folder.Path("banque"));
    // A folder of QIF files makes the accounts of the files it can read; of none, no group.
    folder.Write("banque/liste-coupe.qif", Regression("liste-coupe.qif"));
    folder.Write("banque/vide.qif", "");
    services.ExpectAlert(NotImported("liste-coupe.qif", cutQIF));
    services.ExpectAlert(NotImported("vide.qif", empty));
    EXPECT_FALSE(app->NewGroupFromQIFFolder(Spec("banque/vide.qif"), Spec("Maison")));
    EXPECT_FALSE(fs::exists(folder.Path("Nouveau")));
    EXPECT_FALSE(fs::exists(folder.Path("Maison")));
    ASSERT_NE(app->Group(), nullptr);
    EXPECT_TRUE(app->Group()->IsFile(Spec("Famille.zebgroupe"))) << "the group stays the open one";
    EXPECT_TRUE(Now(*account) == before);
    EXPECT_EQ(dialogs.shown, QStringList{}) << "a refused file shows no dialog";
}

// A group or an account whose files do not read is refused at its opening, named, with
// why and where its automatic backups are; a damaged account asks, naming it, before
// it is repaired. The files stay as they are.
TEST_F(RefusedFiles, ADamagedGroupOrAccountIsNamedWithWhyWhenOpened)
{
    StartOnCourant();
    const std::string data = SourceData(), side = SourceSide();
    fs::create_directories(folder.Path("autres"));
    const std::string group = folder.Read("Famille.zebgroupe"), groupSide = folder.Read("Famille.zebgroupe.rsrc");
    folder.Write("autres/Coupe.zebgroupe", group.substr(0, 400));
    folder.Write("autres/Coupe.zebgroupe.rsrc", groupSide);
    WriteAccount("autres/Vide.zebcompte", "", &side);
    WriteAccount("autres/EnteteCoupee.zebcompte", data.substr(0, 300), &side);
    WriteAccount("autres/SansRessources.zebcompte", data, nullptr);
    std::string damaged = data;
    for (size_t i = 512 + 256; i < 512 + 2 * 256; ++i)
        damaged[i] = char(0xEE);
    WriteAccount("autres/Abime.zebcompte", damaged, &side);
    folder.Write("autres/notes.txt", "Courses du samedi\n");
    const auto files = Files(folder.Path("autres"));
    const std::string backups = folder.Path("home/Sauvegardes");

    ASSERT_TRUE(ChooseWithFile(QStringLiteral("Fichier"), QStringLiteral("Ouvrir un groupe de comptes"),
                               "autres/Coupe.zebgroupe", [&] {
                                   services.ExpectAlert("Le groupe de comptes " + Quoted("Coupe") +
                                                        " est endommagé : il ne peut pas être ouvert. Ses sauvegardes "
                                                        "automatiques sont dans le dossier " +
                                                        Quoted(backups) + ".");
                               }));
    EXPECT_TRUE(app->Group()->IsFile(Spec("Famille.zebgroupe"))) << "the group stays the open one";
    folder.Write("autres/notes.txt", "Courses du samedi\n");
    ASSERT_TRUE(ChooseWithFile(QStringLiteral("Fichier"), QStringLiteral("Ouvrir un groupe de comptes"),
                               "autres/notes.txt", [&] {
                                   services.ExpectAlert("Le fichier " + Quoted("notes.txt") +
                                                        " n'est ni un groupe de comptes ni un compte : il ne peut pas "
                                                        "être ouvert.");
                               }));
    EXPECT_TRUE(app->Group()->IsFile(Spec("Famille.zebgroupe")));

    const std::pair<const char*, std::string> accountCases[] = {
        {"Vide", "son fichier " + Quoted("Vide.zebcompte") + " est vide."},
        {"EnteteCoupee", "son fichier " + Quoted("EnteteCoupee.zebcompte") + " s'arrête au milieu de son en-tête."},
        {"SansRessources",
         "son fichier de ressources " + Quoted("SansRessources.zebcompte.rsrc") + " est introuvable."},
    };
    const UInt32 open = app->CountOpenAccounts();
    for (const auto& [name, why] : accountCases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ChooseWithFile(QStringLiteral("Fichier"), QStringLiteral("Ouvrir un compte"),
                                   std::string("autres/") + name + ".zebcompte", [&, name = name, why = why] {
                                       services.ExpectAlert(DamagedAccount(name, why) + backups + "\u00A0\u00BB.");
                                   }));
        EXPECT_EQ(app->CountOpenAccounts(), open);
    }
    ASSERT_TRUE(ChooseWithFile(QStringLiteral("Fichier"), QStringLiteral("Ouvrir un compte"),
                               "autres/Abime.zebcompte", [&] {
                                   services.ExpectAsk("Le compte " + Quoted("Abime") + " est endommagé, le réparer ?",
                                                      false);
                               }));
    EXPECT_EQ(app->CountOpenAccounts(), open);
    EXPECT_EQ(Files(folder.Path("autres")), files) << "a refused file is left as it is";
}

// The application preferences: a file of bytes that read as no preference, or of 5 MB,
// is kept aside whole as the program starts, the user told where; the program starts,
// and its next setting writes a new file.
TEST_F(RefusedFiles, DamagedPreferencesAreKeptAsideAndTheUserTold)
{
    std::string garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += char((i * 37 + 11) & 0xFF);
    const std::pair<std::string, std::string> cases[] = {
        {garbage, "sa ligne 1 ne se lit pas comme une préférence."},
        {std::string(5u << 20, 'x'), "il pèse 5 Mo, bien plus que des préférences."},
    };
    for (const auto& [bytes, why] : cases) {
        SCOPED_TRACE(why);
        fs::create_directories(fs::path(PreferencesPath()).parent_path());
        fs::remove(PreferencesPath() + " (endommagé)");
        folder.Write("home/.config/zebmoney/preferences", bytes);
        services.ExpectAlert("Le fichier des préférences " + Quoted(PreferencesPath()) + " est endommagé : " + why +
                             " Il est gardé sous le nom " + Quoted("preferences (endommagé)") +
                             " et des préférences neuves le remplacent.");
        Start();
        services.VerifyAllConsumed();
        ASSERT_NE(Window(), nullptr) << "the program starts";
        EXPECT_EQ(folder.Read("home/.config/zebmoney/preferences (endommagé)"), bytes);
        app->GetPreferences()->SetLong(PString("ZEBEssai"), 7);
        EXPECT_NE(folder.Read("home/.config/zebmoney/preferences").find("ZEBEssai"), std::string::npos);
        EXPECT_EQ(folder.Read("home/.config/zebmoney/preferences (endommagé)"), bytes);
        app.reset();
        fs::remove(PreferencesPath());
    }
}

// A tab text in UTF-16, as a spreadsheet saves "Unicode text", imports as the same text
// in UTF-8 does, its accents whole.
TEST_F(RefusedFiles, AUTF16TabTextImportsAsItsUTF8Form)
{
    StartOnCourant();
    folder.Write("unicode.txt", UTF16("Date\tLibellé\tMontant\r\n05/03/2026\tCafé crème\t-2,50\r\n"
                                      "06/03/2026\tÉpicerie\t-12,00\r\n"));
    bool clicked = false;
    std::function<void(int)> whenShown = [&](int tries) {
        QTimer::singleShot(10, [&, tries] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == "Import")
                    for (QPushButton* b : w->findChildren<QPushButton*>())
                        if (CocoaFromControlText(b->text()) == "Importer") {
                            clicked = true;
                            w->grab().save("/tmp/zeb_utf16_import.png");
                            QTest::mouseClick(b, Qt::LeftButton);
                            return;
                        }
            if (tries > 0)
                whenShown(tries - 1);
        });
    };
    ZEBCompteList* list = List();
    ASSERT_NE(list, nullptr);
    whenShown(300);
    ASSERT_TRUE(Import("unicode.txt"));
    EXPECT_TRUE(clicked);
    std::vector<std::string> labels;
    Operation op;
    UInt32 id = 0;
    for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
        if (!op.header.deleted && PString(op.libelle).ToUTF8().rfind("Courses", 0) != 0)
            labels.push_back(PString(op.libelle).ToUTF8() + " " + std::to_string(int(std::lround(op.montant * 100))));
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"Café crème -250", "Épicerie -1200"}));
}

// A group's text of two accounts imported on the group's page a second time asks, as the
// operations list's import asks of operations already held, before adding them again.
TEST_F(RefusedFiles, AGroupTextImportedAgainAsksBeforeAddingItsAccountsAgain)
{
    StartOnCourant();
    fs::create_directories(folder.Path("autre"));
    MakeGroup("autre/Autre.zebgroupe", {"autre/Compte1.zebcompte", "autre/Compte2.zebcompte"});
    services.ExpectSaveFile(folder.Path("Autre.xmd"));
    ASSERT_TRUE(app->Group()->ExportXMD(true, false));
    ASSERT_TRUE(app->OpenGroupFile(Spec("Famille.zebgroupe")));
    ShowGroupPage();
    ASSERT_TRUE(Import("Autre.xmd", [&] { services.ExpectAlert("Import du groupe de comptes terminé."); }));
    ASSERT_EQ(app->Group()->CountAccounts(), 3);
    const auto files = Files(folder.Path(""));

    ShowGroupPage();
    ASSERT_TRUE(Import("Autre.xmd", [&] {
        services.ExpectAsk("Les 2 comptes du fichier « Autre.xmd » sont déjà dans le groupe, sous le même nom. Les "
                           "ajouter à nouveau ?",
                           false);
    }));
    EXPECT_EQ(app->Group()->CountAccounts(), 3);
    EXPECT_FALSE(fs::exists(folder.Path("Compte1.zebcompte 2")));

    // Told to, it adds them again under names of their own.
    ShowGroupPage();
    ASSERT_TRUE(Import("Autre.xmd", [&] {
        services.ExpectAsk("Les 2 comptes du fichier « Autre.xmd » sont déjà dans le groupe", true);
        services.ExpectAlert("Import du groupe de comptes terminé.");
    }));
    EXPECT_EQ(app->Group()->CountAccounts(), 5);
    EXPECT_TRUE(fs::exists(folder.Path("Compte1.zebcompte 2")));
}

// "Ajouter directement" of thirty bank lines on the statement page: thirty operations,
// no line left to deal with, and one undo takes them all back, the lines with them.
TEST_F(RefusedFiles, LinesAddedDirectlyAreOneChange)
{
    services.SetNow(2024, 2, 20);
    StartOnCourant();
    ZEBCompteInternetPrefs prefs;
    account->GetInternetPrefs(prefs);
    prefs.askImportSolde = 0;
    account->SetInternetPrefs(prefs);
    std::string qif = "!Type:Bank\r\n";
    for (int i = 1; i <= 30; ++i)
        qif += "D" + std::to_string(i) + "/01/2024\r\nT-" + std::to_string(i) + ".00\r\nPLIGNE " + std::to_string(i) +
               "\r\n^\r\n";
    folder.Write("releve.qif", qif);
    Window()->ShowPage(kZEBAccountInternetPage);
    QApplication::processEvents();
    auto* page = dynamic_cast<ZEBMainWindowCompteInternetDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ChooseWithFile(QStringLiteral("Internet"), QStringLiteral("Lecture du relevé Internet"), "releve.qif"));
    ASSERT_EQ(page->GetDisplayedLines().GetCount(), 30u);
    const size_t before = Now(*account).operations;
    std::vector<UInt32> all;
    for (UInt32 i = 1; i <= 30; ++i)
        all.push_back(i);
    page->SelectLines(all);
    ASSERT_TRUE(CocoaCommands::Run(3407, Window()->GetWindow()));
    EXPECT_EQ(Now(*account).operations, before + 30);
    EXPECT_EQ(page->GetDisplayedLines().GetCount(), 0u);
    QTest::qWait(50);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_lines_added_directly.png"));
    ASSERT_TRUE(CocoaCommands::Run(kCPUndoCommand, Window()->GetWindow()));
    EXPECT_EQ(Now(*account).operations, before);
    EXPECT_EQ(page->GetDisplayedLines().GetCount(), 30u);
}
