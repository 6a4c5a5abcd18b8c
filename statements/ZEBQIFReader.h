// ZEBQIFReader: Quicken interchange files. Lines starting with '!' are headers; a
// transaction is a run of lines keyed by their first character and closed by "^". Lines
// come from the tab reader (tabs become blanks, anything past 255 bytes is cut).
//
// Banks disagree on details, so ProbeQIF first inspects one transaction for the label
// field, the encoding and the date order, and the reader is built with those answers.
// Drive it with ReadLineKind: 1 header (ReadHeader, then ReadAccountBlock after an
// account header), 2 skip (SkipLine), 3 transaction (ReadTransaction, then ReadSplits
// while it says more follow).
#pragma once

#include <memory>
#include <vector>

#include "core/CPDate.h"
#include "core/CPTypes.h"

class CPFormattedStream;

// Where the P, M and N lines of a transaction go.
enum : SInt16 {
    kQIFLayoutStandard = 1,  // P payee, M memo, N number
    kQIFLayoutLabelInN = 3,  // P payee, M ignored, N memo
    kQIFLayoutLabelInP = 4,  // P memo, M ignored, N not stored
};

// Text encodings: kQIFEncodingUTF8, anything else Windows text.
enum : SInt16 {
    kQIFEncodingWindows = 1,
    kQIFEncodingUTF8 = 2,
};

// Kinds of ReadLineKind.
enum : SInt16 {
    kQIFLineEnd = 0,
    kQIFLineHeader = 1,
    kQIFLineOption = 2,
    kQIFLineData = 3,
};

// Kinds of ReadHeader.
enum : SInt16 {
    kQIFHeaderNone = 0,     // not a header
    kQIFHeaderBang = 1,     // '!' alone
    kQIFHeaderType = 2,     // "!Type:" (or "!Option:") with its text
    kQIFHeaderAccount = 3,  // "!Account" or "!Compte"
    kQIFHeaderOther = 4,    // any other line beginning with '!'
};

// Account type codes of "!Type:" headers.
enum : SInt16 {
    kQIFTypeUnknown = 0,
    kQIFTypeBank = 1,
    kQIFTypeCash = 2,
    kQIFTypeCCard = 3,
    kQIFTypeInvst = 4,
    kQIFTypeOthA = 5,
    kQIFTypeOthL = 6,
    kQIFTypeCat = 7,
    kQIFTypeClass = 8,
    kQIFTypeMemorized = 9,
    kQIFTypeSecurity = 10,
    kQIFTypePrices = 11,
};

// Investment actions of the N line.
enum : SInt16 {
    kQIFActionNone = 0,
    kQIFActionBuy = 1,
    kQIFActionSell = 2,
    kQIFActionDiv = 3,
    kQIFActionStkSplit = 4,
    kQIFActionRtrnCap = 5,
    kQIFActionShrsIn = 6,
    kQIFActionShrsOut = 7,
    kQIFActionMiscInc = 8,
    kQIFActionMiscExp = 9,
};

// A field that does not convert, as the readings that keep it give it (ReadRecord,
// ReadAccountBlock with keepFaults): the first of its record, its line's code, its text.
enum : SInt16 {
    kQIFFieldsRead = 0,
    kQIFDateUnreadable = 1,
    kQIFAmountUnreadable = 2,
};
struct QIFFault {
    SInt16 kind = kQIFFieldsRead;
    unsigned char code = 0;   // 'D', 'T', '$' (of a split), 'Q', 'I', 'O', '/'
    Str255 text = {};
};

// Texts are Mac Roman, length-prefixed, at most 127 characters (number: 7).
struct QIFAccountBlock {
    Str255 name = {};         // N
    CPDate balanceDate = 0;   // /
    bool balanceGiven = false;  // a $ line came
    double balance = 0;       // $
    QIFFault fault;
};

