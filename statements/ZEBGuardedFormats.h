// Two exports read with quoting off: HSBCPremier (probe 31, ',', dates month first) and
// HSBC2XLS (probe 34, ';', debit and credit columns). Their guards set the ';' reader's
// separator and turn quoting off for their life, and put both back when destroyed.
#pragma once

#include "core/CPDate.h"
#include "statements/ZEBStatementReader.h"
#include "statements/ZEBStatementSink.h"

class ZEBSeparatorGuard {
public:
    ZEBSeparatorGuard(CPCSVStream& stream, unsigned char separator);
    virtual ~ZEBSeparatorGuard();
    ZEBSeparatorGuard(const ZEBSeparatorGuard&) = delete;
    ZEBSeparatorGuard& operator=(const ZEBSeparatorGuard&) = delete;

    CPCSVStream& stream;

private:
    unsigned char mSeparator;
    bool mQuoted;
};

class ZEBHSBCPremierStream : public ZEBSeparatorGuard {
public:
    explicit ZEBHSBCPremierStream(CPCSVStream& s) : ZEBSeparatorGuard(s, ',') {}
};

class ZEBHSBC2XLSStream : public ZEBSeparatorGuard {
public:
    explicit ZEBHSBC2XLSStream(CPCSVStream& s) : ZEBSeparatorGuard(s, ';') {}
};

struct GuardedRecord {
    CPDate date = 0;
    Str255 label = {};
    double amount = 0;
};

bool ProbeHSBCPremier(CPCSVStream& semicolon);
bool CheckHSBCPremierHeader(ZEBHSBCPremierStream& guard);
bool ReadHSBCPremierRecord(ZEBHSBCPremierStream& guard, GuardedRecord& record);
UInt32 ZEBImportHSBCPremier(ZEBStatementSink& sink, ZEBStatementStreams& streams);

bool ProbeHSBC2XLS(CPCSVStream& semicolon);
bool CheckHSBC2XLSHeader(ZEBHSBC2XLSStream& guard);
bool ReadHSBC2XLSRecord(ZEBHSBC2XLSStream& guard, GuardedRecord& record);
UInt32 ZEBImportHSBC2XLS(ZEBStatementSink& sink, ZEBStatementStreams& streams);
