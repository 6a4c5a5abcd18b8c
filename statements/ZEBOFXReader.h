// ZEBOFXReader: bank and credit-card statements in the Open Financial Exchange format,
// SGML (leaf elements without closing tags) or XML, with the lines broken anywhere
// between elements (one a line, a transaction a line, all on one line...). The reader
// does not build a tree: it scans the file's bytes in place, one element at a time
// (a '<' that opens a tag up to the next one), each search bounded by a stop tag, and
// takes the text after a tag as its value. Tags are compared without regard to case;
// a CDATA section is text of the element it stands in, read without its markers. A
// statement's transactions are those of every transaction list it holds.
//
// The reader's position is the position of the stream it was given: a caller may mark
// it and go back to it. A stream that does not hold its bytes in memory is read whole
// into a copy first.
#pragma once

#include <string>
#include <vector>

#include "core/CPDate.h"
#include "core/CPTypes.h"

class CPFormattedStream;

enum : SInt16 {
    kOFXBankStatement = 1,
    kOFXCardStatement = 2,
};

// What went wrong in a reading (GetFailure).
enum : SInt16 {
    kOFXReadWhole = 0,
    kOFXNoSignOn = 1,      // CheckOFXHeader failed: no "<OFX>" with a sign-on section
    kOFXTruncated = 2,     // the file ended inside a transaction list (in a transaction or between two)
};

// What a statement's <LEDGERBAL> gave (ReadLedgerBalance).
enum : SInt16 {
    kOFXBalanceRead = 0,
    kOFXBalanceEmpty = 1,        // no <BALAMT>, or one without text
    kOFXBalanceUnreadable = 2,   // a <BALAMT> that is no number
};

struct OFXStatementHeader {
    Str255 accountId = {};     // at most 127 characters
    Str255 accountType = {};   // bank statements only
};

// A response's <STATUS>: its <CODE> and <MESSAGE> as written.
struct OFXStatus {
    bool given = false;
    Str255 code = {};
    Str255 message = {};
    // No status, one without a code, or the code 0: the bank answered.
    bool Succeeded() const;
};

// One statement response of a message set (<STMTTRNRS>, <CCSTMTTRNRS>), whatever it holds.
struct OFXStatementResponse {
    SInt16 kind = 0;
    SInt16 version = 0;
    OFXStatus status;
    bool holdsStatement = false;   // its <STMTRS> or <CCSTMTRS>
    Str255 accountId = {};         // at most 127 characters
    Str255 currency = {};          // its statement's <CURDEF>, empty without one
    UInt32 start = 0;              // its opening tag
    UInt32 end = 0;                // past its closing tag, or where its set or the file ends
};

// What a transaction's fields lack (OFXRecord::fault).
enum : SInt16 {
    kOFXFieldsRead = 0,
    kOFXDateMissing = 1,      // no <DTPOSTED>, or an empty one
    kOFXDateUnreadable = 2,   // a <DTPOSTED> that gives no day of the calendar
    kOFXAmountMissing = 3,    // no <TRNAMT>, or an empty one
    kOFXAmountUnreadable = 4, // a <TRNAMT> that is no number
};

struct OFXRecord {
    CPDate date = 0;
    Str255 name = {};
    double amount = 0;
    Str255 number = {};
    Str255 memo = {};
    // The first field that could not be read (date first), and its text as written.
    SInt16 fault = kOFXFieldsRead;
    Str255 faultText = {};
};

class ZEBOFXReader {
public:
    // windowsText: the file names its encoding and its text is Windows-1252
    // (ZEBStatementStreams::named); otherwise a value that holds UTF-8 is read as UTF-8
    // and any other is kept as it stands.
    explicit ZEBOFXReader(CPFormattedStream& stream, bool windowsText = false);
    ~ZEBOFXReader();
    ZEBOFXReader(const ZEBOFXReader&) = delete;
    ZEBOFXReader& operator=(const ZEBOFXReader&) = delete;

    // Whether the reader reads its copy in memory.
    bool ReadsCopy() const { return mCopied; }
    SInt16 GetVersion() const { return mVersion; }
    // kOFXReadWhole, or why the file cannot be read whole; kept until the reader goes.
    SInt16 GetFailure() const { return mFailure; }
    void SetFailure(SInt16 failure) { mFailure = failure; }

    bool FindMessageSet(SInt16& outKind);
    bool ReadStatementHeader(SInt16 kind, OFXStatementHeader& out);
    // outRead, when given, tells what the balance's text gave (kOFXBalanceRead...).
    bool ReadLedgerBalance(double& ioBalance, SInt16* outRead = nullptr);
    bool FindStatementEnd(SInt16 kind);

    // The sign-on's status (after CheckOFXHeader); false without one. The position stays.
    bool ReadSignOnStatus(OFXStatus& out);
    // The next statement response of the current message set, left at its end; false past
    // the set. A response without its statement (a bank's error) is one too.
    bool ReadStatementResponse(SInt16 kind, OFXStatementResponse& out);
    // Every statement response of every bank and card message set from the position on.
    std::vector<OFXStatementResponse> ReadStatementResponses();
    // Back to a response's start, its set's version set, for ReadStatementHeader; and to
    // its end.
    void EnterResponse(const OFXStatementResponse& response);
    void LeaveResponse(const OFXStatementResponse& response);
    // The latest day a transaction list of the response says it runs to (its <DTEND>);
    // false when none says one that reads.
    bool ReadStatementEnd(const OFXStatementResponse& response, CPDate& outEnd) const;
    // Whether the file holds an investment message set (<INVSTMTMSGSRSV1> or 2).
    bool HoldsInvestmentStatements() const;
    // Whether "</OFX>" (any case) is somewhere in the file: sought from its end.
    bool HoldsClosingTag() const;

