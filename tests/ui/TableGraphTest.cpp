// The chart model of a table view's selection, and the chart-capable table view.
#include "tests/ui/TableViewTestSupport.h"
#include "ui/tables/CPGraphTableView.h"
#include "ui/menus/CPMenu.h"
#include "ui/tables/CPTableGraph.h"

namespace {

std::vector<std::string> SeriesNames(const CPGraph& chart)
{
    std::vector<std::string> names;
    for (SInt16 s = 1; s <= chart.GetSerieCount(); ++s)
        names.push_back(chart.GetSerieName(s).ToUTF8());
    return names;
}

class ChartFixture : public TableViewFixtureT<CPGraphTableView> {
protected:
    void SetUp() override
    {
        TableViewFixtureT::SetUp();
        columns.total = true;   // a Total column the chart never shows
        view = std::make_unique<CPGraphTableView>(&table, &corner, &columns, &rows, nullptr, nullptr, 10, 0, 34, 700,
                                                  400, 48);
        view->CreateSubViews();
    }
    void TearDown() override { CPGraphTableView::SetChartMaker(nullptr); }
};

} // namespace

TEST_F(ChartFixture, TwoRowsWithThreeValueLinesGiveSixSeries)
{
    view->SetNbOfLines(3);
    Selection().SelectRow(2, 0);
    Selection().SelectRow(4, kCPCmdKey);
    CPTableGraph chart(view.get());
    EXPECT_EQ(SeriesNames(chart),
              (std::vector<std::string>{"Ligne 2 (Prévu)", "Ligne 2 (Engagé)", "Ligne 2 (Pointé)", "Ligne 4 (Prévu)",
                                        "Ligne 4 (Engagé)", "Ligne 4 (Pointé)"}));
    ASSERT_EQ(chart.GetItemCount(), 6);
    EXPECT_EQ(chart.GetItemName(6).ToUTF8(), "Col 6");
    EXPECT_DOUBLE_EQ(chart.GetValue(1, 3), 23);
    EXPECT_DOUBLE_EQ(chart.GetValue(2, 3), 230);
    EXPECT_DOUBLE_EQ(chart.GetValue(6, 1), 4100);
    EXPECT_EQ(chart.GetSerieSymbol(1).ToUTF8(), "-1");
    EXPECT_EQ(chart.GetSerieSymbol(2).ToUTF8(), "E");

    rows.RemoveRecord(102);
    table.Changed();
    EXPECT_EQ(SeriesNames(chart),
              (std::vector<std::string>{"Ligne 4 (Prévu)", "Ligne 4 (Engagé)", "Ligne 4 (Pointé)"}));
    EXPECT_EQ(chart.GetItemCount(), 6);
}

TEST_F(ChartFixture, TheChartFollowsTheNumberOfValueLines)
{
    view->SetNbOfLines(3);
    Selection().SelectRow(1, 0);
    CPTableGraph chart(view.get());
    EXPECT_EQ(chart.GetSerieCount(), 3);
    view->SetNbOfLines(1);
    EXPECT_EQ(SeriesNames(chart), std::vector<std::string>{"Ligne 1 (Prévu)"});
}

TEST_F(ChartFixture, ColumnsAndTotalLines)
{
    rows.total = true;
    view->HeaderCountChanged(&rows);
    Selection().SelectRow(5, 0);   // the Total row: kept by its index
    CPTableGraph totals(view.get());
    ASSERT_EQ(totals.GetSerieCount(), 1);
    EXPECT_EQ(totals.GetSerieName(1).ToUTF8(), "Total (Prévu)");
    rows.RemoveRecord(101);
    table.Changed();
    EXPECT_EQ(totals.GetSerieCount(), 1);

    Selection().SelectColumn(3, 0);
    CPTableGraph chart(view.get());
    EXPECT_EQ(chart.GetSeriesHeader(), &columns);
    EXPECT_EQ(chart.GetItemCount(), 3);   // the data rows left, no Total
    EXPECT_DOUBLE_EQ(chart.GetValue(1, 1), 13);
}

TEST_F(ChartFixture, SwappedViewsChartTheTableRowsOfSelectedColumns)
{
    view->SwapRowsAndColumns();
    Selection().SelectColumn(2, 0);   // displayed column 2 is table row 2
    CPTableGraph chart(view.get());
    EXPECT_EQ(chart.GetSeriesHeader(), &rows);
    EXPECT_EQ(SeriesNames(chart), std::vector<std::string>{"Ligne 2 (Prévu)"});
}

TEST_F(ChartFixture, OpeningAnItemHandsTheFilterOn)
{
    Selection().SelectRow(3, 0);
    CPTableGraph chart(view.get());
    chart.ShowItemDetail(1, 4);
    EXPECT_EQ(table.requests.back(), (LinesTable::Request{3, 4, 1, 0}));
    EXPECT_EQ(CountedFilter::alive, 0);
}

