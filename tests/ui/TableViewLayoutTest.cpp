// The table peers' arithmetic: document size, snapped and relative scrolls, pinning,
// divider drags and hit tests.
#include <gtest/gtest.h>

#include "ui/tables/CPTableViewLayout.h"

namespace {
CPTableViewSizes Sizes(SInt32 columns, SInt32 rows, SInt32 colW, SInt32 rowH, SInt32 rw, SInt32 hh)
{
    CPTableViewSizes s;
    s.cellsWidth = columns * colW;
    s.cellsHeight = rows * rowH;
    s.columnWidth = colW;
    s.rowHeight = rowH;
    s.rowHeaderWidth = rw;
    s.columnHeaderHeight = hh;
    return s;
}
} // namespace

TEST(TableViewLayout, ProposedScrollOriginsSnapToWholeCellsWithinTheDocument)
{
    struct Case {
        float x, y;
        SInt32 colW, rowH;
        SInt32 h, v;
    };
    // Document 2000 x 1000 in a clip of 500 x 300: limits 1500 and 700.
    const Case cases[] = {
        {170, 60, 80, 25, 160, 50},
        {250, 47, 100, 20, 200, 40},
        {-30, 5, 100, 20, 0, 0},
        {-170, -60, 80, 25, 0, 0},
        {5000, 9000, 80, 25, 1500, 700},   // beyond: the limit, even off the grid
        {79.9f, 24.9f, 80, 25, 0, 0},
    };
    for (const Case& c : cases) {
        SInt32 h, v;
        CPTableViewLayout::ConstrainScrollPoint(c.x, c.y, 2000, 1000, 500, 300, c.colW, c.rowH, true, h, v);
        EXPECT_EQ(h, c.h) << c.x;
        EXPECT_EQ(v, c.v) << c.y;
    }
    SInt32 h, v;
    CPTableViewLayout::ConstrainScrollPoint(170, 60, 2000, 1000, 500, 300, 80, 25, false, h, v);
    EXPECT_EQ(h, 170);
    EXPECT_EQ(v, 60);
}

TEST(TableViewLayout, TheDocumentEndsWhereTheLastScrollFallsOnACellBoundary)
{
    // 20 columns of 80, 12 rows of 25, headers 120 x 20, clip 500 x 300.
    const CPTableViewSizes s = Sizes(20, 12, 80, 25, 120, 20);
    SInt32 w, h;
    CPTableViewLayout::DocumentSize(s, 500, 300, 0, 0, w, h);
    EXPECT_EQ(w, 120 + 1600 + (500 - 120) % 80);
    EXPECT_EQ(h, 20 + 300 + (300 - 20) % 25);
    // The last scroll positions are whole columns and rows.
    EXPECT_EQ((w - 500) % 80, 0);
    EXPECT_EQ((h - 300) % 25, 0);

    // A clip wider than the corner and all the columns: exactly its width (plus the
    // last drag's offset), so nothing scrolls horizontally.
    CPTableViewLayout::DocumentSize(s, 1800, 400, 0, 0, w, h);
    EXPECT_EQ(w, 1800);
    EXPECT_EQ(h, 400);
    CPTableViewLayout::DocumentSize(s, 1800, 400, 15, -10, w, h);
    EXPECT_EQ(w, 1815);
    EXPECT_EQ(h, 410);
}

