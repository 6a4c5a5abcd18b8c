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
    bool IsStarted() const { return mFd >= 0; }
    // The bytes after those already given.
    void Append(std::string_view bytes);
    // The bytes given so far.
    size_t Size() const { return mSize; }
    // Every byte written and flushed, then the temporary renamed over path (in the folder
    // given to Start) and the folder flushed. False, with the reason in error, when any
    // step failed; the temporary is then removed and path left as it was.
    bool Commit(const std::string& path, std::string* error = nullptr);
    // The temporary removed, path left as it was.
    void Abandon();

    struct Chunk;

private:
    static std::unique_ptr<Chunk> TakeChunk(size_t offset);
    static void GiveBack(std::unique_ptr<Chunk> chunk);
    void Send(std::unique_ptr<Chunk> chunk);
    void Run();
    bool WriteChunk(const Chunk& chunk);
    void Stop();

    int mFd = -1;
    std::string mTemporary;
    std::string mFolder;
    bool mDirect = false;
    size_t mSize = 0;
    std::unique_ptr<Chunk> mCurrent;

    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mDone;
    std::deque<std::unique_ptr<Chunk>> mQueue;
    bool mWriting = false;
    bool mClosing = false;
    int mError = 0;           // the first errno of the thread's writes
    size_t mUnflushed = 0;    // bytes written since the thread's last flush
};

// The last steps of an atomic replacement, shared with CPWriteFileAtomically: the
// temporary's descriptor cut to size (when more was written), flushed, given the old file's
// permissions or the usual ones, closed, renamed over path, and its folder flushed. The
// descriptor is closed and the temporary removed on every path; false, with the reason in
// error, when a step failed.
bool CPPutTemporaryInPlace(int fd, const std::string& temporary, const std::string& path, size_t size,
                           bool cut, std::string* error);
