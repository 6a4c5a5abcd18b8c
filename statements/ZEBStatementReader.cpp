#include "statements/ZEBStatementReader.h"

#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/text/CPTextFaults.h"
#include "core/text/CPNumberText.h"
#include "core/CPServices.h"
#include "core/text/PString.h"
#include "statements/ZEBBalanceHeaderFormats.h"
#include "statements/ZEBCardOutstandingFormats.h"
#include "statements/ZEBDatedFormats.h"
#include "statements/ZEBEnglishFormats.h"
#include "statements/ZEBFixedWidthFormat.h"
#include "statements/ZEBGuardedFormats.h"
#include "statements/ZEBHeadingFormats.h"
#include "statements/ZEBJoinedLabelFormats.h"
#include "statements/ZEBPaymentServiceFormat.h"
#include "statements/ZEBOFXReader.h"
#include "statements/ZEBQIFReader.h"
#include "statements/ZEBRecordCodeFormat.h"
#include "statements/ZEBSingleTitleFormats.h"
#include "statements/ZEBPostedDateFormats.h"
#include "statements/ZEBStatementNumberFormats.h"
#include "statements/ZEBStatementText.h"
#include "statements/ZEBTitleLineFormats.h"

#include <cstring>
#include <string>

namespace {

constexpr SInt16 kStatementErrorsList = 258;
constexpr SInt16 kBadDateIndex = 9;
constexpr SInt16 kBadAmountIndex = 11;

bool IsMark(unsigned char c) { return c == ',' || c == '.' || c == ';'; }

void RemoveByte(PString& text, unsigned char byte)
{
    UInt8 kept = 0;
    for (int i = 1; i <= text.GetLength(); ++i)
        if (text[i] != byte)
            text[++kept] = text[i];
    text.SetLength(kept);
}

void RemoveAt(PString& text, int position)
{
    const int length = text.GetLength();
    for (int i = position; i < length; ++i)
        text[i] = text[i + 1];
    text.SetLength(UInt8(length - 1));
}

// The decimal mark is the mark nearest the end among the positions from `fromEnd`
// (0: the last character) to the fifth-to-last. It becomes the locale's decimal
// separator, and what stands before it that is neither a digit nor '-' goes (the
// character just before a removed one is passed over).
bool CleanAndConvert(ConstStr255Param source, int fromEnd, bool dropNoBreakBytes, double& out)
{
    PString text(source);
    const int length = text.GetLength();
    int mark = 0;
    if (length >= 2) {
        for (int back = fromEnd; back <= 4 && mark == 0; ++back) {
            const int position = length - back;
            if (position >= 1 && IsMark(text[position]))
                mark = position;
        }
    }
    if (mark != 0) {
        const unsigned char decimal = CPGetDecimalSeparator();
        text[mark] = decimal ? decimal : ',';
        for (int i = mark - 1; i >= 1;) {
            const unsigned char c = text[i];
            if ((c >= '0' && c <= '9') || c == '-') {
                --i;
            } else {
                RemoveAt(text, i);
                i -= 2;
            }
        }
    }
    if (dropNoBreakBytes)
        RemoveByte(text, 0xA0);
    RemoveByte(text, 0xC2);
    RemoveByte(text, 0xE5);

    double value = 0;
    if (!CPStringToNumber(text, value)) {
        CPBeep();
        return false;
    }
    out = value;
    return true;
}

} // namespace

bool ZEBStringToNumber(ConstStr255Param text, double& value)
{
    // Digits of at most 15 make an integer a double holds exactly, and 10 to the power
    // of at most 15 is exact: their quotient is the decimal correctly rounded, as
    // CPStringToNumber reads it.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const int n = text[0];
    const unsigned char decimal = CPGetDecimalSeparator();
    int i = 1;
    const bool negative = n >= 1 && text[1] == '-';
    if (negative)
        ++i;
    UInt64 mantissa = 0;
    int digits = 0, fraction = -1;
    for (; i <= n; ++i) {
        const unsigned char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 15)
                break;
            mantissa = mantissa * 10 + UInt64(c - '0');
            if (fraction >= 0)
                ++fraction;
        } else if (c == decimal && fraction < 0 && digits > 0) {
            fraction = 0;
        } else {
            break;
        }
    }
    if (i <= n || digits == 0 || fraction == 0)
        return CPStringToNumber(text, value);
    double v = double(mantissa);
    if (fraction > 0)
        v /= kPowers[fraction];
    value = negative ? -v : v;
    return true;
}

