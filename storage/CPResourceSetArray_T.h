// CPResourceSetArray_T<H, I>: a set whose records are an H header followed by any
// number of I items (sizeof(H) + n * sizeof(I) bytes). The set is opened with the
// header's size, then declares its records variable, so reads and writes carry the
// whole record. The header converts through the set's RecordToFormat/RecordFromFormat,
// each item through ItemToFormat/ItemFromFormat (I::ToFormat and I::FromFormat here).
//
// The untyped operations (Read, Write, Add, the stream form, copies) carry whatever
// size they are given; a size up to the header's goes through the typed header path.
#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/CPArray_T.h"
#include "storage/CPResourceSet_T.h"

template <class H, class I>
class CPResourceSetArray_T : public CPResourceSet_T<H> {
    using Base = CPResourceSet_T<H>;

public:
    using Items = CPArray_T<I>;
    static constexpr SInt32 kHeaderSize = SInt32(sizeof(H));
    static constexpr SInt32 kItemSize = SInt32(sizeof(I));

    CPResourceSetArray_T(CPResourceStorage* storage, OSType type) : Base(storage, type)
    {
        this->SetRecordSize(-1);
    }

    using Base::Read;
    using Base::Write;

    // The header: the set's default header with the first min(stored, header) bytes
    // of the record over it. The bare code 1 for an absent id.
    virtual void ReadHeader(ResID id, H& header)
    {
        std::vector<unsigned char> bytes;
        ReadBytes(id, bytes);
        this->InitRecord(id, header);
        std::memcpy(static_cast<void*>(&header), bytes.data(), std::min(bytes.size(), sizeof(H)));
    }
    // Replaces the first bytes of the record by the header; the items stay.
    virtual void WriteHeader(ResID id, const H& header)
    {
        std::vector<unsigned char> bytes;
        ReadBytes(id, bytes);
        if (bytes.size() < sizeof(H))
            bytes.resize(sizeof(H), 0);
        std::memcpy(bytes.data(), &header, sizeof(H));
        CPResourceSet::Write(id, bytes.data(), SInt32(bytes.size()));
    }
    virtual void ReadHeaderAndItems(ResID id, H& header, Items& items)
    {
        std::vector<unsigned char> bytes;
        ReadBytes(id, bytes);
        Split(id, bytes, header, items);
    }
    // False, nothing read, for id 0 or an absent id; false too on a failure.
    virtual bool SafeReadHeaderAndItems(ResID id, H& header, Items& items)
    {
        if (id == 0)
            return false;
        try {
            if (!this->Exists(id))
                return false;
            ReadHeaderAndItems(id, header, items);
            return true;
        } catch (...) {
            return false;
        }
    }
    virtual void AddWithItems(ResID id, StringPtr name, const H& header, const Items& items, SInt16* outPosition)
    {
        const std::vector<unsigned char> bytes = Join(header, items);
        CPResourceSet::Add(id, name, bytes.data(), SInt32(bytes.size()), outPosition);
    }
    virtual void WriteWithItems(ResID id, const H& header, const Items& items)
    {
        const std::vector<unsigned char> bytes = Join(header, items);
        CPResourceSet::Write(id, bytes.data(), SInt32(bytes.size()));
    }
    // Writes, renaming when the name differs, or adds; failures are swallowed and the
    // answer says whether the record was stored.
    virtual bool WriteOrAddWithItems(ResID id, ConstStr255Param name, const H& header, const Items& items)
    {
        const std::vector<unsigned char> bytes = Join(header, items);
        return CPResourceSet::WriteOrAdd(id, name, bytes.data(), SInt32(bytes.size()));
    }
    // The items alone; false when the record is absent (items left empty).
    virtual bool ReadItems(ResID id, Items& items)
    {
        H header;
        items.RemoveAll();
        return SafeReadHeaderAndItems(id, header, items);
    }
    // The items under the stored header, or the default header for a new record.
    virtual bool WriteItems(ResID id, ConstStr255Param name, const Items& items)
    {
        H header;
        this->InitRecord(id, header);
        try {
            if (this->Exists(id))
                ReadHeader(id, header);
        } catch (...) {
            return false;
        }
        return WriteOrAddWithItems(id, name, header, items);
    }

    // Item conversions.
    virtual void ItemToFormat(ResID, I& item, const CPDataEncoding& context) { I::ToFormat(item, context); }
    virtual void ItemFromFormat(ResID, I& item, const CPDataEncoding& context) { I::FromFormat(item, context); }

