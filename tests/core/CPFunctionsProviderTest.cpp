#include <gtest/gtest.h>

#include <string>

#include "core/CPEvaluateExpression.h"
#include "tests/support/ScriptedServices.h"

namespace {

// Day numbers count days from 1 January 1904.
constexpr double kDay_2024_02_10 = 43870;
constexpr double kDay_2024_02_29 = 43889;
constexpr double kDay_2023_12_01 = 43799;
constexpr double kDay_2023_12_31 = 43829;
constexpr double kDay_2024_01_01 = 43830;
constexpr double kDay_2024_03_01 = 43890;
constexpr double kDay_2024_12_31 = 44195;

class FunctionsProviderTest : public ServicesTest {
protected:
    // The date functions in front: their Jour and Mois hide the standard JOUR and MOIS.
    CPStandardFunctions standard;
    CPStdDateFxDateFunctions dates{&standard};

    double Value(const char* text, CPFunctionsProvider* chain = nullptr)
    {
        double value = -1;
        SInt16 code = 0, position = 0, length = 0;
        PString expression = PString::FromUTF8(text);
        EXPECT_TRUE(CPEvaluateExpression(expression, chain ? chain : &dates, value, code, position, length))
            << text << " code " << code;
        return value;
    }
    SInt16 Error(const char* text)
    {
        double value = -1;
        SInt16 code = 0, position = 0, length = 0;
        PString expression = PString::FromUTF8(text);
        EXPECT_FALSE(CPEvaluateExpression(expression, &dates, value, code, position, length))
            << text;
        return code;
    }
};

struct Case {
    const char* text;
    double expected;
};

TEST_F(FunctionsProviderTest, DateFunctions)
{
    // Today is 10 February 2024.
    const Case cases[] = {
        {"FinM(2;2024)", kDay_2024_02_29},
        {"FinM(12;2023)", kDay_2023_12_31},
        {"FinM(2;24)", kDay_2024_02_29},       // two-digit year
        {"FinM(2)", kDay_2024_02_29},
        {"FinM()", kDay_2024_02_29},
        {"DebM(0;2024)", kDay_2023_12_01},
        {"DebM(-9;2025)", kDay_2024_03_01},    // -11 is January of the year before
        {"DebM(3)", kDay_2024_03_01},
        {"Date(1;13;2023)", kDay_2024_01_01},
        {"Date(31;12;2023)", kDay_2023_12_31},
        {"Date()", kDay_2024_02_10},
        {"Date()+30", kDay_2024_02_10 + 30},
        {"Date(29)", kDay_2024_02_29},
        {"Date(1;3)", kDay_2024_03_01},
        {"Date(1,9;3,7)", kDay_2024_03_01},    // arguments truncated
        {"DebA(2024)", kDay_2024_01_01},
        {"FinA()", kDay_2024_12_31},
        {"FinA(2024)", kDay_2024_12_31},
        {"Jour()", 10},
        {"Mois()", 2},
        {"An()", 2024},
        {"Jour(FinM(2;2024))", 29},
        {"Mois(FinM(2;2024))", 2},
        {"an(43830)", 2024},
        {"ANNEE()", 2024},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Value(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(Value("JOUR(1;2)", &standard), 10);   // arguments are not used
    EXPECT_EQ(Value("MOIS(7;8)", &standard), 2);
    EXPECT_EQ(Value("ANNEE(1)", &standard), 2024);
}

TEST_F(FunctionsProviderTest, RefusedArgumentCounts)
{
    const char* refused[] = {"Jour(1;2)", "Date(1;2;3;4)", "DebM(1;2;3)", "FinM(1;2;3)",
                             "DebA(1;2)", "FinA(1;2)", "ABS()", "ENT(1;2)", "TVA(1)", "HT(1;2;3)",
                             "MIN()", "MAX()"};
    for (const char* text : refused)
        EXPECT_EQ(Error(text), kCPEvalBadArguments) << text;
    EXPECT_EQ(Error("Inconnue(1)"), kCPEvalUnknownFunction);
}

TEST_F(FunctionsProviderTest, ChainCountsAndDescribesEveryFunction)
{
    // Three providers: a small one in front of the standard and date functions.
    class Extra : public CPFunctionsProvider {
    public:
        explicit Extra(CPFunctionsProvider* next) : CPFunctionsProvider(next, 264, 1, 2) {}
    } extra(&dates);

    EXPECT_EQ(standard.CountFunctions(), 9);
    EXPECT_EQ(dates.CountFunctions(), 17);
    EXPECT_EQ(extra.CountFunctions(), 19);

    CPFunctionInfo info;
    extra.GetFunctionInfo(3, info);   // the second provider's first function
    EXPECT_EQ(StringWithPString(info.name), "Jour");
    EXPECT_EQ(StringWithPString(info.pattern), "[date]");

    extra.GetFunctionInfo(2 + 4, info);
    EXPECT_EQ(StringWithPString(info.name), "Date");
    EXPECT_EQ(StringWithPString(info.pattern), "[j;[m;[a]]]");
    EXPECT_EQ(StringWithPString(info.help), "Date (courante) : date");

    extra.GetFunctionInfo(2 + 8 + 1, info);
    EXPECT_EQ(StringWithPString(info.name), "ABS");
    EXPECT_EQ(StringWithPString(info.pattern), "val");
    EXPECT_EQ(StringWithPString(info.help), "Valeur absolue");

    standard.GetFunctionInfo(5, info);
    EXPECT_EQ(StringWithPString(info.name), "ANNEE");
    EXPECT_EQ(StringWithPString(info.pattern), "");
    EXPECT_EQ(StringWithPString(info.help), "Ann\u00E9e courante");

    for (SInt16 beyond : {SInt16(0), SInt16(20), SInt16(-1)}) {
        extra.GetFunctionInfo(beyond, info);
        EXPECT_EQ(info.name[0], 0) << beyond;
        EXPECT_EQ(info.help[0], 0) << beyond;
    }
}

TEST_F(FunctionsProviderTest, DescriptionsParseAndMatch)
{
    CPFunctionInfo info;
    CPParseFunctionInfo(PString("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789|a|b|c"), info);
    EXPECT_EQ(StringWithPString(info.name), "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");   // cut to 31
    EXPECT_EQ(StringWithPString(info.pattern), "a");
    EXPECT_EQ(StringWithPString(info.help), "b|c");
    CPParseFunctionInfo(PString("SEUL"), info);
    EXPECT_EQ(StringWithPString(info.name), "SEUL");
    EXPECT_EQ(info.pattern[0], 0);
    EXPECT_EQ(info.help[0], 0);

    struct Match {
        const char* name;
        const char* description;
        bool matches;
    };
    const Match matches[] = {
        {"abs", "ABS|val|x", true},      {"Abs", "ABS|val|x", true},
        {"ANNEE", "Ann\u00E9e||x", true}, {"AB", "ABS|val|x", false},
        {"ABS", "ABS", true},            {"abs", "ABS", false},   // without "|": exact
        {"", "|x|y", true},
    };
    for (const Match& m : matches) {
        EXPECT_EQ(CPFunctionNameMatchesDescription(PString::FromUTF8(m.name),
                                                   PString::FromUTF8(m.description)),
                  m.matches)
            << m.name << " / " << m.description;
    }
    EXPECT_TRUE(CPFunctionNameMatches(PString("finm"), 264, 15));
}

} // namespace
