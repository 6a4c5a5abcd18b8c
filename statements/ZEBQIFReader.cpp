#include "statements/ZEBQIFReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <typeinfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/CPDate.h"
#include "core/text/CPCharacterSet.h"
#include "core/CPException.h"
#include "core/streams/CPFormattedStream.h"
#include "core/text/CPNumberText.h"
#include "core/streams/CPTabCrStream.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementReader.h"

namespace {

constexpr UInt8 kTextCapacity = 127;
constexpr UInt8 kNumberCapacity = 7;
constexpr unsigned char kMacNoBreakSpace = 0xCA;
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;

// What the line reader asks of a byte: a tab, CR or LF, a point, above 0x7F.
constexpr unsigned char kLineEndByte = 1, kPointByte = 2, kHighByte = 4;
constexpr auto kByteKinds = [] {
    std::array<unsigned char, 256> kinds{};
    kinds[kCPTab] = kinds[kCPReturn] = kinds[kCPLineFeed] = kLineEndByte;
    kinds['.'] = kPointByte;
    for (int c = 0x80; c < 0x100; ++c)
        kinds[size_t(c)] = kHighByte;
    return kinds;
}();

// Whether one of the eight bytes of word is b.
bool HasByte(std::uint64_t word, unsigned char b)
{
    const std::uint64_t x = word ^ (kOnes * b);
    return ((x - kOnes) & ~x & kHigh) != 0;
}

// Replaces dst by the characters of src from `from` (1-based), cut to capacity.
void CopyTail(ConstStr255Param src, int from, StringPtr dst, UInt8 capacity = 255)
{
    const int length = std::max(0, CPLength(src) - from + 1);
    const int n = std::min<int>(length, capacity);
    if (n > 0)
        std::memmove(dst + 1, src + from, size_t(n));
    dst[0] = UInt8(n);
}

// Replaces dst by n bytes, cut to capacity.
void SetBytes(StringPtr dst, const unsigned char* bytes, UInt32 n, UInt8 capacity)
{
    n = std::min<UInt32>(n, capacity);
    if (n > 0)
        std::memmove(dst + 1, bytes, n);
    dst[0] = UInt8(n);
}

// Appends n bytes after one blank (none when dst is empty), the whole cut to capacity.
void AppendBytes(StringPtr dst, const unsigned char* bytes, UInt32 n, UInt8 capacity)
{
    if (n == 0)
        return;
    int length = std::min<int>(dst[0], capacity);
    if (length > 0 && length < capacity)
        dst[++length] = ' ';
    const UInt32 room = UInt32(capacity - length);
    n = std::min(n, room);
    std::memcpy(dst + 1 + length, bytes, n);
    dst[0] = UInt8(length + int(n));
}

void TrimBlanks(StringPtr text)
{
    int first = 1;
    int last = text[0];
    while (first <= last && text[first] == ' ')
        ++first;
    while (last >= first && text[last] == ' ')
        --last;
    const int n = last - first + 1;
    if (n > 0 && first > 1)
        std::memmove(text + 1, text + first, size_t(n));
    text[0] = UInt8(std::max(n, 0));
}

bool HasUTF8Bytes(const unsigned char* b, UInt32 n)
{
    for (UInt32 i = 0; i < n; ++i) {
        const unsigned char c = b[i];
        if (c == 0xC2 || c == 0xC3 || c == 0xE0 || c == 0xE2)
            return true;
    }
    return false;
}

// Whether any of the n bytes has its high bit set, eight at a time.
bool HasHighBytes(const unsigned char* b, UInt32 n)
{
    UInt32 i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, b + i, 8);
        if (word & kHigh)
            return true;
    }
    for (; i < n; ++i)
        if (b[i] & 0x80)
            return true;
    return false;
}

// Dates are written "1/15' 2004" as well as "1/15/2004".
void CleanDateText(const unsigned char* text, UInt32 n, StringPtr date)
{
    UInt8 length = 0;
    bool apostrophe = false;
    for (UInt32 i = 0; i < n; ++i) {
        unsigned char c = text[i];
        if (c == ' ')
            continue;
        if (c == '\'' && !apostrophe) {
            c = '/';
            apostrophe = true;
        }
        date[++length] = c;
    }
    date[0] = length;
}

// A date written year first (2027-01-20, 2027/1/20, 2027.01.20) made the yyyy-mm-dd
// text the date reader takes; false, the text unchanged, for any other.
bool AsISODate(StringPtr date)
{
    const int n = date[0];
    if (n < 8 || n > 10)
        return false;
    auto digit = [&](int i) { return date[i] >= '0' && date[i] <= '9'; };
    for (int i = 1; i <= 4; ++i)
        if (!digit(i))
            return false;
    const unsigned char separator = date[5];
    if (separator != '-' && separator != '/' && separator != '.')
        return false;
    int at = 6;
    int parts[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        int count = 0;
        while (at <= n && digit(at) && count < 2) {
            parts[k] = parts[k] * 10 + (date[at] - '0');
            ++at;
            ++count;
        }
        if (count == 0)
            return false;
        if (k == 0) {
            if (at > n || date[at] != separator)
                return false;
            ++at;
        }
    }
    if (at != n + 1)
        return false;
    unsigned char text[10];
    std::memcpy(text, date + 1, 4);
    text[4] = text[7] = '-';
    text[5] = static_cast<unsigned char>('0' + parts[0] / 10);
    text[6] = static_cast<unsigned char>('0' + parts[0] % 10);
    text[8] = static_cast<unsigned char>('0' + parts[1] / 10);
    text[9] = static_cast<unsigned char>('0' + parts[1] % 10);
    date[0] = 10;
    std::memcpy(date + 1, text, 10);
    return true;
}

