#include "core/CPStatus.h"

#include <cerrno>

OSErr CPErrnoToOSErr(int error)
{
    switch (error) {
    case 0: return noErr;
    case ENOENT: return fnfErr;
    case ENOTDIR: return dirNFErr;
    case EEXIST:
    case ENOTEMPTY: return dupFNErr;
    case EACCES:
    case EPERM: return permErr;
    case EAGAIN: return fLckdErr;
    case EROFS: return vLckdErr;
    case ENOSPC:
    case EDQUOT: return dskFulErr;
    case EISDIR: return notAFileErr;
    case ENAMETOOLONG: return bdNamErr;
    case EMFILE:
    case ENFILE: return tmfoErr;
    case EBUSY:
    case ETXTBSY: return fBsyErr;
    case EXDEV: return diffVolErr;
    case EINVAL: return paramErr;
    default: return ioErr;
    }
}
