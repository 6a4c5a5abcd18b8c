// ZEBMainWindowTableView: the report grid of a main-window page. The figures it opens
// and the charts it makes go to its cell viewer: in the page while it runs a sub-page's
// opening (ShowInPage), else in windows of their own. Without a viewer it beeps.
#pragma once

#include "ui/tables/ZEBTableView.h"

class ZEBMainWindowCellViewer;

class ZEBMainWindowTableView : public ZEBTableView {
public:
    ZEBMainWindowTableView(ZEBMainWindowCellViewer* viewer, ZEBModuleInterface* module, CPTable* table,
                           ZEBTablePrefsSet* settings, SInt16 tableID, CPResourceSet* resources, void* context,
                           CPTableTopLeft* corner, CPTableHeader* columnViewHeader, CPTableHeader* rowViewHeader,
                           CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                           SInt32 width, SInt32 height, UInt32 autoresize);

    ZEBMainWindowCellViewer* GetCellViewer() const { return mViewer; }
    void SetCellViewer(ZEBMainWindowCellViewer* viewer) { mViewer = viewer; }

    // Opens, in the page, what the selection's first item holds: sub-page 1 the first
    // selected cell's detail, 2 the first selected column's chart, 3 the first selected
    // row's; false when the selection is not of that kind or gives nothing.
    bool ShowInPage(SInt32 subPage);
    // Opens, in the page, what the cell at those view coordinates holds; false when it
    // gives nothing.
    bool ShowCellInPage(SInt16 column, SInt16 row);

    void ShowCellFilter(std::unique_ptr<ZEBDetailFilter> filter, SInt16 options) override;
    bool NewGraph(SInt16 kind, SInt16 index) override;

    // The window halves, for the viewer's OpenCellDetail and OpenCellGraph.
    void OpenDetailWindow(std::unique_ptr<ZEBDetailFilter> filter);
    bool OpenGraphWindow(SInt16 kind, SInt16 index);

private:
    ZEBMainWindowCellViewer* mViewer;
    bool mInPage = false;
    bool mShown = false;
};
