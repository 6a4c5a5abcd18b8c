// ZEBStatementLineStore: the text file in which an account keeps the bank lines of its
// statements ("<account file> (Tel)"), and the lines read from it.
//
// The store is tab-separated Mac Roman text, one record a line, written with CR alone
// (CR LF and LF also end a record when read). Records: "SOLD" date amount (the bank
// balance, consumed by the read that follows its import), "OPER" and "ECCB" date label
// amount number note (a line of the main statement, a card line); any other record is
// copied unchanged. An action's step in progress leaves "ENCO" and its witness fields,
// then its lines' records before the step ("AVAN" and the record) and after it ("APRE"
// and the record); a reader told which side the account holds takes that side's lines.
// Flags travel as markers: "(label)" not to reconcile, "{label}" a card line marked
// added, "[number]" a card line taken in card mode.
//
// Reading makes ZEBInternetDataItem lines sorted by date then position (the byte offset
// of the record, the line's identity until the next rewrite). Rewriting keeps the file's
// texts, applies the lines' flags and leaves out the taken lines and the balances; a
// malformed known record abandons it and the file stays as it was.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/collections/CPArray_T.h"
#include "core/collections/CPBroadcastArray_T.h"
#include "core/CPDate.h"
#include "core/files/CPFileSpec.h"
#include "core/CPTypes.h"

class CPStream;

constexpr OSType kZEBLineMainStatement = 'OPER';
constexpr OSType kZEBLineCard = 'ECCB';
constexpr OSType kZEBLineBalance = 'SOLD';
// The filter date of an import whose lines are in the store, until the account holds
// it: the import writes its lines and this record in one write, stores the date in the
// account, then writes the store without it.
constexpr OSType kZEBLineFilterDate = 'FILT';
// A statement action's step under way: the intent record, whose fields say what the
// account holds once the step's first write is in it, then the records of its lines
// before and after the step, each the tag and a whole line record.
constexpr OSType kZEBLineIntent = 'ENCO';
constexpr OSType kZEBLineBefore = 'AVAN';
constexpr OSType kZEBLineAfter = 'APRE';

// A main line dealt with, kept once its record has left the store: "PRIS" and the fields
// of its main record, so that an import knows the lines an operation was reconciled
// from. Readers of the lines skip it; an import drops those older than a year.
constexpr OSType kZEBLineTaken = 'PRIS';
constexpr SInt64 kZEBTakenLineKeptSeconds = 31536000;

// The side of a step in progress that the account holds; Neither leaves both out.
enum class ZEBIntentSide { Before, After, Neither };

// Capacities of the texts held in memory.
constexpr UInt8 kZEBLineNumberSize = 20;
constexpr UInt8 kZEBLineTextSize = 128;

// A bracketed card line older than this (seconds) reads as taken.
constexpr SInt64 kZEBCardLineKeptSeconds = 5184000;

// One bank line in memory; texts are length-prefixed Mac Roman.
struct ZEBInternetDataItem {
    bool taken = false;          // dealt with: not shown, dropped at the next rewrite
    bool takenInCard = false;    // card line used in card mode ("[number]")
    bool notToReconcile = false; // "(label)"
    bool markedAdded = false;    // card line marked added ("{label}")
    UInt32 position = 0;         // byte offset of the record in the store as last read
    OSType kind = 0;             // 'OPER' or 'ECCB'
    CPDate date = 0;
    double amount = 0;
    unsigned char number[kZEBLineNumberSize + 1] = {};
    unsigned char label[kZEBLineTextSize + 1] = {};
    unsigned char note[kZEBLineTextSize + 1] = {};
};

// A card line chosen to become taken at the next read, by its content (the rewrite
// between the choice and the read moves the records).
struct ZEBStatementPurgeEntry {
    OSType kind = 0;
    CPDate date = 0;
    double amount = 0;
    unsigned char number[kZEBLineNumberSize + 1] = {};
    unsigned char label[kZEBLineTextSize + 1] = {};
};

using ZEBInternetLines = CPBroadcastArray_T<ZEBInternetDataItem>;
using ZEBStatementPurgeList = CPArray_T<ZEBStatementPurgeEntry>;

// Sort keys of the lines: 1 date (by day), 2 number, 3 label, 4 to 6 amount; 0 none.
struct ZEBLineSortKeys {
    SInt16 key1 = 0;
    bool ascending1 = true;
    SInt16 key2 = 0;
    bool ascending2 = true;
};

