// Damaged documents opened through the application: a group whose side file is empty or
// cut is told as the user's own group, damaged, with the folder of its automatic
// backups; an account whose data file was emptied is refused with a word, opened by its
// file or from the group's list; a repair refused is asked once.
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>

#include "cocoa/CocoaCommands.h"
#include "shell/ZEBApplicationMain.h"
#include "shell/ZEBMainWindowDocumentsView.h"

#include "account/ZEBCompte.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

// Named, with why, and where its backups are.
const char* const kUnreadable = "Le compte \u00AB\u00A0Courant\u00A0\u00BB est endommag\u00E9 : son fichier "
                                "\u00AB\u00A0Courant.zebcompte\u00A0\u00BB est vide. Il ne peut pas \u00EAtre ouvert. "
                                "Ses sauvegardes automatiques sont dans le dossier";

// Answers every message box as it comes with its refusing button ("Annuler", "Non"),
// keeping its text.
class Refuser : public QObject {
public:
    QStringList messages;
    Refuser()
    {
        mTimer.setInterval(20);
        QObject::connect(&mTimer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->property("answered").toBool())
                return;
            box->setProperty("answered", true);
            messages << box->text().replace(QChar(0x00A0), u' ');
            QAbstractButton* refuse = box->escapeButton() ? box->escapeButton() : box->buttons().value(0);
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == QMessageBox::RejectRole || box->buttonRole(button) == QMessageBox::NoRole)
                    refuse = button;
            if (refuse)
                QTimer::singleShot(0, refuse, [refuse] { refuse->click(); });
        });
        mTimer.start();
    }

private:
    QTimer mTimer;
};

} // namespace

class DamagedDocuments : public ShellTest {
protected:
    // "Famille.zebgroupe" with "Courant.zebcompte" of three operations, both closed.
    void MakeFamily()
    {
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), account));
        for (int i = 1; i <= 3; ++i) {
            Operation op = MakeOperation("Courses", -10.0 * i, OpStatus(1), CPMakeDate(SInt16(i), 3, 2025));
            UInt32 id = 0;
            account->AddOperation(op, id);
        }
        app->CloseAccount(account);
    }
    void RefuseRepairFromTheTree(ZEBCocoaApplication& application)
    {
        ASSERT_TRUE(application.OpenGroupFile(Spec("Famille.zebgroupe")));
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(application.CreateAccountFile(Spec("Courant.zebcompte"), false, false, account));
        for (int i = 1; i <= 3; ++i) {
            Operation op = MakeOperation("Courses", -10.0 * i, OpStatus(1), CPMakeDate(SInt16(i), 3, 2025));
            UInt32 id = 0;
            account->AddOperation(op, id);
        }
        application.Group()->GetAccounts().AddAccount(Spec("Courant.zebcompte"), 0);
        application.CloseAccount(account);
        std::string data = folder.Read("Courant.zebcompte");
        for (size_t i = 512 + 256; i < 512 + 2 * 256; ++i)
            data[i] = char(0xEE);
        folder.Write("Courant.zebcompte", data);
        ZEBMainWindow* main = application.GetMainWindow(1);
        main->RebuildTree();
        QWidget* native = NativeOf(main);
        native->resize(900, 500);
        main->GetWindow()->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
        QApplication::setActiveWindow(native);
        Refuser refuser;
        ASSERT_TRUE(ClickTreeLine(main, kZEBFirstGroupAccount + 1));
        QTest::qWait(500);
        EXPECT_EQ(refuser.messages, QStringList{"Le compte \u00AB Courant \u00BB est endommag\u00E9, le r\u00E9parer ?"});
        EXPECT_EQ(application.CountOpenAccounts(), 0u);
        EXPECT_EQ(folder.Read("Courant.zebcompte"), data) << "a refused repair leaves the file as it is";
    }
};

