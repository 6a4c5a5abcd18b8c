// CPResourceSet_T<T>: a set of one fixed-size plain record type. Typed calls always use
// sizeof(T); a document's set derives from it and supplies InitRecord (defaults),
// RecordToFormat / RecordFromFormat (conversion) and EditRecordTyped (its dialog).
//
// Base is the untyped set underneath: CPResourceSet or an ordered one
// (CPSortableResourceSet, CPSortedResourceSet), whose extra constructor arguments go
// between the type and the record size (see CPSortableResourceSet_T.h).
#pragma once

#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/CPAlerts.h"
#include "storage/CPResourceSet.h"

// The user's flows on a set of T records through its typed operations (InitRecord,
// ReadRecord, WriteRecord, AddRecordFor, EditRecordTyped), for any set that has them.
template <class T, class Set>
bool CPNewTypedRecord(Set& set, ResID* outId, StringPtr name, SInt16* outPosition)
{
    const ResID id = set.UniqueID();
    T record;
    set.InitRecord(id, record);
    if (set.NamesMustBeUnique(id, CPDataEncoding::Native(), name, &record))
        set.MakeUniqueName(name);
    if (!set.EditRecordTyped(name, record))
        return false;
    if (outId)
        *outId = id;
    set.AddRecord(id, name, record, outPosition);
    return true;
}

// A name changed only in case or accents keeps the old name.
template <class T, class Set>
bool CPEditTypedRecord(Set& set, ResID id, StringPtr outName, SInt16* outPosition)
{
    if (!set.Exists(id))
        return false;
    T record;
    set.InitRecord(id, record);
    set.ReadRecord(id, record);
    Str255 old = {}, name = {};
    set.GetName(id, old);
    CPCopyPString(old, name);
    if (!set.EditRecordTyped(name, record))
        return false;
    set.WriteRecord(id, record);
    if (!CPEqualStringsOptions(old, name, false, false))
        set.Rename(id, name);
    if (outName)
        set.GetName(id, outName);
    if (outPosition) {
        try {
            *outPosition = set.PositionOf(id);
        } catch (...) {
            *outPosition = 0;
        }
    }
    return true;
}

// The copy goes in under a new id with AddRecordFor.
template <class T, class Set>
bool CPDuplicateTypedRecord(Set& set, ResID id, StringPtr name, bool ask, ResID* outNewId, SInt16* outPosition)
{
    if (!set.Exists(id))
        return false;
    T record;
    set.InitRecord(id, record);
    set.ReadRecord(id, record);
    if (set.NamesMustBeUnique(id, CPDataEncoding::Native(), name, &record))
        set.MakeUniqueName(name);
    if (ask && !set.EditRecordTyped(name, record))
        return false;
    const ResID newId = set.UniqueID();
    if (outNewId)
        *outNewId = newId;
    set.AddRecordFor(id, newId, name, record, outPosition);
    return true;
}

template <class T, class Base = CPResourceSet>
class CPResourceSet_T : public Base {
    static_assert(std::is_trivially_copyable_v<T>, "records are copied as bytes");
    static_assert(std::is_base_of_v<CPResourceSet, Base>);

public:
    static constexpr SInt32 kSize = SInt32(sizeof(T));

    // (storage, type) for a plain set; an ordered base takes its own arguments after
    // the type: Base(storage, type, args..., sizeof(T)).
    template <class... Args>
    CPResourceSet_T(CPResourceStorage* storage, OSType type, Args&&... args)
        : Base(storage, type, std::forward<Args>(args)..., kSize)
    {
    }

    using Base::Read;
    using Base::Write;

    // The defaults of a new record: cleared here.
    virtual void InitRecord(ResID, T& record) { std::memset(static_cast<void*>(&record), 0, sizeof(T)); }
    virtual void WriteRecord(ResID id, const T& record) { Base::Write(id, &record, kSize); }
    virtual void WriteRawRecord(ResID id, const CPDataEncoding& context, const T& record)
    {
        Base::WriteRaw(id, context, &record, kSize);
    }
    virtual void ReadRecord(ResID id, T& record) { Base::Read(id, &record, kSize); }
    virtual UInt32 ReadRawRecord(ResID id, CPDataEncoding& outContext, T& record)
    {
        return Base::ReadRaw(id, outContext, &record, kSize);
    }
    virtual void AddRecord(ResID id, StringPtr name, const T& record, SInt16* outPosition)
    {
        Base::Add(id, name, &record, kSize, outPosition);
    }
    virtual void AddRecordFor(ResID copiedId, ResID id, StringPtr name, const T& record, SInt16* outPosition)
    {
        Base::AddFor(copiedId, id, name, &record, kSize, outPosition);
    }
    virtual bool SafeReadRecord(ResID id, T& record) { return Base::SafeRead(id, &record, kSize); }
    virtual bool SafeReadNamedRecord(ConstStr255Param name, ResID* outId, T& record)
    {
        return Base::SafeReadNamed(name, outId, &record, kSize);
    }
    virtual bool WriteOrAddRecord(ResID id, ConstStr255Param name, const T& record)
    {
        return Base::WriteOrAdd(id, name, &record, kSize);
    }
    // The record's dialog; true when the user accepts. None here: false.
    virtual bool EditRecordTyped(StringPtr, T&) { return false; }
    // Conversion of one record between memory form and the context, in place.
    virtual void RecordToFormat(ResID, T&, const CPDataEncoding&) {}
    virtual void RecordFromFormat(ResID, T&, const CPDataEncoding&) {}
    virtual SInt16 CompareTypedRecords(ConstStr255Param nameA, const T& a, ConstStr255Param nameB, const T& b)
    {
        return Base::CompareRecords(nameA, &a, kSize, nameB, &b, kSize);
    }

