// The choose dialogs: modal pickers of one or several rows of a list (dialog 907, or
// 908 with the buttons "Ajouter", "Modifier", "Dupliquer", "Supprimer"). Entries are
// items (16-bit: record ids, months, 1-based indexes) shown as 0-based rows; each kind
// converts between them. Positions are packed (v << 16 | h), -1 centres.
#pragma once

#include <memory>
#include <vector>

#include "core/CPMemory.h"
#include "dialogs/CPDialog.h"

class CPDialogLineItem;
class CPDialogListItem;
class CPDialogTextListItem;
class CPFunctionsProvider;
class CPVariablesProvider;

class CPChooseItemDialog : public CPDialog {
public:
    // title or none for the description's; cancelTitle or none keeps "Annuler".
    CPChooseItemDialog(ConstStr255Param title, ConstStr255Param cancelTitle, bool withEdit);
    ~CPChooseItemDialog() override;

    // Tab ends the dialog as OK; with a row selected it is remembered with its modifiers.
    bool FilterKey(const CPKeyEvent& key, SInt16& item) override;
    // Runs the edit buttons itself; answers any other item.
    SInt16 WaitForAction() override;

    virtual CPDialogListItem* GetListItem();
    virtual SInt32 ItemToLine(SInt16 item);
    virtual SInt16 LineToItem(SInt32 line);
    // One row; key above 0 is typed into the list first. True with the chosen item when
    // OK or a double click ended the dialog with a row selected. Ended by Tab: key 9 and
    // the Tab's modifiers.
    virtual bool RunChoice(SInt16& item, SInt16& key, UInt16& modifiers, SInt32& position);
    virtual bool Choose(SInt16& item, SInt32& position);
    // Several rows (one when single); the handle holds a 16-bit count then the items.
    // With all and every row listed, all rows start selected. On OK the handle (made
    // when none) holds the selected rows' items and has room for every row.
    virtual bool ChooseMany(Handle& items, bool single, bool all, SInt16& key, UInt16& modifiers,
                            SInt32& position);
    virtual bool ChooseMany(Handle& items, bool single, bool all, SInt32& position);
    // The same over an array: on OK it holds the selected rows' items in row order.
    virtual bool ChooseManyInto(std::vector<SInt16>& items, bool single, bool all, SInt16& key, UInt16& modifiers,
                                SInt32& position);
    virtual bool ChooseManyInto(std::vector<SInt16>& items, bool single, bool all, SInt32& position);
    // The current selection kept; true when OK or a double click ended the dialog.
    virtual bool RunChoiceOfLine(bool single, SInt16& key, UInt16& modifiers, SInt32& position);
    virtual bool RunChoiceOfLine(bool single, SInt32& position);

    virtual bool CanAddItem() { return false; }
    virtual void AddItem() {}
    virtual bool CanModifyItem(SInt32) { return false; }
    virtual void ModifyItem(SInt32) {}
    virtual bool CanDuplicateItem(SInt32) { return false; }
    virtual void DuplicateItem(SInt32) {}
    virtual bool CanDeleteItem(SInt32) { return false; }
    virtual void DeleteItem(SInt32) {}

    bool HasEditButtons() const { return mWithEdit; }
    bool EndedByTab() const { return mEndedByTab; }

protected:
    void SetListItem(CPDialogListItem* list) { mList = list; }
    // Selects the rows of the items (all of them with all when every row is listed).
    void SelectItems(const std::vector<SInt16>& items, bool all);
    std::vector<SInt16> SelectedItems();

private:
    bool RunLines(bool single, SInt16& key, UInt16& modifiers, SInt32& position);

    CPDialogListItem* mList = nullptr;
    bool mWithEdit;
    std::unique_ptr<CPDialogLineItem> mLine;   // the separator of the edit buttons
    bool mEndedByTab = false;
    UInt16 mTabModifiers = 0;
};

// Over rows of text.
class CPChooseItemListDialog : public CPChooseItemDialog {
public:
    CPChooseItemListDialog(ConstStr255Param title, ConstStr255Param cancelTitle, bool withEdit);
    ~CPChooseItemListDialog() override;
    CPDialogTextListItem& GetTextList() { return *mTextList; }

private:
    std::unique_ptr<CPDialogTextListItem> mTextList;
};

// The twelve months; items are months 1 to 12.
class CPChooseMonthDialog : public CPChooseItemListDialog {
public:
    CPChooseMonthDialog(ConstStr255Param title, ConstStr255Param cancelTitle);
    SInt32 ItemToLine(SInt16 month) override { return month - 1; }
    SInt16 LineToItem(SInt32 line) override { return SInt16(line + 1); }
    // The months whose flag is set are selected; all twelve with keepAll false start with
    // none (no choice stands for every month). On OK each flag tells its month's row.
    virtual bool ChooseMonths(bool flags[12], bool single, bool keepAll, SInt16& key, UInt16& modifiers,
                              SInt32& position);
};

// The variables of a provider chain: « name » : text. Its edit buttons show, disabled.
class CPChooseVariableDlg : public CPChooseItemListDialog {
public:
    CPChooseVariableDlg(ConstStr255Param title, CPVariablesProvider& provider);
    // The name of variable index (1-based) as the rows and insertions show it.
    static PString VariableName(CPVariablesProvider& provider, SInt16 index);
};

// A list of texts to pick one from (1-based choice); false when cancelled.
bool CPChooseItemInList(ConstStr255Param title, const std::vector<PString>& items, int& choice);

// On OK: index = row + 1, text = the variable's name between « and ».
bool CPChooseVariable(ConstStr255Param title, CPVariablesProvider& provider, SInt16& index, PString& text,
                      SInt32& position, SInt16 key, UInt16 modifiers);
// On OK: index = row + 1, text = name(parameters).
bool CPChooseFunction(ConstStr255Param title, CPFunctionsProvider& provider, SInt16& index, PString& text,
                      SInt32& position, SInt16 key, UInt16 modifiers);
