// Descriptors of operations and sub-operations, for the generic code that exchanges
// them as text. The record argument is the record itself, in memory form; the
// descriptors read and write no record of their own. Field names are the items of
// string list 393 ("Date" is field 1: there is no name field).
//
// ZEBOpDataStructure: an Operation. ZEBOpData207Structure: the same, with field 8 named
// "No pièce" as the older edition's files have it. ZEBSousOpDataStructure: a
// SousOperation. ZEBOpCompDataStructure: the complement line of an operation with
// sub-operations (its amount is the part not covered by them; writing it changes
// nothing).
//
// Category, allocation, payment mode and security are shown by name in the account's
// sets; writing a name the account lacks adds a record of that name with the record
// type's defaults. The month is its name ("Mars"); on reading, a name in any case and
// accents, or a number from 1 to 12 (operations and sub-operations). The status is
// "Prévu", "Engagé" or "Pointé"; any other word reads as committed. The currency of
// origin is its code ("USD"), empty for none.
#pragma once

#include <vector>

#include "records/Operation.h"
#include "records/SousOperation.h"
#include "records/ZEBCompteSetsAccess.h"
#include "storage/CPDataStructure.h"

class ZEBOpFieldsStructure : public CPDataStructure {
public:
    static constexpr SInt16 kNamesList = 393;
    static constexpr SInt16 kFieldCount = 18;

    // What a field holds beyond its plain conversion.
    enum class Kind : UInt8 { Plain, Category, Allocation, Mode, Titre, Month, Status, Currency, Complement };
    struct Field {
        SInt16 n;
        OSType id;
        OSType type;
        SInt32 offset;
        UInt32 size;
        Kind kind;
    };

    void FieldName(SInt16 n, StringPtr name) const override;
    // A field number the table lacks leaves the outputs as the caller set them.
    void FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset, UInt32& size) const override;
    void GetField(const void* record, SInt16 n, void* value, bool numeric = false) const override;
    void SetField(void* record, SInt16 n, const void* value) const override;
    void FieldToText(const void* record, SInt16 n, StringPtr text, bool numeric = false) const override;
    void TextToField(void* record, SInt16 n, StringPtr text) const override;
    // The ids and the month shown by name are 16-bit numbers of the record.
    void SwapRecord(void* record) const override;
    // The texts converted are the record's own texts only: the names shown for ids,
    // months and status are no bytes of the record.
    void ToWindowsForm(void* record) const override;
    void FromWindowsForm(void* record) const override;

    ZEBCompteSetsAccess& GetCompte() const { return mCompte; }

protected:
    ZEBOpFieldsStructure(ZEBCompteSetsAccess& compte, SInt32 recordSize, std::vector<Field> fields,
                         bool monthNumbers);

private:
    const Field* Find(SInt16 n) const;
    void ConvertTexts(void* record, UInt8 from, UInt8 to) const;
    CPResourceSet* SetOf(Kind kind) const;
    // An id of the named record, added with the record type's defaults when missing.
    ResID IdForName(Kind kind, ConstStr255Param name) const;

    ZEBCompteSetsAccess& mCompte;
    std::vector<Field> mFields;
    bool mMonthNumbers;
};

class ZEBOpDataStructure : public ZEBOpFieldsStructure {
public:
    explicit ZEBOpDataStructure(ZEBCompteSetsAccess& compte);

    // "No pièce" is the older name of "No chèque": the name asked for is changed in
    // place, and either name finds field 8.
    bool FindFieldByName(StringPtr name, SInt16& n) const override;
};

class ZEBOpData207Structure : public ZEBOpDataStructure {
public:
    explicit ZEBOpData207Structure(ZEBCompteSetsAccess& compte) : ZEBOpDataStructure(compte) {}

    void FieldName(SInt16 n, StringPtr name) const override;
};

class ZEBSousOpDataStructure : public ZEBOpFieldsStructure {
public:
    explicit ZEBSousOpDataStructure(ZEBCompteSetsAccess& compte);
};

class ZEBOpCompDataStructure : public ZEBOpFieldsStructure {
public:
    explicit ZEBOpCompDataStructure(ZEBCompteSetsAccess& compte);
};

// Texts of the status byte and of a month, as the operation descriptors write and read
// them. TextToOpStatus answers committed for any word it does not know; TextToMonth
// answers false (month unchanged) for a text that names no month.
void ZEBOpStatusToText(OpStatus status, StringPtr out);
OpStatus ZEBTextToOpStatus(ConstStr255Param text);
bool ZEBTextToMonth(ConstStr255Param text, bool numbers, CPMonth& month);
// A currency code ('USD ') as text without its trailing blanks, and back: an empty text
// is no currency (0); a text of more than 4 characters is no code (false).
void ZEBDeviseCodeToText(DeviseCode code, StringPtr out);
bool ZEBTextToDeviseCode(ConstStr255Param text, DeviseCode& code);
