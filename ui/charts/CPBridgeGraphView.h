// CPBridgeGraphView: the chart view whose chart is drawn by the platform (CPChartPeer):
// each LoadGraph describes the model to the peer (CPChartDescription), which builds the
// drawn view of the kind. It keeps the kind; values and percentages are the drawn view's
// options; colour, grid and legend have fixed answers. Model changes ('GRAF' 1 to 6)
// ask the peer for one rebuild on the next turn of the event loop, so a table filling
// the model rebuilds the chart once. A pick in the drawn view comes back through
// HandleSelectionChange.
#pragma once

#include "core/CPListener.h"
#include "ui/charts/CPAbstractGraphView.h"
#include "ui/charts/CPChartDescription.h"

class CPChartPeer;

class CPBridgeGraphView : public CPAbstractGraphView, public CPCommandHandler, public CPListener {
public:
    CPBridgeGraphView(CPGraph* graph, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                      SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPBridgeGraphView() override;

    // The description of the model as it is now.
    CPChartDescription DescribeGraph();
    void LoadGraph() override;
    // The rebuild asked by model changes, when one is still due.
    void LoadPending();
    bool IsLoadPending() const { return mPending; }

    void SetGraphKind(UInt8 kind) override;
    UInt8 GetGraphKind() override { return mKind; }
    void SetColorBySerie(UInt8) override {}
    UInt8 GetColorBySerie() override { return mKind != kCPSecteurs; }
    void SetShowGrid(bool) override {}
    bool GetShowGrid() override { return false; }
    void SetShowLegend(bool) override {}
    bool GetShowLegend() override { return true; }
    void SetShowValuesTable(bool) override {}
    bool GetShowValuesTable() override { return true; }
    void SetDisplayValues(bool on) override;
    bool GetDisplayValues() override;
    void SetPourcentages(bool on) override;
    bool GetPourcentages() override;
    // Item 1 to the element count; 'GRFV' 3 follows.
    void SelectElement(SInt16 serie, SInt16 item) override;
    void ClearSelection() override;
    void OpenElement(SInt16 serie, SInt16 item) override;
    void SetSerieForeColor(CPGraphicEnv&, SInt16) override {}
    void SetElementForeColor(CPGraphicEnv&, SInt16, SInt16) override {}
    // A pick: the picked value selected, opened on a double click.
    virtual void HandleSelectionChange();

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    // The peer's chart (a printed page).
    void Draw(CPGraphicEnv& env, const Rect& area) override;

    CPChartPeer* GetChartPeer() const { return mChart; }

private:
    CPChartPeer* mChart = nullptr;
    UInt8 mKind = kCPBarGraph;
    bool mPending = false;
};
