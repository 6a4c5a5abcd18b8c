#include "group/ZEBUserCurrencies.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "core/CPFinance.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserDevisesSet.h"

namespace {

constexpr SInt16 kCodesList = 278;     // 1 "EUR"
constexpr SInt16 kNamesList = 279;     // 1 "Euro"
constexpr SInt16 kSymbolsList = 280;   // 1 "€"

// Units of the last kept decimal.
constexpr double kUnits[] = {1, 0.1, 0.01, 0.001, 0.0001};

// The zero count of an amount's text from its end: zeros count, other non-digits are
// skipped, the first other digit stops.
int TrailingZeros(ConstStr255Param text)
{
    int zeros = 0;
    for (int i = text[0]; i >= 1; --i) {
        const unsigned char c = text[i];
        if (c == '0')
            ++zeros;
        else if (c >= '1' && c <= '9')
            break;
    }
    return zeros;
}

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == 0xCA; }

PString Trimmed(const unsigned char* chars, int count)
{
    int start = 0, end = count;
    while (start < end && IsBlank(chars[start]))
        ++start;
    while (end > start && IsBlank(chars[end - 1]))
        --end;
    PString out;
    std::memcpy(out.Data() + 1, chars + start, size_t(end - start));
    out.SetLength(UInt8(end - start));
    return out;
}

} // namespace

ZEBUserCurrencies::ZEBUserCurrencies(ZEBUserDevisesSet& devises, const ZEBStdUserPrefs& display)
    : mDevises(devises), mDisplay(display)
{
}

SInt16 ZEBUserCurrencies::GetDecimals() const { return std::clamp<SInt16>(mDisplay.decimales, 0, 4); }

bool ZEBUserCurrencies::ReadDevise(ResID id, Devise& out)
{
    Devise::Init(out);
    return id != 0 && mDevises.SafeReadRecord(id, out);
}

// --- Normalisation --------------------------------------------------------------------

void ZEBUserCurrencies::Normalise()
{
    const PString euro(kCodesList, 1);
    const PString ecu("XEU");

    // The ecu of the first versions is the euro.
    if (mDevises.ExistsNamed(ecu)) {
        const ResID id = mDevises.IdByName(ecu);
        PString name = euro;
        mDevises.Rename(id, name);
    }

    Devise reference;
    if (mDevises.Exists(kZEBReferenceCurrencyID)) {
        mDevises.ReadRecord(kZEBReferenceCurrencyID, reference);
        if (reference.taux != 1.0 || reference.base != 1.0) {
            reference.taux = 1.0;
            reference.base = 1.0;
            mDevises.WriteRecord(kZEBReferenceCurrencyID, reference);
        }
    } else {
        if (mDevises.ExistsNamed(euro))
            mDevises.Remove(mDevises.IdByName(euro));
        Devise::Init(reference);
        CPGetIndString(kNamesList, 1, reference.monnaie);
        CPGetIndString(kSymbolsList, 1, reference.symbol);
        PString name = euro;
        mDevises.AddRecord(kZEBReferenceCurrencyID, name, reference, nullptr);
    }

    Str255 referenceName = {};
    mDevises.GetName(kZEBReferenceCurrencyID, referenceName);
    if (CPEqualStringsOptions(referenceName, euro, true, true) || mDevises.ExistsNamed(euro))
        return;
    // The euro beside another reference: the fixed rate of a legacy euro currency,
    // otherwise a rate for the user to set.
    Devise devise;
    Devise::Init(devise);
    double rate = 1.0;
    if (CPEuroRate(CurrencyCodeFromText(referenceName), rate))
        devise.taux = rate;
    CPGetIndString(kNamesList, 1, devise.monnaie);
    CPGetIndString(kSymbolsList, 1, devise.symbol);
    PString name = euro;
    mDevises.AddRecord(mDevises.UniqueID(), name, devise, nullptr);
}

// --- Codes ----------------------------------------------------------------------------

DeviseCode ZEBUserCurrencies::GetReferenceCurrency() { return GetCurrencyCode(kZEBReferenceCurrencyID); }

DeviseCode ZEBUserCurrencies::GetCurrencyCode(ResID id)
{
    if (id == 0)
        return 0;
    try {
        if (!mDevises.Exists(id))
            return 0;
        Str255 name = {};
        mDevises.GetName(id, name);
        return CurrencyCodeFromText(name);
    } catch (...) {
        return 0;
    }
}

