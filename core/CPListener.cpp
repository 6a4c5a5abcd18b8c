#include "core/CPListener.h"

#include <algorithm>

#include "core/CPBroadcaster.h"

CPListener::CPListener() = default;

CPListener::CPListener(const CPListener&) {}

CPListener& CPListener::operator=(const CPListener&) { return *this; }

CPListener::~CPListener() { StopListeningToAll(); }

void CPListener::DetachFromBroadcaster(CPBroadcaster* broadcaster, CPListener* listener)
{
    if (!broadcaster || !listener)
        return;
    broadcaster->DropListener(listener);
    listener->DropBroadcaster(broadcaster);
}

void CPListener::StopListeningToAll()
{
    while (!mBroadcasters.empty())
        DetachFromBroadcaster(mBroadcasters.front(), this);
}

bool CPListener::IsListeningTo(const CPBroadcaster* broadcaster) const
{
    return broadcaster && std::find(mBroadcasters.begin(), mBroadcasters.end(), broadcaster) != mBroadcasters.end();
}

void CPListener::DropBroadcaster(CPBroadcaster* broadcaster)
{
    auto it = std::find(mBroadcasters.begin(), mBroadcasters.end(), broadcaster);
    if (it != mBroadcasters.end())
        mBroadcasters.erase(it);
}
