// CPTableViewLayout: the arithmetic of every table peer, free of any platform: the size
// of the scrolled document, the snapping of scroll positions to whole columns and rows,
// relative scrolls, where the four panes show their content for a scroll position, and
// the drags of the header strips' dividers (CPTableDividerDrag).
#pragma once

#include "ui/CPGeometry.h"

class CPTableView;

// The sizes a table view gives its peer.
struct CPTableViewSizes {
    SInt32 cellsWidth = 0, cellsHeight = 0;          // sums of the column widths, row heights
    SInt32 columnWidth = 1, rowHeight = 1;           // the uniform cell size
    SInt32 rowHeaderWidth = 0, columnHeaderHeight = 0;
    static CPTableViewSizes Of(CPTableView& table);
};

// Where the panes show their content for a scroll position (bx, by): frames and bounds
// origins as in a document that scrolls under a fixed clip area of the same origin.
struct CPTableViewPlacement {
    Point cornerOrigin{0, 0}, columnsOrigin{0, 0}, rowsOrigin{0, 0}, cellsOrigin{0, 0};
    Point columnsBounds{0, 0}, rowsBounds{0, 0}, cellsBounds{0, 0};
};

class CPTableViewLayout {
public:
    // The document's size for a clip area: exactly the room for the last scroll position
    // to fall on a column and a row boundary; as large as the clip area (with the last
    // divider drag's offsets) when everything fits.
    static void DocumentSize(const CPTableViewSizes& sizes, SInt32 clipWidth, SInt32 clipHeight, SInt32 offsetBoundsX,
                             SInt32 offsetBoundsY, SInt32& width, SInt32& height);
    // A proposed scroll origin snapped down to whole columns and rows (when magnetised),
    // then kept within 0 .. document - clip.
    static void ConstrainScrollPoint(float x, float y, SInt32 documentWidth, SInt32 documentHeight,
                                     SInt32 clipWidth, SInt32 clipHeight, SInt32 columnWidth, SInt32 rowHeight,
                                     bool magnetized, SInt32& outX, SInt32& outY);
    // A relative scroll from the visible origin, kept within the document (not snapped).
    static void ScrollToOffset(SInt32 visibleX, SInt32 visibleY, SInt32 visibleWidth, SInt32 visibleHeight,
                               SInt32 documentWidth, SInt32 documentHeight, SInt32 dx, SInt32 dy, SInt32& x,
                               SInt32& y);
    // repositionViews: the corner and the strips pinned, the cells scrolled. In the
    // document, frames move with the scroll; the bounds origins are what a clip area that
    // never moves (a Qt viewport) needs alone.
    static CPTableViewPlacement Place(SInt32 bx, SInt32 by, SInt32 cornerWidth, SInt32 cornerHeight);
};

// A divider drag of a header strip, from the press to the release, and the extra room it
// put before the dragged column or row (the document grows by it).
class CPTableDividerDrag {
public:
    // The press in a strip (1 columns, 0 rows, -1 elsewhere); strip bounds: its scroll.
    void Pressed(SInt16 headerKind, SInt32 mouseX, SInt32 mouseY, SInt32 stripBoundsX, SInt32 stripBoundsY);
    // A strip's HandleClick found a divider: entry index (0: the strip's own edge).
    void InitDragging(SInt32 index);
    void Released() { mDragging = false; }

    struct Step {
        bool resize = false;        // within the limits: resize
        SInt16 strip = 1;           // the strip whose ResizeEntry runs (the pressed one)
        SInt32 index = 0;
        SInt16 size = 0;
        bool scroll = false;        // then scroll horizontally to scrollX
        SInt32 scrollX = 0;
    };
    // A move with the button down (y grows downwards, so dragging down enlarges a row).
    // cur and the limits: of the column width or row height for an index above 0, of the
    // other strip's thickness for 0. The reference position moves on in every case.
    Step Dragged(SInt32 mouseX, SInt32 mouseY, SInt32 cur, SInt32 minimum, SInt32 maximum);
    // The size and limits Dragged needs, read from the table view.
    void CurrentLimits(CPTableView& table, SInt32& cur, SInt32& minimum, SInt32& maximum) const;

    bool IsDragging() const { return mDragging; }
    SInt32 GetIndex() const { return mIndex; }
    SInt16 GetHeaderKind() const { return mHeaderKind; }
    SInt32 GetOffsetX() const { return mOffsetX; }
    SInt32 GetOffsetY() const { return mOffsetY; }
    SInt32 offsetBoundsX() const { return mOffsetBoundsX; }
    SInt32 offsetBoundsY() const { return mOffsetBoundsY; }
    void setOffsetBoundsX(SInt32 x) { mOffsetBoundsX = x; }
    void setOffsetBoundsY(SInt32 y) { mOffsetBoundsY = y; }

private:
    bool mDragging = false;
    SInt32 mIndex = 0;
    SInt16 mHeaderKind = -1;
    SInt32 mOffsetX = 0, mOffsetY = 0;
    SInt32 mOffsetBoundsX = 0, mOffsetBoundsY = 0;
    SInt32 mOldMouseX = 0, mOldMouseY = 0;
};

// The pane of a point, inclusive edges: 1 the column strip, 0 the row strip, -1 neither.
SInt16 CPTableWhichHeader(Point where, const Rect& columnStrip, const Rect& rowStrip);
