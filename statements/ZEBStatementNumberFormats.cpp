#include "statements/ZEBStatementNumberFormats.h"

#include <cstring>

#include "core/text/CPCharacterSet.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementImport.h"

namespace {

void Copy(ConstStr255Param from, StringPtr to) { std::memcpy(to, from, size_t(from[0]) + 1); }

// Trimmed, then equal ignoring case and accents.
bool TitleIs(StringPtr field, const char* utf8)
{
    ZEBTrimBlanks(field);
    return CPEqualStrings(field, PString::FromUTF8(utf8), false);
}

bool Titles(Str255* fields, std::initializer_list<const char*> titles)
{
    int i = 0;
    for (const char* title : titles)
        if (!TitleIs(fields[i++], title))
            return false;
    return true;
}

// The converter of the three: main lines after the filter date, no card lines, no balance.
template <class Check, class Read>
UInt32 ImportPlain(ZEBStatementSink& sink, ZEBStatementStreams& streams, Check check, Read read)
{
    streams.csv.SetSeparator(';');
    DatedReader reader(streams.csv);
    if (!check(reader))
        return 0;
    ZEBStatementConverter converter(sink, false);
    DatedRecord record;
    while (read(reader, record))
        converter.AddRecord(record.date, record.label, record.amount, nullptr);
    converter.Finish();
    return converter.CountWritten();
}

template <class Check>
bool ProbeSemicolon(CPCSVStream& semicolon, Check check)
{
    semicolon.SetSeparator(';');
    return ZEBProbeWith<DatedReader>(semicolon, check);
}

} // namespace

// --- CarteDiffere ---------------------------------------------------------------------------

bool CheckCarteDiffereHeader(DatedReader& reader)
{
    reader.stream.SetPosition(0, kCPFromStart);
    Str255 fields[5];
    if (!ZEBReadStatementLine(reader.stream, fields, 5))
        return false;
    for (Str255& field : fields)
        CPWinToMacText(field);
    return Titles(fields, {"Date", "Libellé", "Montant", "Mode", "N° carte"});
}

bool ReadCarteDiffereRecord(DatedReader& reader, DatedRecord& record)
{
    record = DatedRecord();
    Str255 fields[5];
    if (!ZEBReadStatementLine(reader.stream, fields, 5))
        return false;
    record.date = ZEBStatementDate(fields[0]);
    CPWinToMacText(fields[1]);
    Copy(fields[1], record.label);
    UInt8 kept = 0;
    for (int i = 1; i <= fields[2][0]; ++i) {
        const unsigned char c = fields[2][i];
        if ((c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.')
            fields[2][++kept] = c;
    }
    fields[2][0] = kept;
    record.amount = ZEBStatementAmount(fields[2]);
    return true;
}

bool ProbeCarteDiffere(CPCSVStream& semicolon) { return ProbeSemicolon(semicolon, CheckCarteDiffereHeader); }

UInt32 ZEBImportCarteDiffere(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    return ImportPlain(sink, streams, CheckCarteDiffereHeader, ReadCarteDiffereRecord);
}

// --- Extrait --------------------------------------------------------------------------------

bool CheckExtraitHeader(DatedReader& reader)
{
    reader.stream.SetPosition(0, kCPFromStart);
    Str255 fields[7];
    return ZEBReadStatementLine(reader.stream, fields, 7) &&
           Titles(fields, {"Extrait", "Date", "Date valeur", "Compte", "Description", "Montant", "Devise"});
}

bool ReadExtraitRecord(DatedReader& reader, DatedRecord& record)
{
    record = DatedRecord();
    Str255 fields[7];
    if (!ZEBReadStatementLine(reader.stream, fields, 7))
        return false;
    for (int i = 1; i <= fields[1][0]; ++i)
        if (fields[1][i] == '.')
            fields[1][i] = '/';
    record.date = ZEBStatementDate(fields[1]);
    if (fields[4][0] >= 2) {
        record.label[0] = UInt8(fields[4][0] - 2);
        std::memcpy(record.label + 1, fields[4] + 2, record.label[0]);
    }
    ZEBTrimBlanks(fields[5]);
    record.amount = ZEBStatementAmount(fields[5]);
    record.currency = ZEBCurrencyCode(fields[6]);
    return true;
}

bool ProbeExtrait(CPCSVStream& semicolon) { return ProbeSemicolon(semicolon, CheckExtraitHeader); }

UInt32 ZEBImportExtrait(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    return ImportPlain(sink, streams, CheckExtraitHeader, ReadExtraitRecord);
}

// --- Extrait2 -------------------------------------------------------------------------------

bool CheckExtrait2Header(DatedReader& reader)
{
    CPFormattedStream& stream = reader.stream;
    stream.SetPosition(0, kCPFromStart);
    Str255 fields[8];
    for (int i = 0; i < 7; ++i)
        if (!ZEBReadInnerField(stream, fields[i]))
            return false;
    bool end = false;
    if (!ZEBReadStatementField(stream, fields[7], end))
        return false;
    ZEBSkipStatementLine(stream, end);
    if (!Titles(fields, {"Extrait", "Date", "Date Valeur", "Compte", "Description"}))
        return false;
    if (!TitleIs(fields[5], "Mopntant") && !TitleIs(fields[5], "Montant"))
        return false;
    return TitleIs(fields[7], "Devise");
}

bool ReadExtrait2Record(DatedReader& reader, DatedRecord& record)
{
    record = DatedRecord();
    CPFormattedStream& stream = reader.stream;
    Str255 fields[8];
    for (int i = 0; i < 7; ++i)
        if (!ZEBReadInnerField(stream, fields[i]))
            return false;
    bool end = false;
    ZEBReadStatementField(stream, fields[7], end);
    ZEBSkipStatementLine(stream, end);
    record.date = ZEBStatementDate(fields[1]);
    for (int i = 1; i <= fields[4][0]; ++i)
        if (fields[4][i] == 0xE6)
            fields[4][i] = ' ';
    Copy(fields[4], record.label);
    record.amount = ZEBStatementAmount(fields[5]);
    record.currency = ZEBCurrencyCode(fields[7]);
    return true;
}

bool ProbeExtrait2(CPCSVStream& semicolon) { return ProbeSemicolon(semicolon, CheckExtrait2Header); }

UInt32 ZEBImportExtrait2(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    return ImportPlain(sink, streams, CheckExtrait2Header, ReadExtrait2Record);
}
