#include "cocoa/CocoaWindowFocus.h"

#include <map>
#include <set>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "cocoa/CocoaGuard.h"

namespace {

// Dialogs, panels and alerts: what closes back onto another window.
bool IsTracked(const QWidget* w)
{
    if (!w || !w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop)
        return false;
    return type == Qt::Dialog || type == Qt::Sheet || w->windowModality() != Qt::NonModal;
}

bool Shown(const QWidget* w)
{
    return w && w->isVisible() && !w->isMinimized();
}

class Watcher : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate)
            return false;
        if (!object->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(object);
        if (!w->isWindow())
            return false;
        CocoaGuard("CocoaWindowFocus", [&] {
            if (type == QEvent::WindowActivate)
                mLastActive = w;
            else if (type == QEvent::Show)
                Shows(w);
            else
                Hides(w);
        });
        return false;
    }

    QWidget* OwnerOf(QWidget* w) const
    {
        auto it = mOwners.find(w);
        return it == mOwners.end() ? nullptr : it->second.data();
    }

private:
    void Shows(QWidget* w)
    {
        if (!IsTracked(w) || mOwners.count(w))
            return;
        // Over a modal window, that one (any other is blocked by it); else the active one,
        // or the one last active while an activation is still on its way.
        QWidget* owner = QApplication::activeModalWidget();
        if (!Shown(owner) || owner == w)
            owner = QApplication::activeWindow();
        if (!Shown(owner) || owner == w)
            owner = mLastActive;
        if (!Shown(owner) || owner == w)
            owner = nullptr;
        mOwners[w] = owner;
        if (mWatched.insert(w).second)
            QObject::connect(w, &QObject::destroyed, this, [this, w] {
                mWatched.erase(w);
                mOwnTransient.erase(w);
                Forget(w, true);
            });
        // The window manager too gives the keyboard back to the owner.
        QWindow* handle = w->windowHandle();
        QWindow* parent = owner ? owner->windowHandle() : nullptr;
        // A transient parent Qt gave (a parent widget's) stays; the one set here follows
        // each showing.
        if (handle && parent && (!handle->transientParent() || mOwnTransient.count(w))) {
            bool cycle = false;
            for (QWindow* p = parent; p; p = p->transientParent())
                cycle |= p == handle;
            if (!cycle) {
                handle->setTransientParent(parent);
                mOwnTransient.insert(w);
            }
        }
    }

    void Hides(QWidget* w)
    {
        if (mOwners.count(w))
            Forget(w, true);
    }

    // w closes: the windows it owned go back to its owner; the owner, or the nearest one
    // still shown, takes the keyboard back when w had it.
    void Forget(QObject* w, bool activate)
    {
        auto it = mOwners.find(w);
        if (it == mOwners.end())
            return;
        QPointer<QWidget> owner = it->second;
        mOwners.erase(it);
        while (owner && !Shown(owner)) {
            auto up = mOwners.find(owner.data());
            owner = up == mOwners.end() ? nullptr : up->second;
        }
        for (auto& [shown, itsOwner] : mOwners)
            if (itsOwner == w)
                itsOwner = owner;
        QWidget* active = QApplication::activeWindow();
        if (!activate || !owner || (active && active != w))
            return;
        mLastActive = owner;
        owner->raise();
        owner->activateWindow();
    }

    std::map<QObject*, QPointer<QWidget>> mOwners;
    std::set<QObject*> mWatched;
    std::set<QObject*> mOwnTransient;
    QPointer<QWidget> mLastActive;
};

Watcher* gWatcher = nullptr;
int gInstalls = 0;   // platforms may nest (the application inside a test run)

} // namespace

void CocoaWindowFocus::Install()
{
    ++gInstalls;
    if (gWatcher || !qApp)
        return;
    gWatcher = new Watcher;
    qApp->installEventFilter(gWatcher);
}

void CocoaWindowFocus::Uninstall()
{
    if (gInstalls > 0)
        --gInstalls;
    if (gInstalls > 0 || !gWatcher)
        return;
    if (qApp)
        qApp->removeEventFilter(gWatcher);
    delete gWatcher;
    gWatcher = nullptr;
}

QWidget* CocoaWindowFocus::OwnerOf(QWidget* window)
{
    return gWatcher ? gWatcher->OwnerOf(window) : nullptr;
}
