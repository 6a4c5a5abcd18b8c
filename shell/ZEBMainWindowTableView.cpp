#include "shell/ZEBMainWindowTableView.h"

#include "core/CPServices.h"
#include "shell/ZEBMainWindowCellViewer.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/ZEBDetailFilter.h"

void ZEBMainWindowCellViewer::OpenCellDetail(ZEBMainWindowTableView& view, std::unique_ptr<ZEBDetailFilter> filter)
{
    view.OpenDetailWindow(std::move(filter));
}

bool ZEBMainWindowCellViewer::OpenCellGraph(ZEBMainWindowTableView& view, SInt16 kind, SInt16 index)
{
    return view.OpenGraphWindow(kind, index);
}

ZEBMainWindowTableView::ZEBMainWindowTableView(ZEBMainWindowCellViewer* viewer, ZEBModuleInterface* module,
                                               CPTable* table, ZEBTablePrefsSet* settings, SInt16 tableID,
                                               CPResourceSet* resources, void* context, CPTableTopLeft* corner,
                                               CPTableHeader* columnViewHeader, CPTableHeader* rowViewHeader,
                                               CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                                               SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
    : ZEBTableView(module, table, settings, tableID, resources, context, corner, columnViewHeader, rowViewHeader,
                   window, container, id, left, top, width, height, autoresize),
      mViewer(viewer)
{
}

bool ZEBMainWindowTableView::ShowInPage(SInt32 subPage)
{
    CPTableSelection* selection = GetSelection();
    if (!selection || selection->CountItems() == 0)
        return false;
    const UInt8 kind = subPage == 1 ? CPTableSelection::kCells
                       : subPage == 2 ? CPTableSelection::kColumns
                       : subPage == 3 ? CPTableSelection::kRows
                                      : CPTableSelection::kNothing;
    if (kind == CPTableSelection::kNothing || selection->GetKind() != kind)
        return false;
    CPTableSelectionItem item;
    if (!selection->GetItem(1, item))
        return false;
    struct InPage {
        ZEBMainWindowTableView& view;
        InPage(ZEBMainWindowTableView& v) : view(v) { view.mInPage = true, view.mShown = false; }
        ~InPage() { view.mInPage = false; }
    } scope(*this);
    if (subPage == 1)
        OpenCell(item.column, item.row, 0, 1);
    else
        NewGraph(subPage == 2 ? 1 : 0, subPage == 2 ? item.column : item.row);
    return mShown;
}

bool ZEBMainWindowTableView::ShowCellInPage(SInt16 column, SInt16 row)
{
    struct InPage {
        ZEBMainWindowTableView& view;
        InPage(ZEBMainWindowTableView& v) : view(v) { view.mInPage = true, view.mShown = false; }
        ~InPage() { view.mInPage = false; }
    } scope(*this);
    OpenCell(column, row, 0, 1);
    return mShown;
}

void ZEBMainWindowTableView::ShowCellFilter(std::unique_ptr<ZEBDetailFilter> filter, SInt16 options)
{
    if (!mViewer) {
        CPGetServices().Beep();
        return;
    }
    if (!mInPage) {
        mViewer->OpenCellDetail(*this, std::move(filter));
        return;
    }
    (void)options;
    if (!filter)
        return;   // the page shows its message instead
    mShown = true;
    mViewer->ShowCellDetail(*this, std::move(filter));
}

bool ZEBMainWindowTableView::NewGraph(SInt16 kind, SInt16 index)
{
    if (!mViewer) {
        CPGetServices().Beep();
        return false;
    }
    if (!mInPage)
        return mViewer->OpenCellGraph(*this, kind, index);
    mShown = mViewer->ShowCellGraph(*this, kind, index);
    return mShown;
}

void ZEBMainWindowTableView::OpenDetailWindow(std::unique_ptr<ZEBDetailFilter> filter)
{
    ZEBTableView::ShowCellFilter(std::move(filter), 0);
}

bool ZEBMainWindowTableView::OpenGraphWindow(SInt16 kind, SInt16 index) { return ZEBTableView::NewGraph(kind, index); }
