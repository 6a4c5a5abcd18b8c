// The accounting files: the field descriptors of the account and journal-entry records,
// the class of an account number, and the chart-of-accounts files in their layouts.
//
// Layouts of a chart of accounts (one line per account):
//   1  TAB-separated, CR: empty field, number, label
//   3  comma-separated, not quoted, CR LF: number, label (Windows), 8 empty fields
//   4  fixed width, CR LF, PC characters: "P", number in 8, label in 24
//   5  TAB-separated, CR LF: number, label cut at 40
//   6  TAB-separated, CR, a header line: the fields the column layout names
// Other layouts write and read nothing. A TAB, CR or LF inside a value is written as a
// space (and a comma in layout 3), so a value never splits its line or field.
#pragma once

#include "core/formats/CPComptaEcriture.h"
#include "storage/CPDataStructure.h"

class CPImExStructure;
class CPStream;

// "No", "Intitulé".
class CPComptaCompteStructure : public CPDataStructure {
public:
    CPComptaCompteStructure();
    void FieldName(SInt16 n, StringPtr name) const override;
    void FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset, UInt32& size) const override;
    // A text is cut to the record's room for it.
    void GetField(const void* record, SInt16 n, void* value, bool numeric = false) const override;
    void SetField(void* record, SInt16 n, const void* value) const override;
};

// "Date", "Journal", "Compte" … "Auxiliaire", then the analytic account (no name). The
// journal code and the account number are given a size of 256, but a text stored in
// them is cut to the record's 4 and 14 characters (as is every text field).
class CPComptaEcritureStructure : public CPDataStructure {
public:
    CPComptaEcritureStructure();
    void FieldName(SInt16 n, StringPtr name) const override;
    void FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset, UInt32& size) const override;
    void GetField(const void* record, SInt16 n, void* value, bool numeric = false) const override;
    void SetField(void* record, SInt16 n, const void* value) const override;
};

// 1 expense (6…), 2 income (7…), 3 fixed asset (2…) from 2 characters; 4 VAT (445…),
// 5 customer (411…), 6 supplier (401…) from 4 characters; else 0.
SInt16 CPComptaAccountClass(ConstStr255Param number);

// The header line of layout 6 (when the column layout asks for column names).
void CPComptaWriteAccountsHeader(UInt8 layout, CPStream& stream, const CPImExStructure* columns);
void CPComptaWriteAccount(const CPComptaCompte& account, UInt8 layout, CPStream& stream,
                          const CPImExStructure* columns);
// Whether the text, from its start, looks like a chart of accounts in that layout.
bool CPComptaProbeAccounts(UInt8 layout, CPStream& stream);
// One account from the current position: true when one was read, false at the end or
// for a line that holds none. Never throws: a line is read to its end whatever its
// length.
bool CPComptaReadAccount(UInt8 layout, CPStream& stream, CPComptaCompte& account,
                         const CPImExStructure* columns);

// Journal entries. Layouts written: 1 to 13 and 16 to 18 (16 and 17 by the column
// layout); headers of 3, 9, 12, 14, 16 to 19. An entry is in euros when its currency is
// "E", "EUR" or "XEU". Every fixed-width field is cut or completed to its width.
void CPComptaWriteEntriesHeader(UInt8 layout, CPStream& stream, const CPImExStructure* columns);
void CPComptaWriteEntry(const CPComptaEcriture& entry, UInt8 layout, CPStream& stream,
                        const CPImExStructure* columns);
// 1: 11, 13, 14 or 17 TAB-separated fields; 3: a first line of one field; 2, 4, 5: any.
bool CPComptaProbeEntries(UInt8 layout, CPStream& stream);
// Readers: 1 the TAB lines of layout 1 (11 fields, or 13/14/17), 2 the fixed lines of
// layout 2, 3 the line-per-field records of layout 9, 4 the "E" lines of layout 11.
// True when an entry was read (the entry is changed only then); never throws.
bool CPComptaReadEntry(UInt8 layout, CPStream& stream, CPComptaEcriture& entry);

// One operation in layout 14 (up to four lines: "0", the professional share "1", the
// private share "2" ("1" at 0 %), the analysis "101"), 15 (one line with the VAT) or 19
// (the FEC columns with the first date as EcritureDate and the second as DateRglt).
// Other layouts write nothing. The headers are CPComptaWriteEntriesHeader's.
void CPComptaWriteOperation(const CPComptaOperation& operation, UInt8 layout, CPStream& stream);
