#include "statements/ZEBStatementImport.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "core/CPException.h"
#include "core/text/CPTextFaults.h"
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
    unsigned char text[256];
    size_t n = a[0];
    std::memcpy(text + 1, a + 1, n);
    if (a[0] && b[0] && n < 255)
        text[++n] = ' ';
    const size_t more = std::min<size_t>(b[0], 255 - n);
    std::memcpy(text + 1 + n, b + 1, more);
    n += more;
    text[0] = UInt8(n);
    std::memcpy(out, text, n + 1);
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
    // Before the filter date's day: read already. On that day: what an earlier statement
    // brought, the others new (a statement may end within a day).
    const bool filterDay = mFilterDate != 0 && CPCompareDates(date, mFilterDate, false) == 0;
    const bool filteredOut = mFilterDate != 0 && !filterDay && date < mFilterDate;
    mSink.MainRecordRead(date, filteredOut);
    if (filteredOut)
        return false;
    ZEBInternetDataItem line = MakeLine(kZEBLineMainStatement, date, label, amount, number, note);
    if (filterDay ? mSink.HoldsReceivedLine(line) : mIdentified && mSink.HoldsLine(line)) {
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

void ZEBStatementConverter::SetStatementEnd(CPDate end)
{
    // Card lines neither follow nor move the filter date.
    if (!mCardMode)
        mStatementEnd = std::max(mStatementEnd, end);
}

void ZEBStatementConverter::Finish()
{
    ZEBCompteInternetPrefs prefs = mSink.GetInternetPrefs();
    // Never past the end the statement says it runs to: the lines it holds dated after
    // that end come again in the next statement, among others of those days.
    prefs.importDate = mStatementEnd != 0 ? std::max(mFilterDate, std::min(mNewest, mStatementEnd)) : mNewest;
    mSink.SetInternetPrefs(prefs);
}

void ZEBStatementConverter::Balance(bool given, double amount, bool askBalance)
{
    if (given) {
        mSink.SetBankBalance(CPGetCurrentDate(), amount);
        return;
    }
    if (askBalance && !mCardMode && mSink.GetInternetPrefs().askImportSolde)
        mSink.AskBankBalanceFrom(nullptr);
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
    const bool same = number[0] == 0 || CPSameAccountNumber(accountId, number);
    if (!same)
        sink.OtherAccountPassedOver(accountId);
    return same;
}

// --- OFX ----------------------------------------------------------------------------------

namespace {

// A file without its closing "</OFX>" stops short: what it holds is not the statement.
void ThrowWhenCutShort(const ZEBOFXReader& reader)
{
    if (!reader.HoldsClosingTag())
        ZEBRefuseStatementFile("son relevé OFX est incomplet : le fichier s'arrête avant « </OFX> ».");
}

constexpr const char* kNoReadableStatement = "son en-tête OFX n'est suivi d'aucun relevé lisible.";

// Text of the file, cut for a message.
PString Quoted(ConstStr255Param text, UInt8 capacity)
{
    PString out = PString::FromUTF8("« ");
    PString cut(text, capacity);
    if (text[0] > capacity)
        cut += PString::FromUTF8("…");
    out += cut;
    out += PString::FromUTF8(" »");
    return out;
}

// The text whole when it holds at most room characters; else cut after its last word
// that leaves room for "…", which follows it.
PString CutAtWord(ConstStr255Param text, int room)
{
    if (text[0] <= room)
        return PString(text);
    int kept = std::max(room - 1, 0);
    int word = kept;
    while (word > 0 && text[word + 1] != ' ')
        --word;
    if (word > 0)
        kept = word;
    while (kept > 0 && text[kept] == ' ')
        --kept;
    PString cut(text, SInt16(kept));
    cut.SetCapacity(255);
    cut += PString::FromUTF8("…");
    return cut;
}

// before, then "erreur 2000 : « General error »)." (the bank's words whole when the
// alert has room for them, cut at a word otherwise), or "erreur 2000)." without them.
[[noreturn]] void RefuseStatus(ZEBStatementSink& sink, const char* before, const OFXStatus& status)
{
    PString text = PString::FromUTF8(before);
    text += PString::FromUTF8("erreur ");
    text += PString(status.code, 20);
    const PString open = PString::FromUTF8(" : « "), close = PString::FromUTF8(" »"), end = PString::FromUTF8(").");
    const int room = int(sink.RefusalRoom()) - text.GetLength() - open.GetLength() - close.GetLength() -
                     end.GetLength();
    // A few words at least, or none.
    if (status.message[0] && room >= 12) {
        text += open;
        text += CutAtWord(status.message, room);
        text += close;
    }
    text += end;
    ZEBRefuseStatementFile(text);
}

// A currency code as a text: its letters without the blanks that pad it.
PString CurrencyText(OSType code)
{
    PString text = PString::FromCode(code);
    text.SetCapacity(255);
    while (text.GetLength() > 0 && text[text.GetLength()] == ' ')
        text.SetLength(UInt8(text.GetLength() - 1));
    return text;
}

// A statement whose <CURDEF> is not the account's currency is another account's.
void CheckCurrency(ZEBStatementSink& sink, const OFXStatementResponse& response)
{
    Str255 given = {};
    std::memcpy(given, response.currency, size_t(response.currency[0]) + 1);
    ZEBTrimBlanks(given);
    const OSType account = sink.GetAccountCurrency();
    if (given[0] == 0 || account == 0 || account == '    ')
        return;
    const OSType file = ZEBCurrencyCode(given);
    if (CPEqualStrings(CurrencyText(file), CurrencyText(account), false))
        return;
    PString text = PString::FromUTF8("son relevé est en ");
    text += PString(given, 20);
    text += PString::FromUTF8(" (<CURDEF>) et ce compte en ");
    text += CurrencyText(account);
    text += PString::FromUTF8(" : ses montants ne sont pas ceux de ce compte.");
    ZEBRefuseStatementFile(text);
}

// "n° A", "n° A et n° B", "n° A, n° B et n° C"; at most four.
PString AccountList(const std::vector<PString>& accounts)
{
    PString text;
    const size_t shown = std::min<size_t>(accounts.size(), 4);
    for (size_t i = 0; i < shown; ++i) {
        if (i > 0)
            text += PString::FromUTF8(i + 1 == shown && shown == accounts.size() ? " et " : ", ");
        if (accounts[i].IsEmpty()) {
            text += PString::FromUTF8("sans numéro");
        } else {
            text += PString::FromUTF8("n° ");
            text += PString(accounts[i].Data(), 30);
        }
    }
    if (shown < accounts.size())
        text += PString::FromUTF8("…");
    return text;
}

// A transaction whose date or amount cannot be read: the file is refused with the field.
[[noreturn]] void RefuseTransaction(const OFXRecord& record, UInt32 number)
{
    const PString which = PString::FromUTF8("sa transaction n° " + std::to_string(number) + " (");
    PString text;
    switch (record.fault) {
    case kOFXDateMissing:
    case kOFXAmountMissing:
        text = which;
        text += Quoted(record.name, 40);
        text += PString::FromUTF8(record.fault == kOFXDateMissing ? ") n'a pas de date (il lui manque <DTPOSTED>)."
                                                                  : ") n'a pas de montant (il lui manque <TRNAMT>).");
        break;
    case kOFXDateUnreadable:
        text = PString::FromUTF8("la date <DTPOSTED> ");
        text += Quoted(record.faultText, 30);
        text += PString::FromUTF8(" de ");
        text += which;
        text += Quoted(record.name, 40);
        text += PString::FromUTF8(") n'est pas une date du calendrier.");
        break;
    default:
        text = PString::FromUTF8("le montant <TRNAMT> ");
        text += Quoted(record.faultText, 30);
        text += PString::FromUTF8(" de ");
        text += which;
        text += Quoted(record.name, 40);
        text += PString::FromUTF8(") n'est pas un nombre.");
        break;
    }
    ZEBRefuseStatementFile(text);
}

bool AddAccount(std::vector<PString>& accounts, ConstStr255Param id)
{
    for (const PString& held : accounts)
        if (CPSameAccountNumber(held, id))
            return false;
    accounts.emplace_back(id);
    return true;
}

// The statements of the file this account reads, in the file's order: its bank
// statements (the account's number, or every one when the account has none and the file
// holds one account) and the card statements. What cannot be read is refused with the
// reason: a bank's error, a file of another account, one of no bank or card statement.
std::vector<OFXStatementResponse> ChooseStatements(ZEBStatementSink& sink, ZEBOFXReader& reader)
{
    OFXStatus signOn;
    if (reader.ReadSignOnStatus(signOn) && !signOn.Succeeded())
        RefuseStatus(sink, "la banque a refusé la connexion (", signOn);
    const std::vector<OFXStatementResponse> responses = reader.ReadStatementResponses();
    std::vector<OFXStatementResponse> chosen;
    std::vector<PString> ours, others;
    const OFXStatus* failed = nullptr;
    for (const OFXStatementResponse& response : responses) {
        if (!response.holdsStatement) {
            if (!failed && !response.status.Succeeded())
                failed = &response.status;
            continue;
        }
        if (response.kind == kOFXBankStatement && !ZEBIsStatementAccount(sink, response.accountId)) {
            AddAccount(others, response.accountId);
            continue;
        }
        if (!response.status.Succeeded())
            RefuseStatus(sink, "la banque a répondu par une erreur au lieu du relevé (", response.status);
        CheckCurrency(sink, response);
        if (response.kind == kOFXBankStatement)
            AddAccount(ours, response.accountId);
        chosen.push_back(response);
    }
    if (ours.size() > 1) {
        PString text = PString::FromUTF8("il contient les relevés de plusieurs comptes (");
        text += AccountList(ours);
        text += PString::FromUTF8(") : indiquez le numéro de ce compte dans ses informations bancaires.");
        ZEBRefuseStatementFile(text);
    }
    if (!chosen.empty())
        return chosen;
    if (failed)
        RefuseStatus(sink, "la banque a répondu par une erreur au lieu du relevé (", *failed);
    if (!others.empty()) {
        Str255 number = {};
        sink.GetAccountNumber(number);
        PString text = PString::FromUTF8(others.size() == 1 ? "il contient le relevé du compte "
                                                            : "il contient les relevés des comptes ");
        text += AccountList(others);
        text += PString::FromUTF8(", et non celui de ce compte (n° ");
        text += PString(number);
        text += PString::FromUTF8(").");
        ZEBRefuseStatementFile(text);
    }
    if (reader.HoldsInvestmentStatements())
        ZEBRefuseInvestmentStatement();
    ZEBRefuseStatementFile(kNoReadableStatement);
}

} // namespace

UInt32 ZEBImportOFX(ZEBStatementSink& sink, ZEBStatementStreams& streams, bool askBalance)
{
    streams.tab.SetPosition(0, kCPFromStart);
    ZEBOFXReader reader(streams.tab, streams.named);
    ThrowWhenCutShort(reader);
    if (!CheckOFXHeader(reader))
        ZEBRefuseStatementFile(kNoReadableStatement);
    const std::vector<OFXStatementResponse> statements = ChooseStatements(sink, reader);
    ZEBStatementConverter converter(sink);
    converter.SetIdentified(true);
    bool balanceGiven = false, bankStatement = false;
    double balance = 0;
    UInt32 number = 0;
    for (const OFXStatementResponse& statement : statements) {
        reader.EnterResponse(statement);
        OFXStatementHeader header;
        const bool listed = reader.ReadStatementHeader(statement.kind, header);
        OFXRecord record;
        Str255 label;
        if (statement.kind == kOFXBankStatement) {
            bankStatement = true;
            converter.PurgeInCardMode();
            CPDate end = 0;
            if (reader.ReadStatementEnd(statement, end))
                converter.SetStatementEnd(end);
            while (listed && ReadOFXRecord(reader, record)) {
                ++number;
                if (record.fault != kOFXFieldsRead)
                    RefuseTransaction(record, number);
                if (record.name[0] && record.memo[0] && BeginsWithExactly(record.memo, record.name))
                    std::memcpy(label, record.memo, size_t(record.memo[0]) + 1);
                else
                    Join(record.name, record.memo, label);
                converter.AddRecord(record.date, label, record.amount, record.number);
            }
            // The ledger balance, wherever the statement holds it; an empty one gives none.
            reader.EnterResponse(statement);
            double ledger = 0;
            SInt16 read = kOFXBalanceEmpty;
            if (reader.ReadLedgerBalance(ledger, &read) && read != kOFXBalanceEmpty) {
                if (read == kOFXBalanceUnreadable)
                    ZEBRefuseStatementFile("le solde <BALAMT> de son relevé n'est pas un nombre.");
                balance = ledger;
                balanceGiven = true;
            }
        } else {
            sink.PurgeCardLines(header.accountId);
            while (listed && ReadOFXRecord(reader, record)) {
                ++number;
                if (record.fault != kOFXFieldsRead)
                    RefuseTransaction(record, number);
                Join(record.name, record.memo, label);
                converter.AddCardLine(record.date, label, record.amount, header.accountId);
            }
        }
        reader.LeaveResponse(statement);
    }
    // Neither a transaction nor a balance: nothing to read, nothing to ask.
    if (number == 0 && !balanceGiven)
        ZEBRefuseStatementFile("son relevé ne contient aucune opération, et son solde est vide.");
    converter.Finish();
    // A file of card statements alone says nothing of the bank account's balance.
    converter.Balance(balanceGiven, balance, askBalance && bankStatement);
    return converter.CountWritten();
}

// --- QIF ----------------------------------------------------------------------------------

namespace {

// A QIF file cut short: its last line holding more than blanks (and the end-of-file byte
// some programs add) is neither the "^" that ends a record nor a header.
bool IsQIFCutShort(const std::string& bytes)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\x1A'; };
    size_t end = bytes.size();
    while (end > 0) {
        const size_t found = bytes.find_last_of("\r\n", end - 1);
        const size_t start = found == std::string::npos ? 0 : found + 1;
        size_t first = start, last = end;
        while (first < last && blank(bytes[first]))
            ++first;
        while (last > first && blank(bytes[last - 1]))
            --last;
        if (first < last)
            return bytes[first] != '^' && bytes[first] != '!';
        if (start == 0)
            break;
        end = start - 1;
    }
    return false;
}

// The statement's account block, judged once the kind of its section is known: a card's
// block names the card; a bank block is checked against the account and gives its balance.
struct QIFBlock {
    bool pending = false;   // read, not judged yet
    bool ended = false;
    QIFAccountBlock block;
};

} // namespace

