#include "core/CPPlatformBridges.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstring>

#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "core/text/CPDataEncoding.h"
#include "core/text/CPMacRoman.h"

namespace {

constexpr const char* kBase64Alphabet = kCPBase64Alphabet;

int Base64Value(unsigned char c) { return CPBase64Value(c); }

std::optional<std::string> Decode(std::string_view bytes, CPStringEncoding encoding)
{
    std::string out;
    switch (encoding) {
    case kCPMacOSRomanStringEncoding:
        return CPMacRomanToUTF8(bytes);
    case kCPASCIIStringEncoding:
        for (unsigned char c : bytes)
            if (c > 0x7F)
                return std::nullopt;
        return std::string(bytes);
    case kCPISOLatin1StringEncoding:
        for (unsigned char c : bytes)
            CPAppendUTF8(out, c);
        return out;
    case kCPUTF8StringEncoding: {
        size_t pos = 0;
        char32_t u;
        while (pos < bytes.size())
            if (!CPDecodeUTF8(bytes, pos, u))
                return std::nullopt;
        return std::string(bytes);
    }
    }
    return std::nullopt;
}

// UTF-8 text in an encoding, '?' for what the encoding cannot hold.
std::optional<std::string> EncodeLossy(std::string_view utf8, CPStringEncoding encoding)
{
    std::string out;
    size_t pos = 0;
    char32_t u;
    while (pos < utf8.size()) {
        const size_t start = pos;
        if (!CPDecodeUTF8(utf8, pos, u))
            return std::nullopt;
        switch (encoding) {
        case kCPUTF8StringEncoding: out.append(utf8.substr(start, pos - start)); break;
        case kCPMacOSRomanStringEncoding: {
            const int c = CPUnicodeToMacRoman(u);
            out += c < 0 ? '?' : char(c);
            break;
        }
        case kCPASCIIStringEncoding: out += u < 0x80 ? char(u) : '?'; break;
        case kCPISOLatin1StringEncoding: out += u < 0x100 ? char(u) : '?'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

char* CopyCString(const std::string& s, char* out)
{
    const size_t n = std::min<size_t>(s.size(), 254);
    std::memcpy(out, s.data(), n);
    out[n] = 0;
    return out;
}

std::string HandleBytes(Handle h)
{
    if (!h)
        return {};
    CPHandleLock lock(h);
    return std::string(*h, GetHandleSize(h));
}

} // namespace

// ---- Strings --------------------------------------------------------------------------

std::optional<std::string> StringWithPStringEncoding(ConstStr255Param s, CPStringEncoding encoding)
{
    if (!s)
        return std::nullopt;
    return Decode(std::string_view(reinterpret_cast<const char*>(s + 1), s[0]), encoding);
}

std::optional<std::string> StringWithPtrSizeEncoding(const void* bytes, UInt32 size, CPStringEncoding encoding)
{
    if (!bytes && size > 0)
        return std::nullopt;
    return Decode(std::string_view(static_cast<const char*>(bytes), size), encoding);
}

std::optional<std::string> StringWithHandleEncoding(Handle h, CPStringEncoding encoding)
{
    if (!h)
        return std::nullopt;
    return Decode(HandleBytes(h), encoding);
}

std::string StringWithFourCharCode(OSType code)
{
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8)
        CPAppendUTF8(out, CPMacRomanToUnicode(UInt8(code >> shift)));
    return out;
}

char* StringToCString(std::string_view utf8, char* out)
{
    std::string mac;
    if (!CPUTF8ToMacRoman(utf8, mac))
        mac.clear();
    return CopyCString(mac, out);
}

char* StringToUTF8String(std::string_view utf8, char* out)
{
    std::string s(utf8);
    if (!Decode(s, kCPUTF8StringEncoding))
        s.clear();
    // Never cut inside a character.
    size_t n = std::min<size_t>(s.size(), 254);
    while (n > 0 && n < s.size() && (UInt8(s[n]) & 0xC0) == 0x80)
        --n;
    return CopyCString(s.substr(0, n), out);
}

Handle StringToHandleWithEncoding(std::string_view utf8, CPStringEncoding encoding)
{
    const std::optional<std::string> bytes = EncodeLossy(utf8, encoding);
    if (!bytes)
        return nullptr;
    return CPNewHandleFromBytes(bytes->data(), UInt32(bytes->size()));
}

Handle StringToHandle(std::string_view utf8) { return StringToHandleWithEncoding(utf8, kCPMacOSRomanStringEncoding); }

std::string StringWithDate(const CPDate* date)
{
    if (!date)
        return {};
    return CPDateToString(*date).ToUTF8();
}

// ---- Base64 ---------------------------------------------------------------------------

std::optional<CPData> DecodeBase64ToDataWithNewlines(std::string_view text, bool ignoreUnknown)
{
    CPData out;
    UInt32 bits = 0;
    int count = 0;  // sextets in the current group
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const unsigned char c = UInt8(text[i]);
        if (c == '=')
            break;
        const int v = Base64Value(c);
        if (v < 0) {
            if (ignoreUnknown)
                continue;
            return std::nullopt;
        }
        bits = (bits << 6) | UInt32(v);
        if (++count == 4) {
            out.push_back(UInt8(bits >> 16));
            out.push_back(UInt8(bits >> 8));
            out.push_back(UInt8(bits));
            bits = 0;
            count = 0;
        }
    }
    // Only padding (and, when ignored, unknown characters) may follow the first '='.
    for (; i < text.size(); ++i)
        if (text[i] != '=' && (!ignoreUnknown || Base64Value(UInt8(text[i])) >= 0))
            return std::nullopt;
    switch (count) {
    case 0: break;
    case 1:
        if (!ignoreUnknown)
            return std::nullopt;
        break;
    case 2: out.push_back(UInt8(bits >> 4)); break;
    case 3:
        out.push_back(UInt8(bits >> 10));
        out.push_back(UInt8(bits >> 2));
        break;
    }
    return out;
}

std::optional<CPData> DecodeBase64ToData(std::string_view text) { return DecodeBase64ToDataWithNewlines(text, true); }

std::string EncodeBase64ToStringWithNewlines(const CPData& data, bool newlines)
{
    std::string plain;
    plain.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3) {
        const size_t n = std::min<size_t>(3, data.size() - i);
        UInt32 bits = UInt32(data[i]) << 16;
        if (n > 1)
            bits |= UInt32(data[i + 1]) << 8;
        if (n > 2)
            bits |= data[i + 2];
        plain += kBase64Alphabet[(bits >> 18) & 63];
        plain += kBase64Alphabet[(bits >> 12) & 63];
        plain += n > 1 ? kBase64Alphabet[(bits >> 6) & 63] : '=';
        plain += n > 2 ? kBase64Alphabet[bits & 63] : '=';
    }
    if (!newlines)
        return plain;
    std::string out;
    for (size_t i = 0; i < plain.size(); i += 64) {
        if (i > 0)
            out += "\r\n";
        out.append(plain, i, 64);
    }
    return out;
}

