#include "core/files/CPResourceManager.h"
#include "core/files/CPFilePrivate.h"
#include "core/files/CPTemporaryFiles.h"
#include "core/files/CPFileModes.h"
#include "core/files/CPFileSync.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/CPMemory.h"
#include "core/CPSHA256.h"
#include "core/text/PString.h"

namespace {

constexpr UInt32 kHeaderSize = 16;
constexpr UInt32 kDataStart = 256;               // header plus reserved bytes
constexpr UInt32 kReservedSize = kDataStart - kHeaderSize;
constexpr UInt32 kMapHeaderSize = 28;            // header copy .. name list offset
constexpr UInt32 kTypeEntrySize = 8;
constexpr UInt32 kRefEntrySize = 12;
constexpr UInt32 kMaxDataOffset = 0xFFFFFF;      // 24 bits
constexpr UInt64 kMaxFileSize = 64u << 20;       // read and written: more is not a file of ours

OSErr gResError = noErr;

struct Resource {
    ResID id = 0;
    bool hasName = false;
    std::string name;        // Mac Roman, at most 255 bytes
    UInt8 attrs = 0;
    Handle data = nullptr;
};

struct TypeEntry {
    ResType type = 0;
    std::vector<Resource> resources;
};

struct ResFile {
    ResFileRefNum ref = kResFileNotOpened;
    std::string path;        // as given
    std::string realPath;    // resolved at the last open or write
    int fd = -1;             // kept open on the file: follows it when it is renamed or moved
    bool writable = false;
    int openCount = 1;
    ResFileAttributes attrs = 0;
    std::vector<unsigned char> reserved = std::vector<unsigned char>(kReservedSize, 0);
    std::vector<TypeEntry> types;
    bool changed = false;
    UInt16 uniqueCursor = 128;
    // The bytes on disk as last read or written, and the file's size and time then: a
    // write that would put the same bytes back into an untouched file is left out.
    std::vector<unsigned char> onDisk;
    bool stamped = false;
    off_t diskSize = 0;
    struct timespec diskTime = {};
    // The journal of the overwrites in place made since the file opened ("" for none),
    // the size of the file it is laid out for and the number of its last slot written.
    std::string journal;
    size_t journalSize = 0;
    UInt64 journalNumber = 0;

