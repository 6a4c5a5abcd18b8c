// A page's selection read as a balance by the bank web-site module: any bytes, cut to
// one Mac Roman text of at most 255 characters as a selection is.
#include <algorithm>
#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "modules/statements/ZEBCompteWeb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    Str255 selection = {};
    selection[0] = UInt8(std::min<size_t>(size, 255));
    std::copy(data, data + selection[0], selection + 1);
    double amount = 0;
    if (ZEBCompteWeb::ReadBalanceText(selection, amount) && std::isnan(amount))
        __builtin_trap();
    return 0;
}
