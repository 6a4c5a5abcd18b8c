// The chart window of a report table, on the recording platform: its panes, the options
// kept by the group, the kind chosen in the grid, the menu while in front, help, the
// hosted form, printing between the strips, the legend column and the objects it dies
// with.
#include "reports/charts/ZEBGraph.h"
#include "reports/charts/ZEBGraphView.h"
#include "reports/ZEBReportsInstall.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/reports/ChartWindowSupport.h"
#include "tests/ui/support/FakeChartPeer.h"
#include "tests/ui/support/FakeControls.h"
#include "ui/CPWindow.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/printing/CPPrintDoc.h"
#include "ui/printing/CPPrintPage.h"
#include "ui/views/CPView.h"
#include "ui/ZEBModuleInterface.h"
#include "modules/base/ZEBPrintPreview.h"
#include "modules/base/ZEBWindow.h"
#include "tests/ui/support/FakePrintInfo.h"
#include "ui/tables/ZEBTableView.h"

namespace {

// Three rows and three columns of (-140, -30, 0), the row's number times.
// The application's answers about help, recorded.
class HelpContainer : public ZEBContainer {
public:
    bool GetModuleCommandState(SInt16 moduleID, CPCommand command) override
    {
        asked.push_back({moduleID, command});
        return true;
    }
    void RunModuleCommand(SInt16 moduleID, CPCommand command) override { run.push_back({moduleID, command}); }
    std::vector<std::pair<SInt16, CPCommand>> asked, run;
};

class ChartWindowTest : public AccountsGroupTest {
protected:
    void SetUp() override
    {
        ZEBInstallReports();
        EXPECT_TRUE(CPGraphTableView::HasChartMaker());
        // The installed maker, keeping what it makes.
        CPGraphTableView::SetChartMaker([this](CPGraphTableView& v, SInt16 kind, UInt8 chartKind, const PString& title) {
            made = ZEBOpenTableGraph(v, kind, chartKind, title);
        });
        view = std::make_unique<ZEBTableView>(&module, &table, nullptr, 0, nullptr, nullptr, &corner, &columns, &rows,
                                              nullptr, nullptr, 10, 0, 0, 700, 400, 48);
        view->CreateSubViews();
        view->SetNbOfLines(1);
        ZEBTableView::SetDetailMaker([this](ZEBTableView&, std::unique_ptr<ZEBDetailFilter> filter,
                                            const ZEBDetailRequest&) {
            auto* f = dynamic_cast<CountedFilter*>(filter.get());
            details.push_back({f->row, f->column});
        });
    }
    void TearDown() override
    {
        view.reset();
        CPGraphTableView::SetChartMaker(nullptr);
        ZEBTableView::SetDetailMaker(nullptr);
        AccountsGroupTest::TearDown();
    }
    // The chart window of a row made through the grid's command, as the user makes it.
    ZEBGraph* ChartOfRow(SInt16 row, CPCommand command = kCPTableChartCommand)
    {
        view->GetSelection()->SelectRow(row, 0);
        const UInt32 before = view->CountDependants();
        EXPECT_TRUE(view->RunCommand(command));
        EXPECT_EQ(view->CountDependants(), before + 1);
        return made;
    }
    FakeChartPeer& ChartPeer(ZEBGraph& g) { return *platform.ControlPeerOf<FakeChartPeer>(g.GetChartView()); }
    std::vector<SInt16> Record()
    {
        ZEBGraphViewPrefs p;
        G().GetGraphViewPrefs(p);
        return {p.type, p.color, p.showGrid, p.showLegend, p.showValues, p.showValue, p.showPerCent};
    }

    FakePlatform platform;
    CPMenuBar bar;
    ChartModule module;
    ChartTable table;
    NamedHeader rows{&table, true, 3, "Ligne"};
    NamedHeader columns{&table, false, 3, "Mois"};
    CPTableTopLeft corner{nullptr};
    std::unique_ptr<ZEBTableView> view;
    std::vector<std::pair<SInt16, SInt16>> details;
    ZEBGraph* made = nullptr;
};

} // namespace

