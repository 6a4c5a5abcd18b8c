#include "records/ZEBSelectionCriteria.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

#include "core/CPDebugLog.h"
#include "core/CPHandle.h"
#include "core/text/CPNumberText.h"
#include "storage/CPResourceSet.h"

// --- Id lists -------------------------------------------------------------------------

std::vector<ResID> ZEBIdListToVector(Handle ids)
{
    std::vector<ResID> out;
    const UInt32 size = CPGetHandleSize(ids);
    if (size < 2)
        return out;
    UInt16 count = 0;
    std::memcpy(&count, *ids, 2);
    count = UInt16(std::min<UInt32>(count, (size - 2) / 2));
    out.resize(count);
    if (count)
        std::memcpy(out.data(), *ids + 2, size_t(count) * 2);
    return out;
}

Handle ZEBNewIdList(const std::vector<ResID>& ids)
{
    if (ids.empty())
        return nullptr;
    const UInt16 count = UInt16(std::min<size_t>(ids.size(), 0xFFFF));
    Handle h = CPNewHandle(2 + UInt32(count) * 2);
    std::memcpy(*h, &count, 2);
    std::memcpy(*h + 2, ids.data(), size_t(count) * 2);
    return h;
}

// --- Writing ---------------------------------------------------------------------------

namespace {

const unsigned char kEmptyText[1] = {0};

Handle NewValue(UInt8 type, const std::vector<UInt8>& data, const CPDataEncoding& format)
{
    return CPTaggedRecord::NewValue(type, data.data(), UInt32(data.size()), format);
}

void AppendValue(Handle compound, UInt8 type, const std::vector<UInt8>& data, const CPDataEncoding& format,
                 bool list)
{
    CPStackHandle value(NewValue(type, data, format));
    if (list)
        CPTaggedRecord::AppendToList(compound, format, value.GetHandle());
    else
        CPTaggedRecord::AppendToPair(compound, format, value.GetHandle());
}

} // namespace

ZEBCriteriaWriter::ZEBCriteriaWriter(const CPDataEncoding& format)
    : mList(CPTaggedRecord::NewRecord(format)), mFormat(format)
{
}

ZEBCriteriaWriter::~ZEBCriteriaWriter()
{
    if (mList)
        DisposeHandle(mList);
}

Handle ZEBCriteriaWriter::Release()
{
    Handle list = mList;
    mList = nullptr;
    return list;
}

UInt16 ZEBCriteriaWriter::Count() const
{
    CPTaggedHeader header{};
    UInt32 position = 0;
    if (!CPTaggedRecord::ReadHeader(mList, mFormat, header, position))
        return 0;
    return header.count;
}

std::vector<UInt8> ZEBCriteriaWriter::TextData(ConstStr255Param text, UInt8 width) const
{
    Str255 t;
    CPCopyPString(text, t);
    if (width)
        t[0] = std::min<UInt8>(t[0], UInt8(width - 1));
    EncodeString(t, mFormat);
    std::vector<UInt8> data(t, t + 1 + t[0]);
    if (data.size() < width)
        data.resize(width, 0);
    return data;
}

std::vector<UInt8> ZEBCriteriaWriter::DateData(CPDate date) const
{
    const UInt32 stored = CPSwapIfNeeded(UInt32(EncodeDate(date, mFormat)), mFormat);
    std::vector<UInt8> data(4);
    std::memcpy(data.data(), &stored, 4);
    return data;
}

std::vector<UInt8> ZEBCriteriaWriter::CentsData(double amount) const
{
    const UInt64 bits = CPSwapIfNeeded(std::bit_cast<UInt64>(CPAmountToCents(amount)), mFormat);
    std::vector<UInt8> data(8);
    std::memcpy(data.data(), &bits, 8);
    return data;
}

std::vector<UInt8> ZEBCriteriaWriter::ShortData(SInt16 value) const
{
    const UInt16 stored = CPSwapIfNeeded(UInt16(value), mFormat);
    std::vector<UInt8> data(2);
    std::memcpy(data.data(), &stored, 2);
    return data;
}

