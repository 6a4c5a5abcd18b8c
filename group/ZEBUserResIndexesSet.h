// ZEBUserResIndexesSet ('HIER'): where the group's ordered sets save their order, one
// record per set, id = order id (1000 accounts, 1001 categories, 1002 modes, 1003 budget
// items, 1005 currencies, 1012 selections, 1013 dictionary, 1015 filter sheets, 1023
// allocations), named after that set. The bytes are an order array in flat form that
// swaps itself, so the set does no conversion; duplicate names are allowed.
#pragma once

#include "storage/CPResourceSet.h"

class ZEBUserPreferences;

class ZEBUserResIndexesSet : public CPResourceSet {
public:
    static constexpr OSType kType = 'HIER';

    ZEBUserResIndexesSet(ZEBUserPreferences* group, CPResourceStorage* storage);
    ~ZEBUserResIndexesSet() override;

    ZEBUserPreferences* GetGroup() const { return mGroup; }

    bool NamesMustBeUnique(ResID, const CPDataEncoding&, ConstStr255Param, const void*) override { return false; }

private:
    ZEBUserPreferences* mGroup;
};
