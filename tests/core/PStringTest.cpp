#include <gtest/gtest.h>

#include "core/PString.h"

TEST(PString, CapacityClipsAssignment)
{
    PString twenty("ABCDEFGHIJKLMNOPQRST");
    PString ten(PString().Data(), 10);
    ten = twenty;
    EXPECT_EQ(ten.Bytes(), "ABCDEFGHIJ");
}