void ZEBCriteriaWriter::AddCriterion(UInt8 op, UInt16 subject, bool negative, UInt8 comparator, Handle value)
{
    CPStackHandle owner(value);
    CPStackHandle entry(CPTaggedRecord::NewEntry(op, subject, negative ? 1 : 0, comparator, value, mFormat));
    CPTaggedRecord::AddEntry(mList, mFormat, entry.GetHandle());
}

void ZEBCriteriaWriter::AddBounds(UInt16 subject, SInt16 mode, UInt8 type, const std::vector<UInt8>& minimum,
                                  const std::vector<UInt8>& maximum, bool amounts)
{
    switch (mode) {
    case kZEBBoundEqual:
    case kZEBBoundDifferent:
        AddCriterion(kCPTaggedAnd, subject, mode == kZEBBoundDifferent, kZEBCompareEqual,
                     NewValue(type, minimum, mFormat));
        break;
    case kZEBBoundBetween:
    case kZEBBoundNotBetween: {
        CPStackHandle pair(CPTaggedRecord::NewPair(1, mFormat));
        AppendValue(pair.GetHandle(), type, minimum, mFormat, false);
        AppendValue(pair.GetHandle(), type, maximum, mFormat, false);
        AddCriterion(kCPTaggedAnd, subject, mode == kZEBBoundNotBetween, 0, pair.Release());
        break;
    }
    case kZEBBoundAtLeast:
        AddCriterion(kCPTaggedAnd, subject, false, amounts ? kZEBCompareGreaterOrEqual : kZEBCompareBeginsWith,
                     NewValue(type, minimum, mFormat));
        break;
    case kZEBBoundAtMost:
        // Amounts: not greater than the bound.
        AddCriterion(kCPTaggedAnd, subject, amounts, amounts ? kZEBCompareGreater : kZEBCompareEndsWith,
                     NewValue(type, minimum, mFormat));
        break;
    default:
        break;
    }
}

void ZEBCriteriaWriter::AddStatus(bool planned, bool committed, bool reconciled)
{
    const int selected = int(planned) + int(committed) + int(reconciled);
    if (selected == 0 || selected == 3)
        return;
    UInt8 status;
    if (selected == 1)
        status = planned ? 0 : committed ? 1 : 2;
    else
        status = !planned ? 0 : !committed ? 1 : 2;
    AddCriterion(kCPTaggedAnd, kZEBCriterionStatus, selected == 2, kZEBCompareEqual,
                 CPTaggedRecord::NewValue(kZEBValueByte, &status, 1, mFormat));
}

void ZEBCriteriaWriter::AddAmount(SInt16 mode, SInt16 type, double minimum, double maximum)
{
    UInt16 subject = kZEBCriterionAmount;
    if (type == kZEBAmountCredits) {
        if (mode == kZEBBoundAtMost) {
            mode = kZEBBoundBetween;
            maximum = minimum;
            minimum = 0;
        } else if (mode == kZEBBoundNone) {
            mode = kZEBBoundAtLeast;
            minimum = 0;
        }
    } else if (type == kZEBAmountDebits) {
        if (mode == kZEBBoundAtMost) {
            mode = kZEBBoundBetween;
            maximum = 0;
        } else if (mode == kZEBBoundAtLeast) {
            mode = kZEBBoundAtMost;
        } else if (mode == kZEBBoundNone) {
            mode = kZEBBoundAtMost;
            minimum = 0;
        }
    } else {
        if (mode == kZEBBoundNone)
            return;
        const bool positive = (mode == kZEBBoundBetween || mode == kZEBBoundNotBetween)
                                  ? minimum >= 0 && maximum >= 0
                                  : minimum >= 0;
        if (positive)
            subject = kZEBCriterionAbsAmount;
    }
    AddBounds(subject, mode, kZEBValueCents, CentsData(minimum), CentsData(maximum), true);
}

