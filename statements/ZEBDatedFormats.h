// Four layouts of French banks whose columns name the operation date first:
// DeviseDuCompte (probe 2, tab-separated, a header block with the currency and the
// balance), DateHeureOperation (probe 3, ';', date and time, the balance after each
// operation), InfoComplementaire (probe 5, ';', an account line, upper-case titles) and
// TexteComptable (probe 7, ".csv", fixed-place dates, apostrophes as thousands marks).
#pragma once

#include "core/CPDate.h"
#include "core/files/CPFileSpec.h"
#include "statements/ZEBStatementReader.h"
#include "statements/ZEBStatementSink.h"

struct DeviseDuCompteHeader {
    OSType currency = 0;
    CPDate balanceDate = 0;
    double balance = 0;
};

struct InfoComplementaireHeader {
    Str255 account = {};
};

// Date, label, amount, and for the formats that give it the balance after the operation.
struct DatedRecord {
    CPDate date = 0;
    Str255 label = {};
    double amount = 0;
    double balance = 0;
    OSType currency = 0;
};

struct DatedReader {
    explicit DatedReader(CPFormattedStream& s) : stream(s) {}
    CPFormattedStream& stream;
};

bool ProbeDeviseDuCompte(CPFormattedStream& tab);
bool CheckDeviseDuCompteHeader(DatedReader& reader, DeviseDuCompteHeader& header);
bool ReadDeviseDuCompteRecord(DatedReader& reader, DatedRecord& record);
UInt32 ZEBImportDeviseDuCompte(ZEBStatementSink& sink, ZEBStatementStreams& streams);

bool ProbeDateHeureOperation(CPCSVStream& semicolon);
bool CheckDateHeureOperationHeader(DatedReader& reader);
bool ReadDateHeureOperationRecord(DatedReader& reader, DatedRecord& record);
// The thousands commas out of an amount text, then the blanks around it.
void CleanDateHeureOperationAmount(StringPtr text);
UInt32 ZEBImportDateHeureOperation(ZEBStatementSink& sink, ZEBStatementStreams& streams);

bool ProbeInfoComplementaire(CPCSVStream& semicolon);
bool CheckInfoComplementaireHeader(DatedReader& reader, InfoComplementaireHeader& header);
bool ReadInfoComplementaireRecord(DatedReader& reader, DatedRecord& record);
UInt32 ZEBImportInfoComplementaire(ZEBStatementSink& sink, ZEBStatementStreams& streams, bool askBalance);

// Sets the ';' reader's separator to ';' for good.
bool ProbeTexteComptable(const CPFileSpec& file, CPCSVStream& semicolon);
bool CheckTexteComptableHeader(DatedReader& reader);
bool ReadTexteComptableRecord(DatedReader& reader, DatedRecord& record);
UInt32 ZEBImportTexteComptable(ZEBStatementSink& sink, ZEBStatementStreams& streams);

// What the converters of the ';' formats without a balance do after their records: ask
// for the balance when the settings say so, the module is not in card mode and the
// import asks for it.
void ZEBAskBalanceAfterImport(ZEBStatementSink& sink, bool askBalance);
