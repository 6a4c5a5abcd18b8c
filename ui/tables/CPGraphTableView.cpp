#include "ui/tables/CPGraphTableView.h"

#include "ui/menus/CPMenu.h"
#include "ui/tables/CPTableGraph.h"
#include "ui/tables/CPTableHeader.h"
#include "ui/tables/CPTableSubViews.h"

namespace {
CPGraphTableView::ChartMaker& Maker()
{
    static CPGraphTableView::ChartMaker maker;
    return maker;
}
} // namespace

void CPGraphTableView::SetChartMaker(ChartMaker maker) { Maker() = std::move(maker); }
bool CPGraphTableView::HasChartMaker() { return bool(Maker()); }

CPGraphTableView::~CPGraphTableView() = default;

SInt16 CPGraphTableView::BuildHeaderEntryMenu(CPTableHeaderView* headerView, CPMenu& menu, SInt16 index)
{
    SInt16 count = CPTableView::BuildHeaderEntryMenu(headerView, menu, index);
    mEntryMenuCount = count;
    if (!HasChartMaker())
        return count;
    menu.AppendSeparator(false);
    menu.AppendItem(CPGetIndString(276, 13), true, false, false);
    return SInt16(count + 2);
}

void CPGraphTableView::HandleHeaderEntryMenuItem(CPTableHeaderView* headerView, SInt16 index, SInt16 item)
{
    if (HasChartMaker() && item == mEntryMenuCount + 2) {
        NewGraph(headerView ? headerView->GetKind() : 0, index);
        return;
    }
    CPTableView::HandleHeaderEntryMenuItem(headerView, index, item);
}

SInt16 CPGraphTableView::OpenHeaderEntry(SInt16 kind, SInt16 index, SInt16 options)
{
    SInt16 answer = CPTableView::OpenHeaderEntry(kind, index, options);
    if (options == 1)
        NewGraph(kind, index);
    return answer;
}

bool CPGraphTableView::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    bool handled = CPTableView::GetCommandState(command, enabled, marked);
    if (handled && (command == kCPTableChartCommand || command == kCPTableChartOpenCommand) && !HasChartMaker())
        enabled = false;
    return handled;
}

bool CPGraphTableView::RunCommand(CPCommand command)
{
    if ((command == kCPTableChartCommand || command == kCPTableChartOpenCommand) && !HasChartMaker())
        return false;
    return CPTableView::RunCommand(command);
}

void CPGraphTableView::GetGraphTitle(SInt16 kind, SInt16 index, PString& title)
{
    Str255 text;
    text[0] = 0;
    UInt8 style = 0;
    CPRGBColor colour{0, 0, 0};
    if (CPTableHeaderView* strip = GetHeaderView(kind))
        if (strip->GetHeader())
            strip->GetHeader()->GetTitle(index, text, style, colour);
    title = PString(text);
}

bool CPGraphTableView::NewGraph(SInt16 kind, SInt16 index)
{
    if (!HasChartMaker())
        return false;
    CPTableSelection* selection = GetSelection();
    if (!selection || (selection->GetKind() != CPTableSelection::kRows &&
                       selection->GetKind() != CPTableSelection::kColumns))
        return false;
    PString title;
    GetGraphTitle(kind, index, title);
    ChartMaker maker = Maker();
    maker(*this, std::make_unique<CPTableGraph>(this), title);
    return true;
}
