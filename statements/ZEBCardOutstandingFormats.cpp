#include "statements/ZEBCardOutstandingFormats.h"

#include <algorithm>
#include <cstring>

#include "core/CPFinance.h"
#include "core/text/CPCharacterSet.h"
#include "core/text/CPNumberText.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementImport.h"

namespace {

constexpr UInt8 kShortText = 127;
constexpr UInt8 kCardNumber = 20;

bool Loosely(ConstStr255Param text, const PString& literal) { return CPEqualStrings(text, literal, false); }

PString Bytes(const char* bytes) { return PString(bytes); }

// Blank lines (one empty field) passed over, then a line of exactly two fields; its first
// field trimmed.
bool PairLine(CPFormattedStream& s, StringPtr first, StringPtr second)
{
    bool end = false;
    do {
        if (!ZEBReadStatementField(s, first, end))
            return false;
    } while (end && first[0] == 0);
    if (end)
        return false;
    if (!ZEBReadStatementField(s, second, end))
        return false;
    if (!end) {
        ZEBSkipStatementLine(s, end);
        return false;
    }
    ZEBTrimBlanks(first);
    return true;
}

// Blank lines passed over, then the fields of one line (at most 8).
int LineFields(CPFormattedStream& s, Str255* fields)
{
    bool end = false;
    do {
        if (!ZEBReadStatementField(s, fields[0], end))
            return 0;
    } while (end && fields[0][0] == 0);
    int count = 1;
    Str255 rest;
    while (!end) {
        if (!ZEBReadStatementField(s, count < 8 ? fields[count] : rest, end))
            break;
        ++count;
    }
    return count;
}

// Digits, ',' and '-' kept, then converted; the amount exception otherwise.
double CleanAmount(ConstStr255Param text)
{
    Str255 kept = {};
    for (int i = 1; i <= text[0]; ++i) {
        const unsigned char c = text[i];
        if ((c >= '0' && c <= '9') || c == ',' || c == '-')
            kept[++kept[0]] = c;
    }
    return ZEBStatementAmount(kept);
}

void Cut(StringPtr text, UInt8 capacity) { text[0] = std::min(text[0], capacity); }

} // namespace

// --- EncoursCarte -------------------------------------------------------------------------------

bool CheckEncoursCarteHeader(EncoursCarteReader& reader, EncoursCarteHeader& header)
{
    CPFormattedStream& s = reader.stream;
    s.SetPosition(0, kCPFromStart);
    header = EncoursCarteHeader();
    Str255 first, second;
    if (!PairLine(s, first, second))
        return false;
    Str255 utf8 = {};
    PString::FromUTF8("Numéro Compte").CopyTo(utf8);
    CPMacToUTF8Text(utf8);
    if (!Loosely(first, PString("Num Compte")) && !Loosely(first, Bytes("Num\xE9ro Compte")) &&
        !ZEBSameText(first, utf8) && !Loosely(first, utf8))
        return false;
    std::memcpy(header.accountId, second, size_t(second[0]) + 1);
    ZEBTrimBlanks(header.accountId);

    if (!PairLine(s, first, second) || !(Loosely(first, Bytes("Libell\xE9")) || Loosely(first, PString("Type"))))
        return false;
    if (CPStringBeginsWith(second, PString("Encours carte"), false) || CPStringBeginsWith(second, PString("Carte"), false)) {
        header.card = true;
        if (!PairLine(s, first, second))
            return false;
        for (;;) {
            Str255 fields[8];
            const int count = LineFields(s, fields);
            if (count == 0)
                return false;
            if (Loosely(fields[0], PString("Date")))
                return true;
        }
    }
    for (int i = 0; i < 2; ++i)
        if (!PairLine(s, first, second))
            return false;
    if (!PairLine(s, first, second))
        return false;
    header.balance = CleanAmount(second);
    Str255 fields[8];
    int count = LineFields(s, fields);
    if (count == 0)
        return false;
    if (Loosely(fields[0], PString("Date")))
        return count == 3;
    if (count != 2)
        return false;
    header.extraColumn = true;
    count = LineFields(s, fields);
    return count == 4;
}

