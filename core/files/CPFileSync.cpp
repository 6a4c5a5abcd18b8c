#include "core/files/CPFileSync.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>

namespace {

std::atomic<uint64_t> gFlushes{0};
std::atomic<uint64_t> gRenames{0};

} // namespace

int CPSyncDescriptor(int fd)
{
    gFlushes.fetch_add(1, std::memory_order_relaxed);
    return ::fsync(fd);
}

int CPSyncDescriptorData(int fd)
{
    gFlushes.fetch_add(1, std::memory_order_relaxed);
    return ::fdatasync(fd);
}

void CPSyncFolder(const std::string& folder)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    CPSyncDescriptor(dir);
    ::close(dir);
}

int CPRenamePath(const std::string& from, const std::string& to)
{
    gRenames.fetch_add(1, std::memory_order_relaxed);
    return ::rename(from.c_str(), to.c_str());
}

int CPRenamePathNoReplace(const std::string& from, const std::string& to)
{
    gRenames.fetch_add(1, std::memory_order_relaxed);
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

CPFileSyncCounts CPGetFileSyncCounts()
{
    return {gFlushes.load(std::memory_order_relaxed), gRenames.load(std::memory_order_relaxed)};
}

int CPExchangePaths(const std::string& a, const std::string& b)
{
    gRenames.fetch_add(1, std::memory_order_relaxed);
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
}