void ZEBUserCurrencies::CurrencyCodeToText(DeviseCode code, StringPtr out)
{
    unsigned char chars[4] = {UInt8(code >> 24), UInt8(code >> 16), UInt8(code >> 8), UInt8(code)};
    int n = 4;
    while (n > 0 && (chars[n - 1] == ' ' || chars[n - 1] == 0))
        --n;
    out[0] = UInt8(n);
    std::memcpy(out + 1, chars, size_t(n));
}

DeviseCode ZEBUserCurrencies::CurrencyCodeFromText(ConstStr255Param text)
{
    DeviseCode code = 0;
    for (int i = 1; i <= 4; ++i)
        code = (code << 8) | (i <= text[0] ? text[i] : UInt8(' '));
    return code;
}

ResID ZEBUserCurrencies::FindCurrency(DeviseCode code)
{
    if (code == 0)
        return 0;
    Str255 name;
    CurrencyCodeToText(code, name);
    try {
        return mDevises.ExistsNamed(name) ? mDevises.IdByName(name) : 0;
    } catch (...) {
        return 0;
    }
}

SInt16 ZEBUserCurrencies::GetCurrencyIndex(DeviseCode code)
{
    const ResID id = code == 0 ? kZEBReferenceCurrencyID : FindCurrency(code);
    if (id == 0)
        return 0;
    try {
        return mDevises.Exists(id) ? mDevises.PositionOf(id) : 0;
    } catch (...) {
        return 0;
    }
}

DeviseCode ZEBUserCurrencies::GetCurrencyCodeAt(SInt16 position)
{
    if (position < 1 || position > mDevises.Count())
        return 0;
    return GetCurrencyCode(mDevises.IdAt(position));
}

// --- Names and symbols ------------------------------------------------------------------

void ZEBUserCurrencies::GetCurrencyName(DeviseCode code, StringPtr out)
{
    ResID id = FindCurrency(code);
    GetCurrencyNameById(id == 0 ? kZEBReferenceCurrencyID : id, out);
}

void ZEBUserCurrencies::GetCurrencyNameById(ResID id, StringPtr out)
{
    Devise devise;
    out[0] = 0;
    if (ReadDevise(id == 0 ? kZEBReferenceCurrencyID : id, devise))
        CPCopyPString(PString(devise.monnaie, 31), out);
}

void ZEBUserCurrencies::GetCurrencyNameAt(SInt16 position, StringPtr out)
{
    out[0] = 0;
    if (position >= 1 && position <= mDevises.Count())
        GetCurrencyNameById(mDevises.IdAt(position), out);
}

void ZEBUserCurrencies::GetCurrencySymbol(DeviseCode code, StringPtr out)
{
    out[0] = 0;
    if (const ResID id = FindCurrency(code))
        GetCurrencySymbolById(id, out);
}

void ZEBUserCurrencies::GetCurrencySymbolById(ResID id, StringPtr out)
{
    Devise devise;
    out[0] = 0;
    if (ReadDevise(id, devise))
        CPCopyPString(PString(devise.symbol, 4), out);
}

bool ZEBUserCurrencies::FindCurrencyBySymbol(ConstStr255Param symbol, ResID& outId)
{
    const SInt16 count = mDevises.Count();
    for (SInt16 p = 1; p <= count; ++p) {
        const ResID id = mDevises.IdAt(p);
        Str255 own;
        GetCurrencySymbolById(id, own);
        if (CPEqualStringsOptions(own, symbol, true, true)) {
            outId = id;
            return true;
        }
    }
    return false;
}

bool ZEBUserCurrencies::FindCurrencyCodeBySymbol(ConstStr255Param symbol, DeviseCode& outCode)
{
    ResID id = 0;
    if (!FindCurrencyBySymbol(symbol, id))
        return false;
    outCode = GetCurrencyCode(id);
    return true;
}

// --- Conversion -----------------------------------------------------------------------

double ZEBUserCurrencies::GetCurrencyFactor(DeviseCode code)
{
    const DeviseCode reference = GetReferenceCurrency();
    if (code == 0 || code == reference)
        return 1.0;
    double rate = 0;
    if (reference == kZEBEuroCode && CPEuroRate(code, rate))
        return 1.0 / rate;
    if (code == kZEBEuroCode && CPEuroRate(reference, rate))
        return rate;
    Devise devise;
    if (!ReadDevise(FindCurrency(code), devise))
        return 1.0;
    return devise.base == 0 ? devise.taux : devise.taux / devise.base;
}