// A text file holds no NUL byte: one that does is refused whole, whatever its layout.
void ZEBRefuseBinaryText(const std::string& bytes)
{
    if (bytes.find('\0') != std::string::npos)
        ZEBRefuseStatementFile(CPEmptyOrBinaryFault(bytes).c_str());
}

void ZEBRefuseUnreadableQIF(const std::string& bytes)
{
    ZEBRefuseBinaryText(bytes);
    if (IsQIFCutShort(bytes))
        ZEBRefuseStatementFile("son relevé QIF est incomplet : le fichier s'arrête au milieu d'une opération, avant "
                               "sa fin « ^ ».");
}

UInt32 ZEBImportQIF(ZEBStatementSink& sink, ZEBStatementStreams& streams, const ZEBQIFFindings& findings,
                    bool askBalance)
{
    ZEBRefuseUnreadableQIF(ZEBReadWholeStream(streams.file));
    streams.tab.SetPosition(0, kCPFromStart);
    ZEBQIFReader reader(streams.tab, findings.layout, findings.encoding, findings.monthFirst);
    ZEBStatementConverter converter(sink);
    if (findings.typeCode != kQIFTypeCCard)
        converter.PurgeInCardMode();

    // The lines of the file's records, each section read as its header says.
    class Reading final : public ZEBQIFVisitor {
    public:
        Reading(ZEBStatementSink& sink, ZEBStatementConverter& converter, SInt16 typeCode)
            : mSink(sink), mConverter(converter), mTypeCode(typeCode)
        {
        }
        void Section(SInt16 typeCode) override
        {
            mTypeCode = typeCode;
            JudgeBlock();
            if (typeCode == kQIFTypeCCard)
                BeginCardSection();
        }
        void Account(const QIFAccountBlock& block, bool ended) override
        {
            // Of a list of accounts, the last block is the one the next section's.
            mBlock.pending = true;
            mBlock.ended = ended;
            mBlock.block = block;
        }
        void Record(SInt16 typeCode, QIFRecord& record, bool complete, UInt32 number) override
        {
            mTypeCode = typeCode;
            JudgeBlock();
            if (!complete || record.opening)
                return;
            // A securities account's operations are no bank lines.
            if (ZEBIsQIFInvestmentRecord(typeCode, record)) {
                ++mInvestment;
                return;
            }
            if (!ZEBSettleQIFParts(record))
                ZEBRefuseQIFParts(record, number);
            const QIFTransaction& t = record.transaction;
            Str255 label;
            Join(t.payee, t.memo, label);
            if (typeCode == kQIFTypeCCard) {
                ++mCardRecords;
                mConverter.AddCardLine(t.date, label, t.amount, mCard);
            } else {
                mBankRecords = true;
                if (!mOtherAccount)
                    mConverter.AddRecord(t.date, label, t.amount, t.number);
            }
        }
        void End()
        {
            JudgeBlock();
            if (mInvestment > 0 && !mBankRecords && mCardRecords == 0)
                ZEBRefuseInvestmentStatement();
            if (mInvestment > 0)
                mSink.InvestmentRecordsLeftOut(mInvestment);
        }
        bool mBalanceGiven = false, mBankRecords = false;
        double mBalance = 0;

    private:
        // The statement's account block, judged once the kind of its section is known: a
        // card's block names the card; a bank block is checked against the account and
        // gives its balance.
        void JudgeBlock()
        {
            if (!mBlock.pending)
                return;
            mBlock.pending = false;
            if (mTypeCode == kQIFTypeCCard)
                return;
            if (mBlock.ended)
                mOtherAccount = !ZEBIsStatementAccount(mSink, mBlock.block.name);
            if (mBlock.block.balanceGiven && !mOtherAccount) {
                mBalance = mBlock.block.balance;
                mBalanceGiven = true;
            }
        }
        // A card statement's lines are numbered with its block's name, else the current card's.
        void BeginCardSection()
        {
            if (mBlock.ended && mBlock.block.name[0])
                PString(mBlock.block.name, 20).CopyTo(mCard);
            else if (!mSink.GetCardNumber(mCard))
                mCard[0] = 0;
            mSink.PurgeCardLines(mCard);
        }

        ZEBStatementSink& mSink;
        ZEBStatementConverter& mConverter;
        SInt16 mTypeCode;
        QIFBlock mBlock;
        bool mOtherAccount = false;
        UInt32 mInvestment = 0, mCardRecords = 0;
        Str255 mCard = {};
    };

    Reading reading(sink, converter, findings.typeCode);
    ZEBReadQIF(reader, findings.typeCode, reading);
    reading.End();
    converter.Finish();
    // A file of card sections alone says nothing of the bank account's balance.
    converter.Balance(reading.mBalanceGiven, reading.mBalance, askBalance && reading.mBankRecords);
    return converter.CountWritten();
}

