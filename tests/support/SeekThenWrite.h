// A stream of class S that writes at an offset the way every stream can (SetPosition,
// then Write) instead of its own positioned write: what tests compare the latter with.
#pragma once

#include "core/streams/CPStream.h"

template <class S>
class SeekThenWrite : public S {
public:
    using S::S;
    UInt32 WriteAt(UInt32 offset, const void* source, UInt32& count) override
    {
        return CPStream::WriteAt(offset, source, count);
    }
};
