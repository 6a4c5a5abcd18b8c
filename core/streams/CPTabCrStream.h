// CPTabCrStream: tab-separated text, lines ended by CR LF (or CR alone).
//
// A TAB, CR or LF inside a written field becomes a blank, so every field reads back
// as one field.
#pragma once

#include "core/streams/CPFormattedStream.h"

class CPTabCrStream : public CPFormattedStream {
public:
    explicit CPTabCrStream(CPStream& stream, bool crOnly = false)
        : CPFormattedStream(stream), mCROnly(crOnly)
    {
    }

    // The characters, then TAB, or at the end of a line CR and (unless crOnly) LF.
    void WriteField(ConstStr255Param text, bool endOfLine) override;

    bool IsCROnly() const { return mCROnly; }

protected:
    void ReadDelimited(StringPtr field, unsigned char& terminator, bool& endOfStream) override;
    unsigned char FieldSeparator() const override { return kCPTab; }

private:
    bool mCROnly;
};