TEST_F(ChartWindowTest, TheFirstChartOfAGroupAndItsPanes)
{
    ZEBGraph* g = ChartOfRow(2);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetTitle().ToUTF8(), "Bilan global {Graphique : Ligne 2}");
    CPWindow* window = g->GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(dynamic_cast<ZEBWindow*>(window)->GetWindowID(), 1004);
    EXPECT_TRUE(platform.PeerOf(window)->visible);
    PString title;
    window->GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Bilan global {Graphique : Ligne 2}");
    EXPECT_FALSE(platform.Calls("window.setMinSize 1000 500").empty());

    // Bars, values shown, no percentages, the legend column shown.
    ZEBGraphView* chart = g->GetChartView();
    EXPECT_EQ(chart->GetGraphKind(), kCPBarGraph);
    EXPECT_TRUE(chart->GetDisplayValues());
    EXPECT_FALSE(chart->GetPourcentages());
    EXPECT_TRUE(g->IsValuesTableShown());
    // The serie of row 2 over the three months.
    const CPChartDescription& d = ChartPeer(*g).last;
    ASSERT_EQ(d.elements.size(), 3u);
    EXPECT_EQ(d.legend[0].title.ToUTF8(), "Ligne 2 (Prévu)");
    EXPECT_DOUBLE_EQ(d.elements[0].values[0], -280);
    EXPECT_EQ(d.elements[1].names[0].ToUTF8(), "Mois 2");

    const SInt16 width = g->GetSplitView()->GetWidth();
    EXPECT_EQ(chart->GetWidth(), width - 220);
    Rect legend;
    g->GetLegendPane()->GetFrame(legend);
    EXPECT_EQ(legend.left, width - 219);
    EXPECT_EQ(legend.right, width);
    EXPECT_EQ(g->GetLegendList()->CountLines(), 3);
    EXPECT_EQ(g->GetLegendHeader()->IsResizable(), false);
}

TEST_F(ChartWindowTest, TheOptionsOfTheLastWindowClosedOpenTheNext)
{
    ZEBGraph* g = ChartOfRow(1);
    g->RunCommand(910);   // curves
    g->CloseWindow();
    EXPECT_EQ(Record(), (std::vector<SInt16>{0, 1, 0, 1, 1, 1, 0}));

    ZEBGraph* next = ChartOfRow(3);
    EXPECT_EQ(next->GetChartView()->GetGraphKind(), kCPCourbeGraph);
    // Percentages and the legend column hidden are kept too.
    next->RunCommand(925);
    next->ShowValuesTable(false);
    next->CloseWindow();
    EXPECT_EQ(Record(), (std::vector<SInt16>{0, 1, 0, 1, 0, 1, 1}));
    ZEBGraph* third = ChartOfRow(1);
    EXPECT_TRUE(third->GetChartView()->GetPourcentages());
    EXPECT_FALSE(third->IsValuesTableShown());
}

TEST_F(ChartWindowTest, TheKindChosenInTheGridReachesTheWindow)
{
    ZEBGraph* areas = ChartOfRow(1, 911);
    EXPECT_EQ(areas->GetChartView()->GetGraphKind(), kCPAreaGraph);
    areas->CloseWindow();
    // 903 keeps the saved kind.
    ZEBGraph* g = ChartOfRow(1);
    EXPECT_EQ(g->GetChartView()->GetGraphKind(), kCPAreaGraph);
}

TEST_F(ChartWindowTest, ADamagedRecordGivesBarsAndItsOtherValues)
{
    ZEBGraphViewPrefs damaged;
    damaged.type = 9;
    damaged.showValue = 0;
    G().SetGraphViewPrefs(damaged);
    EXPECT_EQ(ZEBGraph::ReadChartOptions().type, kCPBarGraph);
    ZEBGraph* g = ChartOfRow(1);
    EXPECT_EQ(g->GetChartView()->GetGraphKind(), kCPBarGraph);
    EXPECT_FALSE(g->GetChartView()->GetDisplayValues());
}

