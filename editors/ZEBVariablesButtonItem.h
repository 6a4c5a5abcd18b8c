// The "Dico" button of the entry dialogs and its chooser: the account's dictionary words
// (inserted as plain text) followed by the record's formula variables (inserted between
// « and »). The chooser edits the dictionary in place and follows its changes.
#pragma once

#include "core/CPListener.h"
#include "dialogs/CPChooseItemDialog.h"
#include "dialogs/CPVariablesButtonItem.h"

class CPResourceSet;

class ZEBChooseVariableDialog : public CPChooseVariableDlg, public CPListener {
public:
    // provider's first entries are the dictionary's words (in the set's order); name is
    // the name a new word starts with. Both must outlive the dialog.
    ZEBChooseVariableDialog(ConstStr255Param title, CPVariablesProvider& provider, CPResourceSet& dictionary,
                            PString& name);
    ~ZEBChooseVariableDialog() override;

    // Rows are 0-based; only the rows of dictionary words can be edited.
    bool CanAddItem() override;
    void AddItem() override;
    bool CanModifyItem(SInt32 row) override;
    void ModifyItem(SInt32 row) override;
    bool CanDuplicateItem(SInt32 row) override;
    void DuplicateItem(SInt32 row) override;
    bool CanDeleteItem(SInt32 row) override;
    void DeleteItem(SInt32 row) override;

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

private:
    SInt32 WordCount();
    ResID WordAt(SInt32 row);
    void RefreshButtons();

    CPResourceSet& mDictionary;
    PString& mName;
};

class ZEBVariablesButtonItem : public CPVariablesButtonItem {
public:
    ZEBVariablesButtonItem(CPDialog& dialog, SInt16 index, SInt16 target, CPVariablesProvider& provider,
                           CPResourceSet& dictionary, PString& name, SInt32& position);

    // Runs the chooser and inserts the chosen entry at the target's caret; never ends
    // the dialog.
    bool HandleMouseDown() override;

    PString& GetNameBuffer() { return mName; }

private:
    SInt16 mTarget;
    CPVariablesProvider& mProvider;
    CPResourceSet& mDictionary;
    PString& mName;
    SInt32& mPosition;
};
