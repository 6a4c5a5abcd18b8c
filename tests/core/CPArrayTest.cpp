#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/collections/CPArray.h"
#include "core/collections/CPArray_T.h"
#include "core/CPHandle.h"

namespace {

using Chars = CPArray_T<char>;
using Ints = CPArray_T<SInt32>;

Chars MakeChars(const std::string& text, UInt32 grow = 5)
{
    Chars a(grow);
    for (char c : text)
        a.AddItem(c);
    return a;
}

std::string Text(const Chars& a)
{
    std::string s;
    for (UInt32 i = 1; i <= a.GetCount(); ++i)
        s += a.GetItem(i);
    return s;
}

Ints MakeInts(std::initializer_list<SInt32> values, UInt32 grow = 5)
{
    Ints a(grow);
    for (SInt32 v : values)
        a.AddItem(v);
    return a;
}

std::vector<SInt32> Values(const Ints& a)
{
    std::vector<SInt32> v;
    for (UInt32 i = 1; i <= a.GetCount(); ++i)
        v.push_back(a.GetItem(i));
    return v;
}

SInt32 CompareInt(const void* key, const SInt32* item, UInt32, void*)
{
    SInt32 k = *static_cast<const SInt32*>(key);
    return k > *item ? 1 : k < *item ? -1 : 0;
}

void ExpectBadIndex(const std::function<void()>& body)
{
    try {
        body();
        ADD_FAILURE() << "no exception";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), 7);
        EXPECT_EQ(e.GetMessage().ToUTF8(), "Une erreur est intervenue\u00A0!");
    }
}

} // namespace

TEST(CPArray, BadIndexesThrowSevenAndChangeNothing)
{
    Chars a = MakeChars("ABCDE");
    char c = 'Z';
    const std::vector<std::function<void()>> cases = {
        [&] { a.GetItem(0, c); },
        [&] { a.GetItem(6, c); },
        [&] { a.SetItem(6, 'Q'); },
        [&] { a.InsertItemAt(0, 'Q'); },
        [&] { a.RemoveItemAt(0); },
        [&] { a.RemoveItemAt(6); },
        [&] { a.MoveItem(1, 6); },
        [&] { a.MoveItem(0, 2); },
        [&] { a.ExchangeItems(6, 1); },
        [&] { a.ExchangeItems(1, 0); },
    };
    for (const auto& body : cases)
        ExpectBadIndex(body);
    EXPECT_EQ(Text(a), "ABCDE");
    EXPECT_EQ(c, 'Z');
}

TEST(CPArray, InsertAboveTheCountAppends)
{
    Chars a = MakeChars("ABC");
    a.InsertItemAt(3 + 5, 'X');
    a.InsertItemAt(1, 'Y');
    a.InsertItemAt(3, 'Z');
    EXPECT_EQ(Text(a), "YAZBCX");
}

TEST(CPArray, MoveAndExchangeKeepTheOtherItemsInOrder)
{
    struct Case {
        UInt32 from, to;
        const char* expected;
    };
    const Case cases[] = {{1, 4, "BCDAE"}, {4, 1, "DABCE"}, {3, 3, "ABCDE"},
                          {1, 5, "BCDEA"}, {5, 1, "EABCD"}, {2, 3, "ACBDE"}};
    for (const Case& c : cases) {
        Chars a = MakeChars("ABCDE");
        a.MoveItem(c.from, c.to);
        EXPECT_EQ(Text(a), c.expected) << c.from << "->" << c.to;
    }
    Chars a = MakeChars("ABCDE");
    a.ExchangeItems(1, 5);
    a.ExchangeItems(2, 2);
    EXPECT_EQ(Text(a), "EBCDA");
}