// The words that banks put in M (layout 3) or N (layout 4) in place of the label.
bool IsPaymentWord(ConstStr255Param text)
{
    static const PString kWords[] = {PString::FromUTF8("Carte"), PString::FromUTF8("Chèque"),
                                     PString::FromUTF8("Prélvmt")};
    for (const PString& word : kWords)
        if (CPEqualStrings(text, word, false))
            return true;
    return false;
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The usual amount, "-123" or "-123,45" (a mark among ",.;" followed by one to four
// digits, at most 15 digits in all), converted as CleanQIFAmount converts it: the
// digits make an exact integer, and its division by a power of ten rounds as the
// conversion of the decimal text does. False for any other text.
bool ReadPlainAmount(const unsigned char* b, UInt32 n, double& out)
{
    if (n == 0 || n > 20)
        return false;
    UInt32 i = 0;
    const bool negative = b[0] == '-';
    if (negative)
        ++i;
    std::uint64_t digits = 0;
    UInt32 count = 0, decimals = 0;
    const UInt32 intStart = i;
    while (i < n && IsDigit(b[i])) {
        digits = digits * 10 + UInt32(b[i] - '0');
        ++i;
    }
    count = i - intStart;
    if (count == 0)
        return false;
    if (i < n) {
        const unsigned char mark = b[i];
        if (mark != ',' && mark != '.' && mark != ';')
            return false;
        ++i;
        const UInt32 fracStart = i;
        while (i < n && IsDigit(b[i])) {
            digits = digits * 10 + UInt32(b[i] - '0');
            ++i;
        }
        decimals = i - fracStart;
        if (i != n || decimals == 0 || decimals > 4)
            return false;
        count += decimals;
    }
    if (count > 15)
        return false;
    // The separators the conversion reads: a decimal mark other than a digit or '-', a
    // grouping mark that removes none of the amount's bytes.
    const unsigned char decimal = CPGetDecimalSeparator();
    const unsigned char group = CPGetGroupingSeparator();
    if (decimal == 0 || IsDigit(decimal) || decimal == '-' || decimal == '+' || decimal == ' ' || decimal == 0xCA)
        return false;
    if (IsDigit(group) || group == '-' || group == decimal)
        return false;
    static constexpr double kPowers[] = {1, 10, 100, 1000, 10000};
    const double value = double(digits) / kPowers[decimals];
    out = negative ? -value : value;
    return true;
}

// CleanQIFAmount over n bytes, the usual amount converted straight away.
bool ReadQIFAmount(const unsigned char* b, UInt32 n, double& out)
{
    if (ReadPlainAmount(b, n, out))
        return true;
    Str255 text;
    SetBytes(text, b, n, 255);
    return CleanQIFAmount(text, out);
}

// How many of the n bytes at b come before the first tab, CR or LF. Those three lie below
// 14, so eight bytes at a time are passed over while none of them is below 14.
UInt32 FieldLength(const unsigned char* b, UInt32 n)
{
    UInt32 i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, b + i, 8);
        // A high bit set where a byte is below 14 (bytes of 0x80 and more are masked out).
        if (((word - kOnes * 14) & ~word & kHigh) != 0)
            break;
    }
    while (i < n && !(b[i] == kCPTab || b[i] == kCPReturn || b[i] == kCPLineFeed))
        ++i;
    return i;
}

// What DetectLayout notes of one of the lines P, M and N: whether it came, whether it
// was empty, and its text (copied only when it does not stay where it is).
struct SeenLine {
    bool came = false;
    bool empty = true;
    const unsigned char* bytes = nullptr;
    UInt32 length = 0;
    Str255 copy;

    void Take(const unsigned char* b, UInt32 n, bool stays)
    {
        came = true;
        empty = n == 0;
        length = std::min<UInt32>(n, 255);
        if (stays) {
            bytes = b;
        } else {
            SetBytes(copy, b, n, 255);
            bytes = copy + 1;
        }
    }
    bool IsPaymentWord() const
    {
        Str255 text;
        SetBytes(text, bytes, length, 255);
        return ::IsPaymentWord(text);
    }
};

} // namespace

// ---------------------------------------------------------------------------------------

ZEBQIFReader::ZEBQIFReader(CPFormattedStream& stream, SInt16 layout, SInt16 encoding, bool monthFirst)
    : mStream(stream), mLayout(layout), mEncoding(encoding), mMonthFirst(monthFirst),
      mTabFields(typeid(stream) == typeid(CPTabCrStream))
{
}

// While a call of the reader runs, the bytes of a stream that holds them are read
// through a position of the reader's own, given to the stream when the call returns.
class ZEBQIFReader::Cursor {
public:
    explicit Cursor(ZEBQIFReader& reader) : mReader(reader)
    {
        if (reader.mInMemory || !reader.mTabFields)
            return;
        CPStream& bytes = reader.mStream.GetStream();
        UInt32 available = 0;
        if (const unsigned char* at = bytes.BytesAtPosition(available)) {
            reader.mBytes = at;
            reader.mBytesStart = reader.mPos = bytes.GetPosition();
            reader.mBytesEnd = reader.mBytesStart + available;
            reader.mInMemory = true;
            mOwner = true;
        }
    }
    ~Cursor()
    {
        if (mOwner)
            mReader.LeaveBytes();
    }

private:
    ZEBQIFReader& mReader;
    bool mOwner = false;
};

void ZEBQIFReader::LeaveBytes()
{
    if (!mInMemory)
        return;
    mInMemory = false;
    if (mPos != mBytesStart) {
        try {
            mStream.GetStream().SetPosition(SInt32(mPos), kCPFromStart);
        } catch (...) {
        }
    }
}

UInt32 ZEBQIFReader::Position() const { return mInMemory ? mPos : mStream.GetPosition(); }

void ZEBQIFReader::MoveTo(UInt32 position)
{
    if (mInMemory && position >= mBytesStart && position <= mBytesEnd) {
        mPos = position;
        return;
    }
    LeaveBytes();
    mStream.SetPosition(SInt32(position), kCPFromStart);
}

// The usual line of the buffer, left in place: one field, not empty, shorter than 255
// bytes, ended by CR, LF or CR LF. The bytes passed are gathered, to know whether any
// is above 0x7F or a point.
inline __attribute__((always_inline)) bool ZEBQIFReader::CutUsualLine(Text& line)
{
    const UInt32 start = mPos;
    const unsigned char* at = mBytes + (start - mBytesStart);
    const UInt32 available = mBytesEnd - start;
#if defined(__SSE2__)
    // A line shorter than 32 bytes (most are): its end, its bytes above 0x7F and its
    // points found among 32 bytes at once.
    if (available >= 32) {
        const auto mask = [at](int from, unsigned char c) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + from));
            return UInt32(_mm_movemask_epi8(_mm_cmpeq_epi8(b, _mm_set1_epi8(char(c)))));
        };
        const auto ends = [&](int from) { return mask(from, kCPTab) | mask(from, kCPReturn) | mask(from, kCPLineFeed); };
        const UInt32 endBits = ends(0) | (ends(16) << 16);
        if (endBits != 0) {
            const UInt32 i = UInt32(std::countr_zero(endBits));
            if (i == 0 || at[i] == kCPTab)
                return false;
            const auto high = [at](int from) {
                return UInt32(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + from))));
            };
            const UInt32 before = (UInt32(1) << i) - 1;
            const bool ascii = ((high(0) | (high(16) << 16)) & before) == 0;
            const bool point = ((mask(0, '.') | (mask(16, '.') << 16)) & before) != 0;
            UInt32 end = i + 1;
            if (at[i] == kCPReturn && at[end] == kCPLineFeed)   // end < 32 <= available
                ++end;
            line = {at, i, ascii, ascii && !point};
            mLineStart = start;
            mPos = start + end;
            return true;
        }
    }