    ~ResFile()
    {
        if (fd >= 0)
            ::close(fd);
        for (auto& t : types)
            for (auto& r : t.resources)
                DisposeHandle(r.data);
    }
};

std::vector<std::unique_ptr<ResFile>> gFiles;   // in open order
ResFileRefNum gCurrent = kResFileNotOpened;
ResFileRefNum gLastRef = 0;

OSErr Fail(OSErr e)
{
    gResError = e;
    return e;
}

ResFile* FindFile(ResFileRefNum ref)
{
    for (auto& f : gFiles)
        if (f->ref == ref)
            return f.get();
    return nullptr;
}

ResFile* Current() { return FindFile(gCurrent); }

TypeEntry* FindType(ResFile& f, ResType type)
{
    for (auto& t : f.types)
        if (t.type == type)
            return &t;
    return nullptr;
}

Resource* FindById(ResFile& f, ResType type, ResID id)
{
    if (TypeEntry* t = FindType(f, type))
        for (auto& r : t->resources)
            if (r.id == id)
                return &r;
    return nullptr;
}

bool SameName(const Resource& r, ConstStr255Param name)
{
    if (!r.hasName)
        return false;
    Str255 own;
    CPSetPString(own, r.name);
    return CPEqualStringsOptions(own, name, false, true);
}

Resource* FindByName(ResFile& f, ResType type, ConstStr255Param name)
{
    if (!name || name[0] == 0)
        return nullptr;
    if (TypeEntry* t = FindType(f, type))
        for (auto& r : t->resources)
            if (SameName(r, name))
                return &r;
    return nullptr;
}

struct Location {
    ResFile* file = nullptr;
    TypeEntry* type = nullptr;
    size_t index = 0;
    Resource& Res() const { return type->resources[index]; }
};

bool Locate(Handle h, Location& out)
{
    if (!h)
        return false;
    for (auto& f : gFiles)
        for (auto& t : f->types)
            for (size_t i = 0; i < t.resources.size(); ++i)
                if (t.resources[i].data == h) {
                    out = {f.get(), &t, i};
                    return true;
                }
    return false;
}

// A change to the file is allowed: opened for writing and its map not read-only.
OSErr CheckWritable(const ResFile& f)
{
    return f.writable && !(f.attrs & mapReadOnly) ? noErr : wrPermErr;
}

// The current file, or resFNotFound recorded.
ResFile* CurrentOrFail()
{
    ResFile* f = Current();
    if (!f)
        Fail(resFNotFound);
    return f;
}

// Locate, recording missing when h is no resource.
bool LocateOrFail(Handle h, Location& out, OSErr missing = resNotFound)
{
    if (Locate(h, out))
        return true;
    Fail(missing);
    return false;
}

// CheckWritable, recording the refusal.
bool MayChange(const ResFile& f)
{
    const OSErr e = CheckWritable(f);
    if (e != noErr)
        Fail(e);
    return e == noErr;
}

// Big-endian readers over a checked buffer.
struct Reader {
    const unsigned char* p;
    UInt64 size;
    bool In(UInt64 offset, UInt64 length) const { return offset <= size && length <= size - offset; }
    UInt16 U16(UInt64 o) const { return UInt16((p[o] << 8) | p[o + 1]); }
    UInt32 U24(UInt64 o) const { return (UInt32(p[o]) << 16) | (UInt32(p[o + 1]) << 8) | p[o + 2]; }
    UInt32 U32(UInt64 o) const
    {
        return (UInt32(p[o]) << 24) | (UInt32(p[o + 1]) << 16) | (UInt32(p[o + 2]) << 8) | p[o + 3];
    }
};

void Put16(std::vector<unsigned char>& b, size_t o, UInt16 v)
{
    b[o] = UInt8(v >> 8);
    b[o + 1] = UInt8(v);
}
void Put24(std::vector<unsigned char>& b, size_t o, UInt32 v)
{
    b[o] = UInt8(v >> 16);
    b[o + 1] = UInt8(v >> 8);
    b[o + 2] = UInt8(v);
}
void Put32(std::vector<unsigned char>& b, size_t o, UInt32 v)
{
    b[o] = UInt8(v >> 24);
    b[o + 1] = UInt8(v >> 16);
    b[o + 2] = UInt8(v >> 8);
    b[o + 3] = UInt8(v);
}

// Reads a whole resource file into f. Every offset and length is checked against the
// file before anything is copied, so a damaged or hostile file is refused rather than
// read out of bounds: reference lists may not overlap one another (a count too large
// for its list), references may not share data (one block cannot be copied a thousand
// times), a type appears once in the type list and an id once in its type.
OSErr Parse(const std::vector<unsigned char>& bytes, ResFile& f)
{
    if (bytes.empty())
        return eofErr;
    Reader rd{bytes.data(), bytes.size()};
    if (!rd.In(0, kHeaderSize))
        return mapReadErr;
    const UInt64 dataOff = rd.U32(0), mapOff = rd.U32(4), dataLen = rd.U32(8), mapLen = rd.U32(12);
    if (!rd.In(dataOff, dataLen) || !rd.In(mapOff, mapLen) || mapLen < kMapHeaderSize)
        return mapReadErr;
    const UInt64 reservedEnd = std::min<UInt64>({dataOff, mapOff, kDataStart});
    for (UInt64 i = kHeaderSize; i < reservedEnd; ++i)
        f.reserved[i - kHeaderSize] = bytes[i];

    Reader map{bytes.data() + mapOff, mapLen};
    f.attrs = ResFileAttributes(map.U16(22) & ~mapChanged);
    const UInt64 typeList = map.U16(24), nameList = map.U16(26);
    if (!map.In(typeList, 2) || nameList > mapLen)
        return mapReadErr;
    const UInt32 typeCount = UInt16(map.U16(typeList) + 1);   // 0xFFFF: no types
    const UInt64 typeListEnd = typeList + 2 + UInt64(typeCount) * kTypeEntrySize;
    if (!map.In(typeList + 2, UInt64(typeCount) * kTypeEntrySize))
        return mapReadErr;
    Reader data{bytes.data() + dataOff, dataLen};

    struct Span {
        UInt64 start, end;
        bool operator<(const Span& o) const { return start < o.start; }
    };
    struct Ref {
        size_t type;       // index into f.types
        UInt64 entry;      // offset of its 12 bytes in the map
        UInt64 at;         // offset of its length word in the data
        UInt32 length;
    };
    std::vector<Span> lists, blocks;
    std::vector<Ref> refs;
    for (UInt32 t = 0; t < typeCount; ++t) {
        const UInt64 e = typeList + 2 + UInt64(t) * kTypeEntrySize;
        const ResType type = map.U32(e);
        const UInt32 count = UInt32(map.U16(e + 4)) + 1;
        const UInt64 list = typeList + map.U16(e + 6);
        const UInt64 listEnd = list + UInt64(count) * kRefEntrySize;
        if (!map.In(list, listEnd - list) || list < typeListEnd || (list < nameList && listEnd > nameList))
            return mapReadErr;
        lists.push_back({list, listEnd});
        // A type stands once in the list, as an id once in its type.
        if (std::any_of(f.types.begin(), f.types.end(), [&](const TypeEntry& o) { return o.type == type; }))
            return mapReadErr;
        const size_t index = f.types.size();
        f.types.push_back({type, {}});
        for (UInt32 i = 0; i < count; ++i) {
            const UInt64 r = list + UInt64(i) * kRefEntrySize;
            const UInt64 at = map.U24(r + 5);
            if (!data.In(at, 4) || !data.In(at + 4, data.U32(at)))
                return mapReadErr;
            const UInt32 length = data.U32(at);
            blocks.push_back({at, at + 4 + length});
            refs.push_back({index, r, at, length});
        }
    }
    for (std::vector<Span>* spans : {&lists, &blocks}) {
        std::sort(spans->begin(), spans->end());
        for (size_t i = 1; i < spans->size(); ++i)
            if ((*spans)[i].start < (*spans)[i - 1].end)
                return mapReadErr;
    }

    for (const Ref& ref : refs) {
        Resource res;
        res.id = ResID(map.U16(ref.entry));
        const UInt16 nameOff = map.U16(ref.entry + 2);
        res.attrs = UInt8(map.p[ref.entry + 4] & ~resChanged);
        if (nameOff != 0xFFFF) {
            const UInt64 n = nameList + nameOff;
            if (!map.In(n, 1) || !map.In(n + 1, map.p[n]))
                return mapReadErr;
            res.hasName = true;
            res.name.assign(reinterpret_cast<const char*>(map.p + n + 1), map.p[n]);
        }
        std::vector<Resource>& list = f.types[ref.type].resources;
        if (std::any_of(list.begin(), list.end(), [&](const Resource& o) { return o.id == res.id; }))
            return mapReadErr;
        res.data = NewHandle(ref.length);
        if (!res.data)
            return memFullErr;
        if (ref.length)
            std::memcpy(*res.data, data.p + ref.at + 4, ref.length);
        list.push_back(std::move(res));
    }
    std::erase_if(f.types, [](const TypeEntry& t) { return t.resources.empty(); });
    return noErr;
}

// What can still be read of a damaged resource file: its map found through the header
// or, when the header is damaged, through the header's copy at the head of the map (the
// map ends the file); each type and resource kept whose entries and data lie inside the
// file, the first of a repeated id. dropped counts the references left out.
void Salvage(const std::vector<unsigned char>& bytes, ResFile& f, UInt32& dropped)
{
    dropped = 0;
    const UInt64 size = bytes.size();
    Reader rd{bytes.data(), size};
    auto fits = [&](UInt64 at, bool copy) {
        if (!rd.In(at, kHeaderSize))
            return false;
        const UInt64 dataOff = rd.U32(at), mapOff = rd.U32(at + 4), dataLen = rd.U32(at + 8), mapLen = rd.U32(at + 12);
        return rd.In(dataOff, dataLen) && rd.In(mapOff, mapLen) && mapLen >= kMapHeaderSize &&
               dataOff >= kHeaderSize && (!copy || (mapOff == at && mapOff + mapLen == size));
    };
    UInt64 header = 0;
    bool found = fits(0, false);
    for (UInt64 at = size >= kMapHeaderSize ? size - kMapHeaderSize : 0; !found && at >= kHeaderSize; --at)
        if (fits(at, true)) {
            header = at;
            found = true;
        }
    if (!found)
        return;
    const UInt64 dataOff = rd.U32(header), mapOff = rd.U32(header + 4), dataLen = rd.U32(header + 8),
                 mapLen = rd.U32(header + 12);
    Reader map{bytes.data() + mapOff, mapLen};
    Reader data{bytes.data() + dataOff, dataLen};
    f.attrs = ResFileAttributes(map.U16(22) & ~mapChanged);
    const UInt64 typeList = map.U16(24), nameList = map.U16(26);
    if (!map.In(typeList, 2))
        return;
    const UInt32 typeCount = UInt16(map.U16(typeList) + 1);
    for (UInt32 t = 0; t < typeCount; ++t) {
        const UInt64 e = typeList + 2 + UInt64(t) * kTypeEntrySize;
        if (!map.In(e, kTypeEntrySize))
            break;
        const ResType type = map.U32(e);
        const UInt32 count = UInt32(map.U16(e + 4)) + 1;
        const UInt64 list = typeList + map.U16(e + 6);
        if (std::any_of(f.types.begin(), f.types.end(), [&](const TypeEntry& o) { return o.type == type; })) {
            dropped += count;
            continue;
        }
        TypeEntry entry{type, {}};
        for (UInt32 i = 0; i < count; ++i) {
            const UInt64 r = list + UInt64(i) * kRefEntrySize;
            if (!map.In(r, kRefEntrySize)) {
                dropped += count - i;
                break;
            }
            const UInt64 at = map.U24(r + 5);
            Resource res;
            res.id = ResID(map.U16(r));
            if (!data.In(at, 4) || !data.In(at + 4, data.U32(at)) ||
                std::any_of(entry.resources.begin(), entry.resources.end(),
                            [&](const Resource& o) { return o.id == res.id; })) {
                ++dropped;
                continue;
            }
            const UInt16 nameOff = map.U16(r + 2);
            res.attrs = UInt8(map.p[r + 4] & ~resChanged);
            const UInt64 n = nameList + nameOff;
            if (nameOff != 0xFFFF && map.In(n, 1) && map.In(n + 1, map.p[n])) {
                res.hasName = true;
                res.name.assign(reinterpret_cast<const char*>(map.p + n + 1), map.p[n]);
            }
            const UInt32 length = data.U32(at);
            res.data = NewHandle(length);
            if (!res.data) {
                ++dropped;
                continue;
            }
            if (length)
                std::memcpy(*res.data, data.p + at + 4, length);
            entry.resources.push_back(std::move(res));
        }
        if (!entry.resources.empty())
            f.types.push_back(std::move(entry));
    }
}

// The whole file in the classic format; addResFailed when it does not fit the format's
// 16-bit map offsets or 24-bit data offsets, or would be larger than the reader accepts.
OSErr Serialize(const ResFile& f, std::vector<unsigned char>& out)
{
    UInt64 dataLen = 0, refCount = 0, namesLen = 0;
    for (const auto& t : f.types)
        for (const auto& r : t.resources) {
            if (dataLen > kMaxDataOffset)
                return addResFailed;
            dataLen += 4 + UInt64(GetHandleSize(r.data));
            ++refCount;
            if (r.hasName) {
                if (namesLen > 0xFFFE)
                    return addResFailed;
                namesLen += 1 + r.name.size();
            }
        }
    const UInt64 typeListLen = 2 + kTypeEntrySize * f.types.size();
    const UInt64 nameList = kMapHeaderSize + typeListLen + kRefEntrySize * refCount;
    const UInt64 mapLen = nameList + namesLen;
    if (nameList > 0xFFFF || f.types.size() > 0x10000 || kDataStart + dataLen + mapLen > kMaxFileSize)
        return addResFailed;

    const UInt32 mapOff = UInt32(kDataStart + dataLen);
    out.assign(size_t(mapOff + mapLen), 0);
    Put32(out, 0, kDataStart);
    Put32(out, 4, mapOff);
    Put32(out, 8, UInt32(dataLen));
    Put32(out, 12, UInt32(mapLen));
    std::copy(f.reserved.begin(), f.reserved.end(), out.begin() + kHeaderSize);
    std::copy(out.begin(), out.begin() + kHeaderSize, out.begin() + mapOff);

    Put16(out, mapOff + 22, UInt16(f.attrs & ~mapChanged));
    Put16(out, mapOff + 24, UInt16(kMapHeaderSize));
    Put16(out, mapOff + 26, UInt16(nameList));
    const size_t typeList = mapOff + kMapHeaderSize;
    Put16(out, typeList, UInt16(f.types.size() - 1));   // 0xFFFF for no types

    UInt32 dataAt = 0, nameAt = 0;
    size_t refAt = typeList + typeListLen;
    for (size_t t = 0; t < f.types.size(); ++t) {
        const TypeEntry& type = f.types[t];
        const size_t e = typeList + 2 + kTypeEntrySize * t;
        Put32(out, e, type.type);
        Put16(out, e + 4, UInt16(type.resources.size() - 1));
        Put16(out, e + 6, UInt16(refAt - typeList));
        for (const auto& r : type.resources) {
            const UInt32 length = GetHandleSize(r.data);
            Put32(out, kDataStart + dataAt, length);
            if (length)
                std::memcpy(out.data() + kDataStart + dataAt + 4, *r.data, length);
            Put16(out, refAt, UInt16(r.id));
            Put16(out, refAt + 2, r.hasName ? UInt16(nameAt) : 0xFFFF);
            out[refAt + 4] = UInt8(r.attrs & ~resChanged);
            Put24(out, refAt + 5, dataAt);
            if (r.hasName) {
                const size_t n = mapOff + nameList + nameAt;
                out[n] = UInt8(r.name.size());
                std::memcpy(out.data() + n + 1, r.name.data(), r.name.size());
                nameAt += UInt32(1 + r.name.size());
            }
            dataAt += 4 + length;
            refAt += kRefEntrySize;
        }
    }
    return noErr;
}

// Whether the file still fits the format, and the size the reader accepts, with one more
// resource of the type holding size bytes.
bool RoomForOneMore(const ResFile& f, ResType type, ConstStr255Param name, UInt64 size)
{
    UInt64 dataLen = 0, refs = 0, names = 0;
    bool typeKnown = false;
    for (const auto& t : f.types) {
        typeKnown |= t.type == type;
        for (const auto& r : t.resources) {
            dataLen += 4 + UInt64(GetHandleSize(r.data));
            ++refs;
            names += r.hasName ? 1 + r.name.size() : 0;
        }
    }
    const UInt64 types = f.types.size() + (typeKnown ? 0 : 1);
    const UInt64 nameList = kMapHeaderSize + 2 + kTypeEntrySize * types + kRefEntrySize * (refs + 1);
    const UInt64 fileSize = kDataStart + dataLen + 4 + size + nameList + names + 1 + CPLength(name);
    return dataLen <= kMaxDataOffset && nameList <= 0xFFFF && (CPLength(name) == 0 || names <= 0xFFFE) &&
           fileSize <= kMaxFileSize;
}

// The path through links, for writing over the real file.
std::string Resolve(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string s(resolved);
    std::free(resolved);
    return s;
}

OSErr WriteAll(int fd, const std::vector<unsigned char>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return CPErrnoToOSErr(errno);
        }
        done += size_t(n);
    }
    return noErr;
}