TEST_F(DamagedDocuments, AGroupWhoseSideFileIsEmptyOrCutSaysItIsDamagedAndWhereItsBackupsAre)
{
    MakeFamily();
    app->CloseGroup();
    const std::string side = folder.Read("Famille.zebgroupe.rsrc");
    const std::string message = "Le groupe de comptes \u00AB\u00A0Famille\u00A0\u00BB est endommag\u00E9 : il ne peut pas "
                                "\u00EAtre ouvert. Ses sauvegardes automatiques sont dans le dossier \u00AB\u00A0" +
                                folder.Path("home/Sauvegardes") + "\u00A0\u00BB.";
    for (const std::string& damaged : {std::string(), side.substr(0, side.size() / 2)}) {
        SCOPED_TRACE(damaged.size());
        folder.Write("Famille.zebgroupe.rsrc", damaged);
        services.ExpectAlert(message);
        EXPECT_FALSE(app->OpenDocument(Spec("Famille.zebgroupe")));
        services.VerifyAllConsumed();
        EXPECT_EQ(app->Group(), nullptr);
        EXPECT_EQ(folder.Read("Famille.zebgroupe.rsrc"), damaged) << "a damaged group is left as it is";
    }
    // A file of another kind is still no document of ours.
    folder.Write("notes.txt", "Courses du samedi\n");
    services.ExpectAlert("ni un groupe de comptes ni un compte");
    EXPECT_FALSE(app->OpenDocument(Spec("notes.txt")));
}

TEST_F(DamagedDocuments, AnAccountWhoseDataFileIsEmptyIsRefusedWithAWord)
{
    MakeFamily();
    folder.Write("Courant.zebcompte", "");
    services.ExpectAlert(kUnreadable);
    EXPECT_FALSE(app->OpenDocument(Spec("Courant.zebcompte")));
    services.VerifyAllConsumed();
    EXPECT_TRUE(app->Group()->IsFile(Spec("Famille.zebgroupe"))) << "the group stays the open one";
    // From the group's list of accounts.
    services.ExpectAlert(kUnreadable);
    EXPECT_EQ(app->Group()->GetAccounts().OpenAccount(1), nullptr);
    services.VerifyAllConsumed();
    EXPECT_EQ(app->CountOpenAccounts(), 0u);
    EXPECT_EQ(std::filesystem::file_size(folder.Path("Courant.zebcompte")), 0u);
}

TEST_F(DamagedDocuments, ARepairRefusedIsAskedOnce)
{
    MakeFamily();
    std::string data = folder.Read("Courant.zebcompte");
    ASSERT_GT(data.size(), 512u + 3 * 256u);
    // The second operation's slot overwritten.
    for (size_t i = 512 + 256; i < 512 + 2 * 256; ++i)
        data[i] = char(0xEE);
    folder.Write("Courant.zebcompte", data);
    services.ExpectAsk("Le compte \u00AB\u00A0Courant\u00A0\u00BB est endommag\u00E9, le r\u00E9parer ?", false);
    EXPECT_FALSE(app->OpenDocument(Spec("Courant.zebcompte")));
    services.VerifyAllConsumed();
    services.ExpectAsk("Le compte \u00AB\u00A0Courant\u00A0\u00BB est endommag\u00E9, le r\u00E9parer ?", false);
    EXPECT_EQ(app->Group()->GetAccounts().OpenAccount(1), nullptr);
    services.VerifyAllConsumed();
    // Its line in the main window's tree, clicked.
    ASSERT_TRUE(ShowMainWindow(900, 500));
    services.ExpectAsk("Le compte \u00AB\u00A0Courant\u00A0\u00BB est endommag\u00E9, le r\u00E9parer ?", false);
    ASSERT_TRUE(ClickTreeLine(Window(), kZEBFirstGroupAccount + 1));
    QApplication::processEvents();
    services.VerifyAllConsumed();
    EXPECT_EQ(app->CountOpenAccounts(), 0u);
    EXPECT_EQ(folder.Read("Courant.zebcompte"), data) << "a refused repair leaves the file as it is";
}

// Through the real start-up path, the question a real message box: the account's line
// clicked in the tree, the repair refused, asked once.
TEST_F(DamagedDocuments, ARepairRefusedInItsMessageBoxIsAskedOnce)
{
    bool toured = false;
    ZEBApplicationOptions options;
    options.preferencesPath = PreferencesPath();
    options.started = [&](ZEBCocoaApplication& started) {
        QTimer::singleShot(0, [&] {
            RefuseRepairFromTheTree(started);
            toured = true;
            CocoaCommands::Run(kZEBQuitCommand);
        });
    };
    EXPECT_EQ(ZEBApplicationMain(options), 0);
    EXPECT_TRUE(toured);
}
