// The loan and investment calculator opened from the shell's "Placements & emprunts…",
// worked by clicks offscreen: "Calculer", then "Amortissement", its table grabbed.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTabWidget>
#include <QTimer>

#include "account/ZEBCompteDialogs.h"
#include "editors/ZEBEditorsInstall.h"

#include "editors/ZEBPlacementEmprunt.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/LoanSupport.h"

namespace {

QAbstractButton* ButtonTitled(const QString& text)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
            if (CocoaFromControlText(b->text()) == text && b->isVisible())
                return b;
    }
    return nullptr;
}

QWidget* WindowTitled(const QString& title)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == title)
            return top;
    return nullptr;
}

bool HasLabel(QWidget* window, const QString& text)
{
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisible() && l->text() == text)
            return true;
    return false;
}

} // namespace

TEST_F(ShellTest, PlacementsEtEmpruntsOpensTheCalculatorAndItsTable)
{
    Start();
    PlacementEmprunt& record = ZEBApplicationPlacementEmprunt();
    SetLoan100k(record);
    bool enabled = false, marked = false;
    ASSERT_TRUE(app->GetCommandState(kZEBPlacementsEmpruntsCommand, enabled, marked));
    EXPECT_TRUE(enabled);

    bool sawPayment = false, sawTitle = false, cancelShown = true;
    QImage table;
    // The user, step by step while the dialog runs.
    std::function<void(int)> step = [&](int n) {
        QWidget* window = WindowTitled(QString::fromUtf8("Placement et emprunt"));
        if (!window) {
            QTimer::singleShot(20, [&, n] { step(n); });
            return;
        }
        if (n == 0) {
            cancelShown = ButtonTitled("Annuler") != nullptr;
            QTest::mouseClick(ButtonTitled("Calculer"), Qt::LeftButton);
        } else if (n == 1) {
            sawPayment = HasLabel(window, QString::fromUtf8("Mensualité : 1 434,71"));
            window->grab().toImage().save("/tmp/zeb_calculator_loan.png");
            QTest::mouseClick(ButtonTitled("Amortissement"), Qt::LeftButton);
        } else if (n == 2) {
            sawTitle = HasLabel(window, QString::fromUtf8("Emprunt de 100 000,00 au taux de 1,00% par mois sur 120 mois"));
            table = window->grab().toImage();
            table.save("/tmp/zeb_calculator_table.png");
            QTest::mouseClick(ButtonTitled("OK"), Qt::LeftButton);
            return;
        }
        QTimer::singleShot(50, [&, n] { step(n + 1); });
    };
    QTimer::singleShot(50, [&] { step(0); });
    ASSERT_TRUE(app->RunCommand(kZEBPlacementsEmpruntsCommand));
    EXPECT_FALSE(cancelShown);
    EXPECT_TRUE(sawPayment);
    EXPECT_TRUE(sawTitle);
    ASSERT_FALSE(table.isNull());
    // The column titles, drawn by the header's handler, stand between the title line and
    // the rows.
    int dark = 0;
    for (int y = 66; y < 86 && y < table.height(); ++y)
        for (int x = 20; x < table.width() - 20; ++x)
            if (qGray(table.pixel(x, y)) < 110)
                ++dark;
    EXPECT_GT(dark, 40);
    EXPECT_NEAR(record.resultat, 1434.7094840258, 1e-6);
}

// Return, from the field the calculator opens in, runs "Calculer" (drawn as the default
// button) and the window stays; with the table shown, where "Calculer" is hidden, Return
// is OK's again and keeps the record.
TEST_F(ShellTest, ReturnInTheCalculatorComputesAndWithTheTableShownEndsIt)
{
    Start();
    PlacementEmprunt& record = ZEBApplicationPlacementEmprunt();
    SetLoan100k(record);
    record.resultat = 0;
    bool computed = false, stayed = false, calculerDefault = false, okDefaultWithTable = false, typedIn = false;
    std::function<void(int)> step = [&](int n) {
        QWidget* window = WindowTitled(QString::fromUtf8("Placement et emprunt"));
        if (!window || !window->isActiveWindow() || !QApplication::focusWidget()) {
            QTimer::singleShot(20, [&, n] { step(n); });
            return;
        }
        if (n == 0) {
            auto* push = qobject_cast<QPushButton*>(ButtonTitled("Calculer"));
            calculerDefault = push && push->isDefault();
            typedIn = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (n == 1) {
            computed = HasLabel(window, QString::fromUtf8("Mensualité : 1 434,71"));
            stayed = window->isVisible();
            QTest::mouseClick(ButtonTitled("Amortissement"), Qt::LeftButton);
        } else if (n == 2) {
            auto* push = qobject_cast<QPushButton*>(ButtonTitled("OK"));
            okDefaultWithTable = push && push->isDefault() && !ButtonTitled("Calculer");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return;
        }
        QTimer::singleShot(50, [&, n] { step(n + 1); });
    };
    QTimer::singleShot(50, [&] { step(0); });
    ASSERT_TRUE(app->RunCommand(kZEBPlacementsEmpruntsCommand));
    EXPECT_TRUE(typedIn);
    EXPECT_TRUE(calculerDefault);
    EXPECT_TRUE(computed);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(okDefaultWithTable);
    EXPECT_NEAR(record.resultat, 1434.7094840258, 1e-6);
}

// The automatic operation dialog of a new account as the user sees it: its two tabs
// "Génération" and "Opération" grabbed, the "Pro" tab gone.
TEST_F(ShellTest, AutomaticOperationDialogShowsItsTabs)
{
    Start();
    ASSERT_TRUE(app->OpenGroupFile(Spec("Famille.zebgroupe")));
    ZEBCompte* account = nullptr;
    ASSERT_TRUE(app->CreateAccountFile(Spec("Courant.zebcompte"), false, false, account));
    ZEBInstallEditors();
    OperationAuto record;
    OperationAuto::Init(record, 0);
    record.next = CPMakeDate(5, 2, 2026);
    PString::FromUTF8("650").CopyTo(record.montant);
    PString name = PString::FromUTF8("Loyer");
    CPIdArray sousOps;
    bool hasLoan = false;
    PlacementEmprunt loan;
    QStringList tabs;
    std::function<void(int)> step = [&](int n) {
        QWidget* window = WindowTitled(QString::fromUtf8("Opération automatique"));
        if (!window) {
            QTimer::singleShot(20, [&, n] { step(n); });
            return;
        }
        auto* tabWidget = window->findChild<QTabWidget*>();
        if (n == 0) {
            for (int i = 0; tabWidget && i < tabWidget->count(); ++i)
                tabs << tabWidget->tabText(i);
            window->grab().toImage().save("/tmp/zeb_opauto_generation.png");
            if (tabWidget)
                tabWidget->setCurrentIndex(1);
        } else if (n == 1) {
            window->grab().toImage().save("/tmp/zeb_opauto_operation.png");
            QTest::mouseClick(ButtonTitled("OK"), Qt::LeftButton);
            return;
        }
        QTimer::singleShot(50, [&, n] { step(n + 1); });
    };
    QTimer::singleShot(50, [&] { step(0); });
    ASSERT_TRUE(ZEBGetCompteDialogs().editOperationAuto(account, name, record, sousOps, hasLoan, loan));
    EXPECT_EQ(tabs, QStringList({QString::fromUtf8("Génération"), QString::fromUtf8("Opération"),
                                 QString::fromUtf8("Sous-opérations")}));
    EXPECT_EQ(record.nextDay, 5);
    app->CloseAccount(account);
}
