// The curve view of the group cash flow and the scroller around it. The curve view
// draws the period's months, the grid, the today line and the three balance curves as
// staircases from the group's totals, and keeps the cursor column and the range-end
// column (pixels from the drawing's left; a range end of 0: no range). The cursor and
// the range are drawn within the view's paint: a move or a blink only asks for a
// repaint. A press places the cursor (with shift, the range grows from the cursor), a
// drag moves it, scrolling one unit toward a pointer outside the view, and the release
// ends the selection.
#pragma once

#include "core/CPDate.h"
#include "core/CPListener.h"
#include "ui/views/CPScrollerView.h"
#include "ui/views/CPScrollingView.h"
#include "ui/views/CPSplitView.h"

class ZEBTotaux;
class ZEBUserPreferences;
class ZEBTresorSource;

// 16-bit grey of the area outside the drawing and of the today line.
constexpr RGBColor kZEBTresorGrey{0x87AE, 0x87AE, 0x87AE};
constexpr RGBColor kZEBTresorGridGrey{0xCCCC, 0xCCCC, 0xCCCC};
constexpr RGBColor kZEBTresorMinorGridGrey{0xDDDD, 0xDDDD, 0xDDDD};
constexpr UInt32 kZEBTresorBlinkTicks = 1000;

// The step of the amount marks of the rule and of the grid: the pixel step p, and the
// marks above and below zero.
struct ZEBTresorMarks {
    double step = 0;       // in the module's currency
    double pixels = 0;     // p
    SInt32 up = 0;
    SInt32 down = 0;
};
ZEBTresorMarks ZEBComputeTresorMarks(ZEBTresorSource& module);

class ZEBUserTresorView : public CPScrollingView, public CPListener {
public:
    ZEBUserTresorView(ZEBUserPreferences* group, ZEBTresorSource* module, CPWindow* window, CPPaneContainer* container,
                      SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~ZEBUserTresorView() override;

    virtual CPDate GetCursorDate();
    virtual void SetCursorDate(CPDate date);
    virtual void SetCursorColumn(SInt16 x);
    virtual void SetCursorVisible(bool visible);
    virtual void DrawCursor(CPGraphicEnv& env);
    bool HandleKey(UInt16 character, UInt32 modifiers) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    void Draw(CPGraphicEnv& env, const Rect& area) override;
    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers) override;
    bool HandleClickKind(CPGraphicEnv& env, Point where, SInt16 kind, UInt32 modifiers) override;
    void HandleMouseDragged(CPGraphicEnv& env, Point where, UInt32 modifiers) override;
    void HandleMouseUp(CPGraphicEnv& env, Point where, UInt32 modifiers) override;
    void SpendIdleTime() override;
    bool GetPrintPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    // The part of the content on page (across, down) of a page as large as rect, drawn
    // into rect and framed.
    virtual void PrintSlice(CPGraphicEnv& env, SInt16 across, SInt16 down, const Rect& rect);
    CPScrollerView* GetScroller() override;

    // The column of a date and the date of a column.
    SInt16 ColumnOfDate(CPDate date);
    CPDate DateOfColumn(SInt16 column);
    SInt16 GetCursorColumn() const { return mCursor; }
    SInt16 GetRangeEnd() const { return mRangeEnd; }
    void SetRangeEnd(SInt16 column) { mRangeEnd = column; }
    bool IsCursorShown() const { return mCursorShown; }
    bool IsTracking() const { return mTracking; }

private:
    // The column under a point, pinned into the drawing.
    SInt16 ColumnAt(Point where);
    void Track(Point where, UInt32 modifiers);
    void EndTracking();
    void DrawCurve(CPGraphicEnv& env, const class TresorCumul& curve, SInt16 colorID, SInt16 left, SInt16 zeroY);
    void DrawMonths(CPGraphicEnv& env, SInt16 left, SInt16 top, SInt16 zeroY);
    static UInt32 Ticks();

    ZEBUserPreferences* mGroup;
    ZEBTotaux* mTotals;
    ZEBTresorSource* mModule;
    CPBroadcaster* mSource = nullptr;   // the module's broadcaster
    UInt32 mTicks;
    bool mCursorShown = false;
    SInt16 mCursor = 0;
    SInt16 mRangeEnd = 0;
    // Tracking of a press: its kind (with shift, the range) and the last column told.
    bool mTracking = false;
    bool mTrackingRange = false;
    SInt16 mAnnounced = 0;
};

class ZEBUserTresorScrollView : public CPScrollerView {
public:
    ZEBUserTresorScrollView(ZEBUserPreferences* group, ZEBTresorSource* module, CPWindow* window,
                            CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                            SInt32 height, UInt32 autoresize);
    ~ZEBUserTresorScrollView() override;
    CPScrollingView* GetScrolledView() override;
    // The scroller's, less the rule on its left.
    void GetContentRect(Rect& r) override;
    void FrameChanged(SInt16 width, SInt16 height) override;

private:
    ZEBUserPreferences* mGroup;
    ZEBTresorSource* mModule;
    SInt16 mFramedWidth = -1, mFramedHeight = -1;
};

// A split of the module's curve view; no page builds it.
class ZEBUserTresorViewDivider : public CPOldSplitView {
public:
    ZEBUserTresorViewDivider(ZEBTresorSource* module, CPWindow* window, CPPaneContainer* container, SInt32 id,
                             SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    CPScrollingView* GetSplitView();
    SInt16 GetMinSubViewSize(SInt32 side) override;

private:
    ZEBTresorSource* mModule;
};
