#include "shell/ZEBMainWindowUserTresoDisplay.h"

#include <algorithm>

#include "core/CPDate.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "reports/details/ZEBUserDetail.h"
#include "reports/group/ZEBUserTresorHeaderView.h"
#include "reports/group/ZEBUserTresorRuleView.h"
#include "reports/group/ZEBUserTresorView.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowDetailSubDisplay.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPStaticText.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"

namespace {
constexpr SInt32 kSplitId = 1, kUpperId = 1, kLowerId = 2;
constexpr SInt32 kToolbarId = 1, kHeaderId = 2, kScrollId = 3, kCurveId = 4, kRuleId = 5;
constexpr SInt32 kHorizontalId = 1, kVerticalId = 2, kPeriodId = 3, kPeriodTextId = 4, kCurrencyId = 5;
constexpr SInt32 kToolbarHeight = 34;
constexpr SInt16 kHintStyle = 30;
constexpr SInt32 kHintOptions = 1024;

PString Text(const char* utf8) { return PString::FromUTF8(utf8); }
} // namespace

// --- The page's module -----------------------------------------------------------------------

ZEBMainWindowUserTreso::ZEBMainWindowUserTreso(ZEBUserPreferences* group, ZEBMainWindowUserTresoDisplay& page)
    : ZEBUserTresor(group, true), mPage(page)
{
}

void ZEBMainWindowUserTreso::PeriodChanged()
{
    ZEBUserTresor::PeriodChanged();
    mPage.UpdatePeriodText();
}

void ZEBMainWindowUserTreso::SelectionChanged()
{
    ZEBUserTresor::SelectionChanged();
    mPage.UpdateLowerPane(true);
}

CPControl* ZEBMainWindowUserTreso::GetControl(CPCommand command)
{
    return command == kTresorCmdCurrency ? mPage.GetCurrencyPopUp() : nullptr;
}

void ZEBMainWindowUserTreso::ShowDetail(std::unique_ptr<ZEBUserDetailFilter> filter)
{
    mPage.ShowDetail(std::move(filter));
}

// --- The page --------------------------------------------------------------------------------

ZEBMainWindowUserTresoDisplay::ZEBMainWindowUserTresoDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowGroupeDisplay(request.window, request.documentId, request.pageId, request.holder,
                                 static_cast<ZEBUserPreferences*>(request.document)),
      mGroup(static_cast<ZEBUserPreferences*>(request.document)),
      mModule(new ZEBMainWindowUserTreso(mGroup, *this))
{
    // The group deletes the module with itself; the page knows it by the broadcaster.
    mModule->AttachListener(this);
    // At the default zooms the curves fill the visible area.
    mModule->SetFramesDefaultZoom(true);
    CPWindow* window = request.window.GetWindow();
    ZEBMainWindowSplitView* split =
        MakeSplitView(window, &request.holder, kSplitId, 0, 0, -1, -1, kCPFlexibleWidth | kCPFlexibleHeight);
    mUpper = std::make_unique<CPContainerView>(window, split, kUpperId, 0, 0, -1, -1, kCPFlexibleWidth);
    mToolbar = std::make_unique<CPViewToolbarView>(window, mUpper.get(), kToolbarId, 0, 0, -1, kToolbarHeight,
                                                   kCPFlexibleWidth, false);
    mHeader = std::make_unique<ZEBUserTresorHeaderView>(mGroup, mModule, window, mUpper.get(), kHeaderId, 0,
                                                        kToolbarHeight, -1, kZEBTresorHeaderHeight,
                                                        kCPFlexibleWidth | kCPFlexibleBottomMargin);
    mScroll = std::make_unique<ZEBUserTresorScrollView>(mGroup, mModule, window, mUpper.get(), kScrollId, 0,
                                                        kToolbarHeight + kZEBTresorHeaderHeight, -1, -1,
                                                        kCPFlexibleWidth | kCPFlexibleHeight);
    // The curve first: the scroller's main view, right of the rule.
    mCurve = std::make_unique<ZEBUserTresorView>(mGroup, mModule, window, mScroll.get(), kCurveId,
                                                 kZEBTresorRuleWidth, 0, -1, -1, 0);
    mRule = std::make_unique<ZEBUserTresorRuleView>(mGroup, mModule, window, mScroll.get(), kRuleId, 0, 0,
                                                    kZEBTresorRuleWidth, -1, 0);
    mScroll->SetScrolledView(mCurve.get());
    MakeLowerPane(window, kLowerId);
    const Rect content = split->GetContainerRect();
    split->SetDividerPosition(1, SInt32(CPRectHeight(content)) / 2);
    FillToolbar();
    SwitchSubPage(0, false);
    // The window, the layout, the cursor on today; no detail for this first selection.
    mModule->OpenDisplay(window);
    mBuilt = true;
}

