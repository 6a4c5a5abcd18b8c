#include "cocoa/views/CocoaScrollerViewController.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaKeyMap.h"
#include "graphics/CPQuartzGraphicEnv.h"
#include "ui/views/CPScrollerView.h"
#include "ui/views/CPScrollingView.h"

CocoaScrollerView::CocoaScrollerView(CocoaScrollerViewController* controller) : mController(controller)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
}

void CocoaScrollerView::scrollContentsBy(int, int)
{
    if (mController)
        mController->viewBoundsChanged();
}

void CocoaScrollerView::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    if (mController)
        mController->viewFrameChanged();
}

bool CocoaScrollerView::viewportEvent(QEvent* e)
{
    // The viewport draws nothing itself: the background does.
    if (e->type() == QEvent::Paint)
        return true;
    return QAbstractScrollArea::viewportEvent(e);
}

CocoaScrollerBackground::CocoaScrollerBackground(CocoaScrollerViewController* controller, QWidget* parent)
    : QWidget(parent), mController(controller)
{
}

void CocoaScrollerBackground::paintEvent(QPaintEvent* e)
{
    if (!mController || !mController->backgroundColor().isValid())
        return;
    QPainter painter(this);
    painter.fillRect(e->rect(), mController->backgroundColor());
}

void CocoaScrollerBackground::mousePressEvent(QMouseEvent* e)
{
    if (mController && e->button() == Qt::LeftButton) {
        mController->backgroundMouseDown(e);
        // Kept, so that the drag and the release come here too.
        mTracking = true;
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

void CocoaScrollerBackground::mouseMoveEvent(QMouseEvent* e)
{
    if (mTracking && mController && (e->buttons() & Qt::LeftButton)) {
        mController->backgroundMouseTracked(e, 1);
        e->accept();
        return;
    }
    QWidget::mouseMoveEvent(e);
}

void CocoaScrollerBackground::mouseReleaseEvent(QMouseEvent* e)
{
    if (mTracking && e->button() == Qt::LeftButton) {
        mTracking = false;
        if (mController)
            mController->backgroundMouseTracked(e, 2);
        e->accept();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

CocoaClipNativeView::CocoaClipNativeView(QAbstractScrollArea* area) : CocoaNativeView(area->viewport()), mArea(area) {}

Rect CocoaClipNativeView::bounds() const
{
    if (!mArea)
        return Rect{0, 0, 0, 0};
    QWidget* v = mArea->viewport();
    return CPRectFromFrame(mArea->horizontalScrollBar()->value(), mArea->verticalScrollBar()->value(), v->width(),
                           v->height());
}

void CocoaClipNativeView::setBoundsOrigin(SInt32 x, SInt32 y)
{
    if (!mArea)
        return;
    mArea->horizontalScrollBar()->setValue(x);
    mArea->verticalScrollBar()->setValue(y);
}

CocoaScrollerViewController::CocoaScrollerViewController(CPScrollerView& scroller, const Rect& frame)
    : CocoaViewController(&scroller), mScroller(&scroller)
{
    auto* area = new CocoaScrollerView(this);
    area->setGeometry(CocoaToQRect(frame));
    mArea = area;
    setView(area);
    mClip = std::make_unique<CocoaClipNativeView>(area);
    mBackground = new CocoaScrollerBackground(this, area->viewport());
    mBackground->setGeometry(0, 0, 3000, 3000);
    mBackgroundView = std::make_unique<CocoaNativeView>(mBackground.data());
    updateScrollBars();
}

CocoaScrollerViewController::~CocoaScrollerViewController()
{
    mScroller = nullptr;
    mMain = nullptr;
    mOthers.clear();
}

void CocoaScrollerViewController::setMainScrollingView(CPPane& view, SInt32 x, SInt32 y)
{
    mMain = &view;
    mMainX = x;
    mMainY = y;
    if (CPNativeView* v = view.GetView())
        v->setHandleMouseDown(true);
}

void CocoaScrollerViewController::addOtherScrollingView(CPPane& view, SInt32 x, SInt32 y)
{
    mOthers.push_back(Other{&view, x, y});
}

void CocoaScrollerViewController::setBackgroundColor(double red, double green, double blue, double alpha)
{
    mBackgroundColor = QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
    if (mBackground)
        mBackground->update();
}

void CocoaScrollerViewController::refresh()
{
    if (mArea)
        mArea->viewport()->update();
    if (mBackground)
        mBackground->update();
}

CPScrollerViews CocoaScrollerViewController::Views() const
{
    CPScrollerViews v;
    v.clip = mClip.get();
    v.background = mBackgroundView.get();
    v.main = mMain ? mMain->GetView() : nullptr;
    v.mainX = mMainX;
    v.mainY = mMainY;
    for (const Other& o : mOthers)
        if (CPNativeView* view = o.view->GetView())
            v.others.push_back(CPScrollerViews::Other{view, o.x, o.y});
    return v;
}

void CocoaScrollerViewController::updateScrollBars()
{
    if (!mArea || !mBackground)
        return;
    QSize viewport = mArea->viewport()->size(), document = mBackground->size();
    mArea->horizontalScrollBar()->setRange(0, qMax(0, document.width() - viewport.width()));
    mArea->horizontalScrollBar()->setPageStep(viewport.width());
    mArea->verticalScrollBar()->setRange(0, qMax(0, document.height() - viewport.height()));
    mArea->verticalScrollBar()->setPageStep(viewport.height());
}

void CocoaScrollerViewController::setAllViews()
{
    if (!mScroller || !mMain)
        return;
    mDontChangeBounds = true;
    CPScrollerView* scroller = mScroller;
    CPScrollerViews views = Views();
    CocoaGuard("setAllViews", [&] { CPScrollerLayout::SetAllViews(*scroller, views); });
    // The positions again, now that the scroll bars know the new size.
    updateScrollBars();
    mDontChangeBounds = false;
    repositionViews();
}

void CocoaScrollerViewController::repositionViews()
{
    if (!mScroller || !mMain || !mBackground || !mArea)
        return;
    mBackground->move(-mArea->horizontalScrollBar()->value(), -mArea->verticalScrollBar()->value());
    CPScrollerLayout::RepositionViews(Views());
    refresh();
}

void CocoaScrollerViewController::scrollToOrigin()
{
    scrollToPoint(0, 0);
}

void CocoaScrollerViewController::scrollToPoint(SInt32 x, SInt32 y)
{
    if (mClip)
        mClip->setBoundsOrigin(x, y);
    repositionViews();
}

void CocoaScrollerViewController::viewBoundsChanged()
{
    if (mScroller && mMain && !mDontChangeBounds)
        repositionViews();
}

void CocoaScrollerViewController::viewFrameChanged()
{
    if (mScroller && mMain)
        setAllViews();
    else
        updateScrollBars();
}

bool CocoaScrollerViewController::backgroundTarget(QMouseEvent* e, CPScrollingView*& scrolled, Point& where,
                                                   UInt32& modifiers)
{
    CPScrollerView* scroller = mScroller;
    scrolled = scroller ? scroller->GetScrolledView() : nullptr;
    if (!scrolled || !mBackground)
        return false;
    auto* native = dynamic_cast<CocoaNativeView*>(scrolled->GetView());
    QWidget* target = native ? native->widget() : nullptr;
    if (!target)
        return false;
    QPoint local = mBackground->mapTo(target->window(), e->position().toPoint());
    local = target->mapFrom(target->window(), local) + native->boundsOrigin();
    where = CocoaToPoint(local);
    modifiers = CocoaClassicModifiers(e->modifiers());
    return true;
}

void CocoaScrollerViewController::backgroundMouse(QMouseEvent* e, int kind)
{
    CPScrollingView* scrolled = nullptr;
    Point where{};
    UInt32 modifiers = 0;
    if (!backgroundTarget(e, scrolled, where, modifiers))
        return;
    // Drawing while the mouse is handled goes to a scratch image; the background is redrawn after.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    CPQuartzGraphicEnv env(&painter, CocoaToRect(mBackground->geometry()), false);
    QPointer<CocoaScrollerViewController> self(this);
    CocoaGuard("scrollerMouse", [&] {
        if (kind == 0)
            scrolled->HandleClick(env, where, 1, 1, modifiers);
        else if (kind == 1)
            scrolled->HandleMouseDragged(env, where, modifiers);
        else
            scrolled->HandleMouseUp(env, where, modifiers);
    });
    painter.end();
    if (self && mBackground)
        mBackground->update();
}

void CocoaScrollerViewController::backgroundMouseDown(QMouseEvent* e) { backgroundMouse(e, 0); }

void CocoaScrollerViewController::backgroundMouseTracked(QMouseEvent* e, int kind) { backgroundMouse(e, kind); }
