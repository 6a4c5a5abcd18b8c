// The chart view drawn by the platform: the description of the model, the fixed
// answers, selections, picks, commands and the rebuilds coalesced on model changes.
#include <gtest/gtest.h>

#include "core/CPListener.h"
#include "tests/ui/support/FakeChartPeer.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/charts/CPBridgeGraphView.h"
#include "ui/tables/CPGraph.h"

namespace {

class DetailGraph : public CPGraph {
public:
    using CPGraph::CPGraph;
    void ShowItemDetail(SInt16 serie, SInt16 item) override { details.push_back({serie, item}); }
    std::vector<std::pair<SInt16, SInt16>> details;
};

struct Messages : CPListener {
    std::vector<std::vector<SInt16>> got;   // code, then the selection for 3
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void* param) override
    {
        if (kind != kCPGraphViewMessage)
            return;
        std::vector<SInt16> m{SInt16(code)};
        if (code == kCPGraphViewSelectionChanged) {
            auto* pair = static_cast<SInt16*>(param);
            m.push_back(pair[0]);
            m.push_back(pair[1]);
        }
        got.push_back(m);
    }
};

class BridgeFixture : public ::testing::Test {
protected:
    void Fill(SInt16 series, std::initializer_list<double> values)
    {
        graph.SetSerieCount(series);
        for (SInt16 k = 1; k <= series; ++k)
            graph.SetSerie(k, PString(("Serie " + std::to_string(k)).c_str()), CPRGBColor{SInt16(k * 1000), 0, 0});
        SInt16 j = 1;
        for (const char* name : {"Janvier 24", "Février 24", "Mars 24"})
            graph.SetItemName(j++, PString::FromUTF8(name));
        SInt16 i = 0;
        for (double v : values) {
            graph.SetValue(SInt16(i % series + 1), SInt16(i / series + 1), CPRGBColor{1, 2, 3}, v);
            ++i;
        }
    }
    FakeChartPeer& Peer() { return *platform.ControlPeerOf<FakeChartPeer>(view.get()); }

    FakePlatform platform;
    DetailGraph graph;
    std::unique_ptr<CPBridgeGraphView> view =
        std::make_unique<CPBridgeGraphView>(&graph, nullptr, nullptr, 2, 0, 0, 780, 500, 48);
};

} // namespace

TEST_F(BridgeFixture, DescribesSeriesElementsSymbolsAndPercentages)
{
    Fill(2, {-140, 10, -30, 0, 0, 0});
    graph.SetSerieSymbol(1, PString::FromUTF8("€"));
    graph.SetSerieSymbol(2, PString("%"));
    const CPChartDescription d = view->DescribeGraph();
    ASSERT_EQ(d.legend.size(), 2u);
    EXPECT_EQ(d.legend[1].title.ToUTF8(), "Serie 2");
    EXPECT_EQ(d.legend[1].colour.red, 2000);
    ASSERT_EQ(d.elements.size(), 3u);
    EXPECT_EQ(d.elements[0].series, 2);
    EXPECT_EQ(d.elements[0].names[0].ToUTF8(), "Janvier 24 (€)");
    EXPECT_EQ(d.elements[1].names[1].ToUTF8(), "Février 24 (%)");
    EXPECT_DOUBLE_EQ(d.elements[1].values[0], -30);
    EXPECT_EQ(d.elements[1].colours[0].blue, 3);
    EXPECT_DOUBLE_EQ(d.elements[0].pourcentages[0], 140 * 100 / 170.0);
    EXPECT_DOUBLE_EQ(d.elements[0].pourcentages[1], 100);
    // Serie 2 of absolute total 10: its zero values share 0.
    EXPECT_DOUBLE_EQ(d.elements[2].pourcentages[1], 0);
    EXPECT_TRUE(d.message.IsEmpty());

    // One serie: the item's name alone, whatever its symbol.
    graph.SetSerieCount(1);
    EXPECT_EQ(view->DescribeGraph().elements[0].names[0].ToUTF8(), "Janvier 24");
    // A serie whose values add up to 0 shares 0 everywhere.
    DetailGraph zero(1);
    zero.SetValue(1, 1, CPRGBColor{0, 0, 0}, 0);
    CPBridgeGraphView other(&zero, nullptr, nullptr, 3, 0, 0, 100, 100, 48);
    EXPECT_DOUBLE_EQ(other.DescribeGraph().elements[0].pourcentages[0], 0);
}

TEST_F(BridgeFixture, FourSeriesDescribeAnEmptyChartWithAMessage)
{
    Fill(4, {1, 2, 3, 4});
    const CPChartDescription d = view->DescribeGraph();
    EXPECT_TRUE(d.legend.empty());
    EXPECT_TRUE(d.elements.empty());
    EXPECT_EQ(d.message.ToUTF8(), "Un graphique ne peut montrer que trois séries au plus.");
}

