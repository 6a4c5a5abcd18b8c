#include "storage/MacResourceStorage.h"

#include <cstring>

#include "core/CPException.h"
#include "core/CPHandle.h"

namespace {

constexpr SInt16 kErrorList = 258;
constexpr SInt16 kMemoryErrorItem = 2;
constexpr SInt16 kResourceErrorItem = 4;

// A full disk says so; any other failure is the storage's.
[[noreturn]] void ThrowResourceError(OSErr code)
{
    if (code == dskFulErr)
        throw CPException(code, CPStatusText(code));
    throw CPException(code, kErrorList, kResourceErrorItem);
}

// Makes a file current for the life of the object, then puts the previous one back
// without touching ResError().
class CurrentFile {
public:
    explicit CurrentFile(SInt32 file) : mSaved(CurResFile())
    {
        UseResFile(file >= 0 && file <= 0x7FFF ? ResFileRefNum(file) : kResFileNotOpened);
        mOk = ResError() == noErr;
    }
    ~CurrentFile()
    {
        if (mSaved != kResFileNotOpened)
            CPRestoreResFile(mSaved);
    }
    CurrentFile(const CurrentFile&) = delete;
    CurrentFile& operator=(const CurrentFile&) = delete;
    bool Ok() const { return mOk; }

private:
    ResFileRefNum mSaved;
    bool mOk = false;
};

ResType TypeOf(CPResTypeKey key) { return ResType(key); }

void CopyIntoHandle(Handle h, const void* bytes, UInt32 size)
{
    if (size == 0)
        return;
    CPHandleLock lock(h);
    std::memcpy(lock.Ptr(), bytes, size);
}

} // namespace

ResID CPGetUniqueResourceId(SInt32 file, ResType type)
{
    CurrentFile use(file);
    if (!use.Ok())
        return 0;
    for (;;) {
        const ResID id = Unique1ID(type);
        if (ResError() != noErr)
            return 0;
        if (id != 0)
            return id;
    }
}

SInt16 CPCountResources(SInt32 file, ResType type)
{
    CurrentFile use(file);
    return use.Ok() ? Count1Resources(type) : 0;
}

OSErr CPAddResource(SInt32 file, Handle h, ResType type, ResID id, ConstStr255Param name)
{
    CurrentFile use(file);
    if (!use.Ok())
        return ResError();
    AddResource(h, type, id, name);
    return ResError();
}

OSErr CPRemoveResource(SInt32 file, Handle h)
{
    CurrentFile use(file);
    if (!use.Ok())
        return ResError();
    RemoveResource(h);
    return ResError();
}

OSErr CPGetResourceInChain(ResType type, ResID id, StringPtr outName)
{
    Handle h = GetResource(type, id);
    if (!h)
        return ResError() != noErr ? ResError() : resNotFound;
    GetResInfo(h, nullptr, nullptr, outName);
    return ResError();
}

OSErr CPGetResourceInfo(SInt32 file, ResType type, ResID id, StringPtr outName)
{
    CurrentFile use(file);
    if (!use.Ok())
        return ResError();
    Handle h = Get1Resource(type, id);
    if (!h)
        return ResError() != noErr ? ResError() : resNotFound;
    GetResInfo(h, nullptr, nullptr, outName);
    return ResError();
}

Handle CPGetResourceFromFile(SInt32 file, ResType type, ResID id)
{
    CurrentFile use(file);
    return use.Ok() ? Get1Resource(type, id) : nullptr;
}

Handle CPGetNamedResource(SInt32 file, ResType type, ConstStr255Param name)
{
    CurrentFile use(file);
    return use.Ok() ? Get1NamedResource(type, name) : nullptr;
}

Handle CPGetIndexedResource(SInt32 file, ResType type, SInt16 index)
{
    CurrentFile use(file);
    return use.Ok() ? Get1IndResource(type, index) : nullptr;
}

// MacResourceStorage -------------------------------------------------------------------

MacResourceStorage::~MacResourceStorage()
{
    // An open batch's changes stay in the file's memory: its close writes them.
    Forget();
}

void MacResourceStorage::BeginBatch() { ++mBatchDepth; }

void MacResourceStorage::EndBatch()
{
    if (mBatchDepth == 0 || --mBatchDepth > 0)
        return;
    if (mUndo.empty())
        return;
    if (OSErr error = Update()) {
        RollBack();
        ThrowResourceError(error);
    }
    Forget();
}

