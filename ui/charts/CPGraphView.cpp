#include "ui/charts/CPGraphView.h"

#include <algorithm>
#include <cmath>

#include "core/text/CPNumberText.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPPlatform.h"
#include "ui/tables/CPGraph.h"

namespace {
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kShadowGrey{0xCCCC, 0xCCCC, 0xCCCC};
constexpr double kDegrees = 0.017453333333333335;   // 3.1416 / 180
constexpr double kRadians = 57.29564553093965;      // 180 / 3.1416
constexpr UInt16 kChartFont = 3;

SInt16 Trunc16(double v)
{
    if (!std::isfinite(v))
        return 0;
    return CPSaturate16(int64_t(std::trunc(v)));
}

PString Number(double value) { return CPAmountToString(0, false, std::isfinite(value) ? value : 0); }
} // namespace

CPGraphView::CPGraphView(CPGraph* graph, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                         SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPAbstractGraphView(graph, window, container, id, left, top, width, height, autoresize)
{
    if (graph)
        graph->AttachListener(this);
}

CPGraphView::~CPGraphView() { StopListeningToAll(); }

void CPGraphView::SetGraphKind(UInt8 kind)
{
    mKind = kind;
    mColorBySerie = kind == kCPSecteurs ? 0 : 1;
    Invalidate();
    NotifyListeners(kCPGraphViewMessage, kCPGraphViewKindChanged, &mKind);
}

void CPGraphView::SetColorBySerie(UInt8 flag)
{
    mColorBySerie = flag;
    Invalidate();
    NotifyListeners(kCPGraphViewMessage, kCPGraphViewColorChanged, &mColorBySerie);
}

void CPGraphView::SetShowGrid(bool on) { mShowGrid = on, Invalidate(); }
void CPGraphView::SetShowLegend(bool on) { mShowLegend = on, Invalidate(); }
void CPGraphView::SetDisplayValues(bool on) { mDisplayValues = on, Invalidate(); }
void CPGraphView::SetPourcentages(bool on) { mPourcentages = on, Invalidate(); }

void CPGraphView::SelectElement(SInt16 serie, SInt16 item)
{
    if (IsSelected(serie, item))
        return;
    ClearSelection();
    mSelectedSerie = serie;
    mSelectedItem = item;
    Invalidate();
    NotifySelection(serie, item);
}

void CPGraphView::ClearSelection()
{
    mSelectedSerie = mSelectedItem = 0;
    Invalidate();
}

void CPGraphView::OpenElement(SInt16 serie, SInt16 item)
{
    if (GetGraph())
        GetGraph()->ShowItemDetail(serie, item);
}

void CPGraphView::SetSerieForeColor(CPGraphicEnv& env, SInt16 serie)
{
    if (serie < 1)
        return;
    RGBColor colour;
    GetSerieColor(serie, colour);
    env.RGBForeColor(colour);
}

void CPGraphView::SetElementForeColor(CPGraphicEnv& env, SInt16 serie, SInt16 item)
{
    RGBColor colour = kBlack;
    if (mColorBySerie == 1 || mColorBySerie == 0) {
        GetElementColor(env, serie, item, colour);
        env.RGBForeColor(colour);
    } else {
        env.RGBForeColor(kBlack);
    }
}

bool CPGraphView::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    return GetChartCommandState(command, enabled, marked);
}

bool CPGraphView::RunCommand(CPCommand command) { return RunChartCommand(command); }

bool CPGraphView::Value(SInt16 serie, SInt16 item, double& value)
{
    if (!GetGraph() || !GetGraph()->GetValue(serie, item, value))
        return false;
    if (!std::isfinite(value))
        value = 0;
    return true;
}

SInt16 CPGraphView::X(SInt16 item) const
{
    return Trunc16(mLayout.AxisLeft() + mLayout.groupWidth * (item - 0.5));
}

SInt16 CPGraphView::Y(double value) const { return Trunc16(mLayout.zeroY - mLayout.pixelsPerUnit * value); }

void CPGraphView::ComputeLayout(const Rect& rect)
{
    std::unique_ptr<CPGraphicEnv> env = CPGetPlatform().newMeasuringEnv();
    if (env)
        ComputeLayout(*env, rect);
}

