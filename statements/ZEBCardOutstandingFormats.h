// Two layouts whose converters tell account operations from card payments by what the
// file says: EncoursCarte (probes 12 and 13, one layout delimited by tabs or by ';'),
// an account statement or a card's outstanding payments; and CyberMUT (probe 14), a
// tagged text of account blocks (current account, card outstanding, savings).
#pragma once

#include "core/CPDate.h"
#include "statements/ZEBStatementReader.h"
#include "statements/ZEBStatementSink.h"

struct EncoursCarteHeader {
    Str255 accountId = {};
    double balance = 0;
    bool extraColumn = false;   // operation lines of four columns
    bool card = false;          // a card's outstanding payments
};

struct EncoursCarteRecord {
    CPDate date = 0;
    Str255 label = {};
    double amount = 0;
};

struct EncoursCarteReader {
    explicit EncoursCarteReader(CPFormattedStream& s) : stream(s) {}
    CPFormattedStream& stream;
    EncoursCarteHeader header;
};

bool ProbeEncoursCarte(CPFormattedStream& tab);
bool ProbeEncoursCarteCSV(CPFormattedStream& semicolon);
bool CheckEncoursCarteHeader(EncoursCarteReader& reader, EncoursCarteHeader& header);
bool ReadEncoursCarteRecord(EncoursCarteReader& reader, const EncoursCarteHeader& header, EncoursCarteRecord& record);
// On the reader of the probe that took the file.
UInt32 ZEBImportEncoursCarte(ZEBStatementSink& sink, CPFormattedStream& reader);

enum : SInt16 {
    kCyberMUTUnknown = 0,
    kCyberMUTCurrent = 1,
    kCyberMUTCard = 2,
    kCyberMUTSavings = 3,
};

struct CyberMUTHeader {
    Str255 texts[3] = {};
};

// Kept from one block to the next for the lines a block lacks.
struct CyberMUTAccount {
    SInt16 kind = kCyberMUTUnknown;
    Str255 label = {};
    Str255 accountNumber = {};
    OSType currency = 0;
    double opening = 0;
    Str255 cardNumber = {};   // at most 20 characters
};

struct CyberMUTOperation {
    CPDate date = 0;
    Str255 label = {};
    double amount = 0;          // in the account's currency ('M')
    OSType currency = 0;
    double currencyAmount = 0;  // in the operation's currency ('N')
};

struct CyberMUTReader {
    explicit CyberMUTReader(CPFormattedStream& s) : stream(s) {}
    CPFormattedStream& stream;
    CyberMUTHeader header;
};

bool ProbeCyberMUT(CPFormattedStream& tab);
bool CheckCyberMUTHeader(CyberMUTReader& reader, CyberMUTHeader& header);
// last: the block (or the operation) was closed by ']', no operation follows.
bool ReadCyberMUTAccount(CyberMUTReader& reader, CyberMUTAccount& block, bool& last);
bool ReadCyberMUTOperation(CyberMUTReader& reader, CyberMUTOperation& record, bool& last);
bool SkipCyberMUTAccount(CyberMUTReader& reader);
UInt32 ZEBImportCyberMUT(ZEBStatementSink& sink, ZEBStatementStreams& streams);
