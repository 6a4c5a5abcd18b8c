// What a new household meets on its first day, offscreen over real files: the save
// panels never take an open document's file, the menus reach printing and the export
// of the operations, and the items whose forms are missing are disabled.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "cocoa/CocoaCommands.h"
#include "core/CPFilePanels.h"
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
            if (action->menu() && action->text() == title && action->isVisible())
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
// of its side files: the panel's choice is refused aloud and the file stays whole.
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
        services.ExpectSaveFile(target, true, true).ExpectAlert("document ouvert");
        EXPECT_FALSE(CPChooseSaveFile(PString(), PString(), nullptr, 'TEXT', chosen, replacing));
    }
    // The group's own export: "Famille.txt" is proposed; the group's file is refused.
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    services.ExpectSaveFile(group, true, true).ExpectAlert("Famille.zebgroupe");
    CocoaCommands::Run(501, Window()->GetWindow());
    EXPECT_EQ(services.lastPanel.defaultName.ToUTF8(), "Famille.txt");
    EXPECT_EQ(FileBytes(group), groupBytes);
    EXPECT_EQ(FileBytes(group + ".rsrc"), groupSide);
    EXPECT_EQ(FileBytes(account), accountBytes);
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

// The items whose windows do not exist yet are disabled; "Sauvegarder…" on the group's
// page makes the group's backup; after a copy or an export "Annuler" stays "Annuler",
// disabled, with its shortcut.
TEST_F(FirstDay, ItemsAreDisabledUntilTheirFormExistsAndTheGroupsBackupRuns)
{
    ASSERT_NE(StartOnNewAccount(), nullptr);
    Show();
    Window()->ShowPage(kZEBAccountListPage);
    QCoreApplication::processEvents();
    const std::pair<const char*, CPCommand> missing[] = {
        {"Fichier", 1027}, {"Fichier", 1034}, {"Compte", 1115}, {"Compte", 1112}, {"Compte", 1113}};
    for (auto [menu, command] : missing)
        EXPECT_FALSE(Enabled(QString::fromUtf8(menu), command)) << menu << " " << command;
    EXPECT_TRUE(Enabled("Compte", 1110)) << "built: the identity statement";

    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    QCoreApplication::processEvents();
    EXPECT_FALSE(Enabled("Fichier", 1027)) << "Changer de devise de référence";
    // A copy of the accounts list replaces the last undoable action.
    auto* page = dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    page->GetListView()->SelectAllLines(true);
    ASSERT_TRUE(CocoaCommands::Run(13, Window()->GetWindow()));
    EXPECT_TRUE(services.PasteboardHasType(kCPPasteboardTextType));
    QAction* undo = ItemOf(MenuTitled(QString::fromUtf8("\u00C9dition")), 11);
    ASSERT_NE(undo, nullptr);
    CocoaCommands::UpdateActions({undo}, Window()->GetWindow());
    EXPECT_EQ(undo->text(), "Annuler");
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
            EXPECT_EQ(item->text(), QString::fromUtf8(text));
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
    // The balances page, then the rows.
    ASSERT_EQ(PdfPageCount(printed), 2);
    EXPECT_NE(PdfPageText(printed, 2).find("Pharmacie"), std::string::npos);
    PdfToPng(printed, "/tmp/zeb_firstday_print");
}
