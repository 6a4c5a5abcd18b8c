// Criteria lists of selections and filters: the tagged records (core/CPTaggedRecord.h)
// in which a selection mask is stored, and the tests of operations and sub-operations
// against them.
//
// An entry's first argument byte is the criterion's negative flag, its second the
// comparator. Categories, allocations, payment modes and VAT rates appear in a list by
// name, so that a list written with one document's sets can be tested in another
// account. Amounts are held in hundredths; dates in the list's epoch, or as date texts
// (date expressions) turned into dates at every test.
#pragma once

#include <vector>

#include "core/formats/CPTaggedRecord.h"
#include "records/Operation.h"
#include "records/SousOperation.h"

class CPResourceSet;

// Subjects.
enum : UInt16 {
    kZEBCriterionDate = 1000,
    kZEBCriterionLabel = 1001,
    kZEBCriterionAmount = 1002,          // signed
    kZEBCriterionMode = 1003,
    kZEBCriterionCheque = 1004,
    kZEBCriterionStatus = 1005,
    kZEBCriterionReconciledDate = 1006,  // datePointe, or date when none
    kZEBCriterionStatement = 1007,
    kZEBCriterionAbsAmount = 1008,
    kZEBCriterionVATRate = 1009,         // sub-operations only
    kZEBCriterionVATAmount = 1010,       // sub-operations only
    kZEBCriterionAbsVATAmount = 1011,    // sub-operations only
    kZEBCriterionCategory = 1100,
    kZEBCriterionMonth = 1101,
    kZEBCriterionAllocation = 1104,
    kZEBCriterionSousOperations = 1900,  // a nested list that one sub-operation must meet
};

// Comparators. 5 and 6 are "on or after" and "on or before" for dates and amounts,
// "begins with" and "ends with" for texts.
enum : UInt8 {
    kZEBCompareEqual = 1,
    kZEBCompareGreater = 2,
    kZEBCompareGreaterOrEqual = 3,
    kZEBCompareContains = 4,
    kZEBCompareBeginsWith = 5,
    kZEBCompareEndsWith = 6,
};

// Value types, besides the list (1) and the range (2) of the tagged record.
enum : UInt8 {
    kZEBValueCriteria = 3,   // a nested criteria list
    kZEBValueByte = 5,
    kZEBValueShort = 6,
    kZEBValueDate = 7,       // 32 bits, in the list's epoch
    kZEBValueText = 9,
    kZEBValueResID = 10,
    kZEBValueCents = 11,     // a double holding hundredths
};

// Bound modes of the mask (amounts, dates, cheque numbers, reconciliation dates,
// statements). For texts, 6 is "begins with" and 7 "ends with".
enum : SInt16 {
    kZEBBoundNone = 1,
    kZEBBoundEqual = 2,
    kZEBBoundDifferent = 3,
    kZEBBoundBetween = 4,
    kZEBBoundNotBetween = 5,
    kZEBBoundAtLeast = 6,
    kZEBBoundAtMost = 7,
};

// The stored widths of the text criteria: the length byte, the characters, zeros up to
// the width. Records written unpadded read the same.
constexpr UInt8 kZEBDateTextWidth = 32;
constexpr UInt8 kZEBChequeTextWidth = 8;
constexpr UInt8 kZEBStatementTextWidth = 6;

// Amount types of the mask.
enum : SInt16 { kZEBAmountAny = 1, kZEBAmountDebits = 2, kZEBAmountCredits = 3 };

// The label's separator of alternatives ('¬' in Mac Roman).
constexpr unsigned char kZEBLabelSeparator = 0xC2;

// What the translation and the tests need of the account whose sets name the records
// and whose operations are tested. The account document implements it (its getters
// may answer the typed sets).
class ZEBSelectionSource {
public:
    virtual ~ZEBSelectionSource() = default;

    // The account's sets; null when it has none.
    virtual CPResourceSet* GetCategories() const = 0;     // 'CATE'
    virtual CPResourceSet* GetAffectations() const = 0;   // 'AFFE'
    virtual CPResourceSet* GetModes() const = 0;          // 'MODE'
    virtual CPResourceSet* GetTauxTVA() const = 0;        // 'TVA '
    virtual bool FirstSousOperationOf(const Operation& op, SousOperation& out, UInt32& outId) = 0;
    virtual bool NextSousOperationOf(const Operation& op, SousOperation& out, UInt32& id) = 0;
    // The group's number of decimals of amounts, to which bounds are rounded.
    virtual SInt16 GetDecimals() = 0;
    // The name of a record of one of those sets; false when the set has none of that id.
    // A source may keep the names it read for as long as they hold.
    virtual bool GetRecordName(CPResourceSet* set, ResID id, StringPtr out);
};