ZEBMainWindowUserTresoDisplay::~ZEBMainWindowUserTresoDisplay()
{
    ZEBUserTresor* module = GetTresor();
    ClearSubPage();   // the detail before the curve it was made from
    mRule.reset();
    mCurve.reset();
    mScroll.reset();
    mHeader.reset();
    mToolbar.reset();
    mUpper.reset();
    if (module) {
        // The window is the main window's: the module leaves it without closing it.
        module->SetWindow(nullptr);
        delete module;
    }
}

ZEBUserTresor* ZEBMainWindowUserTresoDisplay::GetTresor()
{
    return IsListeningTo(static_cast<CPBroadcaster*>(mModule)) ? mModule : nullptr;
}

ZEBUserDetail* ZEBMainWindowUserTresoDisplay::GetDetail()
{
    auto* detail = dynamic_cast<ZEBMainWindowDetailSubDisplay*>(GetSubDisplay());
    return detail ? detail->GetGroupDetail() : nullptr;
}

void ZEBMainWindowUserTresoDisplay::FillToolbar()
{
    if (!mToolbar || mStrip.GetHorizontalZoom())
        return;
    CPWindow* window = GetMainWindow().GetWindow();
    CPCommandHandler* target = this;
    CPViewToolbarView& strip = *mToolbar;
    mStrip.AddZoom(strip, window, target, kHorizontalId, false);
    mStrip.AddZoom(strip, window, target, kVerticalId, true);
    mStrip.AddPeriodControl(strip, window, target, kPeriodId);
    mStrip.AddPeriodText(strip, window, mShownPeriod, kPeriodTextId);
    mStrip.AddCurrency(strip, window, target, mGroup, kCurrencyId);
    if (ZEBUserTresor* module = GetTresor())
        mStrip.GetCurrency()->ShowCurrency(module->GetCurrency());
    UpdatePeriodText();
}

void ZEBMainWindowUserTresoDisplay::UpdatePeriodText()
{
    ZEBUserTresor* module = GetTresor();
    if (!module || !mStrip.GetPeriodText())
        return;
    mShownPeriod = module->GetPeriod();
    mStrip.ShowPeriod(mToolbar.get(), module->GetPeriod().GetMonthCount());
}

void ZEBMainWindowUserTresoDisplay::UpdateLowerPane(bool selectionChanged)
{
    // Only a selection the user makes on the open pane asks for the detail: the first
    // selection of the page and a pane opening or closing show the hint.
    ZEBUserTresor* module = GetTresor();
    if (mBuilt && selectionChanged && module && IsBottomPaneShown()) {
        CPDate first = 0, last = 0;
        if (module->GetSelectionDates(first, last) || first != 0) {
            module->OpenDetail(false);
            return;
        }
    }
    if (!GetSubDisplay() || GetSubId() != 0)
        SwitchSubPage(0, false);
}

void ZEBMainWindowUserTresoDisplay::ShowDetail(std::unique_ptr<ZEBUserDetailFilter> filter)
{
    if (!GetTresor() || !filter)
        return;
    mPendingFilter = std::move(filter);
    SwitchSubPage(1, false);
    mPendingFilter.reset();
    // The "Détail" menu only for a detail made on the open pane.
    if (!IsBottomPaneShown())
        RemoveExtraMenu();
}

