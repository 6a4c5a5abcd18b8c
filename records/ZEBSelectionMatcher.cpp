#include "records/ZEBSelectionMatcher.h"

#include <cmath>

#include "core/CPDebugLog.h"
#include "core/CPHandle.h"
#include "core/CPEvaluateExpression.h"
#include "core/formats/CPTaggedRecord.h"
#include "records/ZEBSelectionCriteria.h"

// One value as every test reads it: each reading of its bytes made once.
struct ZEBSelectionMatcher::Value {
    UInt8 type = 0;
    UInt8 comparator = 0;     // what the test gets: the entry's, or the pair's bound
    UInt8 negative = 0;
    PString text;             // as a text (empty for other types)
    double amount = 0;        // as hundredths
    SInt16 shortValue = 0;    // as a 16-bit number (months, record ids)
    UInt8 status = 0xFF;      // as a byte (0xFF without data)
    CPDate date = 0;          // as a date, when not a date text
    std::unique_ptr<ZEBSelectionMatcher> nested;   // as a nested list (type 3)
    // Kept during one walk: the answers about the records of one set by id (-1 not
    // known), and the date of a date text.
    mutable std::vector<SInt8> answers;
    mutable const CPResourceSet* answersSet = nullptr;
    mutable UInt32 answersWalk = 0;
    mutable CPDate walkDate = 0;
    mutable UInt32 dateWalk = 0;
};

struct ZEBSelectionMatcher::Entry {
    UInt8 op = 0;
    UInt16 tag = 0;
    UInt8 kind = 0;           // the entry's value type: list, pair or a single value
    UInt8 match = 0;          // of a list
    UInt8 pairNegated = 0;    // of a pair
    std::vector<Value> values;   // the items of a list, the two bounds of a pair, the value
};

struct ZEBSelectionMatcher::Context {
    ZEBSelectionSource& account;
    UInt32 walk;
    const ZEBSelectionMatcher& matcher;
    // The account's sets, asked once per walk.
    CPResourceSet* Set(int which) const
    {
        if (walk == 0)
            return Ask(which);
        if (!(matcher.mWalkSetsKnown & 1u << which)) {
            matcher.mWalkSets[which] = Ask(which);
            matcher.mWalkSetsKnown = UInt8(matcher.mWalkSetsKnown | 1u << which);
        }
        return matcher.mWalkSets[which];
    }
    SousOperation& SousOperationRecord() const
    {
        if (!matcher.mSousOperation)
            matcher.mSousOperation = std::make_unique<SousOperation>();
        return *matcher.mSousOperation;
    }
    CPResourceSet* Ask(int which) const
    {
        switch (which) {
        case 0: return account.GetCategories();
        case 1: return account.GetAffectations();
        case 2: return account.GetModes();
        default: return account.GetTauxTVA();
        }
    }
};

