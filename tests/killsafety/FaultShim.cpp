// Preloaded into a child process (LD_PRELOAD): once armed (zeb_fault_arm), the child
// kills itself with SIGKILL just before its ZEB_KILL_AT-th file-system call, so that a
// test can stop a program at every step of what it writes.
// With ZEB_ENOSPC_AT instead, the disk fills up at that call: the call is refused with
// ENOSPC (when it is one that can answer so), and from then on every write that would
// make a file longer is refused the same way, as a full disk refuses it, while writes
// within a file's length, shortenings, renames and removals go through; disarmed, the
// disk has room again.
// With ZEB_REFUSE_AT instead, the disk refuses everything from that call on, as a disk
// full to its last block or gone bad: every write (overwrites too), cut, flush, rename,
// new file and new folder is refused with ENOSPC until the shim is disarmed, while
// reads, openings of files that are there, closes and removals go through.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

bool gArmed = false;
long gCalls = 0;
long gKillAt = 0;
long gFullAt = 0;
bool gFull = false;
long gRefuseAt = 0;
bool gRefusing = false;

// Counts the call; true when it is to be refused with ENOSPC: at the call where the disk
// fills (canRefuse: the call is one that can answer ENOSPC), or at any call that writes
// (writes) once the disk refuses everything.
bool gTrace = false;

bool Step(bool canRefuse = true, bool writes = true, const char* name = __builtin_FUNCTION())
{
    if (!gArmed)
        return false;
    ++gCalls;
    if (gTrace) {
        char line[96];
        const int n = ::snprintf(line, sizeof line, "call %ld: %s\n", gCalls, name);
        if (n > 0)
            (void)!::write(2, line, size_t(n));
    }
    if (gCalls == gKillAt)
        ::raise(SIGKILL);
    if (gFullAt > 0 && gCalls == gFullAt) {
        gFull = true;
        return canRefuse;
    }
    if (gRefuseAt > 0 && gCalls == gRefuseAt)
        gRefusing = true;
    return gRefusing && writes;
}