TEST(CPArray, BlockGrowsAndShrinksByTheRules)
{
    Chars a(5);
    EXPECT_EQ(a.GetAllocatedCount(), 0u);
    a.AddItem('A');
    EXPECT_EQ(a.GetAllocatedCount(), 5u);
    for (char c : std::string("BCDE"))
        a.AddItem(c);
    a.MoveItem(1, 5);  // needs one spare place: grows by exactly one
    EXPECT_EQ(a.GetAllocatedCount(), 6u);
    EXPECT_EQ(Text(a), "BCDEA");

    const char more[3] = {'x', 'y', 'z'};
    a.AppendItems(3, more);  // exactly the new count
    EXPECT_EQ(a.GetAllocatedCount(), 8u);
    EXPECT_EQ(a.SetCount(12), 8u);
    EXPECT_EQ(a.GetAllocatedCount(), 12u);
    a.SetCount(2);
    EXPECT_EQ(a.GetAllocatedCount(), 12u);
    a.RemoveAll();
    EXPECT_EQ(a.GetCount(), 0u);
    EXPECT_EQ(a.GetAllocatedCount(), 5u);

    Chars b(5);
    for (int i = 0; i < 20; ++i)
        b.AddItem(char('a' + i));
    EXPECT_EQ(b.GetAllocatedCount(), 20u);
    while (b.GetCount() > 9)
        b.RemoveItemAt(1);
    EXPECT_EQ(b.GetAllocatedCount(), 14u);
    EXPECT_EQ(Text(b), "lmnopqrst");
}

TEST(CPArray, ItemsAppendedInTheOrderGiven)
{
    Chars a = MakeChars("ab");
    const char items[4] = {'w', 'x', 'y', 'z'};
    const UInt32 order[7] = {3, 0, 0, 1, 2, 3, 1};   // 0 1 2 3 copied at once
    a.AppendItemsInOrder(7, items, order);
    EXPECT_EQ(Text(a), "abzwwxyzx");
    EXPECT_EQ(a.GetAllocatedCount(), 9u);
    // From the array itself, whose block moves as it grows.
    struct Inner : Chars {
        Inner() : Chars(3) {}
        const char* At(UInt32 index) const { return ItemAt(index); }
    } b;
    for (char c : std::string("abc"))
        b.AddItem(c);
    const UInt32 back[3] = {2, 1, 0};
    b.AppendItemsInOrder(3, b.At(1), back);
    EXPECT_EQ(Text(b), "abccba");
    a.AppendItemsInOrder(0, nullptr, nullptr);
    EXPECT_EQ(a.GetCount(), 9u);
}

TEST(CPArray, BinarySearchAndSortedInsertion)
{
    struct Case {
        SInt32 key;
        bool result;
        UInt32 index;
        bool found;
        std::vector<SInt32> afterInsert;
        UInt32 insertedAt;
    };
    const Case cases[] = {
        {7, false, 99, false, {1, 3, 5, 7}, 4}, {4, true, 3, false, {1, 3, 4, 5}, 3},
        {3, true, 2, true, {1, 3, 3, 5}, 3},    {0, true, 1, false, {0, 1, 3, 5}, 1},
        {1, true, 1, true, {1, 1, 3, 5}, 2},    {5, true, 3, true, {1, 3, 5, 5}, 4},
    };
    for (const Case& c : cases) {
        Ints a = MakeInts({1, 3, 5});
        UInt32 index = 99;
        bool found = false;
        EXPECT_EQ(a.BinarySearch(&c.key, nullptr, CompareInt, index, found), c.result) << c.key;
        EXPECT_EQ(index, c.index) << c.key;
        EXPECT_EQ(found, c.found) << c.key;
        UInt32 at = 0;
        a.InsertSorted(c.key, nullptr, CompareInt, &at);
        EXPECT_EQ(Values(a), c.afterInsert) << c.key;
        EXPECT_EQ(at, c.insertedAt) << c.key;
    }
    Ints empty;
    UInt32 index = 42;
    bool found = true;
    SInt32 key = 1;
    EXPECT_FALSE(empty.BinarySearch(&key, nullptr, CompareInt, index, found));
    EXPECT_EQ(index, 42u);
    EXPECT_TRUE(found);
}

