#include "reports/group/ZEBUserTresor.h"

#include <algorithm>
#include <cmath>

#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPServices.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTotaux.h"
#include "modules/base/ZEBPrintStrips.h"
#include "records/ZEBTotaux.h"
#include "reports/ZEBReportPeriod.h"
#include "reports/details/ZEBUserDetail.h"
#include "reports/group/ZEBReportGroupName.h"
#include "reports/group/ZEBUserTresorDetailFilter.h"
#include "reports/group/ZEBUserTresorHeaderView.h"
#include "reports/group/ZEBUserTresorRuleView.h"
#include "reports/group/ZEBUserTresorView.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/CPWindow.h"
#include "ui/views/CPCalendarView.h"
#include "ui/printing/CPPrintPage.h"

namespace {

constexpr SInt16 kTitlesList = 360;
constexpr SInt16 kTresorTitle = 66;     // "^1 (Trésorerie globale)"
constexpr SInt16 kHeaderStrip = 21;
constexpr SInt16 kFooterStrip = 20;

double ScaleOf(SInt16 vertZoom) { return vertZoom * 0.25 / 1000; }

// The body of a printed page: between the header and footer strips.
Rect Body(const Rect& page)
{
    Rect body = page;
    body.top = SInt16(page.top + kHeaderStrip);
    body.bottom = SInt16(page.bottom - kFooterStrip);
    return body;
}

} // namespace

ZEBUserTresor::ZEBUserTresor(ZEBUserPreferences* group, bool main)
    : ZEBUserModule(group, kZEBTresorModuleNumber, kZEBTresorModuleID), mMain(main)
{
    ZEBCompteTresorPrefs::Init(mPrefs);
    const CPDate today = CPGetCurrentDate();
    mPeriod.SetStartMonth(CPGetMonth(today), CPGetYear(today));
    mPeriod.SetEndMonth(CPGetMonth(today), CPGetYear(today));
    if (mMain && group)
        group->SetWindowSlot(ZEBUserWindowSlot::kTresor, this);
    if (group)
        group->GetTresorPrefs(mPrefs);
    Repair(mPrefs);
    mPeriod.SetStart(mPrefs.period.begin);
    mPeriod.SetEnd(mPrefs.period.end);
    PeriodChanged();
}

ZEBUserTresor::~ZEBUserTresor()
{
    ZEBUserPreferences* group = GetGroup();
    if (mMain && group) {
        mPrefs.period.begin = mPeriod.GetStart();
        mPrefs.period.end = mPeriod.GetEnd();
        group->SetTresorPrefs(mPrefs);
        if (group->GetTresorWindow() == this)
            group->SetWindowSlot(ZEBUserWindowSlot::kTresor, nullptr);
    }
}

void ZEBUserTresor::Repair(ZEBCompteTresorPrefs& prefs)
{
    const ZEBCompteTresorPrefs defaults;
    if (prefs.horizZoom < kZEBTresorMinHorizZoom || prefs.horizZoom > kZEBTresorMaxHorizZoom)
        prefs.horizZoom = defaults.horizZoom;
    if (prefs.vertZoom < 1)
        prefs.vertZoom = defaults.vertZoom;
    if (prefs.period.begin == 0 || prefs.period.end < prefs.period.begin)
        prefs.period = defaults.period;
}

ZEBTotaux* ZEBUserTresor::GetTotals()
{
    ZEBUserPreferences* group = GetGroup();
    ZEBUserTotaux* totals = group ? group->GetTotaux() : nullptr;
    if (totals && !totals->IsPartEnabled(kTotauxTresor))
        totals->EnableTresor();
    return totals;
}

bool ZEBUserTresor::ShowsForeignCurrency()
{
    ZEBUserPreferences* group = GetGroup();
    return group && group->FindCurrency(GetCurrency()) != 1;
}

// --- Display ------------------------------------------------------------------------------

