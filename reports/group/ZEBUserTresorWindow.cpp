#include "reports/group/ZEBUserTresorWindow.h"

#include "core/CPDate.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "reports/group/ZEBUserTresorHeaderView.h"
#include "reports/group/ZEBUserTresorRuleView.h"
#include "reports/group/ZEBUserTresorView.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/controls/CPStaticText.h"
#include "ui/CPWindow.h"
#include "ui/views/CPViewToolbarView.h"

namespace {

constexpr SInt16 kControlTop = 6;
constexpr SInt16 kControlHeight = 22;

PString Text(const char* utf8) { return PString::FromUTF8(utf8); }

} // namespace

ZEBUserTresorWindow::ZEBUserTresorWindow(ZEBUserPreferences* group, bool main) : ZEBUserTresor(group, main) {}

ZEBUserTresorWindow::~ZEBUserTresorWindow() { DeletePanes(); }

void ZEBUserTresorWindow::WindowKilled()
{
    DeletePanes();
    ZEBUserTresor::WindowKilled();
}

void ZEBUserTresorWindow::DeletePanes()
{
    mCurveView.reset();
    mRuleView.reset();
    mScrollView.reset();
    mHeaderView.reset();
    mHorizontal = mVertical = mPeriodControl = nullptr;
    mPeriodText = nullptr;
    mCurrency = nullptr;
    mToolbar.reset();   // with its controls
}

void ZEBUserTresorWindow::MakePanes()
{
    CPWindow* window = GetWindow();
    if (!window || mCurveView)
        return;
    const Rect area = window->GetContainerRect();
    const SInt32 width = CPRectWidth(area) > 0 ? CPRectWidth(area) : kZEBModuleWindowMinWidth;
    const SInt32 height = CPRectHeight(area) > 0 ? CPRectHeight(area) : kZEBModuleWindowMinHeight;
    CPCommandHandler* target = static_cast<CPWindowOwner*>(this);

    mToolbar = std::make_unique<CPViewToolbarView>(window, window, 1, 0, 0, width, kZEBTresorToolbarHeight,
                                                   kCPFlexibleWidth | kCPFlexibleBottomMargin, false);
    mHorizontal = new CPSegmentedControl(target, nullptr, window, mToolbar.get(), 1, 0, kControlTop, 60,
                                         kControlHeight, 0, 0, 0);
    AddZoomSegments(*mHorizontal, false);
    mToolbar->AddSegmentedControl(mHorizontal, kCPToolbarLeft);
    mVertical = new CPSegmentedControl(target, nullptr, window, mToolbar.get(), 2, 0, kControlTop, 60,
                                       kControlHeight, 0, 0, 0);
    AddZoomSegments(*mVertical, true);
    mToolbar->AddSegmentedControl(mVertical, kCPToolbarLeft);
    mPeriodControl = new CPSegmentedControl(target, nullptr, window, mToolbar.get(), 3, 0, kControlTop, 240,
                                            kControlHeight, 0, 1, 0);
    AddPeriodSegments(*mPeriodControl);
    mToolbar->AddSegmentedControl(mPeriodControl, kCPToolbarLeft);
    const PString empty;
    mPeriodText = new CPStaticText(target, nullptr, 0, window, mToolbar.get(), 4, 0, kControlTop + 2, 300,
                                   kControlHeight, 0, &empty);
    mToolbar->AddStaticText(mPeriodText, kCPToolbarLeft);
    mCurrency = new CPPopUpButton(target, nullptr, kTresorCmdCurrency, window, mToolbar.get(), 5, 0, kControlTop, 140,
                                  kControlHeight, 0);
    mToolbar->AddPopUpButton(mCurrency, kCPToolbarRight);

    const SInt32 top = kZEBTresorToolbarHeight;
    mHeaderView = std::make_unique<ZEBUserTresorHeaderView>(GetGroup(), this, window, window, 2, 0, top, width,
                                                            kZEBTresorHeaderHeight,
                                                            kCPFlexibleWidth | kCPFlexibleBottomMargin);
    const SInt32 scrollTop = top + kZEBTresorHeaderHeight;
    mScrollView = std::make_unique<ZEBUserTresorScrollView>(GetGroup(), this, window, window, 3, 0, scrollTop, width,
                                                            height - scrollTop, kCPFlexibleWidth | kCPFlexibleHeight);
    // The curve view first: the scroller's main view, right of the rule.
    mCurveView = std::make_unique<ZEBUserTresorView>(GetGroup(), this, window, mScrollView.get(), 1,
                                                     kZEBTresorRuleWidth, 0, -1, -1, 0);
    mRuleView = std::make_unique<ZEBUserTresorRuleView>(GetGroup(), this, window, mScrollView.get(), 2, 0, 0,
                                                        kZEBTresorRuleWidth, -1, 0);
    mScrollView->SetScrolledView(mCurveView.get());
    FillCurrencies();
    PeriodChanged();
}

