// CocoaDialogPopUp: the native pop-up of a dialog (type 10), a QComboBox 26 high whose
// entries (separators included) the handler fills. A pick by the user is reported to the
// controller (while a wait runs); selections made by code are not.
#pragma once

#include <QComboBox>

#include "cocoa/CocoaDialogItem.h"

class CocoaDialogPopUp : public CocoaDialogItem {
    Q_OBJECT
public:
    CocoaDialogPopUp(CocoaDialogController& controller, SInt32 index, SInt16 type, QWidget* container,
                     const Rect& position);

    SInt16 numberOfItems() override;
    void insertItemAtIndex(SInt16 position, const unsigned char* title) override;
    void removeItemAtIndex(SInt16 position) override;
    void removeAllItems() override;
    void setItemTitle(SInt16 position, ConstStr255Param title) override;
    void itemTitle(SInt16 position, PString& title) override;
    void setItemEnabled(SInt16 position, bool enabled) override;
    void selectItemAtIndex(SInt16 position) override;
    SInt16 indexOfSelectedItem() override;
    void setSettingValue(bool setting) override { mSettingValue = setting; }

    QComboBox* popUpButton() const { return qobject_cast<QComboBox*>(view()); }

private:
    bool mSettingValue = false;
};

// Entry operations shared by the pop-up and the combo box over a QComboBox.
namespace CocoaComboEntries {
void Insert(QComboBox& box, SInt16 position, const unsigned char* title, bool separators);
void SetEnabled(QComboBox& box, SInt16 position, bool enabled);
PString Title(QComboBox& box, SInt16 position);
} // namespace CocoaComboEntries
