// ZEBRecordDataStructure_T: the descriptor base for resource records of both documents.
// The "record" a caller hands in is the record's id, not its bytes; every access loads
// a fresh copy (with the type's defaults), works on it and stores it back when it
// changed, so descriptors never hold stale records. Field 1 is always the name (a change
// renames before storing); the rest comes from a field table, and a field missing from
// the table reads empty and ignores writes. Set errors (unknown id) are not caught here.
#pragma once

#include <cstring>
#include <initializer_list>
#include <vector>

#include "core/collections/CPArray_T.h"
#include "core/text/PString.h"
#include "storage/CPResourceSet.h"
#include "storage/CPResourceStructure.h"

// One row of a field table. A row of type 0 stands for a field without storage.
struct ZEBFieldRow {
    SInt16 n;
    OSType id;
    OSType type;
    SInt32 offset;
    UInt32 size;
};

// 16-bit record ids in the buffer form of a CPArray (16-bit count), swapped to and from
// the store's byte order.
class ZEBResIDArray : public CPArray_T<ResID> {
public:
    using CPArray_T<ResID>::SwapItemForWrite;
    using CPArray_T<ResID>::SwapItemAfterRead;
    void SwapItemForWrite(ResID& id, const CPDataEncoding& context) const override { id = CPSwapIfNeeded(id, context); }
    void SwapItemAfterRead(ResID& id, const CPDataEncoding& context) const override
    {
        id = CPSwapIfNeeded(id, context);
    }
};

class ZEBResourceDataStructure : public CPResourceStructure {
public:
    void FieldName(SInt16 n, StringPtr name) const override;
    void FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset, UInt32& size) const override;

    SInt16 GetNamesList() const { return mNamesList; }

protected:
    ZEBResourceDataStructure(SInt16 fieldCount, CPResourceSet* set, SInt16 namesList,
                             std::initializer_list<ZEBFieldRow> fields);

    static ResID RecordId(const void* record)
    {
        ResID id = 0;
        std::memcpy(&id, record, sizeof id);
        return id;
    }
    const ZEBFieldRow* Row(SInt16 n) const;

private:
    SInt16 mNamesList;
    std::vector<ZEBFieldRow> mFields;
};

// Texts of the fields that show other records or pack several values. All of them
// clip at 255 characters.
namespace ZEBFieldText {

// The referenced record's name in set; empty when the id is 0 or unknown (or no set).
void ReferenceName(CPResourceSet* set, ResID id, StringPtr out);
// The id of the set's record of that name; 0 for an empty text, an unknown name or no
// set. Nothing is created.
ResID ReferenceId(CPResourceSet* set, ConstStr255Param name);

// Twelve characters, "O" for each month (January first) in the 32-bit filter, else "N".
void MonthFilterToText(UInt32 filter, StringPtr out);
// Month m is in the filter when the text reaches character m and it is not "N".
// Bits beyond the twelfth month are kept as they were.
UInt32 TextToMonthFilter(ConstStr255Param text, UInt32 filter);

// The names of the ids that exist in set, joined by ","; an id that does not exist
// adds nothing, but the comma before the next name is still written (a list whose
// first id is gone begins with a comma).
void IdListToText(CPResourceSet* set, const CPArray& ids, StringPtr out);
// The ids of the names, cut at each ",", that set has; unknown pieces are skipped.
void TextToIdList(CPResourceSet* set, ConstStr255Param text, CPArray& ids);

} // namespace ZEBFieldText

// A descriptor over the records of type T of one set. T's default constructor gives
// the record's defaults. Fields listed by SetReferences show the name of the record of
// another set whose id the record holds (ZEBFieldText::ReferenceName, ReferenceId).
// Derived classes answer the other special fields in GetRecordField and SetRecordField;
// the rest are the table's plain conversions.
template <class T>
class ZEBRecordDataStructure_T : public ZEBResourceDataStructure {
public:
    void GetField(const void* record, SInt16 n, void* value, bool numeric = false) const override
    {
        if (n == 1) {
            CPResourceStructure::GetField(record, n, value, numeric);
            return;
        }
        const T rec = ReadCopy(RecordId(record));
        GetRecordField(RecordId(record), rec, n, value, numeric);
    }
    void SetField(void* record, SInt16 n, const void* value) const override
    {
        const ResID id = RecordId(record);
        T rec = ReadCopy(id);
        if (n == 1)
            CPResourceStructure::SetField(record, n, value);
        else
            SetRecordField(id, rec, n, value);
        GetSet()->Write(id, &rec, SInt32(sizeof(T)));
    }
    // Copies between a field and a value are bounded by the record in memory.
    SInt32 RecordSize() const override { return SInt32(sizeof(T)); }

protected:
    using ZEBResourceDataStructure::ZEBResourceDataStructure;

    struct ReferenceRow {
        SInt16 n;
        CPResourceSet* set;   // not owned; may be null
        ResID T::*id;
    };
    void SetReferences(std::initializer_list<ReferenceRow> rows) { mReferences = rows; }

    // The record with the record type's defaults under what the set holds.
    T ReadCopy(ResID id) const
    {
        T rec;
        GetSet()->Read(id, &rec, SInt32(sizeof(T)));
        return rec;
    }
    virtual void GetRecordField(ResID, const T& rec, SInt16 n, void* value, bool numeric) const
    {
        if (const ReferenceRow* ref = Reference(n))
            ZEBFieldText::ReferenceName(ref->set, rec.*(ref->id), static_cast<StringPtr>(value));
        else
            CPDataStructure::GetField(&rec, n, value, numeric);
    }
    virtual void SetRecordField(ResID, T& rec, SInt16 n, const void* value) const
    {
        if (const ReferenceRow* ref = Reference(n))
            rec.*(ref->id) = ZEBFieldText::ReferenceId(ref->set, static_cast<ConstStr255Param>(value));
        else
            CPDataStructure::SetField(&rec, n, value);
    }

private:
    const ReferenceRow* Reference(SInt16 n) const
    {
        for (const ReferenceRow& row : mReferences)
            if (row.n == n)
                return &row;
        return nullptr;
    }

    std::vector<ReferenceRow> mReferences;
};
