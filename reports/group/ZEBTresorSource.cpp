#include "reports/group/ZEBTresorSource.h"

#include <algorithm>
#include <cmath>

#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPServices.h"
#include "modules/base/ZEBPrintStrips.h"
#include "ui/views/CPCalendarView.h"
#include "records/ZEBTotaux.h"
#include "reports/ZEBReportPeriod.h"
#include "reports/group/ZEBUserTresorHeaderView.h"
#include "reports/group/ZEBUserTresorRuleView.h"
#include "reports/group/ZEBUserTresorView.h"
#include "ui/printing/CPPrintPage.h"

namespace {

double ScaleOf(SInt16 vertZoom) { return vertZoom * 0.25 / 1000; }

} // namespace

ZEBTresorSource::ZEBTresorSource()
{
    ZEBCompteTresorPrefs::Init(mPrefs);
    const CPDate today = CPGetCurrentDate();
    mPeriod.SetStartMonth(CPGetMonth(today), CPGetYear(today));
    mPeriod.SetEndMonth(CPGetMonth(today), CPGetYear(today));
}

ZEBTresorSource::~ZEBTresorSource() = default;

void ZEBTresorSource::Repair(ZEBCompteTresorPrefs& prefs)
{
    const ZEBCompteTresorPrefs defaults;
    if (prefs.horizZoom < kZEBTresorMinHorizZoom || prefs.horizZoom > kZEBTresorMaxHorizZoom)
        prefs.horizZoom = defaults.horizZoom;
    if (prefs.vertZoom < 1)
        prefs.vertZoom = defaults.vertZoom;
    if (prefs.period.begin == 0 || prefs.period.end < prefs.period.begin)
        prefs.period = defaults.period;
}

void ZEBTresorSource::GetShownBalances(CPDate date, double& final, double& real, double& bank)
{
    final = real = bank = 0;
    if (ZEBTotaux* totals = GetTotals())
        totals->GetBalancesAtDate(date, final, real, bank);
}

void ZEBTresorSource::SetShowGrid(bool on)
{
    mPrefs.showGrid = on;
    GetTresorBroadcaster().NotifyListeners(kZEBTresorMessage, kTresorGridChanged, nullptr);
}

// --- Layout -------------------------------------------------------------------------------

bool ZEBTresorSource::IsFramingCurves() const
{
    const ZEBCompteTresorPrefs defaults;
    return mFramesDefaultZoom && !mZoomed && mPrefs.horizZoom == defaults.horizZoom &&
           mPrefs.vertZoom == defaults.vertZoom && mScroller;
}

void ZEBTresorSource::FrameCurves()
{
    ZEBTotaux* totals = GetTotals();
    Rect visible{};
    mScroller->GetContentRect(visible);
    // A little within the visible area, so that no scroll bar comes.
    const SInt32 width = CPRectWidth(visible) - kFrameMargin, height = CPRectHeight(visible) - kFrameMargin;
    if (!totals || width <= 0 || height <= 0)
        return;
    ZEBTresorScaleParams params = mParams;
    params.scale = ScaleOf(1);
    params.dayWidth = 1;
    ZEBTresorLayout layout;
    ComputeTresorScale(*totals, params, layout);
    const SInt64 days = std::max<SInt64>(1, params.fullWidth);
    const double range = layout.axisTop - layout.axisBottom;
    if (!(range > 0))
        return;
    mFramedHoriz = SInt16(std::clamp<SInt64>(width / days, kZEBTresorMinHorizZoom, kZEBTresorMaxHorizZoom));
    mFramedVert = SInt16(std::clamp(std::floor(height / ScaleOf(1) / range), 1.0, double(kZEBTresorMaxPixels)));
    mFramed = true;
}

void ZEBTresorSource::KeepShownZooms()
{
    mPrefs.horizZoom = GetHorizZoom();
    mPrefs.vertZoom = GetVertZoom();
    mFramed = false;
    mZoomed = true;
}

const ZEBTresorLayout& ZEBTresorSource::GetLayout()
{
    if (mLayoutStale && !mLayingOutLate) {
        mLayingOutLate = true;
        try {
            UpdateLayout();
        } catch (...) {
            mLayingOutLate = false;
            throw;
        }
        mLayingOutLate = false;
    }
    return mLayout;
}

void ZEBTresorSource::LayoutLater()
{
    mLayoutStale = true;
    if (mCurve)
        mCurve->Invalidate();
    if (mRule)
        mRule->Invalidate();
    if (mHeader)
        mHeader->Invalidate();
}

