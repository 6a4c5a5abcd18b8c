// The drawn charts: three series of 120 items as bars (opaque, and at the program's 0.8),
// curves and areas painted on a 1,000 x 500 image, beside filling the same image (counter
// x_fill: the paint over the fill, measured in the same loop); a repaint must stay under
// 16 ms (one frame). And a
// chart window's model filled from a 3 x 120 table with its Qt chart view built once,
// beside filling the same chart model directly (counter x_direct; model_x_direct for
// the model alone, goal at most 2; the rest is making the Qt widgets).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "cocoa/CocoaPlatform.h"
#include "core/CPServices.h"
#include "graphics/charts/graphicChartsView.h"
#include "graphics/charts/graphicClassicalView.h"
#include "ui/charts/CPBridgeGraphView.h"
#include "ui/tables/CPTable.h"
#include "ui/tables/CPTableGraph.h"
#include "ui/tables/CPTableHeader.h"
#include "ui/tables/CPTableSubViews.h"
#include "ui/tables/CPTableView.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char arg0[] = "zeb_bench_ChartBench";
    static char* argv[] = {arg0, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// alpha: the bars' opacity; the program's charts are painted at 0.8.
void Fill(graphicBaseView& view, double alpha = 1)
{
    view.resize(1000, 500);
    view.setTitle("Débit");
    view.setTitle2("Crédit");
    view.setTitle3("Solde");
    for (int i = 0; i < 120; ++i) {
        auto e = std::make_unique<graphicElementsCharts>();
        const std::string name = "S" + std::to_string(i + 1);
        e->createThreeBars(name, name, name, 100 + (i * 37) % 900, {0.2, 0.4, 0.8, alpha},
                           -50 + (i * 53) % 400, {1, 0.5, 0, alpha}, (i * 71) % 700, {0.2, 0.7, 0.3, alpha});
        e->setPrecision(0);
        view.addElement(std::move(e));
    }
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void Paint(benchmark::State& state, graphicBaseView& view, const char* name)
{
    QImage image(1000, 500, QImage::Format_ARGB32_Premultiplied);
    double painting = 0, filling = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        {
            QPainter painter(&image);
            view.paintChart(painter, QRectF(0, 0, 1000, 500));
        }
        painting += Seconds(start);
        benchmark::DoNotOptimize(image.constBits());
        start = Clock::now();
        {
            QPainter painter(&image);
            painter.fillRect(QRect(0, 0, 1000, 500), Qt::white);
        }
        filling += Seconds(start);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["x_fill"] = filling > 0 ? painting / filling : 0;
    // ZEB_CHART_PNG_DIR set: the chart as painted, to compare by eye across changes.
    if (const char* dir = std::getenv("ZEB_CHART_PNG_DIR")) {
        {
            QPainter painter(&image);
            view.paintChart(painter, QRectF(0, 0, 1000, 500));
        }
        image.save(QString("%1/%2.png").arg(dir, name));
    }
}

void BM_FillImage1000x500(benchmark::State& state)
{
    App();
    QImage image(1000, 500, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(QRect(0, 0, 1000, 500), Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FillImage1000x500)->Unit(benchmark::kMillisecond);

void BM_BarsPaint3x120(benchmark::State& state)
{
    App();
    graphicChartsView view;
    Fill(view);
    Paint(state, view, "bars");
}
BENCHMARK(BM_BarsPaint3x120)->Unit(benchmark::kMillisecond);

// The bars as the chart window paints them, at 0.8: every face of each box shows.
void BM_BarsPaint3x120Translucent(benchmark::State& state)
{
    App();
    graphicChartsView view;
    Fill(view, 0.8);
    Paint(state, view, "bars_translucent");
}
BENCHMARK(BM_BarsPaint3x120Translucent)->Unit(benchmark::kMillisecond);

void BM_CurvesPaint3x120(benchmark::State& state)
{
    App();
    graphicClassicalView view;
    view.setGraphic3D(false);
    view.setLine(true);
    view.setGraphic2D(true);
    view.setGraphic2D_Pointe(false);
    Fill(view);
    Paint(state, view, "curves");
}
BENCHMARK(BM_CurvesPaint3x120)->Unit(benchmark::kMillisecond);

void BM_AreasPaint3x120(benchmark::State& state)
{
    App();
    graphicClassicalView view;
    Fill(view);
    Paint(state, view, "areas");
}
BENCHMARK(BM_AreasPaint3x120)->Unit(benchmark::kMillisecond);

// A 3 x 120 report table: row r, column c holds (r * 37 + c * 53) % 900 - 200.
class BenchTable : public CPTable {
public:
    double ComputeCellValue(SInt16 row, SInt16 column, SInt16, CPRGBColor& colour, UInt8&, UInt8&) override
    {
        colour = CPRGBColor{0x3333, 0x6666, 0xCCCC};
        return (row * 37 + column * 53) % 900 - 200;
    }
};

class BenchHeader : public CPTableHeader {
public:
    BenchHeader(CPTable* table, bool isRow, SInt16 entries) : CPTableHeader(table, isRow), mEntries(entries) {}
    SInt16 GetEntryCount() override { return mEntries; }

private:
    SInt16 mEntries;
};

void FillDirectly(CPGraph& graph, CPTable& table)
{
    graph.SetSerieCount(3);
    for (SInt16 k = 1; k <= 3; ++k) {
        graph.ClearSerie(k);
        graph.SetSerie(k, PString("Ligne"), CPRGBColor{0, 0, 0});
        for (SInt16 j = 1; j <= 120; ++j) {
            CPRGBColor colour{0, 0, 0};
            UInt8 style = 0, alignment = 0;
            graph.SetValue(k, j, colour, table.ComputeCellValue(k, j, 1, colour, style, alignment));
        }
    }
}

void BM_ChartFromTable3x120(benchmark::State& state)
{
    App();
    static CocoaPlatform platform;
    CPSetPlatform(&platform);
    BenchTable table;
    BenchHeader rows(&table, true, 3), columns(&table, false, 120);
    CPTableTopLeft corner(nullptr);
    CPTableView view(&table, &corner, &columns, &rows, nullptr, nullptr, 10, 0, 0, 700, 400, 48);
    view.CreateSubViews();
    view.SetNbOfLines(1);
    for (SInt16 r = 1; r <= 3; ++r)
        view.GetSelection()->SelectRow(r, r == 1 ? 0 : kCPCmdKey);
    {
        CPTableGraph check(&view);
        if (check.GetSerieCount() != 3 || check.GetItemCount() != 120)
            state.SkipWithError("the chart of the table is not 3 x 120");
    }
    double modelling = 0, charting = 0, direct = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        {
            CPTableGraph graph(&view);
            modelling += Seconds(start);
            CPBridgeGraphView chart(&graph, nullptr, nullptr, 2, 0, 0, 780, 500, 48);
            chart.SetGraphKind(4);
            benchmark::DoNotOptimize(graph.GetItemCount());
        }
        charting += Seconds(start);
        start = Clock::now();
        {
            CPGraph graph;
            FillDirectly(graph, table);
            benchmark::DoNotOptimize(graph.GetItemCount());
        }
        direct += Seconds(start);
    }
    // The model and its Qt chart view; the model alone.
    state.counters["x_direct"] = direct > 0 ? charting / direct : 0;
    state.counters["model_x_direct"] = direct > 0 ? modelling / direct : 0;
    CPSetPlatform(nullptr);
}
BENCHMARK(BM_ChartFromTable3x120)->Unit(benchmark::kMillisecond);


} // namespace
