#include "ui/tables/CPGraphTableView.h"

#include "ui/menus/CPMenu.h"
#include "ui/tables/CPTableHeader.h"
#include "ui/tables/CPTableSubViews.h"

namespace {
CPGraphTableView::ChartMaker& Maker()
{
    static CPGraphTableView::ChartMaker maker;
    return maker;
}
constexpr CPCommand kFirstKindCommand = 910;
constexpr CPCommand kLastKindCommand = 914;
constexpr CPCommand kPieCommand = 915;
} // namespace

void CPGraphTableView::SetChartMaker(ChartMaker maker) { Maker() = std::move(maker); }
bool CPGraphTableView::HasChartMaker() { return bool(Maker()); }

CPGraphTableView::~CPGraphTableView() = default;

SInt16 CPGraphTableView::BuildHeaderEntryMenu(CPTableHeaderView* headerView, CPMenu& menu, SInt16 index)
{
    SInt16 count = BuildTableEntryMenu(headerView, menu, index);
    mEntryMenuCount = count;
    if (!HasChartMaker())
        return count;
    if (count > 0)
        menu.AppendSeparator(false);
    menu.AppendItem(CPGetIndString(276, 13), true, false, false);
    return count > 0 ? SInt16(count + 2) : SInt16(1);
}

SInt16 CPGraphTableView::BuildTableEntryMenu(CPTableHeaderView* headerView, CPMenu& menu, SInt16 index)
{
    return CPTableView::BuildHeaderEntryMenu(headerView, menu, index);
}

void CPGraphTableView::HandleHeaderEntryMenuItem(CPTableHeaderView* headerView, SInt16 index, SInt16 item)
{
    if (!HasChartMaker() || item <= mEntryMenuCount) {
        CPTableView::HandleHeaderEntryMenuItem(headerView, index, item);
        return;
    }
    CPTableSelection* selection = GetSelection();
    const SInt16 kind = selection ? selection->GetKind() : CPTableSelection::kNothing;
    if (kind == CPTableSelection::kRows && mChartRows)
        NewGraph(0, index);
    else if (kind == CPTableSelection::kColumns && mChartColumns)
        NewGraph(1, index);
}

SInt16 CPGraphTableView::OpenHeaderEntry(SInt16 kind, SInt16 index, SInt16 options)
{
    if (options == 1 && ((kind == 0 && mChartRows) || (kind == 1 && mChartColumns))) {
        NewGraph(kind, index);
        return index;
    }
    return CPTableView::OpenHeaderEntry(kind, index, options);
}

bool CPGraphTableView::SelectionCanBeCharted()
{
    CPTableSelection* selection = GetSelection();
    if (!selection || selection->CountItems() == 0)
        return false;
    return (selection->GetKind() == CPTableSelection::kRows && mChartRows) ||
           (selection->GetKind() == CPTableSelection::kColumns && mChartColumns);
}

bool CPGraphTableView::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command >= kFirstKindCommand && command <= kLastKindCommand) {
        enabled = HasChartMaker() && SelectionCanBeCharted();
        marked = mGraphKind == command - kFirstKindCommand;
        return true;
    }
    if (command == kPieCommand)
        return true;
    bool handled = CPTableView::GetCommandState(command, enabled, marked);
    if (handled && (command == kCPTableChartCommand || command == kCPTableChartOpenCommand) && !HasChartMaker())
        enabled = false;
    return handled;
}

bool CPGraphTableView::RunCommand(CPCommand command)
{
    if (command >= kFirstKindCommand && command <= kPieCommand) {
        mGraphKind = UInt8(command - kFirstKindCommand);
        if (command == kPieCommand)
            return true;
        mKindChosen = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{mKindChosen};
        return RunCommand(kCPTableChartCommand);
    }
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
    maker(*this, kind, mKindChosen ? mGraphKind : kCPSavedChartKind, title);
    return true;
}
