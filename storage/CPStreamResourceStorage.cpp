#include "storage/CPStreamResourceStorage.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "core/text/CPDataEncoding.h"

namespace {

constexpr UInt32 kHeaderSize = 12;
constexpr UInt32 kItemSize = sizeof(CPStreamResIndex);

// Type as an unsigned number, then id as a signed one.
int CompareKeys(OSType typeA, SInt16 idA, OSType typeB, SInt16 idB)
{
    if (typeA != typeB)
        return UInt32(typeA) < UInt32(typeB) ? -1 : 1;
    if (idA != idB)
        return idA < idB ? -1 : 1;
    return 0;
}

// The name as the entry holds it: a length byte past the 99 characters of the record
// is cut there.
PString EntryName(const CPStreamResIndex& e)
{
    return PString(e.name, kCPStreamResNameLength);
}

void SetEntryName(CPStreamResIndex& e, ConstStr255Param name)
{
    UInt8 n = std::min<UInt8>(CPLength(name), kCPStreamResNameLength);
    e.name[0] = n;
    if (n)
        std::memcpy(e.name + 1, name + 1, n);
}

PString CutName(ConstStr255Param name)
{
    return PString(name ? name : reinterpret_cast<ConstStr255Param>(""), kCPStreamResNameLength);
}

[[noreturn]] void ThrowNotFound() { throw SInt16(kCPNotFoundError); }

} // namespace

CPStreamResourceStorage::CPStreamResourceStorage(CPStream& stream)
    : mStream(&stream), mContext(CPDataEncoding::Native()), mIndex(5)
{
    mStream->SetPosition(0, kCPFromStart);
    if (mStream->GetLength() > kHeaderSize) {
        CPStreamReadBytes(*mStream, &mHeader, kHeaderSize);
        if (mHeader.version > 1) {
            mForeign = true;
            return;
        }
        // Entries of another size would leave the index empty; then a rewrite would
        // overwrite what the file holds.
        UInt32 countAndSize[2] = {0, 0};
        UInt32 n = sizeof countAndSize;
        CPStreamPeekBytes(*mStream, countAndSize, n);
        if (n == sizeof countAndSize && countAndSize[1] != kItemSize && countAndSize[0] != 0) {
            mForeign = true;
            return;
        }
        mIndex.Read(*mStream, mContext);
        if (!IndexIsSound()) {
            // Nothing of a damaged file is shown, and nothing of it is overwritten.
            mIndex.RemoveAll();
            mForeign = true;
            mDamaged = true;
        }
    } else {
        mHeader = {1, 0, 28};
        CPStreamWriteBytes(*mStream, &mHeader, kHeaderSize);
        mIndex.Write(*mStream, mContext);
        mHeader.dataOffset = mStream->GetLength();
    }
}

CPStreamResourceStorage::~CPStreamResourceStorage() = default;

bool CPStreamResourceStorage::IndexIsSound() const
{
    const UInt64 length = mStream->GetLength();
    const UInt32 count = mIndex.GetCount();
    // Where the index read ends: its count and item size, then the entries.
    const UInt64 indexEnd = kHeaderSize + 8 + UInt64(kItemSize) * count;
    for (UInt32 i = 1; i <= count; ++i) {
        const CPStreamResIndex e = mIndex.GetItem(i);
        const UInt32 begin = e.begin, size = e.size, blockSize = e.blockSize;
        // Every block lies in the file, past the index, and holds its record.
        if (size > blockSize || UInt64(begin) + blockSize > length || (blockSize != 0 && begin < indexEnd))
            return false;
        if (e.type == 0 && e.id != 0)
            return false;
        if (i > 1) {
            // Free blocks first, then the records in (type, id) order, each key once.
            const CPStreamResIndex p = mIndex.GetItem(i - 1);
            const int order = CompareKeys(p.type, p.id, e.type, e.id);
            if (order > 0 || (order == 0 && e.type != 0))
                return false;
        }
    }
    return true;
}

CPResTypeKey CPStreamResourceStorage::OpenType(OSType type) { return CPResTypeKey(type); }

void CPStreamResourceStorage::CloseType(CPResTypeKey) {}

void CPStreamResourceStorage::GetFormat(CPDataEncoding& context) { context = CPDataEncoding::Native(); }

// ---------------------------------------------------------------------------
// Searching the index