void CPGraphView::ComputeLayout(CPGraphicEnv& env, const Rect& rect)
{
    env.SetFont(kChartFont, 9, kCPPlainFace, 1);
    Layout l;
    l.plotRect = rect;
    CPGraph* graph = GetGraph();
    const SInt16 n = graph ? graph->GetSerieCount() : 0, m = graph ? graph->GetItemCount() : 0;
    if (n < 1 || m < 1) {
        mLayout = l;
        return;
    }
    Rect& p = l.plotRect;
    if (mKind != kCPSecteurs) {
        CPInsetRect(p, mMargin + 1, mMargin + 1);
        l.scaleMin = graph->GetScaleMin(l.minMantissa, l.scalePower);
        l.scaleMax = graph->GetScaleMax(l.maxMantissa, l.scalePower);
        l.labelWidth = SInt16(env.StringWidth(PString("0")) * (l.scalePower + 2) + 10);
        SInt32 plotWidth = SInt32(p.right) - p.left - l.labelWidth;
        plotWidth -= plotWidth % m;
        l.plotWidth = CPSaturate16(int64_t(plotWidth));
        l.barWidth = SInt16(plotWidth / (SInt32(n) * m));
        l.groupWidth = SInt16(n * l.barWidth);
        l.labelBand = 15;
        l.verticalLabels = l.groupWidth < env.StringWidth(PString("abc"));
        if (l.verticalLabels)
            l.labelBand = 77;
        const SInt32 span = l.maxMantissa - l.minMantissa;
        l.unitHeight = span == 0 ? 10 : SInt16((p.bottom - p.top - l.labelBand - 5) / span);
        l.axisHeight = SInt16(l.unitHeight * span);
        l.zeroY = SInt16(p.top + l.maxMantissa * l.unitHeight + 5);
        l.pixelsPerUnit = span == 0 ? 1 : double(l.axisHeight) / (std::pow(10.0, l.scalePower) * double(span));
    } else {
        if (mShadows)
            CPInsetRect(p, mMargin, mMargin);
        CPInsetRect(p, mExplode, mExplode);
        l.pieCenterH = SInt16((p.left + p.right) / 2);
        l.pieCenterV = SInt16((p.top + p.bottom) / 2);
        const SInt16 width = SInt16(p.right - p.left), height = SInt16(p.bottom - p.top);
        if (height < width) {
            l.pieRadius = SInt16(height / 2);
            p.left = SInt16(l.pieCenterH - l.pieRadius);
            p.right = SInt16(l.pieCenterH + l.pieRadius);
        } else {
            l.pieRadius = SInt16(width / 2);
            p.top = SInt16(l.pieCenterV - l.pieRadius);
            p.bottom = SInt16(l.pieCenterV + l.pieRadius);
        }
    }
    mLayout = l;
}

bool CPGraphView::GetPieRect(const Rect& bounds, SInt16 serie, Rect& out)
{
    const SInt32 width = SInt32(bounds.right) - bounds.left, height = SInt32(bounds.bottom) - bounds.top;
    if (width <= 0 || height <= 0)
        return false;
    const SInt16 n = GetGraph() ? GetGraph()->GetSerieCount() : 0;
    if (n < 2) {
        const SInt32 side = std::min(width, height);
        out.left = SInt16((bounds.left + bounds.right - side) / 2);
        out.right = SInt16((bounds.left + bounds.right + side) / 2);
        out.top = SInt16((bounds.top + bounds.bottom - side) / 2);
        out.bottom = SInt16((bounds.top + bounds.bottom + side) / 2);
        return true;
    }
    const double aspect = double(width) / double(height);
    const double colsF = std::sqrt(aspect * n), rowsF = std::sqrt(n / aspect);
    SInt32 cols = std::max<SInt32>(1, SInt32(colsF)), rows = std::max<SInt32>(1, SInt32(rowsF));
    if (std::fabs(rowsF - SInt32(rowsF)) <= std::fabs(colsF - SInt32(colsF)))
        cols = SInt32(std::ceil(double(n) / rows));
    else
        rows = SInt32(std::ceil(double(n) / cols));
    cols = std::max<SInt32>(cols, 1);
    rows = std::max<SInt32>(rows, 1);
    const SInt32 cellWidth = width / cols, cellHeight = height / rows;
    const SInt32 column = (serie - 1) % cols, row = (serie - 1) / cols;
    out.left = CPSaturate16(int64_t(bounds.left) + column * cellWidth);
    out.right = CPSaturate16(int64_t(out.left) + cellWidth);
    out.top = CPSaturate16(int64_t(bounds.top) + row * cellHeight);
    out.bottom = CPSaturate16(int64_t(out.top) + cellHeight);
    return true;
}

