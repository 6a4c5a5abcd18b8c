// The chart window as its user sees it: a 3 x 3 table (-140, -30, 0) behind a report
// grid, its chart opened from the grid, grabbed, clicked on a bar and printed to PDF.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "cocoa/views/CocoaGraphView.h"
#include "cocoa/views/CocoaViewController.h"
#include "graphics/charts/graphicChartsView.h"
#include "reports/ZEBReportsInstall.h"
#include "reports/charts/ZEBGraph.h"
#include "reports/charts/ZEBGraphView.h"
#include "tests/cocoa/support/PdfProbe.h"
#include "tests/cocoa/support/QtTestApp.h"
#include "tests/reports/ChartWindowSupport.h"
#include "ui/CPWindow.h"
#include "ui/ZEBModuleInterface.h"
#include "ui/printing/CPPrintHandler.h"
#include "ui/tables/ZEBTableView.h"

namespace {

class TitledHeader : public NamedHeader {
public:
    TitledHeader(CPTable* table, bool isRow, std::vector<std::string> titles)
        : NamedHeader(table, isRow, SInt16(titles.size()), ""), titles(std::move(titles))
    {
    }
    void GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour) override
    {
        if (index >= 1 && size_t(index) <= titles.size()) {
            StringToPString(titles[size_t(index - 1)], text);
            return;
        }
        NamedHeader::GetTitle(index, text, style, colour);
    }
    std::vector<std::string> titles;
};

std::string PngPath(const char* name)
{
    const char* dir = std::getenv("ZEB_CHART_PNG_DIR");
    return dir ? std::string(dir) + "/" + name : std::string();
}

class ChartWindowQt : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestCocoaPlatform();
        ZEBInstallReports();
        CPGraphTableView::SetChartMaker([this](CPGraphTableView& v, SInt16 kind, UInt8 chartKind, const PString& t) {
            made = ZEBOpenTableGraph(v, kind, chartKind, t);
        });
        ZEBTableView::SetDetailMaker([this](ZEBTableView&, std::unique_ptr<ZEBDetailFilter> filter,
                                            const ZEBDetailRequest&) {
            auto* f = dynamic_cast<CountedFilter*>(filter.get());
            details.push_back({f->row, f->column});
        });
        view = std::make_unique<ZEBTableView>(&module, &table, nullptr, 0, nullptr, nullptr, &corner, &columns, &rows,
                                              nullptr, nullptr, 10, 0, 0, 700, 400, 48);
        view->CreateSubViews();
        view->SetNbOfLines(1);
    }
    void TearDown() override
    {
        if (made)
            made->CloseWindow();
        view.reset();
        CPGraphTableView::SetChartMaker(nullptr);
        ZEBTableView::SetDetailMaker(nullptr);
    }
    QWidget* WidgetOf(CPPane* pane) { return dynamic_cast<CocoaViewController*>(pane->GetController())->widget(); }
    graphicBaseView* Bars() { return static_cast<CocoaGraphView*>(made->GetChartView()->GetChartPeer())->chartView(); }

    ScriptedServices services;
    ChartModule module;
    ChartTable table;
    TitledHeader rows{&table, true, {"Alimentation", "Loisirs", "Santé"}};
    TitledHeader columns{&table, false, {"Janvier", "Février", "Mars"}};
    CPTableTopLeft corner{nullptr};
    std::unique_ptr<ZEBTableView> view;
    ZEBGraph* made = nullptr;
    std::vector<std::pair<SInt16, SInt16>> details;
};

} // namespace

