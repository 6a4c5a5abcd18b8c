#include "web/CPSimpleScriptReader.h"

#include <algorithm>

#include "web/CPSimpleScriptRunner.h"

namespace {

constexpr unsigned char kTab = '\t';
constexpr unsigned char kCR = '\r';
constexpr unsigned char kLF = '\n';

bool IsLineEnd(unsigned char c) { return c == kCR || c == kLF; }

}  // namespace

CPSimpleScriptReader::CPSimpleScriptReader(CPSimpleScriptRunner* runner, CPStream* stream)
    : mRunner(runner), mStream(stream)
{
}

CPSimpleScriptReader::~CPSimpleScriptReader() = default;

// Reads up to 255 bytes from the position; position receives where the read began.
UInt32 CPSimpleScriptReader::ReadChunk(unsigned char* buffer, UInt32& position)
{
    const UInt32 length = mStream->GetLength();
    position = mStream->GetPosition();
    UInt32 count = position < length ? std::min<UInt32>(length - position, 255) : 0;
    if (count)
        mStream->Read(buffer, count);
    return count;
}

bool CPSimpleScriptReader::ReadCommand(PString& word, bool& parametersFollow)
{
    unsigned char buffer[255];
    UInt32 position = 0;
    parametersFollow = false;
    word = PString();
    mLineStart = mStream->GetPosition();
    const UInt32 count = ReadChunk(buffer, position);
    mLineStart = position;
    UInt32 i = 0;
    while (i < count && buffer[i] != kTab && !IsLineEnd(buffer[i]))
        ++i;
    if (i < count) {
        mStream->SetPosition(SInt32(position + i + 1), kCPFromStart);
        parametersFollow = buffer[i] == kTab;
    }
    CPSetPString(word.Data(), std::string_view(reinterpret_cast<const char*>(buffer), i));
    if (mTrace && !word.IsEmpty()) {
        WriteTraceBytes("\r\rSCRIPT: ", 10);
        WriteTraceBytes(word.Data() + 1, word.GetLength());
    }
    return mStream->GetPosition() >= mStream->GetLength();
}

bool CPSimpleScriptReader::ReadParameter(PString& name, PString& rawValue, PString& value, bool& moreFollow)
{
    unsigned char buffer[255];
    UInt32 position = 0;
    name = PString();
    rawValue = PString();
    value = PString();
    moreFollow = false;
    const UInt32 count = ReadChunk(buffer, position);

    bool inValue = false, inQuote = false, inReference = false;
    PString collected;
    for (UInt32 i = 0; i < count; ++i) {
        const unsigned char c = buffer[i];
        if (!inQuote && !inReference && (c == ',' || c == kTab || IsLineEnd(c))) {
            mStream->SetPosition(SInt32(position + i + 1), kCPFromStart);
            moreFollow = c == ',' || c == kTab;
            break;
        }
        if (!inValue) {
            if (c == '=')
                inValue = true;
            else if (c != ' ')
                name += c;
            continue;
        }
        rawValue += c;
        if (inQuote) {
            const bool escaped = collected.GetLength() > 0 && collected[collected.GetLength()] == '\\';
            if (c == '"' && !escaped) {
                inQuote = false;
                value += collected;
            } else {
                collected += c;
            }
        } else if (inReference) {
            if (c == '>') {
                inReference = false;
                SInt64 run = 0;
                PString found;
                if (mRunner && mRunner->GetVariable(collected, run, found, 0))
                    value += found;
            } else {
                collected += c;
            }
        } else if (c == '"') {
            inQuote = true;
            collected = PString();
        } else if (c == '<') {
            inReference = true;
            collected = PString();
        } else {
            value += c;
        }
    }
    if (mTrace && !name.IsEmpty()) {
        WriteTraceBytes(", ", 2);
        WriteTraceBytes(name.Data() + 1, name.GetLength());
        WriteTraceBytes("=", 1);
        WriteTraceBytes(rawValue.Data() + 1, rawValue.GetLength());
        WriteTraceBytes(" [", 2);
        WriteTraceBytes(value.Data() + 1, value.GetLength());
        WriteTraceBytes("]", 1);
    }
    return mStream->GetPosition() >= mStream->GetLength();
}

bool CPSimpleScriptReader::SkipLine()
{
    unsigned char buffer[255];
    for (;;) {
        UInt32 position = 0;
        const UInt32 count = ReadChunk(buffer, position);
        if (count == 0)
            break;
        const unsigned char* end = buffer + count;
        const unsigned char* found = std::find_if(static_cast<const unsigned char*>(buffer), end, IsLineEnd);
        if (found != end) {
            mStream->SetPosition(SInt32(position + UInt32(found - buffer) + 1), kCPFromStart);
            break;
        }
    }
    return mStream->GetPosition() >= mStream->GetLength();
}

bool CPSimpleScriptReader::JumpTo(UInt32 position)
{
    if (position > mStream->GetLength())
        return false;
    mStream->SetPosition(SInt32(position), kCPFromStart);
    return mStream->GetPosition() == position;
}

void CPSimpleScriptReader::WriteTrace(ConstStr255Param text)
{
    if (text)
        WriteTraceBytes(text + 1, text[0]);
}

void CPSimpleScriptReader::WriteTraceBytes(const void* bytes, UInt32 count)
{
    if (mTrace && count)
        CPStreamWriteBytes(*mTrace, bytes, count);
}
