// What the statement file readers share: amount-text cleaning, the two exceptions of a
// text that does not convert, the two text readers of a file and the probes in order.
#pragma once

#include <memory>
#include <string>

#include "core/streams/CPCSVStream.h"
#include "core/files/CPFileSpec.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "core/CPDate.h"
#include "core/CPTypes.h"
#include "core/text/PString.h"

// CPException code 1 with "Date incorrecte !" (list 258, 9) or "Montant incorrect !"
// (list 258, 11).
[[noreturn]] void ThrowStatementDateError();
[[noreturn]] void ThrowStatementAmountError();
// The statement file refused whole for what is wrong with it: a CPException with code 0
// and the reason, which the import shows after "Le fichier « x » n'a pas été importé : ",
// leaving the lines, the filter date and the balance as they were.
[[noreturn]] void ZEBRefuseStatementFile(const PString& reason);
[[noreturn]] void ZEBRefuseStatementFile(const char* utf8Reason);
// "Le fichier « name » n'a pas été importé : ", which the reason of a refusal follows.
PString ZEBNotImportedText(const PString& fileName);
// CPException code 0 naming what is wrong: the file stops inside its last record.
[[noreturn]] void ZEBThrowStatementCut();
// The refusal of a file holding a securities account's operations alone (OFX or QIF).
[[noreturn]] void ZEBRefuseInvestmentStatement();
// The note of the records of a QIF file left out because they are another kind of
// account's: "2 opérations du fichier « x » sont d'un compte titres : elles n'ont pas été
// ajoutées à ce compte, qui n'en est pas un." (investment), or "… d'un compte bancaire :
// … à ce compte titres."; nothing for none.
void ZEBSayQIFRecordsLeftOut(const PString& fileName, UInt32 count, bool investment);

// Clean an amount text, then convert it; on failure the system beeps and the answer is
// false. CleanAmountText looks for the decimal mark from the second-to-last character
// on, CleanQIFAmount from the last one, and also drops the no-break spaces.
bool CleanAmountText(ConstStr255Param text, double& out);
bool CleanQIFAmount(ConstStr255Param text, double& out);

// CPStringToNumber, the same answer and value; a plain decimal (a '-', at most 15
// digits, the decimal separator once between digits) is read at once.
bool ZEBStringToNumber(ConstStr255Param text, double& value);

// The currency code of a text: its first four characters as a four-character code
// ('EUR ' for "EUR"), padded with blanks; four blanks for an empty text.
OSType ZEBCurrencyCode(ConstStr255Param text);

// --- Fields of the readers -------------------------------------------------------------

// The stream's bytes from its start.
std::string ZEBReadWholeStream(CPStream& stream);
// One field of the stream; false, nothing read, at the end of the stream. The end of the
// stream ends the last line, line end or not.
bool ZEBReadStatementField(CPFormattedStream& stream, StringPtr field, bool& endOfLine);
// One field that must not end its line / that must end it; false at the end of the
// stream or when the field ends otherwise. A field the file stops in, past its line's
// first, where more must follow throws ZEBThrowStatementCut.
bool ZEBReadInnerField(CPFormattedStream& stream, StringPtr field);
bool ZEBReadLastField(CPFormattedStream& stream, StringPtr field);
// The fields left of the current line (none when endOfLine).
void ZEBSkipStatementLine(CPFormattedStream& stream, bool endOfLine);
// Exactly count fields on one line, the last ending it; false otherwise (the line is
// then read to its end) or at the end of the stream. A last line without its line end
// that stops after its first field and before its count throws ZEBThrowStatementCut.
bool ZEBReadStatementLine(CPFormattedStream& stream, Str255* fields, int count);
void ZEBTrimBlanks(StringPtr text);
bool ZEBSameText(ConstStr255Param a, ConstStr255Param b);
// The conversions that throw the statement exceptions.
CPDate ZEBStatementDate(ConstStr255Param text);
double ZEBStatementAmount(ConstStr255Param text);
// The probe protocol around a header check: rewound before and after, everything caught.
template <class Reader, class Check>
bool ZEBProbeWith(CPFormattedStream& stream, Check check)
{
    bool accepted = false;
    try {
        stream.SetPosition(0, kCPFromStart);
        Reader reader(stream);
        accepted = check(reader);
        stream.SetPosition(0, kCPFromStart);
    } catch (...) {
        accepted = false;
    }
    return accepted;
}

// --- The reader protocol -------------------------------------------------------------

