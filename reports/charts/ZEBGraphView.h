// The panes of a chart window (ZEBGraph), thin subclasses that tell their window when
// they go: the chart (ZEBGraphView, drawn by the platform), the legend's header, list
// and corner, and the split view whose right-hand column keeps its width when the
// window is resized. ZEBGraphTopView and ZEBGraphViewDivider exist for the windows that
// lay a chart out otherwise; the chart window builds neither.
#pragma once

#include "ui/charts/CPBridgeGraphView.h"
#include "ui/charts/CPGraphLegendHeader.h"
#include "ui/charts/CPGraphLegendListView.h"
#include "ui/views/CPSplitView.h"
#include "ui/views/CPWindowHeaderView.h"

class ZEBGraph;

class ZEBGraphView : public CPBridgeGraphView {
public:
    ZEBGraphView(ZEBGraph* owner, CPGraph* graph, CPWindow* window, CPPaneContainer* container, SInt32 id,
                 SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~ZEBGraphView() override;

private:
    ZEBGraph* mOwner;
};

class ZEBGraphLegendHeader : public CPGraphLegendHeader {
public:
    explicit ZEBGraphLegendHeader(ZEBGraph* owner);
};

class ZEBGraphLegendListView : public CPGraphLegendListView {
public:
    ZEBGraphLegendListView(ZEBGraph* owner, CPGraph* graph, CPAbstractGraphView* chartView,
                           CPGraphLegendHeader* header, CPWindow* window, CPPaneContainer* container, SInt32 id,
                           SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~ZEBGraphLegendListView() override;

private:
    ZEBGraph* mOwner;
};

class ZEBGraphLegendDisplayView : public CPGraphLegendListDisplayView {
public:
    ZEBGraphLegendDisplayView(ZEBGraph* owner, CPGraph* graph, CPAbstractGraphView* chartView,
                              CPGraphLegendListView* list, CPWindow* window, CPPaneContainer* container, SInt32 id);
    ~ZEBGraphLegendDisplayView() override;

private:
    ZEBGraph* mOwner;
};

class ZEBGraphSplitView : public CPSplitView {
public:
    ZEBGraphSplitView(ZEBGraph* owner, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                      SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~ZEBGraphSplitView() override;
    // The divider follows the change of width: the right-hand column keeps its width.
    void FrameChanged(SInt16 width, SInt16 height) override;

private:
    ZEBGraph* mOwner;
    SInt16 mLastWidth;
};

class ZEBGraphTopView : public CPWindowHeaderView {
public:
    using CPWindowHeaderView::CPWindowHeaderView;
};

class ZEBGraphViewDivider : public CPOldSplitView {
public:
    ZEBGraphViewDivider(ZEBGraph* owner, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                        SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize, UInt8 direction);
    ~ZEBGraphViewDivider() override;
    // The pane of a side: the chart for 1, the legend column for 2.
    CPPane* GetSubPane(SInt32 side);
    SInt16 GetMinSubViewSize(SInt32) override { return 0; }
    SInt16 GetMaxSubViewSize(SInt32) override { return 0; }

private:
    ZEBGraph* mOwner;
};
