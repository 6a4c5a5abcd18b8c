#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/CPFinance.h"
#include "core/CPNumerics.h"
#include "tests/support/ScriptedServices.h"

namespace {

class FinanceTest : public ServicesTest {};

// --- RIB and card numbers ---------------------------------------------------------

struct RIBCase {
    const char* bank;
    const char* branch;
    const char* account;
    const char* key;
    SInt16 item;   // 0: valid
};

TEST_F(FinanceTest, RIBKeyCheck)
{
    const RIBCase cases[] = {
        {"30004", "00550", "00012345678", "40", 0},
        {"30004", "00550", "00012345678", "41", kCPRIBBadKey},
        {"30004", "00550", "0001234567Z", "37", 0},      // Z counts as 9
        {"30004", "00550", "0001234567z", "37", 0},      // lower case too
        {"30004", "00550", "0001234567R", "37", 0},      // and R
        {"30004", "00550", "00012345679", "37", 0},
        {"30004", "00550", "00012345625", "5", 0},       // key padded to 05
        {"30004", "550", "12345625", " 0 5", 0},         // parts padded, blanks dropped
        {"3 0004", "00550", "000 1234 5678", "40", 0},
        {"30004", "00550", "00012345678", "400", kCPRIBKeyBadLength},
        {"30004", "00550", "00012345678", "4A", kCPRIBBadCharacters},
        {"30004", "00550", "0001234-678", "40", kCPRIBBadCharacters},
        {"30004", "00550", "0001234\x8E" "678", "40", kCPRIBBadCharacters},   // an accent
    };
    for (const RIBCase& c : cases) {
        PString bank(c.bank), branch(c.branch), account(c.account), key(c.key);
        SInt16 list = 0, item = -1;
        bool ok = CPCheckRIBKey(bank, branch, account, key, list, item);
        EXPECT_EQ(ok, c.item == 0) << c.account << " " << c.key;
        EXPECT_EQ(list, kCPBankChecksStringList);
        EXPECT_EQ(item, c.item) << c.account << " " << c.key;
    }
}

TEST_F(FinanceTest, RIBPartsComeBackAsChecked)
{
    PString bank("30004"), branch("550"), account("123 45625"), key("5");
    SInt16 list = 0, item = 0;
    ASSERT_TRUE(CPCheckRIBKey(bank, branch, account, key, list, item));
    EXPECT_EQ(key.Bytes(), "05");
    EXPECT_EQ(branch.Bytes(), "00550");
    EXPECT_EQ(account.Bytes(), "00012345625");
    EXPECT_EQ(CPGetIndString(list, kCPRIBBadKey).ToUTF8(), "RIB incorrect\u00A0!");
}

TEST_F(FinanceTest, WholeRIBCheck)
{
    struct Case {
        const char* rib;
        SInt16 item;
    } cases[] = {
        {"30004005500001234567840", 0},
        {"30004 00550 00012345678 40", 0},
        {" 3000400550 0001234567Z37 ", 0},
        {"3000400550000123456784", kCPRIBBadLength},    // 22 characters
        {"300040055000012345678400", kCPRIBBadLength},
        {"", kCPRIBBadLength},
        {"30004005500001234567841", kCPRIBBadKey},
    };
    for (const Case& c : cases) {
        SInt16 list = 0, item = -1;
        EXPECT_EQ(CPCheckRIB(PString(c.rib), list, item), c.item == 0) << c.rib;
        EXPECT_EQ(item, c.item) << c.rib;
    }
}

TEST_F(FinanceTest, CardNumberCheck)
{
    struct Case {
        const char* number;
        SInt16 item;
    } cases[] = {
        {"4111 1111 1111 1111", 0},
        {"4111111111111111", 0},
        {"378282246310005", 0},          // 15 digits
        {"4111111111111112", kCPCardBadNumber},
        {"41111111111111", kCPCardBadLength},     // 14 digits
        {"41111111111111111", kCPCardBadLength},
        {"4", kCPCardBadLength},
        {"", kCPCardBadLength},
        {"4111A11111111111", kCPCardNotOnlyDigits},
        {"411111111111111X", kCPCardNotOnlyDigits},   // the last position too
    };
    for (const Case& c : cases) {
        SInt16 list = 0, item = -1;
        EXPECT_EQ(CPCheckCardNumber(PString(c.number), list, item), c.item == 0) << c.number;
        EXPECT_EQ(item, c.item) << c.number;
    }
    SInt16 list = 0, item = 0;
    CPCheckCardNumber(PString("12"), list, item);
    EXPECT_EQ(CPGetIndString(list, item).ToUTF8(),
              "Nombre de chiffres du n\u00B0 de carte de cr\u00E9dit incorrect\u00A0!");
}

// --- Currencies, account numbers, calculator ----------------------------------------

TEST_F(FinanceTest, EuroRates)
{
    double rate = 0;
    ASSERT_TRUE(CPEuroRate('FRF ', rate));
    EXPECT_EQ(rate, 6.55957);
    ASSERT_TRUE(CPEuroRate('ITL ', rate));
    EXPECT_EQ(rate, 1936.27);
    ASSERT_TRUE(CPEuroRate('IEP ', rate));
    EXPECT_EQ(rate, 0.787564);
    rate = 42;
    EXPECT_FALSE(CPEuroRate('USD ', rate));
    EXPECT_FALSE(CPEuroRate('EUR ', rate));
    EXPECT_FALSE(CPEuroRate('frf ', rate));
    EXPECT_EQ(rate, 42);
}

TEST_F(FinanceTest, SameAccountNumber)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"  00012345678 ", "12345678", true},
        {"0001234567a", "1234567A", true},
        {"1234567\x8E", "1234567e", true},   // accents do not count
        {"12345678", "12345679", false},
        {"1234 5678", "12345678", false},    // inner blanks count
        {"000", "", true},
        {"10", "1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPSameAccountNumber(PString(c.a), PString(c.b)), c.same) << c.a << " / " << c.b;
}