void CPGraphView::DrawElement(CPGraphicEnv& env, SInt16 i, SInt16 j, bool shadowPass)
{
    env.ResetState();
    double v = 0;
    if (!Value(i, j, v))
        return;
    const Layout& l = mLayout;
    double previous = 0;
    const bool hasPrevious = j > 1 && Value(i, SInt16(j - 1), previous);
    switch (mKind) {
    case kCPCourbeGraph:
    case kCPAreaGraph:
        if (hasPrevious) {
            SetSerieForeColor(env, i);
            const SInt16 x0 = X(SInt16(j - 1)), x1 = X(j);
            if (mKind == kCPAreaGraph) {
                const Point polygon[5] = {{Y(previous), x0}, {Y(v), x1}, {l.zeroY, x1}, {l.zeroY, x0}, {Y(previous), x0}};
                env.PaintPoly(polygon, 5);
            } else {
                const bool antialias = env.SetAntialias(true);
                env.MoveTo(x0, Y(previous));
                env.LineTo(x1, Y(v));
                env.SetAntialias(antialias);
            }
            DrawPoint(env, i, SInt16(j - 1), previous);
        }
        DrawPoint(env, i, j, v);
        return;
    case kCPPointGraph:
    case kCPPointOnlyGraph:
        if (hasPrevious && mKind == kCPPointGraph) {
            if (mColorBySerie == 1)
                env.RGBForeColor(kBlack);
            else
                SetSerieForeColor(env, i);
            const bool antialias = env.SetAntialias(true);
            env.MoveTo(X(SInt16(j - 1)), Y(previous));
            env.LineTo(X(j), Y(v));
            env.SetAntialias(antialias);
            DrawPoint(env, i, SInt16(j - 1), previous);
        }
        DrawPoint(env, i, j, v);
        return;
    case kCPBarGraph: {
        Rect bar;
        bar.left = SInt16(l.AxisLeft() + (j - 1) * l.groupWidth + (i - 1) * l.barWidth);
        bar.right = SInt16(bar.left + l.barWidth + 1);
        bar.top = v > 0 ? Y(v) : l.zeroY;
        bar.bottom = v >= 0 ? SInt16(l.zeroY + 1) : Y(v);
        if (shadowPass) {
            env.RGBForeColor(kShadowGrey);
            env.PaintRect(Rect{SInt16(bar.top - mMargin), SInt16(bar.left + mMargin), SInt16(bar.bottom - mMargin),
                               SInt16(bar.right + mMargin)});
            env.RGBForeColor(kBlack);
            return;
        }
        SetElementForeColor(env, i, j);
        env.PaintRect(bar);
        env.ResetState();
        env.RGBForeColor(kBlack);
        const bool antialias = env.SetAntialias(false);
        const bool selected = IsSelected(i, j);
        if (selected)
            env.PenSize(3);
        env.FrameRect(bar);
        if (selected)
            env.PenSize(1);
        env.SetAntialias(antialias);
        env.ResetState();
        DrawValueLabel(env, i, j, SInt16((bar.left + bar.right) / 2), v > 0 ? bar.top : bar.bottom, v);
        return;
    }
    case kCPSecteurs: {
        if (v == 0)
            return;
        CPGraph* graph = GetGraph();
        const double total = graph->GetSerieTotal(i, true);
        const double before = j > 1 ? graph->GetSerieTotalTo(i, SInt16(j - 1), true) : 0;
        if (!(total > 0))
            return;
        const SInt16 start = Trunc16(before * 360 / total), end = Trunc16((std::fabs(v) + before) * 360 / total);
        const SInt16 arc = SInt16(end - start);
        const double mid = (start + end) / 2.0 * kDegrees;
        SInt16 dh = 0, dv = 0;
        if (IsSelected(i, j)) {
            dh = Trunc16(std::sin(mid) * mExplode);
            dv = Trunc16(-std::cos(mid) * mExplode);
        }
        if (shadowPass) {
            env.RGBForeColor(kShadowGrey);
            dh = SInt16(dh + mMargin);
            dv = SInt16(dv - mMargin);
        } else {
            SetElementForeColor(env, i, j);
        }
        Layout& m = mLayout;
        CPOffsetRect(m.plotRect, dh, dv);
        m.pieCenterH = SInt16(m.pieCenterH + dh);
        m.pieCenterV = SInt16(m.pieCenterV + dv);
        env.PaintArc(m.plotRect, start, arc);
        env.ResetState();
        if (!shadowPass) {
            if (IsSelected(i, j))
                env.PenSize(2);
            for (SInt16 a : {start, end}) {
                env.MoveTo(m.pieCenterH, m.pieCenterV);
                env.LineTo(Trunc16(m.pieCenterH + std::sin(a * kDegrees) * m.pieRadius),
                           Trunc16(m.pieCenterV - std::cos(a * kDegrees) * m.pieRadius));
            }
            env.PenSize(1);
            if (arc > 9)
                DrawValueLabel(env, i, j, Trunc16(m.pieCenterH + std::sin(mid) * 0.8 * m.pieRadius),
                               Trunc16(m.pieCenterV - std::cos(mid) * 0.8 * m.pieRadius), v);
        }
        CPOffsetRect(m.plotRect, SInt16(-dh), SInt16(-dv));
        m.pieCenterH = SInt16(m.pieCenterH - dh);
        m.pieCenterV = SInt16(m.pieCenterV - dv);
        return;
    }
    default: return;
    }
}

