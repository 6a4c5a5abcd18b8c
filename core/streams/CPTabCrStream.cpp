#include "core/streams/CPTabCrStream.h"

#include "core/text/PString.h"

void CPTabCrStream::ReadDelimited(StringPtr field, unsigned char& terminator, bool& endOfStream)
{
    CPStreamReadDelimitedField(GetStream(), field, terminator, endOfStream, kCPTabDelimited, kCPTab);
}

void CPTabCrStream::WriteField(ConstStr255Param text, bool endOfLine)
{
    Str255 clean;
    const UInt8 length = CPLength(text);
    clean[0] = length;
    for (int i = 1; i <= length; ++i) {
        const unsigned char c = text[i];
        clean[i] = (c == kCPTab || c == kCPReturn || c == kCPLineFeed) ? ' ' : c;
    }
    if (length)
        CPStreamWriteBytes(*this, clean + 1, length);
    if (!endOfLine) {
        CPStreamWriteByte(*this, kCPTab);
        return;
    }
    CPStreamWriteByte(*this, kCPReturn);
    if (!mCROnly)
        CPStreamWriteByte(*this, kCPLineFeed);
}
