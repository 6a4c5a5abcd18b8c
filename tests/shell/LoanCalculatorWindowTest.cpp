// The loan and investment calculator opened from the shell's "Placements & emprunts…",
// worked by clicks offscreen: "Calculer", then "Amortissement", its table grabbed.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "editors/ZEBPlacementEmprunt.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

QAbstractButton* ButtonTitled(const QString& text)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
            if (b->text() == text && b->isVisible())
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
    record.type = kZEBKindEmprunt;
    record.montant = 100000;
    record.taux = 12;
    record.tauxUnit = kTimeYears;
    record.duree = 10;
    record.dureeUnit = kTimeYears;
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
    EXPECT_NEAR(record.resultat, 1434.7094840258, 1e-6);
}
