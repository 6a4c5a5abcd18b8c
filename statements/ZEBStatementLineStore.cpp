#include "statements/ZEBStatementLineStore.h"
#include "statements/ZEBStatementReader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

#include "core/CPDateParts.h"
#include "core/CPException.h"
#include "core/files/CPFileHead.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/text/CPNumberText.h"
#include "core/streams/CPStream.h"
#include "core/text/PString.h"

namespace {

constexpr unsigned char kTab = 9;
constexpr unsigned char kCR = 13;
constexpr unsigned char kLF = 10;
constexpr size_t kMaxField = 255;

// How a field ended.
enum class End { Tab, Line, Stream };

struct Field {
    std::string_view text;   // every byte of the field, however long
    End end = End::Stream;
};

// Fields of the store's text: TAB ends a field, CR, LF or CR LF a record.
class Scanner {
public:
    explicit Scanner(std::string_view bytes, size_t from = 0) : mBytes(bytes), mPos(from) {}

    bool AtEnd() const { return mPos >= mBytes.size(); }
    UInt32 Position() const { return UInt32(mPos); }

    Field Next()
    {
        const size_t start = mPos;
        size_t i = start;
        const size_t size = mBytes.size();
        // TAB, LF and CR are the only bytes below 14 that end a field.
        static constexpr UInt16 kEnds = (1u << kTab) | (1u << kLF) | (1u << kCR);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(mBytes.data());
        while (i < size && (bytes[i] > kCR || !((kEnds >> bytes[i]) & 1u)))
            ++i;
        Field field;
        field.text = mBytes.substr(start, i - start);
        if (i >= size) {
            field.end = End::Stream;
            mPos = size;
            return field;
        }
        const unsigned char c = static_cast<unsigned char>(mBytes[i]);
        mPos = i + 1;
        if (c == kTab) {
            field.end = End::Tab;
        } else {
            field.end = End::Line;
            if (c == kCR && mPos < size && static_cast<unsigned char>(mBytes[mPos]) == kLF)
                ++mPos;
        }
        return field;
    }

