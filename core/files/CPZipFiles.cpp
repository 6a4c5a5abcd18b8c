// Zip archives through libzip. Entries of an archive choose output names, so every name
// is checked before anything is written; nothing but regular files and folders is made,
// and only below the destination folder.
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePrivate.h"
#include "core/text/CPMacRoman.h"
#include "core/files/CPFileModes.h"
#include "core/files/CPFileSync.h"
#include "core/CPServices.h"
#include "core/files/CPTemporaryFiles.h"

using namespace cpfile;

namespace {

struct ZipCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

struct FdCloser {
    int fd = -1;
    explicit FdCloser(int f) : fd(f) {}
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
};

void LogRefusal(const std::string& zipPath, const std::string& entry, const char* why)
{
    CPLog("zip " + zipPath + " refused: entry \"" + entry + "\" " + why);
}

ZipPtr OpenArchive(const std::string& path)
{
    if (!IsRegular(path))
        return nullptr;
    int error = 0;
    return ZipPtr(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
}

// One component of an entry name made safe for a file name: characters without a Mac
// Roman form, control characters and invalid UTF-8 become '_'.
std::string SafeComponent(std::string_view utf8)
{
    std::string out;
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t u = 0;
        int mac = -1;
        if (CPDecodeUTF8(utf8, pos, u) && u >= 0x20 && u != 0x7F)
            mac = CPUnicodeToMacRoman(u);
        CPAppendUTF8(out, mac < 0 ? char32_t('_') : CPMacRomanToUnicode(UInt8(mac)));
    }
    return out;
}

struct PlannedEntry {
    zip_uint64_t index = 0;
    std::vector<std::string> components;   // UTF-8, safe
    bool folder = false;
    zip_uint64_t size = 0;
    std::string name;                      // as stored, for messages
};

// Checks one entry; false (with the reason logged) when it must be refused.
bool CheckEntry(zip_t* za, zip_uint64_t index, const std::string& zipPath, PlannedEntry& entry)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
        LogRefusal(zipPath, "#" + std::to_string(index), "cannot be read");
        return false;
    }
    std::string name = st.name;
    entry.index = index;
    entry.name = name;
    entry.size = st.size;
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
        LogRefusal(zipPath, name, "is encrypted");
        return false;
    }
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
        mode_t type = (attributes >> 16) & S_IFMT;
        if (type != 0 && type != S_IFREG && type != S_IFDIR) {
            LogRefusal(zipPath, name, "is a link or a special file");
            return false;
        }
        if (type == S_IFDIR)
            entry.folder = true;
    }
    if (name.empty() || name[0] == '/' || name[0] == '\\' ||
        (name.size() >= 2 && name[1] == ':' && ((name[0] | 0x20) >= 'a' && (name[0] | 0x20) <= 'z'))) {
        LogRefusal(zipPath, name, "has an absolute name");
        return false;
    }
    if (name.back() == '/' || name.back() == '\\')
        entry.folder = true;
    size_t start = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != '/' && name[i] != '\\')
            continue;
        std::string_view part(name.data() + start, i - start);
        start = i + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            LogRefusal(zipPath, name, "climbs out with \"..\"");
            return false;
        }
        std::string safe = SafeComponent(part);
        if (safe.size() > 255) {
            LogRefusal(zipPath, name, "has too long a name");
            return false;
        }
        entry.components.push_back(safe);
    }
    if (entry.components.empty()) {
        LogRefusal(zipPath, name, "has no name");
        return false;
    }
    if (!entry.folder && entry.size > kCPZipMaxEntrySize) {
        LogRefusal(zipPath, name, "is too large");
        return false;
    }
    return true;
}

