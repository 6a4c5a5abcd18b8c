#include "account/ZEB3CompteUnfinished.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <set>

#include "core/CPSHA256.h"
#include "core/files/CPFileHead.h"
#include "core/files/CPFileSpec.h"
#include "core/files/CPTemporaryFiles.h"

namespace {

constexpr unsigned char kMagic[8] = {'Z', 'E', 'B', 'U', 'N', 'F', 'N', '1'};
// The same head with, before its digest, the marker's length (2 bytes) and path.
constexpr unsigned char kMagicMarked[8] = {'Z', 'E', 'B', 'U', 'N', 'F', 'N', '2'};
// Magic, device, inode, area size, header block, digest.
constexpr size_t kHeadSize = 8 + 8 + 8 + 4 + kZEB3HeaderSize + 32;
constexpr size_t kMarkerAt = 8 + 8 + 8 + 4 + kZEB3HeaderSize;
constexpr size_t kMaxMarkerSize = 4096;
constexpr const char kMarkerPrefix[] = ".zeb-joint-";
constexpr const char kPending[] = ".pending";
constexpr const char kCommitted[] = ".committed";
constexpr const char kRewrite[] = ".rewrite";   // a pending list being rewritten
constexpr const char kMarkerMagic[] = "ZEBJOINT1\n";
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

std::array<UInt8, 32> HeadDigest(const unsigned char* head, size_t headSize = kHeadSize)
{
    CPSHA256 sha;
    sha.Update(head, headSize - 32);
    return sha.Finish();
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The markers of changes under way in this process, which no settling may take.
std::mutex gLiveLock;
std::set<std::string> gLive;

bool IsLive(const std::string& marker)
{
    std::lock_guard<std::mutex> lock(gLiveLock);
    return gLive.count(marker) != 0;
}

// A marker's list (at most 1 MiB).
bool ReadMarkerList(const std::string& path, std::string& out)
{
    return CPReadFileHead(CPFileSpecFromString(path), UInt32(1) << 20, out);
}

// A list's lines: an account's path, an event ("*<id>\t<name>\t<path>"), or the account
// whose taking in by its group the change waits for (">"<path>).
struct MarkerList {
    std::vector<std::string> accounts;
    std::vector<ZEB3CompteUnfinished::MarkerEvent> events;
    std::string awaited;
};

bool ParseMarkerList(const std::string& text, MarkerList& out)
{
    out = MarkerList();
    if (text.compare(0, std::strlen(kMarkerMagic), kMarkerMagic) != 0)
        return false;
    size_t at = std::strlen(kMarkerMagic);
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos)
            break;
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty())
            continue;
        if (line[0] == '>') {
            out.awaited = line.substr(1);
            continue;
        }
        if (line[0] != '*') {
            out.accounts.push_back(line);
            continue;
        }
        const size_t tab = line.find('\t');
        const size_t second = tab == std::string::npos ? tab : line.find('\t', tab + 1);
        if (second == std::string::npos)
            continue;
        ZEB3CompteUnfinished::MarkerEvent event;
        event.id = SInt32(std::atol(line.substr(1, tab - 1).c_str()));
        event.name = line.substr(tab + 1, second - tab - 1);
        event.account = line.substr(second + 1);
        out.events.push_back(std::move(event));
    }
    return true;
}

std::string MarkerText(const std::vector<std::string>& accounts,
                       const std::vector<ZEB3CompteUnfinished::MarkerEvent>& events, const std::string& awaited)
{
    std::string text = kMarkerMagic;
    if (!awaited.empty())
        text += ">" + awaited + "\n";
    for (const std::string& path : accounts)
        text += path + "\n";
    for (const ZEB3CompteUnfinished::MarkerEvent& event : events)
        text += "*" + std::to_string(event.id) + "\t" + event.name + "\t" + event.account + "\n";
    return text;
}

// The markers of the folder (their paths without the suffix).
std::set<std::string> MarkersIn(const std::string& folder)
{
    std::set<std::string> markers;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return markers;
    const size_t prefix = std::strlen(kMarkerPrefix);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix, kMarkerPrefix) != 0)
            continue;
        for (const char* suffix : {kPending, kCommitted, kRewrite}) {
            const size_t length = std::strlen(suffix);
            if (name.size() > prefix + length && name.compare(name.size() - length, length, suffix) == 0)
                markers.insert(folder + "/" + name.substr(0, name.size() - length));
        }
    }
    ::closedir(dir);
    return markers;
}

