// The statement converters: each turns the records of one format into lines of the
// account's line store through a ZEBStatementSink, following one skeleton
// (ZEBStatementConverter): main-statement lines after the filter date's day, and those
// of that day no earlier statement brought (banks cut statements within a day); the
// filter date then moves to the newest line, but never past the end the statement says
// it runs to; in card mode card lines, new ones only, after the purge of the card's
// earlier lines; the bank balance given or asked for.
#pragma once

#include <string>
#include <vector>

#include "statements/ZEBStatementReader.h"
#include "statements/ZEBStatementSink.h"

class ZEBStatementConverter {
public:
    // followCardMode false: the format writes main lines in card mode too.
    explicit ZEBStatementConverter(ZEBStatementSink& sink, bool followCardMode = true);

    bool IsCardMode() const { return mCardMode; }
    CPDate GetFilterDate() const { return mFilterDate; }
    // In card mode, the card's earlier lines (null: the current card).
    void PurgeInCardMode();
    // One record: in card mode a card line numbered with the current card, written when
    // new; otherwise a main line when dated after the filter date's day, or on that day
    // when no earlier statement brought it. False when skipped.
    // movesFilterDate false: a main line that leaves the filter date where it is.
    bool AddRecord(CPDate date, ConstStr255Param label, double amount, ConstStr255Param number,
                   ConstStr255Param note = nullptr, bool movesFilterDate = true);
    // A card line whatever the mode: numbered as given, written when new, no filter.
    bool AddCardLine(CPDate date, ConstStr255Param label, double amount, ConstStr255Param number);
    // The day a statement says it runs to (OFX's <DTEND>): its lines dated after it do
    // not take the filter date past it, so that the next statement loses none of its own.
    void SetStatementEnd(CPDate end);
    // The filter date moved to the newest main line, or to the latest statement end
    // given when that comes first, the settings stored.
    void Finish();
    // The balance when the file gave one (dated today), else asked for when the
    // settings say so, the module is not in card mode and the import asks for it. The
    // question starts from an empty entry: the balance held is another file's.
    void Balance(bool given, double amount, bool askBalance);

    // Records with an identifier of their own: a line the store holds is not added again.
    void SetIdentified(bool identified) { mIdentified = identified; }

    UInt32 CountWritten() const { return mWritten; }
    ZEBStatementSink& Sink() { return mSink; }

private:
    ZEBStatementSink& mSink;
    bool mCardMode;
    CPDate mFilterDate;
    CPDate mNewest;
    CPDate mStatementEnd = 0;
    UInt32 mWritten = 0;
    bool mIdentified = false;
};

// The bank balance of a file giving the balance after each operation: that of the
// latest-dated line written; among lines of that date the last written when the file
// runs oldest first, the first written when it runs newest first (its first and last
// record dates tell).
class ZEBLatestBalance {
public:
    // Every record read, in the file's order.
    void Read(CPDate date);
    // The balance of a line written.
    void Written(CPDate date, double balance);
    bool Given() const { return mGiven; }
    // The chosen balance with its date.
    void Choose(CPDate& date, double& balance) const;
    // SetBankBalance of the chosen one when one was given; with today, dated today.
    void Apply(ZEBStatementSink& sink, bool today = false) const;

private:
    struct Entry {
        CPDate date;
        double balance;
    };
    bool mAny = false, mGiven = false;
    CPDate mFirst = 0, mLast = 0;
    std::vector<Entry> mEntries;
};

// The records read(record) gives, each main line written keeping its balance; then the
// converter finished and the balance of the latest-dated line set (dated today with
// today). The answer is the count of lines written.
template <class Record, class Read>
UInt32 ZEBConvertWithLatestBalance(ZEBStatementSink& sink, ZEBStatementConverter& converter, Read read,
                                   bool today = false)
{
    ZEBLatestBalance balance;
    Record record;
    while (read(record)) {
        balance.Read(record.date);
        if (converter.AddRecord(record.date, record.label, record.amount, nullptr))
            balance.Written(record.date, record.balance);
    }
    converter.Finish();
    balance.Apply(sink, today);
    return converter.CountWritten();
}

// Whether a statement of that account identifier is the account's: the account has no
// number, or the same number (blanks and leading zeros aside).
bool ZEBIsStatementAccount(ZEBStatementSink& sink, ConstStr255Param accountId);

// A text file's bytes, read whole, refused (ZEBRefuseStatementFile) when they are no text
// (a null byte among them); a QIF file's also when it stops inside a record.
void ZEBRefuseBinaryText(const std::string& bytes);
void ZEBRefuseUnreadableQIF(const std::string& bytes);

// The converters of the formats read so far; the answer is the count of lines written.
UInt32 ZEBImportOFX(ZEBStatementSink& sink, ZEBStatementStreams& streams, bool askBalance);
UInt32 ZEBImportQIF(ZEBStatementSink& sink, ZEBStatementStreams& streams, const ZEBQIFFindings& findings,
                    bool askBalance);

// The converter of a format by its probe number (0: QIF records without their header
// read as a bank's QIF, else the QIF fallback with type 1, layout 1, Windows text and
// monthFirst). False for the fallback, and, nothing read, for a format whose converter
// is still to come.
bool ZEBRunStatementConverter(SInt16 format, ZEBStatementSink& sink, ZEBStatementStreams& streams,
                              const ZEBQIFFindings& findings, bool monthFirst, bool askBalance, UInt32& outWritten);
