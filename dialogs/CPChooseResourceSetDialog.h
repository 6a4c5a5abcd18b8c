// The chooser over the records of a resource set: kind 0 lists the records, kind 1 a
// first row for no record (item 0) before them. Items are record ids. With the edit
// buttons, records are added, modified, duplicated and deleted (after a question) in
// place; the list follows the set by itself.
#pragma once

#include <memory>
#include <vector>

#include "dialogs/CPChooseItemDialog.h"
#include "dialogs/CPResourceSetKeyChooser.h"
#include "storage/CPRecordChooser.h"

class CPResourceSet;
class CPResourceSetListItem;

class CPChooseResourceSetDialog : public CPChooseItemDialog {
public:
    // selection or none: the ids selected at the start.
    CPChooseResourceSetDialog(ConstStr255Param title, ConstStr255Param cancelTitle, CPResourceSet& set, SInt16 kind,
                              const std::vector<ResID>* selection, bool withEdit);
    ~CPChooseResourceSetDialog() override;

    SInt32 ItemToLine(SInt16 id) override;
    SInt16 LineToItem(SInt32 line) override;
    bool CanAddItem() override;
    void AddItem() override;
    bool CanModifyItem(SInt32 line) override;
    void ModifyItem(SInt32 line) override;
    bool CanDuplicateItem(SInt32 line) override;
    void DuplicateItem(SInt32 line) override;
    bool CanDeleteItem(SInt32 line) override;
    // Asks "Etes-vous sûr de vouloir supprimer “<name>” ?" first.
    void DeleteItem(SInt32 line) override;

    CPResourceSet& GetResourceSet() const { return mSet; }
    SInt16 GetKind() const { return mKind; }
    CPResourceSetListItem& GetResourceSetList() { return *mSetList; }

private:
    CPResourceSet& mSet;
    SInt16 mKind;
    std::unique_ptr<CPResourceSetListItem> mSetList;
};

bool CPChooseResourceSetItem(ConstStr255Param title, CPResourceSet& set, ResID& id, SInt16 kind, SInt32& position);
bool CPChooseResourceSetItemWithEdit(ConstStr255Param title, CPResourceSet& set, ResID& id, SInt16 kind,
                                     SInt32& position);
// Several records; on OK the ids hold the chosen ones in row order.
bool CPChooseResourceSetItemEx(ConstStr255Param title, CPResourceSet& set, std::vector<ResID>& ids, SInt16 kind,
                               SInt32& position);
// Shows the records; the choice is not used.
void CPBrowseResourceSet(ConstStr255Param title, CPResourceSet& set, SInt32& position);

// The choosers behind CPResourceSet::ChooseRecord (the set's chooser with edit buttons,
// reopened where it was left) and behind a key typed in a resource-set combo (no edit
// buttons, a no-record row, the key typed into the list first). Installed for the life
// of the object.
class CPChooseRecordDialogs : public CPRecordChooser, public CPResourceSetKeyChooser {
public:
    CPChooseRecordDialogs();
    ~CPChooseRecordDialogs() override;
    bool ChooseRecord(CPResourceSet& set, ConstStr255Param label, ResID& id, bool allowNone) override;
    bool ChooseRecordByKey(CPResourceSet& set, ResID& id, unsigned char& key, UInt16& modifiers,
                           SInt32* positionStore) override;

private:
    CPRecordChooser* mPrevious;
    CPResourceSetKeyChooser* mPreviousKeyChooser;
    SInt32 mPosition = -1;
};