    // Scanning primitives; tags are given with their brackets ("<NAME>").
    bool FindSection(const char* tag, const char* stop);
    bool ReadTag(StringPtr outTag, StringPtr outValue, const char* stop);
    bool ReadTagValue(const char* tag, const char* stop, StringPtr outValue, bool restore);
    bool ReadDateTag(const char* tag, const char* stop, CPDate& outDate, bool restore);
    bool ReadAmountTag(const char* tag, const char* stop, double& ioAmount, bool restore);

    // The next transaction of the statement in one pass (see ReadOFXRecord).
    bool ReadTransaction(OFXRecord& out);

    void SetVersion(SInt16 version) { mVersion = version; }
    CPFormattedStream& Stream() { return *mStream; }

private:
    enum class Met { tag, stop, end };
    UInt32 Position() const;
    void MoveTo(UInt32 position);
    // The first '<' from i on, else the end of the bytes.
    UInt32 NextOpen(UInt32 i) const;
    // The end of the element that begins at from: the next '<' that opens a tag, or the
    // end of the bytes.
    UInt32 ElementEnd(UInt32 from) const;
    // Whether the element [from, end) begins with the tag (blanks and line ends aside).
    bool Holds(UInt32 from, UInt32 end, const char* tag, size_t length) const;
    // Walks the elements from from up to the one that holds the tag or the stop tag, or
    // the end; from is left after that element, element set to the tag's.
    Met Find(UInt32& from, const char* tag, size_t tagLength, const char* stop, size_t stopLength,
             UInt32* element = nullptr) const;
    // The first element of [from, limit) that holds the tag: its start, else limit.
    UInt32 FindBefore(UInt32 from, UInt32 limit, const char* tag) const;
    // The same for the first that holds either tag; outSecond tells which.
    UInt32 FindEitherBefore(UInt32 from, UInt32 limit, const char* first, const char* second, bool& outSecond) const;
    // The text of the first element of [from, limit) that holds the tag, as ReadTagValue
    // gives it; false without one.
    bool ValueBefore(UInt32 from, UInt32 limit, const char* tag, StringPtr out) const;
    // The status in [from, limit).
    void StatusBefore(UInt32 from, UInt32 limit, OFXStatus& out) const;
    // The text of [from, end) without its leading blanks and line ends, up to its first
    // line end (CDATA sections whole, their line ends as blanks), without trailing
    // blanks; at most 255 bytes.
    void Value(UInt32 from, UInt32 end, StringPtr out) const;
    // The value as a field gives it: its character references (&amp; &lt; &gt; &quot;
    // &apos; &#233; &#xE9;) outside the CDATA sections made their characters, others
    // kept as written, then in Mac Roman as ReadTagValue says.
    void Text(UInt32 from, UInt32 end, StringPtr out) const;
    // Where the text of [from, end) lies when Text would give its bytes as they are (no
    // reference, CDATA section or UTF-8 in it): outStart and outLength, at most 255; and
    // whether two blanks may follow each other in it. False for any other text.
    bool PlainText(UInt32 from, UInt32 end, UInt32& outStart, UInt32& outLength, bool& outBlanks) const;
    // Whether a CDATA section opens at i; the end of the one that does (past "]]>").
    bool OpensCData(UInt32 i) const;
    UInt32 CDataEnd(UInt32 i) const;
    // ReadStatementHeader past its checks.
    bool ReadStatementStart(SInt16 kind, OFXStatementHeader& out);
    // A field's text, as read, in Mac Roman.
    void Decode(StringPtr text) const;
    // Past the end of a transaction list at position at: the start of the statement's
    // next list (the position after its tag), else false.
    bool NextTransactionList(UInt32 at, UInt32& outList) const;

    CPFormattedStream* mStream;
    const unsigned char* mBytes = nullptr;
    UInt32 mLength = 0;
    std::string mCopy;
    bool mCopied = false;
    bool mMayHoldCData = true;   // "<![" somewhere in the bytes
    bool mWindowsText = false;
    SInt16 mVersion = 0;
    SInt16 mStatementKind = 0;   // of the statement ReadStatementHeader entered last
    SInt16 mFailure = kOFXReadWhole;
    bool mLastLineStopped = false;   // ReadTag met the stop tag or the end
    // The transactions' days made: each its year, month and day in the high half, the
    // date in the low one, at a place its year, month and day choose.
    std::vector<UInt64> mDays;
};

// Rewinds before and after; never throws. True when an "<OFX>" comes before "</OFX>".
bool ProbeOFX(CPFormattedStream& tab);
// The sign-on section (version 1 or 2) is there.
bool CheckOFXHeader(ZEBOFXReader& reader);
// The next transaction of the statement: of its transaction list, then of the lists
// that follow it in the statement ReadStatementHeader entered; false after the last
// list or at a transaction without its closing tag. A list that the file's end cuts
// sets kOFXTruncated.
bool ReadOFXRecord(ZEBOFXReader& reader, OFXRecord& out);
