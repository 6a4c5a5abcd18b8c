// The string-literal converter: moves the string literals of one source file into a
// numbered string list. The source is rewritten so that each literal becomes the pair
// "k<B>StrList, k<B><n>ID)", and two files are written beside it: the constants header
// <B>.r.h and the 'STR#' resource description <B>.r, where <B> is the source's name
// without its ".cpp". The original source is kept as "<name> (old)".
#pragma once

#include <string>
#include <string_view>

#include "core/files/CPFileSpec.h"

inline constexpr const char* kSourceFileExtension = ".cpp";
inline constexpr const char* kHeaderFileExtension = ".h";
inline constexpr const char* kResourceFileExtension = ".r";
inline constexpr const char* kResourceTypesSource = "Types.r";
inline constexpr const char* kOldSourceSuffix = " (old)";
inline constexpr size_t kOldSourceNameMax = 31;   // characters
inline constexpr size_t kLiteralTextMax = 255;    // bytes kept of one literal

// What the conversion of one source gives, in memory.
struct StringLiteralConversion {
    std::string source;      // the new source
    std::string constants;   // <B>.r.h
    std::string resources;   // <B>.r
    int literals = 0;
};

// Converts the bytes of a source whose base name is baseName. Lines of the source end at
// CR or LF; a line whose first character is '#' is copied untouched. A quote ends a
// literal unless a backslash escapes it ("\\" is one escaped backslash); a leading "\p"
// is dropped; a literal still open at the end is dropped. Lines written by the converter
// end with a single CR; the source keeps its own line ends.
StringLiteralConversion ConvertStringLiterals(std::string_view source, std::string_view baseName);

// The base name of a source file name ("Messages.cpp" gives "Messages"); false when the
// name does not end with the source extension or has nothing before it.
bool GetSourceBaseName(std::string_view fileName, std::string& baseName);
// The name the original source is kept under: name + " (old)" within 31 characters,
// the name shortened (on a whole UTF-8 character) so that the suffix stays whole.
std::string OldSourceName(std::string_view fileName);

// Converts the source file at utf8Path (UTF-8). Refuses, with a CPException and without
// touching anything, a path that is not a regular file (links included), a name without
// the source extension, and an existing "(old)" file. The three new files are written
// completely to temporary files beside the source first; only then is the original
// linked to its "(old)" name and are the new files renamed into place, so a failure
// leaves no half-written file and always keeps the original's content.
void ConvertStringLiteralFile(const std::string& utf8Path);

// Asks for source files with the open panel ("Source :") and converts each one, until
// the panel is cancelled. A file without the source extension is skipped. Errors of a
// conversion are thrown.
void ConvertStringLists();
