#include "core/files/CPTemporaryFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/CPException.h"
#include "core/files/CPFilePrivate.h"
#include "core/files/CPFileSync.h"
#include "core/files/CPTemporaryFiles.h"
#include "core/files/CPFileOperations.h"
#include "core/CPStatus.h"

namespace {

constexpr const char* kMarker = ".copie-";
// What documents published as pending moved out, written down in the folder itself.
constexpr const char* kRecordName = ".publication";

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

// A side file of a document: its name followed by one of the side suffixes.
bool IsSideName(const std::string& name, std::string* document = nullptr)
{
    for (const char* suffix : {kCPAliasSideSuffix, kCPResourceSideSuffix}) {
        const std::string s = suffix;
        if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) {
            if (document)
                *document = name.substr(0, name.size() - s.size());
            return true;
        }
    }
    return false;
}

using Entry = CPTemporaryFolder::Moved;

Entry EntryOf(const std::string& name, const struct stat& st)
{
    return {name, (unsigned long long)st.st_dev, (unsigned long long)st.st_ino, (unsigned long long)st.st_size,
            (unsigned long long)st.st_mtim.tv_sec * 1000000000ull + (unsigned long long)st.st_mtim.tv_nsec};
}

// The record: for each entry its identity and its name, each field ended by a NUL. What
// a kill cut short ends the reading.
std::string EncodeRecord(const std::vector<Entry>& entries)
{
    std::string bytes;
    for (const Entry& e : entries) {
        for (unsigned long long n : {e.device, e.inode, e.size, e.modified}) {
            bytes += std::to_string(n);
            bytes += '\0';
        }
        bytes += e.name;
        bytes += '\0';
    }
    return bytes;
}

std::vector<Entry> DecodeRecord(const std::string& bytes)
{
    std::vector<Entry> entries;
    size_t at = 0;
    auto field = [&](std::string& out) {
        const size_t end = bytes.find('\0', at);
        if (end == std::string::npos)
            return false;
        out = bytes.substr(at, end - at);
        at = end + 1;
        return true;
    };
    for (;;) {
        std::string device, inode, size, modified, name;
        if (!field(device) || !field(inode) || !field(size) || !field(modified) || !field(name) || name.empty() ||
            name.find('/') != std::string::npos || name == "." || name == "..")
            break;
        Entry e;
        e.name = name;
        e.device = std::strtoull(device.c_str(), nullptr, 10);
        e.inode = std::strtoull(inode.c_str(), nullptr, 10);
        e.size = std::strtoull(size.c_str(), nullptr, 10);
        e.modified = std::strtoull(modified.c_str(), nullptr, 10);
        entries.push_back(std::move(e));
    }
    return entries;
}

bool ReadAll(const std::string& path, std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        bytes.append(buffer, size_t(n));
    }
    ::close(fd);
    return true;
}

void WriteFlushed(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw CPException(CPErrnoToOSErr(errno));
    size_t done = 0;
    int error = 0;
    while (done < bytes.size() && error == 0) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n > 0)
            done += size_t(n);
    }
    if (error == 0 && CPSyncDescriptor(fd) != 0)
        error = errno;
    ::close(fd);
    if (error != 0)
        throw CPException(CPErrnoToOSErr(error));
}

// The entry at path, when it is still the one moved there.
bool IsSame(const std::string& path, const Entry& e)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    const Entry now = EntryOf(e.name, st);
    return now.device == e.device && now.inode == e.inode && now.size == e.size && now.modified == e.modified;
}