void MacResourceStorage::Forget()
{
    for (Undo& u : mUndo) {
        if (u.kind == Undo::kRemoved)
            DisposeHandle(u.h);
        if (u.old)
            DisposeHandle(u.old);
    }
    mUndo.clear();
}

void MacResourceStorage::RollBack()
{
    for (auto it = mUndo.rbegin(); it != mUndo.rend(); ++it) {
        Undo& u = *it;
        switch (u.kind) {
        case Undo::kAdded:
            CPRemoveResource(mRefNum, u.h);
            DisposeHandle(u.h);
            break;
        case Undo::kRemoved:
            CPAddResource(mRefNum, u.h, u.type, u.id, reinterpret_cast<ConstStr255Param>(u.name.data()));
            SetResAttrs(u.h, u.attrs);
            break;
        case Undo::kReplaced:
            SetHandleSize(u.h, GetHandleSize(u.old));
            CopyIntoHandle(u.h, *u.old, GetHandleSize(u.old));
            DisposeHandle(u.old);
            break;
        case Undo::kRenamed:
            SetResInfo(u.h, u.id, reinterpret_cast<ConstStr255Param>(u.name.data()));
            break;
        }
    }
    mUndo.clear();
}

Handle MacResourceStorage::Find(CPResTypeKey key, ResID id)
{
    Handle h = CPGetResourceFromFile(mRefNum, TypeOf(key), id);
    if (h)
        return h;
    const OSErr error = ResError();
    if (error != noErr && error != resNotFound)
        ThrowResourceError(error);
    throw SInt16(kCPNotFoundError);
}

OSErr MacResourceStorage::Update()
{
    UpdateResFile(ResFileRefNum(mRefNum));
    return ResError();
}

CPResTypeKey MacResourceStorage::OpenType(OSType type)
{
    if (Handle zero = CPGetResourceFromFile(mRefNum, type, 0))
        if (CPRemoveResource(mRefNum, zero) == noErr)
            DisposeHandle(zero);
    return CPResTypeKey(type);
}

void MacResourceStorage::CloseType(CPResTypeKey) {}

void MacResourceStorage::GetFormat(CPDataEncoding& context) { context.InitBigEndian(); }

ResID MacResourceStorage::UniqueID(CPResTypeKey key)
{
    const ResID id = CPGetUniqueResourceId(mRefNum, TypeOf(key));
    if (id == 0)
        ThrowResourceError(ResError() != noErr ? ResError() : addResFailed);
    return id;
}

bool MacResourceStorage::Exists(CPResTypeKey key, ResID id)
{
    return CPGetResourceFromFile(mRefNum, TypeOf(key), id) != nullptr;
}

bool MacResourceStorage::ExistsNamed(CPResTypeKey key, ConstStr255Param name)
{
    return CPGetNamedResource(mRefNum, TypeOf(key), name) != nullptr;
}

void MacResourceStorage::Add(CPResTypeKey key, ResID id, const CPDataEncoding&, ConstStr255Param name,
                             const void* bytes, UInt32 size, SInt16* outPosition)
{
    if (Exists(key, id))
        throw SInt16(kCPAlreadyExistsError);
    Handle h = NewHandle(size);
    if (!h)
        throw CPException(MemError(), kErrorList, kMemoryErrorItem);
    CopyIntoHandle(h, bytes, size);
    if (OSErr error = CPAddResource(mRefNum, h, TypeOf(key), id, name)) {
        DisposeHandle(h);
        ThrowResourceError(error);
    }
    WriteResource(h);
    if (mBatchDepth > 0) {
        mUndo.push_back({Undo::kAdded, h, TypeOf(key), id, nullptr, {}, 0});
    } else if (OSErr error = Update()) {
        // The file did not take it: neither does the store.
        CPRemoveResource(mRefNum, h);
        DisposeHandle(h);
        ThrowResourceError(error);
    }
    if (outPosition)
        *outPosition = CPCountResources(mRefNum, TypeOf(key));
}