bool PlanArchive(zip_t* za, const std::string& zipPath, std::vector<PlannedEntry>& plan)
{
    zip_int64_t count = zip_get_num_entries(za, 0);
    if (count < 0 || UInt64(count) > kCPZipMaxEntries) {
        CPLog("zip " + zipPath + " refused: too many entries");
        return false;
    }
    UInt64 total = 0;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        PlannedEntry entry;
        if (!CheckEntry(za, i, zipPath, entry))
            return false;
        total += entry.folder ? 0 : entry.size;
        if (total > kCPZipMaxTotalSize) {
            CPLog("zip " + zipPath + " refused: too large once expanded");
            return false;
        }
        plan.push_back(std::move(entry));
    }
    return true;
}

// Reads one checked entry, at most its stated size.
bool ReadEntry(zip_t* za, const PlannedEntry& entry, const std::function<bool(const char*, size_t)>& sink)
{
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(za, entry.index, 0));
    if (!file)
        return false;
    char buffer[64 * 1024];
    UInt64 done = 0;
    for (;;) {
        zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += UInt64(n);
        if (done > entry.size || !sink(buffer, size_t(n)))
            return false;
    }
    return done == entry.size;
}

bool WriteAll(int fd, const char* bytes, size_t count)
{
    while (count > 0) {
        ssize_t w = ::write(fd, bytes, count);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += w;
        count -= size_t(w);
    }
    return true;
}

// The folder of the given components below root (made when missing; links refused).
int OpenFolderBelow(int root, const std::vector<std::string>& components, size_t count)
{
    int dir = ::dup(root);
    for (size_t i = 0; i < count && dir >= 0; ++i) {
        int next = ::openat(dir, components[i].c_str(), O_DIRECTORY | O_NOFOLLOW | O_RDONLY | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && ::mkdirat(dir, components[i].c_str(), 0700) == 0)
            next = ::openat(dir, components[i].c_str(), O_DIRECTORY | O_NOFOLLOW | O_RDONLY | O_CLOEXEC);
        ::close(dir);
        dir = next;
    }
    return dir;
}

// Writes every planned entry below destination. With exclusive, an existing file is an
// error; without, it is replaced (the archive's later entry wins).
bool ExtractPlan(zip_t* za, const std::vector<PlannedEntry>& plan, const std::string& destination, bool exclusive)
{
    std::string destMac;
    if (!ExactMacRoman(destination, destMac))
        return false;
    FdCloser root(::open(destination.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC));
    if (root.fd < 0)
        return false;
    for (const PlannedEntry& entry : plan) {
        std::string relative;
        for (const std::string& c : entry.components)
            relative += "/" + c;
        std::string relativeMac;
        CPUTF8ToMacRoman(relative, relativeMac);   // every component has an exact form
        if (destMac.size() + relativeMac.size() > 255) {
            CPLog("zip entry \"" + entry.name + "\" refused: its path would pass 255 characters");
            return false;
        }
        size_t folders = entry.folder ? entry.components.size() : entry.components.size() - 1;
        FdCloser dir(OpenFolderBelow(root.fd, entry.components, folders));
        if (dir.fd < 0)
            return false;
        if (entry.folder)
            continue;
        const char* leaf = entry.components.back().c_str();
        int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC);
        FdCloser out(::openat(dir.fd, leaf, flags, 0600));
        if (out.fd < 0)
            return false;
        struct stat st;
        if (::fstat(out.fd, &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        if (!ReadEntry(za, entry, [&](const char* b, size_t n) { return WriteAll(out.fd, b, n); })) {
            ::unlinkat(dir.fd, leaf, 0);
            return false;
        }
    }
    return true;
}

bool ExtractAll(const CPFileSpec& zip, const std::string& destination, bool exclusive)
{
    std::string zipPath = PathOf(zip);
    ZipPtr za = OpenArchive(zipPath);
    std::vector<PlannedEntry> plan;
    if (!za || !PlanArchive(za.get(), zipPath, plan))
        return false;
    return ExtractPlan(za.get(), plan, destination, exclusive);
}

// Deletes a folder with its content when the scope ends.
class FolderRemover {
public:
    explicit FolderRemover(std::string path) : mPath(std::move(path)) {}
    ~FolderRemover() { DeleteItem(mPath); }
    FolderRemover(const FolderRemover&) = delete;
    FolderRemover& operator=(const FolderRemover&) = delete;

private:
    std::string mPath;
};

bool SingleName(ConstStr255Param name)
{
    std::string_view n(reinterpret_cast<const char*>(name + 1), CPLength(name));
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string_view::npos;
}

} // namespace