std::string ZEBReadWholeStream(CPStream& stream)
{
    std::string bytes;
    stream.SetPosition(0, kCPFromStart);
    bytes.resize(stream.GetLength());
    UInt32 n = UInt32(bytes.size());
    if (n)
        stream.Read(bytes.data(), n);
    bytes.resize(n);
    return bytes;
}

namespace {

// How a line that reached the end of the stream ended there: not at all (the stream goes
// on), by a line end, by a separator (an empty field follows it), or without either.
enum class StreamEnd { None, LineEnd, Separator, Unterminated };

StreamEnd HowTheStreamEnds(CPFormattedStream& stream)
{
    const UInt32 length = stream.GetLength();
    const UInt32 position = stream.GetPosition();
    if (position < length || length == 0)
        return StreamEnd::None;
    stream.SetPosition(SInt32(length - 1), kCPFromStart);
    unsigned char last = 0;
    UInt32 one = 1;
    stream.Read(&last, one);
    stream.SetPosition(SInt32(position), kCPFromStart);
    const auto* csv = dynamic_cast<const CPCSVStream*>(&stream);
    const unsigned char separator = csv ? csv->GetSeparator() : kCPTab;
    if (last == '\r' || last == '\n')
        return StreamEnd::LineEnd;
    return last == separator ? StreamEnd::Separator : StreamEnd::Unterminated;
}

} // namespace

bool ZEBReadStatementField(CPFormattedStream& stream, StringPtr field, bool& endOfLine)
{
    if (stream.GetPosition() >= stream.GetLength()) {
        field[0] = 0;
        endOfLine = true;
        return false;
    }
    stream.ReadField(field, endOfLine);
    // The last line of a file ends with the file, line end or not.
    if (!endOfLine && stream.GetPosition() >= stream.GetLength())
        endOfLine = true;
    return true;
}

bool ZEBReadInnerField(CPFormattedStream& stream, StringPtr field)
{
    const UInt32 start = stream.GetPosition();
    bool end = false;
    if (!ZEBReadStatementField(stream, field, end))
        return false;
    // The file stops inside a field that needs more after it, past its line's first.
    if (end && start > 0 && HowTheStreamEnds(stream) == StreamEnd::Unterminated) {
        stream.SetPosition(SInt32(start - 1), kCPFromStart);
        unsigned char before = 0;
        UInt32 one = 1;
        stream.Read(&before, one);
        stream.SetPosition(0, kCPFromEnd);
        if (before != '\r' && before != '\n')
            ZEBThrowStatementCut();
    }
    return !end;
}

bool ZEBReadLastField(CPFormattedStream& stream, StringPtr field)
{
    bool end = false;
    return ZEBReadStatementField(stream, field, end) && end;
}

void ZEBSkipStatementLine(CPFormattedStream& stream, bool endOfLine)
{
    Str255 field;
    while (!endOfLine && ZEBReadStatementField(stream, field, endOfLine)) {
    }
}

bool ZEBReadStatementLine(CPFormattedStream& stream, Str255* fields, int count)
{
    bool end = false;
    for (int i = 0; i < count; ++i) {
        if (!ZEBReadStatementField(stream, fields[i], end))
            return false;
        if (end && i < count - 1) {
            // A line the file ends without its line end: a separator last gives one more,
            // empty, field; fewer fields than a record's, after the first, is a line cut short.
            const StreamEnd how = HowTheStreamEnds(stream);
            if (how == StreamEnd::Separator && i == count - 2) {
                fields[count - 1][0] = 0;
                return true;
            }
            if (i > 0 && (how == StreamEnd::Separator || how == StreamEnd::Unterminated))
                ZEBThrowStatementCut();
            return false;
        }
        if (!end && i == count - 1) {
            ZEBSkipStatementLine(stream, end);
            return false;
        }
    }
    return true;
}