TEST_F(FinanceTest, CalculatorStartsThroughTheServices)
{
    EXPECT_TRUE(CPLaunchCalculator());
    ASSERT_EQ(services.launched.size(), 1u);
    EXPECT_EQ(services.launched[0], "com.apple.calculator");
}

// --- Numerics and loans -------------------------------------------------------------

TEST_F(FinanceTest, CompoundAndAnnuity)
{
    EXPECT_NEAR(compound(0.01, 12), 1.1268250301319698, 1e-15);
    EXPECT_EQ(compound(0.05, 0), 1.0);
    EXPECT_NEAR(annuity(0.01, 12), 11.255077473484997, 1e-12);
    EXPECT_EQ(annuity(0, 12), 12.0);
    EXPECT_NEAR(annuity(1e-12, 12), 12.0, 1e-9);   // no loss of precision near 0
    EXPECT_TRUE(std::isnan(annuity(-1, 12)));
}

struct LoanCase {
    UInt8 kind, mode;
    UInt64 months;
    double principal, rate, insurance;
    double payment, total, interest, insuranceTotal;
};

TEST_F(FinanceTest, LoanCompute)
{
    const double A = 0.0888487886783417;   // payment factor of 1 % over 12 months
    const LoanCase cases[] = {
        {1, 0, 12, 12000, 0.12, 0, 1066.185464140100, 12794.22556968120, 794.2255696812, 0},
        {1, 0, 12, 12000, 0, 0, 1000, 12000, 0, 0},
        {2, 0, 12, 12000, 0.12, 0, 120, 13440, 1440, 0},
        {2, 0, 12, 12000, 0, 0, 0, 12000, 0, 0},
        {1, 1, 12, 12000, 0.12, 0.012, (A + 0.001) * 12000, (A + 0.001) * 12000 * 12,
         (A * 12000) * 12 - 12000, 144},
        {1, 3, 12, 12000, 0.12, 10, A * 12000 + 10, (A * 12000 + 10) * 12,
         A * 12000 * 12 - 12000, 120},
        {1, 1, 12, 12000, 0, 0.012, 1012, 12144, 0, 144},
        {1, 3, 12, 12000, 0, -5, 1000, 12000, 0, 0},   // a negative amount counts as 0
        {2, 1, 12, 12000, 0.12, 0.012, 132, 132 * 12 + 12000, 1440, 144},
        {2, 3, 12, 12000, 0, 10, 10, 12120, 0, 120},
        {1, 0, 0, 12000, 0.12, 0, 12000, 12000, 0, 0},   // no duration
        {1, 0, 12, -5, 0.12, 0, 0, 0, 0, 0},            // no principal
        {1, 0, 12, 12000, -0.12, 0, 1000, 12000, 0, 0},  // a negative rate counts as 0
    };
    for (const LoanCase& c : cases) {
        double payment = -1, total = -1, interest = -1, insurance = -1;
        ASSERT_TRUE(CPLoanCompute(c.kind, c.months, c.mode, payment, total, interest, c.principal,
                                  c.rate, c.insurance, insurance));
        std::string what = "kind " + std::to_string(c.kind) + " mode " + std::to_string(c.mode) +
                           " rate " + std::to_string(c.rate);
        EXPECT_NEAR(payment, c.payment, 1e-6) << what;
        EXPECT_NEAR(total, c.total, 1e-6) << what;
        EXPECT_NEAR(interest, c.interest, 1e-6) << what;
        EXPECT_NEAR(insurance, c.insuranceTotal, 1e-6) << what;
    }
    double payment, total, interest, insurance;
    EXPECT_FALSE(CPLoanCompute(3, 12, 0, payment, total, interest, 12000, 0.12, 0, insurance));
}

