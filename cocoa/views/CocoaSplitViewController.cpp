#include "cocoa/views/CocoaSplitViewController.h"

#include <QChildEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaModalStack.h"
#include "ui/views/CPSplitView.h"

namespace {
double gAnimationScale = 1.0;
}

void CocoaSplitViewController::SetAnimationScale(double scale)
{
    gAnimationScale = scale;
}

// ---- widget ---------------------------------------------------------------------------------

CocoaSplitView::CocoaSplitView(CocoaSplitViewController* controller, bool vertical)
    : mController(controller), mVertical(vertical)
{
    setMouseTracking(true);
}

void CocoaSplitView::setSubViewCollapsed(bool collapsed, int index)
{
    if (index != 0 && index != 1)
        return;
    mCollapsed[index] = collapsed;
    if (collapsed)
        mCollapsed[1 - index] = false;
}

int CocoaSplitView::countSides() const
{
    int n = 0;
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && CocoaNativeView::Of(w))
            ++n;
    return n;
}

QWidget* CocoaSplitView::side(int index) const
{
    int n = 0;
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && CocoaNativeView::Of(w))
            if (n++ == index)
                return w;
    return nullptr;
}

void CocoaSplitView::paintEvent(QPaintEvent*)
{
    QWidget* first = side(0);
    if (!first || countSides() != 2)
        return;
    QPainter painter(this);
    QRect r = first->geometry();
    QRect divider = mVertical ? QRect(r.right() + 1, 0, dividerThickness(), height())
                              : QRect(0, r.bottom() + 1, width(), dividerThickness());
    painter.fillRect(divider, Qt::darkGray);
}

void CocoaSplitView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (mController)
        mController->repositionSubViews();
}

bool CocoaSplitView::event(QEvent* e)
{
    // The sides' mouse events near the divider belong to the divider.
    if (e->type() == QEvent::ChildAdded)
        if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()))
            w->installEventFilter(this);
    if (e->type() == QEvent::ChildRemoved)
        if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()))
            w->removeEventFilter(this);
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
         e->type() == QEvent::MouseButtonRelease) && handleMouse(this, e))
        return true;
    return QWidget::event(e);
}

bool CocoaSplitView::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
        e->type() == QEvent::MouseButtonRelease)
        if (auto* w = qobject_cast<QWidget*>(watched))
            return handleMouse(w, e);
    return false;
}

