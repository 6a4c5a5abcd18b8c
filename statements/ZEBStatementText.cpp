#include "statements/ZEBStatementText.h"

#include <algorithm>

#include "core/text/CPCharacterSet.h"
#include "core/text/CPMacRoman.h"

namespace {

// Declarations are looked for in the file's first bytes only.
constexpr size_t kDeclarationReach = 4096;

unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool BeginsLoosely(std::string_view text, size_t at, std::string_view prefix)
{
    if (text.size() - at < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(static_cast<unsigned char>(text[at + i])) != Lower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// An encoding's name as the headers write it: case, '-', '_' and blanks aside.
ZEBTextCharset CharsetNamed(std::string_view name)
{
    std::string key;
    for (const char c : name)
        if (c != '-' && c != '_' && c != ' ')
            key.push_back(char(Lower(static_cast<unsigned char>(c))));
    static const std::pair<const char*, ZEBTextCharset> kNames[] = {
        {"utf8", ZEBTextCharset::utf8},          {"unicode", ZEBTextCharset::utf8},
        {"1252", ZEBTextCharset::windows},       {"cp1252", ZEBTextCharset::windows},
        {"windows1252", ZEBTextCharset::windows}, {"xcp1252", ZEBTextCharset::windows},
        {"iso88591", ZEBTextCharset::windows},   {"88591", ZEBTextCharset::windows},
        {"latin1", ZEBTextCharset::windows},     {"l1", ZEBTextCharset::windows},
        {"cp819", ZEBTextCharset::windows},      {"usascii", ZEBTextCharset::windows},
        {"ascii", ZEBTextCharset::windows},      {"iso885915", ZEBTextCharset::latin9},
        {"885915", ZEBTextCharset::latin9},      {"latin9", ZEBTextCharset::latin9},
        {"macintosh", ZEBTextCharset::macRoman}, {"macroman", ZEBTextCharset::macRoman},
        {"xmacroman", ZEBTextCharset::macRoman},
    };
    for (const auto& [text, charset] : kNames)
        if (key == text)
            return charset;
    return ZEBTextCharset::unnamed;
}

// The encoding an XML declaration at the start gives: its encoding attribute, UTF-8
// without one; unnamed for an attribute this reader does not know.
bool XMLDeclaration(std::string_view text, ZEBTextCharset& out)
{
    if (!BeginsLoosely(text, 0, "<?xml") || text.size() < 6 || !IsSpace(static_cast<unsigned char>(text[5])))
        return false;
    const size_t end = text.find("?>");
    const std::string_view declaration = text.substr(0, end);
    out = ZEBTextCharset::utf8;
    size_t at = 5;
    while ((at = declaration.find("encoding", at)) != std::string_view::npos) {
        size_t i = at + 8;
        at = i;
        while (i < declaration.size() && IsSpace(static_cast<unsigned char>(declaration[i])))
            ++i;
        if (i >= declaration.size() || declaration[i] != '=')
            continue;
        ++i;
        while (i < declaration.size() && IsSpace(static_cast<unsigned char>(declaration[i])))
            ++i;
        if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\''))
            continue;
        const size_t close = declaration.find(declaration[i], i + 1);
        if (close == std::string_view::npos)
            break;
        out = CharsetNamed(declaration.substr(i + 1, close - i - 1));
        return true;
    }
    return true;
}

// The encoding of an OFX 1 header ("OFXHEADER:100" and its lines up to the first
// tag): ENCODING:UTF-8 (or UNICODE), else the CHARSET (NONE names none).
bool OFXHeader(std::string_view text, ZEBTextCharset& out)
{
    if (!BeginsLoosely(text, 0, "OFXHEADER"))
        return false;
    std::string_view encoding, charset;
    size_t at = 0;
    while (at < text.size() && text[at] != '<') {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string_view key = line.substr(0, colon), value = line.substr(colon + 1);
        while (!value.empty() && IsSpace(static_cast<unsigned char>(value.front())))
            value.remove_prefix(1);
        while (!value.empty() && IsSpace(static_cast<unsigned char>(value.back())))
            value.remove_suffix(1);
        // Some banks indent the header's lines.
        while (!key.empty() && IsSpace(static_cast<unsigned char>(key.front())))
            key.remove_prefix(1);
        while (!key.empty() && IsSpace(static_cast<unsigned char>(key.back())))
            key.remove_suffix(1);
        if (key.size() == 8 && BeginsLoosely(key, 0, "ENCODING"))
            encoding = value;
        else if (key.size() == 7 && BeginsLoosely(key, 0, "CHARSET"))
            charset = value;
    }
    out = CharsetNamed(encoding) == ZEBTextCharset::utf8 ? ZEBTextCharset::utf8 : CharsetNamed(charset);
    return true;
}

// Mac Roman into Windows-1252, a character without Mac Roman form as its nearest.
void PutCodePoint(std::string& out, char32_t u)
{
    int mac = CPUnicodeToNearestMacRoman(u);
    if (mac < 0)
        return;
    out.push_back(char(CPMacToWinChar(UInt8(mac))));
}

std::string FromUTF8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    const auto* b = reinterpret_cast<const UInt8*>(bytes.data());
    int last = -1;   // the Mac Roman character put last, when it is a letter an accent may join
    for (size_t i = 0; i < bytes.size();) {
        if (b[i] < 0x80) {
            out.push_back(char(b[i]));
            last = b[i];
            ++i;
            continue;
        }
        char32_t u = 0;
        const int n = CPUTF8SequenceLength(b + i, bytes.size() - i, &u);
        if (n <= 1) {
            UInt8 count = 0;
            const int mac = CPUTF8ToMacChar(b + i, UInt32(std::min<size_t>(bytes.size() - i, 8)), count);
            if (count > 1) {
                // A damaged sequence some producers write for the euro sign or the bullet.
                if (mac >= 0)
                    out.push_back(char(CPMacToWinChar(UInt8(mac))));
                last = -1;
                i += count;
                continue;
            }
            out.push_back(char(b[i]));   // no UTF-8: the Windows byte it is
            last = -1;
            ++i;
            continue;
        }
        i += size_t(n);
        if (u >= 0x0300 && u <= 0x036F && last >= 0) {
            const int composed = CPComposeMacRoman(UInt8(last), u);
            if (composed >= 0) {
                out.back() = char(CPMacToWinChar(UInt8(composed)));
                last = -1;
                continue;
            }
        }
        const int mac = CPUnicodeToNearestMacRoman(u);
        if (mac < 0)
            continue;
        out.push_back(char(CPMacToWinChar(UInt8(mac))));
        last = mac;
    }
    return out;
}