// True when the disk is full and a write of n bytes at offset at (-1: the descriptor's
// position, or its end when appending) would make the file longer.
bool Grows(int fd, size_t n, off_t at)
{
    if ((!gFull && !gRefusing) || !gArmed || n == 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (gRefusing)
        return true;
    if (at < 0) {
        const int flags = ::fcntl(fd, F_GETFL);
        at = flags >= 0 && (flags & O_APPEND) ? st.st_size : ::lseek(fd, 0, SEEK_CUR);
    }
    return at + off_t(n) > st.st_size;
}

int Refused()
{
    errno = ENOSPC;
    return -1;
}

template <class F>
F Next(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool Writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

// Whether an opening changes the disk: it cuts a file or makes one.
bool OpeningWrites(int dir, const char* path, int flags)
{
    if ((flags & O_TRUNC) != 0 || (flags & O_TMPFILE) == O_TMPFILE)
        return true;
    struct stat st;
    return (flags & O_CREAT) != 0 && ::fstatat(dir, path, &st, 0) != 0;
}

// An opening counted; true when it is refused.
bool RefusedOpening(int dir, const char* path, int flags)
{
    if (!Writes(flags))
        return false;
    const bool writes = gArmed && gRefuseAt > 0 && OpeningWrites(dir, path, flags);
    return Step((flags & O_CREAT) != 0, writes);
}

} // namespace

extern "C" {

void zeb_fault_arm()
{
    const char* at = ::getenv("ZEB_KILL_AT");
    gKillAt = at ? ::atol(at) : 0;
    const char* full = ::getenv("ZEB_ENOSPC_AT");
    gFullAt = full ? ::atol(full) : 0;
    const char* refuse = ::getenv("ZEB_REFUSE_AT");
    gRefuseAt = refuse ? ::atol(refuse) : 0;
    gTrace = ::getenv("ZEB_FAULT_TRACE") != nullptr;
    gFull = false;
    gRefusing = false;
    gCalls = 0;
    gArmed = true;
}

void zeb_fault_disarm()
{
    gArmed = false;
    gFull = false;
    gRefusing = false;
}

// Whether the disk filled up (or refuses everything) since the shim was armed.
int zeb_fault_full() { return gFull || gRefusing ? 1 : 0; }

long zeb_fault_calls() { return gCalls; }

// The mode argument of an opening that creates; read by the callers' va_start.
#define ZEB_SHIM_MODE(flags, last)                                                               \
    mode_t mode = 0;                                                                             \
    if ((flags) & (O_CREAT | O_TMPFILE)) {                                                       \
        va_list ap;                                                                              \
        va_start(ap, last);                                                                      \
        mode = mode_t(va_arg(ap, int));                                                          \
        va_end(ap);                                                                              \
    }                                                                                            \
    if (RefusedOpening(dir, path, flags))                                                        \
        return Refused();

int open(const char* path, int flags, ...)
{
    const int dir = AT_FDCWD;
    ZEB_SHIM_MODE(flags, flags)
    static auto real = Next<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    const int dir = AT_FDCWD;
    ZEB_SHIM_MODE(flags, flags)
    static auto real = Next<int (*)(const char*, int, ...)>("open64");
    return real(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...)
{
    ZEB_SHIM_MODE(flags, flags)
    static auto real = Next<int (*)(int, const char*, int, ...)>("openat");
    return real(dir, path, flags, mode);
}

int mkstemp(char* pattern)
{
    if (Step())
        return Refused();
    static auto real = Next<int (*)(char*)>("mkstemp");
    return real(pattern);
}

int mkostemp(char* pattern, int flags)
{
    if (Step())
        return Refused();
    static auto real = Next<int (*)(char*, int)>("mkostemp");
    return real(pattern, flags);
}

ssize_t write(int fd, const void* bytes, size_t n)
{
    if (fd > 2 && (Step(true, false) || Grows(fd, n, -1)))
        return Refused();
    static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return real(fd, bytes, n);
}

ssize_t pwrite(int fd, const void* bytes, size_t n, off_t at)
{
    if (Step(true, false) || Grows(fd, n, at))
        return Refused();
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return real(fd, bytes, n, at);
}

ssize_t pwrite64(int fd, const void* bytes, size_t n, off_t at)
{
    if (Step(true, false) || Grows(fd, n, at))
        return Refused();
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    return real(fd, bytes, n, at);
}

int ftruncate(int fd, off_t length)
{
    struct stat st;
    if (Step() || (gArmed && (gRefusing || (gFull && ::fstat(fd, &st) == 0 && length > st.st_size))))
        return Refused();
    static auto real = Next<int (*)(int, off_t)>("ftruncate");
    return real(fd, length);
}

int ftruncate64(int fd, off_t length)
{
    struct stat st;
    if (Step() || (gArmed && (gRefusing || (gFull && ::fstat(fd, &st) == 0 && length > st.st_size))))
        return Refused();
    static auto real = Next<int (*)(int, off_t)>("ftruncate64");
    return real(fd, length);
}

int truncate(const char* path, off_t length)
{
    struct stat st;
    if (Step() || (gArmed && (gRefusing || (gFull && ::stat(path, &st) == 0 && length > st.st_size))))
        return Refused();
    static auto real = Next<int (*)(const char*, off_t)>("truncate");
    return real(path, length);
}

int fsync(int fd)
{
    if (Step())
        return Refused();
    static auto real = Next<int (*)(int)>("fsync");
    return real(fd);
}

int fdatasync(int fd)
{
    if (Step())
        return Refused();
    static auto real = Next<int (*)(int)>("fdatasync");
    return real(fd);
}

int fchmod(int fd, mode_t mode)
{
    Step(false, false);
    static auto real = Next<int (*)(int, mode_t)>("fchmod");
    return real(fd, mode);
}

int chmod(const char* path, mode_t mode)
{
    Step(false, false);
    static auto real = Next<int (*)(const char*, mode_t)>("chmod");
    return real(path, mode);
}

int rename(const char* from, const char* to)
{
    if (Step())
        return Refused();
    static auto real = Next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    if (Step())
        return Refused();
    static auto real = Next<int (*)(int, const char*, int, const char*)>("renameat");
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    if (Step())
        return Refused();
    static auto real = Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return real(fromDir, from, toDir, to, flags);
}

// A new folder takes a block: refused once the disk is full.
int mkdir(const char* path, mode_t mode)
{
    if (Step() || (gFull && gArmed))
        return Refused();
    static auto real = Next<int (*)(const char*, mode_t)>("mkdir");
    return real(path, mode);
}

int mkdirat(int dir, const char* path, mode_t mode)
{
    if (Step() || (gFull && gArmed))
        return Refused();
    static auto real = Next<int (*)(int, const char*, mode_t)>("mkdirat");
    return real(dir, path, mode);
}

char* mkdtemp(char* pattern)
{
    if (Step() || (gFull && gArmed)) {
        errno = ENOSPC;
        return nullptr;
    }
    static auto real = Next<char* (*)(char*)>("mkdtemp");
    return real(pattern);
}

int unlink(const char* path)
{
    Step(false, false);
    static auto real = Next<int (*)(const char*)>("unlink");
    return real(path);
}

int unlinkat(int dir, const char* path, int flags)
{
    Step(false, false);
    static auto real = Next<int (*)(int, const char*, int)>("unlinkat");
    return real(dir, path, flags);
}

int close(int fd)
{
    if (fd > 2)
        Step(false, false);
    static auto real = Next<int (*)(int)>("close");
    return real(fd);
}

} // extern "C"