void ZEBUserTresor::SetStatusDisplay(bool planned, bool committed, bool reconciled)
{
    mPrefs.showPrevu = planned;
    mPrefs.showEngage = committed;
    mPrefs.showPointe = reconciled;
    ZEBUserModule::SetStatusDisplay(planned, committed, reconciled);
    UpdateLayout();
}

void ZEBUserTresor::SetCurrency(DeviseCode code)
{
    // The reference currency stays 0 in the record when it was so.
    ZEBUserPreferences* group = GetGroup();
    if (!(mPrefs.devise == 0 && group && code == group->GetReferenceCurrency()))
        mPrefs.devise = code;
    ZEBUserModule::SetCurrency(mPrefs.devise != 0 ? mPrefs.devise : code);
    UpdateCurrencyPopup(code);
}

DeviseCode ZEBUserTresor::ReadCurrencyPopup(CPCommand command)
{
    auto* popUp = dynamic_cast<CPPopUpButton*>(GetControl(command));
    ZEBUserPreferences* group = GetGroup();
    if (!popUp || !group)
        return GetCurrency();
    return group->GetCurrencies().GetCurrencyCodeAt(SInt16(popUp->GetValue()));
}

void ZEBUserTresor::UpdateCurrencyPopup(DeviseCode code)
{
    auto* popUp = dynamic_cast<CPPopUpButton*>(GetControl(kTresorCmdCurrency));
    ZEBUserPreferences* group = GetGroup();
    if (!popUp || !group)
        return;
    popUp->SetValue(group->GetCurrencies().GetCurrencyIndex(code));
    Str255 name = {};
    group->GetCurrencies().GetCurrencyName(code, name);
    popUp->SetText(name);
}

void ZEBUserTresor::SetShowGrid(bool on)
{
    mPrefs.showGrid = on;
    NotifyListeners(kZEBTresorMessage, kTresorGridChanged, nullptr);
}

// --- Layout -------------------------------------------------------------------------------

void ZEBUserTresor::UpdateLayout()
{
    mPrefs.horizZoom = std::clamp<SInt16>(mPrefs.horizZoom, kZEBTresorMinHorizZoom, kZEBTresorMaxHorizZoom);
    mParams.scale = ScaleOf(mPrefs.vertZoom);
    mParams.dayWidth = mPrefs.horizZoom;
    mParams.finalShown = IsPlannedShown();
    mParams.realShown = IsCommittedShown();
    mParams.bankShown = IsReconciledShown();
    mParams.period = &mPeriod;
    mParams.extra = nullptr;
    if (ZEBTotaux* totals = GetTotals())
        ComputeTresorScale(*totals, mParams, mLayout);
    if (mHeader)
        mHeader->RefreshValues();
    if (mCurve) {
        if (mHeader)
            mHeader->RefreshValues();
        mCurve->SetContentSize(mLayout.width, mLayout.height, true);
        if (mRule)
            mRule->SetContentSize(mRule->GetWidth(), mLayout.height, true);
        mCurve->Invalidate();
        if (mRule)
            mRule->Invalidate();
    }
    if (mHeader)
        mHeader->Invalidate();
}

bool ZEBUserTresor::Fits(SInt16 horizZoom, SInt16 vertZoom, const CPMonthPeriod& period)
{
    ZEBTotaux* totals = GetTotals();
    if (!totals)
        return true;
    ZEBTresorScaleParams params = mParams;
    params.scale = ScaleOf(vertZoom);
    params.dayWidth = horizZoom;
    params.finalShown = IsPlannedShown();
    params.realShown = IsCommittedShown();
    params.bankShown = IsReconciledShown();
    params.period = &period;
    ZEBTresorLayout layout;
    ComputeTresorScale(*totals, params, layout);
    // Only what the change grows is asked to fit: the width for the day width and the
    // period, the height for the vertical zoom.
    if (vertZoom != mPrefs.vertZoom)
        return params.fullHeight <= kZEBTresorMaxPixels;
    return params.fullWidth >= 0 && params.fullWidth <= kZEBTresorMaxPixels;
}

