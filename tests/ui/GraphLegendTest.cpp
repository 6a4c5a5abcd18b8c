// The chart legend: its column, its lines (name, value, share), clicks, the chart
// view's messages and the series pop-up in its corner.
#include <gtest/gtest.h>

#include "tests/ui/support/FakeChartPeer.h"
#include "tests/ui/support/FakeListPeer.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/charts/CPBridgeGraphView.h"
#include "ui/charts/CPGraphLegendHeader.h"
#include "ui/charts/CPGraphLegendListView.h"
#include "ui/tables/CPGraph.h"

namespace {

class DetailGraph : public CPGraph {
public:
    using CPGraph::CPGraph;
    void ShowItemDetail(SInt16 serie, SInt16 item) override { details.push_back({serie, item}); }
    std::vector<std::pair<SInt16, SInt16>> details;
};

std::vector<std::string> Texts(const RecordingGraphicEnv& env)
{
    std::vector<std::string> texts;
    for (const std::string& call : env.calls)
        if (call.rfind("DrawStringAt ", 0) == 0)
            texts.push_back(PString(call.substr(13).c_str()).ToUTF8());
    return texts;
}

class LegendFixture : public ::testing::Test {
protected:
    static DetailGraph& Filled(DetailGraph& graph)
    {
        graph.SetSerieCount(2);
        graph.SetSerie(1, PString::FromUTF8("Dépenses"), CPRGBColor{0, 0, 0});
        graph.SetSerie(2, PString("Recettes"), CPRGBColor{0, 0, 0});
        const char* months[] = {"Janvier", "Février", "Mars"};
        const double values[] = {-140, -30, 0};
        for (SInt16 j = 1; j <= 3; ++j) {
            graph.SetItemName(j, PString::FromUTF8(months[j - 1]));
            graph.SetValue(1, j, CPRGBColor{0, 0, 0}, values[j - 1]);
            graph.SetValue(2, j, CPRGBColor{0, 0, 0}, j == 1 ? 1 : 999);
        }
        return graph;
    }
    LegendFixture() { chart.SetGraphKind(kCPBarGraph); }
    FakeListPeer& ListPeer() { return *platform.ListPeerOf(&legend); }

    FakePlatform platform;
    DetailGraph storage;
    DetailGraph& graph = Filled(storage);
    CPBridgeGraphView chart{&graph, nullptr, nullptr, 2, 0, 0, 780, 500, 48};
    CPGraphLegendHeader header{nullptr};
    CPGraphLegendListView legend{&graph, &chart, &header, nullptr, nullptr, 4, 0, 0, 219, 500, 48};
    CPGraphLegendListDisplayView corner{&graph, &chart, nullptr, &legend, nullptr, nullptr, 5};
};

} // namespace

TEST_F(LegendFixture, OneColumnTitledByTheSerieShown)
{
    ASSERT_EQ(header.CountColumns(), 1u);
    CPListHeaderColumnID id = 0;
    bool visible = false;
    UInt16 width = 0, min = 0, max = 0;
    PString title;
    CPListHeaderStyle style = 0;
    ASSERT_TRUE(header.GetColumnInfo(1, id, visible, width, min, max, title, style));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(style, 256);
    EXPECT_TRUE(visible);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(max, 1000);
    header.GetColumnTitle(1, title);
    EXPECT_EQ(title.ToUTF8(), "Dépenses");
    EXPECT_EQ(header.GetListView(), &legend);
    EXPECT_EQ(legend.CountLines(), 3);
    EXPECT_FALSE(ListPeer().multiple);

    legend.SetShownSerie(2);
    header.GetColumnTitle(1, title);
    EXPECT_EQ(title.ToUTF8(), "Recettes");
    legend.SetShownSerie(3);   // above the serie count
    EXPECT_EQ(legend.GetShownSerie(), 2);
}

