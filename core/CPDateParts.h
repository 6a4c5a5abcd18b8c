// A date's day, month and year at once, for writers of many dates (the date taken
// apart once rather than once for each).
#pragma once

#include "core/CPDate.h"

void CPGetDayMonthYear(CPDate date, UInt16& day, UInt16& month, UInt16& year);
