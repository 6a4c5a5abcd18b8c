#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/CPEvaluateExpression.h"
#include "tests/support/ScriptedServices.h"

namespace {

struct Outcome {
    bool ok = false;
    double value = 0.0;
    SInt16 code = 0, position = 0, length = 0;
};

Outcome Evaluate(const std::string& utf8, CPFunctionsProvider& chain)
{
    Outcome o;
    o.value = -999.0;   // must stay when the evaluation fails
    PString text = PString::FromUTF8(utf8);
    o.ok = CPEvaluateExpression(text, &chain, o.value, o.code, o.position, o.length);
    return o;
}

// A provider for units written after numbers: "12FRF" is 12 / 6.55957; "€" is the
// identity; "BAD" refuses its argument.
class UnitFunctions : public CPFunctionsProvider {
public:
    explicit UnitFunctions(CPFunctionsProvider* next) : CPFunctionsProvider(next, 0) {}
    bool EvaluateFunction(ConstStr255Param name, const CPFunctionArguments& args, double& result,
                          bool& accepted) override
    {
        std::string n = StringWithPString(name);
        if (n == "FRF" || n == "€" || n == "BAD") {
            accepted = n != "BAD" && args.count == 1;
            if (accepted)
                result = n == "FRF" ? args.values[0] / 6.55957 : args.values[0];
            return true;
        }
        return CPFunctionsProvider::EvaluateFunction(name, args, result, accepted);
    }
};

class EvaluateExpressionTest : public ServicesTest {
protected:
    CPStandardFunctions standard;
    UnitFunctions units{&standard};
};

struct ValueCase {
    const char* text;
    double expected;
};

TEST_F(EvaluateExpressionTest, ComputesValues)
{
    const ValueCase cases[] = {
        {"", 0},
        {"   ", 0},
        {"12,50+3*2", 18.5},
        {"1 234,5", 1234.5},
        {"2^3^2", 512},
        {"2+3*4", 14},
        {"8/2*4", 16},
        {"-5+3", -2},
        {"5 3", 53},
        {"2(3)", 5},
        {"(1+2)*3", 9},
        {"((2))", 2},
        {"1+1+1+1+1+1+1+1+1", 9},
        {"+5", 5},           // a sign before the first operand
        {"-(2+3)", -5},
        {"+-5", -5},
        {"2*(-3)", -6},
        {"MIN(-3;+4)", -3},
        {"12.5", 12.5},      // '.' is a decimal point in every locale
        {"12,3+4,5", 16.8},  // one decimal separator per number
        {"1,5*2.5", 3.75},
        {"12,", 12},
        {",5", 0.5},
        {"ABS(-3)", 3},
        {"abs(-3)", 3},
        {"MIN(4;;2)", 2},
        {"MIN(4; ;2)", 2},   // a blank argument is skipped too
        {"MAX(3)", 3},
        {"MAX(1;(2+5);3)", 7},
        {"ENT(-2,7)", -2},
        {"ENT(2,7)", 2},
        {"TVA(119,6;19,6)", 19.6},
        {"HT(119,6;19,6)", 100},
        {"3*ABS(2-4)", 6},
        {"12FRF*6,55957", 12},
        {"12 FRF*6,55957", 12},
        {"10\xE2\x82\xAC+1", 11},   // a euro sign after a number
    };
    for (const ValueCase& c : cases) {
        Outcome o = Evaluate(c.text, units);
        EXPECT_TRUE(o.ok) << c.text << " code " << o.code;
        EXPECT_NEAR(o.value, c.expected, 1e-9) << c.text;
    }
}

// Operator faults of the classic reduction: every one below gave another value.
TEST_F(EvaluateExpressionTest, OperatorsFollowArithmetic)
{
    const ValueCase cases[] = {
        {"100/2/5", 10},     // division from the left, not 100/(2/5)
        {"64/4/2/2", 4},
        {"12/3*2/4", 2},
        {"2*-3", -6},        // unary minus after an operator
        {"2/-4", -0.5},
        {"2^-1", 0.5},
        {"2--3", 5},
        {"2*-(1+2)", -6},
        {"2*-ABS(3)", -6},
        {"3-2^2", -1},       // the sign in front of a power applies to the power
        {"-2^2", -4},
        {"(-2)^2", 4},
        {"2*-2^2", -8},
        {"2^-2^2", 1.0 / 16},
        {"10-2*3", 4},
    };
    for (const ValueCase& c : cases) {
        Outcome o = Evaluate(c.text, units);
        EXPECT_TRUE(o.ok) << c.text << " code " << o.code;
        EXPECT_NEAR(o.value, c.expected, 1e-12) << c.text;
    }
}

struct ErrorCase {
    const char* text;
    SInt16 code, position, length;
};

TEST_F(EvaluateExpressionTest, ReportsErrorsWithTheirPlace)
{
    const ErrorCase cases[] = {
        {"1+2)", kCPEvalParenthesisError, 4, 1},
        {"(1+2", kCPEvalParenthesisError, 5, 1},
        {"2*(1+(3)", kCPEvalParenthesisError, 9, 1},
        {"MIN(1;2", kCPEvalParenthesisError, 8, 1},
        {"ABS (3)", kCPEvalUnknownFunction, 1, 4},
        {"FOO(1)+1", kCPEvalUnknownFunction, 1, 3},
        {"2+ABS", kCPEvalFunctionCallError, 3, 3},
        {"ABS+3", kCPEvalFunctionCallError, 1, 5},
        {"ABS(1;2)", kCPEvalBadArguments, 1, 3},
        {"MIN()", kCPEvalBadArguments, 1, 3},
        {"MIN(1;2;3;4;5;6;7;8;9)", kCPEvalTooManyArguments, 1, 3},
        {"1+1+1+1+1+1+1+1+1+1", kCPEvalStackFull, 19, 0},
        {"1+1+1+1+1+1+1+1+1+(1)", kCPEvalStackFull, 21, 0},
        {"1+1+1+1+1+1+1+1+1+ABS(1)", kCPEvalStackFull, 19, 3},
        {"5%", kCPEvalBadCharacter, 2, 1},
        {"#3", kCPEvalBadCharacter, 1, 1},
        {"2+\xC3\xA9", kCPEvalBadCharacter, 3, 1},   // an accented letter
        {"1;2", kCPEvalBadCharacter, 2, 1},
        {"12eur", kCPEvalFunctionCallError, 3, 3},    // a lower-case unit is a name
        {"12XYZ", kCPEvalUnknownFunction, 3, 3},
        {"12BAD", kCPEvalBadArguments, 3, 3},
        // Errors inside parentheses and arguments point into the whole text.
        {"1+(2+#)", kCPEvalBadCharacter, 6, 1},
        {"MAX(1;FOO(2))", kCPEvalUnknownFunction, 7, 3},
        // Division by zero and results out of range are calculation errors.
        {"1/0", kCPEvalCalculationError, 2, 1},
        {"3+4/(2-2)", kCPEvalCalculationError, 4, 1},
        {"0^-1", kCPEvalCalculationError, 2, 1},
        {"(0-8)^0,5", kCPEvalCalculationError, 6, 1},
        {"10^400", kCPEvalCalculationError, 3, 1},
        {"TVA(5;-100)", kCPEvalBadArguments, 1, 3},
        // An operator without an operand on each side is never completed by a guess:
        // the operator at fault is pointed at.
        {"150+*2", kCPEvalBadCharacter, 5, 1},
        {"150+", kCPEvalBadCharacter, 4, 1},
        {"150*/2", kCPEvalBadCharacter, 5, 1},
        {"2**3", kCPEvalBadCharacter, 3, 1},
        {"5*", kCPEvalBadCharacter, 2, 1},
        {"5 - ", kCPEvalBadCharacter, 3, 1},
        {"2*-", kCPEvalBadCharacter, 3, 1},
        {"*5", kCPEvalBadCharacter, 1, 1},
        {"/5", kCPEvalBadCharacter, 1, 1},
        {"^2", kCPEvalBadCharacter, 1, 1},
        {"2*+3", kCPEvalBadCharacter, 3, 1},
        {"2-+3", kCPEvalBadCharacter, 3, 1},
        {"++5", kCPEvalBadCharacter, 2, 1},
        {"1+(2*)", kCPEvalBadCharacter, 5, 1},
        {"(*2)+1", kCPEvalBadCharacter, 2, 1},
        {"MIN(4;2+)", kCPEvalBadCharacter, 8, 1},
        {"ABS(1)*", kCPEvalBadCharacter, 7, 1},
        // A number holds one decimal separator, ',' or '.': a second one is pointed at,
        // never read as another number ("12,3,4" is not 123,4).
        {"12,3,4", kCPEvalBadCharacter, 5, 1},
        {"12.3.4", kCPEvalBadCharacter, 5, 1},
        {"1,5.25", kCPEvalBadCharacter, 4, 1},
        {"12,,5", kCPEvalBadCharacter, 4, 1},
        {"1.234,56", kCPEvalBadCharacter, 6, 1},
        {"1 234,5,6", kCPEvalBadCharacter, 8, 1},
        {"12,3,", kCPEvalBadCharacter, 5, 1},
        {"2*12,3,4", kCPEvalBadCharacter, 7, 1},
        {"(1,2,3)", kCPEvalBadCharacter, 5, 1},
        {"MIN(1;2,5,0)", kCPEvalBadCharacter, 10, 1},
        {"12,3,4FRF", kCPEvalBadCharacter, 5, 1},
    };
    for (const ErrorCase& c : cases) {
        Outcome o = Evaluate(c.text, units);
        EXPECT_FALSE(o.ok) << c.text;
        EXPECT_EQ(o.code, c.code) << c.text;
        EXPECT_EQ(o.position, c.position) << c.text;
        EXPECT_EQ(o.length, c.length) << c.text;
        EXPECT_EQ(o.value, -999.0) << c.text << ": the result is written only on success";
    }
}

TEST_F(EvaluateExpressionTest, ErrorMessagesComeFromTheirList)
{
    EXPECT_EQ(CPEvaluationErrorMessage(kCPEvalUnknownFunction).ToUTF8(), "Fonction inconnue\u00A0!");
    EXPECT_EQ(CPEvaluationErrorMessage(kCPEvalStackFull).ToUTF8(), "Pile satur\u00E9e !");
    EXPECT_EQ(CPEvaluationErrorMessage(kCPEvalBadArguments).ToUTF8(), "Mauvais param\u00E8tres\u00A0!");
    EXPECT_EQ(CPGetIndString(258, 10).ToUTF8(), "Impossible d'\u00E9valuer la formule : ^1\u00A0!");
}

// The text of an alert says what is wrong and where.
TEST_F(EvaluateExpressionTest, TheErrorTextSaysWhereTheExpressionIsWrong)
{
    const struct {
        const char* text;
        const char* said;
    } cases[] = {
        {"150+*2", "Caract\u00E8re incorrect\u00A0! \u00AB * \u00BB en position 5."},
        {"150+", "Caract\u00E8re incorrect\u00A0! \u00AB + \u00BB en position 4."},
        {"12,3,4", "Caract\u00E8re incorrect\u00A0! \u00AB , \u00BB en position 5."},
        {"-", "Caract\u00E8re incorrect\u00A0! \u00AB - \u00BB en position 1."},
        {"FOO(1)+1", "Fonction inconnue\u00A0! \u00AB FOO \u00BB en position 1."},
        {"(1+2", "Erreur de parenth\u00E8ses\u00A0! \u00C0 la fin de la formule."},
        {"1+1+1+1+1+1+1+1+1+1", "Pile satur\u00E9e ! En position 19."},
        // A number with a power of ten is no number here: how to write it is said.
        {"1e3", "Erreur d'appel de fonction\u00A0! \u00AB e3 \u00BB en position 2. Une puissance de dix "
                "s'\u00E9crit 1*10^3."},
        {"2,5e-3", "Erreur d'appel de fonction\u00A0! \u00AB e-3 \u00BB en position 4. Une puissance de dix "
                   "s'\u00E9crit 2,5/10^3."},
        {"1E3", "Fonction inconnue\u00A0! \u00AB E \u00BB en position 2. Une puissance de dix s'\u00E9crit 1*10^3."},
        {"5+1 000e3", "Erreur d'appel de fonction\u00A0! \u00AB e3 \u00BB en position 8. Une puissance de dix "
                      "s'\u00E9crit 1 000*10^3."},
        {"12+e3", "Erreur d'appel de fonction\u00A0! \u00AB e3 \u00BB en position 4."},
        {"2e", "Erreur d'appel de fonction\u00A0! \u00AB e \u00BB en position 2."},
    };
    for (const auto& c : cases) {
        const PString text = PString::FromUTF8(c.text);
        Outcome o = Evaluate(c.text, units);
        ASSERT_FALSE(o.ok) << c.text;
        EXPECT_EQ(CPEvaluationErrorText(text, o.code, o.position, o.length).ToUTF8(), c.said) << c.text;
    }
    // The forms said read as the numbers meant.
    for (auto [text, value] : {std::pair{"1*10^3", 1000.0}, std::pair{"2,5/10^3", 0.0025}}) {
        Outcome o = Evaluate(text, units);
        ASSERT_TRUE(o.ok) << text;
        EXPECT_DOUBLE_EQ(o.value, value) << text;
    }
}

TEST_F(EvaluateExpressionTest, ProviderNearerTheFrontAnswers)
{
    // "Mois" of the date functions and "MOIS" of the standard ones are one name.
    CPStdDateFxDateFunctions dates;
    CPStandardFunctions first(&dates);
    Outcome o = Evaluate("Mois(0)", first);
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(o.value, 2);   // the standard MOIS: the current month, argument unused

    CPStdDateFxDateFunctions datesFirst(&standard);
    o = Evaluate("Mois(0)", datesFirst);
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(o.value, 1);   // the date Mois: the month of day 0, 1 January 1904
}

} // namespace

