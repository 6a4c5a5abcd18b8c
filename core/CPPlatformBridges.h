// Converters between our types (Mac Roman Pascal strings, handles, CPDate, 16-bit
// colours, font numbers) and the host's (UTF-8, byte buffers, time points, float
// colours). Names follow the selector they replace, e.g. StringWithPStringEncoding.
// Pasteboard, sound and application identity go through CPServices instead; the string
// and date pairs used everywhere sit in PString.h and CPDate.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CPDate.h"
#include "core/CPServices.h"

class CPHandleStream;

// Text encodings, numbered as the platform numbers them.
enum CPStringEncoding : UInt32 {
    kCPASCIIStringEncoding = 1,
    kCPUTF8StringEncoding = 4,
    kCPISOLatin1StringEncoding = 5,
    kCPMacOSRomanStringEncoding = 30,
};

// The platform's data object: a byte buffer.
using CPData = std::vector<UInt8>;

// ---- Strings (results are UTF-8) --------------------------------------------------------

// Bytes read in an encoding; nullopt when they are not valid in it (or the encoding is
// unknown). A null string or pointer gives nullopt.
std::optional<std::string> StringWithPStringEncoding(ConstStr255Param s, CPStringEncoding encoding);
std::optional<std::string> StringWithPtrSizeEncoding(const void* bytes, UInt32 size, CPStringEncoding encoding);
// The whole handle, locked while it is read.
std::optional<std::string> StringWithHandleEncoding(Handle h, CPStringEncoding encoding);
// 'TEXT' gives "TEXT": the code's bytes from the most significant down, each a character.
std::string StringWithFourCharCode(OSType code);
// Zero-terminated copies of at most 254 bytes (cut when longer) in Mac Roman / UTF-8 into a
// buffer of 255 bytes; an empty copy when the text cannot be converted. Return out.
char* StringToCString(std::string_view utf8, char* out);
char* StringToUTF8String(std::string_view utf8, char* out);
// A new handle with the text in an encoding; characters it cannot hold become '?'.
// Null when the text is not valid UTF-8 or the encoding is unknown.
Handle StringToHandleWithEncoding(std::string_view utf8, CPStringEncoding encoding);
Handle StringToHandle(std::string_view utf8);  // Mac Roman
// The date's text as CPDateToString gives it; "" for a null pointer.
std::string StringWithDate(const CPDate* date);

// Base64 (RFC 4648 alphabet). With ignoreUnknown, characters outside the alphabet (line
// breaks) are skipped; without, they make the text invalid (nullopt).
std::optional<CPData> DecodeBase64ToDataWithNewlines(std::string_view text, bool ignoreUnknown);
std::optional<CPData> DecodeBase64ToData(std::string_view text);  // ignoring unknown characters
// '=' padded; with newlines, lines of 64 characters separated by CR LF.
std::string EncodeBase64ToStringWithNewlines(const CPData& data, bool newlines);
std::string EncodeBase64ToString(const CPData& data);  // with newlines

// ---- Data ----------------------------------------------------------------------------

CPData DataWithHandle(Handle h);              // a copy; empty for a null handle
Handle DataToHandle(const CPData& data);      // a new handle (throws when memory is short)
CPData DataWithPtrAndSize(const void* bytes, UInt32 size);
// Copies at most maxSize bytes; returns how many.
UInt32 DataToPtrMaxSize(const CPData& data, void* buffer, UInt32 maxSize);
// False for a null pointer, a length of 0 or data shorter than the bytes.
bool HasPrefixBytesLength(const CPData& data, const void* bytes, UInt32 length);
bool HasSuffixBytesLength(const CPData& data, const void* bytes, UInt32 length);

// ---- Colours -------------------------------------------------------------------------

struct CPPlatformColor {
    double red = 0, green = 0, blue = 0, alpha = 1;
};

CPPlatformColor ColorWithColor(const RGBColor& color);  // each component / 65536, alpha 1
CPPlatformColor ColorWithColorAndAlpha(const RGBColor& color, double alpha);
// Each component x 65536, truncated and kept within 0 to 65535.
void ColorToColor(const CPPlatformColor& color, RGBColor& out);

// ---- Fonts ---------------------------------------------------------------------------

constexpr UInt16 kCPSystemFontID = 0;
constexpr UInt16 kCPGenevaFontID = 3;
constexpr UInt16 kCPArialFontID = 5;

// The font id of a family name: 0 "System", 3 "Geneva", 5 "Arial", any other name the
// hash of its Mac Roman characters. Documents store these ids.
UInt16 FontIDWithName(std::string_view utf8Name);

// ---- Pasteboard ----------------------------------------------------------------------

// The platform type name of a code: 'TEXT' is plain text; any other code is named by its
// four bytes in memory order.
std::string CPPasteboardTypeName(OSType type);
// Empties the pasteboard and puts the Mac Roman bytes as text of the type.
void CPPutScrap(OSType type, const void* bytes, UInt32 size);
void CPPutScrapHandle(OSType type, Handle h);  // empty text for a null handle
// The whole content of the stream's handle as 'TEXT'.
void CPPutScrapText(const CPHandleStream& stream);
bool CPScrapHasType(OSType type);
// False when the pasteboard holds nothing of the type. 'TEXT' comes back in Mac Roman
// (characters it has not become '?'), any other type as its bytes. A handle already in
// *out is refilled, otherwise a new one is made.
bool CPGetScrap(OSType type, Handle* out);

// ---- Process, system and sound -------------------------------------------------------

bool CPIsFrontProcess();
void CPActivateApplication();
// False (out untouched) when the application has no identifier.
bool CPGetBundleIdentifier(StringPtr out);
// The version text ("5.2.3"); when given, major is the text up to the first '.', minor of
// the rest up to the next '.', 'a' or 'b', and build what follows the next '.' (or empty).
StringPtr CPGetBundleVersion(StringPtr version, StringPtr major = nullptr, StringPtr minor = nullptr,
                             StringPtr build = nullptr);
// (major + 6) x 65536 + minor x 256 + patch, so versions compare as numbers.
constexpr UInt32 CPMakeSystemVersion(UInt32 major, UInt32 minor, UInt32 patch)
{
    return (major + 6) * 65536 + minor * 256 + patch;
}
// The system version every version test compares against. Those tests tell the
// generations of the desktop system the program was first made for (10.x, then 11 and
// later); on Linux the program runs on a current desktop, whatever its kernel, so it
// answers the current generation, from here alone. The kernel's own release is
// CPGetKernelRelease, for diagnostics.
constexpr UInt32 kCPCurrentSystemVersion = CPMakeSystemVersion(14, 0, 0);
// kCPCurrentSystemVersion.
UInt32 CPGetSystemVersion();
// The kernel's release text ("6.1.0-18-amd64"); empty when it cannot be read.
std::string CPGetKernelRelease();
// The version in that form of a release text such as "6.1.0-18-amd64".
UInt32 CPSystemVersionOfRelease(std::string_view release);
bool CPPlaySoundFile(const std::string& path);
