// What a new household meets on its first day, offscreen over real files: the save
// panels never take an open document's file, the menus reach printing and the export
// of the operations, and the items whose forms are missing are disabled.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "cocoa/CocoaCommands.h"
#include "core/CPFilePanels.h"
#include "modules/accounts/ZEBUserComptesListView.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

std::string Bytes(const std::string& path)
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
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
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
    const std::string groupBytes = Bytes(group), accountBytes = Bytes(account);
    const std::string groupSide = Bytes(group + ".rsrc");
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
    EXPECT_EQ(Bytes(group), groupBytes);
    EXPECT_EQ(Bytes(group + ".rsrc"), groupSide);
    EXPECT_EQ(Bytes(account), accountBytes);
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
