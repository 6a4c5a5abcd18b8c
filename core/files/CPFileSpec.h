// CPFileSpec: how the program names any file or folder, a 260-byte value that can sit
// inside records: a 32-bit word (always 0 from our builders) and the absolute POSIX path
// as a Mac Roman Pascal string.
//
// Host paths are UTF-8. One that cannot be represented (over 255 characters, or with a
// character outside Mac Roman) is rejected: converters return false or throw bdNamErr,
// and never produce an empty or truncated path.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/CPException.h"
#include "core/text/PString.h"

#pragma pack(push, 2)
struct CPFileSpec {
    UInt32 word = 0;     // takes part in equality
    Str255 path = {};    // full path, Mac Roman, at most 255 characters
};
#pragma pack(pop)

static_assert(sizeof(CPFileSpec) == 260);
static_assert(offsetof(CPFileSpec, word) == 0);
static_assert(offsetof(CPFileSpec, path) == 4);
static_assert(std::is_trivially_copyable_v<CPFileSpec> && std::is_standard_layout_v<CPFileSpec>);

// Thrown (as CPException, code bdNamErr) by the builders that cannot answer false: a
// path that does not fit a CPFileSpec.
// "Ce chemin ne peut pas être utilisé..." in Mac Roman.
PString CPBadPathMessage();
CPException CPBadPathException();

// Same word and same path, case and diacritics included.
bool CPEqualFileSpecs(const CPFileSpec& a, const CPFileSpec& b);
bool CPIsEmptyFileSpec(const CPFileSpec& spec);

// Platform (UTF-8) paths.
std::string StringWithFileSpec(const CPFileSpec& spec);
// False, out untouched, for an empty path or one that does not fit. A relative path is
// taken from the current folder; trailing slashes are dropped.
bool StringToFileSpec(std::string_view utf8Path, CPFileSpec& out);
// The same, throwing CPBadPathException() when it does not fit.
CPFileSpec CPFileSpecFromString(std::string_view utf8Path);

// The last path component of the file spec's path, Mac Roman ("" for an empty path).
std::string_view CPFileSpecLastComponent(const CPFileSpec& spec);

// True when the file name is longer than the extension and ends with "." + extension,
// ignoring case and diacritics.
bool CPFileHasExtensionPString(const CPFileSpec& spec, ConstStr255Param extension);
