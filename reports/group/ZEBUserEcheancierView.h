// The month calendar of the schedule: each day cell lists its items (balance alerts
// first, then the operations by decreasing amount) with an icon, the label and the
// amount; the item under the pointer gives its description as a tool tip and to a
// click. Commands 4300 to 4302 move to the previous, the present and the next month.
#pragma once

#include <vector>

#include "core/CPCommandHandler.h"
#include "records/ZEBUserEcheancierItem.h"
#include "ui/views/CPCalendarView.h"

class ZEBUserEcheancier;

constexpr SInt16 kZEBEcheancierFirstLine = 30;
constexpr SInt16 kZEBEcheancierLineHeight = 15;

class ZEBUserEcheancierView : public CPCalendarView, public CPCommandHandler {
public:
    ZEBUserEcheancierView(ZEBUserEcheancier* module, CPWindow* window, CPPaneContainer* container, SInt32 id,
                          SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~ZEBUserEcheancierView() override;

    void Draw(CPGraphicEnv& env, const Rect& area) override;
    void DrawDay(CPGraphicEnv& env, const Rect& bounds, const Rect& cell, CPDate day, bool previousMonth,
                 bool nextMonth) override;
    bool GetDayToolTip(Point where, CPDate day, const Rect& cell, PString& text, Rect& area) override;
    // The click: value is the item's index (from 1) among the module's items.
    bool GetDayHelp(Point where, CPDate day, const Rect& cell, SInt32& value, Rect& area) override;
    // The item drawn on that day's line under the point: its text and line; -1 when none
    // (on the line of the items the cell has no room for: -1, the text naming them).
    SInt32 ItemAtPoint(Point where, CPDate day, const Rect& cell, PString& text, Rect& line);
    // "+ 3 autres": the last line of a day holding more items than its cell has lines for.
    static PString MoreText(size_t count);
    // How many of a day's items its lines show, item n taking heights[n] of them: every
    // item when all fit, else the first ones that fit above the last line, which says
    // how many more (screen and paper alike).
    static size_t ItemsShown(const std::vector<size_t>& heights, size_t lines);
    void SpendIdleTime() override;

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

    ZEBUserEcheancier* GetModule() const { return mModule; }
    // The module went first: the view draws the bare calendar from now on.
    void SetModuleGone() { mModule = nullptr; }

private:
    // The day's items, into mDayItems.
    void TakeDayItems(CPDate day, CPDate today, size_t lines);
    // Keeps in mDayItems those its lines show, item n taking heights[n] of them, and puts
    // the others into mHiddenItems; how many the last line stands for (0: all shown).
    size_t KeepShown(const std::vector<size_t>& heights, size_t lines);

    ZEBUserEcheancier* mModule;
    std::vector<UInt32> mDayItems;   // the day's items being drawn or pointed at
    std::vector<UInt32> mHiddenItems;
};
