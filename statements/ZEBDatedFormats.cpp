#include "statements/ZEBDatedFormats.h"

#include <cstring>

#include "core/files/CPFileOperations.h"
#include "core/text/CPCharacterSet.h"
#include "core/text/CPNumberText.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementImport.h"

namespace {

void Copy(ConstStr255Param from, StringPtr to) { std::memcpy(to, from, size_t(from[0]) + 1); }

bool Equals(ConstStr255Param field, const char* utf8) { return CPEqualStrings(field, PString::FromUTF8(utf8), true); }

bool BeginsWith(ConstStr255Param field, const char* utf8)
{
    return CPStringBeginsWith(field, PString::FromUTF8(utf8), true);
}

// label, a blank when the label has room, and text, within 255.
void Append(StringPtr label, ConstStr255Param text, bool blankWhenEmpty)
{
    if (text[0] == 0)
        return;
    PString joined(label);
    if (label[0] < 255 && (blankWhenEmpty || label[0] != 0))
        joined += PString(" ");
    joined += text;
    joined.CopyTo(label);
}

double TrimmedAmount(StringPtr text)
{
    ZEBTrimBlanks(text);
    return ZEBStatementAmount(text);
}

CPDate TrimmedDate(StringPtr text)
{
    ZEBTrimBlanks(text);
    return ZEBStatementDate(text);
}

} // namespace

void ZEBAskBalanceAfterImport(ZEBStatementSink& sink, bool askBalance)
{
    if (askBalance && !sink.IsInCardMode() && sink.GetInternetPrefs().askImportSolde)
        sink.AskBankBalanceFrom(nullptr);
}

// --- DeviseDuCompte -------------------------------------------------------------------------

bool CheckDeviseDuCompteHeader(DatedReader& reader, DeviseDuCompteHeader& header)
{
    CPFormattedStream& stream = reader.stream;
    stream.SetPosition(0, kCPFromStart);
    Str255 fields[5];
    if (!ZEBReadStatementLine(stream, fields, 2))
        return false;
    if (!ZEBReadStatementLine(stream, fields, 1) || !BeginsWith(fields[0], "Devise du Compte : "))
        return false;
    const UInt8 currencyAt = UInt8(std::strlen("Devise du Compte : "));
    Str255 rest;
    rest[0] = UInt8(fields[0][0] - currencyAt);
    std::memcpy(rest + 1, fields[0] + 1 + currencyAt, rest[0]);
    header.currency = ZEBCurrencyCode(rest);

    if (!ZEBReadStatementLine(stream, fields, 3) || !BeginsWith(fields[0], "Solde au "))
        return false;
    const UInt8 dateAt = UInt8(std::strlen("Solde au "));
    rest[0] = UInt8(fields[0][0] - dateAt);
    std::memcpy(rest + 1, fields[0] + 1 + dateAt, rest[0]);
    header.balanceDate = ZEBStatementDate(rest);
    header.balance = ZEBStatementAmount(fields[1]);

    if (!ZEBReadStatementLine(stream, fields, 2))
        return false;
    CPWinToMacText(fields[0]);
    if (!BeginsWith(fields[0], "Opération du"))
        return false;

    if (!ZEBReadStatementLine(stream, fields, 5))
        return false;
    for (Str255& field : fields)
        CPWinToMacText(field);
    return Equals(fields[0], "Date d'opération") && Equals(fields[1], "Date de valeur") &&
           Equals(fields[2], "Libellé") && BeginsWith(fields[3], "DEBIT") && BeginsWith(fields[4], "CREDIT");
}

bool ReadDeviseDuCompteRecord(DatedReader& reader, DatedRecord& record)
{
    record = DatedRecord();
    Str255 fields[5];
    if (!ZEBReadStatementLine(reader.stream, fields, 5))
        return false;
    record.date = ZEBStatementDate(fields[0]);
    CPWinToMacText(fields[2]);
    Copy(fields[2], record.label);
    const double debit = TrimmedAmount(fields[3]);
    const double credit = TrimmedAmount(fields[4]);
    record.amount = credit - debit;
    return true;
}

bool ProbeDeviseDuCompte(CPFormattedStream& tab)
{
    return ZEBProbeWith<DatedReader>(tab, [](DatedReader& reader) {
        DeviseDuCompteHeader header;
        return CheckDeviseDuCompteHeader(reader, header);
    });
}

UInt32 ZEBImportDeviseDuCompte(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    DatedReader reader(streams.tab);
    DeviseDuCompteHeader header;
    if (!CheckDeviseDuCompteHeader(reader, header))
        return 0;
    ZEBStatementConverter converter(sink, false);
    DatedRecord record;
    while (ReadDeviseDuCompteRecord(reader, record))
        converter.AddRecord(record.date, record.label, record.amount, nullptr);
    converter.Finish();
    sink.SetBankBalance(header.balanceDate, header.balance);
    return converter.CountWritten();
}

// --- DateHeureOperation ---------------------------------------------------------------------