// --- Dispatch -----------------------------------------------------------------------------

namespace {

// The sink as a converter writes through it, with what the file gave: its records (main
// or card), a balance, statements of other accounts passed over. The balance question
// waits until the file is known to hold something.
class ZEBReadingSink final : public ZEBStatementSink {
public:
    explicit ZEBReadingSink(ZEBStatementSink& sink) : mSink(sink) {}

    bool GaveNothing() const { return mRecords == 0 && !mBalance && !mOtherAccount; }
    bool BalanceAsked() const { return mAsked; }

    ZEBCompteInternetPrefs GetInternetPrefs() override { return mSink.GetInternetPrefs(); }
    void SetInternetPrefs(const ZEBCompteInternetPrefs& prefs) override { mSink.SetInternetPrefs(prefs); }
    void GetAccountNumber(StringPtr out) override { mSink.GetAccountNumber(out); }
    bool IsInCardMode() override { return mSink.IsInCardMode(); }
    bool GetCardNumber(StringPtr out) override { return mSink.GetCardNumber(out); }
    bool IsNewCardLine(const ZEBInternetDataItem& line) override
    {
        ++mRecords;
        return mSink.IsNewCardLine(line);
    }
    void PurgeCardLines(ConstStr255Param cardNumber) override { mSink.PurgeCardLines(cardNumber); }
    void AppendLine(ZEBInternetDataItem& line) override { mSink.AppendLine(line); }
    void MainRecordRead(CPDate date, bool filteredOut) override
    {
        ++mRecords;
        mSink.MainRecordRead(date, filteredOut);
    }
    void OtherAccountPassedOver(ConstStr255Param accountId) override
    {
        mOtherAccount = true;
        mSink.OtherAccountPassedOver(accountId);
    }
    bool HoldsLine(const ZEBInternetDataItem& line) override { return mSink.HoldsLine(line); }
    bool HoldsReceivedLine(const ZEBInternetDataItem& line) override { return mSink.HoldsReceivedLine(line); }
    void InvestmentRecordsLeftOut(UInt32 count) override { mSink.InvestmentRecordsLeftOut(count); }
    void SetBankBalance(CPDate date, double amount) override
    {
        mBalance = true;
        mSink.SetBankBalance(date, amount);
    }
    void AskBankBalance() override { mAsked = true; }
    void AskBankBalanceFrom(const double*) override { mAsked = true; }
    SInt16 GetDecimals() override { return mSink.GetDecimals(); }
    double ConvertToAccountCurrency(OSType currency, double amount) override
    {
        return mSink.ConvertToAccountCurrency(currency, amount);
    }
    OSType GetAccountCurrency() override { return mSink.GetAccountCurrency(); }
    bool IsKnownCurrency(OSType currency) override { return mSink.IsKnownCurrency(currency); }
    UInt8 RefusalRoom() override { return mSink.RefusalRoom(); }

private:
    ZEBStatementSink& mSink;
    UInt32 mRecords = 0;
    bool mBalance = false;
    bool mOtherAccount = false;
    bool mAsked = false;
};

bool RunConverter(SInt16 format, ZEBStatementSink& sink, ZEBStatementStreams& streams, const ZEBQIFFindings& findings,
                  bool monthFirst, bool askBalance, UInt32& outWritten);

} // namespace

