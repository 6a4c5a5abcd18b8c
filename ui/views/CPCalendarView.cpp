#include "ui/views/CPCalendarView.h"

#include <algorithm>

#include "ui/CPGraphicEnv.h"

namespace {
SInt32 MonthIndex(CPDate date)
{
    return SInt32(CPGetMonth(date)) + 12 * SInt32(CPGetYear(date));
}

bool SameDay(CPDate a, CPDate b)
{
    return a && b && CPGetDay(a) == CPGetDay(b) && CPGetMonth(a) == CPGetMonth(b) && CPGetYear(a) == CPGetYear(b);
}

// Day names and numbers: the system font, larger in tall cells as long as the widest
// month's name and a day's number fit side by side in a cell's box at that size (tall
// narrow cells, as on an upright page, keep the small font).
bool LargeDays(CPGraphicEnv& env, const Rect& bounds)
{
    if (CPCalendarView::RowHeight(bounds) < 100)
        return false;
    env.SetFont(0, 14, kCPBoldFace, 0);
    SInt32 widest = 0;
    for (SInt16 month = 1; month <= 12; ++month)
        widest = std::max<SInt32>(widest, env.StringWidth(CPGetMonthName(month)));
    const SInt32 box = (SInt32(bounds.right) - bounds.left) / 7 - 10;
    return widest + env.StringWidth(CPIntToString(30)) + 4 <= box;
}

void SetDayFont(CPGraphicEnv& env, const Rect& bounds, bool strip)
{
    const bool large = LargeDays(env, bounds);
    if (strip)
        env.SetFont(0, large ? 14 : 12, kCPBoldFace, 0);
    else
        env.SetFont(0, large ? 14 : 9, large ? kCPBoldFace : kCPPlainFace, 0);
}
} // namespace

CPDate CPAddDays(CPDate date, SInt32 days)
{
    const SInt64 moved = SInt64(date) + SInt64(days) * kCPSecondsPerDay;
    if (moved <= 0 || moved > SInt64(kCPLastDate))
        return 0;
    const CPDate d = CPDate(moved);
    return CPMakeDate(SInt16(CPGetDay(d)), SInt16(CPGetMonth(d)), SInt16(CPGetYear(d)));
}

