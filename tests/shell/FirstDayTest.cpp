// What a new household meets on its first day, offscreen over real files: the save
// panels never take an open document's file, the menus reach printing and the export
// of the operations, and the items whose forms are missing are disabled.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "cocoa/CocoaCommands.h"
#include "core/CPFilePanels.h"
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
