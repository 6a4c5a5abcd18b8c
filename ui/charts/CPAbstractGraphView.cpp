#include "ui/charts/CPAbstractGraphView.h"

#include "ui/CPGraphicEnv.h"
#include "ui/tables/CPGraph.h"

RGBColor CPToRGBColor(const CPRGBColor& c) { return RGBColor{c.red, c.green, c.blue}; }

CPAbstractGraphView::CPAbstractGraphView(CPGraph* graph, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                         SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPView(window, container, id, left, top, width, height, autoresize), mGraph(graph)
{
}

CPAbstractGraphView::CPAbstractGraphView(CPGraph* graph, NoPeer) : CPView(NoPeer{}), mGraph(graph) {}

CPAbstractGraphView::~CPAbstractGraphView() = default;

void CPAbstractGraphView::GetSerieColor(SInt16 serie, RGBColor& colour)
{
    colour = RGBColor{0, 0, 0};
    CPRGBColor c{0, 0, 0};
    if (serie >= 1 && mGraph && mGraph->GetSerieColor(serie, c))
        colour = CPToRGBColor(c);
}

void CPAbstractGraphView::GetElementColor(CPGraphicEnv& env, SInt16 serie, SInt16 item, RGBColor& colour)
{
    double value = 0;
    CPRGBColor c{0, 0, 0};
    if (GetColorBySerie() == 1 && mGraph && mGraph->GetItem(serie, item, value, c)) {
        colour = CPToRGBColor(c);
        return;
    }
    env.SetChartForeColor(item, colour);
}

void CPAbstractGraphView::NotifySelection(SInt16 serie, SInt16 item)
{
    SInt16 pair[2] = {serie, item};
    NotifyListeners(kCPGraphViewMessage, kCPGraphViewSelectionChanged, pair);
}

bool CPAbstractGraphView::GetChartCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command >= kCPGraphKindFirstCommand && command < kCPGraphPieCommand) {
        enabled = true;
        marked = GetGraphKind() == command - kCPGraphKindFirstCommand;
        return true;
    }
    switch (command) {
    case kCPGraphPieCommand: return true;
    case kCPGraphGridCommand: enabled = true, marked = GetShowGrid(); return true;
    case kCPGraphLegendCommand: enabled = true, marked = GetShowLegend(); return true;
    case kCPGraphValuesTableCommand: enabled = true, marked = GetShowValuesTable(); return true;
    case kCPGraphColorCommand: enabled = true, marked = GetColorBySerie() == 0; return true;
    case kCPGraphDisplayValuesCommand: enabled = true, marked = GetDisplayValues(); return true;
    case kCPGraphPourcentagesCommand: enabled = GetDisplayValues(), marked = GetPourcentages(); return true;
    default: return false;
    }
}

bool CPAbstractGraphView::RunChartCommand(CPCommand command)
{
    if (command >= kCPGraphKindFirstCommand && command < kCPGraphPieCommand) {
        SetGraphKind(UInt8(command - kCPGraphKindFirstCommand));
        return true;
    }
    switch (command) {
    case kCPGraphPieCommand: return true;
    case kCPGraphGridCommand: SetShowGrid(!GetShowGrid()); return true;
    case kCPGraphLegendCommand: SetShowLegend(!GetShowLegend()); return true;
    case kCPGraphValuesTableCommand: SetShowValuesTable(!GetShowValuesTable()); return true;
    case kCPGraphColorCommand: SetColorBySerie(GetColorBySerie() == 1 ? 0 : 1); return true;
    case kCPGraphDisplayValuesCommand: SetDisplayValues(!GetDisplayValues()); return true;
    case kCPGraphPourcentagesCommand: SetPourcentages(!GetPourcentages()); return true;
    default: return false;
    }
}
