// ZEBCompteRecordSet_T<T>: an account set of plain T records, stored with T's own
// defaults and conversions (T::Init, T::ToFormat, T::FromFormat). The account builds
// its typed sets on it until a set has a class of its own.
#pragma once

#include "records/ZEBRecordSet_T.h"
#include "storage/CPResourceSet_T.h"

template <class T>
class ZEBCompteRecordSet_T : public ZEBRecordSet_T<T> {
public:
    ZEBCompteRecordSet_T(CPResourceStorage* storage, OSType type) : ZEBRecordSet_T<T>(storage, type) {}
};

// A set of records of any length kept as they are stored (order arrays, payee names,
// criteria lists, event texts...), names not forced unique.
class ZEBCompteRawSet : public CPResourceSet {
public:
    ZEBCompteRawSet(CPResourceStorage* storage, OSType type, bool uniqueNames)
        : CPResourceSet(storage, type, -1), mUniqueNames(uniqueNames)
    {
    }

    bool NamesMustBeUnique(ResID, const CPDataEncoding&, ConstStr255Param, const void*) override
    {
        return mUniqueNames;
    }

private:
    bool mUniqueNames;
};
