#include "core/files/CPFileOperations.h"

#include "core/files/CPFileModes.h"
#include "core/files/CPFileSync.h"
#include "core/CPStatus.h"
#include "core/CPException.h"
#include "core/formats/CPPlistObject.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/CPFilePrivate.h"
#include "core/text/CPCharacterSet.h"
#include "core/text/CPMacRoman.h"
#include "core/CPServices.h"

namespace fs = std::filesystem;

// --- Platform helpers shared by the file sources --------------------------------------

namespace cpfile {

std::string PathOf(const CPFileSpec& spec) { return StringWithFileSpec(spec); }

std::string MacBytes(ConstStr255Param s)
{
    return s ? std::string(reinterpret_cast<const char*>(s + 1), s[0]) : std::string();
}

bool LStat(const std::string& path, struct stat& st) { return !path.empty() && ::lstat(path.c_str(), &st) == 0; }
bool Stat(const std::string& path, struct stat& st) { return !path.empty() && ::stat(path.c_str(), &st) == 0; }

bool IsRegular(const std::string& path)
{
    struct stat st;
    return Stat(path, st) && !S_ISDIR(st.st_mode);
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return Stat(path, st) && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat st;
    return LStat(path, st);
}

bool JoinSpec(const CPFileSpec& folder, std::string_view macName, CPFileSpec& out)
{
    if (CPIsEmptyFileSpec(folder))
        return false;
    std::string path(reinterpret_cast<const char*>(folder.path + 1), folder.path[0]);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.back() != '/')
        path += '/';
    path += macName;
    if (path.size() > 255)
        return false;
    out.word = 0;
    CPSetPString(out.path, path);
    return true;
}

std::vector<std::string> SidePaths(const std::string& path)
{
    return {path + kCPResourceSideSuffix, path + kCPAliasSideSuffix};
}

bool IsSideFileOfExistingDocument(const std::string& folder, const std::string& name)
{
    for (const char* suffix : {kCPAliasSideSuffix, kCPResourceSideSuffix}) {
        size_t n = std::strlen(suffix);
        if (name.size() > n && name.compare(name.size() - n, n, suffix) == 0) {
            std::string base = folder + "/" + name.substr(0, name.size() - n);
            struct stat st;
            if (Stat(base, st) && S_ISREG(st.st_mode))
                return true;
        }
    }
    return false;
}

std::vector<std::string> ListNames(const std::string& folder, bool& ok)
{
    std::vector<std::string> names;
    ok = false;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return names;
    while (dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        names.emplace_back(e->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    ok = true;
    return names;
}

int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (CPRenamePathNoReplace(from, to) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without the no-replace flag.
    if (Exists(to))
        return EEXIST;
    return CPRenamePath(from, to) == 0 ? 0 : errno;
}

int CopyRegularFile(const std::string& from, const std::string& to)
{
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat st;
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(in);
        return e;
    }
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0777);
    if (out < 0) {
        int e = errno;
        ::close(in);
        return e;
    }
    int error = 0;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        if (n == 0)
            break;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buffer + done, size_t(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                error = errno;
                break;
            }
            done += w;
        }
        if (error)
            break;
    }
    if (!error) {
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
    }
    if (::close(out) != 0 && !error)
        error = errno;
    ::close(in);
    if (error)
        ::unlink(to.c_str());
    return error;
}

// The data file and those of its side files that exist, with their targets.
std::vector<std::pair<std::string, std::string>> DocumentParts(const std::string& from, const std::string& to)
{
    std::vector<std::pair<std::string, std::string>> parts{{from, to}};
    std::vector<std::string> sidesFrom = SidePaths(from), sidesTo = SidePaths(to);
    for (size_t i = 0; i < sidesFrom.size(); ++i)
        if (IsRegular(sidesFrom[i]))
            parts.emplace_back(sidesFrom[i], sidesTo[i]);
    return parts;
}

