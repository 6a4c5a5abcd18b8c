#include <gtest/gtest.h>

#include "records/CompteDataHeader.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScriptedServices.h"

namespace {

constexpr CPDate kPinnedNow = 3790407600u;   // 10/02/2024 12:00 Paris, the test clock

CompteDataHeader Sample()
{
    CompteDataHeader h;
    h.type = kCompteDataSousOperation;
    h.deleted = 1;
    h.creation = kPinnedNow + 5;
    h.modification = 0;
    h.dataID = 0x00012345;
    return h;
}

} // namespace

TEST(CompteDataHeader, InitStampsNowAndKeepsTheKind)
{
    ASSERT_EQ(CPGetCurrentDate(), kPinnedNow);
    CompteDataHeader h;
    h.type = kCompteDataEnd;
    h.deleted = 1;
    h.dataID = 7;
    CompteDataHeader::Init(h);
    Image expected(18);
    expected.LE32(0, 0xA5B1C91D).U8(4, kCompteDataEnd).LE32(6, kPinnedNow).LE32(10, kPinnedNow);
    EXPECT_BYTES(BytesOf(h), expected.bytes);

    CompteDataHeader::Init(h, kCompteDataOperation);
    EXPECT_EQ(h.type, kCompteDataOperation);
}

TEST(CompteDataHeader, BigEndianFileForm)
{
    CompteDataHeader h = Sample();
    const Bytes memory = BytesOf(h);
    CompteDataHeader::ToFormat(h, CPDataEncoding::BigEndian());
    Image expected(18);
    expected.Raw(0, {0xA5, 0xB1, 0xC9, 0x1D}).U8(4, 3).U8(5, 1).BE32(6, kPinnedNow + 5).BE32(14, 0x00012345);
    EXPECT_BYTES(BytesOf(h), expected.bytes);

    CompteDataHeader::FromFormat(h, CPDataEncoding::BigEndian());
    EXPECT_EQ(h.marker, 0xA5B1C91Du);
    EXPECT_BYTES(BytesOf(h), memory);
}

TEST(CompteDataHeader, Epoch1970ShiftsDatesWithoutSwapping)
{
    CompteDataHeader h = Sample();
    const Bytes memory = BytesOf(h);
    const CPDataEncoding context(1, 1, 2);
    CompteDataHeader::ToFormat(h, context);
    Image expected(18);
    expected.LE32(0, 0xA5B1C91D).U8(4, 3).U8(5, 1).LE32(6, 1707562805u).LE32(14, 0x00012345);
    EXPECT_BYTES(BytesOf(h), expected.bytes);
    CompteDataHeader::FromFormat(h, context);
    EXPECT_BYTES(BytesOf(h), memory);
}

TEST(UserDataHeader, SameLayoutAndConversion)
{
    UserDataHeader u;
    EXPECT_EQ(u.marker, kCompteDataMarker);
    EXPECT_EQ(+u.creation, kPinnedNow);
    UserDataHeader::ToFormat(u, CPDataEncoding::BigEndian());
    EXPECT_EQ(BytesOf(u)[0], 0xA5);
    EXPECT_EQ(BytesOf(u)[3], 0x1D);
}