// --- Selection ----------------------------------------------------------------------------

void ZEBUserTresor::SelectionChanged() { NotifyListeners(kZEBTresorMessage, kTresorSelectionChanged, nullptr); }

bool ZEBUserTresor::GetSelectionDates(CPDate& first, CPDate& last)
{
    first = last = 0;
    if (!mCurve)
        return false;
    first = mCurve->GetCursorDate();
    if (mCurve->GetRangeEnd() == 0)
        return false;
    last = mCurve->DateOfColumn(mCurve->GetRangeEnd());
    if (last < first)
        std::swap(first, last);
    return true;
}

void ZEBUserTresor::SetSelectionDates(CPDate first, CPDate last)
{
    if (!mCurve)
        return;
    mCurve->SetCursorColumn(first == 0 ? 0 : mCurve->ColumnOfDate(first));
    mCurve->SetRangeEnd(last == 0 ? 0 : mCurve->ColumnOfDate(last));
    mCurve->Invalidate();
}

bool ZEBUserTresor::MoveCursorBy(SInt32 days)
{
    if (!mCurve)
        return false;
    const CPDate cursor = mCurve->GetCursorDate();
    const CPDate date = CPAddDays(CPMakeDate(SInt16(CPGetDay(cursor)), SInt16(CPGetMonth(cursor)),
                                             SInt16(CPGetYear(cursor))),
                                  days);
    if (days < 0 ? CPCompareDates(date, mPeriod.GetStart(), false) < 0
                 : CPCompareDates(date, mPeriod.GetEnd(), false) > 0)
        return false;
    mCurve->SetCursorDate(date);
    SelectionChanged();
    return true;
}

// --- Window -------------------------------------------------------------------------------

void ZEBUserTresor::OpenDisplay(CPWindow* window)
{
    const bool own = !window && !GetWindow();
    OpenWindow(window);
    MakePanes();
    UpdateLayout();
    if (mCurve)
        mCurve->SetCursorDate(CPGetCurrentDate());
    SelectionChanged();
    if (own && GetWindow()) {
        PString title(kTitlesList, kTresorTitle);
        if (ZEBUserPreferences* group = GetGroup()) {
            Str255 name = {};
            ZEBReportGroupName(*group, name);
            CPReplacePlaceholders(title, name);
        }
        GetWindow()->SetTitle(title);
        GetWindow()->Show();
    }
}

// --- Detail -------------------------------------------------------------------------------

SInt16 ZEBUserTresor::DetailBalanceKind()
{
    CPPopUpButton* popUp = GetCurvePopup();
    const SInt32 item = popUp ? popUp->GetValue() : 0;
    return item == 3 ? kZEBTresorBankBalance : item == 2 ? kZEBTresorRealBalance : kZEBTresorFinalBalance;
}

// --- Keys and commands --------------------------------------------------------------------

bool ZEBUserTresor::HandleKey(UInt16 character, UInt32 modifiers)
{
    constexpr UInt16 kLeft = 28, kRight = 29, kUp = 30, kDown = 31;
    if ((modifiers & kCPCmdKey) == 0) {
        if (character == kRight)
            return RunCommand(kTresorCmdDayForward);
        if (character == kLeft)
            return RunCommand(kTresorCmdDayBack);
        return false;
    }
    switch (character) {
    case kLeft:
        if (mPrefs.horizZoom > kZEBTresorMinHorizZoom)
            Widen(-1);
        return true;
    case kRight:
        if (mPrefs.horizZoom < kZEBTresorMaxHorizZoom)
            Widen(1);
        return true;
    case kUp: ChangeVertZoom(true); return true;
    case kDown:
        if (mPrefs.vertZoom >= 2)
            ChangeVertZoom(false);
        return true;
    default: return false;
    }
}

