// The bar chart: one to three pseudo-3D bars side by side per element, or three steps one
// behind the other in the depth.
#pragma once

#include "graphics/charts/graphicBaseView.h"

class graphicChartsView : public graphicBaseView {
    Q_OBJECT
public:
    explicit graphicChartsView(QWidget* parent = nullptr) : graphicBaseView(parent) {}


protected:
    void drawChart(QPainter& painter, const QRectF& r) override;

private:
    void drawFaces(QPainter& p, const ChartBar& bar, ChartColor c);
    ChartRect drawOneBar(QPainter& p, const ChartFrame& f, const graphicElementsCharts& e, int k,
                         double xl, double xr);
    ChartRect drawOneBarSteps(QPainter& p, const ChartFrame& f, const graphicElementsCharts& e,
                              int k, double xs, double xe, double gap);
};
