// ZEBTableView: the report grid of a module. It keeps its display settings per table
// id in the document's 'CALC' set (read after its sub-views are made, written when it
// goes), adds one "Détail de la ligne ^1" item per value line to a cell's copy menu,
// titles its charts after the module's window and hands the filter of a cell to the
// detail maker that the details subsystem installs (without one the filter is freed).
//
// ZEBTableCellsView: a cells view with one cursor over all its cells.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/CPLifeControler.h"
#include "ui/tables/CPGraphTableView.h"
#include "ui/tables/CPTableSubViews.h"

class CPResourceSet;
class ZEBModuleInterface;
class ZEBTablePrefsSet;

// What a detail window is opened with, besides the view and the filter.
struct ZEBDetailRequest {
    DeviseCode referenceCurrency = 0;
    DeviseCode currency = 0;
    CPResourceSet* resources = nullptr;
    void* context = nullptr;
};

class ZEBTableView : public CPGraphTableView, public CPLifeControler {
public:
    using DetailMaker = std::function<void(ZEBTableView& view, std::unique_ptr<ZEBDetailFilter> filter,
                                           const ZEBDetailRequest& request)>;
    static void SetDetailMaker(DetailMaker maker);
    static bool HasDetailMaker();

    // None of the module, table, settings set, resource set, context and headers is owned.
    ZEBTableView(ZEBModuleInterface* module, CPTable* table, ZEBTablePrefsSet* settings, SInt16 tableID,
                 CPResourceSet* resources, void* context, CPTableTopLeft* corner, CPTableHeader* columnViewHeader,
                 CPTableHeader* rowViewHeader, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                 SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    // Writes the settings back first.
    ~ZEBTableView() override;

    void CreateSubViews() override;
    // The stored settings of the table id, brought into range, when there are some: a
    // stored exchange of rows and columns is made again.
    virtual void LoadDisplayInfos();
    // Written unless they are what the view last read or wrote: a view kept past another
    // of its table id does not write over the other's.
    virtual void SaveDisplayInfos();
    // Whether the stored settings are still those the view last read or wrote.
    bool IsAsStored();
    virtual void NewDetail(std::unique_ptr<ZEBDetailFilter> filter);

    SInt16 BuildCopyMenu(CPTableSelectionItem cell, CPMenu& menu) override;
    void HandleCopyMenuItem(CPTableSelectionItem cell, bool inMenu, CPMenu& menu, SInt16 menuId,
                            SInt16 item) override;
    void ShowCellFilter(std::unique_ptr<ZEBDetailFilter> filter, SInt16 options) override;
    // "<window title> {Graphique : <entry>}".
    void GetGraphTitle(SInt16 kind, SInt16 index, PString& title) override;

    ZEBModuleInterface* GetModule() const { return mModule; }
    CPResourceSet* GetResourceSet() const { return mResources; }
    void* GetContext() const { return mContext; }
    SInt16 GetTableID() const { return mTableID; }

private:
    SInt16 mCopyMenuCount = 0;
    ZEBModuleInterface* mModule;
    ZEBTablePrefsSet* mSettings;
    SInt16 mTableID;
    void* mContext;
    CPResourceSet* mResources;
    std::optional<CPTableDisplayInfos> mStored;
};

class ZEBTableCellsView : public CPTableCellsView {
public:
    using CPTableCellsView::CPTableCellsView;
    // The arrow over the whole view: asked once per entry into it.
    void UpdateCursor(Point where, Rect& area) override;
};
