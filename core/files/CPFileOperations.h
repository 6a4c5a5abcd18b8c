// Free functions on CPFileSpec: files, folders, the XDG standard folders and zip.
//
// They report with a bool, never show anything and, unless noted, never throw. A
// document travels with its side files (".rsrc" resources, ".alias.rsrc" file links):
// copy, move, rename, replace and delete act on all of them, and listings hide a side
// file unless its document is gone.
#pragma once

#include <functional>
#include <string_view>

#include <string>
#include <vector>

#include "core/collections/CPArray_T.h"
#include "core/CPDate.h"
#include "core/files/CPFileSpec.h"

// Side files of a document.
inline constexpr const char* kCPResourceSideSuffix = ".rsrc";
inline constexpr const char* kCPAliasSideSuffix = ".alias.rsrc";
// The side-file specs of a file (whether they exist or not); false when the path is too
// long for them.
bool CPGetResourceSideFile(const CPFileSpec& file, CPFileSpec& out);
bool CPGetAliasSideFile(const CPFileSpec& file, CPFileSpec& out);

// --- File specs and names -------------------------------------------------------

// The file spec of that POSIX path; false for an empty path.
bool CPPathToFileSpec(ConstStr255Param path, CPFileSpec& out);
// The full path (Mac Roman); false for an empty spec.
bool CPGetFilePath(const CPFileSpec& spec, StringPtr path, bool isFolder);
bool CPGetFilePathString(const CPFileSpec& spec, StringPtr path);
// The last path component; without the extension it is cut before its last '.'.
StringPtr CPGetFileName(const CPFileSpec& spec, StringPtr name, bool withExtension);
// The text after the last '.' of the last component; the whole component without a '.'.
void CPGetFileExtension(const CPFileSpec& spec, StringPtr extension);
bool CPFileHasExtension(const CPFileSpec& spec, ConstStr255Param suffix, bool sensitive);
// The extension of a document of this program (".zebgroupe", ".zebcompte") that name
// ends with, the dot included; "" for any other name.
PString CPDocumentExtension(ConstStr255Param name);
// head followed by tail as one name the file system takes (at most 255 bytes as UTF-8):
// head is cut, on a character, when both do not fit.
PString CPFitFileName(ConstStr255Param head, ConstStr255Param tail);
// Replaces the last component; false (spec unchanged) for an empty spec or a result that
// does not fit.
bool CPSetFileName(CPFileSpec& spec, ConstStr255Param name);
// Appends text to the path; false (spec unchanged) when the result would pass 255
// characters.
bool CPAppendToFileSpec(CPFileSpec& spec, ConstStr255Param text);
// The file spec of name inside folder; answers whether that file exists. Throws
// CPBadPathException() when the folder is empty or the result does not fit.
bool CPMakeFileSpec(const CPFileSpec& folder, ConstStr255Param name, CPFileSpec& out);

// --- Existence and folders ----------------------------------------------------------