// Id lists of a mask: a handle holding a 16-bit count and that many 16-bit ids in
// native order, or none.
std::vector<ResID> ZEBIdListToVector(Handle ids);
// None for an empty list.
Handle ZEBNewIdList(const std::vector<ResID>& ids);

// Builds a criteria list, criterion by criterion, each joined to the previous ones by
// "and". A criterion whose mode means no condition is not written. Every failure
// throws (memory, a set that throws); the list built so far stays owned by the writer.
class ZEBCriteriaWriter {
public:
    explicit ZEBCriteriaWriter(const CPDataEncoding& format);
    ~ZEBCriteriaWriter();
    ZEBCriteriaWriter(const ZEBCriteriaWriter&) = delete;
    ZEBCriteriaWriter& operator=(const ZEBCriteriaWriter&) = delete;

    Handle GetList() const { return mList; }
    UInt16 Count() const;
    // Gives the list to the caller.
    Handle Release();

    // 1005: none or all three selected write nothing; one writes it; two write the one
    // left out, negated.
    void AddStatus(bool planned, bool committed, bool reconciled);
    // 1002 or 1008 from the amount mode, type and bounds (signed amounts).
    void AddAmount(SInt16 mode, SInt16 type, double minimum, double maximum);
    // 1000 or 1006: dates when both texts are plain dates, else texts (date expressions)
    // in fields of kZEBDateTextWidth bytes.
    void AddDates(UInt16 subject, SInt16 mode, ConstStr255Param minimum, ConstStr255Param maximum);
    // 1100, 1104, 1003: the names of the ids in the set (id 0: the empty text; ids the
    // set lacks are dropped). One id: a text; more: a list of texts, any matching.
    void AddNames(UInt16 subject, const std::vector<ResID>& ids, CPResourceSet* set);
    // 1101: the selected months (1 to 12), any matching; nothing when all are selected.
    void AddMonths(const Boolean months[12]);
    // 1004, 1007: the bounds as texts in fields of width bytes (the length byte, at most
    // width - 1 characters, zeros up to the width).
    void AddTexts(UInt16 subject, SInt16 mode, ConstStr255Param minimum, ConstStr255Param maximum, UInt8 width);
    // 1001, "contains": the label, or its parts between '¬' as a list whose operator is
    // the label operator (0 every part, 1 at least one).
    void AddLabel(ConstStr255Param label, UInt8 labelOperator);
    // 1900, joined by "or": a copy of the list so far, when it holds a criterion.
    void AddSousOperations();

    // One criterion with a value built by the caller (the writer disposes it).
    void AddCriterion(UInt8 op, UInt16 subject, bool negative, UInt8 comparator, Handle value);
    // The bounds rule of every mode: 2 equal, 3 different, 4 and 5 a range with limits
    // (5 negated), 6 and 7 one bound; amounts compare with 3 and "not 2" for 6 and 7,
    // other kinds with 5 and 6. The values are those of the minimum and maximum.
    void AddBounds(UInt16 subject, SInt16 mode, UInt8 type, const std::vector<UInt8>& minimum,
                   const std::vector<UInt8>& maximum, bool amounts);

    // Value data in the list's format.
    // The text's data; with a width, cut to width - 1 characters and padded with zeros to
    // width bytes.
    std::vector<UInt8> TextData(ConstStr255Param text, UInt8 width = 0) const;
    std::vector<UInt8> DateData(CPDate date) const;
    std::vector<UInt8> CentsData(double amount) const;
    std::vector<UInt8> ShortData(SInt16 value) const;

private:
    Handle mList;
    CPDataEncoding mFormat;
};

