// CPTextStream: writes plain text over another stream (not owned). The stream
// operations go to the target unchanged; nothing is added between calls.
#pragma once

#include "core/streams/CPStream.h"

class CPTextStream : public CPStream {
public:
    explicit CPTextStream(CPStream& target) : mTarget(&target) {}

    void SetPosition(SInt32 offset, UInt8 mode) override { mTarget->SetPosition(offset, mode); }
    UInt32 GetPosition() const override { return mTarget->GetPosition(); }
    void SetLength(UInt32 length) override { mTarget->SetLength(length); }
    UInt32 GetLength() const override { return mTarget->GetLength(); }
    UInt32 Write(const void* source, UInt32& count) override { return mTarget->Write(source, count); }
    UInt32 Read(void* destination, UInt32& count) override { return mTarget->Read(destination, count); }

    virtual void WriteText(ConstStr255Param text);  // the characters, without the length byte
    virtual void WriteNewLine();                    // one CR (13)
    virtual void WriteInt(SInt32 value);            // decimal, "-" for negatives

private:
    CPStream* mTarget;
};
