// For the life of the guard, a resource set adds, reads and writes blocks of any length
// instead of blocks of its record size. Guards on one set end in reverse order.
#pragma once

#include "storage/CPResourceSet.h"

class ZEBStackResourceSize {
public:
    explicit ZEBStackResourceSize(CPResourceSet& set);
    virtual ~ZEBStackResourceSize();
    ZEBStackResourceSize(const ZEBStackResourceSize&) = delete;
    ZEBStackResourceSize& operator=(const ZEBStackResourceSize&) = delete;

private:
    CPResourceSet& mSet;
    SInt32 mSavedSize;      // the set's record size when the guard was made
    SInt32 mSize = -1;      // the size in force: variable
};
