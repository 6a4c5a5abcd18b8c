// What a new household meets on its first day, offscreen over real files: the save
// panels never take an open document's file, the menus reach printing and the export
// of the operations, and the items whose forms are missing are disabled.
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <tuple>
#include <set>
#include <sstream>

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/controls/CocoaMenuController.h"
#include "exchange/CPImExDlgStructure.h"
#include "modules/list/ZEBCompteListView.h"
#include "ui/lists/CPColumnChoosers.h"
#include "core/files/CPFilePanels.h"
#include "modules/accounts/ZEBUserComptesListView.h"
#include "graphics/CPQtPrintInfo.h"
#include "modules/list/ZEBCompteList.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowCompteNotesDisplay.h"
#include "shell/ZEBMainWindowCompteRelevesPage.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "ui/CPPrintableWindowOwner.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "tests/shell/ShellTestSupport.h"
#include "assistants/ZEBAssistantsInstall.h"
#include "preferences/ZEBPreferencesInstall.h"

namespace {

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class FirstDay : public ShellTest {
protected:
    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowCompteListDisplay::Register();
        ZEBMainWindowCompteNotesDisplay::Register();
        ZEBRegisterCompteRelevesPage();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountNotesPage);
        ZEBUnregisterCompteRelevesPage();
    }

    QMainWindow* Native() { return qobject_cast<QMainWindow*>(NativeOf(Window())); }
    void Show()
    {
        Native()->resize(960, 600);
        Window()->GetWindow()->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Native()));
        QApplication::setActiveWindow(Native());
        QCoreApplication::processEvents();
    }
    QMenu* MenuTitled(const QString& title)
    {
        for (QAction* action : Native()->menuBar()->actions())
            if (action->menu() && CocoaFromControlText(action->text()) == title && action->isVisible())
                return action->menu();
        return nullptr;
    }
    QAction* ItemOf(QMenu* menu, CPCommand command)
    {
        if (menu)
            for (QAction* action : menu->actions())
                if (CocoaCommands::CommandOf(action) == command)
                    return action;
        return nullptr;
    }
    // The item's state as the menu shows it when it opens.
    bool Enabled(const QString& menu, CPCommand command)
    {
        QAction* action = ItemOf(MenuTitled(menu), command);
        EXPECT_NE(action, nullptr) << menu.toStdString() << " " << command;
        if (!action)
            return false;
        CocoaCommands::UpdateActions({action}, Window()->GetWindow());
        return action->isEnabled();
    }
};

} // namespace

