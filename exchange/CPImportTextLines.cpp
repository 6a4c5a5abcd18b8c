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
