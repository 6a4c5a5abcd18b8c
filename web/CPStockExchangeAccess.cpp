#include "web/CPStockExchangeAccess.h"

#include "web/CPScriptClient.h"

namespace {

void SetInputs(CPWebAccess& client, ConstStr255Param code, ConstStr255Param isin)
{
    const PString plain = CPStockExchangeAccess::WithoutLeadingZeros(code);
    const bool hasIsin = CPLength(isin) > 0;
    client.SetVariable(0, PString("SICOVAM"), code, 0);
    client.SetVariable(0, PString("SICOVAM-NLZ"), plain, 0);
    client.SetVariable(0, PString("ISIN"), isin, 0);
    client.SetVariable(0, PString("CODE"), hasIsin ? PString(isin) : PString(code), 0);
    client.SetVariable(0, PString("CODE-NLZ"), hasIsin ? PString(isin) : plain, 0);
}

bool Read(CPWebAccess& client, const char* name, PString& value)
{
    SInt64 run = 0;
    return client.GetVariable(PString(name), run, value, 0);
}

}  // namespace

CPStockExchangeAccess::CPStockExchangeAccess(void* owner, const CPDocLocation& location)
    : CPWebAccess(owner, location, CPScriptOrigin::Web)
{
}

PString CPStockExchangeAccess::WithoutLeadingZeros(ConstStr255Param code)
{
    SInt16 first = 1;
    while (first <= CPLength(code) && code[first] == '0')
        ++first;
    return PString(code, first, SInt16(CPLength(code) - first + 1));
}

bool CPStockExchangeAccess::RunQuoteScript(const CPDocLocation& location, ConstStr255Param name,
                                           const CPFileSpec* cache, SInt64 maxAgeSeconds, bool firstOnly,
                                           ConstStr255Param code, ConstStr255Param isin, double& rate, PString& error,
                                           CPStream* trace)
{
    error = PString();
    try {
        CPStockExchangeAccess client(nullptr, CPRefreshScriptCache(location, name, cache, maxAgeSeconds));
        if (!CPRunScriptClient(client, name, nullptr, trace, [&] {
                client.SetVariable(0, PString("START"), PString(firstOnly ? "FIRST" : "ALL"), 0);
                SetInputs(client, code, isin);
            }, &error))
            return false;
        PString value;
        if (Read(client, "RATE", value)) {
            double read = 0;
            if (CPReadScriptNumber(CPKeepCharacters(value, ".,", false), read))
                rate = read;
            return true;
        }
        if (Read(client, "ERROR", value))
            error = value;
    } catch (...) {
    }
    return false;
}

bool CPStockExchangeAccess::RunInfoScript(const CPDocLocation& location, ConstStr255Param name, const CPFileSpec* cache,
                                          SInt64 maxAgeSeconds, ConstStr255Param code, ConstStr255Param isin,
                                          PString& error, CPWebBrowser* browser, CPStream* trace)
{
    error = PString();
    try {
        CPStockExchangeAccess client(nullptr, CPRefreshScriptCache(location, name, cache, maxAgeSeconds));
        if (!CPRunScriptClient(client, name, browser, trace, [&] { SetInputs(client, code, isin); }, &error))
            return false;
        PString value;
        if (Read(client, "ERROR", value)) {
            error = value;
            return false;
        }
        return true;
    } catch (...) {
    }
    return false;
}
