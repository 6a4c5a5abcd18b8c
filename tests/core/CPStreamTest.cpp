#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>

#include "core/text/CPDataEncoding.h"
#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPPtrStream.h"
#include "core/streams/CPStream.h"
#include "core/streams/CPTextStream.h"
#include "core/text/PString.h"

namespace {

std::string Contents(const CPHandleStream& s)
{
    Handle h = s.GetHandle();
    return h ? std::string(*h, CPGetHandleSize(h)) : std::string();
}

} // namespace

TEST(CPHandleStream, ReadsStopAtTheEndWithoutError)
{
    CPHandleStream s;
    CPStreamWriteBytes(s, "0123456789", 10);
    s.SetPosition(8, kCPFromStart);
    char buffer[4] = {'x', 'x', 'x', 'x'};
    UInt32 count = 4;
    EXPECT_EQ(s.Read(buffer, count), 2u);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(std::string(buffer, 4), "89xx");
    EXPECT_EQ(s.GetPosition(), 10u);
    count = 4;
    EXPECT_EQ(s.Read(buffer, count), 0u);
    EXPECT_EQ(s.GetPosition(), 10u);
}

TEST(CPHandleStream, Positioning)
{
    struct Case {
        SInt32 offset;
        UInt8 mode;
        UInt32 position, length;
    };
    // From a 10-byte stream at position 4.
    const Case cases[] = {
        {20, kCPFromStart, 20, 20}, {3, kCPFromStart, 3, 10},  {5, kCPFromEnd, 5, 10},
        {30, kCPFromEnd, 0, 10},    {0, kCPFromEnd, 10, 10},   {3, kCPFromMark, 7, 10},
        {10, kCPFromMark, 14, 14},  {-2, kCPFromMark, 2, 10},  {-9, kCPFromMark, 0, 10},
        {6, 0, 4, 10},              {6, 7, 4, 10},
    };
    for (const Case& c : cases) {
        CPHandleStream s;
        CPStreamWriteBytes(s, "0123456789", 10);
        s.SetPosition(4, kCPFromStart);
        s.SetPosition(c.offset, c.mode);
        EXPECT_EQ(s.GetPosition(), c.position) << c.offset << " mode " << int(c.mode);
        EXPECT_EQ(s.GetLength(), c.length) << c.offset << " mode " << int(c.mode);
    }

    CPHandleStream s;
    CPStreamWriteBytes(s, "0123456789", 10);
    s.SetPosition(20, kCPFromStart);
    EXPECT_EQ(s.GetLength(), 20u);
    s.SetPosition(5, kCPFromEnd);
    EXPECT_EQ(s.GetPosition(), 15u);
    s.SetPosition(30, kCPFromEnd);
    EXPECT_EQ(s.GetPosition(), 0u);
}

TEST(CPHandleStream, LengthAndWrites)
{
    CPHandleStream s;
    CPStreamWriteBytes(s, "0123456789", 10);
    s.SetPosition(9, kCPFromStart);
    s.SetLength(4);
    EXPECT_EQ(s.GetPosition(), 4u);
    EXPECT_EQ(Contents(s), "0123");

    s.SetPosition(2, kCPFromStart);
    CPStreamWriteBytes(s, "ab", 2);
    EXPECT_EQ(Contents(s), "01ab");
    CPStreamWriteBytes(s, "cdef", 4);
    EXPECT_EQ(Contents(s), "01abcdef");
    EXPECT_EQ(s.GetPosition(), 8u);

    // Writing after a position set past the end grows the handle to cover it.
    CPHandleStream t;
    t.SetLength(0);
    UInt32 count = 2;
    t.SetPosition(3, kCPFromStart);
    EXPECT_EQ(t.Write("xy", count), 2u);
    EXPECT_EQ(t.GetLength(), 5u);
    EXPECT_EQ(Contents(t), std::string("\0\0\0xy", 5));
}

TEST(CPHandleStream, StreamWithoutHandle)
{
    CPHandleStream s(false, true);
    EXPECT_EQ(s.GetHandle(), nullptr);
    EXPECT_EQ(s.GetLength(), 0u);
    EXPECT_EQ(s.CopyHandle(), nullptr);
    char c;
    UInt32 count = 1;
    EXPECT_EQ(s.Read(&c, count), 0u);
    s.SetLength(3);
    ASSERT_NE(s.GetHandle(), nullptr);
    EXPECT_EQ(Contents(s), std::string(3, '\0'));
}

