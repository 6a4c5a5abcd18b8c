#include "graphics/charts/graphicChartsView.h"

#include <algorithm>
#include <cmath>

#include "ui/CPChartValueFormats.h"

namespace {
double Cross(ChartPoint o, ChartPoint a, ChartPoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double Area(const ChartPoint* points, size_t n)
{
    double twice = 0;
    for (size_t i = 0; i < n; ++i)
        twice += points[i].x * points[(i + 1) % n].y - points[(i + 1) % n].x * points[i].y;
    return std::fabs(twice) / 2;
}
} // namespace

std::vector<ChartPoint> graphicChartsView::cover(const ChartBar& bar)
{
    std::vector<ChartPoint> points;
    double faces = 0;
    for (size_t i = 3; i < bar.faces.size(); ++i) {
        points.insert(points.end(), bar.faces[i].begin(), bar.faces[i].end());
        faces += Area(bar.faces[i].data(), 4);
    }
    std::sort(points.begin(), points.end(), [](ChartPoint a, ChartPoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // The convex hull, counter-clockwise (Andrew's monotone chain).
    std::vector<ChartPoint> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    // Only when the three faces tile their hull, without a gap or an overlap.
    const double area = hull.size() >= 3 ? Area(hull.data(), hull.size()) : 0;
    if (!(area > 0) || std::fabs(area - faces) > 1e-6 * std::max(1.0, area))
        return {};
    return hull;
}

bool graphicChartsView::covered(const ChartFace& face, const std::vector<ChartPoint>& hull)
{
    if (hull.size() < 3)
        return false;
    for (const ChartPoint& p : face)
        for (size_t i = 0; i < hull.size(); ++i)
            if (Cross(hull[i], hull[(i + 1) % hull.size()], p) < -1e-9)
                return false;
    return true;
}

void graphicChartsView::drawFaces(QPainter& p, const ChartBar& bar, ChartColor c, const std::vector<ChartPoint>& next)
{
    // Seen from above and to the right, an opaque box shows only its front, right and
    // upper faces, which cover the other three. A face the next bar, opaque and drawn
    // over it, covers wholly is not drawn.
    for (size_t i = c.alpha >= 1 ? 3 : 0; i < bar.faces.size(); ++i)
        if (!covered(bar.faces[i], next))
            drawPlan(p, bar.faces[i], c);
}

ChartColor graphicChartsView::barColor(const graphicElementsCharts& e, int k)
{
    return e.select(k) ? ChartSelectedColor(e.color(k)) : e.color(k);
}

ChartRect graphicChartsView::drawOneBar(QPainter& p, const graphicElementsCharts& e, int k,
                                        const ChartBar& bar, double xl, double xr, const std::vector<ChartPoint>& next)
{
    drawFaces(p, bar, barColor(e, k), next);
    if (displayValues()) {
        const std::string label = valueLabel(e, k);
        const double ht = textHeight();
        drawTextAngle(p, label, {bar.label.x + ht / 2, bar.label.y}, ChartLabelAngle(ht, xr - xl));
    }
    return bar.hit;
}

ChartRect graphicChartsView::drawOneBarSteps(QPainter& p, const ChartFrame& f,
                                             const graphicElementsCharts& e, int k, double xs,
                                             double xe, double gap)
{
    const ChartBar step = MakeChartStep(f, e.value(k), k, xs, f.Baseline(xs), xe, f.Baseline(xe), gap);
    drawFaces(p, step, barColor(e, k), {});
    const std::string label = ChartNumber(FormatTrimmedValue(e.value(k)));
    const double ht = textHeight();
    drawTextAngle(p, label, {step.label.x + ht / 2, step.label.y}, ChartLabelAngle(ht, xe - xs));
    return step.hit;
}

void graphicChartsView::drawChart(QPainter& p, const QRectF& r)
{
    if (elements().empty())
        return;
    const ChartFrame f = frameFor(r);
    drawFrameParts(p, f, [&](int i) {
        graphicElementsCharts& e = *elements()[size_t(i)];
        const double xs = f.SlotLeft(i), xe = f.SlotLeft(i + 1);
        const double g = f.SlotWidth() / (f.layout.barGapDivisor != 0 ? f.layout.barGapDivisor : 20);
        switch (e.type()) {
        case 1:
        case 2:
        case 3: {
            const int n = e.type();
            const double w = ((xe - xs) - 2 * g) / n;
            std::array<ChartBar, 3> bars;
            for (int k = 1; k <= n; ++k) {
                const double xl = xs + g + (k - 1) * w, xr = xs + g + k * w;
                bars[size_t(k - 1)] = MakeChartBar(f, e.value(k), xl, f.Baseline(xl), xr, f.Baseline(xr));
            }
            for (int k = 1; k <= n; ++k) {
                std::vector<ChartPoint> next;
                if (k < n && barColor(e, k + 1).alpha >= 1)
                    next = cover(bars[size_t(k)]);
                e.setRect(k, drawOneBar(p, e, k, bars[size_t(k - 1)], xs + g + (k - 1) * w, xs + g + k * w, next));
            }
            break;
        }
        case 4:
            for (int k = 3; k >= 1; --k)
                e.setRect(k, drawOneBarSteps(p, f, e, k, xs, xe, g));
            break;
        default: break;
        }
    });
}
