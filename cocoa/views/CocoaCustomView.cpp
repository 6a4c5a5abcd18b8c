#include "cocoa/views/CocoaCustomView.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaKeyMap.h"
#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaStrings.h"
#include "graphics/CPQuartzGraphicEnv.h"
#include "ui/views/CPView.h"

CocoaCustomView::CocoaCustomView(CocoaCustomViewController* controller, QWidget* parent)
    : QWidget(parent), mController(controller)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::StrongFocus);
}

CPView* CocoaCustomView::framework() const
{
    return mController ? mController->cp_view() : nullptr;
}

void CocoaCustomView::cursorChanged()
{
    CPViewEvents::CursorChanged();
}

bool CocoaCustomView::event(QEvent* e)
{
    if (e->type() == QEvent::Polish) {
        // Whether the view may take the keyboard focus.
        if (CPView* view = framework()) {
            bool accepts = CocoaGuard("acceptsFirstResponder", [view] { return view->AcceptsFocus(); }, false);
            setFocusPolicy(accepts ? Qt::StrongFocus : Qt::NoFocus);
        } else {
            setFocusPolicy(Qt::NoFocus);
        }
    } else if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        CPView* view = framework();
        PString text;
        Point where = CocoaToPoint(help->pos() + (mController ? mController->nativeView()->boundsOrigin() : QPoint()));
        bool has = view && CocoaGuard("stringForToolTip", [&] { return CPViewEvents::ToolTipText(*view, where, text); }, false);
        if (has && text.GetLength() > 0)
            QToolTip::showText(help->globalPos(), CocoaToQString(text), this);
        else {
            QToolTip::hideText();
            e->ignore();
        }
        return true;
    }
    return QWidget::event(e);
}

void CocoaCustomView::paintEvent(QPaintEvent*)
{
    CPView* view = framework();
    if (!view)
        return;
    QPainter painter(this);
    painter.translate(-mController->nativeView()->boundsOrigin());
    SInt16 width = CPSaturate16(int64_t(this->width())), height = CPSaturate16(int64_t(this->height()));
    CPQuartzGraphicEnv env(&painter, Rect{0, 0, height, width}, true);
    CocoaGuard("drawRect", [&] { CPViewEvents::Draw(*view, env, width, height); });
}

void CocoaCustomView::press(QMouseEvent* e, SInt16 clicks)
{
    CPView* view = framework();
    if (!view) {
        e->ignore();
        return;
    }
    const bool primary = e->button() == Qt::LeftButton;
    if (!primary && e->button() != Qt::RightButton) {
        e->ignore();
        return;
    }
    if (primary && mController->nativeView()->handleMouseDown()) {
        e->ignore();   // goes to the enclosing view
        return;
    }
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    QPoint local = e->position().toPoint() + mController->nativeView()->boundsOrigin();
    UInt32 modifiers = CocoaClassicModifiers(e->modifiers());
    QPointer<CocoaCustomViewController> controller = mController;
    controller->setLastEvent(true, e->globalPosition().toPoint());
    // Drawing while a click is handled goes to a scratch image; the view is redrawn after.
    QImage scratch(qMax(1, width()), qMax(1, height()), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&scratch);
        CPQuartzGraphicEnv env(&painter, Rect{0, 0, CPSaturate16(int64_t(height())), CPSaturate16(int64_t(width()))}, true);
        CocoaGuard("mouseDown", [&] { view->HandleClick(env, CocoaToPoint(local), primary ? 1 : 2, clicks, modifiers); });
    }
    if (!controller)
        return;   // the click closed the view
    if (primary)
        update();
    else
        controller->setLastEvent(false);
}

void CocoaCustomView::mousePressEvent(QMouseEvent* e)
{
    press(e, 1);
}

void CocoaCustomView::mouseDoubleClickEvent(QMouseEvent* e)
{
    press(e, 2);
}

void CocoaCustomView::mouseMoveEvent(QMouseEvent* e)
{
    CPView* view = framework();
    if (view) {
        Point where = CocoaToPoint(e->position().toPoint() + mController->nativeView()->boundsOrigin());
        CocoaPlatform::SetCursorWidget(this);
        CocoaGuard("mouseMoved", [&] { CPViewEvents::MouseMoved(*view, where, mToolTip, nullptr); });
    }
    QWidget::mouseMoveEvent(e);
}

void CocoaCustomView::wheelEvent(QWheelEvent* e)
{
    mWheelRest += e->angleDelta();
    const bool vertical = mWheelRest.y() != 0 || mWheelRest.x() == 0;
    const int notches = (vertical ? mWheelRest.y() : mWheelRest.x()) / 120;
    if (notches != 0) {
        mWheelRest = QPoint();
        if (CPView* view = framework())
            CocoaGuard("scrollWheel", [&] { view->HandleScroll(0, 0, vertical, notches); });
    }
    e->ignore();
}

void CocoaCustomView::keyPressEvent(QKeyEvent* e)
{
    CPView* view = framework();
    CPKeyEvent key = CocoaKeyEventFrom(*e);
    bool handled = view && CocoaGuard("keyDown", [&] { return CPViewEvents::KeyDown(*view, key); }, false);
    if (handled)
        e->accept();
    else
        e->ignore();   // on up to the window
}

CocoaCustomViewController::CocoaCustomViewController(CPView& view, const Rect& frame)
    : CocoaViewController(&view), mView(&view)
{
    auto* widget = new CocoaCustomView(this);
    widget->setGeometry(CocoaToQRect(frame));
    setView(widget);
}

CocoaCustomViewController::~CocoaCustomViewController() = default;

void CocoaCustomViewController::setCPPane(CPPane* pane)
{
    CocoaViewController::setCPPane(pane);
    if (!pane)
        mView = nullptr;
}

void CocoaContainerView::mousePressEvent(QMouseEvent* e)
{
    e->ignore();
}

void CocoaContainerView::keyPressEvent(QKeyEvent* e)
{
    e->ignore();
}

CocoaContainerViewController::CocoaContainerViewController(CPContainerView& view, const Rect& frame)
    : CocoaViewController(&view)
{
    auto* widget = new CocoaContainerView;
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setGeometry(CocoaToQRect(frame));
    setView(widget);
}

CocoaContainerViewController::~CocoaContainerViewController() = default;
