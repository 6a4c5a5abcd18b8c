#include "graphics/charts/graphicChartsView.h"

#include "ui/CPChartValueFormats.h"

void graphicChartsView::drawFaces(QPainter& p, const ChartBar& bar, ChartColor c)
{
    // Seen from above and to the right, an opaque box shows only its front, right and
    // upper faces, which cover the other three.
    for (size_t i = c.alpha >= 1 ? 3 : 0; i < bar.faces.size(); ++i)
        drawPlan(p, bar.faces[i], c);
}

ChartRect graphicChartsView::drawOneBar(QPainter& p, const ChartFrame& f,
                                        const graphicElementsCharts& e, int k, double xl, double xr)
{
    const ChartColor c = e.select(k) ? ChartSelectedColor(e.color(k)) : e.color(k);
    const ChartBar bar = MakeChartBar(f, e.value(k), xl, f.Baseline(xl), xr, f.Baseline(xr));
    drawFaces(p, bar, c);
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
    const ChartColor c = e.select(k) ? ChartSelectedColor(e.color(k)) : e.color(k);
    const ChartBar step = MakeChartStep(f, e.value(k), k, xs, f.Baseline(xs), xe, f.Baseline(xe), gap);
    drawFaces(p, step, c);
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
        case 1: e.setRect(1, drawOneBar(p, f, e, 1, xs + g, xe - g)); break;
        case 2:
        case 3: {
            const int n = e.type();
            const double w = ((xe - xs) - 2 * g) / n;
            for (int k = 1; k <= n; ++k)
                e.setRect(k, drawOneBar(p, f, e, k, xs + g + (k - 1) * w, xs + g + k * w));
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
