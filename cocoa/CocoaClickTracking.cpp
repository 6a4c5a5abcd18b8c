#include "cocoa/CocoaClickTracking.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaKeyMap.h"
#include "cocoa/views/CocoaViewController.h"
#include "graphics/CPQuartzGraphicEnv.h"
#include "ui/views/CPPane.h"

namespace {
int gHoldInterval = 1000;
}

void CocoaClickTracking::SetHoldInterval(int milliseconds)
{
    gHoldInterval = std::max(1, milliseconds);
}

CocoaClickTracking* CocoaClickTracking::Attach(QWidget* widget)
{
    return widget ? new CocoaClickTracking(widget) : nullptr;
}

CocoaClickTracking::CocoaClickTracking(QWidget* widget) : QObject(widget), mWidget(widget)
{
    widget->installEventFilter(this);
    mHoldTimer.setSingleShot(true);
    connect(&mHoldTimer, &QTimer::timeout, this, [this] { held(); });
}

// Runs call (pane, environment) with the widget's pane and a scratch drawing environment
// (the view is redrawn afterwards), inside the guard.
template <class F> void CocoaClickTracking::WithPane(const char* where, F&& call)
{
    QPointer<QWidget> widget = mWidget;
    CocoaViewController* controller = widget ? CocoaViewController::Of(widget) : nullptr;
    CPPane* pane = controller ? controller->cp_pane() : nullptr;
    if (!pane) {
        mTracker.Cancel();
        mHoldTimer.stop();
        return;
    }
    QImage scratch(qMax(1, widget->width()), qMax(1, widget->height()), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&scratch);
        CPQuartzGraphicEnv env(&painter,
                               Rect{0, 0, CPSaturate16(int64_t(widget->height())), CPSaturate16(int64_t(widget->width()))},
                               true);
        CocoaGuard(where, [&] { call(*pane, env); });
    }
    if (widget)
        widget->update();
}

bool CocoaClickTracking::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mWidget)
        return false;
    auto local = [this](QMouseEvent* e) {
        CocoaNativeView* native = CocoaNativeView::Of(mWidget);
        QPoint origin = native ? native->boundsOrigin() : QPoint();
        return CocoaToPoint(e->position().toPoint() + origin);
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        CocoaNativeView* native = CocoaNativeView::Of(mWidget);
        if (e->button() == Qt::LeftButton && !(native && native->handleMouseDown())) {
            mTracker.Pressed(local(e), CocoaClassicModifiers(e->modifiers()), 0);
            mHoldTimer.start(gHoldInterval);
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (mTracker.IsDown() && (e->buttons() & Qt::LeftButton)) {
            Point where = local(e);
            WithPane("mouseDragged", [this, where](CPPane& pane, CPGraphicEnv& env) { mTracker.Moved(pane, env, where); });
            if (mTracker.ReportedKind())
                mHoldTimer.stop();
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (mTracker.IsDown() && e->button() == Qt::LeftButton) {
            mHoldTimer.stop();
            Point where = local(e);
            WithPane("mouseUp", [this, where](CPPane& pane, CPGraphicEnv& env) { mTracker.Released(pane, env, where); });
            mTracker.Cancel();
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void CocoaClickTracking::held()
{
    if (mTracker.IsDown())
        WithPane("mouseHeld", [this](CPPane& pane, CPGraphicEnv& env) {
            mTracker.Elapsed(pane, env, CPClickTracker::kHoldTicks);
        });
}