std::unique_ptr<ZEBMainWindowDisplay> ZEBMainWindowUserTresoDisplay::CreateSubDisplay(SInt32 subId,
                                                                                     CPContainerView& holder)
{
    if (subId == 1 && mPendingFilter) {
        auto display = std::make_unique<ZEBMainWindowDetailSubDisplay>(GetMainWindow(), GetDocumentId(), 0, holder,
                                                                       std::move(mPendingFilter));
        if (ZEBUserDetail* detail = display->GetGroupDetail())
            if (ZEBUserTresor* module = GetTresor())
                detail->SetDisplayCurrency(module->GetCurrency());
        return display;
    }
    const PString hint =
        Text("Cliquez sur la courbe ou sélectionnez une\rplage de dates pour avoir le détail des opérations.");
    return std::make_unique<ZEBMainWindowMessageSubDisplay>(GetMainWindow(), GetDocumentId(), 0, holder, hint,
                                                            kHintStyle, kHintOptions);
}

void ZEBMainWindowUserTresoDisplay::GetTitle(PString& title)
{
    title = PString();
    if (mGroup) {
        Str255 name;
        mGroup->GetFileName(name);
        title = ZEBDisplayName(name);
    }
}

void ZEBMainWindowUserTresoDisplay::InstallMenus()
{
    ZEBMainWindowGroupeDisplay::InstallMenus();
    if (mTresorMenu == 0)
        mTresorMenu = InsertPageMenu(kZEBGroupTresorMenuID);
}

void ZEBMainWindowUserTresoDisplay::RemoveMenus()
{
    RemovePageMenu(mTresorMenu);
    ZEBMainWindowGroupeDisplay::RemoveMenus();
}

void ZEBMainWindowUserTresoDisplay::PlaceSplit()
{
    PlaceSplitFromRecord(mGroup ? mGroup->GetModuleDisplayPrefs() : nullptr, kZEBTresorModuleID);
}

void ZEBMainWindowUserTresoDisplay::InitState()
{
    PlaceSplit();
    if (ZEBUserTresor* module = GetTresor())
        module->PeriodChanged();
}

void ZEBMainWindowUserTresoDisplay::RestoreState(ZEBDisplayState& state)
{
    PlaceSplit();
    ZEBUserTresor* module = GetTresor();
    if (!module)
        return;
    if (mScroll)
        mScroll->ScrollTo(state.page.scrollPoint.h, state.page.scrollPoint.v, true);
    mBuilt = false;   // the selection comes back without a detail window
    module->SetSelectionDates(state.page.dateStart, state.page.dateEnd);
    mBuilt = true;
    module->PeriodChanged();
}

std::unique_ptr<ZEBDisplayState> ZEBMainWindowUserTresoDisplay::SaveDisplayState()
{
    WriteSplitRecord(mGroup ? mGroup->GetModuleDisplayPrefs() : nullptr, kZEBTresorModuleID);
    auto state = std::make_unique<ZEBDisplayState>();
    if (mScroll) {
        SInt16 h = 0, v = 0;
        mScroll->GetScrollOffset(h, v);
        state->page.scrollPoint = Point{v, h};
    }
    if (ZEBUserTresor* module = GetTresor()) {
        CPDate first = 0, last = 0;
        module->GetSelectionDates(first, last);
        state->page.dateStart = first;
        state->page.dateEnd = last;
    }
    return state;
}

bool ZEBMainWindowUserTresoDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (ZEBUserTresor* module = GetTresor())
        if (module->GetCommandState(command, enabled, marked))
            return true;
    return ZEBMainWindowGroupeDisplay::GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowUserTresoDisplay::RunCommand(CPCommand command)
{
    if (ZEBUserTresor* module = GetTresor()) {
        bool enabled = false, marked = false;
        if (module->GetCommandState(command, enabled, marked))
            return enabled ? module->RunCommand(command) : true;
    }
    return ZEBMainWindowGroupeDisplay::RunCommand(command);
}

bool ZEBMainWindowUserTresoDisplay::HandleKey(UInt16 character, UInt32 modifiers)
{
    ZEBUserTresor* module = GetTresor();
    return module && module->HandleKey(character, modifiers);
}

void ZEBMainWindowUserTresoDisplay::Register()
{
    ZEBPageFactory::Register(kZEBGroupKind, kZEBGroupTresorPage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowUserTresoDisplay>(request));
    });
}
