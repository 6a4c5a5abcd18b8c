// CocoaDialogPopUp: the native pop-up of a dialog (type 10), a QComboBox 26 high whose
// entries (separators included) the handler fills. CocoaDialogEntries is what it shares
// with the combo box: the entries of a QComboBox, 0-based, changed by code without
// reporting a pick; a pick by the user is reported (while a wait runs).
#pragma once

#include <functional>

#include <QComboBox>

#include "cocoa/dialogs/CocoaDialogItem.h"

class CocoaDialogEntries : public CocoaDialogItem {
    Q_OBJECT
public:
    // separators: a title of none inserts a separator, else an empty entry.
    CocoaDialogEntries(CocoaDialogController& controller, SInt32 index, SInt16 type, bool separators);

    SInt16 numberOfItems() override;
    void insertItemAtIndex(SInt16 position, const unsigned char* title) override;
    void removeItemAtIndex(SInt16 position) override;
    void removeAllItems() override;
    void setItemTitle(SInt16 position, ConstStr255Param title) override;
    void itemTitle(SInt16 position, PString& title) override;
    void setItemEnabled(SInt16 position, bool enabled) override;
    SInt16 indexOfSelectedItem() override;
    void setSettingValue(bool setting) override { mSettingValue = setting; }

    QComboBox* comboBox() const { return qobject_cast<QComboBox*>(view()); }

protected:
    // Takes the box (placed at the frame) and reports its user picks to report.
    void SetBox(QComboBox* box, QWidget* container, const Rect& frame, std::function<void(int)> report);
    // Selects an entry without reporting a pick.
    void Select(int position);

    bool mSettingValue = false;
    bool mSeparators;
};

class CocoaDialogPopUp : public CocoaDialogEntries {
    Q_OBJECT
public:
    CocoaDialogPopUp(CocoaDialogController& controller, SInt32 index, SInt16 type, QWidget* container,
                     const Rect& position);
    // A position outside the entries selects nothing.
    void selectItemAtIndex(SInt16 position) override;
    QComboBox* popUpButton() const { return comboBox(); }
};
