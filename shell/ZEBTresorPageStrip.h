// ZEBTresorPageStrip: the strip controls the cash-flow pages share, the account's and
// the group's: the period control on the number of months, the horizontal and vertical
// zooms and the period text on the left, in the order the page adds them, and the
// currency pop-up over the group's currencies on the right. The strip view owns them;
// each page adds its own items between them.
#pragma once

#include "core/CPPeriod.h"
#include "core/CPTypes.h"

class CPCommandHandler;
class CPMainWindowPeriodStaticText;
class CPSegmentedControl;
class CPViewToolbarView;
class CPWindow;
class ZEBDevisesPopUpButton;
class ZEBUserPreferences;

class ZEBTresorPageStrip {
public:
    // Each once; the controls send to target.
    void AddPeriodControl(CPViewToolbarView& strip, CPWindow* window, CPCommandHandler* target, SInt32 id);
    void AddZoom(CPViewToolbarView& strip, CPWindow* window, CPCommandHandler* target, SInt32 id, bool vertical);
    // The text of the period given (kept by reference).
    void AddPeriodText(CPViewToolbarView& strip, CPWindow* window, const CPMonthPeriod& period, SInt32 id);
    void AddCurrency(CPViewToolbarView& strip, CPWindow* window, CPCommandHandler* target, ZEBUserPreferences* group,
                     SInt32 id);
    // The period text again, the control on the number of months, the strip's items laid
    // out again; nothing without the text.
    void ShowPeriod(CPViewToolbarView* strip, SInt32 months);

    CPSegmentedControl* GetPeriodControl() const { return mPeriodControl; }
    CPSegmentedControl* GetHorizontalZoom() const { return mHorizontal; }
    CPSegmentedControl* GetVerticalZoom() const { return mVertical; }
    CPMainWindowPeriodStaticText* GetPeriodText() const { return mPeriodText; }
    ZEBDevisesPopUpButton* GetCurrency() const { return mCurrency; }

private:
    CPSegmentedControl* mPeriodControl = nullptr;
    CPSegmentedControl* mHorizontal = nullptr;
    CPSegmentedControl* mVertical = nullptr;
    CPMainWindowPeriodStaticText* mPeriodText = nullptr;
    ZEBDevisesPopUpButton* mCurrency = nullptr;
};
