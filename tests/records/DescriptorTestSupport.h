// Pieces of the descriptor tests: typed record sets over a memory storage (big-endian,
// so every record passes its conversions), a set of selection masks that keeps their id
// lists, and the text form of a record as a list of (field name, text) pairs, the way
// the exchange formats write and read it.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/text/PString.h"
#include "records/ZEBSelectionMask.h"
#include "storage/CPDataStructure.h"
#include "storage/CPResourceSet_T.h"
#include "tests/records/MemoryStorage.h"
#include "tests/support/ScriptedServices.h"

template <class T>
class RecordSet : public CPResourceSet_T<T> {
public:
    RecordSet(CPResourceStorage* storage, OSType type) : CPResourceSet_T<T>(storage, type) {}

    void InitRecord(ResID, T& record) override { record = T(); }
    void RecordToFormat(ResID, T& record, const CPDataEncoding& context) override { T::ToFormat(record, context); }
    void RecordFromFormat(ResID, T& record, const CPDataEncoding& context) override
    {
        T::FromFormat(record, context);
    }

    ResID AddNamed(const char* utf8, const T& record = T())
    {
        const ResID id = this->UniqueID();
        PString name = PString::FromUTF8(utf8);
        this->AddRecord(id, name, record, nullptr);
        return id;
    }
    T Get(ResID id)
    {
        T record;
        this->ReadRecord(id, record);
        return record;
    }
};

// A set of records without data (payees, destinations, filter sets, lists).
inline ResID AddBare(CPResourceSet& set, const char* utf8)
{
    const ResID id = set.UniqueID();
    PString name = PString::FromUTF8(utf8);
    const SInt16 zero = 0;
    set.Add(id, name, &zero, 2, nullptr);
    return id;
}

// Selection masks as the document sets hold them: whole records, lists included.
class MaskSet : public CPResourceSet {
public:
    MaskSet(CPResourceStorage* storage, OSType type) : CPResourceSet(storage, type, sizeof(ZEBSelectionMask)) {}

    using CPResourceSet::Read;
    using CPResourceSet::Write;

    std::map<ResID, ZEBSelectionMask> masks;

    void Read(ResID id, void* buffer, SInt32) override
    {
        if (!Exists(id))
            throw SInt16(1);
        *static_cast<ZEBSelectionMask*>(buffer) = masks.at(id);
    }
    void Write(ResID id, const void* bytes, SInt32) override
    {
        if (!Exists(id))
            throw SInt16(1);
        masks[id] = *static_cast<const ZEBSelectionMask*>(bytes);
        BroadcastId(kCPResourceSetWritten, id);
    }
    ResID AddMask(const char* utf8, const ZEBSelectionMask& mask = ZEBSelectionMask())
    {
        const ResID id = AddBare(*this, utf8);
        masks[id] = mask;
        return id;
    }
};

inline std::string Utf8(ConstStr255Param s) { return StringWithPString(s); }

// Field n of the record as text (UTF-8).
inline std::string FieldText(const CPDataStructure& d, const void* record, SInt16 n)
{
    Str255 text = {};
    d.FieldToText(record, n, text);
    return Utf8(text);
}
inline std::string FieldText(const CPDataStructure& d, ResID id, SInt16 n) { return FieldText(d, &id, n); }

// Writes text (UTF-8) into the field of that name; the field must exist.
inline void ImportField(const CPDataStructure& d, void* record, const std::string& name, const std::string& utf8)
{
    PString fieldName = PString::FromUTF8(name);
    SInt16 n = 0;
    ASSERT_TRUE(d.FindFieldByName(fieldName, n)) << name;
    PString text = PString::FromUTF8(utf8);
    d.TextToField(record, n, text);
}
inline void ImportField(const CPDataStructure& d, ResID id, const std::string& name, const std::string& utf8)
{
    ImportField(d, &id, name, utf8);
}

using TextForm = std::vector<std::pair<std::string, std::string>>;

// Every field as (name, text), the first field excepted when skipFirst (the name of a
// resource record travels apart).
inline TextForm ExportAll(const CPDataStructure& d, const void* record, bool skipFirst)
{
    TextForm form;
    for (SInt16 n = skipFirst ? 2 : 1; n <= d.FieldCount(); ++n) {
        Str255 name = {};
        d.FieldName(n, name);
        form.emplace_back(Utf8(name), FieldText(d, record, n));
    }
    return form;
}

inline void ImportAll(const CPDataStructure& d, void* record, const TextForm& form)
{
    for (const auto& [name, text] : form)
        ImportField(d, record, name, text);
}

// The text form of record `from`, read into record `to` (a record with defaults), must
// give `to` the same bytes and the same text form.
template <class T, class Set>
void ExpectRoundTrip(const CPDataStructure& d, Set& set, ResID from, ResID to)
{
    const TextForm form = ExportAll(d, &from, true);
    ImportAll(d, &to, form);
    EXPECT_EQ(ExportAll(d, &to, true), form);
    const T a = set.Get(from), b = set.Get(to);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(T)), 0) << "records differ after the round trip";
}