TEST(CPArray, SortOrdersAscendingAndReportsFailures)
{
    Ints a = MakeInts({9, -3, 7, 7, 0, 12, -3, 5, 1, 8, 2});
    EXPECT_TRUE(a.Sort(nullptr, CompareInt));
    EXPECT_EQ(Values(a), (std::vector<SInt32>{-3, -3, 0, 1, 2, 5, 7, 7, 8, 9, 12}));

    Ints empty;
    EXPECT_FALSE(empty.Sort(nullptr, CompareInt));

    // A comparison that throws part way: false, and every item is still there.
    Ints b = MakeInts({5, 4, 3, 2, 1, 9, 8, 7, 6});
    int calls = 0;
    auto throwing = [](const void* key, const SInt32* item, UInt32 index, void* context) -> SInt32 {
        if (++*static_cast<int*>(context) == 6)
            throw CPException(1);
        return CompareInt(key, item, index, nullptr);
    };
    EXPECT_FALSE(b.Sort(&calls, throwing));
    std::vector<SInt32> kept = Values(b);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<SInt32>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // An inconsistent comparison must not run off the block.
    Ints c = MakeInts({3, 1, 2});
    auto always = [](const void*, const SInt32*, UInt32, void*) -> SInt32 { return 1; };
    EXPECT_FALSE(c.Sort(nullptr, always));
    EXPECT_EQ(c.GetCount(), 3u);
}

TEST(CPArray, WalksAndSearches)
{
    Ints a = MakeInts({10, 20, 30, 40, 50});
    std::vector<UInt32> seen;
    auto record = [](SInt32*, UInt32 index, void* context, bool*) {
        static_cast<std::vector<UInt32>*>(context)->push_back(index);
    };
    EXPECT_TRUE(a.ForEachInRange(&seen, 7, 9, record));
    EXPECT_EQ(seen, std::vector<UInt32>{5});
    seen.clear();
    EXPECT_TRUE(a.ForEachInRange(&seen, 2, 3, record));
    EXPECT_EQ(seen, (std::vector<UInt32>{2, 3}));

    auto stopAtThird = [](SInt32*, UInt32 index, void*, bool* stop) { *stop = index == 3; };
    EXPECT_FALSE(a.ForEach(nullptr, stopAtThird));
    EXPECT_TRUE(Ints().ForEach(nullptr, stopAtThird));
    EXPECT_TRUE(Ints().ForEachInRange(nullptr, 1, 3, stopAtThird));

    auto equals = [](const void* key, const SInt32* item, UInt32, void*) {
        return *item == *static_cast<const SInt32*>(key);
    };
    SInt32 key = 40;
    UInt32 index = 0;
    EXPECT_TRUE(a.FindItem(&key, nullptr, equals, &index));
    EXPECT_EQ(index, 4u);
    key = 41;
    EXPECT_FALSE(a.FindItem(&key, nullptr, equals, &index));
    EXPECT_EQ(index, 4u);

    auto doubleIt = [](SInt32* item, UInt32, void*, bool*) { *item *= 2; };
    a.ForEach(nullptr, doubleIt);
    EXPECT_EQ(Values(a), (std::vector<SInt32>{20, 40, 60, 80, 100}));
}

