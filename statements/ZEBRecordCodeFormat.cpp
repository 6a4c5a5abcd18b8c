#include "statements/ZEBRecordCodeFormat.h"

#include <algorithm>
#include <cstring>

#include "core/CPException.h"
#include "core/CPFinance.h"
#include "core/files/CPFileOperations.h"
#include "core/text/CPCharacterSet.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementImport.h"

namespace {

constexpr int kColumns = 20;
constexpr SInt16 kFrameworkErrors = 258;
constexpr SInt16 kImportProblem = 18;

void Converted(ConstStr255Param from, StringPtr to)
{
    std::memcpy(to, from, size_t(from[0]) + 1);
    CPWinToMacText(to);
}

bool IsStatementEnd(ConstStr255Param column)
{
    if (column[0] == 0 || (column[1] != 'F' && column[1] != 'f'))   // record codes are digits
        return false;
    Str255 text;
    Converted(column, text);
    return CPEqualStrings(text, PString::FromUTF8("Fin du Relevé"), false);
}

// Columns 2 to 20 of a line whose first column did not end it: false when the line ends
// early; with strict, more columns throw.
bool ReadColumns(CPFormattedStream& stream, Str255* columns, bool strict)
{
    bool end = false;
    for (int i = 1; i < kColumns; ++i) {
        if (!ZEBReadStatementField(stream, columns[i], end))
            return false;
        if (i < kColumns - 1 && end)
            return false;
    }
    if (!end) {
        if (strict)
            throw CPException::FromList(kFrameworkErrors, kImportProblem);
        ZEBSkipStatementLine(stream, end);
        return false;
    }
    return true;
}

CPDate ConvertedDate(ConstStr255Param column)
{
    Str255 text;
    Converted(column, text);
    return ZEBStatementDate(text);
}

double ConvertedAmount(ConstStr255Param column)
{
    Str255 text;
    Converted(column, text);
    return ZEBStatementAmount(text);
}

OSType ConvertedCurrency(ConstStr255Param column)
{
    Str255 text;
    Converted(column, text);
    return ZEBCurrencyCode(text);
}

} // namespace

CodeEnregistrementReader::CodeEnregistrementReader(CPFormattedStream& s) : stream(s)
{
    if (auto* semicolon = dynamic_cast<CPCSVStream*>(&s))
        semicolon->SetSeparator(';');
}

bool CheckCodeEnregistrementHeader(CodeEnregistrementReader& reader, CodeEnregistrementHeader& header)
{
    CPFormattedStream& s = reader.stream;
    s.SetPosition(0, kCPFromStart);
    header = CodeEnregistrementHeader();
    Str255 columns[kColumns];
    bool titles = true, found = false;
    UInt32 records = 0;
    while (s.GetPosition() < s.GetLength()) {
        bool end = false;
        if (!ZEBReadStatementField(s, columns[0], end) || end)
            return false;
        if (IsStatementEnd(columns[0]))
            break;
        if (!ReadColumns(s, columns, true))
            return false;
        if (titles) {
            records = s.GetPosition();
            titles = false;
            continue;
        }
        if (CPStringToInt(columns[0]) != 7)
            continue;
        const CPDate date = ConvertedDate(columns[9]);
        const double balance = ConvertedAmount(columns[17]);
        if (!found || date > header.balanceDate) {
            std::memcpy(header.accountId, columns[7], size_t(columns[7][0]) + 1);
            header.balanceDate = date;
            header.balance = balance;
            header.currency = ConvertedCurrency(columns[4]);
            found = true;
        }
    }
    if (!found)
        return false;
    s.SetPosition(SInt32(records), kCPFromStart);
    return true;
}

bool ReadCodeEnregistrementRecord(CodeEnregistrementReader& reader, CodeEnregistrementRecord& record)
{
    CPFormattedStream& s = reader.stream;
    record = CodeEnregistrementRecord();
    bool pending = false;
    Str255 columns[kColumns];
    while (s.GetPosition() < s.GetLength()) {
        const UInt32 start = s.GetPosition();
        bool end = false;
        if (!ZEBReadStatementField(s, columns[0], end) || end)
            return false;
        if (IsStatementEnd(columns[0])) {
            s.SetPosition(0, kCPFromEnd);   // the statement ends here
            return pending;
        }
        if (!ReadColumns(s, columns, false))
            return false;
        const SInt32 code = CPStringToInt(columns[0]);
        if (code == 4) {
            if (pending) {
                s.SetPosition(SInt32(start), kCPFromStart);
                return true;
            }
            record.date = ConvertedDate(columns[9]);
            record.amount = ConvertedAmount(columns[17]);
            std::memcpy(record.label, columns[12], size_t(columns[12][0]) + 1);
            ZEBTrimBlanks(record.label);
            std::memcpy(record.number, columns[14], size_t(columns[14][0]) + 1);
            ZEBTrimBlanks(record.number);
            record.number[0] = std::min<UInt8>(record.number[0], 7);
            record.currency = ConvertedCurrency(columns[4]);
            pending = true;
        } else if (code == 5 && pending) {
            PString label(record.label);
            if (!label.IsEmpty())
                label += PString(", ");
            label += columns[12];
            label.CopyTo(record.label);
        }
    }
    return pending;
}

bool ProbeCodeEnregistrement(const CPFileSpec& file, CPCSVStream& semicolon)
{
    semicolon.SetSeparator(';');
    if (!CPFileHasExtension(file, PString(".csv"), false))
        return false;
    bool accepted = false;
    try {
        semicolon.SetPosition(0, kCPFromStart);
        Str255 field, text;
        bool end = false;
        if (ZEBReadStatementField(semicolon, field, end) && !end) {
            Converted(field, text);
            accepted = ZEBSameText(text, PString("Code Enregistrement"));
        }
        semicolon.SetPosition(0, kCPFromStart);
    } catch (...) {
        accepted = false;
    }
    return accepted;
}

UInt32 ZEBImportCodeEnregistrement(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    CodeEnregistrementReader reader(streams.csv);
    if (!CheckCodeEnregistrementHeader(reader, reader.header))
        return 0;
    if (!ZEBIsStatementAccount(sink, reader.header.accountId))
        return 0;
    ZEBStatementConverter converter(sink);
    converter.PurgeInCardMode();
    CodeEnregistrementRecord record;
    while (ReadCodeEnregistrementRecord(reader, record))
        converter.AddRecord(record.date, record.label, record.amount, record.number);
    converter.Finish();
    sink.SetBankBalance(CPGetCurrentDate(), reader.header.balance);
    return converter.CountWritten();
}