void ZEBTresorSource::UpdateLayout()
{
    mLayoutStale = false;
    mPrefs.horizZoom = std::clamp<SInt16>(mPrefs.horizZoom, kZEBTresorMinHorizZoom, kZEBTresorMaxHorizZoom);
    mFramed = false;
    mParams.finalShown = IsPlannedShown();
    mParams.realShown = IsCommittedShown();
    mParams.bankShown = IsReconciledShown();
    mParams.period = &mPeriod;
    mParams.extra = mParams.extra2 = nullptr;
    PrepareScale(mParams);
    if (IsFramingCurves())
        FrameCurves();
    mParams.scale = ScaleOf(GetVertZoom());
    mParams.dayWidth = GetHorizZoom();
    if (ZEBTotaux* totals = GetTotals())
        ComputeTresorScale(*totals, mParams, mLayout);
    if (mHeader)
        mHeader->RefreshValues();
    if (mLayingOutLate) {
        // The views were asked to redraw when the change came, and may be drawing now:
        // only new sizes are given (the scroll position kept otherwise).
        if (mCurve && (mCurve->GetContentWidth() != mLayout.width || mCurve->GetContentHeight() != mLayout.height)) {
            mCurve->SetContentSize(mLayout.width, mLayout.height, true);
            if (mRule)
                mRule->SetContentSize(mRule->GetWidth(), mLayout.height, true);
        }
        return;
    }
    if (mCurve) {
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

bool ZEBTresorSource::Fits(SInt16 horizZoom, SInt16 vertZoom, const CPMonthPeriod& period)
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
    params.extra = params.extra2 = nullptr;
    PrepareScale(params);
    ZEBTresorLayout layout;
    ComputeTresorScale(*totals, params, layout);
    // Only what the change grows is asked to fit: the width for the day width and the
    // period, the height for the vertical zoom.
    if (vertZoom != GetVertZoom())
        return params.fullHeight <= kZEBTresorMaxPixels;
    return params.fullWidth >= 0 && params.fullWidth <= kZEBTresorMaxPixels;
}

// --- Selection ----------------------------------------------------------------------------

void ZEBTresorSource::SelectionChanged()
{
    GetTresorBroadcaster().NotifyListeners(kZEBTresorMessage, kTresorSelectionChanged, nullptr);
}

bool ZEBTresorSource::GetSelectionDates(CPDate& first, CPDate& last)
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

void ZEBTresorSource::SetSelectionDates(CPDate first, CPDate last)
{
    if (!mCurve)
        return;
    mCurve->SetCursorColumn(first == 0 ? 0 : mCurve->ColumnOfDate(first));
    mCurve->SetRangeEnd(last == 0 ? 0 : mCurve->ColumnOfDate(last));
    mCurve->Invalidate();
}

bool ZEBTresorSource::MoveCursorBy(SInt32 days)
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

// --- Keys and commands --------------------------------------------------------------------

bool ZEBTresorSource::HandleKey(UInt16 character, UInt32 modifiers)
{
    constexpr UInt16 kLeft = 28, kRight = 29, kUp = 30, kDown = 31;
    if ((modifiers & kCPCmdKey) == 0) {
        if (character == kRight)
            return RunKeyCommand(kTresorCmdDayForward);
        if (character == kLeft)
            return RunKeyCommand(kTresorCmdDayBack);
        return false;
    }
    switch (character) {
    case kLeft:
        if (GetHorizZoom() > kZEBTresorMinHorizZoom)
            Widen(-1);
        return true;
    case kRight:
        if (GetHorizZoom() < kZEBTresorMaxHorizZoom)
            Widen(1);
        return true;
    case kUp: ChangeVertZoom(true); return true;
    case kDown:
        if (GetVertZoom() >= 2)
            ChangeVertZoom(false);
        return true;
    default: return false;
    }
}

bool ZEBTresorSource::Widen(SInt16 delta)
{
    const SInt16 zoom = std::clamp<SInt16>(SInt16(GetHorizZoom() + delta), kZEBTresorMinHorizZoom,
                                           kZEBTresorMaxHorizZoom);
    if (zoom == GetHorizZoom())
        return false;
    if (delta > 0 && !Fits(zoom, GetVertZoom(), mPeriod)) {
        CPBeep();
        return false;
    }
    KeepShownZooms();
    mPrefs.horizZoom = zoom;
    UpdateLayout();
    return true;
}

bool ZEBTresorSource::ChangeVertZoom(bool up)
{
    SInt16 zoom = GetVertZoom();
    if (up) {
        if (zoom > 32767 - 2 || !Fits(GetHorizZoom(), SInt16(zoom + 2), mPeriod)) {
            CPBeep();
            return false;
        }
        zoom = SInt16(zoom + 2);
    } else {
        if (zoom < 2)
            return false;
        zoom = zoom < 4 ? 1 : SInt16(zoom - 2);
    }
    KeepShownZooms();
    mPrefs.vertZoom = zoom;
    UpdateLayout();
    return true;
}

void ZEBTresorSource::AfterPeriodChange()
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
    GetTresorBroadcaster().NotifyListeners(kZEBTresorMessage, kTresorPeriodChanged, &mPeriod);
}

