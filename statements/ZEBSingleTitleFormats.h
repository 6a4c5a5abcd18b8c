// Three layouts whose header is one line of column titles: DateOpLabel (probe 6,
// ';'-separated, English titles, a balance column), DebitCreditEUR (probe 35,
// ';'-separated, debit and credit columns, Windows Latin-1 titles) and
// CategorieOperation (probe 36, tab-separated, the last probe). None names its account.
#pragma once

#include <memory>

#include "core/CPDate.h"
#include "statements/ZEBStatementReader.h"
#include "statements/ZEBStatementSink.h"

struct DateOpLabelRecord {
    CPDate date = 0;
    Str255 label = {};
    double amount = 0;
    bool balanceGiven = false;   // the balance column converted
    double balance = 0;
};

struct SingleTitleRecord {
    CPDate date = 0;
    Str255 label = {};
    double amount = 0;
};

struct DateOpLabelReader {
    explicit DateOpLabelReader(CPFormattedStream& s) : stream(s) {}
    CPFormattedStream& stream;
};

struct DebitCreditEURReader {
    // Sets the separator of a ';' reader to ';'.
    explicit DebitCreditEURReader(CPFormattedStream& s);
    CPFormattedStream& stream;
};

// Reads through its own tab reader over the stream it is given.
struct CategorieOperationReader {
    explicit CategorieOperationReader(CPFormattedStream& s);
    std::unique_ptr<CPTabCrStream> tab;
};

bool ProbeDateOpLabel(CPCSVStream& semicolon);
bool CheckDateOpLabelHeader(DateOpLabelReader& reader);
bool ReadDateOpLabelRecord(DateOpLabelReader& reader, DateOpLabelRecord& record);
UInt32 ZEBImportDateOpLabel(ZEBStatementSink& sink, ZEBStatementStreams& streams);

bool ProbeDebitCreditEUR(CPCSVStream& semicolon);
bool CheckDebitCreditEURHeader(DebitCreditEURReader& reader);
bool ReadDebitCreditEURRecord(DebitCreditEURReader& reader, SingleTitleRecord& record);
UInt32 ZEBImportDebitCreditEUR(ZEBStatementSink& sink, ZEBStatementStreams& streams);

bool ProbeCategorieOperation(CPFormattedStream& tab);
bool CheckCategorieOperationHeader(CategorieOperationReader& reader);
bool ReadCategorieOperationRecord(CategorieOperationReader& reader, SingleTitleRecord& record);
UInt32 ZEBImportCategorieOperation(ZEBStatementSink& sink, ZEBStatementStreams& streams);
