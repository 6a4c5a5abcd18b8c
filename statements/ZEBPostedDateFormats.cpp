#include "statements/ZEBPostedDateFormats.h"

#include <algorithm>
#include <cstring>

#include "core/text/CPCharacterSet.h"
#include "core/text/CPNumberText.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementImport.h"

namespace {

bool Exact(ConstStr255Param field, const char* literal) { return CPEqualStrings(field, PString(literal), true); }

void Copy(ConstStr255Param from, StringPtr to, UInt8 most = 255)
{
    to[0] = std::min<UInt8>(from[0], most);
    std::memcpy(to + 1, from + 1, to[0]);
}

// Commas (thousands marks) made blanks, points made commas; 0 when the text is no number.
double PostedAmount(StringPtr text)
{
    for (int i = 1; i <= text[0]; ++i) {
        if (text[i] == ',')
            text[i] = ' ';
        else if (text[i] == '.')
            text[i] = ',';
    }
    ZEBTrimBlanks(text);
    double value = 0;
    if (!CPStringToNumber(text, value))
        value = 0;
    return value;
}

// The effective date; 0 when the text is no date.
CPDate PostedDate(StringPtr text)
{
    ZEBTrimBlanks(text);
    CPDate date = 0;
    if (!CPStringToDate(text, date))
        date = 0;
    return date;
}

void Fill(PostedDateRecord& record, StringPtr date, StringPtr amount, ConstStr255Param number, StringPtr label)
{
    record.date = PostedDate(date);
    record.amount = PostedAmount(amount);
    Copy(number, record.number, 7);
    ZEBTrimBlanks(label);
    Copy(label, record.label);
}

template <class Read>
UInt32 ImportPosted(ZEBStatementSink& sink, bool askBalance, Read read)
{
    ZEBStatementConverter converter(sink, true);
    PostedDateRecord record;
    if (converter.IsCardMode()) {
        converter.PurgeInCardMode();
        while (read(record))
            converter.AddRecord(record.date, record.label, record.amount, nullptr);
    } else {
        while (read(record))
            converter.AddRecord(record.date, record.label, record.amount, record.number);
    }
    converter.Finish();
    converter.Balance(false, 0, askBalance);
    return converter.CountWritten();
}

// --- UTF-16 fields: the tab reader meets a tab and a CR as their low bytes -------------------

bool SkipByte(CPFormattedStream& stream)
{
    if (stream.GetPosition() >= stream.GetLength())
        return false;
    stream.SetPosition(SInt32(stream.GetPosition() + 1), kCPFromStart);
    return true;
}

// A field in Mac Roman, trimmed; before every field but a line's first, the tab's high
// byte is passed.
bool ReadUTF16Field(CPFormattedStream& stream, bool firstOfLine, StringPtr field, bool& end)
{
    if (!firstOfLine && !SkipByte(stream))
        return false;
    if (!ZEBReadStatementField(stream, field, end))
        return false;
    CPUTF16ToMacText(field);
    ZEBTrimBlanks(field);
    return true;
}

// After the CR of a line: its high byte, the LF (an empty field ending its line) and its
// high byte.
bool EndUTF16Line(CPFormattedStream& stream)
{
    Str255 field;
    bool end = false;
    if (!SkipByte(stream) || !ZEBReadStatementField(stream, field, end) || !end || field[0] != 0)
        return false;
    return SkipByte(stream);
}

} // namespace

// --- DatePosted -------------------------------------------------------------------------------

bool CheckDatePostedHeader(DatedReader& reader)
{
    CPFormattedStream& stream = reader.stream;
    stream.SetPosition(0, kCPFromStart);
    static const char* const kNames[] = {"Account#", "Date-Posted", "Effective-Date", "Amount", nullptr,
                                         "Cheque#",  "Description"};
    Str255 field;
    for (const char* name : kNames)
        if (!ZEBReadInnerField(stream, field) || (name && !Exact(field, name)))
            return false;
    return ZEBReadLastField(stream, field);
}

bool ReadDatePostedRecord(DatedReader& reader, PostedDateRecord& record)
{
    record = PostedDateRecord();
    Str255 fields[6];
    for (int i = 0; i < 5; ++i)
        if (!ZEBReadInnerField(reader.stream, fields[i]))
            return false;
    if (!ZEBReadLastField(reader.stream, fields[5]))
        return false;
    Fill(record, fields[2], fields[3], fields[4], fields[5]);
    return true;
}

bool ProbeDatePosted(CPFormattedStream& tab)
{
    return ZEBProbeWith<DatedReader>(tab, [](DatedReader& reader) { return CheckDatePostedHeader(reader); });
}

UInt32 ZEBImportDatePosted(ZEBStatementSink& sink, ZEBStatementStreams& streams, bool askBalance)
{
    DatedReader reader(streams.tab);
    if (!CheckDatePostedHeader(reader))
        return 0;
    return ImportPosted(sink, askBalance, [&](PostedDateRecord& record) { return ReadDatePostedRecord(reader, record); });
}

