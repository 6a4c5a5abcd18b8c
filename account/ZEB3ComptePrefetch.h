// Reading several accounts' records areas ahead, on worker threads (in parts of a few
// megabytes, taken in the order the files are named), while they are opened one after
// another on the main thread.
//
// While a ZEB3ComptePrefetch lives, ZEB3Compte::ReadData takes an area read ahead
// instead of reading it again, but only when its descriptor names the same file as when
// the worker read it (device, inode, size, modification and change times in ns, the
// change time older than the read) and the area starts where the header says it does;
// the slots' check made by the worker over those bytes goes with it.
// Anything else is read as without it. The workers use only open, fstat, pread and
// close; the handles are made and disposed of on the thread that made the prefetch.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/CPTypes.h"

struct ZEB3SlotScan;

class ZEB3ComptePrefetch {
public:
    // Starts reading the files at these paths (each an account's data file); the paths
    // that cannot be read are left out.
    explicit ZEB3ComptePrefetch(const std::vector<std::string>& paths);
    // Waits for the workers and disposes of the areas nobody took.
    ~ZEB3ComptePrefetch();
    ZEB3ComptePrefetch(const ZEB3ComptePrefetch&) = delete;
    ZEB3ComptePrefetch& operator=(const ZEB3ComptePrefetch&) = delete;

    // The area [first, length) of the file open on fd, read ahead, or null. The handle
    // is the caller's, and so is the area's check when it was made (else scan is left
    // null); a file is taken at most once.
    static Handle Take(int fd, UInt32 first, UInt32 length, std::unique_ptr<ZEB3SlotScan>& scan);
    // Returns once every file is read (tests).
    void WaitForReads() const;
    // Areas taken since the program started (tests).
    static UInt32 TakenCount();

    struct Entry;
    struct Part;

private:
    void Work() noexcept;
    Handle TakeEntry(int fd, UInt32 first, UInt32 length, std::unique_ptr<ZEB3SlotScan>& scan);

    std::vector<std::unique_ptr<Entry>> mEntries;
    std::vector<Part> mParts;
    std::vector<std::thread> mWorkers;
    std::atomic<size_t> mNext{0};
    std::atomic<bool> mCancelled{false};
    ZEB3ComptePrefetch* mPrevious = nullptr;
};
