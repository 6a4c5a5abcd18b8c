// For writers of many dates: a date's day, month and year at once (the date taken apart
// once rather than once for each), and its day's noon.
#pragma once

#include "core/CPDate.h"

void CPGetDayMonthYear(CPDate date, UInt16& day, UInt16& month, UInt16& year);
// The instant (seconds since 1970) of noon on the date's day, as CPMakeDate gives it for
// the date's day, month and year; the date's own when that noon cannot be held. The
// answers for recent dates are kept while TZ names the same zone.
SInt64 CPNoonUnixTime(CPDate date);

// The calendar days of dates as numbers, for a batch that compares many dates by their
// day: each date taken apart once, the answers shared by every batch of the thread in
// the same zone. Hold a CPDateZoneHold over the batch.
class CPDayNumbers {
public:
    // In the zone in force now.
    CPDayNumbers();
    // Days from 1903-12-31 to the date's day in that zone: 0 or more for every date in
    // any zone.
    UInt32 Of(CPDate date);

private:
    unsigned mZone;   // the zone's generation; 0 when nothing may be kept
};
