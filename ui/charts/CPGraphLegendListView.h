// The legend beside a chart: CPGraphLegendListView lists the items of one serie, each
// line with its name, value and share of the serie in the value's colour; a click
// selects the value in the chart view, a double click opens it; it follows the chart
// view's 'GRFV' messages. CPGraphLegendListDisplayView, in the list's corner, pops up
// the series and moves the legend to the one chosen (through the chart view).
#pragma once

#include "ui/lists/CPListWithHeaderDisplayView.h"
#include "ui/lists/CPListWithHeaderView.h"

class CPAbstractGraphView;
class CPGraph;
class CPGraphLegendHeader;

class CPGraphLegendListView : public CPListWithHeaderView {
public:
    // One line per item of the model now; none of the objects is owned.
    CPGraphLegendListView(CPGraph* graph, CPAbstractGraphView* chartView, CPGraphLegendHeader* header,
                          CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                          SInt32 width, SInt32 height, UInt32 autoresize);
    ~CPGraphLegendListView() override;

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    bool HandleLineClick(SInt32 line, Point where, SInt16 kind, UInt32 modifiers) override;
    CPListHeader* GetHeader() override;
    // The legend line of an item (the drawing counts lines from 1): its name, value and
    // share in the value's colour.
    void DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r, CPListHeaderStyle style,
                  bool selected) override;
    // Nothing for the serie shown or one above the serie count; the column takes the
    // serie's name.
    virtual void SetShownSerie(SInt16 serie);
    SInt16 GetShownSerie() const { return mSerie; }
    // The first selected line + 1, 0 when none.
    SInt16 GetSelectedItem();
    // The serie shown, the item's line alone selected.
    virtual void SelectItem(SInt16 serie, SInt16 item);

    CPAbstractGraphView* GetChartView() const { return mChartView; }
    CPGraph* GetGraph() const { return mGraph; }

private:
    CPGraph* mGraph;
    CPAbstractGraphView* mChartView;
    CPGraphLegendHeader* mHeader;
    SInt16 mSerie = 0;
};

class CPGraphLegendListDisplayView : public CPListWithHeaderDisplayView {
public:
    CPGraphLegendListDisplayView(CPGraph* graph, CPAbstractGraphView* chartView, void* owner,
                                 CPGraphLegendListView* list, CPWindow* window, CPPaneContainer* container, SInt32 id);
    ~CPGraphLegendListDisplayView() override;

    // Right of right - 15 only: the series' pop-up; answers the chosen item, 0 for none.
    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers) override;
    SInt16 PopUpSeries(Point where);

private:
    CPGraph* mGraph;
    CPAbstractGraphView* mChartView;
    void* mOwner;
    CPGraphLegendListView* mLegend;
};

// The share of a value in a serie of absolute total (0 when the total is 0): whole
// per cent, truncated, 1 for a value whose share truncates to 0.
SInt32 CPGraphLegendShare(double value, double total);