void ZEBCriteriaWriter::AddDates(UInt16 subject, SInt16 mode, ConstStr255Param minimum, ConstStr255Param maximum)
{
    if (mode < kZEBBoundEqual || mode > kZEBBoundAtMost)
        return;
    CPDate low = 0, high = 0;
    const bool plain = CPIsDateText(minimum) && CPIsDateText(maximum) && CPStringToDate(minimum, low) &&
                       CPStringToDate(maximum, high);
    if (plain)
        AddBounds(subject, mode, kZEBValueDate, DateData(low), DateData(high), false);
    else
        AddBounds(subject, mode, kZEBValueText, TextData(minimum, kZEBDateTextWidth), TextData(maximum, kZEBDateTextWidth), false);
}

void ZEBCriteriaWriter::AddNames(UInt16 subject, const std::vector<ResID>& ids, CPResourceSet* set)
{
    if (ids.empty())
        return;
    std::vector<std::vector<UInt8>> names;
    for (ResID id : ids) {
        if (id == 0) {
            names.push_back(TextData(kEmptyText));
        } else if (set && set->Exists(id)) {
            Str255 name = {};
            set->GetName(id, name);
            names.push_back(TextData(name));
        }
    }
    if (ids.size() == 1) {
        if (!names.empty())
            AddCriterion(kCPTaggedAnd, subject, false, kZEBCompareEqual, NewValue(kZEBValueText, names[0], mFormat));
        return;
    }
    CPStackHandle list(CPTaggedRecord::NewList(kCPTaggedMatchAny, mFormat));
    for (const auto& name : names)
        AppendValue(list.GetHandle(), kZEBValueText, name, mFormat, true);
    AddCriterion(kCPTaggedAnd, subject, false, kZEBCompareEqual, list.Release());
}

void ZEBCriteriaWriter::AddMonths(const Boolean months[12])
{
    if (std::all_of(months, months + 12, [](Boolean b) { return b != 0; }))
        return;
    CPStackHandle list(CPTaggedRecord::NewList(kCPTaggedMatchAny, mFormat));
    for (SInt16 m = 1; m <= 12; ++m)
        if (months[m - 1])
            AppendValue(list.GetHandle(), kZEBValueShort, ShortData(m), mFormat, true);
    AddCriterion(kCPTaggedAnd, kZEBCriterionMonth, false, kZEBCompareEqual, list.Release());
}

void ZEBCriteriaWriter::AddTexts(UInt16 subject, SInt16 mode, ConstStr255Param minimum, ConstStr255Param maximum,
                                 UInt8 width)
{
    AddBounds(subject, mode, kZEBValueText, TextData(minimum, width), TextData(maximum, width), false);
}

void ZEBCriteriaWriter::AddLabel(ConstStr255Param label, UInt8 labelOperator)
{
    const UInt8 n = CPLength(label);
    if (n == 0)
        return;
    if (!CPFindCharInBuffer(kZEBLabelSeparator, label + 1, n)) {
        AddCriterion(kCPTaggedAnd, kZEBCriterionLabel, false, kZEBCompareContains,
                     NewValue(kZEBValueText, TextData(label), mFormat));
        return;
    }
    // A '¬' ends a part that holds something; at the start of a part it is a character.
    std::vector<std::vector<unsigned char>> parts;
    std::vector<unsigned char> part;
    for (int i = 1; i <= n; ++i) {
        const unsigned char c = label[i];
        if (c == 0x03 || c == 0x0D)
            continue;
        if (c == kZEBLabelSeparator && !part.empty()) {
            parts.push_back(part);
            part.clear();
            continue;
        }
        if (part.size() < 255)
            part.push_back(c);
    }
    if (!part.empty())
        parts.push_back(part);
    CPStackHandle list(CPTaggedRecord::NewList(labelOperator ? kCPTaggedMatchAny : kCPTaggedMatchAll, mFormat));
    for (const auto& p : parts) {
        Str255 text;
        CPSetPString(text, std::string_view(reinterpret_cast<const char*>(p.data()), p.size()));
        AppendValue(list.GetHandle(), kZEBValueText, TextData(text), mFormat, true);
    }
    AddCriterion(kCPTaggedAnd, kZEBCriterionLabel, false, kZEBCompareContains, list.Release());
}