namespace {

using Value = ZEBSelectionMatcher::Value;
using Entry = ZEBSelectionMatcher::Entry;
using Context = ZEBSelectionMatcher::Context;

bool IsTextTag(UInt16 tag)
{
    return tag == kZEBCriterionLabel || tag == kZEBCriterionCheque || tag == kZEBCriterionStatement;
}

// Every reading the tests make of the value whose header was read, its data at position.
void ReadValue(Handle list, const CPDataEncoding& format, const CPTaggedValueHeader& header, UInt32 position,
               Value& out)
{
    out.type = header.type;
    Str255 text = {};
    UInt32 p = position;
    CPTaggedRecord::ReadStringValue(list, format, p, header, text);
    out.text = PString(text);
    p = position;
    out.amount = CPTaggedRecord::ReadAmountValue(list, format, p, header);
    p = position;
    UInt16 stored = 0;
    CPTaggedRecord::ReadValueData(list, format, p, header, header.type, &stored, 2);
    out.shortValue = SInt16(CPSwapIfNeeded(stored, format));
    p = position;
    UInt8 status = 0xFF;
    CPTaggedRecord::ReadValueData(list, format, p, header, header.type, &status, 1);
    out.status = status;
    if (header.type != kCPTaggedString) {
        p = position;
        out.date = CPTaggedRecord::ReadIntValue(list, format, p, header);
    }
    if (header.type == kZEBValueCriteria) {
        p = position;
        CPStackHandle nested(CPTaggedRecord::ReadHandleValue(list, format, p, header));
        out.nested = std::make_unique<ZEBSelectionMatcher>(nested.GetHandle(), format);
    }
}

CPDate DateOf(const Value& v, const Context& c)
{
    if (v.type != kCPTaggedString)
        return v.date;
    if (c.walk != 0 && v.dateWalk == c.walk)
        return v.walkDate;
    Str255 text;
    v.text.CopyTo(text);
    const CPDate date = CPEvaluateDateExpression(text);
    if (c.walk != 0) {
        v.walkDate = date;
        v.dateWalk = c.walk;
    }
    return date;
}

bool TestReference(const Context& c, CPResourceSet* set, ResID field, const Value& v)
{
    if (v.type == kZEBValueResID)
        return field == v.shortValue;
    if (v.type != kZEBValueText)
        return false;
    if (v.text.GetLength() == 0)
        return field == 0;
    if (!set || field == 0)
        return false;
    const auto answer = [&] {
        Str255 name = {}, text;
        v.text.CopyTo(text);
        return c.account.GetRecordName(set, field, name) && ZEBSelectionTest::CompareTexts(name, text, v.comparator);
    };
    if (c.walk == 0)
        return answer();
    if (v.answersWalk != c.walk || v.answersSet != set) {
        v.answers.clear();
        v.answersSet = set;
        v.answersWalk = c.walk;
    }
    const size_t at = UInt16(field);
    if (at >= v.answers.size())
        v.answers.resize(at + 1, -1);
    if (v.answers[at] < 0)
        v.answers[at] = answer() ? 1 : 0;
    return v.answers[at] != 0;
}

bool TestPaddedText(ConstStr255Param field, UInt8 width, const Value& v)
{
    Str255 text;
    v.text.CopyTo(text);
    return ZEBSelectionTest::ComparePaddedTexts(field, text, width, v.comparator);
}

bool TestText(ConstStr255Param field, const Value& v)
{
    Str255 text;
    v.text.CopyTo(text);
    return ZEBSelectionTest::CompareTexts(field, text, v.comparator);
}

bool TestAmount(const Context& c, double amount, const Value& v)
{
    return ZEBSelectionTest::CompareAmounts(amount, v.amount, v.comparator, c.account.GetDecimals());
}

// The criteria an operation and a sub-operation test alike, each on its own fields.
template <class Line>
bool TestLine(const Context& c, const Line& line, UInt16 tag, const Value& v, bool& known)
{
    known = true;
    switch (tag) {
    case kZEBCriterionLabel: return TestText(line.libelle, v);
    case kZEBCriterionAmount: return TestAmount(c, line.montant, v);
    case kZEBCriterionAbsAmount: return TestAmount(c, std::fabs(line.montant), v);
    case kZEBCriterionCategory: return TestReference(c, c.Set(0), line.categorie, v);
    case kZEBCriterionAllocation: return TestReference(c, c.Set(1), line.affectation, v);
    case kZEBCriterionMonth: return SInt32(line.mois) == v.shortValue;
    default: known = false; return false;
    }
}

bool TestOperation(const Context& c, const Operation& op, UInt16 tag, const Value& v);
bool TestSousOperation(const Context& c, const Operation& parent, const SousOperation& sop, UInt16 tag,
                       const Value& v);

template <class Test>
bool Evaluate(const std::vector<Entry>& entries, Test test)
{
    bool result = true;
    for (size_t k = 0; k < entries.size(); ++k) {
        const Entry& e = entries[k];
        const bool first = k == 0;
        const bool evaluate = first ? true : e.op == kCPTaggedAnd || e.op == kCPTaggedAndNot ? result : !result;
        if (!evaluate)
            continue;
        bool answer;
        if (e.kind == kCPTaggedList) {
            answer = e.match != kCPTaggedMatchAny;
            for (const Value& v : e.values) {
                answer = test(e.tag, v);
                if (e.match == kCPTaggedMatchAny ? answer : !answer)
                    break;
            }
        } else if (e.kind == kCPTaggedPair) {
            answer = test(e.tag, e.values[0]);
            if (answer)
                answer = test(e.tag, e.values[1]);
            if (e.pairNegated)
                answer = !answer;
        } else {
            answer = test(e.tag, e.values[0]);
        }
        switch (e.op) {
        case kCPTaggedAnd: result = (first || result) && answer; break;
        case kCPTaggedOr: result = answer || (!first && result); break;
        case kCPTaggedAndNot: result = first ? !answer : result && !answer; break;
        default:
            if (first)
                result = false;
            break;
        }
    }
    return result;
}

bool TestOperation(const Context& c, const Operation& op, UInt16 tag, const Value& v)
{
    bool met = false;
    switch (tag) {
    case kZEBCriterionDate: {
        const CPDate bound = DateOf(v, c);
        if (CPDebugLogEnabled())
            CPDebugLog("Selection comparing dates : " + CPDateToString(op.date).ToUTF8() + " - " +
                       CPDateToString(bound).ToUTF8() + " for libelle " + StringWithPString(op.libelle));
        met = ZEBSelectionTest::CompareDates(op.date, bound, v.comparator);
        break;
    }
    case kZEBCriterionReconciledDate:
        met = ZEBSelectionTest::CompareDates(Operation::EffectiveDate(op), DateOf(v, c), v.comparator);
        break;
    case kZEBCriterionMode: met = TestReference(c, c.Set(2), op.mode, v); break;
    case kZEBCriterionCheque: met = TestPaddedText(op.noCheque, 7, v); break;
    case kZEBCriterionStatement: met = TestPaddedText(op.releve, 5, v); break;
    case kZEBCriterionStatus: met = op.status == v.status; break;
    case kZEBCriterionSousOperations: {
        if (v.type != kZEBValueCriteria || !v.nested || !v.nested->HasList())
            return v.negative != 0;
        // The matcher's record to read them into: one made for every operation would
        // read the clock each time.
        SousOperation& sop = c.SousOperationRecord();
        UInt32 id = 0;
        met = false;
        for (bool more = c.account.FirstSousOperationOf(op, sop, id); more && !met;
             more = c.account.NextSousOperationOf(op, sop, id))
            met = v.nested->MatchSousOperation(c.account, op, sop);
        break;
    }
    default: {
        bool known = false;
        met = TestLine(c, op, tag, v, known);
        if (!known)
            return true;
    }
    }
    return met != (v.negative != 0);
}

bool TestSousOperation(const Context& c, const Operation& parent, const SousOperation& sop, UInt16 tag,
                       const Value& v)
{
    bool met = false;
    switch (tag) {
    case kZEBCriterionVATAmount: met = TestAmount(c, sop.montantTva, v); break;
    case kZEBCriterionAbsVATAmount: met = TestAmount(c, std::fabs(sop.montantTva), v); break;
    case kZEBCriterionVATRate: met = TestReference(c, c.Set(3), sop.tva, v); break;
    default: {
        bool known = false;
        met = TestLine(c, sop, tag, v, known);
        if (!known)
            return TestOperation(c, parent, tag, v);
    }
    }
    return met != (v.negative != 0);
}

} // namespace

