#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CPException.h"
#include "core/text/CPNumberText.h"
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

// The statements' reading of a number answers as CPStringToNumber does, to the bit,
// whether the text is a plain decimal or not, with a comma or a point for decimals.
TEST_F(AmountCleaningTest, StatementNumbersReadAsTheCoreReadsThem)
{
    const char* const texts[] = {"-12,34", "1500,00", "0,1", "-0,00", "0", "-0", "7", "123456789012345",
                                 "1234567890123456", "99999999999999,9", "0,000000000000001", "12,5", "-910,25",
                                 "12,", ",5", "-", "", "1 234,56", "+12,00", "12,34,5", "12.34", "1.234,56", "abc",
                                 "-12,3a", "--1", "3,14159265358979", "0,3", "2,675", "1,005", "8,325"};
    struct PointLocale : ScriptedServices {
        char DecimalSeparator() override { return '.'; }
        char GroupSeparator() override { return ','; }
    } english;
    for (bool point : {false, true}) {
        CPServicesScope scope(point ? static_cast<CPServices*>(&english) : &services);
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(text) + (point ? " (point)" : " (comma)"));
            double ours = -999, core = -999;
            EXPECT_EQ(ZEBStringToNumber(Bytes(text), ours), CPStringToNumber(Bytes(text), core));
            EXPECT_EQ(std::memcmp(&ours, &core, sizeof ours), 0) << ours << " " << core;
        }
    }
}
