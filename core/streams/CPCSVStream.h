// CPCSVStream: separated values, each field optionally between quotes; lines end with
// CR LF. A quoted field may hold the separator and line ends; a quote inside a quoted
// field is written doubled and read back as one. With quoting off, quote marks are
// read and written as text.
#pragma once

#include "core/streams/CPFormattedStream.h"

class CPCSVStream : public CPFormattedStream {
public:
    CPCSVStream(CPStream& stream, unsigned char separator = ';', bool quoted = true)
        : CPFormattedStream(stream), mSeparator(separator), mQuoted(quoted)
    {
    }

    // Both return the previous setting.
    virtual unsigned char SetSeparator(unsigned char separator);
    virtual bool SetQuoted(bool quoted);
    unsigned char GetSeparator() const { return mSeparator; }
    bool IsQuoted() const { return mQuoted; }

    // With quoting: a quote, the text with its quotes doubled, a quote. Then the
    // separator, or CR LF at the end of a line.
    void WriteField(ConstStr255Param text, bool endOfLine) override;

protected:
    void ReadDelimited(StringPtr field, unsigned char& terminator, bool& endOfStream) override;
    unsigned char FieldSeparator() const override { return mSeparator; }

private:
    unsigned char mSeparator;
    bool mQuoted;
};