#endif
    const UInt32 n = std::min<UInt32>(available, 255);
    std::uint64_t seen = 0;
    bool point = false;
    UInt32 i = 0;
    bool ended = false;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, at + i, 8);
        const std::uint64_t low = (word - kOnes * 14) & ~word & kHigh;
        if (low != 0) {
            // The lowest byte flagged is the first one below 14: when it ends the line,
            // the bytes before it are the last of the line.
            const UInt32 k = UInt32(std::countr_zero(low)) / 8;
            if (kByteKinds[at[i + k]] & kLineEndByte) {
                const std::uint64_t part = k == 0 ? 0 : word & (~std::uint64_t(0) >> (64 - 8 * k));
                seen |= part;
                point = point || HasByte(part, '.');
                i += k;
                ended = true;
            }
            break;
        }
        seen |= word;
        point = point || HasByte(word, '.');
    }
    if (!ended) {
        unsigned char kinds = 0;
        for (unsigned char k; i < n && !((k = kByteKinds[at[i]]) & kLineEndByte); ++i)
            kinds |= k;
        if (kinds & kHighByte)
            seen |= kHigh;
        point = point || (kinds & kPointByte);
    }
    if (i == 0 || i >= n || at[i] == kCPTab)
        return false;
    UInt32 end = i + 1;
    if (at[i] == kCPReturn && end < available && at[end] == kCPLineFeed)
        ++end;
    const bool ascii = (seen & kHigh) == 0;
    line = {at, i, ascii, ascii && !point};
    mLineStart = start;
    mPos = start + end;
    return true;
}

// Called for every line: the usual one is cut at once, anything else by ReadOtherLine.
inline __attribute__((always_inline)) bool ZEBQIFReader::ReadRawLine(Text& line)
{
    if (mInMemory) {
        if (!mPeeked) {
            if (CutUsualLine(line))
                return true;
        } else if (mPos == mLineStart && mPeekedEnd <= mBytesEnd) {
            // The line looked at last, given again.
            mPeeked = false;
            line = mPeekedLine;
            mPos = mPeekedEnd;
            return true;
        }
    }
    return ReadOtherLine(line);
}

bool ZEBQIFReader::ReadOtherLine(Text& line)
{
    if (mPeeked) {
        mPeeked = false;
        if (Position() == mLineStart) {
            line = mPeekedLine;
            MoveTo(mPeekedEnd);
            return true;
        }
    }
    if (mInMemory) {
        if (CutUsualLine(line))
            return true;
        const UInt32 start = mPos;
        const UInt32 available = mBytesEnd - start;
        if (available == 0)
            return false;
        UInt32 used = 0;
        const bool found = ReadTabLine(mBytes + (start - mBytesStart), available, mRawLine, used);
        if (found) {
            mLineStart = start + mLineOffset;
            line = {mRawLine + 1, mRawLine[0]};
        }
        mPos = start + used;
        return found;
    }
    if (!ReadFieldsLine(mRawLine))
        return false;
    line = {mRawLine + 1, mRawLine[0]};
    return true;
}

bool ZEBQIFReader::ReadFieldsLine(StringPtr line)
{
    for (;;) {
        const UInt32 start = mStream.GetPosition();
        bool endOfLine = false;
        bool endOfStream = mStream.ReadField(line, endOfLine);
        while (!endOfLine && !endOfStream) {
            Str255 more;
            endOfStream = mStream.ReadField(more, endOfLine);
            if (CPLength(more) > 0) {
                int length = line[0];
                if (length > 0 && length < 255)
                    line[++length] = ' ';
                for (int i = 1; i <= more[0] && length < 255; ++i)
                    line[++length] = more[i];
                line[0] = UInt8(length);
            }
        }
        if (line[0] != 0) {
            mLineStart = start;
            return true;
        }
        if (endOfStream)
            return false;
    }
}

// The reading of the loop above over bytes in memory, field by field as the tab
// reader cuts them (at most 255 bytes kept of a field, CR LF taken as one end).
bool ZEBQIFReader::ReadTabLine(const unsigned char* bytes, UInt32 size, StringPtr line, UInt32& outUsed)
{
    // The usual line: one field, not empty, shorter than 255 bytes, ended by CR, LF or CR LF.
    {
        const UInt32 n = std::min<UInt32>(size, 255);
        const UInt32 i = FieldLength(bytes, n);
        if (i > 0 && i < n && bytes[i] != kCPTab) {
            std::memcpy(line + 1, bytes, i);
            line[0] = UInt8(i);
            UInt32 end = i + 1;
            if (bytes[i] == kCPReturn && end < size && bytes[end] == kCPLineFeed)
                ++end;
            mLineOffset = 0;
            outUsed = end;
            return true;
        }
    }
    const auto ends = [](unsigned char c) { return c == kCPTab || c == kCPReturn || c == kCPLineFeed; };
    UInt32 pos = 0;
    // One field from pos: its bytes (at most 255), then where the next one starts.
    const auto field = [&](const unsigned char*& text, UInt32& length, bool& endOfLine) {
        const UInt32 available = size - pos;
        const unsigned char* b = bytes + pos;
        text = b;
        length = 0;
        if (available == 0) {
            endOfLine = true;
            return true;
        }
        const UInt32 n = std::min<UInt32>(available, 255);
        UInt32 i = FieldLength(b, n);
        length = i;
        UInt32 end = i;
        unsigned char terminator = 0;
        if (i < n) {
            terminator = b[i];
            end = i + 1;
        } else if (n == 255) {
            while (end < available && (b[end] > kCPReturn || !ends(b[end])))
                ++end;
            if (end == available) {
                pos += end;
                endOfLine = true;
                return true;
            }
            terminator = b[end++];
        } else {
            pos += end;   // the bytes end inside the field
            endOfLine = false;
            return false;
        }
        if (terminator == kCPReturn && end < available && b[end] == kCPLineFeed)
            ++end;
        pos += end;
        const bool endOfStream = end >= available;
        endOfLine = endOfStream || terminator == kCPReturn || terminator == kCPLineFeed;
        return endOfStream;
    };
    for (;;) {
        const UInt32 start = pos;
        const unsigned char* text = nullptr;
        UInt32 length = 0;
        bool endOfLine = false;
        bool endOfStream = field(text, length, endOfLine);
        std::memcpy(line + 1, text, length);
        line[0] = UInt8(length);
        while (!endOfLine && !endOfStream) {
            endOfStream = field(text, length, endOfLine);
            if (length > 0) {
                int joined = line[0];
                if (joined > 0 && joined < 255)
                    line[++joined] = ' ';
                for (UInt32 i = 0; i < length && joined < 255; ++i)
                    line[++joined] = text[i];
                line[0] = UInt8(joined);
            }
        }
        if (line[0] != 0) {
            mLineOffset = start;
            outUsed = pos;
            return true;
        }
        if (endOfStream) {
            outUsed = pos;
            return false;
        }
    }
}

ZEBQIFReader::Text ZEBQIFReader::ConvertedLine(Text line, SInt16 encoding)
{
    // Plain ASCII reads as it stands in UTF-8; in Windows text also without line feed
    // (a line holds no line end) and without "...".
    if (line.plain)
        return line;
    const unsigned char* b = line.bytes;
    const UInt32 n = line.length;
    bool convert = !line.ascii && HasHighBytes(b, n);
    if (!convert && encoding != kQIFEncodingUTF8) {
        UInt32 i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, b + i, 8);
            if (HasByte(word, '.') || HasByte(word, kCPLineFeed))
                break;
        }
        for (; i < n && !convert; ++i)
            convert = b[i] == kCPLineFeed || (b[i] == '.' && i + 2 < n && b[i + 1] == '.' && b[i + 2] == '.');
    }
    if (!convert)
        return line;
    SetBytes(mConverted, b, n, 255);
    if (encoding == kQIFEncodingUTF8)
        CPUTF8ToMacText(mConverted);
    else
        CPWinToMacText(mConverted);
    return {mConverted + 1, mConverted[0]};
}

