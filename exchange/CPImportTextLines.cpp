#include "exchange/CPImportTextLines.h"

#include <algorithm>

#include "core/streams/CPFormattedStream.h"
#include "core/streams/CPTabCrStream.h"
#include "core/text/CPMacRoman.h"

namespace {

// Reads up to the end of the current line; false when no line follows it.
bool SkipLine(CPStream& stream) { return CPTabCrStream(stream).NextLine(); }

class PositionKeeper {
public:
    explicit PositionKeeper(CPStream& stream) : mStream(stream), mPosition(stream.GetPosition()) {}
    ~PositionKeeper()
    {
        try {
            mStream.SetPosition(SInt32(mPosition), kCPFromStart);
        } catch (...) {
            // The next read positions the stream again.
        }
    }
    PositionKeeper(const PositionKeeper&) = delete;
    PositionKeeper& operator=(const PositionKeeper&) = delete;

private:
    CPStream& mStream;
    UInt32 mPosition;
};

} // namespace

CPImportTextLines::CPImportTextLines(CPStream& stream) : mStream(stream)
{
    PositionKeeper keeper(mStream);
    mStream.SetPosition(0, kCPFromStart);
    mStarts.push_back(0);
    SInt64 count = 1;
    while (SkipLine(mStream)) {
        if (count % kStep == 0)
            mStarts.push_back(mStream.GetPosition());
        ++count;
    }
    mCount = SInt32(std::min<SInt64>(count, 0x7FFFFFFF));
}

std::vector<PString> CPImportTextLines::ReadLine(SInt32 line) const
{
    if (line < 1 || line > mCount)
        return {};
    PositionKeeper keeper(mStream);
    const SInt32 index = (line - 1) / kStep;
    mStream.SetPosition(SInt32(mStarts[size_t(index)]), kCPFromStart);
    for (SInt32 skip = (line - 1) % kStep; skip > 0; --skip)
        if (!SkipLine(mStream))
            return {};
    return ReadFields(mStream);
}

std::vector<PString> CPImportTextLines::ReadFields(CPStream& stream)
{
    std::vector<PString> fields;
    CPTabCrStream text(stream);
    bool endOfLine = false;
    while (!endOfLine) {
        Str255 field = {};
        const bool end = text.ReadField(field, endOfLine);
        if (end && field[0] == 0)
            break;
        fields.emplace_back(field);
        if (end)
            break;
    }
    return fields;
}

std::string CPImportTextAsMacRoman(std::string_view bytes)
{
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        return CPUTF8ToNearestMacRoman(bytes.substr(kByteOrderMark.size()));
    const auto* b = reinterpret_cast<const UInt8*>(bytes.data());
    bool beyondASCII = false;
    for (size_t i = 0; i < bytes.size();) {
        const int n = CPUTF8SequenceLength(b + i, bytes.size() - i, nullptr);
        if (n == 0)
            return std::string(bytes);
        beyondASCII = beyondASCII || n > 1;
        i += size_t(n);
    }
    return beyondASCII ? CPUTF8ToNearestMacRoman(bytes) : std::string(bytes);
}

std::string CPImportTextFromUTF16(std::string_view bytes)
{
    const bool little = bytes.substr(0, 2) == "\xFF\xFE";
    if (!little && bytes.substr(0, 2) != "\xFE\xFF")
        return std::string(bytes);
    auto unit = [&](size_t at) {
        const auto a = UInt8(bytes[at]), b = UInt8(bytes[at + 1]);
        return char32_t(little ? a | b << 8 : b | a << 8);
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    size_t at = 2;
    for (; at + 1 < bytes.size(); at += 2) {
        char32_t u = unit(at);
        if (u >= 0xD800 && u < 0xDC00 && at + 3 < bytes.size()) {
            const char32_t low = unit(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            } else {
                u = 0xFFFD;
            }
        } else if (u >= 0xD800 && u < 0xE000) {
            u = 0xFFFD;
        }
        CPAppendUTF8(out, u);
    }
    if (at < bytes.size())
        CPAppendUTF8(out, 0xFFFD);
    return out;
}

SInt32 CPImportTextCutLine(std::string_view bytes)
{
    if (bytes.empty() || bytes.back() == '\r' || bytes.back() == '\n')
        return 0;
    // Lines as the import reads them: CR, LF or CR LF ends one. Every line before the last
    // must hold as many fields as the first, and the last fewer.
    SInt64 line = 1;
    long fields = 0, first = -1;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\t') {
            ++fields;
            continue;
        }
        if (c != '\r' && c != '\n')
            continue;
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        if (first < 0)
            first = fields;
        else if (fields != first)
            return 0;   // lines of different lengths: no table to measure the last by
        fields = 0;
        ++line;
    }
    if (first < 0 || fields >= first)
        return 0;
    return SInt32(std::min<SInt64>(line, 0x7FFFFFFF));
}
