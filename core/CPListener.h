// CPListener: the receiving side of change messages (see CPBroadcaster). It keeps the
// broadcasters it is registered with, once per registration, and leaves them all
// when destroyed.
#pragma once

#include "core/collections/CPObjectArray_T.h"

class CPBroadcaster;

class CPListener {
public:
    CPListener();
    // A copy starts registered with nothing; assignment keeps the target's registrations.
    CPListener(const CPListener& other);
    CPListener& operator=(const CPListener& other);
    virtual ~CPListener();

    virtual void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code,
                                void* param) = 0;

    // Takes one registration of this listener from the broadcaster. Safe inside a
    // broadcast of that broadcaster, from any listener.
    void DetachFromBroadcaster(CPBroadcaster* broadcaster) { DetachFromBroadcaster(broadcaster, this); }
    static void DetachFromBroadcaster(CPBroadcaster* broadcaster, CPListener* listener);

    // Detaches from every broadcaster, first to last.
    void StopListeningToAll();

    bool IsListeningTo(const CPBroadcaster* broadcaster) const;
    UInt32 CountBroadcasters() const { return mBroadcasters.GetCount(); }

private:
    friend class CPBroadcaster;

    void DropBroadcaster(CPBroadcaster* broadcaster);  // one entry, the first

    CPObjectArray_T<CPBroadcaster> mBroadcasters{5};
};
