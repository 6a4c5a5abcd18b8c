#include "core/CPEvaluateExpression.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/text/CPNumberText.h"

namespace {

// Operator codes, one per entry: the operator typed before its operand.
enum : UInt8 { kPlus = 0, kMinus = 1, kTimes = 2, kDivide = 3, kPower = 4 };

char DecimalSeparatorChar() { return CPGetDecimalSeparatorChar(); }
char GroupingSeparatorChar() { return CPGetGroupingSeparatorChar(); }

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsSuffixChar(unsigned char c)
{
    // '$', '£' and '€' in Mac Roman, or an upper-case letter.
    return c == 0x24 || c == 0xA3 || c == 0xDB || (c >= 'A' && c <= 'Z');
}

struct Entry {
    double value;
    UInt8 op;          // operator before the operand
    bool negative;     // the operand is subtracted or negated; applied after the powers
    SInt16 opPosition; // where that operator was typed, 0 when none
};

class Evaluator {
public:
    Evaluator(ConstStr255Param text, CPFunctionsProvider* chain)
        : mText(text), mChain(chain), mDecimal(DecimalSeparatorChar()),
          mGrouping(GroupingSeparatorChar())
    {
    }

    // Evaluates characters from..to (1-based, inclusive) as one level.
    bool EvaluateLevel(int from, int to, double& result);

    SInt16 code = kCPEvalNoError;
    SInt16 position = 0;
    SInt16 length = 0;

private:
    // The work list of one level: the stored operands and the pending entry.
    struct WorkList {
        Entry entries[kCPEvalMaxOperands + 1];
        int count = 0;
        bool operatorTyped = false;   // an operator came since the last operand
        int operatorAt = 0;           // where the last operator was typed
        WorkList() { Reset(0); }
        void Reset(int index) { entries[index] = Entry{0.0, kPlus, false, 0}; }
    };

    bool Fail(SInt16 errorCode, int errorPosition, int errorLength)
    {
        if (code == kCPEvalNoError) {
            code = errorCode;
            position = SInt16(errorPosition);
            length = SInt16(errorLength);
        }
        return false;
    }

    bool SetOperator(WorkList& list, UInt8 op, int at);
    bool Push(WorkList& list, double value, int errorPosition, int errorLength);
    bool Reduce(WorkList& list, int from, int to, double& result);
    bool ReadNumber(WorkList& list, int& p, int to);
    bool ReadParenthesised(WorkList& list, int& p, int to);
    bool ReadFunctionCall(WorkList& list, int& p, int to);
    bool CallFunction(ConstStr255Param name, const CPFunctionArguments& arguments, double& result,
                      int namePosition, int nameLength);
    bool IsBlank(int from, int to) const;

    unsigned char At(int p) const { return mText[p]; }