CPCalendarView::CPCalendarView(void* data, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                               SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPView(window, container, id, left, top, width, height, autoresize), mData(data), mMonth(CPGetCurrentDate())
{
}

CPCalendarView::~CPCalendarView() = default;

void CPCalendarView::SetMonth(CPDate month)
{
    mMonth = month;
    Invalidate();
}

void CPCalendarView::SetSelectedDay(CPDate day)
{
    mSelected = day;
    Invalidate();
}

SInt16 CPCalendarView::RowHeight(const Rect& bounds)
{
    return SInt16((SInt32(bounds.bottom) - bounds.top - kCPCalendarStripHeight) / 6);
}

CPDate CPCalendarView::FirstOfMonth() const
{
    return CPMakeDate(1, SInt16(CPGetMonth(mMonth)), SInt16(CPGetYear(mMonth)));
}

void CPCalendarView::GetCellRect(const Rect& bounds, SInt16 column, SInt16 row, Rect& cell)
{
    const SInt32 h = RowHeight(bounds), w = (SInt32(bounds.right) - bounds.left) / 7;
    const SInt32 top = SInt32(bounds.top) + kCPCalendarStripHeight + SInt32(row - 1) * h;
    const SInt32 bottom = row == 6 ? SInt32(bounds.bottom) : top + h;
    const SInt32 left = SInt32(bounds.left) + SInt32(column - 1) * w;
    const SInt32 right = column == 7 ? SInt32(bounds.right) : left + w;
    cell = CPMakeRect(top, left, bottom, right);
}

void CPCalendarView::GetCellAtPoint(const Rect& bounds, Point where, SInt16& column, SInt16& row)
{
    const SInt32 h = std::max<SInt32>(1, RowHeight(bounds)), w = std::max<SInt32>(1, (SInt32(bounds.right) - bounds.left) / 7);
    column = SInt16((SInt32(where.h) - bounds.left) / w + 1);
    row = SInt16((SInt32(where.v) - bounds.top - kCPCalendarStripHeight) / h + 1);
}

void CPCalendarView::GetDateAtPoint(const Rect& bounds, Point where, CPDate& day) const
{
    SInt16 column, row;
    GetCellAtPoint(bounds, where, column, row);
    const CPDate first = FirstOfMonth();
    day = CPAddDays(first, SInt32(row - 1) * 7 + column - SInt32(CPGetWeekday(first)));
}

bool CPCalendarView::GetDayCell(CPDate day, SInt16& column, SInt16& row, bool& previousMonth, bool& nextMonth) const
{
    previousMonth = nextMonth = false;
    if (!day)
        return false;
    const CPDate first = FirstOfMonth();
    const SInt32 w1 = CPGetWeekday(first);
    const SInt32 shown = MonthIndex(first), index = MonthIndex(day);
    column = SInt16(CPGetWeekday(day));
    if (index == shown) {
        row = SInt16((SInt32(CPGetDay(day)) + w1 - 2) / 7 + 1);
        return true;
    }
    const SInt32 p = w1 + CPDaysBetween(first, day);
    if (index == shown - 1) {
        if (p < 1)
            return false;
        row = 1;
        previousMonth = true;
        return true;
    }
    if (index == shown + 1) {
        if (p > 42)
            return false;
        row = p <= 35 ? 5 : 6;
        nextMonth = true;
        return true;
    }
    return false;
}

bool CPCalendarView::GetDayRect(const Rect& bounds, CPDate day, Rect& cell, bool& previousMonth, bool& nextMonth) const
{
    SInt16 column, row;
    if (!GetDayCell(day, column, row, previousMonth, nextMonth))
        return false;
    GetCellRect(bounds, column, row, cell);
    return true;
}

void CPCalendarView::Draw(CPGraphicEnv& env, const Rect& bounds)
{
    const Rect strip = CPMakeRect(bounds.top, bounds.left, SInt32(bounds.top) + kCPCalendarStripHeight, bounds.right);
    env.RGBForeColor(kCPCalendarStripGrey);
    env.PaintRect(strip);
    SetDayFont(env, bounds, true);
    for (SInt16 c = 1; c <= 7; ++c) {
        Rect cell;
        GetCellRect(bounds, c, 1, cell);
        PString name = CPGetWeekdayName(c);
        CPCapitalizeWords(name);
        env.RGBForeColor(RGBColor{0, 0, 0});
        env.DrawTextInBox(name, CPMakeRect(strip.top, cell.left, strip.bottom, cell.right), 3, 3);
        if (c > 1) {
            env.RGBForeColor(kCPCalendarLineGrey);
            env.MoveTo(cell.left, strip.top);
            env.LineTo(cell.left, SInt16(strip.bottom - 1));
        }
    }
    const CPDate first = FirstOfMonth();
    const CPDate before = CPAddDays(first, -SInt32(CPGetWeekday(first)));
    for (SInt32 i = 1; i <= 42; ++i) {
        const CPDate day = CPAddDays(before, i);
        Rect cell;
        bool previous, next;
        if (!GetDayRect(bounds, day, cell, previous, next))
            continue;
        DrawDay(env, bounds, cell, day, previous, next);
        if (SameDay(day, mSelected))
            DrawSelection(env, bounds, cell, day, previous, next);
    }
}

void CPCalendarView::DrawDay(CPGraphicEnv& env, const Rect& bounds, const Rect& cell, CPDate day, bool previousMonth,
                             bool nextMonth)
{
    const RGBColor savedBack = env.GetBackColor();
    env.RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    env.EraseRect(cell);
    env.RGBBackColor(savedBack);
    const bool today = SameDay(day, CPGetCurrentDate());
    const bool other = previousMonth || nextMonth;
    if (today || other) {
        env.RGBForeColor(today ? kCPCalendarTodayPink : kCPCalendarOtherMonthBlue);
        env.PaintRect(cell);
    }
    env.RGBForeColor(other ? RGBColor{0xFFFF, 0xFFFF, 0xFFFF} : RGBColor{0, 0, 0});
    SetDayFont(env, bounds, false);
    const Rect box = CPMakeRect(SInt32(cell.top) + 2, SInt32(cell.left) + 5, SInt32(cell.top) + 15, SInt32(cell.right) - 5);
    const CPDate first = FirstOfMonth();
    const bool firstCell = previousMonth && SameDay(day, CPAddDays(first, 1 - SInt32(CPGetWeekday(first))));
    if (CPGetDay(day) == 1 || firstCell)
        env.DrawTextInBox(CPGetMonthName(SInt16(CPGetMonth(day))), box, 1, 3);
    env.DrawTextInBox(CPIntToString(CPGetDay(day)), box, 2, 3);
    env.RGBForeColor(kCPCalendarLineGrey);
    env.FrameRect(CPMakeRect(cell.top, cell.left, SInt32(cell.bottom) + 1, SInt32(cell.right) + 1));
    env.RGBForeColor(RGBColor{0, 0, 0});
}

void CPCalendarView::DrawSelection(CPGraphicEnv& env, const Rect&, const Rect& cell, CPDate, bool, bool)
{
    env.HiliteRect(cell);
}

bool CPCalendarView::GetDayToolTip(Point, CPDate, const Rect&, PString&, Rect&) { return false; }
bool CPCalendarView::GetDayHelp(Point, CPDate, const Rect&, SInt32&, Rect&) { return false; }

CPDate CPCalendarView::DayUnder(const Rect& bounds, Point where) const
{
    // Pinned to the view and to the grid's cells: a drag beside or below the grid stays
    // on a shown day (the weekday strip is row 1).
    where.h = SInt16(std::clamp<SInt32>(where.h, bounds.left, std::max<SInt32>(bounds.left, SInt32(bounds.right) - 1)));
    where.v = SInt16(std::clamp<SInt32>(where.v, bounds.top, std::max<SInt32>(bounds.top, SInt32(bounds.bottom) - 1)));
    SInt16 column, row;
    GetCellAtPoint(bounds, where, column, row);
    column = std::clamp<SInt16>(column, 1, 7);
    row = std::clamp<SInt16>(row, 1, 6);
    const CPDate first = FirstOfMonth();
    return CPAddDays(first, SInt32(row - 1) * 7 + column - SInt32(CPGetWeekday(first)));
}

void CPCalendarView::SelectAt(CPGraphicEnv& env, Point where)
{
    const Rect bounds = GetBounds();
    const CPDate day = DayUnder(bounds, where);
    if (!day || SameDay(day, mSelected))
        return;
    Rect cell;
    bool previous, next;
    if (mSelected && GetDayRect(bounds, mSelected, cell, previous, next)) {
        DrawDay(env, bounds, cell, mSelected, previous, next);
        InvalidateRect(cell);
    }
    mSelected = day;
    if (GetDayRect(bounds, day, cell, previous, next)) {
        DrawDay(env, bounds, cell, day, previous, next);
        DrawSelection(env, bounds, cell, day, previous, next);
        InvalidateRect(cell);
    }
}

bool CPCalendarView::HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16, UInt32)
{
    if (button == 1)
        SelectAt(env, where);
    return false;
}

