// The print preview's recording of pages: 200 pages of a ledger-like printable (50 rows
// a page of date, label, category and amount, the rules between them, a header and a
// footer: an operations list's page) recorded as pictures beside the same pages drawn
// straight into an image; and one recorded page repainted at 100 % beside filling an
// image of that size. Read them as ratios of the pairs (goal: recording at most 1.5
// times the direct drawing).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include "graphics/CPQuartzGraphicEnv.h"
#include "ui/printing/CPPrintDoc.h"
#include "ui/printing/CPPrintHandler.h"
#include "ui/printing/CPPrintPage.h"
#include "ui/printing/CPPrintable.h"

namespace {

const Rect kPaper{0, 0, 842, 595};
const Rect kPage{20, 20, 822, 575};

// A4 paper, 20-point margins, no panels.
struct FixedPrintInfo : CPPrintInfo {
    bool getPaperRect(Rect& r) override { return (r = kPaper), true; }
    bool getPageRect(Rect& r) override { return (r = kPage), true; }
    bool isLandscape() override { return false; }
    bool runPageLayout() override { return false; }
    bool runPrintPanel() override { return false; }
    void setPageRange(SInt16, SInt16) override {}
    SInt16 firstPage() override { return 1; }
    SInt16 lastPage() override { return -1; }
    void setCopies(SInt16) override {}
    SInt16 copies() override { return 1; }
    std::unique_ptr<CPPrintDocPeer> beginDocument() override { return nullptr; }
};

struct Ledger : CPPrintable {
    void GetPageCount(const Rect&, SInt16& across, SInt16& down, bool& acrossFirst) override
    {
        across = 1;
        down = 600;   // 30,000 rows
        acrossFirst = false;
    }
    bool DrawPrintPage(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv& env, const Rect& r) override
    {
        env.TextSize(10);
        env.DrawStringAt(SInt16(r.left), SInt16(r.top + 12), PString("Courant - Liste des opérations"));
        const int first = (page.GetNumber() - 1) * 50;
        for (int i = 0; i < 50; ++i) {
            const SInt16 v = SInt16(r.top + 40 + i * 15);
            const int n = first + i;
            const std::string date = std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) + "/2024";
            const std::string label = "Opération " + std::to_string(n);
            const std::string amount = std::to_string(-(n % 997)) + ",50";
            env.DrawStringAt(SInt16(r.left + 4), v, PString(date.c_str()));
            env.DrawStringAt(SInt16(r.left + 80), v, PString(label.c_str()));
            env.DrawStringAt(SInt16(r.left + 300), v, PString("Alimentation"));
            env.DrawTextRight(SInt16(r.right - 4), v, PString(amount.c_str()));
            env.MoveTo(r.left, SInt16(v + 3));
            env.LineTo(SInt16(r.right - 1), SInt16(v + 3));
        }
        const std::string footer = "Page " + std::to_string(page.GetNumber()) + "/600";
        env.DrawTextCentered(r.left, r.right, SInt16(r.bottom - 3), PString(footer.c_str()));
        return true;
    }
};

QGuiApplication& App()
{
    static int argc = 1;
    static char name[] = "zeb_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}

struct Pages {
    Ledger ledger;
    CPPrintFormat format{std::make_shared<FixedPrintInfo>()};
    CPPrintHandler handler{ledger, format};
    CPPrintDoc doc{format, 1, 600, 1, 600};
    void Draw(SInt16 number, QPainter& painter)
    {
        CPPrintPage page(doc, number, 1, number);
        CPQuartzGraphicEnv env(&painter, kPaper, true);
        handler.RenderPage(doc, page, env, kPage);
    }
};

void BM_PreviewRecord200(benchmark::State& state)
{
    App();
    Pages pages;
    for (auto _ : state) {
        std::vector<QPicture> recorded(200);
        for (SInt16 i = 1; i <= 200; ++i) {
            QPainter painter(&recorded[size_t(i - 1)]);
            pages.Draw(i, painter);
        }
        benchmark::DoNotOptimize(recorded.back().size());
    }
}

void BM_DrawPages200(benchmark::State& state)
{
    App();
    Pages pages;
    QImage image(595, 842, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (SInt16 i = 1; i <= 200; ++i) {
            image.fill(Qt::white);
            QPainter painter(&image);
            pages.Draw(i, painter);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_RepaintPage100(benchmark::State& state)
{
    App();
    Pages pages;
    QPicture picture;
    {
        QPainter painter(&picture);
        pages.Draw(1, painter);
    }
    QImage image(595, 842, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawPicture(0, 0, picture);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_FillPageImage(benchmark::State& state)
{
    App();
    QImage image(595, 842, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.fillRect(QRect(0, 0, 595, 842), QColor(0xF0, 0xF0, 0xF0));
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK(BM_PreviewRecord200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPages200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintPage100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillPageImage)->Unit(benchmark::kMicrosecond);