    ConstStr255Param mText;
    CPFunctionsProvider* mChain;
    char mDecimal;
    char mGrouping;
};

bool Evaluator::SetOperator(WorkList& list, UInt8 op, int at)
{
    Entry& pending = list.entries[list.count];
    list.operatorAt = at;
    if (op == kMinus && list.operatorTyped) {
        // "2*-3": a minus right after another operator negates the operand.
        pending.negative = !pending.negative;
        return true;
    }
    // An operator needs an operand on each side: "150+*2", "2**3" and "*5" are typos
    // whose meaning is not guessed; only a sign may start an operand.
    if (list.operatorTyped || (list.count == 0 && op != kPlus && op != kMinus))
        return Fail(kCPEvalBadCharacter, at, 1);
    pending.op = op;
    pending.opPosition = SInt16(at);
    list.operatorTyped = true;
    return true;
}

bool Evaluator::Push(WorkList& list, double value, int errorPosition, int errorLength)
{
    Entry& pending = list.entries[list.count];
    pending.value = value;
    if (pending.op == kMinus) {
        // Subtraction is the addition of the negated operand.
        pending.op = kPlus;
        pending.negative = !pending.negative;
    }
    ++list.count;
    if (list.count > kCPEvalMaxOperands)
        return Fail(kCPEvalStackFull, errorPosition, errorLength);
    list.Reset(list.count);
    list.operatorTyped = false;
    return true;
}

bool Evaluator::Reduce(WorkList& list, int from, int to, double& result)
{
    Entry* e = list.entries;
    int n = list.count;

    // Powers first, from the right: 2^3^2 is 2^9. A sign in front of a power applies
    // to the power (3-2^2 is -1); the sign of an exponent belongs to the exponent.
    for (int k = n - 1; k >= 1; --k) {
        if (e[k].op != kPower)
            continue;
        double exponent = e[k].negative ? -e[k].value : e[k].value;
        double value = std::pow(e[k - 1].value, exponent);
        if (!std::isfinite(value))
            return Fail(kCPEvalCalculationError, e[k].opPosition, 1);
        e[k - 1].value = value;
        for (int j = k; j < n - 1; ++j)
            e[j] = e[j + 1];
        --n;
    }
    for (int k = 0; k < n; ++k) {
        if (e[k].negative)
            e[k].value = -e[k].value;
    }

    // Then products and divisions, from the left: 100/2/5 is 10.
    int kept = n > 0 ? 1 : 0;
    for (int k = 1; k < n; ++k) {
        Entry& into = e[kept - 1];
        if (e[k].op == kTimes) {
            into.value *= e[k].value;
        } else if (e[k].op == kDivide) {
            if (e[k].value == 0.0)
                return Fail(kCPEvalCalculationError, e[k].opPosition, 1);
            into.value /= e[k].value;
        } else {
            e[kept++] = e[k];
            continue;
        }
        if (!std::isfinite(into.value))
            return Fail(kCPEvalCalculationError, e[k].opPosition, 1);
    }

    double sum = 0.0;
    for (int k = 0; k < kept; ++k)
        sum += e[k].value;
    if (!std::isfinite(sum))
        return Fail(kCPEvalCalculationError, from, to - from + 1);
    result = sum;
    return true;
}

bool Evaluator::ReadNumber(WorkList& list, int& p, int to)
{
    std::string digits;
    int point = -1;   // index in digits where the decimal point stood
    int last = p;
    for (; p <= to; ++p) {
        unsigned char c = At(p);
        if (IsDigit(c)) {
            digits += char(c);
        } else if (c == UInt8(mDecimal) || c == '.') {
            // '.' is taken as a decimal point in every locale. A number has one: the
            // second ("12,3,4") is a typo, never read as another number.
            if (point >= 0)
                return Fail(kCPEvalBadCharacter, p, 1);
            point = int(digits.size());
        } else if (c == UInt8(mGrouping) || c == ' ') {
            // dropped
        } else {
            break;
        }
        last = p;
    }

    double value = 0.0;
    if (!digits.empty()) {
        std::string text = digits;
        if (point >= 0)
            text.insert(size_t(point), 1, '.');
        std::from_chars(text.data(), text.data() + text.size(), value);
    }

    if (p <= to) {
        int start = p;
        while (p <= to && IsSuffixChar(At(p)))
            ++p;
        if (p > start) {
            // A unit after a number: "12FRF" is FRF(12).
            CPFunctionArguments arguments;
            arguments.count = 1;
            arguments.values[0] = value;
            PString name(mText, SInt16(start), SInt16(p - start));
            if (!CallFunction(name, arguments, value, start, p - start))
                return false;
            last = p - 1;
        }
    }
    return Push(list, value, last, 0);
}

bool Evaluator::ReadParenthesised(WorkList& list, int& p, int to)
{
    int depth = 0;
    int close = 0;
    for (int k = p; k <= to; ++k) {
        if (At(k) == '(') {
            ++depth;
        } else if (At(k) == ')' && --depth == 0) {
            close = k;
            break;
        }
    }
    if (close == 0)
        return Fail(kCPEvalParenthesisError, to + 1, 1);
    double value = 0.0;
    if (!EvaluateLevel(p + 1, close - 1, value))
        return false;
    p = close + 1;
    return Push(list, value, close, 0);
}

bool Evaluator::IsBlank(int from, int to) const
{
    for (int k = from; k <= to; ++k) {
        if (At(k) != ' ')
            return false;
    }
    return true;
}

bool Evaluator::CallFunction(ConstStr255Param name, const CPFunctionArguments& arguments,
                             double& result, int namePosition, int nameLength)
{
    bool accepted = false;
    double value = 0.0;
    if (!mChain->EvaluateFunction(name, arguments, value, accepted))
        return Fail(kCPEvalUnknownFunction, namePosition, nameLength);
    if (!accepted)
        return Fail(kCPEvalBadArguments, namePosition, nameLength);
    if (!std::isfinite(value))
        return Fail(kCPEvalCalculationError, namePosition, nameLength);
    result = value;
    return true;
}

bool Evaluator::ReadFunctionCall(WorkList& list, int& p, int to)
{
    // The name runs up to the next "(", whatever stands before it.
    int start = p;
    int open = 0;
    for (int k = p; k <= to; ++k) {
        if (At(k) == '(') {
            open = k;
            break;
        }
    }
    if (open == 0)
        return Fail(kCPEvalFunctionCallError, start, to - start + 1);
    int nameLength = open - start;
    PString name(mText, SInt16(start), SInt16(nameLength));

    CPFunctionArguments arguments;
    int argStart = open + 1;
    for (;;) {
        int depth = 0;
        int end = 0;
        for (int k = argStart; k <= to; ++k) {
            unsigned char c = At(k);
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (depth == 0) {
                    end = k;
                    break;
                }
                --depth;
            } else if (c == ';' && depth == 0) {
                end = k;
                break;
            }
        }
        if (end == 0)
            return Fail(kCPEvalParenthesisError, to + 1, 1);
        if (!IsBlank(argStart, end - 1)) {
            if (arguments.count == kCPMaxFunctionArguments)
                return Fail(kCPEvalTooManyArguments, start, nameLength);
            double value = 0.0;
            if (!EvaluateLevel(argStart, end - 1, value))
                return false;
            arguments.values[arguments.count++] = value;
        }
        argStart = end + 1;
        if (At(end) == ')')
            break;
    }
    p = argStart;

