// The texts of chart values: the value grid's labels, the values written by curves,
// areas, points and bars. A value that is not finite is written as 0.
#pragma once

#include <string>

#include "core/CPTypes.h"

// "%0.10f" without its trailing zeros and point: 2.5 "2.5", 100 "100", -0.25 "-0.25".
std::string FormatTrimmedValue(double value);
// With precision decimals (0 to 15; any other precision 15), trimmed as above when it
// has a point: (1234.6, 0) "1235", (12.5, 2) "12.5".
std::string FormatValueWithPrecision(double value, SInt16 precision);