TEST_F(ChartWindowTest, TheChartMenuWhileInFrontAndHelpFirst)
{
    ZEBGraph* g = ChartOfRow(1);
    FakeMenuBar& records = platform.MenuBar();
    const SInt32 before = bar.CountMenus();
    g->Activate();
    ASSERT_NE(g->GetChartMenu(), 0);
    EXPECT_EQ(bar.CountMenus(), before + 1);
    PString title;
    CPMenuBarRecord* menu = records.FindRecord(g->GetChartMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title.ToUTF8(), "Graphique");
    SInt32 ref = 0, item = 0;
    EXPECT_TRUE(bar.FindCommand(914, ref, item));
    EXPECT_EQ(ref, g->GetChartMenu());
    g->Deactivate();
    EXPECT_EQ(bar.CountMenus(), before);
    EXPECT_EQ(g->GetChartMenu(), 0);

    HelpContainer help;
    ZEBContainer::SetCurrent(&help);
    bool enabled = false, marked = true;
    EXPECT_TRUE(g->GetCommandState(100, enabled, marked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(marked);
    EXPECT_TRUE(g->RunCommand(100));
    ZEBContainer::SetCurrent(nullptr);
    EXPECT_EQ(help.asked, (std::vector<std::pair<SInt16, CPCommand>>{{1004, 100}}));
    EXPECT_EQ(help.run, (std::vector<std::pair<SInt16, CPCommand>>{{1004, 100}}));
    // Without an application help answers disabled.
    EXPECT_TRUE(g->GetCommandState(100, enabled, marked));
    EXPECT_FALSE(enabled);
    // The chart commands go to the chart view; 915 is never enabled; print and close stay.
    EXPECT_TRUE(g->GetCommandState(915, enabled, marked));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(g->GetCommandState(kCPCloseCommand, enabled, marked));
    EXPECT_TRUE(enabled);
}

TEST_F(ChartWindowTest, AHostedChartIsNeitherTitledShownNorClosedWithItsObject)
{
    CPWindow host(nullptr, kCPDocumentWindow, nullptr, 0, nullptr);
    CPContainerView area(&host, nullptr, 9, 0, 0, 900, 600, 48);
    view->GetSelection()->SelectRow(1, 0);
    auto* g = new ZEBGraph(nullptr, view.get(), 0, kCPSavedChartKind, PString("Graphique"), nullptr);
    g->Open(&host, &area);
    FakeWindowPeer* peer = platform.PeerOf(&host);
    EXPECT_FALSE(peer->visible);
    PString title;
    host.GetTitle(title);
    EXPECT_TRUE(title.IsEmpty());
    EXPECT_EQ(g->GetSplitView()->GetWidth(), 900);
    EXPECT_FALSE(g->OwnsWindow());
    delete g;
    EXPECT_FALSE(peer->closed);
    EXPECT_EQ(host.GetOwner(), nullptr);
}

TEST_F(ChartWindowTest, PrintingDrawsTheChartBetweenTheStrips)
{
    ZEBGraph* g = ChartOfRow(1);
    SInt16 across = 0, down = 0;
    bool acrossFirst = false;
    g->GetPageCount(Rect{0, 0, 800, 600}, across, down, acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 1);
    RecordingGraphicEnv env;
    CPPrintDoc doc(*g, 1, 1, 1, 1);
    CPPrintPage page(doc, 1, 1, 1);
    g->BeginPrintPage(doc, page, env, Rect{0, 0, 800, 600});
    EXPECT_TRUE(g->GetChartView()->IsPrinting());
    g->DrawPrintPage(doc, page, env, Rect{0, 0, 800, 600});
    g->EndPrintPage(doc);
    EXPECT_FALSE(g->GetChartView()->IsPrinting());
    EXPECT_EQ(ChartPeer(*g).draws, 1);
    const std::vector<std::string>& calls = env.calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "FrameRect 21 0 780 600"), calls.end());
    bool header = false, footer = false;
    for (const std::string& c : calls) {
        header |= c.find("Bilan global {Graphique : Ligne 1}") != std::string::npos;
        footer |= c.find("Page 1/1") != std::string::npos;
    }
    EXPECT_TRUE(header);
    EXPECT_TRUE(footer);
}

TEST_F(ChartWindowTest, HidingTheLegendColumnKeepsTheChartShown)
{
    ZEBGraph* g = ChartOfRow(1);
    g->ShowValuesTable(false);
    EXPECT_FALSE(g->IsValuesTableShown());
    EXPECT_FALSE(g->GetLegendPane()->IsVisible());
    EXPECT_FALSE(g->GetLegendList()->IsVisible());
    EXPECT_TRUE(g->GetSplitView()->IsVisible());
    EXPECT_TRUE(g->GetChartView()->IsVisible());
    EXPECT_TRUE(g->GetSplitView()->IsSubViewCollapsed(2));
    g->ShowValuesTable(true);
    EXPECT_TRUE(g->GetLegendPane()->IsVisible());
    EXPECT_FALSE(g->GetSplitView()->IsSubViewCollapsed(2));
}