// Writes the bytes under a temporary name in the target's folder, then renames that
// file over the target: the target holds either the old or the new file, never a part.
OSErr ReplaceFileContents(const std::string& target, const std::vector<unsigned char>& bytes)
{
    const std::string folder = cpfile::FolderOf(target);
    std::string temp = CPTemporaryPatternFor(target);
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back(0);
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return CPErrnoToOSErr(errno);
    temp.assign(name.data());

    const mode_t mode = CPModeForReplacing(target);
    OSErr err = WriteAll(fd, bytes);
    if (err == noErr && ::fchmod(fd, mode) != 0)
        err = CPErrnoToOSErr(errno);
    if (err == noErr && CPSyncDescriptor(fd) != 0)
        err = CPErrnoToOSErr(errno);
    if (::close(fd) != 0 && err == noErr)
        err = CPErrnoToOSErr(errno);
    if (err == noErr && CPRenamePath(temp, target) != 0)
        err = CPErrnoToOSErr(errno);
    if (err != noErr) {
        ::unlink(temp.c_str());
        return err;
    }
    CPSyncFolder(folder);
    return noErr;
}

OSErr ReadWholeFile(const std::string& path, std::vector<unsigned char>& out, UInt64 limit = kMaxFileSize)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return CPErrnoToOSErr(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return CPErrnoToOSErr(e);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return S_ISDIR(st.st_mode) ? fnfErr : ioErr;
    }
    if (UInt64(st.st_size) > limit) {
        ::close(fd);
        return mapReadErr;
    }
    out.resize(size_t(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const OSErr e = n < 0 ? CPErrnoToOSErr(errno) : ioErr;
            ::close(fd);
            return e;
        }
        done += size_t(n);
    }
    ::close(fd);
    return noErr;
}