bool AnyTargetExists(const std::string& to)
{
    if (Exists(to))
        return true;
    for (const std::string& side : SidePaths(to))
        if (Exists(side))
            return true;
    return false;
}

int CopyDocument(const std::string& from, const std::string& to)
{
    if (!IsRegular(from))
        return Exists(from) ? EISDIR : ENOENT;
    if (AnyTargetExists(to))
        return EEXIST;
    auto parts = DocumentParts(from, to);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (int e = CopyRegularFile(parts[i].first, parts[i].second)) {
            for (size_t j = 0; j < i; ++j)
                ::unlink(parts[j].second.c_str());
            return e;
        }
    }
    return 0;
}

int MoveDocument(const std::string& from, const std::string& to)
{
    struct stat st;
    if (!LStat(from, st))
        return ENOENT;
    if (S_ISDIR(st.st_mode))
        return RenameNoReplace(from, to);
    if (AnyTargetExists(to))
        return EEXIST;
    auto parts = DocumentParts(from, to);
    for (size_t i = 0; i < parts.size(); ++i) {
        int e = RenameNoReplace(parts[i].first, parts[i].second);
        if (e == EXDEV) {
            e = CopyRegularFile(parts[i].first, parts[i].second);
            if (!e && ::unlink(parts[i].first.c_str()) != 0) {
                e = errno;
                ::unlink(parts[i].second.c_str());
            }
        }
        if (e) {
            for (size_t j = 0; j < i; ++j)
                if (RenameNoReplace(parts[j].second, parts[j].first) == EXDEV &&
                    CopyRegularFile(parts[j].second, parts[j].first) == 0)
                    ::unlink(parts[j].second.c_str());
            return e;
        }
    }
    return 0;
}

int DeleteItem(const std::string& path)
{
    struct stat st;
    if (!LStat(path, st))
        return ENOENT;
    if (S_ISDIR(st.st_mode)) {
        std::error_code ec;
        fs::remove_all(path, ec);
        return ec ? ec.value() : 0;
    }
    if (::unlink(path.c_str()) != 0)
        return errno;
    for (const std::string& side : SidePaths(path))
        ::unlink(side.c_str());
    return 0;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ParentPath(const std::string& path)
{
    std::string p = path;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    size_t slash = p.rfind('/');
    if (slash == std::string::npos || p == "/")
        return {};
    return slash == 0 ? "/" : p.substr(0, slash);
}

} // namespace cpfile

using namespace cpfile;

// --- Side files and status codes -----------------------------------------------------

bool CPGetResourceSideFile(const CPFileSpec& file, CPFileSpec& out)
{
    out = file;
    return CPAppendToFileSpec(out, PString(kCPResourceSideSuffix));
}

bool CPGetAliasSideFile(const CPFileSpec& file, CPFileSpec& out)
{
    out = file;
    return CPAppendToFileSpec(out, PString(kCPAliasSideSuffix));
}

// --- File specs and names -------------------------------------------------------

bool CPPathToFileSpec(ConstStr255Param path, CPFileSpec& out)
{
    if (CPLength(path) == 0)
        return false;
    return StringToFileSpec(StringWithPString(path), out);
}

bool CPGetFilePath(const CPFileSpec& spec, StringPtr path, bool)
{
    path[0] = 0;
    if (CPIsEmptyFileSpec(spec))
        return false;
    CPCopyPString(spec.path, path);
    while (path[0] > 1 && path[path[0]] == '/')
        --path[0];
    return true;
}

bool CPGetFilePathString(const CPFileSpec& spec, StringPtr path)
{
    CPGetFilePath(spec, path, false);
    return true;
}

StringPtr CPGetFileName(const CPFileSpec& spec, StringPtr name, bool withExtension)
{
    std::string_view last = CPFileSpecLastComponent(spec);
    if (!withExtension) {
        size_t dot = last.rfind('.');
        if (dot != std::string_view::npos)
            last = last.substr(0, dot);
    }
    CPSetPString(name, last);
    return name;
}

