#include "reports/group/ZEBUserTresorView.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/CPDate.h"
#include "core/CPRect.h"
#include "core/CPServices.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTotaux.h"
#include "records/ZEBTotaux.h"
#include "reports/group/ZEBTresorSource.h"
#include "reports/group/ZEBUserTresorRuleView.h"
#include "ui/CPGraphicEnv.h"

namespace {

constexpr RGBColor kBlack{0, 0, 0};

SInt16 To16(double v) { return SInt16(std::clamp(v, -32768.0, 32767.0)); }

void Color(ZEBUserPreferences* group, CPGraphicEnv& env, SInt16 id)
{
    CPRGBColor c{};
    if (group && group->GetColor(id, c))
        env.RGBForeColor(RGBColor{c.red, c.green, c.blue});
}

void HLine(CPGraphicEnv& env, SInt16 left, SInt16 right, SInt16 v)
{
    env.MoveTo(left, v);
    env.LineTo(right, v);
}

void VLine(CPGraphicEnv& env, SInt16 h, SInt16 top, SInt16 length)
{
    env.MoveTo(h, top);
    env.LineTo(h, SInt16(top + length));
}

} // namespace

ZEBTresorMarks ZEBComputeTresorMarks(ZEBTresorSource& module)
{
    ZEBTresorMarks marks;
    const ZEBTresorLayout& layout = module.GetLayout();
    if (!(layout.axisStep > 0))
        return marks;
    if (!module.ShowsForeignCurrency()) {
        marks.step = layout.axisStep;
        marks.up = SInt32(std::fabs(layout.axisTop / marks.step));
        marks.down = SInt32(std::fabs(layout.axisBottom / marks.step));
        marks.pixels = double(SInt32(marks.step * layout.scale));
        return marks;
    }
    const double top = module.TresorFromReference(layout.axisTop);
    const double bottom = module.TresorFromReference(layout.axisBottom);
    const double T = ZEBTresorNice(top), B = ZEBTresorNice(-bottom);
    marks.step = ZEBTresorStep(T);
    if (!(marks.step > 0) || !(top > 0))
        return ZEBTresorMarks{};
    marks.up = SInt32(std::fabs(T / marks.step));
    marks.down = SInt32(B / marks.step);
    marks.pixels = double(SInt32(marks.step * layout.scale * layout.axisTop / top));
    return marks;
}

// --- The curve view ------------------------------------------------------------------------

ZEBUserTresorView::ZEBUserTresorView(ZEBUserPreferences* group, ZEBTresorSource* module, CPWindow* window,
                                     CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                                     SInt32 height, UInt32 autoresize)
    : CPScrollingView(window, container, id, left, top, width, height, autoresize),
      mGroup(group),
      mTotals(module ? module->GetTotals() : nullptr),
      mModule(module),
      mTicks(Ticks())
{
    if (mModule) {
        mModule->SetCurveView(this);
        (mSource = &mModule->GetTresorBroadcaster())->AttachListener(this);
    }
    if (mTotals)
        mTotals->AttachListener(this);
    StartIdleTimer();
}

ZEBUserTresorView::~ZEBUserTresorView()
{
    StopIdleTimer();
    if (mModule && mModule->GetCurveView() == this)
        mModule->SetCurveView(nullptr);
}

UInt32 ZEBUserTresorView::Ticks()
{
    const auto now = CPGetServices().Now().time_since_epoch();
    return UInt32(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() * 60 / 1000);
}

SInt16 ZEBUserTresorView::ColumnOfDate(CPDate date)
{
    // Counted by calendar days: the date at noon of its day.
    date = CPMakeDate(SInt16(CPGetDay(date)), SInt16(CPGetMonth(date)), SInt16(CPGetYear(date)));
    const ZEBTresorLayout& layout = mModule->GetLayout();
    return To16(double(layout.dayWidth) * CPDaysBetween(layout.startDate, date) - 1);
}

CPDate ZEBUserTresorView::DateOfColumn(SInt16 column)
{
    const ZEBTresorLayout& layout = mModule->GetLayout();
    const SInt16 width = std::max<SInt16>(1, layout.dayWidth);
    return CPDate(SInt64(layout.startDate) + (SInt64(column) * 86400 + 86400) / width);
}

