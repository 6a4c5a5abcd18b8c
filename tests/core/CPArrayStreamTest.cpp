// The stream form and the swapped buffer forms of arrays, in a data-format context.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "core/collections/CPArray_T.h"
#include "core/text/CPDataEncoding.h"
#include "core/collections/CPEncodableArray_T.h"
#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"

namespace {

#pragma pack(push, 2)
// A small record that converts itself: a number swapped, a date shifted.
struct Stamp {
    UInt32 number;
    UInt32 date;

    static void ToFormat(Stamp& s, const CPDataEncoding& e)
    {
        s.date = EncodeDate(s.date, e);
        if (e.NeedsSwap()) {
            s.number = CPSwap(s.number);
            s.date = CPSwap(s.date);
        }
    }
    static void FromFormat(Stamp& s, const CPDataEncoding& e)
    {
        if (e.NeedsSwap()) {
            s.number = CPSwap(s.number);
            s.date = CPSwap(s.date);
        }
        s.date = DecodeDate(s.date, e);
    }
};
#pragma pack(pop)
static_assert(sizeof(Stamp) == 8);

// The same with member conversions.
struct Counter {
    UInt32 value;
    void ToFormat(const CPDataEncoding& e) { value = CPSwapIfNeeded(value, e); }
    void FromFormat(const CPDataEncoding& e) { value = CPSwapIfNeeded(value, e); }
};

std::string Bytes(const CPHandleStream& s)
{
    Handle h = s.GetHandle();
    return std::string(*h, CPGetHandleSize(h));
}

const CPDataEncoding kBig = CPDataEncoding::BigEndian();
const CPDataEncoding kNative = CPDataEncoding::Native();

} // namespace

TEST(CPArrayStream, NativeFormRoundTrips)
{
    CPArray_T<SInt32> a;
    for (SInt32 v : {5, -7, 1 << 20})
        a.AddItem(v);
    CPHandleStream s;
    a.Write(s, kNative);
    EXPECT_EQ(s.GetLength(), 8u + 12u);

    CPArray_T<SInt32> b;
    b.AddItem(99);
    s.SetPosition(0, kCPFromStart);
    b.Read(s, kNative);
    ASSERT_EQ(b.GetCount(), 3u);
    EXPECT_EQ(b.GetAllocatedCount(), 3u);
    EXPECT_EQ(b.GetItem(2), -7);
    EXPECT_EQ(b.GetItem(3), 1 << 20);
    EXPECT_EQ(s.GetPosition(), 20u);
}

TEST(CPArrayStream, BigEndianHeaderAndPlainItems)
{
    static_assert(std::endian::native == std::endian::little);
    CPArray_T<UInt16> a;
    a.AddItem(0x0102);
    CPHandleStream s;
    a.Write(s, kBig);
    // Count and item size are swapped; a plain item array has no conversion of its own.
    EXPECT_EQ(Bytes(s), std::string("\0\0\0\1\0\0\0\2\2\1", 10));
}

TEST(CPArrayStream, OtherItemSizeLeavesTheArrayEmpty)
{
    CPArray_T<UInt16> shorts;
    shorts.AddItem(1);
    shorts.AddItem(2);
    CPHandleStream s;
    shorts.Write(s, kNative);
    s.SetPosition(0, kCPFromStart);

    CPArray_T<UInt32> longs;
    longs.AddItem(7);
    longs.Read(s, kNative);
    EXPECT_EQ(longs.GetCount(), 0u);
    EXPECT_EQ(s.GetPosition(), 8u);  // just after the two numbers
}

TEST(CPArrayStream, TruncatedItemsAreAnError)
{
    CPArray_T<UInt32> a;
    for (UInt32 v : {1u, 2u, 3u})
        a.AddItem(v);
    CPHandleStream s;
    a.Write(s, kNative);
    s.SetLength(s.GetLength() - 1);
    s.SetPosition(0, kCPFromStart);
    CPArray_T<UInt32> b;
    try {
        b.Read(s, kNative);
        ADD_FAILURE() << "no exception";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), eofErr);
    }
    EXPECT_EQ(b.GetCount(), 0u);
}

