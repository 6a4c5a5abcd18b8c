// Clipboard text pasted into the budget grid: its lines of fields, bounded, and each
// field read as a number.
#include <string>

#include "core/text/CPNumberText.h"
#include "fuzz/FuzzSupport.h"
#include "reports/group/ZEBBudgetAction.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t cap : {size_t(3), size_t(40)}) {
        const auto lines = ZEBBudgetClipboardLines(text, cap);
        if (lines.empty() || lines.size() > cap)
            __builtin_trap();
        for (const auto& line : lines) {
            if (line.size() > cap)
                __builtin_trap();
            for (const PString& field : line) {
                double value = 0;
                CPStringToNumber(field, value);
            }
        }
    }
    return 0;
}
