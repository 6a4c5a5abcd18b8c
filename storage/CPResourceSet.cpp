#include "storage/CPResourceSet.h"

#include <algorithm>
#include <cstring>

#include "core/CPAlerts.h"
#include "core/collections/CPArray.h"
#include "core/CPException.h"
#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPStream.h"
#include "storage/CPRecordChooser.h"
#include "storage/CPResourceSetIndex.h"

namespace {

constexpr SInt16 kSetNamesList = 272;
constexpr SInt16 kDefaultNameItem = 1;
constexpr SInt16 kUndefinedNameItem = 2;
constexpr SInt16 kPluralNameItem = 3;
constexpr SInt16 kPromptsList = 270;
constexpr SInt16 kAskNameItem = 6;

constexpr UInt8 kUniqueBaseLength = 250;

bool SameBytes(ConstStr255Param a, ConstStr255Param b) { return CPEqualStringsOptions(a, b, true, true); }

void CopyName(ConstStr255Param from, StringPtr to)
{
    if (from)
        CPCopyPString(from, to);
    else
        to[0] = 0;
}

// Puts the broadcasting of a set back as it was, on every way out.
class BroadcastState {
public:
    BroadcastState(CPBroadcaster& b, bool enabled) : mB(b), mWas(b.SetBroadcastEnabled(enabled)) {}
    ~BroadcastState() { mB.SetBroadcastEnabled(mWas); }
    BroadcastState(const BroadcastState&) = delete;
    BroadcastState& operator=(const BroadcastState&) = delete;

private:
    CPBroadcaster& mB;
    bool mWas;
};

void WriteInt16(CPStream& s, SInt16 v, const CPDataEncoding& c) { CPStreamWriteInt16(s, CPSwapIfNeeded(v, c)); }

SInt16 ReadInt16(CPStream& s, const CPDataEncoding& c)
{
    SInt16 v = 0;
    CPStreamReadInt16(s, v);
    return CPSwapIfNeeded(v, c);
}

void ReadExactly(CPStream& s, void* bytes, UInt32 count)
{
    if (CPStreamReadBytes(s, bytes, count) != count)
        throw CPException(eofErr);
}

} // namespace

CPResourceSet::CPResourceSet(CPResourceStorage* storage, OSType type, SInt32 recordSize)
    : mStorage(storage), mTypeKey(storage->OpenType(type)), mType(type), mRecordSize(recordSize)
{
}

CPResourceSet::~CPResourceSet()
{
    try {
        mStorage->CloseType(mTypeKey);
    } catch (...) {
    }
}

SInt32 CPResourceSet::ResolveSize(SInt32 size) const
{
    if (size != -1)
        return size;
    return mRecordSize == -1 ? 0 : mRecordSize;
}

// Names and simple answers -----------------------------------------------------------

void CPResourceSet::GetPluralName(StringPtr out) { CPGetIndString(kSetNamesList, kPluralNameItem, out); }

void CPResourceSet::GetUndefinedName(StringPtr out) { CPGetIndString(kSetNamesList, kUndefinedNameItem, out); }

void CPResourceSet::GetDefaultName(StringPtr out) { CPGetIndString(kSetNamesList, kDefaultNameItem, out); }

SInt16 CPResourceSet::Count() { return mStorage->Count(mTypeKey); }

ResID CPResourceSet::UniqueID() { return mStorage->UniqueID(mTypeKey); }

bool CPResourceSet::NamesMustBeUnique(ResID, const CPDataEncoding&, ConstStr255Param, const void*) { return true; }

void CPResourceSet::MakeUniqueName(StringPtr name)
{
    if (!ExistsNamed(name))
        return;
    Str255 base;
    CPCopyPString(name, base);
    base[0] = std::min<UInt8>(base[0], kUniqueBaseLength);
    auto candidate = [&](const unsigned char* digits, UInt8 n) {
        Str255 c;
        CPCopyPString(base, c);
        c[++c[0]] = ' ';
        for (UInt8 i = 0; i < n; ++i)
            c[++c[0]] = digits[i];
        if (ExistsNamed(c))
            return false;
        CPCopyPString(c, name);
        return true;
    };
    for (unsigned char units = '1'; units <= '9'; ++units)
        if (candidate(&units, 1))
            return;
    // Two positions: the tens go on past '9' through the following character codes.
    for (unsigned tens = '1'; tens <= 0xFF; ++tens)
        for (unsigned char units = '0'; units <= '9'; ++units) {
            const unsigned char digits[2] = {UInt8(tens), units};
            if (candidate(digits, 2))
                return;
        }
}

