#include "core/files/CPAtomicFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/CPFileModes.h"
#include "core/files/CPFileSync.h"
#include "core/files/CPTemporaryFiles.h"

namespace {

// Pieces are written past the page cache where the file system allows it: their start in
// memory, their place in the file and their length are multiples of kBlock.
constexpr size_t kBlock = 4096;
constexpr size_t kBufferSize = size_t(1) << 20;
// The thread writes its whole blocks once it holds this much, so that little is left to
// write at the commit, and sets the disk writing what it wrote after this much, without
// waiting for it, so that little is left for the commit's one flush.
constexpr size_t kSendAt = size_t(256) << 10;
constexpr size_t kWriteBackEvery = size_t(1) << 20;

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

struct CPAtomicFileWriter::Buffer {
    struct Free {
        void operator()(char* p) const { ::operator delete[](p, std::align_val_t(kBlock)); }
    };
    std::unique_ptr<char[], Free> data{static_cast<char*>(::operator new[](kBufferSize, std::align_val_t(kBlock)))};
    size_t used = 0;
};

namespace {

// The buffers of ended writers are kept for the next ones: their memory is not new at
// each file.
struct BufferPool {
    std::mutex mutex;
    std::vector<std::unique_ptr<CPAtomicFileWriter::Buffer>> free;
};
constexpr size_t kPoolSize = 4;

BufferPool& Pool()
{
    static BufferPool* pool = new BufferPool;   // never destroyed: writers may end at exit
    return *pool;
}

std::unique_ptr<CPAtomicFileWriter::Buffer> TakeBuffer()
{
    std::unique_ptr<CPAtomicFileWriter::Buffer> buffer;
    {
        BufferPool& pool = Pool();
        std::lock_guard<std::mutex> lock(pool.mutex);
        if (!pool.free.empty()) {
            buffer = std::move(pool.free.back());
            pool.free.pop_back();
        }
    }
    if (!buffer)
        buffer = std::make_unique<CPAtomicFileWriter::Buffer>();
    buffer->used = 0;
    return buffer;
}

void GiveBack(std::unique_ptr<CPAtomicFileWriter::Buffer> buffer)
{
    if (!buffer)
        return;
    BufferPool& pool = Pool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (pool.free.size() < kPoolSize)
        pool.free.push_back(std::move(buffer));
}

} // namespace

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
    mSize = mWritten = mUnflushed = 0;
    mCut = false;
    mError = 0;
    mClosing = mAbandoned = false;
#ifdef O_DIRECT
    const int flags = fcntl(fd, F_GETFL);
    mDirect = flags != -1 && fcntl(fd, F_SETFL, flags | O_DIRECT) == 0;
#else
    mDirect = false;
#endif
    try {
        mBuffer = TakeBuffer();
        mThread = std::thread([this] { Run(); });
    } catch (const std::exception& e) {
        close(mFd);
        unlink(mTemporary.c_str());
        mFd = -1;
        mTemporary.clear();
        GiveBack(std::move(mBuffer));
        if (error)
            *error = path + " : écriture impossible : " + e.what();
        return false;
    }
    return true;
}

void CPAtomicFileWriter::Append(std::string_view bytes)
{
    if (mFd >= 0 && !bytes.empty())
        Append(std::make_shared<const std::string>(bytes));
}

void CPAtomicFileWriter::Append(std::shared_ptr<const std::string> piece)
{
    if (mFd < 0 || !piece || piece->empty())
        return;
    const size_t size = piece->size();
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mClosing) {
            // After Finish: the file could not be whole.
            if (!mError)
                mError = EINVAL;
            return;
        }
        mQueue.push_back(std::move(piece));
    }
    mSize += size;
    mWake.notify_one();
}

void CPAtomicFileWriter::Run()
{
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mWake.wait(lock, [&] { return mClosing || !mQueue.empty(); });
        if (mQueue.empty())
            break;
        std::shared_ptr<const std::string> piece = std::move(mQueue.front());
        mQueue.pop_front();
        const bool failed = mError != 0;
        lock.unlock();
        const int error = failed ? 0 : Take(*piece);
        piece.reset();
        lock.lock();
        if (error && !mError)
            mError = error;
    }
    if (mAbandoned || mError)
        return;
    // The end: the last blocks, the zeros after the text cut off, everything flushed.
    lock.unlock();
    int error = WriteBlocks(true);
    if (!error && mCut && ftruncate(mFd, off_t(mSize)) != 0)
        error = errno;
    if (!error && CPSyncDescriptor(mFd) != 0)
        error = errno;
    lock.lock();
    mError = error;
}

