// CPArray_T: a CPArray of plain items of type X, with typed item operations and
// callbacks, and typed byte-order hooks for the stream and buffer forms.
#pragma once

#include "core/collections/CPTypedArray.h"

template <class X>
class CPArray_T : public CPTypedArray<X, CPArray> {
public:
    explicit CPArray_T(UInt32 growBlock = 5) : CPTypedArray<X, CPArray>(growBlock) {}

    // Typed conversion hooks, empty here.
    virtual void SwapItemForWrite(X&, const CPDataEncoding&) const {}
    virtual void SwapItemAfterRead(X&, const CPDataEncoding&) const {}

    // The untyped hooks call the typed ones.
    void SwapItemForWrite(void* item, const CPDataEncoding& context) const override
    {
        SwapItemForWrite(*static_cast<X*>(item), context);
    }
    void SwapItemAfterRead(void* item, const CPDataEncoding& context) const override
    {
        SwapItemAfterRead(*static_cast<X*>(item), context);
    }
};