// The two text readers the import builds over one statement file; they share its
// position. The ';' reader's separator stays from one probe to the next. They read the
// file's text as ZEBDecodeStatementText gives it: a file that names its encoding is read
// in Windows-1252 without its byte-order mark (from a copy when its bytes change).
struct ZEBStatementStreams {
    explicit ZEBStatementStreams(CPStream& stream);
    ZEBStatementStreams(const ZEBStatementStreams&) = delete;
    ZEBStatementStreams& operator=(const ZEBStatementStreams&) = delete;

private:
    std::unique_ptr<CPHandleBytesStream> mDecoded;

public:
    // The file names its encoding: its text is Windows-1252, and no reader guesses.
    const bool named;
    CPStream& file;
    CPTabCrStream tab;
    CPCSVStream csv;
};

// What the QIF probe found of the file.
struct ZEBQIFFindings {
    SInt16 typeCode = 1;
    SInt16 layout = 1;
    SInt16 encoding = 1;
    bool monthFirst = false;
};

// A probe: the file's name (for the formats that test it first), the two readers. It
// catches everything and rewinds; QIF fills the findings.
using ZEBStatementProbe = bool (*)(const CPFileSpec& file, ZEBStatementStreams& streams, ZEBQIFFindings& findings);

struct ZEBStatementFormat {
    SInt16 number;        // 1 to 36, the probe order
    const char* name;     // "QIF", "OFX", "NatureOperationCSV"...
    ZEBStatementProbe probe;
};

constexpr SInt16 kZEBStatementFormatCount = 36;
constexpr SInt16 kZEBFormatNatureOperationCSV = 1;
constexpr SInt16 kZEBFormatCodeEnregistrement = 9;
constexpr SInt16 kZEBFormatQIF = 10;
constexpr SInt16 kZEBFormatOFX = 11;
constexpr SInt16 kZEBFormatUTF16 = 25;   // TransactionDate: its text in UTF-16, NUL bytes in it
constexpr SInt16 kZEBFormatEncoursCarte = 12;
constexpr SInt16 kZEBFormatEncoursCarteCSV = 13;
constexpr SInt16 kZEBFormatCyberMUT = 14;
constexpr SInt16 kZEBFormatAncienSolde = 15;
constexpr SInt16 kZEBFormatDateOpLabel = 6;
constexpr SInt16 kZEBFormatDeviseDuCompte = 2;
constexpr SInt16 kZEBFormatDateHeureOperation = 3;
constexpr SInt16 kZEBFormatNomRubrique = 4;
constexpr SInt16 kZEBFormatInfoComplementaire = 5;
constexpr SInt16 kZEBFormatTexteComptable = 7;
constexpr SInt16 kZEBFormatCommunication = 19;
constexpr SInt16 kZEBFormatNomRubrique2 = 20;
constexpr SInt16 kZEBFormatNumeroMouvement = 21;
constexpr SInt16 kZEBFormatRelationBancaire = 8;
constexpr SInt16 kZEBFormatLibelleUnderscore = 17;
constexpr SInt16 kZEBFormatComptePartieAdverse = 22;
constexpr SInt16 kZEBFormatPaymentService = 29;
constexpr SInt16 kZEBFormatCustomerNumber = 18;
constexpr SInt16 kZEBFormatCommaSeparated = 27;
constexpr SInt16 kZEBFormatAccountBalance = 16;
constexpr SInt16 kZEBFormatPeoplesBank = 23;
constexpr SInt16 kZEBFormatDatePosted = 24;
constexpr SInt16 kZEBFormatTransactionDate = 25;
constexpr SInt16 kZEBFormatDatePosted2 = 26;
constexpr SInt16 kZEBFormatFixedWidth120 = 28;
constexpr SInt16 kZEBFormatCarteDiffere = 30;
constexpr SInt16 kZEBFormatExtrait = 32;
constexpr SInt16 kZEBFormatExtrait2 = 33;
constexpr SInt16 kZEBFormatHSBCPremier = 31;
constexpr SInt16 kZEBFormatHSBC2XLS = 34;
constexpr SInt16 kZEBFormatDebitCreditEUR = 35;
constexpr SInt16 kZEBFormatCategorieOperation = 36;

// The formats in probe order; formats not read yet answer no.
const ZEBStatementFormat& ZEBGetStatementFormat(SInt16 number);
// The number of the first probe that accepts the file, 0 when none does.
SInt16 ZEBFindStatementFormat(const CPFileSpec& file, ZEBStatementStreams& streams, ZEBQIFFindings& findings);

// The statement file copied from its start into copy with every run of blanks made one
// blank; the dispatcher's ';' reader gets the separator ';'. Returns a ';' reader with
// quoting on over the copy.
std::unique_ptr<CPCSVStream> CopyCollapsingBlanks(ZEBStatementStreams& streams, CPHandleStream& copy);