TEST_F(FinanceTest, MandatedLoanFigures)
{
    double payment, total, interest, insurance;
    ASSERT_TRUE(CPLoanCompute(1, 12, 0, payment, total, interest, 12000, 0.12, 0, insurance));
    EXPECT_NEAR(payment, 1066.185, 0.0005);
    EXPECT_NEAR(total, 12794.23, 0.005);
}

TEST_F(FinanceTest, CapitalFromPaymentInvertsCompute)
{
    for (UInt8 kind : {1, 2}) {
        for (UInt8 mode : {0, 1, 2, 3}) {
            for (double rate : {0.0, 0.045}) {
                const double insurance = mode == 3 ? 12.5 : 0.0036;
                if (kind == 2 && rate == 0 && mode != 1 && mode != 2)
                    continue;   // the payment repays no principal there
                double payment, total, interest, ins;
                ASSERT_TRUE(CPLoanCompute(kind, 120, mode, payment, total, interest, 150000, rate,
                                          insurance, ins));
                double p, total2, interest2, ins2;
                ASSERT_TRUE(CPLoanCapitalFromPayment(kind, 120, mode, p, total2, interest2, payment,
                                                     rate, insurance, ins2));
                std::string what = "kind " + std::to_string(kind) + " mode " +
                                   std::to_string(mode) + " rate " + std::to_string(rate);
                EXPECT_NEAR(p, 150000, 1e-6) << what;
                EXPECT_NEAR(total2, total, 1e-6) << what;
                EXPECT_NEAR(ins2, ins, 1e-6) << what;
                EXPECT_NEAR(interest2, interest, 1e-6) << what;
            }
        }
    }
    double p = -1, total, interest, ins;
    ASSERT_TRUE(CPLoanCapitalFromPayment(1, 12, 0, p, total, interest, 0, 0.12, 0, ins));
    EXPECT_EQ(p, 0);
    // Neither interest nor insurance: no principal answers such a payment.
    EXPECT_FALSE(CPLoanCapitalFromPayment(2, 12, 1, p, total, interest, 100, 0, 0, ins));
}

TEST_F(FinanceTest, LoanSummaryFillsTheRecord)
{
    CPLoanRecord loan;
    ASSERT_TRUE(CPLoanSummary(1, 12, 3, loan, 12000, 0.12, 10));
    EXPECT_EQ(loan.principal, 12000);
    EXPECT_EQ(loan.kind, 1);
    EXPECT_EQ(loan.months, 12u);
    EXPECT_EQ(loan.insuranceMode, 3);
    EXPECT_EQ(loan.insurance, 10);
    EXPECT_NEAR(loan.paymentWithoutInsurance, 1066.185464, 1e-6);
    EXPECT_NEAR(loan.paymentWithInsurance, 1076.185464, 1e-6);
    EXPECT_NEAR(loan.monthlyInsurance, 10, 1e-9);
    EXPECT_NEAR(loan.totalWithoutInsurance, 12794.225570, 1e-6);
    EXPECT_NEAR(loan.totalWithInsurance, 12914.225570, 1e-6);
    EXPECT_NEAR(loan.totalInsurance, 120, 1e-9);
    EXPECT_NEAR(loan.totalInterest, 794.225570, 1e-6);
    EXPECT_FALSE(CPLoanSummary(0, 12, 0, loan, 12000, 0.12, 0));
}