double ZEBUserCurrencies::RoundConverted(SInt16 decimals, double value)
{
    if (!std::isfinite(value))
        return value;
    const int d = std::clamp<int>(decimals, 0, 4);
    // Exact enough: 36 digits past the last one that matters.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, d + 36);
    const char* point = std::find(buf, r.ptr, '.');
    const char* cutEnd = point + 1 + d;
    const char dropped = *cutEnd;
    double result = 0;
    std::from_chars(buf, cutEnd, result);
    if (dropped >= '5')
        result += kUnits[d];
    if (result == 0)
        return 0.0;
    return value < 0 ? -result : result;
}

double ZEBUserCurrencies::ReferenceConversion::operator()(double amount) const
{
    if (amount > -1e-4 && amount < 1e-4)
        return 0.0;
    if (factor == 0.0 || factor == 1.0)
        return amount;
    return RoundConverted(decimals, amount * factor);
}

ZEBUserCurrencies::ReferenceConversion ZEBUserCurrencies::GetReferenceConversion(DeviseCode code)
{
    return {GetCurrencyFactor(code), GetDecimals()};
}

double ZEBUserCurrencies::Convert(DeviseCode code, double amount, bool toReference)
{
    if (amount > -1e-4 && amount < 1e-4)
        return 0.0;
    if (toReference)
        return GetReferenceConversion(code)(amount);
    const double factor = GetCurrencyFactor(code);
    if (factor == 0.0 || factor == 1.0)
        return amount;
    return RoundConverted(GetDecimals(), amount / factor);
}

double ZEBUserCurrencies::ConvertToReferenceCurrency(DeviseCode code, double amount)
{
    return Convert(code, amount, true);
}

double ZEBUserCurrencies::ConvertFromReferenceCurrency(DeviseCode code, double amount)
{
    return Convert(code, amount, false);
}

bool ZEBUserCurrencies::FindRoundestAmount(double amount, DeviseCode target, DeviseCode source, double& outAmount)
{
    const SInt16 decimals = GetDecimals();
    const bool grouping = mDisplay.milliers != 0;
    auto zeros = [&](double value) {
        Str255 text;
        CPNumberToString(text, decimals, grouping, value);
        return TrailingZeros(text);
    };
    auto comesBack = [&](double value) {
        return ConvertFromReferenceCurrency(source, ConvertToReferenceCurrency(target, value)) == amount;
    };

    const double v = ConvertFromReferenceCurrency(target, ConvertToReferenceCurrency(source, amount));
    bool found = false;
    int best = 0;
    double candidate = 0;
    auto consider = [&](double value) {
        const int n = zeros(value);
        if (n > best) {
            best = n;
            candidate = value;
            found = true;
        }
    };
    consider(v);
    // A bound on the walk: the neighbours that come back lie within a few units.
    constexpr int kMaxSteps = 100000;
    for (int k = 1; k <= kMaxSteps; ++k) {
        const double value = v - 0.01 * k;
        if (!comesBack(value))
            break;
        consider(value);
    }
    for (int k = 1; k <= kMaxSteps; ++k) {
        const double value = v + 0.01 * k;
        if (!comesBack(value))
            break;
        consider(value);
    }
    if (found)
        outAmount = candidate;
    return found;
}

bool ZEBUserCurrencies::FormatAmountWithCurrency(DeviseCode code, StringPtr out, SInt16 decimals, bool grouping,
                                                 double amount)
{
    const ResID id = FindCurrency(code);
    Devise devise;
    if (!ReadDevise(id, devise))
        return false;
    PString text = CPNumberToString(decimals, grouping, amount);
    text += PString(devise.symbol, 4);
    text.CopyTo(out);
    return true;
}

bool ZEBUserCurrencies::ParseAmountText(ConstStr255Param text, double& outAmount, DeviseCode& outCode)
{
    const PString whole = Trimmed(text + 1, text[0]);
    if (whole.IsEmpty())
        return false;
    const unsigned char decimal = CPGetDecimalSeparator();
    const unsigned char grouping = CPGetGroupingSeparator();
    auto inNumber = [&](unsigned char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == decimal || c == grouping;
    };
    int n = 0;
    while (n < whole.GetLength() && inNumber(whole[n + 1]))
        ++n;
    const PString number = Trimmed(whole.Data() + 1, n);
    const PString symbol = Trimmed(whole.Data() + 1 + n, whole.GetLength() - n);
    if (number.IsEmpty() || symbol.IsEmpty())
        return false;
    double value = 0;
    DeviseCode code = 0;
    if (!CPStringToNumber(number, value) || !FindCurrencyCodeBySymbol(symbol, code))
        return false;
    outAmount = value;
    outCode = code;
    return true;
}
