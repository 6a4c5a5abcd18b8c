#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/collections/CPBroadcastArray.h"
#include "core/collections/CPBroadcastArray_T.h"
#include "core/text/CPDataEncoding.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPListener.h"

namespace {

using Chars = CPBroadcastArray_T<char>;

// Records the 'ARAY' messages as text: "6:3" for code 6 with index 3, "9:1,4" for a
// move, "3" for a message without parameter.
class ArrayWatcher : public CPListener {
public:
    std::vector<std::string> log;
    std::function<void(CPBroadcastArray&, SInt32)> onMessage;

    void ReceiveMessage(CPBroadcaster* b, OSType kind, SInt32 code, void* param) override
    {
        ASSERT_EQ(kind, OSType('ARAY'));
        std::string entry = std::to_string(code);
        if (code >= 5 && code <= 8)
            entry += ":" + std::to_string(*static_cast<UInt32*>(param));
        else if (code == 9 || code == 10) {
            auto* pair = static_cast<CPArrayIndexPair*>(param);
            entry += ":" + std::to_string(pair->first) + "," + std::to_string(pair->second);
        } else
            EXPECT_EQ(param, nullptr);
        log.push_back(entry);
        if (onMessage)
            onMessage(*static_cast<CPBroadcastArray*>(b), code);
    }
    std::string Take()
    {
        std::string s;
        for (const auto& e : log)
            s += (s.empty() ? "" : " ") + e;
        log.clear();
        return s;
    }
};

std::string Text(const Chars& a)
{
    std::string s;
    for (UInt32 i = 1; i <= a.GetCount(); ++i)
        s += a.GetItem(i);
    return s;
}

class BroadcastArrayTest : public ::testing::Test {
protected:
    Chars array;
    ArrayWatcher watcher;
    void SetUp() override { array.AttachListener(&watcher); }
    void Fill(const std::string& text)
    {
        for (char c : text)
            array.AddItem(c);
        watcher.log.clear();
    }
};

TEST_F(BroadcastArrayTest, EachChangeIsAnnouncedAfterIt)
{
    UInt32 index = 0;
    array.AddItem('A', &index);
    EXPECT_EQ(index, 1u);
    array.AddItem('B');
    array.SetItem(1, 'C');
    array.InsertItemAt(1, 'D');
    array.InsertItemAt(9, 'E');   // appends, announced with the index as given
    EXPECT_EQ(Text(array), "DCBE");
    array.RemoveItemAt(2);
    array.MoveItem(1, 3);
    array.ExchangeItems(1, 2);
    EXPECT_EQ(Text(array), "EBD");
    EXPECT_EQ(watcher.Take(), "6:1 6:2 5:1 7:1 7:9 8:2 9:1,3 10:1,2");

    // Reading and searching say nothing.
    char c = 0;
    array.GetItem(1, c);
    UInt32 found = 0;
    EXPECT_TRUE(array.FindItem(&c, nullptr, [](const void* key, const char* item, UInt32, void*) {
        return *item == *static_cast<const char*>(key);
    }, &found));
    EXPECT_EQ(watcher.Take(), "");
}

TEST_F(BroadcastArrayTest, FailedOperationsAnnounceNothing)
{
    Fill("AB");
    EXPECT_THROW(array.SetItem(3, 'X'), CPException);
    EXPECT_THROW(array.InsertItemAt(0, 'X'), CPException);
    EXPECT_THROW(array.RemoveItemAt(0), CPException);
    EXPECT_THROW(array.MoveItem(1, 5), CPException);
    EXPECT_THROW(array.ExchangeItems(3, 1), CPException);
    EXPECT_EQ(watcher.Take(), "");
    EXPECT_EQ(Text(array), "AB");
}

TEST_F(BroadcastArrayTest, RemoveAllAnnouncesBeforeAndAfterEvenWhenEmpty)
{
    array.RemoveAll();
    EXPECT_EQ(watcher.Take(), "1 2");
    Fill("ABC");
    watcher.onMessage = [](CPBroadcastArray& a, SInt32 code) {
        EXPECT_EQ(a.GetCount(), code == 1 ? 3u : 0u);
    };
    array.RemoveAll();
    EXPECT_EQ(watcher.Take(), "1 2");
}

TEST_F(BroadcastArrayTest, BatchesOpenOnceAndCloseWhereTheyOpened)
{
    const char items[] = {'A', 'B', 'C'};
    array.AppendItems(3, items);
    EXPECT_EQ(watcher.Take(), "3 4");

    EXPECT_FALSE(array.BeginChanges());
    EXPECT_TRUE(array.BeginChanges());   // already open: nothing sent
    array.AppendItems(3, items);
    {
        CPStackArrayLoad inner(array);   // inside an open batch: silent
        array.AddItem('D');
    }
    EXPECT_TRUE(array.IsInBatch());
    array.EndChanges();
    array.EndChanges();                  // nothing open any more
    EXPECT_EQ(watcher.Take(), "3 6:7 4");

    {
        CPStackArrayLoad load(array);
        array.RemoveItemAt(1);
        array.EndChanges();               // closed early: the guard sends nothing more
    }
    EXPECT_EQ(watcher.Take(), "3 8:1 4");

    {
        CPStackArrayLoad load(array);
        array.AppendArray(array);         // ends in AppendItems, inside the batch
    }
    EXPECT_EQ(watcher.Take(), "3 4");
    EXPECT_EQ(array.GetCount(), 12u);
}

TEST_F(BroadcastArrayTest, ReadIsOneBatchEvenWhenItFails)
{
    const CPDataEncoding bigEndian = CPDataEncoding::BigEndian();
    Chars source;
    for (char c : std::string("ABC"))
        source.AddItem(c);
    CPHandleStream stream;
    source.Write(stream, bigEndian);

    Fill("XY");
    stream.SetPosition(0, kCPFromStart);
    array.Read(stream, bigEndian);
    EXPECT_EQ(Text(array), "ABC");
    EXPECT_EQ(watcher.Take(), "3 1 2 4");

    // Inside an open batch Read adds no batch of its own.
    array.BeginChanges();
    stream.SetPosition(0, kCPFromStart);
    array.Read(stream, bigEndian);
    array.EndChanges();
    EXPECT_EQ(watcher.Take(), "3 1 2 4");

    // Five items announced, two present: the read throws and the batch still closes.
    CPHandleStream truncated;
    CPStreamWriteInt32(truncated, 5);
    CPStreamWriteInt32(truncated, 1);
    CPStreamWriteBytes(truncated, "AB", 2);
    truncated.SetPosition(0, kCPFromStart);
    EXPECT_THROW(array.Read(truncated, CPDataEncoding::Native()), CPException);
    EXPECT_EQ(watcher.Take(), "3 1 2 4");
    EXPECT_FALSE(array.IsInBatch());
    EXPECT_EQ(array.GetCount(), 0u);
}

TEST_F(BroadcastArrayTest, SortAnnouncesEachExchange)
{
    Fill("CAB");
    auto compare = [](const void* key, const char* item, UInt32, void*) -> SInt32 {
        return *static_cast<const char*>(key) - *item;
    };
    EXPECT_TRUE(array.Sort(nullptr, compare));
    EXPECT_EQ(Text(array), "ABC");
    ASSERT_FALSE(watcher.log.empty());
    for (const auto& e : watcher.log)
        EXPECT_EQ(e.substr(0, 3), "10:");
    watcher.log.clear();

    UInt32 index = 0;
    array.InsertSorted('B', nullptr, compare, &index);
    EXPECT_EQ(index, 3u);   // after the equal item
    array.InsertSorted('Z', nullptr, compare);
    EXPECT_EQ(Text(array), "ABBCZ");
    EXPECT_EQ(watcher.Take(), "7:3 6:5");
}

TEST_F(BroadcastArrayTest, ListenersThatResizeTheArrayDuringAChangeAreSafe)
{
    Fill("EDCBA");
    // Each announced exchange removes the last item: the sort must not touch freed items.
    watcher.onMessage = [](CPBroadcastArray& a, SInt32 code) {
        if (code == 10 && a.GetCount() > 1)
            a.RemoveItemAt(a.GetCount());
    };
    auto compare = [](const void* key, const char* item, UInt32, void*) -> SInt32 {
        return *static_cast<const char*>(key) - *item;
    };
    array.Sort(nullptr, compare);   // may stop early; must not crash
    EXPECT_GE(array.GetCount(), 1u);

    // A listener that empties the array while a walk is running.
    watcher.onMessage = [](CPBroadcastArray& a, SInt32 code) {
        if (code == 5)
            a.RemoveAll();
    };
    Fill("ABCDE");
    int visits = 0;
    struct Ctx {
        Chars* array;
        int* visits;
    } ctx{&array, &visits};
    array.ForEach(&ctx, [](char* item, UInt32 index, void* context, bool*) {
        auto* c = static_cast<Ctx*>(context);
        ++*c->visits;
        char upper = char(*item + 1);
        c->array->SetItem(index, upper);   // announced; the listener empties the array
    });
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(array.GetCount(), 0u);
}

TEST(BroadcastArray, CopyKeepsItemsButNotListeners)
{
    Chars array;
    ArrayWatcher watcher;
    array.AttachListener(&watcher);
    array.AddItem('A');
    array.BeginChanges();
    Chars copy(array);
    EXPECT_EQ(copy.GetCount(), 1u);
    EXPECT_FALSE(copy.IsInBatch());
    watcher.log.clear();
    copy.AddItem('B');
    EXPECT_TRUE(watcher.log.empty());
    copy = array;
    EXPECT_EQ(copy.GetCount(), 1u);
}

TEST(BroadcastArray, DisabledArrayAnnouncesNothing)
{
    Chars array;
    ArrayWatcher watcher;
    array.AttachListener(&watcher);
    bool previous = array.SetBroadcastEnabled(false);
    array.AddItem('A');
    array.RemoveAll();
    array.SetBroadcastEnabled(previous);
    EXPECT_TRUE(watcher.log.empty());
    array.AddItem('B');
    EXPECT_EQ(watcher.Take(), "6:1");
}

} // namespace
