// CPFileReferenceData: the bytes of a link to an outside file, stored as an 'alis'
// record (version 1 links) or an 'FSPC' record (version 2). It records the absolute path
// and, when the file is under the document's folder, the path relative to it, so the
// link survives both moving the document alone and moving the whole folder.
//
// Byte layout (numbers big-endian whatever the store's format; texts UTF-8, no
// terminator):
//
//   offset  size  field
//   0       4     marker 'ZFRF'
//   4       2     format version: 1
//   6       1     form: 1 relative to the base folder, 2 absolute
//   7       1     reserved, 0
//   8       2     n1, then n1 bytes: the base folder's path when written (form 1; else 0)
//   ..      2     n2, then n2 bytes: the path relative to the base folder, no leading
//                 '/' (form 1; else 0)
//   ..      2     n3, then n3 bytes: the file's absolute path
//
// Reading rejects a wrong marker, a newer version, short data, a path longer than
// kMaxPathBytes or containing a NUL; trailing bytes are ignored. Paths are normalised
// (no ".", "..", "//") both ways, and a relative path that is absolute or escapes its
// base after that is ignored in favour of the absolute one.
//
// Resolution only checks where the file is; opening, reading, copying or sending it is
// always the user's own action, never done here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/files/CPFileSpec.h"

struct CPFileReferenceData {
    static constexpr OSType kMarker = 'ZFRF';
    static constexpr UInt16 kFormatVersion = 1;
    static constexpr size_t kMaxPathBytes = 4096;

    enum Form : UInt8 { kRelative = 1, kAbsolute = 2 };

    Form form = kAbsolute;
    std::string basePath;       // UTF-8; form kRelative only
    std::string relativePath;   // UTF-8; form kRelative only
    std::string absolutePath;   // UTF-8; always

    // The reference of an absolute file path seen from a base folder ("" for none).
    static CPFileReferenceData Make(std::string_view baseFolder, std::string_view filePath);
    // The same from specifications: base (a document file, whose folder is taken, or a
    // folder; nullptr or empty for none) and file.
    static CPFileReferenceData Make(const CPFileSpec* base, const CPFileSpec& file);

    std::string Encode() const;
    // False (out unchanged) for bytes that are not a reference this reader knows.
    static bool Decode(const void* bytes, size_t size, CPFileReferenceData& out);

    // The paths to look at, in order: the relative path under the current base folder
    // (when both are usable), then the absolute path. Paths are normalised.
    std::vector<std::string> Candidates(std::string_view currentBaseFolder) const;
    // The first candidate that is an existing file, into out (a spec). False when none is.
    // outFormerPlace (when given): the file named under the current base is missing and
    // the one found is at its former absolute place.
    bool Find(const CPFileSpec* currentBase, CPFileSpec& out, bool* outFormerPlace = nullptr) const;

    bool operator==(const CPFileReferenceData&) const = default;
};

// Lexical normalisation of an absolute path: "." and empty components dropped, ".."
// takes back the previous component (and stays at "/" at the top), no trailing '/'.
// A relative path is normalised the same way and may keep leading "..".
std::string CPNormalizePath(std::string_view path);
// True when path lies strictly inside folder (both normalised absolute paths); rest
// receives the path below folder, without a leading '/'.
bool CPPathIsInside(std::string_view folder, std::string_view path, std::string& rest);
// The base folder of a reference: the enclosing folder of an existing file, else the
// file spec itself; "" for nullptr or an empty file spec.
std::string CPFileReferenceBaseFolder(const CPFileSpec* base);