bool ZEBUserTresor::Widen(SInt16 delta)
{
    const SInt16 zoom = std::clamp<SInt16>(SInt16(mPrefs.horizZoom + delta), kZEBTresorMinHorizZoom,
                                           kZEBTresorMaxHorizZoom);
    if (zoom == mPrefs.horizZoom)
        return false;
    if (delta > 0 && !Fits(zoom, mPrefs.vertZoom, mPeriod)) {
        CPBeep();
        return false;
    }
    mPrefs.horizZoom = zoom;
    UpdateLayout();
    return true;
}

bool ZEBUserTresor::ChangeVertZoom(bool up)
{
    SInt16 zoom = mPrefs.vertZoom;
    if (up) {
        if (zoom > 32767 - 2 || !Fits(mPrefs.horizZoom, SInt16(zoom + 2), mPeriod)) {
            CPBeep();
            return false;
        }
        zoom = SInt16(zoom + 2);
    } else {
        if (zoom < 2)
            return false;
        zoom = zoom < 4 ? 1 : SInt16(zoom - 2);
    }
    mPrefs.vertZoom = zoom;
    UpdateLayout();
    return true;
}

void ZEBUserTresor::AfterPeriodChange()
{
    // The cursor and the range keep their dates: their columns follow the new start.
    CPDate cursor = 0, rangeEnd = 0;
    const bool hadCurve = mCurve != nullptr;
    if (hadCurve) {
        cursor = mCurve->GetCursorDate();
        rangeEnd = mCurve->GetRangeEnd() != 0 ? mCurve->DateOfColumn(mCurve->GetRangeEnd()) : 0;
    }
    PeriodChanged();
    UpdateLayout();
    if (hadCurve && mCurve) {
        const bool shown = mCurve->IsCursorShown();
        mCurve->SetCursorDate(cursor);
        if (rangeEnd != 0)
            mCurve->SetRangeEnd(mCurve->ColumnOfDate(rangeEnd));
        mCurve->SetCursorVisible(shown);
    }
    NotifyListeners(kZEBTresorMessage, kTresorPeriodChanged, &mPeriod);
}

bool ZEBUserTresor::RunPeriodCommand(CPCommand command)
{
    CPMonthPeriod period = mPeriod;
    const ZEBReportPeriodChange change = ZEBRunReportPeriodCommand(period, command);
    if (change == ZEBReportPeriodChange::NotHandled)
        return false;
    if (change == ZEBReportPeriodChange::Unchanged)
        return true;
    // A period of no month, or one the 16-bit drawing cannot hold, is refused.
    if (period.GetMonthCount() < 1 || !Fits(mPrefs.horizZoom, mPrefs.vertZoom, period)) {
        CPBeep();
        return true;
    }
    mPeriod = period;
    AfterPeriodChange();
    if (!mCurve || change == ZEBReportPeriodChange::ChangedWithRows)
        return true;   // a step leaves the cursor's date as it is
    const CPDate cursor = mCurve->GetCursorDate();
    if (command == kTresorCmdPeriodStart && CPCompareDates(cursor, mPeriod.GetStart(), false) < 0) {
        mCurve->SetCursorDate(mPeriod.GetStart());
        SelectionChanged();
    } else if (command != kTresorCmdPeriodStart && CPCompareDates(cursor, mPeriod.GetEnd(), false) > 0) {
        mCurve->SetCursorDate(mPeriod.GetEnd());
        SelectionChanged();
    }
    return true;
}