TEST_F(ChartWindowQt, TheChartOfARowShownClickedAndPrinted)
{
    view->GetSelection()->SelectRow(1, 0);
    ASSERT_TRUE(view->RunCommand(kCPTableChartCommand));
    ASSERT_NE(made, nullptr);
    QWidget* window = WidgetOf(made->GetSplitView())->window();
    ASSERT_TRUE(window->isVisible());
    EXPECT_GE(window->width(), 1000);
    EXPECT_GE(window->height(), 500);
    EXPECT_EQ(window->windowTitle(), "Bilan global {Graphique : Alimentation}");
    QCoreApplication::processEvents();

    // The legend's one column cannot be resized.
    QWidget* legendWidget = WidgetOf(made->GetLegendList());
    auto* legendTable = qobject_cast<QTableView*>(legendWidget);
    if (!legendTable)
        legendTable = legendWidget->findChild<QTableView*>();
    ASSERT_NE(legendTable, nullptr);
    EXPECT_EQ(legendTable->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);

    graphicBaseView* bars = Bars();
    ASSERT_NE(dynamic_cast<graphicChartsView*>(bars), nullptr);
    EXPECT_EQ(bars->width(), made->GetSplitView()->GetWidth() - 220);
    const QImage shot = window->grab().toImage();
    if (!PngPath("chart-window.png").empty())
        shot.save(QString::fromStdString(PngPath("chart-window.png")));
    // The bar of -140 is drawn in its row's colour somewhere: not all white.
    int coloured = 0;
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3) {
            const QColor c = shot.pixelColor(x, y);
            coloured += std::abs(c.red() - c.blue()) > 40 || std::abs(c.green() - c.blue()) > 40;
        }
    EXPECT_GT(coloured, 50);

    // A click on the bar of February selects it in the legend; a double click opens it.
    const ChartRect r = bars->elements()[1]->rect(1);
    const QPoint at(int(r.x + r.width / 2), int(bars->height() - (r.y + r.height / 2)));
    QTest::mouseClick(bars, Qt::LeftButton, {}, at);
    EXPECT_EQ(made->GetLegendList()->GetSelectedItem(), 2);
    EXPECT_TRUE(details.empty());
    QTest::mouseDClick(bars, Qt::LeftButton, {}, at);
    EXPECT_EQ(details, (std::vector<std::pair<SInt16, SInt16>>{{1, 2}}));

    // Printed: header, the chart between the strips, footer.
    const std::string path =
        (QDir::tempPath() + "/zeb-chart-" + QString::number(QCoreApplication::applicationPid()) + ".pdf").toStdString();
    CPPrintFormat format(PdfPrintInfo(QString::fromStdString(path), 560, 800));
    CPPrintHandler handler(*made, format);
    handler.Print(false);
    ASSERT_EQ(PdfPageCount(path), 1);
    const std::string text = PdfPageText(path, 1);
    EXPECT_NE(text.find("Bilan global {Graphique : Alimentation}"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 1/1"), std::string::npos) << text;
    EXPECT_NE(text.find("Alimentation (Prévu)"), std::string::npos) << text;
    if (const char* dir = std::getenv("ZEB_CHART_PNG_DIR"))
        PdfToPng(path, std::string(dir) + "/chart-print");
    QFile::remove(QString::fromStdString(path));
}

TEST_F(ChartWindowQt, HidingTheLegendGivesItsWidthToTheChart)
{
    view->GetSelection()->SelectColumn(1, 0);
    ASSERT_TRUE(view->RunCommand(914));
    QCoreApplication::processEvents();
    QWidget* chart = WidgetOf(made->GetChartView());
    const int shown = chart->width();
    made->ShowValuesTable(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(chart->isVisible());
    EXPECT_GE(chart->width(), shown + 219);

    EXPECT_FALSE(WidgetOf(made->GetLegendPane())->isVisible());
    made->ShowValuesTable(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(chart->width(), shown);
    // The window made wider: the legend column keeps its 219.
    QWidget* window = chart->window();
    window->resize(window->width() + 100, window->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(WidgetOf(made->GetLegendPane())->width(), 219);
    EXPECT_EQ(chart->width(), shown + 100);
    // The split view itself made wider by 150, then narrower again.
    for (int change : {150, -150}) {
        CPSplitView* split = made->GetSplitView();
        Rect frame;
        split->GetFrame(frame);
        frame.right = SInt16(frame.right + change);
        split->SetFrame(frame, true);
        QCoreApplication::processEvents();
        EXPECT_EQ(WidgetOf(made->GetLegendPane())->width(), 219) << change;
        EXPECT_EQ(chart->width(), shown + 100 + (change > 0 ? 150 : 0)) << change;
    }
    if (!PngPath("chart-window-columns.png").empty())
        window->grab().toImage().save(QString::fromStdString(PngPath("chart-window-columns.png")));
}