// An export or a copy never lands on the file of an open group or account, nor on one
// of its side files: the panel's choice is refused aloud, the file stays whole, and the
// panel comes back for another name.
TEST_F(FirstDay, ASavePanelRefusesTheFileOfAnOpenDocument)
{
    ASSERT_NE(StartOnNewAccount(), nullptr);
    const std::string group = folder.Path("Famille.zebgroupe"), account = folder.Path("Courant.zebcompte");
    std::ofstream(account + ".rsrc") << "side";
    const std::string groupBytes = FileBytes(group), accountBytes = FileBytes(account);
    const std::string groupSide = FileBytes(group + ".rsrc");
    ASSERT_FALSE(groupSide.empty());
    for (const std::string& target : {group, group + ".rsrc", account, account + ".rsrc"}) {
        SCOPED_TRACE(target);
        CPFileSpec chosen, spec;
        bool replacing = false;
        ASSERT_TRUE(StringToFileSpec(target, spec));
        EXPECT_TRUE(CPIsOpenDocumentFile(spec));
        services.ExpectSaveFile(target, true, true).ExpectAlert("document ouvert").ExpectSaveFile("", false);
        EXPECT_FALSE(CPChooseSaveFile(PString(), PString(), nullptr, 'TEXT', chosen, replacing));
        services.VerifyAllConsumed();
    }
    // The group's own export: "Famille.txt" is proposed; the group's file is refused, and
    // the panel, back in its folder under the refused name, takes another file.
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    services.ExpectSaveFile(group, true, true).ExpectAlert("Famille.zebgroupe");
    services.ExpectSaveFile(folder.Path("Export.txt"));
    CocoaCommands::Run(501, Window()->GetWindow());
    services.VerifyAllConsumed();
    EXPECT_EQ(services.lastPanel.defaultName.ToUTF8(), "Famille.zebgroupe");
    EXPECT_EQ(services.lastPanel.startFolder, folder.Path());
    EXPECT_EQ(FileBytes(group), groupBytes);
    EXPECT_EQ(FileBytes(group + ".rsrc"), groupSide);
    EXPECT_EQ(FileBytes(account), accountBytes);
    EXPECT_NE(FileBytes(folder.Path("Export.txt")).find("Courant"), std::string::npos);
    // Any other file is taken.
    CPFileSpec chosen;
    bool replacing = false;
    services.ExpectSaveFile(folder.Path("Famille.txt"));
    EXPECT_TRUE(CPChooseSaveFile(PString(), PString(), nullptr, 'TEXT', chosen, replacing));
    // Closed, the account's file is no longer an open document.
    app->CloseAllAccounts();
    CPFileSpec closed;
    ASSERT_TRUE(StringToFileSpec(account, closed));
    EXPECT_FALSE(CPIsOpenDocumentFile(closed));
}

// Installed as the application's start does, every item whose window is an assistant or
// a form is enabled ("Mise à jour de l'historique…" opens the history assistant);
// "Sauvegarder…" on the group's page makes the group's backup; after a copy or an
// export "Annuler" stays "Annuler", disabled, with its shortcut.
TEST_F(FirstDay, ItemsReachTheirFormsAndTheGroupsBackupRuns)
{
    ZEBInstallPreferences();
    ZEBInstallAssistants();
    ASSERT_NE(StartOnNewAccount(), nullptr);
    Show();
    Window()->ShowPage(kZEBAccountListPage);
    QCoreApplication::processEvents();
    const std::pair<const char*, CPCommand> forms[] = {
        {"Fichier", 1027}, {"Fichier", 1034}, {"Compte", 1115}, {"Compte", 1112}, {"Compte", 1113}};
    for (auto [menu, command] : forms)
        EXPECT_TRUE(Enabled(QString::fromUtf8(menu), command)) << menu << " " << command;
    EXPECT_TRUE(Enabled("Compte", 1110)) << "the identity statement";
    ASSERT_TRUE(CocoaCommands::Run(1115, Window()->GetWindow()));
    QCoreApplication::processEvents();
    QWidget* history = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().contains(QString::fromUtf8("date d'historique de travail")))
            history = w;
    ASSERT_NE(history, nullptr) << "the history assistant";
    history->close();
    QCoreApplication::processEvents();

    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Enabled("Fichier", 1027)) << "Changer de devise de référence";
    // A copy of the accounts list replaces the last undoable action.
    auto* page = dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    page->GetListView()->SelectAllLines(true);
    ASSERT_TRUE(CocoaCommands::Run(13, Window()->GetWindow()));
    EXPECT_TRUE(services.PasteboardHasType(kCPPasteboardTextType));
    QAction* undo = ItemOf(MenuTitled(QString::fromUtf8("\u00C9dition")), 11);
    ASSERT_NE(undo, nullptr);
    CocoaCommands::UpdateActions({undo}, Window()->GetWindow());
    EXPECT_EQ(CocoaFromControlText(undo->text()), "Annuler");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->shortcut(), QKeySequence("Ctrl+Z"));

    ASSERT_TRUE(Enabled("Fichier", 18));
    const std::string backup = folder.Path("Sauvegarde");
    services.ExpectSaveFile(backup);
    CocoaCommands::Run(18, Window()->GetWindow());
    ASSERT_TRUE(std::filesystem::is_directory(backup));
    std::set<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(backup))
        names.insert(entry.path().filename().string());
    EXPECT_TRUE(names.count("Famille.zebgroupe")) << ::testing::PrintToString(names);
    EXPECT_TRUE(names.count("Courant.zebcompte")) << ::testing::PrintToString(names);
}

