#include "records/ZEBDayMonths.h"

#include <atomic>
#include <cstdlib>

void ZEBDayMonths::Prepare()
{
    const char* tz = std::getenv("TZ");
    const std::string zone = tz ? tz : "";
    if (mDays.empty() || zone != mZone || (tz != nullptr) != mZoneSet) {
        mDays.assign(kDays, Day{0, 0, 0});
        mZone = zone;
        mZoneSet = tz != nullptr;
        static std::atomic<UInt64> zones{0};
        mZoneNumber = ++zones;
    }
}
