// CodeEnregistrement (probe 9): a ';'-separated export of twenty columns a line, each
// line led by its record code: 7 an account balance, 4 an operation, 5 more of the
// operation's label; "Fin du Relevé" ends the statement. The header check scans the
// whole file and keeps the latest balance.
#pragma once

#include "core/CPDate.h"
#include "statements/ZEBStatementReader.h"
#include "statements/ZEBStatementSink.h"

struct CodeEnregistrementHeader {
    Str255 accountId = {};
    double balance = 0;
    CPDate balanceDate = 0;
    OSType currency = 0;
};

struct CodeEnregistrementRecord {
    CPDate date = 0;
    Str255 label = {};
    double amount = 0;
    OSType currency = 0;
    Str255 number = {};   // at most 7 characters
};

struct CodeEnregistrementReader {
    // Sets the separator of a ';' reader to ';'.
    explicit CodeEnregistrementReader(CPFormattedStream& s);
    CPFormattedStream& stream;
    CodeEnregistrementHeader header;
};

bool ProbeCodeEnregistrement(const CPFileSpec& file, CPCSVStream& semicolon);
// A line of more than twenty columns throws "Problème d'importation !".
bool CheckCodeEnregistrementHeader(CodeEnregistrementReader& reader, CodeEnregistrementHeader& header);
bool ReadCodeEnregistrementRecord(CodeEnregistrementReader& reader, CodeEnregistrementRecord& record);
UInt32 ZEBImportCodeEnregistrement(ZEBStatementSink& sink, ZEBStatementStreams& streams);
