#include "account/ZEB3ComptePrefetch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <future>
#include <system_error>
#include <utility>

#include "account/ZEB3CompteFormat.h"
#include "account/ZEB3CompteSlotScan.h"
#include "core/CPMemory.h"

namespace {

// Where the header keeps the history's length before the records (big-endian).
constexpr size_t kHistoryOffsetAt = 356;

ZEB3ComptePrefetch* gCurrent = nullptr;
UInt32 gTaken = 0;

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool Before(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && SameTime(a.st_mtim, b.st_mtim) &&
           SameTime(a.st_ctim, b.st_ctim);
}

bool ReadAll(int fd, char* into, size_t size, off_t at)
{
    while (size > 0) {
        const ssize_t n = ::pread(fd, into, size, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        into += n;
        size -= size_t(n);
        at += n;
    }
    return true;
}

} // namespace

struct ZEB3ComptePrefetch::Entry {
    int fd = -1;
    struct stat before {};
    UInt32 first = 0;
    Handle area = nullptr;
    char* bytes = nullptr;   // *area, filled by a worker only
    std::unique_ptr<ZEB3SlotScan> scan;   // its check, made by the worker
    std::promise<bool> done;
    std::future<bool> ready = done.get_future();
    bool taken = false;
    std::atomic<UInt32> partsLeft{0};   // read by the workers, the last one checks it
    std::atomic<bool> failed{false};
};

struct ZEB3ComptePrefetch::Part {
    Entry* entry;
    size_t at;   // in the area
    size_t length;
};

ZEB3ComptePrefetch::ZEB3ComptePrefetch(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        // A change after this instant moves the change time past it: a file changed in
        // the same tick of the clock is not read ahead.
        timespec start{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &start);
        auto entry = std::make_unique<Entry>();
        entry->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (entry->fd < 0)
            continue;
        unsigned char header[kZEB3HeaderSize];
        struct stat& st = entry->before;
        if (::fstat(entry->fd, &st) != 0 || !S_ISREG(st.st_mode) || !Before(st.st_ctim, start) ||
            st.st_size > off_t(kCPMaxHandleSize) || st.st_size <= off_t(kZEB3HeaderSize) ||
            !ReadAll(entry->fd, reinterpret_cast<char*>(header), sizeof header, 0)) {
            ::close(entry->fd);
            continue;
        }
        const SInt32 history = SInt32(UInt32(header[kHistoryOffsetAt]) << 24 | UInt32(header[kHistoryOffsetAt + 1]) << 16 |
                                      UInt32(header[kHistoryOffsetAt + 2]) << 8 | UInt32(header[kHistoryOffsetAt + 3]));
        const UInt64 first = UInt64(kZEB3HeaderSize) + UInt64(std::max<SInt32>(history, 0));
        if (first >= UInt64(st.st_size)) {
            ::close(entry->fd);
            continue;
        }
        entry->first = UInt32(first);
        // Not cleared: the worker fills every byte or the area is not used.
        entry->area = NewHandleUncleared(UInt32(UInt64(st.st_size) - first));
        if (!entry->area) {
            ::close(entry->fd);
            continue;
        }
        entry->bytes = *entry->area;
        mEntries.push_back(std::move(entry));
    }
    // The reads are bound by the memory's bandwidth: half the processors fill it and
    // leave the opening its own.
    // Each file in parts taken in the order the files open: the first is whole soon,
    // while the opening has only begun.
    constexpr size_t kPart = size_t(2) << 20;
    for (auto& entry : mEntries) {
        const size_t size = size_t(entry->before.st_size) - entry->first;
        const size_t parts = (size + kPart - 1) / kPart;
        entry->partsLeft = UInt32(parts);
        for (size_t i = 0; i < parts; ++i)
            mParts.push_back({entry.get(), i * kPart, std::min(kPart, size - i * kPart)});
    }
    const size_t workers =
        std::min<size_t>(mParts.size(), std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u));
    for (size_t i = 0; i < workers; ++i) {
        try {
            mWorkers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            break;
        }
    }
    if (mWorkers.empty()) {
        // Nothing reads ahead: everything is read as without a prefetch.
        for (auto& entry : mEntries)
            entry->done.set_value(false);
    }
    mPrevious = gCurrent;
    gCurrent = this;
}

ZEB3ComptePrefetch::~ZEB3ComptePrefetch()
{
    gCurrent = mPrevious;
    mCancelled = true;
    for (std::thread& worker : mWorkers)
        worker.join();
    for (auto& entry : mEntries) {
        DisposeHandle(entry->area);
        ::close(entry->fd);
    }
}

void ZEB3ComptePrefetch::Work() noexcept
{
    for (;;) {
        const size_t index = mNext++;
        if (index >= mParts.size())
            return;
        const Part& part = mParts[index];
        Entry& entry = *part.entry;
        if (mCancelled || !ReadAll(entry.fd, entry.bytes + part.at, part.length, off_t(entry.first + part.at)))
            entry.failed = true;
        if (entry.partsLeft.fetch_sub(1) != 1)
            continue;
        // The file's last part read: still the same file, and its slots checked.
        bool whole = !entry.failed && !mCancelled;
        if (whole) {
            struct stat after {};
            whole = ::fstat(entry.fd, &after) == 0 && SameFile(after, entry.before);
        }
        if (whole) {
            try {
                const size_t size = size_t(entry.before.st_size) - entry.first;
                auto scan = std::make_unique<ZEB3SlotScan>();
                ZEB3ScanSlots(reinterpret_cast<const unsigned char*>(entry.bytes), UInt32(size), *scan, nullptr);
                entry.scan = std::move(scan);
            } catch (...) {
                // Checked at opening instead.
            }
        }
        try {
            entry.done.set_value(whole);
        } catch (...) {
        }
    }
}

Handle ZEB3ComptePrefetch::Take(int fd, UInt32 first, UInt32 length, std::unique_ptr<ZEB3SlotScan>& scan)
{
    scan.reset();
    for (ZEB3ComptePrefetch* prefetch = gCurrent; prefetch; prefetch = prefetch->mPrevious)
        if (Handle area = prefetch->TakeEntry(fd, first, length, scan))
            return area;
    return nullptr;
}

Handle ZEB3ComptePrefetch::TakeEntry(int fd, UInt32 first, UInt32 length, std::unique_ptr<ZEB3SlotScan>& scan)
{
    struct stat now {};
    if (fd < 0 || ::fstat(fd, &now) != 0)
        return nullptr;
    for (auto& entry : mEntries) {
        if (entry->taken || entry->before.st_dev != now.st_dev || entry->before.st_ino != now.st_ino)
            continue;
        entry->taken = true;
        const bool whole = entry->ready.get();
        Handle area = std::exchange(entry->area, nullptr);
        if (whole && SameFile(now, entry->before) && entry->first == first && UInt64(now.st_size) == length) {
            ++gTaken;
            scan = std::move(entry->scan);
            return area;
        }
        DisposeHandle(area);
        return nullptr;
    }
    return nullptr;
}

void ZEB3ComptePrefetch::WaitForReads() const
{
    for (const auto& entry : mEntries)
        if (entry->ready.valid())
            entry->ready.wait();
}

UInt32 ZEB3ComptePrefetch::TakenCount() { return gTaken; }
