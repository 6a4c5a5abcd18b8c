#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QThread>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "assistants/ZEBNewCompteAssistantForm.h"
#include "assistants/ZEBNewGroupAssistantForm.h"
#include "assistants/ZEBSynchroiOSAssistantForm.h"
#include "assistants/ZEBUserNewComptesAssistantForm.h"
#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/views/CocoaHierarchicViewController.h"
#include "cocoa/CocoaModalStack.h"
#include "cocoa/CocoaServices.h"
#include "core/CPAlerts.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/files/CPResourceManager.h"
#include "core/files/CPFileSync.h"
#include "core/text/CPNumberText.h"
#include "shell/ZEBApplicationMain.h"
#include "shell/ZEBMainWindowCompteFiltresDisplay.h"
#include "shell/ZEBMainWindowComptePortefeuilleDisplay.h"
#include "shell/ZEBMainWindowCompteTresoDisplay.h"
#include "shell/ZEBMainWindowGroupeBudgetDisplay.h"
#include "shell/ZEBMainWindowGroupeFiltresDisplay.h"
#include "shell/ZEBMainWindowPages.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/sync/PhoneUploadMaker.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "ui/controls/CPButton.h"
#include "ui/views/CPSplitView.h"
#include "ui/CPCommandRoute.h"
#include "ui/CPWindow.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace {
std::vector<std::string> MenuTitles(QWidget* native)
{
    std::vector<std::string> titles;
    auto* main = qobject_cast<QMainWindow*>(native);
    if (!main)
        return titles;
    for (QAction* action : main->menuBar()->actions())
        if (action->isVisible())
            titles.push_back(CocoaFromControlText(action->text()).toStdString());
    return titles;
}
} // namespace

// The real start-up path: the application menu and "Fichier", "Édition", one main
// window on its home page; quitting deletes every window and document.
TEST_F(ShellTest, MainStartsOnTheHomePageAndQuitsClean)
{
    std::filesystem::create_directories(folder.Path("home/.config"));
    QPointer<QWidget> native;
    bool sawHome = false;
    std::vector<std::string> menus;
    std::string title;
    ZEBApplicationOptions options;
    options.preferencesPath = PreferencesPath();
    options.started = [&](ZEBCocoaApplication& application) {
        ASSERT_EQ(application.CountMainWindows(), 1u);
        ZEBMainWindow* window = application.GetMainWindow(1);
        native = NativeOf(window);
        sawHome = dynamic_cast<ZEBMainWindowHomeDisplay*>(window->GetCurrentDisplay()) != nullptr;
        PString t;
        window->GetWindow()->GetTitle(t);
        title = t.ToUTF8();
        QTimer::singleShot(0, [&] {
            menus = MenuTitles(native);
            CocoaCommands::Run(kZEBQuitCommand);   // "Quitter ZEB Money"
        });
    };
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safety.start(10000);
    // A page registered before the start stays; the start's own pages leave with it.
    constexpr SInt32 kOwnPage = 31999;
    ZEBPageFactory::Register(kZEBGroupKind, kOwnPage, [](const ZEBPageRequest&) { return nullptr; });
    bool budgetWhileRunning = false;
    const auto started = options.started;
    options.started = [&](ZEBCocoaApplication& application) {
        budgetWhileRunning = ZEBPageFactory::Has(kZEBGroupKind, kZEBGroupBudgetPage);
        started(application);
    };
    EXPECT_EQ(ZEBApplicationMain(options), 0);
    EXPECT_TRUE(budgetWhileRunning);
    for (auto [kind, page] : {std::pair{kZEBGroupKind, kZEBGroupBudgetPage}, {kZEBGroupKind, kZEBGroupPortefeuillePage},
                              {kZEBGroupKind, kZEBGroupFiltresPage}, {kZEBAccountKind, kZEBAccountTresorPage},
                              {kZEBAccountKind, kZEBAccountFiltresPage}, {kZEBGroupKind, kZEBGroupAccountsPage}})
        EXPECT_FALSE(ZEBPageFactory::Has(kind, page)) << page;
    EXPECT_TRUE(ZEBPageFactory::Has(kZEBGroupKind, kOwnPage));
    ZEBPageFactory::Unregister(kZEBGroupKind, kOwnPage);
    EXPECT_TRUE(sawHome);
    EXPECT_EQ(title, "ZEB Money");
    ASSERT_EQ(menus.size(), 3u) << testing::PrintToString(menus);
    EXPECT_EQ(menus[0], "Fichier");
    EXPECT_EQ(menus[1], "\u00C9dition");
    EXPECT_EQ(menus[2], "ZEB Money");
    EXPECT_TRUE(native.isNull());
    EXPECT_EQ(ZEBContainer::GetCurrent(), nullptr);
    EXPECT_EQ(ZEBCocoaApplication::Get(), nullptr);
}