void ZEBTrimBlanks(StringPtr text)
{
    int first = 1, last = text[0];
    while (first <= last && text[first] == ' ')
        ++first;
    while (last >= first && text[last] == ' ')
        --last;
    const int n = last >= first ? last - first + 1 : 0;
    if (n > 0 && first > 1)
        std::memmove(text + 1, text + first, size_t(n));
    text[0] = UInt8(n);
}

bool ZEBSameText(ConstStr255Param a, ConstStr255Param b) { return a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0; }

CPDate ZEBStatementDate(ConstStr255Param text)
{
    CPDate date = 0;
    if (!CPStringToDate(text, date))
        ThrowStatementDateError();
    return date;
}

double ZEBStatementAmount(ConstStr255Param text)
{
    double amount = 0;
    if (!CPStringToNumber(text, amount))
        ThrowStatementAmountError();
    return amount;
}

OSType ZEBCurrencyCode(ConstStr255Param text)
{
    OSType code = 0;
    for (int i = 1; i <= 4; ++i)
        code = (code << 8) | (i <= text[0] ? text[i] : ' ');
    return code;
}

void ThrowStatementDateError() { throw CPException::FromList(kStatementErrorsList, kBadDateIndex); }

void ThrowStatementAmountError() { throw CPException::FromList(kStatementErrorsList, kBadAmountIndex); }

void ZEBRefuseStatementFile(const PString& reason) { throw CPException(0, reason); }

void ZEBRefuseStatementFile(const char* utf8Reason) { ZEBRefuseStatementFile(PString::FromUTF8(utf8Reason)); }

PString ZEBNotImportedText(const PString& fileName) { return CPNotImportedText(fileName); }

void ZEBThrowStatementCut()
{
    ZEBRefuseStatementFile("son relevé est incomplet : sa dernière ligne s'arrête au milieu d'une opération.");
}

void ZEBRefuseInvestmentStatement()
{
    ZEBRefuseStatementFile("il ne contient aucun relevé de compte bancaire ni de carte, seulement un relevé "
                           "de compte titres.");
}

void ZEBSayQIFRecordsLeftOut(const PString& fileName, UInt32 count, bool investment)
{
    if (count == 0)
        return;
    const std::string name = "« " + PString(fileName.Data(), 80).ToUTF8() + (fileName.GetLength() > 80 ? "…" : "") +
                             " »";
    const bool one = count == 1;
    std::string text = (one ? std::string("1 opération") : std::to_string(count) + " opérations") + " du fichier " +
                       name + (one ? " est" : " sont");
    if (investment)
        text += std::string(" d'un compte titres : ") + (one ? "elle n'a pas été ajoutée" : "elles n'ont pas été ajoutées") +
                " à ce compte, qui n'en est pas un.";
    else
        text += std::string(" d'un compte bancaire : ") +
                (one ? "elle n'a pas été ajoutée" : "elles n'ont pas été ajoutées") + " à ce compte titres.";
    CPNote(PString::FromUTF8(text));
}

bool CleanAmountText(ConstStr255Param text, double& out) { return CleanAndConvert(text, 1, false, out); }

bool CleanQIFAmount(ConstStr255Param text, double& out) { return CleanAndConvert(text, 0, true, out); }

// --- The file's text ----------------------------------------------------------------------

namespace {

// Whether the stream's file names its encoding; decoded receives the text the readers
// read when it is not the stream's bytes as they stand.
bool DecodeStatementText(CPStream& stream, std::unique_ptr<CPHandleBytesStream>& decoded)
{
    stream.SetPosition(0, kCPFromStart);
    UInt32 available = 0;
    const unsigned char* at = stream.BytesAtPosition(available);
    std::string copy;
    std::string_view bytes;
    if (at && available == stream.GetLength()) {
        bytes = std::string_view(reinterpret_cast<const char*>(at), available);
    } else {
        copy = ZEBReadWholeStream(stream);
        bytes = copy;
    }
    ZEBDecodedText text = ZEBDecodeStatementText(bytes);
    stream.SetPosition(0, kCPFromStart);
    if (text.changed) {
        decoded = std::make_unique<CPHandleBytesStream>();
        if (!text.bytes.empty())
            CPStreamWriteBytes(*decoded, text.bytes.data(), UInt32(text.bytes.size()));
        decoded->SetPosition(0, kCPFromStart);
    }
    return text.named;
}

} // namespace

