// The operations list of an account of 30,000 operations in the main window, offscreen:
// one page of rows repainted where it stands, and one page scrolled down then painted.
// The floor, in the same run, is the same number of cell texts drawn by a bare painter
// over a surface of the table's size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include "bench/BenchMainWindow.h"
#include "cocoa/CocoaWindowController_.h"
#include "cocoa/views/CocoaListViewController.h"
#include "ui/CPWindow.h"
#include "modules/accounts/ZEBUserComptes.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListView.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"

namespace {

using namespace bench;

// Counts the paint events of the table's viewport.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct ListPage {
    MainWindowBench bench{"zeb-list-paint-home", "zeb_bench_ListPaintBench", &ZEBMainWindowCompteListDisplay::Register,
                          kZEBUserComptesModuleNumber};
    CocoaNSTableView* table = nullptr;
    ZEBCompteList* list = nullptr;

    ListPage()
    {
        ZEBMainWindow& window = *bench.app->GetMainWindow(1);
        QWidget* native = static_cast<CocoaWindowController_*>(window.GetWindow()->GetController())->window();
        native->resize(1200, 800);
        window.GetWindow()->Show();
        window.SelectDocument(kZEBFirstGroupAccount + 1, true);
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(window.GetCurrentDisplay());
        if (!page || !page->GetListView())
            return;
        list = page->GetList();
        auto* controller = dynamic_cast<CocoaListViewController*>(page->GetListView()->GetListController());
        table = controller ? controller->table() : nullptr;
        QCoreApplication::processEvents();
    }

    int VisibleRows() const
    {
        const int first = table->rowAt(0), last = table->rowAt(table->viewport()->height() - 1);
        return first < 0 ? 0 : (last < 0 ? table->model()->rowCount() : last) - first + 1;
    }
};

ListPage& Page()
{
    static ListPage page;
    return page;
}

void Counters(benchmark::State& state, ListPage& p)
{
    state.counters["rows"] = double(p.list->CountRows());
    state.counters["page_rows"] = p.VisibleRows();
    state.counters["columns"] = p.table->model()->columnCount();
}

// The floor: the page's cells as plain texts on a surface of the table's size.
void BM_ListPageFloor(benchmark::State& state)
{
    ListPage& p = Page();
    if (!p.table) {
        state.SkipWithError("no list");
        return;
    }
    const QSize size = p.table->viewport()->size();
    const int rows = p.VisibleRows(), columns = p.table->model()->columnCount();
    const int height = p.table->rowHeight(0) > 0 ? p.table->rowHeight(0) : 18;
    QImage surface(size, QImage::Format_ARGB32_Premultiplied);
    const QFont font = QApplication::font();
    for (auto _ : state) {
        QPainter painter(&surface);
        painter.setFont(font);
        painter.fillRect(surface.rect(), Qt::white);
        const int width = size.width() / (columns > 0 ? columns : 1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                painter.drawText(QRect(c * width, r * height, width, height), Qt::AlignLeft | Qt::AlignVCenter,
                                 QStringLiteral("Opération %1").arg(r * columns + c));
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
    }
    Counters(state, p);
}

// One page repainted where it stands.
void BM_ListPageRepaint30000(benchmark::State& state)
{
    ListPage& p = Page();
    if (!p.table) {
        state.SkipWithError("no list");
        return;
    }
    p.table->scrollToTop();
    QCoreApplication::processEvents();
    for (auto _ : state)
        p.table->viewport()->repaint();
    Counters(state, p);
}

// One page scrolled down, then painted.
void BM_ListPageScroll30000(benchmark::State& state)
{
    ListPage& p = Page();
    if (!p.table) {
        state.SkipWithError("no list");
        return;
    }
    QScrollBar* bar = p.table->verticalScrollBar();
    bar->setValue(0);
    QCoreApplication::processEvents();
    PaintCounter counter;
    p.table->viewport()->installEventFilter(&counter);
    for (auto _ : state) {
        int next = bar->value() + bar->pageStep();
        if (next > bar->maximum())
            next = 0;
        bar->setValue(next);
        QCoreApplication::processEvents();
    }
    p.table->viewport()->removeEventFilter(&counter);
    Counters(state, p);
    state.counters["paints"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_ListPageFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPageRepaint30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPageScroll30000)->Unit(benchmark::kMillisecond);
