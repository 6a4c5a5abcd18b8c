// ZEBUserModesListe: the group's payment modes, the one resource list pane whose
// changes reach the accounts of the group: a new or edited master mode is made to match
// in the accounts chosen (or all, after an edit), a rename renames or merges the mode of
// that name in every account when the user agrees, a deletion removes the accounts'
// modes of that name. The list shows the name alone (and "Tri").
#pragma once

#include "modules/records/ZEBUserResourceHandler.h"
#include "preferences/ZEBResourceListPanes.h"

class ZEBUserModesListe : public ZEBUserModeDataStructure,
                          public ZEBUserModeHandler,
                          public ZEBUserDataViewerResourceHandlerProvider,
                          public ZEBUserDataViewer {
public:
    static constexpr ZEBPaneIds kIds{1054, 1064, 10020};
    explicit ZEBUserModesListe(ZEBUserPreferences* group);

    void Activate(CPPane* container);
    SInt16 FieldCount() const override { return 1; }
    bool GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info) override;
    // Asks the new name (356, 1), whether to merge with a master mode of that name (356,
    // 2), then whether to update every account (425, 84); false when nothing changed.
    bool RenameRecord(UInt64 id) override;
    // The group decides first (a used mode is refused, the user may say no); only the
    // modes the group removed are taken out of the accounts.
    bool DeleteRecords(const CPDataViewerIds& ids) override;

    // The propagation hooks: one account made to match one master mode; the account's
    // mode of the old name renamed or merged; the account's mode of a name removed; the
    // master mode's name (empty for an id the group lacks).
    void UpdateAccountRecord(ResID id, ConstStr255Param name, ZEBGroupAccount& account, bool create);
    void RenameAccountRecord(ResID id, ConstStr255Param oldName, ConstStr255Param newName, ZEBGroupAccount& account);
    void DeleteAccountRecord(ConstStr255Param name, ZEBGroupAccount& account);
    void ApplyRecordToAccount(ResID id, ConstStr255Param name, ZEBGroupAccount& account, bool add,
                              bool copy) override;
    void RenameRecordInAccount(ResID id, ConstStr255Param oldName, ConstStr255Param newName,
                               ZEBGroupAccount& account) override;
    void RemoveRecordFromAccount(ConstStr255Param name, ZEBGroupAccount& account) override;
    void GetRecordName(ResID id, StringPtr outName) override;

    ZEBUserPreferences* GetPaneGroup() const { return mPaneGroup; }

private:
    ZEBUserPreferences* mPaneGroup;
};

class ZEBUserModesListView : public ZEBPaneListView {
public:
    using ZEBPaneListView::ZEBPaneListView;
};
