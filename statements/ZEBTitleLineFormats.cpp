#include "statements/ZEBTitleLineFormats.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/text/CPNumberText.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementImport.h"

namespace {

bool Loose(ConstStr255Param field, const char* literal) { return CPEqualStrings(field, PString(literal), false); }

bool Exact(ConstStr255Param field, const char* literal) { return CPEqualStrings(field, PString(literal), true); }

bool BeginsExactly(ConstStr255Param field, const char* literal)
{
    return CPStringBeginsWith(field, PString(literal), true);
}

// Characters from to to (1-based, within the text) as a text.
void Part(ConstStr255Param text, int from, int to, StringPtr out)
{
    out[0] = 0;
    for (int i = std::max(from, 1); i <= to && i <= text[0]; ++i)
        out[++out[0]] = text[i];
}

bool Contains(ConstStr255Param text, unsigned char byte)
{
    return std::memchr(text + 1, byte, text[0]) != nullptr;
}

void Remove(StringPtr text, unsigned char byte)
{
    UInt8 kept = 0;
    for (int i = 1; i <= text[0]; ++i)
        if (text[i] != byte)
            text[++kept] = text[i];
    text[0] = kept;
}

void PointsToCommas(StringPtr text)
{
    for (int i = 1; i <= text[0]; ++i)
        if (text[i] == '.')
            text[i] = ',';
}

constexpr unsigned char kPound = 0xA3, kEuro = 0xDB;   // Mac Roman

// A debit, credit or balance text: its sign removed (the first of £, $, € it holds),
// points made commas, trimmed, converted (throws when it does not convert).
double AccountBalanceAmount(StringPtr text, OSType* currency)
{
    if (Contains(text, kPound)) {
        Remove(text, kPound);
        if (currency)
            *currency = 'GBP ';
    } else if (Contains(text, '$')) {
        Remove(text, '$');
        if (currency)
            *currency = 'USD ';
    } else if (Contains(text, kEuro)) {
        Remove(text, kEuro);
        if (currency)
            *currency = 'EUR ';
    }
    PointsToCommas(text);
    ZEBTrimBlanks(text);
    return ZEBStatementAmount(text);
}

// A title line: its first field, trimmed, is the title; the rest is read to its end.
bool TitleLine(CPFormattedStream& stream, const char* title, StringPtr second = nullptr)
{
    Str255 field;
    if (!ZEBReadInnerField(stream, field))
        return false;
    if (second && !ZEBReadInnerField(stream, second))
        return false;
    ZEBSkipStatementLine(stream, false);
    ZEBTrimBlanks(field);
    return Loose(field, title);
}

// PeoplesBank's amounts: commas (thousands marks) out, points made commas; 0 when the
// text is no number.
double PeoplesBankAmount(StringPtr text)
{
    ZEBTrimBlanks(text);
    Remove(text, ',');
    PointsToCommas(text);
    double value = 0;
    if (!CPStringToNumber(text, value))
        value = 0;
    return value;
}

template <class Read>
UInt32 ImportWithLatestBalance(ZEBStatementSink& sink, ZEBStatementConverter& converter, Read read)
{
    ZEBLatestBalance balance;
    DatedRecord record;
    while (read(record)) {
        balance.Read(record.date);
        if (converter.AddRecord(record.date, record.label, record.amount, nullptr))
            balance.Written(record.date, record.balance);
    }
    converter.Finish();
    balance.Apply(sink);
    return converter.CountWritten();
}

} // namespace

// --- AccountBalance ---------------------------------------------------------------------------

bool CheckAccountBalanceHeader(DatedReader& reader, AccountBalanceHeader& header)
{
    CPFormattedStream& stream = reader.stream;
    stream.SetPosition(0, kCPFromStart);
    if (!TitleLine(stream, "Account name:", header.account) || !TitleLine(stream, "Account balance:") ||
        !TitleLine(stream, "Available balance:"))
        return false;
    static const char* const kColumns[] = {"Date", "Transactions", "Debits", "Credits"};
    Str255 field;
    for (const char* column : kColumns)
        if (!ZEBReadInnerField(stream, field) || !Loose(field, column))
            return false;
    if (!ZEBReadLastField(stream, field) || !Loose(field, "Balance"))
        return false;
    // A line of one field (empty, as a rule) before the records.
    bool end = false;
    return ZEBReadStatementField(stream, field, end) && end;
}

bool ReadAccountBalanceRecord(DatedReader& reader, DatedRecord& record)
{
    record = DatedRecord();
    CPFormattedStream& stream = reader.stream;
    Str255 fields[5];
    for (int i = 0; i < 4; ++i)
        if (!ZEBReadInnerField(stream, fields[i]))
            return false;
    if (!ZEBReadLastField(stream, fields[4]))
        return false;
    // Day, month abbreviation and year, one blank between them.
    const ConstStr255Param date = fields[0];
    int blanks[2] = {0, 0}, found = 0;
    for (int i = 1; i <= date[0] && found < 2; ++i)
        if (date[i] == ' ')
            blanks[found++] = i;
    if (found < 2)
        return false;
    Str255 day, month, year;
    Part(date, 1, blanks[0] - 1, day);
    Part(date, blanks[0] + 1, blanks[1] - 1, month);
    Part(date, blanks[1] + 1, date[0], year);
    static const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                          "jul", "aug", "sep", "oct", "nov", "dec"};
    SInt16 monthNumber = 0;
    for (size_t m = 0; m < std::size(kMonths) && monthNumber == 0; ++m)
        if (Loose(month, kMonths[m]))
            monthNumber = SInt16(m + 1);
    record.date = CPMakeDate(SInt16(CPStringToInt(day)), monthNumber, SInt16(CPStringToInt(year)));
    std::memcpy(record.label, fields[1], size_t(fields[1][0]) + 1);
    double debit = 0, credit = 0;
    if (fields[2][0])
        debit = AccountBalanceAmount(fields[2], &record.currency);
    if (fields[3][0])
        credit = AccountBalanceAmount(fields[3], &record.currency);
    record.amount = fields[3][0] ? credit : -debit;
    if (fields[4][0])
        record.balance = AccountBalanceAmount(fields[4], nullptr);
    return true;
}

