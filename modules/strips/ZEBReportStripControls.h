// The controls of the report pages' strips: the period segments (back, 3, 6, 9, 12 and
// 24 months, the number of months asked, forward), the lines segments of the display
// modes, and the text of the period shown.
#pragma once

#include "core/CPPeriod.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/controls/CPStaticText.h"

class ZEBPeriodSegmentedControl : public CPSegmentedControl {
public:
    ZEBPeriodSegmentedControl(CPCommandHandler* target, CPBroadcaster* broadcaster, CPWindow* window,
                              CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                              SInt32 height, UInt32 autoresize);
    // 3, 6, 9, 12 and 24 months select their segment (2 to 6), any other count "..." (7).
    void SetPeriodMonths(SInt32 months);
};

class ZEBBilanLinesSegmentedControl : public CPSegmentedControl {
public:
    ZEBBilanLinesSegmentedControl(CPCommandHandler* target, CPBroadcaster* broadcaster, CPWindow* window,
                                  CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                                  SInt32 height, UInt32 autoresize);
};

class CPMainWindowPeriodStaticText : public CPStaticText {
public:
    // period: the report's, read at every update (it must outlive the text).
    CPMainWindowPeriodStaticText(const CPMonthPeriod& period, CPCommandHandler* target, CPBroadcaster* broadcaster,
                                 CPCommand command, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                 SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                 const PString* text);
    // "Période du <first day> au <last day>".
    void UpdateText();
    // Fitted to its text in the strip's 14-point font, made smaller step by step (to 9
    // points at the least, the size of the tables) while wider than room.
    void FitWithin(SInt32 room);
    static PString PeriodText(const CPMonthPeriod& period);

private:
    const CPMonthPeriod& mPeriod;
};
