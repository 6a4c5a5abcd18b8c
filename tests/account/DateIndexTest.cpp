// The account's date index: order by day then id, following the account's changes,
// range walks and the stream form.

#include "tests/account/AccountTestSupport.h"

#include "account/ZEBCompteIndex.h"
#include "core/text/CPDataEncoding.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPMemory.h"
#include "core/streams/CPStream.h"

namespace {

CPDate AtHour(SInt16 day, SInt16 month, SInt16 hour)
{
    return CPMakeDate(day, month, 2024) - 12 * 3600 + UInt32(hour) * 3600;
}

std::vector<UInt32> Walk(ZEBCompteIndex& index, CPDate from, CPDate to)
{
    std::vector<UInt32> ids;
    Operation op;
    op.date = from;
    UInt32 id = 0;
    UInt32 position = 0;
    for (bool more = index.FirstInRange(from, to, op, id, position); more;
         more = index.NextInRange(from, to, op, id, position))
        ids.push_back(id);
    return ids;
}

}  // namespace

TEST_F(AccountTest, DateIndexKeepsSameDayItemsInIdOrderAndFollowsChanges)
{
    auto account = Create();
    ZEBCompteIndex index(*account);
    UInt32 a = 0, b = 0, c = 0, d = 0;
    Operation late = MakeOperation("Tard", -1, kOpPrevu, AtHour(5, 3, 20));
    Operation early = MakeOperation("Tôt", -2, kOpPrevu, AtHour(5, 3, 1));
    Operation april = MakeOperation("Avril", -3, kOpPrevu, CPMakeDate(2, 4, 2024));
    Operation feb = MakeOperation("Février", -4, kOpPrevu, CPMakeDate(20, 2, 2024));
    account->AddOperation(late, a);
    account->AddOperation(early, b);
    account->AddOperation(april, c);
    account->AddOperation(feb, d);
    ASSERT_LT(a, b);
    EXPECT_EQ(Walk(index, CPMakeDate(1, 1, 2024), CPMakeDate(31, 12, 2024)), (std::vector<UInt32>{d, a, b, c}));

    // March to January moves it; a deletion leaves the walk at once.
    Operation moved;
    account->GetOperation(b, moved);
    moved.date = CPMakeDate(10, 1, 2024);
    account->ModifyOperation(b, moved);
    account->DeleteOperation(c);
    EXPECT_EQ(Walk(index, CPMakeDate(1, 1, 2024), CPMakeDate(31, 12, 2024)), (std::vector<UInt32>{b, d, a}));
    EXPECT_EQ(index.GetCount(), 3u);

    // A range whose first item lies after its end gives nothing, later items or not.
    EXPECT_TRUE(Walk(index, CPMakeDate(11, 1, 2024), CPMakeDate(15, 1, 2024)).empty());
    EXPECT_EQ(Walk(index, CPMakeDate(1, 2, 2024), CPMakeDate(28, 2, 2024)), (std::vector<UInt32>{d}));
    EXPECT_TRUE(Walk(index, CPMakeDate(1, 6, 2024), CPMakeDate(1, 7, 2024)).empty());

    // Rebuild after a clear gives the same order.
    index.Clear();
    index.Rebuild();
    EXPECT_EQ(Walk(index, CPMakeDate(1, 1, 2024), CPMakeDate(31, 12, 2024)), (std::vector<UInt32>{b, d, a}));
}

TEST_F(AccountTest, DateIndexStreamRoundTripsAndRefusesVersionTwo)
{
    auto account = Create();
    ZEBCompteIndex index(*account);
    UInt32 a = 0, b = 0;
    Operation one = MakeOperation("Un", -1, kOpPrevu, CPMakeDate(3, 3, 2024));
    Operation two = MakeOperation("Deux", -1, kOpPrevu, CPMakeDate(1, 3, 2024));
    account->AddOperation(one, a);
    account->AddOperation(two, b);

    CPHandleStream out;
    index.Write(out, CPDataEncoding::BigEndian());
    std::string bytes(*out.GetHandle(), GetHandleSize(out.GetHandle()));
    ASSERT_EQ(bytes.size(), 12u + 32u);
    EXPECT_EQ(bytes.substr(0, 12), std::string("\0\0\0\1\0\0\0\2\0\0\0\x10", 12));

    ZEBCompteIndex copy(*account);
    {
        CPHandleStream in(out.GetHandle(), false);
        in.SetPosition(0, kCPFromStart);
        copy.Read(in, CPDataEncoding::BigEndian());
    }
    ASSERT_EQ(copy.GetCount(), 2u);
    EXPECT_EQ(copy.GetItem(1).id, b);
    EXPECT_EQ(copy.GetItem(2).id, a);

    bytes[3] = 2;
    Handle h = NewHandle(UInt32(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    CPHandleStream in(h, true);
    try {
        copy.Read(in, CPDataEncoding::BigEndian());
        FAIL() << "version 2 was read";
    } catch (SInt16 code) {
        EXPECT_EQ(code, 6);
    }
    EXPECT_EQ(copy.GetCount(), 2u);
}