TEST(CPHandleStream, OwnershipOfTheHandle)
{
    long before = CPLiveHandleCount();
    Handle kept = CPNewHandleFromBytes("abc", 3);
    {
        CPHandleStream s(kept, false);
        EXPECT_EQ(Contents(s), "abc");
        Handle copy = s.CopyHandle();
        EXPECT_NE(copy, kept);
        EXPECT_EQ(std::string(*copy, 3), "abc");
        CPDisposeHandle(&copy);

        CPHandleStream owner;
        CPStreamWriteByte(owner, 1);
        owner.SetHandle(CPNewHandle(2), true);  // the first owned handle is disposed
        EXPECT_EQ(owner.GetPosition(), 0u);
        owner.SetHandle(owner.GetHandle(), true);  // the same handle again: kept
        EXPECT_EQ(owner.GetLength(), 2u);
    }
    EXPECT_EQ(CPLiveHandleCount(), before + 1);
    EXPECT_EQ(std::string(*kept, 3), "abc");
    CPDisposeHandle(&kept);
    EXPECT_EQ(CPLiveHandleCount(), before);
}

TEST(CPPtrStream, StaysInsideTheBlock)
{
    char block[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
    CPPtrStream s(block, sizeof block);
    EXPECT_EQ(s.GetLength(), 6u);
    s.SetPosition(4, kCPFromStart);
    UInt32 count = 5;
    EXPECT_EQ(s.Write("XYZ", count), 2u);
    EXPECT_EQ(std::string(block, 6), "abcdXY");
    s.SetLength(100);
    EXPECT_EQ(s.GetLength(), 6u);

    s.SetPosition(2, kCPFromEnd);
    EXPECT_EQ(s.GetPosition(), 4u);
    s.SetPosition(-3, kCPFromMark);
    char out[8] = {};
    count = 2;
    EXPECT_EQ(s.Read(out, count), 2u);
    EXPECT_EQ(std::string(out, 2), "bc");

    s.SetPosition(40, kCPFromStart);
    count = 3;
    EXPECT_EQ(s.Read(out, count), 0u);
    count = 3;
    EXPECT_EQ(s.Write("QQQ", count), 0u);
    EXPECT_EQ(std::string(block, 6), "abcdXY");
}

TEST(CPTextStream, WritesTextNumbersAndLineEnds)
{
    CPHandleStream target;
    CPTextStream text(target);
    text.WriteText(PString("Salut"));
    text.WriteInt(-12);
    text.WriteNewLine();
    text.WriteText(PString(""));
    text.WriteInt(0);
    EXPECT_EQ(Contents(target), "Salut-12\r0");
    EXPECT_EQ(text.GetLength(), 10u);
    text.SetPosition(0, kCPFromStart);
    char first;
    UInt32 count = 1;
    text.Read(&first, count);
    EXPECT_EQ(first, 'S');
}

TEST(CPStreamTyped, NumbersAndTexts)
{
    CPHandleStream s;
    CPStreamWriteByte(s, 0xFE);
    CPStreamWriteByte(s, 2);
    CPStreamWriteInt16(s, -2);
    CPStreamWriteInt32(s, 0x01020304);
    CPStreamWriteDouble(s, 2.5);
    CPStreamWritePString(s, PString(""));
    CPStreamWritePString(s, PString("Zeb"));
    CPStreamWritePString(s, std::string("Relevé"));
    EXPECT_EQ(s.GetLength(), 1u + 1 + 2 + 4 + 8 + 1 + 4 + 7);
    std::string bytes = Contents(s);
    SInt32 i32 = 0x01020304;
    EXPECT_EQ(bytes.substr(4, 4), std::string(reinterpret_cast<char*>(&i32), 4));
    EXPECT_EQ(bytes[16], '\0');
    EXPECT_EQ(bytes.substr(17, 4), "\3Zeb");
    EXPECT_EQ(bytes.substr(21), "\6Relev\x8E");  // é in Mac Roman

    s.SetPosition(0, kCPFromStart);
    UInt8 b = 0;
    bool flag = false;
    SInt16 i16 = 0;
    SInt32 v32 = 0;
    double d = 0;
    PString empty("x"), zeb, releve;
    CPStreamReadByte(s, b);
    CPStreamReadBoolean(s, flag);
    CPStreamReadInt16(s, i16);
    CPStreamReadInt32(s, v32);
    CPStreamReadDouble(s, d);
    CPStreamReadPString(s, empty);
    CPStreamReadPString(s, zeb);
    CPStreamReadPString(s, releve);
    EXPECT_EQ(b, 0xFE);
    EXPECT_TRUE(flag);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(v32, 0x01020304);
    EXPECT_EQ(d, 2.5);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(zeb.Bytes(), "Zeb");
    EXPECT_EQ(releve.ToUTF8(), "Relevé");
}

TEST(CPStreamTyped, ShortTextReadKeepsWhatWasThere)
{
    CPHandleStream s;
    CPStreamWriteBytes(s, "\x09" "abc", 4);  // claims 9 characters, holds 3
    s.SetPosition(0, kCPFromStart);
    Str255 text;
    std::memset(text, '?', sizeof text);
    CPStreamReadPString(s, text);
    EXPECT_EQ(text[0], 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), 3), "abc");
}

