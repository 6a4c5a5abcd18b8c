#include "shell/ZEBMainWindowCompteTresoDisplay.h"

#include "account/ZEBCompte.h"
#include "core/CPDate.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/statements/ZEBCompteReleveDateDetailFilter.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "reports/account/ZEBCompteTresorSimuListView.h"
#include "reports/account/ZEBCompteTresorView.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowDetailSubDisplay.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPStaticText.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"
#include "ui/views/CPWindowHeaderView.h"

namespace {
constexpr SInt32 kSplitId = 1, kUpperId = 1, kLowerId = 2;
constexpr SInt32 kToolbarId = 1, kHeaderId = 2, kScrollId = 3, kCurveId = 4, kRuleId = 5;
constexpr SInt32 kSimuListId = 6, kSimuCornerId = 4, kSimuBottomId = 1;
constexpr SInt32 kPeriodId = 1, kHorizontalId = 2, kVerticalId = 3, kActionsId = 4, kPeriodTextId = 5,
                 kCurrencyId = 6;
constexpr SInt32 kToolbarHeight = 34;
constexpr UInt32 kFill = 48, kWide = 16, kWideTop = 20, kTall = 32, kKeepPlace = 12;
constexpr SInt16 kHintStyle = 30;
constexpr SInt32 kHintOptions = 1024;
constexpr SInt16 kPlainEditMenu = 130;
constexpr SInt32 kDatesMessageKind = 1;

PString Text(const char* utf8) { return PString::FromUTF8(utf8); }
} // namespace

ZEBMainWindowCompteTresoDisplay::ZEBMainWindowCompteTresoDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowCompteDisplay(request.window, request.documentId, request.pageId, request.holder,
                                 *static_cast<ZEBCompte*>(request.document)),
      ZEBCompteTresor(*static_cast<ZEBCompte*>(request.document), true)
{
    mAccount.RemoveDependant(this);
    // At the default zooms the curves fill the visible area.
    SetFramesDefaultZoom(true);
    CPWindow* window = request.window.GetWindow();
    ZEBMainWindowSplitView* split = MakeSplitView(window, &request.holder, kSplitId, 0, 0, -1, -1, kFill);
    mUpper = std::make_unique<CPContainerView>(window, split, kUpperId, 0, 0, -1, -1, kWide);
    mToolbar = std::make_unique<CPViewToolbarView>(window, mUpper.get(), kToolbarId, 0, 0, -1, kToolbarHeight, kWide,
                                                   false);
    mHeaderView = std::make_unique<ZEBCompteTresorHeaderView>(mAccount, *this, window, mUpper.get(), kHeaderId, 0,
                                                              kToolbarHeight, -1, kZEBTresorHeaderHeight, kWideTop);
    mScroll = std::make_unique<ZEBCompteTresorScrollView>(mAccount, *this, window, mUpper.get(), kScrollId, 0,
                                                          kToolbarHeight + kZEBTresorHeaderHeight, -1, -1, kFill);
    mCurveView = std::make_unique<ZEBCompteTresorView>(mAccount, *this, window, mScroll.get(), kCurveId,
                                                       kZEBTresorRuleWidth, 0, -1, -1, kFill);
    mRuleView = std::make_unique<ZEBCompteTresorRuleView>(mAccount, *this, window, mScroll.get(), kRuleId, 0, 0,
                                                          kZEBTresorRuleWidth, -1, kTall);
    mScroll->SetScrolledView(mCurveView.get());
    MakeLowerPane(window, kLowerId);
    split->SetDividerPosition(1, SInt32(CPRectHeight(split->GetContainerRect())) / 3);
    FillToolbar();
    AttachWindow(window);
    SelectionChanged();
    mBuilt = true;
    ReportForecastFailures();
}