SInt32 CPResourceSet::GetRecordSize() { return mRecordSize == -1 ? 0 : mRecordSize; }

void CPResourceSet::InitNewRecord(ResID, void*) {}

void CPResourceSet::GetStorageFormat(CPDataEncoding& out) { mStorage->GetFormat(out); }

bool CPResourceSet::Exists(ResID id) { return mStorage->Exists(mTypeKey, id); }

bool CPResourceSet::ExistsNamed(ConstStr255Param name) { return mStorage->ExistsNamed(mTypeKey, name); }

bool CPResourceSet::CanAdd() { return true; }

bool CPResourceSet::CanRemove() { return true; }

bool CPResourceSet::CanRemoveRecord(ResID) { return CanRemove(); }

bool CPResourceSet::GetDisplayColor(ResID, CPRGBColor&) { return false; }

bool CPResourceSet::CanEdit() { return true; }

void CPResourceSet::ToFormat(ResID, void*, SInt32, const CPDataEncoding&) {}

void CPResourceSet::FromFormat(ResID, void*, SInt32, const CPDataEncoding&) {}

// Adding, removing, reading, writing -----------------------------------------------------

void CPResourceSet::Add(ResID id, StringPtr name, const void* bytes, SInt32 size, SInt16* outPosition)
{
    size = ResolveSize(size);
    CPDataEncoding context;
    mStorage->GetFormat(context);
    if (!context.NeedsConversion()) {
        AddRaw(id, CPDataEncoding::Native(), name, bytes, size, outPosition);
        return;
    }
    std::vector<unsigned char> copy(static_cast<const unsigned char*>(bytes),
                                    static_cast<const unsigned char*>(bytes) + size);
    ToFormat(id, copy.data(), size, context);
    AddRaw(id, context, name, copy.data(), size, outPosition);
}

void CPResourceSet::AddRaw(ResID id, const CPDataEncoding& context, StringPtr name, const void* bytes,
                           SInt32 size, SInt16* outPosition)
{
    size = ResolveSize(size);
    // An existing id is refused before anything changes (the index included).
    if (Exists(id))
        throw SInt16(kCPAlreadyExistsError);
    if (NamesMustBeUnique(id, context, name, bytes))
        MakeUniqueName(name);
    SInt16 position = 0;
    if (mIndex)
        mIndex->OnAdd(id, name, 0, &position);
    try {
        mStorage->Add(mTypeKey, id, context, name, bytes, UInt32(size), nullptr);
    } catch (...) {
        // The store refused it: the ordering forgets it again.
        if (mIndex)
            mIndex->OnRemove(id);
        throw;
    }
    if (outPosition)
        *outPosition = position;
    mDirty = true;
    BroadcastId(kCPResourceSetAdded, id);
}

void CPResourceSet::AddFor(ResID, ResID id, StringPtr name, const void* bytes, SInt32 size, SInt16* outPosition)
{
    Add(id, name, bytes, size, outPosition);
}

void CPResourceSet::RemoveAt(ResID id, SInt16 position)
{
    BroadcastId(kCPResourceSetWillRemove, id);
    Str255 name = {};
    if (mIndex) {
        GetName(id, name);
        mIndex->OnRemove(id);
    }
    try {
        mStorage->Remove(mTypeKey, id);
    } catch (...) {
        if (mIndex)
            mIndex->OnAdd(id, name, position, nullptr);
        throw;
    }
    mDirty = true;
    SInt16 removed[2] = {position, id};
    Broadcast(kCPResourceSetRemoved, removed);
}

void CPResourceSet::Remove(ResID id) { RemoveAt(id, PositionOf(id)); }

UInt32 CPResourceSet::GetSize(ResID id) { return mStorage->Size(mTypeKey, id); }

