#include "statements/ZEBBalanceHeaderFormats.h"

#include <algorithm>
#include <cstring>

#include "core/CPFinance.h"
#include "core/files/CPFileOperations.h"
#include "core/text/CPCharacterSet.h"
#include "core/text/CPNumberText.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementImport.h"

namespace {

constexpr UInt8 kShortText = 127;

// A field read and converted from Windows text; raw keeps it as read.
bool ReadWin(CPFormattedStream& stream, StringPtr field, StringPtr raw, bool& endOfLine)
{
    if (!ZEBReadStatementField(stream, raw, endOfLine))
        return false;
    std::memcpy(field, raw, size_t(raw[0]) + 1);
    CPWinToMacText(field);
    return true;
}

// The literal (UTF-8 here, Mac Roman once converted), exactly, on the converted field
// or on the field as read.
bool IsTitle(ConstStr255Param field, ConstStr255Param raw, const char* literal)
{
    const PString title = PString::FromUTF8(literal);
    return ZEBSameText(field, title) || ZEBSameText(raw, title);
}

bool Contains(ConstStr255Param text, ConstStr255Param part)
{
    if (part[0] == 0 || part[0] > text[0])
        return false;
    for (int i = 1; i + part[0] - 1 <= text[0]; ++i)
        if (std::memcmp(text + i, part + 1, part[0]) == 0)
            return true;
    return false;
}

} // namespace

// --- NatureOperationCSV --------------------------------------------------------------------

bool CheckNatureOperationCSVHeader(NatureOperationCSVReader& reader, NatureOperationCSVHeader& header)
{
    CPFormattedStream& s = reader.stream;
    s.SetPosition(0, kCPFromStart);
    header = NatureOperationCSVHeader();
    Str255 field, raw;
    bool end = false;

    if (!ReadWin(s, field, raw, end))
        return false;
    std::memcpy(header.firstText, field, size_t(field[0]) + 1);
    ZEBTrimBlanks(header.firstText);
    ZEBSkipStatementLine(s, end);

    if (!ReadWin(s, field, raw, end) || end)
        return false;
    std::memcpy(header.accountId, field, size_t(field[0]) + 1);
    ZEBTrimBlanks(header.accountId);
    if (!ReadWin(s, field, raw, end))
        return false;
    std::memcpy(header.secondText, field, size_t(field[0]) + 1);
    ZEBTrimBlanks(header.secondText);
    ZEBSkipStatementLine(s, end);

    if (!ReadWin(s, field, raw, end) || !(IsTitle(field, raw, "CTE ENTR") || IsTitle(field, raw, "CTE PART")))
        return false;
    ZEBSkipStatementLine(s, end);

    if (!ReadWin(s, field, raw, end) || end || !IsTitle(field, raw, "Solde au"))
        return false;
    if (!ReadWin(s, field, raw, end))
        return false;
    header.balanceDate = ZEBStatementDate(field);
    ZEBSkipStatementLine(s, end);

    if (!ReadWin(s, field, raw, end) || end || !IsTitle(field, raw, "Solde"))
        return false;
    if (!ReadWin(s, field, raw, end) || end)
        return false;
    header.balance = ZEBStatementAmount(field);
    if (!ReadWin(s, field, raw, end))
        return false;
    header.currency = ZEBCurrencyCode(field);
    ZEBSkipStatementLine(s, end);

    if (!ReadWin(s, field, raw, end))
        return false;
    ZEBSkipStatementLine(s, end);

    static const char* const titles[] = {"Date", "Nature de l'opération", "Débit", "Crédit",
                                         "Monnaie", "Date de valeur", "Libellé interbancaire"};
    for (int i = 0; i < 7; ++i) {
        if (!ReadWin(s, field, raw, end) || !IsTitle(field, raw, titles[i]))
            return false;
        if ((i < 6 && end) || (i == 6 && !end))
            return false;
    }
    return true;
}

bool ReadNatureOperationCSVRecord(NatureOperationCSVReader& reader, NatureOperationCSVRecord& record)
{
    record = NatureOperationCSVRecord();
    CPFormattedStream& s = reader.stream;
    Str255 field, raw;
    bool end = false;
    for (;;) {
        if (!ReadWin(s, field, raw, end))
            return false;
        if (field[0] == 0) {
            ZEBSkipStatementLine(s, end);
            continue;
        }
        if (end)
            return false;   // one field alone ("Total") ends the records
        break;
    }
    record.date = ZEBStatementDate(field);
    if (!ReadWin(s, field, raw, end) || end)
        return false;
    std::memcpy(record.label, field, size_t(field[0]) + 1);
    ZEBTrimBlanks(record.label);
    if (!ReadWin(s, field, raw, end) || end)
        return false;
    const double debit = ZEBStatementAmount(field);
    if (!ReadWin(s, field, raw, end) || end)
        return false;
    const double credit = ZEBStatementAmount(field);
    record.amount = debit + credit;
    if (!ReadWin(s, field, raw, end) || end)
        return false;
    record.currency = ZEBCurrencyCode(field);
    if (!ReadWin(s, field, raw, end) || end)   // the value date
        return false;
    ReadWin(s, field, raw, end);               // the interbank label
    ZEBSkipStatementLine(s, end);
    return true;
}

