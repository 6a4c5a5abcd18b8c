// The drawn chart views painted on images and clicked as a user would.
#include <algorithm>
#include <cmath>

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "graphics/CPChartGeometry.h"
#include "graphics/charts/graphicChartsView.h"
#include "graphics/charts/graphicClassicalView.h"
#include "tests/cocoa/support/QtTestApp.h"

namespace {

constexpr ChartColor kBlue{0.2, 0.4, 0.8, 1}, kOrange{1, 0.5, 0, 1}, kGreen{0.2, 0.7, 0.3, 1};
const char* const kMonths[] = {"janv.", "févr.", "mars", "avr.", "mai", "juin"};

std::unique_ptr<graphicElementsCharts> Bars(int type, const std::string& name, double v1,
                                            double v2 = 0, double v3 = 0)
{
    auto e = std::make_unique<graphicElementsCharts>();
    switch (type) {
    case 1: e->createOneBar(name, v1, kBlue); break;
    case 2: e->createTwoBars(name, name, v1, kBlue, v2, kOrange); break;
    case 3: e->createThreeBars(name, name, name, v1, kBlue, v2, kOrange, v3, kGreen); break;
    default: e->createSteps(name, name, name, v1, kBlue, v2, kOrange, v3, kGreen); break;
    }
    e->setPrecision(0);
    return e;
}

// The chart drawn into an image of the view's size; saved as PNG when
// ZEB_CHART_PNG_DIR names a folder.
QImage Draw(graphicBaseView& view, const char* name = nullptr)
{
    QImage image(view.size(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        view.paintChart(painter, QRectF(0, 0, view.width(), view.height()));
    }
    const QByteArray dir = qgetenv("ZEB_CHART_PNG_DIR");
    if (name && !dir.isEmpty())
        image.save(QString::fromUtf8(dir) + "/" + name + ".png");
    return image;
}

std::vector<std::string> Texts(const graphicBaseView& view)
{
    std::vector<std::string> texts;
    for (const auto& t : view.drawnTexts())
        texts.push_back(t.text);
    return texts;
}

bool Has(const graphicBaseView& view, const std::string& text)
{
    const auto texts = Texts(view);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

const graphicBaseView::DrawnText* Find(const graphicBaseView& view, const std::string& text)
{
    for (const auto& t : view.drawnTexts())
        if (t.text == text)
            return &t;
    return nullptr;
}

QPoint ToWidget(const graphicBaseView& view, ChartPoint p)
{
    return QPoint(int(std::lround(p.x)), int(std::lround(view.height() - p.y)));
}

void Curves(graphicClassicalView& view)
{
    view.setGraphic3D(false);
    view.setLine(true);
    view.setGraphic2D(true);
    view.setGraphic2D_Pointe(false);
}

class ChartViews : public testing::Test {
protected:
    void SetUp() override { TestCocoaPlatform(); }
};

TEST_F(ChartViews, ValueRangeAlwaysHoldsZero)
{
    struct Case {
        std::vector<double> values;
        double ymin, ymax;
    } cases[] = {{{5, -3}, -3, 5}, {{4, 9}, 0, 9}, {{-4, -9}, -9, 0}, {{}, 0, 0}, {{NAN, 2}, 0, 2}};
    for (const Case& c : cases) {
        graphicChartsView view;
        for (double v : c.values)
            view.addElement(Bars(1, "x", v));
        EXPECT_EQ(view.ymin(), c.ymin);
        EXPECT_EQ(view.ymax(), c.ymax);
    }
    // Only the values of the element's type count.
    graphicChartsView view;
    auto e = Bars(1, "x", 3);
    e->setValue(2, 100);
    view.addElement(std::move(e));
    EXPECT_EQ(view.ymax(), 3);
}

TEST_F(ChartViews, LegendFollowsItsTextsAndIsNotDrawnWithoutTheFirst)
{
    graphicChartsView view;
    view.resize(600, 400);
    view.setTitle3("Épargne");
    view.setTitle2("Crédit");
    view.setTitle("Débit");
    EXPECT_EQ(view.typeOfGraph(), 3);
    view.addElement(Bars(3, "janv.", 10, 20, 30));
    Draw(view);
    EXPECT_TRUE(Has(view, "Débit") && Has(view, "Crédit") && Has(view, "Épargne"));
    EXPECT_TRUE(Find(view, "Débit")->bold);   // the series last selected
    EXPECT_FALSE(Find(view, "Crédit")->bold);
    EXPECT_GT(Find(view, "Débit")->at.y, Find(view, "Crédit")->at.y);

    graphicChartsView other;
    other.resize(600, 400);
    other.setTitle("Débit");
    EXPECT_EQ(other.typeOfGraph(), 1);
    other.setTitle2("Crédit");
    other.setTitle("");
    other.addElement(Bars(1, "janv.", 10));
    Draw(other);
    EXPECT_FALSE(Has(other, "Crédit"));
    other.resetGraph();
    EXPECT_EQ(other.typeOfGraph(), 1);
    EXPECT_TRUE(other.elements().empty());
}

TEST_F(ChartViews, GridAndValueLabelsAreWrittenInFrench)
{
    graphicChartsView view;
    view.resize(800, 500);
    view.setTitle("Dépenses");
    view.setColor(1, kBlue);
    const double values[] = {-120, 450, 12.5, 300, 0, 75};
    for (int i = 0; i < 6; ++i) {
        auto e = Bars(1, kMonths[i], values[i]);
        e->setPrecision(2);
        view.addElement(std::move(e));
    }
    Draw(view, "bars-one-series");
    for (const char* label : {"0", "100", "200", "300", "-100", "12,5", "450", "-120"})
        EXPECT_TRUE(Has(view, label)) << label;
    // Floor and ceiling carry no grid label: 450 and -120 are only bar labels, above bars.
    const auto* ceiling = Find(view, "450");
    EXPECT_EQ(ceiling->angle, 65);
    EXPECT_FALSE(Has(view, "400"));
    EXPECT_FALSE(Has(view, "-200"));
    // Month names hang under the axis at the label angle.
    const auto* name = Find(view, "févr.");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->angle, 45);
    EXPECT_LT(name->at.y, 50 + 20);
}

// Amounts of thousands are written as the accounts write them: "-1 400", "2 500,25".
TEST_F(ChartViews, TheLabelsGroupTheThousands)
{
    graphicChartsView view;
    view.resize(800, 500);
    view.setTitle("Dépenses");
    view.setColor(1, kBlue);
    const double values[] = {-1400, 2500.25, 0};
    for (int i = 0; i < 3; ++i) {
        auto e = Bars(1, kMonths[i], values[i]);
        e->setPrecision(2);
        view.addElement(std::move(e));
    }
    Draw(view, "bars-thousands");
    for (const char* label : {"-1 400", "2 500,25", "0", "1 000", "-1 000"})
        EXPECT_TRUE(Has(view, label)) << label;
    EXPECT_FALSE(Has(view, "-1400"));
    EXPECT_EQ(ChartNumber("-1234567.5"), "-1 234 567,5");
    EXPECT_EQ(ChartNumber("999"), "999");
    EXPECT_EQ(ChartNumber("12.5 %"), "12,5 %");
}

// A flat chart (a low view, as the 3D bars under a report leave it): the grid's lines
// all drawn, their labels never on one another, 0 always written.
TEST_F(ChartViews, GridLabelsOfAFlatChartNeverOverlap)
{
    struct Probe : graphicChartsView {
        using graphicChartsView::textHeight;
    } view;
    view.resize(800, 150);
    view.setColor(1, kBlue);
    const double values[] = {-200, -400, -600, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
        view.addElement(Bars(1, kMonths[i], values[i]));
    Draw(view, "bars-flat");
    std::vector<double> ys;
    for (const char* label : {"0", "-100", "-200", "-300", "-400", "-500"})
        for (const auto& t : view.drawnTexts())
            if (t.text == label && t.angle == 0)
                ys.push_back(t.at.y);
    EXPECT_TRUE(Has(view, "0"));
    const double height = view.textHeight();
    for (size_t i = 0; i < ys.size(); ++i)
        for (size_t j = i + 1; j < ys.size(); ++j)
            EXPECT_GE(std::fabs(ys[i] - ys[j]), height) << ys[i] << " " << ys[j];
}

TEST_F(ChartViews, PercentagesAndNarrowBarsLabels)
{
    graphicChartsView view;
    view.resize(800, 500);
    view.setTitle("Dépenses");
    view.setPourcentages(true);
    for (int i = 0; i < 3; ++i) {
        auto e = Bars(1, kMonths[i], 10 * (i + 1));
        e->setPourcentage(1, 12.6 + i);
        view.addElement(std::move(e));
    }
    Draw(view);
    EXPECT_TRUE(Has(view, "13 %"));
    EXPECT_TRUE(Has(view, "15 %"));
    EXPECT_EQ(Find(view, "13 %")->angle, 65);

    graphicChartsView narrow;
    narrow.resize(300, 300);
    for (int i = 0; i < 40; ++i)
        narrow.addElement(Bars(1, "x", i + 1));
    Draw(narrow);
    EXPECT_EQ(Find(narrow, "40")->angle, 90);
}

TEST_F(ChartViews, BarsRecordTheirSlotsAndAClickPicksOnce)
{
    graphicChartsView view;
    view.resize(700, 450);
    view.show();
    view.setTitle("Débit");
    view.setTitle2("Crédit");
    view.addElement(Bars(2, "janv.", 100, -40));
    view.addElement(Bars(2, "févr.", 60, 80));
    Draw(view, "bars-two-series");
    const auto& e = *view.elements()[0];
    // Two bars share the slot less a twentieth at each end.
    const double slot = (700 - 65 - 80) / 2.0, gap = slot / 20;
    EXPECT_DOUBLE_EQ(e.rect(1).x, 65 + gap);
    EXPECT_DOUBLE_EQ(e.rect(1).width, (slot - 2 * gap) / 2);
    EXPECT_DOUBLE_EQ(e.rect(2).x, 65 + gap + (slot - 2 * gap) / 2);

    QSignalSpy spy(&view, &graphicBaseView::picked);
    // The negative bar of January: a click in its front.
    const ChartRect r = e.rect(2);
    QTest::mouseClick(&view, Qt::LeftButton, {}, ToWidget(view, {r.x + r.width / 2, r.y + 5}));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<graphicElementsCharts*>(), &e);
    EXPECT_EQ(spy[0][1].toInt(), 2);
    EXPECT_EQ(view.period(), 2);
    EXPECT_TRUE(e.select(2));
    EXPECT_FALSE(e.select(1));
    EXPECT_EQ(e.nbOfClicks(), 1);
    Draw(view, "bars-selected");

    // A miss clears the flags and keeps the reference; a new element forgets it.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(e.select(2));
    EXPECT_EQ(view.selectedElement(), &e);
    view.selectElement(view.elements()[1].get(), 1);
    view.addElement(Bars(2, "mars", 1, 1));
    EXPECT_EQ(view.selectedElement(), nullptr);
    EXPECT_FALSE(view.elements()[1]->anySelected());
}

TEST_F(ChartViews, SelectedBarIsDrawnDarker)
{
    graphicChartsView view;
    view.resize(400, 300);
    view.setProfondeur(0);
    view.setDecrochage(0);
    view.setDisplayValues(false);
    view.addElement(Bars(1, "", 100));
    view.elements()[0]->setColor(1, kOrange);
    auto colourAtBar = [&] {
        const QImage image = Draw(view);
        const ChartRect r = view.elements()[0]->rect(1);
        return image.pixelColor(ToWidget(view, {r.x + r.width / 2, r.y + r.height / 2}));
    };
    const QColor plain = colourAtBar();
    view.selectElement(view.elements()[0].get(), 1);
    const QColor dark = colourAtBar();
    EXPECT_GT(plain.red(), 200);
    EXPECT_NEAR(dark.redF(), plain.redF() * 0.3 + 0.1385 * 0.7, 0.06);   // the shading keeps its offset
    EXPECT_LT(dark.red(), plain.red() / 2);
}

// Two opaque bars side by side: the first one's right face, behind the second, shows in
// its colour wherever the second does not rise in front of it (above it, or below it for
// amounts under 0), and the second bar covers it where it does.
TEST_F(ChartViews, ABarsRightFaceShowsWhereTheNextBarLeavesItUncovered)
{
    struct Case {
        double first, second;
        bool shows;   // the first bar's right face at the point tested
    };
    for (const Case& c : {Case{100, 40, true}, Case{40, 100, false}, Case{-100, -40, true}, Case{-40, -100, false},
                          Case{100, 100, false}}) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        graphicChartsView view;
        view.resize(400, 300);
        view.setProfondeur(40);
        view.setDecrochage(0);
        view.setDisplayValues(false);
        view.addElement(Bars(2, "", c.first, c.second));
        const QImage image = Draw(view);
        const ChartRect r = view.elements()[0]->rect(1);
        const double depth = 40, xr = r.x + r.width;
        // Halfway along the depth, 5 points inside the face's far edge (its top for an
        // amount above 0, its bottom under 0).
        const double edge = c.first > 0 ? r.y + r.height - depth : r.y;
        const double y = edge + depth / 2 + (c.first > 0 ? -5 : 5);
        const QColor colour = image.pixelColor(ToWidget(view, {xr + depth / 2, y}));
        const QColor first = QColor::fromRgbF(float(kBlue.red), float(kBlue.green), float(kBlue.blue));
        const QColor second = QColor::fromRgbF(float(kOrange.red), float(kOrange.green), float(kOrange.blue));
        const auto turn = [](const QColor& a, const QColor& b) {
            const int d = std::abs(a.hsvHue() - b.hsvHue());
            return std::min(d, 360 - d);
        };
        EXPECT_GE(colour.hsvSaturation(), 60) << colour.name().toStdString();
        EXPECT_LE(turn(colour, c.shows ? first : second), 25) << colour.name().toStdString();
    }
}

TEST_F(ChartViews, StepsKeepTheirLabelsWithValuesHidden)
{
    graphicChartsView view;
    view.resize(700, 450);
    view.setTitle("Débit");
    view.setTitle2("Crédit");
    view.setTitle3("Solde");
    view.addElement(Bars(4, "janv.", 120, 80, -30));
    view.addElement(Bars(4, "févr.", 50, 150, 90));
    view.addElement(Bars(3, "mars", 20, 40, 60));
    view.setDisplayValues(false);
    Draw(view, "steps");
    for (const char* label : {"120", "80", "-30", "150"})
        EXPECT_TRUE(Has(view, label)) << label;
    EXPECT_FALSE(Has(view, "60"));   // the bars of March follow the option
    // The back step is drawn first: its hit rectangle lies deeper.
    const auto& e = *view.elements()[0];
    EXPECT_GT(e.rect(3).x, e.rect(1).x);
}

TEST_F(ChartViews, CurveValuePickedWithinFifteenPoints)
{
    graphicClassicalView view;
    view.resize(700, 450);
    view.show();
    Curves(view);
    EXPECT_EQ(view.type(), graphicClassicalView::kCurve);
    view.setTitle("Solde");
    view.setColor(1, kBlue);
    const double values[] = {120, -40, 300, 250, 80, 410};
    for (int i = 0; i < 6; ++i)
        view.addElement(Bars(1, kMonths[i], values[i]));
    Draw(view, "curves");
    const auto& third = *view.elements()[2];
    const ChartRect r = third.rect(1);
    const ChartPoint centre{r.x + 15, r.y + 15};
    QSignalSpy spy(&view, &graphicBaseView::picked);
    QTest::mouseClick(&view, Qt::LeftButton, {}, ToWidget(view, {centre.x + 16, centre.y}));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(view.selectedElement(), nullptr);
    QTest::mouseClick(&view, Qt::LeftButton, {}, ToWidget(view, {centre.x + 14, centre.y}));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(view.selectedElement(), &third);
    // The selected value's name is bold, the pin drawn even with values hidden.
    view.setDisplayValues(false);
    Draw(view, "curves-selected");
    EXPECT_TRUE(Find(view, "mars")->bold);
    EXPECT_FALSE(Find(view, "avr.")->bold);
    EXPECT_FALSE(Has(view, "250"));
}

TEST_F(ChartViews, KindsAndTheirSeriesSlices)
{
    graphicClassicalView view;
    view.resize(700, 450);
    view.setGraphic2D_Pointe(false);
    view.setGraphic3D(true);
    view.setLine(false);
    EXPECT_EQ(view.type(), graphicClassicalView::kAreas);
    view.setTitle("Débit");
    view.setTitle2("Crédit");
    view.setTitle3("Solde");
    view.setColor(1, kBlue);
    view.setColor(2, kOrange);
    view.setColor(3, kGreen);
    for (int i = 0; i < 6; ++i) {
        auto e = Bars(3, kMonths[i], 50 + 30 * i, 200 - 25 * i, (i % 2 ? -1 : 1) * 60.0);
        view.addElement(std::move(e));
    }
    Draw(view, "areas");
    // Series 1 in front (depth 0), 2 in the middle, 3 at the back.
    const auto& e = *view.elements()[0];
    const ChartFrame f = MakeChartFrame(700, 450, view.layout(), 50, 10, view.ymin(), view.ymax(), 6);
    EXPECT_DOUBLE_EQ(e.rect(1).x + 15, f.SlotCentre(0));
    EXPECT_DOUBLE_EQ(e.rect(2).x + 15, f.SlotCentre(0) + 16);
    EXPECT_DOUBLE_EQ(e.rect(3).x + 15, f.SlotCentre(0) + 33);
    view.selectElement(view.elements()[1].get(), 3);
    Draw(view, "areas-selected");
    EXPECT_DOUBLE_EQ(e.rect(3).x + 15, f.SlotCentre(0));
    EXPECT_DOUBLE_EQ(e.rect(1).x + 15, f.SlotCentre(0) + 16);
    EXPECT_DOUBLE_EQ(e.rect(2).x + 15, f.SlotCentre(0) + 33);

    // Linked points: segments stop 3.5 line widths from the centres.
    graphicClassicalView linked;
    linked.resize(700, 450);
    linked.setGraphic3D(false);
    linked.setLine(true);
    linked.setGraphic2D(false);
    linked.setGraphic2D_Pointe(true);
    linked.setShadow(false);
    EXPECT_EQ(linked.type(), graphicClassicalView::kCurve | graphicClassicalView::kPoints);
    linked.setTitle("Solde");
    for (int i = 0; i < 6; ++i)
        linked.addElement(Bars(1, kMonths[i], 40.0 * i - 60));
    Draw(linked, "linked-points");
    ASSERT_EQ(linked.drawnSegments().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const ChartRect a = linked.elements()[i]->rect(1), b = linked.elements()[i + 1]->rect(1);
        const auto& [from, to] = linked.drawnSegments()[i];
        EXPECT_NEAR(std::hypot(from.x - a.x - 15, from.y - a.y - 15), 3.5, 1e-9);
        EXPECT_NEAR(std::hypot(to.x - b.x - 15, to.y - b.y - 15), 3.5, 1e-9);
    }
}

TEST_F(ChartViews, PrintingEnlargesOneDrawingAndRestoresExactly)
{
    graphicChartsView view;
    view.resize(333, 211);
    view.setProfondeur(47);
    view.setDecrochage(13);
    view.setFontSize(10.3);
    view.setSizeTitle(11.7);
    ChartLayout layout;
    layout.marginLeft = 61.3;
    layout.lineWidth = 0.7;
    view.setLayout(layout);
    view.setPrinting(QRectF(0, 0, 666, 422));
    EXPECT_TRUE(view.printing());
    EXPECT_EQ(view.profondeur(), int(47 * 300.0 / 72.0));
    EXPECT_NEAR(view.layout().lineWidth, 0.7 * 300 / 72, 1e-12);
    view.resetPrinting(QRectF(0, 0, 666, 422));
    EXPECT_EQ(view.profondeur(), 47);
    EXPECT_EQ(view.decrochage(), 13);
    EXPECT_EQ(view.fontSize(), 10.3);
    EXPECT_EQ(view.sizeTitle(), 11.7);
    EXPECT_EQ(view.layout(), layout);
    view.setPrinting(QRectF(0, 0, 333, 999));
    EXPECT_FALSE(view.printing());
    EXPECT_EQ(view.profondeur(), 47);
}

TEST_F(ChartViews, ImagesAtThreeHundredDotsPerInchWithinLimits)
{
    graphicChartsView view;
    view.resize(360, 216);
    view.setTitle("Débit");
    view.addElement(Bars(1, "janv.", 10));
    const QImage& image = view.createImage();
    EXPECT_EQ(image.size(), QSize(1500, 900));
    EXPECT_EQ(view.profondeur(), 50);   // the settings come back
    EXPECT_FALSE(view.printing());
    EXPECT_TRUE(Has(view, "Débit"));

    graphicChartsView huge;
    huge.resize(6000, 100);
    huge.addElement(Bars(1, "janv.", 10));
    const QImage& big = huge.createImage();
    EXPECT_EQ(big.width(), 16384);
    EXPECT_EQ(big.height(), int(100 * 16384.0 / 6000));

    struct Case {
        double w, h;
        ChartRect r, place;
    } cases[] = {
        {1250, 625, {0, 0, 200, 300}, {0, 200, 200, 100}},    // shrunk to the width, at the top
        {625, 1250, {0, 0, 300, 200}, {0, 0, 100, 200}},      // then to the height
        {250, 125, {10, 20, 300, 200}, {10, 190, 60, 30}},    // smaller: not enlarged
    };
    for (const Case& c : cases) {
        const ChartRect place = EPSPDFView::imagePlace(c.w, c.h, c.r);
        EXPECT_NEAR(place.x, c.place.x, 1e-9);
        EXPECT_NEAR(place.y, c.place.y, 1e-9);
        EXPECT_NEAR(place.width, c.place.width, 1e-9);
        EXPECT_NEAR(place.height, c.place.height, 1e-9);
    }
}

TEST_F(ChartViews, BadValuesAndLongNamesAreDrawnSafely)
{
    graphicChartsView view;
    view.resize(500, 300);
    auto e = std::make_unique<graphicElementsCharts>();
    e->createOneBar(std::string(400, 'n'), NAN, kBlue);
    e->setPourcentage(1, INFINITY);
    view.addElement(std::move(e));
    view.addElement(Bars(1, "x", 0));
    EXPECT_EQ(view.elements()[0]->value(1), 0);
    EXPECT_EQ(view.elements()[0]->name(1).size(), 255u);
    Draw(view);
    EXPECT_TRUE(Has(view, "0"));
    // On the base line: no height but the depth and the tilt across the bar.
    const double flat = view.elements()[0]->rect(1).height - view.profondeur();
    EXPECT_GE(flat, 0);
    EXPECT_LT(flat, view.decrochage());
}

} // namespace

namespace {
TEST_F(ChartViews, SearchByNameSelectsTheFirstValueNamedSo)
{
    graphicChartsView view;
    view.addElement(Bars(1, "janv.", 1));
    auto e = std::make_unique<graphicElementsCharts>();
    e->createTwoBars("févr. 2024", "févr. 2025", 1, kBlue, 2, kOrange);
    view.addElement(std::move(e));
    view.rechercherName("févr. 2025");
    EXPECT_EQ(view.selectedElement(), view.elements()[1].get());
    EXPECT_EQ(view.period(), 2);
    EXPECT_TRUE(view.elements()[1]->select(2));
    view.rechercherName("mars");   // no match: the selection is forgotten
    EXPECT_EQ(view.selectedElement(), nullptr);
    EXPECT_FALSE(view.elements()[1]->anySelected());
}
} // namespace
