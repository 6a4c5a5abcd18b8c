// Countries the currency set-up knows: 1 France, 2 Suisse, 3 Belgique, 4 Canada,
// 5 Etats-Unis.
#pragma once

#include "core/text/PString.h"

// The country's name (string list 277); false for an unknown country.
bool CPGetCountryName(SInt16 country, StringPtr out);
// The country's currency name: "Euro", "Franc suisse", "Dollar canadien", "Dollar US".
bool CPGetCountryCurrencyName(SInt16 country, StringPtr out);
// The currency code with a trailing blank, as raw bytes: the value's four bytes in
// memory spell "EUR ", "CHF ", "CAD " or "USD ".
bool CPGetCountryCurrencyCode(SInt16 country, OSType& code);
// The system's country is never known here: always false, country untouched.
bool CPGetSystemCountry(SInt16& country);