void MacResourceStorage::Remove(CPResTypeKey key, ResID id)
{
    Handle h = CPGetResourceFromFile(mRefNum, TypeOf(key), id);
    if (!h)
        ThrowResourceError(ResError() != noErr ? ResError() : resNotFound);
    Str255 name;
    GetResInfo(h, nullptr, nullptr, name);
    const ResAttributes attrs = GetResAttrs(h);
    if (OSErr error = CPRemoveResource(mRefNum, h))
        ThrowResourceError(error);
    if (mBatchDepth > 0) {
        mUndo.push_back({Undo::kRemoved, h, TypeOf(key), id, nullptr,
                         std::string(reinterpret_cast<const char*>(name), size_t(name[0]) + 1), attrs});
        return;
    }
    if (OSErr error = Update()) {
        CPAddResource(mRefNum, h, TypeOf(key), id, name);
        SetResAttrs(h, attrs);
        ThrowResourceError(error);
    }
    DisposeHandle(h);
}

SInt16 MacResourceStorage::Count(CPResTypeKey key) { return CPCountResources(mRefNum, TypeOf(key)); }

UInt32 MacResourceStorage::Size(CPResTypeKey key, ResID id) { return GetHandleSize(Find(key, id)); }

UInt32 MacResourceStorage::Read(CPResTypeKey key, ResID id, CPDataEncoding& outContext, void* buffer,
                                UInt32 bufferSize)
{
    Handle h = Find(key, id);
    outContext.InitBigEndian();
    const UInt32 n = std::min(bufferSize, GetHandleSize(h));
    if (n > 0) {
        CPHandleLock lock(h);
        std::memcpy(buffer, lock.Ptr(), n);
    }
    return n;
}

StringPtr MacResourceStorage::GetName(CPResTypeKey key, ResID id, StringPtr outName)
{
    CPGetResourceInfo(mRefNum, TypeOf(key), id, outName);
    return outName;
}

ResID MacResourceStorage::IdByName(CPResTypeKey key, ConstStr255Param name)
{
    Handle h = CPGetNamedResource(mRefNum, TypeOf(key), name);
    if (!h) {
        const OSErr error = ResError();
        if (error != noErr && error != resNotFound)
            ThrowResourceError(error);
        throw SInt16(kCPNotFoundError);
    }
    ResID id = 0;
    GetResInfo(h, &id, nullptr, nullptr);
    return id;
}

ResID MacResourceStorage::IdAt(CPResTypeKey key, SInt16 index)
{
    Handle h = CPGetIndexedResource(mRefNum, TypeOf(key), index);
    if (!h)
        throw CPException(kCPGenericError);
    ResID id = 0;
    GetResInfo(h, &id, nullptr, nullptr);
    return id;
}

void MacResourceStorage::Replace(CPResTypeKey key, ResID id, const CPDataEncoding&, const void* bytes,
                                 UInt32 size)
{
    Handle h = Find(key, id);
    // The same bytes again change nothing: nothing is written.
    if (UInt32(GetHandleSize(h)) == size && (size == 0 || std::memcmp(*h, bytes, size) == 0))
        return;
    CPStackHandle old(CPCopyHandle(h));
    auto restore = [&] {
        SetHandleSize(h, GetHandleSize(old.GetHandle()));
        CopyIntoHandle(h, *old.GetHandle(), GetHandleSize(old.GetHandle()));
    };
    if (GetHandleSize(h) != size) {
        SetHandleSize(h, size);
        if (MemError() != noErr)
            throw CPException(MemError(), kErrorList, kMemoryErrorItem);
    }
    CopyIntoHandle(h, bytes, size);
    ChangedResource(h);
    if (OSErr error = ResError()) {
        restore();
        ThrowResourceError(error);
    }
    WriteResource(h);
    if (mBatchDepth > 0) {
        mUndo.push_back({Undo::kReplaced, h, TypeOf(key), id, old.Release(), {}, 0});
        return;
    }
    if (OSErr error = Update()) {
        restore();
        ThrowResourceError(error);
    }
}

void MacResourceStorage::Rename(CPResTypeKey key, ResID id, ConstStr255Param name)
{
    Handle h = Find(key, id);
    Str255 old;
    GetResInfo(h, nullptr, nullptr, old);
    SetResInfo(h, id, name ? name : reinterpret_cast<ConstStr255Param>(""));
    if (OSErr error = ResError())
        ThrowResourceError(error);
    if (mBatchDepth > 0) {
        mUndo.push_back({Undo::kRenamed, h, TypeOf(key), id, nullptr,
                         std::string(reinterpret_cast<const char*>(old), size_t(old[0]) + 1), 0});
        return;
    }
    // Written at once, so the new name cannot be lost with the next failure.
    if (OSErr error = Update()) {
        SetResInfo(h, id, old);
        ThrowResourceError(error);
    }
}
