#include "core/files/CPTemporaryFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "core/CPException.h"
#include "core/files/CPFilePrivate.h"
#include "core/files/CPFileSync.h"
#include "core/files/CPTemporaryFiles.h"
#include "core/CPStatus.h"

namespace {

constexpr const char* kMarker = ".copie-";

void RemoveTree(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

// Every regular file under folder, then folder itself, flushed.
void SyncTree(const std::string& folder)
{
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->is_symlink(ec))
            continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            throw CPException(CPErrnoToOSErr(errno));
        const int result = CPSyncDescriptor(fd);
        const int error = errno;
        ::close(fd);
        if (result != 0 && error != EINVAL && error != EROFS)
            throw CPException(CPErrnoToOSErr(error));
    }
    if (ec)
        throw CPException(CPErrnoToOSErr(ec.value()));
    CPSyncFolder(folder);
}

} // namespace

CPTemporaryFolder::CPTemporaryFolder(const std::string& finalPath) : mFinal(finalPath)
{
    std::string pattern = cpfile::FolderOf(finalPath) + "/." + CPTemporaryNamePart(cpfile::BaseOf(finalPath)) + kMarker + "XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw CPException(CPErrnoToOSErr(errno));
    mPath = pattern;
    mLock = ::open(mPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (mLock < 0 || ::flock(mLock, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (mLock >= 0)
            ::close(mLock);
        ::rmdir(mPath.c_str());
        throw CPException(CPErrnoToOSErr(error));
    }
}

CPTemporaryFolder::~CPTemporaryFolder()
{
    if (!mPublished)
        RemoveTree(mPath);
    if (mLock >= 0)
        ::close(mLock);
}

void CPTemporaryFolder::Publish(bool replace)
{
    SyncTree(mPath);
    struct stat st;
    const bool taken = ::lstat(mFinal.c_str(), &st) == 0;
    if (taken && !replace)
        throw CPException(dupFNErr);
    if (taken) {
        // The former folder takes the hidden name, then goes.
        if (CPExchangePaths(mPath, mFinal) != 0)
            throw CPException(CPErrnoToOSErr(errno));
        mPublished = true;
        CPSyncFolder(cpfile::FolderOf(mFinal));
        RemoveTree(mPath);
        return;
    }
    if (CPRenamePathNoReplace(mPath, mFinal) != 0)
        throw CPException(errno == EEXIST ? OSErr(dupFNErr) : CPErrnoToOSErr(errno));
    mPublished = true;
    CPSyncFolder(cpfile::FolderOf(mFinal));
}

bool CPTemporaryFolder::IsTemporaryName(const std::string& name)
{
    const size_t marker = name.rfind(kMarker);
    const size_t markerLength = std::char_traits<char>::length(kMarker);
    if (name.size() < 2 || name[0] != '.' || marker == std::string::npos || marker < 1 ||
        name.size() != marker + markerLength + 6)
        return false;
    return CPEndsWithTemporarySuffix(name);
}

int CPTemporaryFolder::RemoveStale(const std::string& parent)
{
    std::vector<std::string> stale;
    if (DIR* dir = ::opendir(parent.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (IsTemporaryName(entry->d_name))
                stale.push_back(parent + "/" + entry->d_name);
        ::closedir(dir);
    }
    int removed = 0;
    for (const std::string& path : stale) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // Its builder holds the lock while it lives.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            RemoveTree(path);
            ++removed;
        }
        ::close(fd);
    }
    return removed;
}