ZEBMainWindowCompteTresoDisplay::~ZEBMainWindowCompteTresoDisplay()
{
    // Its button's target goes with the page.
    if (GetMainWindow().GetMessageKind() == kForecastMessageKind)
        GetMainWindow().HideMessage();
    mBuilt = false;
    DeleteSimulationViews();
    ClearSubPage();   // the detail before the curve it was made from
    mRuleView.reset();
    mCurveView.reset();
    mScroll.reset();
    mHeaderView.reset();
    mToolbar.reset();
    mUpper.reset();
    // The main window is not the module's to close.
    SetWindow(nullptr);
}

// --- Strip --------------------------------------------------------------------------------

void ZEBMainWindowCompteTresoDisplay::FillToolbar()
{
    if (!mToolbar || mStrip.GetPeriodControl())
        return;
    CPWindow* window = GetMainWindow().GetWindow();
    CPCommandHandler* target = static_cast<ZEBMainWindowCompteDisplay*>(this);
    CPViewToolbarView& strip = *mToolbar;
    mStrip.AddPeriodControl(strip, window, target, kPeriodId);
    mStrip.AddZoom(strip, window, target, kHorizontalId, false);
    mStrip.AddZoom(strip, window, target, kVerticalId, true);
    mActions = new CPImagePullDownButton(Text("vtb_action_arrow.tiff"),
                                         Text("Actions applicables à la courbe de trésorerie"), target, nullptr,
                                         kCTresorCmdActions, window, &strip, kActionsId, 0, 2, 46, 28, kKeepPlace);
    FillActionsMenu(*mActions->GetMenu());
    strip.AddPullDownButton(mActions, kCPToolbarLeft);
    mStrip.AddPeriodText(strip, window, GetPeriod(), kPeriodTextId);
    mStrip.AddCurrency(strip, window, target, GetGroupPrefs(), kCurrencyId);
    mStrip.GetCurrency()->ShowCurrency(GetCurrency());
}

CPPopUpButton* ZEBMainWindowCompteTresoDisplay::GetCurrencyPopUp() { return mStrip.GetCurrency(); }

CPPopUpButton* ZEBMainWindowCompteTresoDisplay::GetActionsPopUp() { return mActions; }

void ZEBMainWindowCompteTresoDisplay::ShowCurrency(DeviseCode code)
{
    if (ZEBDevisesPopUpButton* currency = mStrip.GetCurrency())
        currency->ShowCurrency(code);
}

DeviseCode ZEBMainWindowCompteTresoDisplay::ChosenCurrency()
{
    ZEBDevisesPopUpButton* currency = mStrip.GetCurrency();
    return currency ? currency->GetChosenCurrency() : 0;
}

void ZEBMainWindowCompteTresoDisplay::UpdatePeriodText()
{
    mStrip.ShowPeriod(mToolbar.get(), GetPeriod().GetMonthCount());
}

// --- Module operations --------------------------------------------------------------------

void ZEBMainWindowCompteTresoDisplay::SelectionChanged()
{
    ZEBCompteTresor::SelectionChanged();
    UpdateLowerPane();
}

void ZEBMainWindowCompteTresoDisplay::PeriodChanged()
{
    ZEBCompteTresor::PeriodChanged();
    UpdatePeriodText();
}

void ZEBMainWindowCompteTresoDisplay::UpdateLayout()
{
    ZEBCompteTresor::UpdateLayout();
    if (mBuilt)
        ReportForecastFailures();
}

void ZEBMainWindowCompteTresoDisplay::ReportForecastFailures()
{
    ZEBMainWindow& window = GetMainWindow();
    const PString text = ForecastFailuresText();
    if (text.GetLength() == 0) {
        if (window.GetMessageKind() == kForecastMessageKind)
            window.HideMessage();
        mFailuresShown = PString();
        return;
    }
    if (text == mFailuresShown || (window.IsMessageShown() && window.GetMessageKind() != kForecastMessageKind))
        return;
    mFailuresShown = text;
    window.ShowMessage(kForecastMessageKind, text, PString::FromUTF8("Modifier\u2026"),
                       static_cast<ZEBMainWindowCompteDisplay*>(this), kCTresorCmdEditFailure);
}

