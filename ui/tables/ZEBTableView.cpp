#include "ui/tables/ZEBTableView.h"

#include <cstring>

#include "core/CPServices.h"
#include "records/prefs/ZEBTablePrefsSet.h"
#include "ui/menus/CPMenu.h"
#include "ui/CPPlatform.h"
#include "ui/tables/CPTableHeader.h"
#include "ui/ZEBModuleInterface.h"

ZEBModuleInterface::~ZEBModuleInterface() = default;

namespace {
ZEBTableView::DetailMaker& Maker()
{
    static ZEBTableView::DetailMaker maker;
    return maker;
}
} // namespace

void ZEBTableView::SetDetailMaker(DetailMaker maker) { Maker() = std::move(maker); }
bool ZEBTableView::HasDetailMaker() { return bool(Maker()); }

ZEBTableView::ZEBTableView(ZEBModuleInterface* module, CPTable* table, ZEBTablePrefsSet* settings, SInt16 tableID,
                           CPResourceSet* resources, void* context, CPTableTopLeft* corner,
                           CPTableHeader* columnViewHeader, CPTableHeader* rowViewHeader, CPWindow* window,
                           CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                           SInt32 height, UInt32 autoresize)
    : CPGraphTableView(table, corner, columnViewHeader, rowViewHeader, window, container, id, left, top, width, height,
                       autoresize),
      mModule(module), mSettings(settings), mTableID(tableID), mContext(context), mResources(resources)
{
}

ZEBTableView::~ZEBTableView()
{
    try {
        SaveDisplayInfos();
    } catch (...) {
        CPGetServices().Log("ZEBTableView: the table settings could not be written");
    }
    DeleteDependants();
}

void ZEBTableView::CreateSubViews()
{
    CPGraphTableView::CreateSubViews();
    LoadDisplayInfos();
}

void ZEBTableView::LoadDisplayInfos()
{
    CPTableDisplayInfos infos;
    GetDefaultDisplayInfos(infos);
    if (!mSettings || mTableID == 0 || !mSettings->ReadTableDisplay(mTableID, infos))
        return;
    mStored = infos;
    CPTableDisplayInfosInRange(infos);
    if (bool(infos.SwapRowsAndColumns) != GetSwapRowsAndColumns())
        ExchangeHeaders();
    SetDisplayInfos(infos);
}

void ZEBTableView::SaveDisplayInfos()
{
    if (!mSettings || mTableID == 0)
        return;
    CPTableDisplayInfos infos;
    GetDefaultDisplayInfos(infos);
    GetDisplayInfos(infos);
    if (mStored && std::memcmp(&*mStored, &infos, sizeof infos) == 0)
        return;
    if (mSettings->WriteTableDisplay(mTableID, infos))
        mStored = infos;
}

bool ZEBTableView::IsAsStored()
{
    CPTableDisplayInfos now;
    const bool stored = mSettings && mTableID != 0 && mSettings->ReadTableDisplay(mTableID, now);
    if (!mStored)
        return !stored;
    return stored && std::memcmp(&*mStored, &now, sizeof now) == 0;
}

void ZEBTableView::NewDetail(std::unique_ptr<ZEBDetailFilter> filter)
{
    if (!filter || !HasDetailMaker())
        return;
    ZEBDetailRequest request;
    if (mModule) {
        request.referenceCurrency = mModule->GetReferenceCurrency();
        request.currency = mModule->GetCurrency();
    }
    request.resources = mResources;
    request.context = mContext;
    DetailMaker maker = Maker();
    maker(*this, std::move(filter), request);
}

void ZEBTableView::ShowCellFilter(std::unique_ptr<ZEBDetailFilter> filter, SInt16)
{
    if (!filter) {
        CPGetServices().Beep();   // a figure with nothing behind it
        return;
    }
    NewDetail(std::move(filter));
}

SInt16 ZEBTableView::BuildCopyMenu(CPTableSelectionItem cell, CPMenu& menu)
{
    SInt16 k = CPGraphTableView::BuildCopyMenu(cell, menu);
    mCopyMenuCount = k;
    if (k > 0)
        menu.AppendSeparator(false);
    const SInt16 lines = GetNbOfLines();
    for (SInt16 line = 1; line <= lines; ++line) {
        PString text = CPGetIndString(376, 16);
        Str255 name;
        name[0] = 0;
        CPRGBColor colour{0, 0, 0};
        GetLineName(line, name, colour);
        CPReplacePlaceholders(text, name);
        menu.AppendItem(text, true, false, false);
    }
    return SInt16(k + (k > 0 ? 1 : 0) + (lines > 0 ? lines : 0));
}

void ZEBTableView::HandleCopyMenuItem(CPTableSelectionItem cell, bool inMenu, CPMenu& menu, SInt16 menuId, SInt16 item)
{
    if (inMenu && item > mCopyMenuCount) {
        SInt16 line = SInt16(item - mCopyMenuCount - (mCopyMenuCount > 0 ? 1 : 0));
        if (line >= 1 && line <= GetNbOfLines())
            OpenCell(cell.column, cell.row, line, 1);
        return;
    }
    CPGraphTableView::HandleCopyMenuItem(cell, inMenu, menu, menuId, item);
}

void ZEBTableView::GetGraphTitle(SInt16 kind, SInt16 index, PString& title)
{
    title = CPGetIndString(360, 73);
    PString windowTitle;
    if (mModule)
        mModule->GetWindowTitle(windowTitle);
    PString name;
    CPGraphTableView::GetGraphTitle(kind, index, name);
    CPReplacePlaceholders(title, windowTitle, name);
}

void ZEBTableCellsView::UpdateCursor(Point, Rect& area)
{
    GetBounds(area);
    CPSetCursor(kCPArrowCursor);
}
