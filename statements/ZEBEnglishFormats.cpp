#include "statements/ZEBEnglishFormats.h"

#include <cstring>

#include "core/text/CPCharacterSet.h"
#include "core/text/CPNumberText.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementImport.h"

namespace {

bool BeginsWith(ConstStr255Param field, const char* literal)
{
    return CPStringBeginsWith(field, PString(literal), true);
}

bool IsBalanceLine(ConstStr255Param first)
{
    return BeginsWith(first, "Account balance") || BeginsWith(first, "Kontostand");
}

// Every line up to the end of the stream; false at its end.
bool SkipLine(CPFormattedStream& stream)
{
    Str255 field;
    bool end = false;
    do {
        if (!ZEBReadStatementField(stream, field, end))
            return false;
    } while (!end);
    return true;
}

void RemoveByte(StringPtr text, unsigned char byte)
{
    UInt8 kept = 0;
    for (int i = 1; i <= text[0]; ++i)
        if (text[i] != byte)
            text[++kept] = text[i];
    text[0] = kept;
}

double PointAmount(StringPtr text)
{
    for (int i = 1; i <= text[0]; ++i)
        if (text[i] == '.')
            text[i] = ',';
    return ZEBStatementAmount(text);
}

} // namespace

void CleanCustomerNumberAmount(StringPtr text)
{
    if (text[0] > 3) {
        const unsigned char mark = text[text[0] - 2];
        if (mark == ',') {
            RemoveByte(text, '.');
        } else if (mark == '.') {
            RemoveByte(text, ',');
            for (int i = 1; i <= text[0]; ++i)
                if (text[i] == '.')
                    text[i] = ',';
        }
    }
    ZEBTrimBlanks(text);
}

// --- CustomerNumber -------------------------------------------------------------------------

bool CheckCustomerNumberHeader(DatedReader& reader, CustomerNumberHeader& header)
{
    CPFormattedStream& stream = reader.stream;
    stream.SetPosition(0, kCPFromStart);
    Str255 field;
    bool end = false;
    if (!ZEBReadInnerField(stream, header.account) || !ZEBReadInnerField(stream, field) || !ZEBReadInnerField(stream, field))
        return false;
    if (!ZEBReadStatementField(stream, field, end) ||
        !(BeginsWith(field, "Customer number:") || BeginsWith(field, "Kundennummer:")))
        return false;
    ZEBSkipStatementLine(stream, end);
    if (stream.GetPosition() >= stream.GetLength())
        return false;
    for (int line = 2; line <= 5; ++line)
        if (!SkipLine(stream))
            return false;
    const SInt32 records = SInt32(stream.GetPosition());
    for (;;) {
        if (!ZEBReadInnerField(stream, field))
            return false;
        if (!IsBalanceLine(field)) {
            ZEBSkipStatementLine(stream, false);
            continue;
        }
        Str255 fields[5];
        for (int i = 1; i < 5; ++i)
            if (!ZEBReadInnerField(stream, fields[i]))
                return false;
        CleanCustomerNumberAmount(fields[4]);
        header.balance = ZEBStatementAmount(fields[4]);
        if (!ZEBReadStatementField(stream, field, end) || !end || stream.GetPosition() < stream.GetLength())
            return false;
        break;
    }
    stream.SetPosition(records, kCPFromStart);
    return true;
}

bool ReadCustomerNumberRecord(DatedReader& reader, DatedRecord& record)
{
    record = DatedRecord();
    CPFormattedStream& stream = reader.stream;
    Str255 fields[6];
    if (!ZEBReadInnerField(stream, fields[0]) || IsBalanceLine(fields[0]))
        return false;
    for (int i = 1; i < 5; ++i)
        if (!ZEBReadInnerField(stream, fields[i]))
            return false;
    bool end = false;
    if (!ZEBReadStatementField(stream, fields[5], end) || !end)
        return false;
    if (fields[2][0] >= 2) {
        record.label[0] = UInt8(fields[2][0] - 2);
        std::memcpy(record.label + 1, fields[2] + 2, record.label[0]);
    }
    CPNormalizeDateText(fields[0]);
    ZEBTrimBlanks(fields[0]);
    record.date = ZEBStatementDate(fields[0]);
    StringPtr amount = fields[3][0] ? fields[3] : fields[4][0] ? fields[4] : nullptr;
    if (amount) {
        CleanCustomerNumberAmount(amount);
        record.amount = ZEBStatementAmount(amount);
    }
    return true;
}

