// Two English exports that open with title lines before their column names and give the
// balance after every operation: AccountBalance (probe 16, ',', three title lines,
// dates such as "12 jan 2009", amounts with a currency sign) and PeoplesBank (probe 23,
// tab-separated, titled "Transaction Details of People's Bank Account", dates year
// first and a debit mark column). The bank balance is that of the latest-dated line
// written.
#pragma once

#include "statements/ZEBDatedFormats.h"

struct AccountBalanceHeader {
    Str255 account = {};
};

// Leaves ',' as the ';' reader's separator.
bool ProbeAccountBalance(CPCSVStream& semicolon);
bool CheckAccountBalanceHeader(DatedReader& reader, AccountBalanceHeader& header);
// The currency of a debit or credit written with £, $ or € goes into the record's
// currency ('GBP ', 'USD ', 'EUR '); an amount that does not convert throws
// "Montant incorrect !".
bool ReadAccountBalanceRecord(DatedReader& reader, DatedRecord& record);
UInt32 ZEBImportAccountBalance(ZEBStatementSink& sink, ZEBStatementStreams& streams);

bool ProbePeoplesBank(CPFormattedStream& tab);
bool CheckPeoplesBankHeader(DatedReader& reader);
// An amount or balance that is no number counts 0, a date that is no date gives 0; the
// line is kept.
bool ReadPeoplesBankRecord(DatedReader& reader, DatedRecord& record);
UInt32 ZEBImportPeoplesBank(ZEBStatementSink& sink, ZEBStatementStreams& streams);