// On a French desktop the C library's locale writes a comma: while the program runs,
// the standard library reads and writes numbers with the point, and the program's own
// texts are French.
TEST_F(ShellTest, MainKeepsThePointOfTheStandardLibraryOnAFrenchDesktop)
{
    std::filesystem::create_directories(folder.Path("locales"));
    EnvScope locales("LOCPATH", folder.Path("locales"));
    const std::string command = "localedef -i fr_FR -f UTF-8 '" + folder.Path("locales/fr_FR.UTF-8") + "' >/dev/null 2>&1";
    ASSERT_GE(std::system(command.c_str()), 0);
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"), nullptr) << "localedef could not make fr_FR.UTF-8";
    double read = 0;
    std::string written, shown;
    ZEBApplicationOptions options;
    options.preferencesPath = PreferencesPath();
    options.started = [&](ZEBCocoaApplication&) {
        read = std::strtod("2.5", nullptr);
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", 2.5);
        written = text;
        shown = CPNumberToString(2, true, 1234.5).ToUTF8();
        QTimer::singleShot(0, [] { CocoaCommands::Run(kZEBQuitCommand); });
    };
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safety.start(10000);
    EXPECT_EQ(ZEBApplicationMain(options), 0);
    const std::string after = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(read, 2.5);
    EXPECT_EQ(written, "2.5");
    EXPECT_EQ(shown, "1 234,50");
    EXPECT_EQ(after, "fr_FR.UTF-8");   // given back as it was found
}

// On the real services: a question waits in its message box when the user quits; it
// ends as cancelled and the program still closes everything.
TEST_F(ShellTest, MainQuitsWhileAQuestionWaits)
{
    bool answered = true;
    bool returned = false;
    ZEBApplicationOptions options;
    options.preferencesPath = PreferencesPath();
    options.started = [&](ZEBCocoaApplication& application) {
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(50, [&] { application.Quit(); });
            answered = CPConfirm(PString::FromUTF8("Supprimer le compte ?"));
            returned = true;
        });
    };
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safety.start(10000);
    EXPECT_EQ(ZEBApplicationMain(options), 0);
    EXPECT_TRUE(returned);
    EXPECT_FALSE(answered);
    EXPECT_EQ(ZEBCocoaApplication::Get(), nullptr);
}

TEST_F(ShellTest, OpeningAGroupThenAnAccountShowsThemInTheTreeAndThePage)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret.zebcompte"});
    ZEBMainWindow* window = Window();
    EXPECT_EQ(window->GetSelectedDocument(), kZEBGroupDocument);
    EXPECT_EQ(TreeIds(window), (std::vector<SInt32>{kZEBHomeDocument, kZEBGroupDocument, 1001, 1002}));
    EXPECT_EQ(Title(window), "ZEB Money - Famille");

    // Through the file, as the open command and the command line do.
    ASSERT_TRUE(app->OpenDocument(Spec("Livret.zebcompte")));
    EXPECT_EQ(app->CountOpenAccounts(), 1u);
    EXPECT_EQ(window->GetSelectedDocument(), 1002);
    auto* page = dynamic_cast<ZEBMainWindowDocumentDisplay*>(window->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDocument(), window->GetAccountOf(1002));
    EXPECT_EQ(Title(window), "ZEB Money - " + page->GetName().ToUTF8());
    EXPECT_FALSE(page->GetName().IsEmpty());

    // Through the tree: a closed account of the group opens.
    ASSERT_TRUE(window->GetDocumentsView()->SelectByID(1001));
    EXPECT_EQ(window->GetSelectedDocument(), 1001);
    EXPECT_EQ(app->CountOpenAccounts(), 2u);
    EXPECT_NE(window->GetAccountOf(1001), nullptr);
}

TEST_F(ShellTest, AnAccountOutsideTheGroupIsListedAmongTheOthers)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBCompte* stray = nullptr;
    ASSERT_TRUE(app->CreateAccountFile(Spec("Ailleurs.zebcompte"), false, false, stray));
    ZEBMainWindow* window = Window();
    EXPECT_EQ(TreeIds(window),
              (std::vector<SInt32>{kZEBHomeDocument, kZEBGroupDocument, 1001, kZEBFirstOtherAccount, 2001}));
    ASSERT_TRUE(window->SelectDocument(2001));
    EXPECT_EQ(window->GetCurrentDisplay()->GetDocument(), stray);
    // Closed, it leaves the tree and the window goes home.
    app->CloseAccount(stray);
    EXPECT_EQ(TreeIds(window), (std::vector<SInt32>{kZEBHomeDocument, kZEBGroupDocument, 1001}));
    EXPECT_EQ(window->GetSelectedDocument(), kZEBHomeDocument);
}

TEST_F(ShellTest, OpeningASecondGroupClosesTheFirstBeforeItOpens)
{
    Start();
    MakeGroup("Un/Famille.zebgroupe", {"Un/Courant.zebcompte"});
    ASSERT_TRUE(app->OpenDocument(Spec("Un/Courant.zebcompte")));
    MakeGroup("Deux/Travail.zebgroupe", {});
    ContLog log;
    app->AttachListener(&log);
    // Back to the first one: the second closes first.
    ASSERT_TRUE(app->OpenDocument(Spec("Un/Famille.zebgroupe")));
    auto at = [&](SInt32 code) { return std::find(log.codes.begin(), log.codes.end(), code) - log.codes.begin(); };
    ASSERT_NE(at(2), std::ptrdiff_t(log.codes.size()));
    EXPECT_LT(at(4), at(2));
    EXPECT_LT(at(2), at(3));
    EXPECT_LT(at(3), at(1));
    EXPECT_TRUE(app->Group()->IsFile(Spec("Un/Famille.zebgroupe")));
    EXPECT_EQ(app->CountOpenAccounts(), 0u);   // the first group's account was closed with it
    EXPECT_FALSE(CPFileStream(Spec("Deux/Travail.zebgroupe")).IsBusy());
    EXPECT_EQ(Window()->GetSelectedDocument(), kZEBGroupDocument);
    CPListener::DetachFromBroadcaster(app.get(), &log);
}

