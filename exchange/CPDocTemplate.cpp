#include "exchange/CPDocTemplate.h"

#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <zlib.h>

#include "account/ZEBTemplateService.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/formats/CPPlistObject.h"
#include "core/text/CPCharacterSet.h"
#include "core/text/CPMacRoman.h"

namespace fs = std::filesystem;

namespace {

const UInt8 kQuestionMac = 0xC0;   // "¿" in Mac Roman
const UInt8 kQuestionWin = 0xBF;   // and in Windows-1252 / Latin-1

std::string PathOf(const CPFileSpec& spec) { return StringWithFileSpec(spec); }

std::string MacBytes(ConstStr255Param s) { return std::string(reinterpret_cast<const char*>(s + 1), CPLength(s)); }

PString MacPString(const std::string& mac)
{
    PString p;
    CPSetPString(p.Data(), mac);
    return p;
}

bool EndsWithNoCase(const std::string& s, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(UInt8(s[s.size() - n + i])) != std::tolower(UInt8(suffix[i])))
            return false;
    return true;
}

bool ContainsNoCase(std::string_view text, std::string_view pattern)
{
    if (pattern.size() > text.size())
        return false;
    for (size_t i = 0; i + pattern.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < pattern.size() && std::tolower(UInt8(text[i + k])) == std::tolower(UInt8(pattern[k])))
            ++k;
        if (k == pattern.size())
            return true;
    }
    return false;
}

// A file read whole; throws CPException when it cannot be read, shows nothing.
bool ReadFileBytes(const std::string& path, std::string& bytes, UInt64 limit)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec)
        throw CPException(SInt16(fnfErr));
    if (size > limit)
        throw CPException(kCPGenericError);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CPException(SInt16(ioErr));
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad() || bytes.size() > limit)
        throw CPException(SInt16(ioErr));
    return true;
}

void WriteFileBytes(const std::string& path, std::string_view bytes)
{
    if (!CPWriteFileAtomically(path, bytes))
        throw CPException(SInt16(ioErr));
}

// --- Names and values -----------------------------------------------------------------

// Numeric character references of a name resolved ("R&#xC9;F" is "RÉF").
std::string ResolveReferences(const std::string& name)
{
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '&' && i + 2 < name.size() && name[i + 1] == '#') {
            const size_t semi = name.find(';', i);
            if (semi != std::string::npos && semi - i <= 10) {
                const bool hex = name[i + 2] == 'x' || name[i + 2] == 'X';
                const std::string digits = name.substr(i + (hex ? 3 : 2), semi - i - (hex ? 3 : 2));
                char* end = nullptr;
                const unsigned long u = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
                if (!digits.empty() && end && *end == 0 && u > 0 && u <= 0x10FFFF) {
                    CPAppendUTF8(out, char32_t(u));
                    i = semi;
                    continue;
                }
            }
        }
        out += name[i];
    }
    return out;
}

// The question of a UTF-8 name beginning with "¿", as Mac Roman; false for other names.
bool QuestionOf(const std::string& utf8Name, PString& prompt)
{
    if (utf8Name.compare(0, 2, "\xC2\xBF") != 0)
        return false;
    prompt = MacPString(CPUTF8ToNearestMacRoman(utf8Name.substr(2)));
    return true;
}

// Asks the question; the answer (empty on cancel) as a Mac Roman value.
CPDocValue Ask(ConstStr255Param prompt)
{
    PString answer;
    if (!CPAskText(prompt, answer))
        answer = PString();
    return CPDocValue{MacBytes(answer), false};
}

// The value of a variable of an XML document as UTF-8 escaped for XML; empty when unknown.
std::string XMLValue(const std::string& rawName, SInt16 kind, const CPDocValueSource& source)
{
    const std::string name = ResolveReferences(rawName);
    CPDocValue value;
    PString prompt;
    if (QuestionOf(name, prompt))
        value = Ask(prompt);
    else if (!source(name, kind, value))
        return {};
    if (value.utf8)
        return value.bytes;
    return ZEBEscapeTemplateValue(ZEBTemplateMarkup::XML, CPMacRomanToUTF8(value.bytes));
}