void CPGetFileExtension(const CPFileSpec& spec, StringPtr extension)
{
    std::string_view last = CPFileSpecLastComponent(spec);
    size_t dot = last.rfind('.');
    CPSetPString(extension, dot == std::string_view::npos ? last : last.substr(dot + 1));
}

bool CPFileHasExtension(const CPFileSpec& spec, ConstStr255Param suffix, bool sensitive)
{
    return CPStringEndsWith(spec.path, suffix, sensitive);
}

PString CPDocumentExtension(ConstStr255Param name)
{
    for (const char* extension : {".zebgroupe", ".zebcompte"}) {
        const PString ext(extension);
        if (CPLength(name) > ext.GetLength() && CPStringEndsWith(name, ext, true))
            return ext;
    }
    return PString();
}

PString CPFitFileName(ConstStr255Param head, ConstStr255Param tail)
{
    PString kept(head);
    auto fits = [&] {
        const PString whole(kept, tail);
        return kept.GetLength() + CPLength(tail) <= 255 && whole.ToUTF8().size() <= 255;
    };
    while (kept.GetLength() > 0 && !fits())
        kept.SetLength(UInt8(kept.GetLength() - 1));
    return PString(kept, tail);
}

bool CPSetFileName(CPFileSpec& spec, ConstStr255Param name)
{
    if (CPIsEmptyFileSpec(spec))
        return false;
    std::string parent = ParentPath(MacBytes(spec.path));
    if (parent.empty())
        return false;
    std::string path = parent == "/" ? "/" : parent + "/";
    path += MacBytes(name);
    if (path.size() > 255)
        return false;
    CPSetPString(spec.path, path);
    return true;
}

bool CPAppendToFileSpec(CPFileSpec& spec, ConstStr255Param text)
{
    if (size_t(spec.path[0]) + CPLength(text) > 255)
        return false;
    std::memcpy(spec.path + 1 + spec.path[0], text + 1, CPLength(text));
    spec.path[0] = UInt8(spec.path[0] + CPLength(text));
    return true;
}

bool CPMakeFileSpec(const CPFileSpec& folder, ConstStr255Param name, CPFileSpec& out)
{
    if (!JoinSpec(folder, MacBytes(name), out))
        throw CPBadPathException();
    return CPFileExists(out);
}

// --- Existence and folders ----------------------------------------------------------

bool CPFileExists(const CPFileSpec& spec) { return IsRegular(PathOf(spec)); }

bool CPFolderExists(const CPFileSpec& spec) { return IsFolder(PathOf(spec)); }

bool CPGetSubfolder(const CPFileSpec& folder, ConstStr255Param name, CPFileSpec& out)
{
    if (!JoinSpec(folder, MacBytes(name), out))
        throw CPBadPathException();
    return CPFolderExists(out);
}

bool CPGetParentFolder(const CPFileSpec& spec, CPFileSpec& out)
{
    std::string parent = ParentPath(MacBytes(spec.path));
    if (parent.empty())
        return false;
    out.word = 0;
    CPSetPString(out.path, parent);
    return CPFolderExists(out);
}

bool CPCreateFolder(const CPFileSpec& spec)
{
    std::string path = PathOf(spec);
    if (path.empty())
        return false;
    return CPMakePrivateFolders(path);
}

bool CPCreateFolderCopy(const CPFileSpec& spec, CPFileSpec& out)
{
    out = spec;
    return CPCreateFolder(out);
}

bool CPGetOrCreateSubfolder(const CPFileSpec& folder, ConstStr255Param name, CPFileSpec& out)
{
    CPFileSpec sub;
    if (!JoinSpec(folder, MacBytes(name), sub))
        return false;
    out = sub;
    return CPFolderExists(out) || CPCreateFolder(out);
}