UInt32 CPResourceSet::ReadRaw(ResID id, CPDataEncoding& outContext, void* buffer, SInt32 size)
{
    UInt32 limit = mStorage->Size(mTypeKey, id);
    if (size >= 0)
        limit = std::min(limit, UInt32(size));
    if (mRecordSize >= 0)
        limit = std::min(limit, UInt32(mRecordSize));
    return mStorage->Read(mTypeKey, id, outContext, buffer, limit);
}

void CPResourceSet::Read(ResID id, void* buffer, SInt32 size)
{
    CPDataEncoding context;
    const UInt32 n = ReadRaw(id, context, buffer, size);
    if (size == -1)
        size = mRecordSize;
    if (size == -1) {
        FromFormat(id, buffer, SInt32(n), context);
        return;
    }
    if (n >= UInt32(size)) {
        FromFormat(id, buffer, size, context);
        return;
    }
    // Stored shorter (an older, smaller layout): convert a full copy, keep only the
    // bytes that were read; the rest of the caller's buffer stays as it was.
    std::vector<unsigned char> copy(static_cast<unsigned char*>(buffer), static_cast<unsigned char*>(buffer) + size);
    FromFormat(id, copy.data(), size, context);
    std::memcpy(buffer, copy.data(), n);
}

StringPtr CPResourceSet::GetName(ResID id, StringPtr outName) { return mStorage->GetName(mTypeKey, id, outName); }

ResID CPResourceSet::IdByName(ConstStr255Param name) { return mStorage->IdByName(mTypeKey, name); }

void CPResourceSet::Write(ResID id, const void* bytes, SInt32 size)
{
    size = ResolveSize(size);
    CPDataEncoding context;
    mStorage->GetFormat(context);
    if (!context.NeedsConversion()) {
        WriteRaw(id, context, bytes, size);
        return;
    }
    std::vector<unsigned char> copy(static_cast<const unsigned char*>(bytes),
                                    static_cast<const unsigned char*>(bytes) + size);
    ToFormat(id, copy.data(), size, context);
    WriteRaw(id, context, copy.data(), size);
}

void CPResourceSet::WriteRaw(ResID id, const CPDataEncoding& context, const void* bytes, SInt32 size)
{
    size = ResolveSize(size);
    mStorage->Replace(mTypeKey, id, context, bytes, UInt32(size));
    mDirty = true;
    BroadcastId(kCPResourceSetWritten, id);
}

void CPResourceSet::Rename(ResID id, StringPtr name)
{
    Str255 current = {};
    mStorage->GetName(mTypeKey, id, current);
    if (!SameBytes(current, name))
        MakeUniqueName(name);
    mStorage->Rename(mTypeKey, id, name);
    mDirty = true;
    BroadcastId(kCPResourceSetRenamed, id);
}

void CPResourceSet::BeginChanges() { Broadcast(kCPResourceSetBeginChanges); }

void CPResourceSet::EndChanges() { Broadcast(kCPResourceSetEndChanges); }

void CPResourceSet::ReadWhole(ResID id, std::vector<unsigned char>& buffer, SInt32& size)
{
    const UInt32 stored = GetSize(id);
    size = mRecordSize >= 0 ? mRecordSize : SInt32(stored);
    buffer.assign(std::max<size_t>({size_t(stored), size_t(size), 1}), 0);
    Read(id, buffer.data(), size);
}

void CPResourceSet::CopyRecordTo(ResID id, CPResourceSet& other)
{
    if (!Exists(id))
        return;
    std::vector<unsigned char> bytes;
    SInt32 size = 0;
    ReadWhole(id, bytes, size);
    Str255 name = {};
    GetName(id, name);
    other.WriteOrAdd(id, name, bytes.data(), size);
}

void CPResourceSet::CopyTo(CPResourceSet& other, bool broadcast)
{
    CPHandleStream stream;
    const CPDataEncoding context = CPDataEncoding::Native();
    BroadcastState state(other, broadcast);
    WriteTo(stream, context);
    stream.SetPosition(0, kCPFromStart);
    other.ReadFrom(stream, context);
}

