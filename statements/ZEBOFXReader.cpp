#include "statements/ZEBOFXReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/text/CPCharacterSet.h"
#include "core/text/CPMacRoman.h"
#include "core/text/CPNumberText.h"
#include "core/streams/CPFormattedStream.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementReader.h"

namespace {

constexpr UInt8 kTextCapacity = 127;

unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }
bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A '<' opens a tag when a name, a closing '/', a '?' or a '!' follows it; any other '<'
// is text of a value.
bool OpensTag(unsigned char next)
{
    const unsigned char c = Lower(next);
    return (c >= 'a' && c <= 'z') || c == '/' || c == '?' || c == '!';
}

// Whether the text (which begins with '<') holds the tag, ASCII case aside.
bool HasTag(ConstStr255Param text, const char* tag)
{
    const size_t n = std::strlen(tag);
    for (size_t i = 1; i + n - 1 <= text[0]; ++i) {
        size_t k = 0;
        while (k < n && Lower(text[i + k]) == Lower(static_cast<unsigned char>(tag[k])))
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

// Eight bytes at a time: a word of them as memory holds them (the first the lowest
// where words are little-endian, the only order the word loops run in), and whether any
// of its bytes is zero; the lowest byte so marked is the first zero byte.
constexpr bool kWordLoops = std::endian::native == std::endian::little;
constexpr UInt64 kOnes = 0x0101010101010101ull, kHighs = kOnes * 0x80;

UInt64 LoadWord(const unsigned char* at)
{
    UInt64 word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

UInt64 ZeroBytes(UInt64 word) { return (word - kOnes) & ~word & kHighs; }

// What a value's byte is to Text: one that ends its text read in one pass (a line end,
// a reference's '&', a '<'), one beyond ASCII (which Decode reads), a blank.
enum : UInt8 { kEndsPlain = 1, kHighByte = 2, kBlankByte = 4 };

struct ByteClasses {
    UInt8 of[256] = {};
    constexpr ByteClasses()
    {
        for (unsigned char c : {'\r', '\n', '&', '<'})
            of[c] = kEndsPlain;
        for (int c = 0x80; c < 0x100; ++c)
            of[c] = kHighByte;
        of[' '] = kBlankByte;
    }
};
constexpr ByteClasses kByteClasses;

void Cut(StringPtr text, UInt8 capacity)
{
    if (text[0] > capacity)
        text[0] = capacity;
}

// Each occurrence of two blanks loses one, until none is left.
void CollapseBlanks(StringPtr text)
{
    int kept = 1;
    while (kept < text[0] && !(text[kept] == ' ' && text[kept + 1] == ' '))
        ++kept;
    if (kept >= text[0])
        return;
    for (int i = kept + 1; i <= text[0]; ++i) {
        if (text[i] == ' ' && kept > 0 && text[kept] == ' ')
            continue;
        text[++kept] = text[i];
    }
    text[0] = UInt8(kept);
}

// A text of a file that does not name its encoding taken as UTF-8: it holds one of the
// first bytes of the accented letters and signs of French (0xC2, 0xC3, 0xE0, 0xE2), or a
// whole UTF-8 sequence of another character (the bank's mark of a lost one among them).
bool HoldsUTF8(ConstStr255Param text)
{
    for (int i = 1; i <= text[0]; ++i) {
        const unsigned char c = text[i];
        if (c == 0xC2 || c == 0xC3 || c == 0xE0 || c == 0xE2)
            return true;
        if (c >= 0x80 && CPUTF8SequenceLength(text + i, size_t(text[0] - i + 1), nullptr) > 1)
            return true;
    }
    return false;
}

// The dates made for one reading: a statement holds few days, and making a date goes
// through the time zone. Each day has its place, the same for about five years of days.
using DateCache = std::vector<UInt64>;
constexpr UInt32 kMadeDays = 2048;

// The day of a date's text: its first eight characters as year, month and day when they
// are digits of a year from 2000 on, else the whole text as the locale reads a date.
// False, outDate untouched, for a text that gives no day of the calendar.
bool ReadDate(StringPtr value, CPDate& outDate, DateCache* cache = nullptr)
{
    auto digits = [&](int from, int count, int& out) {
        out = 0;
        for (int i = from; i < from + count; ++i) {
            if (value[i] < '0' || value[i] > '9')
                return false;
            out = out * 10 + (value[i] - '0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0;
    if (value[0] >= 8 && digits(1, 4, year) && year >= 2000 && digits(5, 2, month) && digits(7, 2, day)) {
        const UInt32 key = UInt32(year) * 10000u + UInt32(month) * 100u + UInt32(day);
        UInt64* made = nullptr;
        if (cache) {
            if (cache->empty())
                cache->assign(kMadeDays, 0);
            made = &(*cache)[((UInt32(year) * 13u + UInt32(month)) * 32u + UInt32(day)) % kMadeDays];
            if (*made >> 32 == key) {
                outDate = CPDate(*made);
                return true;
            }
        }
        if (month < 1 || month > 12 || day < 1 || day > CPDaysInMonth(SInt16(month), SInt16(year)))
            return false;
        outDate = CPMakeDate(SInt16(day), SInt16(month), SInt16(year));
        if (made)
            *made = UInt64(key) << 32 | outDate;
        return true;
    }
    CPDate date = 0;
    if (value[0] == 0 || !CPStringToExistingDate(value, date) || date == 0)
        return false;
    outDate = date;
    return true;
}

// False, ioAmount untouched and the text as written, for a text that is no number.
bool ReadAmount(StringPtr value, double& ioAmount)
{
    const bool point = value[0] >= 3 && value[value[0] - 2] == '.';
    if (point)
        value[value[0] - 2] = ',';
    double amount = 0;
    if (value[0] == 0 || !ZEBStringToNumber(value, amount)) {
        if (point)
            value[value[0] - 2] = '.';
        return false;
    }
    ioAmount = amount;
    return true;
}

// A text without anything but blanks.
bool IsEmptyText(ConstStr255Param text)
{
    for (int i = 1; i <= text[0]; ++i)
        if (!IsSpace(text[i]))
            return false;
    return true;
}

// A tag of 4 to 16 bytes, with its bytes as a comparison wants them: each letter in
// lower case with the bit that makes a capital set in fold, so that a byte with that bit
// set is the letter in either case and nothing else.
struct Tag {
    const char* text;
    size_t length;
    unsigned char lower[16];
    unsigned char fold[16];
};

template <size_t N>
constexpr Tag T(const char (&text)[N])
{
    static_assert(N - 1 >= 4 && N - 1 <= 16);
    Tag tag{text, N - 1, {}, {}};
    for (size_t k = 0; k + 1 < N; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        tag.lower[k] = letter ? static_cast<unsigned char>(c | 0x20) : c;
        tag.fold[k] = letter ? 0x20 : 0;
    }
    return tag;
}

template <typename Word>
bool SameWord(const unsigned char* at, const unsigned char* lower, const unsigned char* fold)
{
    Word bytes, want, bits;
    std::memcpy(&bytes, at, sizeof bytes);
    std::memcpy(&want, lower, sizeof want);
    std::memcpy(&bits, fold, sizeof bits);
    return (bytes | bits) == want;
}

// Whether the tag's length of bytes at at are the tag, ASCII case aside.
bool BeginsWith(const unsigned char* at, const Tag& tag)
{
    const size_t last = tag.length >= 8 ? tag.length - 8 : tag.length - 4;
    if (tag.length >= 8)
        return SameWord<UInt64>(at, tag.lower, tag.fold) &&
               SameWord<UInt64>(at + last, tag.lower + last, tag.fold + last);
    return SameWord<UInt32>(at, tag.lower, tag.fold) && SameWord<UInt32>(at + last, tag.lower + last, tag.fold + last);
}

} // namespace

ZEBOFXReader::ZEBOFXReader(CPFormattedStream& stream, bool windowsText) : mStream(&stream), mWindowsText(windowsText)
{
    CPStream& bytes = stream.GetStream();
    bytes.SetPosition(0, kCPFromStart);
    UInt32 available = 0;
    const unsigned char* at = bytes.BytesAtPosition(available);
    if (at && available == bytes.GetLength()) {
        mBytes = at;
        mLength = available;
    } else {
        mCopy = ZEBReadWholeStream(stream);
        mCopied = true;
        mBytes = reinterpret_cast<const unsigned char*>(mCopy.data());
        mLength = UInt32(mCopy.size());
    }
    mMayHoldCData = false;
    for (UInt32 i = 2; i < mLength && !mMayHoldCData;) {
        const void* bracket = std::memchr(mBytes + i, '[', mLength - i);
        if (!bracket)
            break;
        i = UInt32(static_cast<const unsigned char*>(bracket) - mBytes);
        mMayHoldCData = mBytes[i - 1] == '!' && mBytes[i - 2] == '<';
        ++i;
    }
    mStream->SetPosition(0, kCPFromStart);
}

ZEBOFXReader::~ZEBOFXReader() = default;

void ZEBOFXReader::Decode(StringPtr text) const
{
    if (mWindowsText) {
        for (int i = 1; i <= text[0]; ++i)
            text[i] = CPWinToMacChar(text[i]);
    } else if (HoldsUTF8(text)) {
        CPUTF8ToMacText(text);
    }
}

UInt32 ZEBOFXReader::Position() const { return std::min(mStream->GetPosition(), mLength); }

void ZEBOFXReader::MoveTo(UInt32 position) { mStream->SetPosition(SInt32(position), kCPFromStart); }

bool ZEBOFXReader::OpensCData(UInt32 i) const
{
    static const char kOpen[] = "<![cdata[";
    if (mLength - i < 9)
        return false;
    for (UInt32 k = 0; k < 9; ++k)
        if (Lower(mBytes[i + k]) != static_cast<unsigned char>(kOpen[k]))
            return false;
    return true;
}

UInt32 ZEBOFXReader::CDataEnd(UInt32 i) const
{
    for (UInt32 k = i + 9; k + 2 < mLength; ++k) {
        const void* bracket = std::memchr(mBytes + k, ']', mLength - k);
        if (!bracket)
            break;
        k = UInt32(static_cast<const unsigned char*>(bracket) - mBytes);
        if (k + 2 < mLength && mBytes[k + 1] == ']' && mBytes[k + 2] == '>')
            return k + 3;
    }
    return mLength;
}

UInt32 ZEBOFXReader::NextOpen(UInt32 i) const
{
    if constexpr (kWordLoops) {
        // Most elements are short: their end sought in words before memchr.
        for (int n = 0; n < 4 && i + 8 <= mLength; ++n, i += 8) {
            const UInt64 opens = ZeroBytes(LoadWord(mBytes + i) ^ (kOnes * '<'));
            if (opens)
                return i + UInt32(std::countr_zero(opens) >> 3);
        }
    }
    if (i >= mLength)
        return mLength;
    const void* open = std::memchr(mBytes + i, '<', mLength - i);
    return open ? UInt32(static_cast<const unsigned char*>(open) - mBytes) : mLength;
}

UInt32 ZEBOFXReader::ElementEnd(UInt32 from) const
{
    UInt32 i = from + 1;
    if (!mMayHoldCData) {
        while (i < mLength) {
            i = NextOpen(i);
            if (i + 1 < mLength && OpensTag(mBytes[i + 1]))
                return i;
            ++i;
        }
        return mLength;
    }
    if (from < mLength && OpensCData(from))
        i = CDataEnd(from);
    while (i < mLength) {
        i = NextOpen(i);
        if (i + 1 < mLength && OpensTag(mBytes[i + 1])) {
            // A CDATA section is text of the element.
            if (mBytes[i + 1] == '!' && OpensCData(i)) {
                i = CDataEnd(i);
                continue;
            }
            return i;
        }
        ++i;
    }
    return mLength;
}

bool ZEBOFXReader::Holds(UInt32 from, UInt32 end, const char* tag, size_t length) const
{
    while (from < end && IsSpace(mBytes[from]))
        ++from;
    if (end - from < length)
        return false;
    const unsigned char* p = mBytes + from;
    for (size_t k = 0; k < length; ++k)
        if (Lower(p[k]) != Lower(static_cast<unsigned char>(tag[k])))
            return false;
    return true;
}

ZEBOFXReader::Met ZEBOFXReader::Find(UInt32& from, const char* tag, size_t tagLength, const char* stop,
                                     size_t stopLength, UInt32* element) const
{
    while (from < mLength) {
        const UInt32 end = ElementEnd(from);
        const UInt32 at = from;
        from = end;
        if (Holds(at, end, tag, tagLength)) {
            if (element)
                *element = at;
            return Met::tag;
        }
        if (Holds(at, end, stop, stopLength))
            return Met::stop;
    }
    return Met::end;
}

void ZEBOFXReader::Value(UInt32 from, UInt32 end, StringPtr out) const
{
    while (from < end && IsSpace(mBytes[from]))
        ++from;
    for (UInt32 i = from; i < end;) {
        const void* open = std::memchr(mBytes + i, '<', end - i);
        if (!open)
            break;
        i = UInt32(static_cast<const unsigned char*>(open) - mBytes);
        if (!OpensCData(i)) {
            ++i;
            continue;
        }
        // The text around the sections up to a line end outside them, the sections'
        // own text whole.
        std::string text;
        for (UInt32 k = from; k < end;) {
            if (mBytes[k] == '<' && OpensCData(k)) {
                const UInt32 close = std::min(CDataEnd(k), end);
                const bool closed = close >= k + 12 && mBytes[close - 1] == '>' && mBytes[close - 2] == ']' &&
                                    mBytes[close - 3] == ']';
                for (UInt32 c = k + 9; c < (closed ? close - 3 : close); ++c)
                    text.push_back(mBytes[c] == '\r' || mBytes[c] == '\n' ? ' ' : char(mBytes[c]));
                k = close;
                continue;
            }
            if (mBytes[k] == '\r' || mBytes[k] == '\n')
                break;
            text.push_back(char(mBytes[k++]));
        }
        size_t first = 0, last = text.size();
        while (first < last && IsBlank(static_cast<unsigned char>(text[first])))
            ++first;
        while (last > first && IsBlank(static_cast<unsigned char>(text[last - 1])))
            --last;
        const size_t n = std::min<size_t>(last - first, 255);
        out[0] = UInt8(n);
        if (n)
            std::memcpy(out + 1, text.data() + first, n);
        return;
    }
    UInt32 last = from;
    while (last < end && mBytes[last] != '\r' && mBytes[last] != '\n')
        ++last;
    while (last > from && IsBlank(mBytes[last - 1]))
        --last;
    const UInt32 n = std::min<UInt32>(last - from, 255);
    out[0] = UInt8(n);
    if (n)
        std::memcpy(out + 1, mBytes + from, n);
}

namespace {

// The character a reference names: &amp; &lt; &gt; &quot; &apos;, &#233; or &#xE9;
// (names and the x as XML writes them); 0 for any other text.
char32_t ReferencedCharacter(std::string_view name)
{
    static const std::pair<const char*, char32_t> kNamed[] = {
        {"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}};
    for (const auto& [text, c] : kNamed)
        if (name == text)
            return c;
    if (name.size() < 2 || name[0] != '#')
        return 0;
    const bool hex = name[1] == 'x';
    const size_t first = hex ? 2 : 1;
    if (name.size() == first || name.size() - first > 8)
        return 0;
    UInt32 code = 0;
    for (size_t i = first; i < name.size(); ++i) {
        const char c = name[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return 0;
        code = code * (hex ? 16 : 10) + UInt32(digit);
    }
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return char32_t(code);
}

void AppendUTF8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

bool ZEBOFXReader::PlainText(UInt32 from, UInt32 end, UInt32& outStart, UInt32& outLength, bool& outBlanks) const
{
    UInt32 start = from;
    while (start < end && IsSpace(mBytes[start]))
        ++start;
    UInt32 stop = start;
    unsigned met = 0, pairs = 0, previous = 0;
    if constexpr (kWordLoops) {
        // Words without a byte that ends the text or one from 128 on, their blanks marked.
        UInt64 blanksBefore = 0, blankPairs = 0;
        for (; stop + 8 <= end; stop += 8) {
            const UInt64 word = LoadWord(mBytes + stop);
            if ((ZeroBytes(word ^ (kOnes * '\r')) | ZeroBytes(word ^ (kOnes * '\n')) | ZeroBytes(word ^ (kOnes * '&')) |
                 ZeroBytes(word ^ (kOnes * '<')) | (word & kHighs)) != 0)
                break;
            const UInt64 blanks = ZeroBytes(word ^ (kOnes * ' '));
            blankPairs |= blanks & ((blanks << 8) | blanksBefore);
            blanksBefore = blanks >> 56;
        }
        pairs = blankPairs != 0;
        previous = blanksBefore ? kBlankByte : 0;
    }
    for (; stop < end; ++stop) {
        const unsigned c = kByteClasses.of[mBytes[stop]];
        if (c & kEndsPlain)
            break;
        met |= c;
        pairs |= c & previous;
        previous = c & kBlankByte;
    }
    if ((stop < end && mBytes[stop] != '\r' && mBytes[stop] != '\n') || (met & kHighByte))
        return false;
    while (stop > start && IsBlank(mBytes[stop - 1]))
        --stop;
    outStart = start;
    outLength = std::min<UInt32>(stop - start, 255);
    outBlanks = pairs != 0;
    return true;
}

void ZEBOFXReader::Text(UInt32 from, UInt32 end, StringPtr out) const
{
    // Most values: up to their line end, neither a reference nor a CDATA section.
    UInt32 start = from;
    while (start < end && IsSpace(mBytes[start]))
        ++start;
    UInt32 stop = start;
    while (stop < end && mBytes[stop] != '\r' && mBytes[stop] != '\n' && mBytes[stop] != '&' && mBytes[stop] != '<')
        ++stop;
    if (stop == end || mBytes[stop] == '\r' || mBytes[stop] == '\n') {
        while (stop > start && IsBlank(mBytes[stop - 1]))
            --stop;
        const UInt32 n = std::min<UInt32>(stop - start, 255);
        out[0] = UInt8(n);
        if (n)
            std::memcpy(out + 1, mBytes + start, n);
        Decode(out);
        return;
    }
    if (!std::memchr(mBytes + from, '&', end - from)) {
        Value(from, end, out);
        Decode(out);
        return;
    }
    // The text as Value takes it, each byte marked when a CDATA section holds it.
    std::string text;
    std::vector<bool> literal;
    while (from < end && IsSpace(mBytes[from]))
        ++from;
    for (UInt32 k = from; k < end;) {
        if (mBytes[k] == '<' && OpensCData(k)) {
            const UInt32 close = std::min(CDataEnd(k), end);
            const bool closed =
                close >= k + 12 && mBytes[close - 1] == '>' && mBytes[close - 2] == ']' && mBytes[close - 3] == ']';
            for (UInt32 c = k + 9; c < (closed ? close - 3 : close); ++c) {
                text.push_back(mBytes[c] == '\r' || mBytes[c] == '\n' ? ' ' : char(mBytes[c]));
                literal.push_back(true);
            }
            k = close;
            continue;
        }
        if (mBytes[k] == '\r' || mBytes[k] == '\n')
            break;
        text.push_back(char(mBytes[k++]));
        literal.push_back(false);
    }
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && IsBlank(static_cast<unsigned char>(text[last - 1])))
        --last;
    // Taken as UTF-8 as the text would be without its references; in Windows text its
    // bytes made Mac Roman as they come.
    Str255 raw;
    raw[0] = UInt8(std::min<size_t>(last - first, 255));
    std::memcpy(raw + 1, text.data() + first, raw[0]);
    const bool utf8 = !mWindowsText && HoldsUTF8(raw);
    // References outside the CDATA sections name their characters; any other '&' is text.
    std::string decoded;
    for (size_t i = first; i < last; ++i) {
        const char c = text[i];
        size_t semicolon = i + 1;
        if (c == '&' && !literal[i]) {
            while (semicolon < last && semicolon - i <= 10 && !literal[semicolon] && text[semicolon] != ';')
                ++semicolon;
        }
        const char32_t named = c == '&' && !literal[i] && semicolon < last && !literal[semicolon] &&
                                       text[semicolon] == ';'
                                   ? ReferencedCharacter(std::string_view(text).substr(i + 1, semicolon - i - 1))
                                   : 0;
        if (named == 0) {
            decoded.push_back(mWindowsText ? char(CPWinToMacChar(static_cast<UInt8>(c))) : c);
            continue;
        }
        i = semicolon;
        if (named < 0x80 || utf8) {
            AppendUTF8(decoded, named);
            continue;
        }
        // In a text kept as it was read, the character in Mac Roman (none when it shows nothing).
        std::string bytes;
        AppendUTF8(bytes, named);
        UInt8 count = 0;
        const int mac = CPUTF8ToMacChar(reinterpret_cast<const UInt8*>(bytes.data()), UInt32(bytes.size()), count);
        if (mac >= 0)
            decoded.push_back(char(mac));
    }
    const size_t n = std::min<size_t>(decoded.size(), 255);
    out[0] = UInt8(n);
    if (n)
        std::memcpy(out + 1, decoded.data(), n);
    if (utf8)
        CPUTF8ToMacText(out);
}

bool ZEBOFXReader::FindSection(const char* tag, const char* stop)
{
    UInt32 at = Position();
    const Met met = Find(at, tag, std::strlen(tag), stop, std::strlen(stop));
    MoveTo(at);
    return met == Met::tag;
}

bool ZEBOFXReader::ReadTag(StringPtr outTag, StringPtr outValue, const char* stop)
{
    outTag[0] = outValue[0] = 0;
    mLastLineStopped = false;
    UInt32 at = Position(), end = at;
    for (;;) {
        if (at >= mLength) {
            MoveTo(at);
            mLastLineStopped = true;
            return false;
        }
        end = ElementEnd(at);
        UInt32 i = at;
        while (i < end && IsSpace(mBytes[i]))
            ++i;
        if (i < end) {
            at = i;
            break;
        }
        at = end;
    }
    MoveTo(end);
    if (Holds(at, end, stop, std::strlen(stop))) {
        mLastLineStopped = true;
        return false;
    }
    const void* open = std::memchr(mBytes + at, '<', end - at);
    if (!open)
        return false;
    const UInt32 o = UInt32(static_cast<const unsigned char*>(open) - mBytes);
    const void* close = std::memchr(mBytes + o, '>', end - o);
    if (!close)
        return false;
    const UInt32 c = UInt32(static_cast<const unsigned char*>(close) - mBytes);
    outTag[0] = UInt8(std::min<UInt32>(c - o + 1, 255));
    std::memcpy(outTag + 1, mBytes + o, outTag[0]);
    Value(c + 1, end, outValue);
    return true;
}

bool ZEBOFXReader::ReadTagValue(const char* tag, const char* stop, StringPtr outValue, bool restore)
{
    outValue[0] = 0;
    const UInt32 start = Position();
    const size_t n = std::strlen(tag);
    UInt32 at = start, element = start;
    const bool found = Find(at, tag, n, stop, std::strlen(stop), &element) == Met::tag;
    if (found) {
        while (element < at && IsSpace(mBytes[element]))
            ++element;
        Text(element + UInt32(n), at, outValue);
    }
    MoveTo(restore ? start : at);
    return found;
}

bool ZEBOFXReader::ReadDateTag(const char* tag, const char* stop, CPDate& outDate, bool restore)
{
    Str255 value;
    if (!ReadTagValue(tag, stop, value, restore))
        return false;
    ReadDate(value, outDate);
    return true;
}

bool ZEBOFXReader::ReadAmountTag(const char* tag, const char* stop, double& ioAmount, bool restore)
{
    Str255 value;
    if (!ReadTagValue(tag, stop, value, restore))
        return false;
    ReadAmount(value, ioAmount);
    return true;
}

bool ZEBOFXReader::FindMessageSet(SInt16& outKind)
{
    struct Set {
        const char* tag;
        SInt16 kind, version;
    };
    static const Set sets[] = {{"<BANKMSGSRSV1>", kOFXBankStatement, 1},
                               {"<BANKMSGSRSV2>", kOFXBankStatement, 2},
                               {"<CREDITCARDMSGSRSV1>", kOFXCardStatement, 1},
                               {"<CREDITCARDMSGSRSV2>", kOFXCardStatement, 2}};
    Str255 tag, value;
    for (;;) {
        if (!ReadTag(tag, value, "</OFX>")) {
            // The stop tag and the end of the stream end the search; a line without a
            // tag is passed over.
            if (tag[0] == 0 && Position() >= mLength)
                return false;
            if (mLastLineStopped)
                return false;
            continue;
        }
        for (const Set& set : sets) {
            if (HasTag(tag, set.tag)) {
                outKind = set.kind;
                mVersion = set.version;
                return true;
            }
        }
    }
}

bool ZEBOFXReader::ReadStatementHeader(SInt16 kind, OFXStatementHeader& out)
{
    out = OFXStatementHeader();
    mStatementKind = 0;
    if ((mVersion != 1 && mVersion != 2) || (kind != kOFXBankStatement && kind != kOFXCardStatement))
        return false;
    if (!ReadStatementStart(kind, out))
        return false;
    mStatementKind = kind;
    return true;
}

bool ZEBOFXReader::ReadStatementStart(SInt16 kind, OFXStatementHeader& out)
{
    if (kind == kOFXBankStatement) {
        if (!FindSection("<STMTTRNRS>", mVersion == 1 ? "</BANKMSGSRSV1>" : "</BANKMSGSRSV2>"))
            return false;
        if (!FindSection("<STMTRS>", "</STMTTRNRS>"))
            return false;
        if (FindSection("<BANKACCTFROM>", "</STMTRS>")) {
            ReadTagValue("<ACCTID>", "</BANKACCTFROM>", out.accountId, true);
            Cut(out.accountId, kTextCapacity);
            ReadTagValue("<ACCTTYPE>", "</BANKACCTFROM>", out.accountType, true);
            Cut(out.accountType, kTextCapacity);
        }
        return FindSection("<BANKTRANLIST>", "</STMTTRNRS>");
    }
    if (!FindSection("<CCSTMTTRNRS>", mVersion == 1 ? "</CREDITCARDMSGSRSV1>" : "</CREDITCARDMSGSRSV2>"))
        return false;
    if (!FindSection("<CCSTMTRS>", "</CCSTMTTRNRS>"))
        return false;
    if (FindSection("<CCACCTFROM>", "</CCSTMTRS>")) {
        ReadTagValue("<ACCTID>", "</CCACCTFROM>", out.accountId, true);
        Cut(out.accountId, kTextCapacity);
    }
    return FindSection("<BANKTRANLIST>", "</CCSTMTTRNRS>");
}

bool ZEBOFXReader::ReadLedgerBalance(double& ioBalance, SInt16* outRead)
{
    if (outRead)
        *outRead = kOFXBalanceEmpty;
    if (!FindSection("<LEDGERBAL>", "</STMTTRNRS>"))
        return false;
    Str255 value;
    if (ReadTagValue("<BALAMT>", "</LEDGERBAL>", value, true) && !IsEmptyText(value)) {
        const bool read = ReadAmount(value, ioBalance);
        if (outRead)
            *outRead = read ? kOFXBalanceRead : kOFXBalanceUnreadable;
    }
    return FindSection("</LEDGERBAL>", "</STMTTRNRS>");
}

bool OFXStatus::Succeeded() const
{
    if (!given)
        return true;
    for (int i = 1; i <= code[0]; ++i)
        if (code[i] != '0')
            return false;
    return true;
}

UInt32 ZEBOFXReader::FindBefore(UInt32 from, UInt32 limit, const char* tag) const
{
    const size_t n = std::strlen(tag);
    limit = std::min(limit, mLength);
    while (from < limit) {
        const UInt32 end = ElementEnd(from);
        if (Holds(from, end, tag, n))
            return from;
        from = end;
    }
    return limit;
}

UInt32 ZEBOFXReader::FindEitherBefore(UInt32 from, UInt32 limit, const char* first, const char* second,
                                      bool& outSecond) const
{
    const size_t n = std::strlen(first), m = std::strlen(second);
    outSecond = false;
    limit = std::min(limit, mLength);
    if (from >= limit)
        return limit;
    // The first element may begin with blanks; every other one begins at its '<', and
    // holds a tag (which holds no other '<') when its bytes begin with it.
    UInt32 end = ElementEnd(from);
    if (Holds(from, end, first, n))
        return from;
    if (Holds(from, end, second, m)) {
        outSecond = true;
        return from;
    }
    auto begins = [this](UInt32 at, const char* tag, size_t length) {
        if (mLength - at < length)
            return false;
        // The closing tags met on the way mostly share the tag's first bytes, not its last.
        if (length >= 2 && Lower(mBytes[at + length - 2]) != Lower(static_cast<unsigned char>(tag[length - 2])))
            return false;
        for (size_t k = 0; k < length; ++k)
            if (Lower(mBytes[at + k]) != Lower(static_cast<unsigned char>(tag[k])))
                return false;
        return true;
    };
    if (!mMayHoldCData && first[0] == '<' && first[1] == '/' && second[0] == '<' && second[1] == '/') {
        // Without CDATA sections every "</" opens a closing tag: found by their '/',
        // fewer than the '<'.
        for (UInt32 i = end + 1; i <= limit;) {
            const void* slash = std::memchr(mBytes + i, '/', std::min(limit + 1, mLength) - i);
            if (!slash)
                break;
            i = UInt32(static_cast<const unsigned char*>(slash) - mBytes);
            const UInt32 at = i - 1;
            ++i;
            if (mBytes[at] != '<' || at >= limit)
                continue;
            if (begins(at, first, n))
                return at;
            if (begins(at, second, m)) {
                outSecond = true;
                return at;
            }
        }
        return limit;
    }
    for (UInt32 i = end; i < limit;) {
        const void* open = std::memchr(mBytes + i, '<', limit - i);
        if (!open)
            break;
        i = UInt32(static_cast<const unsigned char*>(open) - mBytes);
        if (i + 1 >= mLength || !OpensTag(mBytes[i + 1])) {
            ++i;
            continue;
        }
        if (mBytes[i + 1] == '!' && OpensCData(i)) {
            i = CDataEnd(i);
            continue;
        }
        if (begins(i, first, n))
            return i;
        if (begins(i, second, m)) {
            outSecond = true;
            return i;
        }
        ++i;
    }
    return limit;
}

bool ZEBOFXReader::ValueBefore(UInt32 from, UInt32 limit, const char* tag, StringPtr out) const
{
    out[0] = 0;
    UInt32 element = FindBefore(from, limit, tag);
    if (element >= std::min(limit, mLength))
        return false;
    const UInt32 end = ElementEnd(element);
    while (element < end && IsSpace(mBytes[element]))
        ++element;
    Text(element + UInt32(std::strlen(tag)), end, out);
    return true;
}

void ZEBOFXReader::StatusBefore(UInt32 from, UInt32 limit, OFXStatus& out) const
{
    out = OFXStatus();
    const UInt32 status = FindBefore(from, limit, "<STATUS>");
    if (status >= std::min(limit, mLength))
        return;
    const UInt32 close = FindBefore(status, limit, "</STATUS>");
    out.given = true;
    ValueBefore(status, close, "<CODE>", out.code);
    ValueBefore(status, close, "<MESSAGE>", out.message);
    Cut(out.code, kTextCapacity);
}

bool ZEBOFXReader::ReadSignOnStatus(OFXStatus& out)
{
    out = OFXStatus();
    const char* open = mVersion == 2 ? "<SIGNONMSGSRSV2>" : "<SIGNONMSGSRSV1>";
    const char* close = mVersion == 2 ? "</SIGNONMSGSRSV2>" : "</SIGNONMSGSRSV1>";
    const UInt32 signOn = FindBefore(0, mLength, open);
    if (signOn >= mLength)
        return false;
    StatusBefore(signOn, FindBefore(signOn, mLength, close), out);
    return out.given;
}

bool ZEBOFXReader::ReadStatementResponse(SInt16 kind, OFXStatementResponse& out)
{
    out = OFXStatementResponse();
    if ((mVersion != 1 && mVersion != 2) || (kind != kOFXBankStatement && kind != kOFXCardStatement))
        return false;
    const bool bank = kind == kOFXBankStatement;
    const char* setClose = bank ? (mVersion == 1 ? "</BANKMSGSRSV1>" : "</BANKMSGSRSV2>")
                                : (mVersion == 1 ? "</CREDITCARDMSGSRSV1>" : "</CREDITCARDMSGSRSV2>");
    const char* open = bank ? "<STMTTRNRS>" : "<CCSTMTTRNRS>";
    const char* close = bank ? "</STMTTRNRS>" : "</CCSTMTTRNRS>";
    UInt32 at = Position(), element = 0;
    if (Find(at, open, std::strlen(open), setClose, std::strlen(setClose), &element) != Met::tag) {
        MoveTo(at);
        return false;
    }
    out.kind = kind;
    out.version = mVersion;
    out.start = element;
    // The response ends at its closing tag, or where its set or the file does.
    bool setEnds = false;
    const UInt32 limit = FindEitherBefore(at, mLength, close, setClose, setEnds);
    out.end = setEnds || limit >= mLength ? limit : ElementEnd(limit);
    const UInt32 statement = FindBefore(at, limit, bank ? "<STMTRS>" : "<CCSTMTRS>");
    StatusBefore(at, statement, out.status);
    if (statement < limit) {
        out.holdsStatement = true;
        ValueBefore(statement, FindBefore(statement, limit, "<BANKTRANLIST>"), "<CURDEF>", out.currency);
        const UInt32 account = FindBefore(statement, limit, bank ? "<BANKACCTFROM>" : "<CCACCTFROM>");
        if (account < limit) {
            ValueBefore(account, FindBefore(account, limit, bank ? "</BANKACCTFROM>" : "</CCACCTFROM>"), "<ACCTID>",
                        out.accountId);
            Cut(out.accountId, kTextCapacity);
        }
    }
    MoveTo(out.end);
    return true;
}

bool ZEBOFXReader::NextTransactionList(UInt32 at, UInt32& outList) const
{
    if (mStatementKind != kOFXBankStatement && mStatementKind != kOFXCardStatement)
        return false;
    const bool bank = mStatementKind == kOFXBankStatement;
    // The statement ends at its closing tag, or at its response's when that one is missing.
    bool responseEnds = false;
    const UInt32 end = FindEitherBefore(at, mLength, bank ? "</STMTRS>" : "</CCSTMTRS>",
                                        bank ? "</STMTTRNRS>" : "</CCSTMTTRNRS>", responseEnds);
    const UInt32 list = FindBefore(at, end, "<BANKTRANLIST>");
    if (list >= end)
        return false;
    outList = ElementEnd(list);
    return true;
}

std::vector<OFXStatementResponse> ZEBOFXReader::ReadStatementResponses()
{
    std::vector<OFXStatementResponse> responses;
    SInt16 kind = 0;
    while (FindMessageSet(kind)) {
        OFXStatementResponse response;
        while (ReadStatementResponse(kind, response))
            responses.push_back(response);
    }
    return responses;
}

void ZEBOFXReader::EnterResponse(const OFXStatementResponse& response)
{
    mVersion = response.version;
    MoveTo(response.start);
}

void ZEBOFXReader::LeaveResponse(const OFXStatementResponse& response) { MoveTo(response.end); }

bool ZEBOFXReader::ReadStatementEnd(const OFXStatementResponse& response, CPDate& outEnd) const
{
    outEnd = 0;
    const UInt32 limit = std::min(response.end, mLength);
    for (UInt32 at = FindBefore(response.start, limit, "<DTEND>"); at < limit; at = FindBefore(at, limit, "<DTEND>")) {
        Str255 value;
        ValueBefore(at, limit, "<DTEND>", value);
        CPDate date = 0;
        if (ReadDate(value, date) && date > outEnd)
            outEnd = date;
        at = ElementEnd(at);
    }
    return outEnd != 0;
}

bool ZEBOFXReader::HoldsInvestmentStatements() const
{
    return FindBefore(0, mLength, "<INVSTMTMSGSRSV1>") < mLength || FindBefore(0, mLength, "<INVSTMTMSGSRSV2>") < mLength;
}

bool ZEBOFXReader::HoldsClosingTag() const
{
    static const char kClose[] = "</ofx>";
    for (UInt32 end = mLength; end >= 6; --end) {
        const unsigned char* p = mBytes + end - 6;
        if (p[0] != '<')
            continue;
        UInt32 k = 1;
        while (k < 6 && Lower(p[k]) == static_cast<unsigned char>(kClose[k]))
            ++k;
        if (k == 6)
            return true;
    }
    return false;
}

bool ZEBOFXReader::FindStatementEnd(SInt16 kind)
{
    if ((mVersion != 1 && mVersion != 2) || (kind != kOFXBankStatement && kind != kOFXCardStatement))
        return false;
    if (kind == kOFXBankStatement) {
        if (!FindSection("</STMTRS>", "</STMTTRNRS>"))
            return false;
        return FindSection("</STMTTRNRS>", mVersion == 1 ? "</BANKMSGSRSV1>" : "</BANKMSGSRSV2>");
    }
    if (!FindSection("</CCSTMTRS>", "</CCSTMTTRNRS>"))
        return false;
    return FindSection("</CCSTMTTRNRS>", mVersion == 1 ? "</CREDITCARDMSGSRSV1>" : "</CREDITCARDMSGSRSV2>");
}

bool ProbeOFX(CPFormattedStream& tab)
{
    bool accepted = false;
    try {
        tab.SetPosition(0, kCPFromStart);
        ZEBOFXReader reader(tab);
        accepted = reader.FindSection("<OFX>", "</OFX>");
    } catch (...) {
        accepted = false;
    }
    try {
        tab.SetPosition(0, kCPFromStart);
    } catch (...) {
    }
    return accepted;
}

bool CheckOFXHeader(ZEBOFXReader& reader)
{
    reader.Stream().SetPosition(0, kCPFromStart);
    bool found = false;
    if (reader.FindSection("<OFX>", "</OFX>")) {
        const UInt32 mark = reader.Stream().GetPosition();
        if (reader.FindSection("<SIGNONMSGSRSV1>", "</OFX>")) {
            reader.SetVersion(1);
            found = reader.FindSection("</SIGNONMSGSRSV1>", "</OFX>");
        } else {
            reader.Stream().SetPosition(SInt32(mark), kCPFromStart);
            if (reader.FindSection("<SIGNONMSGSRSV2>", "</OFX>")) {
                reader.SetVersion(2);
                found = reader.FindSection("</SIGNONMSGSRSV2>", "</OFX>");
            }
        }
    }
    if (!found)
        reader.SetFailure(kOFXNoSignOn);
    return found;
}

bool ZEBOFXReader::ReadTransaction(OFXRecord& out)
{
    out.date = 0;
    out.amount = 0;
    out.fault = kOFXFieldsRead;
    out.name[0] = out.number[0] = out.memo[0] = out.faultText[0] = 0;
    static constexpr Tag kOpen = T("<STMTTRN>"), kClose = T("</STMTTRN>"), kListEnd = T("</BANKTRANLIST>");
    // Whether the element [from, end), from past its leading blanks, holds the tag.
    auto holds = [this](UInt32 from, UInt32 end, const Tag& tag) {
        return end - from >= tag.length && BeginsWith(mBytes + from, tag);
    };
    UInt32 at = Position();
    // The next element: [from, end) past its leading blanks, at moved past it.
    auto next = [this, &at](UInt32& from, UInt32& end) {
        end = ElementEnd(at);
        from = at;
        at = end;
        while (from < end && IsSpace(mBytes[from]))
            ++from;
    };
    Met met = Met::end;
    while (at < mLength) {
        UInt32 from = 0, end = 0;
        next(from, end);
        if (holds(from, end, kOpen)) {
            met = Met::tag;
            break;
        }
        if (holds(from, end, kListEnd)) {
            // The statement's next list, when it holds another.
            UInt32 list = 0;
            if (NextTransactionList(at, list)) {
                at = list;
                continue;
            }
            met = Met::stop;
            break;
        }
    }
    if (met != Met::tag) {
        MoveTo(at);
        if (met == Met::end)
            mFailure = kOFXTruncated;
        return false;
    }
    // The first of each element before the closing tag; the order does not matter.
    enum { kAmount, kDate, kName, kMemo, kNumber, kFields };
    static constexpr Tag kFieldTags[kFields] = {T("<TRNAMT>"), T("<DTPOSTED>"), T("<NAME>"), T("<MEMO>"),
                                               T("<CHECKNUM>")};
    UInt32 starts[kFields], ends[kFields];
    bool seen[kFields] = {};
    met = Met::end;
    while (at < mLength) {
        UInt32 from = 0, end = 0;
        next(from, end);
        if (end - from < 2 || mBytes[from] != '<')
            continue;
        if (mBytes[from + 1] == '/') {
            if (holds(from, end, kClose)) {
                met = Met::tag;
                break;
            }
            if (holds(from, end, kListEnd)) {
                met = Met::stop;
                break;
            }
            continue;
        }
        int k = kFields;
        switch (Lower(mBytes[from + 1])) {
        case 't': k = kAmount; break;
        case 'd': k = kDate; break;
        case 'n': k = kName; break;
        case 'm': k = kMemo; break;
        case 'c': k = kNumber; break;
        default: break;
        }
        if (k < kFields && !seen[k] && holds(from, end, kFieldTags[k])) {
            seen[k] = true;
            starts[k] = from + UInt32(kFieldTags[k].length);
            ends[k] = end;
        }
    }
    MoveTo(at);
    if (met != Met::tag) {
        if (met == Met::end)
            mFailure = kOFXTruncated;
        return false;
    }
    // A field's text as Text gives it, into a Str255; whether two blanks may follow each
    // other in it.
    auto take = [&](int field, StringPtr into) {
        UInt32 start = 0, length = 0;
        bool blanks = true;
        if (PlainText(starts[field], ends[field], start, length, blanks)) {
            into[0] = UInt8(length);
            // Short texts copied by a fixed length the bytes and the string both hold.
            if (length <= 32 && start + 32 <= mLength)
                std::memcpy(into + 1, mBytes + start, 32);
            else
                std::memcpy(into + 1, mBytes + start, length);
        } else {
            Text(starts[field], ends[field], into);
        }
        return blanks;
    };
    // A date and an amount the file does not give are said, never made up.
    auto fault = [&](SInt16 what, ConstStr255Param text) {
        if (out.fault != kOFXFieldsRead)
            return;
        out.fault = what;
        std::memcpy(out.faultText, text, size_t(text[0]) + 1);
    };
    Str255 value;
    value[0] = 0;
    if (seen[kDate])
        take(kDate, value);
    if (!seen[kDate] || IsEmptyText(value))
        fault(kOFXDateMissing, value);
    else if (!ReadDate(value, out.date, &mDays))
        fault(kOFXDateUnreadable, value);
    value[0] = 0;
    if (seen[kAmount])
        take(kAmount, value);
    if (!seen[kAmount] || IsEmptyText(value))
        fault(kOFXAmountMissing, value);
    else if (!ReadAmount(value, out.amount))
        fault(kOFXAmountUnreadable, value);
    for (const auto& [field, into] : {std::pair{kName, out.name}, std::pair{kMemo, out.memo}}) {
        if (!seen[field])
            continue;
        const bool blanks = take(field, into);
        Cut(into, kTextCapacity);
        if (blanks)
            CollapseBlanks(into);
    }
    if (seen[kNumber]) {
        take(kNumber, out.number);
        Cut(out.number, kTextCapacity);
    }
    return true;
}

bool ReadOFXRecord(ZEBOFXReader& reader, OFXRecord& out) { return reader.ReadTransaction(out); }
