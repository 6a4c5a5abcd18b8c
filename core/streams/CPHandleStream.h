// CPHandleStream: the in-memory stream, over a growable handle.
//
// Writing past the end grows the handle; reading past the end returns fewer bytes
// and raises nothing. Positioning past the end from the start or from the mark
// lengthens the handle to the new position.
#pragma once

#include "core/streams/CPStream.h"

class CPHandleStream : public CPStream {
public:
    // A new empty handle when createHandle is true, else none yet.
    explicit CPHandleStream(bool createHandle = true, bool owns = true);
    CPHandleStream(Handle h, bool owns);
    ~CPHandleStream() override;

    void SetPosition(SInt32 offset, UInt8 mode) override;
    UInt32 GetPosition() const override { return UInt32(mPosition); }
    // Resizes the handle (creating a zero-filled one when there is none); a position
    // beyond the new length moves back to it.
    void SetLength(UInt32 length) override;
    UInt32 GetLength() const override;
    UInt32 Write(const void* source, UInt32& count) override;
    UInt32 Read(void* destination, UInt32& count) override;

    // Adopts h (disposing the current one when owned and different); position 0.
    virtual void SetHandle(Handle h, bool owns);
    // A duplicate of the whole handle, or null without one; the caller owns it.
    virtual Handle CopyHandle() const;

    // The handle itself, still owned as before.
    Handle GetHandle() const { return mHandle; }
    bool OwnsHandle() const { return mOwns; }

private:
    Handle mHandle = nullptr;
    bool mOwns = true;
    UInt64 mPosition = 0;
};

// A handle stream whose bytes readers may scan in place (final: no reading of a
// derived class is ever bypassed).
class CPHandleBytesStream final : public CPHandleStream {
public:
    using CPHandleStream::CPHandleStream;
    const unsigned char* BytesAtPosition(UInt32& outAvailable) const override;
};
