#include "statements/ZEBStatementReader.h"

#include "core/CPException.h"
#include "core/text/CPNumberText.h"
#include "core/CPServices.h"
#include "core/text/PString.h"

namespace {

constexpr SInt16 kStatementErrorsList = 258;
constexpr SInt16 kBadDateIndex = 9;
constexpr SInt16 kBadAmountIndex = 11;

bool IsMark(unsigned char c) { return c == ',' || c == '.' || c == ';'; }

void RemoveByte(PString& text, unsigned char byte)
{
    UInt8 kept = 0;
    for (int i = 1; i <= text.GetLength(); ++i)
        if (text[i] != byte)
            text[++kept] = text[i];
    text.SetLength(kept);
}

void RemoveAt(PString& text, int position)
{
    const int length = text.GetLength();
    for (int i = position; i < length; ++i)
        text[i] = text[i + 1];
    text.SetLength(UInt8(length - 1));
}

// The decimal mark is the mark nearest the end among the positions from `fromEnd`
// (0: the last character) to the fifth-to-last. It becomes the locale's decimal
// separator, and what stands before it that is neither a digit nor '-' goes (the
// character just before a removed one is passed over).
bool CleanAndConvert(ConstStr255Param source, int fromEnd, bool dropNoBreakBytes, double& out)
{
    PString text(source);
    const int length = text.GetLength();
    int mark = 0;
    if (length >= 2) {
        for (int back = fromEnd; back <= 4 && mark == 0; ++back) {
            const int position = length - back;
            if (position >= 1 && IsMark(text[position]))
                mark = position;
        }
    }
    if (mark != 0) {
        const unsigned char decimal = CPGetDecimalSeparator();
        text[mark] = decimal ? decimal : ',';
        for (int i = mark - 1; i >= 1;) {
            const unsigned char c = text[i];
            if ((c >= '0' && c <= '9') || c == '-') {
                --i;
            } else {
                RemoveAt(text, i);
                i -= 2;
            }
        }
    }
    if (dropNoBreakBytes)
        RemoveByte(text, 0xA0);
    RemoveByte(text, 0xC2);
    RemoveByte(text, 0xE5);

    double value = 0;
    if (!CPStringToNumber(text, value)) {
        CPBeep();
        return false;
    }
    out = value;
    return true;
}

} // namespace

void ThrowStatementDateError() { throw CPException::FromList(kStatementErrorsList, kBadDateIndex); }

void ThrowStatementAmountError() { throw CPException::FromList(kStatementErrorsList, kBadAmountIndex); }

bool CleanAmountText(ConstStr255Param text, double& out) { return CleanAndConvert(text, 1, false, out); }

bool CleanQIFAmount(ConstStr255Param text, double& out) { return CleanAndConvert(text, 0, true, out); }
