#include "statements/ZEBStatementImport.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/CPException.h"
#include "core/CPFinance.h"
#include "core/streams/CPFormattedStream.h"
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
#include "statements/ZEBTitleLineFormats.h"

namespace {

void CopyCut(ConstStr255Param text, unsigned char* out, UInt8 capacity)
{
    const UInt8 n = text ? std::min<UInt8>(text[0], capacity) : 0;
    out[0] = n;
    if (n)
        std::memcpy(out + 1, text + 1, n);
}

// a, a blank when both are there, and b, within 255.
void Join(ConstStr255Param a, ConstStr255Param b, StringPtr out)
{
    PString text(a);
    if (a[0] && b[0])
        text += PString(" ");
    text += b;
    text.CopyTo(out);
}

bool BeginsWithExactly(ConstStr255Param text, ConstStr255Param prefix)
{
    return text[0] >= prefix[0] && std::memcmp(text + 1, prefix + 1, prefix[0]) == 0;
}

ZEBInternetDataItem MakeLine(OSType kind, CPDate date, ConstStr255Param label, double amount, ConstStr255Param number,
                             ConstStr255Param note)
{
    ZEBInternetDataItem line;
    line.kind = kind;
    line.date = date;
    line.amount = amount;
    CopyCut(label, line.label, kZEBLineTextSize);
    CopyCut(number, line.number, kZEBLineNumberSize);
    CopyCut(note, line.note, kZEBLineTextSize);
    return line;
}

} // namespace

// --- The skeleton -----------------------------------------------------------------------

ZEBStatementConverter::ZEBStatementConverter(ZEBStatementSink& sink, bool followCardMode)
    : mSink(sink), mCardMode(followCardMode && sink.IsInCardMode())
{
    const ZEBCompteInternetPrefs prefs = sink.GetInternetPrefs();
    mFilterDate = prefs.importDate;
    mNewest = prefs.importDate;
}

void ZEBStatementConverter::PurgeInCardMode()
{
    if (mCardMode)
        mSink.PurgeCardLines(nullptr);
}

bool ZEBStatementConverter::AddCardLine(CPDate date, ConstStr255Param label, double amount, ConstStr255Param number)
{
    ZEBInternetDataItem line = MakeLine(kZEBLineCard, date, label, amount, number, nullptr);
    if (!mSink.IsNewCardLine(line))
        return false;
    mSink.AppendLine(line);
    ++mWritten;
    return true;
}

bool ZEBStatementConverter::AddRecord(CPDate date, ConstStr255Param label, double amount, ConstStr255Param number,
                                      ConstStr255Param note, bool movesFilterDate)
{
    if (mCardMode) {
        Str255 card = {};
        mSink.GetCardNumber(card);
        return AddCardLine(date, label, amount, card);
    }
    const bool filteredOut = mFilterDate != 0 && date <= mFilterDate;
    mSink.MainRecordRead(date, filteredOut);
    if (filteredOut)
        return false;
    ZEBInternetDataItem line = MakeLine(kZEBLineMainStatement, date, label, amount, number, note);
    if (mIdentified && mSink.HoldsLine(line)) {
        if (movesFilterDate)
            mNewest = std::max(mNewest, date);
        return false;
    }
    mSink.AppendLine(line);
    ++mWritten;
    if (movesFilterDate)
        mNewest = std::max(mNewest, date);
    return true;
}

void ZEBStatementConverter::Finish()
{
    ZEBCompteInternetPrefs prefs = mSink.GetInternetPrefs();
    prefs.importDate = mNewest;
    mSink.SetInternetPrefs(prefs);
}

void ZEBStatementConverter::Balance(bool given, double amount, bool askBalance)
{
    if (given) {
        mSink.SetBankBalance(CPGetCurrentDate(), amount);
        return;
    }
    if (askBalance && !mCardMode && mSink.GetInternetPrefs().askImportSolde)
        mSink.AskBankBalance();
}

