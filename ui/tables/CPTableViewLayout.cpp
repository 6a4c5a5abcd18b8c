#include "ui/tables/CPTableViewLayout.h"

#include <algorithm>
#include <cmath>

#include "ui/tables/CPTableSubViews.h"
#include "ui/tables/CPTableView.h"

CPTableViewSizes CPTableViewSizes::Of(CPTableView& table)
{
    CPTableViewSizes s;
    if (CPTableCellsView* cells = table.GetCellsView()) {
        s.cellsWidth = cells->GetContentWidth();
        s.cellsHeight = cells->GetContentHeight();
    }
    s.columnWidth = std::max<SInt32>(1, table.GetColumnWidth(1));
    s.rowHeight = std::max<SInt32>(1, table.GetRowHeight(1));
    s.rowHeaderWidth = table.GetHeaderSize(0);
    s.columnHeaderHeight = table.GetHeaderSize(1);
    return s;
}

void CPTableViewLayout::DocumentSize(const CPTableViewSizes& s, SInt32 clipW, SInt32 clipH, SInt32 offX, SInt32 offY,
                                     SInt32& width, SInt32& height)
{
    const SInt32 colW = std::max<SInt32>(1, s.columnWidth), rowH = std::max<SInt32>(1, s.rowHeight);
    const SInt32 fullW = s.rowHeaderWidth + s.cellsWidth, fullH = s.columnHeaderHeight + s.cellsHeight;
    if (clipW > fullW - offX)
        width = clipW + offX;
    else
        width = fullW + (clipW - s.rowHeaderWidth) % colW;
    if (clipH > fullH + offY)
        height = clipH - offY;
    else
        height = fullH + (clipH - s.columnHeaderHeight) % rowH;
}

void CPTableViewLayout::ConstrainScrollPoint(float x, float y, SInt32 docW, SInt32 docH, SInt32 clipW, SInt32 clipH,
                                             SInt32 colW, SInt32 rowH, bool magnetized, SInt32& outX, SInt32& outY)
{
    const float limitX = float(docW - clipW), limitY = float(docH - clipH);
    if (magnetized) {
        x = std::trunc(x / float(std::max<SInt32>(1, colW))) * float(std::max<SInt32>(1, colW));
        y = std::trunc(y / float(std::max<SInt32>(1, rowH))) * float(std::max<SInt32>(1, rowH));
    }
    outX = SInt32(std::min(limitX, std::max(0.0f, x)));
    outY = SInt32(std::min(limitY, std::max(0.0f, y)));
}

void CPTableViewLayout::ScrollToOffset(SInt32 visX, SInt32 visY, SInt32 visW, SInt32 visH, SInt32 docW, SInt32 docH,
                                       SInt32 dx, SInt32 dy, SInt32& x, SInt32& y)
{
    y = std::max<SInt32>(0, visY + dy);
    if (y > docH - visH)
        y = docH - visH;
    x = std::max<SInt32>(0, visX + dx);
    if (x > docW - visW)
        x = docW - visW;
}

CPTableViewPlacement CPTableViewLayout::Place(SInt32 bx, SInt32 by, SInt32 tw, SInt32 th)
{
    auto P = [](SInt32 h, SInt32 v) { return Point{CPSaturate16(int64_t(v)), CPSaturate16(int64_t(h))}; };
    CPTableViewPlacement p;
    p.cornerOrigin = P(bx, by);
    p.columnsOrigin = P(bx + tw, by);
    p.columnsBounds = P(bx, 0);
    p.rowsOrigin = P(bx, by + th);
    p.rowsBounds = P(0, by);
    p.cellsOrigin = P(bx + tw, by + th);
    p.cellsBounds = P(bx, by);
    return p;
}

void CPTableDividerDrag::Pressed(SInt16 headerKind, SInt32 mouseX, SInt32 mouseY, SInt32 stripBoundsX,
                                 SInt32 stripBoundsY)
{
    mIndex = 0;
    mHeaderKind = headerKind;
    if (headerKind == 1) {
        mOffsetX = stripBoundsX;
        mOldMouseX = mouseX;
    } else if (headerKind == 0) {
        mOffsetY = stripBoundsY;
        mOldMouseY = mouseY;
    }
}

void CPTableDividerDrag::InitDragging(SInt32 index)
{
    mIndex = index;
    mDragging = true;
}

void CPTableDividerDrag::CurrentLimits(CPTableView& table, SInt32& cur, SInt32& minimum, SInt32& maximum) const
{
    const bool columns = mHeaderKind == 1;
    SInt16 lo, hi;
    if (mIndex > 0) {
        SInt16 colMin, colMax, rowMin, rowMax;
        table.GetCellSizeLimits(colMin, colMax, rowMin, rowMax);
        cur = columns ? table.GetColumnWidth(SInt16(mIndex)) : table.GetRowHeight(SInt16(mIndex));
        lo = columns ? colMin : rowMin;
        hi = columns ? colMax : rowMax;
    } else {
        // A strip's own edge is the other strip's thickness.
        const SInt16 other = columns ? 0 : 1;
        table.GetHeaderSizeLimits(other, lo, hi);
        cur = table.GetHeaderSize(other);
    }
    minimum = lo;
    maximum = hi;
}

CPTableDividerDrag::Step CPTableDividerDrag::Dragged(SInt32 mouseX, SInt32 mouseY, SInt32 cur, SInt32 minimum,
                                                    SInt32 maximum)
{
    Step step;
    if (!mDragging)
        return step;
    if (mHeaderKind == 1) {
        const SInt32 delta = mouseX - mOldMouseX;
        const SInt32 size = cur + delta;
        if (size >= minimum && size <= maximum) {
            mOffsetX += (mIndex - 1) * delta;
            mOffsetBoundsX = (mIndex - 1) * delta;
            mOffsetX = std::max<SInt32>(0, mOffsetX);
            step.resize = true;
            step.index = mIndex;
            step.size = CPSaturate16(int64_t(size));
            // The strip's own edge (index 0) is the row strip's width.
            step.strip = 1;
            step.scroll = mIndex > 0;
            step.scrollX = mOffsetX;
        }
        mOldMouseX = mouseX;
    } else if (mHeaderKind == 0) {
        const SInt32 delta = mouseY - mOldMouseY;
        const SInt32 size = cur + delta;
        if (size >= minimum && size <= maximum) {
            mOffsetY -= (mIndex - 1) * delta;
            mOffsetBoundsY = (1 - mIndex) * delta;
            mOffsetY = std::min<SInt32>(0, mOffsetY);
            step.resize = true;
            step.index = mIndex;
            step.size = CPSaturate16(int64_t(size));
            step.strip = 0;
        }
        mOldMouseY = mouseY;
    }
    return step;
}

SInt16 CPTableWhichHeader(Point where, const Rect& columnStrip, const Rect& rowStrip)
{
    if (CPPointInRectEdges(where, columnStrip))
        return 1;
    if (CPPointInRectEdges(where, rowStrip))
        return 0;
    return -1;
}
