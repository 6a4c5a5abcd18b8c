// ZEBResourceListPane_T: a resource list pane: the records of one set of an account or
// of the group as a list with a column header, through the record viewer. The pane is
// its own record structure (first base), its own data provider (second) and its record
// viewer (third); structure and provider are handed to the viewer as not owned.
//
// The pane's column table says which columns show by default, with which width and
// alignment; a column it does not name is hidden with its type's defaults. The order
// column "Tri" stays forced visible.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "modules/base/ZEBCompteDataViewer.h"
#include "modules/base/ZEBUserDataViewer.h"
#include "ui/dataviewer/CPDataViewerResourceProvider.h"
#include "ui/dataviewer/CPDataViewerViews.h"

class CPPane;
class ZEBCompte;
class ZEBUserPreferences;

// A column of a pane's table: shown by default or not, its width and alignment and its
// width bounds (kTypeDefault keeps the type's).
struct ZEBPaneColumn {
    static constexpr SInt16 kTypeDefault = -1;
    SInt16 id;
    SInt16 width = kTypeDefault;
    SInt16 alignment = kTypeDefault;   // 0 left, 1 right, 2 centre
    bool shown = true;
    SInt16 minWidth = kTypeDefault;
    SInt16 maxWidth = kTypeDefault;
};

// The page-setup, viewer-preferences and column-set ids of a pane's record viewer.
struct ZEBPaneIds {
    SInt16 pageSetup;
    SInt16 preferences;
    SInt16 columns;
};

// A pane's table over the provider's answer for a column: a named column takes its
// entry, any other is hidden; the order column stays forced.
void ZEBApplyPaneColumns(const std::vector<ZEBPaneColumn>& table, SInt16 column, CPDataViewerColumnInfo& info);

// The record viewers of the panes, built from the pane's ids: the account's, and the
// group's (propagation as asked).
class ZEBPaneCompteViewer : public ZEBCompteDataViewer {
public:
    ZEBPaneCompteViewer(ZEBCompte* account, const ZEBPaneIds& ids)
        : ZEBCompteDataViewer(account, ids.pageSetup, ids.preferences, ids.columns)
    {
    }
};
// Without propagation the accounts are left alone: the hooks that would carry a record
// into them do nothing.
class ZEBPaneUserViewer : public ZEBUserDataViewer {
public:
    ZEBPaneUserViewer(ZEBUserPreferences* group, const ZEBPaneIds& ids, bool propagate = false)
        : ZEBUserDataViewer(group, propagate, ids.pageSetup, ids.preferences, ids.columns)
    {
    }
    void SetNameSet(CPResourceSet* set) { mNames = set; }
    void ApplyRecordToAccount(ResID, ConstStr255Param, ZEBGroupAccount&, bool, bool) override {}
    void RenameRecordInAccount(ResID, ConstStr255Param, ConstStr255Param, ZEBGroupAccount&) override {}
    void RemoveRecordFromAccount(ConstStr255Param, ZEBGroupAccount&) override {}
    void GetRecordName(ResID id, StringPtr outName) override;

private:
    CPResourceSet* mNames = nullptr;
};

template <class Structure, class Viewer>
class ZEBResourceListPane_T : public Structure, public CPDataViewerResourceProvider, public Viewer {
public:
    template <class Document, class... StructureArgs>
    ZEBResourceListPane_T(Document* document, CPResourceSet* set, const ZEBPaneIds& ids,
                          std::vector<ZEBPaneColumn> columns, StructureArgs... structureArgs)
        : Structure(structureArgs...),
          CPDataViewerResourceProvider(set, static_cast<Structure*>(this)),
          Viewer(document, ids),
          mColumns(std::move(columns))
    {
        if constexpr (std::is_base_of_v<ZEBPaneUserViewer, Viewer>)
            Viewer::SetNameSet(set);
    }
    // The viewer goes first (it writes its column set and sort back), then the
    // provider, then the structure: the order of the bases.
    ~ZEBResourceListPane_T() override = default;

    // Binds the pane to its container: the viewer gets its provider and structure, reads
    // its saved sort and builds its rows; lines may be dragged out unless said.
    virtual void Activate(CPPane* container)
    {
        Viewer::SetDataProvider(this, false);
        Viewer::SetDataStructure(static_cast<Structure*>(this), false);
        Viewer::Install(container);
        if (CPDataViewerListView* list = Viewer::GetListView())
            list->SetDragOut(mDragOut);
    }

    // Answered alike for the provider and the viewer.
    bool GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info) override
    {
        if (!CPDataViewerResourceProvider::GetColumnInfo(column, info))
            return false;
        ZEBApplyPaneColumns(mColumns, column, info);
        return true;
    }

    CPResourceSet* GetPaneSet() const { return CPDataViewerResourceProvider::GetSet(); }
    // The record id of a row of the viewer (0 for none).
    ResID RecordIdAtRow(UInt32 row) { return ResID(Viewer::IdAtRow(row)); }

protected:
    void SetDragOut(bool allowed) { mDragOut = allowed; }

private:
    std::vector<ZEBPaneColumn> mColumns;
    bool mDragOut = true;
};
