// The pie view rendered in software: the domed wedges lit and sorted, the reflection's
// offset, picking by a flat-colour pass, and the portion pushed out when selected.
#include <cmath>

#include <set>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "graphics/charts/camembert.h"
#include "tests/cocoa/support/QtTestApp.h"

namespace {

constexpr ChartColor kColours[] = {{0.2, 0.4, 0.8, 1}, {1, 0.5, 0, 1}, {0.2, 0.7, 0.3, 1}, {0.8, 0.2, 0.6, 1}};
constexpr double kTwoPi = 2 * M_PI;

// Portions of the values in each pie (the same values in every pie), one colour each.
void Fill(camembert& pie, int pies, const std::vector<double>& values)
{
    pie.resetGraph();
    pie.setTitle("Dépenses");
    if (pies >= 2)
        pie.setTitle2("Recettes");
    if (pies >= 3)
        pie.setTitle3("Épargne");
    double total = 0;
    for (double v : values)
        total += std::fabs(v);
    double before = 0;
    for (size_t j = 0; j < values.size(); ++j) {
        auto e = std::make_unique<graphicElementsCamemberts>();
        const double t0 = before * kTwoPi / total, t1 = (before + std::fabs(values[j])) * kTwoPi / total;
        const std::string name = "Poste " + std::to_string(j + 1);
        const ChartColor c = kColours[j % 4];
        if (pies == 1)
            e->createOnePortion(name, values[j], c, t0, t1);
        else if (pies == 2)
            e->createTwoPortions(name, name, values[j], values[j], t0, t1, t0, t1, c);
        else
            e->createThreePortions(name, name, name, values[j], values[j], values[j], t0, t1, t0, t1, t0, t1, c);
        e->setPrecision(0);
        pie.addElement(std::move(e));
        before += std::fabs(values[j]);
    }
}

QImage Draw(camembert& pie, const char* name)
{
    QImage image(pie.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        pie.paintPie(painter, QRectF(0, 0, pie.width(), pie.height()));
    }
    if (const char* dir = std::getenv("ZEB_CHART_PNG_DIR"))
        image.save(QString(dir) + "/" + name + ".png");
    return image;
}

// A point of the view where the flat pass shows colour c, in the view's part from
// minX to maxX; (-1, -1) when none.
QPoint Where(camembert& pie, ChartColor c, int minX, int maxX)
{
    const int side = std::max(pie.width(), pie.height());
    const QImage flat = pie.renderScene(side, true, 0);
    const int x0 = pie.width() / 2 - side / 2, y0 = pie.height() / 2 - side / 2;
    for (int y = 0; y < side; y += 2)
        for (int x = 0; x < side; x += 2) {
            const QColor p = flat.pixelColor(x, y);
            const int vx = x + x0;
            if (vx >= minX && vx < maxX && std::fabs(p.redF() - c.red) < 0.005 &&
                std::fabs(p.greenF() - c.green) < 0.005 && std::fabs(p.blueF() - c.blue) < 0.005)
                return QPoint(vx, y + y0);
        }
    return QPoint(-1, -1);
}

} // namespace

TEST(PieView, RenderedLitWithItsReflectionAndLegend)
{
    TestCocoaPlatform();
    camembert pie;
    pie.resize(700, 500);
    Fill(pie, 1, {-140, -30, 60, 20});
    EXPECT_EQ(pie.reflectionOffset(), 50);
    const QImage image = Draw(pie, "pie-one");
    // The background, the pie's colours shaded by the lights: many shades of blue.
    std::set<QRgb> blues;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > c.red() + 60 && c.blue() > c.green() + 30)
                blues.insert(c.rgb());
        }
    EXPECT_GT(blues.size(), 20u);
    // The legend box is white at the top centre, around its text (whatever the font).
    int light = 0, all = 0;
    for (int y = 48; y < 68; ++y)
        for (int x = 330; x < 370; ++x, ++all)
            light += image.pixelColor(x, y).lightness() > 200;
    EXPECT_GT(light * 2, all) << light << " of " << all;

    Fill(pie, 2, {1, 2, 3});
    EXPECT_EQ(pie.reflectionOffset(), 30);
    Draw(pie, "pie-two");
    Fill(pie, 3, {1, 2, 3});
    EXPECT_EQ(pie.reflectionOffset(), 0);
    Draw(pie, "pie-three");
}

TEST(PieView, AClickOnTheSecondPiePicksItsSerie)
{
    TestCocoaPlatform();
    camembert pie;
    pie.resize(800, 400);
    Fill(pie, 2, {10, 20, 30});
    const QPoint at = Where(pie, kColours[1], 400, 800);
    ASSERT_GE(at.x(), 0);
    QSignalSpy spy(&pie, &camembert::picked);
    QTest::mouseClick(&pie, Qt::LeftButton, {}, at);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 2);
    graphicElementsCamemberts* second = pie.elements()[1].get();
    EXPECT_EQ(pie.selectedElement(), second);
    EXPECT_EQ(pie.period(), 2);
    EXPECT_TRUE(second->select(2));
    EXPECT_FALSE(second->select(1));
    EXPECT_EQ(second->nbOfClicks(), 1);
    // Pushed out by a tenth of a unit along its middle angle.
    const double mid = (second->tmin(2) + second->tmax(2)) / 2;
    const PieVertex shift = camembert::portionShift(*second, 2);
    EXPECT_NEAR(shift.x, std::cos(mid) / 10, 1e-6);
    EXPECT_NEAR(shift.y, std::sin(mid) / 10, 1e-6);
    EXPECT_NEAR(std::hypot(shift.x, shift.y), 0.1, 1e-6);
    EXPECT_EQ(camembert::portionShift(*second, 1).x, 0);
    // The selected portion is drawn elsewhere than before.
    const QImage before = [&] {
        camembert plain;
        plain.resize(800, 400);
        Fill(plain, 2, {10, 20, 30});
        return plain.renderScene(800, true, 0);
    }();
    const QImage after = pie.renderScene(800, true, 0);
    int moved = 0;
    for (int y = 0; y < 800; y += 4)
        for (int x = 400; x < 800; x += 4)
            moved += before.pixel(x, y) != after.pixel(x, y);
    EXPECT_GT(moved, 20);

    // A click on the background picks nothing.
    spy.clear();
    QTest::mouseClick(&pie, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(second->select(2));
}

TEST(PieView, OfTwoElementsOfOneColourTheFirstIsSelected)
{
    TestCocoaPlatform();
    camembert pie;
    pie.resize(600, 400);
    Fill(pie, 1, {10, 20, 30, 40, 50});   // the first and fifth share a colour
    const QPoint at = Where(pie, kColours[0], 0, 600);
    ASSERT_GE(at.x(), 0);
    EXPECT_TRUE(pie.clickAt(at, 2));
    EXPECT_EQ(pie.selectedElement(), pie.elements()[0].get());
    EXPECT_EQ(pie.elements()[0]->nbOfClicks(), 2);
    // Found by its name, no pick.
    QSignalSpy spy(&pie, &camembert::picked);
    pie.rechercherName("Poste 3");
    EXPECT_EQ(pie.selectedElement(), pie.elements()[2].get());
    EXPECT_EQ(spy.count(), 0);
    // The image at 300 dpi.
    EXPECT_EQ(pie.createImage().width(), int(600 * 300.0 / 72.0));
}
