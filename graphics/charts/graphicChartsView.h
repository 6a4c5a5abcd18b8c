// The bar chart: one to three pseudo-3D bars side by side per element, or three steps one
// behind the other in the depth.
#pragma once

#include <vector>

#include "graphics/charts/graphicBaseView.h"

class graphicChartsView : public graphicBaseView {
    Q_OBJECT
public:
    explicit graphicChartsView(QWidget* parent = nullptr) : graphicBaseView(parent) {}


protected:
    void drawChart(QPainter& painter, const QRectF& r) override;

private:
    // The outline an opaque bar's drawn faces cover (its convex hull, counter-clockwise),
    // empty where they do not tile it; whether face lies wholly inside such an outline.
    static std::vector<ChartPoint> cover(const ChartBar& bar);
    static bool covered(const ChartFace& face, const std::vector<ChartPoint>& hull);
    static ChartColor barColor(const graphicElementsCharts& e, int k);
    void drawFaces(QPainter& p, const ChartBar& bar, ChartColor c, const std::vector<ChartPoint>& next);
    ChartRect drawOneBar(QPainter& p, const graphicElementsCharts& e, int k,
                         const ChartBar& bar, double xl, double xr, const std::vector<ChartPoint>& next);
    ChartRect drawOneBarSteps(QPainter& p, const ChartFrame& f, const graphicElementsCharts& e,
                              int k, double xs, double xe, double gap);
};
