// CPStreamResourceStorage: a resource store in one ordinary file, without a resource
// fork: a 12-byte header, an index of 132-byte entries in the CPArray stream form, and
// data blocks. Space freed by removals and by records that grew is kept as free blocks
// (type 0) and reused. Everything is in the processor's byte order {1, 1, 1}.
//
// Header: version (1), reserved (0), data offset (where the data area begins). The
// index is rewritten after every change; it never overlaps a data block.
//
// The storage does not own its stream, which its owner opens for reading and writing.
// A file of a later version (or with entries of another size), or a damaged one, is
// shown empty and refuses every change with the bare code 6, so nothing of it is
// overwritten.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "core/collections/CPArray_T.h"
#include "core/CPDate.h"
#include "core/streams/CPStream.h"
#include "storage/CPResourceStorage.h"

constexpr UInt32 kCPStreamResMarker = 0xFDB97531;
constexpr UInt8 kCPStreamResNameLength = 99;

#pragma pack(push, 2)
struct CPStreamResIndex {
    UInt32 marker;
    CPDate created;
    CPDate modified;
    OSType type;          // 0: a free block
    SInt16 id;            // 0 in a free block
    UInt8 name[kCPStreamResNameLength + 1];
    UInt32 begin;         // file offset of the block
    UInt32 size;          // bytes of the record (0 in a block freed by a removal)
    UInt32 blockSize;     // bytes reserved at begin
    UInt8 changed;        // 1 after every change of the entry
    UInt8 padding;
};

struct CPStreamResHeader {
    SInt32 version;
    SInt32 reserved;
    UInt32 dataOffset;
};
#pragma pack(pop)

static_assert(sizeof(CPStreamResIndex) == 132);
static_assert(offsetof(CPStreamResIndex, type) == 12);
static_assert(offsetof(CPStreamResIndex, id) == 16);
static_assert(offsetof(CPStreamResIndex, name) == 18);
static_assert(offsetof(CPStreamResIndex, begin) == 118);
static_assert(offsetof(CPStreamResIndex, size) == 122);
static_assert(offsetof(CPStreamResIndex, blockSize) == 126);
static_assert(offsetof(CPStreamResIndex, changed) == 130);
static_assert(sizeof(CPStreamResHeader) == 12);
static_assert(std::is_trivially_copyable_v<CPStreamResIndex>);

class CPStreamResourceStorage : public CPResourceStorage {
public:
    // Reads the header and the index; a file of 12 bytes or fewer gets a new header and
    // an empty index (20 bytes).
    explicit CPStreamResourceStorage(CPStream& stream);
    ~CPStreamResourceStorage() override;

    CPResTypeKey OpenType(OSType type) override;   // the type is the key
    void CloseType(CPResTypeKey key) override;
    void GetFormat(CPDataEncoding& context) override;   // {1, 1, 1}
    // From a time-based start, the first id unused by the type, stepping by one and
    // wrapping from 32767 to -32768; never 0.
    ResID UniqueID(CPResTypeKey key) override;
    bool Exists(CPResTypeKey key, ResID id) override;
    bool ExistsNamed(CPResTypeKey key, ConstStr255Param name) override;   // first 99 characters
    // Bare code 2 for an id that exists; no position is reported. The bytes go into the
    // first free block large enough, else at the end of the file.
    void Add(CPResTypeKey key, ResID id, const CPDataEncoding& context, ConstStr255Param name,
             const void* bytes, UInt32 size, SInt16* outPosition) override;
    // The record's block becomes a free block.
    void Remove(CPResTypeKey key, ResID id) override;
    SInt16 Count(CPResTypeKey key) override;
    UInt32 Size(CPResTypeKey key, ResID id) override;
    UInt32 Read(CPResTypeKey key, ResID id, CPDataEncoding& outContext, void* buffer, UInt32 bufferSize) override;
    StringPtr GetName(CPResTypeKey key, ResID id, StringPtr outName) override;   // id 0: empty
    ResID IdByName(CPResTypeKey key, ConstStr255Param name) override;
    ResID IdAt(CPResTypeKey key, SInt16 index) override;
    void Replace(CPResTypeKey key, ResID id, const CPDataEncoding& context, const void* bytes,
                 UInt32 size) override;
    void Rename(CPResTypeKey key, ResID id, ConstStr255Param name) override;
    // Missing records throw the bare code 1 from Remove, Size, Read, GetName, IdByName,
    // IdAt, Replace and Rename.

    // The header and the index as a text table (diagnostics).
    std::string DescribeIndex();

    const CPStreamResHeader& GetHeader() const { return mHeader; }
    const CPArray_T<CPStreamResIndex>& GetIndex() const { return mIndex; }
    bool IsReadOnly() const { return mForeign; }
    // An index whose entries are out of order, name a (type, id) twice or point outside
    // the file: the file is then shown empty and refuses every change.
    bool IsDamaged() const { return mDamaged; }

protected:
    // The first candidate of UniqueID: the tick count of the clock modulo 65535.
    virtual SInt16 FirstIDCandidate() const;

private:
    // Index positions (1-based) of the first entry not before the key, and of the first
    // entry after it.
    UInt32 LowerBound(OSType type, SInt16 id) const;
    UInt32 UpperBound(OSType type, SInt16 id) const;
    // The position of (type, id), or 0.
    UInt32 Find(OSType type, ResID id) const;
    UInt32 FindOrThrow(OSType type, ResID id) const;
    UInt32 FindNamed(OSType type, ConstStr255Param name) const;
    UInt32 FindFreeBlock(UInt32 size) const;
    void InsertEntry(const CPStreamResIndex& entry);
    CPStreamResIndex NewEntry(OSType type, ResID id, ConstStr255Param name) const;
    void RequireWritable() const;
    void WriteAt(UInt32 position, const void* bytes, UInt32 size);
    UInt32 Append(const void* bytes, UInt32 size);
    void RewriteIndex();
    bool IndexIsSound() const;

    CPStream* mStream;
    CPDataEncoding mContext;
    CPStreamResHeader mHeader{};
    CPArray_T<CPStreamResIndex> mIndex;
    bool mForeign = false;
    bool mDamaged = false;
};