inline __attribute__((always_inline)) bool ZEBQIFReader::ReadLine(unsigned char& code, Text& text, bool trim)
{
    Text line;
    do {
        if (!ReadRawLine(line))
            return false;
        if (mFindsUTF8 && mEncoding != kQIFEncodingUTF8 && !line.ascii && HasUTF8Bytes(line.bytes, line.length))
            mEncoding = kQIFEncodingUTF8;
        if (!line.plain)
            line = ConvertedLine(line, mEncoding);
    } while (line.length == 0);
    code = line.bytes[0];
    text = {line.bytes + 1, line.length - 1};
    if (trim) {
        while (text.length > 0 && text.bytes[0] == ' ') {
            ++text.bytes;
            --text.length;
        }
        while (text.length > 0 && text.bytes[text.length - 1] == ' ')
            --text.length;
    }
    return true;
}

void ZEBQIFReader::BackToLineStart() { MoveTo(mLineStart); }

namespace {

// The key of a cleaned date text: its length byte and bytes (2 to 16 of them) as two
// words, zero past the text; two loads from the string (it holds 256 bytes).
void CleanedDateKey(ConstStr255Param date, UInt64 key[2])
{
    key[0] = key[1] = 0;
    if (date[0] == 0 || date[0] > 15)
        return;   // not kept
    const UInt32 used = UInt32(date[0]) + 1;
    std::memcpy(key, date, 16);
    if (used < 8) {
        key[0] &= (UInt64(1) << (8 * used)) - 1;
        key[1] = 0;
    } else if (used == 8) {
        key[1] = 0;
    } else if (used < 16) {
        key[1] &= (UInt64(1) << (8 * (used - 8))) - 1;
    }
}

} // namespace

inline void ZEBQIFReader::DateKey(Text text, UInt64 key[2], StringPtr date, bool& cleaned)
{
    // The usual text of 8 to 15 bytes holds no blank nor apostrophe: the cleaning leaves
    // it as it is, and its key comes from two loads of its bytes.
    const unsigned char* b = text.bytes;
    const UInt32 n = text.length;
    if (n >= 8 && n <= 15) {
        UInt64 head, tail;
        std::memcpy(&head, b, 8);
        std::memcpy(&tail, b + n - 8, 8);
        if (!HasByte(head, ' ') && !HasByte(head, '\'') && !HasByte(tail, ' ') && !HasByte(tail, '\'')) {
            key[0] = (head << 8) | n;
            key[1] = tail >> (8 * (15 - n));
            cleaned = false;
            return;
        }
    }
    CleanDateText(b, n, date);
    CleanedDateKey(date, key);
    cleaned = true;
}

// A date text sits in one of a pair of entries among kKnownDates (its key's words
// mixed, the high bits): the one holding it, or the one to fill (the first, the former
// first moving to the second); null for a text too long to keep.
inline ZEBQIFReader::KnownDate* ZEBQIFReader::FindDate(std::unique_ptr<KnownDate[]>& table, const UInt64 key[2],
                                                bool& found)
{
    constexpr size_t kKnownDates = 4096;
    found = false;
    if (key[0] == 0)
        return nullptr;
    if (!table)
        table = std::make_unique<KnownDate[]>(kKnownDates);
    UInt64 hash = (key[0] * 0x9E3779B97F4A7C15ull) ^ (key[1] * 0xC2B2AE3D27D4EB4Full);
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ull;
    KnownDate* pair = table.get() + ((hash >> (64 - std::countr_zero(kKnownDates))) & ~UInt64(1));
    for (int k = 0; k < 2; ++k) {
        if (pair[k].key[0] == key[0] && pair[k].key[1] == key[1]) {
            found = true;
            return pair + k;
        }
    }
    pair[1] = pair[0];
    return pair;
}

void ZEBQIFReader::KeepDate(KnownDate* entry, const UInt64 key[2], CPDate value)
{
    if (!entry)
        return;
    entry->key[0] = key[0];
    entry->key[1] = key[1];
    entry->date = value;
}

// The answer kept for a date text in the table, else the one worked out from its cleaned
// text (and kept when the text is short enough to have a key).
template <class Answer>
CPDate ZEBQIFReader::RememberedDate(std::unique_ptr<KnownDate[]>& table, Text text, Answer answer)
{
    Str255 date;
    UInt64 key[2];
    bool cleaned = false;
    DateKey(text, key, date, cleaned);
    bool found = false;
    KnownDate* known = FindDate(table, key, found);
    if (found)
        return known->date;
    if (!cleaned)
        CleanDateText(text.bytes, text.length, date);
    const CPDate out = answer(date);
    KeepDate(known, key, out);
    return out;
}

CPDate ZEBQIFReader::ReadDate(Text text) const
{
    // The same text gives the same date for the whole reading.
    return RememberedDate(mKnownDates, text, [this](StringPtr date) {
        // A date whose year comes first reads the same whatever the file's order.
        if (AsISODate(date)) {
            CPDate out = 0;
            if (!CPStringToDate(date, out))
                ThrowStatementDateError();
            return out;
        }
        if (mMonthFirst)
            CPNormalizeDateText(date);
        CPDate out = 0;
        if (!CPStringToDate(date, out))
            ThrowStatementDateError();
        return out;
    });
}

bool ZEBQIFReader::IsMonthFirstOnly(Text text) const
{
    return RememberedDate(mProbedDates, text, [](StringPtr date) {
        return CPDate(CPIsValidMonthDay(date) && !CPIsValidDayMonth(date) ? 1 : 2);
    }) == 1;
}

bool ZEBQIFReader::ReadLineKind(SInt16& outKind)
{
    outKind = kQIFLineEnd;
    Cursor cursor(*this);
    Text line;
    // A line of blanks alone is no record (banks leave some before the header).
    const auto blank = [](const Text& l) {
        for (UInt32 i = 0; i < l.length; ++i)
            if (l.bytes[i] != ' ' && l.bytes[i] != kCPTab && l.bytes[i] != 0x1A)
                return false;
        return true;
    };
    do {
        if (!ReadRawLine(line))
            return false;
    } while ((line.bytes[0] == ' ' || line.bytes[0] == kCPTab || line.bytes[0] == 0x1A) && blank(line));
    mPeekedEnd = Position();
    mPeekedLine = line;
    BackToLineStart();
    mPeeked = true;
    if (line.length >= 8 && std::memcmp(line.bytes, "!Option:", 8) == 0)
        outKind = kQIFLineOption;
    else if (line.bytes[0] == '!')
        outKind = kQIFLineHeader;
    else
        outKind = kQIFLineData;
    return true;
}

