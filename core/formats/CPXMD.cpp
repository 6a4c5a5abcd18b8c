#include "core/formats/CPXMD.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/text/CPCharacterSet.h"
#include "core/text/CPMacRoman.h"
#include "core/text/CPNumberText.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPStream.h"
#include "core/text/CPTextFaults.h"

namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr char kTAB = 9;
constexpr UInt8 kEllipsis = 0xC9;

// No line of a file this program writes comes near this; longer lines are refused
// rather than held in memory.
constexpr size_t kMaxLineBytes = 64 * 1024;

std::string_view View(ConstStr255Param s)
{
    return s ? std::string_view(reinterpret_cast<const char*>(s + 1), s[0]) : std::string_view();
}

void Store(std::string_view bytes, PString& out)
{
    CPSetPString(out.Data(), bytes.substr(0, 255));
}

// Character sets, on texts of any length --------------------------------------------

std::string MacToFile(std::string_view mac, UInt8 charSet)
{
    std::string out;
    switch (charSet) {
    case kXMDCharSetWin:
        out.reserve(mac.size() + 8);
        for (size_t i = 0; i < mac.size(); ++i) {
            char c = mac[i];
            if (c == kCR) {
                out += kCR;
                out += kLF;
                if (i + 1 < mac.size() && mac[i + 1] == kLF)
                    ++i;
            } else {
                out += char(CPMacToWinChar(UInt8(c)));
            }
        }
        return out;
    case kXMDCharSetUTF8:
        for (char c : mac)
            if (c != 0)
                CPAppendUTF8(out, CPMacRomanToUnicode(UInt8(c)));
        return out;
    default:
        return std::string(mac);
    }
}

// Windows -> Mac Roman: CR LF and a lone LF give CR, three dots the ellipsis.
std::string WinToMac(std::string_view win)
{
    std::string out;
    out.reserve(win.size());
    for (size_t i = 0; i < win.size(); ++i) {
        char c = win[i];
        if (c == kLF) {
            if (i == 0 || win[i - 1] != kCR)
                out += kCR;
        } else if (c == '.' && i + 2 < win.size() && win[i + 1] == '.' && win[i + 2] == '.') {
            out += char(kEllipsis);
            i += 2;
        } else {
            out += char(CPWinToMacChar(UInt8(c)));
        }
    }
    return out;
}

std::string UTF8ToMac(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    const UInt8* bytes = reinterpret_cast<const UInt8*>(utf8.data());
    for (size_t i = 0; i < utf8.size();) {
        UInt8 count = 0;
        UInt32 available = UInt32(std::min<size_t>(utf8.size() - i, 8));
        int m = CPUTF8ToMacChar(bytes + i, available, count);
        if (count > 1 && !out.empty()) {
            // A combining accent after a letter makes one character with it.
            char32_t u;
            if (CPUTF8SequenceLength(bytes + i, available, &u) > 1) {
                int composed = CPComposeMacRoman(UInt8(out.back()), u);
                if (composed >= 0) {
                    out.back() = char(composed);
                    m = -1;
                }
            }
        }
        if (m >= 0)
            out += char(m);
        i += count ? count : 1;
    }
    return out;
}

std::string FileToMac(std::string_view bytes, UInt8 charSet)
{
    switch (charSet) {
    case kXMDCharSetWin:
        return WinToMac(bytes);
    case kXMDCharSetUTF8:
        return UTF8ToMac(bytes);
    default:
        return std::string(bytes);
    }
}

bool ProducesTexts(UInt8 charSet)
{
    return charSet == kXMDCharSetMac || charSet == kXMDCharSetWin || charSet == kXMDCharSetUTF8;
}

// Writing ----------------------------------------------------------------------------

std::string_view LineEnd(UInt8 charSet)
{
    return charSet == kXMDCharSetWin ? std::string_view("\r\n", 2) : std::string_view("\r", 1);
}

void Put(CPStream& stream, std::string_view bytes)
{
    if (!bytes.empty())
        CPStreamWriteBytes(stream, bytes.data(), UInt32(bytes.size()));
}

std::string Tabs(SInt16 level)
{
    return std::string(level > 0 ? size_t(level) : 0, kTAB);
}