TEST_F(ShellTest, AFileOfNeitherKindIsRefusedWithAnAlert)
{
    Start();
    folder.Write("notes.txt", "Courses du samedi\n");
    services.ExpectAlert("ni un groupe de comptes ni un compte");
    EXPECT_FALSE(app->OpenDocument(Spec("notes.txt")));
    EXPECT_EQ(app->Group(), nullptr);
    EXPECT_EQ(app->CountOpenAccounts(), 0u);
    EXPECT_EQ(app->GetPreferences()->CountRecentDocuments(), 0u);

    services.ExpectAlert("Impossible de trouver le fichier absent.zebgroupe");
    EXPECT_FALSE(app->OpenDocument(Spec("absent.zebgroupe")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("absent.zebgroupe")));
}

TEST_F(ShellTest, OpeningAnAccountWithoutAGroupIsRefused)
{
    Start();
    // An account file made under a group that is closed again.
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    app->CloseGroup();
    const size_t files = CPListFolderEntries(folder.Spec(), false, false).size();
    const std::string refusal =
        "Vous devez ouvrir ou cr\u00E9er un groupe de comptes avant d'ouvrir ou de cr\u00E9er un compte !";
    services.ExpectAlert(refusal);
    EXPECT_FALSE(app->OpenDocument(Spec("Courant.zebcompte")));
    // The menu commands: no panel is shown, nothing is created.
    services.ExpectAlert(refusal).ExpectAlert(refusal);
    EXPECT_TRUE(CPCommandRoute(nullptr, Window()->GetWindow()).Run(kZEBOpenAccountCommand));
    EXPECT_TRUE(CPCommandRoute(nullptr, Window()->GetWindow()).Run(kZEBNewAccountCommand));
    EXPECT_EQ(app->CountOpenAccounts(), 0u);
    EXPECT_EQ(CPListFolderEntries(folder.Spec(), false, false).size(), files);
}

TEST_F(ShellTest, AnAccountAnotherProgramHoldsIsRefused)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    CPFileStream holder(Spec("Courant.zebcompte"));
    holder.Open(fsRdWrPerm);
    services.ExpectAlert("d\u00E9j\u00E0 ouvert par une autre application");
    EXPECT_FALSE(app->OpenDocument(Spec("Courant.zebcompte")));
    EXPECT_EQ(app->CountOpenAccounts(), 0u);
}

TEST_F(ShellTest, ANewGroupOffersThePhonesUploads)
{
    const std::string groupes = folder.Path("home/Dropbox/ZEB Money/Synchro/Groupes");
    ASSERT_TRUE(MakePhoneUpload(groupes, "Famille-ABCDE", "iPhone de Paul"));
    ASSERT_TRUE(MakePhoneUpload(groupes, "Vacances-FGHIJ", "iPad de Marie"));
    Start();
    // "Non": the new-group assistant as always.
    services.ExpectSaveFile(folder.Path("Maison"));
    services.ExpectAsk("Voulez-vous synchroniser ce groupe de comptes avec ZEB Money ?", false);
    ASSERT_TRUE(CPCommandRoute(nullptr, Window()->GetWindow()).Run(kZEBNewGroupCommand));
    services.VerifyAllConsumed();
    ASSERT_NE(CPWindow::GetModalHead(), nullptr);
    auto* groupAssistant = dynamic_cast<ZEBNewGroupAssistantForm*>(CPWindow::GetModalHead()->GetOwner());
    ASSERT_NE(groupAssistant, nullptr);
    services.ExpectAsk("Souhaitez-vous créer un premier compte maintenant ?", false);
    groupAssistant->RunCommand(kCPAssistantQuitItem);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(CPWindow::GetModalHead(), nullptr);

    // "Oui": the synchronisation assistant on the uploads.
    services.ExpectSaveFile(folder.Path("Vacances"));
    services.ExpectAsk("Voulez-vous synchroniser ce groupe de comptes avec ZEB Money ?", true);
    ASSERT_TRUE(CPCommandRoute(nullptr, Window()->GetWindow()).Run(kZEBNewGroupCommand));
    services.VerifyAllConsumed();
    ASSERT_NE(CPWindow::GetModalHead(), nullptr);
    auto* sync = dynamic_cast<ZEBSynchroiOSAssistantForm*>(CPWindow::GetModalHead()->GetOwner());
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->GetCurrentPanelNumber(), 5);
    EXPECT_TRUE(app->Group()->IsFile(Spec("Vacances/Vacances.zebgroupe")));
    sync->RunCommand(kCPAssistantQuitItem);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(groupes + "/Vacances-FGHIJ/Upload"));
}

