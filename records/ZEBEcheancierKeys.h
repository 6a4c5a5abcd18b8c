// ZEBEcheancierKeys: the schedule's order of its items (balance items first, the calendar
// day, the larger amount, the account, the id) as two words compared in turn, the
// calendar days of the dates taken apart once per date. The days are those of the zone
// in force: hold a CPDateZoneHold over a batch of keys.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/CPDateParts.h"
#include "records/ZEBUserEcheancierItem.h"

struct ZEBEcheancierKey {
    UInt64 high;   // the kind (1 bit), the day (16), the amount's top 47 bits
    UInt64 low;    // the amount's last 16 bits, the account (16), the id (32)
};

// One account's items in the schedule's order, with their keys (account left out).
struct ZEBEcheancierRun {
    std::vector<ZEBUserEcheancierItem> items;
    std::vector<ZEBEcheancierKey> keys;
};

inline bool ZEBEcheancierKeyBefore(const ZEBEcheancierKey& a, const ZEBEcheancierKey& b)
{
    return a.high != b.high ? a.high < b.high : a.low < b.low;
}

class ZEBEcheancierKeys {
public:
    ZEBEcheancierKeys();

    static constexpr unsigned kDayShift = 47;

    // The item's key, its account included.
    ZEBEcheancierKey Of(const ZEBUserEcheancierItem& item) { return Of(item, AccountBits(item.compteID)); }
    // The key with the account's bits left 0 (the same for every item of one account).
    ZEBEcheancierKey WithoutAccount(const ZEBUserEcheancierItem& item) { return Of(item, 0); }
    // The bits of an account's id in a key's low word.
    static UInt64 AccountBits(CPResID id) { return UInt64(UInt16(UInt16(id) ^ 0x8000u)) << 32; }

    // The items of one account put in order, ties kept in their order: order[i] is the
    // index of the item that comes i-th, keys[i] its key without the account.
    void Order(const ZEBUserEcheancierItem* items, size_t count, std::vector<UInt32>& order,
               std::vector<ZEBEcheancierKey>& keys);
    // The same over keys already made (spent).
    static void Order(std::vector<ZEBEcheancierKey>& made, std::vector<UInt32>& order,
                      std::vector<ZEBEcheancierKey>& keys);

private:
    ZEBEcheancierKey Of(const ZEBUserEcheancierItem& item, UInt64 account);
    SInt32 Day(CPDate date);

    CPDayNumbers mDays;
};
