#include "cocoa/dialogs/CocoaDialogBox.h"

#include <QFrame>

CocoaDialogBox::CocoaDialogBox(CocoaDialogController& controller, SInt32 index, SInt16 type, QWidget* container,
                               QWidget* content, const Rect& position)
    : CocoaDialogItem(controller, index, type), mContent(content)
{
    auto* box = new QFrame;
    box->setFrameShape(QFrame::StyledPanel);
    box->setFrameShadow(QFrame::Sunken);
    SetView(box, container, position);
    if (content) {
        content->setParent(box);
        content->show();
    }
    FitContent();
}

void CocoaDialogBox::setRect(const Rect& rect)
{
    CocoaDialogItem::setRect(rect);
    FitContent();
}

void CocoaDialogBox::FitContent()
{
    if (mContent && view())
        mContent->setGeometry(0, 0, view()->width(), view()->height());
}