void CPResourceSet::MergeInto(CPResourceSet& other, bool duplicate, bool replace)
{
    const SInt16 count = Count();
    for (SInt16 p = 1; p <= count; ++p) {
        const ResID id = IdAt(p, true);
        std::vector<unsigned char> bytes;
        SInt32 size = 0;
        ReadWhole(id, bytes, size);
        Str255 name = {};
        GetName(id, name);
        if (!other.ExistsNamed(name)) {
            other.Add(other.UniqueID(), name, bytes.data(), size, nullptr);
        } else if (duplicate) {
            other.MakeUniqueName(name);
            other.Add(other.UniqueID(), name, bytes.data(), size, nullptr);
        } else if (replace) {
            other.WriteOrAdd(other.IdByName(name), name, bytes.data(), size);
        }
    }
}

// Safe and convenience access ------------------------------------------------------------

bool CPResourceSet::SafeRead(ResID id, void* buffer, SInt32 size)
{
    if (id == 0)
        return false;
    try {
        if (!Exists(id))
            return false;
        Read(id, buffer, size);
        return true;
    } catch (...) {
        return false;
    }
}

bool CPResourceSet::SafeReadNamed(ConstStr255Param name, ResID* outId, void* buffer, SInt32 size)
{
    if (CPLength(name) == 0)
        return false;
    try {
        if (!ExistsNamed(name))
            return false;
        const ResID id = IdByName(name);
        if (outId)
            *outId = id;
        Read(id, buffer, size);
        return true;
    } catch (...) {
        return false;
    }
}

bool CPResourceSet::ReadHandle(ResID id, Handle* h)
{
    try {
        if (!h || !Exists(id))
            return false;
        const UInt32 size = GetSize(id);
        // A typed set reads whole records: read into room for one, keep the stored bytes.
        // Nothing is allocated or resized before the read succeeded.
        std::vector<unsigned char> bytes(std::max<size_t>({size_t(size), size_t(GetRecordSize()), 1}), 0);
        if (!SafeRead(id, bytes.data(), SInt32(size)))
            return false;
        if (*h) {
            CPSetHandleSize(*h, size);
        } else {
            *h = CPNewHandle(size);
        }
        CPHandleLock lock(*h);
        std::memcpy(lock.Ptr(), bytes.data(), size);
        return true;
    } catch (...) {
        return false;
    }
}

