#include "storage/CPModelValue.h"

#include <cmath>

#include "core/text/CPNumberText.h"

namespace {

// A value made by one of the setters.
template <class Arg, class T>
CPModelValue MadeBy(void (CPModelValue::*set)(Arg), const T& value)
{
    CPModelValue v;
    (v.*set)(value);
    return v;
}

} // namespace

CPModelValue CPModelValue::Text(ConstStr255Param text) { return MadeBy(&CPModelValue::SetText, text); }

CPModelValue CPModelValue::Integer(SInt64 value) { return MadeBy(&CPModelValue::SetInteger, value); }

CPModelValue CPModelValue::Number(double value) { return MadeBy(&CPModelValue::SetNumber, value); }

CPModelValue CPModelValue::Date(CPDate value) { return MadeBy(&CPModelValue::SetDate, value); }

CPModelValue CPModelValue::Boolean(bool value) { return MadeBy(&CPModelValue::SetBoolean, value); }

CPModelValue CPModelValue::File(const CPFileSpec& spec) { return MadeBy(&CPModelValue::SetFile, spec); }

void CPModelValue::Clear()
{
    *this = CPModelValue();
}

void CPModelValue::SetText(ConstStr255Param text)
{
    Clear();
    mKind = Kind::Text;
    mText = text ? PString(text) : PString();
}

void CPModelValue::SetInteger(SInt64 value)
{
    Clear();
    mKind = Kind::Integer;
    mInteger = value;
}

void CPModelValue::SetNumber(double value)
{
    Clear();
    mKind = Kind::Number;
    mNumber = value;
}

void CPModelValue::SetDate(CPDate value)
{
    Clear();
    mKind = Kind::Date;
    mInteger = value;
}

void CPModelValue::SetBoolean(bool value)
{
    Clear();
    mKind = Kind::Boolean;
    mInteger = value ? 1 : 0;
}

void CPModelValue::SetFile(const CPFileSpec& spec)
{
    Clear();
    mKind = Kind::File;
    mFile = spec;
}

bool CPModelValue::GetText(PString& text) const
{
    switch (mKind) {
    case Kind::None:
        return false;
    case Kind::Text:
        text = mText;
        return true;
    case Kind::Integer: {
        if (mInteger < INT32_MIN || mInteger > INT32_MAX) {
            PString t;
            CPSetPString(t, std::to_string(mInteger));
            text = t;
        } else {
            text = CPIntToString(SInt32(mInteger));
        }
        return true;
    }
    case Kind::Number:
        text = CPNumberToString(2, false, mNumber);
        return true;
    case Kind::Date: {
        Str255 t;
        CPDateToShortString(CPDate(mInteger), t);
        text = t;
        return true;
    }
    case Kind::Boolean:
        text = CPGetIndString(257, mInteger ? 1 : 2);   // "Oui" / "Non"
        return true;
    case Kind::File:
        text = PString(mFile.path);
        return true;
    }
    return false;
}

PString CPModelValue::AsText() const
{
    PString text;
    GetText(text);
    return text;
}

bool CPModelValue::GetInteger(SInt64& value) const
{
    switch (mKind) {
    case Kind::Integer:
    case Kind::Boolean:
    case Kind::Date:
        value = mInteger;
        return true;
    case Kind::Number:
        if (!std::isfinite(mNumber) || std::trunc(mNumber) != mNumber || std::fabs(mNumber) > 9.0e18)
            return false;
        value = SInt64(mNumber);
        return true;
    case Kind::Text: {
        // Optional sign, then digits only.
        std::string_view s = mText.Bytes();
        size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
        if (i == s.size() || s.size() - i > 18)
            return false;
        for (size_t k = i; k < s.size(); ++k)
            if (s[k] < '0' || s[k] > '9')
                return false;
        value = CPStringToInt64(mText);
        return true;
    }
    default:
        return false;
    }
}

bool CPModelValue::GetNumber(double& value) const
{
    switch (mKind) {
    case Kind::Number:
        value = mNumber;
        return true;
    case Kind::Integer:
        value = double(mInteger);
        return true;
    case Kind::Text: {
        double d = 0;
        if (!CPStringToNumber(mText, d))
            return false;
        value = d;
        return true;
    }
    default:
        return false;
    }
}

bool CPModelValue::GetDate(CPDate& value) const
{
    switch (mKind) {
    case Kind::Date:
        value = CPDate(mInteger);
        return true;
    case Kind::Text: {
        CPDate d = 0;
        if (!CPStringToDate(mText, d))
            return false;
        value = d;
        return true;
    }
    default:
        return false;
    }
}

bool CPModelValue::GetBoolean(bool& value) const
{
    switch (mKind) {
    case Kind::Boolean:
    case Kind::Integer:
        value = mInteger != 0;
        return true;
    case Kind::Text:
        value = !(mText.IsEmpty() || CPEqualStrings(mText, CPGetIndString(257, 2), true));
        return true;
    default:
        return false;
    }
}

bool CPModelValue::GetFile(CPFileSpec& spec) const
{
    if (mKind != Kind::File)
        return false;
    spec = mFile;
    return true;
}
