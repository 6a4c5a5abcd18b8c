// CPAbstractGraphView: what a chart view offers its window, its legend and its printing:
// the chart kind and display options, the selected value, the colours of series and
// values, and the 'GRFV' messages (1 the kind, UInt8*; 2 colour by serie, UInt8*; 3 the
// selection, SInt16[2] serie and item). The chart model is given and not owned.
//
// Chart kinds: 0 curves, 1 areas, 2 linked points, 3 points, 4 bars, 5 pie; commands
// 910 to 915 choose them in that order, 920 to 925 are the display options.
#pragma once

#include "core/CPBroadcaster.h"
#include "core/CPCommandHandler.h"
#include "core/CPRect.h"
#include "ui/views/CPView.h"

class CPGraph;

constexpr OSType kCPGraphViewMessage = 'GRFV';
constexpr SInt32 kCPGraphViewKindChanged = 1;
constexpr SInt32 kCPGraphViewColorChanged = 2;
constexpr SInt32 kCPGraphViewSelectionChanged = 3;

constexpr UInt8 kCPCourbeGraph = 0;
constexpr UInt8 kCPAreaGraph = 1;
constexpr UInt8 kCPPointGraph = 2;
constexpr UInt8 kCPPointOnlyGraph = 3;
constexpr UInt8 kCPBarGraph = 4;
constexpr UInt8 kCPSecteurs = 5;

constexpr CPCommand kCPGraphKindFirstCommand = 910;   // 910 + kind
constexpr CPCommand kCPGraphPieCommand = 915;
constexpr CPCommand kCPGraphGridCommand = 920;
constexpr CPCommand kCPGraphLegendCommand = 921;
constexpr CPCommand kCPGraphValuesTableCommand = 922;
constexpr CPCommand kCPGraphColorCommand = 923;
constexpr CPCommand kCPGraphDisplayValuesCommand = 924;
constexpr CPCommand kCPGraphPourcentagesCommand = 925;

class CPAbstractGraphView : public CPView, public CPBroadcaster {
public:
    CPAbstractGraphView(CPGraph* graph, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                        SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPAbstractGraphView() override;

    CPGraph* GetGraph() const { return mGraph; }

    virtual void LoadGraph() {}
    virtual void SetGraphKind(UInt8 kind) = 0;
    virtual UInt8 GetGraphKind() = 0;
    virtual void SetColorBySerie(UInt8 flag) = 0;
    virtual UInt8 GetColorBySerie() = 0;
    virtual void SetShowGrid(bool on) = 0;
    virtual bool GetShowGrid() = 0;
    virtual void SetShowLegend(bool on) = 0;
    virtual bool GetShowLegend() = 0;
    virtual void SetShowValuesTable(bool on) = 0;
    virtual bool GetShowValuesTable() = 0;
    virtual void SetDisplayValues(bool on) = 0;
    virtual bool GetDisplayValues() = 0;
    virtual void SetPourcentages(bool on) = 0;
    virtual bool GetPourcentages() = 0;
    virtual void SelectElement(SInt16 serie, SInt16 item) = 0;
    virtual void ClearSelection() = 0;
    virtual void OpenElement(SInt16 serie, SInt16 item) = 0;
    // The serie's colour in the model; black below serie 1.
    virtual void GetSerieColor(SInt16 serie, RGBColor& colour);
    // With colour by serie 1 and a value in the model: its colour; else the item's palette
    // colour, which also becomes env's fore colour.
    virtual void GetElementColor(CPGraphicEnv& env, SInt16 serie, SInt16 item, RGBColor& colour);
    virtual void SetSerieForeColor(CPGraphicEnv& env, SInt16 serie) = 0;
    virtual void SetElementForeColor(CPGraphicEnv& env, SInt16 serie, SInt16 item) = 0;

    // The chart commands 910 to 925 through the operations above: the rules every chart
    // view follows (915 handled, never enabled; 925 only while values are displayed).
    bool GetChartCommandState(CPCommand command, bool& enabled, bool& marked);
    bool RunChartCommand(CPCommand command);

protected:
    // For views whose peer is of their own kind (the bridge chart view).
    CPAbstractGraphView(CPGraph* graph, NoPeer);
    void NotifySelection(SInt16 serie, SInt16 item);

private:
    CPGraph* mGraph;
};

RGBColor CPToRGBColor(const CPRGBColor& c);