// A variable's collected bytes: the name outside tags, and the tags (kept in place of the
// variable so that the document stays well formed).
struct Collected {
    std::string raw;
    std::string name;
    std::string tags;
    bool inTag = false;
    void Add(char c, size_t nameLimit)
    {
        raw += c;
        if (c == '<')
            inTag = true;
        if (inTag) {
            tags += c;
            if (c == '>')
                inTag = false;
        } else if (name.size() < nameLimit) {
            name += c;
        }
    }
};

// Word and Excel XML, OpenDocument XML: guillemets C2 AB / C2 BB outside tags.
std::string FillUTF8XML(const std::string& in, const CPDocValueSource& source)
{
    std::string out;
    out.reserve(in.size());
    const size_t n = in.size();
    bool inTag = false;
    bool inVar = false;
    Collected var;
    size_t i = 0;
    while (i < n) {
        const UInt8 c = UInt8(in[i]);
        if (!inVar) {
            if (!inTag && c == 0xC2 && i + 2 < n) {
                if (UInt8(in[i + 1]) == 0xAB) {
                    inVar = true;
                    var = Collected();
                } else {
                    out.append(in, i, 2);
                }
                i += 2;
                continue;
            }
            if (c == '<')
                inTag = true;
            else if (c == '>')
                inTag = false;
            out += char(c);
            ++i;
            continue;
        }
        if (!var.inTag && c == 0xC2 && i + 1 < n && UInt8(in[i + 1]) == 0xBB) {
            out += XMLValue(var.name, kCPDocXMLKind, source);
            out += var.tags;
            inVar = false;
            i += 2;
            continue;
        }
        var.Add(char(c), 1 << 20);
        ++i;
    }
    if (inVar)
        out += "\xC2\xAB" + var.raw;
    return out;
}

// A UTF-8 value as a Pages index writes it: ASCII as it is, every other character as a
// character reference of four or more upper-case hexadecimal digits.
std::string PagesEncoded(const std::string& utf8)
{
    std::string out;
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t u = 0;
        if (!CPDecodeUTF8(utf8, pos, u))
            continue;
        if (u < 0x80) {
            out += char(u);
            continue;
        }
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "&#x%04X;", unsigned(u));
        out += buffer;
    }
    return out;
}

std::string FillPagesXML(const std::string& in, const CPDocValueSource& source)
{
    static const char kOpen[] = "&#xAB;";
    static const char kClose[] = "&#xBB;";
    std::string out;
    out.reserve(in.size());
    const size_t n = in.size();
    bool inTag = false;
    bool inQuote = false;
    bool inVar = false;
    bool attributeVar = false;
    Collected var;
    size_t i = 0;
    while (i < n) {
        const UInt8 c = UInt8(in[i]);
        if (!inVar) {
            if (!inTag && c == '&' && n - i > 6 && in.compare(i, 6, kOpen) == 0) {
                inVar = true;
                attributeVar = false;
                var = Collected();
                i += 6;
                continue;
            }
            if (inTag && inQuote && c == 0xC7) {
                inVar = true;
                attributeVar = true;
                var = Collected();
                ++i;
                continue;
            }
            if (!inTag) {
                if (c == '<')
                    inTag = true;
            } else if (c == '"') {
                inQuote = !inQuote;
            } else if (c == '>' && !inQuote) {
                inTag = false;
            }
            out += char(c);
            ++i;
            continue;
        }
        const bool closes = attributeVar ? c == 0xC8
                                         : (!var.inTag && c == '&' && n - i >= 6 && in.compare(i, 6, kClose) == 0);
        if (closes) {
            out += PagesEncoded(XMLValue(var.name, kCPDocPagesKind, source));
            out += var.tags;
            inVar = false;
            i += attributeVar ? 1 : 6;
            continue;
        }
        if (attributeVar) {
            if (var.name.size() < 255)
                var.name += char(c);
            var.raw += char(c);
        } else {
            var.Add(char(c), 255);
        }
        ++i;
    }
    if (inVar)
        out += (attributeVar ? std::string("\xC7") : std::string(kOpen)) + var.raw;
    return out;
}

// --- UTF-8 text -------------------------------------------------------------------------

}  // namespace

bool CPDocIsUTF8Text(const std::string& bytes)
{
    if (bytes.find('\0') != std::string::npos || bytes.find("\xC2\xAB") == std::string::npos)
        return false;
    const auto* p = reinterpret_cast<const UInt8*>(bytes.data());
    for (size_t i = 0; i < bytes.size();) {
        const int n = CPUTF8SequenceLength(p + i, bytes.size() - i, nullptr);
        if (n == 0)
            return false;
        i += size_t(n);
    }
    return true;
}