// Reads criteria lists back. Every reading function takes the entry header of the
// criterion and the position of its value's data.
namespace ZEBCriteriaReader {

// Calls fn(entry, position) for every criterion of a valid list; false (nothing
// called) for none or an invalid list.
template <class Fn>
bool ForEach(Handle list, const CPDataEncoding& format, Fn fn)
{
    if (!CPTaggedRecord::Validate(list, format))
        return false;
    CPTaggedHeader header;
    UInt32 position = 0;
    CPTaggedRecord::ReadHeader(list, format, header, position);
    for (UInt16 k = 0; k < header.count; ++k) {
        CPTaggedEntryHeader entry;
        CPTaggedRecord::ReadEntryHeader(list, format, position, entry);
        fn(entry, position);
        position += entry.value.length;
    }
    return true;
}

// The mode of a bounded criterion; the bounds are read by readValue(which, value header,
// position), which 0 for the minimum and 1 for the maximum.
template <class ReadValue>
SInt16 ReadBounds(Handle list, const CPDataEncoding& format, const CPTaggedEntryHeader& entry, UInt32 position,
                  ReadValue readValue)
{
    if (entry.value.type == kCPTaggedPair) {
        CPTaggedPairHeader pair;
        CPTaggedRecord::ReadPairHeader(list, format, position, pair);
        for (int which = 0; which < 2; ++which) {
            CPTaggedValueHeader value;
            CPTaggedRecord::ReadValueHeader(list, format, position, value);
            UInt32 data = position;
            readValue(which, value, data);
            position += value.length;
        }
        return entry.argA ? kZEBBoundNotBetween : kZEBBoundBetween;
    }
    UInt32 data = position;
    readValue(0, entry.value, data);
    switch (entry.argB) {
    case kZEBCompareEqual:
        return entry.argA ? kZEBBoundDifferent : kZEBBoundEqual;
    case kZEBCompareGreater:
    case kZEBCompareEndsWith:
        return kZEBBoundAtMost;
    case kZEBCompareGreaterOrEqual:
    case kZEBCompareBeginsWith:
        return kZEBBoundAtLeast;
    default:
        return kZEBBoundNone;
    }
}

SInt16 ReadAmountBounds(Handle list, const CPDataEncoding& format, const CPTaggedEntryHeader& entry,
                        UInt32 position, double& minimum, double& maximum);
// Texts cut to length characters (the fields hold length + 1 bytes); a date value
// gives its text.
SInt16 ReadTextBounds(Handle list, const CPDataEncoding& format, const CPTaggedEntryHeader& entry,
                      UInt32 position, StringPtr minimum, StringPtr maximum, UInt8 length);
// The amount type of a signed-amount criterion, from its mode and bounds (which may
// change). Bounds keep their signs, as AddAmount takes them.
void InferAmountType(SInt16& mode, SInt16& type, double& minimum, double& maximum);
// A text, or a list of texts joined by '¬' (the list's operator becomes the label
// operator); cut to 255 characters.
void ReadLabel(Handle list, const CPDataEncoding& format, const CPTaggedEntryHeader& entry, UInt32 position,
               StringPtr label, UInt8& labelOperator);
// Appends the ids of the names (the empty name: 0; unknown names are dropped) or of
// the id values.
void ReadNames(Handle list, const CPDataEncoding& format, const CPTaggedEntryHeader& entry, UInt32 position,
               CPResourceSet* set, std::vector<ResID>& ids);
void ReadStatus(Handle list, const CPDataEncoding& format, const CPTaggedEntryHeader& entry, UInt32 position,
                bool& planned, bool& committed, bool& reconciled);
// All months cleared, then each month 1 to 12 of the values selected.
void ReadMonths(Handle list, const CPDataEncoding& format, const CPTaggedEntryHeader& entry, UInt32 position,
                Boolean months[12]);

} // namespace ZEBCriteriaReader

// The tests.
namespace ZEBSelectionTest {

// Whether the operation meets the list; false without a list, true for an empty one.
bool MatchOperation(ZEBSelectionSource& account, const Operation& op, Handle criteria, const CPDataEncoding& format);
bool MatchSousOperation(ZEBSelectionSource& account, const Operation& parent, const SousOperation& sop,
                        Handle criteria, const CPDataEncoding& format);

// The tests of one value, as CPTaggedRecord::Walk calls them: callerData is the
// ZEBSelectionSource, subject the Operation (or a SousOperationSubject).
bool TestOperationCriterion(void* account, void* subject, Handle criteria, const CPDataEncoding& format,
                            UInt16 tag, UInt8 negative, UInt8 comparator, const CPTaggedValueHeader& value,
                            UInt32& position);
bool TestSousOperationCriterion(void* account, void* subject, Handle criteria, const CPDataEncoding& format,
                                UInt16 tag, UInt8 negative, UInt8 comparator, const CPTaggedValueHeader& value,
                                UInt32& position);

struct SousOperationSubject {
    const Operation* parent;
    const SousOperation* sop;
};

// When the list is valid and holds a 1900 criterion, removes it and answers true;
// otherwise changes nothing and answers false.
bool IncludesSousOperations(Handle criteria, const CPDataEncoding& format);

// The comparisons.
bool CompareDates(CPDate date, CPDate bound, UInt8 comparator);
bool CompareAmounts(double amount, double bound, UInt8 comparator, SInt16 decimals);
bool CompareTexts(ConstStr255Param text, ConstStr255Param value, UInt8 comparator);
// Cheque numbers (width 7) and statements (5) compare padded on the left, unless the
// comparator looks for a part of the text.
bool ComparePaddedTexts(ConstStr255Param field, ConstStr255Param text, UInt8 width, UInt8 comparator);

} // namespace ZEBSelectionTest