ZEBStatementStreams::ZEBStatementStreams(CPStream& stream)
    : named(DecodeStatementText(stream, mDecoded)), file(mDecoded ? *mDecoded : stream), tab(file, true),
      csv(file, ';', true)
{
}

// --- The probes in order ----------------------------------------------------------------

namespace {

bool Rewind(CPStream& stream)
{
    try {
        stream.SetPosition(0, kCPFromStart);
    } catch (...) {
    }
    return false;
}

bool ProbeQIFFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings& findings)
{
    SInt16 type = 0, layout = 1, encoding = 1;
    bool monthFirst = false;
    if (!ProbeQIF(streams.tab, &type, &layout, &encoding, &monthFirst))
        return false;
    findings.typeCode = type;
    findings.layout = layout;
    // The encoding the file names decides; the probe's is a guess.
    findings.encoding = streams.named ? SInt16(kQIFEncodingWindows) : encoding;
    findings.monthFirst = monthFirst;
    return true;
}

bool ProbeOFXFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&) { return ProbeOFX(streams.tab); }

bool ProbeNatureOperationCSVFormat(const CPFileSpec& file, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeNatureOperationCSV(file, streams.csv);
}

bool ProbeDateOpLabelFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeDateOpLabel(streams.csv);
}

bool ProbeDebitCreditEURFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeDebitCreditEUR(streams.csv);
}

bool ProbeCategorieOperationFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeCategorieOperation(streams.tab);
}

bool ProbeCodeEnregistrementFormat(const CPFileSpec& file, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeCodeEnregistrement(file, streams.csv);
}

bool ProbeEncoursCarteFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeEncoursCarte(streams.tab);
}

bool ProbeEncoursCarteCSVFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeEncoursCarteCSV(streams.csv);
}

bool ProbeCyberMUTFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeCyberMUT(streams.tab);
}

bool ProbeAncienSoldeFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeAncienSolde(streams.tab);
}

bool ProbeDeviseDuCompteFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeDeviseDuCompte(streams.tab);
}

bool ProbeDateHeureOperationFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeDateHeureOperation(streams.csv);
}

bool ProbeNomRubriqueFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeNomRubrique(streams.csv);
}

bool ProbeInfoComplementaireFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeInfoComplementaire(streams.csv);
}

bool ProbeTexteComptableFormat(const CPFileSpec& file, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeTexteComptable(file, streams.csv);
}

bool ProbeCommunicationFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeCommunication(streams.csv);
}

bool ProbeNomRubrique2Format(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeNomRubrique2(streams.csv);
}

bool ProbeNumeroMouvementFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeNumeroMouvement(streams);
}

bool ProbeRelationBancaireFormat(const CPFileSpec& file, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeRelationBancaire(file, streams.csv);
}

bool ProbeLibelleUnderscoreFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeLibelleUnderscore(streams.csv);
}

bool ProbeComptePartieAdverseFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeComptePartieAdverse(streams.csv);
}

bool ProbePaymentServiceFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbePaymentService(streams.csv);
}

bool ProbeCustomerNumberFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeCustomerNumber(streams.csv);
}

bool ProbeAccountBalanceFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeAccountBalance(streams.csv);
}

bool ProbePeoplesBankFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbePeoplesBank(streams.tab);
}

bool ProbeDatePostedFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeDatePosted(streams.tab);
}

bool ProbeTransactionDateFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeTransactionDate(streams.tab);
}

bool ProbeDatePosted2Format(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeDatePosted2(streams.tab);
}

bool ProbeCommaSeparatedFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeCommaSeparated(streams.csv);
}

bool ProbeFixedWidth120Format(const CPFileSpec& file, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeFixedWidth120(file, streams.file);
}

bool ProbeCarteDiffereFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeCarteDiffere(streams.csv);
}

bool ProbeExtraitFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeExtrait(streams.csv);
}

bool ProbeExtrait2Format(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeExtrait2(streams.csv);
}

bool ProbeHSBCPremierFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeHSBCPremier(streams.csv);
}

bool ProbeHSBC2XLSFormat(const CPFileSpec&, ZEBStatementStreams& streams, ZEBQIFFindings&)
{
    return ProbeHSBC2XLS(streams.csv);
}