struct QIFTransaction {
    CPDate date = 0;          // D
    Str255 payee = {};
    Str255 memo = {};
    double amount = 0;        // T, signed as in the file
    Str255 number = {};       // N (standard layout), at most 7 characters
    Str255 address = {};      // every A line appended
    Str255 category = {};     // L
    bool cleared = false;     // C line "X"
    bool investment = false;  // account type 4, or an O, Q or Y line
    SInt16 action = kQIFActionNone;
    Str255 security = {};     // Y
    double quantity = 0;      // Q
    double price = 0;         // I (investment transactions only)
    double commission = 0;    // O
    bool amountGiven = false;   // a T line came
    QIFFault fault;             // of the transaction or of one of its parts
};

struct QIFSplit {
    Str255 category = {};  // S
    Str255 memo = {};      // E
    double amount = 0;     // $
    // "$=" and the amount: the part that balances the total, its size written, its sign
    // the total's (ZEBSettleQIFParts gives it).
    bool rest = false;
};

// A whole record: the transaction and its parts, whatever the order of their lines.
struct QIFRecord {
    QIFTransaction transaction;
    std::vector<QIFSplit> splits;
    bool opening = false;   // the opening balance of ReadTransaction
};

// Sections whose records are no transactions: Quicken's lists (categories, classes,
// memorized transactions, securities, prices).
bool ZEBIsQIFListSection(SInt16 typeCode);

// A securities account's record: of an "!Type:Invst" section, or with a security, a
// quantity or a commission.
bool ZEBIsQIFInvestmentRecord(SInt16 typeCode, const QIFRecord& record);
// The opening balance: a cleared record of payee "Solde initial" or "Opening Balance"
// (ReadTransaction's), or any record of that payee.
bool ZEBIsQIFOpeningBalance(const QIFRecord& record);

// The parts of a complete record made final: a part written "$=" takes the total's sign,
// and a record without a T line takes the parts' sum as its amount. False when the parts
// do not add up to the total (to the cent).
bool ZEBSettleQIFParts(QIFRecord& record);
// The refusal of a record whose parts do not add up: "sa transaction n° 3 (« HYPER »,
// du 07/12/2026) a pour montant -75,00 mais ses ventilations font -70,00."
[[noreturn]] void ZEBRefuseQIFParts(const QIFRecord& record, UInt32 number);
// The refusal of a record holding a field that does not convert: "la date « 13/45/27 »
// de sa transaction n° 2 (« PHARMACIE ») n'est pas une date du calendrier." (a reader of
// month-first dates says so), "le montant « 12x » de sa transaction n° 2 (« PHARMACIE »,
// du 20/01/2027) n'est pas un nombre."; and of an account block's.
[[noreturn]] void ZEBRefuseQIFField(const QIFRecord& record, UInt32 number, bool monthFirst);
[[noreturn]] void ZEBRefuseQIFBlock(const QIFAccountBlock& block, bool monthFirst);

// Whether the stream holds QIF records without a header before them, as some programs
// write them (every line that holds more than blanks a field line, a "D" line and a "^"
// line among them); when it does, the outputs are those ProbeQIF gives of a file whose
// records follow "!Type:Bank". Never throws; the stream is rewound on return.
bool ZEBProbeHeaderlessQIF(CPFormattedStream& stream, SInt16* outLayout = nullptr, SInt16* outEncoding = nullptr,
                           bool* outMonthFirst = nullptr, bool* outInvestment = nullptr);

// Whether the stream is a QIF file (it begins with '!'); with any output asked for, the
// file is scanned for the first transaction's dialect. Never throws. The stream is
// rewound on return.
bool ProbeQIF(CPFormattedStream& stream, SInt16* outTypeCode = nullptr, SInt16* outLayout = nullptr,
              SInt16* outEncoding = nullptr, bool* outMonthFirst = nullptr, bool* outInvestment = nullptr);

class ZEBQIFReader {
public:
    ZEBQIFReader(CPFormattedStream& stream, SInt16 layout, SInt16 encoding, bool monthFirst);