bool ZEBRunStatementConverter(SInt16 format, ZEBStatementSink& sink, ZEBStatementStreams& streams,
                              const ZEBQIFFindings& findings, bool monthFirst, bool askBalance, UInt32& outWritten)
{
    outWritten = 0;
    // QIF records without their header, as some programs write them: a bank's QIF.
    ZEBQIFFindings headerless;
    if (format == 0 && ZEBProbeHeaderlessQIF(streams.tab, &headerless.layout, &headerless.encoding,
                                             &headerless.monthFirst)) {
        if (streams.named)
            headerless.encoding = kQIFEncodingWindows;
        headerless.monthFirst = headerless.monthFirst || monthFirst;
        return ZEBRunStatementConverter(kZEBFormatQIF, sink, streams, headerless, false, askBalance, outWritten);
    }
    // The guess and OFX say themselves what they did not find.
    if (format == 0 || format == kZEBFormatOFX)
        return RunConverter(format, sink, streams, findings, monthFirst, askBalance, outWritten);
    // The bank layouts' texts as the QIF's (which reads its bytes whole itself), but for
    // the one in UTF-16.
    if (format != kZEBFormatQIF && format != kZEBFormatUTF16) {
        ZEBRefuseBinaryText(ZEBReadWholeStream(streams.file));
        streams.file.SetPosition(0, kCPFromStart);
    }
    ZEBReadingSink reading(sink);
    const bool known = RunConverter(format, reading, streams, findings, monthFirst, askBalance, outWritten);
    if (known && reading.GaveNothing())
        ZEBRefuseStatementFile(format == kZEBFormatQIF ? "son en-tête QIF n'est suivi d'aucune opération lisible."
                                                       : "il ne contient aucune opération lisible.");
    // Asked from an empty entry: the balance held is another file's.
    if (reading.BalanceAsked())
        sink.AskBankBalanceFrom(nullptr);
    return known;
}

namespace {

bool RunConverter(SInt16 format, ZEBStatementSink& sink, ZEBStatementStreams& streams, const ZEBQIFFindings& findings,
                  bool monthFirst, bool askBalance, UInt32& outWritten)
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
            sink.AskBankBalanceFrom(nullptr);
        return false;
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

} // namespace
