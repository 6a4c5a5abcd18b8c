// ZEBUserResIndexesSet ('HIER'): the stored orders of the group's ordered sets, one
// record per set under its order id (1000 accounts, 1001 categories, 1002 payment
// modes, 1003 budget items, 1005 currencies, 1012 selections, 1013 dictionary, 1015
// filter sheets, 1023 allocations), each named after the set it orders. A record is an
// order array in its flat form, swapped by the array itself; the set converts nothing.
// Names need not be unique.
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
