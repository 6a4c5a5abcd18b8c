// The geometry of the drawn charts, without painting.
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "graphics/CPChartGeometry.h"
#include "tests/core/TempFolder.h"
#include "tests/support/EnvScope.h"
#include "ui/CPChartValueFormats.h"

namespace {

ChartFrame Frame(double vmin, double vmax, int count = 4, int depth = 50, double tilt = 20)
{
    return MakeChartFrame(800, 500, ChartLayout{}, depth, tilt, vmin, vmax, count);
}

std::vector<std::string> Labels(double vmin, double vmax)
{
    std::vector<std::string> labels;
    for (const ChartGridLine& line : ChartValueGrid(vmin, vmax, 1))
        labels.push_back(line.label);
    return labels;
}

TEST(ChartGeometry, ValueGridLabelsOneLinePerLeadingDigitStepBelowTheLargest)
{
    struct Case {
        double vmin, vmax;
        std::vector<std::string> labels;
    } cases[] = {
        {-120, 450, {"0", "100", "-100", "200", "300"}},
        {0, 5, {"0", "1", "2", "3", "4"}},
        {0, 1234, {"0"}},
        {-56, 78, {"0", "10", "-10", "20", "-20", "30", "-30", "40", "-40", "50", "-50", "60"}},
        {0, 0.5, {}},
        {-900, 0, {"0", "-100", "-200", "-300", "-400", "-500", "-600", "-700", "-800"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Labels(c.vmin, c.vmax), c.labels) << c.vmin << " " << c.vmax;
    // Every fifth line is the thick one.
    const auto grid = ChartValueGrid(0, 9, 2);
    EXPECT_EQ(grid[0].lineWidth, 1.0);
    EXPECT_EQ(grid[1].lineWidth, 0.4);
    EXPECT_EQ(grid[5].lineWidth, 1.0);
}

TEST(ChartGeometry, FrameBaseLineRisesToTheLeftAndValuesScaleOnIt)
{
    const ChartFrame f = Frame(-100, 300);
    EXPECT_EQ(f.X0(), 65);
    EXPECT_EQ(f.X1(), 720);
    EXPECT_DOUBLE_EQ(f.Baseline(f.X0()), 70);    // bottom margin + tilt
    EXPECT_DOUBLE_EQ(f.Baseline(f.X1()), 50);
    EXPECT_DOUBLE_EQ(f.PlotHeight(), 500 - 120);
    EXPECT_DOUBLE_EQ(f.Y(-100, 400), f.Baseline(400));
    EXPECT_DOUBLE_EQ(f.Y(300, 400), f.Baseline(400) + 380);
    EXPECT_DOUBLE_EQ(f.Y(0, 400), f.Baseline(400) + 95);
    EXPECT_DOUBLE_EQ(f.SlotWidth(), 655.0 / 4);
    EXPECT_DOUBLE_EQ(f.SlotCentre(1), 65 + 1.5 * 655.0 / 4);
}

TEST(ChartGeometry, AllZeroValuesStayOnTheBaseLine)
{
    const ChartFrame f = Frame(0, 0);
    EXPECT_EQ(f.vmin, 0);
    EXPECT_EQ(f.vmax, 1);
    for (double x : {65.0, 300.0, 720.0})
        EXPECT_DOUBLE_EQ(f.Y(0, x), f.Baseline(x));
    const ChartFrame nan = Frame(NAN, INFINITY);
    EXPECT_TRUE(std::isfinite(nan.Y(0, 100)));
}

TEST(ChartGeometry, BarsStandOnTheZeroLevelAndRecordTheirFrontAndDepth)
{
    const ChartFrame f = Frame(-100, 300);
    const double xl = 100, xr = 140, yl = f.Baseline(xl), yr = f.Baseline(xr);
    const double zl = f.Y(0, xl), zr = f.Y(0, xr);

    const ChartBar zero = MakeChartBar(f, 0, xl, yl, xr, yr);
    for (const ChartFace* face : {&zero.faces[0], &zero.faces[5]}) {   // lower and upper
        EXPECT_DOUBLE_EQ((*face)[0].y, zl);
        EXPECT_DOUBLE_EQ((*face)[3].y, zr);
    }
    EXPECT_DOUBLE_EQ(zero.label.y, zl + 10);
    EXPECT_DOUBLE_EQ(zero.label.x, 120);

    const ChartBar up = MakeChartBar(f, 200, xl, yl, xr, yr);
    EXPECT_EQ(up.hit, (ChartRect{xl, zr, 40, f.Y(200, xl) - zr + 50}));
    EXPECT_DOUBLE_EQ(up.faces[5][0].y, f.Y(200, xl));   // the upper face at the value
    EXPECT_DOUBLE_EQ(up.faces[2][0].x, xl + 50);        // the back face moved by the depth
    EXPECT_DOUBLE_EQ(up.faces[2][0].y, zl + 50);

    // A negative bar hangs from zero down to its value; a click in its front is a hit.
    const ChartBar down = MakeChartBar(f, -80, xl, yl, xr, yr);
    EXPECT_DOUBLE_EQ(down.upperLeft, zl);
    EXPECT_DOUBLE_EQ(down.lowerLeft, f.Y(-80, xl));
    EXPECT_TRUE(ChartPointInRect({120, (zl + f.Y(-80, xl)) / 2}, down.hit));
    EXPECT_DOUBLE_EQ(down.label.y, zl + 10);
}

TEST(ChartGeometry, StepsAreSlabsInTheirSliceOfTheDepth)
{
    const ChartFrame f = Frame(0, 100, 2, 60);
    const double xs = 100, xe = 200, yl = f.Baseline(xs), yr = f.Baseline(xe);
    struct Case {
        int place;
        double front, back;
    } cases[] = {{1, 0, 20}, {2, 20, 40}, {3, 40, 60}, {-1, 0, 60}};
    for (const Case& c : cases) {
        const ChartBar step = MakeChartStep(f, 50, c.place, xs, yl, xe, yr, 5);
        const ChartFace& front = step.faces[3];
        EXPECT_DOUBLE_EQ(front[0].x, xs + 5 + c.front) << c.place;
        EXPECT_DOUBLE_EQ(front[1].y - front[0].y, 10);   // 10 line widths thick
        EXPECT_DOUBLE_EQ(front[1].y, f.Y(50, xs) + c.front);
        EXPECT_DOUBLE_EQ(step.faces[2][0].x, xs + 5 + c.back);
        EXPECT_DOUBLE_EQ(step.hit.x, xs + 5 + c.front);
    }
}

TEST(ChartGeometry, LabelsStandUpWhenTooHighForTheirWidth)
{
    struct Case {
        double height, width, number;
        bool sign;
        double angle;
    } cases[] = {
        {10, 16, 0, false, 65}, {10, 15, 0, false, 90}, {10, 5, 0, false, 90},
        {10, 16, -3, true, -65}, {10, 15, -3, true, -90}, {10, 16, -3, false, 65},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartLabelAngle(c.height, c.width, c.number, c.sign), c.angle);
}

TEST(ChartGeometry, SelectedColourAndFaceShading)
{
    EXPECT_EQ(ChartSelectedColor({1, 0.5, 0, 0.8}), (ChartColor{0.3, 0.15, 0, 0.8}));
    const ChartColor light = ChartShade({0.2, 0.4, 0.6, 1}, -1);
    const ChartColor dark = ChartShade({0.2, 0.4, 0.6, 1}, 1);
    EXPECT_NEAR(light.red, 0.57, 1e-9);
    EXPECT_NEAR(dark.blue, 0.6 - 0.0929294756, 1e-9);
    EXPECT_EQ(ChartShade({1, 1, 1, 1}, -1).red, 1.0);   // kept in range
}

TEST(ChartGeometry, AreaBandSplitsAtTheZeroCrossing)
{
    const ChartFrame f = Frame(-5, 10, 2);
    std::vector<ChartPoint> points;
    const auto faces = ChartBandFaces(f, {-5, 10}, 0, 16, &points);
    // Left end, two faces meeting at zero, the right end, the floor.
    ASSERT_EQ(faces.size(), 5u);
    const double c0 = f.SlotCentre(0), c1 = f.SlotCentre(1);
    const double z = c0 + (c1 - c0) / 3;
    EXPECT_EQ(faces[1][0], points[0]);
    EXPECT_NEAR(faces[1][1].x, z, 1e-9);
    EXPECT_NEAR(faces[1][1].y, f.Y(0, z), 1e-9);
    EXPECT_EQ(faces[2][0], faces[1][1]);
    EXPECT_EQ(faces[2][1], points[1]);
    EXPECT_EQ(faces[2][2], (ChartPoint{points[1].x + 16, points[1].y + 16}));
    // Same signs: one face between the two.
    EXPECT_EQ(ChartBandFaces(f, {3, 10}, 0, 16).size(), 4u);
}

TEST(ChartGeometry, LinkedPointsStopAtTheirCircles)
{
    const ChartPoint pairs[][2] = {{{0, 0}, {30, 40}}, {{10, 50}, {60, 20}}, {{5, 5}, {5, 60}}, {{0, 0}, {20, 0}}};
    for (const auto& pair : pairs) {
        ChartPoint from, to;
        ChartCutSegment(pair[0], pair[1], 3.5, from, to);
        EXPECT_NEAR(std::hypot(from.x - pair[0].x, from.y - pair[0].y), 3.5, 1e-9);
        EXPECT_NEAR(std::hypot(to.x - pair[1].x, to.y - pair[1].y), 3.5, 1e-9);
        const double length = std::hypot(pair[1].x - pair[0].x, pair[1].y - pair[0].y);
        EXPECT_NEAR(std::hypot(to.x - from.x, to.y - from.y), length - 7, 1e-9);
    }
    ChartPoint a, b;
    ChartLineCircle(0, 100, 0, 0, 3, a, b);   // the line misses the circle
    EXPECT_EQ(a, (ChartPoint{0, 0}));
    EXPECT_EQ(b, (ChartPoint{0, 0}));
    EXPECT_DOUBLE_EQ(ChartZeroCrossing(0, -5, 30, 10), 10);
}

TEST(ChartGeometry, SlicesPutTheSelectedSeriesInFront)
{
    struct Case {
        int shown, selected;
        std::vector<int> order;
        std::array<double, 4> front;
    } cases[] = {
        {1, 1, {1}, {0, 16, 0, 0}},
        {2, 1, {2, 1}, {0, 0, 33, 0}},
        {2, 2, {1, 2}, {0, 33, 0, 0}},
        {3, 1, {3, 2, 1}, {0, 0, 16, 33}},
        {3, 3, {2, 1, 3}, {0, 16, 33, 0}},
    };
    for (const Case& c : cases) {
        const ChartSlices s = MakeChartSlices(50, c.shown, c.selected);
        EXPECT_EQ(s.order, c.order) << c.shown << c.selected;
        EXPECT_EQ(s.front, c.front) << c.shown << c.selected;
    }
    EXPECT_EQ(MakeChartSlices(50, 3, 1).back[3], 50);
}

TEST(ChartGeometry, HitRectanglesHaveTheirEdgesInside)
{
    const ChartRect r = ChartRectFromPoint({100, 200});
    EXPECT_EQ(r, (ChartRect{85, 185, 30, 30}));
    EXPECT_TRUE(ChartPointInRect({115, 215}, r));
    EXPECT_TRUE(ChartPointInRect({85, 185}, r));
    EXPECT_FALSE(ChartPointInRect({115.01, 200}, r));
}

TEST(ChartGeometry, TextsAndNumbersAsShown)
{
    EXPECT_EQ(ChartText(std::string(300, 'a')).size(), 255u);
    std::string accents;
    for (int i = 0; i < 200; ++i)
        accents += "é";
    const std::string cut = ChartText(accents);
    EXPECT_LE(cut.size(), 255u);
    EXPECT_EQ(cut.size() % 2, 0u);   // never half a character
    EXPECT_EQ(ChartNumber("12.5"), "12,5");
    EXPECT_EQ(ChartValue(NAN), 0);
    EXPECT_EQ(ChartValue(-INFINITY), 0);
}

// A French desktop's C locale writes numbers with a comma (Qt takes the locale from the
// environment): the charts' labels and values are still the program's own French texts.
TEST(ChartGeometry, NumbersAsShownUnderAFrenchCLocale)
{
    TempFolder folder;
    EnvScope locales("LOCPATH", folder.Path());
    const std::string command = "localedef -i fr_FR -f UTF-8 '" + folder.Path() + "/fr_FR.UTF-8' >/dev/null 2>&1";
    ASSERT_GE(std::system(command.c_str()), 0);
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"), nullptr) << "localedef could not make fr_FR.UTF-8";
    const std::vector<std::string> grid = Labels(-120, 450);
    const std::string trimmed = ChartNumber(FormatTrimmedValue(-1234.5));
    const std::string precise = ChartNumber(FormatValueWithPrecision(12.5, 2));
    const std::string whole = ChartNumber(FormatValueWithPrecision(2, 4));
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(grid, (std::vector<std::string>{"0", "100", "-100", "200", "300"}));
    EXPECT_EQ(trimmed, "-1 234,5");
    EXPECT_EQ(precise, "12,5");
    EXPECT_EQ(whole, "2");
}

} // namespace
