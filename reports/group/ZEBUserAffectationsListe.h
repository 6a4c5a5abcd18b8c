// ZEBUserAffectationsListe: the list window of the group's master allocations
// ("^1 (Liste des affectations)"): the name (250 wide) and the colour (100 wide, its
// name in the group's colours), every other field hidden. A rename, a merge or a
// deletion is carried into the accounts, which keep their allocations by name; the
// detail of a line lists every operation of the allocation over all the accounts of
// the group, by date with its running total.
#pragma once

#include <memory>

#include "modules/base/ZEBUserDataViewer.h"
#include "ui/dataviewer/CPDataViewerViews.h"

class CPDataStructure;
class ZEBUserDetail;
class ZEBUserResourceHandler;

constexpr SInt16 kZEBAffectationsListColorField = 3;

class ZEBUserAffectationsProvider : public ZEBUserDataViewerResourceHandlerProvider {
public:
    ZEBUserAffectationsProvider(ZEBUserPreferences* group, ZEBUserResourceHandler* handler, CPDataStructure* structure)
        : ZEBUserDataViewerResourceHandlerProvider(handler, structure), mGroup(group)
    {
    }
    bool GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info) override;
    void GetCellText(UInt32 row, SInt16 column, StringPtr out) override;
    // The colour of a row's allocation; false when the group has no such colour.
    bool GetRowColor(UInt32 row, CPRGBColor& out);

private:
    ZEBUserPreferences* mGroup;
};

class ZEBUserAffectationsListe : public ZEBUserDataViewer {
public:
    explicit ZEBUserAffectationsListe(ZEBUserPreferences* group);
    ~ZEBUserAffectationsListe() override;

    // The base's, then the window titled with the group's name.
    void Install(CPPane* container) override;
    // A ZEBUserAffectationsListView.
    std::unique_ptr<CPDataViewerListView> MakeListView(CPWindow* window, CPPaneContainer* container, SInt32 id,
                                                       SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                                       UInt32 autoresize) override;
    void GetListTitle(PString& out);
    void ShowDetail(UInt32 row) override { OpenAllocationDetail(row); }
    // The operations of the row's allocation over every account (opened first).
    ZEBUserDetail* OpenAllocationDetail(UInt32 row);
    // Asks the new name; onto another allocation's name only once the merge is
    // confirmed; into the accounts when the user says so, else the group's record alone.
    virtual bool RenameAllocation(ResID id);
    bool RenameRecord(UInt64 id) override { return RenameAllocation(ResID(SInt16(id))); }

    void ApplyRecordToAccount(ResID id, ConstStr255Param name, ZEBGroupAccount& account, bool add,
                              bool copy) override;
    void RenameRecordInAccount(ResID id, ConstStr255Param oldName, ConstStr255Param newName,
                               ZEBGroupAccount& account) override;
    void RemoveRecordFromAccount(ConstStr255Param name, ZEBGroupAccount& account) override;
    void GetRecordName(ResID id, StringPtr outName) override;
    ZEBUserResourceHandler& GetHandler() { return *mHandler; }

private:
    std::unique_ptr<ZEBUserResourceHandler> mHandler;
    std::unique_ptr<CPDataStructure> mStructure;
};

// The list pane of the allocations list: the colour column shows a swatch of the colour,
// from 2 to 27 right of the cell's left edge and from 1 below its top to 3 above its
// bottom, the colour's name 27 further right.
class ZEBUserAffectationsListView : public CPDataViewerListView {
public:
    ZEBUserAffectationsListView(ZEBUserAffectationsListe* list, CPWindow* window, CPPaneContainer* container,
                                SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    void DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r, CPListHeaderStyle style,
                  bool selected) override;

private:
    ZEBUserAffectationsListe* mList;
};