// Where the file is now: the descriptor kept open follows a rename or a move of the
// file; a file deleted meanwhile is not brought back under its old name.
OSErr CurrentLocation(const ResFile& f, std::string& out)
{
    out = f.realPath;
    if (f.fd < 0)
        return noErr;
    char buffer[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(f.fd);
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0)
        return noErr;
    std::string path(buffer, size_t(n));
    struct stat st, own;
    if (::stat(path.c_str(), &st) != 0 || ::fstat(f.fd, &own) != 0 || st.st_ino != own.st_ino ||
        st.st_dev != own.st_dev)
        return fnfErr;
    out = path;
    return noErr;
}

// Keeps a descriptor on the file now at path.
void Track(ResFile& f, const std::string& path)
{
    if (f.fd >= 0)
        ::close(f.fd);
    f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    f.realPath = path;
    struct stat st;
    f.stamped = f.fd >= 0 && ::fstat(f.fd, &st) == 0;
    if (f.stamped) {
        f.diskSize = st.st_size;
        f.diskTime = st.st_mtim;
    }
}

// Whether the file still holds exactly the bytes given, as this process left it.
bool HoldsAlready(const ResFile& f, const std::vector<unsigned char>& bytes)
{
    struct stat st;
    return f.stamped && bytes == f.onDisk && ::fstat(f.fd, &st) == 0 && st.st_size == f.diskSize &&
           st.st_mtim.tv_sec == f.diskTime.tv_sec && st.st_mtim.tv_nsec == f.diskTime.tv_nsec;
}

bool SameFile(const ResFile& f, const struct stat& st)
{
    struct stat own;
    return f.fd >= 0 && ::fstat(f.fd, &own) == 0 && own.st_ino == st.st_ino && own.st_dev == st.st_dev;
}