bool ProbeNatureOperationCSV(const CPFileSpec& file, CPFormattedStream& semicolon)
{
    if (!CPFileHasExtension(file, PString(".csv"), false))
        return false;
    return ZEBProbeWith<NatureOperationCSVReader>(
        semicolon, [](NatureOperationCSVReader& reader) { return CheckNatureOperationCSVHeader(reader, reader.header); });
}

UInt32 ZEBImportNatureOperationCSV(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    NatureOperationCSVReader reader(streams.csv);
    streams.csv.SetPosition(0, kCPFromStart);
    if (!CheckNatureOperationCSVHeader(reader, reader.header))
        return 0;
    Str255 number = {};
    sink.GetAccountNumber(number);
    if (number[0] && !CPSameAccountNumber(reader.header.accountId, number) && !Contains(reader.header.accountId, number)) {
        sink.OtherAccountPassedOver(reader.header.accountId);
        return 0;
    }
    ZEBStatementConverter converter(sink);
    converter.PurgeInCardMode();
    NatureOperationCSVRecord record;
    while (ReadNatureOperationCSVRecord(reader, record))
        converter.AddRecord(record.date, record.label, record.amount, nullptr);
    converter.Finish();
    sink.SetBankBalance(CPGetCurrentDate(), reader.header.balance);
    return converter.CountWritten();
}

// --- AncienSolde ------------------------------------------------------------------------------

bool CheckAncienSoldeHeader(AncienSoldeReader& reader, AncienSoldeHeader& header)
{
    CPFormattedStream& s = reader.stream;
    s.SetPosition(0, kCPFromStart);
    header = AncienSoldeHeader();
    Str255 lines[10];
    for (Str255& line : lines) {
        bool end = false;
        if (!ZEBReadStatementField(s, line, end))
            return false;
        ZEBSkipStatementLine(s, end);
    }
    if (lines[1][0] != 0 || lines[3][0] != 0)
        return false;
    int blank = 0;
    for (int i = 1; i <= lines[2][0] && !blank; ++i)
        if (lines[2][i] == ' ')
            blank = i;
    header.accountId[0] = UInt8(blank ? std::min(blank - 1, int(kShortText)) : 0);
    std::memcpy(header.accountId + 1, lines[2] + 1, header.accountId[0]);

    int colon = 0;
    for (int i = 1; i <= lines[4][0] && !colon; ++i)
        if (lines[4][i] == ':')
            colon = i;
    const PString oldBalance = PString::FromUTF8("Ancien Solde :");
    if (!colon || colon != oldBalance.GetLength() || std::memcmp(lines[4] + 1, oldBalance.Data() + 1, size_t(colon)))
        return false;
    if (lines[6][0] < 8 || std::memcmp(lines[6] + 1, "Solde au", 8) != 0)
        return false;
    if (!ZEBSameText(lines[8], PString("Date operation;Date de Valeur;Libelle;Montant;Devise")))
        return false;
    Str255 balance = {};
    if (lines[6][0] >= 20) {
        balance[0] = UInt8(std::min(9, lines[6][0] - 19));
        std::memcpy(balance + 1, lines[6] + 20, balance[0]);
    }
    header.balance = ZEBStatementAmount(balance);
    return true;
}

bool ReadAncienSoldeRecord(AncienSoldeReader& reader, AncienSoldeRecord& record)
{
    record = AncienSoldeRecord();
    Str255 line;
    bool end = false;
    if (!ZEBReadStatementField(reader.stream, line, end) || line[0] == 0)
        return false;
    ZEBSkipStatementLine(reader.stream, end);
    // The parts of the line between its ';'.
    int from = 1;
    auto part = [&](StringPtr out) {
        int at = from;
        while (at <= line[0] && line[at] != ';')
            ++at;
        if (at > line[0])
            return false;
        out[0] = UInt8(at - from);
        std::memcpy(out + 1, line + from, out[0]);
        from = at + 1;
        return true;
    };
    Str255 date, value, label, amount;
    if (!part(date) || !part(value) || !part(label) || !part(amount))
        return false;
    record.date = ZEBStatementDate(date);
    if (label[0] > kShortText)
        label[0] = kShortText;
    ZEBTrimBlanks(label);
    std::memcpy(record.label, label, size_t(label[0]) + 1);
    record.amount = ZEBStatementAmount(amount);
    Str255 currency = {};
    currency[0] = UInt8(std::max(0, line[0] - from + 1));
    std::memcpy(currency + 1, line + from, currency[0]);
    record.currency = ZEBCurrencyCode(currency);
    return true;
}

bool ProbeAncienSolde(CPFormattedStream& tab)
{
    return ZEBProbeWith<AncienSoldeReader>(tab,
                                           [](AncienSoldeReader& reader) { return CheckAncienSoldeHeader(reader, reader.header); });
}

UInt32 ZEBImportAncienSolde(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    AncienSoldeReader reader(streams.tab);
    streams.tab.SetPosition(0, kCPFromStart);
    if (!CheckAncienSoldeHeader(reader, reader.header))
        return 0;
    if (!ZEBIsStatementAccount(sink, reader.header.accountId))
        return 0;
    ZEBStatementConverter converter(sink);
    converter.PurgeInCardMode();
    AncienSoldeRecord record;
    while (ReadAncienSoldeRecord(reader, record))
        converter.AddRecord(record.date, record.label, sink.ConvertToAccountCurrency(record.currency, record.amount),
                            nullptr);
    converter.Finish();
    sink.SetBankBalance(CPGetCurrentDate(), reader.header.balance);
    return converter.CountWritten();
}
