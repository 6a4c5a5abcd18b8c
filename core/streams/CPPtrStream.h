// CPPtrStream: a stream over a fixed memory block that it does not own.
// Reads and writes stop at the end of the block; the length never changes.
#pragma once

#include "core/streams/CPStream.h"

class CPPtrStream : public CPStream {
public:
    CPPtrStream(void* address, UInt32 size);

    // Any position may be set; Read and Write apply the bounds.
    void SetPosition(SInt32 offset, UInt8 mode) override;
    UInt32 GetPosition() const override { return mPosition; }
    void SetLength(UInt32) override {}
    UInt32 GetLength() const override { return mSize; }
    UInt32 Write(const void* source, UInt32& count) override;
    UInt32 Read(void* destination, UInt32& count) override;

private:
    UInt32 Available(UInt32 count) const;

    char* mAddress;
    UInt32 mSize;
    UInt32 mPosition = 0;
};