void CleanDateHeureOperationAmount(StringPtr text)
{
    ZEBTrimBlanks(text);   // a trailing blank is no decimal
    for (;;) {
        int comma = 0;
        for (int i = 1; i <= text[0] && comma == 0; ++i)
            if (text[i] == ',')
                comma = i;
        if (comma == 0 || text[0] - comma < 3)
            break;
        std::memmove(text + comma, text + comma + 1, size_t(text[0] - comma));
        --text[0];
    }
    ZEBTrimBlanks(text);
}

bool CheckDateHeureOperationHeader(DatedReader& reader)
{
    static const char* const titles[] = {"date de l'opération",
                                         "heure de l'opération",
                                         "date de valeur",
                                         "date d'écriture",
                                         "montant",
                                         "solde compte",
                                         "description du type d'opération",
                                         "compte bénéficiaire",
                                         "BIC Bénéficiaire",
                                         "nom",
                                         "rue",
                                         "code postal",
                                         "domicile",
                                         "Pays",
                                         "communication1",
                                         "communication2"};
    reader.stream.SetPosition(0, kCPFromStart);
    for (const char* title : titles) {
        Str255 field;
        if (!ZEBReadInnerField(reader.stream, field))
            return false;
        CPWinToMacText(field);
        if (!Equals(field, title))
            return false;
    }
    ZEBSkipStatementLine(reader.stream, false);
    return true;
}

bool ReadDateHeureOperationRecord(DatedReader& reader, DatedRecord& record)
{
    record = DatedRecord();
    Str255 fields[10];
    for (Str255& field : fields)
        if (!ZEBReadInnerField(reader.stream, field))
            return false;
    record.date = TrimmedDate(fields[0]);
    CleanDateHeureOperationAmount(fields[4]);
    record.amount = ZEBStatementAmount(fields[4]);
    CleanDateHeureOperationAmount(fields[5]);
    record.balance = ZEBStatementAmount(fields[5]);
    CPWinToMacText(fields[6]);
    Copy(fields[6], record.label);
    CPWinToMacText(fields[9]);
    // The type, then one blank and the name; the blank stays when the name is empty.
    if (fields[9][0] == 0 && record.label[0] != 0 && record.label[0] < 255)
        record.label[++record.label[0]] = ' ';
    else
        Append(record.label, fields[9], false);
    ZEBSkipStatementLine(reader.stream, false);
    return true;
}

bool ProbeDateHeureOperation(CPCSVStream& semicolon)
{
    return ZEBProbeWith<DatedReader>(semicolon, CheckDateHeureOperationHeader);
}

UInt32 ZEBImportDateHeureOperation(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    DatedReader reader(streams.csv);
    if (!CheckDateHeureOperationHeader(reader))
        return 0;
    ZEBStatementConverter converter(sink, false);
    return ZEBConvertWithLatestBalance<DatedRecord>(
        sink, converter, [&](DatedRecord& record) { return ReadDateHeureOperationRecord(reader, record); });
}

// --- InfoComplementaire ---------------------------------------------------------------------

bool CheckInfoComplementaireHeader(DatedReader& reader, InfoComplementaireHeader& header)
{
    CPFormattedStream& stream = reader.stream;
    stream.SetPosition(0, kCPFromStart);
    Str255 field;
    bool end = false;
    int empty = 0;
    for (;;) {
        if (!ZEBReadStatementField(stream, field, end))
            return false;
        if (!end)
            break;
        if (field[0] != 0 || ++empty > 2)
            return false;
    }
    const bool firstEmpty = field[0] == 0;
    if (!ZEBReadLastField(stream, header.account))
        return false;
    if (firstEmpty && !ZEBReadStatementField(stream, field, end))
        return false;

    if (!ZEBReadStatementField(stream, field, end))
        return false;
    if (end && field[0] == 0 && !ZEBReadStatementField(stream, field, end))
        return false;
    if (end || !ZEBSameText(field, PString("DATE OPERATION")))
        return false;
    static const char* const titles[] = {"MONTANT", "DEVISE", "LIBELLE", "INFO COMPLEMENTAIRE"};
    for (const char* title : titles)
        if (!ZEBReadInnerField(stream, field) || !ZEBSameText(field, PString(title)))
            return false;
    return ZEBReadLastField(stream, field) && ZEBSameText(field, PString("DATE VALEUR"));
}