namespace {

bool IsNameChar(UInt8 c);

// Letters, digits, '%' and '_', with single spaces between them.
bool IsVariableName(const std::string& name)
{
    if (name.empty() || name.front() == ' ' || name.back() == ' ')
        return false;
    for (size_t k = 0; k < name.size(); ++k)
        if (!IsNameChar(UInt8(name[k])) && !(name[k] == ' ' && name[k + 1] != ' '))
            return false;
    return true;
}

// The UTF-8 value of a variable of a text; false leaves it as it is written (no name,
// or a name holding a space that the source does not know: a quotation).
bool TextValue(const std::string& name, const CPDocValueSource& source, std::string& value,
               ZEBTemplateMarkup markup = ZEBTemplateMarkup::Text)
{
    PString prompt;
    if (QuestionOf(name, prompt)) {
        value = ZEBEscapeTemplateValue(markup, CPMacRomanToUTF8(Ask(prompt).bytes));
        return true;
    }
    if (!IsVariableName(name))
        return false;
    CPDocValue v;
    if (source(name, kCPDocBinaryKind, v)) {
        value = v.utf8 ? v.bytes : ZEBEscapeTemplateValue(markup, CPMacRomanToUTF8(v.bytes));
        return true;
    }
    value.clear();
    return name.find(' ') == std::string::npos;
}

// A UTF-8 text: each «name» on one line (at most 255 bytes) replaced by its value whole.
std::string FillUTF8Text(const std::string& in, const CPDocValueSource& source)
{
    static const std::string kOpen = "\xC2\xAB", kClose = "\xC2\xBB";
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        if (in.compare(i, 2, kOpen) != 0) {
            out += in[i++];
            continue;
        }
        const size_t start = i + 2;
        size_t end = start;
        while (end < in.size() && end - start <= 255 && in[end] != '\n' && in[end] != '\r' &&
               in.compare(end, 2, kClose) != 0 && in.compare(end, 2, kOpen) != 0)
            ++end;
        std::string value;
        if (end < in.size() && end - start <= 255 && in.compare(end, 2, kClose) == 0 &&
            TextValue(in.substr(start, end - start), source, value)) {
            out += value;
            i = end + 2;
            continue;
        }
        out += kOpen;
        i = start;
    }
    return out;
}

// --- RTF --------------------------------------------------------------------------------

// A guillemet of an RTF text at i: "\'ab" / "\'bb" (its code page, Windows-1252 unless
// the header says "\mac": "\'c7" / "\'c8"), or "\u171" / "\u187" with the one character
// a reader without Unicode shows instead. The length taken, 0 when there is none.
size_t RTFGuillemet(const std::string& in, size_t i, bool closing, bool mac)
{
    if (in.compare(i, 2, "\\'") == 0 && i + 4 <= in.size()) {
        const std::string hex = {char(std::tolower(UInt8(in[i + 2]))), char(std::tolower(UInt8(in[i + 3])))};
        const char* want = closing ? (mac ? "c8" : "bb") : (mac ? "c7" : "ab");
        return hex == want ? 4 : 0;
    }
    const std::string word = closing ? "\\u187" : "\\u171";
    if (in.compare(i, word.size(), word) != 0 || (i + word.size() < in.size() && std::isdigit(UInt8(in[i + word.size()]))))
        return 0;
    size_t end = i + word.size();
    if (end < in.size() && in[end] == ' ')
        ++end;
    if (in.compare(end, 2, "\\'") == 0 && end + 4 <= in.size())
        end += 4;
    else if (end < in.size() && in[end] != '\\' && in[end] != '{' && in[end] != '}')
        ++end;
    return end - i;
}

