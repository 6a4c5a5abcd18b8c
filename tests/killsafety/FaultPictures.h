// What a restarted program finds, as text the fault harness compares: the group with its
// settings and accounts, each account's operations with their parts and how their
// transfers meet, and the files of the folders given.
#pragma once

#include <string>
#include <vector>

// The group file opened by a program started afresh: its owner's name, decimals and
// budget, its accounts in order and, each account opened, the events left in it for its
// user (applied as the user accepts them), its operations with their sub-operations,
// whether each transfer and each counterpart has the other side, and whether its total
// is the sum of its operations. "groupe illisible" when it does not open.
std::string GroupPicture(const std::string& groupFile);

// The entries of the folder, hidden ones too, one "fichier <name>" line each, sorted
// (of the sub-folders given their entries below them); what a creation or a rewrite cut
// short leaves that names no document (a hidden temporary, a side file without its
// document) is on a kLeftOver line instead.
std::string FolderPicture(const std::string& folder, bool recursive = false);
constexpr const char kLeftOver[] = "reste ";
// The same of the folder of a group the restarted program opened, whose opening takes
// away the hidden temporaries a kill left beside it: one that stays is on an "oublié"
// line, judged as a file (a side file without its document stays a kLeftOver line).
std::string OpenedGroupFolderPicture(const std::string& folder);

// An account file opened alone (no group): its operations as GroupPicture shows them.
std::string AccountPicture(const std::string& accountFile);