UInt32 CPStreamResourceStorage::LowerBound(OSType type, SInt16 id) const
{
    UInt32 lo = 1, hi = mIndex.GetCount() + 1;
    while (lo < hi) {
        UInt32 mid = lo + (hi - lo) / 2;
        CPStreamResIndex e = mIndex.GetItem(mid);
        if (CompareKeys(e.type, e.id, type, id) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

UInt32 CPStreamResourceStorage::UpperBound(OSType type, SInt16 id) const
{
    UInt32 lo = 1, hi = mIndex.GetCount() + 1;
    while (lo < hi) {
        UInt32 mid = lo + (hi - lo) / 2;
        CPStreamResIndex e = mIndex.GetItem(mid);
        if (CompareKeys(e.type, e.id, type, id) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

UInt32 CPStreamResourceStorage::Find(OSType type, ResID id) const
{
    UInt32 at = LowerBound(type, id);
    if (at > mIndex.GetCount())
        return 0;
    CPStreamResIndex e = mIndex.GetItem(at);
    return e.type == type && e.id == id ? at : 0;
}

UInt32 CPStreamResourceStorage::FindOrThrow(OSType type, ResID id) const
{
    UInt32 at = type != 0 ? Find(type, id) : 0;
    if (!at)
        ThrowNotFound();
    return at;
}

UInt32 CPStreamResourceStorage::FindNamed(OSType type, ConstStr255Param name) const
{
    PString wanted = CutName(name);
    for (UInt32 i = 1; i <= mIndex.GetCount(); ++i) {
        CPStreamResIndex e = mIndex.GetItem(i);
        if (e.type == type && type != 0 && CPEqualStrings(EntryName(e), wanted, false))
            return i;
    }
    return 0;
}

UInt32 CPStreamResourceStorage::FindFreeBlock(UInt32 size) const
{
    for (UInt32 i = 1; i <= mIndex.GetCount(); ++i) {
        CPStreamResIndex e = mIndex.GetItem(i);
        if (e.type != 0)
            break;   // free blocks come first
        if (e.blockSize >= size)
            return i;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Questions

SInt16 CPStreamResourceStorage::FirstIDCandidate() const
{
    auto ticks = std::chrono::duration_cast<std::chrono::duration<SInt64, std::ratio<1, 60>>>(
                     std::chrono::steady_clock::now().time_since_epoch())
                     .count();
    return SInt16(UInt16(UInt64(ticks) % 65535));
}

ResID CPStreamResourceStorage::UniqueID(CPResTypeKey key)
{
    OSType type = OSType(key);
    SInt16 candidate = FirstIDCandidate();
    for (UInt32 tries = 0; tries <= 65536; ++tries) {
        if (candidate == 0)
            candidate = 1;
        if (!Find(type, candidate))
            return candidate;
        candidate = candidate == 32767 ? SInt16(-32768) : SInt16(candidate + 1);
    }
    throw SInt16(kCPAlreadyExistsError);   // every id of the type is taken
}

bool CPStreamResourceStorage::Exists(CPResTypeKey key, ResID id)
{
    return OSType(key) != 0 && Find(OSType(key), id) != 0;
}

bool CPStreamResourceStorage::ExistsNamed(CPResTypeKey key, ConstStr255Param name)
{
    return FindNamed(OSType(key), name) != 0;
}

SInt16 CPStreamResourceStorage::Count(CPResTypeKey key)
{
    OSType type = OSType(key);
    if (type == 0)
        return 0;
    UInt32 n = UpperBound(type, 32767) - LowerBound(type, -32768);
    return SInt16(std::min<UInt32>(n, 32767));
}

UInt32 CPStreamResourceStorage::Size(CPResTypeKey key, ResID id)
{
    return mIndex.GetItem(FindOrThrow(OSType(key), id)).size;
}

UInt32 CPStreamResourceStorage::Read(CPResTypeKey key, ResID id, CPDataEncoding& outContext, void* buffer,
                                     UInt32 bufferSize)
{
    CPStreamResIndex e = mIndex.GetItem(FindOrThrow(OSType(key), id));
    outContext = CPDataEncoding::Native();
    const UInt32 size = e.size;
    UInt32 n = std::min(bufferSize, size);
    if (n == 0)
        return 0;
    mStream->SetPosition(SInt32(e.begin), kCPFromStart);
    return CPStreamReadBytes(*mStream, buffer, n);
}

StringPtr CPStreamResourceStorage::GetName(CPResTypeKey key, ResID id, StringPtr outName)
{
    if (id == 0) {
        outName[0] = 0;
        return outName;
    }
    EntryName(mIndex.GetItem(FindOrThrow(OSType(key), id))).CopyTo(outName);
    return outName;
}

ResID CPStreamResourceStorage::IdByName(CPResTypeKey key, ConstStr255Param name)
{
    UInt32 at = FindNamed(OSType(key), name);
    if (!at)
        ThrowNotFound();
    return mIndex.GetItem(at).id;
}

ResID CPStreamResourceStorage::IdAt(CPResTypeKey key, SInt16 index)
{
    OSType type = OSType(key);
    if (type == 0 || index < 1)
        ThrowNotFound();
    UInt32 at = LowerBound(type, -32768) + UInt32(index - 1);
    if (at > mIndex.GetCount())
        ThrowNotFound();
    CPStreamResIndex e = mIndex.GetItem(at);
    if (e.type != type)
        ThrowNotFound();
    return e.id;
}

// ---------------------------------------------------------------------------
// Changes

void CPStreamResourceStorage::RequireWritable() const
{
    if (mForeign)
        throw SInt16(kCPStreamVersionError);
}

CPStreamResIndex CPStreamResourceStorage::NewEntry(OSType type, ResID id, ConstStr255Param name) const
{
    CPStreamResIndex e{};
    e.marker = kCPStreamResMarker;
    e.created = e.modified = CPGetCurrentDate();
    e.type = type;
    e.id = id;
    if (name)
        SetEntryName(e, name);
    return e;
}

void CPStreamResourceStorage::InsertEntry(const CPStreamResIndex& entry)
{
    // After every entry of an equal key: free blocks keep their order of arrival.
    mIndex.InsertItemAt(UpperBound(entry.type, entry.id), entry);
}

void CPStreamResourceStorage::WriteAt(UInt32 position, const void* bytes, UInt32 size)
{
    mStream->SetPosition(SInt32(position), kCPFromStart);
    if (size)
        CPStreamWriteBytes(*mStream, bytes, size);
}

UInt32 CPStreamResourceStorage::Append(const void* bytes, UInt32 size)
{
    UInt32 end = mStream->GetLength();
    WriteAt(end, bytes, size);
    return end;
}

void CPStreamResourceStorage::Add(CPResTypeKey key, ResID id, const CPDataEncoding&, ConstStr255Param name,
                                  const void* bytes, UInt32 size, SInt16*)
{
    RequireWritable();
    OSType type = OSType(key);
    if (type == 0 || id == 0)
        throw CPException(paramErr);   // 0 marks a free block
    if (Find(type, id))
        throw SInt16(kCPAlreadyExistsError);
    CPStreamResIndex entry = NewEntry(type, id, name);
    entry.size = size;
    if (UInt32 free = FindFreeBlock(size)) {
        CPStreamResIndex block = mIndex.GetItem(free);
        WriteAt(block.begin, bytes, size);
        mIndex.RemoveItemAt(free);
        entry.begin = block.begin;
        entry.blockSize = block.blockSize;
    } else {
        entry.begin = Append(bytes, size);
        entry.blockSize = size;
    }
    entry.changed = 1;
    InsertEntry(entry);
    RewriteIndex();
}

void CPStreamResourceStorage::Remove(CPResTypeKey key, ResID id)
{
    RequireWritable();
    UInt32 at = FindOrThrow(OSType(key), id);
    CPStreamResIndex e = mIndex.GetItem(at);
    mIndex.RemoveItemAt(at);
    e.type = 0;
    e.id = 0;
    e.size = 0;
    e.modified = CPGetCurrentDate();
    e.changed = 1;
    InsertEntry(e);
    RewriteIndex();
}

void CPStreamResourceStorage::Replace(CPResTypeKey key, ResID id, const CPDataEncoding&, const void* bytes,
                                      UInt32 size)
{
    RequireWritable();
    UInt32 at = FindOrThrow(OSType(key), id);
    CPStreamResIndex e = mIndex.GetItem(at);
    CPDate now = CPGetCurrentDate();
    e.modified = now;
    e.changed = 1;
    if (e.blockSize >= size) {
        WriteAt(e.begin, bytes, size);
        e.size = size;
        mIndex.SetItem(at, e);
    } else if (UInt32 free = FindFreeBlock(size)) {
        CPStreamResIndex block = mIndex.GetItem(free);
        WriteAt(block.begin, bytes, size);
        // Packed fields are swapped through copies, never through references.
        const UInt32 begin = e.begin, blockSize = e.blockSize;
        e.begin = block.begin;
        e.blockSize = block.blockSize;
        block.begin = begin;
        block.blockSize = blockSize;
        block.size = e.size;
        block.modified = now;
        block.changed = 1;
        e.size = size;
        mIndex.SetItem(at, e);
        mIndex.SetItem(free, block);
    } else {
        CPStreamResIndex block = NewEntry(0, 0, nullptr);
        block.begin = e.begin;
        block.size = e.size;
        block.blockSize = e.blockSize;
        block.changed = 1;
        e.begin = Append(bytes, size);
        e.size = size;
        e.blockSize = size;
        mIndex.SetItem(at, e);
        InsertEntry(block);
    }
    RewriteIndex();
}

void CPStreamResourceStorage::Rename(CPResTypeKey key, ResID id, ConstStr255Param name)
{
    RequireWritable();
    UInt32 at = FindOrThrow(OSType(key), id);
    CPStreamResIndex e = mIndex.GetItem(at);
    SetEntryName(e, name);
    e.modified = CPGetCurrentDate();
    e.changed = 1;
    mIndex.SetItem(at, e);
    RewriteIndex();
}

void CPStreamResourceStorage::RewriteIndex()
{
    const UInt32 count = mIndex.GetCount();
    const UInt64 indexEnd = kHeaderSize + 16 + UInt64(kItemSize) * count;
    if (count > 0) {
        auto smallestBegin = [this, count](UInt32& at) {
            UInt32 best = 0xFFFFFFFF;
            for (UInt32 i = 1; i <= count; ++i) {
                UInt32 b = mIndex.GetItem(i).begin;
                if (b < best || i == 1) {
                    best = b;
                    at = i;
                }
            }
            return best;
        };
        bool anyBlock = false;
        for (UInt32 i = 1; i <= count && !anyBlock; ++i)
            anyBlock = mIndex.GetItem(i).blockSize != 0;
        UInt32 first = 0;
        mHeader.dataOffset = smallestBegin(first);
        if (anyBlock) {
            std::vector<char> bytes;
            while (mHeader.dataOffset < indexEnd) {
                CPStreamResIndex e = mIndex.GetItem(first);
                bytes.resize(e.size);
                if (e.size) {
                    mStream->SetPosition(SInt32(e.begin), kCPFromStart);
                    CPStreamReadBytes(*mStream, bytes.data(), e.size);
                }
                e.begin = Append(bytes.data(), e.size);
                // An empty block would not lengthen the file: it goes past the index at once.
                if (e.size == 0 && e.begin < indexEnd)
                    e.begin = UInt32(indexEnd);
                e.blockSize = e.size;
                mIndex.SetItem(first, e);
                mHeader.dataOffset = smallestBegin(first);
            }
        } else {
            for (UInt32 i = 1; i <= count; ++i) {
                CPStreamResIndex e = mIndex.GetItem(i);
                e.begin = UInt32(indexEnd);
                mIndex.SetItem(i, e);
            }
            mHeader.dataOffset = UInt32(indexEnd);
        }
    }
    mStream->SetPosition(0, kCPFromStart);
    CPStreamWriteBytes(*mStream, &mHeader, kHeaderSize);
    mIndex.Write(*mStream, mContext);
}

// ---------------------------------------------------------------------------
// Diagnostics

std::string CPStreamResourceStorage::DescribeIndex()
{
    auto line = [](std::string& out, std::initializer_list<std::string> cells) {
        bool first = true;
        for (const std::string& c : cells) {
            if (!first)
                out += '\t';
            out += c;
            first = false;
        }
        out += '\n';
    };
    std::string out;
    line(out, {"Version :", std::to_string(mHeader.version)});
    line(out, {"Data Offset :", std::to_string(mHeader.dataOffset)});
    line(out, {"Index Size :", std::to_string(mIndex.GetCount())});
    out += '\n';
    line(out, {"No", "Marker", "Type", "ID", "Begin", "Size", "BlocSize", "End", "Changed", "Val1", "Name"});
    for (UInt32 i = 1; i <= mIndex.GetCount(); ++i) {
        CPStreamResIndex e = mIndex.GetItem(i);
        std::string type = e.type == 0 ? "Empty" : PString::FromCode(e.type).ToUTF8();
        SInt16 first = 0;
        if (e.size >= 2) {
            mStream->SetPosition(SInt32(e.begin), kCPFromStart);
            CPStreamReadBytes(*mStream, &first, 2);
        }
        line(out, {std::to_string(i), "?", type, std::to_string(e.id), std::to_string(e.begin), std::to_string(e.size),
                   std::to_string(e.blockSize), std::to_string(UInt64(e.begin) + e.blockSize),
                   e.changed ? "Y" : "N", std::to_string(first), EntryName(e).ToUTF8()});
    }
    return out;
}
