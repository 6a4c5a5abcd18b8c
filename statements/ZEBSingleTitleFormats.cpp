#include "statements/ZEBSingleTitleFormats.h"

#include <cstring>
#include <vector>

#include "core/text/CPCharacterSet.h"
#include "core/text/CPNumberText.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementImport.h"

namespace {

void Copy(ConstStr255Param from, StringPtr to) { std::memcpy(to, from, size_t(from[0]) + 1); }

// The titles, exactly as the file holds them.
bool TitlesAre(const Str255* fields, const std::vector<std::string>& titles)
{
    for (size_t i = 0; i < titles.size(); ++i) {
        Str255 title;
        title[0] = UInt8(titles[i].size());
        std::memcpy(title + 1, titles[i].data(), titles[i].size());
        if (!ZEBSameText(fields[i], title))
            return false;
    }
    return true;
}

} // namespace

// --- DateOpLabel ------------------------------------------------------------------------------

bool CheckDateOpLabelHeader(DateOpLabelReader& reader)
{
    reader.stream.SetPosition(0, kCPFromStart);
    Str255 fields[8];
    if (!ZEBReadStatementLine(reader.stream, fields, 8))
        return false;
    for (Str255& field : fields)
        CPWinToMacText(field);
    return TitlesAre(fields, {"dateOp", "dateVal", "label", "category", "amount", "accountNum", "accountLabel",
                              "accountBalance"});
}

bool ReadDateOpLabelRecord(DateOpLabelReader& reader, DateOpLabelRecord& record)
{
    record = DateOpLabelRecord();
    Str255 fields[8];
    if (!ZEBReadStatementLine(reader.stream, fields, 8))
        return false;
    ZEBTrimBlanks(fields[0]);
    record.date = ZEBStatementDate(fields[0]);
    CPWinToMacText(fields[2]);
    Copy(fields[2], record.label);
    ZEBTrimBlanks(fields[4]);
    record.amount = ZEBStatementAmount(fields[4]);
    record.balanceGiven = CPStringToNumber(fields[7], record.balance) && fields[7][0] != 0;
    return true;
}

bool ProbeDateOpLabel(CPCSVStream& semicolon)
{
    semicolon.SetSeparator(';');
    return ZEBProbeWith<DateOpLabelReader>(semicolon, CheckDateOpLabelHeader);
}

UInt32 ZEBImportDateOpLabel(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    DateOpLabelReader reader(streams.csv);
    if (!CheckDateOpLabelHeader(reader))
        return 0;
    ZEBStatementConverter converter(sink, false);
    ZEBLatestBalance balance;
    DateOpLabelRecord record;
    while (ReadDateOpLabelRecord(reader, record)) {
        balance.Read(record.date);
        if (converter.AddRecord(record.date, record.label, record.amount, nullptr) && record.balanceGiven)
            balance.Written(record.date, record.balance);
    }
    converter.Finish();
    balance.Apply(sink);
    return converter.CountWritten();
}

// --- DebitCreditEUR ---------------------------------------------------------------------------

DebitCreditEURReader::DebitCreditEURReader(CPFormattedStream& s) : stream(s)
{
    if (auto* semicolon = dynamic_cast<CPCSVStream*>(&s))
        semicolon->SetSeparator(';');
}

bool CheckDebitCreditEURHeader(DebitCreditEURReader& reader)
{
    reader.stream.SetPosition(0, kCPFromStart);
    Str255 fields[5];
    if (!ZEBReadStatementLine(reader.stream, fields, 5))
        return false;
    return TitlesAre(fields, {"Date d'op\xE9ration", "Libell\xE9 de l'op\xE9ration", "Date de valeur",
                              "D\xE9" "bit (EUR)", "Cr\xE9" "dit (EUR)"});
}

