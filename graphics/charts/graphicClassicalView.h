// Curves, areas, linked points and points: up to three series over the elements, in a
// pseudo-3D box whose depth is cut into three slices, the selected series in front.
#pragma once

#include "graphics/charts/graphicBaseView.h"

class graphicClassicalView : public graphicBaseView {
    Q_OBJECT
public:
    enum : long long { kAreas = 1, kCurve = 2, kPoints = 4 };
    explicit graphicClassicalView(QWidget* parent = nullptr) : graphicBaseView(parent) {}

    // The argument is not read: areas.
    void setGraphic3D(bool);
    void setGraphic2D(bool on);
    void setGraphic2D_Pointe(bool on);
    void setShadow(bool on) { mShadow = on, update(); }
    void setLine(bool on) { mLine = on, update(); }
    long long graphic3D() const { return mType & kAreas; }
    long long graphic2D() const { return mType & kCurve; }
    long long graphic2D_Pointe() const { return mType & kPoints; }
    long long type() const { return mType; }
    bool shadow() const { return mShadow; }
    bool line() const { return mLine; }


    // The segments of the last linked-points drawing, for the checks of their ends.
    const std::vector<std::pair<ChartPoint, ChartPoint>>& drawnSegments() const { return mSegments; }

protected:
    void drawChart(QPainter& painter, const QRectF& r) override;

private:
    std::vector<double> seriesValues(int k) const;
    // The segments and circles of series k's curve at depth d.
    void curveShape(const ChartFrame& f, int k, double d, QList<QLineF>& lines, QList<QRectF>& circles) const;
    void drawShadows(QPainter& p, const ChartFrame& f, const ChartSlices& slices);
    void drawAreaFace(QPainter& p, const ChartFrame& f, int k, double d, ChartColor c);
    void drawContour(QPainter& p, const ChartFrame& f, int k, double d, ChartColor c);
    void drawAllPoints(QPainter& p, const ChartFrame& f, int k, double d);
    void drawCourbe2D(QPainter& p, const ChartFrame& f, int k, double d, ChartColor c);
    void drawLabel(QPainter& p, const ChartFrame& f, const graphicElementsCharts& e, int k,
                   ChartPoint at);
    void drawPoint(QPainter& p, ChartPoint at, bool selected);

    long long mType = kAreas;
    bool mShadow = true, mLine = true;
    std::vector<std::pair<ChartPoint, ChartPoint>> mSegments;
};
