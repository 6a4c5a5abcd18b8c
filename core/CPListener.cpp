#include "core/CPListener.h"

#include "core/CPBroadcaster.h"

CPListener::CPListener() = default;

CPListener::CPListener(const CPListener&) {}

CPListener& CPListener::operator=(const CPListener&) { return *this; }

CPListener::~CPListener()
{
    try {
        StopListeningToAll();
    } catch (...) {
        // An error ends the walk; nothing may leave a destructor.
    }
}

void CPListener::DetachFromBroadcaster(CPBroadcaster* broadcaster, CPListener* listener)
{
    if (!broadcaster || !listener)
        return;
    broadcaster->DropListener(listener);
    listener->DropBroadcaster(broadcaster);
}

void CPListener::StopListeningToAll()
{
    while (mBroadcasters.GetCount() > 0) {
        CPBroadcaster* first = mBroadcasters.GetObjectAt(1);
        if (first)
            DetachFromBroadcaster(first, this);
        else
            mBroadcasters.RemoveObjectAt(1);
    }
}

bool CPListener::IsListeningTo(const CPBroadcaster* broadcaster) const
{
    return broadcaster && mBroadcasters.FindObject(broadcaster);
}

void CPListener::DropBroadcaster(CPBroadcaster* broadcaster)
{
    mBroadcasters.RemoveObject(broadcaster);
}