ZEBSelectionMatcher::ZEBSelectionMatcher() = default;
ZEBSelectionMatcher::~ZEBSelectionMatcher() = default;
ZEBSelectionMatcher::ZEBSelectionMatcher(ZEBSelectionMatcher&&) noexcept = default;
ZEBSelectionMatcher& ZEBSelectionMatcher::operator=(ZEBSelectionMatcher&&) noexcept = default;

ZEBSelectionMatcher::ZEBSelectionMatcher(Handle criteria, const CPDataEncoding& format) { Decode(criteria, format); }

void ZEBSelectionMatcher::Decode(Handle list, const CPDataEncoding& format)
{
    CPTaggedHeader header;
    UInt32 position = 0;
    if (!CPTaggedRecord::ReadHeader(list, format, header, position))
        return;
    mHasList = true;
    const UInt32 size = CPGetHandleSize(list);
    // Entries wholly past the end read as zeros: each is an "and" of a test that holds,
    // which changes nothing; so are list items past the end, each like the one before.
    for (UInt16 k = 0; k < header.count && position < size; ++k) {
        CPTaggedEntryHeader entry;
        CPTaggedRecord::ReadEntryHeader(list, format, position, entry);
        UInt32 next = position + 0;
        {
            const UInt64 end = UInt64(position) + entry.value.length;
            next = end > 0xFFFFFFFFu ? 0xFFFFFFFFu : UInt32(end);
        }
        Entry e;
        e.op = entry.op;
        e.tag = entry.tag;
        e.kind = entry.value.type;
        mReadsTexts = mReadsTexts || IsTextTag(entry.tag);
        mReadsOtherTexts = mReadsOtherTexts || (IsTextTag(entry.tag) && entry.tag != kZEBCriterionLabel);
        mTestsDates = mTestsDates || entry.tag == kZEBCriterionDate;
        switch (entry.tag) {
        case kZEBCriterionCategory: mKeyFields |= kKeyCategory; break;
        case kZEBCriterionAllocation: mKeyFields |= kKeyAllocation; break;
        case kZEBCriterionMode: mKeyFields |= kKeyMode; break;
        case kZEBCriterionStatus: mKeyFields |= kKeyStatus; break;
        case kZEBCriterionMonth: mKeyFields |= kKeyMonth; break;
        default: mKeyFields |= kKeyNone; break;
        }
        UInt32 p = position;
        if (entry.value.type == kCPTaggedList) {
            CPTaggedListHeader items;
            CPTaggedRecord::ReadListHeader(list, format, p, items);
            e.match = items.match;
            for (UInt16 i = 0; i < items.count; ++i) {
                const bool past = p >= size;
                CPTaggedValueHeader item;
                CPTaggedRecord::ReadValueHeader(list, format, p, item);
                Value v;
                v.negative = entry.argA;
                v.comparator = entry.argB;
                ReadValue(list, format, item, p, v);
                e.values.push_back(std::move(v));
                const UInt64 end = UInt64(p) + item.length;
                p = end > 0xFFFFFFFFu ? 0xFFFFFFFFu : UInt32(end);
                if (past)
                    break;
            }
        } else if (entry.value.type == kCPTaggedPair) {
            CPTaggedPairHeader pair;
            CPTaggedRecord::ReadPairHeader(list, format, p, pair);
            e.pairNegated = entry.argA;
            for (int which = 0; which < 2; ++which) {
                CPTaggedValueHeader bound;
                CPTaggedRecord::ReadValueHeader(list, format, p, bound);
                Value v;
                v.negative = UInt8(which);
                v.comparator = which == 0 ? (pair.bound == 0 ? 2 : 3) : (pair.bound == 0 ? 3 : 2);
                ReadValue(list, format, bound, p, v);
                e.values.push_back(std::move(v));
                const UInt64 end = UInt64(p) + bound.length;
                p = end > 0xFFFFFFFFu ? 0xFFFFFFFFu : UInt32(end);
            }
        } else {
            Value v;
            v.negative = entry.argA;
            v.comparator = entry.argB;
            ReadValue(list, format, entry.value, p, v);
            e.values.push_back(std::move(v));
        }
        for (const Value& v : e.values)
            if (v.nested) {
                mReadsTexts = mReadsTexts || v.nested->mReadsTexts;
                mReadsOtherTexts = mReadsOtherTexts || v.nested->mReadsOtherTexts;
                mTestsDates = mTestsDates || v.nested->mTestsDates;
            }
        mEntries.push_back(std::move(e));
        position = next;
    }
}