bool ReadInfoComplementaireRecord(DatedReader& reader, DatedRecord& record)
{
    record = DatedRecord();
    CPFormattedStream& stream = reader.stream;
    Str255 fields[6];
    bool end = false;
    if (!ZEBReadStatementField(stream, fields[0], end))
        return false;
    if (end && fields[0][0] == 0 && !ZEBReadStatementField(stream, fields[0], end))
        return false;
    if (end)
        return false;
    if (fields[0][0] == 0) {
        // A line of three fields whose first is empty comes before the record.
        if (!ZEBReadInnerField(stream, fields[1]) || !ZEBReadLastField(stream, fields[2]))
            return false;
        if (!ZEBReadInnerField(stream, fields[0]))
            return false;
    }
    for (int i = 1; i < 5; ++i)
        if (!ZEBReadInnerField(stream, fields[i]))
            return false;
    if (!ZEBReadLastField(stream, fields[5]))
        return false;
    if (fields[0][0] != 0)
        record.date = TrimmedDate(fields[0]);
    record.amount = TrimmedAmount(fields[1]);
    record.currency = ZEBCurrencyCode(fields[2]);
    Copy(fields[3], record.label);
    for (int i = 1; i <= fields[4][0]; ++i)
        if (fields[4][i] == '\r' || fields[4][i] == '\n')
            fields[4][i] = ' ';
    Append(record.label, fields[4], true);
    UInt8 kept = 0;
    for (int i = 1; i <= record.label[0]; ++i)
        if (!(record.label[i] == ' ' && kept > 0 && record.label[kept] == ' '))
            record.label[++kept] = record.label[i];
    record.label[0] = kept;
    return true;
}

bool ProbeInfoComplementaire(CPCSVStream& semicolon)
{
    return ZEBProbeWith<DatedReader>(semicolon, [](DatedReader& reader) {
        InfoComplementaireHeader header;
        return CheckInfoComplementaireHeader(reader, header);
    });
}

UInt32 ZEBImportInfoComplementaire(ZEBStatementSink& sink, ZEBStatementStreams& streams, bool askBalance)
{
    DatedReader reader(streams.csv);
    InfoComplementaireHeader header;
    if (!CheckInfoComplementaireHeader(reader, header))
        return 0;
    ZEBStatementConverter converter(sink, false);
    DatedRecord record;
    while (ReadInfoComplementaireRecord(reader, record))
        converter.AddRecord(record.date, record.label, record.amount, nullptr);
    converter.Finish();
    ZEBAskBalanceAfterImport(sink, askBalance);
    return converter.CountWritten();
}

// --- TexteComptable -------------------------------------------------------------------------

namespace {

SInt32 DatePart(ConstStr255Param text, int from, int count)
{
    Str255 part;
    part[0] = 0;
    for (int i = from; i < from + count && i <= text[0]; ++i)
        part[++part[0]] = text[i];
    return CPStringToInt(part);
}

double TexteComptableAmount(StringPtr text)
{
    for (int i = 1; i <= text[0]; ++i) {
        if (text[i] == '\'')
            text[i] = ' ';
        else if (text[i] == '.')
            text[i] = ',';
    }
    double value = 0;
    return CPStringToNumber(text, value) ? value : 0;
}

} // namespace

bool CheckTexteComptableHeader(DatedReader& reader)
{
    reader.stream.SetPosition(0, kCPFromStart);
    Str255 fields[6];
    return ZEBReadStatementLine(reader.stream, fields, 6);
}

bool ReadTexteComptableRecord(DatedReader& reader, DatedRecord& record)
{
    record = DatedRecord();
    CPFormattedStream& stream = reader.stream;
    if (stream.GetPosition() >= stream.GetLength())
        return false;
    Str255 fields[6];
    for (int i = 0; i < 5; ++i)
        if (!ZEBReadInnerField(stream, fields[i]))
            return false;
    if (!ZEBReadLastField(stream, fields[5]))
        return false;
    record.date = CPMakeDate(SInt16(DatePart(fields[0], 1, 2)), SInt16(DatePart(fields[0], 4, 2)),
                             SInt16(DatePart(fields[0], 7, 4)));
    Copy(fields[1], record.label);
    record.currency = ZEBCurrencyCode(fields[2]);
    record.amount = TexteComptableAmount(fields[3]);
    record.balance = TexteComptableAmount(fields[5]);
    return true;
}

bool ProbeTexteComptable(const CPFileSpec& file, CPCSVStream& semicolon)
{
    semicolon.SetSeparator(';');
    if (!CPFileHasExtension(file, PString(".csv"), false))
        return false;
    return ZEBProbeWith<DatedReader>(semicolon, [](DatedReader& reader) {
        Str255 date, text;
        if (!ZEBReadInnerField(reader.stream, date) || !ZEBReadInnerField(reader.stream, text))
            return false;
        CPWinToMacText(date);
        CPWinToMacText(text);
        return Equals(date, "Date") && (Equals(text, "Texte comptable") || Equals(text, "Informations"));
    });
}

UInt32 ZEBImportTexteComptable(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    streams.csv.SetSeparator(';');
    DatedReader reader(streams.csv);
    if (!CheckTexteComptableHeader(reader))
        return 0;
    ZEBStatementConverter converter(sink);
    converter.PurgeInCardMode();
    ZEBLatestBalance balance;
    DatedRecord record;
    while (ReadTexteComptableRecord(reader, record)) {
        balance.Read(record.date);
        if (converter.AddRecord(record.date, record.label, record.amount, nullptr) && !converter.IsCardMode())
            balance.Written(record.date, record.balance);
    }
    converter.Finish();
    balance.Apply(sink, true);
    return converter.CountWritten();
}
