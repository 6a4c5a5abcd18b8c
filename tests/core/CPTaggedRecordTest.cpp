#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/CPHandle.h"
#include "core/formats/CPTaggedRecord.h"
#include "tests/support/ScriptedServices.h"

using namespace CPTaggedRecord;

namespace {

const CPDataEncoding kBig = CPDataEncoding::BigEndian();
const CPDataEncoding kNative = CPDataEncoding::Native();

std::vector<UInt8> BytesOf(Handle h)
{
    return std::vector<UInt8>(reinterpret_cast<UInt8*>(*h),
                              reinterpret_cast<UInt8*>(*h) + CPGetHandleSize(h));
}

// The answer of a plain value is its 32-bit number being non-zero; every call is logged.
struct Calls {
    std::vector<UInt16> tags;
    std::vector<std::pair<UInt8, UInt8>> arguments;
};

bool AnswerTest(void* callerData, void*, Handle record, const CPDataEncoding& context, UInt16 tag,
                UInt8 argA, UInt8 argB, const CPTaggedValueHeader& value, UInt32& position)
{
    auto* calls = static_cast<Calls*>(callerData);
    calls->tags.push_back(tag);
    calls->arguments.emplace_back(argA, argB);
    UInt32 number = 0;
    ReadValueData(record, context, position, value, kCPTaggedLong, &number, 4);
    return CPSwapIfNeeded(number, context) != 0;
}

Handle LongValue(UInt32 number, const CPDataEncoding& context)
{
    UInt32 stored = CPSwapIfNeeded(number, context);
    return NewValue(kCPTaggedLong, &stored, 4, context);
}

// Takes over a handle built by one of the builders and appends it as an entry.
void Add(Handle record, const CPDataEncoding& context, UInt8 op, UInt16 tag, Handle value,
         UInt8 argA = 0, UInt8 argB = 0)
{
    CPStackHandle ownedValue(value);
    CPStackHandle entry(NewEntry(op, tag, argA, argB, value, context));
    AddEntry(record, context, entry.GetHandle());
}

void Append(Handle compound, const CPDataEncoding& context, Handle value, bool list)
{
    CPStackHandle owned(value);
    if (list)
        AppendToList(compound, context, value);
    else
        AppendToPair(compound, context, value);
}

bool WalkRecord(Handle record, const CPDataEncoding& context, Calls& calls)
{
    CPTaggedHeader header;
    UInt32 position = 0;
    EXPECT_TRUE(ReadHeader(record, context, header, position));
    return Walk(&calls, nullptr, record, context, header, position, AnswerTest);
}

class TaggedRecordTest : public ServicesTest {};

TEST_F(TaggedRecordTest, BigEndianLayout)
{
    CPStackHandle record(NewRecord(kBig));
    const UInt8 data[4] = {0x11, 0x22, 0x33, 0x44};
    Add(record.GetHandle(), kBig, kCPTaggedAnd, 1000, NewValue(kCPTaggedLong, data, 4, kBig));
    const std::vector<UInt8> expected = {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x03, 0xE8,
                                         0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x04,
                                         0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(BytesOf(record.GetHandle()), expected);

    CPStackHandle native(NewRecord(kNative));
    Add(native.GetHandle(), kNative, kCPTaggedOr, 1000, NewValue(kCPTaggedLong, data, 4, kNative));
    const std::vector<UInt8> nativeBytes = {0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0xE8, 0x03,
                                            0x00, 0x00, 0x00, 0x07, 0x04, 0x00, 0x00, 0x00,
                                            0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(BytesOf(native.GetHandle()), nativeBytes);
}

TEST_F(TaggedRecordTest, ListsAndPairsCountTheirParts)
{
    const UInt8 six[6] = {1, 2, 3, 4, 5, 6};
    CPStackHandle list(NewList(kCPTaggedMatchAny, kBig));
    for (int k = 0; k < 3; ++k)
        Append(list.GetHandle(), kBig, NewValue(kCPTaggedByte, six, 6, kBig), true);
    UInt32 position = 0;
    CPTaggedValueHeader value;
    ReadValueHeader(list.GetHandle(), kBig, position, value);
    EXPECT_EQ(value.type, kCPTaggedList);
    EXPECT_EQ(+value.length, 40u);
    CPTaggedListHeader header;
    ReadListHeader(list.GetHandle(), kBig, position, header);
    EXPECT_EQ(header.match, kCPTaggedMatchAny);
    EXPECT_EQ(header.count, 3);
    EXPECT_EQ(position, 10u);

    CPStackHandle pair(NewPair(1, kBig));
    Append(pair.GetHandle(), kBig, LongValue(1, kBig), false);
    Append(pair.GetHandle(), kBig, LongValue(2, kBig), false);
    position = 0;
    ReadValueHeader(pair.GetHandle(), kBig, position, value);
    EXPECT_EQ(value.type, kCPTaggedPair);
    EXPECT_EQ(+value.length, 2u + 2 * 10);
}

TEST_F(TaggedRecordTest, RemoveAndFindEntries)
{
    CPStackHandle record(NewRecord(kBig));
    Add(record.GetHandle(), kBig, kCPTaggedAnd, 1, LongValue(11, kBig));
    Add(record.GetHandle(), kBig, kCPTaggedAnd, 2, LongValue(22, kBig));
    Add(record.GetHandle(), kBig, kCPTaggedAnd, 3, LongValue(33, kBig));
    const std::vector<UInt8> before = BytesOf(record.GetHandle());

    CPTaggedEntryHeader entry;
    UInt32 position = 0;
    ASSERT_TRUE(FindEntry(record.GetHandle(), kBig, 2, entry, position));
    EXPECT_EQ(position, 4u + 16 + 12);
    RemoveEntry(record.GetHandle(), kBig, entry, position);

    std::vector<UInt8> expected(before.begin(), before.begin() + 20);
    expected.insert(expected.end(), before.begin() + 36, before.end());
    expected[3] = 2;
    EXPECT_EQ(BytesOf(record.GetHandle()), expected);
    EXPECT_FALSE(FindEntry(record.GetHandle(), kBig, 2, entry, position));
    ASSERT_TRUE(FindEntry(record.GetHandle(), kBig, 3, entry, position));
    UInt32 number = 0;
    ReadValueData(record.GetHandle(), kBig, position, entry.value, kCPTaggedLong, &number, 4);
    EXPECT_EQ(CPSwap(number), 33u);
    EXPECT_TRUE(Validate(record.GetHandle(), kBig));

    CPStackHandle empty(NewRecord(kBig));
    EXPECT_FALSE(FindEntry(empty.GetHandle(), kBig, 1, entry, position));
}

struct Step {
    UInt8 op;
    UInt32 answer;
};

struct WalkCase {
    const char* name;
    std::vector<Step> steps;
    bool result;
    size_t calls;
};

TEST_F(TaggedRecordTest, WalkCombinesWithShortCircuit)
{
    const UInt8 AND = kCPTaggedAnd, OR = kCPTaggedOr, NOT = kCPTaggedAndNot;
    const WalkCase cases[] = {
        {"no entry", {}, true, 0},
        {"AND true, OR skipped", {{AND, 1}, {OR, 0}}, true, 1},
        {"AND false, AND skipped", {{AND, 0}, {AND, 1}}, false, 1},
        {"AND false, OR true", {{AND, 0}, {OR, 1}}, true, 2},
        {"OR first", {{OR, 0}}, false, 1},
        {"AND, AND NOT true", {{AND, 1}, {NOT, 1}}, false, 2},
        {"AND, AND NOT false", {{AND, 1}, {NOT, 0}}, true, 2},
        {"leading AND NOT true", {{NOT, 1}}, false, 1},
        {"leading AND NOT false", {{NOT, 0}}, true, 1},
        {"leading AND NOT, AND", {{NOT, 0}, {AND, 1}}, true, 2},
        {"unknown operator first", {{7, 1}}, false, 1},
        {"unknown operator keeps", {{AND, 0}, {7, 1}}, false, 2},
        {"three mixed", {{AND, 1}, {AND, 0}, {OR, 1}, {NOT, 0}}, true, 4},
    };
    const long handles = CPLiveHandleCount();
    for (const WalkCase& c : cases) {
        for (const CPDataEncoding& context : {kBig, kNative}) {
            CPStackHandle record(NewRecord(context));
            UInt16 tag = 100;
            for (const Step& s : c.steps)
                Add(record.GetHandle(), context, s.op, tag++, LongValue(s.answer, context));
            ASSERT_TRUE(Validate(record.GetHandle(), context)) << c.name;
            Calls calls;
            EXPECT_EQ(WalkRecord(record.GetHandle(), context, calls), c.result) << c.name;
            EXPECT_EQ(calls.tags.size(), c.calls) << c.name;
        }
    }
    EXPECT_EQ(CPLiveHandleCount(), handles);   // every built part released
}

TEST_F(TaggedRecordTest, WalkOverListsAndPairs)
{
    struct ListCase {
        const char* name;
        UInt8 match;
        std::vector<UInt32> items;
        bool result;
        size_t calls;
    } cases[] = {
        {"any, stops at the first true", kCPTaggedMatchAny, {0, 1, 1}, true, 2},
        {"any, none", kCPTaggedMatchAny, {0, 0}, false, 2},
        {"all, stops at the first false", kCPTaggedMatchAll, {1, 0, 1}, false, 2},
        {"all, every one", kCPTaggedMatchAll, {1, 1, 1}, true, 3},
        {"empty any", kCPTaggedMatchAny, {}, false, 0},
        {"empty all", kCPTaggedMatchAll, {}, true, 0},
    };
    for (const ListCase& c : cases) {
        // The list first, then the same list after a true entry.
        for (bool leading : {true, false}) {
            CPStackHandle record(NewRecord(kBig));
            if (!leading)
                Add(record.GetHandle(), kBig, kCPTaggedAnd, 1, LongValue(1, kBig));
            Handle list = NewList(c.match, kBig);
            for (UInt32 item : c.items)
                Append(list, kBig, LongValue(item, kBig), true);
            Add(record.GetHandle(), kBig, kCPTaggedAnd, 2, list, 7, 8);
            // A last entry that tells whether the walk stayed in step.
            Add(record.GetHandle(), kBig, kCPTaggedOr, 3, LongValue(0, kBig));
            ASSERT_TRUE(Validate(record.GetHandle(), kBig)) << c.name;
            Calls calls;
            EXPECT_EQ(WalkRecord(record.GetHandle(), kBig, calls), c.result) << c.name;
            size_t expectedCalls = c.calls + (leading ? 0 : 1) + (c.result ? 0 : 1);
            EXPECT_EQ(calls.tags.size(), expectedCalls) << c.name;
            for (size_t k = leading ? 0 : 1; k < (leading ? 0 : 1) + c.calls; ++k)
                EXPECT_EQ(calls.arguments[k], std::make_pair(UInt8(7), UInt8(8))) << c.name;
        }
    }

    struct PairCase {
        const char* name;
        UInt8 bound, negate;
        UInt32 first, second;
        bool result;
        std::vector<std::pair<UInt8, UInt8>> arguments;
    } pairs[] = {
        {"both true", 0, 0, 1, 1, true, {{0, 2}, {1, 3}}},
        {"both true, other bound", 1, 0, 1, 1, true, {{0, 3}, {1, 2}}},
        {"second false", 0, 0, 1, 0, false, {{0, 2}, {1, 3}}},
        {"first false", 0, 0, 0, 1, false, {{0, 2}}},
        {"first false, negated", 0, 1, 0, 1, true, {{0, 2}}},
        {"both true, negated", 0, 1, 1, 1, false, {{0, 2}, {1, 3}}},
    };
    for (const PairCase& c : pairs) {
        CPStackHandle record(NewRecord(kBig));
        Handle pair = NewPair(c.bound, kBig);
        Append(pair, kBig, LongValue(c.first, kBig), false);
        Append(pair, kBig, LongValue(c.second, kBig), false);
        Add(record.GetHandle(), kBig, kCPTaggedAnd, 5, pair, c.negate, 0);
        ASSERT_TRUE(Validate(record.GetHandle(), kBig)) << c.name;
        Calls calls;
        EXPECT_EQ(WalkRecord(record.GetHandle(), kBig, calls), c.result) << c.name;
        EXPECT_EQ(calls.arguments, c.arguments) << c.name;
    }
}

TEST_F(TaggedRecordTest, ReadsTypedValues)
{
    // Amounts in hundredths: a 64-bit integer in two words, high first, or a double.
    const UInt8 wide[8] = {0, 0, 0, 0, 0, 0, 0x30, 0x39};
    CPStackHandle record(NewRecord(kBig));
    Add(record.GetHandle(), kBig, kCPTaggedAnd, 1, NewValue(kCPTaggedCents64, wide, 8, kBig));
    double cents = 12345.0;
    UInt64 bits = CPSwap(std::bit_cast<UInt64>(cents));
    Add(record.GetHandle(), kBig, kCPTaggedAnd, 2, NewValue(kCPTaggedCents, &bits, 8, kBig));
    const UInt8 negative[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x9C};   // -100
    Add(record.GetHandle(), kBig, kCPTaggedAnd, 3, NewValue(kCPTaggedCents64, negative, 8, kBig));
    Add(record.GetHandle(), kBig, kCPTaggedAnd, 4, LongValue(5, kBig));

    CPTaggedEntryHeader entry;
    UInt32 position = 0;
    const double amounts[] = {123.45, 123.45, -1.0, 0.0};   // a type-7 value is no amount
    for (UInt16 tag = 1; tag <= 4; ++tag) {
        ASSERT_TRUE(FindEntry(record.GetHandle(), kBig, tag, entry, position));
        UInt32 start = position;
        EXPECT_EQ(ReadAmountValue(record.GetHandle(), kBig, position, entry.value), amounts[tag - 1]);
        EXPECT_EQ(position, start + entry.value.length);
    }
}

TEST_F(TaggedRecordTest, ReadsTextsAndDatesInTheirContext)
{
    const CPDataEncoding windows = CPDataEncoding::Windows();   // {1, 2, 2}
    CPStackHandle record(NewRecord(windows));
    const UInt8 cafe[] = {4, 'C', 'a', 'f', 0xE9};   // "Café" in Windows-1252
    Add(record.GetHandle(), windows, kCPTaggedAnd, 1, NewValue(kCPTaggedString, cafe, 5, windows));
    const CPDate march = CPMakeDate(15, 3, 2024);
    Add(record.GetHandle(), windows, kCPTaggedAnd, 2, LongValue(EncodeDate(march, windows), windows));
    const UInt8 dateText[] = {10, '1', '5', '/', '0', '3', '/', '2', '0', '2', '4'};
    Add(record.GetHandle(), windows, kCPTaggedAnd, 3,
        NewValue(kCPTaggedString, dateText, sizeof dateText, windows));
    const UInt8 lying[] = {200, 'A', 'B'};   // a length byte beyond the data
    Add(record.GetHandle(), windows, kCPTaggedAnd, 4, NewValue(kCPTaggedString, lying, 3, windows));
    ASSERT_TRUE(Validate(record.GetHandle(), windows));

    CPTaggedEntryHeader entry;
    UInt32 position = 0;
    Str255 text;
    ASSERT_TRUE(FindEntry(record.GetHandle(), windows, 1, entry, position));
    ReadStringValue(record.GetHandle(), windows, position, entry.value, text);
    EXPECT_EQ(StringWithPString(text), "Caf\u00E9");

    ASSERT_TRUE(FindEntry(record.GetHandle(), windows, 2, entry, position));
    EXPECT_EQ(ReadIntValue(record.GetHandle(), windows, position, entry.value), march);
    ASSERT_TRUE(FindEntry(record.GetHandle(), windows, 3, entry, position));
    EXPECT_EQ(ReadIntValue(record.GetHandle(), windows, position, entry.value), march);

    ASSERT_TRUE(FindEntry(record.GetHandle(), windows, 4, entry, position));
    ReadStringValue(record.GetHandle(), windows, position, entry.value, text);
    EXPECT_EQ(StringWithPString(text), "AB");

    ASSERT_TRUE(FindEntry(record.GetHandle(), windows, 1, entry, position));
    CPStackHandle copy(ReadHandleValue(record.GetHandle(), windows, position, entry.value));
    EXPECT_EQ(BytesOf(copy.GetHandle()), std::vector<UInt8>(cafe, cafe + 5));
}

TEST_F(TaggedRecordTest, ValidateRefusesWhatCannotBeDecoded)
{
    auto record = [](std::vector<UInt8> bytes) {
        return CPNewHandleFromBytes(bytes.data(), UInt32(bytes.size()));
    };
    struct Case {
        const char* name;
        std::vector<UInt8> bytes;
        bool valid;
    } cases[] = {
        {"empty record", {0, 0, 0, 0}, true},
        {"too short", {0, 0, 0}, false},
        {"reserved set", {0, 1, 0, 0}, false},
        {"count beyond the entries", {0, 0, 0, 1}, false},
        {"entry", {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 4, 1, 2, 3, 4}, true},
        {"entry reserved set", {0, 0, 0, 1, 9, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 4, 1, 2, 3, 4}, false},
        {"last data cut short", {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 4, 1, 2}, false},
        {"data length huge", {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xFF}, false},
        {"list item outside",
         {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 4, 0, 1, 0, 1}, false},
        {"list item inside",
         {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 10, 0, 1, 0, 1, 0, 7, 0, 0, 0, 0}, true},
        {"list item beyond its list",
         {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 4, 0, 1, 0, 1, 0, 7, 0, 0, 0, 0}, false},
        {"pair missing its second value",
         {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 8, 0, 0, 0, 7, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        CPStackHandle h(record(c.bytes));
        EXPECT_EQ(Validate(h.GetHandle(), kBig), c.valid) << c.name;
    }
    EXPECT_FALSE(Validate(nullptr, kBig));
    CPTaggedHeader header;
    UInt32 position = 0;
    EXPECT_FALSE(ReadHeader(nullptr, kBig, header, position));
}

} // namespace