// --- Overwrites in place -------------------------------------------------------------
// A rewrite that keeps the file's size is flushed to a journal beside the file
// ("<folder>/.<name>.journal"), then written over the file without a flush of its own:
// one flush, neither a rename's nor a folder's (only the journal's creation flushes its
// folder). The journal has two slots, written in turn, so that the one holding the last
// rewrite that answered stays whole while the next is written; after a kill or a power
// cut the next opening puts the bytes of the latest whole slot back. A slot: "ZEBRJNL1",
// the file's device and inode (8 each), its number in the session (8), the length of the
// bytes (4), the SHA-256 of those fields and the bytes (32), the bytes; slot 1 starts
// where slot 0 would end. A slot stands for the file only while it has that inode and
// that length. The journal goes (its folder flushed) once a whole file was renamed over
// the file, and when the file closes, the file flushed first.
constexpr unsigned char kJournalMagic[8] = {'Z', 'E', 'B', 'R', 'J', 'N', 'L', '1'};
constexpr size_t kJournalHead = 8 + 8 + 8 + 8 + 4 + 32;
constexpr size_t kJournalDigestAt = kJournalHead - 32;

std::string JournalPathOf(const std::string& target)
{
    return cpfile::FolderOf(target) + "/." + CPTemporaryNamePart(cpfile::BaseOf(target)) + ".journal";
}

void Put64(std::vector<unsigned char>& b, size_t o, UInt64 v)
{
    Put32(b, o, UInt32(v >> 32));
    Put32(b, o + 4, UInt32(v));
}

