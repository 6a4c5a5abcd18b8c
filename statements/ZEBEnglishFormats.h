// Two exports unlike the French column files: CustomerNumber (probe 18, ';', English or
// German, a customer-number title line and a closing balance line that ends the file)
// and CommaSeparated (probe 27, ',', no titles, two lines an operation; its probe reads
// the whole file).
#pragma once

#include "core/CPDate.h"
#include "statements/ZEBDatedFormats.h"

struct CustomerNumberHeader {
    Str255 account = {};
    double balance = 0;
};

struct CommaSeparatedRecord {
    Str255 first = {};
    Str255 second = {};
    SInt32 count = 0;
    CPDate date = 0;
    Str255 label = {};
    double amount = 0;
    double balance = 0;
};

// 1.234,56 and 1,234.56 both as 1234,56, then trimmed.
void CleanCustomerNumberAmount(StringPtr text);

bool ProbeCustomerNumber(CPCSVStream& semicolon);
bool CheckCustomerNumberHeader(DatedReader& reader, CustomerNumberHeader& header);
bool ReadCustomerNumberRecord(DatedReader& reader, DatedRecord& record);
UInt32 ZEBImportCustomerNumber(ZEBStatementSink& sink, ZEBStatementStreams& streams);

// Leaves ',' as the ';' reader's separator.
bool ProbeCommaSeparated(CPCSVStream& semicolon);
bool CheckCommaSeparatedHeader(DatedReader& reader);
bool ReadCommaSeparatedRecord(DatedReader& reader, CommaSeparatedRecord& record);
UInt32 ZEBImportCommaSeparated(ZEBStatementSink& sink, ZEBStatementStreams& streams);
