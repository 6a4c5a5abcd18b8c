#include "cocoa/network/CocoaAvahiPoll.h"

#include <QSocketNotifier>
#include <QTimer>

#include <avahi-common/timeval.h>

#include <memory>

#include "cocoa/CocoaGuard.h"

struct AvahiWatch {
    int fd = -1;
    AvahiWatchCallback callback = nullptr;
    void* userdata = nullptr;
    AvahiWatchEvent fired = AvahiWatchEvent(0);
    std::unique_ptr<QSocketNotifier> read, write;
};

struct AvahiTimeout {
    AvahiTimeoutCallback callback = nullptr;
    void* userdata = nullptr;
    std::unique_ptr<QTimer> timer;
};

namespace {

// A notifier deleted from inside its own signal goes through the event loop.
void Drop(std::unique_ptr<QSocketNotifier>& notifier)
{
    if (notifier) {
        notifier->setEnabled(false);
        notifier.release()->deleteLater();
    }
}

void Fire(AvahiWatch* w, AvahiWatchEvent event)
{
    w->fired = event;
    CocoaGuard("AvahiWatch", [&] { w->callback(w, w->fd, event, w->userdata); });
}

void SetEvents(AvahiWatch* w, AvahiWatchEvent events)
{
    if (events & AVAHI_WATCH_IN) {
        if (!w->read) {
            w->read = std::make_unique<QSocketNotifier>(w->fd, QSocketNotifier::Read);
            QObject::connect(w->read.get(), &QSocketNotifier::activated, [w] { Fire(w, AVAHI_WATCH_IN); });
        }
        w->read->setEnabled(true);
    } else {
        Drop(w->read);
    }
    if (events & AVAHI_WATCH_OUT) {
        if (!w->write) {
            w->write = std::make_unique<QSocketNotifier>(w->fd, QSocketNotifier::Write);
            QObject::connect(w->write.get(), &QSocketNotifier::activated, [w] { Fire(w, AVAHI_WATCH_OUT); });
        }
        w->write->setEnabled(true);
    } else {
        Drop(w->write);
    }
}

AvahiWatch* WatchNew(const AvahiPoll*, int fd, AvahiWatchEvent events, AvahiWatchCallback callback, void* userdata)
{
    auto* w = new AvahiWatch;
    w->fd = fd;
    w->callback = callback;
    w->userdata = userdata;
    SetEvents(w, events);
    return w;
}

void WatchUpdate(AvahiWatch* w, AvahiWatchEvent events) { SetEvents(w, events); }

AvahiWatchEvent WatchGetEvents(AvahiWatch* w) { return w->fired; }

void WatchFree(AvahiWatch* w)
{
    Drop(w->read);
    Drop(w->write);
    delete w;
}

void TimeoutUpdate(AvahiTimeout* t, const struct timeval* tv)
{
    t->timer->stop();
    if (!tv)
        return;
    // avahi_age is how long ago tv was, in microseconds: negative for a time to come.
    const AvahiUsec age = avahi_age(tv);
    t->timer->start(age >= 0 ? 0 : int(-age / 1000));
}

AvahiTimeout* TimeoutNew(const AvahiPoll*, const struct timeval* tv, AvahiTimeoutCallback callback, void* userdata)
{
    auto* t = new AvahiTimeout;
    t->callback = callback;
    t->userdata = userdata;
    t->timer = std::make_unique<QTimer>();
    t->timer->setSingleShot(true);
    QObject::connect(t->timer.get(), &QTimer::timeout,
                     [t] { CocoaGuard("AvahiTimeout", [&] { t->callback(t, t->userdata); }); });
    TimeoutUpdate(t, tv);
    return t;
}

void TimeoutFree(AvahiTimeout* t)
{
    t->timer->stop();
    t->timer.release()->deleteLater();
    delete t;
}

}   // namespace

CocoaAvahiPoll::CocoaAvahiPoll()
{
    mPoll.userdata = this;
    mPoll.watch_new = WatchNew;
    mPoll.watch_update = WatchUpdate;
    mPoll.watch_get_events = WatchGetEvents;
    mPoll.watch_free = WatchFree;
    mPoll.timeout_new = TimeoutNew;
    mPoll.timeout_update = TimeoutUpdate;
    mPoll.timeout_free = TimeoutFree;
}
