#include "records/ZEBEcheancierKeys.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/CPDateParts.h"

namespace {

// Days since 1970-01-01 of a Gregorian date.
SInt32 DayNumber(SInt32 y, SInt32 m, SInt32 d)
{
    y -= m <= 2;
    const SInt32 era = (y >= 0 ? y : y - 399) / 400;
    const SInt32 yoe = y - era * 400;
    const SInt32 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

// Days since 1970 of every CPDate, moved to start at 0 (a day before 1904 in any zone).
constexpr SInt32 kDayBias = 24108;

} // namespace

ZEBEcheancierKeys::ZEBEcheancierKeys() : mKnown(4096, Known{0, 0, false}) {}

ZEBEcheancierKey ZEBEcheancierKeys::Of(const ZEBUserEcheancierItem& item, UInt64 account)
{
    // The bits of a magnitude order it as its value does: their complement puts the
    // larger first.
    const double magnitude = std::fabs(double(item.montant));
    UInt64 bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const UInt64 larger = ~bits & 0x7FFFFFFFFFFFFFFFull;
    const UInt64 day = UInt64(std::clamp<SInt32>(Day(item.date), 0, 0xFFFF));
    return {UInt64(item.type != 2) << 63 | day << kDayShift | larger >> 16,
            (larger & 0xFFFF) << 48 | account | UInt32(item.dataID)};
}

SInt32 ZEBEcheancierKeys::Day(CPDate date)
{
    Known& k = mKnown[(UInt32(date) * 0x9E3779B1u) >> 20];
    if (!k.used || k.date != date) {
        UInt16 d = 0, m = 0, y = 0;
        CPGetDayMonthYear(date, d, m, y);
        k = {date, DayNumber(y, m, d) + kDayBias, true};
    }
    return k.day;
}

void ZEBEcheancierKeys::Order(const ZEBUserEcheancierItem* items, size_t count, std::vector<UInt32>& order,
                              std::vector<ZEBEcheancierKey>& keys)
{
    struct Placed {
        ZEBEcheancierKey key;
        UInt32 at;
    };
    std::vector<Placed> placed(count);
    bool ordered = true;
    for (size_t i = 0; i < count; ++i) {
        placed[i] = {WithoutAccount(items[i]), UInt32(i)};
        if (i > 0 && ZEBEcheancierKeyBefore(placed[i].key, placed[i - 1].key))
            ordered = false;
    }
    if (!ordered)
        std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
            if (a.key.high != b.key.high)
                return a.key.high < b.key.high;
            if (a.key.low != b.key.low)
                return a.key.low < b.key.low;
            return a.at < b.at;
        });
    order.resize(count);
    keys.resize(count);
    for (size_t i = 0; i < count; ++i) {
        order[i] = placed[i].at;
        keys[i] = placed[i].key;
    }
}