    // Whole records through the untyped operations; header-sized ones as the base does.
    void Read(ResID id, void* buffer, SInt32 size) override
    {
        if (size > kHeaderSize)
            CPResourceSet::Read(id, buffer, size);
        else
            Base::Read(id, buffer, size);
    }
    void Write(ResID id, const void* bytes, SInt32 size) override
    {
        if (size > kHeaderSize)
            CPResourceSet::Write(id, bytes, size);
        else
            Base::Write(id, bytes, size);
    }
    void Add(ResID id, StringPtr name, const void* bytes, SInt32 size, SInt16* outPosition) override
    {
        if (size > kHeaderSize)
            CPResourceSet::Add(id, name, bytes, size, outPosition);
        else
            Base::Add(id, name, bytes, size, outPosition);
    }
    void AddFor(ResID copiedId, ResID id, StringPtr name, const void* bytes, SInt32 size,
                SInt16* outPosition) override
    {
        if (size > kHeaderSize)
            CPResourceSet::Add(id, name, bytes, size, outPosition);
        else
            Base::AddFor(copiedId, id, name, bytes, size, outPosition);
    }
    bool SafeRead(ResID id, void* buffer, SInt32 size) override
    {
        if (size <= kHeaderSize)
            return Base::SafeRead(id, buffer, size);
        if (id == 0)
            return false;
        try {
            if (!this->Exists(id))
                return false;
            CPResourceSet::Read(id, buffer, size);
            return true;
        } catch (...) {
            return false;
        }
    }
    bool WriteOrAdd(ResID id, ConstStr255Param name, const void* bytes, SInt32 size) override
    {
        if (size > kHeaderSize)
            return CPResourceSet::WriteOrAdd(id, name, bytes, size);
        return Base::WriteOrAdd(id, name, bytes, size);
    }
    // The header, then every whole item after it.
    void ToFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context) override
    {
        Convert(id, bytes, size, context, true);
    }
    void FromFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context) override
    {
        Convert(id, bytes, size, context, false);
    }

protected:
    // The whole record in memory form (its stored size).
    void ReadBytes(ResID id, std::vector<unsigned char>& bytes)
    {
        const UInt32 stored = this->GetSize(id);
        bytes.assign(std::max<size_t>(stored, 1), 0);
        CPResourceSet::Read(id, bytes.data(), SInt32(stored));
        bytes.resize(stored);
    }
    void Split(ResID id, const std::vector<unsigned char>& bytes, H& header, Items& items)
    {
        this->InitRecord(id, header);
        std::memcpy(static_cast<void*>(&header), bytes.data(), std::min(bytes.size(), sizeof(H)));
        items.RemoveAll();
        if (bytes.size() <= sizeof(H))
            return;
        const size_t count = (bytes.size() - sizeof(H)) / sizeof(I);
        if (count > 0)
            items.AppendItems(UInt32(count), bytes.data() + sizeof(H));
    }
    static std::vector<unsigned char> Join(const H& header, const Items& items)
    {
        const size_t count = items.GetCount();
        std::vector<unsigned char> bytes(sizeof(H) + count * sizeof(I));
        std::memcpy(bytes.data(), &header, sizeof(H));
        if (count > 0)
            items.CopyItemsTo(bytes.data() + sizeof(H));
        return bytes;
    }
    void Convert(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context, bool toFormat)
    {
        if (size <= kHeaderSize) {
            toFormat ? Base::ToFormat(id, bytes, size, context) : Base::FromFormat(id, bytes, size, context);
            return;
        }
        auto* p = static_cast<unsigned char*>(bytes);
        H header;
        std::memcpy(static_cast<void*>(&header), p, sizeof(H));
        toFormat ? this->RecordToFormat(id, header, context) : this->RecordFromFormat(id, header, context);
        std::memcpy(p, &header, sizeof(H));
        const size_t count = size_t(size - kHeaderSize) / sizeof(I);
        for (size_t i = 0; i < count; ++i) {
            I item;
            unsigned char* at = p + sizeof(H) + i * sizeof(I);
            std::memcpy(static_cast<void*>(&item), at, sizeof(I));
            toFormat ? ItemToFormat(id, item, context) : ItemFromFormat(id, item, context);
            std::memcpy(at, &item, sizeof(I));
        }
    }
};
