#include "cocoa/views/CocoaNativeView.h"

#include <QCoreApplication>
#include <QCursor>
#include <QHash>
#include <QResizeEvent>

#include "cocoa/views/CocoaFormViews.h"
#include "cocoa/CocoaGeometry.h"
#include "ui/views/CPPaneContainer.h"
#include "ui/CPResizeRule.h"
#include "ui/views/CPViewEvents.h"

namespace {
QHash<const QWidget*, CocoaNativeView*>& Registry()
{
    // Never destroyed: views kept in statics go after it at exit.
    static auto* registry = new QHash<const QWidget*, CocoaNativeView*>;
    return *registry;
}
} // namespace

CocoaNativeView::CocoaNativeView(QWidget* widget) : mWidget(widget)
{
    if (!widget)
        return;
    Registry().insert(widget, this);
    mForget = QObject::connect(widget, &QObject::destroyed, [widget] { Registry().remove(widget); });
}

CocoaNativeView::~CocoaNativeView()
{
    QObject::disconnect(mForget);
    for (auto it = Registry().begin(); it != Registry().end();)
        it = it.value() == this ? Registry().erase(it) : std::next(it);
}

CocoaNativeView* CocoaNativeView::Of(const QWidget* widget)
{
    return Registry().value(widget, nullptr);
}

Rect CocoaNativeView::frame() const
{
    return mWidget ? CocoaToRect(CocoaFormViews::LogicalFrame(mWidget)) : Rect{0, 0, 0, 0};
}

void CocoaNativeView::setFrame(const Rect& frame)
{
    if (!mWidget)
        return;
    CocoaFormViews::PlaceLogical(mWidget, CocoaToQRect(frame));
    CocoaSendPendingResize(mWidget);
}

Rect CocoaNativeView::bounds() const
{
    if (!mWidget)
        return Rect{0, 0, 0, 0};
    return CPRectFromFrame(mBoundsOrigin.x(), mBoundsOrigin.y(), mWidget->width(), mWidget->height());
}

void CocoaNativeView::setBoundsOrigin(SInt32 x, SInt32 y)
{
    if (mBoundsOrigin == QPoint(x, y))
        return;
    mBoundsOrigin = QPoint(x, y);
    if (mWidget)
        mWidget->update();
}

Rect CocoaNativeView::visibleRect() const
{
    if (!mWidget)
        return Rect{0, 0, 0, 0};
    QRect visible = mWidget->visibleRegion().boundingRect();
    if (visible.isEmpty() && !mWidget->isVisible())
        visible = mWidget->rect();
    return CocoaToRect(visible.translated(mBoundsOrigin));
}

void CocoaNativeView::addSubview(CPNativeView& child, const Rect& frame)
{
    auto& c = static_cast<CocoaNativeView&>(child);
    if (!mWidget || !c.mWidget)
        return;
    c.mWidget->setParent(mWidget);
    CocoaFormViews::PlaceLogical(c.mWidget, CocoaToQRect(frame));
    if (!c.mHiddenByFramework)
        c.mWidget->show();
    CocoaAutoresizer::Watch(mWidget);
}

void CocoaNativeView::removeFromSuperview()
{
    if (mWidget && mWidget->parentWidget()) {
        mWidget->hide();
        mWidget->setParent(nullptr);
    }
}

CPNativeView* CocoaNativeView::superview() const
{
    return mWidget ? Of(mWidget->parentWidget()) : nullptr;
}

int CocoaNativeView::countSubviews() const
{
    if (!mWidget)
        return 0;
    int n = 0;
    for (QObject* o : mWidget->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && Of(w))
            ++n;
    return n;
}

void CocoaNativeView::moveToBack()
{
    if (mWidget)
        mWidget->lower();
}

void CocoaNativeView::setHidden(bool hidden)
{
    mHiddenByFramework = hidden;
    if (mWidget)
        mWidget->setVisible(!hidden);
}

bool CocoaNativeView::isHidden() const
{
    return mHiddenByFramework || !mWidget;
}

void CocoaNativeView::display()
{
    if (mWidget)
        mWidget->repaint();
}

void CocoaNativeView::setNeedsDisplay()
{
    if (mWidget)
        mWidget->update();
}

void CocoaNativeView::setAutoresizingMask(UInt32 mask)
{
    mMask = mask;
}

Point CocoaNativeView::mouseLocation() const
{
    if (!mWidget)
        return Point{0, 0};
    return CocoaToPoint(mWidget->mapFromGlobal(QCursor::pos()) + mBoundsOrigin);
}

void CocoaNativeView::setNeedsDisplayInRect(const Rect& r)
{
    if (mWidget)
        mWidget->update(CocoaToQRect(r).translated(-mBoundsOrigin));
}

bool CocoaNativeView::isFirstResponder() const
{
    QWidget* w = mWidget.data();
    return w && w->window() && w->window()->focusWidget() == w;
}

namespace {
class CocoaNativeImage : public CPNativeImage {
public:
    explicit CocoaNativeImage(QPixmap pixmap) : mPixmap(std::move(pixmap)) {}
    SInt16 width() const override { return CPSaturate16(int64_t(mPixmap.width())); }
    SInt16 height() const override { return CPSaturate16(int64_t(mPixmap.height())); }
    const QPixmap& pixmap() const { return mPixmap; }

private:
    QPixmap mPixmap;
};
} // namespace

std::unique_ptr<CPNativeImage> CocoaNativeView::captureImage()
{
    if (!mWidget)
        return nullptr;
    QPixmap pixmap = mWidget->grab();
    if (pixmap.isNull())
        return nullptr;
    return std::make_unique<CocoaNativeImage>(std::move(pixmap));
}

void CocoaNativeView::cursorChanged()
{
    CPViewEvents::CursorChanged();
}

// ---- autoresizing ---------------------------------------------------------------------------

void CocoaSendPendingResize(QWidget* widget)
{
    if (!widget || !widget->testAttribute(Qt::WA_PendingResizeEvent))
        return;
    widget->setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent e(widget->size(), QSize());
    QCoreApplication::sendEvent(widget, &e);
}

void CocoaAutoresizer::Watch(QWidget* parent)
{
    static CocoaAutoresizer* filter = new CocoaAutoresizer;
    if (parent && !parent->property("cpAutoresizes").toBool()) {
        parent->setProperty("cpAutoresizes", true);
        parent->setProperty("cpLastSize", parent->size());
        parent->installEventFilter(filter);
    }
}

QRect CocoaAutoresizer::Resize(const QRect& frame, UInt32 mask, const QSize& oldSize, const QSize& newSize)
{
    return CocoaToQRect(ApplyResizeRule(CPBindingsOfAutoresizingMask(mask), CocoaToRect(frame), oldSize.width(),
                                        oldSize.height(), newSize.width(), newSize.height()));
}

bool CocoaAutoresizer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        auto* e = static_cast<QResizeEvent*>(event);
        // The size last seen: a hidden widget's resize events come late, all at once.
        QSize last = watched->property("cpLastSize").toSize();
        watched->setProperty("cpLastSize", e->size());
        if (last.isValid()) {
            for (QObject* o : watched->children()) {
                auto* w = qobject_cast<QWidget*>(o);
                CocoaNativeView* v = w ? CocoaNativeView::Of(w) : nullptr;
                if (v && v->autoresizingMask()) {
                    w->setGeometry(Resize(w->geometry(), v->autoresizingMask(), last, e->size()));
                    CocoaSendPendingResize(w);
                }
            }
        }
    }
    return false;
}
