#include <gtest/gtest.h>

#include "ui/CPGeometry.h"

TEST(Geometry, SaturatesInsteadOfWrapping)
{
    EXPECT_EQ(CPSaturate16(int64_t(40000)), 32767);
    EXPECT_EQ(CPSaturate16(int64_t(-40000)), -32768);
    EXPECT_EQ(CPSaturate16(123.9), 123);
    EXPECT_EQ(CPSaturate16(-123.9), -123);
    EXPECT_EQ(CPSaturate16(1e9), 32767);
    Rect r = CPRectFromFrame(10, 20, 40000, 30);
    EXPECT_EQ(r, (Rect{20, 10, 50, 32767}));
}

TEST(Geometry, PointsPackWithHInTheUpperHalf)
{
    Point p{-2, 300};   // v, h
    EXPECT_EQ(CPPackPoint(p), (UInt32(300) << 16) | 0xFFFEu);
    EXPECT_EQ(CPUnpackPoint(CPPackPoint(p)), p);
}

TEST(Geometry, EdgesAreInsideForAreasAndOutsideForVisibility)
{
    Rect r{0, 0, 100, 200};
    EXPECT_TRUE(CPPointInRectEdges(Point{0, 200}, r));
    EXPECT_FALSE(CPPointStrictlyInRect(Point{0, 50}, r));
    EXPECT_TRUE(CPPointStrictlyInRect(Point{1, 50}, r));
    EXPECT_FALSE(CPPointInRectEdges(Point{101, 50}, r));
}
