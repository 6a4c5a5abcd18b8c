#include "core/files/CPFileStream.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/CPFileModes.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePrivate.h"
#include "core/files/CPFileSync.h"
#include "core/files/CPTemporaryFiles.h"

using namespace cpfile;

namespace {

[[noreturn]] void ThrowErrno(int error) { throw CPException(CPErrnoToOSErr(error)); }

// The sentence of status, naming the file.
PString StatusText(OSErr status, const CPFileSpec& file)
{
    Str255 name = {};
    CPGetFileName(file, name, true);
    return CPStatusText(status, name);
}

// The same, the message naming the file.
[[noreturn]] void ThrowErrno(int error, const CPFileSpec& file)
{
    const OSErr code = CPErrnoToOSErr(error);
    PString text = StatusText(code, file);
    if (text.GetLength() == 0)
        throw CPException(code);
    throw CPException(code, text);
}

// A file or folder that is not there, under the stream's own code.
[[noreturn]] void ThrowNotResolved(OSErr status, const CPFileSpec& file)
{
    throw CPException(kCPFileNotResolvedError, StatusText(status, file));
}

// Runs io (a read or a write from the bytes already done) until count bytes are done,
// again after an interruption; on a failure count is set to what was done. A read of
// nothing is the end of the file.
template <class IO>
void Transfer(const CPFileSpec& file, UInt32& count, bool reading, IO io)
{
    UInt32 done = 0;
    while (done < count) {
        const ssize_t n = io(done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int error = errno;
            count = done;
            ThrowErrno(error, file);
        }
        if (n == 0 && reading) {
            count = done;
            throw CPException(eofErr);
        }
        done += UInt32(n);
    }
}

// An empty resource map, as the resource storage opens it: a 16-byte header (data at
// 256, map at 256, no data, a 30-byte map), 240 reserved bytes, then the map (header
// copy, next-map handle, file reference and attributes left 0, type list at 28, name
// list at 30, no types).
void WriteEmptyResourceMap(int fd)
{
    unsigned char bytes[286] = {};
    const unsigned char header[16] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 30};
    const unsigned char tail[6] = {0, 28, 0, 30, 0xFF, 0xFF};
    std::copy(header, header + 16, bytes);
    std::copy(tail, tail + 6, bytes + 280);
    for (size_t done = 0; done < sizeof bytes;) {
        ssize_t n = ::write(fd, bytes + done, sizeof bytes - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        done += size_t(n);
    }
}

// A write lock over the whole file, held by this open file description.
struct flock WholeFileLock(short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

bool ValidName(ConstStr255Param name)
{
    std::string_view n(reinterpret_cast<const char*>(name + 1), CPLength(name));
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string_view::npos &&
           n.find('\0') == std::string_view::npos;
}

} // namespace

CPFileStream::CPFileStream() = default;

CPFileStream::CPFileStream(const CPFileSpec& spec) : mSpec(spec) {}

CPFileStream::CPFileStream(const CPFileSpec& folder, ConstStr255Param name) { CPMakeFileSpec(folder, name, mSpec); }

CPFileStream::CPFileStream(const CPFileSpec& folder, ConstStr255Param name, SInt32 forkRef)
    : CPFileStream(folder, name)
{
    mForkRef = forkRef;
    int flags = forkRef >= 0 ? ::fcntl(forkRef, F_GETFL) : -1;
    mWritable = flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
    mSyncOnClose = mWritable;
}

CPFileStream::CPFileStream(SInt32 forkRef) : mForkRef(forkRef)
{
    int flags = forkRef >= 0 ? ::fcntl(forkRef, F_GETFL) : -1;
    mWritable = flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
    mSyncOnClose = mWritable;
}

CPFileStream::~CPFileStream()
{
    try {
        Close();
    } catch (...) {
    }
    if (mForkRef >= 0)
        ::close(mForkRef);   // the flush failed; the descriptor goes all the same
}

void CPFileStream::RequireOpen() const
{
    if (mForkRef < 0)
        throw CPException(rfNumErr);
}

void CPFileStream::SetPosition(SInt32 offset, UInt8 mode)
{
    RequireOpen();
    SInt64 base = 0;
    switch (mode) {
    case kCPFromStart: base = 0; break;
    case kCPFromEnd: base = GetLength(); break;
    case kCPFromMark: base = GetPosition(); break;
    default: throw CPException(paramErr);
    }
    SInt64 target = base + offset;
    if (target < 0)
        throw CPException(posErr);
    SInt64 length = GetLength();
    bool pastEnd = target > length;
    if (::lseek(mForkRef, off_t(pastEnd ? length : target), SEEK_SET) < 0)
        ThrowErrno(errno);
    if (pastEnd)
        throw CPException(eofErr);
}

UInt32 CPFileStream::GetPosition() const
{
    RequireOpen();
    off_t pos = ::lseek(mForkRef, 0, SEEK_CUR);
    if (pos < 0)
        ThrowErrno(errno);
    if (pos > off_t(UINT32_MAX))
        throw CPException(posErr);
    return UInt32(pos);
}

void CPFileStream::SetLength(UInt32 length)
{
    RequireOpen();
    mSyncOnClose = mWritable;
    mLengthAtLeast = 0;
    if (::ftruncate(mForkRef, off_t(length)) != 0)
        ThrowErrno(errno);
    mLengthAtLeast = length;
    off_t pos = ::lseek(mForkRef, 0, SEEK_CUR);
    if (pos > off_t(length) && ::lseek(mForkRef, off_t(length), SEEK_SET) < 0)
        ThrowErrno(errno);
}

UInt32 CPFileStream::GetLength() const
{
    RequireOpen();
    struct stat st;
    if (::fstat(mForkRef, &st) != 0)
        ThrowErrno(errno);
    if (st.st_size > off_t(UINT32_MAX))
        throw CPException(posErr);
    return UInt32(st.st_size);
}

UInt32 CPFileStream::Write(const void* source, UInt32& count)
{
    RequireOpen();
    const char* bytes = static_cast<const char*>(source);
    mSyncOnClose = mWritable;
    Transfer(mSpec, count, false, [&](UInt32 done) { return ::write(mForkRef, bytes + done, count - done); });
    return count;
}

UInt32 CPFileStream::WriteAt(UInt32 offset, const void* source, UInt32& count)
{
    RequireOpen();
    if (offset > UInt32(INT32_MAX))
        throw CPException(posErr);
    if (!mHoldsWriteLock || offset > mLengthAtLeast) {
        const UInt32 length = GetLength();
        if (mHoldsWriteLock)
            mLengthAtLeast = length;
        if (offset > length) {
            // As a positioning past the end: the mark at the end, nothing written.
            if (::lseek(mForkRef, off_t(length), SEEK_SET) < 0)
                ThrowErrno(errno);
            throw CPException(eofErr);
        }
    }
    const char* bytes = static_cast<const char*>(source);
    mSyncOnClose = mWritable;
    const UInt32 wanted = count;
    auto written = [&] {
        if (mHoldsWriteLock)
            mLengthAtLeast = std::max(mLengthAtLeast, offset + count);
    };
    try {
        Transfer(mSpec, count, false, [&](UInt32 done) {
            return ::pwrite(mForkRef, bytes + done, wanted - done, off_t(offset) + off_t(done));
        });
    } catch (...) {
        written();
        throw;
    }
    written();
    return count;
}

UInt32 CPFileStream::Read(void* destination, UInt32& count)
{
    RequireOpen();
    char* bytes = static_cast<char*>(destination);
    Transfer(mSpec, count, true, [&](UInt32 done) { return ::read(mForkRef, bytes + done, count - done); });
    return count;
}

void CPFileStream::Create(OSType creator, OSType type, bool replaceExisting, bool withResourceFork)
{
    CreateWith(creator, type, replaceExisting, withResourceFork, std::string_view(), false);
}

void CPFileStream::CreateWith(OSType creator, OSType type, bool replaceExisting, bool withResourceFork,
                              std::string_view content, bool durable)
{
    if (replaceExisting && Exists())
        Delete();
    std::string path = PathOf(mSpec);
    std::string parent = ParentPath(path);
    if (path.empty() || parent.empty())
        throw CPException(kCPNoParentFolderError);
    if (!IsFolder(parent))
        ThrowNotResolved(dirNFErr, mSpec);
    if (cpfile::Exists(path))
        ThrowErrno(EEXIST, mSpec);
    const mode_t mode = mOwnerOnly ? 0600 : 0666;
    // The data file does not exist: side files found beside it belong to no document.
    for (const std::string& side : SidePaths(path))
        if (IsRegular(side))
            ::unlink(side.c_str());
    // The side file comes first and the data file last, whole: a kill on the way leaves
    // no document (a side file alone, removed by the next creation here) or a whole one.
    const std::string side = path + kCPResourceSideSuffix;
    auto dropSide = [&] {
        if (withResourceFork)
            ::unlink(side.c_str());
    };
    if (withResourceFork) {
        int rf = ::open(side.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (rf < 0)
            ThrowErrno(errno, mSpec);
        try {
            WriteEmptyResourceMap(rf);
        } catch (...) {
            ::close(rf);
            ::unlink(side.c_str());
            throw;
        }
        ::close(rf);
    }
    if (content.empty()) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            const int error = errno;
            dropSide();
            ThrowErrno(error, mSpec);
        }
        ::close(fd);
    } else {
        // The bytes under a hidden temporary, put at the file's place only once whole. It
        // stays locked until then, so that no one takes it for one a kill left.
        std::string temporary = CPTemporaryPatternFor(path);
        const int fd = ::mkstemp(temporary.data());
        if (fd < 0) {
            const int error = errno;
            dropSide();
            ThrowErrno(error, mSpec);
        }
        CPLockTemporary(fd);
        int error = ::fchmod(fd, mode & ~CPCurrentUmask()) == 0 ? 0 : errno;
        for (size_t done = 0; error == 0 && done < content.size();) {
            const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
            if (n < 0 && errno != EINTR)
                error = errno;
            else if (n > 0)
                done += size_t(n);
        }
        if (error == 0 && durable && CPSyncDescriptorData(fd) != 0)
            error = errno;
        if (error == 0)
            error = RenameNoReplace(temporary, path);
        const bool placed = error == 0;
        if (::close(fd) != 0 && error == 0)
            error = errno;
        if (error != 0) {
            // Ours alone, the place being free before: a file whose close failed goes too.
            ::unlink((placed ? path : temporary).c_str());
            dropSide();
            ThrowErrno(error, mSpec);
        }
    }
    SetCreator(creator);
    SetFileType(type);
}

