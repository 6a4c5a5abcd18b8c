// CPCollection: a persistent object holding a number of items. Its own stream form
// is the count alone, 4 bytes in the context's byte order.
#pragma once

#include "core/CPPersistent.h"

class CPCollection : public CPPersistent {
public:
    void Read(CPStream& stream, const CPDataEncoding& context) override;
    void Write(CPStream& stream, const CPDataEncoding& context) override;
    virtual UInt32 GetCount() const { return mCount; }

protected:
    CPCollection() = default;
    CPCollection(const CPCollection&) = default;
    CPCollection& operator=(const CPCollection&) = default;

    UInt32 mCount = 0;
};