void CPGraphView::DrawPoint(CPGraphicEnv& env, SInt16 i, SInt16 j, double value)
{
    env.ResetState();
    const SInt16 h = X(j), v = Y(value);
    const bool selected = IsSelected(i, j);
    SInt16 top = v, bottom = v;
    if (mKind == kCPPointGraph || mKind == kCPPointOnlyGraph) {
        const SInt16 half = selected ? 5 : SInt16(mPointSize / 2);
        const Rect square{SInt16(v - half), SInt16(h - half), SInt16(v + half), SInt16(h + half)};
        SetElementForeColor(env, i, j);
        env.PaintRect(square);
        env.ResetState();
        env.RGBForeColor(kBlack);
        const bool antialias = env.SetAntialias(false);
        if (selected) {
            env.PenSize(2);
            env.FrameRect(square);
            env.PenSize(1);
        }
        env.SetAntialias(antialias);
        env.ResetState();
        top = square.top;
        bottom = square.bottom;
    } else if (selected) {
        const SInt16 half = SInt16(mPointSize / 2);
        const Rect square{SInt16(v - half), SInt16(h - half), SInt16(v + half), SInt16(h + half)};
        env.ResetState();
        env.PenSize(2);
        env.FrameOval(square);
        env.PenSize(1);
        top = square.top;
        bottom = square.bottom;
    }
    DrawValueLabel(env, i, j, h, value > 0 ? top : bottom, value);
}