// "Fichier" reaches the page format, the preview and the printout on every page that
// prints; Ctrl+P prints the operations list.
TEST_F(FirstDay, FichierReachesPrintingOnEveryPageThatPrints)
{
    ZEBCompte* account = StartOnNewAccount();
    ASSERT_NE(account, nullptr);
    UInt32 id = 0;
    Operation op = MakeOperation("Pharmacie du Centre", -12.50, kOpEngage, CPMakeDate(3, 1, 2026));
    account->AddOperation(op, id);
    Show();
    const std::pair<SInt32, SInt32> pages[] = {{kZEBGroupDocument, 0},
                                               {0, kZEBAccountListPage},
                                               {0, kZEBAccountRelevesPage},
                                               {0, kZEBAccountNotesPage}};
    const SInt32 accountDoc = Window()->GetSelectedDocument();
    for (auto [document, page] : pages) {
        SCOPED_TRACE(page);
        if (document)
            ASSERT_TRUE(Window()->SelectDocument(document, true));
        else {
            ASSERT_TRUE(Window()->SelectDocument(accountDoc, true));
            Window()->ShowPage(page);
            ASSERT_EQ(Window()->GetCurrentPage(), page);
        }
        QCoreApplication::processEvents();
        QMenu* fichier = MenuTitled("Fichier");
        ASSERT_NE(fichier, nullptr);
        for (auto [command, text] : {std::pair{kCPPageSetupCommand, "Format d'impression\u2026"},
                                     std::pair{kCPPrintPreviewCommand, "Aper\u00E7u avant impression\u2026"},
                                     std::pair{kCPPrintCommand, "Imprimer\u2026"}}) {
            QAction* item = ItemOf(fichier, command);
            ASSERT_NE(item, nullptr) << text;
            EXPECT_EQ(CocoaFromControlText(item->text()), QString::fromUtf8(text));
            EXPECT_TRUE(Enabled("Fichier", command)) << text;
        }
        EXPECT_EQ(ItemOf(fichier, kCPPrintCommand)->shortcut(), QKeySequence("Ctrl+P"));
    }
    // Ctrl+P on the list: the print panel, then the printout, here into a PDF file.
    ASSERT_TRUE(Window()->SelectDocument(accountDoc, true));
    Window()->ShowPage(kZEBAccountListPage);
    QCoreApplication::processEvents();
    auto* list = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay())->GetList();
    auto* info = dynamic_cast<CPQtPrintInfo*>(&list->GetPrintFormat().GetPrintInfo());
    ASSERT_NE(info, nullptr);
    const std::string printed = folder.Path("Courant.pdf");
    info->SetOutputFile(QString::fromStdString(printed));
    const CPQtPrintInfo::DialogRunner previous = CPQtPrintInfo::GetDialogRunner();
    static int panels = 0;
    panels = 0;
    CPQtPrintInfo::SetDialogRunner([](QDialog&) { return ++panels, int(QDialog::Accepted); });
    QApplication::setActiveWindow(Native());
    QTest::keyClick(Native(), Qt::Key_P, Qt::ControlModifier);
    QCoreApplication::processEvents();
    CPQtPrintInfo::SetDialogRunner(previous);
    info->SetOutputFile(QString());
    EXPECT_EQ(panels, 1);
    // One page: the balances, then the rows.
    ASSERT_EQ(PdfPageCount(printed), 1);
    EXPECT_NE(PdfPageText(printed, 1).find("Pharmaci"), std::string::npos);
    PdfToPng(printed, "/tmp/zeb_firstday_print");
}