OSErr WriteAllAt(int fd, const unsigned char* bytes, size_t size, off_t at, size_t* written = nullptr)
{
    size_t done = 0;
    struct Count {
        size_t& done;
        size_t* out;
        ~Count()
        {
            if (out)
                *out = done;
        }
    } count{done, written};
    while (done < size) {
        const ssize_t n = ::pwrite(fd, bytes + done, size - done, at + off_t(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return CPErrnoToOSErr(errno);
        }
        if (n == 0)
            return ioErr;
        done += size_t(n);
    }
    return noErr;
}

CPSHA256::Digest SlotDigest(const unsigned char* head, const unsigned char* bytes, size_t length)
{
    CPSHA256 sha;
    sha.Update(head + 8, kJournalDigestAt - 8);
    sha.Update(bytes, length);
    return sha.Finish();
}

// The bytes of the journal at path's latest whole slot for the file of st; false when
// no slot is whole and stands for that file.
bool ReadJournal(const std::string& path, const struct stat& st, std::vector<unsigned char>& out)
{
    std::vector<unsigned char> raw;
    if (ReadWholeFile(path, raw, 2 * (kMaxFileSize + kJournalHead)) != noErr)
        return false;
    const UInt64 length = UInt64(st.st_size);
    Reader rd{raw.data(), raw.size()};
    bool found = false;
    UInt64 best = 0, bestAt = 0;
    for (const UInt64 at : {UInt64(0), UInt64(kJournalHead) + length}) {
        if (!rd.In(at, kJournalHead) || !rd.In(at + kJournalHead, length) ||
            !std::equal(std::begin(kJournalMagic), std::end(kJournalMagic), raw.begin() + long(at)))
            continue;
        const UInt64 dev = (UInt64(rd.U32(at + 8)) << 32) | rd.U32(at + 12);
        const UInt64 ino = (UInt64(rd.U32(at + 16)) << 32) | rd.U32(at + 20);
        const UInt64 number = (UInt64(rd.U32(at + 24)) << 32) | rd.U32(at + 28);
        if (dev != UInt64(st.st_dev) || ino != UInt64(st.st_ino) || rd.U32(at + 32) != length)
            continue;
        const CPSHA256::Digest digest = SlotDigest(raw.data() + at, raw.data() + at + kJournalHead, size_t(length));
        if (!std::equal(digest.begin(), digest.end(), raw.begin() + long(at + kJournalDigestAt)))
            continue;
        if (!found || number > best) {
            found = true;
            best = number;
            bestAt = at;
        }
    }
    if (found)
        out.assign(raw.begin() + long(bestAt + kJournalHead), raw.begin() + long(bestAt + kJournalHead + length));
    return found;
}

// The journal removed for good, its folder flushed: once the file closed, its
// overwrites flushed first (flushFile); once a whole file was renamed over it, at once.
void DropJournal(ResFile& f, bool flushFile)
{
    if (f.journal.empty())
        return;
    if (flushFile && f.fd >= 0)
        CPSyncDescriptorData(f.fd);
    ::unlink(f.journal.c_str());
    CPSyncFolder(cpfile::FolderOf(f.journal));
    f.journal.clear();
}

// Whether the rewrite may go in place: the same size, the file as this process last left
// it (size, time, inode), a single link.
bool FitsInPlace(const ResFile& f, const std::vector<unsigned char>& bytes)
{
    struct stat st;
    return f.stamped && bytes.size() == f.onDisk.size() && ::fstat(f.fd, &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_nlink == 1 && st.st_size == f.diskSize && UInt64(st.st_size) == bytes.size() &&
           st.st_mtim.tv_sec == f.diskTime.tv_sec && st.st_mtim.tv_nsec == f.diskTime.tv_nsec;
}

// The journal's next slot flushed, then the file overwritten in place. fnfErr before
// anything is written when the file or the journal cannot be opened for writing as they
// should be (the caller then renames).
OSErr OverwriteInPlace(ResFile& f, const std::string& target, const std::vector<unsigned char>& bytes)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return fnfErr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !SameFile(f, st)) {
        ::close(fd);
        return fnfErr;
    }
    const std::string journal = JournalPathOf(target);
    if (!f.journal.empty() && (f.journal != journal || f.journalSize != bytes.size()))
        DropJournal(f, true);   // the file moved, or its size changed, since
    bool created = false;
    int jfd = -1;
    if (f.journal.empty()) {
        // A journal of another session is the opening's business: none stands here now.
        jfd = ::open(journal.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        created = jfd >= 0;
    } else {
        jfd = ::open(journal.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    }
    struct stat js;
    if (jfd >= 0 && (::fstat(jfd, &js) != 0 || !S_ISREG(js.st_mode) || js.st_uid != ::getuid())) {
        ::close(jfd);
        jfd = -1;
    }
    if (jfd < 0) {
        ::close(fd);
        return fnfErr;
    }
    if (created) {
        f.journal = journal;
        f.journalSize = bytes.size();
        f.journalNumber = 0;
    }
    const UInt64 number = ++f.journalNumber;
    std::vector<unsigned char> head(kJournalHead, 0);
    std::copy(std::begin(kJournalMagic), std::end(kJournalMagic), head.begin());
    Put64(head, 8, UInt64(st.st_dev));
    Put64(head, 16, UInt64(st.st_ino));
    Put64(head, 24, number);
    Put32(head, 32, UInt32(bytes.size()));
    const CPSHA256::Digest digest = SlotDigest(head.data(), bytes.data(), bytes.size());
    std::copy(digest.begin(), digest.end(), head.begin() + kJournalDigestAt);
    const off_t at = off_t(number % 2) * off_t(kJournalHead + bytes.size());
    OSErr err = WriteAllAt(jfd, head.data(), head.size(), at);
    if (err == noErr)
        err = WriteAllAt(jfd, bytes.data(), bytes.size(), at + off_t(kJournalHead));
    if (err == noErr && CPSyncDescriptorData(jfd) != 0)
        err = CPErrnoToOSErr(errno);
    if (::close(jfd) != 0 && err == noErr)
        err = CPErrnoToOSErr(errno);
    if (err == noErr && created)
        CPSyncFolder(cpfile::FolderOf(journal));
    // Refused before it held the bytes (its slot or its flush refused): the file is as it
    // was, and the journal, whose new slot may read whole, goes.
    if (err != noErr) {
        if (created)
            f.journal = journal;
        DropJournal(f, false);
    }
    // From here the journal holds the bytes: a failure part-way leaves it for the next
    // opening, which puts the bytes back whole; one that wrote nothing leaves the file as
    // it was, which the journal must not change then (the rewrite was refused).
    size_t written = 0;
    if (err == noErr) {
        err = WriteAllAt(fd, bytes.data(), bytes.size(), 0, &written);
        if (err != noErr && written == 0)
            DropJournal(f, false);
    }
    if (::close(fd) != 0 && err == noErr)
        err = CPErrnoToOSErr(errno);
    return err;
}

OSErr WriteFile(ResFile& f)
{
    if (!f.changed)
        return noErr;
    if (!f.writable)
        return wrPermErr;
    std::vector<unsigned char> bytes;
    if (OSErr e = Serialize(f, bytes))
        return e;
    std::string target;
    if (OSErr e = CurrentLocation(f, target))
        return e;
    if (!HoldsAlready(f, bytes)) {
        OSErr e = FitsInPlace(f, bytes) ? OverwriteInPlace(f, target, bytes) : fnfErr;
        if (e == fnfErr) {
            // Whole and flushed under another inode, the file no longer needs its journal
            // (which stands for the old inode only); a failure keeps it.
            e = ReplaceFileContents(target, bytes);
            if (e == noErr)
                DropJournal(f, false);
            // A journal of another session left beside it (the file was first opened
            // for reading) goes too.
            struct stat js;
            const std::string journal = JournalPathOf(target);
            if (e == noErr && ::lstat(journal.c_str(), &js) == 0 && S_ISREG(js.st_mode) &&
                ::unlink(journal.c_str()) == 0)
                CPSyncFolder(cpfile::FolderOf(journal));
        }
        if (e != noErr)
            return e;
        Track(f, target);
        f.onDisk = std::move(bytes);
    }
    f.changed = false;
    for (auto& t : f.types)
        for (auto& r : t.resources)
            r.attrs &= UInt8(~resChanged);
    return noErr;
}

OSErr CreateEmptyMapFile(const std::string& path)
{
    ResFile empty;
    std::vector<unsigned char> bytes;
    Serialize(empty, bytes);
    return ReplaceFileContents(Resolve(path), bytes);
}

ResFileRefNum NewRefNum()
{
    for (int tries = 0; tries < 0x7FFF; ++tries) {
        gLastRef = ResFileRefNum(gLastRef >= 0x7FFF ? 1 : gLastRef + 1);
        if (!FindFile(gLastRef))
            return gLastRef;
    }
    return kResFileNotOpened;
}

void SetName(Resource& r, ConstStr255Param name)
{
    r.hasName = CPLength(name) > 0;
    r.name = r.hasName ? std::string(reinterpret_cast<const char*>(name + 1), name[0]) : std::string();
}

} // namespace

OSErr ResError() { return gResError; }

OSErr FSCreateResourceFile(const std::string& path)
{
    struct stat st;
    if (path.empty())
        return Fail(paramErr);
    if (::lstat(path.c_str(), &st) == 0)
        return Fail(dupFNErr);
    return Fail(CreateEmptyMapFile(path));
}

OSErr FSCreateResourceFork(const std::string& path)
{
    struct stat st;
    if (path.empty())
        return Fail(paramErr);
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return Fail(fnfErr);
        if (st.st_size > 0)
            return Fail(errFSForkExists);
    }
    return Fail(CreateEmptyMapFile(path));
}

OSErr CPSalvageResourceFile(const std::string& path, UInt32* dropped)
{
    if (dropped)
        *dropped = 0;
    const std::string real = Resolve(path);
    struct stat st;
    if (::stat(real.c_str(), &st) == 0)
        for (auto& f : gFiles)
            if (SameFile(*f, st))
                return Fail(fBsyErr);
    std::vector<unsigned char> bytes;
    if (OSErr e = ReadWholeFile(real, bytes); e != noErr && e != eofErr)
        return Fail(e);
    ResFile file;
    UInt32 left = 0;
    Salvage(bytes, file, left);
    std::vector<unsigned char> out;
    if (OSErr e = Serialize(file, out))
        return Fail(e);
    if (OSErr e = ReplaceFileContents(real, out))
        return Fail(e);
    if (dropped)
        *dropped = left;
    return Fail(noErr);
}

