// CocoaAvahiPoll: the Avahi client's poll interface on Qt's event loop. Watches are
// socket notifiers and timeouts are single-shot timers, so every Avahi callback runs on
// the main thread, inside the guard.
#pragma once

#include <avahi-common/address.h>
#include <avahi-common/watch.h>

// Any interface, any protocol (Avahi's own value for both).
inline constexpr AvahiIfIndex kCocoaAvahiAnyInterface = -1;
inline constexpr AvahiProtocol kCocoaAvahiAnyProtocol = -1;

class CocoaAvahiPoll {
public:
    CocoaAvahiPoll();
    CocoaAvahiPoll(const CocoaAvahiPoll&) = delete;
    CocoaAvahiPoll& operator=(const CocoaAvahiPoll&) = delete;

    // Valid while this object lives; free every Avahi object made with it first.
    const AvahiPoll* Get() const { return &mPoll; }

private:
    AvahiPoll mPoll;
};
