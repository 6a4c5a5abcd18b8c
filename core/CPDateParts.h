// For writers of many dates: a date's day, month and year at once (the date taken apart
// once rather than once for each), and its day's noon.
#pragma once

#include "core/CPDate.h"

void CPGetDayMonthYear(CPDate date, UInt16& day, UInt16& month, UInt16& year);
// The instant (seconds since 1970) of noon on the date's day, as CPMakeDate gives it for
// the date's day, month and year; the date's own when that noon cannot be held. The
// answers for recent dates are kept while TZ names the same zone.
SInt64 CPNoonUnixTime(CPDate date);