// --- TransactionDate --------------------------------------------------------------------------

bool CheckTransactionDateHeader(DatedReader& reader)
{
    CPFormattedStream& stream = reader.stream;
    stream.SetPosition(0, kCPFromStart);
    static const char* const kNames[] = {"Transaction Date", "Effective Date", "Amount", "Cheque #", "Description"};
    // No byte order mark: the file begins with its first name.
    unsigned char mark[2] = {0, 0};
    if (stream.GetLength() >= 2) {
        UInt32 count = 2;
        stream.Read(mark, count);
        stream.SetPosition(0, kCPFromStart);
        if (count == 2 && mark[0] == 0xFF && mark[1] == 0xFE)
            return false;
    }
    Str255 field;
    bool end = false;
    if (!ReadUTF16Field(stream, true, field, end) || end || !CPStringBeginsWith(field, PString("Account Number"), true))
        return false;
    for (const char* name : kNames)
        if (!ReadUTF16Field(stream, false, field, end) || end || !Exact(field, name))
            return false;
    if (!ReadUTF16Field(stream, false, field, end) || !end)
        return false;
    return EndUTF16Line(stream);
}

bool ReadTransactionDateRecord(DatedReader& reader, PostedDateRecord& record)
{
    record = PostedDateRecord();
    CPFormattedStream& stream = reader.stream;
    Str255 fields[7];
    bool end = false;
    for (int i = 0; i < 6; ++i)
        if (!ReadUTF16Field(stream, i == 0, fields[i], end) || end)
            return false;
    if (!ReadUTF16Field(stream, false, fields[6], end) || !end || !EndUTF16Line(stream))
        return false;
    Fill(record, fields[2], fields[3], fields[4], fields[5]);
    return true;
}

bool ProbeTransactionDate(CPFormattedStream& tab)
{
    return ZEBProbeWith<DatedReader>(tab, [](DatedReader& reader) { return CheckTransactionDateHeader(reader); });
}

UInt32 ZEBImportTransactionDate(ZEBStatementSink& sink, ZEBStatementStreams& streams, bool askBalance)
{
    DatedReader reader(streams.tab);
    if (!CheckTransactionDateHeader(reader))
        return 0;
    return ImportPosted(sink, askBalance,
                        [&](PostedDateRecord& record) { return ReadTransactionDateRecord(reader, record); });
}

// --- DatePosted2 ------------------------------------------------------------------------------

void SplitDatePosted2Line(bool header, ConstStr255Param line, Str255 (&columns)[6])
{
    // First characters of columns 1 to 6, and one past the last of the line's end.
    const int headerStarts[] = {1, 15, 27, 44, 58, 69};
    const int recordStarts[] = {1, 15, 27, 40, 58, 69};
    const int* starts = header ? headerStarts : recordStarts;
    for (int c = 0; c < 6; ++c) {
        const int from = starts[c];
        const int to = c < 5 ? starts[c + 1] - 1 : line[0];
        columns[c][0] = 0;
        for (int i = from; i <= to && i <= line[0]; ++i)
            columns[c][++columns[c][0]] = line[i];
        ZEBTrimBlanks(columns[c]);
    }
}

bool CheckDatePosted2Header(DatedReader& reader)
{
    CPFormattedStream& stream = reader.stream;
    stream.SetPosition(0, kCPFromStart);
    Str255 line;
    bool end = false;
    if (!ZEBReadStatementField(stream, line, end) || !end || line[0] == 0)
        return false;
    Str255 columns[6];
    SplitDatePosted2Line(true, line, columns);
    static const char* const kNames[] = {"Account#", "Date-Posted", "Effective-Date", "Amount", "Cheque#",
                                         "Description"};
    for (int c = 0; c < 6; ++c)
        if (!Exact(columns[c], kNames[c]))
            return false;
    return true;
}

bool ReadDatePosted2Record(DatedReader& reader, PostedDateRecord& record)
{
    record = PostedDateRecord();
    Str255 line;
    bool end = false;
    if (!ZEBReadStatementField(reader.stream, line, end) || !end || line[0] == 0)
        return false;
    Str255 columns[6];
    SplitDatePosted2Line(false, line, columns);
    Fill(record, columns[2], columns[3], columns[4], columns[5]);
    return true;
}

bool ProbeDatePosted2(CPFormattedStream& tab)
{
    return ZEBProbeWith<DatedReader>(tab, [](DatedReader& reader) { return CheckDatePosted2Header(reader); });
}

UInt32 ZEBImportDatePosted2(ZEBStatementSink& sink, ZEBStatementStreams& streams, bool askBalance)
{
    DatedReader reader(streams.tab);
    if (!CheckDatePosted2Header(reader))
        return 0;
    return ImportPosted(sink, askBalance,
                        [&](PostedDateRecord& record) { return ReadDatePosted2Record(reader, record); });
}
