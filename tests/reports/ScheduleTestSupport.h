// The order a group's schedule is checked against, made the plain way.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "records/ZEBUserEcheancierItem.h"
#include "reports/group/ZEBUserEcheancier.h"

// One account's items, given its id, stably sorted by ItemBefore and merged after the
// items of the accounts before it (ties to the earlier).
inline void MergeAccountItems(std::vector<ZEBUserEcheancierItem>& all, std::vector<ZEBUserEcheancierItem> own,
                              ResID id)
{
    for (ZEBUserEcheancierItem& item : own)
        item.compteID = id;
    std::stable_sort(own.begin(), own.end(), ZEBUserEcheancier::ItemBefore);
    const size_t before = all.size();
    all.insert(all.end(), own.begin(), own.end());
    std::inplace_merge(all.begin(), all.begin() + std::ptrdiff_t(before), all.end(), ZEBUserEcheancier::ItemBefore);
}
