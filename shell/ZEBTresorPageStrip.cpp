#include "shell/ZEBTresorPageStrip.h"

#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/strips/ZEBReportStripControls.h"
#include "reports/group/ZEBUserTresorWindow.h"
#include "shell/ZEBPageStrip.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"

namespace {
constexpr UInt32 kKeepPlace = kCPFlexibleRightMargin | kCPFlexibleBottomMargin;
} // namespace

void ZEBTresorPageStrip::AddPeriodControl(CPViewToolbarView& strip, CPWindow* window, CPCommandHandler* target,
                                          SInt32 id)
{
    mPeriodControl = new CPSegmentedControl(target, nullptr, window, &strip, id, 0, 5, 250, 26, kKeepPlace, 1, 0);
    ZEBUserTresorWindow::AddPeriodSegments(*mPeriodControl);
    strip.AddSegmentedControl(mPeriodControl, kCPToolbarLeft);
}

void ZEBTresorPageStrip::AddZoom(CPViewToolbarView& strip, CPWindow* window, CPCommandHandler* target, SInt32 id,
                                 bool vertical)
{
    auto* zoom = new CPSegmentedControl(target, nullptr, window, &strip, id, 0, 5, 80, 26, kKeepPlace, 0, 0);
    (vertical ? mVertical : mHorizontal) = zoom;
    ZEBUserTresorWindow::AddZoomSegments(*zoom, vertical);
    strip.AddSegmentedControl(zoom, kCPToolbarLeft);
}

void ZEBTresorPageStrip::AddPeriodText(CPViewToolbarView& strip, CPWindow* window, const CPMonthPeriod& period,
                                       SInt32 id)
{
    mPeriodText = ZEBPageStrip::AddPeriodText(strip, window, period, id);
}

void ZEBTresorPageStrip::AddCurrency(CPViewToolbarView& strip, CPWindow* window, CPCommandHandler* target,
                                     ZEBUserPreferences* group, SInt32 id)
{
    mCurrency = new ZEBDevisesPopUpButton(group, target, nullptr, kTresorCmdCurrency, window, &strip, id, 0, 3, 80, 26,
                                          kKeepPlace);
    strip.AddPopUpButton(mCurrency, kCPToolbarRight);
}

void ZEBTresorPageStrip::ShowPeriod(CPViewToolbarView* strip, SInt32 months)
{
    if (!mPeriodText)
        return;
    mPeriodText->UpdateText();
    if (mPeriodControl)
        mPeriodControl->SelectSegment(ZEBUserTresorWindow::PeriodSegmentOf(months));
    if (strip)
        strip->LayoutItems();
}