SInt16 ZEBQIFReader::ReadHeader(StringPtr outText)
{
    Cursor cursor(*this);
    outText[0] = 0;
    Str255 line;
    do {
        Text raw;
        if (!ReadRawLine(raw))
            return kQIFHeaderNone;
        const Text converted = ConvertedLine(raw, mEncoding);
        SetBytes(line, converted.bytes, converted.length, 255);
    } while (line[0] == 0);
    if (line[1] != '!')
        return kQIFHeaderNone;
    if (line[0] == 1)
        return kQIFHeaderBang;

    static const PString kType("!Type:"), kTypeStem("!Type"), kOption("!Option:");
    static const PString kAccount("!Account"), kCompte("!Compte");
    int prefix = 0;
    if (CPStringBeginsWith(line, kType, false))
        prefix = kType.GetLength();
    else if (line[0] >= 7 && CPStringBeginsWith(line, kTypeStem, false) && line[6] == kMacNoBreakSpace &&
             line[7] == ':')
        prefix = 7;
    else if (CPStringBeginsWith(line, kOption, false))
        prefix = kOption.GetLength();
    if (prefix > 0) {
        CopyTail(line, prefix + 1, outText);
        return kQIFHeaderType;
    }
    if (CPEqualStrings(line, kAccount, false) || CPEqualStrings(line, kCompte, false))
        return kQIFHeaderAccount;
    return kQIFHeaderOther;
}

SInt16 ZEBQIFReader::AccountTypeCode(ConstStr255Param text)
{
    struct Entry {
        const char* name;
        SInt16 code;
    };
    static const Entry kTypes[] = {
        {"Bank", kQIFTypeBank},   {"Banque", kQIFTypeBank},      {"Cash", kQIFTypeCash},
        {"CCard", kQIFTypeCCard}, {"Invst", kQIFTypeInvst},      {"Oth A", kQIFTypeOthA},
        {"Oth L", kQIFTypeOthL},  {"Cat", kQIFTypeCat},          {"Class", kQIFTypeClass},
        {"Memorized", kQIFTypeMemorized}, {"Security", kQIFTypeSecurity}, {"Prices", kQIFTypePrices},
    };
    Str255 trimmed;
    CopyTail(text, 1, trimmed);
    TrimBlanks(trimmed);
    for (const Entry& e : kTypes)
        if (CPEqualStrings(trimmed, PString(e.name), false))
            return e.code;
    return kQIFTypeUnknown;
}

SInt16 ZEBQIFReader::InvestmentAction(ConstStr255Param text)
{
    static const char* const kActions[] = {"Buy",    "Sell",   "Div",     "StkSplit", "RtrnCap",
                                           "ShrsIn", "ShrsOut", "MiscInc", "MiscExp"};
    const int length = CPLength(text);
    for (SInt16 i = 0; i < SInt16(std::size(kActions)); ++i) {
        const int n = int(std::strlen(kActions[i]));
        if ((length == n || (length == n + 1 && text[length] == 'X')) && std::memcmp(text + 1, kActions[i], size_t(n)) == 0)
            return SInt16(i + 1);
    }
    return kQIFActionNone;
}

namespace {

// The first field of a record that does not convert.
void KeepFault(QIFFault& fault, SInt16 kind, unsigned char code, const unsigned char* bytes, UInt32 n)
{
    if (fault.kind != kQIFFieldsRead)
        return;
    fault.kind = kind;
    fault.code = code;
    SetBytes(fault.text, bytes, n, 255);
}

} // namespace

void ZEBQIFReader::ReadDateInto(CPDate& date, Text text, unsigned char code, QIFFault* fault) const
{
    if (!fault) {
        date = ReadDate(text);
        return;
    }
    try {
        date = ReadDate(text);
    } catch (const CPException&) {
        KeepFault(*fault, kQIFDateUnreadable, code, text.bytes, text.length);
    }
}

bool ZEBQIFReader::ReadAccountBlock(QIFAccountBlock& out, bool keepFaults)
{
    Cursor cursor(*this);
    out = QIFAccountBlock{};
    unsigned char code = 0;
    Text text;
    while (ReadLine(code, text, false)) {
        switch (code) {
        case '^': return true;
        case 'N': SetBytes(out.name, text.bytes, text.length, kTextCapacity); break;
        case '/': ReadDateInto(out.balanceDate, text, code, keepFaults ? &out.fault : nullptr); break;
        case '$':
            if (!ReadQIFAmount(text.bytes, text.length, out.balance)) {
                if (!keepFaults)
                    ThrowStatementAmountError();
                KeepFault(out.fault, kQIFAmountUnreadable, code, text.bytes, text.length);
            }
            out.balanceGiven = true;
            break;
        default: break;
        }
    }
    return false;
}

void ZEBQIFReader::SkipLine()
{
    Cursor cursor(*this);
    Text line;
    ReadRawLine(line);
}

bool ZEBQIFReader::ReadTransaction(SInt16 typeCode, QIFTransaction& out, bool& hasSplits, bool& openingBalance)
{
    Cursor cursor(*this);
    std::memset(static_cast<void*>(&out), 0, sizeof out);   // every default is zero
    out.investment = typeCode == kQIFTypeInvst;
    return ContinueTransaction(typeCode, out, hasSplits, openingBalance);
}

bool ZEBQIFReader::ContinueTransaction(SInt16 typeCode, QIFTransaction& out, bool& hasSplits, bool& openingBalance,
                                       QIFFault* faults)
{
    hasSplits = false;
    openingBalance = false;

    static const PString kOpeningBalances[] = {PString("Solde initial"), PString("Opening Balance")};
    unsigned char code = 0;
    Text text;
    // An amount that does not convert: thrown, or kept when the reading keeps faults.
    const auto badAmount = [&] {
        if (!faults)
            ThrowStatementAmountError();
        KeepFault(*faults, kQIFAmountUnreadable, code, text.bytes, text.length);
    };
    while (ReadLine(code, text, true)) {
        const unsigned char* b = text.bytes;
        const UInt32 n = text.length;
        switch (code) {
        case '^': return true;
        case 'D': ReadDateInto(out.date, text, code, faults); break;
        case 'T':
            if (!ReadQIFAmount(b, n, out.amount))
                badAmount();
            out.amountGiven = true;
            break;
        case 'P':
            AppendBytes(mLayout == kQIFLayoutLabelInP ? out.memo : out.payee, b, n, kTextCapacity);
            if (out.cleared) {
                Str255 payee;
                SetBytes(payee, b, n, 255);
                for (const PString& opening : kOpeningBalances)
                    if (CPEqualStrings(payee, opening, true))
                        openingBalance = true;
            }
            break;
        case 'M':
            if (mLayout == kQIFLayoutStandard)
                AppendBytes(out.memo, b, n, kTextCapacity);
            break;
        case 'N': {
            if (mLayout == kQIFLayoutStandard)
                SetBytes(out.number, b, n, kNumberCapacity);
            else if (mLayout == kQIFLayoutLabelInN)
                AppendBytes(out.memo, b, n, kTextCapacity);
            Str255 action;
            SetBytes(action, b, n, 255);
            out.action = InvestmentAction(action);
            break;
        }
        case 'L': SetBytes(out.category, b, n, kTextCapacity); break;
        case 'C': out.cleared = n == 1 && b[0] == 'X'; break;
        case 'A': AppendBytes(out.address, b, n, kTextCapacity); break;
        case 'Y':
            SetBytes(out.security, b, n, kTextCapacity);
            out.investment = true;
            break;
        case 'Q': {
            Str255 quantity;
            SetBytes(quantity, b, n, 255);
            if (!CleanAmountText(quantity, out.quantity))
                badAmount();
            out.investment = true;
            break;
        }
        case 'O':
            if (!ReadQIFAmount(b, n, out.commission))
                badAmount();
            out.investment = true;
            break;
        case 'I':
            if (out.investment && !ReadQIFAmount(b, n, out.price))
                badAmount();
            break;
        case 'S':
        case 'E':
        case '$':
            if (typeCode != kQIFTypeInvst && !out.investment) {
                BackToLineStart();
                hasSplits = true;
                return true;
            }
            break;
        default: break;
        }
    }
    return false;
}