// The RTF between two guillemets read: its text as UTF-8 into name, its control words
// and group marks into marks (kept in place of the variable); false when it is no
// variable's (a paragraph or line break, a value of its own, too long).
bool ReadRTFName(const std::string& raw, bool mac, std::string& name, std::string& marks)
{
    for (size_t i = 0; i < raw.size();) {
        const char c = raw[i];
        if (c == '{' || c == '}') {
            marks += c;
            ++i;
        } else if (c == '\r' || c == '\n') {
            ++i;
        } else if (c != '\\') {
            if (UInt8(c) >= 0x80)
                return false;
            name += c;
            ++i;
        } else if (i + 1 < raw.size() && (raw[i + 1] == '\\' || raw[i + 1] == '{' || raw[i + 1] == '}')) {
            name += raw[i + 1];
            i += 2;
        } else if (i + 1 < raw.size() && raw[i + 1] == '~') {
            name += ' ';
            i += 2;
        } else if (raw.compare(i, 2, "\\'") == 0 && i + 4 <= raw.size()) {
            char* end = nullptr;
            const std::string hex = raw.substr(i + 2, 2);
            const unsigned long b = std::strtoul(hex.c_str(), &end, 16);
            if (!end || *end != 0)
                return false;
            name += CPMacRomanToUTF8(std::string(1, char(mac ? UInt8(b) : CPWinToMacChar(UInt8(b)))));
            i += 4;
        } else {
            size_t end = i + 1;
            while (end < raw.size() && std::isalpha(UInt8(raw[end])))
                ++end;
            const std::string word = raw.substr(i + 1, end - i - 1);
            if (end < raw.size() && (raw[end] == '-' || std::isdigit(UInt8(raw[end])))) {
                ++end;
                while (end < raw.size() && std::isdigit(UInt8(raw[end])))
                    ++end;
            }
            if (end < raw.size() && raw[end] == ' ')
                ++end;
            if (word.empty() || word == "par" || word == "line" || word == "u" || word == "sect" || word == "page" ||
                word == "cell" || word == "row" || word == "tab")
                return false;
            marks += raw.substr(i, end - i);
            i = end;
        }
    }
    return name.size() <= 255;
}

// An RTF text: each variable replaced by its value, escaped for RTF, its marks after it.
std::string FillRTF(const std::string& in, const CPDocValueSource& source)
{
    // The header's code page: "\mac" standing alone among its first control words.
    bool mac = false;
    for (size_t at = in.find("\\mac"); at != std::string::npos && at < 64 && !mac; at = in.find("\\mac", at + 1))
        mac = at + 4 >= in.size() || !std::isalpha(UInt8(in[at + 4]));
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const size_t open = in[i] == '\\' ? RTFGuillemet(in, i, false, mac) : 0;
        if (open == 0) {
            // A control word's backslash escapes what follows: copied together.
            const size_t n = in[i] == '\\' && i + 1 < in.size() ? 2 : 1;
            out.append(in, i, n);
            i += n;
            continue;
        }
        size_t end = i + open, close = 0;
        while (end < in.size() && end - i <= 4096 && (close = in[end] == '\\' ? RTFGuillemet(in, end, true, mac) : 0) == 0)
            end += in[end] == '\\' && end + 1 < in.size() ? 2 : 1;
        std::string name, marks, value;
        if (close != 0 && ReadRTFName(in.substr(i + open, end - i - open), mac, name, marks) &&
            TextValue(name, source, value, ZEBTemplateMarkup::RTF)) {
            out += value + marks;
            i = end + close;
            continue;
        }
        out.append(in, i, open);
        i += open;
    }
    return out;
}

// --- Binary documents -----------------------------------------------------------------

bool IsNameChar(UInt8 c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '%' || c == '_';
}

// Whether a Mac Roman character counts as text in a question.
bool IsQuestionText(UInt8 c)
{
    static const char kSet[] = "&\x8E\"'(\xA4\x8F!\x8D\x88)=/*-+$\xDB\xA3?,;.:<>@# ";
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           (c != 0 && std::strchr(kSet, char(c)) != nullptr);
}

}  // namespace

