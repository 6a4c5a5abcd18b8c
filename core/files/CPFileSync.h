// The flushes to the disk and the renames of the file layer. Every one of them goes
// through here, so that what a session costs the disk can be counted.
#pragma once

#include <cstdint>
#include <string>

struct CPFileSyncCounts {
    uint64_t flushes = 0;   // fsync or fdatasync of a file, fsync of a folder
    uint64_t renames = 0;
};

// fsync(fd), counted; its result and errno as fsync's.
int CPSyncDescriptor(int fd);
// fdatasync(fd), counted: the data and what reading it needs (its size), not its times.
int CPSyncDescriptorData(int fd);
// The folder's entries flushed (after a rename into it); failures are ignored.
void CPSyncFolder(const std::string& folder);
// rename(from, to), counted; its result and errno as rename's.
int CPRenamePath(const std::string& from, const std::string& to);
// renameat2 with RENAME_NOREPLACE, counted; its result and errno as renameat2's.
int CPRenamePathNoReplace(const std::string& from, const std::string& to);

// The counts since the process started (every thread).
CPFileSyncCounts CPGetFileSyncCounts();
// renameat2 with RENAME_EXCHANGE (the two entries swap at once), counted.
int CPExchangePaths(const std::string& a, const std::string& b);