void CPGraphView::DrawValueLabel(CPGraphicEnv& env, SInt16 i, SInt16 j, SInt16 h, SInt16 v, double value)
{
    CPGraph* graph = GetGraph();
    if (!mDisplayValues || !graph)
        return;
    const double total = graph->GetSerieTotal(i, true);
    if (!(total > 0))
        return;
    env.SetFont(kChartFont, 9, kCPPlainFace, 1);
    PString text;
    if (mPourcentages) {
        text = Number(std::trunc(std::fabs(value) * 100 / total));
        if (text.GetLength() < 255)
            text += (unsigned char)'%';
    } else {
        text = Number(value);
    }
    if (mKind == kCPSecteurs) {
        env.RGBForeColor(kBlack);
        const PString name = graph->GetItemName(j);
        if (!mColor) {
            const SInt16 w = std::max(env.StringWidth(text), env.StringWidth(name));
            const Rect box{SInt16(v - 15), SInt16(h - w / 2 - 2), SInt16(v + 10), SInt16(h + w / 2 + 2)};
            env.EraseRect(box);
            env.FrameRect(box);
        }
        env.DrawTextCentered(h, h, SInt16(v + 6), text);
        env.DrawTextCentered(h, h, SInt16(v - 6), name);
        return;
    }
    if (value == 0)
        return;
    if (mColorBySerie == 0)
        SetSerieForeColor(env, i);
    const Layout& l = mLayout;
    const double unit = std::pow(10.0, l.scalePower);
    SInt16 baseline = 0;
    if (value > 0)
        baseline = l.pixelsPerUnit * (unit * l.maxMantissa - value) > 15 || Trunc16(value * l.pixelsPerUnit) < 15
                       ? SInt16(v - 10)
                       : SInt16(v + 15);
    else
        baseline = l.pixelsPerUnit * (value - unit * l.minMantissa) > 15 || Trunc16(value * l.pixelsPerUnit) > -15
                       ? SInt16(v + 15)
                       : SInt16(v - 10);
    env.DrawTextCentered(h, h, baseline, text);
}

void CPGraphView::DrawGraduation(CPGraphicEnv& env, double k, SInt16 tick)
{
    const Layout& l = mLayout;
    const SInt16 v = Trunc16(l.zeroY - l.unitHeight * k);
    env.MoveTo(l.AxisLeft(), v);
    env.Line(tick, 0);
    env.DrawTextRight(SInt16(l.AxisLeft() - 5), SInt16(v + 4), Number(k * std::pow(10.0, l.scalePower)));
}

