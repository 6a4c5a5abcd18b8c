// CocoaDialogComboBox: the native combo box of a dialog (type 11), an editable QComboBox
// from 2 above its described top, 28 high, showing 20 entries. Every key but Return,
// Escape and Tab passes the handler's FilterKey (a refused key is swallowed); a pick from
// the list is reported to the controller, selections by code are not.
#pragma once

#include <QComboBox>

#include "cocoa/CocoaDialogItem.h"

class CocoaDialogComboBox : public CocoaDialogItem {
    Q_OBJECT
public:
    CocoaDialogComboBox(CocoaDialogController& controller, SInt32 index, SInt16 type, QWidget* container,
                        const Rect& position);

    SInt16 numberOfItems() override;
    void insertItemAtIndex(SInt16 position, const unsigned char* title) override;
    void removeItemAtIndex(SInt16 position) override;
    void removeAllItems() override;
    void setItemTitle(SInt16 position, ConstStr255Param title) override;
    void itemTitle(SInt16 position, PString& title) override;
    void selectItemAtIndex(SInt16 position) override;
    SInt16 indexOfSelectedItem() override;
    void setSettingValue(bool setting) override { mSettingValue = setting; }
    void selectText() override;
    void setStringValue(ConstStr255Param text) override;
    void stringValue(PString& text) override;

    QComboBox* comboBox() const { return qobject_cast<QComboBox*>(view()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FilterKeyPress(QKeyEvent& event);
    bool mSettingValue = false;
};