// The entries moved into folder taken away again: each document first, then its side
// files; only what is still the entry moved, and not kept.
void TakeBack(const std::string& folder, const std::vector<Entry>& entries,
              const std::function<bool(const std::string&)>& kept)
{
    std::vector<std::string> keptDocuments;
    for (int sides = 0; sides < 2; ++sides) {
        for (const Entry& e : entries) {
            std::string document = e.name;
            if (IsSideName(e.name, &document) != (sides == 1))
                continue;
            const std::string path = folder + "/" + e.name;
            if (sides == 0 && kept && IsSame(path, e) && kept(path)) {
                keptDocuments.push_back(e.name);
                continue;
            }
            if (sides == 1 &&
                std::find(keptDocuments.begin(), keptDocuments.end(), document) != keptDocuments.end())
                continue;
            if (IsSame(path, e))
                RemoveTree(path);
        }
    }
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
    if (!mPending.empty())
        TakeBack(cpfile::FolderOf(mFinal), mPending, nullptr);
    // Published whole, the folder is gone from here (or is the one it replaced, gone too).
    RemoveTree(mPath);
    if (mLock >= 0)
        ::close(mLock);
}

void CPTemporaryFolder::Publish(bool replace)
{
    if (mPublished)
        throw CPException(paramErr);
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

void CPTemporaryFolder::PublishDocuments(bool replace, bool pending)
{
    if (mPublished || (replace && pending))
        throw CPException(paramErr);
    const std::string parent = cpfile::FolderOf(mFinal);
    SyncTree(mPath);
    bool listed = false;
    std::vector<Entry> entries;
    for (const std::string& name : cpfile::ListNames(mPath, listed)) {
        if (name == kRecordName)
            continue;
        struct stat st;
        if (::lstat((mPath + "/" + name).c_str(), &st) != 0)
            throw CPException(CPErrnoToOSErr(errno));
        entries.push_back(EntryOf(name, st));
    }
    if (!listed)
        throw CPException(ioErr);
    // A document there already: refused, or gone first (its data file, then its side
    // files).
    std::vector<std::string> inTheWay;
    for (const Entry& e : entries) {
        if (IsSideName(e.name))
            continue;
        struct stat st;
        if (::lstat((parent + "/" + e.name).c_str(), &st) == 0)
            inTheWay.push_back(e.name);
    }
    if (!inTheWay.empty() && !replace)
        throw CPException(dupFNErr);
    if (pending) {
        WriteFlushed(mPath + "/" + kRecordName, EncodeRecord(entries));
        CPSyncFolder(mPath);
    }
    for (const std::string& name : inTheWay) {
        if (const int error = cpfile::DeleteItem(parent + "/" + name); error != 0)
            throw CPException(CPErrnoToOSErr(error));
    }
    if (!inTheWay.empty())
        CPSyncFolder(parent);
    // Side files first, then the documents.
    mPublished = true;
    std::vector<std::string> moved;
    for (int documents = 0; documents < 2; ++documents) {
        for (const Entry& e : entries) {
            if (IsSideName(e.name) == (documents == 1))
                continue;
            const std::string from = mPath + "/" + e.name, to = parent + "/" + e.name;
            const int result = documents == 1 ? CPRenamePathNoReplace(from, to) : CPRenamePath(from, to);
            if (result != 0) {
                const int error = errno;
                // Refused part-way: what was moved out goes again (the pending ones with
                // the folder), so that no side file stays without its document.
                if (!pending)
                    for (const std::string& name : moved)
                        ::unlink((parent + "/" + name).c_str());
                CPSyncFolder(parent);
                throw CPException(error == EEXIST ? OSErr(dupFNErr) : CPErrnoToOSErr(error));
            }
            moved.push_back(e.name);
            if (pending)
                mPending.push_back(e);
        }
    }
    CPSyncFolder(parent);
    if (!pending)
        RemoveTree(mPath);
}

void CPTemporaryFolder::Keep()
{
    if (!mPublished)
        throw CPException(paramErr);
    mPending.clear();
    RemoveTree(mPath);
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

int CPTemporaryFolder::RemoveStale(const std::string& parent,
                                   const std::function<bool(const std::string& document)>& kept)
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
            std::string record;
            const bool published = ReadAll(path + "/" + kRecordName, record);
            if (!published || kept) {
                if (published)
                    TakeBack(parent, DecodeRecord(record), kept);
                RemoveTree(path);
                ++removed;
            }
        }
        ::close(fd);
    }
    return removed;
}
