// The chart view that draws itself: kinds and options, the layout of its scale, the
// item names, hit tests of bars, points and pies, selection messages, tool tips and the
// empty model, drawn on the recording environment.
#include <algorithm>

#include <gtest/gtest.h>

#include "core/CPListener.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/charts/CPGraphView.h"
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
        if (kind == kCPGraphViewMessage && code == kCPGraphViewSelectionChanged)
            got.push_back({static_cast<SInt16*>(param)[0], static_cast<SInt16*>(param)[1]});
    }
};

const char* const kMonths[] = {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Septembre"};

void Fill(CPGraph& graph, std::vector<std::vector<double>> series)
{
    graph.SetSerieCount(SInt16(series.size()));
    for (size_t k = 0; k < series.size(); ++k) {
        graph.SetSerie(SInt16(k + 1), PString(("Serie " + std::to_string(k + 1)).c_str()),
                       CPRGBColor{UInt16(0x1000 * (k + 1)), 0, 0});
        for (size_t j = 0; j < series[k].size(); ++j) {
            graph.SetItemName(SInt16(j + 1), PString::FromUTF8(kMonths[j % 9]));
            graph.SetValue(SInt16(k + 1), SInt16(j + 1), CPRGBColor{0, UInt16(0x2000 * (j + 1)), 0}, series[k][j]);
        }
    }
}

std::vector<std::string> Starting(const RecordingGraphicEnv& env, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& c : env.calls)
        if (c.rfind(prefix, 0) == 0)
            out.push_back(PString(c.substr(prefix.size()).c_str()).ToUTF8());
    return out;
}

class GraphViewFixture : public ::testing::Test {
protected:
    FakePlatform platform;
    DetailGraph graph;
    CPGraphView view{&graph, nullptr, nullptr, 1, 0, 0, 600, 400, 48};
    RecordingGraphicEnv env;
};

} // namespace

TEST_F(GraphViewFixture, KindsOptionsAndCommands)
{
    EXPECT_EQ(view.GetGraphKind(), kCPBarGraph);
    view.SetGraphKind(kCPSecteurs);
    EXPECT_EQ(view.GetColorBySerie(), 0);
    view.SetGraphKind(kCPPointGraph);
    EXPECT_EQ(view.GetColorBySerie(), 1);
    bool enabled = false, marked = false;
    EXPECT_TRUE(view.GetCommandState(915, enabled, marked));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(marked);
    EXPECT_TRUE(view.GetCommandState(912, enabled, marked));
    EXPECT_TRUE(marked);
    view.RunCommand(924);
    EXPECT_FALSE(view.GetDisplayValues());
    EXPECT_TRUE(view.GetCommandState(925, enabled, marked));
    EXPECT_FALSE(enabled);
    view.RunCommand(923);
    EXPECT_EQ(view.GetColorBySerie(), 0);
    view.GetCommandState(923, enabled, marked);
    EXPECT_TRUE(marked);
    view.RunCommand(920);
    EXPECT_FALSE(view.GetShowGrid());
    // The values table is not this view's.
    view.RunCommand(922);
    EXPECT_FALSE(view.GetShowValuesTable());
    EXPECT_FALSE(view.GetCommandState(930, enabled, marked));
}

TEST_F(GraphViewFixture, ScaleLayout)
{
    Fill(graph, {{3, -7}});
    view.ComputeLayout(env, Rect{0, 0, 400, 600});
    const CPGraphView::Layout& l = view.GetLayout();
    EXPECT_EQ(l.scalePower, 0);
    EXPECT_EQ(l.plotRect, (Rect{6, 6, 394, 594}));
    EXPECT_EQ(l.labelWidth, 6 * 2 + 10);
    EXPECT_EQ(l.plotWidth % 2, 0);
    EXPECT_EQ(l.unitHeight, (388 - 15 - 5) / (l.maxMantissa - l.minMantissa));
    EXPECT_EQ(l.zeroY, 6 + l.maxMantissa * l.unitHeight + 5);
    EXPECT_DOUBLE_EQ(l.pixelsPerUnit, double(l.unitHeight));

}