bool ZEBQIFReader::ReadSplits(QIFSplit& out, bool& more)
{
    Cursor cursor(*this);
    bool readAny = false;
    const SplitEnd end = ReadSplitLines(out, false, readAny);
    more = end == SplitEnd::Next;
    return end == SplitEnd::Stream ? readAny : true;
}

ZEBQIFReader::SplitEnd ZEBQIFReader::ReadSplitLines(QIFSplit& out, bool stopAtOther, bool& readAny, QIFFault* faults)
{
    std::memset(static_cast<void*>(&out), 0, sizeof out);   // every default is zero
    bool seenS = false, seenE = false, seenAmount = false;
    readAny = false;
    unsigned char code = 0;
    Text text;
    while (ReadLine(code, text, false)) {
        bool* seen = code == 'S' ? &seenS : code == 'E' ? &seenE : code == '$' ? &seenAmount : nullptr;
        if (seen && *seen) {
            BackToLineStart();
            return SplitEnd::Next;
        }
        // '%' gives a part's share in percent, which the amount says as well.
        if (!seen && code != '^' && code != '%' && stopAtOther) {
            BackToLineStart();
            return SplitEnd::Other;
        }
        if (seen)
            *seen = true;
        readAny = true;
        switch (code) {
        case '^': return SplitEnd::Caret;
        case 'S': SetBytes(out.category, text.bytes, text.length, kTextCapacity); break;
        case 'E': SetBytes(out.memo, text.bytes, text.length, kTextCapacity); break;
        case '$': {
            const unsigned char* b = text.bytes;
            UInt32 n = text.length;
            while (n > 0 && *b == ' ') {
                ++b;
                --n;
            }
            if (n > 0 && *b == '=') {
                out.rest = true;
                ++b;
                --n;
            }
            if (!ReadQIFAmount(b, n, out.amount)) {
                if (!faults)
                    ThrowStatementAmountError();
                KeepFault(*faults, kQIFAmountUnreadable, code, text.bytes, text.length);
            }
            break;
        }
        default: break;
        }
    }
    return SplitEnd::Stream;
}

bool ZEBQIFReader::ReadRecord(SInt16 typeCode, QIFRecord& out)
{
    Cursor cursor(*this);
    out.splits.clear();
    out.opening = false;
    QIFTransaction& t = out.transaction;
    std::memset(static_cast<void*>(&t), 0, sizeof t);   // every default is zero
    t.investment = typeCode == kQIFTypeInvst;
    for (;;) {
        bool hasSplits = false, opening = false;
        const bool ended = ContinueTransaction(typeCode, t, hasSplits, opening, &t.fault);
        out.opening = out.opening || opening;
        if (!ended)
            return false;
        if (!hasSplits)
            return true;
        // The parts up to "^", or up to a line of the transaction's own, after which the
        // transaction goes on.
        for (;;) {
            QIFSplit split;
            bool readAny = false;
            const SplitEnd end = ReadSplitLines(split, true, readAny, &t.fault);
            if (end == SplitEnd::Stream)
                return false;
            if (readAny && (end != SplitEnd::Caret || split.category[0] || split.memo[0] || split.amount != 0 ||
                            split.rest))
                out.splits.push_back(split);
            if (end == SplitEnd::Caret)
                return true;
            if (end == SplitEnd::Other)
                break;
        }
    }
}

bool ZEBQIFReader::SkipRecord()
{
    Cursor cursor(*this);
    unsigned char code = 0;
    Text text;
    while (ReadLine(code, text, false))
        if (code == '^')
            return true;
    return false;
}

