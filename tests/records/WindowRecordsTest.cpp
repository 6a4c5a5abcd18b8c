#include <gtest/gtest.h>

#include "records/prefs/CPTableDisplayInfos.h"
#include "records/prefs/CPWindowPos.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScriptedServices.h"

class WindowRecords : public ServicesTest {};

TEST_F(WindowRecords, WindowFrameFileForm)
{
    CPWindowPos p;
    EXPECT_BYTES(BytesOf(p), Bytes(16, 0));
    p.frame = {100, 50, 400, 650};
    CPWindowPos::ToFormat(p, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(p), (Bytes{0x00, 0x64, 0x00, 0x32, 0x01, 0x90, 0x02, 0x8A, 0, 0, 0, 0, 0, 0, 0, 0}));
    CPWindowPos::FromFormat(p, CPDataEncoding::BigEndian());
    EXPECT_EQ(p.frame.bottom, 400);
    EXPECT_EQ(p.frame.right, 650);
}

TEST_F(WindowRecords, TableSettingsDefaultsAndFileForm)
{
    CPTableDisplayInfos t;
    const UInt16 values[15] = {20, 120, 100, 20, 10, 20, 20, 10, 80, 300, 150, 60, 1, 0, 12};
    Image native(34), big(34);
    for (int i = 0; i < 15; ++i) {
        native.LE16(2 * i, values[i]);
        big.BE16(2 * i, values[i]);
    }
    native.U8(31, 1);
    big.U8(31, 1);
    EXPECT_BYTES(BytesOf(t), native.bytes);
    CPTableDisplayInfos::ToFormat(t, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(t), big.bytes);
    CPTableDisplayInfos::FromFormat(t, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(t), native.bytes);
}
