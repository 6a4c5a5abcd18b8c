#include "records/ZEBEcheancierKeys.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/CPDateParts.h"

ZEBEcheancierKeys::ZEBEcheancierKeys() = default;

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

SInt32 ZEBEcheancierKeys::Day(CPDate date) { return SInt32(mDays.Of(date)); }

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