std::string EncodeBase64ToString(const CPData& data) { return EncodeBase64ToStringWithNewlines(data, true); }

// ---- Data -----------------------------------------------------------------------------

CPData DataWithHandle(Handle h)
{
    const std::string bytes = HandleBytes(h);
    return CPData(bytes.begin(), bytes.end());
}

Handle DataToHandle(const CPData& data) { return CPNewHandleFromBytes(data.data(), UInt32(data.size())); }

CPData DataWithPtrAndSize(const void* bytes, UInt32 size)
{
    if (!bytes)
        return {};
    const UInt8* p = static_cast<const UInt8*>(bytes);
    return CPData(p, p + size);
}

UInt32 DataToPtrMaxSize(const CPData& data, void* buffer, UInt32 maxSize)
{
    const UInt32 n = std::min<UInt32>(maxSize, UInt32(data.size()));
    if (n > 0)
        std::memcpy(buffer, data.data(), n);
    return n;
}

bool HasPrefixBytesLength(const CPData& data, const void* bytes, UInt32 length)
{
    if (!bytes || length == 0 || data.size() < length)
        return false;
    return std::memcmp(data.data(), bytes, length) == 0;
}

bool HasSuffixBytesLength(const CPData& data, const void* bytes, UInt32 length)
{
    if (!bytes || length == 0 || data.size() < length)
        return false;
    return std::memcmp(data.data() + data.size() - length, bytes, length) == 0;
}

// ---- Colours --------------------------------------------------------------------------

CPPlatformColor ColorWithColor(const RGBColor& color) { return ColorWithColorAndAlpha(color, 1.0); }

CPPlatformColor ColorWithColorAndAlpha(const RGBColor& color, double alpha)
{
    return {color.red / 65536.0, color.green / 65536.0, color.blue / 65536.0, alpha};
}

void ColorToColor(const CPPlatformColor& color, RGBColor& out)
{
    const auto component = [](double v) {
        const double scaled = v * 65536.0;
        if (!(scaled > 0))
            return UInt16(0);
        return scaled >= 65535.0 ? UInt16(65535) : UInt16(scaled);
    };
    out.red = component(color.red);
    out.green = component(color.green);
    out.blue = component(color.blue);
}

// ---- Fonts ----------------------------------------------------------------------------