CPDate ZEBUserTresorView::GetCursorDate() { return DateOfColumn(mCursor); }

void ZEBUserTresorView::SetCursorDate(CPDate date) { SetCursorColumn(ColumnOfDate(date)); }

void ZEBUserTresorView::SetCursorColumn(SInt16 x)
{
    mCursor = x;
    mRangeEnd = 0;
    if (mCursorShown)
        Invalidate();
    SetCursorVisible(true);
}

void ZEBUserTresorView::SetCursorVisible(bool visible)
{
    if (visible == mCursorShown)
        return;
    mCursorShown = visible;
    mTicks = Ticks();
    Invalidate();
}

void ZEBUserTresorView::DrawCursor(CPGraphicEnv& env)
{
    Rect bounds;
    GetScrollBounds(bounds);
    const SInt16 left = 0;
    const ZEBTresorLayout& layout = mModule->GetLayout();
    if (mRangeEnd == 0) {
        env.XorVerticalLine(SInt16(left + mCursor), bounds.top, layout.height);
        return;
    }
    const SInt16 a = std::min(mCursor, mRangeEnd), b = std::max(mCursor, mRangeEnd);
    env.HiliteRect(Rect{bounds.top, SInt16(left + a), bounds.bottom, SInt16(left + b)});
}

bool ZEBUserTresorView::HandleKey(UInt16 character, UInt32 modifiers)
{
    return mModule && mModule->HandleKey(character, modifiers);
}

void ZEBUserTresorView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (mModule && broadcaster == mSource) {
        if ((kind == 'MODU' && code == 1) || (kind == kZEBTresorMessage && code == kTresorGridChanged))
            Invalidate();
        return;
    }
    if (mTotals && broadcaster == static_cast<CPBroadcaster*>(mTotals) && kind == kZEBTotauxMessage &&
        (code == kTotauxReset || code == kTotauxChanged || code == kTotauxRecomputed || code == kTotauxBasesSet) &&
        mModule)
        mModule->TotalsChanged();
}

// --- Drawing ------------------------------------------------------------------------------

void ZEBUserTresorView::Draw(CPGraphicEnv& env, const Rect& area)
{
    if (!mModule)
        return;
    const ZEBTresorLayout& layout = mModule->GetLayout();
    const SInt16 left = 0, top = 0;
    const SInt16 zeroY = SInt16(top + layout.zeroOffset);
    const SInt16 right = SInt16(left + layout.width - 1), bottom = SInt16(top + layout.height);
    if (!IsPrinting()) {
        Rect visible = area;
        GetVisibleRect(visible);
        visible = Rect{std::min(visible.top, area.top), std::min(visible.left, area.left),
                       std::max(visible.bottom, area.bottom), std::max(visible.right, area.right)};
        env.RGBForeColor(kZEBTresorGrey);
        if (visible.bottom > bottom)
            env.PaintRect(Rect{bottom, visible.left, visible.bottom, visible.right});
        if (visible.right > right)
            env.PaintRect(Rect{visible.top, right, visible.bottom, visible.right});
        env.RGBForeColor(kBlack);
        HLine(env, left, right, bottom);
        env.MoveTo(right, bottom);
        env.LineTo(right, top);
        const Rect drawing{top, left, bottom, right};
        env.ClipRect(drawing);
        env.RGBBackColor(env.GetDefaultBackColor());
        env.EraseRect(drawing);
    }
    env.SetFont(0, 12, kCPPlainFace, 0);
    env.RGBForeColor(env.GetDefaultForeColor());
    HLine(env, left, SInt16(left + layout.width - 2), zeroY);

    if (mModule->GetShowGrid()) {
        const ZEBTresorMarks marks = ZEBComputeTresorMarks(*mModule);
        const SInt16 lh = SInt16(env.GetFontAscent() + 4);
        const double p = marks.pixels;
        auto lines = [&](SInt32 count, double sign) {
            for (SInt32 i = 1; i <= count; ++i) {
                env.RGBForeColor(kZEBTresorGridGrey);
                HLine(env, left, right, To16(zeroY - sign * i * p));
                env.RGBForeColor(kZEBTresorMinorGridGrey);
                if (4 * lh < p) {
                    HLine(env, left, right, To16(zeroY - sign * (i - 0.25) * p));
                    HLine(env, left, right, To16(zeroY - sign * (i - 0.75) * p));
                }
                if (2 * lh < p)
                    HLine(env, left, right, To16(zeroY - sign * (i - 0.5) * p));
            }
        };
        if (p > 0) {
            lines(marks.up, 1);
            lines(marks.down, -1);
        }
    }
    DrawMonths(env, left, top, zeroY);

    // Today.
    const CPDate today = CPGetCurrentDate();
    if (mModule->GetPeriod().Contains(today)) {
        env.RGBForeColor(kZEBTresorGrey);
        VLine(env, SInt16(left + ColumnOfDate(today)), top, layout.height);
    }

    if (mTotals) {
        if (mModule->IsPlannedShown())
            DrawCurve(env, mTotals->GetFinalCurve(), 3, left, zeroY);
        if (mModule->IsCommittedShown())
            DrawCurve(env, mTotals->GetRealCurve(), 4, left, zeroY);
        if (mModule->IsReconciledShown())
            DrawCurve(env, mTotals->GetBankCurve(), 5, left, zeroY);
    }
    for (SInt16 i = 0; i < mModule->CountExtraCurves(); ++i) {
        const ZEBTresorExtraCurve extra = mModule->GetExtraCurve(i);
        if (extra.curve)
            DrawCurve(env, *extra.curve, extra.colorID, left, zeroY);
    }
    env.RGBForeColor(env.GetDefaultForeColor());
    if (!IsPrinting() && IsActive() && mCursorShown)
        DrawCursor(env);
}