bool CPFileExists(const CPFileSpec& spec);      // exists and is not a folder
bool CPFolderExists(const CPFileSpec& spec);
// The file spec of name inside folder; answers whether that folder exists. Throws as
// CPMakeFileSpec.
bool CPGetSubfolder(const CPFileSpec& folder, ConstStr255Param name, CPFileSpec& out);
bool CPGetParentFolder(const CPFileSpec& spec, CPFileSpec& out);
bool CPCreateFolder(const CPFileSpec& spec);    // with missing intermediate folders
bool CPCreateFolderCopy(const CPFileSpec& spec, CPFileSpec& out);
bool CPGetOrCreateSubfolder(const CPFileSpec& folder, ConstStr255Param name, CPFileSpec& out);
// Entry index (1-based) of the folder, hidden entries included, in name order (bytes).
// Entries whose names have no Mac Roman form are left out (and logged).
bool CPGetFolderItem(const CPFileSpec& folder, SInt32 index, CPFileSpec& out, bool& isFolder);
bool CPGetNthFile(const CPFileSpec& folder, SInt32 n, CPFileSpec& out);
bool CPGetNthSubfolder(const CPFileSpec& folder, SInt32 n, CPFileSpec& out);
// Every entry (folders when includeFolders), sorted by last component with
// CPCompareStrings when sorted.
std::vector<CPFileSpec> CPListFolderEntries(const CPFileSpec& folder, bool includeFolders, bool sorted);
// The entries whose names are not UTF-8 (written by another system) renamed to the
// UTF-8 form of what they read as: their UTF-8 sequences as they are, their other bytes
// as Windows-1252, or as Mac Roman when one of those is a byte Windows-1252 leaves
// unused. Names that could not be given that form (another entry has it, the renaming
// failed) go into refused, in Mac Roman as read.
void CPAdoptForeignNames(const CPFileSpec& folder, std::vector<std::string>& refused);
// The same into an array (emptied first); sorted through CPListFolderCompareNames.
void CPListFolder(const CPFileSpec& folder, CPArray_T<CPFileSpec>& specs, bool includeFolders, bool sorted);
// Compare callback of file specs (the key is a CPFileSpec too) by their last components.
SInt32 CPListFolderCompareNames(const void* key, const CPFileSpec* item, UInt32 index, void* context);

// --- Attributes ---------------------------------------------------------------------
// Linux keeps no type or creator: CPGetFileType answers from the content first (an
// account file begins with its header record: marker A5 B1 C9 1D then kind 1; a group
// file is a data fork of 0 or 912 bytes with a ".rsrc" side file holding a resource
// map), then from the extension (case-sensitive): "txt" 'TEXT', "pdf" 'PDF ',
// "zebgroupe" 'USR3', "zebcompte" 'CPT3'. Setting a type or creator keeps nothing.

bool CPIsFileVisible(const CPFileSpec& spec);   // false for a name beginning with '.'
OSType CPGetFileTypeOrKind(const CPFileSpec& spec);
OSType CPGetFileContentType(const CPFileSpec& spec);   // 'CPT3', 'USR3' or 0
void CPSetFileType(const CPFileSpec& spec, OSType type);
void CPSetFileCreator(const CPFileSpec& spec, OSType creator);
OSType CPGetFileCreator(const CPFileSpec& spec);       // 'Zeb3' for the two documents
CPDate CPGetFileCreationDate(const CPFileSpec& spec);  // birth time where kept, else modification
CPDate CPGetFileModificationDate(const CPFileSpec& spec);
// CPCompareDates of the two files' dates, by calendar day.
SInt32 CPCompareCreationDates(const CPFileSpec& a, const CPFileSpec& b);
SInt32 CPCompareModificationDates(const CPFileSpec& a, const CPFileSpec& b);
bool CPIsPackage(const CPFileSpec& folder);            // no packages on Linux: false
bool CPSetPackage(const CPFileSpec& folder, bool package);  // true when the folder exists

// --- Copying, moving, deleting (documents with their side files) ---------------------

// Copies the file to folder/name; false when a target (or one of its side files) exists.
bool CPCopyFile(const CPFileSpec& source, const CPFileSpec& folder, ConstStr255Param name);
bool CPCopyFolder(const CPFileSpec& source, const CPFileSpec& folder, ConstStr255Param name);
bool CPMakePackage(const CPFileSpec& source, const CPFileSpec& folder, ConstStr255Param name);
// Moves and renames never replace an existing item.
bool CPMoveFileToFolder(const CPFileSpec& spec, const CPFileSpec& folder);
bool CPRenameFile(const CPFileSpec& spec, ConstStr255Param newName);
bool CPRenameFolder(const CPFileSpec& folder, ConstStr255Param newName);
// The source takes the target's place (both must be files).
bool CPReplaceFile(const CPFileSpec& target, const CPFileSpec& source);
// The bytes as the whole new content of the file, written beside it under a temporary
// name and put in its place once complete: a failure leaves the file as it was and no
// temporary; it throws CPException with the system's code.
void CPWriteWholeFile(const CPFileSpec& file, std::string_view bytes);
// Removes the item (a folder with its content); true when it was removed.
bool CPDeleteFile(const CPFileSpec& spec);
bool CPDeleteFolder(const CPFileSpec& spec);
bool CPEmptyFolder(const CPFileSpec& folder);

