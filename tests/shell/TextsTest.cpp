// Texts as the user reads them in the real application: the list's entered total with a
// side at zero, an incoming transfer's dialog title, the group assistant's first step.
// Windows are kept under /tmp/zeb_texts to look at.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "account/ZEBCompteTransfers.h"
#include "account/actions/ZEBOperationEntry.h"
#include "assistants/ZEBNewGroupAssistantForm.h"
#include "cocoa/CocoaCommands.h"
#include "cocoa/dialogs/CocoaDialogController.h"
#include "editors/ZEBCompteOperationDialog.h"
#include "editors/ZEBEditorsInstall.h"
#include "modules/list/ZEBCompteListBottomView.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "sync/ZEBSynchroiOSTickets.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/shell/OperationDialogSupport.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/CPCommandRoute.h"
#include "ui/forms/CPAssistantForm.h"

namespace {

std::string Shots()
{
    QDir().mkpath("/tmp/zeb_texts");
    return "/tmp/zeb_texts/";
}

class Texts : public ShellTest {
protected:
    void SetUp() override { ZEBMainWindowCompteListDisplay::Register(); }
    void TearDown() override
    {
        ZEBSetSyncFolderLocator(nullptr);
        ShellTest::TearDown();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
    }
    ZEBCompte* OpenCourant()
    {
        Start();
        MakeGroup("Famille.zebgroupe", {"Compte courant.zebcompte", "Livret A.zebcompte"});
        if (!app->OpenDocument(Spec("Compte courant.zebcompte")))
            return nullptr;
        return Window()->GetAccountOf(Window()->GetSelectedDocument());
    }
};

TEST_F(Texts, TheEnteredTotalShowsASideAtZeroWithoutSign)
{
    ZEBCompte* courant = OpenCourant();
    ASSERT_NE(courant, nullptr);
    ASSERT_TRUE(ShowMainWindow());
    Operation op = MakeOperation("Salaire", 2450, kOpEngage, CPMakeDate(5, 12, 2026));
    UInt32 id = 0;
    courant->AddOperation(op, id);
    auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetBottomView(), nullptr);
    EXPECT_EQ(page->GetBottomView()->GetFigureText().ToUTF8(), "Total saisi : 2 450,00 (0,00 \u2022 +2 450,00)");
    QCoreApplication::processEvents();
    NativeOf(Window())->grab().toImage().save(QString::fromStdString(Shots() + "entered-total.png"));
}

TEST_F(Texts, AnIncomingTransfersDialogSaysWhereItComesFrom)
{
    ZEBCompte* courant = OpenCourant();
    ASSERT_NE(courant, nullptr);
    ResID livret = 0;
    ASSERT_TRUE(ZEBAddTransferTarget(*courant, Spec("Livret A.zebcompte"), PString::FromUTF8("Livret A").Data(),
                                     livret));
    InstallEditorsOverEmptyPhoneFolder(folder);
    std::unique_ptr<ZEBOperationEntry> entry = ZEBOperationEntry::Make(courant->GetGroup(), *courant, false);
    auto* dialog = dynamic_cast<ZEBCompteOperationDialog*>(entry.get());
    ASSERT_NE(dialog, nullptr);
    CPDialog& d = dialog->GetDialog();
    // Money in from the savings account, money out to it.
    std::vector<std::string> titles;
    for (double amount : {300.0, -300.0}) {
        QTimer::singleShot(0, [&] {
            QWidget* window = dynamic_cast<CocoaDialogController*>(d.GetController())->dialogPanel();
            QApplication::processEvents();
            titles.push_back(window->windowTitle().toStdString());
            window->grab().toImage().save(
                QString::fromStdString(Shots() + "transfer" + std::to_string(titles.size()) + ".png"));
            QTest::keyClick(window, Qt::Key_Escape);
        });
        Operation op = MakeOperation("Virement", amount, kOpEngage, CPMakeDate(5, 12, 2026));
        op.virementId = livret;
        bool keep = false, enter = false;
        CPResID predefined = 0;
        ZEBOperationAttachments attachments;
        CPArray_T<ZEBTVAMultipleItem> vat;
        PString text;
        dialog->Run(ZEBEntryMode::kModify, 1, op, keep, enter, predefined, attachments, 0, vat, text, nullptr);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Modification d'opération [Virement depuis Livret A]",
                                                "Modification d'opération [Virement sur Livret A]"}));
}

TEST_F(Texts, TheGroupAssistantNamesThePreferencesTabsThereAre)
{
    Start();
    services.ExpectSaveFile(folder.Path("Maison"));
    ASSERT_TRUE(CPCommandRoute(nullptr, Window()->GetWindow()).Run(kZEBNewGroupCommand));
    ASSERT_NE(CPWindow::GetModalHead(), nullptr);
    auto* assistant = dynamic_cast<ZEBNewGroupAssistantForm*>(CPWindow::GetModalHead()->GetOwner());
    ASSERT_NE(assistant, nullptr);
    assistant->RunCommand(kCPAssistantNextItem);
    QApplication::processEvents();
    QWidget* native = static_cast<CocoaWindowController_*>(assistant->GetWindow()->GetController())->window();
    ASSERT_NE(native, nullptr);
    QStringList texts;
    for (QLabel* label : native->findChildren<QLabel*>())
        texts << label->text();
    native->grab().toImage().save(QString::fromStdString(Shots() + "group-assistant-step1.png"));
    EXPECT_TRUE(texts.contains("Cliquez sur le bouton ci-dessous pour définir les préférences du groupe : onglets "
                               "Identité, Nombres, Listes et Sauvegardes..."))
        << texts.join("\n").toStdString();
    services.ExpectAsk("Souhaitez-vous créer un premier compte maintenant ?", false);
    assistant->RunCommand(kCPAssistantQuitItem);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
