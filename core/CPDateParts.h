// For writers of many dates: a date's day, month and year at once (the date taken apart
// once rather than once for each), and its day's noon.
#pragma once

#include <vector>

#include "core/CPDate.h"

void CPGetDayMonthYear(CPDate date, UInt16& day, UInt16& month, UInt16& year);
// The instant (seconds since 1970) of noon on the date's day, as CPMakeDate gives it for
// the date's day, month and year; the date's own when that noon cannot be held. The
// answers for recent dates are kept while TZ names the same zone.
SInt64 CPNoonUnixTime(CPDate date);

// The calendar days of dates as numbers, for a batch that compares many dates by their
// day: each date taken apart once. Hold a CPDateZoneHold over the batch.
class CPDayNumbers {
public:
    // Days from 1903-12-31 to the date's day in the zone in force: 0 or more for every
    // date in any zone.
    UInt32 Of(CPDate date);

private:
    struct Known {
        CPDate date = 0;
        UInt32 day = 0;
        bool used = false;
    };
    std::vector<Known> mKnown = std::vector<Known>(4096);
};