void ZEBUserTresorWindow::FillCurrencies()
{
    ZEBUserPreferences* group = GetGroup();
    if (!group || !mCurrency)
        return;
    ZEBUserCurrencies currencies = group->GetCurrencies();
    mCurrency->RemoveNonFixedItems();
    const SInt16 count = currencies.GetDevises().Count();
    for (SInt16 n = 1; n <= count; ++n) {
        Str255 name = {};
        currencies.GetCurrencyNameAt(n, name);
        mCurrency->AppendItem(name, true, false, false);
    }
    UpdateCurrencyPopup(GetCurrency());
}

void ZEBUserTresorWindow::AddPeriodSegments(CPSegmentedControl& control)
{
    control.AddImageSegment(Text("vtb_nav_previous.png"), kTresorCmdPeriodBack, true);
    static const char* const kCounts[] = {"3", "6", "9", "12", "24"};
    for (int i = 0; i < 5; ++i)
        control.AddLabelSegment(Text(kCounts[i]), CPCommand(kTresorCmdMonths3 + i), true);
    control.AddLabelSegment(Text("..."), kTresorCmdMonthCount, true);
    control.AddImageSegment(Text("vtb_nav_next.png"), kTresorCmdPeriodForward, true);
}

void ZEBUserTresorWindow::AddZoomSegments(CPSegmentedControl& control, bool vertical)
{
    if (vertical) {
        control.AddImageSegment(Text("vtb_zoom_vert_down.png"), kTresorCmdLower, true);
        control.AddImageSegment(Text("vtb_zoom_vert_up.png"), kTresorCmdRaise, true);
    } else {
        control.AddImageSegment(Text("vtb_zoom_hor_down.png"), kTresorCmdNarrow, true);
        control.AddImageSegment(Text("vtb_zoom_hor_up.png"), kTresorCmdWiden, true);
    }
}

SInt16 ZEBUserTresorWindow::PeriodSegmentOf(SInt32 months)
{
    static const SInt32 kCounts[] = {3, 6, 9, 12, 24};
    for (SInt16 i = 0; i < 5; ++i)
        if (months == kCounts[i])
            return SInt16(2 + i);
    return 7;   // "..."
}

CPControl* ZEBUserTresorWindow::GetControl(CPCommand command)
{
    return command == kTresorCmdCurrency ? mCurrency : nullptr;
}

void ZEBUserTresorWindow::SetCurrency(DeviseCode code) { ZEBUserTresor::SetCurrency(code); }

void ZEBUserTresorWindow::SelectPeriodSegment()
{
    if (!mPeriodControl)
        return;
    mPeriodControl->SelectSegment(PeriodSegmentOf(GetPeriod().GetMonthCount()));
}

void ZEBUserTresorWindow::PeriodChanged()
{
    if (mPeriodText) {
        PString text = Text("Période du ^1 au ^2");
        CPReplacePlaceholders(text, CPDateToShortString(GetPeriod().GetStart()),
                              CPDateToShortString(GetPeriod().GetEnd()));
        mPeriodText->SetTextAndFit(text, true);
        if (mToolbar)
            mToolbar->LayoutItems();
    }
    SelectPeriodSegment();
}
