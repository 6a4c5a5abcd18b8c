#include "storage/CMacFileStream.h"

#include <algorithm>

#include "core/files/CPFileOperations.h"
#include "core/CPHandle.h"

namespace {

std::string PathOf(const CPFileSpec& spec) { return StringWithFileSpec(spec); }

void ThrowIfError(OSErr error)
{
    if (error != noErr)
        throw CPException(error);
}

SInt8 ResourcePermission(UInt8 permission)
{
    return permission == kCPReadPermission ? fsRdPerm : fsRdWrPerm;
}

void RequireResolvable(const CPFileSpec& spec)
{
    if (CPIsEmptyFileSpec(spec))
        throw CPException(kCPFileNotResolvedError);
}

bool TypeWanted(const CPFileSpec& file, SInt16 count, const OSType* types)
{
    if (count <= 0 || !types)
        return true;
    const OSType type = CPGetFileTypeOrKind(file);
    return std::find(types, types + count, type) != types + count;
}

} // namespace

CPFileSpec CMacFileStream::ResourceSideFile(const CPFileSpec& spec)
{
    CPFileSpec side;
    if (!CPGetResourceSideFile(spec, side))
        throw CPBadPathException();
    return side;
}

CMacFileStream::CMacFileStream(const CPFileSpec& spec) : CPFileStream(spec) {}

CMacFileStream::CMacFileStream(const CPFileSpec& spec, SInt32 resRefNum) : CPFileStream(spec), mResRefNum(resRefNum)
{
}

CMacFileStream::~CMacFileStream()
{
    if (mResRefNum != kResFileNotOpened)
        CloseResFile(ResFileRefNum(mResRefNum));
}

SInt32 CMacFileStream::OpenResourceFork(UInt8 permission)
{
    try {
        PString sideName;
        CPGetFileName(mSpec, sideName, true);
        sideName += PString(kCPResourceSideSuffix);
        if (UsesSideFile(sideName))
            mResRefNum = OpenResourceFileAt(SideSpec(sideName), permission, false);
        else
            mResRefNum = OpenResourceFileAt(mSpec, permission, true);
        if (mResRefNum == kResFileNotOpened && ResError() != noErr)
            throw CPException(ResError());
        return mResRefNum;
    } catch (...) {
        mResRefNum = kResFileNotOpened;
        throw;
    }
}

void CMacFileStream::CloseResourceFork()
{
    if (mResRefNum == kResFileNotOpened)
        throw CPException(kCPGenericError);
    const ResFileRefNum ref = ResFileRefNum(mResRefNum);
    mResRefNum = kResFileNotOpened;
    CloseResFile(ref);
    ThrowIfError(ResError());
}

bool CMacFileStream::HasResourceFork(bool checkAttribute) const { return FileHasResourceFork(mSpec, checkAttribute); }

bool CMacFileStream::FileHasResourceFork(const CPFileSpec& spec, bool checkAttribute)
{
    if (!CPFileExists(spec))
        return false;
    CPFileSpec side;
    return !checkAttribute || (CPGetResourceSideFile(spec, side) && CPFileExists(side));
}

void CMacFileStream::CreateResourceFile(bool inResourceFork) { CreateResourceFileAt(mSpec, inResourceFork); }

void CMacFileStream::CreateResourceFileAt(const CPFileSpec& spec, bool inResourceFork)
{
    RequireResolvable(spec);
    CPFileSpec parent;
    if (!CPGetParentFolder(spec, parent) || !CPFolderExists(parent))
        throw CPException(kCPNoParentFolderError);
    if (!inResourceFork) {
        ThrowIfError(FSCreateResourceFile(PathOf(spec)));
        return;
    }
    // The data file, empty; side files left by a vanished document go.
    CPFileStream data(spec);
    data.Create(0, 0, false, false);
    const std::string side = PathOf(ResourceSideFile(spec));
    if (OSErr error = FSCreateResourceFile(side)) {
        CPDeleteFile(spec);
        throw CPException(error);
    }
}

SInt32 CMacFileStream::OpenResourceFile(UInt8 permission, bool inResourceFork)
{
    return OpenResourceFileAt(mSpec, permission, inResourceFork);
}

SInt32 CMacFileStream::OpenResourceFileAt(const CPFileSpec& spec, UInt8 permission, bool inResourceFork)
{
    RequireResolvable(spec);
    if (inResourceFork && !CPFileExists(spec))
        throw CPException(kCPFileNotResolvedError);
    const CPFileSpec target = inResourceFork ? ResourceSideFile(spec) : spec;
    ResFileRefNum ref = kResFileNotOpened;
    FSOpenResourceFile(PathOf(target), ResourcePermission(permission), &ref);
    mResRefNum = ref;
    return ref;
}