bool ProbeCustomerNumber(CPCSVStream& semicolon)
{
    semicolon.SetSeparator(';');
    return ZEBProbeWith<DatedReader>(semicolon, [](DatedReader& reader) {
        CustomerNumberHeader header;
        return CheckCustomerNumberHeader(reader, header);
    });
}

UInt32 ZEBImportCustomerNumber(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    streams.csv.SetSeparator(';');
    DatedReader reader(streams.csv);
    CustomerNumberHeader header;
    if (!CheckCustomerNumberHeader(reader, header))
        return 0;
    ZEBStatementConverter converter(sink, false);
    DatedRecord record;
    while (ReadCustomerNumberRecord(reader, record))
        converter.AddRecord(record.date, record.label, record.amount, nullptr);
    converter.Finish();
    sink.SetBankBalance(sink.GetInternetPrefs().importDate, header.balance);
    return converter.CountWritten();
}

// --- CommaSeparated -------------------------------------------------------------------------

bool CheckCommaSeparatedHeader(DatedReader& reader)
{
    reader.stream.SetPosition(0, kCPFromStart);
    Str255 field;
    bool end = false;
    return ZEBReadStatementField(reader.stream, field, end) && end && field[0] == 0;
}

bool ReadCommaSeparatedRecord(DatedReader& reader, CommaSeparatedRecord& record)
{
    record = CommaSeparatedRecord();
    CPFormattedStream& stream = reader.stream;
    Str255 fields[14];
    bool end = false;
    if (!ZEBReadStatementField(stream, fields[0], end) || !end || stream.GetPosition() >= stream.GetLength())
        return false;
    if (!ZEBReadStatementLine(stream, fields, 14))
        return false;
    std::memcpy(record.first, fields[0], size_t(fields[0][0]) + 1);
    std::memcpy(record.second, fields[1], size_t(fields[1][0]) + 1);
    // year/month/day
    const ConstStr255Param date = fields[3];
    int slashes[2] = {0, 0}, found = 0;
    for (int i = 1; i <= date[0] && found < 2; ++i)
        if (date[i] == '/')
            slashes[found++] = i;
    if (found < 2)
        return false;
    auto part = [&](int from, int to) {
        Str255 text;
        text[0] = 0;
        for (int i = from; i <= to; ++i)
            text[++text[0]] = date[i];
        return SInt16(CPStringToInt(text));
    };
    record.date = CPMakeDate(part(slashes[1] + 1, date[0]), part(slashes[0] + 1, slashes[1] - 1), part(1, slashes[0] - 1));
    record.count = CPStringToInt(fields[4]);
    UInt8 kept = 0;
    for (int i = 1; i <= fields[5][0]; ++i)
        if (!(fields[5][i] == ' ' && kept > 0 && fields[5][kept] == ' '))
            fields[5][++kept] = fields[5][i];
    fields[5][0] = kept;
    CPWinToMacText(fields[5]);
    std::memcpy(record.label, fields[5], size_t(fields[5][0]) + 1);
    record.amount = PointAmount(fields[7]);
    record.balance = PointAmount(fields[13]);
    return true;
}

bool ProbeCommaSeparated(CPCSVStream& semicolon)
{
    semicolon.SetSeparator(',');
    return ZEBProbeWith<DatedReader>(semicolon, [](DatedReader& reader) {
        if (!CheckCommaSeparatedHeader(reader))
            return false;
        CommaSeparatedRecord record, previous;
        bool any = false;
        while (ReadCommaSeparatedRecord(reader, record)) {
            if (record.count < 1)
                return false;
            if (any && ((previous.first[0] && !CPEqualStrings(record.first, previous.first, false)) ||
                        (previous.second[0] && !CPEqualStrings(record.second, previous.second, false))))
                return false;
            previous = record;
            any = true;
        }
        return true;
    });
}

UInt32 ZEBImportCommaSeparated(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    streams.csv.SetSeparator(',');
    DatedReader reader(streams.csv);
    if (!CheckCommaSeparatedHeader(reader))
        return 0;
    ZEBStatementConverter converter(sink, false);
    return ZEBConvertWithLatestBalance<CommaSeparatedRecord>(
        sink, converter, [&](CommaSeparatedRecord& record) { return ReadCommaSeparatedRecord(reader, record); });
}
