// Our own Resource Manager: resource files in the classic Mac resource-fork format,
// read and written by us, behind calls named and shaped like the Carbon ones.
//
// File format (all numbers big-endian):
//   header   data offset (4), map offset (4), data length (4), map length (4), then
//            reserved and application bytes up to the data (240 bytes in files we write)
//   data     per resource: length (4) and bytes; a resource's data offset (24 bits) is
//            counted from the start of the data area
//   map      a copy of the header (16), next-map handle (4), file reference (2),
//            file attributes (2), type list offset (2), name list offset (2), both from
//            the map's start; type list: type count - 1 (2) and per type: type (4),
//            resource count - 1 (2), reference list offset from the type list (2);
//            reference: id (2), name offset in the name list or -1 (2), attributes (1),
//            data offset (3), handle (4, zero on disk); name list: length byte + chars.
//
// Every resource of an open file is held in a handle owned by the Resource Manager
// until the file closes (or the handle leaves it through RemoveResource or
// DetachResource). Resource data and the map reach the disk together, at UpdateResFile
// or CloseResFile: the whole file is written under a temporary name in its folder and
// renamed over the old one, so a crash never leaves a half-written map. A rewrite that
// keeps the file's size is flushed to a journal beside the file (".<name>.journal", two
// slots written in turn) and then written over the file in place, one flush in all; the
// next opening puts the journal's latest whole slot back when a kill or a power cut left
// it (an opening for reading only reads it), and the journal goes after a rename over
// the file and at the close (the file flushed first).
//
// Differences from the platform's: AddResource refuses an id that the type already has
// (addResFailed) instead of adding a second resource; a file whose map carries
// mapReadOnly, or that was opened for reading only, refuses changes with wrPermErr
// instead of dropping them at the update (the attribute itself can still be set or
// cleared, and is written). Opening a file that is already open gives the same
// reference again; each open needs its own CloseResFile. An open file is followed when
// it is renamed or moved.
//
// Single-threaded, like the rest of the program. ResError() answers for the last call.
#pragma once

#include <string>

#include "core/CPTypes.h"

using ResFileRefNum = SInt16;
using ResAttributes = SInt16;
using ResFileAttributes = SInt16;

constexpr ResFileRefNum kResFileNotOpened = -1;

// Open permissions.
constexpr SInt8 fsCurPerm = 0;
constexpr SInt8 fsRdPerm = 1;
constexpr SInt8 fsWrPerm = 2;
constexpr SInt8 fsRdWrPerm = 3;
constexpr SInt8 fsRdWrShPerm = 4;

// Resource attributes (one byte on disk).
constexpr ResAttributes resSysHeap = 64;
constexpr ResAttributes resPurgeable = 32;
constexpr ResAttributes resLocked = 16;
constexpr ResAttributes resProtected = 8;
constexpr ResAttributes resPreload = 4;
constexpr ResAttributes resChanged = 2;   // in memory only, never written

// Resource file attributes.
constexpr ResFileAttributes mapReadOnly = 128;
constexpr ResFileAttributes mapCompact = 64;
constexpr ResFileAttributes mapChanged = 32;  // in memory only, never written

// Files. Paths are platform (UTF-8) paths.
// Creates a file holding an empty resource map; dupFNErr (-48) when it exists.
OSErr FSCreateResourceFile(const std::string& path);
// Puts an empty resource map into a file: creates it when missing, fills it when empty;
// errFSForkExists when the file already has content (left unchanged).
OSErr FSCreateResourceFork(const std::string& path);
// Opens the resource file (it becomes the current one). fnfErr (-43) for a missing file,
// eofErr (-39) for an empty one, mapReadErr for anything that is not a valid resource
// file: larger than 64 MiB, offsets outside the file, reference lists that overlap,
// references that share data, an id twice in a type. refNum is kResFileNotOpened on
// failure.
OSErr FSOpenResourceFile(const std::string& path, SInt8 permission, ResFileRefNum* refNum);
// Rewrites a damaged resource file with what can still be read of it (see Salvage in
// the source); dropped: the references left out. fBsyErr while the file is open here.
OSErr CPSalvageResourceFile(const std::string& path, UInt32* dropped);
// Writes the file when it changed, then releases its resources (their handles die with
// it). The previously opened file becomes current when this one was.
void CloseResFile(ResFileRefNum refNum);
// Writes resource data and map when the file changed (nothing otherwise). A file that
// would not fit the format or pass 64 MiB is refused (addResFailed), the disk untouched.
void UpdateResFile(ResFileRefNum refNum);
ResFileAttributes GetResFileAttrs(ResFileRefNum refNum);
void SetResFileAttrs(ResFileRefNum refNum, ResFileAttributes attrs);
// Where the open file is now: an open resource file follows its file when that is
// renamed or moved, and refuses to write (fnfErr) once it was deleted. "" for an unknown
// reference.
std::string CPGetResFilePath(ResFileRefNum refNum);

ResFileRefNum CurResFile();            // kResFileNotOpened when none is open
void UseResFile(ResFileRefNum refNum); // resFNotFound for an unknown reference
// UseResFile that leaves ResError() as it was, for helpers that put the previous file back.
void CPRestoreResFile(ResFileRefNum refNum);
OSErr ResError();

// Resources of the current file.
SInt16 Count1Types();
void Get1IndType(ResType* type, SInt16 index);   // 1-based; 0 when out of range
SInt16 Count1Resources(ResType type);
// An id that no resource of the type has in the current file, in 0..32767; successive
// calls move on (so a caller that refuses an answer gets another one).
ResID Unique1ID(ResType type);
Handle Get1Resource(ResType type, ResID id);
// Names match ignoring case, not diacritics.
Handle Get1NamedResource(ResType type, ConstStr255Param name);
Handle Get1IndResource(ResType type, SInt16 index);             // 1-based, map order
// The current file, then the files opened before it.
Handle GetResource(ResType type, ResID id);
Handle GetNamedResource(ResType type, ConstStr255Param name);

// Makes h (a plain handle, not yet a resource) a resource of the current file, last of
// its type. A null or empty name gives no name. The handle now belongs to the file.
// addResFailed when the file would no longer fit the format or the 64 MiB limit.
void AddResource(Handle h, ResType type, ResID id, ConstStr255Param name);
// Takes the resource out of its file's map; the handle becomes the caller's to dispose.
void RemoveResource(Handle h);
// The handle becomes the caller's; the file keeps its own copy of the data.
void DetachResource(Handle h);
// Any of the outputs may be null. A resource without a name gives the empty name.
void GetResInfo(Handle h, ResID* id, ResType* type, StringPtr name);
// New id and name (a null name keeps the name, an empty one removes it).
void SetResInfo(Handle h, ResID id, ConstStr255Param name);
ResAttributes GetResAttrs(Handle h);
void SetResAttrs(Handle h, ResAttributes attrs);
// Marks the resource's data changed (its file will be written).
void ChangedResource(Handle h);
// Accepts a changed resource for the next write of its file (data and map are always
// written together, see above).
void WriteResource(Handle h);
// The file that holds the resource, or kResFileNotOpened.
ResFileRefNum HomeResFile(Handle h);

// Test hook: the next id Unique1ID tries for the current file.
void CPSetUniqueIDCursor(ResID next);