void CPDocFillBytesInPlace(std::string& b, bool toWindows, const CPDocValueSource& source, UInt8 opening,
                           UInt8 closing)
{
    const UInt8 question = toWindows ? kQuestionWin : kQuestionMac;
    // A document byte as Mac Roman.
    auto mac = [toWindows](UInt8 c) { return toWindows ? CPWinToMacChar(c) : c; };
    const size_t n = b.size();
    size_t s = 0;
    bool inVar = false;
    std::string name;    // document bytes
    std::string value;   // Mac Roman
    bool right = false, isQuestion = false, resolved = false;

    // Resolves the name collected so far into the value; false ends the variable unchanged.
    // A name holding a space is one only when the source knows it (a quotation stays).
    auto resolve = [&]() -> bool {
        if (name.empty())
            return true;
        if (!isQuestion && name.back() == ' ')
            return false;
        if (isQuestion) {
            std::string prompt;
            size_t text = 0;
            for (size_t k = 1; k < name.size(); ++k) {
                const UInt8 m = mac(UInt8(name[k]));
                prompt += char(m);
                text += IsQuestionText(m);
            }
            if (name.size() < 2 || double(text) <= 0.6 * double(name.size()))
                return false;
            const CPDocValue answer = Ask(MacPString(prompt));
            value += answer.bytes;
        } else {
            CPDocValue v;
            if (source(name, kCPDocBinaryKind, v))
                value += v.utf8 ? CPUTF8ToNearestMacRoman(v.bytes) : v.bytes;
            else if (name.find(' ') != std::string::npos)
                return false;
        }
        if (value.size() > 255)
            value.resize(255);
        name.clear();
        isQuestion = false;
        resolved = true;
        return true;
    };

    auto write = [&](size_t end) {
        size_t width = 0;
        for (size_t k = s; k <= end; ++k)
            width += b[k] != 0;
        size_t first = value.find_first_not_of(' ');
        std::string v = first == std::string::npos ? std::string() : value.substr(first);
        while (!v.empty() && v.back() == ' ')
            v.pop_back();
        if (v.size() > width)
            v.resize(width);
        size_t pos = s;
        auto putSpace = [&] {
            while (pos <= end && b[pos] == 0)
                ++pos;
            if (pos > end)
                return;
            b[pos++] = ' ';
            if (pos <= end && b[pos] == 0)
                ++pos;
        };
        auto putChar = [&](UInt8 m) {
            while (pos <= end && b[pos] == 0)
                ++pos;
            if (pos > end)
                return;
            if (pos < end && pos + 1 < n && b[pos + 1] == 0) {
                UInt8 low = 0, high = 0;
                CPMacToUTF16Char(m, low, high);
                b[pos] = char(low);
                b[pos + 1] = char(high);
                pos += 2;
            } else {
                b[pos++] = char(toWindows ? CPMacToWinChar(m) : m);
            }
        };
        const size_t pad = width - v.size();
        if (right)
            for (size_t k = 0; k < pad; ++k)
                putSpace();
        for (char c : v)
            putChar(UInt8(c));
        if (!right)
            for (size_t k = 0; k < pad; ++k)
                putSpace();
    };

    for (size_t i = 0; i < n; ++i) {
        const UInt8 c = UInt8(b[i]);
        if (c == opening) {
            s = i;
            inVar = true;
            name.clear();
            value.clear();
            right = isQuestion = resolved = false;
            continue;
        }
        if (!inVar)
            continue;
        if (c == 0)
            continue;
        if (c == closing) {
            inVar = false;
            if (name.empty() && !resolved)
                continue;   // «» stays
            if (!resolve())
                continue;
            write(i);
            continue;
        }
        if (isQuestion) {
            if (name.size() >= 255)
                inVar = false;
            else
                name += char(c);
            continue;
        }
        if (c == '#') {
            const bool atStart = i == s + 1 || (i == s + 2 && b[s + 1] == 0);
            if (atStart && name.empty() && !resolved) {
                right = true;
                continue;
            }
            if (!resolve()) {
                inVar = false;
                continue;
            }
            if (!value.empty()) {
                if (value.size() >= 255) {
                    inVar = false;
                    continue;
                }
                value += ' ';
            }
            continue;
        }
        if (c == question && name.empty()) {
            isQuestion = true;
            name += char(c);
            continue;
        }
        if (IsNameChar(c) || (c == ' ' && !name.empty() && name.back() != ' ')) {
            if (name.size() >= 255)
                inVar = false;
            else
                name += char(c);
            continue;
        }
        inVar = false;
    }
}

namespace {

struct CallbackSource {
    CPDocVariableCallback callback;
    void* context;
    bool operator()(const std::string& name, SInt16 kind, CPDocValue& value) const
    {
        if (!callback)
            return false;
        PString text;
        const PString macName =
            kind == kCPDocBinaryKind ? MacPString(name) : MacPString(CPUTF8ToNearestMacRoman(name));
        if (!callback(macName, text, context, kind))
            return false;
        value = CPDocValue{MacBytes(text), false};
        return true;
    }
};

// Expands a gzip file; false when it is damaged or larger than the limit once expanded.
bool Gunzip(const std::string& in, std::string& out)
{
    z_stream zs{};
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK)
        return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    char buffer[64 * 1024];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            return false;
        }
        out.append(buffer, sizeof buffer - zs.avail_out);
        if (out.size() > kCPDocMaxTemplateSize || (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)) {
            inflateEnd(&zs);
            return false;
        }
    }
    inflateEnd(&zs);
    return true;
}

