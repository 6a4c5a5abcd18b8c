// ZEBDayMonths: the month and year of the dates met by walks of many records, kept by
// day (one entry for each of 4096 days in turn), from walk to walk while the time zone
// (TZ) stays the same.
#pragma once

#include <string>
#include <vector>

#include "core/CPDate.h"

class ZEBDayMonths {
public:
    // Ready for a walk: emptied when the zone changed since the last one.
    void Prepare();
    bool Ready() const { return !mDays.empty(); }
    // The zone the months were read in, by a number that changes with it (0 before the
    // first walk).
    UInt64 Zone() const { return mZoneNumber; }
    // The month (1 to 12) and year of a date other than 0; Prepare first.
    void Get(CPDate date, SInt16& month, SInt16& year)
    {
        Day& day = mDays[size_t(date / 86400) & (kDays - 1)];
        if (day.date != date)
            day = {date, SInt16(CPGetMonth(date)), SInt16(CPGetYear(date))};
        month = day.month;
        year = day.year;
    }

private:
    static constexpr size_t kDays = 4096;
    struct Day {
        CPDate date;
        SInt16 month;
        SInt16 year;
    };
    std::vector<Day> mDays;
    std::string mZone;
    bool mZoneSet = false;
    UInt64 mZoneNumber = 0;
};