void ZEBUserTresorView::DrawMonths(CPGraphicEnv& env, SInt16 left, SInt16 top, SInt16 zeroY)
{
    const ZEBTresorLayout& layout = mModule->GetLayout();
    UInt16 month = 0, year = 0;
    mModule->GetPeriod().GetStartMonth(month, year);
    SInt16 m = 0, y = 0;
    CPAddMonths(SInt16(month), SInt16(year), -1, m, y);
    const bool grid = mModule->GetShowGrid();
    for (int guard = 0; guard < 2000; ++guard) {
        const SInt16 x = ColumnOfDate(CPMakeDate(1, m, y));
        if (x > layout.width - 1)
            break;
        SInt16 nm = 0, ny = 0;
        CPAddMonths(m, y, 1, nm, ny);
        const SInt16 next = SInt16(ColumnOfDate(CPMakeDate(1, nm, ny)) - 1);
        if (grid) {
            env.RGBForeColor(kZEBTresorGridGrey);
            VLine(env, SInt16(left + x), SInt16(top + 1), SInt16(layout.height - 2));
        }
        env.RGBForeColor(kBlack);
        VLine(env, SInt16(left + x), SInt16(zeroY - 2), 4);
        env.SetFont(0, 10, kCPPlainFace, 0);
        PString name = CPGetMonthName(m);
        const SInt16 room = SInt16(next - x - 4);
        while (name.GetLength() > 1 && env.StringWidth(name) > room)
            name.SetLength(UInt8(name.GetLength() - 1));
        env.DrawTextCentered(SInt16(left + x), SInt16(left + next), SInt16(zeroY + 12), name);
        if (m == 1)
            env.DrawTextCentered(SInt16(left + x), SInt16(left + next), SInt16(zeroY + 24), CPIntToString(y));
        m = nm;
        y = ny;
    }
    env.SetFont(0, 12, kCPPlainFace, 0);
}

