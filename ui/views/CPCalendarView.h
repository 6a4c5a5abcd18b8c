// CPCalendarView: one month as six weeks of seven days, Monday first, under a 22-point
// strip of weekday names; days of the months before and after in pale blue, today in
// pink, each month's first shown day with its name. A press, and each move with the
// button down, selects the day under the pointer (pinned to the view, so always a
// shown cell); only the old and new cells are redrawn. Derived views draw a day's items
// (DrawDay) and answer per-day tool tips and point questions.
#pragma once

#include "core/CPDate.h"
#include "ui/views/CPView.h"

constexpr SInt16 kCPCalendarStripHeight = 22;
constexpr RGBColor kCPCalendarStripGrey{0xEEEE, 0xEEEE, 0xEEEE};
constexpr RGBColor kCPCalendarLineGrey{0xCCCC, 0xCCCC, 0xCCCC};
constexpr RGBColor kCPCalendarTodayPink{0xF900, 0xD100, 0xD100};
constexpr RGBColor kCPCalendarOtherMonthBlue{0xC600, 0xCD32, 0xDE00};

class CPCalendarView : public CPView {
public:
    // The month is the present one; no day is selected. data is the owner's, not owned.
    CPCalendarView(void* data, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                   SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPCalendarView() override;

    void* GetData() const { return mData; }
    CPDate GetMonth() const { return mMonth; }
    // Any date of the month; redraws the whole view.
    void SetMonth(CPDate month);
    CPDate GetSelectedDay() const { return mSelected; }
    void SetSelectedDay(CPDate day);

    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers) override;
    bool HandleClickKind(CPGraphicEnv& env, Point where, SInt16 kind, UInt32 modifiers) override;
    void HandleMouseDragged(CPGraphicEnv& env, Point where, UInt32 modifiers) override;
    bool GetToolTip(Point where, PString& text, Rect& area) override;
    bool GetPointInfo(Point where, SInt32& value, Rect& area) override;
    void Draw(CPGraphicEnv& env, const Rect& area) override;

    virtual void DrawDay(CPGraphicEnv& env, const Rect& bounds, const Rect& cell, CPDate day, bool previousMonth,
                         bool nextMonth);
    virtual void DrawSelection(CPGraphicEnv& env, const Rect& bounds, const Rect& cell, CPDate day,
                               bool previousMonth, bool nextMonth);
    virtual bool GetDayToolTip(Point where, CPDate day, const Rect& cell, PString& text, Rect& area);
    virtual bool GetDayHelp(Point where, CPDate day, const Rect& cell, SInt32& value, Rect& area);

    // Geometry (columns 1-7 Monday first, rows 1-6 below the strip).
    bool GetDayCell(CPDate day, SInt16& column, SInt16& row, bool& previousMonth, bool& nextMonth) const;
    static void GetCellRect(const Rect& bounds, SInt16 column, SInt16 row, Rect& cell);
    bool GetDayRect(const Rect& bounds, CPDate day, Rect& cell, bool& previousMonth, bool& nextMonth) const;
    // Divisions truncate toward zero: the weekday strip counts as row 1.
    static void GetCellAtPoint(const Rect& bounds, Point where, SInt16& column, SInt16& row);
    void GetDateAtPoint(const Rect& bounds, Point where, CPDate& day) const;
    static SInt16 RowHeight(const Rect& bounds);
    // The first of the month shown and its weekday (1 Monday).
    CPDate FirstOfMonth() const;

private:
    // The day under where, pinned to bounds (always a shown cell).
    CPDate DayUnder(const Rect& bounds, Point where) const;
    void SelectAt(CPGraphicEnv& env, Point where);
    // The day of a cell of the grid, false outside the cells.
    bool DayAtCellPoint(const Rect& bounds, Point where, CPDate& day, Rect& cell) const;

    void* mData;
    CPDate mMonth;
    CPDate mSelected = 0;
};

// date moved by days, at noon.
CPDate CPAddDays(CPDate date, SInt32 days);
