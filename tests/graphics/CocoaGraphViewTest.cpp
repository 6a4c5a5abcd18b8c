// The Qt chart view: the drawn view of each kind built from the model, rebuilt once per
// turn of the event loop, picks reaching their own chart only, the message for four
// series, and the printed chart.
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "cocoa/views/CocoaGraphView.h"
#include "core/CPListener.h"
#include "graphics/CPQuartzGraphicEnv.h"
#include "graphics/charts/graphicChartsView.h"
#include "graphics/charts/graphicClassicalView.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "ui/charts/CPBridgeGraphView.h"
#include "ui/tables/CPGraph.h"

namespace {

class DetailGraph : public CPGraph {
public:
    using CPGraph::CPGraph;
    void ShowItemDetail(SInt16 serie, SInt16 item) override { details.push_back({serie, item}); }
    std::vector<std::pair<SInt16, SInt16>> details;
};

struct Selections : CPListener {
    std::vector<std::pair<SInt16, SInt16>> got;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void* param) override
    {
        if (kind == kCPGraphViewMessage && code == kCPGraphViewSelectionChanged) {
            auto* pair = static_cast<SInt16*>(param);
            got.push_back({pair[0], pair[1]});
        }
    }
};

void Fill(CPGraph& graph, SInt16 series)
{
    graph.SetSerieCount(series);
    const CPRGBColor colours[] = {{0x3333, 0x6666, 0xCCCC}, {0xFFFF, 0x8000, 0}, {0x3333, 0xB333, 0x4CCC},
                                  {0, 0, 0}};
    for (SInt16 k = 1; k <= series; ++k)
        graph.SetSerie(k, PString::FromUTF8(k == 1 ? "Dépenses" : k == 2 ? "Recettes" : "Épargne"), colours[k - 1]);
    const char* months[] = {"Janvier", "Février", "Mars"};
    const double values[] = {-140, -30, 0};
    for (SInt16 j = 1; j <= 3; ++j) {
        graph.SetItemName(j, PString::FromUTF8(months[j - 1]));
        for (SInt16 k = 1; k <= series; ++k)
            graph.SetValue(k, j, colours[k - 1], values[j - 1] * k);
    }
}

CocoaGraphView& PeerOf(CPBridgeGraphView& view) { return *dynamic_cast<CocoaGraphView*>(view.GetChartPeer()); }

struct Chart {
    Chart(SInt16 series = 1)
    {
        TestCocoaPlatform();
        Fill(graph, series);
        view = std::make_unique<CPBridgeGraphView>(&graph, nullptr, nullptr, 2, 0, 0, 780, 500, 48);
        widget()->resize(780, 500);
    }
    CocoaGraphView& peer() { return PeerOf(*view); }
    QWidget* widget() { return peer().widget(); }
    graphicBaseView* chart() { return peer().chartView(); }
    // A click on the middle of a drawn value (the view drawn first).
    void Click(int element, int serie, bool twice = false)
    {
        (void)chart()->grab();
        const ChartRect r = chart()->elements()[size_t(element)]->rect(serie);
        const QPoint at(int(r.x + r.width / 2), int(chart()->height() - (r.y + r.height / 2)));
        if (twice)
            QTest::mouseDClick(chart(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(chart(), Qt::LeftButton, {}, at);
    }
    DetailGraph graph;
    std::unique_ptr<CPBridgeGraphView> view;
};

} // namespace

TEST(CocoaGraphView, EachKindBuildsItsDrawnView)
{
    Chart c(2);
    EXPECT_EQ(c.chart(), nullptr);
    c.view->SetGraphKind(kCPBarGraph);
    auto* bars = dynamic_cast<graphicChartsView*>(c.chart());
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->size(), QSize(780, 500));
    ASSERT_EQ(bars->elements().size(), 3u);
    EXPECT_EQ(bars->elements()[0]->type(), 2);
    EXPECT_EQ(bars->elements()[1]->name(2), "Février");
    EXPECT_DOUBLE_EQ(bars->elements()[1]->value(2), -60);
    EXPECT_EQ(bars->title(2), "Recettes");
    EXPECT_EQ(bars->profondeur(), 50);
    EXPECT_EQ(bars->decrochage(), 20);
    EXPECT_EQ(bars->layout().marginTop, 100);
    EXPECT_EQ(bars->font(), "Lucida Grande");

