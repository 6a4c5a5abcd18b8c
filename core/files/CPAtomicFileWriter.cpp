#include "core/files/CPAtomicFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/CPFileSync.h"
#include "core/files/CPTemporaryFiles.h"

namespace {

// Pieces are written past the page cache where the file system allows it: their start in
// memory, their place in the file and their length are multiples of kBlock.
constexpr size_t kBlock = 4096;
constexpr size_t kChunkSize = size_t(1) << 20;
// A piece goes to the thread once it holds this much (its whole blocks), so that little is
// left to write at the commit; the thread flushes after this much, so that little is left
// to flush.
constexpr size_t kSendAt = size_t(256) << 10;
constexpr size_t kFlushEvery = size_t(1) << 20;

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

struct CPAtomicFileWriter::Chunk {
    struct Free {
        void operator()(char* p) const { ::operator delete[](p, std::align_val_t(kBlock)); }
    };
    std::unique_ptr<char[], Free> data{static_cast<char*>(::operator new[](kChunkSize, std::align_val_t(kBlock)))};
    size_t size = 0;     // bytes of the file
    size_t padded = 0;   // bytes written: size, or up to the next block with zeros
    size_t offset = 0;   // its place in the file
};

namespace {

// Pieces written are kept for the next ones: their memory is not new at each file.
struct ChunkPool {
    std::mutex mutex;
    std::vector<std::unique_ptr<CPAtomicFileWriter::Chunk>> free;
};
constexpr size_t kPoolSize = 8;

ChunkPool& Pool()
{
    static ChunkPool* pool = new ChunkPool;   // never destroyed: writers may end at exit
    return *pool;
}

} // namespace

std::unique_ptr<CPAtomicFileWriter::Chunk> CPAtomicFileWriter::TakeChunk(size_t offset)
{
    std::unique_ptr<Chunk> chunk;
    {
        ChunkPool& pool = Pool();
        std::lock_guard<std::mutex> lock(pool.mutex);
        if (!pool.free.empty()) {
            chunk = std::move(pool.free.back());
            pool.free.pop_back();
        }
    }
    if (!chunk)
        chunk = std::make_unique<Chunk>();
    chunk->size = chunk->padded = 0;
    chunk->offset = offset;
    return chunk;
}

void CPAtomicFileWriter::GiveBack(std::unique_ptr<Chunk> chunk)
{
    ChunkPool& pool = Pool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (pool.free.size() < kPoolSize)
        pool.free.push_back(std::move(chunk));
}

CPAtomicFileWriter::CPAtomicFileWriter() = default;

CPAtomicFileWriter::~CPAtomicFileWriter()
{
    Abandon();
}

bool CPAtomicFileWriter::Start(const std::string& path, std::string* error)
{
    Abandon();
    std::string temporary = CPTemporaryPatternFor(path);
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        if (error)
            *error = path + " : création impossible : " + std::strerror(errno);
        return false;
    }
    mFd = fd;
    mTemporary = std::move(temporary);
    mFolder = FolderOf(path);
    mSize = 0;
    mError = 0;
    mUnflushed = 0;
    mClosing = false;
#ifdef O_DIRECT
    const int flags = fcntl(fd, F_GETFL);
    mDirect = flags != -1 && fcntl(fd, F_SETFL, flags | O_DIRECT) == 0;
#else
    mDirect = false;
#endif
    try {
        mThread = std::thread([this] { Run(); });
    } catch (const std::exception& e) {
        close(mFd);
        unlink(mTemporary.c_str());
        mFd = -1;
        mTemporary.clear();
        if (error)
            *error = path + " : écriture impossible : " + e.what();
        return false;
    }
    return true;
}

void CPAtomicFileWriter::Append(std::string_view bytes)
{
    if (mFd < 0)
        return;
    mSize += bytes.size();
    while (!bytes.empty()) {
        if (!mCurrent)
            mCurrent = TakeChunk(mSize - bytes.size());
        const size_t n = std::min(bytes.size(), kChunkSize - mCurrent->size);
        std::memcpy(mCurrent->data.get() + mCurrent->size, bytes.data(), n);
        mCurrent->size += n;
        bytes.remove_prefix(n);
        if (mCurrent->size == kChunkSize) {
            mCurrent->padded = kChunkSize;
            Send(std::move(mCurrent));
        }
    }
    if (mCurrent && mCurrent->size >= kSendAt) {
        // Its whole blocks go; the rest starts the next piece.
        const size_t whole = mCurrent->size / kBlock * kBlock;
        std::unique_ptr<Chunk> next = TakeChunk(mCurrent->offset + whole);
        next->size = mCurrent->size - whole;
        std::memcpy(next->data.get(), mCurrent->data.get() + whole, next->size);
        mCurrent->size = mCurrent->padded = whole;
        Send(std::move(mCurrent));
        mCurrent = std::move(next);
    }
}

