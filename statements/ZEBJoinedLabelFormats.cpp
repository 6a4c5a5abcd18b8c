#include "statements/ZEBJoinedLabelFormats.h"

#include <cstring>

#include "core/files/CPFileOperations.h"
#include "core/text/CPCharacterSet.h"
#include "core/text/CPNumberText.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementImport.h"

namespace {

void Copy(ConstStr255Param from, StringPtr to) { std::memcpy(to, from, size_t(from[0]) + 1); }

// Converted from Windows Latin-1, then equal ignoring case and accents.
bool ConvertedIs(ConstStr255Param field, const char* utf8)
{
    Str255 text;
    Copy(field, text);
    CPWinToMacText(text);
    return CPEqualStrings(text, PString::FromUTF8(utf8), false);
}

// label, a blank when both are there, and text, within 255.
void JoinNonEmpty(StringPtr label, ConstStr255Param text)
{
    PString joined(label);
    if (label[0] && text[0])
        joined += PString(" ");
    joined += text;
    joined.CopyTo(label);
}

// Apostrophes as blanks, points as commas; false when the text is no number.
bool BankNumber(ConstStr255Param source, double& value)
{
    Str255 text;
    Copy(source, text);
    for (int i = 1; i <= text[0]; ++i) {
        if (text[i] == '\'')
            text[i] = ' ';
        else if (text[i] == '.')
            text[i] = ',';
    }
    return CPStringToNumber(text, value);
}

SInt32 Part(ConstStr255Param text, int from, int count)
{
    Str255 part;
    part[0] = 0;
    for (int i = from; i < from + count && i <= text[0]; ++i)
        part[++part[0]] = text[i];
    return CPStringToInt(part);
}

// Day, month and year in fixed places; 0 when they make no date.
CPDate FixedPlaceDate(ConstStr255Param text)
{
    const SInt32 day = Part(text, 1, 2), month = Part(text, 4, 2), year = Part(text, 7, 4);
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1)
        return 0;
    return CPMakeDate(SInt16(day), SInt16(month), SInt16(year));
}

} // namespace

// --- RelationBancaire -----------------------------------------------------------------------

RelationBancaireReader::RelationBancaireReader(CPCSVStream& s) : stream(s) { stream.SetSeparator(';'); }

bool ProbeRelationBancaire(const CPFileSpec& file, CPCSVStream& semicolon)
{
    semicolon.SetSeparator(';');
    if (!CPFileHasExtension(file, PString(".csv"), false))
        return false;
    bool accepted = false;
    try {
        semicolon.SetPosition(0, kCPFromStart);
        Str255 first, second;
        bool end = false;
        if (ZEBReadStatementField(semicolon, first, end)) {
            if (first[0] != 0)
                accepted = !end && ConvertedIs(first, "Date d'évaluation") && ZEBReadInnerField(semicolon, second) &&
                           (ConvertedIs(second, "Relation bancaire") || ConvertedIs(second, "Portefeuille"));
            else
                accepted = end && ZEBReadInnerField(semicolon, first) && ConvertedIs(first, "Compte/numero de carte") &&
                           ZEBReadInnerField(semicolon, second) &&
                           (ConvertedIs(second, "date d'achat") || ConvertedIs(second, "texte comptable"));
        }
        semicolon.SetPosition(0, kCPFromStart);
    } catch (...) {
        accepted = false;
    }
    return accepted;
}

bool CheckRelationBancaireHeader(RelationBancaireReader& reader, bool& cardLayout)
{
    CPFormattedStream& stream = reader.stream;
    stream.SetPosition(0, kCPFromStart);
    reader.subAmount = false;
    Str255 field;
    bool end = false;
    if (!ZEBReadStatementField(stream, field, end))
        return false;
    cardLayout = field[0] == 0;
    if (cardLayout) {
        Str255 fields[10];
        return end && ZEBReadStatementLine(stream, fields, 10);
    }
    if (end)
        return false;
    for (int i = 2; i <= 18; ++i)
        if (!ZEBReadInnerField(stream, field))
            return false;
    if (ConvertedIs(field, "Sous-montant")) {
        reader.subAmount = true;
        if (!ZEBReadInnerField(stream, field))
            return false;
    }
    return ZEBReadInnerField(stream, field) && ZEBReadLastField(stream, field);
}

