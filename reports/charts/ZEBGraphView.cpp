#include "reports/charts/ZEBGraphView.h"

#include <algorithm>

#include "reports/charts/ZEBGraph.h"
#include "ui/views/CPView.h"

ZEBGraphView::ZEBGraphView(ZEBGraph* owner, CPGraph* graph, CPWindow* window, CPPaneContainer* container, SInt32 id,
                           SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPBridgeGraphView(graph, window, container, id, left, top, width, height, autoresize), mOwner(owner)
{
}

ZEBGraphView::~ZEBGraphView()
{
    if (mOwner && mOwner->GetChartView() == this)
        mOwner->ChartViewGone();
}

ZEBGraphLegendHeader::ZEBGraphLegendHeader(ZEBGraph* owner) : CPGraphLegendHeader(owner) { SetResizable(false); }

ZEBGraphLegendListView::ZEBGraphLegendListView(ZEBGraph* owner, CPGraph* graph, CPAbstractGraphView* chartView,
                                               CPGraphLegendHeader* header, CPWindow* window,
                                               CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                               SInt32 width, SInt32 height, UInt32 autoresize)
    : CPGraphLegendListView(graph, chartView, header, window, container, id, left, top, width, height, autoresize),
      mOwner(owner)
{
}

ZEBGraphLegendListView::~ZEBGraphLegendListView()
{
    if (mOwner && mOwner->GetLegendList() == this)
        mOwner->LegendListGone();
}

ZEBGraphLegendDisplayView::ZEBGraphLegendDisplayView(ZEBGraph* owner, CPGraph* graph, CPAbstractGraphView* chartView,
                                                     CPGraphLegendListView* list, CPWindow* window,
                                                     CPPaneContainer* container, SInt32 id)
    : CPGraphLegendListDisplayView(graph, chartView, owner, list, window, container, id), mOwner(owner)
{
}

ZEBGraphLegendDisplayView::~ZEBGraphLegendDisplayView()
{
    if (mOwner && mOwner->GetLegendCorner() == this)
        mOwner->LegendCornerGone();
}

ZEBGraphSplitView::ZEBGraphSplitView(ZEBGraph* owner, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                     SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : CPSplitView(window, container, id, left, top, width, height, autoresize, kCPSplitSideBySide), mOwner(owner),
      mLastWidth(GetWidth())
{
}

ZEBGraphSplitView::~ZEBGraphSplitView()
{
    if (mOwner && mOwner->GetSplitView() == this)
        mOwner->SplitViewGone();
}

void ZEBGraphSplitView::FrameChanged(SInt16 width, SInt16 height)
{
    const SInt16 last = mLastWidth;
    mLastWidth = width;
    // Where the divider was before the change; the legend column's own width when it
    // was never placed.
    SInt32 position = GetDividerPosition(1);
    if (position < 0 || position > last)
        position = last - (kZEBGraphLegendWidth + 1);
    CPSplitView::FrameChanged(width, height);
    // After the base has laid the panes out: the right-hand column keeps its width.
    if (width != last && !IsSubViewCollapsed(2))
        SetDividerPosition(1, std::max<SInt32>(position + (width - last), 0));
}

ZEBGraphViewDivider::ZEBGraphViewDivider(ZEBGraph* owner, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                         SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                                         UInt8 direction)
    : CPOldSplitView(window, container, id, left, top, width, height, autoresize, direction), mOwner(owner)
{
}

ZEBGraphViewDivider::~ZEBGraphViewDivider() = default;

CPPane* ZEBGraphViewDivider::GetSubPane(SInt32 side)
{
    if (!mOwner)
        return nullptr;
    if (side == 1)
        return mOwner->GetChartView();
    return side == 2 ? static_cast<CPPane*>(mOwner->GetLegendPane()) : nullptr;
}