void CMacFileStream::CreateResourceFork(bool named)
{
    RequireResolvable(mSpec);
    if (named && !CPFileExists(mSpec))
        throw CPException(kCPFileNotResolvedError);
    const OSErr error = FSCreateResourceFork(PathOf(named ? ResourceSideFile(mSpec) : mSpec));
    if (error != noErr && error != errFSForkExists)
        throw CPException(error);
}

SInt32 CMacFileStream::OpenResourceForkAsStream(UInt8 permission)
{
    const CPFileSpec own = mSpec;
    mSpec = ResourceSideFile(own);
    try {
        Open(permission);
    } catch (...) {
        mSpec = own;
        throw;
    }
    mSpec = own;
    return mForkRef;
}

void CMacFileStream::WriteFork(const CPFileSpec& destination, bool toResourceFork, Handle bytes)
{
    CMacFileStream target(destination);
    if (toResourceFork) {
        if (!target.Exists())
            target.CreateResourceFileAt(destination, false);
        target.CreateResourceFork(true);
        target.OpenResourceForkAsStream(kCPReadWritePermission);
    } else {
        if (!target.Exists())
            target.Create(GetCreator(), GetFileType(), false, false);
        target.Open(kCPReadWritePermission);
    }
    const UInt32 size = GetHandleSize(bytes);
    target.SetPosition(0, kCPFromStart);
    {
        CPHandleLock lock(bytes);
        UInt32 count = size;
        target.Write(lock.Ptr(), count);
    }
    // A longer old fork keeps no tail behind the copy.
    target.SetLength(size);
    target.Close();
}

void CMacFileStream::CopyForkTo(const CPFileSpec& destination, bool fromResourceFork, bool toResourceFork)
{
    CMacFileStream source(mSpec);
    if (fromResourceFork)
        source.OpenResourceForkAsStream(kCPReadPermission);
    else
        source.Open(kCPReadPermission);
    CPStackHandle bytes(CPStreamReadAllToHandle(source));
    source.Close();
    WriteFork(destination, toResourceFork, bytes.GetHandle());
}

void CMacFileStream::CopyDataForkTo(const CPFileSpec& destination) { CopyForkTo(destination, false, false); }

CPFileSpec CMacFileStream::SideSpec(ConstStr255Param sideName) const
{
    if (!sideName || sideName[0] == 0)
        return ResourceSideFile(mSpec);
    CPFileSpec side = mSpec;
    if (!CPSetFileName(side, sideName))
        throw CPBadPathException();
    return side;
}

bool CMacFileStream::IsDefaultSide(const CPFileSpec& side) const
{
    return CPEqualFileSpecs(side, ResourceSideFile(mSpec));
}

bool CMacFileStream::UsesSideFile(ConstStr255Param sideName)
{
    return CPFileExists(SideSpec(sideName)) && !FileHasResourceFork(mSpec, true);
}

void CMacFileStream::FlattenFile(ConstStr255Param sideName)
{
    const CPFileSpec side = SideSpec(sideName);
    if (IsDefaultSide(side))
        return;   // the resources already live in that side file
    CopyForkTo(side, true, false);
    CPFileSpec own = ResourceSideFile(mSpec);
    if (!CPDeleteFile(own))
        throw CPException(ioErr);
}

void CMacFileStream::UnflattenFile(ConstStr255Param sideName)
{
    const CPFileSpec side = SideSpec(sideName);
    if (IsDefaultSide(side))
        return;
    CMacFileStream from(side);
    from.Open(kCPReadPermission);
    CPStackHandle bytes(CPStreamReadAllToHandle(from));
    from.Close();
    if (!CPFileExists(mSpec))
        Create(0, 0, false, false);
    WriteFork(mSpec, true, bytes.GetHandle());
    if (!CPDeleteFile(side))
        throw CPException(ioErr);
}

void CMacFileStream::WalkFolder(const CPFileSpec& folder, SInt16 count, const OSType* types, bool flatten)
{
    for (const CPFileSpec& item : CPListFolderEntries(folder, true, false)) {
        if (CPFolderExists(item)) {
            WalkFolder(item, count, types, flatten);
            continue;
        }
        CMacFileStream file(item);
        if (flatten ? file.HasResourceFork(true) : file.UsesSideFile(nullptr))
            if (TypeWanted(item, count, types)) {
                if (flatten)
                    file.FlattenFile(nullptr);
                else
                    file.UnflattenFile(nullptr);
            }
    }
}

void CMacFileStream::FlattenFolder(SInt16 count, const OSType* types) { WalkFolder(mSpec, count, types, true); }

void CMacFileStream::UnflattenFolder(SInt16 count, const OSType* types) { WalkFolder(mSpec, count, types, false); }