void CPGraphView::DrawChart(CPGraphicEnv& env, const Rect& area)
{
    mColor = DrawsInColor(env);
    CPGraph* graph = GetGraph();
    const SInt16 n = graph ? graph->GetSerieCount() : 0, m = graph ? graph->GetItemCount() : 0;
    Rect rect = area;
    if (mShowLegend && n >= 1) {
        const SInt16 w = SInt16((rect.right - 5 - (rect.left + 5)) / n);
        env.PenNormal();
        env.FrameRect(Rect{SInt16(rect.top + 5), SInt16(rect.left + 5), SInt16(rect.top + 25),
                           SInt16(rect.left + 5 + n * w)});
        for (SInt16 i = 1; i <= n; ++i) {
            const SInt16 x0 = SInt16(rect.left + 5 + (i - 1) * w);
            SetSerieForeColor(env, i);
            const bool swatch = mKind == kCPBarGraph ||
                                ((mKind == kCPPointGraph || mKind == kCPPointOnlyGraph) && mColorBySerie == 1);
            if (swatch) {
                const Rect box{SInt16(rect.top + 11), SInt16(x0 + 5), SInt16(rect.top + 19), SInt16(x0 + 13)};
                env.PaintRect(box);
                env.RGBForeColor(kBlack);
                env.FrameRect(box);
            } else {
                env.PenSize(2);
                env.MoveTo(SInt16(x0 + 5), SInt16(rect.top + 15));
                env.LineTo(SInt16(x0 + 13), SInt16(rect.top + 15));
                env.PenSize(1);
                env.RGBForeColor(kBlack);
            }
            env.SetFont(kChartFont, 9, kCPBoldFace, 1);
            PString name = graph->GetSerieName(i);
            while (name.GetLength() > 0 && env.StringWidth(name) > w - 15)
                name.SetLength(UInt8(name.GetLength() - 1));
            env.DrawStringAt(SInt16(x0 + 20), SInt16(rect.top + 19), name);
        }
        rect.top = SInt16(rect.top + 30);
    }
    ComputeLayout(env, rect);
    env.PenNormal();
    if (n < 1 || m < 1) {
        // Nothing to chart: the frame alone.
        Rect frame = rect;
        CPInsetRect(frame, mMargin + 1, mMargin + 1);
        env.FrameRect(frame);
        return;
    }
    env.SetFont(kChartFont, 9, kCPPlainFace, 1);
    if (mShadows && mColor)
        for (SInt16 i = 1; i <= n; ++i)
            for (SInt16 j = 1; j <= m; ++j)
                DrawElement(env, i, j, true);
    const Layout& l = mLayout;
    const SInt16 axisLeft = l.AxisLeft(), axisBottom = SInt16(l.plotRect.top + l.axisHeight + 5);
    const SInt16 axisRight = SInt16(axisLeft + l.groupWidth * m);
    env.ResetState();
    env.MoveTo(axisLeft, SInt16(l.plotRect.top + 5));
    env.LineTo(axisLeft, axisBottom);
    env.LineTo(axisRight, axisBottom);
    env.SetFont(kChartFont, 9, kCPPlainFace, 1);
    for (SInt16 k = l.minMantissa; k <= l.maxMantissa; ++k)
        DrawGraduation(env, k, -2);
    if (l.unitHeight > 20)
        for (SInt16 k = l.minMantissa; k < l.maxMantissa; ++k)
            DrawGraduation(env, k + 0.5, -2);
    if (l.unitHeight > 60)
        for (SInt16 k = l.minMantissa; k < l.maxMantissa; ++k) {
            DrawGraduation(env, k + 0.25, -1);
            DrawGraduation(env, k + 0.75, -1);
        }
    if (mShowGrid) {
        env.ResetState();
        if (mColor)
            env.RGBForeColor(kShadowGrey);
        for (SInt16 k = SInt16(l.minMantissa + 1); k <= l.maxMantissa; ++k) {
            const SInt16 v = SInt16(l.zeroY - l.unitHeight * k);
            env.MoveTo(axisLeft, v);
            env.LineTo(axisRight, v);
        }
        if (mColor)
            env.RGBForeColor(kBlack);
    }
    env.ResetState();
    env.MoveTo(axisLeft, l.zeroY);
    env.LineTo(axisRight, l.zeroY);
    for (SInt16 j = 1; j <= m; ++j) {
        env.RGBForeColor(kBlack);
        env.MoveTo(SInt16(axisLeft + l.groupWidth * j), axisBottom);
        env.Line(0, 2);
        env.SetFont(kChartFont, 9, j == mSelectedItem ? kCPBoldFace : kCPPlainFace, 1);
        if (mColor && mColorBySerie == 0)
            SetElementForeColor(env, 0, j);
        const SInt16 left = SInt16(axisLeft + (j - 1) * l.groupWidth), right = SInt16(axisLeft + j * l.groupWidth);
        PString name = graph->GetItemName(j);
        if (!l.verticalLabels) {
            while (name.GetLength() > 0 && env.StringWidth(name) > l.groupWidth - 2)
                name.SetLength(UInt8(name.GetLength() - 1));
            env.DrawTextCentered(left, right, SInt16(l.plotRect.top + l.axisHeight + 17), name);
        } else {
            for (UInt8 c = 1; c <= std::min<UInt8>(7, name.GetLength()); ++c)
                env.DrawTextCentered(left, right, SInt16(l.plotRect.top + l.axisHeight + 17 + 11 * (c - 1)),
                                     PString(name[c]));
        }
    }
    for (SInt16 i = 1; i <= n; ++i)
        for (SInt16 j = 1; j <= m; ++j)
            DrawElement(env, i, j, false);
}

void CPGraphView::DrawPies(CPGraphicEnv& env, const Rect& rect)
{
    mColor = DrawsInColor(env);
    CPGraph* graph = GetGraph();
    const SInt16 n = graph ? graph->GetSerieCount() : 0, m = graph ? graph->GetItemCount() : 0;
    for (SInt16 i = 1; i <= n; ++i) {
        Rect r;
        if (!GetPieRect(rect, i, r))
            return;
        env.SetFont(kChartFont, 10, 5, 1);
        SetSerieForeColor(env, i);
        env.DrawTextCentered(r.left, r.right, SInt16(r.top + 15), graph->GetSerieName(i));
        r.top = SInt16(r.top + 35);
        ComputeLayout(env, r);
        for (SInt16 j = 1; j <= m; ++j)
            DrawElement(env, i, j, true);
        for (SInt16 j = 1; j <= m; ++j)
            DrawElement(env, i, j, false);
    }
}

