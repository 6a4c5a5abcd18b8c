// CPStockExchangeAccess: the client of the security scripts: a quote left in "RATE",
// or an error in "ERROR"; the information script only reports its error.
#pragma once

#include "web/CPWebAccess.h"

class CPStockExchangeAccess : public CPWebAccess {
public:
    CPStockExchangeAccess(void* owner, const CPDocLocation& location);

    // The code without its leading zeros ("0000" gives "").
    static PString WithoutLeadingZeros(ConstStr255Param code);

    // True when the script left a rate.
    static bool RunQuoteScript(const CPDocLocation& location, ConstStr255Param name, const CPFileSpec* cache,
                               SInt64 maxAgeSeconds, bool firstOnly, ConstStr255Param code, ConstStr255Param isin,
                               double& rate, PString& error, CPStream* trace);
    // True when the script left no error.
    static bool RunInfoScript(const CPDocLocation& location, ConstStr255Param name, const CPFileSpec* cache,
                              SInt64 maxAgeSeconds, ConstStr255Param code, ConstStr255Param isin, PString& error,
                              CPWebBrowser* browser, CPStream* trace);
};