TEST_F(BridgeFixture, FixedAnswersAndCommands)
{
    Fill(1, {5, 6, 7});
    struct Case {
        CPCommand command;
        bool enabled, marked;
    };
    // No chart yet: values and percentages answer false.
    EXPECT_FALSE(view->GetDisplayValues());
    view->SetGraphKind(kCPBarGraph);
    for (const Case& c : {Case{910, true, false}, Case{914, true, true}, Case{915, false, false},
                          Case{920, true, false}, Case{921, true, true}, Case{922, true, true},
                          Case{923, true, false}, Case{924, true, true}, Case{925, true, false}}) {
        bool enabled = false, marked = false;
        EXPECT_TRUE(view->GetCommandState(c.command, enabled, marked)) << c.command;
        EXPECT_EQ(enabled, c.enabled) << c.command;
        EXPECT_EQ(marked, c.marked) << c.command;
    }
    bool enabled = true, marked = true;
    EXPECT_FALSE(view->GetCommandState(926, enabled, marked));
    // 920 to 923 change nothing; 924 hides the values and disables 925.
    for (CPCommand c : {920, 921, 922, 923})
        EXPECT_TRUE(view->RunCommand(c));
    EXPECT_FALSE(view->GetShowGrid());
    EXPECT_EQ(view->GetColorBySerie(), 1);
    view->RunCommand(924);
    EXPECT_FALSE(Peer().values);
    view->GetCommandState(925, enabled, marked);
    EXPECT_FALSE(enabled);
    view->RunCommand(912);
    EXPECT_EQ(view->GetGraphKind(), kCPPointGraph);
    EXPECT_EQ(Peer().last.kind, kCPPointGraph);
    // Kind 5: no drawn chart, colour by serie answers 0, 923 is marked.
    view->SetGraphKind(kCPSecteurs);
    EXPECT_FALSE(Peer().chart);
    EXPECT_EQ(view->GetColorBySerie(), 0);
    view->GetCommandState(923, enabled, marked);
    EXPECT_TRUE(marked);
}

TEST_F(BridgeFixture, SettingTheKindRebuildsAndAnnounces)
{
    Fill(1, {5, 6, 7});
    Messages listener;
    view->AttachListener(&listener);
    view->SetGraphKind(kCPBarGraph);
    view->SetGraphKind(kCPBarGraph);
    EXPECT_EQ(Peer().loads, 2);
    EXPECT_EQ(listener.got, (std::vector<std::vector<SInt16>>{{1}, {1}}));
}

TEST_F(BridgeFixture, SelectionsAndPicks)
{
    Fill(3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    view->SetGraphKind(kCPBarGraph);
    Messages listener;
    view->AttachListener(&listener);
    view->SelectElement(2, 3);
    EXPECT_EQ(Peer().selectedElement, 3);
    EXPECT_EQ(Peer().selectedSerie, 2);
    // Outside the elements: nothing, no message.
    view->SelectElement(1, 4);
    view->SelectElement(1, 0);
    EXPECT_EQ(listener.got, (std::vector<std::vector<SInt16>>{{3, 2, 3}}));
    view->ClearSelection();
    EXPECT_EQ(Peer().selectedElement, 0);

    // A single pick selects; the double click's second pick selects and opens once.
    Peer().Pick(3, 1, 1);
    view->HandleSelectionChange();
    Peer().Pick(3, 1, 2);
    view->HandleSelectionChange();
    EXPECT_EQ(graph.details, (std::vector<std::pair<SInt16, SInt16>>{{3, 1}}));
    EXPECT_EQ(listener.got.back(), (std::vector<SInt16>{3, 3, 1}));
    // No pick: nothing.
    Peer().pickItem = 0;
    const size_t before = listener.got.size();
    view->HandleSelectionChange();
    EXPECT_EQ(listener.got.size(), before);
}

TEST_F(BridgeFixture, ModelChangesAskOneRebuild)
{
    view->SetGraphKind(kCPCourbeGraph);
    ASSERT_EQ(Peer().loads, 1);
    Fill(3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(Peer().scheduled, 1);
    EXPECT_EQ(Peer().loads, 1);
    EXPECT_TRUE(view->IsLoadPending());
    view->LoadPending();
    EXPECT_EQ(Peer().loads, 2);
    EXPECT_EQ(Peer().last.elements.size(), 3u);
    view->LoadPending();
    EXPECT_EQ(Peer().loads, 2);
    // Another model's messages are not this view's.
    CPGraph other(1);
    other.SetValue(1, 1, CPRGBColor{0, 0, 0}, 3);
    EXPECT_EQ(Peer().scheduled, 1);
    // A selection asked while a rebuild is due sees the new elements.
    graph.SetValue(1, 4, CPRGBColor{0, 0, 0}, 10);
    view->SelectElement(1, 4);
    EXPECT_EQ(Peer().selectedElement, 4);
}

TEST_F(BridgeFixture, PrintingDrawsThePeersChart)
{
    Fill(1, {5});
    view->SetGraphKind(kCPBarGraph);
    RecordingGraphicEnv env;
    view->Draw(env, Rect{21, 0, 500, 700});
    EXPECT_EQ(Peer().draws, 1);
    EXPECT_EQ(env.calls.back(), "FrameRect 21 0 500 700");
}