bool IsRegularNoLink(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Appends the extension to output when its name does not end with it.
bool EnsureExtension(CPFileSpec& output, const char* extension)
{
    if (EndsWithNoCase(PathOf(output), extension))
        return true;
    return CPAppendToFileSpec(output, PString(extension));
}

bool FillPages(const CPFileSpec& templateFile, CPFileSpec& output, const CPDocValueSource& source)
{
    if (!EnsureExtension(output, ".pages"))
        return false;
    CPFileSpec folder;
    if (!CPGetParentFolder(output, folder) || !CPFolderExists(folder))
        return false;
    PString name;
    CPGetFileName(output, name, true);
    if (!CPMakePackage(templateFile, folder, name))
        return false;
    const std::string copy = PathOf(output);
    bool done = false;
    try {
        const std::string gz = copy + "/index.xml.gz";
        const std::string xml = copy + "/index.xml";
        std::error_code ec;
        if (fs::exists(fs::symlink_status(gz, ec))) {
            std::string packed, expanded;
            if (!IsRegularNoLink(gz))
                throw CPException(kCPGenericError);
            ReadFileBytes(gz, packed, kCPDocMaxTemplateSize);
            if (!Gunzip(packed, expanded))
                throw CPException(kCPGenericError);
            WriteFileBytes(xml, expanded);
            fs::remove(gz, ec);
        }
        if (IsRegularNoLink(xml)) {
            std::string text;
            ReadFileBytes(xml, text, kCPDocMaxTemplateSize);
            WriteFileBytes(xml, FillPagesXML(text, source));
            done = true;
        }
    } catch (...) {
        CPDeleteFile(output);
        throw;
    }
    if (!done)
        CPDeleteFile(output);
    return done;
}

bool IsOpenDocumentMimetype(const std::string& mimetype)
{
    return mimetype.compare(0, 35, "application/vnd.oasis.opendocument.") == 0;
}

}  // namespace

CPDocTemplateKind CPDocGetTemplateKind(const CPFileSpec& templateFile)
{
    const std::string path = PathOf(templateFile);
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st))
        return CPDocTemplateKind::Missing;
    if (fs::is_directory(st))
        return EndsWithNoCase(path, ".pages") ? CPDocTemplateKind::Pages : CPDocTemplateKind::Missing;
    if (!fs::is_regular_file(st))
        return CPDocTemplateKind::Missing;
    char head[255];
    std::ifstream in(path, std::ios::binary);
    in.read(head, sizeof head);
    const std::string_view start(head, size_t(in.gcount()));
    if (start.substr(0, 4) == std::string_view("PK\x03\x04", 4)) {
        std::string mimetype;
        if (CPReadZipEntry(templateFile, "mimetype", mimetype) && IsOpenDocumentMimetype(mimetype))
            return CPDocTemplateKind::OpenDocument;
        return CPDocTemplateKind::OtherZip;
    }
    if (start.substr(0, 5) == "{\\rtf")
        return CPDocTemplateKind::RTF;
    if (EndsWithNoCase(path, ".xml")) {
        if (start.substr(0, 5) == "<?xml" &&
            (ContainsNoCase(start, "progid=\"Word.Document\"") || ContainsNoCase(start, "progid=\"Excel.Sheet\"")))
            return CPDocTemplateKind::WordXML;
        return CPDocTemplateKind::OtherXML;
    }
    return CPDocTemplateKind::Binary;
}