TEST_F(ShellTest, TheNewAndOpenCommandsGoThroughThePanels)
{
    Start();
    services.ExpectSaveFile(folder.Path("Maison"));
    ASSERT_TRUE(CPCommandRoute(nullptr, Window()->GetWindow()).Run(kZEBNewGroupCommand));
    ASSERT_NE(app->Group(), nullptr);
    // The group in its new folder, then the new-group assistant; quitting it offers a
    // first account.
    EXPECT_TRUE(app->Group()->IsFile(Spec("Maison/Maison.zebgroupe")));
    ASSERT_NE(CPWindow::GetModalHead(), nullptr);
    auto* groupAssistant = dynamic_cast<ZEBNewGroupAssistantForm*>(CPWindow::GetModalHead()->GetOwner());
    ASSERT_NE(groupAssistant, nullptr);
    services.ExpectAsk("Souhaitez-vous créer un premier compte maintenant ?", false);
    groupAssistant->RunCommand(kCPAssistantQuitItem);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    // "Nouveau compte…": the assistant; an empty account named "Banque" beside the group.
    NewEmptyAccount("Banque", [&] { EXPECT_EQ(app->CountOpenAccounts(), 0u); });   // nothing before the last "Suite"
    EXPECT_TRUE(CPFileExists(Spec("Maison/Banque.zebcompte")));
    EXPECT_EQ(app->CountOpenAccounts(), 1u);
    EXPECT_EQ(app->Group()->GetAccounts().CountAccounts(), 1);
    EXPECT_EQ(Window()->GetSelectedDocument(), 1001);
    app->CloseGroup();
    services.ExpectOpenFile(folder.Path("Maison/Maison.zebgroupe"));
    ASSERT_TRUE(CPCommandRoute(nullptr, Window()->GetWindow()).Run(kZEBOpenGroupCommand));
    EXPECT_EQ(TreeIds(Window()), (std::vector<SInt32>{kZEBHomeDocument, kZEBGroupDocument, 1001}));
}

// "Nouveau groupe…" and "Nouveau compte…" with an empty account, then the group closed:
// each document's write flushes each of its files once and its folder once. The group:
// its data file, its resource file (its records and orders) and the preferences naming
// it once; the account, made whole aside: its files as made and as closed there, then
// put in place, and the group's resource file listing it; the close: the group's once
// for the window's layout (the account, unchanged since it was put in place, writes
// nothing).
TEST_F(ShellTest, ANewGroupAndAccountFlushEachFileOncePerStep)
{
    Start();
    auto cost = [last = CPGetFileSyncCounts()]() mutable {
        const CPFileSyncCounts now = CPGetFileSyncCounts();
        const std::pair<uint64_t, uint64_t> step{now.flushes - last.flushes, now.renames - last.renames};
        last = now;
        return step;
    };
    cost();
    services.ExpectSaveFile(folder.Path("Maison"));
    ASSERT_TRUE(CPCommandRoute(nullptr, Window()->GetWindow()).Run(kZEBNewGroupCommand));
    auto* groupAssistant = dynamic_cast<ZEBNewGroupAssistantForm*>(CPWindow::GetModalHead()->GetOwner());
    ASSERT_NE(groupAssistant, nullptr);
    services.ExpectAsk("Souhaitez-vous créer un premier compte maintenant ?", false);
    groupAssistant->RunCommand(kCPAssistantQuitItem);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Data file; resource file and folder; preferences and their folder; the group being
    // made aside: its folder's two files and the folder flushed, the folder renamed into
    // place and the place's folder flushed.
    EXPECT_EQ(cost(), (std::pair<uint64_t, uint64_t>{1 + 2 + 2 + 3 + 1, 3 + 1}));

    NewEmptyAccount("Banque");
    ASSERT_EQ(app->Group()->GetAccounts().CountAccounts(), 1);
    // In the hidden folder: the resource file made (renamed in, as the data file) and the
    // folder; at its close there, the data file (through each of its two descriptors),
    // the resource file and the folder; the folder's publication record and the folder.
    // Then the place's folder once both are moved in (two renames), and the group's
    // resource file and its folder.
    EXPECT_EQ(cost(), (std::pair<uint64_t, uint64_t>{2 + 4 + 2 + 1 + 2, 2 + 2 + 1}));

    app->CloseGroup();
    // The group's resource file and folder.
    EXPECT_EQ(cost(), (std::pair<uint64_t, uint64_t>{2, 1}));
    // Opened and closed again unchanged, nothing is written.
    ASSERT_TRUE(app->OpenGroupFile(Spec("Maison/Maison.zebgroupe")));
    ASSERT_NE(app->Group()->OpenAccount(1), nullptr);
    app->CloseGroup();
    EXPECT_EQ(cost(), (std::pair<uint64_t, uint64_t>{0, 0}));
}

// On the platform's panels: "Nouveau groupe de comptes…" opens in the documents folder
// of the user's folders file, and, for a user who has no documents folder yet, in the
// home folder above it; never in the folder the program was started from.
TEST_F(ShellTest, TheNewGroupPanelOpensInTheDocumentsFolderOrAboveIt)
{
    CocoaServices qt;
    CPServicesScope scope(&qt);
    Start();
    std::filesystem::create_directories(folder.Path("home/.config"));
    std::filesystem::create_directories(folder.Path("home/Mes documents"));
    auto shownIn = [&] {
        QString directory, name;
        auto poll = std::make_shared<std::function<void()>>();
        std::weak_ptr<std::function<void()>> weak = poll;
        *poll = [&, weak] {
            auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (panel && panel->isVisible()) {
                directory = panel->directory().absolutePath();
                name = panel->findChild<QLineEdit*>("fileNameEdit")->text();
                panel->reject();
                return;
            }
            if (auto again = weak.lock())
                QTimer::singleShot(10, [again] { (*again)(); });
        };
        QTimer::singleShot(0, [poll] { (*poll)(); });
        CPCommandRoute(nullptr, Window()->GetWindow()).Run(kZEBNewGroupCommand);
        EXPECT_EQ(name, QString::fromUtf8("Mes comptes.zebgroupe"));
        return directory.toStdString();
    };
    {
        std::ofstream(folder.Path("home/.config/user-dirs.dirs")) << "XDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"\n";
        EXPECT_EQ(shownIn(), folder.Path("home/Mes documents"));
    }
    std::filesystem::remove(folder.Path("home/.config/user-dirs.dirs"));
    std::filesystem::remove_all(folder.Path("home/Documents"));
    EXPECT_EQ(shownIn(), folder.Path("home"));
    EXPECT_EQ(app->Group(), nullptr);
}