void ZEBLatestBalance::Read(CPDate date)
{
    if (date == 0)   // no date: tells nothing of the file's order
        return;
    if (!mAny)
        mFirst = date;
    mLast = date;
    mAny = true;
}

void ZEBLatestBalance::Written(CPDate date, double balance)
{
    mEntries.push_back({date, balance});
    mGiven = true;
}

void ZEBLatestBalance::Choose(CPDate& date, double& balance) const
{
    const bool newestFirst = mFirst > mLast;
    const Entry* chosen = nullptr;
    for (const Entry& entry : mEntries)
        if (!chosen || entry.date > chosen->date || (entry.date == chosen->date && !newestFirst))
            chosen = &entry;
    date = chosen ? chosen->date : 0;
    balance = chosen ? chosen->balance : 0;
}

void ZEBLatestBalance::Apply(ZEBStatementSink& sink, bool today) const
{
    if (!mGiven)
        return;
    CPDate date = 0;
    double balance = 0;
    Choose(date, balance);
    sink.SetBankBalance(today ? CPGetCurrentDate() : date, balance);
}

bool ZEBIsStatementAccount(ZEBStatementSink& sink, ConstStr255Param accountId)
{
    Str255 number = {};
    sink.GetAccountNumber(number);
    return number[0] == 0 || CPSameAccountNumber(accountId, number);
}

// --- OFX ----------------------------------------------------------------------------------

