#include "core/CPFunctionsProvider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/CPDate.h"

namespace {

// --- Helpers of the functions. ---

void SetPart(StringPtr out, const unsigned char* chars, int n)
{
    n = std::clamp(n, 0, 31);
    out[0] = UInt8(n);
    if (n)
        std::memcpy(out + 1, chars, size_t(n));
}

// A day, month or year argument: truncated toward zero to 16 bits.
SInt16 ToShort(double value)
{
    double t = std::trunc(value);
    return SInt16(std::clamp(t, -32768.0, 32767.0));
}

// A date argument, a day number, as a date.
UInt32 ToDate(double dayNumber)
{
    double seconds = std::trunc(dayNumber * 86400.0);
    return UInt32(std::clamp(seconds, 0.0, 4294967295.0));
}

double DayNumber(UInt32 date) { return double(date / 86400); }

// A month outside 1..12 moves the year: 0 is December of the year before, 13 January
// of the year after.
void NormalizeMonth(SInt16& month, SInt16& year)
{
    int m = month, y = year;
    while (m <= 0) {
        m += 12;
        --y;
    }
    while (m > 12) {
        m -= 12;
        ++y;
    }
    month = SInt16(m);
    year = SInt16(y);
}

double FirstOfMonth(SInt16 month, SInt16 year)
{
    NormalizeMonth(month, year);
    return DayNumber(CPMakeDate(1, month, year));
}

// The standard functions, in the order of their descriptions (items 1 to 9).
using StandardFunction = bool (*)(const CPFunctionArguments&, double&);

bool FnAbs(const CPFunctionArguments& a, double& r)
{
    if (a.count != 1)
        return false;
    r = std::fabs(a.values[0]);
    return true;
}

bool FnMin(const CPFunctionArguments& a, double& r)
{
    if (a.count < 1)
        return false;
    r = *std::min_element(a.values, a.values + a.count);
    return true;
}

bool FnMax(const CPFunctionArguments& a, double& r)
{
    if (a.count < 1)
        return false;
    r = *std::max_element(a.values, a.values + a.count);
    return true;
}

bool FnEnt(const CPFunctionArguments& a, double& r)
{
    if (a.count != 1)
        return false;
    r = std::trunc(a.values[0]);
    return true;
}

bool FnAnnee(const CPFunctionArguments&, double& r)
{
    r = CPGetYear(CPGetCurrentDate());
    return true;
}

bool FnMois(const CPFunctionArguments&, double& r)
{
    r = CPGetMonth(CPGetCurrentDate());
    return true;
}

bool FnJour(const CPFunctionArguments&, double& r)
{
    r = CPGetDay(CPGetCurrentDate());
    return true;
}

// A rate of -100 % has no tax-free base: refused rather than divided by zero.
bool FnTva(const CPFunctionArguments& a, double& r)
{
    if (a.count != 2 || 100.0 + a.values[1] == 0.0)
        return false;
    r = a.values[0] * a.values[1] / (100.0 + a.values[1]);
    return true;
}

bool FnHt(const CPFunctionArguments& a, double& r)
{
    if (a.count != 2 || 100.0 + a.values[1] == 0.0)
        return false;
    r = a.values[0] * 100.0 / (100.0 + a.values[1]);
    return true;
}

struct StandardEntry {
    SInt16 stringList;
    SInt16 item;
    StandardFunction function;
};

const StandardEntry kStandardTable[] = {
    {kCPFunctionsStringList, 1, FnAbs},   {kCPFunctionsStringList, 2, FnMin},
    {kCPFunctionsStringList, 3, FnMax},   {kCPFunctionsStringList, 4, FnEnt},
    {kCPFunctionsStringList, 5, FnAnnee}, {kCPFunctionsStringList, 6, FnMois},
    {kCPFunctionsStringList, 7, FnJour},  {kCPFunctionsStringList, 8, FnTva},
    {kCPFunctionsStringList, 9, FnHt},
};
constexpr SInt16 kStandardCount = SInt16(std::size(kStandardTable));

// The date functions: items 10 to 17.
enum : SInt16 {
    kFirstDateItem = 10,
    kJourItem = 10,
    kMoisItem,
    kAnItem,
    kDateItem,
    kDebMItem,
    kFinMItem,
    kDebAItem,
    kFinAItem,
    kLastDateItem = kFinAItem
};

bool EvaluateDateFunction(SInt16 item, const CPFunctionArguments& a, double& r)
{
    const int n = a.count;
    UInt32 today = CPGetCurrentDate();
    switch (item) {
    case kJourItem:
    case kMoisItem:
    case kAnItem: {
        if (n > 1)
            return false;
        UInt32 date = n == 0 ? today : ToDate(a.values[0]);
        r = item == kJourItem   ? CPGetDay(date)
            : item == kMoisItem ? CPGetMonth(date)
                                : CPGetYear(date);
        return true;
    }
    case kDateItem: {
        if (n > 3)
            return false;
        if (n == 0) {
            r = DayNumber(today);
            return true;
        }
        SInt16 day = ToShort(a.values[0]);
        SInt16 month = n >= 2 ? ToShort(a.values[1]) : CPGetMonth(today);
        SInt16 year = n >= 3 ? ToShort(a.values[2]) : CPGetYear(today);
        NormalizeMonth(month, year);
        r = DayNumber(CPMakeDate(day, month, year));
        return true;
    }
    case kDebMItem:
    case kFinMItem: {
        if (n > 2)
            return false;
        // FinM is the day before the first of the next month.
        double shift = item == kFinMItem ? 1.0 : 0.0;
        SInt16 month = n >= 1 ? ToShort(a.values[0] + shift) : SInt16(CPGetMonth(today) + shift);
        SInt16 year = n >= 2 ? ToShort(a.values[1]) : CPGetYear(today);
        r = FirstOfMonth(month, year) - shift;
        return true;
    }
    case kDebAItem:
    case kFinAItem: {
        if (n > 1)
            return false;
        SInt16 year = n == 1 ? ToShort(a.values[0]) : CPGetYear(today);
        r = item == kDebAItem ? DayNumber(CPMakeDate(1, 1, year))
                              : DayNumber(CPMakeDate(31, 12, year));
        return true;
    }
    default:
        return false;
    }
}

} // namespace