bool ZEBQIFReader::DetectLayout(SInt16 typeCode, SInt16& ioLayout, SInt16& ioEncoding, bool& hasSplits,
                                bool& investment, bool& monthFirst)
{
    Cursor cursor(*this);
    hasSplits = false;
    SeenLine p, m, n;
    bool gotL = false;

    const auto decide = [&] {
        if (gotL && !p.came && !m.came && !n.came)
            return;
        if (n.came && m.came && !p.came && !n.empty && !m.empty) {
            if (m.IsPaymentWord())
                ioLayout = kQIFLayoutLabelInN;
            return;
        }
        if (n.came && p.came && m.came && !n.empty && !p.empty && m.empty && n.IsPaymentWord())
            ioLayout = kQIFLayoutLabelInP;
    };

    Text line;
    while (ReadRawLine(line)) {
        if ((ioEncoding != kQIFEncodingUTF8 || mEncoding != kQIFEncodingUTF8) && !line.ascii &&
            HasUTF8Bytes(line.bytes, line.length)) {
            ioEncoding = kQIFEncodingUTF8;
            mEncoding = kQIFEncodingUTF8;
        }
        if (line.length == 0)
            continue;
        // The conversion keeps an ASCII code as it is: only the texts read need it.
        const unsigned char code = line.bytes[0];
        Text text;
        bool stays = false;   // the text lies in the stream's bytes
        if (code == 'D' || code == 'P' || code == 'M' || code == 'N') {
            const Text converted = line.plain ? line : ConvertedLine(line, ioEncoding);
            stays = mInMemory && converted.bytes >= mBytes && converted.bytes < mBytes + (mBytesEnd - mBytesStart);
            text = {converted.bytes + std::min<UInt32>(converted.length, 1), converted.length > 0 ? converted.length - 1 : 0};
            while (text.length > 0 && text.bytes[0] == ' ') {
                ++text.bytes;
                --text.length;
            }
            while (text.length > 0 && text.bytes[text.length - 1] == ' ')
                --text.length;
        }
        switch (code) {
        case 'D':
            if (IsMonthFirstOnly(text))
                monthFirst = true;
            break;
        case 'I':
        case 'O':
        case 'Q':
        case 'Y': investment = true; break;
        case 'P': p.Take(text.bytes, text.length, stays); break;
        case 'M': m.Take(text.bytes, text.length, stays); break;
        case 'N': n.Take(text.bytes, text.length, stays); break;
        case 'L': gotL = true; break;
        case 'E':
        case 'S':
        case '$':
            if (typeCode != kQIFTypeInvst && !investment) {
                BackToLineStart();
                hasSplits = true;
                decide();
                return true;
            }
            break;
        case '^': decide(); return true;
        default: break;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------

bool ScanQIFDialect(CPFormattedStream& stream, SInt16 typeCode, SInt16* outTypeCode, SInt16* outLayout,
                    SInt16* outEncoding, bool* outMonthFirst, bool* outInvestment);

namespace {

// What a probe answers before it has read anything.
void ClearProbeAnswers(SInt16* outLayout, SInt16* outEncoding, bool* outMonthFirst, bool* outInvestment)
{
    if (outLayout)
        *outLayout = kQIFLayoutStandard;
    if (outEncoding)
        *outEncoding = kQIFEncodingWindows;
    if (outMonthFirst)
        *outMonthFirst = false;
    if (outInvestment)
        *outInvestment = false;
}

} // namespace

bool ProbeQIF(CPFormattedStream& stream, SInt16* outTypeCode, SInt16* outLayout, SInt16* outEncoding,
              bool* outMonthFirst, bool* outInvestment)
{
    if (outTypeCode)
        *outTypeCode = kQIFTypeUnknown;
    ClearProbeAnswers(outLayout, outEncoding, outMonthFirst, outInvestment);

    bool isQIF = false;
    try {
        // The first line that holds more than blanks.
        stream.SetPosition(0, kCPFromStart);
        Str255 first;
        for (int line = 0; line < 4096; ++line) {
            bool endOfLine = false;
            const bool end = stream.ReadField(first, endOfLine);
            int i = 1;
            while (i <= first[0] && (first[i] == ' ' || first[i] == 0x1A))
                ++i;
            if (i <= first[0]) {
                isQIF = first[i] == '!';
                break;
            }
            if (end || (!endOfLine && !stream.NextLine()))
                break;
        }
        stream.SetPosition(0, kCPFromStart);
    } catch (...) {
        return false;
    }
    if (!isQIF || !(outTypeCode || outLayout || outEncoding || outMonthFirst || outInvestment))
        return isQIF;
    return ScanQIFDialect(stream, kQIFTypeUnknown, outTypeCode, outLayout, outEncoding, outMonthFirst, outInvestment);
}

// The dialect of the file's first transaction, its records read from the start in the
// section of typeCode until a header says another. Answers true.
bool ScanQIFDialect(CPFormattedStream& stream, SInt16 typeCode, SInt16* outTypeCode, SInt16* outLayout,
                    SInt16* outEncoding, bool* outMonthFirst, bool* outInvestment)
{
    SInt16 layout = kQIFLayoutStandard;
    try {
        ZEBQIFReader reader(stream, kQIFLayoutStandard, kQIFEncodingWindows, false);
        reader.SetFindsUTF8(true);
        // One position of the reader's own over the stream's bytes for the whole scan.
        ZEBQIFReader::Cursor cursor(reader);
        SInt16 encoding = kQIFEncodingWindows;
        SInt16 current = typeCode;
        SInt16 kind = kQIFLineEnd;
        while (layout == kQIFLayoutStandard && reader.ReadLineKind(kind)) {
            if (kind == kQIFLineHeader) {
                Str255 text;
                const SInt16 header = reader.ReadHeader(text);
                if (header == kQIFHeaderType) {
                    current = ZEBQIFReader::AccountTypeCode(text);
                } else if (header == kQIFHeaderAccount) {
                    // A block the day-first scan cannot read says nothing of the dialect.
                    try {
                        QIFAccountBlock block;
                        reader.ReadAccountBlock(block);
                    } catch (const CPException&) {
                    }
                }
            } else if (kind == kQIFLineOption || current == kQIFTypeUnknown) {
                reader.SkipLine();
            } else if (ZEBIsQIFListSection(current)) {
                // A list's records say nothing of the transactions' dialect.
                if (!reader.SkipRecord())
                    break;
            } else {
                bool hasSplits = false, investment = false, monthFirst = false;
                if (!reader.DetectLayout(current, layout, encoding, hasSplits, investment, monthFirst))
                    break;
                if (outTypeCode)
                    *outTypeCode = current;
                if (monthFirst && outMonthFirst)
                    *outMonthFirst = true;
                if (investment && outInvestment)
                    *outInvestment = true;
                if (encoding == kQIFEncodingUTF8 && outEncoding)
                    *outEncoding = kQIFEncodingUTF8;
                while (hasSplits) {
                    QIFSplit split;
                    bool more = false;
                    if (!reader.ReadSplits(split, more))
                        break;
                    hasSplits = more;
                }
                if (reader.GetEncoding() == kQIFEncodingUTF8) {
                    encoding = kQIFEncodingUTF8;
                    if (outEncoding)
                        *outEncoding = kQIFEncodingUTF8;
                }
            }
        }
    } catch (...) {
    }
    if (outLayout)
        *outLayout = layout;
    try {
        stream.SetPosition(0, kCPFromStart);
    } catch (...) {
    }
    return true;
}

// ---------------------------------------------------------------------------------------

bool ZEBIsQIFListSection(SInt16 typeCode) { return typeCode >= kQIFTypeCat && typeCode <= kQIFTypePrices; }

bool ZEBIsQIFInvestmentRecord(SInt16 typeCode, const QIFRecord& record)
{
    return typeCode == kQIFTypeInvst || record.transaction.investment;
}

bool ZEBIsQIFOpeningBalance(const QIFRecord& record)
{
    static const PString kOpeningBalances[] = {PString("Solde initial"), PString("Opening Balance")};
    if (record.opening)
        return true;
    for (const PString& opening : kOpeningBalances)
        if (CPEqualStrings(record.transaction.payee, opening, true))
            return true;
    return false;
}

namespace {

// Amounts compared to the cent.
bool SameAmount(double a, double b) { return std::fabs(a - b) < 0.005; }

} // namespace

bool ZEBSettleQIFParts(QIFRecord& record)
{
    if (record.splits.empty())
        return true;
    QIFTransaction& t = record.transaction;
    double sum = 0;
    for (QIFSplit& split : record.splits) {
        if (split.rest && t.amountGiven)
            split.amount = std::copysign(split.amount, t.amount);
        split.rest = false;
        sum += split.amount;
    }
    // Without a total, the parts make it.
    if (!t.amountGiven) {
        t.amount = sum;
        t.amountGiven = true;
        return true;
    }
    return SameAmount(sum, t.amount);
}

void ZEBRefuseQIFParts(const QIFRecord& record, UInt32 number)
{
    const QIFTransaction& t = record.transaction;
    double parts = 0;
    for (const QIFSplit& split : record.splits)
        parts += split.amount;
    PString text = PString::FromUTF8("sa transaction n° " + std::to_string(number) + " (");
    Str255 name = {};
    CPCopyPString(t.payee[0] ? t.payee : t.memo, name);
    if (name[0]) {
        text += PString::FromUTF8("« ");
        PString cut(name, 40);
        if (name[0] > 40)
            cut += PString::FromUTF8("…");
        text += cut;
        text += PString::FromUTF8(" », ");
    }
    text += PString::FromUTF8("du ");
    text += CPDateToShortString(t.date);
    text += PString::FromUTF8(") a pour montant ");
    text += CPNumberToString(2, true, t.amount);
    text += PString::FromUTF8(" mais ses ventilations font ");
    text += CPNumberToString(2, true, parts);
    text += PString::FromUTF8(".");
    ZEBRefuseStatementFile(text);
}

bool ZEBProbeHeaderlessQIF(CPFormattedStream& stream, SInt16* outLayout, SInt16* outEncoding, bool* outMonthFirst,
                           bool* outInvestment)
{
    ClearProbeAnswers(outLayout, outEncoding, outMonthFirst, outInvestment);
    bool records = false;
    try {
        stream.SetPosition(0, kCPFromStart);
        const std::string bytes = ZEBReadWholeStream(stream);
        stream.SetPosition(0, kCPFromStart);
        // The codes of a transaction's lines and of its parts.
        static constexpr std::string_view kCodes = "DTUPMNLCASE$%^YQIO";
        bool date = false, end = false, fields = true;
        size_t start = 0;
        while (fields && start < bytes.size()) {
            size_t stop = bytes.find_first_of("\r\n", start);
            if (stop == std::string::npos)
                stop = bytes.size();
            size_t first = start;
            while (first < stop && (bytes[first] == ' ' || bytes[first] == '\t' || bytes[first] == '\x1A'))
                ++first;
            if (first < stop) {
                const char code = bytes[first];
                fields = kCodes.find(code) != std::string_view::npos;
                date = date || code == 'D';
                end = end || code == '^';
            }
            start = stop + 1;
        }
        records = fields && date && end;
    } catch (...) {
        records = false;
    }
    if (!records)
        return false;
    ScanQIFDialect(stream, kQIFTypeBank, nullptr, outLayout, outEncoding, outMonthFirst, outInvestment);
    return true;
}

namespace {

// "sa transaction n° 2 (« PHARMACIE », du 20/01/2027)": its payee (or memo) and its
// date, when it has them.
PString RecordName(const QIFTransaction& t, UInt32 number, bool withDate)
{
    PString text = PString::FromUTF8("sa transaction n° " + std::to_string(number));
    Str255 name = {};
    CPCopyPString(t.payee[0] ? t.payee : t.memo, name);
    const bool dated = withDate && t.date != 0;
    if (!name[0] && !dated)
        return text;
    text += PString::FromUTF8(" (");
    if (name[0]) {
        text += PString::FromUTF8("« ");
        PString cut(name, 40);
        if (name[0] > 40)
            cut += PString::FromUTF8("…");
        text += cut;
        text += PString::FromUTF8(" »");
        if (dated)
            text += PString::FromUTF8(", ");
    }
    if (dated) {
        text += PString::FromUTF8("du ");
        text += CPDateToShortString(t.date);
    }
    text += PString::FromUTF8(")");
    return text;
}

// A text of the file within quotes, cut for a message.
PString QuotedText(ConstStr255Param text)
{
    PString out = PString::FromUTF8("« ");
    PString cut(text, 30);
    if (text[0] > 30)
        cut += PString::FromUTF8("…");
    out += cut;
    out += PString::FromUTF8(" »");
    return out;
}

// "la date « x » de " and the like, by the fault's line.
PString FaultField(const QIFFault& fault)
{
    const char* field = "le montant ";
    switch (fault.code) {
    case 'D': field = "la date "; break;
    case '/': field = "la date du solde "; break;
    case '$': field = "le montant "; break;
    case 'Q': field = "la quantité "; break;
    case 'I': field = "le cours "; break;
    case 'O': field = "la commission "; break;
    default: break;
    }
    PString text = PString::FromUTF8(field);
    text += QuotedText(fault.text);
    return text;
}

PString FaultEnd(const QIFFault& fault, bool monthFirst)
{
    if (fault.kind != kQIFDateUnreadable)
        return PString::FromUTF8(" n'est pas un nombre.");
    // A date written year first says its order itself.
    bool yearFirst = fault.text[0] >= 5;
    for (int i = 1; yearFirst && i <= 4; ++i)
        yearFirst = fault.text[i] >= '0' && fault.text[i] <= '9';
    monthFirst = monthFirst && !yearFirst;
    return PString::FromUTF8(monthFirst ? " n'est pas une date du calendrier (ses dates mettent le mois avant le jour)."
                                        : " n'est pas une date du calendrier.");
}

} // namespace

void ZEBRefuseQIFField(const QIFRecord& record, UInt32 number, bool monthFirst)
{
    const QIFFault& fault = record.transaction.fault;
    PString text = FaultField(fault);
    text += PString::FromUTF8(fault.code == '$' ? " d'une ventilation de " : " de ");
    text += RecordName(record.transaction, number, fault.kind != kQIFDateUnreadable);
    text += FaultEnd(fault, monthFirst);
    ZEBRefuseStatementFile(text);
}

void ZEBRefuseQIFBlock(const QIFAccountBlock& block, bool monthFirst)
{
    const QIFFault& fault = block.fault;
    PString text = fault.code == '$' ? PString::FromUTF8("le solde ") : PString::FromUTF8("la date du solde ");
    text += QuotedText(fault.text);
    text += PString::FromUTF8(" de son compte");
    if (block.name[0]) {
        text += PString::FromUTF8(" ");
        text += QuotedText(block.name);
    }
    text += PString::FromUTF8(" (!Account)");
    text += FaultEnd(fault, monthFirst);
    ZEBRefuseStatementFile(text);
}

void ZEBReadQIF(ZEBQIFReader& reader, SInt16 typeCode, ZEBQIFVisitor& visitor)
{
    // After "!Account", every record up to the next header is an account block.
    bool accounts = false;
    UInt32 number = 0;
    SInt16 kind = kQIFLineEnd;
    while (reader.ReadLineKind(kind)) {
        if (kind == kQIFLineHeader) {
            Str255 text = {};
            const SInt16 header = reader.ReadHeader(text);
            accounts = header == kQIFHeaderAccount;
            if (header == kQIFHeaderType) {
                typeCode = ZEBQIFReader::AccountTypeCode(text);
                visitor.Section(typeCode);
            } else if (header == kQIFHeaderAccount) {
                QIFAccountBlock block;
                const bool ended = reader.ReadAccountBlock(block, true);
                if (block.fault.kind != kQIFFieldsRead)
                    ZEBRefuseQIFBlock(block, reader.IsMonthFirst());
                visitor.Account(block, ended);
            }
        } else if (kind == kQIFLineOption) {
            reader.SkipLine();
        } else if (accounts) {
            QIFAccountBlock block;
            const bool ended = reader.ReadAccountBlock(block, true);
            if (block.fault.kind != kQIFFieldsRead)
                ZEBRefuseQIFBlock(block, reader.IsMonthFirst());
            visitor.Account(block, ended);
        } else if (ZEBIsQIFListSection(typeCode)) {
            reader.SkipRecord();
        } else {
            QIFRecord record;
            const bool complete = reader.ReadRecord(typeCode, record);
            ++number;
            // A field that does not read: the file is refused naming its record.
            if (record.transaction.fault.kind != kQIFFieldsRead)
                ZEBRefuseQIFField(record, number, reader.IsMonthFirst());
            visitor.Record(typeCode, record, complete, number);
        }
    }
}