bool ZEBSelectionMatcher::ReadsTexts() const { return mReadsTexts || (mTestsDates && CPDebugLogEnabled()); }

void ZEBSelectionMatcher::BeginWalk() const
{
    mWalk = ++mLastWalk;
    if (mWalk == 0)
        mWalk = ++mLastWalk;
    mWalkSetsKnown = 0;
    for (const Entry& e : mEntries)
        for (const Value& v : e.values)
            if (v.nested)
                v.nested->BeginWalk();
}

void ZEBSelectionMatcher::EndWalk() const
{
    mWalk = 0;
    mWalkSetsKnown = 0;
    for (const Entry& e : mEntries)
        for (const Value& v : e.values) {
            v.answers.clear();
            v.answersSet = nullptr;
            if (v.nested)
                v.nested->EndWalk();
        }
}

bool ZEBSelectionMatcher::MatchOperation(ZEBSelectionSource& account, const Operation& op) const
{
    if (!mHasList)
        return false;
    const Context c{account, mWalk, *this};
    return Evaluate(mEntries, [&](UInt16 tag, const Value& v) { return TestOperation(c, op, tag, v); });
}

bool ZEBSelectionMatcher::MatchSousOperation(ZEBSelectionSource& account, const Operation& parent,
                                             const SousOperation& sop) const
{
    if (!mHasList)
        return false;
    const Context c{account, mWalk, *this};
    return Evaluate(mEntries,
                    [&](UInt16 tag, const Value& v) { return TestSousOperation(c, parent, sop, tag, v); });
}
