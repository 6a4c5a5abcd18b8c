// CPBroadcastArray_T: an announcing array of plain items of type X. The typed
// operations go through the untyped virtual ones, so every change is announced.
#pragma once

#include "core/collections/CPBroadcastArray.h"
#include "core/collections/CPTypedArray.h"

template <class X>
class CPBroadcastArray_T : public CPTypedArray<X, CPBroadcastArray> {
public:
    explicit CPBroadcastArray_T(UInt32 growBlock = 5) : CPTypedArray<X, CPBroadcastArray>(growBlock) {}
};