bool CocoaSplitView::handleMouse(QWidget* source, QEvent* e)
{
    if (!mController)
        return false;
    auto* m = static_cast<QMouseEvent*>(e);
    QPoint p = source == this ? m->position().toPoint() : source->mapTo(this, m->position().toPoint());
    QRect strip = mController->dividerHitRect();
    bool inStrip = strip.adjusted(0, 0, mVertical ? 1 : 0, mVertical ? 0 : 1).contains(p);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (m->button() == Qt::LeftButton && inStrip && strip.width() > 0 && strip.height() > 0) {
            mDragging = true;
            CocoaModalStack::SetDragging(true);
            return true;
        }
        return false;
    case QEvent::MouseMove:
        if (mDragging) {
            mController->dragDivider(mVertical ? p.x() : p.y());
            return true;
        }
        if (inStrip)
            source->setCursor(mVertical ? Qt::SplitHCursor : Qt::SplitVCursor);
        else if (source == this)
            unsetCursor();
        return false;
    case QEvent::MouseButtonRelease:
        if (mDragging) {
            mDragging = false;
            CocoaModalStack::SetDragging(false);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// ---- controller -----------------------------------------------------------------------------

CocoaSplitViewController::CocoaSplitViewController(CPSplitView& split, const Rect& frame, UInt8 direction)
    : CocoaViewController(&split), mCPSplit(&split)
{
    auto* widget = new CocoaSplitView(this, direction == kCPSplitSideBySide);
    widget->setGeometry(CocoaToQRect(frame));
    mSplit = widget;
    setView(widget);
}

CocoaSplitViewController::~CocoaSplitViewController()
{
    mCPSplit = nullptr;
    if (mAnimation)
        mAnimation->stop();
}

CPSplitState CocoaSplitViewController::State()
{
    CPSplitState s;
    CocoaSplitView* v = mSplit;
    s.vertical = v->isVertical();
    s.width = v->width();
    s.height = v->height();
    s.thickness = CocoaSplitView::dividerThickness();
    CPSplitView* split = mCPSplit;
    if (split && !mCollapsing) {
        s.min1 = CocoaGuard("minimumSize", [split] { return SInt32(split->GetMinSubViewSize(1)); }, SInt32(0));
        s.min2 = CocoaGuard("minimumSize", [split] { return SInt32(split->GetMinSubViewSize(2)); }, SInt32(0));
    }
    s.wanted = v->wantedSubViewSizeAtIndex(0);
    s.collapsed[0] = v->subViewCollapsedAtIndex(0);
    s.collapsed[1] = v->subViewCollapsedAtIndex(1);
    s.collapsing = mCollapsing;
    s.displayCollapsedDivider = mDisplayCollapsedDivider;
    return s;
}

SInt32 CocoaSplitViewController::dividerPositionAtIndex(int index)
{
    return mSplit ? mSplit->wantedSubViewSizeAtIndex(index) : -1;
}

void CocoaSplitViewController::setDividerPositionAtIndex(SInt32 position, int index)
{
    if (!mSplit || index != 0)
        return;
    if (mSplit->countSides() == 2 && !mCollapsing) {
        CPSplitState s = State();
        position = CPSplitLayout::ClampPosition(s.Extent(), s.min1, s.min2, position);
    }
    mSplit->setWantedSubViewSize(position, index);
}

bool CocoaSplitViewController::isSubviewCollapsed(int index)
{
    return mSplit && mSplit->subViewCollapsedAtIndex(index);
}

void CocoaSplitViewController::collapseSubView(int index, bool animate)
{
    if (!mSplit || (index != 0 && index != 1))
        return;
    mSplit->setSubViewCollapsed(true, index);
    if (animate)
        startCollapseAnimation(index, true, CPSplitView::kCollapseDuration);
    else
        repositionSubViews();
}

void CocoaSplitViewController::uncollapseSubView(int index, bool animate)
{
    if (!mSplit || (index != 0 && index != 1))
        return;
    mSplit->setSubViewCollapsed(false, index);
    if (animate)
        startCollapseAnimation(index, false, CPSplitView::kCollapseDuration);
    else
        repositionSubViews();
}

void CocoaSplitViewController::setDisplayCollapsedDivider(bool display)
{
    mDisplayCollapsedDivider = display;
    repositionSubViews();
}

void CocoaSplitViewController::repositionSubViews()
{
    if (!mSplit || mAnimation || mSplit->countSides() != 2)
        return;
    CPSplitState s = State();
    QWidget *a = mSplit->side(0), *b = mSplit->side(1);
    Rect first = CocoaToRect(a->geometry()), second = CocoaToRect(b->geometry());
    CPSplitLayout::Layout(s, first, second);
    mSplit->setWantedSubViewSize(s.wanted, 0);
    a->setGeometry(CocoaToQRect(first));
    b->setGeometry(CocoaToQRect(second));
    mSplit->update();
}

QRect CocoaSplitViewController::dividerHitRect()
{
    if (!mSplit || mSplit->countSides() != 2)
        return QRect();
    CPSplitState s = State();
    Rect r = CPSplitLayout::DividerHitRect(s, CocoaToRect(mSplit->side(0)->geometry()));
    return CocoaToQRect(r);
}

void CocoaSplitViewController::dragDivider(int position)
{
    if (!mSplit || !mCPSplit)
        return;
    CPSplitView* split = mCPSplit;
    SInt32 minimum = CocoaGuard("constrainMinCoordinate", [split] { return SInt32(split->GetMinSubViewSize(1)); }, SInt32(0));
    SInt32 maximum = CocoaGuard("constrainMaxCoordinate", [split] { return SInt32(split->GetMaxSubViewSize(1)); }, SInt32(10000));
    position = qMax<int>(position, minimum);
    position = qMin<int>(position, maximum);
    mSplit->setWantedSubViewSize(position, 0);
    repositionSubViews();
}

void CocoaSplitViewController::startCollapseAnimation(int index, bool collapsing, double duration)
{
    stopCollapseAnimation();
    if (!mSplit || mSplit->countSides() != 2 || (index != 0 && index != 1))
        return;
    CPSplitState s = State();
    QWidget *a = mSplit->side(0), *b = mSplit->side(1);
    QRect startA = a->geometry(), startB = b->geometry();
    Rect endA = CocoaToRect(startA), endB = CocoaToRect(startB);
    CPSplitLayout::CollapseEnd(s, index, collapsing, endA, endB);
    const QRect toA = CocoaToQRect(endA), toB = CocoaToQRect(endB);

    mSplit->setCollapsing(true);
    QEventLoop loop;
    auto* animation = new QVariantAnimation(this);
    mAnimation = animation;
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(qMax(1, int(duration * 1000 * gAnimationScale)));
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    QPointer<QWidget> pa = a, pb = b;
    auto lerp = [](const QRect& from, const QRect& to, double t) {
        return QRect(int(from.x() + (to.x() - from.x()) * t), int(from.y() + (to.y() - from.y()) * t),
                     int(from.width() + (to.width() - from.width()) * t),
                     int(from.height() + (to.height() - from.height()) * t));
    };
    connect(animation, &QVariantAnimation::valueChanged, this, [=](const QVariant& v) {
        double t = v.toDouble();
        if (pa)
            pa->setGeometry(lerp(startA, toA, t));
        if (pb)
            pb->setGeometry(lerp(startB, toB, t));
    });
    connect(animation, &QVariantAnimation::finished, &loop, &QEventLoop::quit);
    connect(animation, &QObject::destroyed, &loop, &QEventLoop::quit);
    animation->start();
    CocoaModalStack::Run(loop, true);

    QPointer<CocoaSplitViewController> self(this);
    if (!self)
        return;
    if (mAnimation == animation)
        mAnimation = nullptr;
    animation->deleteLater();
    if (!mSplit)
        return;
    mSplit->setSubViewCollapsed(collapsing, index);
    if (pa)
        pa->setGeometry(toA);
    if (pb)
        pb->setGeometry(toB);
    mSplit->setCollapsing(false);
    repositionSubViews();
}

void CocoaSplitViewController::stopCollapseAnimation()
{
    if (QVariantAnimation* a = mAnimation.data()) {
        mAnimation = nullptr;
        a->stop();
        emit a->finished();
    }
}
