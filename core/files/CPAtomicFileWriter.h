// A file's new contents written while they are still being made: the bytes given go to a
// hidden temporary beside the file, on a thread of its own, and Commit puts the temporary in
// place of the file as CPWriteFileAtomically does (flushed, renamed, the folder flushed), so
// the file is always either the old one or the whole new one.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class CPAtomicFileWriter {
public:
    CPAtomicFileWriter();
    CPAtomicFileWriter(const CPAtomicFileWriter&) = delete;
    CPAtomicFileWriter& operator=(const CPAtomicFileWriter&) = delete;
    // Abandons what was not committed.
    ~CPAtomicFileWriter();

    // The temporary made in the folder of path (the file Commit will replace); false, with
    // the reason in error, when it cannot be made.
    bool Start(const std::string& path, std::string* error = nullptr);
    // The bytes after those already given: copied, or a piece several writers share.
    void Append(std::string_view bytes);
    void Append(std::shared_ptr<const std::string> piece);
    // The bytes given so far.
    size_t Size() const { return mSize; }
    // Every byte written and flushed, then the temporary renamed over path (in the folder
    // given to Start) and the folder flushed. False, with the reason in error, when any
    // step failed; the temporary is then removed and path left as it was.
    bool Commit(const std::string& path, std::string* error = nullptr);
    // No more bytes: the thread writes the last ones and flushes them, without waiting
    // for it (several files flushed at once); Commit waits.
    void Finish();
    // The temporary removed, path left as it was.
    void Abandon();

    struct Buffer;

private:
    void Run();
    // The pieces' bytes gathered into whole blocks, written as they fill; the last ones
    // too (with zeros up to a block) at the end.
    int Take(std::string_view bytes);
    int WriteBlocks(bool end);
    void Stop();

    int mFd = -1;
    std::string mTemporary;
    std::string mFolder;
    size_t mSize = 0;

    // The thread's own.
    std::unique_ptr<Buffer> mBuffer;
    bool mDirect = false;
    size_t mWritten = 0;      // bytes of the file written
    size_t mUnflushed = 0;    // bytes written since the disk was last set writing
    bool mCut = false;        // zeros written after the end

    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<std::shared_ptr<const std::string>> mQueue;
    bool mClosing = false;
    bool mAbandoned = false;
    int mError = 0;   // the first errno of the thread's writes
};

// length bytes written at offset of fd; with direct (fd opened past the page cache, the
// bytes and offset on whole blocks), through the page cache from the first refusal on,
// direct then cleared. 0, or the errno of the failure.
int CPWriteAt(int fd, const char* data, size_t length, size_t offset, bool& direct);

// The last steps of an atomic replacement, shared with CPWriteFileAtomically: the
// temporary's descriptor cut to size (when more was written), flushed (unless it already
// is), given the old file's permissions (0600 for a first one), closed, renamed over path, and
// its folder flushed. The descriptor is closed and the temporary removed on every path;
// false, with the reason in error, when a step failed.
bool CPPutTemporaryInPlace(int fd, const std::string& temporary, const std::string& path, size_t size,
                           bool cut, bool flushed, std::string* error);
