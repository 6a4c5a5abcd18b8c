#include "statements/ZEBHeadingFormats.h"

#include <cstring>
#include <string>

#include "core/text/CPCharacterSet.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementImport.h"

namespace {

void Copy(ConstStr255Param from, StringPtr to) { std::memcpy(to, from, size_t(from[0]) + 1); }

// Equal ignoring case and accents to the literal in its Windows Latin-1 form.
bool LooselyWin(ConstStr255Param field, const char* utf8)
{
    Str255 literal;
    PString::FromUTF8(utf8).CopyTo(literal);
    CPMacToWinText(literal);
    return CPEqualStringsOptions(field, literal, false, false);
}

bool Loosely(ConstStr255Param field, const char* utf8)
{
    return CPEqualStringsOptions(field, PString::FromUTF8(utf8), false, false);
}

void RemoveBytes(StringPtr text, const char* bytes)
{
    UInt8 kept = 0;
    for (int i = 1; i <= text[0]; ++i)
        if (!std::strchr(bytes, text[i]) || text[i] == 0)
            text[++kept] = text[i];
    text[0] = kept;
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

const char* const kNomRubriqueTitles[] = {"Numéro de compte", "Nom rubrique", "Nom",         "Devise",  "Numéro extrait",
                                          "Date",             "Description",  "Date valeur", "Montant", "Solde"};

// The converter of the two NomRubrique layouts: main lines, the balance of the latest.
template <class Check, class Read>
UInt32 ImportWithBalances(ZEBStatementSink& sink, CPFormattedStream& stream, Check check, Read read)
{
    HeadingReader reader(stream);
    if (!check(reader))
        return 0;
    ZEBStatementConverter converter(sink, false);
    return ZEBConvertWithLatestBalance<DatedRecord>(sink, converter,
                                                    [&](DatedRecord& record) { return read(reader, record); });
}

} // namespace

// --- NomRubrique --------------------------------------------------------------------------

bool CheckNomRubriqueHeader(HeadingReader& reader)
{
    reader.stream.SetPosition(0, kCPFromStart);
    Str255 field;
    for (const char* title : kNomRubriqueTitles) {
        if (!ZEBReadInnerField(reader.stream, field))
            return false;
        CPWinToMacText(field);
        if (!CPEqualStrings(field, PString::FromUTF8(title), true))
            return false;
    }
    return ZEBReadLastField(reader.stream, field);
}

bool ReadNomRubriqueRecord(HeadingReader& reader, DatedRecord& record)
{
    record = DatedRecord();
    Str255 fields[11];
    if (!ZEBReadStatementLine(reader.stream, fields, 11))
        return false;
    record.date = TrimmedDate(fields[5]);
    CPWinToMacText(fields[6]);
    Copy(fields[6], record.label);
    record.amount = TrimmedAmount(fields[8]);
    record.balance = TrimmedAmount(fields[9]);
    return true;
}

bool ProbeNomRubrique(CPCSVStream& semicolon) { return ZEBProbeWith<HeadingReader>(semicolon, CheckNomRubriqueHeader); }

UInt32 ZEBImportNomRubrique(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    return ImportWithBalances(sink, streams.csv, CheckNomRubriqueHeader, ReadNomRubriqueRecord);
}

// --- NomRubrique2 -------------------------------------------------------------------------

bool CheckNomRubrique2Header(HeadingReader& reader)
{
    CPFormattedStream& stream = reader.stream;
    stream.SetPosition(0, kCPFromStart);
    Str255 field;
    bool end = false;
    for (int i = 0; i < 10; ++i) {
        if (!ZEBReadStatementField(stream, field, end) || (end && i < 9))
            return false;
        ZEBTrimBlanks(field);
        if (!LooselyWin(field, kNomRubriqueTitles[i]))
            return false;
    }
    ZEBSkipStatementLine(stream, end);
    return true;
}

bool ReadNomRubrique2Record(HeadingReader& reader, DatedRecord& record)
{
    record = DatedRecord();
    CPFormattedStream& stream = reader.stream;
    Str255 fields[10];
    for (int i = 0; i < 9; ++i)
        if (!ZEBReadInnerField(stream, fields[i]))
            return false;
    bool end = false;
    if (!ZEBReadStatementField(stream, fields[9], end))
        return false;
    ZEBSkipStatementLine(stream, end);
    record.currency = '    ';
    record.date = TrimmedDate(fields[5]);
    Copy(fields[6], record.label);
    record.amount = TrimmedAmount(fields[8]);
    record.balance = TrimmedAmount(fields[9]);
    return true;
}

bool ProbeNomRubrique2(CPCSVStream& semicolon)
{
    semicolon.SetSeparator(';');
    return ZEBProbeWith<HeadingReader>(semicolon, CheckNomRubrique2Header);
}

UInt32 ZEBImportNomRubrique2(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    return ImportWithBalances(sink, streams.csv, CheckNomRubrique2Header, ReadNomRubrique2Record);
}

// --- Communication ------------------------------------------------------------------------

bool CheckCommunicationHeader(HeadingReader& reader, CommunicationHeader& header)
{
    CPFormattedStream& stream = reader.stream;
    stream.SetPosition(0, kCPFromStart);
    Str255 field;
    if (!ZEBReadInnerField(stream, field))
        return false;
    ZEBTrimBlanks(field);
    if (!LooselyWin(field, "Numéro du compte :") || !ZEBReadInnerField(stream, header.account) ||
        !ZEBReadInnerField(stream, header.second))
        return false;
    ZEBSkipStatementLine(stream, false);
    static const char* const titles[] = {"Date valeur",
                                         "Référence de l'opération",
                                         "Description",
                                         "Montant de l'opération",
                                         "Devise",
                                         "Date d'opération",
                                         "Compte de contrepartie",
                                         "Nom de la contrepartie :",
                                         "Communication 1 :",
                                         "Communication 2 :"};
    Str255 fields[10];
    if (!ZEBReadStatementLine(stream, fields, 10))
        return false;
    for (int i = 0; i < 10; ++i) {
        ZEBTrimBlanks(fields[i]);
        if (!LooselyWin(fields[i], titles[i]))
            return false;
    }
    return true;
}

bool ReadCommunicationRecord(HeadingReader& reader, const CommunicationHeader&, DatedRecord& record)
{
    record = DatedRecord();
    Str255 fields[10];
    if (!ZEBReadStatementLine(reader.stream, fields, 10))
        return false;
    record.date = TrimmedDate(fields[5]);
    PString label(fields[2]);
    for (const int column : {1, 7, 6}) {
        label += PString(" / ");
        label += fields[column];
    }
    label.CopyTo(record.label);
    ZEBTrimBlanks(fields[3]);
    RemoveBytes(fields[3], ".");
    record.amount = ZEBStatementAmount(fields[3]);
    record.currency = ZEBCurrencyCode(fields[4]);
    return true;
}

bool ProbeCommunication(CPCSVStream& semicolon)
{
    semicolon.SetSeparator(';');
    return ZEBProbeWith<HeadingReader>(semicolon, [](HeadingReader& reader) {
        CommunicationHeader header;
        return CheckCommunicationHeader(reader, header);
    });
}

UInt32 ZEBImportCommunication(ZEBStatementSink& sink, ZEBStatementStreams& streams, bool askBalance)
{
    HeadingReader reader(streams.csv);
    CommunicationHeader header;
    if (!CheckCommunicationHeader(reader, header))
        return 0;
    ZEBStatementConverter converter(sink, false);
    DatedRecord record;
    while (ReadCommunicationRecord(reader, header, record))
        converter.AddRecord(record.date, record.label, record.amount, nullptr);
    converter.Finish();
    ZEBAskBalanceAfterImport(sink, askBalance);
    return converter.CountWritten();
}

// --- NumeroMouvement ----------------------------------------------------------------------

NumeroMouvementReader::NumeroMouvementReader(ZEBStatementStreams& streams)
    : copy(true, true), stream(CopyCollapsingBlanks(streams, copy))
{
}

namespace {

// The next titles of the header line; the last of the line's must end it.
bool Titles(CPFormattedStream& stream, std::initializer_list<const char*> titles, bool endsLine)
{
    size_t i = 0;
    for (const char* title : titles) {
        ++i;
        Str255 field;
        bool end = false;
        if (!ZEBReadStatementField(stream, field, end) || end != (endsLine && i == titles.size()))
            return false;
        if (!Loosely(field, title))
            return false;
    }
    return true;
}

} // namespace

bool CheckNumeroMouvementHeader(NumeroMouvementReader& reader, SInt16& layout)
{
    CPFormattedStream& stream = *reader.stream;
    stream.SetPosition(0, kCPFromStart);
    layout = 1;
    Str255 field;
    if (!ZEBReadInnerField(stream, field))
        return false;
    if (Loosely(field, "Numéro de compte")) {
        layout = 2;
        if (!Titles(stream, {"Nom du compte", "Numéro de mouvement"}, false))
            return false;
    } else if (!Loosely(field, "Numéro de mouvement")) {
        return false;
    }
    if (!Titles(stream, {"Date comptable", "Date valeur"}, false) || !ZEBReadInnerField(stream, field))
        return false;
    if (Loosely(field, "Montant dans la devise du compte")) {
        layout = 3;
        return Titles(stream,
                      {"Devise du compte", "Montant dans la devise de contre-valeur", "Devise de contre-valeur",
                       "Rubriques", "Libellé", "Détail du mouvement", "Remarque", "Date de comptabilisation en budget"},
                      true);
    }
    if (layout == 1)
        return Loosely(field, "Détail du mouvement") &&
               Titles(stream, {"Montant total du mouvement dans la devise du compte"}, true);
    return Loosely(field, "Montant de l'attribution") &&
           Titles(stream,
                  {"Devise de l'attribution", "Rubriques", "Libellé", "Détail du mouvement", "Remarque",
                   "Date de comptabilisation en budget", "Montant total du mouvement dans la devise du compte",
                   "Devise du compte"},
                  true);
}

bool ReadNumeroMouvementRecord(NumeroMouvementReader& reader, SInt16 layout, DatedRecord& record)
{
    record = DatedRecord();
    CPFormattedStream& stream = *reader.stream;
    if (stream.GetPosition() >= stream.GetLength())
        return false;
    // The columns of each layout; the last must end the line.
    const int count = layout == 1 ? 5 : 14;
    Str255 fields[14];
    if (!ZEBReadStatementLine(stream, fields, count))
        return false;
    const int at = layout == 1 ? 0 : 2;   // past the account columns
    record.date = ZEBStatementDate(fields[at + 1]);
    Str255 detail;
    if (layout == 3) {
        RemoveBytes(fields[at + 3], ". \xCA");
        record.amount = ZEBStatementAmount(fields[at + 3]);
        record.currency = ZEBCurrencyCode(fields[at + 4]);
        Copy(fields[at + 8], record.label);
        Copy(fields[at + 9], detail);
    } else if (layout == 2) {
        RemoveBytes(fields[at + 3], ".");
        record.amount = ZEBStatementAmount(fields[at + 3]);
        record.currency = ZEBCurrencyCode(fields[at + 4]);
        Copy(fields[at + 6], record.label);
        Copy(fields[at + 7], detail);
    } else {
        Copy(fields[3], detail);
        RemoveBytes(fields[4], ".");
        record.amount = ZEBStatementAmount(fields[4]);
    }
    if (detail[0]) {
        PString label(record.label);
        if (record.label[0] != 0 && record.label[0] < 255)
            label += PString(" ");
        label += detail;
        label.CopyTo(record.label);
    }
    return true;
}

bool ProbeNumeroMouvement(ZEBStatementStreams& streams)
{
    bool accepted = false;
    try {
        streams.csv.SetSeparator(';');
        streams.csv.SetPosition(0, kCPFromStart);
        Str255 field;
        accepted = ZEBReadInnerField(streams.csv, field) &&
                   (Loosely(field, "Numéro de compte") || Loosely(field, "Numéro de mouvement"));
        if (accepted) {
            NumeroMouvementReader reader(streams);
            SInt16 layout = 1;
            accepted = CheckNumeroMouvementHeader(reader, layout);
        }
        streams.file.SetPosition(0, kCPFromStart);
    } catch (...) {
        accepted = false;
    }
    return accepted;
}

UInt32 ZEBImportNumeroMouvement(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    NumeroMouvementReader reader(streams);
    SInt16 layout = 1;
    if (!CheckNumeroMouvementHeader(reader, layout))
        return 0;
    ZEBStatementConverter converter(sink);
    converter.PurgeInCardMode();
    DatedRecord record;
    while (ReadNumeroMouvementRecord(reader, layout, record))
        converter.AddRecord(record.date, record.label, record.amount, nullptr);
    converter.Finish();
    return converter.CountWritten();
}