// Callbacks that resize the array they walk: the walks fetch every item again from
// its index, so nothing reads through a pointer into the old block.
TEST(CPArray, CallbacksMayResizeTheArrayTheyWalk)
{
    struct Walk {
        Ints* array;
        std::vector<SInt32> seen;
    };

    // Growing from the first visit moves the block; later visits see the right items.
    Ints a = MakeInts({1, 2, 3});
    Walk w{&a, {}};
    auto grow = [](SInt32* item, UInt32 index, void* context, bool*) {
        auto* walk = static_cast<Walk*>(context);
        walk->seen.push_back(*item);
        if (index == 1)
            for (SInt32 v = 100; v < 400; ++v)
                walk->array->AddItem(v);
    };
    EXPECT_TRUE(a.ForEach(&w, grow));
    ASSERT_EQ(w.seen.size(), 303u);
    EXPECT_EQ(w.seen[2], 3);
    EXPECT_EQ(w.seen[3], 100);
    EXPECT_EQ(w.seen.back(), 399);

    // A visit that appends the very item it was handed (a pointer into the block).
    Ints b = MakeInts({7, 8, 9, 10, 11});
    auto copySelf = [](SInt32* item, UInt32 index, void* context, bool* stop) {
        static_cast<Ints*>(context)->AddItem(*item);
        *stop = index == 5;
    };
    EXPECT_FALSE(b.ForEach(&b, copySelf));
    EXPECT_EQ(Values(b), (std::vector<SInt32>{7, 8, 9, 10, 11, 7, 8, 9, 10, 11}));

    // Removing items while walking a range stops at the new end.
    Ints c = MakeInts({1, 2, 3, 4, 5, 6});
    Walk wc{&c, {}};
    auto shrink = [](SInt32* item, UInt32, void* context, bool*) {
        auto* walk = static_cast<Walk*>(context);
        walk->seen.push_back(*item);
        walk->array->RemoveItemAt(walk->array->GetCount());
    };
    EXPECT_TRUE(c.ForEachInRange(&wc, 1, 6, shrink));
    EXPECT_EQ(wc.seen, (std::vector<SInt32>{1, 2, 3}));

    // A match function that empties the array ends the search.
    Ints d = MakeInts({1, 2, 3});
    auto empties = [](const void*, const SInt32*, UInt32, void* context) {
        static_cast<Ints*>(context)->RemoveAll();
        return false;
    };
    EXPECT_FALSE(d.FindItem(nullptr, &d, empties));

    // A comparison that empties the array mid-sort: false, and no stray access.
    Ints e = MakeInts({5, 1, 4, 2, 3});
    auto emptiesOnCompare = [](const void*, const SInt32*, UInt32, void* context) -> SInt32 {
        static_cast<Ints*>(context)->RemoveAll();
        return 1;
    };
    EXPECT_FALSE(e.Sort(&e, emptiesOnCompare));
    EXPECT_EQ(e.GetCount(), 0u);
}

TEST(CPArray, AppendsAndCopies)
{
    Chars a = MakeChars("AB");
    Chars b = MakeChars("CD");
    EXPECT_TRUE(a.AppendArray(b));
    EXPECT_EQ(Text(a), "ABCD");
    EXPECT_TRUE(a.AppendArray(a));
    EXPECT_EQ(Text(a), "ABCDABCD");
    EXPECT_FALSE(a.AppendArray(Chars()));
    EXPECT_FALSE(a.AppendArray(MakeInts({1})));

    Chars copy(a);
    copy.SetItem(1, 'z');
    Chars assigned = MakeChars("Q");
    assigned = a;
    assigned.RemoveItemAt(1);
    EXPECT_EQ(Text(a), "ABCDABCD");
    EXPECT_EQ(Text(copy), "zBCDABCD");
    EXPECT_EQ(Text(assigned), "BCDABCD");
    EXPECT_EQ(copy.GetAllocatedCount(), a.GetAllocatedCount());

    char out[8];
    a.CopyItemsTo(out);
    EXPECT_EQ(std::string(out, 8), "ABCDABCD");
    EXPECT_EQ(a.GetDataSize(), 8u);
    EXPECT_EQ(a.GetReservedSize(), 24u);
}

TEST(CPArray, NoHandleLeaks)
{
    long before = CPLiveHandleCount();
    {
        Ints a = MakeInts({1, 2, 3, 4, 5, 6, 7});
        Ints b(a);
        b = MakeInts({8, 9});
        a.RemoveAll();
        Handle h = nullptr;
        b.ToHandle(&h, 0);
        a.AppendFromHandle(h);
        CPDisposeHandle(&h);
    }
    EXPECT_EQ(CPLiveHandleCount(), before);
}