namespace {

class EvaluateDateExpressionTest : public ServicesTest {};

TEST_F(EvaluateDateExpressionTest, ReadsDatesOrEvaluatesDayNumbers)
{
    // Today is 10 February 2024.
    const CPDate today = CPMakeDate(10, 2, 2024);
    struct Case {
        const char* text;
        CPDate expected;
    } cases[] = {
        {"15/03/2024", CPMakeDate(15, 3, 2024)},
        {"15/03", CPMakeDate(15, 3, 2024)},
        {"2024-03-05", CPMakeDate(5, 3, 2024)},
        {"", kCPNoDate},
        {"32/01/2024", today},              // no such date
        {"Date()+30", (43870 + 30) * 86400u},
        {"FinM(2;2024)", 43889 * 86400u},
        {"DebM(1;2024)-1", 43829 * 86400u},
        {"ABS(3)", today},                  // the date functions alone
        {"Date(", today},
        {"Date()-50000", today},            // before 1904
    };
    for (const Case& c : cases) {
        CPDate date = CPEvaluateDateExpression(PString(c.text));
        EXPECT_EQ(date, c.expected) << c.text << ": " << CPDateToShortString(date).ToUTF8();
    }
    // A day number is a calendar day at 00:00 UTC: its fields are that day's.
    CPDate endOfFebruary = CPEvaluateDateExpression(PString("FinM(2;2024)"));
    EXPECT_EQ(CPGetDay(endOfFebruary), 29);
    EXPECT_EQ(CPGetMonth(endOfFebruary), 2);
}

} // namespace