namespace {

struct FolderEntry {
    CPFileSpec spec;
    bool isFolder;
};

// The entries a listing shows: side files of existing data files and names without a
// Mac Roman form are left out.
bool ListFolder(const CPFileSpec& folder, std::vector<FolderEntry>& entries)
{
    std::string path = PathOf(folder);
    bool ok = false;
    std::vector<std::string> names = ListNames(path, ok);
    if (!ok)
        return false;
    for (const std::string& name : names) {
        if (IsSideFileOfExistingDocument(path, name))
            continue;
        std::string mac;
        FolderEntry e;
        if (!ExactMacRoman(name, mac) || !JoinSpec(folder, mac, e.spec)) {
            CPLog("CPListFolder : entry skipped, its path does not fit: " + path + "/" + name);
            continue;
        }
        e.isFolder = IsFolder(path + "/" + name);
        entries.push_back(e);
    }
    return true;
}

} // namespace

bool CPGetFolderItem(const CPFileSpec& folder, SInt32 index, CPFileSpec& out, bool& isFolder)
{
    std::vector<FolderEntry> entries;
    if (index < 1 || !ListFolder(folder, entries) || size_t(index) > entries.size())
        return false;
    const FolderEntry& e = entries[size_t(index) - 1];
    if (!Exists(PathOf(e.spec)))
        return false;
    out = e.spec;
    isFolder = IsFolder(PathOf(e.spec));
    return true;
}

namespace {

bool GetNth(const CPFileSpec& folder, SInt32 n, CPFileSpec& out, bool wantFolder)
{
    SInt32 seen = 0;
    for (SInt32 i = 1;; ++i) {
        CPFileSpec item;
        bool isFolder = false;
        if (!CPGetFolderItem(folder, i, item, isFolder))
            return false;
        if (isFolder == wantFolder && ++seen == n) {
            out = item;
            return true;
        }
    }
}

} // namespace

bool CPGetNthFile(const CPFileSpec& folder, SInt32 n, CPFileSpec& out) { return GetNth(folder, n, out, false); }

bool CPGetNthSubfolder(const CPFileSpec& folder, SInt32 n, CPFileSpec& out) { return GetNth(folder, n, out, true); }

SInt32 CPListFolderCompareNames(const void* key, const CPFileSpec* item, UInt32, void*)
{
    Str255 a, b;
    CPSetPString(a, CPFileSpecLastComponent(*static_cast<const CPFileSpec*>(key)));
    CPSetPString(b, CPFileSpecLastComponent(*item));
    return CPCompareStrings(a, b);
}

std::vector<CPFileSpec> CPListFolderEntries(const CPFileSpec& folder, bool includeFolders, bool sorted)
{
    std::vector<FolderEntry> entries;
    std::vector<CPFileSpec> specs;
    ListFolder(folder, entries);
    for (const FolderEntry& e : entries)
        if (includeFolders || !e.isFolder)
            specs.push_back(e.spec);
    if (sorted)
        std::stable_sort(specs.begin(), specs.end(), [](const CPFileSpec& a, const CPFileSpec& b) {
            return CPListFolderCompareNames(&a, &b, 0, nullptr) < 0;
        });
    return specs;
}

namespace {

// A name of another system read as it stands for: its UTF-8 sequences kept, every other
// byte read as Windows-1252, or as Mac Roman when one of them is a byte Windows-1252
// leaves unused. The name in UTF-8 and in Mac Roman.
struct ForeignName {
    std::string utf8;
    std::string mac;
};

ForeignName ReadForeignName(std::string_view bytes)
{
    const auto* b = reinterpret_cast<const UInt8*>(bytes.data());
    auto unused = [](UInt8 c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; };
    bool macRoman = false;
    for (size_t i = 0; i < bytes.size();) {
        const int n = CPUTF8SequenceLength(b + i, bytes.size() - i, nullptr);
        macRoman = macRoman || (n == 0 && unused(b[i]));
        i += n > 0 ? size_t(n) : 1;
    }
    ForeignName name;
    for (size_t i = 0; i < bytes.size();) {
        char32_t u = 0;
        const int n = CPUTF8SequenceLength(b + i, bytes.size() - i, &u);
        if (n > 0) {
            name.utf8.append(bytes.substr(i, size_t(n)));
            const int mac = CPUnicodeToMacRoman(u);
            name.mac.push_back(char(mac >= 0 ? mac : '?'));
            i += size_t(n);
            continue;
        }
        const UInt8 mac = macRoman ? b[i] : CPWinToMacChar(b[i]);
        name.mac.push_back(char(mac));
        CPAppendUTF8(name.utf8, CPMacRomanToUnicode(mac));
        ++i;
    }
    return name;
}

} // namespace

