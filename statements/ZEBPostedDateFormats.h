// Three English exports of one family whose columns are the account, the posting date,
// the effective date, the amount, the cheque number and the description: DatePosted
// (probe 24, tab-separated), TransactionDate (probe 25, tab-separated text in UTF-16,
// low byte first, no byte order mark) and DatePosted2 (probe 26, fixed-width columns,
// other widths on the title line). The effective date is the line's date and the cheque
// number its number; no balance is read (it is asked for when the settings say so).
#pragma once

#include "statements/ZEBDatedFormats.h"

struct PostedDateRecord {
    CPDate date = 0;
    Str255 label = {};
    Str255 number = {};   // at most 7 characters
    double amount = 0;
};

bool ProbeDatePosted(CPFormattedStream& tab);
bool CheckDatePostedHeader(DatedReader& reader);
bool ReadDatePostedRecord(DatedReader& reader, PostedDateRecord& record);
UInt32 ZEBImportDatePosted(ZEBStatementSink& sink, ZEBStatementStreams& streams, bool askBalance);

bool ProbeTransactionDate(CPFormattedStream& tab);
bool CheckTransactionDateHeader(DatedReader& reader);
bool ReadTransactionDateRecord(DatedReader& reader, PostedDateRecord& record);
UInt32 ZEBImportTransactionDate(ZEBStatementSink& sink, ZEBStatementStreams& streams, bool askBalance);

// One fixed-width line cut into its six columns (the title line's widths or the
// records'), each trimmed.
void SplitDatePosted2Line(bool header, ConstStr255Param line, Str255 (&columns)[6]);
bool ProbeDatePosted2(CPFormattedStream& tab);
bool CheckDatePosted2Header(DatedReader& reader);
bool ReadDatePosted2Record(DatedReader& reader, PostedDateRecord& record);
UInt32 ZEBImportDatePosted2(ZEBStatementSink& sink, ZEBStatementStreams& streams, bool askBalance);
