#include "cocoa/CocoaNativeView.h"

#include <QCursor>
#include <QHash>
#include <QResizeEvent>

#include "cocoa/CocoaGeometry.h"
#include "ui/CPViewEvents.h"

namespace {
QHash<const QWidget*, CocoaNativeView*>& Registry()
{
    static QHash<const QWidget*, CocoaNativeView*> registry;
    return registry;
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
    return mWidget ? CocoaToRect(mWidget->geometry()) : Rect{0, 0, 0, 0};
}

void CocoaNativeView::setFrame(const Rect& frame)
{
    if (mWidget)
        mWidget->setGeometry(CocoaToQRect(frame));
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
    c.mWidget->setGeometry(CocoaToQRect(frame));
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

void CocoaNativeView::cursorChanged()
{
    CPViewEvents::CursorChanged();
}

// ---- autoresizing ---------------------------------------------------------------------------

void CocoaAutoresizer::Watch(QWidget* parent)
{
    static CocoaAutoresizer* filter = new CocoaAutoresizer;
    if (parent && !parent->property("cpAutoresizes").toBool()) {
        parent->setProperty("cpAutoresizes", true);
        parent->setProperty("cpLastSize", parent->size());
        parent->installEventFilter(filter);
    }
}

namespace {
// Shares delta between the flexible parts of one axis (equally, as the classic rule).
void Distribute(int& origin, int& extent, int delta, bool minFlexible, bool sizeFlexible, bool maxFlexible)
{
    int parts = int(minFlexible) + int(sizeFlexible) + int(maxFlexible);
    if (parts == 0 || delta == 0)
        return;
    int share = delta / parts;
    int rest = delta - share * parts;
    if (minFlexible)
        origin += share + (sizeFlexible || maxFlexible ? 0 : rest);
    if (sizeFlexible)
        extent += share + (maxFlexible ? 0 : rest);
    (void)maxFlexible;
}
} // namespace

QRect CocoaAutoresizer::Resize(const QRect& frame, UInt32 mask, int dw, int dh)
{
    int x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
    Distribute(x, w, dw, mask & kCPViewMinXMargin, mask & kCPViewWidthSizable, mask & kCPViewMaxXMargin);
    // Flipped: the min-Y margin is the top one.
    Distribute(y, h, dh, mask & kCPViewMinYMargin, mask & kCPViewHeightSizable, mask & kCPViewMaxYMargin);
    return QRect(x, y, std::max(0, w), std::max(0, h));
}

bool CocoaAutoresizer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        auto* e = static_cast<QResizeEvent*>(event);
        // The size last seen: a hidden widget's resize events come late, all at once.
        QSize last = watched->property("cpLastSize").toSize();
        watched->setProperty("cpLastSize", e->size());
        if (last.isValid()) {
            int dw = e->size().width() - last.width(), dh = e->size().height() - last.height();
            for (QObject* o : watched->children()) {
                auto* w = qobject_cast<QWidget*>(o);
                CocoaNativeView* v = w ? CocoaNativeView::Of(w) : nullptr;
                if (v && v->autoresizingMask())
                    w->setGeometry(Resize(w->geometry(), v->autoresizingMask(), dw, dh));
            }
        }
    }
    return false;
}
