#include "core/text/CPVariablesProvider.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPHandle.h"

namespace {

// The part of a list entry before its first "|" (the whole entry without one).
PString NamePart(ConstStr255Param entry)
{
    const UInt8 length = CPLength(entry);
    SInt16 n = 0;
    while (n < length && entry[1 + n] != '|')
        ++n;
    return PString(entry, 1, n);
}

void SetClipped(StringPtr out, const unsigned char* chars, int n)
{
    n = std::clamp(n, 0, 31);
    out[0] = UInt8(n);
    if (n)
        std::memcpy(out + 1, chars, size_t(n));
}

// name|text[|more]: the name and the text, each cut to 31 characters.
void ParseVariableEntry(ConstStr255Param entry, VariablesInfos& info)
{
    const UInt8 length = CPLength(entry);
    const unsigned char* chars = entry + 1;
    int bar1 = 0;
    while (bar1 < length && chars[bar1] != '|')
        ++bar1;
    Str255 name = {}, text = {};
    SetClipped(name, chars, bar1);
    if (bar1 < length) {
        int start = bar1 + 1;
        int bar2 = start;
        while (bar2 < length && chars[bar2] != '|')
            ++bar2;
        SetClipped(text, chars + start, bar2 - start);
    }
    VariablesInfos::Set(info, name, text, 1);
}

void Append(PString& out, unsigned char c)
{
    if (out.GetLength() < 255)
        out += c;
}

void Append(PString& out, ConstStr255Param text)
{
    for (int i = 1; i <= CPLength(text); ++i)
        Append(out, text[i]);
}

} // namespace

CPVariablesProvider::CPVariablesProvider(CPVariablesProvider* next, SInt16 count)
    : mNext(next), mCount(count), mStringList(0), mFirstItem(0), mLastItem(0)
{
}

CPVariablesProvider::CPVariablesProvider(CPVariablesProvider* next, SInt16 stringList, SInt16 firstItem,
                                         SInt16 lastItem)
    : mNext(next), mCount(SInt16(lastItem - firstItem + 1)), mStringList(stringList), mFirstItem(firstItem),
      mLastItem(lastItem)
{
}

CPVariablesProvider::~CPVariablesProvider() = default;

SInt16 CPVariablesProvider::CountVariables() const
{
    return SInt16(mCount + (mNext ? mNext->CountVariables() : 0));
}

void CPVariablesProvider::GetVariableInfo(SInt16 index, VariablesInfos& info) const
{
    VariablesInfos::Clear(info);
    if (index > mCount) {
        if (mNext)
            mNext->GetVariableInfo(SInt16(index - mCount), info);
        return;
    }
    if (index < 1 || mStringList == 0)
        return;
    ParseVariableEntry(CPGetIndString(mStringList, SInt16(mFirstItem + index - 1)), info);
}

bool CPVariablesProvider::GetValue(ConstStr255Param name, bool mayAsk, StringPtr value)
{
    return mNext && mNext->GetValue(name, mayAsk, value);
}

CPStandardVariables::CPStandardVariables() : CPVariablesProvider(nullptr, kCPStandardVariablesList, 1, 4) {}

bool CPStandardVariables::GetValue(ConstStr255Param name, bool mayAsk, StringPtr value)
{
    if (CPMatchListName(name, kCPStandardVariablesList, 1)) {
        CPDateToString(CPGetCurrentDate(), value);
        return true;
    }
    if (CPMatchListName(name, kCPStandardVariablesList, 2)) {
        CPGetMonthName(SInt16(CPGetCurrentMonth()), value);
        return true;
    }
    if (CPMatchListName(name, kCPStandardVariablesList, 3)) {
        CPIntToString(CPGetCurrentYear(), value);
        return true;
    }
    if (mayAsk && CPLength(name) > 1 && name[1] == kCPVariableQuestion) {
        PString question(name, 2, SInt16(CPLength(name) - 1));
        PString answer;
        if (CPAskText(question, answer))
            answer.CopyTo(value);
        else
            PString(kCPVariableQuestion).CopyTo(value);
        return true;
    }
    return false;
}

bool CPMatchListName(ConstStr255Param name, SInt16 stringList, SInt16 item)
{
    return CPEqualStrings(name, NamePart(CPGetIndString(stringList, item)), true);
}

void CPExpandVariables(StringPtr text, bool mayAsk, CPVariablesProvider* provider, unsigned char open,
                       unsigned char close)
{
    const PString input(text);
    PString output;
    const UInt8 length = input.GetLength();
    for (int i = 1; i <= length;) {
        const unsigned char c = input[i++];
        if (c != open) {
            Append(output, c);
            continue;
        }
        PString name;
        while (i <= length && input[i] != close)
            name += input[i++];
        if (i <= length)
            ++i;   // the close character
        Str255 value = {};
        if (!name.IsEmpty() && provider && provider->GetValue(name, mayAsk, value)) {
            Append(output, value);
        } else {
            Append(output, open);
            Append(output, name);
            Append(output, close);
        }
    }
    output.CopyTo(text);
}

Handle CPExpandVariablesInHandle(Handle text, bool mayAsk, CPVariablesProvider* provider, unsigned char open,
                                 unsigned char close)
{
    const UInt32 size = text ? CPGetHandleSize(text) : 0;
    const std::string input = size ? std::string(*text, size) : std::string();
    std::string output;
    output.reserve(input.size());
    for (size_t i = 0; i < input.size();) {
        const unsigned char c = UInt8(input[i++]);
        if (c != open) {
            output += char(c);
            continue;
        }
        const size_t end = input.find(char(close), i);
        if (end == std::string::npos)
            break;   // a name left open at the end is dropped
        const std::string name = input.substr(i, end - i);
        i = end + 1;
        Str255 value = {};
        PString key;
        CPSetPString(key, name);
        const bool known = !name.empty() && name.size() <= 255 && provider && provider->GetValue(key, mayAsk, value);
        if (known) {
            output.append(reinterpret_cast<const char*>(value + 1), value[0]);
        } else {
            output += char(open);
            output += name;
            output += char(close);
        }
    }
    return CPNewHandleFromBytes(output.data(), UInt32(output.size()));
}
