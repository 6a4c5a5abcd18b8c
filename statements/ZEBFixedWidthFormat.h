// FixedWidth120 (probe 28): the 120-character fixed-width account statement of the French
// banks (records 01 opening balance, 04 operation, 05 complement, 07 closing balance),
// each followed by a CR, read straight from the file stream.
#pragma once

#include "core/CPDate.h"
#include "core/files/CPFileSpec.h"
#include "statements/ZEBStatementReader.h"
#include "statements/ZEBStatementSink.h"

constexpr UInt32 kFixedWidthRecordSize = 121;   // 120 bytes and the CR

struct FixedWidth120Record {
    SInt32 code = 0;
    Str255 bank = {};
    Str255 branch = {};
    Str255 account = {};
    CPDate date = 0;
    Str255 label = {};
    double amount = 0;
    OSType currency = 0;
    Str255 number = {};
    double balance = 0;
};

struct FixedWidth120Header {
    Str255 account = {};
};

// The amount of positions 91 to 104: its last character carries the last digit and the
// sign; divided by the record's decimals.
double FixedWidth120Amount(ConstStr255Param text, SInt32 decimals);

bool ProbeFixedWidth120(const CPFileSpec& file, CPStream& stream);
bool CheckFixedWidth120Header(CPStream& stream, FixedWidth120Header& header);
// One operation with its complements; in probe mode the first opening balance. A file
// cut inside a record throws eofErr.
bool ReadFixedWidth120Record(CPStream& stream, FixedWidth120Record& record, bool probeMode);
UInt32 ZEBImportFixedWidth120(ZEBStatementSink& sink, ZEBStatementStreams& streams);
