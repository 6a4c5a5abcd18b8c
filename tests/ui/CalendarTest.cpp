// The calendar interface's written operations and the month view: its grid of days,
// its drawing and the selection by press and drag.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/CPMacRoman.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "core/CPCalendar.h"
#include "ui/views/CPCalendarView.h"

namespace {

// A calendar of to-dos and events with the given ids; counts the items alive.
struct ListCalendar : CPCalendar {
    struct Item : CPCalendarToDo {
        explicit Item(std::string i) : id(std::move(i)) { ++alive; }
        ~Item() override { --alive; }
        void GetID(PString& out) override { out = PString(id.c_str()); }
        std::string id;
        static inline int alive = 0;
    };
    struct Event : CPCalendarEvent {
        explicit Event(std::string i) : id(std::move(i)) { ++Item::alive; }
        ~Event() override { --Item::alive; }
        void GetID(PString& out) override { out = PString(id.c_str()); }
        std::string id;
    };
    std::vector<std::string> ids;
    std::vector<SInt32> fetched;
    bool deletes = true;
    int deleteAttempts = 0;

    SInt32 CountToDos() override { return SInt32(ids.size()); }
    bool GetToDo(SInt32 index, std::unique_ptr<CPCalendarToDo>& out) override
    {
        fetched.push_back(index);
        if (ids[size_t(index - 1)] == "unreadable")
            return false;
        out = std::make_unique<Item>(ids[size_t(index - 1)]);
        return true;
    }
    SInt32 CountEvents() override { return SInt32(ids.size()); }
    bool GetEvent(SInt32 index, std::unique_ptr<CPCalendarEvent>& out) override
    {
        out = std::make_unique<Event>(ids[size_t(index - 1)]);
        return true;
    }
    bool DeleteEvent(SInt32 index) override
    {
        ++deleteAttempts;
        if (!deletes)
            return false;
        ids.erase(ids.begin() + (index - 1));
        return true;
    }
};

std::string Id(CPCalendarItem& item)
{
    PString id;
    item.GetID(id);
    return StringWithPString(id);
}

} // namespace

TEST(Calendar, ACalendarOverridingNothingOpensFalseAndFindsNothing)
{
    struct Bare : CPCalendar {} calendar;
    EXPECT_FALSE(calendar.Open());
    std::unique_ptr<CPCalendarEvent> event;
    std::unique_ptr<CPCalendarToDo> toDo;
    EXPECT_FALSE(calendar.FindEventByName(PString("x"), event));
    EXPECT_FALSE(calendar.FindToDoByName(PString(""), toDo));
    EXPECT_FALSE(calendar.NewEvent(event));
    EXPECT_EQ(event, nullptr);
    EXPECT_TRUE(calendar.DeleteAllEvents());   // nothing to delete
    EXPECT_TRUE(calendar.DeleteAllToDos());
}

TEST(Calendar, SearchesMatchIdsExactlyAndFreeWhatTheyDoNotHandOut)
{
    ListCalendar calendar;
    calendar.ids = {"abc", "unreadable", "", "Abc", "abc", ""};
    std::unique_ptr<CPCalendarToDo> found;
    ASSERT_TRUE(calendar.FindToDoByName(PString(""), found));
    EXPECT_EQ(Id(*found), "");
    EXPECT_EQ(calendar.fetched, (std::vector<SInt32>{1, 2, 3}));   // no further item fetched
    EXPECT_EQ(ListCalendar::Item::alive, 1);                        // only the one handed out

    calendar.fetched.clear();
    ASSERT_TRUE(calendar.FindToDoByName(PString("Abc"), found));   // case counts
    EXPECT_EQ(calendar.fetched.back(), 4);
    calendar.fetched.clear();
    ASSERT_TRUE(calendar.FindToDoByName(PString("abc"), found));   // the lower index of two
    EXPECT_EQ(calendar.fetched, (std::vector<SInt32>{1}));
    found.reset();
    EXPECT_EQ(ListCalendar::Item::alive, 0);

    // Nothing found: the out value stays as it was; nothing stays alive.
    std::unique_ptr<CPCalendarToDo> kept = std::make_unique<ListCalendar::Item>("kept");
    EXPECT_FALSE(calendar.FindToDoByName(PString("abd"), kept));
    EXPECT_EQ(Id(*kept), "kept");
    kept.reset();
    EXPECT_EQ(ListCalendar::Item::alive, 0);

    std::unique_ptr<CPCalendarEvent> event;
    ASSERT_TRUE(calendar.FindEventByName(PString("Abc"), event));
    EXPECT_EQ(Id(*event), "Abc");
}