std::string Escape(std::string_view value)
{
    std::string out;
    out.reserve(value.size() + 8);
    for (char c : value) {
        switch (c) {
        case kCR:
            out += "<CR>";
            break;
        case kLF:
            out += "<LF>";
            break;
        case kTAB:
            out += "<TAB>";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void WriteTagLine(CPStream& stream, SInt16 level, ConstStr255Param name, bool close, UInt8 charSet)
{
    std::string line = Tabs(level);
    line += close ? "</" : "<";
    line += MacToFile(View(name), charSet);
    line += '>';
    line += LineEnd(charSet);
    Put(stream, line);
}

// Reading ----------------------------------------------------------------------------

// One line up to its CR (the CR consumed), or the rest of the stream when no CR comes.
// False at the end of the stream and for a line too long to hold (skipped whole).
bool ReadLine(CPStream& stream, std::string& line, bool* end)
{
    line.clear();
    const UInt32 length = stream.GetLength();
    UInt32 position = stream.GetPosition();
    if (position >= length) {
        if (end)
            *end = true;
        return false;
    }
    bool tooLong = false;
    char buffer[512];
    while (position < length) {
        UInt32 count = std::min<UInt32>(length - position, sizeof buffer);
        UInt32 got = CPStreamReadBytes(stream, buffer, count);
        if (got == 0)
            break;
        const char* cr = static_cast<const char*>(std::memchr(buffer, kCR, got));
        UInt32 taken = cr ? UInt32(cr - buffer) : got;
        if (!tooLong) {
            if (line.size() + taken > kMaxLineBytes)
                tooLong = true;
            else
                line.append(buffer, taken);
        }
        if (cr) {
            position += taken + 1;
            stream.SetPosition(SInt32(position), kCPFromStart);
            break;
        }
        position += got;
    }
    if (end)
        *end = stream.GetPosition() >= length;
    return !tooLong;
}

struct ParsedLine {
    std::string name;   // as in the file
    std::string value;  // unescaped, as in the file
    bool bare = false;
    bool close = false;
};

bool ParseLine(std::string_view line, ParsedLine& out)
{
    if (!line.empty() && line.front() == kLF)
        line.remove_prefix(1);
    while (!line.empty() && line.front() == kTAB)
        line.remove_prefix(1);
    if (line.empty() || line.front() != '<')
        return false;
    size_t tagEnd = line.find('>');
    if (tagEnd == std::string_view::npos)
        return false;
    std::string_view tag = line.substr(0, tagEnd + 1);
    const bool close = tag.size() > 1 && tag[1] == '/';
    std::string_view rest = line.substr(tagEnd + 1);
    std::string_view name = tag.substr(close ? 2 : 1, tag.size() - (close ? 3 : 2));
    out.close = close;
    if (rest.empty()) {
        out.bare = true;
        out.name = std::string(name);
        return true;
    }
    if (close)
        return false;
    std::string expected = "</";
    expected += name;
    expected += '>';
    std::string value;
    for (size_t i = 0; i < rest.size();) {
        size_t lt = rest.find('<', i);
        if (lt == std::string_view::npos)
            return false;  // no close tag
        value.append(rest.substr(i, lt - i));
        std::string_view from = rest.substr(lt);
        if (from.starts_with("<CR>")) {
            value += kCR;
            i = lt + 4;
        } else if (from.starts_with("<LF>")) {
            value += kLF;
            i = lt + 4;
        } else if (from.starts_with("<TAB>")) {
            value += kTAB;
            i = lt + 5;
        } else if (from == expected) {
            out.bare = false;
            out.name = std::string(name);
            out.value = std::move(value);
            return true;
        } else {
            value += '<';
            i = lt + 1;
        }
    }
    return false;
}

bool Equals(const PString& s, std::string_view text)
{
    return s.Bytes() == text;
}

} // namespace

PString XMDCharSetName(UInt8 charSet)
{
    switch (charSet) {
    case kXMDCharSetWin:
        return PString("WIN");
    case kXMDCharSetUTF8:
        return PString("UTF8");
    default:
        return PString("MAC");
    }
}

// Writer ---------------------------------------------------------------------------

void XMDWriteHeader(CPStream& stream, ConstStr255Param creator, ConstStr255Param contentType,
                    ConstStr255Param contentVersion, UInt8 charSet)
{
    SInt16 level = 0;
    XMDWriteOpenTag(stream, level, PString("XMD"), charSet);
    XMDWriteOpenTag(stream, level, PString("HEADER"), charSet);
    XMDWriteTextElement(stream, level, PString("VERSION"), CPIntToString(kXMDVersion), charSet);
    XMDWriteTextElement(stream, level, PString("CHARSET"), XMDCharSetName(charSet), charSet);
    XMDWriteTextElement(stream, level, PString("CREATOR"), creator, charSet);
    XMDWriteTextElement(stream, level, PString("CONTENT_TYPE"), contentType, charSet);
    XMDWriteTextElement(stream, level, PString("CONTENT_VERS"), contentVersion, charSet);
    XMDWriteTextElement(stream, level, PString("DATE"), CPDateToString(CPGetCurrentDate()), charSet);
    XMDWriteCloseTag(stream, level, PString("HEADER"), charSet);
}

void XMDWriteOpenTag(CPStream& stream, SInt16& level, ConstStr255Param name, UInt8 charSet)
{
    WriteTagLine(stream, level, name, false, charSet);
    ++level;
}

void XMDWriteOpenTagWithCount(CPStream& stream, SInt16& level, ConstStr255Param name, UInt32 count,
                              UInt8 charSet)
{
    XMDWriteOpenTag(stream, level, name, charSet);
    XMDWriteIntElement(stream, level, PString("COUNT"), count, charSet);
}

void XMDWriteCloseTag(CPStream& stream, SInt16& level, ConstStr255Param name, UInt8 charSet)
{
    --level;
    WriteTagLine(stream, level, name, true, charSet);
}

void XMDWriteCloseTagAlias(CPStream& stream, SInt16& level, ConstStr255Param name, UInt8 charSet)
{
    XMDWriteCloseTag(stream, level, name, charSet);
}

void XMDWriteTextElement(CPStream& stream, SInt16 level, ConstStr255Param name, ConstStr255Param value,
                         UInt8 charSet)
{
    // The value is converted and escaped whole: the line may be longer than 255 bytes,
    // the reader takes it back to the same Mac Roman value.
    const std::string fileName = MacToFile(View(name), charSet);
    std::string line = Tabs(level);
    line += '<';
    line += fileName;
    line += '>';
    line += Escape(MacToFile(View(value), charSet));
    line += "</";
    line += fileName;
    line += '>';
    line += LineEnd(charSet);
    Put(stream, line);
}

void XMDWriteIntElement(CPStream& stream, SInt16 level, ConstStr255Param name, SInt16 value, UInt8 charSet)
{
    XMDWriteIntElement(stream, level, name, SInt32(value), charSet);
}

void XMDWriteIntElement(CPStream& stream, SInt16 level, ConstStr255Param name, UInt16 value, UInt8 charSet)
{
    XMDWriteIntElement(stream, level, name, SInt32(value), charSet);
}

void XMDWriteIntElement(CPStream& stream, SInt16 level, ConstStr255Param name, SInt32 value, UInt8 charSet)
{
    XMDWriteTextElement(stream, level, name, CPIntToString(value), charSet);
}

void XMDWriteIntElement(CPStream& stream, SInt16 level, ConstStr255Param name, UInt32 value, UInt8 charSet)
{
    PString text;
    CPSetPString(text.Data(), std::to_string(value));
    XMDWriteTextElement(stream, level, name, text, charSet);
}

void XMDWriteNumberElement(CPStream& stream, SInt16 level, ConstStr255Param name, SInt16 decimals,
                           UInt8 charSet, double value)
{
    XMDWriteTextElement(stream, level, name, CPNumberToString(decimals, false, value), charSet);
}

void XMDWriteBoolElement(CPStream& stream, SInt16 level, ConstStr255Param name, bool value, UInt8 charSet)
{
    XMDWriteTextElement(stream, level, name, PString(value ? "YES" : "NO"), charSet);
}

void XMDWriteElementStart(CPStream& stream, SInt16 level, ConstStr255Param name, UInt8 charSet)
{
    std::string line = Tabs(level);
    line += '<';
    line += MacToFile(View(name), charSet);
    line += '>';
    Put(stream, line);
}

void XMDWriteElementEnd(CPStream& stream, ConstStr255Param name, UInt8 charSet)
{
    std::string line = "</";
    line += MacToFile(View(name), charSet);
    line += '>';
    line += LineEnd(charSet);
    Put(stream, line);
}

void XMDWriteEnd(CPStream& stream, UInt8 charSet)
{
    SInt16 level = 1;
    XMDWriteCloseTag(stream, level, PString("XMD"), charSet);
}

// Reader ---------------------------------------------------------------------------

bool XMDReadTag(CPStream& stream, UInt8 charSet, PString* name, bool* bare, bool* close, PString* value,
                bool* end)
{
    std::string line;
    if (!ReadLine(stream, line, end))
        return false;
    ParsedLine parsed;
    if (!ParseLine(line, parsed))
        return false;
    if (bare)
        *bare = parsed.bare;
    if (close && parsed.bare)
        *close = parsed.close;
    if (ProducesTexts(charSet)) {
        if (name)
            Store(FileToMac(parsed.name, charSet), *name);
        if (value && !parsed.bare)
            Store(FileToMac(parsed.value, charSet), *value);
    }
    return true;
}

bool XMDReadHeader(CPStream& stream, PString* creator, PString* contentType, PString* contentVersion,
                   UInt8* charSet, CPDate* date)
{
    PString name, value;
    bool bare = false, close = false, end = false;
    if (!XMDReadTag(stream, kXMDCharSetMac, &name, &bare, &close, nullptr, &end) || !bare || close ||
        !Equals(name, "XMD"))
        return false;
    if (!XMDReadTag(stream, kXMDCharSetMac, &name, &bare, &close, nullptr, &end) || !bare || close ||
        !Equals(name, "HEADER"))
        return false;

    PString creatorText, typeText, versionText;
    UInt8 set = kXMDCharSetMac;
    CPDate when = 0;
    while (!end) {
        close = false;
        if (!XMDReadTag(stream, set, &name, &bare, &close, &value, &end))
            break;
        if (bare) {
            if (close && Equals(name, "HEADER"))
                break;
            continue;
        }
        if (Equals(name, "VERSION")) {
            if (CPStringToInt(value) != kXMDVersion)
                return false;
        } else if (Equals(name, "CHARSET")) {
            if (Equals(value, "WIN"))
                set = kXMDCharSetWin;
            else if (Equals(value, "MAC"))
                set = kXMDCharSetMac;
            else if (Equals(value, "UTF8"))
                set = kXMDCharSetUTF8;
        } else if (Equals(name, "CREATOR")) {
            creatorText = value;
        } else if (Equals(name, "CONTENT_TYPE")) {
            typeText = value;
        } else if (Equals(name, "CONTENT_VERS")) {
            versionText = value;
        } else if (Equals(name, "DATE")) {
            CPDate d = 0;
            if (CPStringToDate(value, d))
                when = d;
        }
    }
    if (creator)
        *creator = creatorText;
    if (contentType)
        *contentType = typeText;
    if (contentVersion)
        *contentVersion = versionText;
    if (charSet)
        *charSet = set;
    if (date)
        *date = when;
    return true;
}

bool XMDReadCount(CPStream& stream, UInt8 charSet, UInt32* count, bool* end)
{
    PString name, value;
    bool bare = true;
    if (!XMDReadTag(stream, charSet, &name, &bare, nullptr, &value, end) || bare || !Equals(name, "COUNT"))
        return false;
    if (count)
        *count = UInt32(std::max<SInt32>(CPStringToInt(value), 0));
    return true;
}

bool XMDReadEnd(CPStream&)
{
    return true;
}

bool XMDHoldsLine(std::string_view bytes, std::string_view line)
{
    for (size_t at = bytes.find(line); at != std::string_view::npos; at = bytes.find(line, at + 1)) {
        size_t start = at;
        while (start > 0 && (bytes[start - 1] == kTAB || bytes[start - 1] == ' '))
            --start;
        const size_t end = at + line.size();
        if ((start == 0 || bytes[start - 1] == kCR || bytes[start - 1] == kLF) &&
            (end == bytes.size() || bytes[end] == kCR || bytes[end] == kLF))
            return true;
    }
    return false;
}

std::string XMDHeaderFault(std::string_view bytes, std::string_view type, std::initializer_list<std::string_view> versions)
{
    if (bytes.empty())
        return CPEmptyOrBinaryFault(bytes);
    CPHandleBytesStream stream;
    CPStreamWriteBytes(stream, bytes.data(), UInt32(std::min<size_t>(bytes.size(), 0xFFFFFFFFu)));
    stream.SetPosition(0, kCPFromStart);
    PString creator, contentType, version;
    UInt8 charSet = kXMDCharSetMac;
    if (!XMDReadHeader(stream, &creator, &contentType, &version, &charSet, nullptr))
        return "ce n'est pas un texte XMD : il ne commence pas par son en-tête « <XMD> ».";
    const std::string_view shown = View(contentType.Data());
    const bool known = std::find(versions.begin(), versions.end(), View(version.Data())) != versions.end();
    if (shown == type && known)
        return {};
    // "Le contenu ou la version de ce fichier ne correspondent pas à ce qui est attendu."
    // after the file's name.
    std::string text = PString(430, 49).ToUTF8();
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = char(text[0] - 'A' + 'a');
    return text;
}