void ZEBUserTresorView::DrawCurve(CPGraphicEnv& env, const TresorCumul& curve, SInt16 colorID, SInt16 left,
                                  SInt16 zeroY)
{
    const ZEBTresorLayout& layout = mModule->GetLayout();
    env.RGBForeColor(env.GetDefaultForeColor());
    Color(mGroup, env, colorID);
    auto yOf = [&](double balance) { return To16(zeroY - balance * layout.scale); };
    UInt32 i0 = curve.FindDate(layout.startDate);
    const UInt32 i1 = curve.FindDate(layout.endDate);
    double balance = curve.GetBase();
    if (i0 == 0)
        i0 = 1;
    else
        curve.GetBalanceAt(i0, balance);
    SInt16 y = yOf(balance);
    env.MoveTo(left, y);
    for (UInt32 i = i0; i <= i1; ++i) {
        CPDate date = 0;
        if (!curve.GetDateAt(i, date) || !curve.GetBalanceAt(i, balance))
            break;
        const SInt16 x = To16(left - 1.0 + double(layout.dayWidth) * CPDaysBetween(layout.startDate, date));
        env.LineTo(x, y);
        y = yOf(balance);
        env.LineTo(x, y);
    }
    env.LineTo(SInt16(left + layout.width - 2), y);
}

// --- The mouse -----------------------------------------------------------------------------

SInt16 ZEBUserTresorView::ColumnAt(Point where)
{
    const SInt16 width = mModule->GetLayout().width;
    return std::clamp<SInt16>(where.h, 0, SInt16(std::max<SInt16>(0, SInt16(width - 1))));
}

bool ZEBUserTresorView::HandleClick(CPGraphicEnv&, Point where, SInt16 button, SInt16, UInt32 modifiers)
{
    if (!mModule || button != 1)
        return false;
    SetCursorVisible(false);
    mTracking = true;
    mTrackingRange = (modifiers & kCPShiftKey) != 0;
    mAnnounced = mCursor;
    if (mTrackingRange) {
        mRangeEnd = mCursor;
        SetCursorVisible(true);
    } else {
        mRangeEnd = 0;
    }
    Track(where, modifiers);
    return true;
}

bool ZEBUserTresorView::HandleClickKind(CPGraphicEnv&, Point where, SInt16 kind, UInt32 modifiers)
{
    if (!mTracking)
        return false;
    if (kind == 4)
        Track(where, modifiers);
    return true;
}

void ZEBUserTresorView::HandleMouseDragged(CPGraphicEnv&, Point where, UInt32 modifiers)
{
    if (mTracking)
        Track(where, modifiers);
}

void ZEBUserTresorView::HandleMouseUp(CPGraphicEnv&, Point where, UInt32 modifiers)
{
    if (!mTracking)
        return;
    Track(where, modifiers);
    EndTracking();
}

void ZEBUserTresorView::Track(Point where, UInt32)
{
    const SInt16 column = ColumnAt(where);
    Rect visible{0, 0, 0, 0};
    GetVisibleRect(visible);
    if (!CPEmptyRect(visible) && (where.h < visible.left || where.h >= visible.right)) {
        SInt16 stepH = 1, stepV = 1;
        GetLineSteps(stepH, stepV);
        ScrollBy(where.h < visible.left ? -stepH : stepH, 0, true);
    }
    if (mTrackingRange) {
        if (column != mRangeEnd) {
            mRangeEnd = column;
            mModule->SelectionChanged();
            Invalidate();
        }
        return;
    }
    if (column != mCursor) {
        SetCursorColumn(column);
        if (column != mAnnounced) {
            mAnnounced = column;
            mModule->SelectionChanged();
        }
    }
    Invalidate();
}

void ZEBUserTresorView::EndTracking()
{
    mTracking = false;
    if (!mTrackingRange) {
        mCursor = mAnnounced;
        SetCursorVisible(true);
    }
    mModule->SelectionChanged();
}

void ZEBUserTresorView::SpendIdleTime()
{
    if (mRangeEnd != 0 || mTracking)
        return;
    const UInt32 now = Ticks();
    if (now - mTicks > kZEBTresorBlinkTicks)
        SetCursorVisible(!mCursorShown);
}

CPScrollerView* ZEBUserTresorView::GetScroller()
{
    return mModule ? static_cast<CPScrollerView*>(mModule->GetScrollView()) : nullptr;
}