// "Exporter…" of the account's page, here from the rows' menu: the CSV file that the
// dialog's format asks for, read back by Python's csv module.
TEST_F(FirstDay, TheOperationsExportToACsvFileThatACsvReaderReads)
{
    ZEBCompte* account = StartOnNewAccount();
    ASSERT_NE(account, nullptr);
    for (auto [label, amount, day] : {std::tuple{"Pharmacie du Centre", -12.50, 3},
                                      std::tuple{"Salaire de janvier", 2345.67, 28},
                                      std::tuple{"Café « Le Zinc », Paris", -3.20, 12}}) {
        Operation op = MakeOperation(label, amount, kOpEngage, CPMakeDate(day, 1, 2026));
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    Show();
    Window()->ShowPage(kZEBAccountListPage);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Enabled("Fichier", 501));
    auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    SInt16 chosen = 0;
    CPSetExportChooser([&](const CPDataStructure&, const CPExportChoice& choice, CPImExDlgStructure& layout) {
        layout.SetColumnCount(SInt16(choice.usedColumns.size()));
        for (size_t i = 0; i < choice.usedColumns.size(); ++i)
            layout.SetColumn(SInt16(i + 1), choice.usedColumns[i], true);
        layout.SetColumnNames(true);
        *choice.format = chosen;
        return true;
    });
    QStringList items;
    CocoaMenuController::SetChooser([&](QMenu& menu) -> QAction* {
        QAction* exporter = nullptr;
        for (QAction* a : menu.actions()) {
            items << CocoaFromControlText(a->text());
            if (CocoaFromControlText(a->text()) == QString::fromUtf8("Exporter\u2026") && a->isEnabled())
                exporter = a;
        }
        return exporter;
    });
    struct Case {
        SInt16 format;
        const char* name;
        const char* encoding;
        const char* delimiter;
    };
    for (const Case& c : {Case{3, "virgule.csv", "utf-8-sig", ","}, Case{4, "point-virgule.csv", "cp1252", ";"}}) {
        SCOPED_TRACE(c.name);
        chosen = c.format;
        const std::string path = folder.Path(c.name);
        services.ExpectSaveFile(path);
        page->GetListView()->HandleContextualClick(0, Point{});
        EXPECT_EQ(services.lastPanel.defaultName.ToUTF8(), "Courant.csv");
        ASSERT_TRUE(std::filesystem::exists(path)) << items.join(" | ").toStdString();
        const std::string bytes = FileBytes(path);
        EXPECT_NE(bytes.find("\r\n"), std::string::npos);
        EXPECT_EQ(bytes.find_first_of('\r') , bytes.find("\r\n"));
        // The reader's rows: the title line, then one per operation with its label and
        // its amount.
        const std::string script = folder.Path("read.py");
        std::ofstream(script) << "import csv, sys\n"
                                 "rows = list(csv.reader(open(sys.argv[1], encoding=sys.argv[2], newline=''), "
                                 "delimiter=sys.argv[3]))\n"
                                 "head = rows[0]\n"
                                 "for r in rows[1:]:\n"
                                 "    assert len(r) == len(head), r\n"
                                 "    print(r[head.index('Libell\u00e9')] + '|' + r[head.index('Montant')])\n";
        const std::string out = folder.Path("read.txt");
        ASSERT_EQ(std::system(("python3 '" + script + "' '" + path + "' " + c.encoding + " '" + c.delimiter + "' > '" +
                               out + "'").c_str()),
                  0);
        std::string read = FileBytes(out);
        EXPECT_NE(read.find("Pharmacie du Centre|-12,5"), std::string::npos) << read;
        EXPECT_NE(read.find("Salaire de janvier|2345,67"), std::string::npos) << read;
        EXPECT_NE(read.find("Café « Le Zinc », Paris|-3,2"), std::string::npos) << read;
    }
    CocoaMenuController::SetChooser(nullptr);
    CPSetExportChooser(nullptr);
}
