// The geometry of the drawn charts, in y-up points (origin at the lower left of the
// drawing rectangle): the chart frame (base line, value levels, slots), the value grid,
// the faces of bars, steps and area bands, the hit rectangles and the value labels'
// places and angles. Plain functions: the views paint what these answer.
#pragma once

#include <array>
#include <string>
#include <vector>

struct ChartPoint {
    double x = 0, y = 0;
    bool operator==(const ChartPoint&) const = default;
};

struct ChartRect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ChartRect&) const = default;
};

// Edges inside.
bool ChartPointInRect(ChartPoint p, const ChartRect& r);
// The hit rectangle of a drawn value: 15 points around it.
ChartRect ChartRectFromPoint(ChartPoint p);

// The layout settings of one chart view.
struct ChartLayout {
    double marginLeft = 65, marginRight = 80, marginTop = 50, marginBottom = 50;
    double lineWidth = 1.0;
    double labelAngle = 45;
    double barGapDivisor = 20;
    bool operator==(const ChartLayout&) const = default;
};

// The frame of a chart in a drawing rectangle of width by height, for n elements whose
// values run from vmin to vmax (0 to 0 is taken as 0 to 1).
struct ChartFrame {
    double width = 0, height = 0;
    ChartLayout layout;
    int depth = 0;
    double tilt = 0;
    double vmin = 0, vmax = 1;
    int count = 0;

    double X0() const { return layout.marginLeft; }
    double X1() const { return width - layout.marginRight; }
    double Baseline(double x) const;
    double PlotHeight() const;
    // The height fraction of v (0 at vmin, 1 at vmax).
    double Fraction(double v) const;
    double Y(double v, double x) const { return Baseline(x) + PlotHeight() * Fraction(v); }
    double SlotWidth() const { return count > 0 ? (X1() - X0()) / count : 0; }
    double SlotLeft(int i) const { return X0() + i * SlotWidth(); }
    double SlotCentre(int i) const { return X0() + (i + 0.5) * SlotWidth(); }
};
ChartFrame MakeChartFrame(double width, double height, const ChartLayout& layout, int depth,
                          double tilt, double vmin, double vmax, int count);

// One line of the value grid: its value, stroke width and label ("" for none).
struct ChartGridLine {
    double value = 0;
    double lineWidth = 0;
    std::string label;
};
std::vector<ChartGridLine> ChartValueGrid(double vmin, double vmax, double lineWidth);

// A face: four corners, drawn as a gradient-filled quadrilateral.
using ChartFace = std::array<ChartPoint, 4>;

// One pseudo-3D bar between xl and xr over base-line heights yl and yr.
struct ChartBar {
    std::array<ChartFace, 6> faces;   // lower, left, back, front, right, upper
    ChartRect hit;
    ChartPoint label;                 // before the label's height is added to x
    double lowerLeft = 0, upperLeft = 0;   // levels at the left end
};
ChartBar MakeChartBar(const ChartFrame& frame, double value, double xl, double yl, double xr,
                      double yr);
// A step of series place (1 to 3, or -1 for the whole depth) over a slot.
ChartBar MakeChartStep(const ChartFrame& frame, double value, int place, double xl, double yl,
                       double xr, double yr, double retrait);

// 65 degrees when 1.5 times the label's height is less than the width it stands on, else
// 90; negated for a negative number when signed.
double ChartLabelAngle(double labelHeight, double width, double number = 0, bool sign = false);

// A colour darkened for the selected value.
struct ChartColor {
    double red = 0, green = 0, blue = 0, alpha = 1;
    bool operator==(const ChartColor&) const = default;
};
ChartColor ChartSelectedColor(ChartColor c);
// The two ends of a face's shading (t = -1 and t = 1).
ChartColor ChartShade(ChartColor c, double t);

// Line geometry through two points.
double ChartSlope(double ax, double ay, double bx, double by);
double ChartIntercept(double ax, double ay, double bx, double by);
double ChartZeroCrossing(double ax, double ay, double bx, double by);
// The intersections of y = a x + b with a circle; both the centre without any.
void ChartLineCircle(double a, double b, double cx, double cy, double radius, ChartPoint& first,
                     ChartPoint& second);
// The segment from a to b cut at both circles of the given radius.
void ChartCutSegment(ChartPoint a, ChartPoint b, double radius, ChartPoint& from, ChartPoint& to);

// The band faces of one series at depth d with slice thickness s: values in element
// order; the hit points (P_i) are returned through points.
std::vector<ChartFace> ChartBandFaces(const ChartFrame& frame, const std::vector<double>& values,
                                      double d, double s, std::vector<ChartPoint>* points = nullptr);

// The depth slices of the series (index 0 unused): front depth of each series, 0 for a
// series not drawn, and the drawing order back to front.
struct ChartSlices {
    std::array<double, 4> front{}, back{};
    std::vector<int> order;
};
ChartSlices MakeChartSlices(int depth, int seriesShown, int selected);

// A text cut to 255 characters, and a number as the views write it: the locale's
// thousands separator and decimal comma ("-1 234,5").
std::string ChartText(const std::string& text);
std::string ChartNumber(const std::string& formatted);
// A value from a model: 0 when not finite.
double ChartValue(double v);

// The legend of up to three series: texts (cut to 255 characters), colours, and how many
// series it shows: 3 once the third text is set, 2 once the second is while the third
// is empty, 1 when the first is set alone or after a reset.
struct ChartLegend {
    std::array<std::string, 3> titles;
    std::array<ChartColor, 3> colours{};
    int shown = 1;
    void SetTitle(int k, const std::string& text);
    // opaque: the colour kept at alpha 1.
    void SetColor(int k, ChartColor c, bool opaque);
    const std::string& Title(int k) const;
    ChartColor Color(int k) const;
};
