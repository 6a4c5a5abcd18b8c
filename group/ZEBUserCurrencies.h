// ZEBUserCurrencies: the group's currency questions, answered from the 'DEVI' set and
// the display record: lookup by code or id, names, symbols, factors into the reference
// currency (record 1), rounded conversions, formatted amounts, and the clean-up of the
// set at open.
//
// Codes are four blank-padded characters ('EUR '); 0 stands for the reference currency.
// The euro and its legacy currencies always use their fixed rates (CPEuroRate), never
// a stored one. Unknown codes are not errors: they answer 0, "" or a factor of 1.
#pragma once

#include "records/RecordTypes.h"
#include "records/prefs/ZEBStdUserPrefs.h"

class ZEBUserDevisesSet;
struct Devise;

constexpr DeviseCode kZEBEuroCode = 'EUR ';

class ZEBUserCurrencies {
public:
    // Both must outlive this object; the display record gives the decimals and the
    // thousands setting.
    ZEBUserCurrencies(ZEBUserDevisesSet& devises, const ZEBStdUserPrefs& display);

    ZEBUserDevisesSet& GetDevises() const { return mDevises; }

    // At open: "XEU" becomes "EUR"; record 1 at rate and base 1 (made as "EUR" / "Euro"
    // / "€" when missing); when record 1 is another currency, an "EUR" record is added
    // once: at the fixed rate when the reference is a legacy euro currency, else at 1.
    void Normalise();

    // --- Codes and records ------------------------------------------------------------
    DeviseCode GetReferenceCurrency();
    // The code of the record's name; 0 for id 0 or a missing record.
    DeviseCode GetCurrencyCode(ResID id);
    // The code's characters without trailing blanks (empty for 0).
    static void CurrencyCodeToText(DeviseCode code, StringPtr out);
    // The first four characters, padded with blanks (the empty text gives four blanks).
    static DeviseCode CurrencyCodeFromText(ConstStr255Param text);
    // The id of the record named by the code; 0 for code 0 or when none.
    ResID FindCurrency(DeviseCode code);
    // 1-based position in the set (code 0: the reference); 0 when the record is missing.
    SInt16 GetCurrencyIndex(DeviseCode code);
    // 0 for a position below 1 or above the count.
    DeviseCode GetCurrencyCodeAt(SInt16 position);

    // --- Names and symbols --------------------------------------------------------------
    // The full name; a code that names no record (and 0) gives the reference's.
    void GetCurrencyName(DeviseCode code, StringPtr out);
    // Id 0 is the reference; empty when the id is missing.
    void GetCurrencyNameById(ResID id, StringPtr out);
    void GetCurrencyNameAt(SInt16 position, StringPtr out);
    // Empty for code 0 or a code that names no record.
    void GetCurrencySymbol(DeviseCode code, StringPtr out);
    // Empty for id 0 or a missing record.
    void GetCurrencySymbolById(ResID id, StringPtr out);
    // The first record in set order whose symbol is exactly the text.
    bool FindCurrencyBySymbol(ConstStr255Param symbol, ResID& outId);
    bool FindCurrencyCodeBySymbol(ConstStr255Param symbol, DeviseCode& outCode);

    // --- Conversion -------------------------------------------------------------------
    // Units of the reference currency that one unit of the currency is worth.
    double GetCurrencyFactor(DeviseCode code);
    // Multiplied (divided) by the factor and rounded half away from zero to the
    // group's decimals; below 1e-4 in magnitude gives 0; a factor of 0 or 1 gives the
    // amount unchanged.
    double ConvertToReferenceCurrency(DeviseCode code, double amount);
    double ConvertFromReferenceCurrency(DeviseCode code, double amount);
    // The conversion of one currency into the reference currency with its factor and
    // the decimals read once: amount by amount what ConvertToReferenceCurrency gives.
    struct ReferenceConversion {
        double factor = 1.0;
        SInt16 decimals = 2;
        double operator()(double amount) const;
    };
    ReferenceConversion GetReferenceConversion(DeviseCode code);
    // Of the target amounts (in steps of 0.01 around the converted amount) that convert
    // back to exactly the source amount, the one with the most trailing zeros as the
    // group writes it; false when none has a trailing zero.
    bool FindRoundestAmount(double amount, DeviseCode target, DeviseCode source, double& outAmount);
    // The amount (CPNumberToString) directly followed by the currency's symbol; false,
    // out untouched, when the code names no record.
    bool FormatAmountWithCurrency(DeviseCode code, StringPtr out, SInt16 decimals, bool grouping, double amount);
    // "12,50 €": a number of digits and separators (no sign), then the symbol of a
    // currency of the group. False for anything else.
    bool ParseAmountText(ConstStr255Param text, double& outAmount, DeviseCode& outCode);

    // The rounding of conversions: half away from zero on the decimal expansion of the
    // value, cut after the decimals (0 to 4); one unit of the last decimal is added when
    // the first dropped digit is 5 or more.
    static double RoundConverted(SInt16 decimals, double value);
    SInt16 GetDecimals() const;

private:
    bool ReadDevise(ResID id, Devise& out);
    double Convert(DeviseCode code, double amount, bool toReference);

    ZEBUserDevisesSet& mDevises;
    const ZEBStdUserPrefs& mDisplay;
};