void ZEBMainWindowCompteTresoDisplay::SetShowSimulations(bool on)
{
    ZEBCompteTresor::SetShowSimulations(on);
    UpdateLowerPane();
    if (on && !IsBottomPaneShown())
        OpenBottomPane(true);
}

void ZEBMainWindowCompteTresoDisplay::OpenDetail(std::unique_ptr<ZEBCompteTresorDetailFilter> filter)
{
    ShowDetail(std::move(filter));
}

bool ZEBMainWindowCompteTresoDisplay::AdjustReconciliationDates()
{
    const bool done = ZEBCompteTresor::AdjustReconciliationDates();
    if (GetMainWindow().GetMessageKind() == kDatesMessageKind)
        GetMainWindow().HideMessage();
    return done;
}

// --- Lower pane ---------------------------------------------------------------------------

void ZEBMainWindowCompteTresoDisplay::DeleteSimulationViews()
{
    if (mSimuBottom) {
        if (CPContainerView* strip = GetMainWindow().GetBottomView())
            strip->RemovePane(mSimuBottom.get());
        mSimuBottom.reset();
    }
    if (mSimuCorner) {
        if (CPContainerView* pane = GetLowerPane())
            pane->RemovePane(mSimuCorner.get());
        mSimuCorner.reset();
    }
    if (mSimuList) {
        if (CPContainerView* pane = GetLowerPane())
            pane->RemovePane(mSimuList.get());
        mSimuList.reset();
    }
}

void ZEBMainWindowCompteTresoDisplay::UpdateLowerPane()
{
    CPWindow* window = GetMainWindow().GetWindow();
    if (GetShowSimulations()) {
        RemoveExtraMenu();
        ClearSubPage();
        CPContainerView* pane = GetLowerPane();
        if (!mSimuList && pane) {
            mSimuList = std::make_unique<ZEBCompteTresorSimuListView>(mAccount, *this, window, pane, kSimuListId, 0,
                                                                      0, -1, -1, kFill, &GetSimulationsHeader());
            mSimuCorner = std::make_unique<ZEBCompteTresorSimuDisplayView>(mSimuList.get(), window, pane,
                                                                           kSimuCornerId, 0, 0, 16, 16, kKeepPlace);
            if (CPContainerView* strip = GetMainWindow().GetBottomView())
                mSimuBottom = std::make_unique<ZEBCompteTresorSimuBottomView>(mAccount, *this, window, strip,
                                                                              kSimuBottomId, 0, 0, -1, -1, kFill);
        }
        return;
    }
    DeleteSimulationViews();
    CPDate first = 0, last = 0;
    if (mBuilt && IsBottomPaneShown() && (GetSelection(first, last) || first != 0)) {
        ShowPeriodDetail(true);
        return;
    }
    if (!GetSubDisplay() || GetSubId() != 0)
        SwitchSubPage(0, false);
}

void ZEBMainWindowCompteTresoDisplay::ShowDetail(std::unique_ptr<ZEBCompteTresorDetailFilter> filter)
{
    if (!filter)
        return;
    mPendingFilter = std::move(filter);
    const bool hadMenu = GetExtraMenu() != 0;
    SwitchSubPage(1, false);
    mPendingFilter.reset();
    // "Détail" only for a detail made on the open pane.
    if (!IsBottomPaneShown() || (hadMenu && GetExtraMenu() == 0))
        RemoveExtraMenu();
}

