// CPIdArray: a list of 16-bit values (record ids) whose buffer and stream forms hold
// each value in the context's byte order, so that a resource set stores it portably
// (CPResourceSet::ReadArray and WriteArray).
#pragma once

#include "core/collections/CPArray_T.h"
#include "core/text/CPDataEncoding.h"

class CPIdArray : public CPArray_T<SInt16> {
public:
    explicit CPIdArray(UInt32 growBlock = 5) : CPArray_T<SInt16>(growBlock) {}
    CPIdArray(const CPIdArray& other) : CPArray_T<SInt16>(5) { *this = other; }
    CPIdArray& operator=(const CPIdArray& other)
    {
        CPArray_T<SInt16>::operator=(other);
        return *this;
    }

    using CPArray_T<SInt16>::SwapItemForWrite;
    using CPArray_T<SInt16>::SwapItemAfterRead;

    void SwapItemForWrite(SInt16& item, const CPDataEncoding& context) const override
    {
        if (context.NeedsSwap())
            item = CPSwap(item);
    }
    void SwapItemAfterRead(SInt16& item, const CPDataEncoding& context) const override
    {
        if (context.NeedsSwap())
            item = CPSwap(item);
    }
};
