// CPImExDialog: the base of the column dialogs (export 960, printing 962). It keeps the
// column-names flag (true at construction) and the window title, and saves the chosen
// layout to a small text file and loads it back ("Charger", "Enregistrer").
//
// Layout file: Mac Roman text, lines written ending with CR alone (read also with LF or
// CR LF), fields separated by TAB. An
// optional first line "Column names in first line" (present exactly when the flag is
// on), then one line per column: "Column" alone for a column without a name, else
// "Column", TAB, the name, TAB, "Y" (used) or "N".
#pragma once

#include <memory>
#include <string>

#include "core/text/PString.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogControlItem.h"

class CPImExDlgStructure;

class CPImExDialog : public CPDialog {
public:
    // The description's window title is kept as the title.
    explicit CPImExDialog(SInt32 dialogID);
    CPImExDialog(SInt32 dialogID, ConstStr255Param title);
    ~CPImExDialog() override;

    // RemoveColumn (1) while there are columns.
    virtual void ClearColumns();
    virtual SInt16 GetColumnCount() = 0;
    // Applies one column line of a layout file; false stops the loading.
    virtual bool AddColumn(SInt16 column, ConstStr255Param name, bool used) = 0;
    virtual void RemoveColumn(SInt16 column) = 0;
    virtual void GetColumnName(SInt16 column, PString& name, bool& used) = 0;
    virtual bool FindColumn(ConstStr255Param name, SInt16& column, bool& used) = 0;
    // Asks for a layout file and applies it; true when cancelled or applied (a failure
    // to read it is reported here and answers true too); false when a line was refused.
    virtual bool LoadSettings();
    virtual void SaveSettings();
    // A layout text in memory applied as a file would be (the handle stays the caller's).
    virtual bool LoadSettingsFromHandle(Handle handle);
    // Clears the flag and the columns, then applies the text; CR, LF and CR LF end a line.
    virtual bool ParseSettings(const unsigned char* bytes, size_t length);
    virtual std::string BuildSettings();
    virtual bool HasColumnNames() { return mColumnNames; }
    // The title of the default button (item 1).
    virtual void SetButtonTitle(ConstStr255Param title);

    const PString& GetDialogTitle() const { return mTitle; }
    bool IsColumnNamesForced() const { return mColumnNamesForced; }
    // The current choice copied into a layout (name, used, flag per column).
    void FillLayout(CPImExDlgStructure& layout);

protected:
    // Moves to the remembered position (centred the first time), shows, and loops until
    // OK (true, once ValidateItems accepts) or another ending item (false). One pass
    // calls UpdateItems before each wait and HandleItem after it; HandleItem answers
    // true when it took the item.
    bool RunLoop(SInt32& rememberedPosition);
    virtual void UpdateItems() {}
    virtual bool HandleItem(SInt16 item);
    // After the dialog's own handling of an item it did not take.
    virtual void ItemHandled() {}

    // The titles check box (item) while the dialog runs: made unticked and shown with
    // the flag before each wait; a click the dialog did not take sets the flag unless
    // the caller forced it (ForceColumnNames, which disables the box).
    void ForceColumnNames(bool flag, SInt16 item);
    void MakeColumnNamesBox(SInt16 item);
    void DropColumnNamesBox() { mColumnNamesBox.reset(); }
    void ShowColumnNamesBox();
    void TakeColumnNamesBox();

    bool mColumnNames = true;
    PString mTitle;
    std::unique_ptr<CPDialogCheckBox> mColumnNamesBox;
    bool mColumnNamesForced = false;
};