bool ReadEncoursCarteRecord(EncoursCarteReader& reader, const EncoursCarteHeader& header, EncoursCarteRecord& record)
{
    record = EncoursCarteRecord();
    CPFormattedStream& s = reader.stream;
    Str255 date, label, amount, extra;
    bool end = false;
    do {
        if (!ZEBReadStatementField(s, date, end))
            return false;
    } while (end && date[0] == 0);
    if (end)
        return false;
    ZEBTrimBlanks(date);
    record.date = ZEBStatementDate(date);
    if (!ZEBReadStatementField(s, label, end) || end)
        return false;
    for (int i = 1; i <= label[0]; ++i)
        if (label[i] == '\r' || label[i] == '\n')
            label[i] = ' ';
    ZEBTrimBlanks(label);
    CPWinToMacText(label);
    std::memcpy(record.label, label, size_t(label[0]) + 1);
    if (!ZEBReadStatementField(s, amount, end))
        return false;
    record.amount = CleanAmount(amount);
    if (!header.extraColumn)
        return end || (ZEBSkipStatementLine(s, end), false);
    if (end)
        return false;
    if (!ZEBReadStatementField(s, extra, end))
        return false;
    return end || (ZEBSkipStatementLine(s, end), false);
}

bool ProbeEncoursCarte(CPFormattedStream& tab)
{
    return ZEBProbeWith<EncoursCarteReader>(tab, [](EncoursCarteReader& r) { return CheckEncoursCarteHeader(r, r.header); });
}

bool ProbeEncoursCarteCSV(CPFormattedStream& semicolon) { return ProbeEncoursCarte(semicolon); }

UInt32 ZEBImportEncoursCarte(ZEBStatementSink& sink, CPFormattedStream& stream)
{
    EncoursCarteReader reader(stream);
    if (!CheckEncoursCarteHeader(reader, reader.header))
        return 0;
    if (!ZEBIsStatementAccount(sink, reader.header.accountId))
        return 0;
    ZEBStatementConverter converter(sink, false);
    EncoursCarteRecord record;
    if (reader.header.card) {
        sink.PurgeCardLines(nullptr);
        Str255 card = {};
        sink.GetCardNumber(card);
        while (ReadEncoursCarteRecord(reader, reader.header, record))
            converter.AddCardLine(record.date, record.label, -record.amount, card);
        return converter.CountWritten();
    }
    while (ReadEncoursCarteRecord(reader, reader.header, record))
        converter.AddRecord(record.date, record.label, record.amount, nullptr);
    converter.Finish();
    sink.SetBankBalance(CPGetCurrentDate(), reader.header.balance);
    return converter.CountWritten();
}

// --- CyberMUT -----------------------------------------------------------------------------------

namespace {

// The next line that is not empty, converted: its code and its text.
bool NextTagged(CyberMUTReader& reader, unsigned char& code, StringPtr text)
{
    Str255 line;
    for (;;) {
        bool end = false;
        if (!ZEBReadStatementField(reader.stream, line, end))
            return false;
        ZEBSkipStatementLine(reader.stream, end);
        CPWinToMacText(line);
        if (line[0] == 0)
            continue;
        code = line[1];
        text[0] = UInt8(line[0] - 1);
        std::memcpy(text + 1, line + 2, text[0]);
        return true;
    }
}

} // namespace

bool ProbeCyberMUT(CPFormattedStream& tab)
{
    bool accepted = false;
    try {
        tab.SetPosition(0, kCPFromStart);
        Str255 field;
        bool end = false;
        if (ZEBReadStatementField(tab, field, end))
            accepted = ZEBSameText(field, PString("FilBanque->CMI")) || ZEBSameText(field, PString("CyberMUT->CMI")) ||
                       ZEBSameText(field, PString("CyberMUT->CyberGestion"));
        tab.SetPosition(0, kCPFromStart);
    } catch (...) {
        accepted = false;
    }
    return accepted;
}

bool CheckCyberMUTHeader(CyberMUTReader& reader, CyberMUTHeader& header)
{
    reader.stream.SetPosition(0, kCPFromStart);
    header = CyberMUTHeader();
    for (Str255& text : header.texts) {
        bool end = false;
        if (!ZEBReadStatementField(reader.stream, text, end))
            return false;
        ZEBSkipStatementLine(reader.stream, end);
        CPWinToMacText(text);
        Cut(text, kShortText);
    }
    return true;
}

