// PaymentService (probe 29): the UTF-8, ','-separated transaction export of an online
// payment service, in a long layout (36 columns, a fee and a balance per payment) and a
// short one (date, name, type, currency, amount, receipt number).
#pragma once

#include "core/CPDate.h"
#include "statements/ZEBStatementReader.h"
#include "statements/ZEBStatementSink.h"

struct PaymentServiceRecord {
    CPDate date = 0;
    Str255 label = {};
    OSType currency = 0;
    double amount = 0;
    double fee = 0;
    double balance = 0;
};

constexpr SInt16 kPaymentServiceLong = 1;
constexpr SInt16 kPaymentServiceShort = 2;

struct PaymentServiceReader {
    // Sets the separator of the ';' reader to ','.
    explicit PaymentServiceReader(CPCSVStream& s);
    CPCSVStream& stream;
    SInt16 layout = 0;
};

// Only the digits, commas and minus signs; a last point before one or two final digits,
// with no comma in the text, is the decimal mark. Throws the amount error.
double PaymentServiceAmount(ConstStr255Param text);

bool ProbePaymentService(CPCSVStream& semicolon);
bool CheckPaymentServiceHeader(PaymentServiceReader& reader);
bool ReadPaymentServiceRecord(PaymentServiceReader& reader, PaymentServiceRecord& record);
UInt32 ZEBImportPaymentService(ZEBStatementSink& sink, ZEBStatementStreams& streams);
