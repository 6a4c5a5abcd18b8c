// The expression evaluator with the standard and date functions, the text of its errors,
// and the date criteria.
#include <cstring>

#include "core/CPEvaluateExpression.h"
#include "core/CPFunctionsProvider.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    if (size > 255)
        return 0;
    Str255 text;
    text[0] = UInt8(size);
    if (size)
        std::memcpy(text + 1, data, size);
    CPStdDateFxDateFunctions dates;
    CPStandardFunctions chain(&dates);
    double result = 0;
    SInt16 code = 0, position = 0, length = 0;
    if (!CPEvaluateExpression(text, &chain, result, code, position, length))
        (void)CPEvaluationErrorText(text, code, position, length);
    (void)CPEvaluateDateExpression(text);
    return 0;
}
