// Platform helpers shared by the file sources of the core (not for other layers).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "core/files/CPFileSpec.h"

namespace cpfile {

// UTF-8 to Mac Roman that converts back to the same bytes.
bool ExactMacRoman(std::string_view utf8, std::string& mac);
std::string PathOf(const CPFileSpec& spec);           // UTF-8
std::string MacBytes(ConstStr255Param s);
bool LStat(const std::string& path, struct stat& st);
bool Stat(const std::string& path, struct stat& st);
bool IsRegular(const std::string& path);              // exists, not a folder (links followed)
bool IsFolder(const std::string& path);
bool Exists(const std::string& path);                 // anything, links not followed
// folder + "/" + name (Mac Roman); false when empty or longer than 255.
bool JoinSpec(const CPFileSpec& folder, std::string_view macName, CPFileSpec& out);
std::vector<std::string> SidePaths(const std::string& path);
bool IsSideFileOfExistingDocument(const std::string& folder, const std::string& name);
// Entry names without "." and "..", sorted by bytes.
std::vector<std::string> ListNames(const std::string& folder, bool& ok);
std::string ParentPath(const std::string& path);     // "" for "/" or a bare name
// The folder of a path as written ("." for a bare name, "/" at the root) and its last part.
std::string FolderOf(const std::string& path);
std::string BaseOf(const std::string& path);
// These answer 0 or an errno value.
int RenameNoReplace(const std::string& from, const std::string& to);
int CopyRegularFile(const std::string& from, const std::string& to);
int CopyDocument(const std::string& from, const std::string& to);
int MoveDocument(const std::string& from, const std::string& to);
int DeleteItem(const std::string& path);

} // namespace cpfile
