// The drawn charts: three series of 120 items as bars and as curves painted on a
// 1,000 x 500 image, beside filling the same image. Read them as ratios to the fill; a
// repaint must stay under 16 ms (one frame).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "graphics/charts/graphicChartsView.h"
#include "graphics/charts/graphicClassicalView.h"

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

void Fill(graphicBaseView& view)
{
    view.resize(1000, 500);
    view.setTitle("Débit");
    view.setTitle2("Crédit");
    view.setTitle3("Solde");
    for (int i = 0; i < 120; ++i) {
        auto e = std::make_unique<graphicElementsCharts>();
        const std::string name = "S" + std::to_string(i + 1);
        e->createThreeBars(name, name, name, 100 + (i * 37) % 900, {0.2, 0.4, 0.8, 1},
                           -50 + (i * 53) % 400, {1, 0.5, 0, 1}, (i * 71) % 700, {0.2, 0.7, 0.3, 1});
        e->setPrecision(0);
        view.addElement(std::move(e));
    }
}

void Paint(benchmark::State& state, graphicBaseView& view)
{
    QImage image(1000, 500, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        view.paintChart(painter, QRectF(0, 0, 1000, 500));
        benchmark::DoNotOptimize(image.constBits());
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
    Paint(state, view);
}
BENCHMARK(BM_BarsPaint3x120)->Unit(benchmark::kMillisecond);

void BM_CurvesPaint3x120(benchmark::State& state)
{
    App();
    graphicClassicalView view;
    view.setGraphic3D(false);
    view.setLine(true);
    view.setGraphic2D(true);
    view.setGraphic2D_Pointe(false);
    Fill(view);
    Paint(state, view);
}
BENCHMARK(BM_CurvesPaint3x120)->Unit(benchmark::kMillisecond);

void BM_AreasPaint3x120(benchmark::State& state)
{
    App();
    graphicClassicalView view;
    Fill(view);
    Paint(state, view);
}
BENCHMARK(BM_AreasPaint3x120)->Unit(benchmark::kMillisecond);

} // namespace