TEST_F(GraphViewFixture, GraduationsHalvesAndQuarters)
{
    Fill(graph, {{2, 1}});
    struct Case {
        SInt16 height;
        bool halves, quarters;
    };
    for (const Case& c : {Case{60, false, false}, Case{140, true, false}, Case{400, true, true}}) {
        RecordingGraphicEnv e;
        view.SetShowLegend(false);
        view.DrawChart(e, Rect{0, 0, c.height, 600});
        const SInt16 unit = view.GetLayout().unitHeight;
        // A quarter's tick is one pixel long, a half's label is written.
        const auto ticks = std::count(e.calls.begin(), e.calls.end(), "LineTo " + std::to_string(view.GetLayout().AxisLeft() - 1) + " " +
                                                                    std::to_string(int(view.GetLayout().zeroY - unit * 0.25)));
        EXPECT_EQ(unit > 20, c.halves) << unit;
        EXPECT_EQ(ticks > 0, c.quarters) << unit;
    }
}

TEST_F(GraphViewFixture, NarrowItemsAreWrittenDownwards)
{
    std::vector<double> many(40, 5);
    Fill(graph, {many});
    view.SetShowLegend(false);
    view.DrawChart(env, Rect{0, 0, 400, 600});
    const CPGraphView::Layout& l = view.GetLayout();
    ASSERT_LT(l.groupWidth, 18);
    EXPECT_TRUE(l.verticalLabels);
    EXPECT_EQ(l.labelBand, 77);
    // "Septembre", item 9: seven letters, one a line, 11 apart.
    std::vector<std::string> column;
    const SInt16 left = SInt16(l.AxisLeft() + 8 * l.groupWidth);
    for (const std::string& t : Starting(env, "DrawStringAt ")) {
        int h = 0, v = 0;
        char text[16] = {};
        if (std::sscanf(t.c_str(), "%d %d %15s", &h, &v, text) == 3 && h >= left && h < left + l.groupWidth &&
            v >= l.plotRect.top + l.axisHeight + 17)
            column.push_back(std::to_string(v - (l.plotRect.top + l.axisHeight + 17)) + text);
    }
    EXPECT_EQ(column, (std::vector<std::string>{"0S", "11e", "22p", "33t", "44e", "55m", "66b"}));
}

TEST_F(GraphViewFixture, BarsArePickedByTheirColumnAlone)
{
    Fill(graph, {{-140, -30, 0}, {50, 80, 20}});
    Selections selections;
    view.AttachListener(&selections);
    view.ComputeLayout(env, Rect{30, 0, 400, 600});
    const CPGraphView::Layout& l = view.GetLayout();
    // Above every bar, in the second bar of the second item.
    const Point above{40, SInt16(l.AxisLeft() + l.groupWidth + l.barWidth + 1)};
    SInt16 serie = 0, item = 0;
    ASSERT_TRUE(view.HitTest(above, serie, item));
    EXPECT_EQ(serie, 2);
    EXPECT_EQ(item, 2);
    view.HandleClick(env, above, 1, 1, 0);
    view.HandleClick(env, above, 1, 1, 0);
    EXPECT_EQ(selections.got, (std::vector<std::pair<SInt16, SInt16>>{{2, 2}}));
    EXPECT_TRUE(graph.details.empty());
    view.HandleClick(env, above, 1, 2, 0);
    EXPECT_EQ(graph.details, (std::vector<std::pair<SInt16, SInt16>>{{2, 2}}));
    // Left of the axis: nothing.
    EXPECT_FALSE(view.HitTest(Point{100, 3}, serie, item));

    PString text;
    Rect area;
    ASSERT_TRUE(view.GetToolTip(above, text, area));
    EXPECT_EQ(text.ToUTF8(), "Serie 2,Février : 80");
    EXPECT_EQ(area.left, l.AxisLeft() + l.groupWidth);
    EXPECT_EQ(area.right, l.AxisLeft() + 2 * l.groupWidth);
    // Beyond the items there is no value: no tool tip.
    EXPECT_FALSE(view.GetToolTip(Point{40, SInt16(l.AxisLeft() + 3 * l.groupWidth + 1)}, text, area));
}

TEST_F(GraphViewFixture, PointsArePickedNearTheirValue)
{
    Fill(graph, {{10, 40, 20}});
    view.SetGraphKind(kCPPointOnlyGraph);
    view.ComputeLayout(env, Rect{30, 0, 400, 600});
    const CPGraphView::Layout l = view.GetLayout();
    const SInt16 h = SInt16(l.AxisLeft() + l.groupWidth + 2);
    const SInt16 v = SInt16(l.zeroY - l.pixelsPerUnit * 40);
    SInt16 serie = 0, item = 0;
    EXPECT_TRUE(view.HitTest(Point{SInt16(v + 3), h}, serie, item));
    EXPECT_EQ(item, 2);
    EXPECT_FALSE(view.HitTest(Point{SInt16(v + 4), h}, serie, item));
}

