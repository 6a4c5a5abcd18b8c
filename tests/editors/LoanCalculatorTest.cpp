// The loan and investment calculator: its formulas over a table of cases, its table
// computed once per change of inputs, and dialog 1000 driven on the recording peer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/text/CPNumberText.h"
#include "core/CPPlatformBridges.h"
#include "dialogs/CPDialog.h"
#include "editors/ZEBEditEchelonnement.h"
#include "editors/ZEBEditorsInstall.h"
#include "editors/ZEBPlacementEmprunt.h"
#include "records/ZEBPlacementEmpruntSet.h"
#include "storage/CocoaResourceStorage.h"
#include "tests/dialogs/support/NextDialogPlatform.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/LoanSupport.h"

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
        SetLoan100k(loan);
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


TEST_F(Calculator, InsuranceAsRateOrMonthlyAmount)
{
    // 0,36 % is added to the yearly rate before the division by 12.
    PlacementEmprunt loan = Loan100k();
    loan.assurance = 0.36;
    User([](FakeDialogPeer& p) { p.Click(41); });
    User([](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(ZEBEditPlacementEmprunt(loan, true));
    EXPECT_NEAR(loan.resultat, ZEBLoanPayment(100000, (0.12 + 0.0036) / 12, 120), 1e-9);
    EXPECT_EQ(loan.assuranceType, 0);

    // 20 a month: the payment line shows it and the total counts it each month.
    loan = Loan100k();
    loan.assurance = 20;
    loan.assuranceType = 1;
    std::string payment, cost;
    User([](FakeDialogPeer& p) { p.Click(41); });
    User([&](FakeDialogPeer& p) {
        payment = Text(p, 38);
        cost = Text(p, 40);
        p.PressReturn();
    });
    ASSERT_TRUE(ZEBEditPlacementEmprunt(loan, true));
    EXPECT_EQ(payment, "Mensualité : 1 434,71 + 20,00 d'assurance = 1 454,71");
    const double total = (ZEBLoanPayment(100000, 0.01, 120) + 20) * 120;
    EXPECT_EQ(cost, "Coût global : " + CPNumberToString(2, true, total).ToUTF8());
    EXPECT_NEAR(loan.resultat, ZEBLoanPayment(100000, 0.01, 120) + 20, 1e-9);
    EXPECT_EQ(loan.assuranceType, 1);
}

TEST_F(Calculator, OkWithoutComputingStoresZeroAndThePercentReopens)
{
    PlacementEmprunt loan = Loan100k();
    loan.resultat = 999;
    loan.assurance = 1;
    User([](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(ZEBEditPlacementEmprunt(loan, true));
    EXPECT_EQ(double(loan.resultat), 0);
    bool percent = false, perMonth = true, cancelShown = false;
    User([&](FakeDialogPeer& p) {
        percent = p.Item(36)->value;
        perMonth = p.Item(37)->value;
        cancelShown = !p.Item(2)->hidden;
        p.PressReturn();
    });
    ASSERT_TRUE(ZEBEditPlacementEmprunt(loan, false));
    EXPECT_TRUE(percent);
    EXPECT_FALSE(perMonth);
    EXPECT_FALSE(cancelShown);
}

// A rate of 3,125 % is shown so and kept so when the sheet is confirmed untouched.
TEST_F(Calculator, ValuesAreShownAsHeldAndKeptWhenUntouched)
{
    PlacementEmprunt loan = Loan100k();
    loan.taux = 3.125;
    loan.assurance = 0.365;
    loan.frais = 450.125;
    std::string rate, insurance, fees;
    User([&](FakeDialogPeer& p) {
        rate = Text(p, 25);
        insurance = Text(p, 35);
        fees = Text(p, 33);
        p.PressReturn();
    });
    ASSERT_TRUE(ZEBEditPlacementEmprunt(loan, true));
    EXPECT_EQ(rate, "3,125");
    EXPECT_EQ(insurance, "0,365");
    EXPECT_EQ(fees, "450,125");
    EXPECT_EQ(double(loan.taux), 3.125);
    EXPECT_EQ(double(loan.assurance), 0.365);
    EXPECT_EQ(double(loan.frais), 450.125);
}

TEST_F(Calculator, CancelAndEscapeWriteNothing)
{
    PlacementEmprunt loan = Loan100k();
    PlacementEmprunt before = loan;
    User([](FakeDialogPeer& p) { p.Click(41); });
    User([](FakeDialogPeer& p) { p.Type(23, "5"); });
    User([](FakeDialogPeer& p) { p.Click(2); });
    EXPECT_FALSE(ZEBEditPlacementEmprunt(loan, true));
    EXPECT_EQ(std::memcmp(&loan, &before, sizeof loan), 0);
    // Escape ends it even while "Annuler" is hidden.
    User([](FakeDialogPeer& p) { p.PressEscape(); });
    EXPECT_FALSE(ZEBEditPlacementEmprunt(loan, false));
    EXPECT_EQ(std::memcmp(&loan, &before, sizeof loan), 0);
}

TEST_F(Calculator, RateOfZeroAndUnreadableNumbersGiveTheLimitsOrEmptyResults)
{
    PlacementEmprunt loan = Loan100k();
    loan.taux = 0;
    std::string payment;
    User([](FakeDialogPeer& p) { p.Click(41); });
    User([&](FakeDialogPeer& p) {
        payment = Text(p, 38);
        p.PressReturn();
    });
    ASSERT_TRUE(ZEBEditPlacementEmprunt(loan, true));
    EXPECT_EQ(payment, "Mensualité : 833,33");
    EXPECT_NEAR(loan.resultat, 100000.0 / 120, 1e-9);

    // A stored amount that is no number counts as 0: no result.
    loan = Loan100k();
    loan.montant = std::nan("");
    User([](FakeDialogPeer& p) { p.Click(41); });
    User([&](FakeDialogPeer& p) {
        payment = Text(p, 38);
        p.PressReturn();
    });
    ASSERT_TRUE(ZEBEditPlacementEmprunt(loan, true));
    EXPECT_EQ(payment, "");
    EXPECT_EQ(double(loan.resultat), 0);
    EXPECT_EQ(double(loan.montant), 0);
}

TEST_F(Calculator, DurationOutsideItsRangeIsRefused)
{
    PlacementEmprunt loan = Loan100k();
    loan.duree = 1000;
    services.ExpectAlert("999");
    User([](FakeDialogPeer& p) { p.PressReturn(); });
    User([](FakeDialogPeer& p) { p.PressEscape(); });
    EXPECT_FALSE(ZEBEditPlacementEmprunt(loan, true));
    EXPECT_EQ(SInt32{loan.duree}, 1000);

    // "Calculer" with a duration of 0 says why no result comes, for either panel.
    struct Case {
        UInt8 type;
        SInt16 duration, result;
    };
    for (const Case& c : {Case{kZEBKindEmprunt, 29, 38}, Case{kZEBKindPlacementSimple, 17, 20}}) {
        SCOPED_TRACE(int(c.type));
        PlacementEmprunt record = Loan100k();
        record.type = c.type;
        std::string result = "?";
        services.ExpectAlert("999");
        User([&](FakeDialogPeer& p) {
            p.Item(c.duration)->text = PString("0");
            p.Click(41);
        });
        User([&](FakeDialogPeer& p) {
            result = Text(p, c.result);
            p.PressEscape();
        });
        EXPECT_FALSE(ZEBEditPlacementEmprunt(record, true));
        EXPECT_EQ(result, "");
        EXPECT_EQ(services.Pending(), 0u);
    }
}

struct InvestmentCase {
    UInt8 type, montantType;
    double amount;
    const char* question;   // the label over the amount
    UInt8 storedType;       // montantType written back
};

TEST_F(Calculator, InvestmentKindsShowTheirQuestionsAndResult)
{
    const InvestmentCase cases[] = {
        {kZEBKindPlacementSimple, 0, 1000, "Montant", 0},
        {kZEBKindPlacementSimple, 1, 1120, "Capital", 1},
        {kZEBKindPlacementMensuel, 2, 100, "Montant", 2},
        {kZEBKindRevenusMensuels, 0, 500, "Capital", 0},
    };
    for (const InvestmentCase& c : cases) {
        PlacementEmprunt record;
        record.type = c.type;
        record.montantType = c.montantType;
        record.montant = c.amount;
        record.taux = 12;
        record.tauxUnit = kTimeYears;
        record.duree = 1;
        record.dureeUnit = kTimeYears;
        std::string label, question1, result;
        User([](FakeDialogPeer& p) { p.Click(41); });
        User([&](FakeDialogPeer& p) {
            label = Text(p, 10);
            question1 = Text(p, 8);
            result = Text(p, 20);
            p.PressReturn();
        });
        ASSERT_TRUE(ZEBEditPlacementEmprunt(record, true));
        const double r = ZEBEquivalentMonthlyRate(0.12);
        const double F = ZEBInvestmentFactor(c.type, r, 12);
        const double R = (c.type == 0 ? c.montantType == 0 : c.montantType == 2) ? c.amount * F : c.amount / F;
        EXPECT_EQ(label, c.question);
        EXPECT_EQ(question1, CPGetIndString(370, SInt16(2 * c.type + 1)).ToUTF8());
        EXPECT_EQ(result, "Résultat : " + CPNumberToString(2, true, R).ToUTF8());
        EXPECT_NEAR(record.resultat, R, 1e-9);
        EXPECT_EQ(record.montantType, c.storedType);
        EXPECT_EQ(record.type, c.type);
    }
    // 1000 at 12 % a year over a year placed once: 1120.
    EXPECT_NEAR(1000 * ZEBInvestmentFactor(0, ZEBEquivalentMonthlyRate(0.12), 12), 1120, 1e-9);
}

TEST_F(Calculator, TableRowsAreComputedOncePerChangeOfInputs)
{
    CPDialog d(kZEBCalculatorDialog, nullptr, 1, 2);
    double A = 100000, r = 0.01, P = ZEBLoanPayment(A, r, 120), I = P * 120 - A;
    ZEBAmortissementTable table(d, 47, &A, &r, &P, &I);
    table.SetRowCount(120);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table.Rows().size(), 120u);
    EXPECT_EQ(table.Computations(), 1);
    A = 50000;
    P = ZEBLoanPayment(A, r, 120);
    EXPECT_NEAR(table.Rows()[119].remainingPrincipal, 0, 1e-6);
    table.Rows();
    EXPECT_EQ(table.Computations(), 2);
    table.SetRowCount(60);
    EXPECT_EQ(table.Rows().size(), 60u);
    EXPECT_EQ(table.Computations(), 3);
}

TEST_F(Calculator, TheAccountsLoanSetEditsThroughIt)
{
    ZEBInstallEditors();
    CocoaResourceStorage storage;
    ZEBPlacementEmpruntSet set(&storage);
    PlacementEmprunt loan = Loan100k();
    Str255 name = {};
    User([](FakeDialogPeer& p) { p.Click(41); });
    User([](FakeDialogPeer& p) { p.PressReturn(); });
    EXPECT_TRUE(set.EditRecordTyped(name, loan));
    EXPECT_NEAR(loan.resultat, 1434.7094840258, 1e-6);
    EXPECT_EQ(platform.made, 1);
}

} // namespace