void CPAdoptForeignNames(const CPFileSpec& folder, std::vector<std::string>& refused)
{
    const std::string path = PathOf(folder);
    bool ok = false;
    for (const std::string& name : ListNames(path, ok)) {
        const ForeignName foreign = ReadForeignName(name);
        if (foreign.utf8 == name)
            continue;   // UTF-8 already
        if (foreign.utf8.find('/') != std::string::npos ||
            RenameNoReplace(path + "/" + name, path + "/" + foreign.utf8) != 0) {
            CPLog("CPAdoptForeignNames : " + path + "/" + foreign.utf8 + " could not be given its name");
            refused.push_back(foreign.mac);
        }
    }
}

void CPListFolder(const CPFileSpec& folder, CPArray_T<CPFileSpec>& specs, bool includeFolders, bool sorted)
{
    specs.RemoveAll();
    for (const CPFileSpec& spec : CPListFolderEntries(folder, includeFolders, false))
        specs.AddItem(spec);
    if (sorted)
        specs.Sort(nullptr, &CPListFolderCompareNames);
}

// --- Attributes ---------------------------------------------------------------------

bool CPIsFileVisible(const CPFileSpec& spec)
{
    std::string_view name = CPFileSpecLastComponent(spec);
    return name.empty() || name[0] != '.';
}

namespace {

UInt32 BigEndian32(const unsigned char* p) { return UInt32(p[0]) << 24 | UInt32(p[1]) << 16 | UInt32(p[2]) << 8 | p[3]; }

bool ReadHead(const std::string& path, unsigned char* bytes, size_t count, off_t& size)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    size = ok ? st.st_size : 0;
    size_t got = 0;
    while (ok && got < count) {
        ssize_t n = ::read(fd, bytes + got, count - got);
        if (n <= 0)
            break;
        got += size_t(n);
    }
    ::close(fd);
    if (got < count)
        std::memset(bytes + got, 0, count - got);
    return ok;
}

// A resource map as the resource storage writes it: a 16-byte header whose offsets and
// lengths lie within the file.
bool LooksLikeResourceFork(const std::string& path)
{
    unsigned char h[16];
    off_t size = 0;
    if (!ReadHead(path, h, sizeof h, size) || size < 16 + 240 + 28)
        return false;
    UInt32 dataOffset = BigEndian32(h), mapOffset = BigEndian32(h + 4);
    UInt32 dataLength = BigEndian32(h + 8), mapLength = BigEndian32(h + 12);
    return dataOffset >= 16 && UInt64(dataOffset) + dataLength <= mapOffset && mapLength >= 28 &&
           UInt64(mapOffset) + mapLength <= UInt64(size);
}

constexpr UInt32 kAccountMarker = 0xA5B1C91D;
constexpr off_t kGroupDisplayRecordSize = 912;

} // namespace

OSType CPGetFileContentType(const CPFileSpec& spec)
{
    std::string path = PathOf(spec);
    unsigned char head[5];
    off_t size = 0;
    if (!ReadHead(path, head, sizeof head, size))
        return 0;
    if (size >= 5 && BigEndian32(head) == kAccountMarker && head[4] == 1)
        return 'CPT3';
    if ((size == 0 || size == kGroupDisplayRecordSize) && LooksLikeResourceFork(path + kCPResourceSideSuffix))
        return 'USR3';
    return 0;
}