const ZEBStatementFormat kFormats[kZEBStatementFormatCount] = {
    {1, "NatureOperationCSV", ProbeNatureOperationCSVFormat},
    {2, "DeviseDuCompte", ProbeDeviseDuCompteFormat},
    {3, "DateHeureOperation", ProbeDateHeureOperationFormat},
    {4, "NomRubrique", ProbeNomRubriqueFormat},
    {5, "InfoComplementaire", ProbeInfoComplementaireFormat},
    {6, "DateOpLabel", ProbeDateOpLabelFormat},
    {7, "TexteComptable", ProbeTexteComptableFormat},
    {8, "RelationBancaire", ProbeRelationBancaireFormat},
    {9, "CodeEnregistrement", ProbeCodeEnregistrementFormat},
    {10, "QIF", ProbeQIFFormat},
    {11, "OFX", ProbeOFXFormat},
    {12, "EncoursCarte", ProbeEncoursCarteFormat},
    {13, "EncoursCarteCSV", ProbeEncoursCarteCSVFormat},
    {14, "CyberMUT", ProbeCyberMUTFormat},
    {15, "AncienSolde", ProbeAncienSoldeFormat},
    {16, "AccountBalance", ProbeAccountBalanceFormat},
    {17, "LibelleUnderscore", ProbeLibelleUnderscoreFormat},
    {18, "CustomerNumber", ProbeCustomerNumberFormat},
    {19, "Communication", ProbeCommunicationFormat},
    {20, "NomRubrique2", ProbeNomRubrique2Format},
    {21, "NumeroMouvement", ProbeNumeroMouvementFormat},
    {22, "ComptePartieAdverse", ProbeComptePartieAdverseFormat},
    {23, "PeoplesBank", ProbePeoplesBankFormat},
    {24, "DatePosted", ProbeDatePostedFormat},
    {25, "TransactionDate", ProbeTransactionDateFormat},
    {26, "DatePosted2", ProbeDatePosted2Format},
    {27, "CommaSeparated", ProbeCommaSeparatedFormat},
    {28, "FixedWidth120", ProbeFixedWidth120Format},
    {29, "PaymentService", ProbePaymentServiceFormat},
    {30, "CarteDiffere", ProbeCarteDiffereFormat},
    {31, "HSBCPremier", ProbeHSBCPremierFormat},
    {32, "Extrait", ProbeExtraitFormat},
    {33, "Extrait2", ProbeExtrait2Format},
    {34, "HSBC2XLS", ProbeHSBC2XLSFormat},
    {35, "DebitCreditEUR", ProbeDebitCreditEURFormat},
    {36, "CategorieOperation", ProbeCategorieOperationFormat},
};

} // namespace

const ZEBStatementFormat& ZEBGetStatementFormat(SInt16 number)
{
    if (number < 1 || number > kZEBStatementFormatCount)
        throw CPException(kCPBadIndexError);
    return kFormats[number - 1];
}

SInt16 ZEBFindStatementFormat(const CPFileSpec& file, ZEBStatementStreams& streams, ZEBQIFFindings& findings)
{
    for (const ZEBStatementFormat& format : kFormats) {
        bool accepted = false;
        try {
            accepted = format.probe(file, streams, findings);
        } catch (...) {
            accepted = false;
        }
        if (accepted) {
            Rewind(streams.file);
            return format.number;
        }
    }
    Rewind(streams.file);
    return 0;
}

std::unique_ptr<CPCSVStream> CopyCollapsingBlanks(ZEBStatementStreams& streams, CPHandleStream& copy)
{
    copy.SetLength(0);
    copy.SetPosition(0, kCPFromStart);
    const std::string bytes = ZEBReadWholeStream(streams.file);
    const UInt32 n = UInt32(bytes.size());
    std::string kept;
    kept.reserve(n);
    for (UInt32 i = 0; i < n; ++i) {
        if (bytes[i] == ' ' && !kept.empty() && kept.back() == ' ')
            continue;
        kept.push_back(bytes[i]);
    }
    if (!kept.empty())
        CPStreamWriteBytes(copy, kept.data(), UInt32(kept.size()));
    copy.SetPosition(0, kCPFromStart);
    streams.csv.SetSeparator(';');
    return std::make_unique<CPCSVStream>(copy, ';', true);
}
