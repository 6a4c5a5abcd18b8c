// CPEditListHeaderColumnsDialog: the editor of a list's saved column sets, a chooser over
// a column-set resource set ('LCOL', 'UCOL') with the edit buttons. "Ajouter" saves the
// current columns under a name it asks for, over the saved set of that name when there
// is one; modify, duplicate and delete are the chooser's. CPEditListHeaderColumnsEntry
// installs it behind CPEditListHeaderColumns (ui/CPListColumnsMenu.h) for its lifetime.
#pragma once

#include "core/text/PString.h"
#include "dialogs/CPChooseResourceSetDialog.h"
#include "ui/CPGeometry.h"
#include "ui/lists/CPListColumnsMenu.h"

class CPListHeader;

class CPEditListHeaderColumnsDialog : public CPChooseResourceSetDialog {
public:
    CPEditListHeaderColumnsDialog(ConstStr255Param title, CPListHeader& header, CPResourceSet& set,
                                  ConstStr255Param initialName);
    ~CPEditListHeaderColumnsDialog() override;

    void AddItem() override;

private:
    CPListHeader& mHeader;
    CPResourceSet& mColumnSets;
    PString mInitialName;
};

// Runs the editor titled by the set's name at the remembered position (written back):
// true when the user chose a saved set, with its 1-based position in the set.
bool CPRunEditListHeaderColumns(CPListHeader& header, CPResourceSet& set, ConstStr255Param initialName,
                                SInt16& outPosition, Point& dialogPosition);

class CPEditListHeaderColumnsEntry {
public:
    CPEditListHeaderColumnsEntry();
    ~CPEditListHeaderColumnsEntry();
    CPEditListHeaderColumnsEntry(const CPEditListHeaderColumnsEntry&) = delete;
    CPEditListHeaderColumnsEntry& operator=(const CPEditListHeaderColumnsEntry&) = delete;
};