OSErr FSOpenResourceFile(const std::string& path, SInt8 permission, ResFileRefNum* refNum)
{
    if (refNum)
        *refNum = kResFileNotOpened;
    if (path.empty() || !refNum)
        return Fail(paramErr);
    const std::string real = Resolve(path);
    const bool wantWrite = permission != fsRdPerm;
    const bool canWrite = ::access(real.c_str(), W_OK) == 0;
    if (wantWrite && permission != fsCurPerm && !canWrite && ::access(real.c_str(), F_OK) == 0)
        return Fail(permErr);
    struct stat st;
    const bool found = ::stat(real.c_str(), &st) == 0;
    for (auto& f : gFiles)
        if (found && SameFile(*f, st)) {
            ++f->openCount;
            f->writable |= wantWrite && canWrite;
            gCurrent = f->ref;
            *refNum = f->ref;
            return Fail(noErr);
        }
    // An overwrite in place cut short: the journal's bytes are the file's, written back
    // (through a rename) when the file opens for writing; a journal that is not whole or
    // stands for no file goes.
    std::vector<unsigned char> bytes;
    const std::string journal = JournalPathOf(real);
    struct stat js;
    bool journaled = false;
    if (found && ::lstat(journal.c_str(), &js) == 0 && S_ISREG(js.st_mode)) {
        journaled = ReadJournal(journal, st, bytes);
        if (!journaled && wantWrite && canWrite)
            ::unlink(journal.c_str());
    }
    if (!journaled)
        if (OSErr e = ReadWholeFile(real, bytes))
            return Fail(e);
    auto file = std::make_unique<ResFile>();
    if (OSErr e = Parse(bytes, *file))
        return Fail(e);
    if (journaled && wantWrite && canWrite) {
        if (OSErr e = ReplaceFileContents(real, bytes))
            return Fail(e);
        ::unlink(journal.c_str());
        CPSyncFolder(cpfile::FolderOf(journal));
    }
    file->ref = NewRefNum();
    if (file->ref == kResFileNotOpened)
        return Fail(ioErr);
    file->path = path;
    Track(*file, real);
    file->onDisk = std::move(bytes);
    file->writable = wantWrite && canWrite;
    gCurrent = file->ref;
    *refNum = file->ref;
    gFiles.push_back(std::move(file));
    return Fail(noErr);
}

void CloseResFile(ResFileRefNum refNum)
{
    auto it = std::find_if(gFiles.begin(), gFiles.end(), [&](auto& f) { return f->ref == refNum; });
    if (it == gFiles.end()) {
        Fail(resFNotFound);
        return;
    }
    ResFile& f = **it;
    if (--f.openCount > 0) {
        Fail(noErr);
        return;
    }
    const OSErr e = f.writable ? WriteFile(f) : noErr;
    if (e == noErr)
        DropJournal(f, true);
    const bool wasCurrent = gCurrent == refNum;
    const size_t index = size_t(it - gFiles.begin());
    gFiles.erase(it);
    if (wasCurrent) {
        if (gFiles.empty())
            gCurrent = kResFileNotOpened;
        else
            gCurrent = gFiles[index > 0 ? index - 1 : gFiles.size() - 1]->ref;
    }
    Fail(e);
}

void UpdateResFile(ResFileRefNum refNum)
{
    ResFile* f = FindFile(refNum);
    Fail(f ? WriteFile(*f) : resFNotFound);
}

ResFileAttributes GetResFileAttrs(ResFileRefNum refNum)
{
    ResFile* f = FindFile(refNum);
    if (!f) {
        Fail(resFNotFound);
        return 0;
    }
    Fail(noErr);
    return ResFileAttributes(f->attrs | (f->changed ? mapChanged : 0));
}

void SetResFileAttrs(ResFileRefNum refNum, ResFileAttributes attrs)
{
    ResFile* f = FindFile(refNum);
    if (!f) {
        Fail(resFNotFound);
        return;
    }
    const ResFileAttributes kept = ResFileAttributes(attrs & ~mapChanged);
    if (f->writable && (kept != f->attrs || (attrs & mapChanged)))
        f->changed = true;
    f->attrs = kept;
    Fail(noErr);
}

std::string CPGetResFilePath(ResFileRefNum refNum)
{
    ResFile* f = FindFile(refNum);
    if (!f)
        return std::string();
    std::string where;
    CurrentLocation(*f, where);
    return where;
}

void CPRestoreResFile(ResFileRefNum refNum)
{
    if (FindFile(refNum))
        gCurrent = refNum;
}

ResFileRefNum CurResFile()
{
    Fail(noErr);
    return gCurrent;
}

void UseResFile(ResFileRefNum refNum)
{
    if (!FindFile(refNum)) {
        Fail(resFNotFound);
        return;
    }
    gCurrent = refNum;
    Fail(noErr);
}

SInt16 Count1Types()
{
    ResFile* f = Current();
    Fail(f ? noErr : resFNotFound);
    return f ? SInt16(f->types.size()) : 0;
}

void Get1IndType(ResType* type, SInt16 index)
{
    ResFile* f = CurrentOrFail();
    if (type)
        *type = 0;
    if (!f)
        return;
    if (index < 1 || size_t(index) > f->types.size()) {
        Fail(resNotFound);
        return;
    }
    if (type)
        *type = f->types[size_t(index - 1)].type;
    Fail(noErr);
}

SInt16 Count1Resources(ResType type)
{
    ResFile* f = CurrentOrFail();
    if (!f)
        return 0;
    Fail(noErr);
    TypeEntry* t = FindType(*f, type);
    return t ? SInt16(t->resources.size()) : 0;
}

ResID Unique1ID(ResType type)
{
    ResFile* f = CurrentOrFail();
    if (!f)
        return 0;
    Fail(noErr);
    for (int tries = 0; tries <= 0x7FFF; ++tries) {
        const ResID candidate = ResID(f->uniqueCursor);
        f->uniqueCursor = UInt16((f->uniqueCursor + 1) & 0x7FFF);
        if (!FindById(*f, type, candidate))
            return candidate;
    }
    Fail(addResFailed);
    return 0;
}