UInt16 FontIDWithName(std::string_view utf8Name)
{
    if (utf8Name == "System")
        return kCPSystemFontID;
    if (utf8Name == "Arial")
        return kCPArialFontID;
    if (utf8Name == "Geneva")
        return kCPGenevaFontID;
    Str255 mac;
    StringToPString(utf8Name, mac);
    const UInt32 n = mac[0];
    UInt32 s1 = 0, s2 = 0, b0 = 0, b1 = 0, b2 = 0;
    for (UInt32 i = 1; i <= n; ++i) {
        const UInt8 c = mac[i];
        UInt32 v = c;
        if (c >= 'a' && c <= 'z')
            v = c - 'a';
        else if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        (i % 2 ? s1 : s2) += v;
        b0 += v & 1;
        b1 += (v >> 1) & 1;
        b2 += (v >> 2) & 1;
    }
    const UInt32 low = ((s1 % 256) + 16 * (s2 % 256)) % 256;
    const UInt32 high = (b0 % 2) * 0x80 + (b1 % 2) * 0x40 + (b2 % 2) * 0x20 + n % 32;
    return UInt16(high * 256 + low);
}

// ---- Pasteboard -----------------------------------------------------------------------

std::string CPPasteboardTypeName(OSType type)
{
    if (type == 'TEXT')
        return kCPPasteboardTextType;
    return PString::FromRawBytes(type).ToUTF8();
}

void CPPutScrap(OSType type, const void* bytes, UInt32 size)
{
    const std::string_view mac(static_cast<const char*>(bytes), bytes ? size : 0);
    CPGetServices().PasteboardPut(CPPasteboardTypeName(type), CPMacRomanToUTF8(mac));
}

void CPPutScrapHandle(OSType type, Handle h)
{
    const std::string bytes = HandleBytes(h);
    CPPutScrap(type, bytes.data(), UInt32(bytes.size()));
}

void CPPutScrapText(const CPHandleStream& stream) { CPPutScrapHandle('TEXT', stream.GetHandle()); }

bool CPScrapHasType(OSType type) { return CPGetServices().PasteboardHasType(CPPasteboardTypeName(type)); }

bool CPGetScrap(OSType type, Handle* out)
{
    std::string data;
    if (!out || !CPGetServices().PasteboardGet(CPPasteboardTypeName(type), data))
        return false;
    if (type == 'TEXT') {
        // Invalid UTF-8 is taken byte by byte as Latin-1 rather than lost.
        std::optional<std::string> mac = EncodeLossy(data, kCPMacOSRomanStringEncoding);
        if (!mac)
            mac = EncodeLossy(*Decode(data, kCPISOLatin1StringEncoding), kCPMacOSRomanStringEncoding);
        data = *mac;
    }
    if (*out) {
        CPSetHandleSize(*out, UInt32(data.size()));
        if (!data.empty())
            std::memcpy(**out, data.data(), data.size());
    } else {
        *out = CPNewHandleFromBytes(data.data(), UInt32(data.size()));
    }
    return true;
}

// ---- Process, system and sound --------------------------------------------------------

bool CPIsFrontProcess() { return CPGetServices().IsFrontProcess(); }

void CPActivateApplication() { CPGetServices().ActivateApplication(); }

bool CPGetBundleIdentifier(StringPtr out)
{
    const std::string id = CPGetServices().BundleIdentifier();
    if (id.empty())
        return false;
    StringToPString(id, out);
    return true;
}

StringPtr CPGetBundleVersion(StringPtr version, StringPtr major, StringPtr minor, StringPtr build)
{
    const std::string text = CPGetServices().BundleVersion();
    if (version)
        StringToPString(text, version);
    const size_t dot = text.find('.');
    if (major)
        StringToPString(text.substr(0, dot), major);
    if (dot == std::string::npos)
        return version;
    const std::string rest = text.substr(dot + 1);
    if (minor) {
        size_t end = rest.find('.');
        if (end == std::string::npos)
            end = rest.find('a');
        if (end == std::string::npos)
            end = rest.find('b');
        StringToPString(rest.substr(0, end), minor);
    }
    if (build) {
        const size_t next = rest.find('.');
        StringToPString(next == std::string::npos ? std::string() : rest.substr(next + 1), build);
    }
    return version;
}

UInt32 CPSystemVersionOfRelease(std::string_view release)
{
    UInt32 parts[3] = {0, 0, 0};
    size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t start = pos;
        while (pos < release.size() && release[pos] >= '0' && release[pos] <= '9' && parts[i] < 100000)
            parts[i] = parts[i] * 10 + UInt32(release[pos++] - '0');
        if (pos == start || pos >= release.size() || release[pos] != '.')
            break;
        ++pos;
    }
    return CPMakeSystemVersion(parts[0], std::min<UInt32>(parts[1], 255), std::min<UInt32>(parts[2], 255));
}

UInt32 CPGetSystemVersion() { return kCPCurrentSystemVersion; }

std::string CPGetKernelRelease()
{
    utsname info{};
    if (uname(&info) != 0)
        return {};
    return info.release;
}

bool CPPlaySoundFile(const std::string& path) { return CPGetServices().PlaySoundFile(path); }