OSType CPGetFileTypeOrKind(const CPFileSpec& spec)
{
    if (OSType type = CPGetFileContentType(spec))
        return type;
    Str255 ext;
    CPGetFileExtension(spec, ext);
    std::string_view e(reinterpret_cast<const char*>(ext + 1), ext[0]);
    if (e == "txt")
        return 'TEXT';
    if (e == "pdf")
        return 'PDF ';
    if (e == "zebgroupe")
        return 'USR3';
    if (e == "zebcompte")
        return 'CPT3';
    return 0;
}

void CPSetFileType(const CPFileSpec&, OSType) {}

void CPSetFileCreator(const CPFileSpec&, OSType) {}

OSType CPGetFileCreator(const CPFileSpec& spec) { return CPGetFileContentType(spec) ? 'Zeb3' : 0; }

namespace {

CPDate UnixToCPDate(SInt64 unixSeconds)
{
    CPDate date = 0;
    return CPDateFromUnixTime(unixSeconds, date) ? date : 0;
}

} // namespace

CPDate CPGetFileCreationDate(const CPFileSpec& spec)
{
    std::string path = PathOf(spec);
    if (path.empty())
        return 0;
    struct statx sx;
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) != 0)
        return 0;
    if (sx.stx_mask & STATX_BTIME)
        return UnixToCPDate(sx.stx_btime.tv_sec);
    return UnixToCPDate(sx.stx_mtime.tv_sec);
}

CPDate CPGetFileModificationDate(const CPFileSpec& spec)
{
    struct stat st;
    return Stat(PathOf(spec), st) ? UnixToCPDate(st.st_mtim.tv_sec) : 0;
}

SInt32 CPCompareCreationDates(const CPFileSpec& a, const CPFileSpec& b)
{
    return CPCompareDates(CPGetFileCreationDate(a), CPGetFileCreationDate(b), false);
}

SInt32 CPCompareModificationDates(const CPFileSpec& a, const CPFileSpec& b)
{
    return CPCompareDates(CPGetFileModificationDate(a), CPGetFileModificationDate(b), false);
}

bool CPIsPackage(const CPFileSpec&) { return false; }

bool CPSetPackage(const CPFileSpec& folder, bool) { return CPFolderExists(folder); }

// --- Copying, moving, deleting --------------------------------------------------------

namespace {

bool TargetPath(const CPFileSpec& folder, ConstStr255Param name, std::string& path)
{
    CPFileSpec target;
    if (CPLength(name) == 0 || !JoinSpec(folder, MacBytes(name), target))
        return false;
    path = PathOf(target);
    return true;
}

int CopyFolderTree(const std::string& from, const std::string& to)
{
    bool ok = false;
    std::vector<std::string> names = ListNames(from, ok);
    if (!ok)
        return ENOENT;
    if (!IsFolder(to) && !CPMakePrivateFolders(to))
        return errno ? errno : EEXIST;
    for (const std::string& name : names) {
        std::string src = from + "/" + name, dst = to + "/" + name;
        if (src == to || IsSideFileOfExistingDocument(from, name))
            continue;   // the copy itself; side files go with their data file
        struct stat st;
        if (!LStat(src, st))
            return ENOENT;
        int e = 0;
        if (S_ISDIR(st.st_mode))
            e = CopyFolderTree(src, dst);
        else if (S_ISLNK(st.st_mode)) {
            std::error_code lec;
            fs::copy_symlink(src, dst, lec);
            e = lec ? lec.value() : 0;
        } else
            e = CopyDocument(src, dst);
        if (e)
            return e;
    }
    return 0;
}

} // namespace

bool CPCopyFile(const CPFileSpec& source, const CPFileSpec& folder, ConstStr255Param name)
{
    std::string to;
    return TargetPath(folder, name, to) && CopyDocument(PathOf(source), to) == 0;
}

bool CPCopyFolder(const CPFileSpec& source, const CPFileSpec& folder, ConstStr255Param name)
{
    std::string to;
    std::string from = PathOf(source);
    if (!TargetPath(folder, name, to) || !IsFolder(from))
        return false;
    // A copy into the source itself is left out of the walk.
    return CopyFolderTree(from, to) == 0;
}

