#include "core/streams/CPFormattedStream.h"

#include <algorithm>
#include <cstring>

#include "core/text/PString.h"

namespace {

constexpr UInt32 kMaxField = 255;

// The scanner of one field. In quoted mode a quote seen inside quotes waits for the
// next byte: a second quote makes it a quote character, anything else closes the
// quotes and is then taken as an ordinary byte.
class FieldScanner {
public:
    FieldScanner(SInt16 mode, unsigned char separator) : mQuotedMode(mode == kCPQuotedValues), mSeparator(separator) {}

    // Takes the next byte; true when it ends the field. keep says whether the byte
    // adds a character to the field (and which one goes in out).
    bool Take(unsigned char c, bool first, bool& keep)
    {
        keep = false;
        if (!mQuotedMode) {
            if (IsTerminator(c))
                return true;
            keep = true;
            return false;
        }
        if (mPendingQuote) {
            mPendingQuote = false;
            if (c == kCPQuote) {
                keep = true;  // "" inside quotes: one quote
                return false;
            }
            mInQuotes = false;
        }
        if (c == kCPQuote) {
            if (first)
                mInQuotes = true;
            else if (mInQuotes)
                mPendingQuote = true;
            return false;  // quotes are never kept as such
        }
        if (!mInQuotes && IsTerminator(c))
            return true;
        keep = true;
        return false;
    }

private:
    bool IsTerminator(unsigned char c) const { return c == mSeparator || CPIsLineEnd(c); }

    bool mQuotedMode;
    unsigned char mSeparator;
    bool mInQuotes = false;
    bool mPendingQuote = false;
};

bool AtEnd(const CPStream& stream) { return stream.GetPosition() >= stream.GetLength(); }

// The tab-delimited reading over bytes in memory: the same field, terminator, end and
// position as the reading through the stream below, without copying the bytes out.
bool ReadTabFieldInPlace(CPStream& stream, StringPtr field, unsigned char& terminator, bool& endOfStream,
                         unsigned char separator)
{
    UInt32 available = 0;
    const unsigned char* bytes = stream.BytesAtPosition(available);
    if (bytes == nullptr)
        return false;
    const UInt32 start = stream.GetPosition();
    const UInt32 n = std::min(available, kMaxField);
    const auto ends = [separator](unsigned char c) {
        return c == separator || CPIsLineEnd(c);
    };
    UInt32 i = 0;
    while (i < n && !ends(bytes[i]))
        ++i;
    std::memcpy(field + 1, bytes, i);
    field[0] = UInt8(i);
    terminator = 0;
    endOfStream = false;
    UInt32 end = i;   // where the reading stops, from start
    if (i < n) {
        terminator = bytes[i];
        end = i + 1;
    } else if (n == kMaxField) {
        // A longer field: the rest is skipped up to its end.
        while (end < available && !ends(bytes[end]))
            ++end;
        if (end == available) {
            stream.SetPosition(SInt32(start + end), kCPFromStart);
            endOfStream = true;
            return true;
        }
        terminator = bytes[end++];
    } else {
        stream.SetPosition(SInt32(start + end), kCPFromStart);
        return true;   // the stream ended inside the field; the next read sees the end
    }
    if (terminator == kCPReturn && end < available && bytes[end] == kCPLineFeed)
        ++end;
    endOfStream = end >= available;
    stream.SetPosition(SInt32(start + end), kCPFromStart);
    return true;
}

} // namespace