bool CPDocFillTemplateFrom(const CPFileSpec& templateFile, CPFileSpec& output, const CPDocValueSource& source)
{
    try {
        const std::string path = PathOf(templateFile);
        switch (CPDocGetTemplateKind(templateFile)) {
        case CPDocTemplateKind::Missing:
        case CPDocTemplateKind::OtherXML:
        case CPDocTemplateKind::OtherZip:
            return false;
        case CPDocTemplateKind::Pages:
            return FillPages(templateFile, output, source);
        case CPDocTemplateKind::RTF: {
            std::string text;
            ReadFileBytes(path, text, kCPDocMaxTemplateSize);
            CPDeleteFile(output);
            WriteFileBytes(PathOf(output), FillRTF(text, source));
            return true;
        }
        case CPDocTemplateKind::WordXML: {
            std::string text;
            ReadFileBytes(path, text, kCPDocMaxTemplateSize);
            CPDeleteFile(output);
            WriteFileBytes(PathOf(output), FillUTF8XML(text, source));
            return true;
        }
        case CPDocTemplateKind::OpenDocument: {
            std::error_code ec;
            if (fs::file_size(path, ec) > kCPDocMaxTemplateSize)
                throw CPException(kCPGenericError);
            std::string extension;
            const size_t dot = path.find_last_of("./");
            if (dot != std::string::npos && path[dot] == '.')
                extension = path.substr(dot);
            if (!extension.empty() && !EnsureExtension(output, extension.c_str()))
                return false;
            CPDeleteFile(output);
            return CPRewriteZip(templateFile, output, [&](const std::string& name, std::string& bytes) {
                if (name == "content.xml" || name == "styles.xml")
                    bytes = FillUTF8XML(bytes, source);
                return true;
            });
        }
        case CPDocTemplateKind::Binary: {
            const bool excel = EndsWithNoCase(path, ".xls");
            const bool word = EndsWithNoCase(path, ".doc");
            if ((excel && !EnsureExtension(output, ".xls")) || (word && !EnsureExtension(output, ".doc")))
                return false;
            std::string bytes;
            ReadFileBytes(path, bytes, kCPDocMaxTemplateSize);
            CPDeleteFile(output);
            {
                CPBusyCursor busy;
                if (excel || word)
                    CPDocFillBytesInPlace(bytes, true, source, 0xAB, 0xBB);
                else if (CPDocIsUTF8Text(bytes))
                    bytes = FillUTF8Text(bytes, source);
                else
                    CPDocFillBytesInPlace(bytes, false, source, 0xC7, 0xC8);
            }
            WriteFileBytes(PathOf(output), bytes);
            return true;
        }
        }
    } catch (const CPException& e) {
        if (e.GetCode() != 0)
            CPErrorAlertFromList(e.GetCode(), 258, 1);
    } catch (...) {
        CPAlertFromList(258, 1);
    }
    return false;
}

bool CPDocFillTemplate(const CPFileSpec& templateFile, CPFileSpec& output, CPDocVariableCallback callback,
                       void* context)
{
    return CPDocFillTemplateFrom(templateFile, output, CallbackSource{callback, context});
}

void CPDocFillTemplateInPlace(Handle h, bool toWindows, CPDocVariableCallback callback, void* context,
                              UInt8 opening, UInt8 closing)
{
    if (!h || !*h)
        return;
    std::string bytes(*h, GetHandleSize(h));
    CPDocFillBytesInPlace(bytes, toWindows, CallbackSource{callback, context}, opening, closing);
    std::memcpy(*h, bytes.data(), bytes.size());
}

// --- The script provider ----------------------------------------------------------------

namespace {
CPDocVariablesProvider* gCurrentProvider = nullptr;
}

CPDocVariablesProvider::~CPDocVariablesProvider()
{
    if (gCurrentProvider == this)
        gCurrentProvider = nullptr;
}

CPDocVariablesProvider* CPDocVariablesProvider::GetCurrent() { return gCurrentProvider; }

bool CPDocVariablesProvider::FillTemplate(const CPFileSpec& templateFile, CPFileSpec& output)
{
    return CPDocFillTemplate(
        templateFile, output,
        [](ConstStr255Param name, PString& value, void* context, SInt16 kind) {
            return static_cast<CPDocVariablesProvider*>(context)->GetVariable(name, value, kind);
        },
        this);
}

CPDocVariableObject::CPDocVariableObject(CPModelObject* parent, ConstStr255Param name)
    : CPTempModelObject(parent, 'DocV'), mName(name)
{
}

bool CPDocVariableObject::GetProperty(OSType, CPModelValue& value)
{
    PString text;
    if (CPDocVariablesProvider* provider = CPDocVariablesProvider::GetCurrent())
        if (!provider->GetVariable(mName, text, kCPDocBinaryKind))
            text = PString();
    value = CPModelValue::Text(text);
    return true;
}