// --- CPFunctionsProvider ---

CPFunctionsProvider::CPFunctionsProvider(CPFunctionsProvider* next, SInt16 count)
    : mNext(next), mCount(count), mStringList(0), mFirstItem(0), mLastItem(0)
{
}

CPFunctionsProvider::CPFunctionsProvider(CPFunctionsProvider* next, SInt16 stringList,
                                         SInt16 firstItem, SInt16 lastItem)
    : mNext(next), mCount(SInt16(lastItem - firstItem + 1)), mStringList(stringList),
      mFirstItem(firstItem), mLastItem(lastItem)
{
}

CPFunctionsProvider::~CPFunctionsProvider() = default;

SInt16 CPFunctionsProvider::CountFunctions() const
{
    return SInt16(mCount + (mNext ? mNext->CountFunctions() : 0));
}

void CPFunctionsProvider::GetFunctionInfo(SInt16 index, CPFunctionInfo& info) const
{
    std::memset(&info, 0, sizeof info);
    if (index > mCount) {
        if (mNext)
            mNext->GetFunctionInfo(SInt16(index - mCount), info);
        return;
    }
    if (index < 1 || mStringList == 0)
        return;
    CPParseFunctionInfo(CPGetIndString(mStringList, SInt16(mFirstItem + index - 1)), info);
}

bool CPFunctionsProvider::EvaluateFunction(ConstStr255Param name,
                                           const CPFunctionArguments& arguments, double& result,
                                           bool& accepted)
{
    if (!mNext)
        return false;
    return mNext->EvaluateFunction(name, arguments, result, accepted);
}

// --- CPStandardFunctions ---

CPStandardFunctions::CPStandardFunctions(CPFunctionsProvider* next)
    : CPFunctionsProvider(next, kStandardCount)
{
}

void CPStandardFunctions::GetFunctionInfo(SInt16 index, CPFunctionInfo& info) const
{
    if (index >= 1 && index <= kStandardCount) {
        const StandardEntry& entry = kStandardTable[index - 1];
        CPParseFunctionInfo(CPGetIndString(entry.stringList, entry.item), info);
        return;
    }
    CPFunctionsProvider::GetFunctionInfo(index, info);
}

bool CPStandardFunctions::EvaluateFunction(ConstStr255Param name,
                                           const CPFunctionArguments& arguments, double& result,
                                           bool& accepted)
{
    for (const StandardEntry& entry : kStandardTable) {
        if (CPFunctionNameMatches(name, entry.stringList, entry.item)) {
            double value = 0.0;
            accepted = entry.function(arguments, value);
            if (accepted)
                result = value;
            return true;
        }
    }
    return CPFunctionsProvider::EvaluateFunction(name, arguments, result, accepted);
}

// --- CPStdDateFxDateFunctions ---

CPStdDateFxDateFunctions::CPStdDateFxDateFunctions(CPFunctionsProvider* next)
    : CPFunctionsProvider(next, kCPFunctionsStringList, kFirstDateItem, kLastDateItem)
{
}

bool CPStdDateFxDateFunctions::EvaluateFunction(ConstStr255Param name,
                                                const CPFunctionArguments& arguments,
                                                double& result, bool& accepted)
{
    for (SInt16 item = mFirstItem; item <= mLastItem; ++item) {
        if (CPFunctionNameMatches(name, mStringList, item)) {
            double value = 0.0;
            accepted = EvaluateDateFunction(item, arguments, value);
            if (accepted)
                result = value;
            return true;
        }
    }
    return CPFunctionsProvider::EvaluateFunction(name, arguments, result, accepted);
}

// --- Descriptions ---

void CPParseFunctionInfo(ConstStr255Param description, CPFunctionInfo& info)
{
    std::memset(&info, 0, sizeof info);
    int n = CPLength(description);
    const unsigned char* chars = description + 1;
    StringPtr parts[3] = {info.name, info.pattern, info.help};
    int part = 0, start = 0;
    for (int k = 0; k <= n && part < 3; ++k) {
        if (k == n || (chars[k] == '|' && part < 2)) {
            SetPart(parts[part], chars + start, k - start);
            ++part;
            start = k + 1;
        }
    }
}

bool CPFunctionNameMatchesDescription(ConstStr255Param name, ConstStr255Param description)
{
    int n = CPLength(description);
    const void* bar = n ? std::memchr(description + 1, '|', size_t(n)) : nullptr;
    if (!bar)
        return CPEqualStrings(name, description, true);
    PString namePart(description, 1,
                     SInt16(static_cast<const unsigned char*>(bar) - (description + 1)));
    return CPEqualStrings(name, namePart, false);
}

bool CPFunctionNameMatches(ConstStr255Param name, SInt16 stringList, SInt16 item)
{
    return CPFunctionNameMatchesDescription(name, CPGetIndString(stringList, item));
}
