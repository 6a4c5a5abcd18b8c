// Preloaded into a child process (LD_PRELOAD): once armed (zeb_fault_arm), the child
// kills itself with SIGKILL just before its ZEB_KILL_AT-th file-system call, so that a
// test can stop a program at every step of what it writes.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

bool gArmed = false;
long gCalls = 0;
long gKillAt = 0;

void Step()
{
    if (!gArmed)
        return;
    if (++gCalls == gKillAt)
        ::raise(SIGKILL);
}

template <class F>
F Next(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool Writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

} // namespace

extern "C" {

void zeb_fault_arm()
{
    const char* at = ::getenv("ZEB_KILL_AT");
    gKillAt = at ? ::atol(at) : 0;
    gCalls = 0;
    gArmed = true;
}

void zeb_fault_disarm() { gArmed = false; }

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
    if (Writes(flags))                                                                           \
        Step();

int open(const char* path, int flags, ...)
{
    ZEB_SHIM_MODE(flags, flags)
    static auto real = Next<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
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
    Step();
    static auto real = Next<int (*)(char*)>("mkstemp");
    return real(pattern);
}

int mkostemp(char* pattern, int flags)
{
    Step();
    static auto real = Next<int (*)(char*, int)>("mkostemp");
    return real(pattern, flags);
}

ssize_t write(int fd, const void* bytes, size_t n)
{
    if (fd > 2)
        Step();
    static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return real(fd, bytes, n);
}

ssize_t pwrite(int fd, const void* bytes, size_t n, off_t at)
{
    Step();
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return real(fd, bytes, n, at);
}

ssize_t pwrite64(int fd, const void* bytes, size_t n, off_t at)
{
    Step();
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    return real(fd, bytes, n, at);
}

int ftruncate(int fd, off_t length)
{
    Step();
    static auto real = Next<int (*)(int, off_t)>("ftruncate");
    return real(fd, length);
}

int ftruncate64(int fd, off_t length)
{
    Step();
    static auto real = Next<int (*)(int, off_t)>("ftruncate64");
    return real(fd, length);
}

int truncate(const char* path, off_t length)
{
    Step();
    static auto real = Next<int (*)(const char*, off_t)>("truncate");
    return real(path, length);
}

int fsync(int fd)
{
    Step();
    static auto real = Next<int (*)(int)>("fsync");
    return real(fd);
}

int fdatasync(int fd)
{
    Step();
    static auto real = Next<int (*)(int)>("fdatasync");
    return real(fd);
}

int fchmod(int fd, mode_t mode)
{
    Step();
    static auto real = Next<int (*)(int, mode_t)>("fchmod");
    return real(fd, mode);
}

int chmod(const char* path, mode_t mode)
{
    Step();
    static auto real = Next<int (*)(const char*, mode_t)>("chmod");
    return real(path, mode);
}

int rename(const char* from, const char* to)
{
    Step();
    static auto real = Next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    Step();
    static auto real = Next<int (*)(int, const char*, int, const char*)>("renameat");
    return real(fromDir, from, toDir, to);
}

int unlink(const char* path)
{
    Step();
    static auto real = Next<int (*)(const char*)>("unlink");
    return real(path);
}

int unlinkat(int dir, const char* path, int flags)
{
    Step();
    static auto real = Next<int (*)(int, const char*, int)>("unlinkat");
    return real(dir, path, flags);
}

int close(int fd)
{
    if (fd > 2)
        Step();
    static auto real = Next<int (*)(int)>("close");
    return real(fd);
}

} // extern "C"