    // The base's operations, routed to the typed ones. A size below sizeof(T) (never
    // -1) is honoured: the record is padded with zeros on the way in and only that many
    // bytes come back out.
    void InitNewRecord(ResID id, void* bytes) override { InitRecord(id, *static_cast<T*>(bytes)); }
    void Add(ResID id, StringPtr name, const void* bytes, SInt32 size, SInt16* outPosition) override
    {
        AddRecord(id, name, Whole(bytes, size), outPosition);
    }
    void AddFor(ResID copiedId, ResID id, StringPtr name, const void* bytes, SInt32 size,
                SInt16* outPosition) override
    {
        AddRecordFor(copiedId, id, name, Whole(bytes, size), outPosition);
    }
    void Read(ResID id, void* buffer, SInt32 size) override
    {
        if (!IsShort(size)) {
            ReadRecord(id, *static_cast<T*>(buffer));
            return;
        }
        T record = Whole(buffer, size);
        ReadRecord(id, record);
        std::memcpy(buffer, &record, size_t(size));
    }
    void Write(ResID id, const void* bytes, SInt32 size) override { WriteRecord(id, Whole(bytes, size)); }
    bool SafeRead(ResID id, void* buffer, SInt32 size) override
    {
        if (!IsShort(size))
            return SafeReadRecord(id, *static_cast<T*>(buffer));
        T record = Whole(buffer, size);
        if (!SafeReadRecord(id, record))
            return false;
        std::memcpy(buffer, &record, size_t(size));
        return true;
    }
    bool SafeReadNamed(ConstStr255Param name, ResID* outId, void* buffer, SInt32 size) override
    {
        if (!IsShort(size))
            return SafeReadNamedRecord(name, outId, *static_cast<T*>(buffer));
        T record = Whole(buffer, size);
        if (!SafeReadNamedRecord(name, outId, record))
            return false;
        std::memcpy(buffer, &record, size_t(size));
        return true;
    }
    bool WriteOrAdd(ResID id, ConstStr255Param name, const void* bytes, SInt32 size) override
    {
        return WriteOrAddRecord(id, name, Whole(bytes, size));
    }
    SInt16 CompareRecords(ConstStr255Param nameA, const void* a, SInt32 sizeA, ConstStr255Param nameB,
                          const void* b, SInt32 sizeB) override
    {
        return CompareTypedRecords(nameA, Whole(a, sizeA), nameB, Whole(b, sizeB));
    }
    bool EditRecordDialog(StringPtr name, void* bytes, SInt32 size) override
    {
        if (!IsShort(size))
            return EditRecordTyped(name, *static_cast<T*>(bytes));
        T record = Whole(bytes, size);
        if (!EditRecordTyped(name, record))
            return false;
        std::memcpy(bytes, &record, size_t(size));
        return true;
    }
    // On the caller's bytes when a whole record is given, else on a full-size copy of
    // which only the given bytes go back.
    void ToFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context) override
    {
        Convert(id, bytes, size, context, true);
    }
    void FromFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context) override
    {
        Convert(id, bytes, size, context, false);
    }

    bool NewRecord(ResID* outId, StringPtr name, SInt16* outPosition) override
    {
        return CPNewTypedRecord<T>(*this, outId, name, outPosition);
    }
    bool EditRecord(ResID id, StringPtr outName, SInt16* outPosition) override
    {
        return CPEditTypedRecord<T>(*this, id, outName, outPosition);
    }
    // The copy's name comes from the caller.
    bool DuplicateRecord(ResID id, StringPtr name, bool ask, ResID* outNewId, SInt16* outPosition) override
    {
        return CPDuplicateTypedRecord<T>(*this, id, name, ask, outNewId, outPosition);
    }
    bool RenameRecord(ResID id, StringPtr name) override
    {
        if (!this->Exists(id))
            return false;
        PString answer(name);
        if (!CPAskTextFromList(270, 6, answer))
            return false;
        CPCopyPString(answer, name);
        this->Rename(id, name);
        return true;
    }

protected:
    static bool IsShort(SInt32 size) { return size >= 0 && size < kSize; }
    // The record at bytes, or a zero-padded copy of its first size bytes.
    static T Whole(const void* bytes, SInt32 size)
    {
        T record;
        if (!IsShort(size)) {
            std::memcpy(static_cast<void*>(&record), bytes, sizeof(T));
            return record;
        }
        std::memset(static_cast<void*>(&record), 0, sizeof(T));
        if (size > 0)
            std::memcpy(static_cast<void*>(&record), bytes, size_t(size));
        return record;
    }

    void Convert(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context, bool toFormat)
    {
        if (size >= kSize) {
            T& record = *static_cast<T*>(bytes);
            toFormat ? RecordToFormat(id, record, context) : RecordFromFormat(id, record, context);
            return;
        }
        T copy;
        std::memset(static_cast<void*>(&copy), 0, sizeof(T));
        const size_t n = size > 0 ? size_t(size) : 0;
        std::memcpy(&copy, bytes, n);
        toFormat ? RecordToFormat(id, copy, context) : RecordFromFormat(id, copy, context);
        std::memcpy(bytes, &copy, n);
    }
};
