// Two French layouts that open with header lines giving the account and the statement
// balance, then a line of column titles and one line per operation:
// NatureOperationCSV (probe 1, ';'-separated, a ".csv" name, titles in Windows Latin-1 or
// Mac Roman) and AncienSolde (probe 15, whole lines cut at ';' by the reader).
#pragma once

#include "core/CPDate.h"
#include "core/CPTypes.h"
#include "statements/ZEBStatementReader.h"
#include "statements/ZEBStatementSink.h"

struct NatureOperationCSVHeader {
    Str255 firstText = {};
    Str255 accountId = {};
    Str255 secondText = {};
    double balance = 0;
    CPDate balanceDate = 0;
    OSType currency = 0;
};

struct NatureOperationCSVRecord {
    CPDate date = 0;
    Str255 label = {};
    double amount = 0;
    OSType currency = 0;
};

struct NatureOperationCSVReader {
    explicit NatureOperationCSVReader(CPFormattedStream& s) : stream(s) {}
    CPFormattedStream& stream;
    NatureOperationCSVHeader header;
};

struct AncienSoldeHeader {
    Str255 accountId = {};   // at most 127 characters
    double balance = 0;
};

struct AncienSoldeRecord {
    CPDate date = 0;
    Str255 label = {};       // at most 127 characters
    double amount = 0;
    OSType currency = 0;
};

struct AncienSoldeReader {
    explicit AncienSoldeReader(CPFormattedStream& s) : stream(s) {}
    CPFormattedStream& stream;
    AncienSoldeHeader header;
};

bool ProbeNatureOperationCSV(const CPFileSpec& file, CPFormattedStream& semicolon);
bool CheckNatureOperationCSVHeader(NatureOperationCSVReader& reader, NatureOperationCSVHeader& header);
bool ReadNatureOperationCSVRecord(NatureOperationCSVReader& reader, NatureOperationCSVRecord& record);
UInt32 ZEBImportNatureOperationCSV(ZEBStatementSink& sink, ZEBStatementStreams& streams);

bool ProbeAncienSolde(CPFormattedStream& tab);
bool CheckAncienSoldeHeader(AncienSoldeReader& reader, AncienSoldeHeader& header);
bool ReadAncienSoldeRecord(AncienSoldeReader& reader, AncienSoldeRecord& record);
UInt32 ZEBImportAncienSolde(ZEBStatementSink& sink, ZEBStatementStreams& streams);
