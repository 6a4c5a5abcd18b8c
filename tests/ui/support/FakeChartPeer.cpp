#include "tests/ui/support/FakeChartPeer.h"

#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/charts/CPBridgeGraphView.h"

FakeChartPeer::FakeChartPeer(FakePlatform& p, CPBridgeGraphView& view, const Rect& frame)
    : FakePanePeerState(p, "chart", &view, frame)
{
}

FakeChartPeer::~FakeChartPeer() = default;

void FakeChartPeer::setCPPane(CPPane* p)
{
    Log(p ? "setCPPane" : "setCPPane none");
    if (!p) {
        timerRunning = false;
        detached = true;
    }
    pane = p;
}

void FakeChartPeer::loadChart(const CPChartDescription& description)
{
    ++loads;
    last = description;
    chart = description.kind <= 4 && description.message.IsEmpty();
    values = true;
    percents = false;
    selectedElement = 0;
    selectedSerie = 0;
    pickItem = 0;
    Log("loadChart " + std::to_string(description.kind) + " " + std::to_string(description.elements.size()));
}

void FakeChartPeer::selectElement(SInt32 element, SInt16 serie)
{
    selectedElement = element;
    selectedSerie = element ? serie : 0;
}

void FakeChartPeer::Pick(SInt16 serie, SInt16 item, SInt16 clicks)
{
    pickSerie = serie;
    pickItem = item;
    pickClicks = clicks;
    selectedElement = item;
    selectedSerie = serie;
}

bool FakeChartPeer::pickedElement(SInt16& serie, SInt16& item, SInt16& clicks)
{
    if (pickItem < 1)
        return false;
    serie = pickSerie;
    item = pickItem;
    clicks = pickClicks;
    return true;
}

void FakeChartPeer::drawChart(CPGraphicEnv& env, const Rect& r)
{
    ++draws;
    env.FrameRect(r);
}

std::unique_ptr<CPChartPeer> FakePlatform::initWithCPChartView(CPBridgeGraphView& view, const Rect& frame)
{
    CheckFailure("chart");
    log.push_back("chart.initWithCPChartView " + RectText(frame));
    return std::make_unique<FakeChartPeer>(*this, view, frame);
}
