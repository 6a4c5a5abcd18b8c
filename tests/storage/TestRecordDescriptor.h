// A small record type with its resource set and a descriptor that, like the record
// lists of the documents, takes a pointer to a record's id and reaches the record
// through its set.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "core/CPDate.h"
#include "storage/CPResourceSet_T.h"
#include "storage/CPResourceStructure.h"

#pragma pack(push, 2)
struct TestRecord {
    unsigned char label[32];  // 'pstr', 31 characters
    double amount;            // 'num '
    CPDate date;              // 'date'
    UInt8 flag;               // 'bool'
    UInt8 kind;               // 'enum'
    SInt16 count;             // 'shrt'
    OSType code;              // 'code'
    SInt32 total;             // 'long'
    unsigned char letter;     // 'char'
    UInt8 unused;
};
#pragma pack(pop)
static_assert(sizeof(TestRecord) == 58);
static_assert(offsetof(TestRecord, amount) == 32);
static_assert(offsetof(TestRecord, date) == 40);
static_assert(offsetof(TestRecord, flag) == 44);
static_assert(offsetof(TestRecord, kind) == 45);
static_assert(offsetof(TestRecord, count) == 46);
static_assert(offsetof(TestRecord, code) == 48);
static_assert(offsetof(TestRecord, total) == 52);
static_assert(offsetof(TestRecord, letter) == 56);

using TestRecordSet = CPResourceSet_T<TestRecord>;

struct TestField {
    const char* name;  // UTF-8
    OSType id;
    OSType type;
    SInt32 offset;
    UInt32 size;
};

inline const TestField kTestFields[] = {
    {"Nom", 'name', 'pstr', -1, 256},
    {"Libellé", 'LIBE', 'pstr', 0, 32},
    {"Montant", 'MONT', 'num ', 32, 8},
    {"Date", 'DATE', 'date', 40, 4},
    {"Pointé", 'POIN', 'bool', 44, 1},
    {"Genre", 'GENR', 'enum', 45, 1},
    {"Nombre", 'NOMB', 'shrt', 46, 2},
    {"Code", 'CODE', 'code', 48, 4},
    {"Total", 'TOTL', 'long', 52, 4},
    {"Lettre", 'LETR', 'char', 56, 1},
};

class TestRecordDescriptor : public CPResourceStructure {
public:
    explicit TestRecordDescriptor(CPResourceSet* set)
        : CPResourceStructure(SInt16(std::size(kTestFields)), set)
    {
    }

    void FieldName(SInt16 n, StringPtr name) const override
    {
        name[0] = 0;
        if (n >= 1 && n <= FieldCount())
            PString::FromUTF8(kTestFields[n - 1].name).CopyTo(name);
    }
    void FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset, UInt32& size) const override
    {
        if (n < 1 || n > FieldCount())
            return CPResourceStructure::FieldInfo(n, id, type, offset, size);
        const TestField& f = kTestFields[n - 1];
        id = f.id;
        type = f.type;
        offset = f.offset;
        size = f.size;
    }
    void GetField(const void* record, SInt16 n, void* value, bool numeric) const override
    {
        if (n == 1)
            return CPResourceStructure::GetField(record, n, value, numeric);
        TestRecord r = Load(record);
        CPDataStructure::GetField(&r, n, value, numeric);
    }
    void SetField(void* record, SInt16 n, const void* value) const override
    {
        if (n == 1)
            return CPResourceStructure::SetField(record, n, value);
        TestRecord r = Load(record);
        CPDataStructure::SetField(&r, n, value);
        GetSet()->Write(Id(record), &r, sizeof r);
    }
    // Display names may be written the old way.
    bool FindFieldByName(StringPtr name, SInt16& n) const override
    {
        if (PString(name) == PString::FromUTF8("Libelle"))
            PString::FromUTF8("Libellé").CopyTo(name);
        return CPResourceStructure::FindFieldByName(name, n);
    }

private:
    static ResID Id(const void* record)
    {
        ResID id;
        std::memcpy(&id, record, sizeof id);
        return id;
    }
    TestRecord Load(const void* record) const
    {
        TestRecord r{};
        GetSet()->Read(Id(record), &r, sizeof r);
        return r;
    }
};

inline TestRecord MakeTestRecord(const char* label, double amount, CPDate date, bool flag, SInt16 count)
{
    TestRecord r{};
    PString::FromUTF8(label).CopyTo(r.label);
    r.amount = amount;
    r.date = date;
    r.flag = flag ? 1 : 0;
    r.kind = 3;
    r.count = count;
    r.code = 'EUR ';
    r.total = -70000;
    r.letter = 'Z';
    return r;
}