bool ReadRelationBancaireRecord(RelationBancaireReader& reader, bool cardLayout, RelationBancaireRecord& record)
{
    record = RelationBancaireRecord();
    CPFormattedStream& stream = reader.stream;
    if (stream.GetPosition() >= stream.GetLength())
        return false;
    double value = 0;
    if (cardLayout) {
        Str255 fields[10];
        bool end = false;
        do {
            if (!ZEBReadStatementField(stream, fields[0], end))
                return false;
        } while (end && fields[0][0] == 0);
        if (end)
            return false;
        for (int i = 1; i < 9; ++i)
            if (!ZEBReadInnerField(stream, fields[i]))
                return false;
        if (!ZEBReadLastField(stream, fields[9]))
            return false;
        Copy(fields[0], record.card);
        if (record.card[0] > 20)
            record.card[0] = 20;
        Copy(fields[2], record.label);
        record.currency = ZEBCurrencyCode(fields[5]);
        if (fields[7][0] && BankNumber(fields[7], value))
            record.amount = -value;
        if (fields[8][0] && BankNumber(fields[8], value))
            record.amount = value;
        CPDate date = 0;
        if (CPStringToDate(fields[9], date))
            record.date = date;
        return true;
    }
    const int count = reader.subAmount ? 21 : 20;
    Str255 fields[21];
    if (!ZEBReadInnerField(stream, fields[0]))
        return false;
    if (ConvertedIs(fields[0], "Catégorie de placement comptes liste des mouvements du"))
        return false;
    for (int i = 1; i < count - 1; ++i)
        if (!ZEBReadInnerField(stream, fields[i]))
            return false;
    if (!ZEBReadLastField(stream, fields[count - 1]))
        return false;
    record.currency = ZEBCurrencyCode(fields[5]);
    record.date = FixedPlaceDate(fields[9]);
    Copy(fields[14], record.label);
    JoinNonEmpty(record.label, fields[15]);
    JoinNonEmpty(record.label, fields[16]);
    const int debit = reader.subAmount ? 18 : 17;
    if (fields[debit][0] && BankNumber(fields[debit], value))
        record.amount = value > 0.0001 ? -value : value;
    if (fields[debit + 1][0] && BankNumber(fields[debit + 1], value))
        record.amount = value < -0.0001 ? -value : value;
    if (fields[debit + 2][0] && BankNumber(fields[debit + 2], value))
        record.balance = value;
    return true;
}

UInt32 ZEBImportRelationBancaire(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    RelationBancaireReader reader(streams.csv);
    bool cardLayout = false;
    if (!CheckRelationBancaireHeader(reader, cardLayout))
        return 0;
    ZEBStatementConverter converter(sink, false);
    RelationBancaireRecord record;
    if (cardLayout) {
        sink.PurgeCardLines(nullptr);
        while (ReadRelationBancaireRecord(reader, true, record))
            converter.AddCardLine(record.date, record.label, record.amount, record.card);
        converter.Finish();
        return converter.CountWritten();
    }
    ZEBLatestBalance balance;
    while (ReadRelationBancaireRecord(reader, false, record)) {
        balance.Read(record.date);
        if (converter.AddRecord(record.date, record.label, record.amount, nullptr))
            balance.Written(record.date, record.balance);
    }
    converter.Finish();
    balance.Apply(sink, true);
    return converter.CountWritten();
}

// --- LibelleUnderscore ----------------------------------------------------------------------

bool CheckLibelleUnderscoreHeader(DatedReader& reader)
{
    reader.stream.SetPosition(0, kCPFromStart);
    static const char* const titles[] = {"Num_ro de compte", "Date",          "Date de valeur", "Libell_ 1",
                                         "Libell_ 2",        "Commentaire", "Montant",        "Monnaie"};
    Str255 fields[8];
    if (!ZEBReadStatementLine(reader.stream, fields, 8))
        return false;
    for (int i = 0; i < 8; ++i) {
        ZEBTrimBlanks(fields[i]);
        if (!CPEqualStrings(fields[i], PString(titles[i]), false))
            return false;
    }
    return true;
}

