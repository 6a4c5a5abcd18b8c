#include "account/ZEB3CompteUnfinished.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/CPSHA256.h"
#include "core/files/CPTemporaryFiles.h"

namespace {

constexpr unsigned char kMagic[8] = {'Z', 'E', 'B', 'U', 'N', 'F', 'N', '1'};
// Magic, device, inode, area size, header block, digest.
constexpr size_t kHeadSize = 8 + 8 + 8 + 4 + kZEB3HeaderSize + 32;
// Offset, slot, digest (of the head's digest, the offset and the slot).
constexpr size_t kEntrySize = 4 + kZEB3SlotSize + 32;
// A record holds at most every slot of an area of this size once.
constexpr UInt64 kMaxRecordSize = UInt64(kHeadSize) + UInt64(kEntrySize) * (UInt64(1) << 20);

void Put64(unsigned char* p, UInt64 v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put32(unsigned char* p, UInt32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}
UInt64 Get64(const unsigned char* p)
{
    UInt64 v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}
UInt32 Get32(const unsigned char* p)
{
    UInt32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

std::array<UInt8, 32> HeadDigest(const unsigned char* head)
{
    CPSHA256 sha;
    sha.Update(head, kHeadSize - 32);
    return sha.Finish();
}

std::array<UInt8, 32> EntryDigest(const std::array<UInt8, 32>& head, const unsigned char* entry)
{
    CPSHA256 sha;
    sha.Update(head.data(), head.size());
    sha.Update(entry, kEntrySize - 32);
    return sha.Finish();
}

bool WriteAll(int fd, const unsigned char* bytes, size_t size, UInt64 at)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, bytes, size, off_t(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= size_t(n);
        at += UInt64(n);
    }
    return true;
}

} // namespace

ZEB3CompteUnfinished::~ZEB3CompteUnfinished() { End(); }

std::string ZEB3CompteUnfinished::PathFor(const std::string& accountPath)
{
    const size_t slash = accountPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : accountPath.substr(0, slash);
    const std::string name = slash == std::string::npos ? accountPath : accountPath.substr(slash + 1);
    return folder + "/." + CPTemporaryNamePart(name) + ".unfinished";
}

bool ZEB3CompteUnfinished::Begin(const std::string& accountPath, UInt64 device, UInt64 inode, UInt32 areaSize,
                                 const unsigned char (&header)[kZEB3HeaderSize])
{
    End();
    mPath = PathFor(accountPath);
    mFD = ::open(mPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (mFD < 0) {
        mPath.clear();
        return false;
    }
    unsigned char head[kHeadSize] = {};
    std::memcpy(head, kMagic, 8);
    Put64(head + 8, device);
    Put64(head + 16, inode);
    Put32(head + 24, areaSize);
    std::memcpy(head + 28, header, kZEB3HeaderSize);
    mHeadDigest = HeadDigest(head);
    std::memcpy(head + kHeadSize - 32, mHeadDigest.data(), 32);
    if (!WriteAll(mFD, head, sizeof head, 0)) {
        End();
        return false;
    }
    mEnd = kHeadSize;
    return true;
}

bool ZEB3CompteUnfinished::Keep(UInt32 offset, const unsigned char* slot)
{
    if (mFD < 0)
        return false;
    unsigned char entry[kEntrySize];
    Put32(entry, offset);
    std::memcpy(entry + 4, slot, kZEB3SlotSize);
    const std::array<UInt8, 32> digest = EntryDigest(mHeadDigest, entry);
    std::memcpy(entry + kEntrySize - 32, digest.data(), 32);
    if (mEnd + kEntrySize > kMaxRecordSize || !WriteAll(mFD, entry, sizeof entry, mEnd)) {
        End();
        return false;
    }
    mEnd += kEntrySize;
    return true;
}

void ZEB3CompteUnfinished::End()
{
    if (mFD < 0)
        return;
    if (::unlink(mPath.c_str()) != 0) {
        // Left in place, it must not undo a change that went through.
        const unsigned char none[8] = {};
        WriteAll(mFD, none, sizeof none, 0);
    }
    ::close(mFD);
    mFD = -1;
    mPath.clear();
    mEnd = 0;
}

bool ZEB3CompteUnfinished::Read(const std::string& accountPath, Found& out)
{
    const std::string path = PathFor(accountPath);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat st;
    std::vector<unsigned char> bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && UInt64(st.st_size) >= kHeadSize &&
        UInt64(st.st_size) <= kMaxRecordSize) {
        bytes.resize(size_t(st.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, off_t(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += size_t(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    if (bytes.size() < kHeadSize || !std::equal(kMagic, kMagic + 8, bytes.begin()))
        return false;
    const std::array<UInt8, 32> head = HeadDigest(bytes.data());
    if (!std::equal(head.begin(), head.end(), bytes.begin() + long(kHeadSize - 32)))
        return false;
    out = Found();
    out.device = Get64(bytes.data() + 8);
    out.inode = Get64(bytes.data() + 16);
    out.areaSize = Get32(bytes.data() + 24);
    std::memcpy(out.header.data(), bytes.data() + 28, kZEB3HeaderSize);
    // The entries up to the first that is not whole: the slot it would have kept was not
    // written yet.
    for (size_t at = kHeadSize; at + kEntrySize <= bytes.size(); at += kEntrySize) {
        const unsigned char* entry = bytes.data() + at;
        const std::array<UInt8, 32> digest = EntryDigest(head, entry);
        if (!std::equal(digest.begin(), digest.end(), entry + kEntrySize - 32))
            break;
        std::array<unsigned char, kZEB3SlotSize> slot;
        std::memcpy(slot.data(), entry + 4, kZEB3SlotSize);
        out.kept.emplace_back(Get32(entry), slot);
    }
    return true;
}

void ZEB3CompteUnfinished::Remove(const std::string& accountPath) { ::unlink(PathFor(accountPath).c_str()); }