    // False at the end of the stream; else the kind of the next line, not consumed.
    bool ReadLineKind(SInt16& outKind);
    // Consumes the line; answers its header kind, with the type or option text.
    SInt16 ReadHeader(StringPtr outText);
    static SInt16 AccountTypeCode(ConstStr255Param text);
    // True when the block ended with "^". Bad dates and amounts throw the statement
    // exceptions ("Date incorrecte !", "Montant incorrect !"); with keepFaults the
    // first is kept in out.fault and the block read on.
    bool ReadAccountBlock(QIFAccountBlock& out, bool keepFaults = false);
    void SkipLine();
    // True when the transaction ended with "^" or at its first split line (hasSplits).
    bool ReadTransaction(SInt16 typeCode, QIFTransaction& out, bool& hasSplits, bool& openingBalance);
    // True when a split was read; more when another split follows.
    bool ReadSplits(QIFSplit& out, bool& more);
    // The whole record, its split lines before, among or after the others; true when it
    // ended with "^" (false at the end of the stream). Its parts are as written
    // (ZEBSettleQIFParts makes them final). A field that does not convert throws
    // nothing: the first is kept in the transaction's fault and the record read on.
    bool ReadRecord(SInt16 typeCode, QIFRecord& out);
    // The lines up to the next "^" passed over (a list's record); false at the end.
    bool SkipRecord();
    // Used by the probe: reads one transaction and decides the layout. False at the end
    // of the stream.
    bool DetectLayout(SInt16 typeCode, SInt16& ioLayout, SInt16& ioEncoding, bool& hasSplits,
                      bool& investment, bool& monthFirst);

    // With finding set, every line read that holds UTF-8 bytes switches the reader to
    // UTF-8 (the probe's reader, so that split lines count as well).
    void SetFindsUTF8(bool finding) { mFindsUTF8 = finding; }
    SInt16 GetEncoding() const { return mEncoding; }
    bool IsMonthFirst() const { return mMonthFirst; }

    // The investment action of an N text; kQIFActionNone for any other text.
    static SInt16 InvestmentAction(ConstStr255Param text);

private:
    friend bool ProbeQIF(CPFormattedStream&, SInt16*, SInt16*, SInt16*, bool*, bool*);
    friend bool ScanQIFDialect(CPFormattedStream&, SInt16, SInt16*, SInt16*, SInt16*, bool*, bool*);

    // ReadTransaction over what out already holds; with faults, a field that does not
    // convert is kept there instead of thrown.
    bool ContinueTransaction(SInt16 typeCode, QIFTransaction& out, bool& hasSplits, bool& openingBalance,
                             QIFFault* faults = nullptr);
    // How a split's reading ended.
    enum class SplitEnd { Stream, Next, Caret, Other };
    // One split; with stopAtOther, a line of another code than S, E, $ and "^" ends it
    // there (the line not consumed). With faults, as ContinueTransaction.
    SplitEnd ReadSplitLines(QIFSplit& out, bool stopAtOther, bool& readAny, QIFFault* faults = nullptr);