    struct Case {
        UInt8 kind;
        long long type;
        bool line;
    };
    for (const Case& k : {Case{kCPCourbeGraph, graphicClassicalView::kCurve, true},
                          Case{kCPAreaGraph, graphicClassicalView::kAreas, false},
                          Case{kCPPointGraph, graphicClassicalView::kCurve | graphicClassicalView::kPoints, true},
                          Case{kCPPointOnlyGraph, graphicClassicalView::kCurve | graphicClassicalView::kPoints, false}}) {
        c.view->SetGraphKind(k.kind);
        auto* classical = dynamic_cast<graphicClassicalView*>(c.chart());
        ASSERT_NE(classical, nullptr) << int(k.kind);
        EXPECT_EQ(classical->type(), k.type) << int(k.kind);
        EXPECT_EQ(classical->line(), k.line) << int(k.kind);
        EXPECT_TRUE(classical->shadow());
    }
    // No pie view: kind 5 shows nothing and answers no display options.
    c.view->SetGraphKind(kCPSecteurs);
    EXPECT_EQ(c.chart(), nullptr);
    EXPECT_FALSE(c.view->GetDisplayValues());
}

TEST(CocoaGraphView, ModelChangesRebuildOncePerTurnOfTheLoop)
{
    Chart c(1);
    c.view->SetGraphKind(kCPCourbeGraph);
    const int before = c.peer().builds();
    for (SInt16 j = 4; j <= 120; ++j)
        c.graph.SetValue(1, j, CPRGBColor{0, 0, 0}, j);
    EXPECT_EQ(c.peer().builds(), before);
    QCoreApplication::processEvents();
    EXPECT_EQ(c.peer().builds(), before + 1);
    EXPECT_EQ(c.chart()->elements().size(), 120u);
    QCoreApplication::processEvents();
    EXPECT_EQ(c.peer().builds(), before + 1);
}

TEST(CocoaGraphView, APickReachesItsOwnChartOnly)
{
    Chart first(3), second(3);
    first.view->SetGraphKind(kCPBarGraph);
    second.view->SetGraphKind(kCPBarGraph);
    Selections firstSelections, secondSelections;
    first.view->AttachListener(&firstSelections);
    second.view->AttachListener(&secondSelections);
    first.Click(0, 2);
    EXPECT_EQ(firstSelections.got, (std::vector<std::pair<SInt16, SInt16>>{{2, 1}}));
    EXPECT_TRUE(secondSelections.got.empty());
    EXPECT_TRUE(first.graph.details.empty());

    // A double click on a bar opens one detail, over that figure.
    second.Click(1, 3, true);
    EXPECT_EQ(second.graph.details, (std::vector<std::pair<SInt16, SInt16>>{{3, 2}}));
    EXPECT_TRUE(first.graph.details.empty());
    EXPECT_EQ(secondSelections.got.back(), (std::pair<SInt16, SInt16>{3, 2}));
}

TEST(CocoaGraphView, FourSeriesShowWhyNothingIsDrawn)
{
    Chart c(4);
    c.view->SetGraphKind(kCPBarGraph);
    EXPECT_EQ(c.chart(), nullptr);
    EXPECT_EQ(c.peer().graphWidget()->message(), "Un graphique ne peut montrer que trois séries au plus.");
    const QImage image = c.widget()->grab().toImage();
    if (const char* dir = std::getenv("ZEB_CHART_PNG_DIR"))
        image.save(QString(dir) + "/chart-four-series.png");
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);
    // Three again: the chart comes back, the message goes.
    c.graph.SetSerieCount(3);
    QCoreApplication::processEvents();
    EXPECT_NE(c.chart(), nullptr);
    EXPECT_TRUE(c.peer().graphWidget()->message().isEmpty());
}

TEST(CocoaGraphView, PrintingDrawsTheChartIntoTheRectangle)
{
    Chart c(1);
    c.view->SetGraphKind(kCPBarGraph);
    QImage page(1200, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        CPQuartzGraphicEnv env(&painter, Rect{0, 0, 800, 1200});
        c.view->Draw(env, Rect{21, 0, 780, 1200});
    }
    // Drawn below the header strip, nothing above it.
    int above = 0, inside = 0;
    for (int x = 0; x < 1200; ++x) {
        above += qGray(page.pixel(x, 10)) < 200;
        for (int y = 21; y < 780; y += 7)
            inside += qGray(page.pixel(x, y)) < 200;
    }
    EXPECT_EQ(above, 0);
    EXPECT_GT(inside, 500);
}