bool ReadLibelleUnderscoreRecord(DatedReader& reader, DatedRecord& record)
{
    record = DatedRecord();
    CPFormattedStream& stream = reader.stream;
    Str255 fields[8];
    for (int i = 0; i < 7; ++i)
        if (!ZEBReadInnerField(stream, fields[i]))
            return false;
    bool end = false;
    ZEBReadStatementField(stream, fields[7], end);
    for (int i = 1; i <= fields[1][0]; ++i)
        if (fields[1][i] == '.')
            fields[1][i] = '/';
    record.date = ZEBStatementDate(fields[1]);
    Copy(fields[3], record.label);
    JoinNonEmpty(record.label, fields[4]);
    JoinNonEmpty(record.label, fields[5]);
    ZEBTrimBlanks(fields[6]);
    record.amount = ZEBStatementAmount(fields[6]);
    record.currency = ZEBCurrencyCode(fields[7]);
    return true;
}

bool ProbeLibelleUnderscore(CPCSVStream& semicolon)
{
    semicolon.SetSeparator(';');
    return ZEBProbeWith<DatedReader>(semicolon, CheckLibelleUnderscoreHeader);
}

UInt32 ZEBImportLibelleUnderscore(ZEBStatementSink& sink, ZEBStatementStreams& streams, bool askBalance)
{
    streams.csv.SetSeparator(';');
    DatedReader reader(streams.csv);
    if (!CheckLibelleUnderscoreHeader(reader))
        return 0;
    ZEBStatementConverter converter(sink, false);
    DatedRecord record;
    while (ReadLibelleUnderscoreRecord(reader, record))
        converter.AddRecord(record.date, record.label, record.amount, nullptr);
    converter.Finish();
    ZEBAskBalanceAfterImport(sink, askBalance);
    return converter.CountWritten();
}

// --- ComptePartieAdverse --------------------------------------------------------------------

ComptePartieAdverseReader::ComptePartieAdverseReader(ZEBStatementStreams& streams)
    : copy(true, true), stream(CopyCollapsingBlanks(streams, copy))
{
}

bool ProbeComptePartieAdverse(CPCSVStream& semicolon)
{
    semicolon.SetSeparator(';');
    return ZEBProbeWith<DatedReader>(semicolon, [](DatedReader& reader) {
        Str255 field;
        return ZEBReadInnerField(reader.stream, field) && ConvertedIs(field, "Numéro de compte");
    });
}

bool CheckComptePartieAdverseHeader(ComptePartieAdverseReader& reader)
{
    reader.stream->SetPosition(0, kCPFromStart);
    static const char* const titles[] = {"Numéro de compte", "Nom du compte", "Compte partie adverse",
                                         "Numéro de mouvement", "Date comptable", "Date valeur", "Montant", "Devise",
                                         "Libellés", "Détails du mouvement", "Message"};
    Str255 fields[11];
    if (!ZEBReadStatementLine(*reader.stream, fields, 11))
        return false;
    for (int i = 0; i < 11; ++i)
        if (!ConvertedIs(fields[i], titles[i]))
            return false;
    return true;
}

bool ReadComptePartieAdverseRecord(ComptePartieAdverseReader& reader, DatedRecord& record)
{
    record = DatedRecord();
    CPFormattedStream& stream = *reader.stream;
    if (stream.GetPosition() >= stream.GetLength())
        return false;
    Str255 fields[9];
    for (Str255& field : fields)
        if (!ZEBReadInnerField(stream, field))
            return false;
    record.date = ZEBStatementDate(fields[4]);
    UInt8 kept = 0;
    for (int i = 1; i <= fields[6][0]; ++i)
        if (fields[6][i] != '.')
            fields[6][++kept] = fields[6][i];
    fields[6][0] = kept;
    record.amount = ZEBStatementAmount(fields[6]);
    record.currency = ZEBCurrencyCode(fields[7]);
    CPWinToMacText(fields[8]);
    ZEBTrimBlanks(fields[8]);
    Copy(fields[8], record.label);
    bool end = false;
    Str255 more;
    while (!end && ZEBReadStatementField(stream, more, end)) {
        CPWinToMacText(more);
        ZEBTrimBlanks(more);
        PString label(record.label);
        if (record.label[0] < 255)
            label += PString(" ");
        label += more;
        label.CopyTo(record.label);
    }
    return true;
}

UInt32 ZEBImportComptePartieAdverse(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    ComptePartieAdverseReader reader(streams);
    if (!CheckComptePartieAdverseHeader(reader))
        return 0;
    ZEBStatementConverter converter(sink);
    converter.PurgeInCardMode();
    DatedRecord record;
    while (ReadComptePartieAdverseRecord(reader, record))
        converter.AddRecord(record.date, record.label, record.amount, nullptr);
    converter.Finish();
    return converter.CountWritten();
}