// The records of many lines, as LineRecord writes each: the text of each date and of
// each amount made once. asRead, when given (a line as made by default), gets the line
// as a reading of its record makes it (its position 0, a card line's age not applied).
class ZEBLineRecordWriter {
public:
    explicit ZEBLineRecordWriter(SInt16 decimals) : mDecimals(decimals) {}
    void Append(const ZEBInternetDataItem& line, std::string& out, ZEBInternetDataItem* asRead = nullptr);

private:
    template <typename T> struct Written {
        std::string text;
        T read{};   // the value a reading of the text gives
    };
    // The texts made, by their value's key: open addressing over a power of two of slots.
    // A new key's text is make's, its value read from it.
    template <typename T> class Texts {
    public:
        template <typename Make> const Written<T>& Of(UInt64 key, Make make, T (*read)(ConstStr255Param));

    private:
        std::vector<UInt32> mSlots;   // 0 free, else the entry's index + 1
        unsigned mShift = 64;         // 64 less the power of two of the slots
        std::vector<UInt64> mKeys;
        std::vector<Written<T>> mEntries;
    };
    SInt16 mDecimals;
    Texts<CPDate> mDates;
    Texts<double> mAmounts;   // by the amount's bits
};

// Card numbers compared without their blanks, a character that is not a digit matching
// any character; numbers of different lengths do not match.
bool ZEBCardNumbersMatch(ConstStr255Param a, ConstStr255Param b);

class ZEBStatementLineStore {
public:
    // Called for every balance record read: its date and amount.
    using BalanceSetter = std::function<void(CPDate date, double amount)>;
    // Called for the filter-date record of an import whose end was not seen.
    using FilterDateSetter = std::function<void(CPDate date)>;
    // Line positions before and after a rewrite, for the records it kept.
    using Moves = std::unordered_map<UInt32, UInt32>;
    // Called for each intent record with its fields after the tag: the side whose
    // lines are read (or kept by a rewrite) until the next intent record.
    using IntentJudge = std::function<ZEBIntentSide(const std::vector<std::string>& witness)>;

    // Empties lines (one 'ARAY' pair) and reads the store's bytes into them, sorted by
    // CompareLines. now dates the card lines. At the end of the text the purge list is
    // applied (the first untaken line of each entry's content becomes taken) and
    // emptied; a record that does not end as its kind asks stops the reading there,
    // the lines read so far kept and the purge list left. Answers whether the whole
    // text was read. The lines of a step in progress are read from the side the judge
    // names, the side before without one; their position is their side record's.
    static bool Read(std::string_view bytes, ZEBInternetLines& lines, ZEBStatementPurgeList& purge, CPDate now,
                     const BalanceSetter& setBalance, const FilterDateSetter& setFilterDate = {},
                     const IntentJudge& judge = {});
    // Read over a text whose bytes [from, from + length) are the records a
    // ZEBLineRecordWriter made of written, in their order (positions from from, the
    // lines as the writer answered them): the same lines and calls as Read, those
    // records not read again.
    static bool ReadWritten(std::string_view bytes, size_t from, size_t length,
                            std::vector<ZEBInternetDataItem> written, ZEBInternetLines& lines,
                            ZEBStatementPurgeList& purge, CPDate now, const BalanceSetter& setBalance,
                            const FilterDateSetter& setFilterDate = {}, const IntentJudge& judge = {});
    // The same over a stream, read whole from its start.
    static bool Read(CPStream& stream, ZEBInternetLines& lines, ZEBStatementPurgeList& purge, CPDate now,
                     const BalanceSetter& setBalance, const FilterDateSetter& setFilterDate = {},
                     const IntentJudge& judge = {});

    // The store's new text into out; false, out undefined, when a balance, main or card
    // record is malformed. Amounts of known lines are written with decimals. Filter-date
    // records go with the balances. moved, when given, gets the new position of every
    // main or card record kept, by its former one. Without a judge the records of a
    // step in progress are copied as they are; with one, the intent records go and the
    // side records the judge names become main or card records, the others going.
    static bool Rewrite(std::string_view bytes, const ZEBInternetLines& lines, SInt16 decimals, std::string& out,
                        Moves* moved = nullptr, const IntentJudge& judge = {});
    // Rewrites the stream in place (emptied, then the new text from 0); false with the
    // stream untouched when the rewrite is abandoned.
    static bool Rewrite(CPStream& stream, const ZEBInternetLines& lines, SInt16 decimals);

