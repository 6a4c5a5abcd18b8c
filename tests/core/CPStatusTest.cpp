#include <cerrno>
#include <csignal>
#include <functional>
#include <string>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "core/CPException.h"
#include "core/files/CPFileStream.h"
#include "core/CPMemory.h"
#include "core/files/CPResourceManager.h"
#include "core/CPStatus.h"
#include "tests/core/TempFolder.h"

TEST(CPStatus, ErrnoValuesMapOntoThePlatformStatuses)
{
    const struct {
        int error;
        OSErr status;
    } cases[] = {
        {0, noErr},           {EROFS, vLckdErr},     {EACCES, permErr},    {EPERM, permErr},
        {ENOENT, fnfErr},     {EEXIST, dupFNErr},    {ENOSPC, dskFulErr},  {EDQUOT, dskFulErr},
        {ENOTEMPTY, dupFNErr}, {EISDIR, notAFileErr}, {EXDEV, diffVolErr}, {EMFILE, tmfoErr},
        {ENFILE, tmfoErr},    {ENOTDIR, dirNFErr},   {ENAMETOOLONG, bdNamErr}, {EBUSY, fBsyErr},
        {EINVAL, paramErr},   {EIO, ioErr},          {EFBIG, ioErr},       {EAGAIN, fLckdErr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPErrnoToOSErr(c.error), c.status) << "errno " << c.error;
}

namespace {

// Runs body with the process unable to grow a file past limit bytes.
void WithFileSizeLimit(rlim_t limit, const std::function<void()>& body)
{
    rlimit old;
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = limit;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    body();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
}

} // namespace

TEST(CPStatus, TheStreamAndTheResourceManagerAgreeOnAFailedWrite)
{
    TempFolder dir;
    const std::string big(5000, 'b');

    CPFileStream stream(dir.Spec("data"));
    stream.Create('ZEB ', 'TEXT', false, false);
    stream.Open(kCPReadWritePermission);
    OSErr fromStream = noErr;
    WithFileSizeLimit(2000, [&] {
        try {
            UInt32 count = UInt32(big.size());
            stream.Write(big.data(), count);
        } catch (const CPException& e) {
            fromStream = e.GetCode();
        }
    });
    stream.Close();

    ASSERT_EQ(FSCreateResourceFile(dir.Path("res")), noErr);
    ResFileRefNum ref = kResFileNotOpened;
    ASSERT_EQ(FSOpenResourceFile(dir.Path("res"), fsRdWrPerm, &ref), noErr);
    Handle h = NewHandle(UInt32(big.size()));
    AddResource(h, 'DATA', 1, nullptr);
    OSErr fromResources = noErr;
    WithFileSizeLimit(2000, [&] {
        UpdateResFile(ref);
        fromResources = ResError();
    });
    RemoveResource(h);
    DisposeHandle(h);
    CloseResFile(ref);

    EXPECT_EQ(fromStream, CPErrnoToOSErr(EFBIG));
    EXPECT_EQ(fromResources, fromStream);

    // A path through a plain file: the Resource Manager answers what the map says.
    dir.Write("plain", "x");
    EXPECT_EQ(FSCreateResourceFile(dir.Path("plain/res")), dirNFErr);
    EXPECT_EQ(FSOpenResourceFile(dir.Path("plain/res"), fsRdPerm, &ref), dirNFErr);
}