bool CPFileStream::Delete() { return CPDeleteFile(mSpec); }

void CPFileStream::Open(UInt8 permission)
{
    if (mForkRef >= 0)
        Close();
    mForkRef = -1;
    int access = 0;
    switch (permission) {
    case kCPReadPermission: access = O_RDONLY; break;
    case kCPWritePermission: access = O_WRONLY; break;
    case kCPReadWritePermission: access = O_RDWR; break;
    default: throw CPException(paramErr);
    }
    std::string path = PathOf(mSpec);
    if (!IsRegular(path)) {
        struct stat st;
        if (!path.empty() && ::stat(path.c_str(), &st) != 0 && errno == EACCES)
            ThrowErrno(EACCES, mSpec);   // a folder on the way that may not be searched
        ThrowNotResolved(fnfErr, mSpec);
    }
    int fd = ::open(path.c_str(), access | O_CLOEXEC);
    if (fd < 0)
        ThrowErrno(errno, mSpec);
    bool locked = false;
    if (access != O_RDONLY) {
        struct flock lock = WholeFileLock(F_WRLCK);
        locked = ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
        if (!locked && (errno == EAGAIN || errno == EACCES)) {
            ::close(fd);
            ThrowErrno(EAGAIN, mSpec);   // another writer holds the file
        }
    }
    mForkRef = fd;
    mWritable = access != O_RDONLY;
    mHoldsWriteLock = locked;
    mLengthAtLeast = 0;
}

