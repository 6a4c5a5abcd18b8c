#include "core/files/CPTemporaryFiles.h"

#include "core/files/CPFilePrivate.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

using cpfile::BaseOf;
using cpfile::FolderOf;

namespace {

// The name part kept in a temporary's name: at most 200 bytes, cut on a character.
std::string KeptName(std::string base)
{
    size_t keep = std::min<size_t>(base.size(), 200);
    while (keep > 0 && keep < base.size() && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80)
        --keep;
    base.resize(keep);
    return base;
}

bool IsSuffixChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

std::string CPTemporaryNamePart(std::string name) { return KeptName(std::move(name)); }

bool CPEndsWithTemporarySuffix(const std::string& name)
{
    return name.size() >= 6 && std::all_of(name.end() - 6, name.end(), IsSuffixChar);
}

std::string CPTemporaryPatternFor(const std::string& path)
{
    return FolderOf(path) + "/." + KeptName(BaseOf(path)) + ".XXXXXX";
}

bool CPIsTemporaryOf(const std::string& fileName, const std::string& target)
{
    const std::string prefix = "." + KeptName(target) + ".";
    if (fileName.size() != prefix.size() + 6 || fileName.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(fileName.begin() + long(prefix.size()), fileName.end(), IsSuffixChar);
}

int CPRemoveStaleTemporaries(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const std::string base = BaseOf(path);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!CPIsTemporaryOf(name, base) && !CPIsTemporaryOf(name, base + ".rsrc"))
            continue;
        const std::string full = folder + "/" + name;
        struct stat st;
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
            continue;
        if (::unlink(full.c_str()) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

void CPLockTemporary(int fd) { (void)::flock(fd, LOCK_EX | LOCK_NB); }

namespace {

// Whether the document's write lock (the one an opening for writing holds) is free.
bool NobodyWrites(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool free = ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
    ::close(fd);   // the lock goes with the descriptor
    return free;
}

} // namespace

int CPRemoveOrphanTemporaries(const std::string& folder, const std::string& extension)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir || extension.empty()) {
        if (dir)
            ::closedir(dir);
        return 0;
    }
    auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    const std::string side = extension + ".rsrc";
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // ".<target>.XXXXXX"
        if (name.size() < 9 || name[0] != '.' || name[name.size() - 7] != '.' || !CPEndsWithTemporarySuffix(name))
            continue;
        std::string target = name.substr(1, name.size() - 8);
        if (endsWith(target, side))
            target.resize(target.size() - 5);
        else if (!endsWith(target, extension))
            continue;
        if (!CPIsTemporaryOf(name, name.substr(1, name.size() - 8)))
            continue;
        struct stat st;
        const std::string document = folder + "/" + target;
        if (::lstat(document.c_str(), &st) == 0) {
            // The document is there: its temporaries go when nobody writes it, as its own
            // opening takes them away.
            if (S_ISREG(st.st_mode) && NobodyWrites(document))
                removed += CPRemoveStaleTemporaries(document);
            continue;
        }
        const std::string full = folder + "/" + name;
        const int fd = ::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        const bool free = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
                          ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (free && ::unlink(full.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}