// The automatic backup of "Famille étienne": its day folder and its group copy keep the
// whole file name with its extension, and "Ouvrir un groupe de comptes…" lists the copy
// through its filter and opens it; the account's statements folder is named whole too.
TEST_F(ShellTest, TheAutomaticBackupKeepsWholeNamesAndOpensFromTheOpenPanel)
{
    Start();
    MakeGroup("Famille étienne.zebgroupe", {"Compte chèque.zebcompte"});
    ZEBUserBackupPrefs prefs;
    app->Group()->GetBackupPrefs(prefs);
    prefs.enabled = 1;
    prefs.nextDate = CPMakeDate(1, 1, 2020);
    prefs.delay = 7;
    app->Group()->SetBackupPrefs(prefs);
    app->CloseGroup();
    ASSERT_TRUE(app->OpenGroupFile(Spec("Famille étienne.zebgroupe")));
    const CPDate today = CPGetCurrentDate();
    char day[32];
    std::snprintf(day, sizeof day, "%04u-%02u-%02u", unsigned(CPGetYear(today)), unsigned(CPGetMonth(today)),
                  unsigned(CPGetDay(today)));
    const std::string name = std::string(day) + " Famille étienne.zebgroupe";
    const std::string dayFolder = folder.Path("home/Sauvegardes/" + name);
    const std::string copy = dayFolder + "/" + name;
    ASSERT_TRUE(std::filesystem::is_regular_file(copy));
    EXPECT_TRUE(std::filesystem::is_regular_file(dayFolder + "/Compte chèque.zebcompte"));
    {
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(app->OpenAccountFile(Spec("Compte chèque.zebcompte"), account));
        CPFileSpec statements;
        ASSERT_TRUE(account->GetStatementsFolder(statements, true));
        EXPECT_EQ(StringWithFileSpec(statements), folder.Path("Compte chèque.zebcompte (Relevés)/Relevés PDF"));
        app->CloseAccount(account);
    }

    CocoaServices qt;
    CPServicesScope scope(&qt);
    QStringList filters;
    bool listed = false;
    auto poll = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> weak = poll;
    *poll = [&, weak] {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!panel || !panel->isVisible()) {
            if (auto again = weak.lock())
                QTimer::singleShot(10, [again] { (*again)(); });
            return;
        }
        filters = panel->nameFilters();
        panel->setDirectory(QString::fromStdString(dayFolder));
        // What the panel lists of the day folder, through its filter.
        auto* model = panel->findChild<QFileSystemModel*>();
        for (int wait = 0; model && wait < 300 && !listed; ++wait) {
            QApplication::processEvents();
            const QModelIndex in = model->index(QString::fromStdString(dayFolder));
            for (int row = 0; row < model->rowCount(in); ++row)
                listed = listed || model->fileName(model->index(row, 0, in)) == QString::fromStdString(name);
            QThread::msleep(10);
        }
        // Chosen as the user types its name in the folder shown.
        panel->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(name));
        static_cast<QDialog*>(panel)->accept();
        // A name the panel does not take leaves it open: closed, nothing opened.
        QTimer::singleShot(500, [shown = QPointer<QFileDialog>(panel)] {
            if (shown && shown->isVisible())
                shown->reject();
        });
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
    CPCommandRoute(nullptr, Window()->GetWindow()).Run(kZEBOpenGroupCommand);
    EXPECT_TRUE(filters.join(u' ').contains(QStringLiteral("*.zebgroupe"))) << filters.join(u' ').toStdString();
    EXPECT_TRUE(listed);
    ASSERT_NE(app->Group(), nullptr);
    EXPECT_TRUE(app->Group()->IsFile(CPFileSpecFromString(copy)));
    EXPECT_EQ(app->Group()->CountAccounts(), 1);
}

TEST_F(ShellTest, RecentGroupsAreOfferedAndAMissingOneIsDropped)
{
    Start();
    MakeGroup("Famille.zebgroupe", {});
    MakeGroup("Travail.zebgroupe", {});
    app->CloseGroup();
    ZEBGlobalPreferences& prefs = *app->GetPreferences();
    ASSERT_EQ(prefs.CountRecentDocuments(), 2u);
    CPFileSpec first{};
    ASSERT_TRUE(prefs.GetRecentDocument(0, first));
    EXPECT_TRUE(CPEqualFileSpecs(first, Spec("Travail.zebgroupe")));

    // The home page lists them and opens nothing by itself.
    Window()->SelectDocument(kZEBHomeDocument, true);
    auto* home = dynamic_cast<ZEBMainWindowHomeDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->GetRecentButtons().size(), 2u);
    EXPECT_EQ(app->Group(), nullptr);

    // A click on the second one opens it.
    home->GetRecentButtons()[1]->Click();
    ASSERT_NE(app->Group(), nullptr);
    EXPECT_TRUE(app->Group()->IsFile(Spec("Famille.zebgroupe")));
    app->CloseGroup();

    // Gone from disk: an alert, the entry dropped, nothing opened.
    ASSERT_TRUE(CPDeleteFile(Spec("Travail.zebgroupe")));
    ASSERT_EQ(prefs.CountRecentDocuments(), 2u);   // Famille moved to the front
    CPFileSpec now{};
    EXPECT_FALSE(prefs.GetRecentDocument(1, now));
    services.ExpectAlert("Travail.zebgroupe");
    EXPECT_FALSE(app->RunCommand(kZEBFirstRecentCommand + 1));
    EXPECT_EQ(prefs.CountRecentDocuments(), 1u);
    EXPECT_EQ(app->Group(), nullptr);
    bool enabled = true, marked = false;
    EXPECT_TRUE(app->GetCommandState(kZEBFirstRecentCommand + 1, enabled, marked));
    EXPECT_FALSE(enabled);
}