std::unique_ptr<ZEBMainWindowDisplay> ZEBMainWindowCompteTresoDisplay::CreateSubDisplay(SInt32 subId,
                                                                                       CPContainerView& holder)
{
    if (subId == 1 && mPendingFilter)
        return std::make_unique<ZEBMainWindowDetailSubDisplay>(GetMainWindow(), GetDocumentId(), 0, holder,
                                                               std::move(mPendingFilter), false);
    const PString hint =
        Text("Cliquez sur la courbe ou sélectionnez une\rplage de dates pour avoir le détail des opérations.");
    return std::make_unique<ZEBMainWindowMessageSubDisplay>(GetMainWindow(), GetDocumentId(), 0, holder, hint,
                                                            kHintStyle, kHintOptions);
}

// --- Menus --------------------------------------------------------------------------------

void ZEBMainWindowCompteTresoDisplay::InstallMenus()
{
    ZEBMainWindowCompteDisplay::InstallMenus();
    if (CPMenuBar* bar = CPMenuBar::Get())
        bar->FillMenuAt(2, kZEBAccountTresorEditMenuID);
    if (mTresorMenu == 0)
        mTresorMenu = InsertPageMenu(kZEBAccountTresorMenuID);
}

void ZEBMainWindowCompteTresoDisplay::RemoveMenus()
{
    RemovePageMenu(mTresorMenu);
    if (CPMenuBar* bar = CPMenuBar::Get())
        bar->FillMenuAt(2, kPlainEditMenu);
    ZEBMainWindowCompteDisplay::RemoveMenus();
}

// --- States -------------------------------------------------------------------------------

void ZEBMainWindowCompteTresoDisplay::PlaceSplit()
{
    PlaceSplitFromRecord(mAccount.GetModuleDisplayPrefs(), kZEBCompteTresorModuleID);
    if (GetShowSimulations()) {
        UpdateLowerPane();
        OpenBottomPane(false);
    }
}

void ZEBMainWindowCompteTresoDisplay::InitState()
{
    PlaceSplit();
    UpdatePeriodText();
}

void ZEBMainWindowCompteTresoDisplay::RestoreState(ZEBDisplayState& state)
{
    PlaceSplit();
    if (mScroll)
        mScroll->ScrollTo(state.page.scrollPoint.h, state.page.scrollPoint.v, true);
    SetSelection(state.page.dateStart, state.page.dateEnd);
    UpdatePeriodText();
}

std::unique_ptr<ZEBDisplayState> ZEBMainWindowCompteTresoDisplay::SaveDisplayState()
{
    WriteSplitRecord(mAccount.GetModuleDisplayPrefs(), kZEBCompteTresorModuleID);
    auto state = std::make_unique<ZEBDisplayState>();
    if (mScroll) {
        SInt16 h = 0, v = 0;
        mScroll->GetScrollOffset(h, v);
        state->page.scrollPoint = Point{v, h};
    }
    CPDate first = 0, last = 0;
    GetSelection(first, last);
    state->page.dateStart = first;
    state->page.dateEnd = last;
    return state;
}

// --- Commands -----------------------------------------------------------------------------

bool ZEBMainWindowCompteTresoDisplay::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command != kCPCloseCommand && ZEBCompteTresor::GetCommandState(command, enabled, marked))
        return true;
    return ZEBMainWindowCompteDisplay::GetCommandState(command, enabled, marked);
}

bool ZEBMainWindowCompteTresoDisplay::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    if (command != kCPCloseCommand && ZEBCompteTresor::GetCommandState(command, enabled, marked))
        return enabled ? ZEBCompteTresor::RunCommand(command) : true;
    return ZEBMainWindowCompteDisplay::RunCommand(command);
}

void ZEBMainWindowCompteTresoDisplay::Register()
{
    ZEBPageFactory::Register(kZEBAccountKind, kZEBAccountTresorPage, [](const ZEBPageRequest& request) {
        return std::unique_ptr<ZEBMainWindowDisplay>(std::make_unique<ZEBMainWindowCompteTresoDisplay>(request));
    });
}

void ZEBMainWindowCompteTresoDisplay::Unregister() { ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountTresorPage); }

void ZEBRegisterCompteTresoPage() { ZEBMainWindowCompteTresoDisplay::Register(); }