void CPStreamReadDelimitedField(CPStream& stream, StringPtr field, unsigned char& terminator,
                                bool& endOfStream, SInt16 mode, unsigned char separator)
{
    if (separator == 0)
        separator = mode == kCPQuotedValues ? ';' : kCPTab;
    if (mode == kCPTabDelimited && ReadTabFieldInPlace(stream, field, terminator, endOfStream, separator))
        return;
    const UInt32 start = stream.GetPosition();
    const UInt32 length = stream.GetLength();
    UInt32 n = start < length ? std::min(length - start, kMaxField) : 0;
    terminator = 0;
    field[0] = 0;
    endOfStream = n == 0;
    if (n == 0)
        return;

    unsigned char buffer[kMaxField];
    n = CPStreamReadBytes(stream, buffer, n);
    if (mode != kCPTabDelimited && mode != kCPQuotedValues)
        return;

    FieldScanner scanner(mode, separator);
    bool found = false;
    for (UInt32 i = 0; i < n; ++i) {
        bool keep = false;
        if (scanner.Take(buffer[i], i == 0, keep)) {
            terminator = buffer[i];
            stream.SetPosition(SInt32(start + i + 1), kCPFromStart);
            endOfStream = AtEnd(stream);
            found = true;
            break;
        }
        if (keep)
            field[++field[0]] = buffer[i];
    }

    if (!found) {
        if (n < kMaxField)
            return;  // the stream ended inside the field; the next read sees the end
        // A longer field: the rest is skipped up to its end, quotes still counting.
        for (;;) {
            unsigned char c = 0;
            if (AtEnd(stream) || CPStreamReadBytes(stream, &c, 1) != 1) {
                endOfStream = true;
                return;
            }
            bool keep = false;
            if (scanner.Take(c, false, keep)) {
                terminator = c;
                endOfStream = AtEnd(stream);
                break;
            }
        }
    }

    if (terminator == kCPReturn && !endOfStream) {
        unsigned char next = 0;
        if (CPStreamReadBytes(stream, &next, 1) == 1) {
            if (next == kCPLineFeed)
                endOfStream = AtEnd(stream);
            else
                stream.SetPosition(-1, kCPFromMark);
        }
    }
}

void CPStreamReadDelimitedFieldToPString(CPStream& stream, PString& field, unsigned char& terminator,
                                         bool& endOfStream, SInt16 mode, unsigned char separator)
{
    Str255 text;
    CPStreamReadDelimitedField(stream, text, terminator, endOfStream, mode, separator);
    field = text;
}

bool CPFormattedStream::ReadField(StringPtr field, bool& endOfLine)
{
    unsigned char terminator = 0;
    bool endOfStream = false;
    ReadDelimited(field, terminator, endOfStream);
    endOfLine = endOfStream || CPIsLineEnd(terminator);
    return endOfStream;
}

bool CPFormattedStream::NextLine()
{
    Str255 field;
    unsigned char terminator = 0;
    bool endOfStream = false;
    do {
        ReadDelimited(field, terminator, endOfStream);
    } while (terminator == FieldSeparator() && !endOfStream);
    return !endOfStream && CPIsLineEnd(terminator);
}

UInt32 CPFormattedStream::CountAllLines(bool restorePosition)
{
    const UInt32 position = GetPosition();
    SetPosition(0, kCPFromStart);
    UInt32 lines = 1;
    while (NextLine())
        ++lines;
    if (restorePosition)
        SetPosition(SInt32(position), kCPFromStart);
    return lines;
}

UInt16 CPFormattedStream::CountLines(bool restorePosition)
{
    return UInt16(std::min<UInt32>(CountAllLines(restorePosition), 0xFFFF));
}

bool CPFormattedStream::GoToLine(UInt16 n)
{
    SetPosition(0, kCPFromStart);
    for (UInt32 line = 1; line < n; ++line)
        if (!NextLine())
            return false;
    return true;
}

UInt16 CPFormattedStream::CountFieldsInLine(bool restorePosition, bool& endOfStream)
{
    const UInt32 position = GetPosition();
    UInt32 count = 0;
    Str255 field;
    unsigned char terminator = 0;
    endOfStream = false;
    do {
        ReadDelimited(field, terminator, endOfStream);
        ++count;
    } while (terminator == FieldSeparator() && !endOfStream);
    if (restorePosition)
        SetPosition(SInt32(position), kCPFromStart);
    return UInt16(std::min<UInt32>(count, 0xFFFF));
}

bool CPFormattedStream::SkipFields(UInt16 n)
{
    Str255 field;
    unsigned char terminator = 0;
    bool endOfStream = false;
    for (UInt32 i = 1; i < n; ++i) {
        ReadDelimited(field, terminator, endOfStream);
        if (CPIsLineEnd(terminator) || endOfStream)
            return false;
    }
    return true;
}

void CPFormattedStream::WritePaddedField(ConstStr255Param text, bool endOfLine, SInt16 width, bool padRight,
                                         unsigned char padding)
{
    const int target = std::clamp<int>(width, 0, 255);
    const int length = std::min<int>(CPLength(text), target);
    Str255 out;
    out[0] = UInt8(target);
    const int pad = target - length;
    unsigned char* p = out + 1;
    if (!padRight) {
        std::memset(p, padding, size_t(pad));
        p += pad;
    }
    if (length > 0)
        std::memcpy(p, text + 1, size_t(length));
    p += length;
    if (padRight)
        std::memset(p, padding, size_t(pad));
    WriteField(out, endOfLine);
}
