#include "cocoa/views/CocoaBoxViewController.h"

#include <QApplication>
#include <QEvent>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaStrings.h"
#include "ui/views/CPBoxView.h"

namespace {
CocoaBoxViewController* ControllerOf(QWidget* box)
{
    return dynamic_cast<CocoaBoxViewController*>(CocoaViewController::Of(box));
}
} // namespace

void CocoaBoxView::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    if (CocoaBoxViewController* c = ControllerOf(this))
        c->placeContent();
}

bool CocoaBoxView::event(QEvent* event)
{
    bool answer = QGroupBox::event(event);
    // The title's font and the style change the contents rectangle.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        if (CocoaBoxViewController* c = ControllerOf(this))
            c->placeContent();
    return answer;
}

CocoaBoxViewController::CocoaBoxViewController(CPBoxView& box, const Rect& frame, SInt16 type)
    : CocoaViewController(&box), mType(CPBoxView::PlatformBoxType(type))
{
    auto* widget = new CocoaBoxView;
    widget->setGeometry(CocoaToQRect(frame));
    widget->setFlat(mType == 1);
    widget->setFocusPolicy(Qt::NoFocus);
    setView(widget);
    mContent = new QWidget(widget);
    mContent->setObjectName(QStringLiteral("boxContent"));
    mContentNative = std::make_unique<CocoaNativeView>(mContent.data());
    placeContent();
}

CocoaBoxViewController::~CocoaBoxViewController()
{
    mContentNative.reset();
}

QGroupBox* CocoaBoxViewController::box() const
{
    return static_cast<QGroupBox*>(widget());
}

void CocoaBoxViewController::placeContent()
{
    if (QGroupBox* b = box(); b && mContent)
        mContent->setGeometry(b->contentsRect());
}

void CocoaBoxViewController::setTitle(ConstStr255Param title)
{
    if (QGroupBox* b = box()) {
        b->setTitle(CocoaControlText(title));
        placeContent();
    }
}

void CocoaBoxViewController::setFontSize(UInt16 size)
{
    QGroupBox* b = box();
    if (!b || size == 0)
        return;
    QFont font = b->font();
    font.setPixelSize(size);
    b->setFont(font);
    // Only the title takes it: the children keep the application's font.
    if (mContent)
        mContent->setFont(QApplication::font());
    placeContent();
}