void CPAtomicFileWriter::Send(std::unique_ptr<Chunk> chunk)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mQueue.push_back(std::move(chunk));
    }
    mWake.notify_one();
}

void CPAtomicFileWriter::Run()
{
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mWake.wait(lock, [&] { return mClosing || !mQueue.empty(); });
        if (mQueue.empty())
            break;
        std::unique_ptr<Chunk> chunk = std::move(mQueue.front());
        mQueue.pop_front();
        mWriting = true;
        const bool failed = mError != 0;
        lock.unlock();
        int error = 0;
        if (!failed) {
            if (!WriteChunk(*chunk))
                error = errno ? errno : EIO;
            else if ((mUnflushed += chunk->padded) >= kFlushEvery) {
                mUnflushed = 0;
                if (fdatasync(mFd) != 0)
                    error = errno;
            }
        }
        GiveBack(std::move(chunk));
        lock.lock();
        if (error && !mError)
            mError = error;
        mWriting = false;
        if (mQueue.empty())
            mDone.notify_all();
    }
    mDone.notify_all();
}

bool CPAtomicFileWriter::WriteChunk(const Chunk& chunk)
{
    size_t done = 0;
    const bool direct = mDirect;
    const size_t length = direct ? chunk.padded : chunk.size;
    while (done < length) {
        const ssize_t n = pwrite(mFd, chunk.data.get() + done, length - done, off_t(chunk.offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (mDirect && errno == EINVAL) {
                // Not for this file system: through the page cache from now on.
                const int flags = fcntl(mFd, F_GETFL);
                if (flags != -1 && fcntl(mFd, F_SETFL, flags & ~O_DIRECT) == 0) {
                    mDirect = false;
                    return WriteChunk(chunk);
                }
            }
            return false;
        }
        done += size_t(n);
        if (mDirect && done % kBlock != 0 && done < length) {
            const int flags = fcntl(mFd, F_GETFL);
            if (flags == -1 || fcntl(mFd, F_SETFL, flags & ~O_DIRECT) != 0)
                return false;
            mDirect = false;
        }
    }
    return true;
}

// Waits for every piece sent, then ends the thread.
void CPAtomicFileWriter::Stop()
{
    if (!mThread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mClosing = true;
    }
    mWake.notify_one();
    mThread.join();
}

bool CPAtomicFileWriter::Commit(const std::string& path, std::string* error)
{
    if (mFd < 0) {
        if (error)
            *error = path + " : écriture impossible : aucun fichier commencé";
        return false;
    }
    if (FolderOf(path) != mFolder) {
        Abandon();
        if (error)
            *error = path + " : remplacement impossible : autre dossier";
        return false;
    }
    bool cut = false;
    if (mCurrent) {
        // The last piece, with zeros up to the next block (cut off after).
        Chunk& last = *mCurrent;
        last.padded = (last.size + kBlock - 1) / kBlock * kBlock;
        std::memset(last.data.get() + last.size, 0, last.padded - last.size);
        cut = last.padded != last.size;
        Send(std::move(mCurrent));
    }
    Stop();
    const int fd = mFd;
    const std::string temporary = mTemporary;
    mFd = -1;
    mTemporary.clear();
    if (mError) {
        close(fd);
        unlink(temporary.c_str());
        if (error)
            *error = path + " : écriture impossible : " + std::strerror(mError);
        return false;
    }
    return CPPutTemporaryInPlace(fd, temporary, path, mSize, cut, error);
}

void CPAtomicFileWriter::Abandon()
{
    if (mCurrent)
        GiveBack(std::move(mCurrent));
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mQueue.clear();   // not written: the temporary goes
    }
    Stop();
    if (mFd >= 0) {
        close(mFd);
        unlink(mTemporary.c_str());
        mFd = -1;
        mTemporary.clear();
    }
}

bool CPPutTemporaryInPlace(int fd, const std::string& temporary, const std::string& path, size_t size, bool cut,
                           std::string* error)
{
    auto fail = [&](const char* what, bool opened) {
        const int saved = errno;
        if (opened)
            close(fd);
        unlink(temporary.c_str());
        if (error)
            *error = path + " : " + what + " : " + std::strerror(saved);
        return false;
    };
    // The zeros after the text are cut off.
    if (cut && ftruncate(fd, off_t(size)) != 0)
        return fail("écriture impossible", true);
    // The new file keeps the old one's permissions, or takes the usual ones.
    struct stat old;
    mode_t mode;
    if (stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (CPSyncDescriptor(fd) != 0 || fchmod(fd, mode) != 0)
        return fail("écriture impossible", true);
    if (close(fd) != 0)
        return fail("écriture impossible", false);
    if (CPRenamePath(temporary, path) != 0)
        return fail("remplacement impossible", false);
    // The rename itself reaches the disk with its folder.
    CPSyncFolder(FolderOf(path));
    return true;
}