bool ZEBUserTresor::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (ZEBReportPeriodCommandState(mPeriod, command, enabled, marked))
        return true;
    switch (command) {
    case kTresorCmdDayBack:
    case kTresorCmdDayForward:
    case kTresorCmdWiden:
    case kTresorCmdRaise:
    case kTresorCmdDetail:
    case kTresorCmdCurrency:
        enabled = true;
        return true;
    case kTresorCmdGrid:
        enabled = true;
        marked = GetShowGrid();
        return true;
    case kTresorCmdNarrow:
        enabled = mPrefs.horizZoom >= 2;
        return true;
    case kTresorCmdLower:
        enabled = mPrefs.vertZoom >= 2;
        return true;
    case kTresorCmdPage:
        ZEBUserModule::GetCommandState(command, enabled, marked);
        enabled = true;
        return true;
    default: break;
    }
    return ZEBUserModule::GetCommandState(command, enabled, marked);
}

bool ZEBUserTresor::RunCommand(CPCommand command)
{
    if (RunPeriodCommand(command))
        return true;
    switch (command) {
    case kTresorCmdGrid: SetShowGrid(!GetShowGrid()); return true;
    case kTresorCmdDayBack: MoveCursorBy(-1); return true;
    case kTresorCmdDayForward: MoveCursorBy(1); return true;
    case kTresorCmdWiden:
        if (mPrefs.horizZoom <= kZEBTresorMaxHorizZoom - 1)
            Widen(1);
        return true;
    case kTresorCmdNarrow:
        if (mPrefs.horizZoom >= 2)
            Widen(-1);
        return true;
    case kTresorCmdRaise: ChangeVertZoom(true); return true;
    case kTresorCmdLower: ChangeVertZoom(false); return true;
    case kTresorCmdDetail: OpenDetail(false); return true;
    case kTresorCmdCurrency: SetCurrency(ReadCurrencyPopup(kTresorCmdCurrency)); return true;
    default: break;
    }
    return ZEBUserModule::RunCommand(command);
}

// --- Printing -----------------------------------------------------------------------------

void ZEBUserTresor::CountPrintPages(const Rect& page, SInt16& across, SInt16& down)
{
    across = down = 1;
    Rect body = Body(page);
    body.left = SInt16(body.left + (mRule ? mRule->GetWidth() : kZEBTresorRuleWidth));
    bool acrossFirst = true;
    if (mCurve)
        mCurve->GetPrintPageCount(body, across, down, acrossFirst);
}

bool ZEBUserTresor::PrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    Rect header, footer;
    ZEBPrintHeaderRect(rect, header);
    ZEBPrintFooterRect(rect, footer);
    Str255 name = {};
    if (ZEBUserPreferences* group = GetGroup())
        ZEBReportGroupName(*group, name);
    ZEBDrawPrintHeader(doc, page, env, header, name, nullptr);
    ZEBDrawPrintFooter(doc, page, env, footer);
    const Rect body = Body(rect);
    const SInt16 ruleWidth = mRule ? mRule->GetWidth() : kZEBTresorRuleWidth;
    const Rect ruleSlice{body.top, body.left, body.bottom, SInt16(body.left + ruleWidth)};
    if (mRule)
        mRule->PrintSlice(env, page.GetRow(), ruleSlice);
    const Rect curveSlice{body.top, SInt16(ruleSlice.right - 1), body.bottom, SInt16(body.right - 1)};
    if (mCurve)
        mCurve->PrintSlice(env, page.GetColumn(), page.GetRow(), curveSlice);
    return true;
}

void ZEBUserTresor::GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    acrossFirst = true;
    CountPrintPages(page, across, down);
}

bool ZEBUserTresor::DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    return PrintPage(doc, page, env, rect);
}

void ZEBUserTresor::OpenDetail(bool singleDay)
{
    CPDate first = 0, last = 0;
    const bool range = GetSelectionDates(first, last);
    ShowDetail(MakeTresorDetailFilter(GetGroup(), GetModuleNumber(), DetailBalanceKind(), first,
                                      singleDay || !range ? first : last));
}

void ZEBUserTresor::ShowDetail(std::unique_ptr<ZEBUserDetailFilter> filter)
{
    ZEBUserDetail::OpenFromTresor(GetGroup(), GetModuleNumber(), std::move(filter), GetCurrency());
}