// --- Other applications (through the services) -----------------------------------------

void CPRevealInFinder(const CPFileSpec& spec);
bool CPOpenFile(const CPFileSpec& spec);
bool CPOpenFolder(const CPFileSpec& folder);

// --- Zip archives (libzip; no tool is run) --------------------------------------------
// Entry names are checked before anything is written: absolute names, ".." components,
// links, encrypted entries and entries or archives over the limits below refuse the
// whole archive. Only regular files and folders are written, inside the destination.

inline constexpr UInt64 kCPZipMaxEntrySize = 64ull << 20;
inline constexpr UInt64 kCPZipMaxTotalSize = 256ull << 20;
inline constexpr UInt64 kCPZipMaxEntries = 4096;

// Extracts the archive into a new folder beside it (zip path + "_n"), copies its first
// file into destination and deletes that folder; out = the copy.
bool CPExtractZipFile(const CPFileSpec& zip, CPFileSpec& out);
bool CPExtractZipInto(const CPFileSpec& zip, const CPFileSpec& destination, CPFileSpec& out);
// Extracts every entry into destination; never replaces an existing file.
bool CPUnzipFile(const CPFileSpec& zip, const CPFileSpec& destination);
// One entry, written atomically to destination/name.
bool CPExtractFileFromZip(const CPFileSpec& zip, ConstStr255Param entryName, const CPFileSpec& destination,
                          ConstStr255Param name);
// The bytes of one entry (for the data additions); false when missing, refused or unreadable.
bool CPReadZipEntry(const CPFileSpec& zip, const std::string& entryName, std::string& bytes);
// A copy of the archive at output, written beside it and renamed over: "mimetype" first
// and stored when the archive holds one, then every other entry in its order, read whole
// and written anew; change is given each file entry's name and bytes and may replace the
// bytes (false from it stops the copy). Refused, nothing written, on the limits above.
bool CPRewriteZip(const CPFileSpec& zip, const CPFileSpec& output,
                  const std::function<bool(const std::string& name, std::string& bytes)>& change);
// Every regular file under folder (recursively), stored under its own name, into the
// new archive destination/name; false on two files of the same name.
bool CPZipFolder(const CPFileSpec& folder, const CPFileSpec& destination, ConstStr255Param name);

// --- Standard folders (XDG on Linux) --------------------------------------------------

bool CPGetBundleFolder(CPFileSpec& out);              // the folder of the executable
bool CPGetHomeFolder(CPFileSpec& out);
bool CPGetDocumentsFolder(CPFileSpec& out);           // XDG_DOCUMENTS_DIR, else ~/Documents
bool CPGetDesktopFolder(CPFileSpec& out);             // XDG_DESKTOP_DIR, else ~/Desktop
bool CPGetApplicationSupportFolder(CPFileSpec& out);  // $XDG_DATA_HOME, else ~/.local/share
// <identifier> is the bundle identifier (CPGetBundleIdentifier); false without one.
bool CPGetAppDataFolder(CPFileSpec& out, bool create);  // Application Support/<identifier>
bool CPGetCachesFolder(CPFileSpec& out);              // ($XDG_CACHE_HOME or ~/.cache)/<identifier>
bool CPGetPreferencesFolder(CPFileSpec& out);         // $XDG_CONFIG_HOME, else ~/.config
// A private folder of the user: ($TMPDIR or /tmp)/zeb-<uid>, mode 0700, made when missing;
// false when it exists but is not a folder of the user's own closed to others.
bool CPGetTemporaryFolder(CPFileSpec& out);
