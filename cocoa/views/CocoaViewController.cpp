#include "cocoa/views/CocoaViewController.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QTimer>

#include "cocoa/CocoaGuard.h"
#include "cocoa/CocoaModalStack.h"
#include "ui/views/CPPane.h"

namespace {
QHash<const QWidget*, CocoaViewController*>& Controllers()
{
    // Never destroyed: controllers of views kept in statics go after it at exit.
    static auto* controllers = new QHash<const QWidget*, CocoaViewController*>;
    return *controllers;
}
} // namespace

CocoaViewController::CocoaViewController(CPPane* pane) : mPane(pane) {}

CocoaViewController::~CocoaViewController()
{
    mPane = nullptr;
    stopTimer();
    for (auto it = Controllers().begin(); it != Controllers().end();)
        it = it.value() == this ? Controllers().erase(it) : std::next(it);
    mNative.reset();
    if (QWidget* w = mWidget.data()) {
        w->removeEventFilter(this);
        // Kept out of sight until its deferred deletion. Under a hidden view it only needs
        // marking: hiding it would walk its tree again, already hidden with that view.
        if (w->isVisible() || w->internalWinId())
            w->hide();
        else if (!w->isHidden()) {
            w->setAttribute(Qt::WA_WState_Hidden);
            w->setAttribute(Qt::WA_WState_ExplicitShowHide);
        }
        w->deleteLater();
    }
}

void CocoaViewController::setView(QWidget* widget)
{
    mWidget = widget;
    mNative = std::make_unique<CocoaNativeView>(widget);
    Controllers().insert(widget, this);
    connect(widget, &QObject::destroyed, this, [widget] { Controllers().remove(widget); });
    widget->installEventFilter(this);
}

CocoaViewController* CocoaViewController::Of(const QWidget* widget)
{
    return Controllers().value(widget, nullptr);
}

CPPane* CocoaViewController::PaneAt(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (CocoaViewController* c = Of(w); c && c->cp_pane())
            return c->cp_pane();
    return nullptr;
}

void CocoaViewController::setCPPane(CPPane* pane)
{
    if (!pane) {
        stopTimer();
        mObserving = false;
    } else if (!mPane) {
        mObserving = true;
    }
    mPane = pane;
}

void CocoaViewController::rememberFocus()
{
    QWidget* focus = QApplication::focusWidget();
    mFocus = mWidget && focus && mWidget->isAncestorOf(focus) ? focus : nullptr;
}

void CocoaViewController::restoreFocus()
{
    if (mFocus && mWidget && mWidget->isAncestorOf(mFocus) && mFocus->isVisible())
        mFocus->setFocus(Qt::OtherFocusReason);
    mFocus = nullptr;
}

void CocoaViewController::startTimer()
{
    stopTimer();
    mTimer = new QTimer(this);
    mTimer->setInterval(kIdleInterval);
    connect(mTimer, &QTimer::timeout, this, [this] { spendIdleTime(); });
    mTimer->start();
}

void CocoaViewController::stopTimer()
{
    if (mTimer) {
        mTimer->stop();
        mTimer->deleteLater();
        mTimer = nullptr;
    }
}

bool CocoaViewController::timerRunning() const
{
    return mTimer && mTimer->isActive();
}

void CocoaViewController::spendIdleTime()
{
    // Ticks wait while a blocking wait or a drag runs.
    if (!mPane || !CocoaModalStack::IdleAllowed())
        return;
    CPPane* pane = mPane;
    CocoaGuard("spendIdleTime", [pane] { pane->SpendIdleTime(); });
}

void CocoaViewController::setLastEvent(bool set, const QPoint& globalPosition)
{
    mHasLastEvent = set;
    mLastEvent = globalPosition;
}

bool CocoaViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mWidget && event->type() == QEvent::Resize && mPane && mObserving) {
        CPPane* pane = mPane;
        QSize size = mWidget->size();
        CocoaGuard("frameChanged", [pane, size] {
            pane->FrameChanged(CPSaturate16(int64_t(size.width())), CPSaturate16(int64_t(size.height())));
        });
    }
    return false;
}
