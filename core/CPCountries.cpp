#include "core/CPCountries.h"

namespace {

constexpr SInt16 kCountryNamesList = 277;

// Entry of list 277 (France, Belgique, Suisse, Canada, Etats-Unis) for each country.
constexpr SInt16 kNameEntry[] = {0, 1, 3, 2, 4, 5};
constexpr const char* kCurrencyNames[] = {"", "Euro", "Franc suisse", "Euro", "Dollar canadien",
                                          "Dollar US"};
constexpr const char* kCurrencyCodes[] = {"", "EUR", "CHF", "EUR", "CAD", "USD"};

bool Known(SInt16 country) { return country >= 1 && country <= 5; }

} // namespace

bool CPGetCountryName(SInt16 country, StringPtr out)
{
    if (!Known(country))
        return false;
    CPGetIndString(kCountryNamesList, kNameEntry[country], out);
    return true;
}

bool CPGetCountryCurrencyName(SInt16 country, StringPtr out)
{
    if (!Known(country))
        return false;
    StringToPString(kCurrencyNames[country], out);
    return true;
}

bool CPGetCountryCurrencyCode(SInt16 country, OSType& code)
{
    if (!Known(country))
        return false;
    code = PString(kCurrencyCodes[country]).ToRawCode();
    return true;
}

bool CPGetSystemCountry(SInt16&)
{
    return false;
}