TEST_F(GraphViewFixture, BarsAndTheirLabels)
{
    Fill(graph, {{-140, -30, 0}});
    view.SetShowLegend(false);
    view.SelectElement(1, 2);
    view.DrawChart(env, Rect{0, 0, 400, 600});
    const std::vector<std::string> texts = Starting(env, "DrawStringAt ");
    auto has = [&](const std::string& word) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.size() >= word.size() && t.substr(t.size() - word.size()) == " " + word.substr(1); });
    };
    EXPECT_TRUE(has(" -140"));
    EXPECT_TRUE(has(" -30"));
    // A value of 0 has no label; the selected bar is framed three pixels wide.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string()), 0);
    EXPECT_NE(std::find(env.calls.begin(), env.calls.end(), "PenSize 3"), env.calls.end());
    // Each bar in its value's colour.
    EXPECT_NE(std::find(env.calls.begin(), env.calls.end(), "RGBForeColor 0 16384 0"), env.calls.end());

    view.SetPourcentages(true);
    RecordingGraphicEnv percents;
    view.DrawChart(percents, Rect{0, 0, 400, 600});
    const std::vector<std::string> shares = Starting(percents, "DrawStringAt ");
    EXPECT_TRUE(std::any_of(shares.begin(), shares.end(), [](const std::string& t) { return t.find(" 82%") != std::string::npos; }));
    EXPECT_TRUE(std::any_of(shares.begin(), shares.end(), [](const std::string& t) { return t.find(" 17%") != std::string::npos; }));
}

TEST_F(GraphViewFixture, PiesPickTheSliceOfTheirAngleInTheirCell)
{
    Fill(graph, {{1, 1, 2}, {3, 1}});
    view.SetGraphKind(kCPSecteurs);
    Rect first, second;
    ASSERT_TRUE(view.GetPieRect(Rect{0, 0, 400, 600}, 1, first));
    ASSERT_TRUE(view.GetPieRect(Rect{0, 0, 400, 600}, 2, second));
    EXPECT_EQ(first, (Rect{0, 0, 400, 300}));
    EXPECT_EQ(second, (Rect{0, 300, 400, 600}));
    // Right of the second pie's centre, far outside its disc: 90 degrees, the first
    // slice of 3 in 4 (270 degrees).
    SInt16 serie = 0, item = 0;
    ASSERT_TRUE(view.HitTest(Point{200, 598}, serie, item));
    EXPECT_EQ(serie, 2);
    EXPECT_EQ(item, 1);
    // Left of the first pie's centre: 270 degrees, the last slice (from 180).
    ASSERT_TRUE(view.HitTest(Point{200, 2}, serie, item));
    EXPECT_EQ(serie, 1);
    EXPECT_EQ(item, 3);

    // A very wide rectangle for three pies: at least one row and one column.
    graph.SetSerieCount(3);
    Rect wide;
    ASSERT_TRUE(view.GetPieRect(Rect{0, 0, 10, 30000}, 3, wide));
    EXPECT_GE(wide.left, 0);
    EXPECT_LE(wide.right, 30000);
    EXPECT_FALSE(view.GetPieRect(Rect{0, 0, 0, 300}, 1, wide));

    view.Draw(env, Rect{0, 0, 400, 600});
    EXPECT_FALSE(Starting(env, "PaintArc ").empty());
}

TEST_F(GraphViewFixture, AnEmptyModelDrawsAnEmptyFrame)
{
    Fill(graph, {{5, 6}});
    view.DrawChart(env, Rect{0, 0, 400, 600});
    graph.SetSerieCount(0);
    RecordingGraphicEnv empty;
    view.DrawChart(empty, Rect{0, 0, 400, 600});
    EXPECT_EQ(Starting(empty, "FrameRect "), std::vector<std::string>{"6 6 394 594"});
    EXPECT_TRUE(Starting(empty, "LineTo ").empty());
    EXPECT_EQ(view.GetLayout().groupWidth, 0);
    SInt16 serie = 0, item = 0;
    EXPECT_FALSE(view.HitTest(Point{100, 300}, serie, item));
}

TEST_F(GraphViewFixture, ModelChangesRedraw)
{
    FakeNativeView* native = static_cast<FakeNativeView*>(view.GetView());
    const int before = native->needsDisplay;
    graph.SetSerieCount(1);
    EXPECT_GT(native->needsDisplay, before);
}