std::string FromUTF16(std::string_view bytes, bool littleEndian)
{
    std::string out;
    out.reserve(bytes.size() / 2);
    const auto* b = reinterpret_cast<const UInt8*>(bytes.data());
    auto unit = [&](size_t i) {
        return littleEndian ? char32_t(b[i] | (b[i + 1] << 8)) : char32_t((b[i] << 8) | b[i + 1]);
    };
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF)
            u = 0xFFFD;
        PutCodePoint(out, u);
    }
    return out;
}

std::string FromLatin9(std::string_view bytes)
{
    std::string out(bytes);
    for (char& c : out) {
        char32_t u = 0;
        switch (static_cast<UInt8>(c)) {
        case 0xA4: u = 0x20AC; break;
        case 0xA6: u = 0x0160; break;
        case 0xA8: u = 0x0161; break;
        case 0xB4: u = 0x017D; break;
        case 0xB8: u = 0x017E; break;
        case 0xBC: u = 0x0152; break;
        case 0xBD: u = 0x0153; break;
        case 0xBE: u = 0x0178; break;
        default: continue;
        }
        c = char(CPMacToWinChar(UInt8(CPUnicodeToNearestMacRoman(u))));
    }
    return out;
}

// Whether every byte beyond ASCII stands in a whole UTF-8 sequence, and one at least
// does: a single-byte text would hold such runs by chance alone ("Ã©" for "é").
bool IsWholeUTF8(std::string_view bytes)
{
    const auto* b = reinterpret_cast<const UInt8*>(bytes.data());
    bool multi = false;
    for (size_t i = 0; i < bytes.size();) {
        if (b[i] < 0x80) {
            ++i;
            continue;
        }
        const int n = CPUTF8SequenceLength(b + i, bytes.size() - i, nullptr);
        if (n <= 1)
            return false;
        multi = true;
        i += size_t(n);
    }
    return multi;
}