void CPFileStream::Close()
{
    if (mForkRef < 0) {
        mForkRef = -1;
        return;
    }
    if (mWritable && mSyncOnClose && CPSyncDescriptor(mForkRef) != 0 && errno != EINVAL && errno != EROFS)
        ThrowErrno(errno);
    int fd = mForkRef;
    mForkRef = -1;
    mWritable = false;
    mSyncOnClose = false;
    mHoldsWriteLock = false;
    mLengthAtLeast = 0;
    if (::close(fd) != 0 && errno != EINTR)
        ThrowErrno(errno);
}

bool CPFileStream::Exists() const { return CPFileExists(mSpec); }

bool CPFileStream::IsBusy() const
{
    std::string path = PathOf(mSpec);
    if (!IsRegular(path))
        return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return CPErrnoToOSErr(errno) == permErr || CPErrnoToOSErr(errno) == fLckdErr;
    struct flock lock = WholeFileLock(F_WRLCK);
    bool busy = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return busy;
}

void CPFileStream::Rename(ConstStr255Param newName)
{
    if (!ValidName(newName))
        throw CPException(bdNamErr, CPBadPathMessage());
    CPFileSpec target = mSpec;
    if (!CPSetFileName(target, newName))
        throw CPBadPathException();
    std::string from = PathOf(mSpec);
    if (!IsRegular(from))
        ThrowErrno(ENOENT, mSpec);
    if (int error = MoveDocument(from, PathOf(target)))
        ThrowErrno(error, mSpec);
}

