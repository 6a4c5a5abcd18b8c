#include "group/ZEBQIFAccountParts.h"

#include <algorithm>
#include <cctype>

#include "core/text/CPCharacterSet.h"

namespace {

struct Line {
    size_t start = 0, end = 0;   // the bytes of the line, without its line end
    size_t next = 0;             // where the next line starts
};

std::vector<Line> SplitLines(const std::string& bytes, size_t from)
{
    std::vector<Line> lines;
    size_t at = from;
    while (at < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = bytes.size();
        size_t next = end;
        if (next < bytes.size())
            next += bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n' ? 2 : 1;
        lines.push_back({at, end, next});
        at = next;
    }
    return lines;
}

std::string Trimmed(const std::string& bytes, const Line& line)
{
    size_t a = line.start, b = line.end;
    while (a < b && (bytes[a] == ' ' || bytes[a] == '\t'))
        ++a;
    while (b > a && (bytes[b - 1] == ' ' || bytes[b - 1] == '\t'))
        --b;
    return bytes.substr(a, b - a);
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The type of an account's T line or of a "!Type:" text; 0 for a list's.
UInt8 AccountType(const std::string& text)
{
    const std::string type = Lower(text);
    if (type == "bank" || type == "banque" || type == "ccard")
        return 1;
    if (type == "oth a")
        return 2;
    if (type == "invst" || type == "port")
        return 3;
    if (type == "cash")
        return 5;
    if (type == "oth l")
        return 6;
    return 0;
}

bool IsHeader(const std::string& line, const char* name)
{
    const std::string lower = Lower(line);
    return lower.rfind(name, 0) == 0;
}

PString NameText(const std::string& bytes, bool utf8)
{
    Str255 text = {};
    const size_t n = std::min<size_t>(bytes.size(), 255);
    text[0] = UInt8(n);
    std::copy_n(bytes.begin(), n, text + 1);
    if (utf8)
        CPUTF8ToMacText(text);
    else
        CPWinToMacText(text);
    PString name(text);
    return name;
}

// Whether the bytes hold a UTF-8 sequence of two or three bytes.
bool HoldsUTF8(const std::string& bytes)
{
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const unsigned char d = static_cast<unsigned char>(bytes[i + 1]);
        if (c >= 0xC2 && c <= 0xEF && (d & 0xC0) == 0x80)
            return true;
    }
    return false;
}

} // namespace

std::vector<ZEBQIFAccountPart> ZEBCutQIFAccounts(const std::string& bytes)
{
    const bool mark = bytes.rfind("\xEF\xBB\xBF", 0) == 0;
    const std::string prefix = mark ? bytes.substr(0, 3) : std::string();
    const std::vector<Line> lines = SplitLines(bytes, prefix.size());
    const bool utf8 = mark || HoldsUTF8(bytes);

    struct Start {
        size_t line;   // the "!Account" line
        PString name;
        UInt8 type;
    };
    std::vector<Start> starts;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (Lower(Trimmed(bytes, lines[i])) != "!account")
            continue;
        // The block, then the first line after it that is not blank.
        std::string name, type;
        size_t j = i + 1;
        for (; j < lines.size(); ++j) {
            const std::string text = Trimmed(bytes, lines[j]);
            if (text == "^" || (!text.empty() && text[0] == '!'))
                break;
            if (!text.empty() && text[0] == 'N' && name.empty())
                name = Trimmed(bytes, {lines[j].start + 1, lines[j].end, 0});
            else if (!text.empty() && text[0] == 'T' && type.empty())
                type = text.substr(1);
        }
        if (j < lines.size() && Trimmed(bytes, lines[j]) == "^")
            ++j;
        while (j < lines.size() && Trimmed(bytes, lines[j]).empty())
            ++j;
        if (j >= lines.size() || name.empty())
            continue;
        const std::string next = Trimmed(bytes, lines[j]);
        if (!IsHeader(next, "!type:"))
            continue;
        const UInt8 section = AccountType(next.substr(6));
        if (section == 0)
            continue;
        const UInt8 given = AccountType(type);
        starts.push_back({i, NameText(name, utf8), given != 0 ? given : section});
    }
    std::vector<ZEBQIFAccountPart> parts;
    for (size_t k = 0; k < starts.size(); ++k) {
        const size_t from = lines[starts[k].line].start;
        const size_t to = k + 1 < starts.size() ? lines[starts[k + 1].line].start : bytes.size();
        // The same account written twice is one part.
        auto same = std::find_if(parts.begin(), parts.end(),
                                 [&](const ZEBQIFAccountPart& p) { return p.name == starts[k].name; });
        if (same != parts.end()) {
            same->text += bytes.substr(from, to - from);
            continue;
        }
        parts.push_back({starts[k].name, starts[k].type, prefix + bytes.substr(from, to - from)});
    }
    if (parts.size() < 2)
        parts.clear();
    return parts;
}