void ZEBCriteriaWriter::AddSousOperations()
{
    if (Count() == 0)
        return;
    CPStackHandle copy(CPCopyHandle(mList));
    AddCriterion(kCPTaggedOr, kZEBCriterionSousOperations, false, 0,
                 CPTaggedRecord::NewValueFromHandle(kZEBValueCriteria, copy.GetHandle(), mFormat));
}

// --- Reading ---------------------------------------------------------------------------

namespace ZEBCriteriaReader {

namespace {

SInt16 ReadShort(Handle list, const CPDataEncoding& format, UInt32& position, const CPTaggedValueHeader& value,
                 UInt8 type)
{
    UInt16 stored = 0;
    CPTaggedRecord::ReadValueData(list, format, position, value, type, &stored, 2);
    return SInt16(CPSwapIfNeeded(stored, format));
}

// A text value, or a date value as its text.
void ReadTextOrDate(Handle list, const CPDataEncoding& format, UInt32& position, const CPTaggedValueHeader& value,
                    StringPtr text)
{
    if (value.type == kZEBValueDate) {
        UInt32 stored = 0;
        CPTaggedRecord::ReadValueData(list, format, position, value, kZEBValueDate, &stored, 4);
        // Four-digit years: a two-digit text would read 1940 back as 2040.
        const CPDate date = DecodeDate(CPSwapIfNeeded(stored, format), format);
        if (date == 0)
            text[0] = 0;
        else
            CPDateToShortString(date, text);
        return;
    }
    CPTaggedRecord::ReadStringValue(list, format, position, value, text);
}

// Calls fn(value header, position) for the value of the criterion, or for each item
// when it is a list.
template <class Fn>
void ForEachValue(Handle list, const CPDataEncoding& format, const CPTaggedEntryHeader& entry, UInt32 position,
                  Fn fn)
{
    if (entry.value.type != kCPTaggedList) {
        fn(entry.value, position);
        return;
    }
    CPTaggedListHeader header;
    CPTaggedRecord::ReadListHeader(list, format, position, header);
    for (UInt16 k = 0; k < header.count; ++k) {
        CPTaggedValueHeader item;
        CPTaggedRecord::ReadValueHeader(list, format, position, item);
        UInt32 data = position;
        fn(item, data);
        position += item.length;
    }
}

} // namespace

SInt16 ReadAmountBounds(Handle list, const CPDataEncoding& format, const CPTaggedEntryHeader& entry,
                        UInt32 position, double& minimum, double& maximum)
{
    minimum = maximum = 0;
    return ReadBounds(list, format, entry, position, [&](int which, const CPTaggedValueHeader& value, UInt32& p) {
        (which ? maximum : minimum) = CPTaggedRecord::ReadAmountValue(list, format, p, value);
    });
}

SInt16 ReadTextBounds(Handle list, const CPDataEncoding& format, const CPTaggedEntryHeader& entry,
                      UInt32 position, StringPtr minimum, StringPtr maximum, UInt8 length)
{
    minimum[0] = maximum[0] = 0;
    return ReadBounds(list, format, entry, position, [&](int which, const CPTaggedValueHeader& value, UInt32& p) {
        Str255 text;
        ReadTextOrDate(list, format, p, value, text);
        text[0] = std::min(text[0], length);
        CPCopyPString(text, which ? maximum : minimum);
    });
}

void InferAmountType(SInt16& mode, SInt16& type, double& minimum, double& maximum)
{
    type = kZEBAmountAny;
    switch (mode) {
    case kZEBBoundBetween:
        if (minimum > maximum)
            std::swap(minimum, maximum);
        if (minimum == 0 && maximum == 0) {
            mode = kZEBBoundEqual;
        } else if (minimum <= 0 && maximum == 0) {
            mode = kZEBBoundAtMost;
            type = kZEBAmountDebits;
        } else if (minimum == 0 && maximum >= 0) {
            mode = kZEBBoundAtMost;
            type = kZEBAmountCredits;
            minimum = maximum;
        } else if (maximum <= 0) {
            type = kZEBAmountDebits;   // signed bounds, as they are written
        } else if (minimum >= 0) {
            type = kZEBAmountCredits;
        }
        break;
    case kZEBBoundNotBetween:
        if (minimum > maximum)
            std::swap(minimum, maximum);
        if (maximum <= 0)
            type = kZEBAmountDebits;
        else if (minimum >= 0)
            type = kZEBAmountCredits;
        break;
    case kZEBBoundAtLeast:
        type = kZEBAmountCredits;
        if (minimum == 0)
            mode = kZEBBoundNone;
        break;
    case kZEBBoundAtMost:
        // "At most m" is what debits write: at most 0 for every debit, else at most m.
        type = kZEBAmountDebits;
        mode = minimum == 0 ? kZEBBoundNone : kZEBBoundAtLeast;
        break;
    default:
        break;
    }
}

void ReadLabel(Handle list, const CPDataEncoding& format, const CPTaggedEntryHeader& entry, UInt32 position,
               StringPtr label, UInt8& labelOperator)
{
    label[0] = 0;
    if (entry.value.type == kCPTaggedList) {
        CPTaggedListHeader header;
        UInt32 p = position;
        CPTaggedRecord::ReadListHeader(list, format, p, header);
        labelOperator = header.match;
    }
    bool first = true;
    ForEachValue(list, format, entry, position, [&](const CPTaggedValueHeader& value, UInt32& p) {
        Str255 part;
        CPTaggedRecord::ReadStringValue(list, format, p, value, part);
        PString joined(label);
        if (!first)
            joined += kZEBLabelSeparator;
        joined += part;
        joined.CopyTo(label);
        first = false;
    });
}

void ReadNames(Handle list, const CPDataEncoding& format, const CPTaggedEntryHeader& entry, UInt32 position,
               CPResourceSet* set, std::vector<ResID>& ids)
{
    ForEachValue(list, format, entry, position, [&](const CPTaggedValueHeader& value, UInt32& p) {
        if (value.type == kZEBValueResID) {
            ids.push_back(ReadShort(list, format, p, value, kZEBValueResID));
        } else if (value.type == kZEBValueText) {
            Str255 name;
            CPTaggedRecord::ReadStringValue(list, format, p, value, name);
            if (name[0] == 0)
                ids.push_back(0);
            else if (set && set->ExistsNamed(name))
                ids.push_back(set->IdByName(name));
        }
    });
}

void ReadStatus(Handle list, const CPDataEncoding& format, const CPTaggedEntryHeader& entry, UInt32 position,
                bool& planned, bool& committed, bool& reconciled)
{
    UInt8 status = 0;
    CPTaggedRecord::ReadValueData(list, format, position, entry.value, entry.value.type, &status, 1);
    const bool negative = entry.argA != 0;
    planned = (status == 0) != negative;
    committed = (status == 1) != negative;
    reconciled = (status == 2) != negative;
}

void ReadMonths(Handle list, const CPDataEncoding& format, const CPTaggedEntryHeader& entry, UInt32 position,
                Boolean months[12])
{
    std::fill(months, months + 12, Boolean(0));
    ForEachValue(list, format, entry, position, [&](const CPTaggedValueHeader& value, UInt32& p) {
        if (value.type != kZEBValueShort)
            return;
        const SInt16 month = ReadShort(list, format, p, value, kZEBValueShort);
        if (month >= 1 && month <= 12)
            months[month - 1] = 1;
    });
}

} // namespace ZEBCriteriaReader