// A character lost before the file was written (U+FFFD in UTF-8 among single-byte
// text) as one mark, as the UTF-8 reading gives it.
std::string WithLostCharactersMarked(std::string_view bytes)
{
    static constexpr std::string_view kLost = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    for (size_t at = 0;;) {
        const size_t found = bytes.find(kLost, at);
        out.append(bytes.substr(at, found == std::string_view::npos ? std::string_view::npos : found - at));
        if (found == std::string_view::npos)
            return out;
        out.push_back('?');
        at = found + kLost.size();
    }
}

} // namespace

ZEBTextCharset ZEBDeclaredCharset(std::string_view bytes, size_t& markLength)
{
    markLength = 0;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        markLength = 3;
        return ZEBTextCharset::utf8;
    }
    if (bytes.starts_with("\xFF\xFE")) {
        markLength = 2;
        return ZEBTextCharset::utf16LE;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        markLength = 2;
        return ZEBTextCharset::utf16BE;
    }
    std::string_view head = bytes.substr(0, kDeclarationReach);
    while (!head.empty() && IsSpace(static_cast<unsigned char>(head.front())))
        head.remove_prefix(1);
    ZEBTextCharset charset = ZEBTextCharset::unnamed;
    if (XMLDeclaration(head, charset) || OFXHeader(head, charset))
        return charset;
    return ZEBTextCharset::unnamed;
}

std::string ZEBTextInWindows(std::string_view bytes, ZEBTextCharset charset)
{
    switch (charset) {
    case ZEBTextCharset::utf8: return FromUTF8(bytes);
    case ZEBTextCharset::utf16LE: return FromUTF16(bytes, true);
    case ZEBTextCharset::utf16BE: return FromUTF16(bytes, false);
    case ZEBTextCharset::latin9: return FromLatin9(bytes);
    case ZEBTextCharset::macRoman: {
        std::string out(bytes);
        for (char& c : out)
            c = char(CPMacToWinChar(static_cast<UInt8>(c)));
        return out;
    }
    case ZEBTextCharset::windows:
    case ZEBTextCharset::unnamed: break;
    }
    return std::string(bytes);
}

ZEBDecodedText ZEBDecodeStatementText(std::string_view bytes)
{
    ZEBDecodedText out;
    size_t mark = 0;
    const ZEBTextCharset charset = ZEBDeclaredCharset(bytes, mark);
    out.named = charset != ZEBTextCharset::unnamed;
    const std::string_view text = bytes.substr(mark);
    // A bank's UTF-8 under a single-byte name reads as the UTF-8 it is.
    if ((charset == ZEBTextCharset::windows || charset == ZEBTextCharset::latin9) && IsWholeUTF8(text)) {
        out.changed = true;
        out.bytes = ZEBTextInWindows(text, ZEBTextCharset::utf8);
        return out;
    }
    if (charset == ZEBTextCharset::windows && text.find("\xEF\xBF\xBD") != std::string_view::npos) {
        out.changed = true;
        out.bytes = WithLostCharactersMarked(text);
        return out;
    }
    if (charset == ZEBTextCharset::windows || charset == ZEBTextCharset::unnamed) {
        if (mark == 0)
            return out;
        out.changed = true;
        out.bytes = std::string(text);
        return out;
    }
    // Text without a byte beyond ASCII reads the same in every encoding but UTF-16.
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<UInt8>(c) < 0x80; });
    if (ascii && charset != ZEBTextCharset::utf16LE && charset != ZEBTextCharset::utf16BE) {
        if (mark == 0)
            return out;
        out.changed = true;
        out.bytes = std::string(text);
        return out;
    }
    out.changed = true;
    out.bytes = ZEBTextInWindows(text, charset);
    return out;
}