bool ReadCyberMUTAccount(CyberMUTReader& reader, CyberMUTAccount& block, bool& last)
{
    unsigned char code = 0;
    Str255 text;
    while (NextTagged(reader, code, text)) {
        switch (code) {
        case '[':
            if (ZEBSameText(text, PString("CCourant")))
                block.kind = kCyberMUTCurrent;
            else if (ZEBSameText(text, PString("Encours")))
                block.kind = kCyberMUTCard;
            else if (ZEBSameText(text, PString("Depot")))
                block.kind = kCyberMUTSavings;
            break;
        case 'L': Cut(text, kShortText); std::memcpy(block.label, text, size_t(text[0]) + 1); break;
        case 'C': Cut(text, kShortText); std::memcpy(block.accountNumber, text, size_t(text[0]) + 1); break;
        case 'E': Cut(text, kCardNumber); std::memcpy(block.cardNumber, text, size_t(text[0]) + 1); break;
        case '$': block.currency = ZEBCurrencyCode(text); break;
        case 'I': block.opening = ZEBStatementAmount(text); break;
        case '|': last = false; return true;
        case ']': last = true; return true;
        default: break;
        }
    }
    return false;
}

bool ReadCyberMUTOperation(CyberMUTReader& reader, CyberMUTOperation& record, bool& last)
{
    record = CyberMUTOperation();
    unsigned char code = 0;
    Str255 text;
    while (NextTagged(reader, code, text)) {
        switch (code) {
        case 'D': record.date = ZEBStatementDate(text); break;
        case 'L': Cut(text, kShortText); std::memcpy(record.label, text, size_t(text[0]) + 1); break;
        case 'M': record.amount = ZEBStatementAmount(text); break;
        case 'N': record.currencyAmount = ZEBStatementAmount(text); break;
        case '$': record.currency = ZEBCurrencyCode(text); break;
        case '|': last = false; return true;
        case ']': last = true; return true;
        default: break;
        }
    }
    return false;
}

bool SkipCyberMUTAccount(CyberMUTReader& reader)
{
    unsigned char code = 0;
    Str255 text;
    while (NextTagged(reader, code, text))
        if (code == ']')
            return true;
    return false;
}

UInt32 ZEBImportCyberMUT(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    CyberMUTReader reader(streams.tab);
    if (!CheckCyberMUTHeader(reader, reader.header))
        return 0;
    const OSType accountCurrency = sink.GetAccountCurrency();
    ZEBStatementConverter converter(sink, false);
    CyberMUTAccount block;
    bool last = false;
    auto amountOf = [&](const CyberMUTOperation& op) {
        double amount = op.amount;
        OSType currency = block.currency;
        if (op.currency && sink.IsKnownCurrency(op.currency) && accountCurrency != block.currency) {
            amount = op.currencyAmount;
            currency = op.currency;
        }
        if (sink.IsKnownCurrency(currency) && currency != accountCurrency)
            amount = sink.ConvertToAccountCurrency(currency, amount);
        return amount;
    };
    while (ReadCyberMUTAccount(reader, block, last)) {
        if (!ZEBIsStatementAccount(sink, block.accountNumber))
            continue;   // its operation lines read as block lines up to its final ']'
        CyberMUTOperation op;
        bool opLast = false;
        if (block.kind == kCyberMUTCurrent || block.kind == kCyberMUTSavings) {
            double running = block.opening;
            bool complete = true;
            while (!last) {
                if (!ReadCyberMUTOperation(reader, op, opLast)) {
                    complete = false;
                    break;
                }
                const double amount = amountOf(op);
                running += amount;
                converter.AddRecord(op.date, op.label, amount, nullptr);
                if (opLast)
                    break;
            }
            if (complete)
                sink.SetBankBalance(CPGetCurrentDate(), running);
        } else if (block.kind == kCyberMUTCard) {
            sink.PurgeCardLines(block.cardNumber);
            while (!last) {
                if (!ReadCyberMUTOperation(reader, op, opLast))
                    break;
                converter.AddCardLine(op.date, op.label, amountOf(op), block.cardNumber);
                if (opLast)
                    break;
            }
        } else if (!last) {
            SkipCyberMUTAccount(reader);
        }
    }
    converter.Finish();
    return converter.CountWritten();
}
