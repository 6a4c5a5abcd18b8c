// ZEBCompteXMDWriter: the "COMPTE" block of an account's XMD text.
//
//   <COMPTE>
//       the 65 identity and preference elements (the four schedule thresholds only
//       when set), "DEVISE" holding the currency's characters in reverse order
//       ('EUR ' is " RUE") and "MOTDEPASSE" only whether there is a password
//       the 15 resource sets (ZEBCompteXMDSets)
//       <NOTES> count, per note <RESOURCE> <ID> <NAME> <NOTE> count, <TEXT>...
//       <OPERATIONS> count, per live operation in file order:
//           <OPERATION> <DATA>...</DATA> <NOTE>count <TEXT>...</NOTE>
//               <SOUSOPS> count, per sub-operation <SOUSOP> <DATA> <NOTE> </SOUSOP>
//   </COMPTE>
//
// Amounts have the group's decimals, the locale's separator and no grouping; notes are
// cut by ZEBCutNoteIntoChunks. The "SOUSOPS" count is that of the sub-operations
// written; an operation whose stored count differs is reported first.
#pragma once

#include <string>

#include "core/text/PString.h"

class CPStream;
class ZEBCompte;

class ZEBCompteXMDWriter {
public:
    ZEBCompteXMDWriter(ZEBCompte& account, CPStream& stream, SInt16& level, UInt8 charSet, bool olderLayout,
                       bool hasPassword);
    void Write();

private:
    void WriteKeys();
    void WriteSets();
    void WriteNotes();
    void WriteOperations();
    void WriteNoteChunks(const std::string& text);

    void Text(const char* name, ConstStr255Param value);
    void Int(const char* name, SInt32 value);
    void Bool(const char* name, bool value);
    void Amount(const char* name, double value);

    ZEBCompte& mAccount;
    CPStream& mStream;
    SInt16& mLevel;
    UInt8 mCharSet;
    bool mOlderLayout;
    bool mHasPassword;
    SInt16 mDecimals = 2;
};