// Two recent groups of one name are told apart by their folder.
TEST_F(ShellTest, RecentGroupsOfOneNameShowTheirFolder)
{
    Start();
    std::filesystem::create_directories(folder.Path("Maison"));
    std::filesystem::create_directories(folder.Path("Bureau"));
    MakeGroup("Maison/Famille.zebgroupe", {});
    MakeGroup("Bureau/Famille.zebgroupe", {});
    MakeGroup("Travail.zebgroupe", {});
    app->CloseGroup();
    Window()->SelectDocument(kZEBHomeDocument, true);
    auto* home = dynamic_cast<ZEBMainWindowHomeDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(home, nullptr);
    std::vector<std::string> titles;
    for (const auto& button : home->GetRecentButtons()) {
        Str255 title = {};
        button->GetText(title);
        titles.push_back(PString(title).ToUTF8());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Travail", "Famille (Bureau)", "Famille (Maison)"}));
}

// The references are relative to the home folder: a group that moved with it is found.
TEST_F(ShellTest, ARecentGroupThatMovedWithTheHomeFolderIsFound)
{
    Start();
    MakeGroup("home/Documents/Famille.zebgroupe", {});
    app->CloseGroup();
    app.reset();
    std::filesystem::rename(folder.Path("home"), folder.Path("home2"));
    EnvScope movedHome("HOME", folder.Path("home2"));
    ZEBGlobalPreferences prefs(folder.Path("home2/.config/zebmoney/preferences"));
    ASSERT_EQ(prefs.CountRecentDocuments(), 1u);
    CPFileSpec found{};
    ASSERT_TRUE(prefs.GetRecentDocument(0, found));
    EXPECT_TRUE(CPEqualFileSpecs(found, Spec("home2/Documents/Famille.zebgroupe")));
    CPFileSpec last{};
    ASSERT_TRUE(prefs.GetLastGroup(last));
    EXPECT_TRUE(CPEqualFileSpecs(last, Spec("home2/Documents/Famille.zebgroupe")));
}

// A document shown in two windows is one document: closing a window closes nothing.
TEST_F(ShellTest, ClosingOneOfTwoWindowsKeepsTheirDocument)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBMainWindow* second = app->NewMainWindow();
    ASSERT_TRUE(Window(1)->SelectDocument(1001));
    ASSERT_TRUE(second->SelectDocument(1001));
    ZEBCompte* account = Window(1)->GetAccountOf(1001);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(second->GetAccountOf(1001), account);
    EXPECT_EQ(Title(second).rfind("ZEB Money 2 - ", 0), 0u);
    delete Window(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(app->CountMainWindows(), 1u);
    EXPECT_EQ(app->CountOpenAccounts(), 1u);
    EXPECT_EQ(second->GetCurrentDisplay()->GetDocument(), account);
    EXPECT_EQ(Title(second).rfind("ZEB Money - ", 0), 0u);
}

TEST_F(ShellTest, BackAndForwardWalkTheHistory)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBMainWindow* window = Window();
    ASSERT_TRUE(window->SelectDocument(1001));
    bool enabled = false, marked = false;
    ASSERT_TRUE(window->GetCommandState(kZEBForwardCommand, enabled, marked));
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(window->RunCommand(kZEBBackCommand));
    EXPECT_EQ(window->GetSelectedDocument(), kZEBGroupDocument);
    ASSERT_TRUE(window->RunCommand(kZEBBackCommand));
    EXPECT_EQ(window->GetSelectedDocument(), kZEBHomeDocument);
    window->GetCommandState(kZEBBackCommand, enabled, marked);
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(window->RunCommand(kZEBForwardCommand));
    EXPECT_EQ(window->GetSelectedDocument(), kZEBGroupDocument);
    // A new choice drops what lay ahead.
    ASSERT_TRUE(window->RunCommand(kZEBHomeCommand));
    window->GetCommandState(kZEBForwardCommand, enabled, marked);
    EXPECT_FALSE(enabled);
    // Through the application, as 8300-8399 come back to the current window.
    ASSERT_TRUE(app->RunCommand(kZEBBackCommand));
    EXPECT_EQ(window->GetSelectedDocument(), kZEBGroupDocument);
}

TEST_F(ShellTest, TheGroupAssistantsOpenWithoutAGroup)
{
    Start();
    ASSERT_EQ(app->Group(), nullptr);
    CPCommandRoute route(nullptr, Window()->GetWindow());
    bool marked = false;
    for (const CPCommand command : {kZEBFirstAccountsCommand, kZEBImportAccountsCommand}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(route.IsEnabled(command, marked));
        ASSERT_TRUE(route.Run(command));
        ASSERT_NE(CPWindow::GetModalHead(), nullptr);
        CPAssistantForm* form = command == kZEBFirstAccountsCommand
                                    ? static_cast<CPAssistantForm*>(
                                          dynamic_cast<ZEBUserNewComptesAssistantForm*>(CPWindow::GetModalHead()->GetOwner()))
                                    : dynamic_cast<ZEBUserImportComptesAssistantForm*>(CPWindow::GetModalHead()->GetOwner());
        ASSERT_NE(form, nullptr);
        EXPECT_NE(form->GetCurrentPanel(), nullptr);
        form->RunCommand(kCPAssistantQuitItem);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    }
    EXPECT_EQ(app->Group(), nullptr);
}

