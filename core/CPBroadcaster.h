// CPBroadcaster: sends change messages (an OSType kind, a 32-bit code, a void* payload)
// to its listeners in the order they joined. Broadcaster and listeners may die in any
// order.
#pragma once

#include "core/collections/CPObjectArray_T.h"

class CPListener;

class CPBroadcaster {
public:
    CPBroadcaster();
    // A copy starts with no listeners and broadcasting enabled; assignment keeps the
    // listeners of the target.
    CPBroadcaster(const CPBroadcaster& other);
    CPBroadcaster& operator=(const CPBroadcaster& other);
    virtual ~CPBroadcaster();

    // Registers the listener (and this broadcaster with it). With onlyIfAbsent a
    // listener already registered is not added again; without, it is registered twice
    // and receives every message twice. A null listener is ignored.
    void AttachListener(CPListener* listener, bool onlyIfAbsent = true);
    bool IsListenerAttached(const CPListener* listener) const;

    // Delivers the message to every listener, those attached during the delivery
    // included. A listener's exception is dropped and the next listener is served.
    // A disabled broadcaster sends nothing.
    void NotifyListeners(OSType kind, SInt32 code, void* param);

    void EnableBroadcast() { mEnabled = true; }
    void DisableBroadcast() { mEnabled = false; }
    bool SetBroadcastEnabled(bool enabled);        // returns the previous flag
    bool IsBroadcastEnabled() const { return mEnabled; }

    bool IsBroadcasting() const { return mInBroadcast; }
    // Number of registrations (places emptied during a broadcast are not counted).
    UInt32 CountListeners() const;

private:
    friend class CPListener;
    friend class CPBroadcasterCleaner;

    // Takes one registration of the listener out of the list: inside a broadcast its
    // place is only emptied, so the places of the others do not shift.
    void DropListener(CPListener* listener);
    void RemoveEmptyPlaces();

    CPObjectArray_T<CPListener> mListeners{5};   // null: a place emptied during a broadcast
    bool mEnabled = true;
    bool mInBroadcast = false;
    bool mNeedsCleanup = false;
};

// Marks a broadcaster as inside a broadcast for the life of the guard. When the
// outermost guard ends, the places emptied meanwhile are removed.
class CPBroadcasterCleaner {
public:
    explicit CPBroadcasterCleaner(CPBroadcaster* broadcaster);
    virtual ~CPBroadcasterCleaner();
    CPBroadcasterCleaner(const CPBroadcasterCleaner&) = delete;
    CPBroadcasterCleaner& operator=(const CPBroadcasterCleaner&) = delete;

private:
    CPBroadcaster* mBroadcaster;
    bool mWasBroadcasting;
};