bool ReadDebitCreditEURRecord(DebitCreditEURReader& reader, SingleTitleRecord& record)
{
    record = SingleTitleRecord();
    Str255 fields[6];
    if (!ZEBReadStatementLine(reader.stream, fields, 6))
        return false;
    record.date = ZEBStatementDate(fields[0]);
    Copy(fields[1], record.label);
    if (fields[3][0]) {
        ZEBTrimBlanks(fields[3]);
        record.amount = -ZEBStatementAmount(fields[3]);
    } else if (fields[4][0]) {
        ZEBTrimBlanks(fields[4]);
        record.amount = ZEBStatementAmount(fields[4]);
    }
    return true;
}

bool ProbeDebitCreditEUR(CPCSVStream& semicolon)
{
    semicolon.SetSeparator(';');
    return ZEBProbeWith<DebitCreditEURReader>(semicolon, CheckDebitCreditEURHeader);
}

UInt32 ZEBImportDebitCreditEUR(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    DebitCreditEURReader reader(streams.csv);
    if (!CheckDebitCreditEURHeader(reader))
        return 0;
    ZEBStatementConverter converter(sink, false);
    SingleTitleRecord record;
    while (ReadDebitCreditEURRecord(reader, record))
        converter.AddRecord(record.date, record.label, record.amount, nullptr);
    converter.Finish();
    return converter.CountWritten();
}

// --- CategorieOperation -----------------------------------------------------------------------

CategorieOperationReader::CategorieOperationReader(CPFormattedStream& s) : tab(std::make_unique<CPTabCrStream>(s, true))
{
}

bool CheckCategorieOperationHeader(CategorieOperationReader& reader)
{
    reader.tab->SetPosition(0, kCPFromStart);
    Str255 fields[7];
    if (!ZEBReadStatementLine(*reader.tab, fields, 7))
        return false;
    static const char* const titles[] = {"Date operation",    "Date de comptabilisation", "Categorie operation",
                                         "Libelle operation", "Libelle simplifie",        "Montant operation",
                                         "Pointage operation"};
    for (int i = 0; i < 7; ++i)
        if (!CPEqualStrings(fields[i], PString(titles[i]), false))
            return false;
    return true;
}

bool ReadCategorieOperationRecord(CategorieOperationReader& reader, SingleTitleRecord& record)
{
    record = SingleTitleRecord();
    Str255 fields[7];
    if (!ZEBReadStatementLine(*reader.tab, fields, 7))
        return false;
    const ConstStr255Param date = fields[0];
    auto number = [&](int from, int to, bool& ok) {
        int value = 0;
        for (int i = from; i <= to; ++i) {
            if (i > date[0] || date[i] < '0' || date[i] > '9') {
                ok = false;
                return 0;
            }
            value = value * 10 + (date[i] - '0');
        }
        return value;
    };
    bool ok = date[0] > 7;
    const int year = ok ? number(1, 4, ok) : 0;
    const int month = ok ? number(6, 7, ok) : 0;
    const int day = ok ? number(9, std::min<int>(10, date[0]), ok) : 0;
    if (!ok || year < 2000)
        ThrowStatementDateError();
    record.date = CPMakeDate(SInt16(day), SInt16(month), SInt16(year));
    Copy(fields[3], record.label);
    record.amount = ZEBStatementAmount(fields[5]);
    return true;
}

bool ProbeCategorieOperation(CPFormattedStream& tab)
{
    bool accepted = false;
    try {
        tab.SetPosition(0, kCPFromStart);
        Str255 field;
        bool end = false;
        accepted = ZEBReadStatementField(tab, field, end) && !end &&
                   CPEqualStrings(field, PString("Date operation"), false);
        tab.SetPosition(0, kCPFromStart);
    } catch (...) {
        accepted = false;
    }
    return accepted;
}

UInt32 ZEBImportCategorieOperation(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    CategorieOperationReader reader(streams.tab);
    if (!CheckCategorieOperationHeader(reader))
        return 0;
    ZEBStatementConverter converter(sink);
    converter.PurgeInCardMode();
    SingleTitleRecord record;
    while (ReadCategorieOperationRecord(reader, record))
        converter.AddRecord(record.date, record.label, record.amount, nullptr);
    converter.Finish();
    return converter.CountWritten();
}
