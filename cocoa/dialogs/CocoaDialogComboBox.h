// CocoaDialogComboBox: the native combo box of a dialog (type 11), an editable QComboBox
// from 2 above its described top, 28 high, showing 20 entries. Every key but Return,
// Escape and Tab passes the handler's FilterKey (a refused key is swallowed); a pick from
// the list is reported to the controller, selections by code are not.
#pragma once

#include "cocoa/dialogs/CocoaDialogPopUp.h"

class CocoaDialogComboBox : public CocoaDialogEntries {
    Q_OBJECT
public:
    CocoaDialogComboBox(CocoaDialogController& controller, SInt32 index, SInt16 type, QWidget* container,
                        const Rect& position);

    // A negative position selects the first entry.
    void selectItemAtIndex(SInt16 position) override;
    SInt16 indexOfSelectedItem() override;
    void selectText() override;
    void setStringValue(ConstStr255Param text) override;
    void stringValue(PString& text) override;
    void setMaxLength(SInt16 length) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