TEST(CPStreamTyped, HandlesAndPeeking)
{
    CPHandleStream source;
    CPStreamWriteBytes(source, "hello", 5);
    CPHandleStream s;
    CPStreamWriteHandleStream(s, source);
    Handle h = CPNewHandleFromBytes("!!", 2);
    HLock(h);
    CPStreamWriteHandle(s, h);
    EXPECT_TRUE(HIsLocked(h));  // its state is put back, not cleared
    HUnlock(h);
    CPStreamWriteHandle(s, nullptr);
    CPDisposeHandle(&h);
    EXPECT_EQ(Contents(s), "hello!!");

    s.SetPosition(2, kCPFromStart);
    char peek[3];
    UInt32 count = 3;
    EXPECT_EQ(CPStreamPeekBytes(s, peek, count), 3u);
    EXPECT_EQ(std::string(peek, 3), "llo");
    EXPECT_EQ(s.GetPosition(), 2u);

    Handle all = CPStreamReadAllToHandle(s);
    CPStackHandle owner(all);
    ASSERT_EQ(CPGetHandleSize(all), 7u);
    EXPECT_EQ(std::string(*all, 5), "llo!!");  // one read from the position
}

// ---------------------------------------------------------------------------
// Reads and writes in a data-format context

TEST(CPStreamTyped, Int32FollowsTheContextByteOrder)
{
    static_assert(std::endian::native == std::endian::little, "these bytes assume a little-endian processor");
    struct Case {
        CPDataEncoding context;
        const char* bytes;
    };
    const Case cases[] = {{CPDataEncoding::BigEndian(), "\0\0\0\1"},
                          {CPDataEncoding::Native(), "\1\0\0\0"},
                          {CPDataEncoding::Windows(), "\1\0\0\0"}};
    for (const Case& c : cases) {
        CPHandleStream s;
        CPStreamWriteInt32Swapped(s, 1, c.context);
        EXPECT_EQ(Contents(s), std::string(c.bytes, 4));
        s.SetPosition(0, kCPFromStart);
        SInt32 back = 0;
        CPStreamReadInt32Swapped(s, back, c.context);
        EXPECT_EQ(back, 1);
    }
}

TEST(CPStreamTyped, HandlesWithTheirSize)
{
    const CPDataEncoding big = CPDataEncoding::BigEndian();
    CPHandleStream s;
    CPStreamWriteHandleWithSize(s, nullptr, big);
    EXPECT_EQ(Contents(s), std::string(4, '\0'));
    Handle h = CPNewHandleFromBytes("abc", 3);
    CPStreamWriteHandleWithSize(s, h, big);
    CPDisposeHandle(&h);
    EXPECT_EQ(Contents(s).substr(4), std::string("\0\0\0\3abc", 7));

    s.SetPosition(0, kCPFromStart);
    Handle empty = nullptr;
    CPStreamReadHandleWithSize(s, &empty, big);
    CPStackHandle emptyOwner(empty);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(CPGetHandleSize(empty), 0u);
    EXPECT_EQ(s.GetPosition(), 4u);

    Handle existing = CPNewHandle(10);
    CPStackHandle existingOwner(existing);
    CPStreamReadHandleWithSize(s, &existing, big);
    EXPECT_EQ(existing, existingOwner.GetHandle());  // resized in place
    EXPECT_EQ(std::string(*existing, CPGetHandleSize(existing)), "abc");
}

// A damaged size is refused before anything is allocated.
TEST(CPStreamTyped, DamagedHandleSizeIsRefused)
{
    CPHandleStream s;
    CPStreamWriteBytes(s, "\x7F\xFF\xFF\xF0" "abc", 7);
    s.SetPosition(0, kCPFromStart);
    Handle h = nullptr;
    long before = CPLiveHandleCount();
    try {
        CPStreamReadHandleWithSize(s, &h, CPDataEncoding::BigEndian());
        ADD_FAILURE() << "no exception";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), eofErr);
    }
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(CPLiveHandleCount(), before);
}
