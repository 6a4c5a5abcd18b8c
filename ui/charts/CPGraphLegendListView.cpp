#include "ui/charts/CPGraphLegendListView.h"

#include <cmath>

#include "core/text/CPNumberText.h"
#include "ui/CPGraphicEnv.h"
#include "ui/charts/CPAbstractGraphView.h"
#include "ui/charts/CPGraphLegendHeader.h"
#include "ui/tables/CPTableSubViews.h"
#include "ui/tables/CPGraph.h"

SInt32 CPGraphLegendShare(double value, double total)
{
    if (total == 0 || !std::isfinite(value) || !std::isfinite(total))
        return 0;
    SInt32 p = SInt32(std::trunc(std::fabs(value) * 100 / total));
    if (p == 0 && value != 0)
        p = 1;
    return p;
}

CPGraphLegendListView::CPGraphLegendListView(CPGraph* graph, CPAbstractGraphView* chartView,
                                             CPGraphLegendHeader* header, CPWindow* window,
                                             CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                             SInt32 width, SInt32 height, UInt32 autoresize)
    : CPListWithHeaderView(window, container, id, left, top, width, height, autoresize, header), mGraph(graph),
      mChartView(chartView), mHeader(header)
{
    if (mHeader)
        mHeader->SetLegendList(this);
    SetShownSerie(1);
    SetSingleSelection(true);
    if (mGraph && mGraph->GetItemCount() > 0)
        AddLines(mGraph->GetItemCount(), 0);
    if (mChartView)
        mChartView->AttachListener(this);
}

CPGraphLegendListView::~CPGraphLegendListView()
{
    if (mHeader && mHeader->GetLegendList() == this)
        mHeader->SetLegendList(nullptr);
}

void CPGraphLegendListView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (mChartView && broadcaster == static_cast<CPBroadcaster*>(mChartView) && kind == kCPGraphViewMessage) {
        if (code == kCPGraphViewKindChanged || code == kCPGraphViewColorChanged)
            Invalidate();
        else if (code == kCPGraphViewSelectionChanged && param) {
            auto* pair = static_cast<SInt16*>(param);
            SelectItem(pair[0], pair[1]);
        }
        return;
    }
    CPListWithHeaderView::ReceiveMessage(broadcaster, kind, code, param);
}

bool CPGraphLegendListView::HandleLineClick(SInt32 line, Point, SInt16 kind, UInt32)
{
    if (!mChartView)
        return true;
    mChartView->SelectElement(mSerie, SInt16(line + 1));
    if (kind == kCPListDoubleClick)
        mChartView->OpenElement(mSerie, SInt16(line + 1));
    return true;
}

CPListHeader* CPGraphLegendListView::GetHeader() { return mHeader; }

void CPGraphLegendListView::DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID, const Rect& r,
                                     CPListHeaderStyle, bool selected)
{
    if (!mGraph)
        return;
    const SInt16 j = SInt16(line), s = mSerie;
    const SInt16 width = SInt16(r.right - r.left);
    const double total = mGraph->GetSerieTotal(s, true);
    env.SetFont(0, 12, kCPPlainFace, 1);
    const SInt16 w0 = env.StringWidth(PString("0"));
    double value = 0;
    mGraph->GetValue(s, j, value);
    if (mChartView)
        mChartView->SetElementForeColor(env, s, j);
    if (HasAlternatingRows() && selected)
        env.RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    if (total != 0) {
        PString share = CPNumberToString(0, false, double(CPGraphLegendShare(value, total)));
        if (share.GetLength() < 255)
            share += (unsigned char)'%';
        env.DrawTextRight(SInt16(r.right - 3), SInt16(r.top + 12), share);
    }
    env.DrawTextRight(SInt16(r.left + width - 5 * w0 - 6), SInt16(r.top + 12),
                      CPAmountToString(0, false, std::isfinite(value) ? value : 0));
    PString name = mGraph->GetItemName(j);
    const SInt16 room = SInt16(width - 12 * w0 - 9);
    while (name.GetLength() > 0 && env.StringWidth(name) > room)
        name.SetLength(UInt8(name.GetLength() - 1));
    env.DrawStringAt(SInt16(r.left + 3), SInt16(r.top + 12), name);
    env.PenNormal();
}

void CPGraphLegendListView::SetShownSerie(SInt16 serie)
{
    if (serie == mSerie || !mGraph || serie > mGraph->GetSerieCount())
        return;
    mSerie = serie;
    if (mHeader)
        mHeader->SetColumnTitle(1, mGraph->GetSerieName(serie < 1 ? 1 : serie));
    Invalidate();
}

SInt16 CPGraphLegendListView::GetSelectedItem()
{
    SInt32 row = 0;
    return GetFirstSelected(row) ? SInt16(row + 1) : SInt16(0);
}

void CPGraphLegendListView::SelectItem(SInt16 serie, SInt16 item)
{
    SetShownSerie(serie);
    if (item >= 1)
        SelectOneLine(item - 1);
}

CPGraphLegendListDisplayView::CPGraphLegendListDisplayView(CPGraph* graph, CPAbstractGraphView* chartView,
                                                           void* owner, CPGraphLegendListView* list,
                                                           CPWindow* window, CPPaneContainer* container, SInt32 id)
    : CPListWithHeaderDisplayView(list, window, container, id), mGraph(graph), mChartView(chartView), mOwner(owner),
      mLegend(list)
{
}

CPGraphLegendListDisplayView::~CPGraphLegendListDisplayView() = default;

bool CPGraphLegendListDisplayView::HandleClick(CPGraphicEnv&, Point where, SInt16, SInt16, UInt32)
{
    return PopUpSeries(where) != 0;
}

SInt16 CPGraphLegendListDisplayView::PopUpSeries(Point where)
{
    const Rect bounds = GetBounds();
    if (where.h <= bounds.right - 15 || !mGraph || !mLegend)
        return 0;
    CPTableMenu menu;   // items as they are added
    for (SInt16 k = 1; k <= mGraph->GetSerieCount(); ++k)
        menu.AppendItem(mGraph->GetSerieName(k), true, k == mLegend->GetShownSerie(), false);
    const SInt16 chosen = menu.PopUp(this, nullptr, nullptr);
    if (chosen >= 1 && mChartView)
        mChartView->SelectElement(chosen, mLegend->GetSelectedItem());
    return chosen;
}