TEST(Calendar, DeletingAllStopsAtTheFirstFailure)
{
    ListCalendar calendar;
    calendar.ids = {"a", "b", "c"};
    EXPECT_TRUE(calendar.DeleteAllEvents());
    EXPECT_TRUE(calendar.ids.empty());
    EXPECT_EQ(calendar.deleteAttempts, 3);
    calendar.ids = {"a", "b"};
    calendar.deletes = false;
    calendar.deleteAttempts = 0;
    EXPECT_FALSE(calendar.DeleteAllEvents());
    EXPECT_EQ(calendar.deleteAttempts, 1);
}

namespace {

struct CalendarViewTest : ::testing::Test {
    FakePlatform platform;
    ScriptedServices services;   // the clock at 10/02/2024 12:00
    // 7 columns of 100, rows of 60 below the 22-point strip.
    CPCalendarView view{nullptr, nullptr, nullptr, 1, 0, 0, 700, 22 + 6 * 60, 0};
    RecordingGraphicEnv env;
    const Rect bounds{0, 0, 22 + 6 * 60, 700};

    struct Cell {
        SInt16 column, row;
        bool previous, next;
        bool operator==(const Cell&) const = default;
    };
    std::optional<Cell> CellOf(SInt16 day, SInt16 month, SInt16 year)
    {
        Cell c{};
        if (!view.GetDayCell(CPMakeDate(day, month, year), c.column, c.row, c.previous, c.next))
            return std::nullopt;
        return c;
    }
    FakeNativeView& Native() { return *platform.PeerOf(&view)->nativeView; }
};

std::ostream& operator<<(std::ostream& os, const CalendarViewTest::Cell& c)
{
    return os << "(" << c.column << ", " << c.row << (c.previous ? " prev" : "") << (c.next ? " next" : "") << ")";
}

} // namespace

TEST_F(CalendarViewTest, DaysHaveTheirCellsInTheSixWeeks)
{
    EXPECT_EQ(CPGetMonth(view.GetMonth()), 2);   // the present month
    EXPECT_EQ(view.GetSelectedDay(), 0u);
    using C = Cell;
    EXPECT_EQ(CellOf(29, 1, 2024), (C{1, 1, true, false}));
    EXPECT_EQ(CellOf(28, 1, 2024), std::nullopt);
    EXPECT_EQ(CellOf(1, 2, 2024), (C{4, 1, false, false}));
    EXPECT_EQ(CellOf(10, 2, 2024), (C{6, 2, false, false}));
    EXPECT_EQ(CellOf(29, 2, 2024), (C{4, 5, false, false}));
    EXPECT_EQ(CellOf(3, 3, 2024), (C{7, 5, false, true}));
    EXPECT_EQ(CellOf(10, 3, 2024), (C{7, 6, false, true}));
    EXPECT_EQ(CellOf(11, 3, 2024), std::nullopt);
    EXPECT_EQ(CellOf(10, 4, 2024), std::nullopt);

    // January 2024 starts on a Monday: no day of December.
    view.SetMonth(CPMakeDate(15, 1, 2024));
    EXPECT_EQ(CellOf(31, 12, 2023), std::nullopt);
    EXPECT_EQ(CellOf(1, 1, 2024), (C{1, 1, false, false}));
    // February 2021 (common year, from a Monday) fills four rows; March takes 5 and 6.
    view.SetMonth(CPMakeDate(1, 2, 2021));
    EXPECT_EQ(CellOf(28, 2, 2021), (C{7, 4, false, false}));
    EXPECT_EQ(CellOf(1, 3, 2021), (C{1, 5, false, true}));
    EXPECT_EQ(CellOf(14, 3, 2021), (C{7, 6, false, true}));
    // December 2024 starts on a Sunday: its 31st is in row 6.
    view.SetMonth(CPMakeDate(1, 12, 2024));
    EXPECT_EQ(CellOf(31, 12, 2024), (C{2, 6, false, false}));

    Rect cell;
    CPCalendarView::GetCellRect(bounds, 7, 6, cell);
    EXPECT_EQ(cell, (Rect{322, 600, 382, 700}));
    CPCalendarView::GetCellRect(Rect{0, 0, 382, 703}, 7, 1, cell);
    EXPECT_EQ(cell, (Rect{22, 600, 82, 703}));   // the last column reaches the right
}