bool ProbeAccountBalance(CPCSVStream& semicolon)
{
    semicolon.SetSeparator(',');
    return ZEBProbeWith<DatedReader>(semicolon, [](DatedReader& reader) {
        AccountBalanceHeader header;
        return CheckAccountBalanceHeader(reader, header);
    });
}

UInt32 ZEBImportAccountBalance(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    streams.csv.SetSeparator(',');
    DatedReader reader(streams.csv);
    AccountBalanceHeader header;
    if (!CheckAccountBalanceHeader(reader, header))
        return 0;
    ZEBStatementConverter converter(sink, false);   // main lines, whatever the card mode
    return ImportWithLatestBalance(sink, converter,
                                   [&](DatedRecord& record) { return ReadAccountBalanceRecord(reader, record); });
}

// --- PeoplesBank ------------------------------------------------------------------------------

bool CheckPeoplesBankHeader(DatedReader& reader)
{
    CPFormattedStream& stream = reader.stream;
    stream.SetPosition(0, kCPFromStart);
    Str255 field;
    bool end = false;
    if (!ZEBReadStatementField(stream, field, end) || !end)
        return false;
    ZEBTrimBlanks(field);
    if (!Exact(field, "Transaction Details of People's Bank Account"))
        return false;
    if (!ZEBReadStatementField(stream, field, end) || !BeginsExactly(field, "Account No"))
        return false;
    if (!ZEBReadStatementField(stream, field, end) || !end || !BeginsExactly(field, "Account Name"))
        return false;
    if (!ZEBReadStatementField(stream, field, end) || !end || !BeginsExactly(field, "Period"))
        return false;
    for (int i = 0; i < 2; ++i)
        if (!ZEBReadStatementField(stream, field, end) || !end)
            return false;
    // The column line (its names are not compared), ended before the stream is.
    if (!ZEBReadInnerField(stream, field))
        return false;
    ZEBSkipStatementLine(stream, false);
    return stream.GetPosition() < stream.GetLength();
}

bool ReadPeoplesBankRecord(DatedReader& reader, DatedRecord& record)
{
    record = DatedRecord();
    CPFormattedStream& stream = reader.stream;
    Str255 fields[7];
    bool end = false;
    // Empty lines are passed; a line of one other field (a total) ends the reading.
    for (;;) {
        if (!ZEBReadStatementField(stream, fields[0], end))
            return false;
        if (!end)
            break;
        if (fields[0][0] != 0)
            return false;
    }
    for (int i = 1; i < 6; ++i)
        if (!ZEBReadInnerField(stream, fields[i]))
            return false;
    if (!ZEBReadLastField(stream, fields[6]))
        return false;
    // Year first: characters 1-4, 6-7 and 9-10.
    ZEBTrimBlanks(fields[0]);
    Str255 year, month, day;
    Part(fields[0], 1, 4, year);
    Part(fields[0], 6, 7, month);
    Part(fields[0], 9, 10, day);
    record.date = CPMakeDate(SInt16(CPStringToInt(day)), SInt16(CPStringToInt(month)), SInt16(CPStringToInt(year)));
    ZEBTrimBlanks(fields[1]);
    const bool debit = Exact(fields[1], "D");
    record.amount = PeoplesBankAmount(fields[2]);
    if (debit)
        record.amount = -record.amount;
    record.balance = PeoplesBankAmount(fields[3]);
    ZEBTrimBlanks(fields[5]);
    std::memcpy(record.label, fields[5], size_t(fields[5][0]) + 1);
    return true;
}

bool ProbePeoplesBank(CPFormattedStream& tab)
{
    return ZEBProbeWith<DatedReader>(tab, [](DatedReader& reader) { return CheckPeoplesBankHeader(reader); });
}

UInt32 ZEBImportPeoplesBank(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    DatedReader reader(streams.tab);
    if (!CheckPeoplesBankHeader(reader))
        return 0;
    ZEBStatementConverter converter(sink, true);
    if (converter.IsCardMode()) {
        // Card lines, new ones only; no filter date and no balance.
        converter.PurgeInCardMode();
        DatedRecord record;
        while (ReadPeoplesBankRecord(reader, record))
            converter.AddRecord(record.date, record.label, record.amount, nullptr);
        converter.Finish();
        return converter.CountWritten();
    }
    return ImportWithLatestBalance(sink, converter,
                                   [&](DatedRecord& record) { return ReadPeoplesBankRecord(reader, record); });
}