TEST(CPArrayStream, EncodableItemsAreStoredInTheContextForm)
{
    const UInt32 day = 3790000000u;  // a 1904-based date
    CPEncodableArray_T<Stamp> a;
    a.AddItem(Stamp{0x01020304, day});
    a.AddItem(Stamp{7, 0});

    CPHandleStream s;
    a.Write(s, kBig);
    std::string bytes = Bytes(s);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\0\0\0\2\0\0\0\x08", 8));
    EXPECT_EQ(bytes.substr(8, 4), "\x01\x02\x03\x04");
    EXPECT_EQ(a.GetItem(1).number, 0x01020304u);  // the array itself is unchanged

    // The same context gives the same items back.
    CPEncodableArray_T<Stamp> b;
    s.SetPosition(0, kCPFromStart);
    b.Read(s, kBig);
    ASSERT_EQ(b.GetCount(), 2u);
    EXPECT_EQ(b.GetItem(1).number, 0x01020304u);
    EXPECT_EQ(b.GetItem(1).date, day);
    EXPECT_EQ(b.GetItem(2).date, 0u);

    // A native context leaves the items as stored (count and size are native here).
    CPHandleStream n;
    CPStreamWriteInt32(n, 1);
    CPStreamWriteInt32(n, 8);
    CPStreamWriteBytes(n, bytes.data() + 8, 8);
    n.SetPosition(0, kCPFromStart);
    CPEncodableArray_T<Stamp> c;
    c.Read(n, kNative);
    ASSERT_EQ(c.GetCount(), 1u);
    EXPECT_EQ(c.GetItem(1).number, 0x04030201u);

    // Windows form: no swap, 1970 dates.
    CPHandleStream w;
    a.Write(w, CPDataEncoding::Windows());
    UInt32 stored = 0;
    std::memcpy(&stored, Bytes(w).data() + 12, 4);
    EXPECT_EQ(stored, day - kCPSeconds1904To1970);
}

TEST(CPArrayStream, SwappedBufferForms)
{
    CPEncodableArray_T<Counter> a;
    a.AddItem(Counter{1});
    a.AddItem(Counter{0x0A0B0C0D});

    for (SInt16 width : {SInt16(0), SInt16(1)}) {
        Handle h = nullptr;
        a.ToHandleSwapped(&h, width, kBig);
        CPStackHandle owner(h);
        std::string bytes(*h, CPGetHandleSize(h));
        // 4-byte items: the count width follows the buffer size, as read back.
        std::string count = width == 0 ? std::string("\0\0\0\2", 4) : std::string("\0\2", 2);
        EXPECT_EQ(bytes.substr(0, count.size()), count) << width;
        EXPECT_EQ(bytes.substr(count.size(), 4), std::string("\0\0\0\1", 4)) << width;
        EXPECT_EQ(a.GetItem(2).value, 0x0A0B0C0Du);

        CPEncodableArray_T<Counter> b;
        b.AppendFromHandleSwapped(h, kBig);
        ASSERT_EQ(b.GetCount(), 2u) << width;
        EXPECT_EQ(b.GetItem(1).value, 1u);
        EXPECT_EQ(b.GetItem(2).value, 0x0A0B0C0Du);
    }

    // The swapped forms always call the hooks, whatever the context.
    CPEncodableArray_T<Counter> c;
    UInt32 buffer[2] = {1, 5};
    c.AppendFromBufferSwapped(buffer, sizeof buffer, kNative);
    ASSERT_EQ(c.GetCount(), 1u);
    EXPECT_EQ(c.GetItem(1).value, 5u);
}

TEST(CPArrayStream, CollectionCountAlone)
{
    CPArray_T<UInt32> a;
    a.AddItem(1);
    CPHandleStream s;
    a.CPCollection::Write(s, kBig);
    EXPECT_EQ(Bytes(s), std::string("\0\0\0\1", 4));
}