bool ZEBTresorSource::RunPeriodCommand(CPCommand command)
{
    CPMonthPeriod period = mPeriod;
    const ZEBReportPeriodChange change = ZEBRunReportPeriodCommand(period, command);
    if (change == ZEBReportPeriodChange::NotHandled)
        return false;
    if (change == ZEBReportPeriodChange::Unchanged)
        return true;
    // A period of no month, or one the 16-bit drawing cannot hold, is refused (framed
    // curves take the day width that frames the new period).
    const SInt16 horizZoom = IsFramingCurves() ? kZEBTresorMinHorizZoom : GetHorizZoom();
    if (period.GetMonthCount() < 1 || !Fits(horizZoom, GetVertZoom(), period)) {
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

bool ZEBTresorSource::GetTresorCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (ZEBReportPeriodCommandState(mPeriod, command, enabled, marked))
        return true;
    switch (command) {
    case kTresorCmdDayBack:
    case kTresorCmdDayForward:
    case kTresorCmdWiden:
    case kTresorCmdRaise:
    case kTresorCmdCurrency:
        enabled = true;
        return true;
    case kTresorCmdGrid:
        enabled = true;
        marked = GetShowGrid();
        return true;
    case kTresorCmdNarrow:
        enabled = GetHorizZoom() >= 2;
        return true;
    case kTresorCmdLower:
        enabled = GetVertZoom() >= 2;
        return true;
    default: return false;
    }
}

bool ZEBTresorSource::RunTresorCommand(CPCommand command)
{
    if (RunPeriodCommand(command))
        return true;
    switch (command) {
    case kTresorCmdGrid: SetShowGrid(!GetShowGrid()); return true;
    case kTresorCmdDayBack: MoveCursorBy(-1); return true;
    case kTresorCmdDayForward: MoveCursorBy(1); return true;
    case kTresorCmdWiden:
        if (GetHorizZoom() <= kZEBTresorMaxHorizZoom - 1)
            Widen(1);
        return true;
    case kTresorCmdNarrow:
        if (GetHorizZoom() >= 2)
            Widen(-1);
        return true;
    case kTresorCmdRaise: ChangeVertZoom(true); return true;
    case kTresorCmdLower: ChangeVertZoom(false); return true;
    default: return false;
    }
}

// --- Printing -----------------------------------------------------------------------------

void ZEBTresorSource::CountPrintPages(const Rect& body, SInt16& across, SInt16& down)
{
    across = down = 1;
    Rect curve = body;
    curve.left = SInt16(curve.left + (mRule ? mRule->GetWidth() : kZEBTresorRuleWidth));
    bool acrossFirst = true;
    if (mCurve)
        mCurve->GetPrintPageCount(curve, across, down, acrossFirst);
}

void ZEBTresorSource::CountTresorPages(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    acrossFirst = true;
    ZEBTresorSource::CountPrintPages(ZEBPrintBodyRect(page), across, down);
}

bool ZEBTresorSource::DrawTresorPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect,
                                     const PString& title)
{
    Rect header, footer;
    ZEBPrintHeaderRect(rect, header);
    ZEBPrintFooterRect(rect, footer);
    ZEBDrawPrintHeader(doc, page, env, header, title, nullptr);
    ZEBDrawPrintFooter(doc, page, env, footer);
    PrintSlices(page, env, ZEBPrintBodyRect(rect));
    return true;
}

PString ZEBTresorSource::TresorTitle(const PString& pattern, ConstStr255Param name) const
{
    PString title = pattern;
    CPReplacePlaceholders(title, name);
    title += PString::FromUTF8(" - ");   // each append clipped at 255
    title += ZEBReportPeriodTitle(mPeriod);
    return title;
}

void ZEBTresorSource::PrintSlices(CPPrintPage& page, CPGraphicEnv& env, const Rect& body)
{
    const SInt16 ruleWidth = mRule ? mRule->GetWidth() : kZEBTresorRuleWidth;
    const Rect ruleSlice{body.top, body.left, body.bottom, SInt16(body.left + ruleWidth)};
    if (mRule)
        mRule->PrintSlice(env, page.GetRow(), ruleSlice);
    const Rect curveSlice{body.top, SInt16(ruleSlice.right - 1), body.bottom, SInt16(body.right - 1)};
    if (mCurve)
        mCurve->PrintSlice(env, page.GetColumn(), page.GetRow(), curveSlice);
}