int CPAtomicFileWriter::Take(std::string_view bytes)
{
    while (!bytes.empty()) {
        const size_t n = std::min(bytes.size(), kBufferSize - mBuffer->used);
        std::memcpy(mBuffer->data.get() + mBuffer->used, bytes.data(), n);
        mBuffer->used += n;
        bytes.remove_prefix(n);
        if (mBuffer->used == kBufferSize)
            if (const int error = WriteBlocks(false))
                return error;
    }
    return mBuffer->used >= kSendAt ? WriteBlocks(false) : 0;
}

int CPAtomicFileWriter::WriteBlocks(bool end)
{
    Buffer& b = *mBuffer;
    size_t length = b.used / kBlock * kBlock;
    if (end && length < b.used) {
        if (mDirect) {
            // Zeros up to the next block, cut off after.
            length += kBlock;
            std::memset(b.data.get() + b.used, 0, length - b.used);
            mCut = true;
        } else {
            length = b.used;
        }
    }
    if (length == 0)
        return 0;
    if (const int error = CPWriteAt(mFd, b.data.get(), length, mWritten, mDirect))
        return error;
    const size_t kept = length < b.used ? b.used - length : 0;
    if (kept)
        std::memmove(b.data.get(), b.data.get() + length, kept);
    b.used = kept;
    mWritten += length;
    if ((mUnflushed += length) >= kWriteBackEvery && !end) {
        // Not a flush: the file is durable once, at its end. A file system that cannot
        // start its writing early simply writes it then.
        const size_t from = mWritten - mUnflushed;
        const size_t count = mUnflushed;
        mUnflushed = 0;
        if (::sync_file_range(mFd, off_t(from), off_t(count), SYNC_FILE_RANGE_WRITE) != 0 && errno == EIO)
            return EIO;
    }
    return 0;
}

int CPWriteAt(int fd, const char* data, size_t length, size_t offset, bool& direct)
{
    size_t done = 0;
    while (done < length) {
        const ssize_t n = pwrite(fd, data + done, length - done, off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            if (direct && error == EINVAL) {
                // Not for this file system: through the page cache from now on.
                const int flags = fcntl(fd, F_GETFL);
                if (flags != -1 && fcntl(fd, F_SETFL, flags & ~O_DIRECT) == 0) {
                    direct = false;
                    continue;
                }
            }
            return error;
        }
        done += size_t(n);
        if (direct && done % kBlock != 0 && done < length) {
            const int flags = fcntl(fd, F_GETFL);
            if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_DIRECT) != 0)
                return errno ? errno : EIO;
            direct = false;
        }
    }
    return 0;
}

void CPAtomicFileWriter::Finish()
{
    if (!mThread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mClosing = true;
    }
    mWake.notify_one();
}

// Waits for the thread's end.
void CPAtomicFileWriter::Stop()
{
    if (!mThread.joinable())
        return;
    Finish();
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
    Stop();
    GiveBack(std::move(mBuffer));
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
    return CPPutTemporaryInPlace(fd, temporary, path, mSize, false, true, error);
}

void CPAtomicFileWriter::Abandon()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mQueue.clear();   // not written: the temporary goes
        mAbandoned = true;
    }
    Stop();
    GiveBack(std::move(mBuffer));
    if (mFd >= 0) {
        close(mFd);
        unlink(mTemporary.c_str());
        mFd = -1;
        mTemporary.clear();
    }
}

bool CPPutTemporaryInPlace(int fd, const std::string& temporary, const std::string& path, size_t size, bool cut,
                           bool flushed, std::string* error)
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
    // The new file keeps the old one's permissions; a first one is its owner's alone.
    const mode_t mode = CPModeForReplacing(path);
    if ((!flushed && CPSyncDescriptor(fd) != 0) || fchmod(fd, mode) != 0)
        return fail("écriture impossible", true);
    if (close(fd) != 0)
        return fail("écriture impossible", false);
    if (CPRenamePath(temporary, path) != 0)
        return fail("remplacement impossible", false);
    // The rename itself reaches the disk with its folder.
    CPSyncFolder(FolderOf(path));
    return true;
}
