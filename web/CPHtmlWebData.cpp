#include "web/CPHtmlWebData.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "web/CPHtmlWebPage.h"

namespace {

// Case and accents ignored; plain ASCII names are compared without folding.
bool Same(const PString& a, const char* literal)
{
    const std::string_view name = a.Bytes();
    if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        const size_t n = std::char_traits<char>::length(literal);
        if (name.size() != n)
            return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(literal[i])))
                return false;
        return true;
    }
    return CPEqualStrings(a, PString(literal), false);
}

bool SpellsUpper(const unsigned char* text, UInt32 end, UInt32 offset, const char* word)
{
    const size_t n = std::char_traits<char>::length(word);
    if (offset + n > end)
        return false;
    for (size_t k = 0; k < n; ++k)
        if ((text[offset + k] & ~0x20) != static_cast<unsigned char>(word[k]))
            return false;
    return true;
}

void Append(PString& text, unsigned char c)
{
    if (text.GetLength() < 255)
        text += c;
}

}  // namespace

CPHtmlWebData::CPHtmlWebData(CPHtmlWebPage* page, SInt32 itemIndex, SInt32 endIndex) : mPage(page), mItem(itemIndex)
{
    if (!mPage || !mPage->GetHTML())
        return;
    const auto& items = mPage->GetItems();
    const SInt32 count = SInt32(items.size());
    const UInt32 size = mPage->GetHTMLSize();
    if (itemIndex < 1 || itemIndex > count)
        return;
    mStart = std::min(items[size_t(itemIndex) - 1].position, size);
    UInt32 end = size;
    if (endIndex != 0 && endIndex >= 1 && endIndex <= count)
        end = items[size_t(endIndex) - 1].position;
    else if (endIndex == 0 && itemIndex < count)
        end = items[size_t(itemIndex)].position;
    end = std::min(end, size);
    mLength = end > mStart ? end - mStart : 0;
}

CPHtmlWebData::~CPHtmlWebData() = default;

const unsigned char* CPHtmlWebData::Bytes() const
{
    return mPage && mPage->GetHTML() ? reinterpret_cast<const unsigned char*>(*mPage->GetHTML()) : nullptr;
}

bool CPHtmlWebData::Parse()
{
    const unsigned char* text = Bytes();
    if (!text)
        return false;
    mRuns.clear();
    const UInt32 end = mStart + mLength;
    SInt32 level = 0;
    bool comment = false, script = false, tag = false, inName = false;
    PString name, attributes;
    for (UInt32 i = mStart; i < end; ++i) {
        const unsigned char c = text[i];
        if (comment) {
            if (c == '>' && i >= 2 && text[i - 1] == '-' && text[i - 2] == '-')
                comment = false;
            continue;
        }
        if (script) {
            if (c == '>' && i >= 7 && text[i - 7] == '/' && SpellsUpper(text, end, i - 6, "SCRIPT"))
                script = false;
            continue;
        }
        if (c == '<') {
            if (end - i - 1 >= 3 && text[i + 1] == '!' && text[i + 2] == '-' && text[i + 3] == '-') {
                comment = true;
            } else if (end - i - 1 >= 6 && SpellsUpper(text, end, i + 1, "SCRIPT")) {
                script = true;
            } else if (i + 1 < end && text[i + 1] == '/' && level == 0) {
                mLength = i - mStart;
                break;
            } else {
                tag = inName = true;
                name = attributes = PString();
            }
            continue;
        }
        if (!tag)
            continue;
        if (c == '>') {
            tag = inName = false;
            CPHtmlDataItem run;
            run.level = level;
            run.position = i + 1;
            auto add = [&](UInt8 kind) {
                run.kind = kind;
                mRuns.push_back(run);
            };
            if (Same(name, "B")) {
                add(kCPHtmlRunBold);
                ++level;
            } else if (Same(name, "I")) {
                add(kCPHtmlRunItalic);
                ++level;
            } else if (Same(name, "FONT")) {
                std::vector<CPHtmlItemOption> options;
                CPParseHtmlAttributes(attributes.Bytes(), options);
                CPGetHtmlAttribute(options, PString("face"), run.text1, false);
                CPGetHtmlAttribute(options, PString("color"), run.text2, false);
                add(kCPHtmlRunFont);
                ++level;
            } else if (Same(name, "SPAN")) {
                add(kCPHtmlRunSpan);
                ++level;
            } else if (Same(name, "LI")) {
                add(kCPHtmlRunList);
                ++level;
            } else if (Same(name, "FRAME")) {
                std::vector<CPHtmlItemOption> options;
                CPParseHtmlAttributes(attributes.Bytes(), options);
                CPGetHtmlAttribute(options, PString("name"), run.text1, false);
                CPGetHtmlAttribute(options, PString("src"), run.text2, false);
                add(kCPHtmlRunFrame);
            } else if (name.GetLength() > 0 && name[1] == '/') {
                --level;
            } else {
                ++level;
            }
        } else if (c == ' ' && inName) {
            inName = false;
        } else {
            Append(inName ? name : attributes, c);
        }
    }
    return true;
}