bool CPMakePackage(const CPFileSpec& source, const CPFileSpec& folder, ConstStr255Param name)
{
    if (!CPCopyFolder(source, folder, name))
        return false;
    CPFileSpec copy;
    if (!JoinSpec(folder, MacBytes(name), copy) || !CPFolderExists(copy))
        return false;
    return CPSetPackage(copy, true);
}

bool CPMoveFileToFolder(const CPFileSpec& spec, const CPFileSpec& folder)
{
    std::string to;
    Str255 name;
    CPSetPString(name, CPFileSpecLastComponent(spec));
    if (!CPFolderExists(folder) || !TargetPath(folder, name, to))
        return false;
    return MoveDocument(PathOf(spec), to) == 0;
}

namespace {

bool RenameInPlace(const CPFileSpec& spec, ConstStr255Param newName, bool folder)
{
    std::string from = PathOf(spec);
    if (folder ? !IsFolder(from) : !Exists(from))
        return false;
    std::string_view name(reinterpret_cast<const char*>(newName + 1), CPLength(newName));
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos)
        return false;
    CPFileSpec target = spec;
    if (!CPSetFileName(target, newName))
        return false;
    return MoveDocument(from, PathOf(target)) == 0;
}

} // namespace

bool CPRenameFile(const CPFileSpec& spec, ConstStr255Param newName) { return RenameInPlace(spec, newName, false); }

bool CPRenameFolder(const CPFileSpec& folder, ConstStr255Param newName) { return RenameInPlace(folder, newName, true); }

bool CPReplaceFile(const CPFileSpec& target, const CPFileSpec& source)
{
    std::string to = PathOf(target), from = PathOf(source);
    if (!IsRegular(to) || !IsRegular(from) || to == from)
        return false;
    std::vector<std::string> sidesFrom = SidePaths(from), sidesTo = SidePaths(to);
    for (size_t i = 0; i < sidesFrom.size(); ++i) {
        if (IsRegular(sidesFrom[i])) {
            if (CPRenamePath(sidesFrom[i], sidesTo[i]) != 0)
                return false;
        } else if (Exists(sidesTo[i]) && ::unlink(sidesTo[i].c_str()) != 0)
            return false;
    }
    return CPRenamePath(from, to) == 0;
}

bool CPDeleteFile(const CPFileSpec& spec) { return DeleteItem(PathOf(spec)) == 0; }

bool CPDeleteFolder(const CPFileSpec& spec) { return DeleteItem(PathOf(spec)) == 0; }

bool CPEmptyFolder(const CPFileSpec& folder)
{
    std::string path = PathOf(folder);
    bool ok = false;
    std::vector<std::string> names = ListNames(path, ok);
    if (!ok)
        return false;
    for (const std::string& name : names) {
        std::string item = path + "/" + name;
        if (Exists(item) && DeleteItem(item) != 0)
            return false;
    }
    return true;
}

// --- Other applications -------------------------------------------------------------

void CPRevealInFinder(const CPFileSpec& spec)
{
    if (!CPIsEmptyFileSpec(spec))
        CPGetServices().OpenInDesktop(CPDesktopAction::Reveal, PathOf(spec));
}

bool CPOpenFile(const CPFileSpec& spec)
{
    return !CPIsEmptyFileSpec(spec) && CPGetServices().OpenInDesktop(CPDesktopAction::OpenFile, PathOf(spec));
}

bool CPOpenFolder(const CPFileSpec& folder)
{
    return !CPIsEmptyFileSpec(folder) && CPGetServices().OpenInDesktop(CPDesktopAction::OpenFolder, PathOf(folder));
}

void CPWriteWholeFile(const CPFileSpec& file, std::string_view bytes)
{
    if (!CPWriteFileAtomically(StringWithFileSpec(file), bytes)) {
        const OSErr err = CPErrnoToOSErr(errno);
        throw CPException(err != noErr ? err : SInt16(ioErr));
    }
}