TEST(TableViewLayout, RelativeScrollsStayInTheDocument)
{
    SInt32 x, y;
    CPTableViewLayout::ScrollToOffset(160, 50, 500, 300, 2000, 1000, 80, 25, x, y);
    EXPECT_EQ(x, 240);
    EXPECT_EQ(y, 75);
    CPTableViewLayout::ScrollToOffset(160, 50, 500, 300, 2000, 1000, -400, -400, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    CPTableViewLayout::ScrollToOffset(1400, 650, 500, 300, 2000, 1000, 800, 800, x, y);
    EXPECT_EQ(x, 1500);
    EXPECT_EQ(y, 700);
}

TEST(TableViewLayout, TheHeadersArePinnedWhileTheCellsScroll)
{
    const CPTableViewPlacement p = CPTableViewLayout::Place(160, 50, 120, 20);
    EXPECT_EQ(p.cornerOrigin, (Point{50, 160}));
    EXPECT_EQ(p.columnsOrigin, (Point{50, 280}));
    EXPECT_EQ(p.columnsBounds, (Point{0, 160}));
    EXPECT_EQ(p.rowsOrigin, (Point{70, 160}));
    EXPECT_EQ(p.rowsBounds, (Point{50, 0}));
    EXPECT_EQ(p.cellsOrigin, (Point{70, 280}));
    EXPECT_EQ(p.cellsBounds, (Point{50, 160}));
}

TEST(TableViewLayout, AColumnDividerDragKeepsTheColumnUnderTheMouse)
{
    CPTableDividerDrag drag;
    drag.Pressed(1, 400, 10, 0, 0);
    EXPECT_FALSE(drag.Dragged(410, 10, 100, 20, 150).resize);   // no divider found yet
    drag.InitDragging(2);
    CPTableDividerDrag::Step step = drag.Dragged(415, 10, 100, 20, 150);
    EXPECT_TRUE(step.resize);
    EXPECT_EQ(step.strip, 1);
    EXPECT_EQ(step.index, 2);
    EXPECT_EQ(step.size, 115);
    EXPECT_EQ(drag.offsetBoundsX(), 15);
    EXPECT_TRUE(step.scroll);
    EXPECT_EQ(step.scrollX, 15);
    // On to 151: refused, but the reference moves on, so the next move counts from there.
    step = drag.Dragged(451, 10, 115, 20, 150);
    EXPECT_FALSE(step.resize);
    step = drag.Dragged(446, 10, 115, 20, 150);
    EXPECT_TRUE(step.resize);
    EXPECT_EQ(step.size, 110);
    EXPECT_EQ(step.scrollX, 10);
    drag.Released();
    EXPECT_FALSE(drag.IsDragging());

    // Column 3 by +10 (two columns before it) from a strip scrolled by 200.
    CPTableDividerDrag third;
    third.Pressed(1, 300, 5, 200, 0);
    third.InitDragging(3);
    step = third.Dragged(310, 5, 100, 20, 150);
    EXPECT_EQ(step.size, 110);
    EXPECT_EQ(third.offsetBoundsX(), 20);
    EXPECT_EQ(step.scrollX, 220);
}

TEST(TableViewLayout, RowAndStripEdgeDragsResizeWithoutScrolling)
{
    // Qt's y grows downwards: dragging a row divider down enlarges the row.
    CPTableDividerDrag rows;
    rows.Pressed(0, 50, 100, 0, 0);
    rows.InitDragging(2);
    CPTableDividerDrag::Step step = rows.Dragged(50, 108, 20, 10, 60);
    EXPECT_TRUE(step.resize);
    EXPECT_EQ(step.strip, 0);
    EXPECT_EQ(step.size, 28);
    EXPECT_FALSE(step.scroll);
    EXPECT_EQ(rows.offsetBoundsY(), -8);
    EXPECT_EQ(rows.GetOffsetY(), -8);

    // The column strip's own edge (index 0) is the row strip's width: no scroll.
    CPTableDividerDrag edge;
    edge.Pressed(1, 120, 5, 0, 0);
    edge.InitDragging(0);
    step = edge.Dragged(150, 5, 120, 40, 300);
    EXPECT_TRUE(step.resize);
    EXPECT_EQ(step.index, 0);
    EXPECT_EQ(step.size, 150);
    EXPECT_FALSE(step.scroll);
    EXPECT_EQ(edge.offsetBoundsX(), -30);
}

TEST(TableViewLayout, HitTestsIncludeTheEdges)
{
    const Rect columns{0, 120, 20, 1720}, rows{20, 0, 320, 120};
    EXPECT_EQ(CPTableWhichHeader(Point{20, 120}, columns, rows), 1);   // the shared corner point
    EXPECT_EQ(CPTableWhichHeader(Point{320, 0}, columns, rows), 0);
    EXPECT_EQ(CPTableWhichHeader(Point{21, 121}, columns, rows), -1);
}