bool CPCalendarView::HandleClickKind(CPGraphicEnv& env, Point where, SInt16 kind, UInt32)
{
    if (kind == 4)
        SelectAt(env, where);
    return false;
}

void CPCalendarView::HandleMouseDragged(CPGraphicEnv& env, Point where, UInt32)
{
    SelectAt(env, where);
}

bool CPCalendarView::DayAtCellPoint(const Rect& bounds, Point where, CPDate& day, Rect& cell) const
{
    const bool inside = where.h >= bounds.left && where.h < bounds.right && where.v < bounds.bottom;
    if (!inside || SInt32(where.v) < SInt32(bounds.top) + kCPCalendarStripHeight)
        return false;
    SInt16 column, row;
    GetCellAtPoint(bounds, where, column, row);
    if (column < 1 || column > 7 || row < 1 || row > 6)
        return false;
    GetDateAtPoint(bounds, where, day);
    GetCellRect(bounds, column, row, cell);
    return day != 0;
}

bool CPCalendarView::GetToolTip(Point where, PString& text, Rect& area)
{
    CPDate day;
    Rect cell;
    if (DayAtCellPoint(GetBounds(), where, day, cell))
        return GetDayToolTip(where, day, cell, text, area);
    text = PString();
    return true;
}

bool CPCalendarView::GetPointInfo(Point where, SInt32& value, Rect& area)
{
    CPDate day;
    Rect cell;
    if (DayAtCellPoint(GetBounds(), where, day, cell))
        return GetDayHelp(where, day, cell, value, area);
    return true;
}