// ---------------------------------------------------------------------------
// Buffer form

namespace {

struct Ten {
    char bytes[10];
};
using Tens = CPArray_T<Ten>;

Ten MakeTen(char c)
{
    Ten t;
    std::memset(t.bytes, c, sizeof t.bytes);
    return t;
}

} // namespace

TEST(CPArrayBuffer, CountWidthComesFromTheBufferSize)
{
    // 12 bytes with 10-byte items: remainder 2, a 16-bit count.
    unsigned char twelve[12];
    UInt16 one16 = 1;
    std::memcpy(twelve, &one16, 2);
    std::memset(twelve + 2, 'a', 10);
    Tens a;
    a.AppendFromBuffer(twelve, sizeof twelve);
    ASSERT_EQ(a.GetCount(), 1u);
    EXPECT_EQ(a.GetItem(1).bytes[9], 'a');

    // 14 bytes: remainder 4, a 32-bit count.
    unsigned char fourteen[14];
    UInt32 one32 = 1;
    std::memcpy(fourteen, &one32, 4);
    std::memset(fourteen + 4, 'b', 10);
    a.AppendFromBuffer(fourteen, sizeof fourteen);
    ASSERT_EQ(a.GetCount(), 2u);
    EXPECT_EQ(a.GetItem(2).bytes[0], 'b');

    // 13 bytes: remainder 3, the bare code 8, nothing appended.
    unsigned char thirteen[13] = {1};
    try {
        a.AppendFromBuffer(thirteen, sizeof thirteen);
        ADD_FAILURE() << "no exception";
    } catch (SInt16 code) {
        EXPECT_EQ(code, 8);
    }
    EXPECT_EQ(a.GetCount(), 2u);

    a.AppendFromBuffer(nullptr, 0);
    EXPECT_EQ(a.GetCount(), 2u);
}

TEST(CPArrayBuffer, CountsBeyondTheBufferAreRefused)
{
    unsigned char buffer[12] = {};
    UInt16 count = 3;  // claims 30 bytes of items in a 10-byte tail
    std::memcpy(buffer, &count, 2);
    Tens a;
    EXPECT_THROW(a.AppendFromBuffer(buffer, sizeof buffer), SInt16);
    EXPECT_EQ(a.GetCount(), 0u);

    Tens three;
    for (char c : std::string("xyz"))
        three.AddItem(MakeTen(c));
    unsigned char small[12];
    EXPECT_THROW(three.CopyToBuffer(small, sizeof small), SInt16);
}

TEST(CPArrayBuffer, HandleFormRoundTrips)
{
    Tens a;
    for (char c : std::string("pqr"))
        a.AddItem(MakeTen(c));
    EXPECT_EQ(a.GetBufferSize(0), 34u);
    EXPECT_EQ(a.GetBufferSize(1), 32u);
    EXPECT_EQ(a.GetBufferSize(2), 0u);

    for (SInt16 width : {SInt16(0), SInt16(1)}) {
        Handle h = nullptr;
        a.ToHandle(&h, width);
        CPStackHandle owner(h);
        ASSERT_EQ(CPGetHandleSize(h), a.GetBufferSize(width));
        UInt32 stored = width == 0 ? *reinterpret_cast<UInt32*>(*h) : *reinterpret_cast<UInt16*>(*h);
        EXPECT_EQ(stored, 3u);
        Tens b;
        b.AppendFromHandle(h);
        ASSERT_EQ(b.GetCount(), 3u);
        EXPECT_EQ(b.GetItem(3).bytes[4], 'r');
    }

    // A bad width leaves the handle as it was.
    Handle h = CPNewHandle(7);
    CPStackHandle owner(h);
    EXPECT_THROW(a.ToHandle(&h, 2), SInt16);
    EXPECT_EQ(CPGetHandleSize(h), 7u);
}