void CPSetUniqueIDCursor(ResID next)
{
    if (ResFile* f = Current())
        f->uniqueCursor = UInt16(next & 0x7FFF);
}

namespace {

// The resource that find picks in the current file.
template <class Find>
Handle SearchCurrent(Find find)
{
    ResFile* f = CurrentOrFail();
    if (!f)
        return nullptr;
    Resource* r = find(*f);
    Fail(r ? noErr : resNotFound);
    return r ? r->data : nullptr;
}

} // namespace

Handle Get1Resource(ResType type, ResID id)
{
    return SearchCurrent([&](ResFile& f) { return FindById(f, type, id); });
}

Handle Get1NamedResource(ResType type, ConstStr255Param name)
{
    return SearchCurrent([&](ResFile& f) { return FindByName(f, type, name); });
}

Handle Get1IndResource(ResType type, SInt16 index)
{
    return SearchCurrent([&](ResFile& f) -> Resource* {
        TypeEntry* t = FindType(f, type);
        if (!t || index < 1 || size_t(index) > t->resources.size())
            return nullptr;
        return &t->resources[size_t(index - 1)];
    });
}

namespace {

template <class Find>
Handle SearchChain(Find find)
{
    auto it = std::find_if(gFiles.begin(), gFiles.end(), [](auto& f) { return f->ref == gCurrent; });
    if (it == gFiles.end()) {
        Fail(resFNotFound);
        return nullptr;
    }
    for (auto i = size_t(it - gFiles.begin()) + 1; i-- > 0;)
        if (Resource* r = find(*gFiles[i])) {
            Fail(noErr);
            return r->data;
        }
    Fail(resNotFound);
    return nullptr;
}

} // namespace

Handle GetResource(ResType type, ResID id)
{
    return SearchChain([&](ResFile& f) { return FindById(f, type, id); });
}

Handle GetNamedResource(ResType type, ConstStr255Param name)
{
    return SearchChain([&](ResFile& f) { return FindByName(f, type, name); });
}

void AddResource(Handle h, ResType type, ResID id, ConstStr255Param name)
{
    ResFile* f = CurrentOrFail();
    if (!f)
        return;
    Location loc;
    if (!h || Locate(h, loc) || FindById(*f, type, id)) {
        Fail(addResFailed);
        return;
    }
    if (!MayChange(*f))
        return;
    if (!RoomForOneMore(*f, type, name, GetHandleSize(h))) {
        Fail(addResFailed);
        return;
    }
    TypeEntry* t = FindType(*f, type);
    if (!t) {
        f->types.push_back({type, {}});
        t = &f->types.back();
    }
    Resource r;
    r.id = id;
    SetName(r, name);
    r.attrs = UInt8(resChanged);
    r.data = h;
    t->resources.push_back(std::move(r));
    f->changed = true;
    Fail(noErr);
}

void RemoveResource(Handle h)
{
    Location loc;
    if (!LocateOrFail(h, loc, rmvResFailed) || !MayChange(*loc.file))
        return;
    if (loc.Res().attrs & resProtected) {
        Fail(rmvResFailed);
        return;
    }
    loc.type->resources.erase(loc.type->resources.begin() + std::ptrdiff_t(loc.index));
    if (loc.type->resources.empty())
        std::erase_if(loc.file->types, [](const TypeEntry& t) { return t.resources.empty(); });
    loc.file->changed = true;
    Fail(noErr);
}

void DetachResource(Handle h)
{
    Location loc;
    if (!LocateOrFail(h, loc))
        return;
    Handle copy = h;
    if (HandToHand(&copy) != noErr) {
        Fail(memFullErr);
        return;
    }
    loc.Res().data = copy;
    Fail(noErr);
}

void GetResInfo(Handle h, ResID* id, ResType* type, StringPtr name)
{
    Location loc;
    if (!LocateOrFail(h, loc))
        return;
    const Resource& r = loc.Res();
    if (id)
        *id = r.id;
    if (type)
        *type = loc.type->type;
    if (name)
        CPSetPString(name, r.name);
    Fail(noErr);
}

void SetResInfo(Handle h, ResID id, ConstStr255Param name)
{
    Location loc;
    if (!LocateOrFail(h, loc))
        return;
    Resource& r = loc.Res();
    if (!MayChange(*loc.file))
        return;
    if (r.attrs & resProtected) {
        Fail(resAttrErr);
        return;
    }
    if (id != r.id && FindById(*loc.file, loc.type->type, id)) {
        Fail(addResFailed);
        return;
    }
    r.id = id;
    if (name)
        SetName(r, name);
    loc.file->changed = true;
    Fail(noErr);
}

ResAttributes GetResAttrs(Handle h)
{
    Location loc;
    if (!LocateOrFail(h, loc))
        return 0;
    Fail(noErr);
    return loc.Res().attrs;
}

void SetResAttrs(Handle h, ResAttributes attrs)
{
    Location loc;
    if (!LocateOrFail(h, loc) || !MayChange(*loc.file))
        return;
    loc.Res().attrs = UInt8(attrs);
    loc.file->changed = true;
    Fail(noErr);
}

void ChangedResource(Handle h)
{
    Location loc;
    if (!LocateOrFail(h, loc) || !MayChange(*loc.file))
        return;
    if (loc.Res().attrs & resProtected) {
        Fail(resAttrErr);
        return;
    }
    loc.Res().attrs |= UInt8(resChanged);
    loc.file->changed = true;
    Fail(noErr);
}

void WriteResource(Handle h)
{
    Location loc;
    if (!LocateOrFail(h, loc) || !MayChange(*loc.file))
        return;
    if (loc.Res().attrs & resChanged)
        loc.file->changed = true;
    Fail(noErr);
}

ResFileRefNum HomeResFile(Handle h)
{
    Location loc;
    if (!LocateOrFail(h, loc))
        return kResFileNotOpened;
    Fail(noErr);
    return loc.file->ref;
}