TEST_F(FinanceTest, LoanDurationAndRate)
{
    UInt64 months = 0;
    double payment, total, interest, insurance;
    ASSERT_TRUE(CPLoanFindDuration(1, 0, months, payment, total, interest, 12000, 0.12, 0, 1066.4,
                                   insurance));
    EXPECT_EQ(months, 12u);   // 1066.19 rounds to 1066, within 1066
    EXPECT_NEAR(payment, 1066.185464, 1e-6);
    ASSERT_TRUE(CPLoanFindDuration(1, 0, months, payment, total, interest, 12000, 0.12, 0, 1065,
                                   insurance));
    EXPECT_EQ(months, 13u);
    // Below the interest alone, no duration fits.
    EXPECT_FALSE(CPLoanFindDuration(1, 0, months, payment, total, interest, 12000, 0.12, 0, 100,
                                    insurance));

    double rate = -1;
    ASSERT_TRUE(CPLoanFindRate(1, 12, rate, 12000, 12794.2256));
    EXPECT_NEAR(rate, 0.12, 0.0002);
    ASSERT_TRUE(CPLoanFindRate(2, 12, rate, 12000, 13440));
    EXPECT_NEAR(rate, 0.12, 0.0002);
    EXPECT_FALSE(CPLoanFindRate(1, 12, rate, 12000, 11000));    // below the principal
    EXPECT_FALSE(CPLoanFindRate(1, 12, rate, 12000, 100000));   // above 100 %
}

class ScheduleCollector : public CPLoanScheduleReceiver {
public:
    int begun = 0;
    std::vector<CPLoanScheduleLine> lines;
    void BeginSchedule() override { ++begun; }
    void AddScheduleLine(const CPLoanScheduleLine& line) override { lines.push_back(line); }
};

TEST_F(FinanceTest, LoanSchedule)
{
    ScheduleCollector schedule;
    CPLoanSchedule(11, 2024, 12, schedule, 12000, 0.12);
    EXPECT_EQ(schedule.begun, 1);
    ASSERT_EQ(schedule.lines.size(), 12u);
    const CPLoanScheduleLine& first = schedule.lines.front();
    EXPECT_EQ(first.month, 11);
    EXPECT_EQ(first.year, 2024);
    EXPECT_NEAR(first.interest, 120, 1e-9);
    EXPECT_NEAR(first.principalPaid, 946.185464, 1e-6);
    EXPECT_NEAR(first.remaining, 11053.814536, 1e-6);
    EXPECT_EQ(first.unused, 0);
    EXPECT_EQ(schedule.lines[2].month, 1);   // January of the next year
    EXPECT_EQ(schedule.lines[2].year, 2025);
    const CPLoanScheduleLine& last = schedule.lines.back();
    EXPECT_NEAR(last.remaining, 0, 1e-6);
    EXPECT_NEAR(last.repaidSoFar, 12000, 1e-6);

    ScheduleCollector none;
    CPLoanSchedule(1, 2024, 12, none, 0, 0.12);   // nothing borrowed: every line 0
    EXPECT_EQ(none.lines.size(), 12u);
}

// --- Notary fees ----------------------------------------------------------------------

TEST_F(FinanceTest, NotaryFees)
{
    double total, percent, duties, contribution, fees, other, extra;
    CPNotaryFees(1, 0, false, &total, &percent, &duties, 100000, &contribution, &fees, &other,
                 &extra);
    EXPECT_NEAR(fees, 1610.115 * 1.085, 1e-9);
    EXPECT_NEAR(duties, 5090, 1e-9);
    EXPECT_EQ(other, 1150);
    EXPECT_NEAR(contribution, 100, 1e-9);
    EXPECT_EQ(extra, 0);
    EXPECT_NEAR(total, 8086.97, 0.005);
    EXPECT_NEAR(percent, 8.087, 0.0005);

    CPNotaryFees(2, 2, true, &total, &percent, &duties, 100000, &contribution, &fees, &other,
                 &extra);
    EXPECT_NEAR(fees, 1610.115 * 1.4 * 1.085, 1e-9);
    EXPECT_NEAR(duties, 715, 1e-9);
    EXPECT_EQ(other, 1460.3666);
    EXPECT_NEAR(extra, 2000, 1e-9);

    CPNotaryFees(1, 0, false, &total, &percent, nullptr, 0, &contribution, nullptr, nullptr,
                 nullptr);
    EXPECT_EQ(contribution, 15);
    EXPECT_EQ(total, 15 + 1150);
    EXPECT_EQ(percent, 0);

    CPNotaryFees(0, 1, false, &total, nullptr, nullptr, 5000, nullptr, &fees, nullptr, nullptr);
    EXPECT_NEAR(fees, 5000 * 0.04784 * 1.196, 1e-9);
}

} // namespace
