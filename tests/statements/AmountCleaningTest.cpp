#include <gtest/gtest.h>

#include <string>

#include "core/CPException.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementReader.h"
#include "tests/support/ScriptedServices.h"

namespace {

PString Bytes(const std::string& bytes) { return PString(bytes.c_str()); }

struct AmountCase {
    const char* text;  // Mac Roman bytes
    bool cleanConverts;
    double cleanValue;
    bool qifConverts;
    double qifValue;
};

const AmountCase kAmountCases[] = {
    {"1 234.56", true, 1234.56, true, 1234.56},
    {"12", true, 12, true, 12},
    {"1.234,5", true, 1234.5, true, 1234.5},
    {"-45.00", true, -45, true, -45},
    {"7", true, 7, true, 7},
    {"", true, 0, true, 0},
    {"12;5", true, 12.5, true, 12.5},
    {"-1,234.56", true, -1234.56, true, -1234.56},
    {"1,234,567.89", true, 1234567.89, true, 1234567.89},
    {"1\xCA" "234,56", true, 1234.56, true, 1234.56},  // no-break space
    {"12,50\xE5", true, 12.5, true, 12.5},
    {"12 \xDB", false, 0, false, 0},                // the euro sign is no mark
    {"abc", false, 0, false, 0},
    // Only the QIF cleaner takes the last character as the mark ...
    {"1.234.", false, 0, true, 1234},
    // ... and drops the byte 0xA0 wherever it stands.
    {"12,5\xA0", false, 0, true, 12.5},
};

class AmountCleaningTest : public ServicesTest {};

} // namespace

TEST_F(AmountCleaningTest, CleansAndConvertsAmountTexts)
{
    int failures = 0;
    for (const AmountCase& c : kAmountCases) {
        SCOPED_TRACE(c.text);
        double clean = -999, qif = -999;
        EXPECT_EQ(CleanAmountText(Bytes(c.text), clean), c.cleanConverts);
        EXPECT_EQ(CleanQIFAmount(Bytes(c.text), qif), c.qifConverts);
        if (c.cleanConverts) {
            EXPECT_NEAR(clean, c.cleanValue, 1e-9);
        } else {
            EXPECT_EQ(clean, -999);  // untouched
        }
        if (c.qifConverts) {
            EXPECT_NEAR(qif, c.qifValue, 1e-9);
        }
        failures += !c.cleanConverts + !c.qifConverts;
    }
    EXPECT_EQ(services.beeps, failures);  // every refusal beeps once
}

TEST_F(AmountCleaningTest, DecimalMarkFollowsTheLocale)
{
    // With a point for decimals the comma groups digits: the mark found must not be
    // turned into one.
    struct PointLocale : ScriptedServices {
        char DecimalSeparator() override { return '.'; }
        char GroupSeparator() override { return ','; }
    } english;
    const std::pair<const char*, double> cases[] = {{"1 234,56", 1234.56}, {"1,234.56", 1234.56}, {"-45,5", -45.5}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        double clean = 0, qif = 0;
        EXPECT_TRUE(CleanAmountText(Bytes(text), clean));
        EXPECT_TRUE(CleanQIFAmount(Bytes(text), qif));
        EXPECT_NEAR(clean, expected, 1e-9);
        EXPECT_NEAR(qif, expected, 1e-9);
    }
}

TEST_F(AmountCleaningTest, StatementExceptionsCarryTheFrenchTexts)
{
    const std::pair<void (*)(), const char*> cases[] = {{ThrowStatementDateError, "Date incorrecte\u00A0!"},
                                                        {ThrowStatementAmountError, "Montant incorrect\u00A0!"}};
    for (const auto& [thrower, message] : cases) {
        try {
            thrower();
            ADD_FAILURE() << "nothing thrown";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), 1);
            EXPECT_EQ(e.GetMessage().ToUTF8(), message);
        }
    }
}