TEST_F(ChartFixture, ChartCommandsNeedAMaker)
{
    bool enabled = true, marked = false;
    Selection().SelectRow(2, 0);
    EXPECT_TRUE(view->GetCommandState(kCPTableChartCommand, enabled, marked));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(view->GetCommandState(kCPTableChartOpenCommand, enabled, marked));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(view->GetCommandState(912, enabled, marked));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(view->RunCommand(kCPTableChartCommand));
    CPMenu plain;
    EXPECT_EQ(view->BuildHeaderEntryMenu(&Rows(), plain, 2), 3);

    std::vector<std::string> made;
    CPGraphTableView::SetChartMaker([&](CPGraphTableView& v, SInt16 headerKind, UInt8 chartKind, const PString& title) {
        CPTableGraph chart(&v);
        made.push_back(title.ToUTF8() + " " + std::to_string(chart.GetSerieCount()) + " " +
                       std::to_string(headerKind) + " " + std::to_string(chartKind));
    });
    EXPECT_TRUE(view->GetCommandState(kCPTableChartCommand, enabled, marked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(view->RunCommand(kCPTableChartCommand));
    // 903 keeps the kind the charts saved.
    EXPECT_EQ(made, std::vector<std::string>{"Ligne 2 1 0 255"});
    CPMenu withChart;
    EXPECT_EQ(view->BuildHeaderEntryMenu(&Rows(), withChart, 2), 5);
    platform.popUpChoice = 5;   // "Générer un graphique"
    Peer(&Rows()).SendClick(env, RowPoint(2), 2, 1, 0);
    EXPECT_EQ(platform.lastPopUpTitles.back(), "Générer un graphique");
    EXPECT_EQ(made.size(), 2u);
}

TEST_F(ChartFixture, TheKindChosenInTheGridReachesTheChart)
{
    std::vector<std::pair<SInt16, int>> made;
    CPGraphTableView::SetChartMaker([&](CPGraphTableView&, SInt16 headerKind, UInt8 chartKind, const PString&) {
        made.push_back({headerKind, chartKind});
    });
    bool enabled = true, marked = true;
    // Nothing selected: 910 to 914 disabled, 915 handled but never enabled.
    for (CPCommand c = 910; c <= 914; ++c) {
        EXPECT_TRUE(view->GetCommandState(c, enabled, marked));
        EXPECT_FALSE(enabled) << c;
    }
    enabled = marked = false;
    EXPECT_TRUE(view->GetCommandState(915, enabled, marked));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(marked);

    Selection().SelectColumn(3, 0);
    EXPECT_TRUE(view->GetCommandState(912, enabled, marked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(marked);
    EXPECT_TRUE(view->RunCommand(912));
    view->GetCommandState(912, enabled, marked);
    EXPECT_TRUE(marked);
    view->RunCommand(kCPTableChartCommand);
    EXPECT_EQ(made, (std::vector<std::pair<SInt16, int>>{{1, 2}, {1, 255}}));

    // Columns may not be charted: nothing offered for them, rows still.
    view->SetChartColumns(false);
    view->GetCommandState(910, enabled, marked);
    EXPECT_FALSE(enabled);
    view->RunCommand(910);
    EXPECT_EQ(made.size(), 2u);
    Selection().SelectRow(1, 0);
    view->RunCommand(914);
    EXPECT_EQ(made.back(), (std::pair<SInt16, int>{0, 4}));
}

namespace {
// A table whose entries' menus have no items of their own.
class BareMenuTable : public CPGraphTableView {
public:
    using CPGraphTableView::CPGraphTableView;

protected:
    SInt16 BuildTableEntryMenu(CPTableHeaderView*, CPMenu&, SInt16) override { return 0; }
};
} // namespace

TEST_F(ChartFixture, AnEmptyMenuGetsTheChartItemFirstWithoutSeparator)
{
    BareMenuTable bare(&table, &corner, &columns, &rows, nullptr, nullptr, 11, 0, 34, 700, 400, 48);
    bare.CreateSubViews();
    int made = 0;
    CPGraphTableView::SetChartMaker([&](CPGraphTableView&, SInt16, UInt8, const PString&) { ++made; });
    CPMenu menu;
    EXPECT_EQ(bare.BuildHeaderEntryMenu(bare.GetHeaderView(0), menu, 2), 1);
    ASSERT_EQ(menu.CountItems(), 1);
    PString text;
    menu.GetItemText(1, text);
    EXPECT_EQ(text.ToUTF8(), "Générer un graphique");
    bare.GetSelection()->SelectRow(2, 0);
    bare.HandleHeaderEntryMenuItem(bare.GetHeaderView(0), 2, 1);
    EXPECT_EQ(made, 1);
}

TEST(Graph, SeriesItemsAndValues)
{
    CPGraph chart(2);
    struct Recorder : CPListener {
        std::vector<SInt32> codes;
        void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*) override
        {
            EXPECT_EQ(kind, kCPGraphMessage);
            codes.push_back(code);
        }
    } recorder;
    chart.AttachListener(&recorder);
    chart.SetSerie(1, PString("A"), CPRGBColor{1, 2, 3});
    chart.SetSerieSymbol(1, PString("-1"));
    chart.SetItemName(3, PString("Mars"));
    chart.SetValue(2, 3, CPRGBColor{0, 0, 0}, 12.5);
    chart.ClearSerie(1);
    chart.ClearValues();
    chart.SetSerieCount(1);
    EXPECT_EQ(recorder.codes, (std::vector<SInt32>{2, 3, 2, 5, 6, 6, 4, 1}));
    EXPECT_EQ(chart.GetItemCount(), 0);   // the values cleared, the names kept
    EXPECT_EQ(chart.GetItemName(3).ToUTF8(), "Mars");
    double value = 0;
    EXPECT_FALSE(chart.GetValue(2, 3, value));
    EXPECT_EQ(chart.GetSerieCount(), 1);
    EXPECT_EQ(chart.GetSerieName(1).ToUTF8(), "A");
    EXPECT_DOUBLE_EQ(chart.GetValue(5, 1), 0);
}
