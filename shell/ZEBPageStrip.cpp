#include "shell/ZEBPageStrip.h"

#include <algorithm>

#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/strips/ZEBReportStripControls.h"
#include "ui/controls/CPButton.h"
#include "ui/views/CPViewToolbarView.h"

namespace {
constexpr UInt32 kKeepPlace = kCPFlexibleRightMargin | kCPFlexibleBottomMargin;   // 12
}  // namespace

void ZEBPageStrip::Fill(CPViewToolbarView& strip, CPWindow* window, CPCommandHandler* target,
                        CPCommandHandler* table, const std::vector<Button>& buttons, const CPMonthPeriod& period,
                        SInt32 months, ZEBUserPreferences* currencies)
{
    if (mStrip)
        return;
    mStrip = &strip;
    SInt32 id = 1;
    for (const Button& button : buttons) {
        auto* control = new CPImageButton(PString(button.image).Data(), PString::FromUTF8(button.toolTip).Data(),
                                          target, button.follows, button.command, window, &strip, id++, 0, 3, 50, 26,
                                          kKeepPlace);
        strip.AddButton(control, kCPToolbarLeft);
        mButtons.push_back(control);
    }
    mPeriod = new ZEBPeriodSegmentedControl(target, nullptr, window, &strip, id++, 0, 5, 250, 26, kKeepPlace);
    // The segments share the control's width rather than each taking its label's.
    Rect frame{};
    mPeriod->GetFrame(frame);
    mPeriod->SetFrame(CPMakeRect(frame.top, frame.left, frame.bottom, SInt16(frame.left + 250)), false);
    strip.AddSegmentedControl(mPeriod, kCPToolbarLeft);
    mPeriod->SetPeriodMonths(months);
    mPeriodText = AddPeriodText(strip, window, period, id++);
    mCurrency = new ZEBDevisesPopUpButton(currencies, target, nullptr, 9200, window, &strip, id++, 0, 3, 80, 26,
                                          kKeepPlace);
    strip.AddPopUpButton(mCurrency, kCPToolbarRight);
    mFit = new CPImageButton(PString("vtb_table_default_presentation.tiff").Data(),
                             PString("Ajuster les colonnes et les lignes").Data(), table, nullptr, 909, window, &strip,
                             id++, 0, 3, 50, 26, kKeepPlace);
    strip.AddButton(mFit, kCPToolbarRight);
}

CPMainWindowPeriodStaticText* ZEBPageStrip::AddPeriodText(CPViewToolbarView& strip, CPWindow* window,
                                                          const CPMonthPeriod& period, SInt32 id)
{
    const PString empty;
    auto* text = new CPMainWindowPeriodStaticText(period, nullptr, nullptr, 0, window, &strip, id, 0, 7, 1024, 26,
                                                  kKeepPlace, &empty);
    strip.AddStaticText(text, kCPToolbarFlexible);
    return text;
}

void ZEBPageStrip::ShowPeriod(SInt32 months)
{
    if (mPeriod)
        mPeriod->SetPeriodMonths(months);
    if (mPeriodText)
        mPeriodText->UpdateText();
    if (!mStrip)
        return;
    // The text takes the room between the period control and the right-hand items (so
    // these never give way to it), refitted to it at every new width.
    mStrip->LayoutItems();
}