bool CPResourceSet::WriteOrAdd(ResID id, ConstStr255Param name, const void* bytes, SInt32 size)
{
    try {
        Str255 wanted;
        CopyName(name, wanted);
        if (Exists(id)) {
            Write(id, bytes, size);
            Str255 current = {};
            GetName(id, current);
            if (!CPEqualStringsOptions(current, wanted, false, false))
                Rename(id, wanted);
        } else {
            Add(id, wanted, bytes, size, nullptr);
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool CPResourceSet::WriteHandle(ResID id, ConstStr255Param name, Handle h)
{
    if (!h)
        return WriteOrAdd(id, name, "", 0);
    CPHandleLock lock(h);
    return WriteOrAdd(id, name, lock.Ptr(), SInt32(GetHandleSize(h)));
}

std::optional<CPData> CPResourceSet::ReadData(ResID id)
{
    Handle h = nullptr;
    const bool read = ReadHandle(id, &h);
    CPStackHandle owner(h);
    if (!read)
        return std::nullopt;
    return DataWithHandle(h);
}

bool CPResourceSet::WriteData(ResID id, ConstStr255Param name, const CPData& data)
{
    try {
        Handle h = DataToHandle(data);
        CPStackHandle owner(h);
        return WriteHandle(id, name, h);
    } catch (...) {
        return false;
    }
}

bool CPResourceSet::ReadArray(ResID id, CPArray& array)
{
    try {
        array.RemoveAll();
        if (id == 0 || !Exists(id))
            return false;
        std::vector<unsigned char> bytes(std::max<UInt32>(GetSize(id), 1));
        CPDataEncoding context;
        const UInt32 n = ReadRaw(id, context, bytes.data(), SInt32(bytes.size()));
        array.AppendFromBufferSwapped(bytes.data(), n, context);
        return true;
    } catch (...) {
        array.RemoveAll();
        return false;
    }
}

bool CPResourceSet::WriteArray(ResID id, ConstStr255Param name, const CPArray& array)
{
    try {
        CPDataEncoding context;
        GetStorageFormat(context);
        Handle h = nullptr;
        array.ToHandleSwapped(&h, 1, context);
        CPStackHandle owner(h);
        CPHandleLock lock(h);
        return WriteOrAdd(id, name, lock.Ptr(), SInt32(GetHandleSize(h)));
    } catch (...) {
        return false;
    }
}

// Order --------------------------------------------------------------------------------

ResID CPResourceSet::IdAt(SInt16 position, bool useIndex)
{
    if (useIndex && mIndex)
        return mIndex->IdAt(position);
    return mStorage->IdAt(mTypeKey, position);
}

void CPResourceSet::NameAt(SInt16 position, StringPtr outName) { GetName(IdAt(position, true), outName); }

SInt16 CPResourceSet::PositionOf(ResID id)
{
    if (mIndex)
        return mIndex->PositionOf(id);
    const SInt16 count = Count();
    for (SInt16 p = 1; p <= count; ++p)
        if (IdAt(p, true) == id)
            return p;
    throw SInt16(kCPNotFoundError);
}

bool CPResourceSet::CanMove(SInt16 from, SInt16 to) { return mIndex && mIndex->CanMove(from, to); }

void CPResourceSet::BeginListChanges() { Broadcast(kCPResourceSetBeginListChanges); }

void CPResourceSet::EndListChanges() { Broadcast(kCPResourceSetEndListChanges); }

bool CPResourceSet::Move(SInt16 from, SInt16 to)
{
    if (!mIndex || !mIndex->CanMove(from, to))
        return false;
    // A move the ordering refuses (it beeps) changes nothing and says nothing.
    if (!mIndex->Move(from, to))
        return false;
    mDirty = true;
    SInt16 moved[2] = {from, to};
    Broadcast(kCPResourceSetMoved, moved);
    return true;
}

bool CPResourceSet::CanSort() { return mIndex && mIndex->CanSort(); }

void CPResourceSet::Sort()
{
    if (!mIndex || !mIndex->CanSort())
        return;
    mIndex->Sort();
    mDirty = true;
    Broadcast(kCPResourceSetSorted);
}

bool CPResourceSet::IsSorted()
{
    const SInt16 count = Count();
    if (count < 2)
        return true;
    std::vector<unsigned char> a, b;
    SInt32 sizeA = 0, sizeB = 0;
    Str255 nameA = {}, nameB = {};
    ResID id = IdAt(1, true);
    ReadWhole(id, a, sizeA);
    GetName(id, nameA);
    for (SInt16 p = 2; p <= count; ++p) {
        id = IdAt(p, true);
        ReadWhole(id, b, sizeB);
        GetName(id, nameB);
        if (CompareRecords(nameA, a.data(), sizeA, nameB, b.data(), sizeB) > 0)
            return false;
        a.swap(b);
        sizeA = sizeB;
        CPCopyPString(nameB, nameA);
    }
    return true;
}

SInt16 CPResourceSet::CompareRecords(ConstStr255Param nameA, const void*, SInt32, ConstStr255Param nameB,
                                     const void*, SInt32)
{
    const int c = CPCompareStrings(nameA, nameB);
    return SInt16(c < 0 ? -1 : (c > 0 ? 1 : 0));
}

// User-level operations ----------------------------------------------------------------

bool CPResourceSet::EditRecordDialog(StringPtr, void*, SInt32) { return false; }

bool CPResourceSet::ChooseRecord(ConstStr255Param label, ResID& id, bool allowNone)
{
    CPRecordChooser* chooser = CPGetRecordChooser();
    return chooser && chooser->ChooseRecord(*this, label, id, allowNone);
}

bool CPResourceSet::NewRecord(ResID* outId, StringPtr name, SInt16* outPosition)
{
    const ResID id = UniqueID();
    const SInt32 size = GetRecordSize();
    std::vector<unsigned char> record(std::max<SInt32>(size, 1), 0);
    InitNewRecord(id, record.data());
    if (NamesMustBeUnique(id, CPDataEncoding::Native(), name, record.data()))
        MakeUniqueName(name);
    if (!EditRecordDialog(name, record.data(), size))
        return false;
    if (outId)
        *outId = id;
    Add(id, name, record.data(), size, outPosition);
    return true;
}

bool CPResourceSet::EditRecord(ResID id, StringPtr outName, SInt16* outPosition)
{
    if (!Exists(id))
        return false;
    std::vector<unsigned char> record;
    SInt32 size = 0;
    ReadWhole(id, record, size);
    Str255 name = {};
    GetName(id, name);
    if (!EditRecordDialog(name, record.data(), size))
        return false;
    Write(id, record.data(), size);
    Rename(id, name);
    if (outName)
        CPCopyPString(name, outName);
    if (outPosition) {
        try {
            *outPosition = PositionOf(id);
        } catch (...) {
            *outPosition = 0;
        }
    }
    return true;
}

bool CPResourceSet::DuplicateRecord(ResID id, StringPtr name, bool ask, ResID* outNewId, SInt16* outPosition)
{
    if (!Exists(id))
        return false;
    std::vector<unsigned char> record;
    SInt32 size = 0;
    ReadWhole(id, record, size);
    if (NamesMustBeUnique(id, CPDataEncoding::Native(), name, record.data()))
        MakeUniqueName(name);
    if (ask && !EditRecordDialog(name, record.data(), size))
        return false;
    const ResID newId = UniqueID();
    if (outNewId)
        *outNewId = newId;
    AddFor(id, newId, name, record.data(), size, outPosition);
    return true;
}

bool CPResourceSet::RenameRecord(ResID id, StringPtr name)
{
    if (!Exists(id))
        return false;
    PString answer(name);
    if (!CPAskTextFromList(kPromptsList, kAskNameItem, answer))
        return false;
    CPCopyPString(answer, name);
    Rename(id, name);
    return true;
}

// Index and sub-records ----------------------------------------------------------------

void CPResourceSet::LoadIndex()
{
    if (mIndex)
        mIndex->Load();
}

void CPResourceSet::SaveIndex()
{
    if (mIndex)
        mIndex->Save();
}

void CPResourceSet::EnsureIndex()
{
    if (mIndex)
        mIndex->Ensure();
}

void CPResourceSet::SetSubSet(CPResourceSet* subSet, SInt32 option)
{
    mSubSet = subSet;
    if (mIndex)
        mIndex->Rebuild(subSet, option);
}

SInt16 CPResourceSet::CountSub(ResID id) { return mIndex ? mIndex->CountSub(id) : 0; }

ResID CPResourceSet::SubAt(ResID id, SInt16 n)
{
    if (!mIndex)
        throw SInt16(kCPNotFoundError);
    return mIndex->SubAt(id, n);
}

bool CPResourceSet::SubPosition(ResID id, ResID subId, SInt16* outN)
{
    if (!mIndex)
        throw SInt16(kCPNotFoundError);
    return mIndex->SubPosition(id, subId, outN);
}

bool CPResourceSet::MoveSubRecord(ResID id, ResID parent)
{
    if (parent != 0 && !Exists(parent))
        return false;
    const SInt16 p = PositionOfFlat(parent, true);
    SInt16 e = 0;
    if (!FindSubItem(id, &e))
        return false;
    const SInt16 subs = CountSub(parent);
    return Move(e, SInt16(p < e ? p + subs + 1 : p + subs));
}

bool CPResourceSet::FindParent(ResID subId, ResID* outParent)
{
    if (!mIndex)
        throw SInt16(kCPNotFoundError);
    return mIndex->FindParent(subId, outParent);
}

bool CPResourceSet::FindSubPosition(ResID subId, SInt16* outN)
{
    if (!mIndex)
        throw SInt16(kCPNotFoundError);
    return mIndex->FindSubPosition(subId, outN);
}

SInt16 CPResourceSet::CountAll(bool withSubs) { return mIndex ? mIndex->CountAll(withSubs) : Count(); }

ResID CPResourceSet::IdAtFlat(SInt16 position, bool withSubs, bool* outIsSub)
{
    if (mIndex)
        return mIndex->IdAtFlat(position, withSubs, outIsSub);
    if (outIsSub)
        *outIsSub = false;
    return IdAt(position, true);
}

SInt16 CPResourceSet::PositionOfFlat(ResID id, bool withSubs)
{
    return mIndex ? mIndex->PositionOfFlat(id, withSubs) : PositionOf(id);
}

bool CPResourceSet::FindSubItem(ResID subId, SInt16* outPosition)
{
    if (!mIndex)
        throw SInt16(kCPNotFoundError);
    return mIndex->FindSubItem(subId, outPosition);
}

// Stream form --------------------------------------------------------------------------

void CPResourceSet::WriteRecordTo(CPStream& stream, ResID id, const CPDataEncoding& context)
{
    const UInt32 stored = GetSize(id);
    std::vector<unsigned char> bytes(std::max<size_t>({size_t(stored), size_t(GetRecordSize()), 1}), 0);
    Read(id, bytes.data(), SInt32(stored));
    ToFormat(id, bytes.data(), SInt32(stored), context);
    CPStreamWriteBytes(stream, bytes.data(), stored);
}

void CPResourceSet::WriteTo(CPStream& stream, const CPDataEncoding& context)
{
    // The records that will be written (id 0 is never written), so the count in the
    // stream is the number of records that follow.
    std::vector<ResID> ids;
    const SInt16 count = Count();
    for (SInt16 p = 1; p <= count; ++p)
        if (ResID id = IdAt(p, true))
            ids.push_back(id);

    CPStreamWriteInt32Swapped(stream, kCPResourceSetStreamVersion, context);
    WriteInt16(stream, SInt16(ids.size()), context);
    CPStreamWriteInt32Swapped(stream, GetRecordSize(), context);
    try {
        for (ResID id : ids) {
            CPStreamWriteInt32Swapped(stream, SInt32(GetSize(id)), context);
            WriteInt16(stream, id, context);
            Str255 name = {};
            GetName(id, name);
            EncodeString(name, context);
            CPStreamWritePString(stream, name);
            WriteRecordTo(stream, id, context);
        }
    } catch (...) {
        mDirty = true;
        throw;
    }
    mDirty = true;
}

void CPResourceSet::ReadRecordFrom(CPStream& stream, ResID id, StringPtr name, UInt32 size,
                                   const CPDataEncoding& context)
{
    const UInt32 left = stream.GetLength() - std::min(stream.GetLength(), stream.GetPosition());
    if (size > left)
        throw CPException(eofErr);
    std::vector<unsigned char> bytes(std::max<size_t>({size_t(size), size_t(GetRecordSize()), 1}), 0);
    ReadExactly(stream, bytes.data(), size);
    FromFormat(id, bytes.data(), SInt32(size), context);
    if (id == 0)
        return;
    if (Exists(id)) {
        Rename(id, name);
        Write(id, bytes.data(), SInt32(size));
    } else {
        Add(id, name, bytes.data(), SInt32(size), nullptr);
    }
}

void CPResourceSet::ReadFrom(CPStream& stream, const CPDataEncoding& context)
{
    SInt32 version = 0;
    CPStreamReadInt32Swapped(stream, version, context);
    if (version > kCPResourceSetStreamVersion)
        throw SInt16(kCPStreamVersionError);
    BeginChanges();
    try {
        const SInt16 count = ReadInt16(stream, context);
        SInt32 recordSize = 0;
        CPStreamReadInt32Swapped(stream, recordSize, context);   // each record has its own size
        for (SInt16 i = 0; i < count; ++i) {
            // Size, id and a name's length byte at least.
            if (stream.GetLength() < stream.GetPosition() || stream.GetLength() - stream.GetPosition() < 7)
                throw CPException(eofErr);
            SInt32 size = 0;
            CPStreamReadInt32Swapped(stream, size, context);
            const ResID id = ReadInt16(stream, context);
            Str255 name = {};
            CPStreamReadPString(stream, name);
            DecodeString(name, context);
            if (size < 0)
                throw CPException(eofErr);
            ReadRecordFrom(stream, id, name, UInt32(size), context);
        }
    } catch (...) {
        // The series is closed for the listeners, then the failure goes on.
        EndChanges();
        throw;
    }
    EndChanges();
}