    // Fields up to the end of the record.
    void SkipRecord()
    {
        while (!AtEnd()) {
            if (Next().end != End::Tab)
                return;
        }
    }

private:
    std::string_view mBytes;
    size_t mPos = 0;
};

bool EndsRecord(End end) { return end != End::Tab; }

// The field as the reader holds it: its first 255 bytes.
void ToPString(std::string_view text, StringPtr out)
{
    const size_t n = std::min(text.size(), kMaxField);
    out[0] = UInt8(n);
    if (n)
        std::memcpy(out + 1, text.data(), n);
}

void CopyCut(ConstStr255Param text, unsigned char* out, UInt8 capacity)
{
    const UInt8 n = std::min<UInt8>(text[0], capacity);
    out[0] = n;
    if (n)
        std::memcpy(out + 1, text + 1, n);
}

void RemoveMarkers(StringPtr text)
{
    const UInt8 n = text[0];
    std::memmove(text + 1, text + 2, size_t(n - 2));
    text[0] = UInt8(n - 2);
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

CPDate ReadDate(ConstStr255Param text)
{
    CPDate date = 0;
    if (!CPStringToDate(text, date))
        date = 0;
    return date;
}

// The dates of one reading by their text: a store holds few days, each written alike.
class DateTexts {
public:
    CPDate Read(std::string_view text)
    {
        UInt64 key = 0;
        const bool keyed = !text.empty() && text.size() <= sizeof key && text.find('\0') == std::string_view::npos;
        if (keyed) {
            std::memcpy(&key, text.data(), text.size());
            const auto known = mKnown.find(key);
            if (known != mKnown.end())
                return known->second;
        }
        Str255 p;
        const size_t n = std::min<size_t>(text.size(), 255);
        p[0] = UInt8(n);
        if (n)
            std::memcpy(p + 1, text.data(), n);
        const CPDate date = ReadDate(p);
        if (keyed)
            mKnown.emplace(key, date);
        return date;
    }

private:
    std::unordered_map<UInt64, CPDate> mKnown;
};

double ReadAmount(ConstStr255Param text)
{
    double amount = 0;
    if (!ZEBStringToNumber(text, amount))
        amount = 0;
    return amount;
}

bool SameText(const unsigned char* a, const unsigned char* b) { return a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0; }

SInt32 CompareTexts(const unsigned char* a, const unsigned char* b)
{
    const int n = std::min(a[0], b[0]);
    const int c = n ? std::memcmp(a + 1, b + 1, size_t(n)) : 0;
    if (c != 0)
        return c < 0 ? -1 : 1;
    return a[0] < b[0] ? -1 : (a[0] > b[0] ? 1 : 0);
}

SInt32 CompareKey(const ZEBInternetDataItem& a, const ZEBInternetDataItem& b, SInt16 key)
{
    switch (key) {
    case 1: return CPCompareDates(a.date, b.date, false);
    case 2: return CompareTexts(a.number, b.number);
    case 3: return CompareTexts(a.label, b.label);
    case 4:
    case 5:
    case 6: return a.amount < b.amount ? -1 : (a.amount > b.amount ? 1 : 0);
    default: return 0;
    }
}

// Encloses or frees a text of the rewrite. Texts the reader could not hold whole are
// left as they are; a text is enclosed only when both markers fit.
void ApplyMarker(std::string& text, bool set, char open, char close)
{
    if (text.size() < 2 || text.size() > kMaxField)
        return;
    const bool has = text.front() == open && text.back() == close;
    if (set && !(text.front() == open || text.back() == close)) {
        if (text.size() + 2 <= kMaxField) {
            text.insert(text.begin(), open);
            text.push_back(close);
        }
    } else if (!set && has) {
        text = text.substr(1, text.size() - 2);
    }
}

void SetBracketsOnNumber(std::string& number)
{
    if (number.size() > kMaxField)
        return;
    if (number.size() >= 2 && number.front() == '[' && number.back() == ']')
        return;
    if (number.size() + 2 > kMaxField)
        return;
    number.insert(number.begin(), '[');
    number.push_back(']');
}

void AppendField(std::string& out, std::string_view text, bool endOfRecord)
{
    out.append(text);
    out.push_back(endOfRecord ? char(kCR) : char(kTab));
}

bool IsTag(std::string_view tag, const char* name) { return tag == std::string_view(name, 4); }

bool IsLineTag(std::string_view tag)
{
    return IsTag(tag, "OPER") || IsTag(tag, "REPO") || IsTag(tag, "ECCB") || IsTag(tag, "BCCE");
}

// 1 for a record of the lines before a step, 2 after it, 0 for any other.
int SideOf(std::string_view tag) { return IsTag(tag, "AVAN") ? 1 : (IsTag(tag, "APRE") ? 2 : 0); }

bool Wanted(int which, ZEBIntentSide side)
{
    return (which == 1 && side == ZEBIntentSide::Before) || (which == 2 && side == ZEBIntentSide::After);
}

// The fields of an intent record, its tag read, given to the judge.
ZEBIntentSide JudgeIntent(Scanner& scanner, const ZEBStatementLineStore::IntentJudge& judge)
{
    std::vector<std::string> witness;
    for (Field field{{}, End::Tab}; field.end == End::Tab;) {
        field = scanner.Next();
        witness.emplace_back(field.text);
    }
    return judge ? judge(witness) : ZEBIntentSide::Before;
}

std::string CleanText(ConstStr255Param text)
{
    std::string out(reinterpret_cast<const char*>(text + 1), text[0]);
    for (char& c : out)
        if (c == char(kTab) || c == char(kCR) || c == char(kLF))
            c = ' ';
    return out;
}

std::string AmountText(double amount, SInt16 decimals)
{
    Str255 text;
    CPNumberToString(text, decimals, false, amount);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

std::string DateText(CPDate date)
{
    Str255 text;
    CPDateToString(date, text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void AppendToFile(const CPFileSpec& file, const std::string& record)
{
    CPFileStream stream(file);
    if (!stream.Exists())
        stream.Create('ttxt', 'TEXT', false, false);
    stream.Open(3);
    stream.SetPosition(0, 2);
    UInt32 n = UInt32(record.size());
    stream.Write(record.data(), n);
    stream.Close();
}

// The whole text of a store that exists.
bool ReadExistingFile(const CPFileSpec& file, std::string& bytes)
{
    return CPFileExists(file) && CPReadFileHead(file, std::numeric_limits<UInt32>::max(), bytes);
}

// At an intent record of a step in progress: its ENCO record gives the step's side, the
// records of the other side are skipped, and on the side kept the tag becomes the line's
// own record (or the record of a main line the step deals with, "PRIS"), which follows
// the side's tag. True when the caller goes on to the next record.
bool TakeIntent(Scanner& scanner, Field& tag, ZEBIntentSide& side,
                const ZEBStatementLineStore::IntentJudge& judge)
{
    if (IsTag(tag.text, "ENCO")) {
        side = JudgeIntent(scanner, judge);
        return true;
    }
    if (const int which = SideOf(tag.text)) {
        if (!Wanted(which, side)) {
            scanner.SkipRecord();
            return true;
        }
        tag = scanner.Next();
        if (tag.end != End::Tab || !(IsLineTag(tag.text) || IsTag(tag.text, "PRIS"))) {
            if (tag.end == End::Tab)
                scanner.SkipRecord();
            return true;
        }
    }
    return false;
}

// The five fields of a main or card record whose tag was read; false when the record
// does not end as its kind asks, the fields read so far given.
bool ReadLineFields(Scanner& scanner, Field (&fields)[5])
{
    for (int i = 0; i < 5; ++i) {
        fields[i] = scanner.Next();
        if (i < 4 ? fields[i].end != End::Tab : !EndsRecord(fields[i].end))
            return false;
    }
    return true;
}

} // namespace

// --- Reading ------------------------------------------------------------------------------

namespace {

// The texts of a main or card record as a reading holds them: markers become flags,
// texts are cut to their capacities, a main line without a number takes the cheque
// number of its label or note.
void TakeLineTexts(bool card, std::string_view labelText, std::string_view numberText, std::string_view noteText,
                   ZEBInternetDataItem& line)
{
    const bool main = !card;
    Str255 label;
    ToPString(labelText, label);
    if (card && ZEBStatementLineStore::HasMarkers(label, '{', '}')) {
        line.markedAdded = true;
        RemoveMarkers(label);
    } else if (ZEBStatementLineStore::HasMarkers(label, '(', ')')) {
        line.notToReconcile = true;
        RemoveMarkers(label);
    }
    CopyCut(label, line.label, kZEBLineTextSize);

    Str255 number;
    ToPString(numberText, number);
    if (card && ZEBStatementLineStore::HasMarkers(number, '[', ']')) {
        RemoveMarkers(number);
        line.takenInCard = true;
    }
    CopyCut(number, line.number, kZEBLineNumberSize);

    Str255 note;
    ToPString(noteText, note);
    CopyCut(note, line.note, kZEBLineTextSize);

    if (main && line.number[0] == 0) {
        Str255 found;
        if (ZEBStatementLineStore::FindChequeNumber(line.label, found) ||
            ZEBStatementLineStore::FindChequeNumber(line.note, found))
            CopyCut(found, line.number, kZEBLineNumberSize);
    }
}

// A card line taken in card mode reads as taken once it is that old; signed: a line
// dated after today is kept.
void AgeCardLine(ZEBInternetDataItem& line, CPDate now)
{
    if (line.takenInCard && SInt64(now) - SInt64(line.date) > kZEBCardLineKeptSeconds)
        line.taken = true;
}

// What a reading carries from one record to the next.
struct LineReading {
    std::vector<ZEBInternetDataItem> read;
    ZEBIntentSide side = ZEBIntentSide::Before;   // of the step in progress
    DateTexts dates;
};

// The records up to the scanner's end; false when one does not end as its kind asks,
// the reading stopped there.
bool ReadRecords(Scanner& scanner, LineReading& reading, CPDate now,
                 const ZEBStatementLineStore::BalanceSetter& setBalance,
                 const ZEBStatementLineStore::FilterDateSetter& setFilterDate,
                 const ZEBStatementLineStore::IntentJudge& judge)
{
    Str255 text;
    while (!scanner.AtEnd()) {
        const UInt32 position = scanner.Position();
        Field tag = scanner.Next();
        if (tag.end != End::Tab)
            return false;
        if (TakeIntent(scanner, tag, reading.side, judge))
            continue;
        if (IsTag(tag.text, "SOLD")) {
            const Field date = scanner.Next();
            if (date.end != End::Tab)
                return false;
            const Field amount = scanner.Next();
            if (!EndsRecord(amount.end))
                return false;
            ToPString(date.text, text);
            const CPDate when = ReadDate(text);
            ToPString(amount.text, text);
            if (setBalance)
                setBalance(when, ReadAmount(text));
            continue;
        }
        if (IsTag(tag.text, "FILT")) {
            const Field date = scanner.Next();
            if (EndsRecord(date.end) && setFilterDate) {
                ToPString(date.text, text);
                setFilterDate(ReadDate(text));
            } else if (!EndsRecord(date.end)) {
                scanner.SkipRecord();
            }
            continue;
        }
        const bool main = IsTag(tag.text, "OPER") || IsTag(tag.text, "REPO");
        const bool card = IsTag(tag.text, "ECCB") || IsTag(tag.text, "BCCE");
        if (!main && !card) {
            scanner.SkipRecord();
            continue;
        }
        Field fields[5];
        if (!ReadLineFields(scanner, fields))
            return false;
        // Made in its place among the lines read.
        ZEBInternetDataItem& line = reading.read.emplace_back();
        line.position = position;
        line.kind = main ? kZEBLineMainStatement : kZEBLineCard;
        line.date = reading.dates.Read(fields[0].text);
        ToPString(fields[2].text, text);
        line.amount = ReadAmount(text);
        TakeLineTexts(card, fields[1].text, fields[3].text, fields[4].text, line);
        AgeCardLine(line, now);
    }
    return true;
}

// The lines read, in order (date, then position), into lines; the purge list applied,
// then emptied, when the whole text was read.
void FinishReading(std::vector<ZEBInternetDataItem>& read, bool complete, ZEBStatementPurgeList& purge,
                   ZEBInternetLines& lines)
{
    // Positions grow with the reading, so the order of CompareLines (date, then
    // position) is that of the date and the index: the lines are sorted through both.
    std::vector<UInt64> keys(read.size());
    for (UInt32 i = 0; i < keys.size(); ++i)
        keys[i] = (UInt64(read[i].date) << 32) | i;
    const bool inOrder = std::is_sorted(keys.begin(), keys.end());
    if (!inOrder)
        std::sort(keys.begin(), keys.end());
    std::vector<UInt32> order(read.size());
    for (UInt32 i = 0; i < order.size(); ++i)
        order[i] = UInt32(keys[i]);
    if (complete) {
        if (purge.GetCount() != 0) {
            // The lines by date, in their order, for the entries to find them.
            std::unordered_multimap<CPDate, UInt32> byDate;
            byDate.reserve(read.size());
            for (auto k = order.rbegin(); k != order.rend(); ++k)
                byDate.emplace(read[*k].date, *k);
            for (UInt32 i = 1; i <= purge.GetCount(); ++i) {
                const ZEBStatementPurgeEntry entry = purge.GetItem(i);
                UInt32 chosen = UInt32(read.size());
                const auto [from, to] = byDate.equal_range(entry.date);
                for (auto it = from; it != to; ++it) {
                    const ZEBInternetDataItem& line = read[it->second];
                    if (!line.taken && ZEBStatementLineStore::MatchesPurgeEntry(line, entry) &&
                        (chosen == read.size() || it->second < chosen))
                        chosen = it->second;
                }
                if (chosen != read.size())
                    read[chosen].taken = true;
            }
        }
        purge.RemoveAll();
    }
    if (read.empty())
        return;
    if (inOrder)
        lines.AppendItems(UInt32(read.size()), read.data());
    else
        lines.AppendItemsInOrder(UInt32(read.size()), read.data(), order.data());
}

} // namespace

bool ZEBStatementLineStore::Read(std::string_view bytes, ZEBInternetLines& lines, ZEBStatementPurgeList& purge,
                                 CPDate now, const BalanceSetter& setBalance, const FilterDateSetter& setFilterDate,
                                 const IntentJudge& judge)
{
    CPStackArrayLoad batch(lines);
    lines.RemoveAll();
    LineReading reading;
    reading.read.reserve(bytes.size() / 48 + 1);
    Scanner scanner(bytes);
    const bool complete = ReadRecords(scanner, reading, now, setBalance, setFilterDate, judge);
    FinishReading(reading.read, complete, purge, lines);
    return complete;
}

bool ZEBStatementLineStore::ReadWritten(std::string_view bytes, size_t from, size_t length,
                                        std::vector<ZEBInternetDataItem> written, ZEBInternetLines& lines,
                                        ZEBStatementPurgeList& purge, CPDate now, const BalanceSetter& setBalance,
                                        const FilterDateSetter& setFilterDate, const IntentJudge& judge)
{
    // The records before them end where theirs begin: otherwise read whole.
    const bool bounded = from <= bytes.size() && length <= bytes.size() - from &&
                         (from == 0 || bytes[from - 1] == char(kCR) || bytes[from - 1] == char(kLF)) &&
                         (length == 0 || bytes[from + length - 1] == char(kCR));
    if (!bounded)
        return Read(bytes, lines, purge, now, setBalance, setFilterDate, judge);
    CPStackArrayLoad batch(lines);
    lines.RemoveAll();
    LineReading reading;
    Scanner head(bytes.substr(0, from));
    bool complete = ReadRecords(head, reading, now, setBalance, setFilterDate, judge);
    if (complete) {
        for (ZEBInternetDataItem& line : written) {
            line.position += UInt32(from);
            AgeCardLine(line, now);
        }
        if (reading.read.empty())
            reading.read = std::move(written);
        else
            reading.read.insert(reading.read.end(), written.begin(), written.end());
        // A line feed after a record's CR ends that record, as in a reading of the whole.
        size_t next = from + length;
        if (next > 0 && next < bytes.size() && bytes[next] == char(kLF) && bytes[next - 1] == char(kCR))
            ++next;
        Scanner rest(bytes, next);
        complete = ReadRecords(rest, reading, now, setBalance, setFilterDate, judge);
    }
    FinishReading(reading.read, complete, purge, lines);
    return complete;
}

bool ZEBStatementLineStore::Read(CPStream& stream, ZEBInternetLines& lines, ZEBStatementPurgeList& purge, CPDate now,
                                 const BalanceSetter& setBalance, const FilterDateSetter& setFilterDate,
                                 const IntentJudge& judge)
{
    const std::string bytes = ZEBReadWholeStream(stream);
    return Read(bytes, lines, purge, now, setBalance, setFilterDate, judge);
}

bool ZEBStatementLineStore::ReadFile(const CPFileSpec& file, ZEBInternetLines& lines, ZEBStatementPurgeList& purge,
                                     CPDate now, const BalanceSetter& setBalance, const FilterDateSetter& setFilterDate,
                                     const IntentJudge& judge)
{
    try {
        if (!CPFileExists(file)) {
            CPFileStream stream(file);
            stream.Create('ttxt', 'TEXT', false, false);
        }
        std::string bytes;
        if (!CPReadFileHead(file, std::numeric_limits<UInt32>::max(), bytes))
            return false;
        return Read(bytes, lines, purge, now, setBalance, setFilterDate, judge);
    } catch (...) {
        return false;
    }
}

// --- Rewriting ----------------------------------------------------------------------------

bool ZEBStatementLineStore::Rewrite(std::string_view bytes, const ZEBInternetLines& lines, SInt16 decimals,
                                    std::string& out, Moves* moved, const IntentJudge& judge)
{
    std::unordered_map<UInt32, UInt32> byPosition;
    byPosition.reserve(lines.GetCount());
    for (UInt32 i = lines.GetCount(); i >= 1; --i)   // the first line of a position wins
        byPosition[lines.GetItem(i).position] = i;

    out.clear();
    out.reserve(bytes.size());
    Scanner scanner(bytes);
    ZEBIntentSide side = ZEBIntentSide::Before;
    while (!scanner.AtEnd()) {
        const UInt32 position = scanner.Position();
        Field tag = scanner.Next();
        // A step in progress: the side the account holds becomes the store's lines.
        if (judge && tag.end == End::Tab && TakeIntent(scanner, tag, side, judge))
            continue;
        const bool balance = IsTag(tag.text, "SOLD") || IsTag(tag.text, "DLOS");
        const bool main = IsTag(tag.text, "OPER") || IsTag(tag.text, "REPO");
        const bool card = IsTag(tag.text, "ECCB") || IsTag(tag.text, "BCCE");
        if (balance) {
            if (tag.end != End::Tab || scanner.Next().end != End::Tab || !EndsRecord(scanner.Next().end))
                return false;
            continue;
        }
        Field field = tag;
        if (IsTag(tag.text, "FILT") && tag.end == End::Tab) {
            // A filter date is consumed; a record of another shape is copied.
            const Field date = scanner.Next();
            if (EndsRecord(date.end))
                continue;
            AppendField(out, tag.text, false);
            field = date;
        }
        if (main || card) {
            if (tag.end != End::Tab)
                return false;
            Field fields[5];
            for (int i = 0; i < 5; ++i) {
                fields[i] = scanner.Next();
                if (i < 4 ? fields[i].end != End::Tab : !EndsRecord(fields[i].end))
                    return false;
            }
            std::string label(fields[1].text), amount(fields[2].text), number(fields[3].text);
            const auto found = byPosition.find(position);
            if (found != byPosition.end()) {
                const ZEBInternetDataItem line = lines.GetItem(found->second);
                if (line.taken)
                    continue;
                amount = AmountText(line.amount, decimals);
                if (card)
                    ApplyMarker(label, line.markedAdded, '{', '}');
                ApplyMarker(label, line.notToReconcile, '(', ')');
                if (card && line.takenInCard)
                    SetBracketsOnNumber(number);
            }
            if (moved)
                (*moved)[position] = UInt32(out.size());
            out.append(main ? "OPER\t" : "ECCB\t");
            AppendField(out, fields[0].text, false);
            AppendField(out, label, false);
            AppendField(out, amount, false);
            AppendField(out, number, false);
            AppendField(out, fields[4].text, true);
            continue;
        }
        // Any other record, field by field.
        for (;;) {
            AppendField(out, field.text, EndsRecord(field.end));
            if (EndsRecord(field.end))
                break;
            field = scanner.Next();
        }
    }
    return true;
}

bool ZEBStatementLineStore::Rewrite(CPStream& stream, const ZEBInternetLines& lines, SInt16 decimals)
{
    const std::string bytes = ZEBReadWholeStream(stream);
    std::string text;
    if (!Rewrite(bytes, lines, decimals, text))
        return false;
    stream.SetLength(0);
    stream.SetPosition(0, kCPFromStart);
    UInt32 count = UInt32(text.size());
    if (count)
        stream.Write(text.data(), count);
    return true;
}

bool ZEBStatementLineStore::RewriteFile(const CPFileSpec& file, const ZEBInternetLines& lines, SInt16 decimals,
                                        Moves* moved, const IntentJudge& judge, const RewriteFinish& finish)
{
    try {
        std::string bytes;
        if (!ReadExistingFile(file, bytes))
            return false;
        std::string text;
        if (!Rewrite(bytes, lines, decimals, text, moved, judge))
            return false;
        if (finish)
            finish(bytes, text);
        if (text != bytes)
            CPWriteWholeFile(file, text);
        return true;
    } catch (...) {
        return false;
    }
}

bool ZEBStatementLineStore::Settle(std::string_view bytes, const IntentJudge& judge, std::string& out)
{
    out.clear();
    out.reserve(bytes.size());
    Scanner scanner(bytes);
    ZEBIntentSide side = ZEBIntentSide::Before;
    bool step = false;
    while (!scanner.AtEnd()) {
        const UInt32 position = scanner.Position();
        const Field tag = scanner.Next();
        if (tag.end == End::Tab && IsTag(tag.text, "ENCO")) {
            side = JudgeIntent(scanner, judge);
            step = true;
            continue;
        }
        if (const int which = tag.end == End::Tab ? SideOf(tag.text) : 0) {
            step = true;
            const UInt32 from = scanner.Position();
            const Field line = scanner.Next();
            if (line.end == End::Tab)
                scanner.SkipRecord();
            // A side's record that holds no line is no line of either side; a main line
            // the step deals with keeps its "PRIS" record.
            if (Wanted(which, side) && line.end == End::Tab && (IsLineTag(line.text) || IsTag(line.text, "PRIS")))
                out.append(bytes.substr(from, scanner.Position() - from));
            continue;
        }
        if (tag.end == End::Tab)
            scanner.SkipRecord();
        out.append(bytes.substr(position, scanner.Position() - position));
    }
    if (!step)
        out.assign(bytes);
    return step;
}

bool ZEBStatementLineStore::SettleFile(const CPFileSpec& file, const IntentJudge& judge)
{
    try {
        std::string bytes;
        if (!ReadExistingFile(file, bytes))
            return false;
        // Most stores hold no step: they are not scanned.
        if (bytes.find("ENCO\t") == std::string::npos)
            return false;
        std::string text;
        if (!Settle(bytes, judge, text))
            return false;
        CPWriteWholeFile(file, text);
        return true;
    } catch (...) {
        return false;
    }
}

void ZEBStatementLineStore::AppendLine(const CPFileSpec& file, OSType kind, CPDate date, ConstStr255Param label,
                                       double amount, ConstStr255Param number, ConstStr255Param note, SInt16 decimals)
{
    std::string record = kind == kZEBLineCard ? "ECCB\t" : "OPER\t";
    record += DateText(date) + '\t' + CleanText(label) + '\t' + AmountText(amount, decimals) + '\t' +
              CleanText(number) + '\t' + CleanText(note) + char(kCR);
    AppendToFile(file, record);
}

std::string ZEBStatementLineStore::LineRecord(const ZEBInternetDataItem& line, SInt16 decimals)
{
    std::string record;
    ZEBLineRecordWriter(decimals).Append(line, record);
    return record;
}

template <typename T>
template <typename Make>
const ZEBLineRecordWriter::Written<T>& ZEBLineRecordWriter::Texts<T>::Of(UInt64 key, Make make,
                                                                          T (*read)(ConstStr255Param))
{
    // The slot from the product's high bits, which every bit of the key moves.
    auto slotOf = [this](UInt64 k) { return size_t((k * 0x9E3779B97F4A7C15ull) >> mShift); };
    if (mEntries.size() * 2 >= mSlots.size()) {
        // Twice the slots, the entries placed again.
        mShift = mSlots.empty() ? 58 : mShift - 1;
        mSlots.assign(size_t(1) << (64 - mShift), 0);
        for (UInt32 i = 0; i < mKeys.size(); ++i) {
            size_t at = slotOf(mKeys[i]);
            while (mSlots[at] != 0)
                at = (at + 1) & (mSlots.size() - 1);
            mSlots[at] = i + 1;
        }
    }
    size_t at = slotOf(key);
    for (; mSlots[at] != 0; at = (at + 1) & (mSlots.size() - 1))
        if (mKeys[mSlots[at] - 1] == key)
            return mEntries[mSlots[at] - 1];
    Written<T> made;
    made.text = make();
    Str255 p;
    ToPString(made.text, p);
    made.read = read(p);
    mEntries.push_back(std::move(made));
    mKeys.push_back(key);
    mSlots[at] = UInt32(mEntries.size());
    return mEntries.back();
}

void ZEBLineRecordWriter::Append(const ZEBInternetDataItem& line, std::string& out, ZEBInternetDataItem* asRead)
{
    // A text field: tabs and line ends inside become blanks; where it begins.
    auto text = [&out](const unsigned char* field) {
        const size_t from = out.size();
        out.append(reinterpret_cast<const char*>(field + 1), field[0]);
        for (char* c = out.data() + from, *end = out.data() + out.size(); c != end; ++c)
            *c = (*c == char(kTab) || *c == char(kCR) || *c == char(kLF)) ? ' ' : *c;
        out.push_back(char(kTab));
        return from;
    };
    const bool card = line.kind == kZEBLineCard;
    out.append(card ? "ECCB\t" : "OPER\t");
    const Written<CPDate>& date = mDates.Of(line.date, [&line] { return DateText(line.date); }, ReadDate);
    out.append(date.text);
    out.push_back(char(kTab));
    const size_t label = text(line.label);
    UInt64 bits = 0;
    std::memcpy(&bits, &line.amount, sizeof bits);
    const Written<double>& amount =
        mAmounts.Of(bits, [this, &line] { return AmountText(line.amount, mDecimals); }, ReadAmount);
    out.append(amount.text);
    out.push_back(char(kTab));
    const size_t number = text(line.number);
    const size_t note = text(line.note);
    out.back() = char(kCR);
    if (!asRead)
        return;
    // The line as a reading of this record makes it, the texts taken from the record.
    asRead->kind = card ? kZEBLineCard : kZEBLineMainStatement;
    asRead->date = date.read;
    asRead->amount = amount.read;
    const std::string_view record(out);
    TakeLineTexts(card, record.substr(label, line.label[0]), record.substr(number, line.number[0]),
                  record.substr(note, line.note[0]), *asRead);
}

void ZEBStatementLineStore::AppendBytes(const CPFileSpec& file, const std::string& bytes) { AppendToFile(file, bytes); }

std::string ZEBStatementLineStore::TakenLineRecord(const ZEBInternetDataItem& line, SInt16 decimals)
{
    ZEBInternetDataItem main = line;
    main.kind = kZEBLineMainStatement;
    return "PRIS" + LineRecord(main, decimals).substr(4);
}

std::vector<ZEBInternetDataItem> ZEBStatementLineStore::ReadTakenLines(std::string_view bytes)
{
    std::vector<ZEBInternetDataItem> out;
    Scanner scanner(bytes);
    Str255 text;
    while (!scanner.AtEnd()) {
        ZEBInternetDataItem line;
        line.position = scanner.Position();
        const Field tag = scanner.Next();
        if (tag.end != End::Tab || !IsTag(tag.text, "PRIS")) {
            if (tag.end == End::Tab)
                scanner.SkipRecord();
            continue;
        }
        Field fields[5];
        if (!ReadLineFields(scanner, fields)) {
            if (fields[4].end == End::Tab)
                scanner.SkipRecord();
            continue;
        }
        line.kind = kZEBLineMainStatement;
        line.taken = true;
        ToPString(fields[0].text, text);
        line.date = ReadDate(text);
        ToPString(fields[2].text, text);
        line.amount = ReadAmount(text);
        ToPString(fields[1].text, text);
        CopyCut(text, line.label, kZEBLineTextSize);
        ToPString(fields[3].text, text);
        CopyCut(text, line.number, kZEBLineNumberSize);
        ToPString(fields[4].text, text);
        CopyCut(text, line.note, kZEBLineTextSize);
        out.push_back(line);
    }
    return out;
}

std::string ZEBStatementLineStore::WithoutOldTakenLines(std::string_view bytes, CPDate now)
{
    std::string out;
    out.reserve(bytes.size());
    Scanner scanner(bytes);
    Str255 text;
    while (!scanner.AtEnd()) {
        const size_t start = scanner.Position();
        const Field tag = scanner.Next();
        bool old = false;
        if (tag.end == End::Tab && IsTag(tag.text, "PRIS")) {
            const Field date = scanner.Next();
            ToPString(date.text, text);
            const CPDate when = ReadDate(text);
            old = when != 0 && SInt64(now) - SInt64(when) > kZEBTakenLineKeptSeconds;
            if (date.end == End::Tab)
                scanner.SkipRecord();
        } else if (tag.end == End::Tab) {
            scanner.SkipRecord();
        }
        if (!old)
            out.append(bytes.substr(start, scanner.Position() - start));
    }
    return out;
}

std::string ZEBStatementLineStore::FilterDateRecord(CPDate date) { return "FILT\t" + DateText(date) + char(kCR); }

std::string ZEBStatementLineStore::IntentRecord(const std::vector<std::string>& witness)
{
    std::string record = "ENCO";
    for (const std::string& field : witness)
        record += '\t' + field;
    return record + char(kCR);
}

std::string ZEBStatementLineStore::RecordAt(std::string_view bytes, UInt32 position)
{
    if (position >= bytes.size())
        return {};
    size_t end = position;
    while (end < bytes.size() && bytes[end] != char(kCR) && bytes[end] != char(kLF))
        ++end;
    if (end == bytes.size())
        return std::string(bytes.substr(position)) + char(kCR);
    if (bytes[end] == char(kCR) && end + 1 < bytes.size() && bytes[end + 1] == char(kLF))
        ++end;
    return std::string(bytes.substr(position, end + 1 - position));
}

std::string ZEBStatementLineStore::SideRecord(OSType side, const std::string& record)
{
    return (side == kZEBLineAfter ? "APRE\t" : "AVAN\t") + record;
}

void ZEBStatementLineStore::AppendBalance(const CPFileSpec& file, CPDate date, double amount, SInt16 decimals)
{
    AppendToFile(file, "SOLD\t" + DateText(date) + '\t' + AmountText(amount, decimals) + char(kCR));
}

// --- Texts and order --------------------------------------------------------------------------

bool ZEBStatementLineStore::FindChequeNumber(ConstStr255Param text, StringPtr out)
{
    out[0] = 0;
    const int length = text[0];
    if (length < 7)
        return false;
    for (int i = 1; i <= length - 6; ++i) {
        if (!IsDigit(text[i]))
            continue;
        for (int k = 1; k <= 6; ++k)
            if (!IsDigit(text[i + k]))
                return false;
        if (i + 7 > length || !IsDigit(text[i + 7])) {
            out[0] = 7;
            std::memcpy(out + 1, text + i, 7);
            return true;
        }
    }
    return false;
}

SInt32 ZEBStatementLineStore::CompareLines(const ZEBInternetDataItem& a, const ZEBInternetDataItem& b)
{
    if (a.date != b.date)
        return a.date < b.date ? -1 : 1;
    return a.position < b.position ? -1 : (a.position > b.position ? 1 : 0);
}

SInt32 ZEBStatementLineStore::CompareLines(const ZEBInternetDataItem& a, const ZEBInternetDataItem& b,
                                           const ZEBLineSortKeys& keys)
{
    SInt32 c = CompareKey(a, b, keys.key1);
    if (c != 0)
        return keys.ascending1 ? c : -c;
    c = CompareKey(a, b, keys.key2);
    if (c != 0)
        return keys.ascending2 ? c : -c;
    return a.position < b.position ? -1 : (a.position > b.position ? 1 : 0);
}

void ZEBStatementLineStore::SortOrder(const ZEBInternetDataItem* lines, std::vector<UInt32>& order,
                                      const ZEBLineSortKeys& keys)
{
    std::vector<UInt32> days;
    if ((keys.key1 == 1 || keys.key2 == 1) && !order.empty()) {
        CPDateZoneHold zone;
        CPDayNumbers numbers;
        days.resize(*std::max_element(order.begin(), order.end()) + 1);
        // Lines of one date usually follow each other.
        CPDate last = 0;
        UInt32 lastDay = 0;
        bool any = false;
        for (const UInt32 i : order) {
            if (!any || lines[i].date != last) {
                last = lines[i].date;
                lastDay = numbers.Of(last);
                any = true;
            }
            days[i] = lastDay;
        }
    }
    auto compare = [&](UInt32 a, UInt32 b, SInt16 key) -> SInt32 {
        if (key == 1)
            return days[a] < days[b] ? -1 : (days[a] > days[b] ? 1 : 0);
        return CompareKey(lines[a], lines[b], key);
    };
    auto before = [&](UInt32 a, UInt32 b) {
        SInt32 c = compare(a, b, keys.key1);
        if (c != 0)
            return (keys.ascending1 ? c : -c) < 0;
        c = compare(a, b, keys.key2);
        if (c != 0)
            return (keys.ascending2 ? c : -c) < 0;
        return lines[a].position < lines[b].position;
    };
    if (!std::is_sorted(order.begin(), order.end(), before))
        std::stable_sort(order.begin(), order.end(), before);
}

bool ZEBStatementLineStore::HasMarkers(ConstStr255Param text, unsigned char open, unsigned char close)
{
    return text[0] >= 2 && text[1] == open && text[text[0]] == close;
}

ZEBStatementPurgeEntry ZEBStatementLineStore::PurgeEntryOf(const ZEBInternetDataItem& line)
{
    ZEBStatementPurgeEntry entry;
    entry.kind = line.kind;
    entry.date = line.date;
    entry.amount = line.amount;
    std::memcpy(entry.number, line.number, sizeof entry.number);
    std::memcpy(entry.label, line.label, sizeof entry.label);
    return entry;
}

bool ZEBStatementLineStore::MatchesPurgeEntry(const ZEBInternetDataItem& line, const ZEBStatementPurgeEntry& entry)
{
    return line.kind == entry.kind && line.date == entry.date && line.amount == entry.amount &&
           SameText(line.number, entry.number) && SameText(line.label, entry.label);
}

bool ZEBCardNumbersMatch(ConstStr255Param a, ConstStr255Param b)
{
    auto masked = [](ConstStr255Param text) {
        std::string out;
        for (int i = 1; i <= text[0]; ++i) {
            const unsigned char c = text[i];
            if (c == ' ')
                continue;
            out.push_back(IsDigit(c) ? char(c) : 'x');
        }
        return out;
    };
    const std::string x = masked(a), y = masked(b);
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i] != 'x' && y[i] != 'x' && x[i] != y[i])
            return false;
    return true;
}