TEST_F(ShellTest, CommandsTravelFromTheWindowToTheApplication)
{
    Start();
    CPCommandRoute route(nullptr, Window()->GetWindow());
    bool marked = false;
    EXPECT_TRUE(route.IsEnabled(kZEBOpenGroupCommand, marked));
    EXPECT_TRUE(route.IsEnabled(kZEBNewGroupCommand, marked));
    EXPECT_TRUE(route.IsEnabled(kZEBPreferencesCommand, marked));
    EXPECT_FALSE(route.IsEnabled(kZEBBackCommand, marked));   // nothing behind yet
    EXPECT_FALSE(route.IsEnabled(kZEBHomeCommand, marked));   // already home
    // A disabled command does not run; it beeps.
    const int beeps = services.beeps;
    EXPECT_FALSE(route.Run(kZEBBackCommand));
    EXPECT_EQ(services.beeps, beeps + 1);
    // The menus validate through the same road.
    EXPECT_TRUE(CocoaCommands::Validate(kZEBOpenGroupCommand, marked, Window()->GetWindow()));
    EXPECT_TRUE(CocoaCommands::Validate(kZEBPreferencesCommand, marked, Window()->GetWindow()));
}

// Quitting while a dialog waits ends the wait as cancelled, then closes everything;
// no file stays locked.
TEST_F(ShellTest, QuittingWhileADialogWaitsCancelsItAndClosesEverything)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ASSERT_TRUE(app->OpenDocument(Spec("Courant.zebcompte")));
    QPointer<QWidget> native = NativeOf(Window());
    QTimer::singleShot(0, [&] { app->Quit(); });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { CocoaModalStack::StopInnermost(99); });
    safety.start(5000);
    const int code = CocoaModalStack::Run();   // the waiting dialog
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(app->IsQuitting());
    // The rest completes once the wait has returned.
    for (int i = 0; i < 20 && !app->HasQuit(); ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(app->HasQuit());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(native.isNull());
    EXPECT_EQ(app->CountMainWindows(), 0u);
    EXPECT_EQ(app->CountOpenAccounts(), 0u);
    EXPECT_EQ(app->Group(), nullptr);
    EXPECT_EQ(app->GetPreferences(), nullptr);
    EXPECT_FALSE(CPFileStream(Spec("Courant.zebcompte")).IsBusy());
    EXPECT_FALSE(CPFileStream(Spec("Famille.zebgroupe")).IsBusy());
    // Quitting outside the application's loop leaves no stop behind: a later wait runs
    // until it is ended (it used to return at once, and dialog loops spun forever).
    QTimer::singleShot(20, [] { CocoaModalStack::StopInnermost(7); });
    EXPECT_EQ(CocoaModalStack::Run(), 7);
}

TEST_F(ShellTest, TheDocumentServices)
{
    Start();
    CPFileSpec remises{};
    ASSERT_TRUE(app->GetFolder(7, remises));
    EXPECT_EQ(CPFileSpecLastComponent(remises), "Remises");
    EXPECT_TRUE(std::filesystem::is_directory(StringWithFileSpec(remises)));
    EXPECT_FALSE(app->GetFolder(3, remises));

    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    std::filesystem::create_directories(folder.Path("Copies"));
    EXPECT_TRUE(app->CopyFileTo(Spec("Courant.zebcompte"), Spec("Copies"), PString("Copie.zebcompte")));
    EXPECT_TRUE(std::filesystem::exists(folder.Path("Copies/Copie.zebcompte")));
    EXPECT_FALSE(app->CopyFileTo(Spec("Courant.zebcompte"), Spec("Copies"), PString("Copie.zebcompte")));

    services.ExpectOpenFile(folder.Path("Copies/Copie.zebcompte"));
    CPFileSpec chosen{};
    ASSERT_TRUE(app->ChooseTemplate(9, chosen));
    EXPECT_EQ(services.lastPanel.prompt.ToUTF8(), "S\u00E9lectionnez un mod\u00E8le...");
    services.ExpectOpenFile("", false);
    EXPECT_FALSE(app->ChooseTemplate(9, chosen));

    ZEBCompte* account = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
    ZEBCompte* found = nullptr;
    EXPECT_TRUE(app->FindOpenAccountByFile(Spec("Courant.zebcompte"), found));
    EXPECT_EQ(found, account);

    PString address, body, key;
    EXPECT_FALSE(app->GetPhoneBalancesService(address, body, PString("K")));
    EXPECT_FALSE(app->CheckPhoneKey(PString("K")));
    EXPECT_FALSE(app->RequestPhoneBalancesKey(key));
    EXPECT_FALSE(app->ShowHelp(PString("")));
    EXPECT_FALSE(app->IsQuitting());
}

