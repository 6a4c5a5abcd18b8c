#include "core/streams/CPCSVStream.h"

#include <string>

#include "core/text/PString.h"

unsigned char CPCSVStream::SetSeparator(unsigned char separator)
{
    const unsigned char previous = mSeparator;
    mSeparator = separator;
    return previous;
}

bool CPCSVStream::SetQuoted(bool quoted)
{
    const bool previous = mQuoted;
    mQuoted = quoted;
    return previous;
}

void CPCSVStream::ReadDelimited(StringPtr field, unsigned char& terminator, bool& endOfStream)
{
    // Quoting off: quote marks are text like any other.
    CPStreamReadDelimitedField(GetStream(), field, terminator, endOfStream, mQuoted ? kCPQuotedValues : kCPTabDelimited,
                               mSeparator);
}

void CPCSVStream::WriteField(ConstStr255Param text, bool endOfLine)
{
    std::string out;
    const UInt8 length = CPLength(text);
    if (mQuoted)
        out += char(kCPQuote);
    for (int i = 1; i <= length; ++i) {
        out += char(text[i]);
        if (mQuoted && text[i] == kCPQuote)
            out += char(kCPQuote);
    }
    if (mQuoted)
        out += char(kCPQuote);
    if (endOfLine) {
        out += char(kCPReturn);
        out += char(kCPLineFeed);
    } else {
        out += char(mSeparator);
    }
    CPStreamWriteBytes(*this, out.data(), UInt32(out.size()));
}
