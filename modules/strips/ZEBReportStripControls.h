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
    // period: the report's, read at every update (it must outlive the text or be
    // replaced before it goes).
    CPMainWindowPeriodStaticText(const CPMonthPeriod& period, CPCommandHandler* target, CPBroadcaster* broadcaster,
                                 CPCommand command, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                 SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                 const PString* text);
    // The period read from now on (none: the text is left as it is at updates).
    void SetPeriod(const CPMonthPeriod* period) { mPeriod = period; }
    const CPMonthPeriod* GetPeriod() const { return mPeriod; }
    // "Période du <first day> au <last day>", refitted to the frame.
    void UpdateText();
    // The frame kept, the largest font from the strip's 14 points down to 9 (the tables'
    // size) in which the whole text fits its width; 9 points, cut, where none does.
    void Refit();
    // Back at the frame it was made with (its first text fitted), not refitted.
    void RestoreMadeFrame();
    // A new width (the strip's layout, the window resized) refits the text.
    void FrameChanged(SInt16 width, SInt16 height) override;
    static PString PeriodText(const CPMonthPeriod& period);
    static constexpr SInt16 kLargestSize = 14;
    static constexpr SInt16 kSmallestSize = 9;

private:
    const CPMonthPeriod* mPeriod;
    Rect mMadeFrame{};
    SInt32 mFittedWidth = -1;
    bool mFitting = false;   // the measures' own frame changes
};