    // The file: created empty when missing ('TEXT', 'ttxt'), then read. Nothing is
    // thrown or shown; the lines stay as far as they were read.
    static bool ReadFile(const CPFileSpec& file, ZEBInternetLines& lines, ZEBStatementPurgeList& purge, CPDate now,
                         const BalanceSetter& setBalance, const FilterDateSetter& setFilterDate = {},
                         const IntentJudge& judge = {});
    // An existing file rewritten through a temporary beside it, so that a failure at
    // any point leaves the former store; written only when its text changes. finish,
    // when given, receives the file's bytes and the new text and may add to it before
    // the write. Nothing is thrown or shown.
    using RewriteFinish = std::function<void(const std::string& bytes, std::string& text)>;
    static bool RewriteFile(const CPFileSpec& file, const ZEBInternetLines& lines, SInt16 decimals,
                            Moves* moved = nullptr, const IntentJudge& judge = {}, const RewriteFinish& finish = {});

    // The text with each step in progress settled as the judge names its side: its
    // intent record goes, the records of the side named become the lines' own records
    // (as they are written), the others go; every other record is kept byte for byte.
    // False, out a copy of bytes, when the text holds no step.
    static bool Settle(std::string_view bytes, const IntentJudge& judge, std::string& out);
    // The same over an existing file, rewritten through a temporary beside it only when
    // it held a step; true when it was. Nothing is thrown or shown.
    static bool SettleFile(const CPFileSpec& file, const IntentJudge& judge);

    // One record appended at the end of the file (made when missing): the kind, the
    // date as a short date, the label, the amount with decimals, the number and the
    // note, tab-separated and ended by CR. Tabs and line ends inside texts become blanks.
    static void AppendLine(const CPFileSpec& file, OSType kind, CPDate date, ConstStr255Param label, double amount,
                           ConstStr255Param number, ConstStr255Param note, SInt16 decimals);
    static void AppendBalance(const CPFileSpec& file, CPDate date, double amount, SInt16 decimals);
    // "FILT", the date as a short date, CR.
    static std::string FilterDateRecord(CPDate date);
    // "ENCO" and the witness fields, CR; the record at a position whole, its end
    // included (CR added at the end of the text); a side record: the tag, a tab, the
    // record.
    static std::string IntentRecord(const std::vector<std::string>& witness);
    static std::string RecordAt(std::string_view bytes, UInt32 position);
    static std::string SideRecord(OSType side, const std::string& record);
    // The record of a line as AppendLine writes it.
    static std::string LineRecord(const ZEBInternetDataItem& line, SInt16 decimals);
    // The record kept of a main line dealt with; the lines the records of a text keep
    // (main lines, taken, positioned at their record); the text without the records
    // dated more than kZEBTakenLineKeptSeconds before now.
    static std::string TakenLineRecord(const ZEBInternetDataItem& line, SInt16 decimals);
    static std::vector<ZEBInternetDataItem> ReadTakenLines(std::string_view bytes);
    static std::string WithoutOldTakenLines(std::string_view bytes, CPDate now);
    // Bytes appended at the end of the file (made when missing).
    static void AppendBytes(const CPFileSpec& file, const std::string& bytes);

    // The last 7 digits of the first run of 7 or more digits; nothing when the first
    // digit found does not begin such a run. False and an empty out when none.
    static bool FindChequeNumber(ConstStr255Param text, StringPtr out);

    // By date (to the second), then position.
    static SInt32 CompareLines(const ZEBInternetDataItem& a, const ZEBInternetDataItem& b);
    // order, indexes of some of lines, put in the order of CompareLines with the keys,
    // those that compare equal kept in theirs; the day of each date taken apart once.
    static void SortOrder(const ZEBInternetDataItem* lines, std::vector<UInt32>& order, const ZEBLineSortKeys& keys);
    // By the two keys, then position.
    static SInt32 CompareLines(const ZEBInternetDataItem& a, const ZEBInternetDataItem& b, const ZEBLineSortKeys& keys);

    // At least 2 characters, the first open and the last close.
    static bool HasMarkers(ConstStr255Param text, unsigned char open, unsigned char close);

    // The purge entry of a line; and whether a line has that content.
    static ZEBStatementPurgeEntry PurgeEntryOf(const ZEBInternetDataItem& line);
    static bool MatchesPurgeEntry(const ZEBInternetDataItem& line, const ZEBStatementPurgeEntry& entry);
};