// The split view made wider or narrower: the legend column keeps its 219, the chart
// takes the change.
TEST_F(ChartWindowTest, ResizingKeepsTheLegendColumnWidth)
{
    ZEBGraph* g = ChartOfRow(1);
    ASSERT_NE(g, nullptr);
    CPSplitView* split = g->GetSplitView();
    for (SInt16 change : {150, -60, 1}) {
        const SInt16 chart = g->GetChartView()->GetWidth();
        Rect frame;
        split->GetFrame(frame);
        frame.right = SInt16(frame.right + change);
        split->SetFrame(frame, true);
        Rect legend;
        g->GetLegendPane()->GetFrame(legend);
        EXPECT_EQ(CPRectWidth(legend), 219) << change;
        EXPECT_EQ(legend.right, split->GetWidth()) << change;
        EXPECT_EQ(g->GetChartView()->GetWidth(), chart + change) << change;
    }
}

TEST_F(ChartWindowTest, ADoubleClickInTheLegendOpensTheFigure)
{
    ZEBGraph* g = ChartOfRow(3);
    g->GetLegendList()->HandleLineClick(1, Point{5, 5}, 0, 0);
    EXPECT_TRUE(details.empty());
    g->GetLegendList()->HandleLineClick(1, Point{5, 5}, 1, 0);
    EXPECT_EQ(details, (std::vector<std::pair<SInt16, SInt16>>{{3, 2}}));
    // A pick in the chart, twice clicked, opens it as well.
    ChartPeer(*g).Pick(1, 3, 2);
    g->GetChartView()->HandleSelectionChange();
    EXPECT_EQ(details.back(), (std::pair<SInt16, SInt16>{3, 3}));
}

TEST_F(ChartWindowTest, AChartDiesWithItsTableViewAndItsGroup)
{
    ZEBGraph* g = ChartOfRow(1);
    ASSERT_TRUE(dynamic_cast<ZEBLifeDependantGraph*>(g));
    FakeWindowPeer* peer = platform.PeerOf(g->GetWindow());
    view.reset();
    EXPECT_TRUE(peer->closed);

    view = std::make_unique<ZEBTableView>(&module, &table, nullptr, 0, nullptr, nullptr, &corner, &columns, &rows,
                                          nullptr, nullptr, 10, 0, 0, 700, 400, 48);
    view->CreateSubViews();
    g = ChartOfRow(2);
    peer = platform.PeerOf(g->GetWindow());
    ASSERT_EQ(view->CountDependants(), 1u);
    container->CloseGroup();
    EXPECT_TRUE(peer->closed);
    EXPECT_EQ(view->CountDependants(), 0u);
    // The table changes afterwards: nothing reads it for the chart any more.
    table.Changed();
}

TEST_F(ChartWindowTest, PrintCommandsAndThePreviewGoWithTheChart)
{
    ZEBGraph* g = ChartOfRow(1);
    bool enabled = false, marked = false;
    for (CPCommand command : {kCPPageSetupCommand, kCPPrintCommand, kCPPrintPreviewCommand}) {
        enabled = false;
        EXPECT_TRUE(g->GetCommandState(command, enabled, marked)) << command;
        EXPECT_TRUE(enabled) << command;
    }
    g->GetPrintInfo();
    platform.printInfo->panelAnswer = true;
    EXPECT_TRUE(g->RunCommand(kCPPrintCommand));
    EXPECT_EQ(platform.printInfo->pages.size(), 1u);

    // The preview, a ZEBPrintPreview in a window of its own, dies with the chart.
    CPWindowOwner* preview = g->CreatePrintPreview(*g, *g);
    ASSERT_NE(dynamic_cast<ZEBPrintPreview*>(preview), nullptr);
    EXPECT_EQ(g->CountDependants(), 1u);
    FakeWindowPeer* previewWindow = platform.PeerOf(preview->GetWindow());
    PString title;
    preview->GetWindow()->GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Bilan global {Graphique : Ligne 1} {Aperçu}");
    g->CloseWindow();
    EXPECT_TRUE(previewWindow->closed);
}