TEST_F(LegendFixture, LinesShowNameValueAndShare)
{
    struct Case {
        SInt16 serie, line;   // lines drawn from 1
        std::vector<std::string> texts;
    };
    // Width 219, "0" 6 wide: the value ends at 219 - 30 - 6, the share at 216.
    for (const Case& c : {Case{1, 1, {"198 12 82%", "159 12 -140", "3 12 Janvier"}},
                          Case{1, 2, {"198 12 17%", "165 12 -30", "3 12 Février"}},
                          Case{1, 3, {"204 12 0%", "177 12 0", "3 12 Mars"}},
                          // 1 of 1999: a share truncated to 0 shows 1.
                          Case{2, 1, {"204 12 1%", "177 12 1", "3 12 Janvier"}}}) {
        legend.SetShownSerie(c.serie);
        RecordingGraphicEnv env;
        legend.DrawCell(env, c.line, 1, Rect{0, 0, 17, 219}, 0, false);
        EXPECT_EQ(Texts(env), c.texts) << c.serie << " " << c.line;
        EXPECT_EQ(env.calls.front(), "SetFont 0 12 0");
    }
    // A narrow line shortens the name from its end.
    RecordingGraphicEnv env;
    legend.SetShownSerie(1);
    legend.DrawCell(env, 2, 1, Rect{0, 0, 17, 110}, 0, false);
    EXPECT_EQ(Texts(env).back(), "3 12 Févr");
    // Of 1000 a value of 1 is 1%.
    EXPECT_EQ(CPGraphLegendShare(1, 1000), 1);
    EXPECT_EQ(CPGraphLegendShare(0, 1000), 0);
    EXPECT_EQ(CPGraphLegendShare(5, 0), 0);
}

TEST_F(LegendFixture, ClicksSelectAndOpenTheValue)
{
    FakeChartPeer& peer = *platform.ControlPeerOf<FakeChartPeer>(&chart);
    legend.HandleLineClick(1, Point{5, 5}, 0, 0);
    EXPECT_EQ(peer.selectedElement, 2);
    EXPECT_EQ(peer.selectedSerie, 1);
    EXPECT_TRUE(graph.details.empty());
    // The chart view's 'GRFV' 3 comes back: the line alone selected.
    EXPECT_EQ(legend.GetSelectedItem(), 2);
    legend.HandleLineClick(2, Point{5, 5}, 1, 0);
    EXPECT_EQ(graph.details, (std::vector<std::pair<SInt16, SInt16>>{{1, 3}}));
    EXPECT_EQ(legend.GetSelectedItem(), 3);
    // A selection made in the chart moves the legend to its serie.
    chart.SelectElement(2, 1);
    EXPECT_EQ(legend.GetShownSerie(), 2);
    EXPECT_EQ(legend.GetSelectedItem(), 1);
}

TEST_F(LegendFixture, TheCornerPopsUpTheSeries)
{
    RecordingGraphicEnv env;
    // Outside the 15 rightmost pixels of the 16-pixel corner: nothing.
    EXPECT_FALSE(corner.HandleClick(env, Point{5, 1}, 1, 1, 0));
    EXPECT_EQ(platform.popUps, 0);

    legend.SelectItem(1, 2);
    platform.popUpChoice = 2;
    EXPECT_TRUE(corner.HandleClick(env, Point{5, 9}, 1, 1, 0));
    EXPECT_EQ(platform.lastPopUpTitles, (std::vector<std::string>{"Dépenses", "Recettes"}));
    EXPECT_EQ(platform.lastPopUpChecks, (std::vector<bool>{true, false}));
    // The item kept, the legend moved to serie 2 through the chart view.
    EXPECT_EQ(legend.GetShownSerie(), 2);
    EXPECT_EQ(legend.GetSelectedItem(), 2);

    // No line selected: item 0 selects nothing, the legend keeps its serie.
    ListPeer().selection.clear();
    platform.popUpChoice = 1;
    corner.HandleClick(env, Point{5, 9}, 1, 1, 0);
    EXPECT_EQ(legend.GetShownSerie(), 2);
}
