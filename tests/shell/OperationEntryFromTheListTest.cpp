// New operations entered from the operations list of the real application, in its
// operation dialog on Qt, typed as a user types: an amount that comes to nothing is
// refused unless "Op. nulle" says so, a power of ten is refused with the way to write
// it, and a securities account's purchase shows its dialog in its states from the first
// moment, under the securities chooser. Screenshots under /tmp/opdialog.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>

#include "account/actions/ZEBOperationEntry.h"
#include "cocoa/CocoaCommands.h"
#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/dialogs/CocoaDialogItem.h"
#include "dialogs/CPChooseResourceSetDialog.h"
#include "editors/ZEBCompteOperationDialog.h"
#include "editors/ZEBEditorsInstall.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "sync/ZEBSynchroiOSTickets.h"
#include "tests/account/ActionTestSupport.h"
#include "tests/shell/DialogTestSupport.h"
#include "tests/shell/OperationDialogSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

constexpr SInt16 kPrevious = 4, kNext = 5, kLabel = 9, kAmount = 16, kFictive = 18, kReconciledTitle = 53,
                 kEstimatedTitle = 54;

void Save(QWidget* window, const QString& name)
{
    QApplication::processEvents();
    QDir().mkpath("/tmp/opdialog");
    EXPECT_TRUE(window->grab().save("/tmp/opdialog/" + name + ".png"));
}

class EntryFromTheList : public OperationEntryShellTest {
protected:
    ZEBCompte* account = nullptr;

    void OpenAccount(bool securities)
    {
        services.SetNow(2026, 3, 20);
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
        ASSERT_TRUE(app->OpenDocument(Spec("Courant.zebcompte")));
        account = Window()->GetAccountOf(Window()->GetSelectedDocument());
        ASSERT_NE(account, nullptr);
        if (securities)
            account->SetSecuritiesAccount(true, true);
        InstallKeptDialogs();
        ASSERT_TRUE(ShowMainWindow(1100, 600));
    }
    // The list's command with the user acting at every turn, from what is shown: act
    // answers false once it has nothing more to do.
    void RunWithUser(CPCommand command, const std::function<bool()>& act)
    {
        QTimer user;
        user.setInterval(60);
        bool done = false;
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (!done)
                done = !act();
        });
        user.start();
        EXPECT_TRUE(CocoaCommands::Run(command, Window()->GetWindow()));
        user.stop();
        Settle();
    }
    static void TypeAmount(CPDialog& d, const char* text)
    {
        auto* amount = qobject_cast<QLineEdit*>(Field(d, kAmount));
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, QString::fromUtf8(text));
    }
    std::vector<std::pair<std::string, double>> Operations()
    {
        std::vector<std::pair<std::string, double>> lines;
        Operation op;
        UInt32 id = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
            lines.emplace_back(LabelOf(op) + (op.fictive ? " (nulle)" : ""), double(op.montant));
        return lines;
    }
};

TEST_F(EntryFromTheList, AnAmountThatComesToNothingOrAPowerOfTenIsRefusedWithItsWord)
{
    OpenAccount(false);
    // Refused in turn, the dialog staying with the amount selected, then saved.
    services.ExpectAlert("Montant incorrect : \u00AB -0 \u00BB Cette valeur ne peut \u00EAtre nulle.");
    services.ExpectAlert("Montant incorrect : \u00AB 5-5 \u00BB Cette valeur ne peut \u00EAtre nulle.");
    services.ExpectAlert("Une puissance de dix s'\u00E9crit 1*10^3.");
    int step = 0;
    QString selectedAfterRefusal;
    RunWithUser(3100, [&] {
        if (!lastDialog || !PanelOf(lastDialog->GetDialog())->isVisible())
            return true;
        CPDialog& d = lastDialog->GetDialog();
        switch (step++) {
        case 0:
            QTest::keyClicks(Field(d, kLabel), "Achat");
            TypeAmount(d, "-0");
            return true;
        case 1:
        case 3:
        case 5:
        case 7:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return true;
        case 2:
            selectedAfterRefusal = qobject_cast<QLineEdit*>(Field(d, kAmount))->selectedText();
            Save(PanelOf(d), "zero-refused");
            TypeAmount(d, "5-5");
            return true;
        case 4:
            TypeAmount(d, "1e3");
            return true;
        case 6:
            Save(PanelOf(d), "power-of-ten-refused");
            TypeAmount(d, "1*10^3");
            return true;
        case 8:
            // The next operation: "-0" with "Op. nulle", which makes it a null one.
            QTest::keyClicks(Field(d, kLabel), "Carte offerte");
            TypeAmount(d, "-0");
            return true;
        case 9:
            QTest::mouseClick(Field(d, kFictive), Qt::LeftButton);
            return true;
        case 10:
            Save(PanelOf(d), "null-operation");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return true;
        default:
            QTest::keyClick(Field(d, kLabel), Qt::Key_Escape);
            return false;
        }
    });
    EXPECT_EQ(selectedAfterRefusal.toStdString(), "-0");
    EXPECT_EQ(Operations(), (std::vector<std::pair<std::string, double>>{{"Achat", -1000.0},
                                                                          {"Carte offerte (nulle)", 0.0}}));
}

TEST_F(EntryFromTheList, APurchaseShowsItsDialogInItsStatesUnderTheSecuritiesChooser)
{
    OpenAccount(true);
    bool looked = false;
    bool reconciledShown = true, estimatedShown = false, previousEnabled = true, nextEnabled = true;
    RunWithUser(3102, [&] {
        QWidget* chooser = QApplication::activeModalWidget();
        if (!lastDialog || !chooser || chooser->windowTitle() != QStringLiteral("Titres"))
            return true;
        CPDialog& d = lastDialog->GetDialog();
        // What the dialog shows behind the chooser, as it is first seen.
        reconciledShown = Field(d, kReconciledTitle)->isVisible();
        estimatedShown = Field(d, kEstimatedTitle)->isVisible();
        previousEnabled = Field(d, kPrevious)->isEnabled();
        nextEnabled = Field(d, kNext)->isEnabled();
        Save(PanelOf(d), "purchase-under-the-chooser");
        looked = true;
        for (QPushButton* button : chooser->findChildren<QPushButton*>())
            if (button->text().remove('&') == QStringLiteral("Annuler"))
                QTest::mouseClick(button, Qt::LeftButton);
        return false;
    });
    ASSERT_TRUE(looked);
    EXPECT_FALSE(reconciledShown);
    EXPECT_TRUE(estimatedShown);
    EXPECT_FALSE(previousEnabled);
    EXPECT_FALSE(nextEnabled);
    EXPECT_TRUE(Operations().empty());
}

} // namespace