bool CPExtractZipFile(const CPFileSpec& zip, CPFileSpec& out)
{
    CPFileSpec folder;
    return CPGetParentFolder(zip, folder) && CPExtractZipInto(zip, folder, out);
}

bool CPExtractZipInto(const CPFileSpec& zip, const CPFileSpec& destination, CPFileSpec& out)
{
    if (!CPFileExists(zip) || !CPFolderExists(destination))
        return false;
    // The first free name zip + "_n"; mkdir refuses anything already there, links included.
    CPFileSpec temp;
    for (int n = 1;; ++n) {
        temp = zip;
        if (n > 10000 || !CPAppendToFileSpec(temp, PString(("_" + std::to_string(n)).c_str())))
            return false;
        if (::mkdir(PathOf(temp).c_str(), 0700) == 0)
            break;
        if (errno != EEXIST)
            return false;
    }
    FolderRemover remover(PathOf(temp));
    CPFileSpec first;
    if (!ExtractAll(zip, PathOf(temp), true) || !CPGetNthFile(temp, 1, first))
        return false;
    Str255 name;
    CPGetFileName(first, name, true);
    CPFileSpec copy;
    if (!JoinSpec(destination, MacBytes(name), copy) || !CPCopyFile(first, destination, name))
        return false;
    out = copy;
    return CPFileExists(out);
}

bool CPUnzipFile(const CPFileSpec& zip, const CPFileSpec& destination)
{
    return CPFolderExists(destination) && ExtractAll(zip, PathOf(destination), true);
}

bool CPReadZipEntry(const CPFileSpec& zip, const std::string& entryName, std::string& bytes)
{
    std::string zipPath = PathOf(zip);
    ZipPtr za = OpenArchive(zipPath);
    if (!za)
        return false;
    zip_int64_t index = zip_name_locate(za.get(), entryName.c_str(), 0);
    PlannedEntry entry;
    if (index < 0 || !CheckEntry(za.get(), zip_uint64_t(index), zipPath, entry) || entry.folder)
        return false;
    std::string data;
    data.reserve(size_t(entry.size));
    if (!ReadEntry(za.get(), entry, [&](const char* b, size_t n) {
            data.append(b, n);
            return true;
        }))
        return false;
    bytes = std::move(data);
    return true;
}

bool CPExtractFileFromZip(const CPFileSpec& zip, ConstStr255Param entryName, const CPFileSpec& destination,
                          ConstStr255Param name)
{
    CPFileSpec target;
    if (!SingleName(name) || !CPFolderExists(destination) || !JoinSpec(destination, MacBytes(name), target))
        return false;
    std::string bytes;
    if (!CPReadZipEntry(zip, StringWithPString(entryName), bytes))
        return false;
    // Atomically: a private file beside the target, then renamed over it.
    std::string path = PathOf(target);
    std::string temp = path + ".XXXXXX";
    std::vector<char> pattern(temp.begin(), temp.end());
    pattern.push_back('\0');
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    ok = ::fchmod(fd, 0600) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok && CPRenamePath(pattern.data(), path) == 0)
        return true;
    ::unlink(pattern.data());
    return false;
}

namespace {

bool CollectFiles(const std::string& folder, const std::string& skip, std::vector<std::pair<std::string, std::string>>& files)
{
    bool ok = false;
    std::vector<std::string> names = ListNames(folder, ok);
    if (!ok)
        return false;
    for (const std::string& name : names) {
        std::string path = folder + "/" + name;
        struct stat st;
        if (path == skip || !LStat(path, st))
            continue;
        if (S_ISDIR(st.st_mode)) {
            if (!CollectFiles(path, skip, files))
                return false;
        } else if (S_ISREG(st.st_mode))
            files.emplace_back(name, path);
    }
    return true;
}

} // namespace