    double value = 0.0;
    if (!CallFunction(name, arguments, value, start, nameLength))
        return false;
    return Push(list, value, start, nameLength);
}

bool Evaluator::EvaluateLevel(int from, int to, double& result)
{
    WorkList list;
    int p = from;
    while (p <= to) {
        unsigned char c = At(p);
        bool ok = true;
        if (IsDigit(c) || c == UInt8(mDecimal) || c == '.') {
            ok = ReadNumber(list, p, to);
        } else if (c == ' ') {
            ++p;
        } else if (c == '(') {
            ok = ReadParenthesised(list, p, to);
        } else if (c == ')') {
            ok = Fail(kCPEvalParenthesisError, p, 1);
        } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^') {
            static const char kOps[] = "+-*/^";
            ok = SetOperator(list, UInt8(std::string_view(kOps).find(char(c))), p);
            ++p;
        } else if (IsLetter(c)) {
            ok = ReadFunctionCall(list, p, to);
        } else {
            ok = Fail(kCPEvalBadCharacter, p, 1);
        }
        if (!ok)
            return false;
    }
    // An operator after the last operand ("150+") has nothing to work on.
    if (list.operatorTyped)
        return Fail(kCPEvalBadCharacter, list.operatorAt, 1);
    return Reduce(list, from, to, result);
}

} // namespace

bool CPEvaluateExpression(ConstStr255Param expression, CPFunctionsProvider* chain, double& result,
                          SInt16& errorCode, SInt16& errorPosition, SInt16& errorLength)
{
    errorCode = kCPEvalNoError;
    errorPosition = 0;
    errorLength = 0;
    if (!chain) {
        errorCode = kCPEvalUnknownFunction;
        return false;
    }
    Evaluator evaluator(expression, chain);
    double value = 0.0;
    if (!evaluator.EvaluateLevel(1, CPLength(expression), value)) {
        errorCode = evaluator.code;
        errorPosition = evaluator.position;
        errorLength = evaluator.length;
        return false;
    }
    result = value;
    return true;
}

PString CPEvaluationErrorMessage(SInt16 errorCode)
{
    return CPGetIndString(kCPEvalErrorsStringList, errorCode);
}

