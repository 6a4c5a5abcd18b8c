// The loan and investment calculator: its formulas over a table of cases, its table
// computed once per change of inputs, and dialog 1000 driven on the recording peer.
#include <gtest/gtest.h>

#include <cmath>

#include "core/CPPlatformBridges.h"
#include "editors/ZEBEditEchelonnement.h"
#include "editors/ZEBEditorsInstall.h"
#include "editors/ZEBPlacementEmprunt.h"
#include "records/ZEBPlacementEmpruntSet.h"
#include "tests/dialogs/support/NextDialogPlatform.h"
#include "tests/support/ScriptedServices.h"

namespace {

struct FactorCase {
    UInt8 kind;
    double r, n, factor;
};

TEST(LoanFormulas, InvestmentFactorsAndTheirLimitsAtZero)
{
    const FactorCase cases[] = {
        {kZEBKindPlacementSimple, 0.01, 12, std::pow(1.01, 12)},
        {kZEBKindPlacementSimple, 0.0, 12, 1.0},
        {kZEBKindPlacementMensuel, 0.01, 12, 1.01 * (std::pow(1.01, 12) - 1) / 0.01},
        {kZEBKindPlacementMensuel, 0.0, 24, 24},
        {kZEBKindRevenusMensuels, 0.01, 12, (1 - std::pow(1.01, -12)) / 0.01},
        {kZEBKindRevenusMensuels, 0.0, 36, 36},
        {kZEBKindEmprunt, 0.01, 12, 0},
    };
    for (const FactorCase& c : cases)
        EXPECT_NEAR(ZEBInvestmentFactor(c.kind, c.r, c.n), c.factor, 1e-9) << int(c.kind) << " " << c.r;
    // 1000 at 12 % a year over one year placed once gives 1120.
    const double r = ZEBEquivalentMonthlyRate(0.12);
    EXPECT_NEAR(r, std::pow(1.12, 1.0 / 12) - 1, 1e-15);
    EXPECT_NEAR(1000 * ZEBInvestmentFactor(kZEBKindPlacementSimple, r, 12), 1120, 1e-9);
}

struct PaymentCase {
    double amount, r, n, payment;
};

TEST(LoanFormulas, PaymentsAndTheLimitAtZero)
{
    const PaymentCase cases[] = {
        {100000, 0.01, 120, 1434.7094840258},
        {100000, 0.0, 120, 100000.0 / 120},
        {12000, (0.05 + 0.0036) / 12, 24, 12000 * ((0.0536 / 12) * std::pow(1 + 0.0536 / 12, 24)) /
                                                 (std::pow(1 + 0.0536 / 12, 24) - 1)},
        {0, 0.01, 120, 0},
        {1000, 0.01, 0, 0},
    };
    for (const PaymentCase& c : cases)
        EXPECT_NEAR(ZEBLoanPayment(c.amount, c.r, c.n), c.payment, 1e-6) << c.amount << " " << c.r;
}

TEST(LoanFormulas, AmortisationRowsRunDownTheCapital)
{
    const double P = ZEBLoanPayment(100000, 0.01, 120);
    const double I = P * 120 - 100000;
    const auto rows = ZEBAmortissementRows(100000, 0.01, P, I, 120);
    ASSERT_EQ(rows.size(), 120u);
    EXPECT_DOUBLE_EQ(rows[0].interest, 1000);
    EXPECT_NEAR(rows[0].principal, 434.71, 0.005);
    EXPECT_EQ(rows[11].year, 1);
    EXPECT_EQ(rows[12].year, 2);
    EXPECT_EQ(rows[119].month, 120);
    EXPECT_NEAR(rows[119].remainingPrincipal, 0, 1e-6);
    EXPECT_NEAR(rows[119].remainingInterest, 0, 1e-6);
    PString texts[6];
    ZEBAmortissementTexts(rows[0], 2, texts);
    EXPECT_EQ(texts[0].ToUTF8(), "1");
    EXPECT_EQ(texts[2].ToUTF8(), "1 000,00");
    EXPECT_EQ(texts[3].ToUTF8(), "434,71");
}

class Calculator : public ServicesTest {
protected:
    NextDialogPlatform platform;

    void User(std::function<void(FakeDialogPeer&)> action) { platform.actions.push_back(std::move(action)); }
    static std::string Text(FakeDialogPeer& p, SInt32 index) { return p.Item(index)->text.ToUTF8(); }

    static PlacementEmprunt Loan100k()
    {
        PlacementEmprunt loan;
        loan.type = kZEBKindEmprunt;
        loan.montant = 100000;
        loan.taux = 12;
        loan.tauxUnit = kTimeYears;
        loan.duree = 10;
        loan.dureeUnit = kTimeYears;
        return loan;
    }
};

TEST_F(Calculator, LoanOfTheExampleComputesItsPaymentTableAndCopy)
{
    PlacementEmprunt loan = Loan100k();
    std::string payment, interest, title, copied;
    SInt32 rows = 0;
    bool tableDisabled = false;
    User([&](FakeDialogPeer& p) {
        tableDisabled = !p.Item(42)->enabled;
        p.Click(41);
    });
    User([&](FakeDialogPeer& p) {
        payment = Text(p, 38);
        interest = Text(p, 39);
        p.Click(42);
    });
    User([&](FakeDialogPeer& p) {
        title = Text(p, 45);
        rows = p.Item(47)->countRows();
        EXPECT_FALSE(p.Item(43)->hidden);
        EXPECT_TRUE(p.Item(41)->hidden);
        p.Click(43);
    });
    User([&](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(ZEBEditPlacementEmprunt(loan, true));
    EXPECT_TRUE(tableDisabled);
    EXPECT_EQ(payment, "Mensualité : 1 434,71");
    EXPECT_EQ(interest, "Intérêts : 72 165,14 soit 72% du montant emprunté");
    EXPECT_EQ(title, "Emprunt de 100 000,00 au taux de 1,00% par mois sur 120 mois");
    EXPECT_EQ(rows, 120);
    EXPECT_NEAR(loan.resultat, 1434.7094840258, 1e-6);
    EXPECT_EQ(loan.type, kZEBKindEmprunt);
    copied = services.pasteboard[CPPasteboardTypeName('TEXT')];
    // A title row and 120 rows, each ended by a line end, TAB between values.
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), 121);
    EXPECT_EQ(copied.substr(0, copied.find('\n')), "Mois\tAn\tIntérêt\tPrincipal\tI. restant\tP. restant");
    const size_t second = copied.find('\n') + 1;
    EXPECT_EQ(copied.substr(second, copied.find('\n', second) - second),
              "1\t1\t1 000,00\t434,71\t71 165,14\t99 565,29");
}

} // namespace