// --- Printing -------------------------------------------------------------------------------

bool ZEBUserTresorView::GetPrintPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    const SInt32 w = std::max<SInt32>(1, CPRectWidth(page)), h = std::max<SInt32>(1, CPRectHeight(page));
    const SInt32 cw = mModule ? mModule->GetLayout().width : GetContentWidth();
    const SInt32 ch = mModule ? mModule->GetLayout().height : GetContentHeight();
    across = SInt16(std::max<SInt32>(1, (cw + w - 1) / w));
    down = SInt16(std::max<SInt32>(1, (ch + h - 1) / h));
    acrossFirst = true;
    return true;
}

void ZEBUserTresorView::PrintSlice(CPGraphicEnv& env, SInt16 across, SInt16 down, const Rect& rect)
{
    if (!mModule)
        return;
    const ZEBTresorLayout& layout = mModule->GetLayout();
    const SInt16 w = SInt16(CPRectWidth(rect)), h = SInt16(CPRectHeight(rect));
    const SInt16 offH = SInt16((across - 1) * w), offV = SInt16((down - 1) * h);
    const Rect part{offV, offH, std::min<SInt16>(SInt16(offV + h), layout.height),
                    std::min<SInt16>(SInt16(offH + w), layout.width)};
    if (part.bottom <= part.top || part.right <= part.left)
        return;
    const bool printing = IsPrinting();
    SetPrinting(true);
    env.SaveState();
    env.Translate(SInt16(rect.left - offH), SInt16(rect.top - offV));
    env.ClipTo(part);
    env.ClipRect(part);
    Draw(env, part);
    env.RestoreState();
    SetPrinting(printing);
    env.PenNormal();
    env.FrameRect(Rect{rect.top, rect.left, SInt16(rect.top + part.bottom - part.top),
                       SInt16(rect.left + part.right - part.left)});
}

// --- The scroller -------------------------------------------------------------------------

ZEBUserTresorScrollView::ZEBUserTresorScrollView(ZEBUserPreferences* group, ZEBTresorSource* module, CPWindow* window,
                                                 CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                                 SInt32 width, SInt32 height, UInt32 autoresize)
    : CPScrollerView(window, container, id, left, top, width, height, autoresize), mGroup(group), mModule(module)
{
    SetBackgroundColor(kZEBTresorGrey.red, kZEBTresorGrey.green, kZEBTresorGrey.blue);
    if (mModule)
        mModule->SetScrollView(this);
}

ZEBUserTresorScrollView::~ZEBUserTresorScrollView()
{
    if (mModule && mModule->GetScrollView() == this)
        mModule->SetScrollView(nullptr);
}

CPScrollingView* ZEBUserTresorScrollView::GetScrolledView()
{
    return mModule ? mModule->GetCurveView() : nullptr;
}

void ZEBUserTresorScrollView::FrameChanged(SInt16 width, SInt16 height)
{
    CPScrollerView::FrameChanged(width, height);
    // Curves framed in the visible area are framed again in its new size.
    if (mModule && mModule->IsFramingCurves() && (width != mFramedWidth || height != mFramedHeight)) {
        mFramedWidth = width;
        mFramedHeight = height;
        mModule->UpdateLayout();
    }
}

void ZEBUserTresorScrollView::GetContentRect(Rect& r)
{
    CPScrollerView::GetContentRect(r);
    if (mModule && mModule->GetRuleView())
        r.left = SInt16(r.left + mModule->GetRuleView()->GetWidth());
}

// --- The divider ----------------------------------------------------------------------------

ZEBUserTresorViewDivider::ZEBUserTresorViewDivider(ZEBTresorSource* module, CPWindow* window,
                                                   CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                                   SInt32 width, SInt32 height, UInt32 autoresize)
    : CPOldSplitView(window, container, id, left, top, width, height, autoresize, 0), mModule(module)
{
}

CPScrollingView* ZEBUserTresorViewDivider::GetSplitView() { return mModule ? mModule->GetCurveView() : nullptr; }

SInt16 ZEBUserTresorViewDivider::GetMinSubViewSize(SInt32) { return 50; }
