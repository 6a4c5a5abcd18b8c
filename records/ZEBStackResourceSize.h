// Scoped switch: while the guard lives, its set reads and writes blocks of any length
// rather than its record size. Nested guards on one set must end innermost first.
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