TEST_F(CalendarViewTest, FebruaryIsDrawnWithItsNamesAndColours)
{
    view.Draw(env, bounds);
    auto at = [&](const std::string& call) { return std::find(env.calls.begin(), env.calls.end(), call); };
    // The strip, the weekday names capitalised.
    EXPECT_EQ(env.calls[1], "PaintRect 0 0 22 700");
    EXPECT_NE(at("DrawTextInBox Lundi 0 0 22 100 3 3"), env.calls.end());
    EXPECT_NE(at("DrawTextInBox Dimanche 0 600 22 700 3 3"), env.calls.end());
    // First cell: 29 January in pale blue, white texts, with the month's name.
    auto first = at("PaintRect 22 0 82 100");
    ASSERT_NE(first, env.calls.end());
    EXPECT_EQ(*(first - 1), "RGBForeColor 50688 52530 56832");
    EXPECT_EQ(*(first + 1), "RGBForeColor 65535 65535 65535");
    EXPECT_NE(std::find(first, env.calls.end(), "DrawTextInBox Janvier 24 5 37 95 1 3"), env.calls.end());
    EXPECT_NE(std::find(first, env.calls.end(), "DrawTextInBox 29 24 5 37 95 2 3"), env.calls.end());
    // 1 February, column 4 of row 1, with "Février" (recorded in Mac Roman).
    std::string fevrier;
    ASSERT_TRUE(CPUTF8ToMacRoman("Février", fevrier));
    EXPECT_NE(at("DrawTextInBox " + fevrier + " 24 305 37 395 1 3"), env.calls.end());
    // Today (10 February), column 6 of row 2, in pink.
    auto today = at("PaintRect 82 500 142 600");
    ASSERT_NE(today, env.calls.end());
    EXPECT_EQ(*(today - 1), "RGBForeColor 63744 53504 53504");
    // The grid ends with 10 March at column 7 of row 6; cells are framed one point wider.
    EXPECT_NE(at("DrawTextInBox 10 324 605 337 695 2 3"), env.calls.end());
    EXPECT_NE(at("FrameRect 322 600 383 701"), env.calls.end());
    EXPECT_EQ(std::count_if(env.calls.begin(), env.calls.end(),
                            [](const std::string& c) { return c.rfind("FrameRect", 0) == 0; }),
              42);
}

TEST_F(CalendarViewTest, PressAndDragSelectTheDayUnderThePointerOnTheGrid)
{
    FakePanePeer& peer = *platform.PeerOf(&view);
    Native().needsDisplayRects.clear();
    // A press in the weekday strip counts as row 1: Thursday 1 February.
    EXPECT_FALSE(peer.SendPress(env, Point{10, 350}, 1, 0, 0));
    EXPECT_EQ(view.GetSelectedDay(), CPMakeDate(1, 2, 2024));
    EXPECT_EQ(Native().needsDisplayRects, (std::vector<Rect>{Rect{22, 300, 82, 400}}));
    // Moving down to row 2 selects 8 February: the old cell and the new one are redrawn.
    Native().needsDisplayRects.clear();
    peer.SendDragged(env, Point{100, 350});
    EXPECT_EQ(view.GetSelectedDay(), CPMakeDate(8, 2, 2024));
    EXPECT_EQ(Native().needsDisplayRects, (std::vector<Rect>{Rect{22, 300, 82, 400}, Rect{82, 300, 142, 400}}));
    // Below and beside the grid the day stays on a shown cell (row 6, column 7).
    peer.SendDragged(env, Point{2000, 350});
    EXPECT_EQ(view.GetSelectedDay(), CPMakeDate(7, 3, 2024));
    peer.SendDragged(env, Point{2000, 5000});
    EXPECT_EQ(view.GetSelectedDay(), CPMakeDate(10, 3, 2024));
    peer.SendDragged(env, Point{-300, -300});
    EXPECT_EQ(view.GetSelectedDay(), CPMakeDate(29, 1, 2024));
    peer.SendRelease(env, Point{-300, -300});
    // Selecting a day of the next month keeps the month shown; it is drawn selected.
    peer.SendPress(env, Point{330, 650}, 1, 0, 100);
    peer.SendRelease(env, Point{330, 650});
    EXPECT_EQ(CPGetMonth(view.GetMonth()), 2);
    env.calls.clear();
    view.Draw(env, bounds);
    EXPECT_NE(std::find(env.calls.begin(), env.calls.end(), "HiliteRect 322 600 382 700"), env.calls.end());
}

TEST_F(CalendarViewTest, ToolTipsOutsideTheCellsAreEmpty)
{
    PString text("x");
    Rect area{};
    EXPECT_TRUE(view.GetToolTip(Point{10, 10}, text, area));   // the weekday strip
    EXPECT_EQ(text.GetLength(), 0);
    EXPECT_FALSE(view.GetToolTip(Point{50, 50}, text, area));  // a cell: the day's answer
    SInt32 value = 0;
    EXPECT_FALSE(view.GetPointInfo(Point{50, 50}, value, area));
    EXPECT_TRUE(view.GetPointInfo(Point{500, 50}, value, area));
}