// A marker of a change under way in another program, which keeps it.
bool OtherProgramsChange(const std::string& marker)
{
    const size_t at = marker.rfind('/') + 1 + std::strlen(kMarkerPrefix);
    const size_t dash = marker.find('-', at);
    const std::string pid = dash == std::string::npos ? std::string() : marker.substr(at, dash - at);
    return !pid.empty() && pid != std::to_string(::getpid()) && ::kill(pid_t(std::atol(pid.c_str())), 0) == 0;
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

// A marker file made (replacing any) with text; false, nothing left and errno kept, when
// it could not be written whole.
bool WriteMarkerFile(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    const bool whole = WriteAll(fd, reinterpret_cast<const unsigned char*>(text.data()), text.size(), 0);
    const int error = errno;
    ::close(fd);
    if (!whole) {
        ::unlink(path.c_str());
        errno = error != 0 ? error : EIO;
    }
    return whole;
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
                                 const unsigned char (&header)[kZEB3HeaderSize], const std::string& marker)
{
    End();
    if (marker.size() > kMaxMarkerSize)
        return false;
    mPath = PathFor(accountPath);
    mFD = ::open(mPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (mFD < 0) {
        mPath.clear();
        return false;
    }
    const size_t headSize = marker.empty() ? kHeadSize : kHeadSize + 2 + marker.size();
    std::vector<unsigned char> head(headSize, 0);
    std::memcpy(head.data(), marker.empty() ? kMagic : kMagicMarked, 8);
    Put64(head.data() + 8, device);
    Put64(head.data() + 16, inode);
    Put32(head.data() + 24, areaSize);
    std::memcpy(head.data() + 28, header, kZEB3HeaderSize);
    if (!marker.empty()) {
        head[kMarkerAt] = static_cast<unsigned char>(marker.size());
        head[kMarkerAt + 1] = static_cast<unsigned char>(marker.size() >> 8);
        std::memcpy(head.data() + kMarkerAt + 2, marker.data(), marker.size());
    }
    mHeadDigest = HeadDigest(head.data(), headSize);
    std::memcpy(head.data() + headSize - 32, mHeadDigest.data(), 32);
    if (!WriteAll(mFD, head.data(), headSize, 0)) {
        End();
        return false;
    }
    mEnd = headSize;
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
    // A refused entry leaves those before it whole: the slot is not to be written.
    if (mEnd + kEntrySize > kMaxRecordSize || !WriteAll(mFD, entry, sizeof entry, mEnd))
        return false;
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

void ZEB3CompteUnfinished::Leave()
{
    if (mFD < 0)
        return;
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
    if (bytes.size() < kHeadSize)
        return false;
    const bool marked = std::equal(kMagicMarked, kMagicMarked + 8, bytes.begin());
    if (!marked && !std::equal(kMagic, kMagic + 8, bytes.begin()))
        return false;
    size_t headSize = kHeadSize;
    std::string marker;
    if (marked) {
        const size_t length = size_t(bytes[kMarkerAt]) | size_t(bytes[kMarkerAt + 1]) << 8;
        if (length == 0 || length > kMaxMarkerSize || bytes.size() < kHeadSize + 2 + length)
            return false;
        headSize = kHeadSize + 2 + length;
        marker.assign(reinterpret_cast<const char*>(bytes.data()) + kMarkerAt + 2, length);
    }
    const std::array<UInt8, 32> head = HeadDigest(bytes.data(), headSize);
    if (!std::equal(head.begin(), head.end(), bytes.begin() + long(headSize - 32)))
        return false;
    out = Found();
    out.marker = std::move(marker);
    out.device = Get64(bytes.data() + 8);
    out.inode = Get64(bytes.data() + 16);
    out.areaSize = Get32(bytes.data() + 24);
    std::memcpy(out.header.data(), bytes.data() + 28, kZEB3HeaderSize);
    // The entries up to the first that is not whole: the slot it would have kept was not
    // written yet.
    for (size_t at = headSize; at + kEntrySize <= bytes.size(); at += kEntrySize) {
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

// --- Commit markers ---------------------------------------------------------------------

std::string ZEB3CompteUnfinished::NewMarker(const std::string& accountPath)
{
    static std::atomic<UInt64> counter{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string marker = FolderOf(accountPath) + "/" + kMarkerPrefix + std::to_string(::getpid()) + "-" +
                               std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) +
                               "-" + std::to_string(++counter);
    std::lock_guard<std::mutex> lock(gLiveLock);
    gLive.insert(marker);
    return marker;
}

bool ZEB3CompteUnfinished::WriteMarker(const std::string& marker, const std::vector<std::string>& accountPaths,
                                       const std::vector<MarkerEvent>& events, const std::string& awaited)
{
    // Written aside, then renamed over the list: a kill leaves the list before or after,
    // never one cut short, which could let a marker go while a record or an event posted
    // still needs it.
    const std::string rewrite = marker + kRewrite;
    if (!WriteMarkerFile(rewrite, MarkerText(accountPaths, events, awaited)))
        return false;
    if (::rename(rewrite.c_str(), (marker + kPending).c_str()) != 0) {
        const int error = errno;
        ::unlink(rewrite.c_str());
        errno = error;
        return false;
    }
    return true;
}

bool ZEB3CompteUnfinished::CommitMarker(const std::string& marker)
{
    return ::rename((marker + kPending).c_str(), (marker + kCommitted).c_str()) == 0;
}

bool ZEB3CompteUnfinished::IsCommitted(const std::string& marker)
{
    return !marker.empty() && ::access((marker + kCommitted).c_str(), F_OK) == 0;
}

void ZEB3CompteUnfinished::SettleMarker(const std::string& marker)
{
    if (marker.empty())
        return;
    // A change of this process under way keeps its marker.
    if (IsLive(marker))
        return;
    std::string text;
    const bool committed = ReadMarkerList(marker + kCommitted, text);
    if (!committed && !ReadMarkerList(marker + kPending, text)) {
        // A first list a kill left before its rename: nothing it lists was written yet.
        ::unlink((marker + kRewrite).c_str());
        return;
    }
    MarkerList list;
    if (ParseMarkerList(text, list)) {
        for (const std::string& path : list.accounts) {
            Found found;
            if (Read(path, found) && found.marker == marker)
                return;
        }
        // The events of a change that did not commit wait for their accounts' opening.
        if (!committed)
            for (const MarkerEvent& event : list.events)
                if (::access(event.account.c_str(), F_OK) == 0)
                    return;
    }
    ::unlink((marker + kCommitted).c_str());
    ::unlink((marker + kPending).c_str());
    ::unlink((marker + kRewrite).c_str());
}

void ZEB3CompteUnfinished::SettleMarkersBeside(const std::string& accountPath)
{
    for (const std::string& marker : MarkersIn(FolderOf(accountPath)))
        if (!OtherProgramsChange(marker))
            SettleMarker(marker);
}

void ZEB3CompteUnfinished::TakeInMarkersBeside(const std::string& groupPath,
                                               const std::function<bool(const std::string&)>& takenIn)
{
    for (const std::string& marker : MarkersIn(FolderOf(groupPath))) {
        if (IsLive(marker) || OtherProgramsChange(marker))
            continue;
        std::string text;
        MarkerList list;
        if (ReadMarkerList(marker + kPending, text) && ParseMarkerList(text, list) && !list.awaited.empty() &&
            takenIn(list.awaited))
            CommitMarker(marker);
        if (!list.awaited.empty())
            SettleMarker(marker);
    }
}

std::vector<std::pair<std::string, std::vector<ZEB3CompteUnfinished::MarkerEvent>>>
ZEB3CompteUnfinished::UncommittedEventsFor(const std::string& accountPath)
{
    std::vector<std::pair<std::string, std::vector<MarkerEvent>>> out;
    for (const std::string& marker : MarkersIn(FolderOf(accountPath))) {
        std::string text;
        MarkerList list;
        if (IsLive(marker) || OtherProgramsChange(marker) || IsCommitted(marker) ||
            !ReadMarkerList(marker + kPending, text) || !ParseMarkerList(text, list))
            continue;
        std::vector<MarkerEvent> mine;
        for (MarkerEvent& event : list.events)
            if (event.account == accountPath)
                mine.push_back(std::move(event));
        if (!mine.empty())
            out.emplace_back(marker, std::move(mine));
    }
    return out;
}

void ZEB3CompteUnfinished::ForgetMarkerEvents(const std::string& marker, const std::string& accountPath)
{
    std::string text;
    MarkerList list;
    if (!ReadMarkerList(marker + kPending, text) || !ParseMarkerList(text, list))
        return;
    list.events.erase(std::remove_if(list.events.begin(), list.events.end(),
                                     [&](const MarkerEvent& event) { return event.account == accountPath; }),
                      list.events.end());
    const std::string rewrite = marker + kRewrite;
    if (WriteMarkerFile(rewrite, MarkerText(list.accounts, list.events, list.awaited)) &&
        ::rename(rewrite.c_str(), (marker + kPending).c_str()) != 0)
        ::unlink(rewrite.c_str());
}

void ZEB3CompteUnfinished::ForgetMarker(const std::string& marker)
{
    std::lock_guard<std::mutex> lock(gLiveLock);
    gLive.erase(marker);
}
