// CPResourceSetArray_T<H, I>: records made of a header H and a variable run of items I
// (size sizeof(H) + n * sizeof(I)). The set is opened with the header size and then
// switched to variable size, so whole records go through Read and Write while the typed
// calls of the base still see just the header.
//
// H and I supply Init, ToFormat and FromFormat; conversion handles the header and then
// each complete item.
//
// CPHierResourceSetArray_T<H, I> is the hierarchic variant.
#pragma once

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "core/collections/CPArray_T.h"
#include "storage/CPOrderedResourceSet_T.h"
#include "storage/CPResourceSet_T.h"

template <class H, class I, class Base = CPResourceSet_T<H>>
class CPResourceSetArrayOf_T : public Base {
    static_assert(std::is_trivially_copyable_v<I>, "items are copied as bytes");

public:
    static constexpr SInt32 kHeaderSize = SInt32(sizeof(H));
    static constexpr SInt32 kItemSize = SInt32(sizeof(I));

    template <class... Args>
    explicit CPResourceSetArrayOf_T(Args&&... args) : Base(std::forward<Args>(args)...)
    {
        this->SetRecordSize(-1);
    }

    using CPResourceSet::Read;
    using CPResourceSet::Write;

    void InitRecord(ResID, H& header) override { H::Init(header); }
    void RecordToFormat(ResID, H& header, const CPDataEncoding& context) override { H::ToFormat(header, context); }
    void RecordFromFormat(ResID, H& header, const CPDataEncoding& context) override
    {
        H::FromFormat(header, context);
    }

    // --- Header and items ----------------------------------------------------------------
    // The stored header over the defaults (a record stored shorter keeps the defaults
    // beyond its bytes).
    virtual void ReadHeader(ResID id, H& header)
    {
        H::Init(header);
        Read(id, &header, kHeaderSize);
    }
    // Replaces the header; the items stay.
    virtual void WriteHeader(ResID id, const H& header)
    {
        std::vector<unsigned char> bytes = ReadWholeRecord(id);
        std::memcpy(bytes.data(), &header, sizeof(H));
        Write(id, bytes.data(), SInt32(bytes.size()));
    }
    virtual void ReadWithItems(ResID id, H& header, CPArray_T<I>& items)
    {
        const std::vector<unsigned char> bytes = ReadWholeRecord(id);
        std::memcpy(static_cast<void*>(&header), bytes.data(), sizeof(H));
        items.RemoveAll();
        const size_t count = (bytes.size() - sizeof(H)) / sizeof(I);
        for (size_t k = 0; k < count; ++k) {
            I item;
            std::memcpy(static_cast<void*>(&item), bytes.data() + sizeof(H) + k * sizeof(I), sizeof(I));
            items.AddItem(item);
        }
    }
    // False, nothing read, for id 0, an absent id or any failure.
    virtual bool SafeReadWithItems(ResID id, H& header, CPArray_T<I>& items)
    {
        if (id == 0)
            return false;
        try {
            if (!this->Exists(id))
                return false;
            ReadWithItems(id, header, items);
            return true;
        } catch (...) {
            return false;
        }
    }
    virtual void AddWithItems(ResID id, StringPtr name, const H& header, const CPArray_T<I>& items,
                              SInt16* outPosition)
    {
        const std::vector<unsigned char> bytes = Join(header, items);
        Add(id, name, bytes.data(), SInt32(bytes.size()), outPosition);
    }
    // The record becomes the header and these items, none kept of those stored.
    virtual void WriteWithItems(ResID id, const H& header, const CPArray_T<I>& items)
    {
        const std::vector<unsigned char> bytes = Join(header, items);
        const WholeRecord whole(*this);
        Write(id, bytes.data(), SInt32(bytes.size()));
    }
    // Writes (renaming when the name differs) or adds; false when nothing was stored.
    virtual bool WriteOrAddWithItems(ResID id, ConstStr255Param name, const H& header, const CPArray_T<I>& items)
    {
        const std::vector<unsigned char> bytes = Join(header, items);
        const WholeRecord whole(*this);
        return WriteOrAdd(id, name, bytes.data(), SInt32(bytes.size()));
    }
    virtual void ReadItems(ResID id, CPArray_T<I>& items)
    {
        H header;
        ReadWithItems(id, header, items);
    }
    // Keeps the stored header, or the default one for a new record.
    virtual bool WriteItems(ResID id, ConstStr255Param name, const CPArray_T<I>& items)
    {
        H header;
        H::Init(header);
        try {
            if (this->Exists(id))
                ReadHeader(id, header);
        } catch (...) {
            return false;
        }
        return WriteOrAddWithItems(id, name, header, items);
    }

    // The typed write of a header (a record's dialog, a header-sized Write) replaces the
    // header of a stored record and keeps its whole items.
    void WriteRecord(ResID id, const H& header) override
    {
        if (!mWholeRecord && this->Exists(id) && this->GetSize(id) >= UInt32(kHeaderSize + kItemSize))
            WriteHeader(id, header);
        else
            Base::WriteRecord(id, header);
    }