    // Some bytes of a line: in the stream's buffer, or in one of the reader's own lines.
    struct Text {
        const unsigned char* bytes = nullptr;
        UInt32 length = 0;
        bool ascii = false;   // known to hold no byte above 0x7F
        bool plain = false;   // and no point: reads as it stands in either encoding
    };
    // The next line that is not empty, as its bytes stand (never empty); a tab inside a
    // line joins the rest of the line with a blank. Taken in place from the stream's
    // bytes when it can, else made in mRawLine. False at the end of the stream.
    bool ReadRawLine(Text& line);
    bool CutUsualLine(Text& line);
    bool ReadOtherLine(Text& line);
    // The reading position: the reader's own while a call reads the stream's bytes.
    class Cursor;
    UInt32 Position() const;
    void MoveTo(UInt32 position);
    // The reader's position given back to the stream.
    void LeaveBytes();
    // The reading field by field through the formatted stream.
    bool ReadFieldsLine(StringPtr line);
    // The same over the stream's bytes in memory: the line, and the bytes it took
    // (mLineOffset: where the line started among them).
    bool ReadTabLine(const unsigned char* bytes, UInt32 size, StringPtr line, UInt32& outUsed);
    // The line as the reader's encoding reads it: itself when no byte changes, else its
    // conversion in mConverted.
    Text ConvertedLine(Text line, SInt16 encoding);
    // The next line converted by the reader's encoding: its field code and its text
    // (without leading and trailing blanks when trim), valid until the next reading.
    bool ReadLine(unsigned char& code, Text& text, bool trim);
    // Back to the start of the line read last.
    void BackToLineStart();
    // Blanks removed, the first apostrophe made '/', day and month swapped for a
    // month-first reader, then converted; throws the date exception.
    CPDate ReadDate(Text text) const;
    // ReadDate into date; with a fault given, a date that does not convert is kept there
    // as the record's fault (date left as it was) instead of thrown.
    void ReadDateInto(CPDate& date, Text text, unsigned char code, QIFFault* fault) const;
    // Whether a D line of the probe reads only month first.
    bool IsMonthFirstOnly(Text text) const;

    CPFormattedStream& mStream;
    SInt16 mLayout;
    SInt16 mEncoding;
    bool mMonthFirst;
    UInt32 mLineStart = 0;
    UInt32 mLineOffset = 0;
    // The stream is the tab reader itself: lines can be cut from its bytes.
    bool mTabFields;
    bool mFindsUTF8 = false;
    // The line a look ahead read, given again when the reading comes back to it.
    bool mPeeked = false;
    UInt32 mPeekedEnd = 0;
    Text mPeekedLine;
    // The stream's bytes while a call reads them (mBytes is at mBytesStart).
    bool mInMemory = false;
    const unsigned char* mBytes = nullptr;
    UInt32 mBytesStart = 0;
    UInt32 mBytesEnd = 0;
    UInt32 mPos = 0;
    Str255 mRawLine = {};
    Str255 mConverted = {};
    // Dates already read, by their cleaned text (short texts only): its length byte and
    // its bytes, zero after the text, as two words.
    struct KnownDate {
        UInt64 key[2] = {};
        CPDate date = 0;
    };
    // The entry of a date text in a table (made at its first use), or the one to fill.
    // The key of a date text as the cleaning leaves it (zero when too long to keep).
    static void DateKey(Text text, UInt64 key[2], StringPtr date, bool& cleaned);
    static KnownDate* FindDate(std::unique_ptr<KnownDate[]>& table, const UInt64 key[2], bool& found);
    static void KeepDate(KnownDate* entry, const UInt64 key[2], CPDate value);
    template <class Answer>
    static CPDate RememberedDate(std::unique_ptr<KnownDate[]>& table, Text text, Answer answer);
    mutable std::unique_ptr<KnownDate[]> mKnownDates;
    // The probe's answers by D text (date 1: month first only, 2: not); an empty entry
    // has length 0, which no text kept has.
    mutable std::unique_ptr<KnownDate[]> mProbedDates;
};

// What a reading of the whole file meets, in the file's order.
class ZEBQIFVisitor {
public:
    virtual ~ZEBQIFVisitor() = default;
    // A "!Type:" header's section.
    virtual void Section(SInt16 typeCode) { (void)typeCode; }
    // An account block: the one after "!Account", and each block of the list of accounts
    // that may follow it up to the next header.
    virtual void Account(const QIFAccountBlock& block, bool ended)
    {
        (void)block;
        (void)ended;
    }
    // A record of a section of transactions (investment ones included), numbered from 1
    // in the file; complete when it ended with "^".
    virtual void Record(SInt16 typeCode, QIFRecord& record, bool complete, UInt32 number) = 0;
};

// The file read from the reader's position to its end in the importers' calling order,
// the records of Quicken's lists passed over and options skipped; typeCode is the
// section before any "!Type:" header.
void ZEBReadQIF(ZEBQIFReader& reader, SInt16 typeCode, ZEBQIFVisitor& visitor);