void CPFileStream::MoveTo(const CPFileSpec& folder)
{
    std::string from = PathOf(mSpec);
    if (!IsRegular(from) || !CPFolderExists(folder))
        throw CPException(kCPFileNotResolvedError);
    CPFileSpec target;
    if (!JoinSpec(folder, CPFileSpecLastComponent(mSpec), target))
        throw CPException(kCPGenericError);
    if (int error = MoveDocument(from, PathOf(target)))
        ThrowErrno(error, mSpec);
    mSpec = target;
}

OSType CPFileStream::GetFileType() const { return CPGetFileTypeOrKind(mSpec); }

void CPFileStream::SetFileType(OSType type) { CPSetFileType(mSpec, type); }

OSType CPFileStream::GetCreator() const { return CPGetFileCreator(mSpec); }

void CPFileStream::SetCreator(OSType creator) { CPSetFileCreator(mSpec, creator); }

CPDate CPFileStream::GetCreationDate() const { return CPGetFileCreationDate(mSpec); }

CPDate CPFileStream::GetModificationDate() const { return CPGetFileModificationDate(mSpec); }

bool CPFileStream::IsTextFile() const
{
    return GetFileType() == 'TEXT' || CPStringEndsWith(mSpec.path, PString(".txt"), false);
}

bool CPFileStream::IsXMLFile() const
{
    return GetFileType() == 'XML ' || CPStringEndsWith(mSpec.path, PString(".xml"), false);
}

StringPtr CPFileStream::GetNameWithoutExtension(StringPtr out) const { return CPGetFileName(mSpec, out, false); }

namespace {
// Closes the stream when the scope ends; a close that fails then is not worth a second error.
struct CPFileStreamCloser {
    CPFileStream& stream;
    ~CPFileStreamCloser()
    {
        try {
            stream.Close();
        } catch (...) {
        }
    }
};
} // namespace

void CPReadFromFile(const CPFileSpec& file, const std::function<void(CPFileStream&)>& read)
{
    CPFileStream stream(file);
    stream.Open(kCPReadPermission);
    CPFileStreamCloser closer{stream};
    stream.SetPosition(0, kCPFromStart);
    read(stream);
}

void CPWriteToNewFile(const CPFileSpec& file, OSType creator, OSType type, bool replace,
                      const std::function<void(CPFileStream&)>& write)
{
    CPFileStream stream(file);
    stream.Create(creator, type, replace, false);
    stream.Open(kCPWritePermission);
    CPFileStreamCloser closer{stream};
    stream.SetPosition(0, kCPFromStart);
    stream.SetLength(0);
    write(stream);
    // A write that succeeded closes here, so a failing flush is reported.
    stream.Close();
}