void CPHtmlWebData::GetRun(SInt32 index, CPHtmlDataItem& out) const
{
    if (index < 1 || size_t(index) > mRuns.size())
        throw CPException(kCPBadIndexError);
    out = mRuns[size_t(index) - 1];
}

bool CPHtmlWebData::FindRun(UInt8 kind, SInt16 occurrence, SInt16 scope)
{
    const SInt32 count = GetRunCount();
    if (scope < 0 || scope > 3 || count == 0)
        return false;
    const SInt32 start = std::max<SInt32>(1, mCurrent);
    if (start > count)
        return false;
    const SInt32 startLevel = mRuns[size_t(start) - 1].level;
    SInt32 seen = 0;
    for (SInt32 index = scope <= 1 ? start + 1 : mCurrent + 1; index >= 1 && index <= count; ++index) {
        const CPHtmlDataItem& run = mRuns[size_t(index) - 1];
        bool counts = true;
        if (scope == 1) {
            if (run.level < startLevel)
                return false;
            counts = run.level == startLevel;
        } else if (scope >= 2) {
            if (run.level <= startLevel)
                return false;
            counts = scope == 3 || run.level == startLevel + 1;
        }
        if (counts && run.kind == kind && ++seen == occurrence) {
            mCurrent = index;
            return true;
        }
    }
    return false;
}

void CPHtmlWebData::Span(SInt32 runIndex, UInt32& from, UInt32& to) const
{
    from = mStart;
    to = mStart + mLength;
    if (runIndex < 1)
        return;
    if (size_t(runIndex) > mRuns.size())
        throw CPException(kCPBadIndexError);
    const CPHtmlDataItem& run = mRuns[size_t(runIndex) - 1];
    from = std::min(run.position, to);
    for (size_t k = size_t(runIndex); k < mRuns.size(); ++k) {
        if (mRuns[k].level == run.level) {
            to = std::max(from, std::min(mRuns[k].position, to));
            break;
        }
    }
}

void CPHtmlWebData::GetRunText(SInt32 runIndex, PString& out, bool keepTags) const
{
    out = PString();
    const unsigned char* text = Bytes();
    if (!text)
        return;
    UInt32 from = 0, to = 0;
    Span(runIndex, from, to);
    bool inTag = false;
    for (UInt32 i = from; i < to && out.GetLength() < 255; ++i) {
        const unsigned char c = text[i];
        if (!keepTags) {
            if (inTag) {
                inTag = c != '>';
                continue;
            }
            if (c == '<') {
                inTag = true;
                continue;
            }
        }
        out += c;
    }
}

Handle CPHtmlWebData::GetRunTextHandle(SInt32 runIndex, bool keepTags) const
{
    const unsigned char* text = Bytes();
    if (!text)
        return CPNewEmptyHandle();
    UInt32 from = 0, to = 0;
    Span(runIndex, from, to);
    std::string bytes;
    bool inTag = false;
    for (UInt32 i = from; i < to; ++i) {
        const unsigned char c = text[i];
        if (c == '<') {
            inTag = true;
            continue;
        }
        if (c == '>') {
            inTag = false;
            continue;
        }
        if (inTag && !keepTags)
            continue;
        bytes += char(c);
    }
    return CPNewHandleFromBytes(bytes.data(), UInt32(bytes.size()));
}

void CPHtmlWebData::WriteRuns(CPStream& stream) const
{
    for (const auto& run : mRuns) {
        std::string line = std::to_string(run.level) + "\t" + std::to_string(run.position) + "\t";
        switch (run.kind) {
        case kCPHtmlRunSpan: line += "Span"; break;
        case kCPHtmlRunFont:
            line += "Font\t";
            line += run.text1.Bytes();
            line += '\t';
            line += run.text2.Bytes();
            break;
        case kCPHtmlRunBold: line += "Bold"; break;
        case kCPHtmlRunItalic: line += "Italic"; break;
        case kCPHtmlRunList: line += "List"; break;
        default: line += "Undefined"; break;
        }
        line += '\r';
        CPStreamWriteBytes(stream, line.data(), UInt32(line.size()));
    }
}

void CPHtmlWebData::SaveRuns(const CPFileSpec& file) const
{
    CPHandleStream memory;
    WriteRuns(memory);
    Handle h = memory.GetHandle();
    CPWriteWholeFile(file, h ? std::string_view(*h, CPGetHandleSize(h)) : std::string_view());
}