bool CPGraphView::HitTest(Point where, SInt16& serie, SInt16& item)
{
    CPGraph* graph = GetGraph();
    if (!graph)
        return false;
    Rect bounds = GetBounds();
    const SInt16 n = graph->GetSerieCount(), m = graph->GetItemCount();
    if (mKind <= kCPBarGraph) {
        if (mShowLegend)
            bounds.top = SInt16(bounds.top + 30);
        ComputeLayout(bounds);
        const Layout& l = mLayout;
        if (l.groupWidth <= 0 || where.h < l.AxisLeft() || n < 1)
            return false;
        const SInt16 j = SInt16((where.h - l.AxisLeft()) / l.groupWidth + 1);
        if (mKind == kCPBarGraph) {
            if (l.barWidth <= 0)
                return false;
            item = j;
            serie = SInt16(((where.h - l.AxisLeft()) % l.groupWidth) / l.barWidth + 1);
            return true;
        }
        for (SInt16 i = 1; i <= n; ++i) {
            double v = 0;
            if (Value(i, j, v) && std::abs(Trunc16(l.pixelsPerUnit * v + where.v - l.zeroY)) < mPointSize / 2) {
                serie = i;
                item = j;
                return true;
            }
        }
        return false;
    }
    if (mKind != kCPSecteurs)
        return false;
    for (SInt16 i = 1; i <= n; ++i) {
        Rect r;
        if (!GetPieRect(bounds, i, r) || !(where.h >= r.left && where.h <= r.right && where.v >= r.top &&
                                           where.v <= r.bottom))
            continue;
        ComputeLayout(r);
        const double total = graph->GetSerieTotal(i, true);
        if (total == 0)
            return false;
        const double dx = where.h - mLayout.pieCenterH, dy = mLayout.pieCenterV - where.v;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d == 0)
            return false;
        double angle = std::acos(dy / d) * kRadians;
        if (dx < 0)
            angle = 360 - angle;
        for (SInt16 j = 1; j <= m; ++j)
            if (total * angle <= graph->GetSerieTotalTo(i, j, true) * 360) {
                serie = i;
                item = j;
                return true;
            }
        return false;
    }
    return false;
}

void CPGraphView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster == static_cast<CPBroadcaster*>(GetGraph()) && kind == kCPGraphMessage && code >= 1 && code <= 6)
        Invalidate();
}

void CPGraphView::Draw(CPGraphicEnv& env, const Rect& area)
{
    if (mKind == kCPSecteurs)
        DrawPies(env, area);
    else
        DrawChart(env, area);
}

bool CPGraphView::HandleClick(CPGraphicEnv&, Point where, SInt16, SInt16 clicks, UInt32)
{
    SInt16 serie = 0, item = 0;
    if (HitTest(where, serie, item)) {
        SelectElement(serie, item);
        if (clicks == 2)
            OpenElement(serie, item);
    }
    return false;
}

bool CPGraphView::GetToolTip(Point where, PString& text, Rect& area)
{
    area = GetBounds();
    SInt16 serie = 0, item = 0;
    double value = 0;
    if (!HitTest(where, serie, item) || !Value(serie, item, value))
        return false;
    if (mKind == kCPSecteurs) {
        area = Rect{SInt16(where.v - 5), SInt16(where.h - 5), SInt16(where.v + 5), SInt16(where.h + 5)};
    } else {
        area.left = SInt16(mLayout.AxisLeft() + (item - 1) * mLayout.groupWidth);
        area.right = SInt16(mLayout.AxisLeft() + item * mLayout.groupWidth);
    }
    text = PString("^1,^2 : ^3");
    CPReplacePlaceholders(text, GetGraph()->GetSerieName(serie), GetGraph()->GetItemName(item), Number(value));
    return true;
}

void CPGraphView::UpdateCursor(Point, Rect& area)
{
    area = GetBounds();
    CPSetCursor(kCPArrowCursor);
}