namespace {

// A number written with a power of ten ("1e3", "2,5E-3"), which the evaluator reads as a
// function after the number: the same number as it is typed here, none otherwise.
PString PowerOfTenHint(ConstStr255Param expression, SInt16 errorCode, SInt16 errorPosition)
{
    const int size = CPLength(expression);
    const auto at = [&](int k) { return k >= 1 && k <= size ? expression[k] : UInt8(0); };
    if ((errorCode != kCPEvalFunctionCallError && errorCode != kCPEvalUnknownFunction) ||
        (at(errorPosition) != 'e' && at(errorPosition) != 'E'))
        return PString();
    // The number before the letter, the exponent after it: nothing else in between.
    const UInt8 decimal = UInt8(CPGetDecimalSeparatorChar()), grouping = UInt8(CPGetGroupingSeparatorChar());
    const auto inNumber = [&](UInt8 c) { return IsDigit(c) || c == decimal || c == '.' || c == grouping || c == ' '; };
    if (!IsDigit(at(errorPosition - 1)))
        return PString();
    int first = errorPosition;
    while (first > 1 && inNumber(at(first - 1)))
        --first;
    while (!IsDigit(at(first)) && at(first) != decimal && at(first) != '.')
        ++first;
    int k = errorPosition + 1;
    const bool negative = at(k) == '-';
    if (at(k) == '-' || at(k) == '+')
        ++k;
    const int digits = k;
    while (IsDigit(at(k)))
        ++k;
    if (k == digits)
        return PString();
    PString hint = PString::FromUTF8(" Une puissance de dix s'\u00E9crit ");
    hint += PString(expression, SInt16(first), SInt16(errorPosition - first));
    hint += PString::FromUTF8(negative ? "/10^" : "*10^");
    hint += PString(expression, SInt16(digits), SInt16(k - digits));
    hint += PString::FromUTF8(".");
    return hint;
}

} // namespace

PString CPEvaluationErrorText(ConstStr255Param expression, SInt16 errorCode, SInt16 errorPosition,
                              SInt16 errorLength)
{
    PString text = CPEvaluationErrorMessage(errorCode);
    const SInt16 size = SInt16(CPLength(expression));
    if (errorPosition > size) {
        text += PString::FromUTF8(" \u00C0 la fin de la formule.");
    } else if (errorPosition >= 1) {
        text += PString::FromUTF8(" ");
        if (errorLength > 0) {
            text += PString::FromUTF8("\u00AB ");
            text += PString(expression, errorPosition, std::min<SInt16>(errorLength, SInt16(size - errorPosition + 1)));
            text += PString::FromUTF8(" \u00BB en position ");
        } else {
            text += PString::FromUTF8("En position ");
        }
        text += CPIntToString(errorPosition);
        text += PString::FromUTF8(".");
        text += PowerOfTenHint(expression, errorCode, errorPosition);
    }
    return text;
}

namespace {

// Only blanks, digits and the separators of a typed date.
bool IsPlainDateText(ConstStr255Param text)
{
    for (int k = 1; k <= CPLength(text); ++k) {
        unsigned char c = text[k];
        if (!IsDigit(c) && c != ' ' && c != '/' && c != '-' && c != '.')
            return false;
    }
    return true;
}

} // namespace

CPDate CPEvaluateDateExpression(ConstStr255Param text)
{
    const CPDate today = CPMakeDate(SInt16(CPGetCurrentDay()), SInt16(CPGetCurrentMonth()),
                                    SInt16(CPGetCurrentYear()));
    if (IsPlainDateText(text)) {
        CPDate date = kCPNoDate;
        return CPStringToDate(text, date, false) ? date : today;
    }
    CPStdDateFxDateFunctions dates;
    double days = 0;
    SInt16 code = 0, position = 0, length = 0;
    if (!CPEvaluateExpression(text, &dates, days, code, position, length))
        return today;
    double seconds = std::trunc(days * kCPSecondsPerDay);
    if (seconds < 0 || seconds > double(kCPLastDate))
        return today;
    return CPDate(seconds);
}