// A small-note window is known by its key and goes with its document.
TEST_F(ShellTest, SmallNoteWindowsCloseWithTheirDocument)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBCompte* account = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
    struct Note : CPWindowOwner {
        ZEBCocoaApplication& app;
        int& deleted;
        Note(ZEBCocoaApplication& a, int& d) : CPWindowOwner(nullptr), app(a), deleted(d) {}
        ~Note() override
        {
            app.ForgetSmallNote(this);
            ++deleted;
        }
    };
    int deleted = 0;
    auto* first = new Note(*app, deleted);
    auto* second = new Note(*app, deleted);
    auto* groupNote = new Note(*app, deleted);
    app->RegisterSmallNote({account, 'repo', 12, 0}, first);
    app->RegisterSmallNote({account, 'poss', 12, 3}, second);
    app->RegisterSmallNote({app->Group(), 'budg', 5, 0}, groupNote);
    EXPECT_EQ(app->FindSmallNote({account, 'poss', 12, 3}), second);
    app->CloseSmallNoteWindow(account, 'repo', 12, 0);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(app->FindSmallNote({account, 'repo', 12, 0}), nullptr);
    app->CloseAccount(account);   // its other note goes with it
    EXPECT_EQ(deleted, 2);
    app->CloseNoteWindow(app->Group(), 'budg', 5, 0);
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(app->CountSmallNotes(), 0u);
}

// The window as the user sees it: the tree on the left, the page on the right.
TEST_F(ShellTest, TheMainWindowDrawsItsTreeAndItsPage)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Compte courant.zebcompte", "Livret A.zebcompte"});
    ASSERT_TRUE(Window()->SelectDocument(1001));
    QWidget* native = NativeOf(Window());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    QImage image = native->grab().toImage();
    image.save("/tmp/zeb_shell_account.png");
    ASSERT_FALSE(image.isNull());
    // Non-uniform pixels in both halves.
    auto varied = [&](int left, int right) {
        QRgb first = image.pixel(left, image.height() / 2);
        int different = 0;
        for (int y = 60; y < image.height() - 20; y += 3)
            for (int x = left; x < right; x += 3)
                different += image.pixel(x, y) != first;
        return different;
    };
    EXPECT_GT(varied(5, ZEBMainWindow::kTreeWidth - 5), 20);
    EXPECT_GT(varied(ZEBMainWindow::kTreeWidth + 20, image.width() - 5), 20);

    Window()->SelectDocument(kZEBHomeDocument);
    QTest::qWait(20);
    native->grab().toImage().save("/tmp/zeb_shell_home.png");
}

// As the user works: a click on an account in the tree, the toolbar's "Précédent", and
// Ctrl+O, which asks for an account file once a group is open.
TEST_F(ShellTest, TheUserDrivesTheWindowWithTheMouseAndTheKeys)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBMainWindow* window = Window();
    QWidget* native = NativeOf(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
    auto& controller = *dynamic_cast<CocoaHierarchicViewController*>(window->GetDocumentsView()->GetHierarchicPeer());
    CocoaHierarchicOutlineView& outline = *controller.outlineView();
    SInt32 ref = 0;
    ASSERT_TRUE(window->GetDocumentsView()->FindByID(1001, ref, nullptr));
    QRect line = outline.visualRect(controller.model()->IndexOf(controller.tree().ItemForRef(ref)));
    QTest::mouseClick(outline.viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
    EXPECT_EQ(window->GetSelectedDocument(), 1001);
    EXPECT_EQ(app->CountOpenAccounts(), 1u);

    QToolButton* back = nullptr;
    for (QToolButton* button : native->findChildren<QToolButton*>())
        if (button->text() == QString::fromUtf8("Pr\u00E9c\u00E9dent"))
            back = button;
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(window->GetSelectedDocument(), kZEBGroupDocument);

    QApplication::setActiveWindow(native);
    ASSERT_TRUE(QTest::qWaitForWindowActive(native));
    services.ExpectOpenFile("", false);   // the user cancels the panel
    QTest::keyClick(native, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(services.Pending(), 0u);
    EXPECT_EQ(services.lastPanel.types, (std::vector<OSType>{'CPT3'}));
}

// The tree's divider is kept in the group: written when the window goes home, read
// when it shows the group again.
TEST_F(ShellTest, TheTreeDividerIsKeptInTheGroup)
{
    Start();
    MakeGroup("Famille.zebgroupe", {});
    CPSplitView* split = dynamic_cast<CPSplitView*>(Window()->GetWindow()->FindPane(1));
    ASSERT_NE(split, nullptr);
    split->SetDividerPosition(1, 300);
    ASSERT_TRUE(Window()->SelectDocument(kZEBHomeDocument));
    bool shown = false;
    SInt32 divider = 0;
    ASSERT_TRUE(app->Group()->GetModuleDisplayPrefs()->ReadPageDisplay(kModuleDisplayDocumentTree, shown, divider, false));
    EXPECT_TRUE(shown);
    EXPECT_EQ(divider, 300);
    app->CloseGroup();
    split->SetDividerPosition(1, 180);
    ASSERT_TRUE(app->OpenDocument(Spec("Famille.zebgroupe")));
    EXPECT_EQ(split->GetDividerPosition(1), 300);
}

// The last main window's frame comes back with the next start.
TEST_F(ShellTest, TheWindowOpensWhereTheLastOneWas)
{
    Start();
    Rect frame{100, 150, 100 + 500, 150 + 800};
    Window()->GetWindow()->SetFrame(frame);
    Rect placed = Window()->GetWindow()->GetFrame();
    app->Quit();
    app.reset();
    Start();
    Rect again = Window()->GetWindow()->GetFrame();
    EXPECT_EQ(again.top, placed.top);
    EXPECT_EQ(again.left, placed.left);
    EXPECT_EQ(again.bottom, placed.bottom);
    EXPECT_EQ(again.right, placed.right);
}
