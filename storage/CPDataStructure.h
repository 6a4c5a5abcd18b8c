// CPDataStructure: field-level description of a fixed-size record. Fields are numbered
// from 1 and carry an id, a type, an offset and a size, which lets generic code get and
// set one field, convert it to and from text, stream a record field by field and
// byte-swap it.
//
// Types (memory form):
//   'pstr' Pascal string (size includes the length byte)
//   'shrt' 16 bits   'long' 32 bits   'num ' double   'date' CPDate
//   'bool', 'char' (Mac Roman), 'enum': one byte each
//   'link' id of a record in another set   'rsid' resource id
//   'colr' three 16-bit channels   'code' OSType   'fspc' file spec
//
// Copies never exceed the field size, nor the record size when RecordSize is known.
#pragma once

#include "core/CPTypes.h"

class CPResourceSet;
class CPStream;
struct CPDataEncoding;

// The id and type code of a field the descriptor does not describe ('????').
constexpr OSType kCPUnknownField = 0x3F3F3F3F;

class CPDataStructure {
public:
    // recordSize 0: the record's size is not known here.
    explicit CPDataStructure(SInt16 fieldCount, SInt32 recordSize = 0);
    virtual ~CPDataStructure();
    CPDataStructure(const CPDataStructure&) = delete;
    CPDataStructure& operator=(const CPDataStructure&) = delete;

    virtual SInt16 FieldCount() const;
    // The field's display name (empty in the base).
    virtual void FieldName(SInt16 n, StringPtr name) const;
    // The field's title over a list's column: its name unless a descriptor says otherwise
    // (the name stays what files are written with).
    virtual void FieldTitle(SInt16 n, StringPtr title) const { FieldName(n, title); }
    // '????', '????', 0, 0 in the base. Offset -1: the field is not in the record bytes.
    virtual void FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset, UInt32& size) const;
    // value receives the field: a Str255 for 'pstr' (and for texts derived descriptors
    // give), else the field's bytes. Callers pass a buffer of at least 256 bytes.
    // numeric asks a 'link' field for its id rather than the linked record's name (the
    // base, knowing no linked set, gives an empty name).
    virtual void GetField(const void* record, SInt16 n, void* value, bool numeric = false) const;
    virtual void FieldToText(const void* record, SInt16 n, StringPtr text, bool numeric = false) const;
    // The set's name of the record, empty when the set has no such id.
    virtual void ResourceName(CPResourceSet& set, ResID id, StringPtr name) const;
    virtual void SetField(void* record, SInt16 n, const void* value) const;
    // Parses text by the field's type and stores it with SetField. A date or number
    // that does not parse throws the bare code 9 and leaves the record unchanged.
    // Date texts may use placeholders (M month, A or Y year, J D F E day; F and E the
    // month's last day), replaced in text before parsing.
    virtual void TextToField(void* record, SInt16 n, StringPtr text) const;
    // The id of the set's record of that name (0 for an empty name or none). With
    // create and default bytes, a missing name is added under a new id with a unique
    // name and the defaults.
    virtual void ResourceIdFromName(CPResourceSet& set, ConstStr255Param name, ResID& id, bool create,
                                    const void* defaultBytes) const;
    // Exact comparison (case and accents count). name may be changed in place by a
    // derived descriptor that accepts another spelling.
    virtual bool FindFieldByName(StringPtr name, SInt16& n) const;
    virtual bool FindFieldById(OSType id, SInt16& n) const;

    // The stream form: the field count (32 bits), then per field its id and type code
    // (32 bits each, in memory order) and its value; numbers in the context's byte order.
    virtual void WriteRecord(const void* record, CPStream& stream, const CPDataEncoding& context) const;
    // Stores every field whose id and type this descriptor knows; skips the others.
    virtual void ReadRecord(CPStream& stream, void* record, const CPDataEncoding& context) const;

    // Swaps the record's numbers in place, unconditionally.
    virtual void SwapRecord(void* record) const;
    virtual void ToOtherOrder(void* record) const;
    // ToOtherOrder, then the texts Mac Roman -> Windows-1252 (and back).
    virtual void ToWindowsForm(void* record) const;
    virtual void FromWindowsForm(void* record) const;

    // The field name as a plain column name or tag: "Date d'opération" gives
    // "Date_d_operation".
    virtual void SqlColumnName(SInt16 n, StringPtr name) const;
    // As FieldToText, but numbers with exactly 2 decimals and links as their ids.
    virtual void FieldToValueText(const void* record, SInt16 n, StringPtr text) const;

    // The size of the records described, 0 when unknown.
    virtual SInt32 RecordSize() const;

protected:
    // The bytes of field n that lie inside the record: count 0 when none.
    struct Extent {
        SInt32 offset = 0;
        UInt32 count = 0;
    };
    Extent FieldExtent(SInt16 n, OSType* type = nullptr, UInt32* size = nullptr) const;

private:
    void ConvertTexts(void* record, UInt8 fromCharSet, UInt8 toCharSet) const;

    SInt16 mFieldCount;
    SInt32 mRecordSize;
};

// The column-name form of a field name (see SqlColumnName).
void CPFieldNameToColumnName(ConstStr255Param name, StringPtr out);