// --- Testing ---------------------------------------------------------------------------

bool ZEBSelectionSource::GetRecordName(CPResourceSet* set, ResID id, StringPtr out)
{
    out[0] = 0;
    if (!set)
        return false;
    try {
        if (!set->Exists(id))
            return false;
        set->GetName(id, out);
        return true;
    } catch (...) {
        out[0] = 0;
        return false;
    }
}

namespace ZEBSelectionTest {

namespace {

constexpr double kTolerance = 0.0001;

SInt16 ReadShortValue(Handle list, const CPDataEncoding& format, UInt32& position, const CPTaggedValueHeader& value)
{
    UInt16 stored = 0;
    CPTaggedRecord::ReadValueData(list, format, position, value, value.type, &stored, 2);
    return SInt16(CPSwapIfNeeded(stored, format));
}

// A category, allocation, payment mode or VAT rate of the record against a name (or an id).
bool TestReference(ZEBSelectionSource& source, CPResourceSet* set, ResID field, Handle list,
                   const CPDataEncoding& format, const CPTaggedValueHeader& value, UInt32& position, UInt8 comparator)
{
    if (value.type == kZEBValueResID)
        return field == ReadShortValue(list, format, position, value);
    if (value.type != kZEBValueText) {
        CPTaggedRecord::SkipValue(list, format, position, value);
        return false;
    }
    Str255 text;
    CPTaggedRecord::ReadStringValue(list, format, position, value, text);
    if (text[0] == 0)
        return field == 0;
    if (!set || field == 0)
        return false;
    Str255 name = {};
    return source.GetRecordName(set, field, name) && CompareTexts(name, text, comparator);
}

// Cheque numbers and statements compare by size, padded on the left, unless the
// comparator looks for a part of the text.
bool TestPaddedText(ConstStr255Param field, UInt8 width, Handle list, const CPDataEncoding& format,
                    const CPTaggedValueHeader& value, UInt32& position, UInt8 comparator)
{
    Str255 text;
    CPTaggedRecord::ReadStringValue(list, format, position, value, text);
    return ComparePaddedTexts(field, text, width, comparator);
}

bool TestAmount(ZEBSelectionSource& account, double amount, Handle list, const CPDataEncoding& format,
                const CPTaggedValueHeader& value, UInt32& position, UInt8 comparator)
{
    const double bound = CPTaggedRecord::ReadAmountValue(list, format, position, value);
    return CompareAmounts(amount, bound, comparator, account.GetDecimals());
}

bool TestText(ConstStr255Param field, Handle list, const CPDataEncoding& format, const CPTaggedValueHeader& value,
              UInt32& position, UInt8 comparator)
{
    Str255 text;
    CPTaggedRecord::ReadStringValue(list, format, position, value, text);
    return CompareTexts(field, text, comparator);
}

// The criteria that an operation and a sub-operation test alike, each on its own fields;
// nothing for the others.
template <class Line>
std::optional<bool> TestLineCriterion(ZEBSelectionSource& account, const Line& line, Handle list,
                                      const CPDataEncoding& format, UInt16 tag, UInt8 comparator,
                                      const CPTaggedValueHeader& value, UInt32& position)
{
    switch (tag) {
    case kZEBCriterionLabel:
        return TestText(line.libelle, list, format, value, position, comparator);
    case kZEBCriterionAmount:
        return TestAmount(account, line.montant, list, format, value, position, comparator);
    case kZEBCriterionAbsAmount:
        return TestAmount(account, std::fabs(line.montant), list, format, value, position, comparator);
    case kZEBCriterionCategory:
        return TestReference(account, account.GetCategories(), line.categorie, list, format, value, position, comparator);
    case kZEBCriterionAllocation:
        return TestReference(account, account.GetAffectations(), line.affectation, list, format, value, position, comparator);
    case kZEBCriterionMonth:
        return SInt32(line.mois) == ReadShortValue(list, format, position, value);
    default:
        return std::nullopt;
    }
}

bool TestSousOperations(ZEBSelectionSource& account, const Operation& op, Handle list, const CPDataEncoding& format,
                        const CPTaggedValueHeader& value, UInt32& position)
{
    if (value.type != kZEBValueCriteria) {
        CPTaggedRecord::SkipValue(list, format, position, value);
        return false;
    }
    CPStackHandle nested(CPTaggedRecord::ReadHandleValue(list, format, position, value));
    CPTaggedHeader header;
    UInt32 start = 0;
    if (!CPTaggedRecord::ReadHeader(nested.GetHandle(), format, header, start))
        return false;
    SousOperation sop;
    UInt32 id = 0;
    for (bool more = account.FirstSousOperationOf(op, sop, id); more; more = account.NextSousOperationOf(op, sop, id)) {
        SousOperationSubject subject{&op, &sop};
        if (CPTaggedRecord::Walk(&account, &subject, nested.GetHandle(), format, header, start,
                                 TestSousOperationCriterion))
            return true;
    }
    return false;
}

} // namespace

bool CompareDates(CPDate date, CPDate bound, UInt8 comparator)
{
    const SInt32 order = CPCompareDates(date, bound, false);
    switch (comparator) {
    case kZEBCompareEqual:
        return order == 0;
    case kZEBCompareGreater:
        return order > 0;
    case kZEBCompareGreaterOrEqual:
    case kZEBCompareBeginsWith:
        return order >= 0;
    case kZEBCompareEndsWith:
        return order <= 0;
    default:
        return false;
    }
}

bool CompareAmounts(double amount, double bound, UInt8 comparator, SInt16 decimals)
{
    const double d = amount - CPRoundToDecimals(decimals, bound);
    const bool within = d > -kTolerance && d < kTolerance;
    switch (comparator) {
    case kZEBCompareEqual:
        return within;
    case kZEBCompareGreater:
        return d > kTolerance;
    case kZEBCompareGreaterOrEqual:
    case kZEBCompareBeginsWith:
        return d > kTolerance || within;
    case kZEBCompareEndsWith:
        return d < kTolerance;
    default:
        return false;
    }
}

bool ComparePaddedTexts(ConstStr255Param field, ConstStr255Param text, UInt8 width, UInt8 comparator)
{
    if (comparator == kZEBCompareContains || comparator == kZEBCompareBeginsWith ||
        comparator == kZEBCompareEndsWith)
        return CompareTexts(field, text, comparator);
    Str255 paddedField, paddedText;
    if (width == 7) {
        Operation::PaddedNoCheque(field, paddedField);
        Operation::PaddedNoCheque(text, paddedText);
    } else {
        Operation::PaddedReleve(field, paddedField);
        Operation::PaddedReleve(text, paddedText);
    }
    return CompareTexts(paddedField, paddedText, comparator);
}

bool CompareTexts(ConstStr255Param text, ConstStr255Param value, UInt8 comparator)
{
    switch (comparator) {
    case kZEBCompareEqual:
        return CPEqualStrings(text, value, false);
    case kZEBCompareGreater:
        return CPCompareStrings(text, value) > 0;
    case kZEBCompareGreaterOrEqual:
        return CPCompareStrings(text, value) >= 0;
    case kZEBCompareContains: {
        int first = 1, last = CPLength(value);
        while (first <= last && value[first] == ' ')
            ++first;
        while (last >= first && value[last] == ' ')
            --last;
        if (last < first)
            return false;
        if (first == 1 && last == CPLength(value))
            return CPFindString(text, value, false) > 0;
        PString trimmed(value, SInt16(first), SInt16(last - first + 1));
        return CPFindString(text, trimmed, false) > 0;
    }
    case kZEBCompareBeginsWith:
        return CPStringBeginsWith(text, value, false);
    case kZEBCompareEndsWith:
        return CPStringEndsWith(text, value, false);
    default:
        return false;
    }
}

bool TestOperationCriterion(void* accountPtr, void* subject, Handle list, const CPDataEncoding& format, UInt16 tag,
                            UInt8 negative, UInt8 comparator, const CPTaggedValueHeader& value, UInt32& position)
{
    ZEBSelectionSource& account = *static_cast<ZEBSelectionSource*>(accountPtr);
    const Operation& op = *static_cast<const Operation*>(subject);
    bool met = false;
    switch (tag) {
    case kZEBCriterionDate: {
        const CPDate bound = CPTaggedRecord::ReadIntValue(list, format, position, value);
        CPDebugLog("Selection comparing dates : " + CPDateToString(op.date).ToUTF8() + " - " +
                   CPDateToString(bound).ToUTF8() + " for libelle " + StringWithPString(op.libelle));
        met = CompareDates(op.date, bound, comparator);
        break;
    }
    case kZEBCriterionReconciledDate:
        met = CompareDates(Operation::EffectiveDate(op), CPTaggedRecord::ReadIntValue(list, format, position, value),
                           comparator);
        break;
    case kZEBCriterionMode:
        met = TestReference(account, account.GetModes(), op.mode, list, format, value, position, comparator);
        break;
    case kZEBCriterionCheque:
        met = TestPaddedText(op.noCheque, 7, list, format, value, position, comparator);
        break;
    case kZEBCriterionStatement:
        met = TestPaddedText(op.releve, 5, list, format, value, position, comparator);
        break;
    case kZEBCriterionStatus: {
        UInt8 status = 0xFF;
        CPTaggedRecord::ReadValueData(list, format, position, value, value.type, &status, 1);
        met = op.status == status;
        break;
    }
    case kZEBCriterionSousOperations:
        met = TestSousOperations(account, op, list, format, value, position);
        break;
    default:
        const std::optional<bool> common =
            TestLineCriterion(account, op, list, format, tag, comparator, value, position);
        if (!common) {
            CPTaggedRecord::SkipValue(list, format, position, value);
            return true;
        }
        met = *common;
    }
    return met != (negative != 0);
}

bool TestSousOperationCriterion(void* accountPtr, void* subject, Handle list, const CPDataEncoding& format,
                                UInt16 tag, UInt8 negative, UInt8 comparator, const CPTaggedValueHeader& value,
                                UInt32& position)
{
    ZEBSelectionSource& account = *static_cast<ZEBSelectionSource*>(accountPtr);
    const SousOperationSubject& s = *static_cast<const SousOperationSubject*>(subject);
    const SousOperation& sop = *s.sop;
    bool met = false;
    switch (tag) {
    case kZEBCriterionVATAmount:
        met = TestAmount(account, sop.montantTva, list, format, value, position, comparator);
        break;
    case kZEBCriterionAbsVATAmount:
        met = TestAmount(account, std::fabs(sop.montantTva), list, format, value, position, comparator);
        break;
    case kZEBCriterionVATRate:
        met = TestReference(account, account.GetTauxTVA(), sop.tva, list, format, value, position, comparator);
        break;
    default:
        const std::optional<bool> common =
            TestLineCriterion(account, sop, list, format, tag, comparator, value, position);
        if (!common)
            return TestOperationCriterion(accountPtr, const_cast<Operation*>(s.parent), list, format, tag, negative,
                                          comparator, value, position);
        met = *common;
    }
    return met != (negative != 0);
}

bool MatchOperation(ZEBSelectionSource& account, const Operation& op, Handle criteria, const CPDataEncoding& format)
{
    CPTaggedHeader header;
    UInt32 position = 0;
    if (!CPTaggedRecord::ReadHeader(criteria, format, header, position))
        return false;
    return CPTaggedRecord::Walk(&account, const_cast<Operation*>(&op), criteria, format, header, position,
                                TestOperationCriterion);
}

bool MatchSousOperation(ZEBSelectionSource& account, const Operation& parent, const SousOperation& sop,
                        Handle criteria, const CPDataEncoding& format)
{
    CPTaggedHeader header;
    UInt32 position = 0;
    if (!CPTaggedRecord::ReadHeader(criteria, format, header, position))
        return false;
    SousOperationSubject subject{&parent, &sop};
    return CPTaggedRecord::Walk(&account, &subject, criteria, format, header, position, TestSousOperationCriterion);
}

bool IncludesSousOperations(Handle criteria, const CPDataEncoding& format)
{
    if (!CPTaggedRecord::Validate(criteria, format))
        return false;
    CPTaggedEntryHeader entry;
    UInt32 position = 0;
    if (!CPTaggedRecord::FindEntry(criteria, format, kZEBCriterionSousOperations, entry, position))
        return false;
    CPTaggedRecord::RemoveEntry(criteria, format, entry, position);
    return true;
}

} // namespace ZEBSelectionTest
