// ZEBPageStrip: the strip items of the portfolio and budget pages: image buttons on the
// left (ids from 1), then the period control on the module's months and the period
// text; on the right the currency pop-up over the group's currencies (9200) and
// "Ajuster les colonnes et les lignes" (909, to the table view). The strip owns them.
// Over a frame, the items are those of a strip of the same buttons the window kept when
// its page went, bound to the new page, and kept again when this page goes.
#pragma once

#include <string>
#include <vector>

#include "core/CPPeriod.h"
#include "core/CPCommandMenuBar.h"
#include "core/CPTypes.h"

class CPBroadcaster;
class CPCommandHandler;
class CPImageButton;
class CPMainWindowPeriodStaticText;
class CPViewToolbarView;
class CPWindow;
class ZEBDevisesPopUpButton;
class ZEBMainWindowReportFrame;
class ZEBPeriodSegmentedControl;
class ZEBReportStripStore;
class ZEBUserPreferences;

class ZEBPageStrip {
public:
    struct Button {
        const char* image;
        const char* toolTip;   // UTF-8
        CPCommand command;
        CPBroadcaster* follows;   // whose changes refresh its state; none
    };

    // Once; the buttons send to target, the fit button to table.
    void Fill(CPViewToolbarView& strip, CPWindow* window, CPCommandHandler* target, CPCommandHandler* table,
              const std::vector<Button>& buttons, const CPMonthPeriod& period, SInt32 months,
              ZEBUserPreferences* currencies);
    // Once, on the frame's strip: a strip of the same buttons the store kept is taken
    // (the frame's strip then), bound to target, table and period and showing the
    // values a fresh one would; none kept, the frame's strip is filled.
    void Fill(ZEBMainWindowReportFrame& frame, ZEBReportStripStore& store, CPWindow* window,
              CPCommandHandler* target, CPCommandHandler* table, const std::vector<Button>& buttons,
              const CPMonthPeriod& period, SInt32 months, ZEBUserPreferences* currencies);
    // The frame's strip kept by the store as filled (a strip with other items goes with
    // the frame); the items are none from then on.
    void Keep(ZEBMainWindowReportFrame& frame, ZEBReportStripStore& store);
    // The text of the period (over the room between the period control and the
    // right-hand items) and the control on the number of months.
    void ShowPeriod(SInt32 months);
    // The period text of a page's strip, given the room left between its left- and
    // right-hand items and refitted to it (the layout after each UpdateText).
    static CPMainWindowPeriodStaticText* AddPeriodText(CPViewToolbarView& strip, CPWindow* window,
                                                       const CPMonthPeriod& period, SInt32 id);

    const std::vector<CPImageButton*>& GetButtons() const { return mButtons; }
    ZEBPeriodSegmentedControl* GetPeriodControl() const { return mPeriod; }
    CPMainWindowPeriodStaticText* GetPeriodText() const { return mPeriodText; }
    ZEBDevisesPopUpButton* GetCurrencyPopUp() const { return mCurrency; }
    CPImageButton* GetFitButton() const { return mFit; }

private:
    // What the buttons are, as the store tells strips apart.
    static std::string ButtonsKey(const std::vector<Button>& buttons);
    bool TakeKept(ZEBMainWindowReportFrame& frame, ZEBReportStripStore& store, CPCommandHandler* target,
                  CPCommandHandler* table, const std::vector<Button>& buttons, const CPMonthPeriod& period,
                  SInt32 months, ZEBUserPreferences* currencies);

    CPViewToolbarView* mStrip = nullptr;
    std::string mButtonsKey;
    std::vector<CPImageButton*> mButtons;
    ZEBPeriodSegmentedControl* mPeriod = nullptr;
    CPMainWindowPeriodStaticText* mPeriodText = nullptr;
    ZEBDevisesPopUpButton* mCurrency = nullptr;
    CPImageButton* mFit = nullptr;
};
