// CocoaDialogBox: a dialog's box (type 17), a framed QFrame without title whose content
// view (made by the controller for the items between box begin and box end) fills it.
#pragma once

#include "cocoa/dialogs/CocoaDialogItem.h"

class CocoaDialogBox : public CocoaDialogItem {
    Q_OBJECT
public:
    CocoaDialogBox(CocoaDialogController& controller, SInt32 index, SInt16 type, QWidget* container,
                   QWidget* content, const Rect& position);
    void setRect(const Rect& rect) override;
    QWidget* content() const { return mContent.data(); }

private:
    void FitContent();
    QPointer<QWidget> mContent;
};
