#include "ui/charts/CPBridgeGraphView.h"

#include <cmath>

#include "ui/CPPlatform.h"
#include "ui/tables/CPGraph.h"

namespace {
// "Un graphique ne peut montrer que trois séries au plus." (Mac Roman).
const char kTooManySeries[] = "Un graphique ne peut montrer que trois s\x8Eries au plus.";
} // namespace

CPBridgeGraphView::CPBridgeGraphView(CPGraph* graph, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                     SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPAbstractGraphView(graph, NoPeer{})
{
    AttachPeerAndInsert(CPGetPlatform().initWithCPChartView(*this, CPRectFromFrame(left, top, width, height)), mChart,
                        window, container, id, left, top, width, height, autoresize);
    if (graph)
        graph->AttachListener(this);
}

CPBridgeGraphView::~CPBridgeGraphView()
{
    StopListeningToAll();
    mChart = nullptr;
    ReleasePeer();
}

CPChartDescription CPBridgeGraphView::DescribeGraph()
{
    CPChartDescription d;
    d.kind = mKind;
    CPGraph* graph = GetGraph();
    if (!graph)
        return d;
    const SInt16 n = graph->GetSerieCount(), m = graph->GetItemCount();
    if (n > 3) {
        d.message = PString(kTooManySeries);
        return d;
    }
    if (n < 1)
        return d;
    std::array<double, 3> totals{};
    for (SInt16 k = 1; k <= n; ++k) {
        CPChartLegendEntry entry;
        entry.title = graph->GetSerieName(k);
        GetSerieColor(k, entry.colour);
        d.legend.push_back(entry);
        totals[size_t(k - 1)] = graph->GetSerieTotal(k, true);
    }
    for (SInt16 j = 1; j <= m; ++j) {
        CPChartElementDescription e;
        e.series = n;
        const PString itemName = graph->GetItemName(j);
        for (SInt16 k = 1; k <= n; ++k) {
            const size_t i = size_t(k - 1);
            double value = 0;
            CPRGBColor colour{0, 0, 0};
            graph->GetItem(k, j, value, colour);
            if (!std::isfinite(value))
                value = 0;
            e.values[i] = value;
            e.colours[i] = CPToRGBColor(colour);
            PString name = itemName;
            const PString symbol = graph->GetSerieSymbol(k);
            if (n >= 2 && !symbol.IsEmpty()) {
                name += PString(" (");
                name += symbol;
                name += PString(")");
            }
            e.names[i] = name;
            e.pourcentages[i] = totals[i] != 0 ? std::fabs(value) * 100 / totals[i] : 0;
        }
        d.elements.push_back(e);
    }
    return d;
}

void CPBridgeGraphView::LoadGraph()
{
    mPending = false;
    if (mChart)
        mChart->loadChart(DescribeGraph());
}

void CPBridgeGraphView::LoadPending()
{
    if (mPending)
        LoadGraph();
}

void CPBridgeGraphView::SetGraphKind(UInt8 kind)
{
    mKind = kind;
    LoadGraph();
    NotifyListeners(kCPGraphViewMessage, kCPGraphViewKindChanged, &mKind);
}

void CPBridgeGraphView::SetDisplayValues(bool on)
{
    LoadPending();
    if (mChart && mChart->hasChart())
        mChart->setDisplayValues(on);
}

bool CPBridgeGraphView::GetDisplayValues() { return mChart && mChart->hasChart() && mChart->displayValues(); }

void CPBridgeGraphView::SetPourcentages(bool on)
{
    LoadPending();
    if (mChart && mChart->hasChart())
        mChart->setPourcentages(on);
}

bool CPBridgeGraphView::GetPourcentages() { return mChart && mChart->hasChart() && mChart->pourcentages(); }

void CPBridgeGraphView::SelectElement(SInt16 serie, SInt16 item)
{
    LoadPending();
    if (!mChart || !mChart->hasChart() || item < 1 || item > mChart->elementCount())
        return;
    mChart->selectElement(item, serie);
    NotifySelection(serie, item);
}

void CPBridgeGraphView::ClearSelection()
{
    if (mChart && mChart->hasChart())
        mChart->selectElement(0, 0);
}

void CPBridgeGraphView::OpenElement(SInt16 serie, SInt16 item)
{
    if (GetGraph())
        GetGraph()->ShowItemDetail(serie, item);
}

void CPBridgeGraphView::HandleSelectionChange()
{
    SInt16 serie = 0, item = 0, clicks = 0;
    if (!mChart || !mChart->hasChart() || !mChart->pickedElement(serie, item, clicks))
        return;
    SelectElement(serie, item);
    if (clicks == 2)
        OpenElement(serie, item);
}

bool CPBridgeGraphView::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    return GetChartCommandState(command, enabled, marked);
}

bool CPBridgeGraphView::RunCommand(CPCommand command) { return RunChartCommand(command); }

void CPBridgeGraphView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster != static_cast<CPBroadcaster*>(GetGraph()) || kind != kCPGraphMessage || code < 1 || code > 6)
        return;
    if (mPending)
        return;
    mPending = true;
    if (mChart)
        mChart->scheduleLoad();
}

void CPBridgeGraphView::Draw(CPGraphicEnv& env, const Rect& area)
{
    LoadPending();
    if (mChart)
        mChart->drawChart(env, area);
}