bool CPZipFolder(const CPFileSpec& folder, const CPFileSpec& destination, ConstStr255Param name)
{
    CPFileSpec target;
    if (!SingleName(name) || !CPFolderExists(folder) || !CPFolderExists(destination) ||
        !JoinSpec(destination, MacBytes(name), target))
        return false;
    std::string archive = PathOf(target);
    std::vector<std::pair<std::string, std::string>> files;
    if (!CollectFiles(PathOf(folder), archive, files) || files.empty())
        return false;
    std::set<std::string> seen;
    for (const auto& f : files)
        if (!seen.insert(f.first).second) {
            CPLog("zip " + archive + " refused: two files named " + f.first);
            return false;
        }
    int error = 0;
    ZipPtr za(zip_open(archive.c_str(), ZIP_CREATE, &error));
    if (!za)
        return false;
    for (const auto& [entryName, path] : files) {
        zip_source_t* source = zip_source_file(za.get(), path.c_str(), 0, -1);
        if (!source)
            return false;
        if (zip_file_add(za.get(), entryName.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            return false;
        }
    }
    if (zip_close(za.get()) != 0)
        return false;
    za.release();
    return true;
}

bool CPRewriteZip(const CPFileSpec& zip, const CPFileSpec& output,
                  const std::function<bool(const std::string& name, std::string& bytes)>& change)
{
    const std::string zipPath = PathOf(zip);
    ZipPtr source = OpenArchive(zipPath);
    std::vector<PlannedEntry> plan;
    if (!source || !PlanArchive(source.get(), zipPath, plan))
        return false;
    struct Entry {
        std::string name;
        bool folder = false;
        std::string bytes;
    };
    std::vector<Entry> entries;
    entries.reserve(plan.size());
    for (const PlannedEntry& p : plan) {
        Entry e{p.name, p.folder, {}};
        if (!p.folder) {
            e.bytes.reserve(size_t(p.size));
            if (!ReadEntry(source.get(), p, [&](const char* b, size_t n) {
                    e.bytes.append(b, n);
                    return true;
                }))
                return false;
            if (!change(e.name, e.bytes))
                return false;
        }
        if (e.name == "mimetype")
            entries.insert(entries.begin(), std::move(e));
        else
            entries.push_back(std::move(e));
    }
    const std::string target = PathOf(output);
    std::string temp = CPTemporaryPatternFor(target);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    ::close(fd);
    int error = 0;
    ZipPtr out(zip_open(temp.c_str(), ZIP_TRUNCATE, &error));
    bool ok = out != nullptr;
    for (const Entry& e : entries) {
        if (!ok)
            break;
        if (e.folder) {
            ok = zip_dir_add(out.get(), e.name.c_str(), ZIP_FL_ENC_GUESS) >= 0;
            continue;
        }
        zip_source_t* data = zip_source_buffer(out.get(), e.bytes.data(), e.bytes.size(), 0);
        const zip_int64_t index = data ? zip_file_add(out.get(), e.name.c_str(), data, ZIP_FL_ENC_GUESS) : -1;
        if (index < 0) {
            if (data)
                zip_source_free(data);
            ok = false;
        } else if (e.name == "mimetype") {
            ok = zip_set_file_compression(out.get(), zip_uint64_t(index), ZIP_CM_STORE, 0) == 0;
        }
    }
    if (ok && zip_close(out.get()) == 0) {
        out.release();
        ::chmod(temp.c_str(), CPModeForReplacing(target));
        if (CPRenamePath(temp, target) == 0)
            return true;
    }
    ::unlink(temp.c_str());
    return false;
}