namespace {

// A file without its closing "</OFX>" stops short: what it holds is not the statement.
void ThrowWhenCutShort(CPStream& file)
{
    const std::string bytes = ZEBReadWholeStream(file);
    file.SetPosition(0, kCPFromStart);
    static const char kClose[] = "</ofx>";
    const auto found = std::search(bytes.begin(), bytes.end(), kClose, kClose + 6, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    if (found == bytes.end())
        throw CPException(0, PString::FromUTF8("son relevé OFX est incomplet : le fichier s'arrête avant « </OFX> »."));
}

} // namespace

UInt32 ZEBImportOFX(ZEBStatementSink& sink, ZEBStatementStreams& streams, bool askBalance)
{
    streams.tab.SetPosition(0, kCPFromStart);
    ThrowWhenCutShort(streams.file);
    streams.tab.SetPosition(0, kCPFromStart);
    ZEBOFXReader reader(streams.tab);
    if (!CheckOFXHeader(reader))
        throw CPException(0, PString::FromUTF8("son en-tête OFX n'est suivi d'aucun relevé lisible."));
    ZEBStatementConverter converter(sink);
    converter.SetIdentified(true);
    bool balanceGiven = false;
    double balance = 0;
    SInt16 kind = 0;
    while (reader.FindMessageSet(kind)) {
        OFXStatementHeader header;
        while (reader.ReadStatementHeader(kind, header)) {
            OFXRecord record;
            Str255 label;
            if (kind == kOFXBankStatement) {
                if (ZEBIsStatementAccount(sink, header.accountId)) {
                    converter.PurgeInCardMode();
                    while (ReadOFXRecord(reader, record)) {
                        if (record.name[0] && record.memo[0] && BeginsWithExactly(record.memo, record.name))
                            PString(record.memo).CopyTo(label);
                        else
                            Join(record.name, record.memo, label);
                        converter.AddRecord(record.date, label, record.amount, record.number);
                    }
                    // A statement without its ledger balance: the search stops at the
                    // statement's end, and the reading goes on from where it was.
                    const UInt32 mark = reader.Stream().GetPosition();
                    double ledger = balance;
                    if (reader.ReadLedgerBalance(ledger)) {
                        balance = ledger;
                        balanceGiven = true;
                    } else {
                        reader.Stream().SetPosition(SInt32(mark), kCPFromStart);
                    }
                }
            } else {
                sink.PurgeCardLines(header.accountId);
                while (ReadOFXRecord(reader, record)) {
                    Join(record.name, record.memo, label);
                    converter.AddCardLine(record.date, label, record.amount, header.accountId);
                }
            }
            if (!reader.FindStatementEnd(kind))
                break;
        }
    }
    converter.Finish();
    converter.Balance(balanceGiven, balance, askBalance);
    return converter.CountWritten();
}

// --- QIF ----------------------------------------------------------------------------------

UInt32 ZEBImportQIF(ZEBStatementSink& sink, ZEBStatementStreams& streams, const ZEBQIFFindings& findings,
                    bool askBalance)
{
    streams.tab.SetPosition(0, kCPFromStart);
    ZEBQIFReader reader(streams.tab, findings.layout, findings.encoding, findings.monthFirst);
    ZEBStatementConverter converter(sink);
    converter.PurgeInCardMode();
    SInt16 typeCode = findings.typeCode;
    bool otherAccount = false;
    bool balanceGiven = false;
    double balance = 0;
    SInt16 kind = 0;
    while (reader.ReadLineKind(kind)) {
        if (kind == kQIFLineHeader) {
            Str255 text = {};
            const SInt16 header = reader.ReadHeader(text);
            if (header == kQIFHeaderType) {
                typeCode = ZEBQIFReader::AccountTypeCode(text);
            } else if (header == kQIFHeaderAccount) {
                QIFAccountBlock block;
                const bool ended = reader.ReadAccountBlock(block);
                if (ended)
                    otherAccount = !ZEBIsStatementAccount(sink, block.name);
                if (block.balanceGiven && !otherAccount) {
                    balance = block.balance;
                    balanceGiven = true;
                }
            }
        } else if (kind == kQIFLineOption) {
            reader.SkipLine();
        } else {
            QIFTransaction transaction;
            bool hasSplits = false, opening = false;
            const bool complete = reader.ReadTransaction(typeCode, transaction, hasSplits, opening);
            while (hasSplits) {
                QIFSplit split;
                bool more = false;
                if (!reader.ReadSplits(split, more))
                    break;
                hasSplits = more;
            }
            if (complete && !opening && !otherAccount) {
                Str255 label;
                Join(transaction.payee, transaction.memo, label);
                converter.AddRecord(transaction.date, label, transaction.amount, transaction.number);
            }
        }
    }
    converter.Finish();
    converter.Balance(balanceGiven, balance, askBalance);
    return converter.CountWritten();
}

// --- Dispatch -----------------------------------------------------------------------------

bool ZEBRunStatementConverter(SInt16 format, ZEBStatementSink& sink, ZEBStatementStreams& streams,
                              const ZEBQIFFindings& findings, bool monthFirst, bool askBalance, UInt32& outWritten)
{
    outWritten = 0;
    switch (format) {
    case 0: {
        // A guess: what it cannot read is no error of the file's format.
        ZEBQIFFindings fallback;
        fallback.monthFirst = monthFirst;
        try {
            outWritten = ZEBImportQIF(sink, streams, fallback, false);
        } catch (...) {
        }
        // The balance asked for only when the guess read something.
        if (outWritten > 0 && askBalance && !sink.IsInCardMode() && sink.GetInternetPrefs().askImportSolde)
            sink.AskBankBalance();
        return true;
    }
    case kZEBFormatQIF: {
        ZEBQIFFindings found = findings;
        found.monthFirst = found.monthFirst || sink.GetInternetPrefs().americanDates;
        outWritten = ZEBImportQIF(sink, streams, found, askBalance);
        return true;
    }
    case kZEBFormatOFX: outWritten = ZEBImportOFX(sink, streams, askBalance); return true;
    case kZEBFormatNatureOperationCSV: outWritten = ZEBImportNatureOperationCSV(sink, streams); return true;
    case kZEBFormatAncienSolde: outWritten = ZEBImportAncienSolde(sink, streams); return true;
    case kZEBFormatCodeEnregistrement: outWritten = ZEBImportCodeEnregistrement(sink, streams); return true;
    case kZEBFormatEncoursCarte: outWritten = ZEBImportEncoursCarte(sink, streams.tab); return true;
    case kZEBFormatEncoursCarteCSV: outWritten = ZEBImportEncoursCarte(sink, streams.csv); return true;
    case kZEBFormatCyberMUT: outWritten = ZEBImportCyberMUT(sink, streams); return true;
    case kZEBFormatDateOpLabel: outWritten = ZEBImportDateOpLabel(sink, streams); return true;
    case kZEBFormatDebitCreditEUR: outWritten = ZEBImportDebitCreditEUR(sink, streams); return true;
    case kZEBFormatCategorieOperation: outWritten = ZEBImportCategorieOperation(sink, streams); return true;
    case kZEBFormatDeviseDuCompte: outWritten = ZEBImportDeviseDuCompte(sink, streams); return true;
    case kZEBFormatDateHeureOperation: outWritten = ZEBImportDateHeureOperation(sink, streams); return true;
    case kZEBFormatNomRubrique: outWritten = ZEBImportNomRubrique(sink, streams); return true;
    case kZEBFormatInfoComplementaire:
        outWritten = ZEBImportInfoComplementaire(sink, streams, askBalance);
        return true;
    case kZEBFormatTexteComptable: outWritten = ZEBImportTexteComptable(sink, streams); return true;
    case kZEBFormatCommunication: outWritten = ZEBImportCommunication(sink, streams, askBalance); return true;
    case kZEBFormatNomRubrique2: outWritten = ZEBImportNomRubrique2(sink, streams); return true;
    case kZEBFormatNumeroMouvement: outWritten = ZEBImportNumeroMouvement(sink, streams); return true;
    case kZEBFormatRelationBancaire: outWritten = ZEBImportRelationBancaire(sink, streams); return true;
    case kZEBFormatLibelleUnderscore:
        outWritten = ZEBImportLibelleUnderscore(sink, streams, askBalance);
        return true;
    case kZEBFormatComptePartieAdverse: outWritten = ZEBImportComptePartieAdverse(sink, streams); return true;
    case kZEBFormatPaymentService: outWritten = ZEBImportPaymentService(sink, streams); return true;
    case kZEBFormatCustomerNumber: outWritten = ZEBImportCustomerNumber(sink, streams); return true;
    case kZEBFormatCommaSeparated: outWritten = ZEBImportCommaSeparated(sink, streams); return true;
    case kZEBFormatAccountBalance: outWritten = ZEBImportAccountBalance(sink, streams); return true;
    case kZEBFormatPeoplesBank: outWritten = ZEBImportPeoplesBank(sink, streams); return true;
    case kZEBFormatDatePosted: outWritten = ZEBImportDatePosted(sink, streams, askBalance); return true;
    case kZEBFormatTransactionDate: outWritten = ZEBImportTransactionDate(sink, streams, askBalance); return true;
    case kZEBFormatDatePosted2: outWritten = ZEBImportDatePosted2(sink, streams, askBalance); return true;
    case kZEBFormatFixedWidth120: outWritten = ZEBImportFixedWidth120(sink, streams); return true;
    case kZEBFormatCarteDiffere: outWritten = ZEBImportCarteDiffere(sink, streams); return true;
    case kZEBFormatExtrait: outWritten = ZEBImportExtrait(sink, streams); return true;
    case kZEBFormatExtrait2: outWritten = ZEBImportExtrait2(sink, streams); return true;
    case kZEBFormatHSBCPremier: outWritten = ZEBImportHSBCPremier(sink, streams); return true;
    case kZEBFormatHSBC2XLS: outWritten = ZEBImportHSBC2XLS(sink, streams); return true;
    default: return false;
    }
}
