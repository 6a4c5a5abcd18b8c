#include "statements/ZEBGuardedFormats.h"

#include <cstring>

#include "core/text/CPCharacterSet.h"
#include "core/text/CPNumberText.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementImport.h"

namespace {

void Copy(ConstStr255Param from, StringPtr to) { std::memcpy(to, from, size_t(from[0]) + 1); }

void RemoveByte(StringPtr text, unsigned char byte)
{
    UInt8 kept = 0;
    for (int i = 1; i <= text[0]; ++i)
        if (text[i] != byte)
            text[++kept] = text[i];
    text[0] = kept;
}

bool ConvertedEquals(StringPtr field, const char* literal)
{
    CPWinToMacText(field);
    return CPEqualStrings(field, PString(literal), true);
}

SInt16 Part(ConstStr255Param text, int from, int count)
{
    Str255 part;
    part[0] = 0;
    for (int i = from; i < from + count && i <= text[0]; ++i)
        part[++part[0]] = text[i];
    return SInt16(CPStringToInt(part));
}

double HSBC2XLSAmount(StringPtr text)
{
    if (text[0] == 0)
        return 0;
    RemoveByte(text, ',');
    RemoveByte(text, '$');
    for (int i = 1; i <= text[0]; ++i)
        if (text[i] == '.')
            text[i] = ',';
    ZEBTrimBlanks(text);
    return ZEBStatementAmount(text);
}

template <class Guard, class Check>
bool ProbeGuarded(CPCSVStream& semicolon, Check check)
{
    bool accepted = false;
    try {
        semicolon.SetPosition(0, kCPFromStart);
        {
            Guard guard(semicolon);
            accepted = check(guard);
        }
        semicolon.SetPosition(0, kCPFromStart);
    } catch (...) {
        accepted = false;
    }
    return accepted;
}

template <class Guard, class Check, class Read>
UInt32 ImportGuarded(ZEBStatementSink& sink, ZEBStatementStreams& streams, Check check, Read read)
{
    Guard guard(streams.csv);
    if (!check(guard))
        return 0;
    ZEBStatementConverter converter(sink, false);
    GuardedRecord record;
    while (read(guard, record))
        converter.AddRecord(record.date, record.label, record.amount, nullptr);
    converter.Finish();
    return converter.CountWritten();
}

} // namespace

ZEBSeparatorGuard::ZEBSeparatorGuard(CPCSVStream& s, unsigned char separator) : stream(s)
{
    mSeparator = stream.SetSeparator(separator);
    mQuoted = stream.SetQuoted(false);
}

ZEBSeparatorGuard::~ZEBSeparatorGuard()
{
    stream.SetSeparator(mSeparator);
    stream.SetQuoted(mQuoted);
}

// --- HSBCPremier ----------------------------------------------------------------------------

bool CheckHSBCPremierHeader(ZEBHSBCPremierStream& guard)
{
    CPFormattedStream& stream = guard.stream;
    stream.SetPosition(0, kCPFromStart);
    Str255 field;
    bool end = false;
    if (!ZEBReadStatementField(stream, field, end))
        return false;
    ZEBSkipStatementLine(stream, end);
    if (!ConvertedEquals(field, "HSBC Bank - HSBC PREMIER - Transactions"))
        return false;
    if (!ZEBReadStatementField(stream, field, end))
        return false;
    ZEBSkipStatementLine(stream, end);
    static const char* const titles[] = {"Status",   "Date",   "Original Description", "Split Type", "Category",
                                         "Currency", "Amount", "User Description",     "Memo",       "Classification"};
    Str255 fields[10];
    if (!ZEBReadStatementLine(stream, fields, 10))
        return false;
    for (int i = 0; i < 10; ++i)
        if (!ConvertedEquals(fields[i], titles[i]))
            return false;
    return true;
}

bool ReadHSBCPremierRecord(ZEBHSBCPremierStream& guard, GuardedRecord& record)
{
    record = GuardedRecord();
    Str255 fields[10];
    if (!ZEBReadStatementLine(guard.stream, fields, 10))
        return false;
    record.date = CPMakeDate(Part(fields[1], 4, 2), Part(fields[1], 1, 2), Part(fields[1], 7, 4));
    Copy(fields[2], record.label);
    StringPtr amount = fields[6];
    RemoveByte(amount, '"');
    RemoveByte(amount, ',');
    for (int i = 1; i <= amount[0]; ++i)
        if (amount[i] == '.') {
            const unsigned char decimal = CPGetDecimalSeparator();
            amount[i] = decimal ? decimal : ',';
            break;
        }
    double value = 0;
    if (CPStringToNumber(amount, value))
        record.amount = value;
    return true;
}

bool ProbeHSBCPremier(CPCSVStream& semicolon)
{
    return ProbeGuarded<ZEBHSBCPremierStream>(semicolon, CheckHSBCPremierHeader);
}

UInt32 ZEBImportHSBCPremier(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    return ImportGuarded<ZEBHSBCPremierStream>(sink, streams, CheckHSBCPremierHeader, ReadHSBCPremierRecord);
}

// --- HSBC2XLS -------------------------------------------------------------------------------

bool CheckHSBC2XLSHeader(ZEBHSBC2XLSStream& guard)
{
    CPFormattedStream& stream = guard.stream;
    stream.SetPosition(0, kCPFromStart);
    Str255 field;
    bool end = false;
    if (!ZEBReadStatementField(stream, field, end))
        return false;
    ZEBSkipStatementLine(stream, end);
    return ConvertedEquals(field, "HSBC2XLS");
}

bool ReadHSBC2XLSRecord(ZEBHSBC2XLSStream& guard, GuardedRecord& record)
{
    record = GuardedRecord();
    Str255 fields[4];
    if (!ZEBReadStatementLine(guard.stream, fields, 4))
        return false;
    record.date = ZEBStatementDate(fields[0]);
    Copy(fields[1], record.label);
    const double debit = HSBC2XLSAmount(fields[2]);
    const double credit = HSBC2XLSAmount(fields[3]);
    record.amount = credit - debit;
    return true;
}

bool ProbeHSBC2XLS(CPCSVStream& semicolon) { return ProbeGuarded<ZEBHSBC2XLSStream>(semicolon, CheckHSBC2XLSHeader); }

UInt32 ZEBImportHSBC2XLS(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    return ImportGuarded<ZEBHSBC2XLSStream>(sink, streams, CheckHSBC2XLSHeader, ReadHSBC2XLSRecord);
}