    // --- The base operations, on whole records ---------------------------------------
    // A size of -1 stands for the header alone; a size up to the header goes through the
    // typed operations, a larger one is a whole record.
    void Read(ResID id, void* buffer, SInt32 size) override
    {
        if (IsHeaderOnly(size))
            Base::Read(id, buffer, HeaderSize(size));
        else
            CPResourceSet::Read(id, buffer, size);
    }
    void Write(ResID id, const void* bytes, SInt32 size) override
    {
        if (IsHeaderOnly(size))
            Base::Write(id, bytes, HeaderSize(size));
        else
            CPResourceSet::Write(id, bytes, size);
    }
    void Add(ResID id, StringPtr name, const void* bytes, SInt32 size, SInt16* outPosition) override
    {
        if (IsHeaderOnly(size))
            Base::Add(id, name, bytes, HeaderSize(size), outPosition);
        else
            CPResourceSet::Add(id, name, bytes, size, outPosition);
    }
    void AddFor(ResID copiedId, ResID id, StringPtr name, const void* bytes, SInt32 size,
                SInt16* outPosition) override
    {
        if (IsHeaderOnly(size))
            Base::AddFor(copiedId, id, name, bytes, HeaderSize(size), outPosition);
        else
            CPResourceSet::AddFor(copiedId, id, name, bytes, size, outPosition);
    }
    bool SafeRead(ResID id, void* buffer, SInt32 size) override
    {
        if (IsHeaderOnly(size))
            return Base::SafeRead(id, buffer, HeaderSize(size));
        return CPResourceSet::SafeRead(id, buffer, size);
    }
    bool WriteOrAdd(ResID id, ConstStr255Param name, const void* bytes, SInt32 size) override
    {
        if (IsHeaderOnly(size))
            return Base::WriteOrAdd(id, name, bytes, HeaderSize(size));
        return CPResourceSet::WriteOrAdd(id, name, bytes, size);
    }
    void ToFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context) override
    {
        Convert(id, bytes, size, context, true);
    }
    void FromFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context) override
    {
        Convert(id, bytes, size, context, false);
    }

protected:
    // While a whole record without items is written, its header-sized write drops the
    // stored items.
    class WholeRecord {
    public:
        explicit WholeRecord(CPResourceSetArrayOf_T& set) : mSet(set), mWas(set.mWholeRecord)
        {
            set.mWholeRecord = true;
        }
        ~WholeRecord() { mSet.mWholeRecord = mWas; }
        WholeRecord(const WholeRecord&) = delete;
        WholeRecord& operator=(const WholeRecord&) = delete;

    private:
        CPResourceSetArrayOf_T& mSet;
        bool mWas;
    };

    static bool IsHeaderOnly(SInt32 size) { return size <= kHeaderSize; }
    static SInt32 HeaderSize(SInt32 size) { return size < 0 ? kHeaderSize : size; }

    // The whole record in memory form, at least a header long (defaults beyond a
    // record stored shorter than its header).
    std::vector<unsigned char> ReadWholeRecord(ResID id)
    {
        const UInt32 stored = this->GetSize(id);
        std::vector<unsigned char> bytes(std::max<size_t>(stored, sizeof(H)));
        H header;
        H::Init(header);
        std::memcpy(bytes.data(), &header, sizeof(H));
        if (stored <= sizeof(H)) {
            Read(id, bytes.data(), kHeaderSize);
            bytes.resize(sizeof(H));
        } else {
            Read(id, bytes.data(), SInt32(stored));
            bytes.resize(sizeof(H) + (stored - sizeof(H)) / sizeof(I) * sizeof(I));
        }
        return bytes;
    }
    static std::vector<unsigned char> Join(const H& header, const CPArray_T<I>& items)
    {
        std::vector<unsigned char> bytes(sizeof(H) + items.GetCount() * sizeof(I));
        std::memcpy(bytes.data(), &header, sizeof(H));
        for (UInt32 k = 1; k <= items.GetCount(); ++k) {
            const I item = items.GetItem(k);
            std::memcpy(bytes.data() + sizeof(H) + (k - 1) * sizeof(I), &item, sizeof(I));
        }
        return bytes;
    }
    void Convert(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context, bool toFormat)
    {
        if (size <= 0)
            return;
        const SInt32 head = std::min(size, kHeaderSize);
        if (toFormat)
            Base::ToFormat(id, bytes, head, context);
        else
            Base::FromFormat(id, bytes, head, context);
        unsigned char* p = static_cast<unsigned char*>(bytes);
        for (SInt32 at = kHeaderSize; at + kItemSize <= size; at += kItemSize) {
            I item;
            std::memcpy(static_cast<void*>(&item), p + at, sizeof(I));
            toFormat ? I::ToFormat(item, context) : I::FromFormat(item, context);
            std::memcpy(p + at, &item, sizeof(I));
        }
    }

private:
    bool mWholeRecord = false;
};

template <class H, class I>
class CPResourceSetArray_T : public CPResourceSetArrayOf_T<H, I, CPResourceSet_T<H>> {
public:
    CPResourceSetArray_T(CPResourceStorage* storage, OSType type)
        : CPResourceSetArrayOf_T<H, I, CPResourceSet_T<H>>(storage, type)
    {
    }
};

template <class H, class I>
class CPHierResourceSetArray_T : public CPResourceSetArrayOf_T<H, I, CPHierResourceSet_T<H>> {
public:
    CPHierResourceSetArray_T(CPResourceStorage* storage, OSType type, CPResourceSet* indexSet, ResID indexID)
        : CPResourceSetArrayOf_T<H, I, CPHierResourceSet_T<H>>(storage, type, indexSet, indexID)
    {
    }
};
