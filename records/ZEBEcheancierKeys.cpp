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
    // The keys made once.
    std::vector<ZEBEcheancierKey> made(count);
    for (size_t i = 0; i < count; ++i)
        made[i] = WithoutAccount(items[i]);
    Order(made, order, keys);
}

void ZEBEcheancierKeys::Order(std::vector<ZEBEcheancierKey>& made, std::vector<UInt32>& order,
                              std::vector<ZEBEcheancierKey>& keys)
{
    const size_t count = made.size();
    order.resize(count);
    keys.resize(count);
    if (count == 0)
        return;
    // In order already (the common case of an account whose operations were entered day
    // after day), they stay where they are.
    bool ordered = true;
    UInt64 first = ~UInt64(0), last = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && ZEBEcheancierKeyBefore(made[i], made[i - 1]))
            ordered = false;
        const UInt64 bucket = made[i].high >> kDayShift;
        first = std::min(first, bucket);
        last = std::max(last, bucket);
    }
    if (ordered) {
        for (size_t i = 0; i < count; ++i)
            order[i] = UInt32(i);
        keys.swap(made);
        return;
    }
    // Otherwise counted out by kind and day (a few items a day), each day's few put in
    // order in place, ties kept in their order.
    const size_t span = size_t(last - first + 1);
    std::vector<UInt32> starts(span + 1, 0);
    for (size_t i = 0; i < count; ++i)
        ++starts[size_t((made[i].high >> kDayShift) - first) + 1];
    for (size_t b = 1; b <= span; ++b)
        starts[b] += starts[b - 1];
    {
        std::vector<UInt32> next(starts.begin(), starts.end() - 1);
        for (size_t i = 0; i < count; ++i) {
            const UInt32 at = next[size_t((made[i].high >> kDayShift) - first)]++;
            order[at] = UInt32(i);
            keys[at] = made[i];
        }
    }
    for (size_t b = 0; b < span; ++b) {
        const size_t from = starts[b], to = starts[b + 1];
        if (to - from < 2)
            continue;
        if (to - from > 32) {
            // A crowded day: sorted on its keys, then by place.
            std::vector<std::pair<ZEBEcheancierKey, UInt32>> day;
            day.reserve(to - from);
            for (size_t i = from; i < to; ++i)
                day.emplace_back(keys[i], order[i]);
            std::sort(day.begin(), day.end(), [](const auto& a, const auto& b) {
                if (a.first.high != b.first.high || a.first.low != b.first.low)
                    return ZEBEcheancierKeyBefore(a.first, b.first);
                return a.second < b.second;
            });
            for (size_t i = from; i < to; ++i) {
                keys[i] = day[i - from].first;
                order[i] = day[i - from].second;
            }
            continue;
        }
        for (size_t i = from + 1; i < to; ++i) {
            const ZEBEcheancierKey k = keys[i];
            const UInt32 at = order[i];
            size_t j = i;
            for (; j > from && ZEBEcheancierKeyBefore(k, keys[j - 1]); --j) {
                keys[j] = keys[j - 1];
                order[j] = order[j - 1];
            }
            keys[j] = k;
            order[j] = at;
        }
    }
}
