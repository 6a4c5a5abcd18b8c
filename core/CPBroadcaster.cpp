#include "core/CPBroadcaster.h"

#include "core/CPListener.h"

CPBroadcaster::CPBroadcaster() = default;

CPBroadcaster::CPBroadcaster(const CPBroadcaster&) {}

CPBroadcaster& CPBroadcaster::operator=(const CPBroadcaster&) { return *this; }

CPBroadcaster::~CPBroadcaster()
{
    for (UInt32 i = 1; i <= mListeners.GetCount(); ++i) {
        try {
            if (CPListener* listener = mListeners.GetObjectAt(i))
                listener->DropBroadcaster(this);
        } catch (...) {
            // Go on with the others.
        }
    }
}

void CPBroadcaster::AttachListener(CPListener* listener, bool onlyIfAbsent)
{
    if (!listener || (onlyIfAbsent && IsListenerAttached(listener)))
        return;
    mListeners.AddObject(listener);
    try {
        listener->mBroadcasters.AddObject(this);
    } catch (...) {
        mListeners.RemoveObjectAt(mListeners.GetCount());
        throw;
    }
}

bool CPBroadcaster::IsListenerAttached(const CPListener* listener) const
{
    return listener && mListeners.FindObject(listener);
}

UInt32 CPBroadcaster::CountListeners() const
{
    UInt32 n = 0;
    for (UInt32 i = 1; i <= mListeners.GetCount(); ++i)
        n += mListeners.GetObjectAt(i) != nullptr;
    return n;
}

bool CPBroadcaster::SetBroadcastEnabled(bool enabled)
{
    bool previous = mEnabled;
    mEnabled = enabled;
    return previous;
}

void CPBroadcaster::NotifyListeners(OSType kind, SInt32 code, void* param)
{
    if (!mEnabled)
        return;
    CPBroadcasterCleaner guard(this);
    // The count and each place are read again at every step: listeners may attach or
    // detach (themselves or others) while the message is delivered.
    for (UInt32 i = 1; i <= mListeners.GetCount(); ++i) {
        CPListener* listener = mListeners.GetObjectAt(i);
        if (!listener)
            continue;
        try {
            listener->ReceiveMessage(this, kind, code, param);
        } catch (...) {
            // A listener's failure is its own: the others are still served.
        }
    }
}

void CPBroadcaster::DropListener(CPListener* listener)
{
    UInt32 index = 0;
    if (!mListeners.FindObject(listener, &index))
        return;
    if (mInBroadcast) {
        mListeners.SetObjectAt(index, nullptr);
        mNeedsCleanup = true;
    } else {
        mListeners.RemoveObjectAt(index);
    }
}

void CPBroadcaster::RemoveEmptyPlaces()
{
    UInt32 index = 0;
    while (mListeners.FindObject(nullptr, &index))
        mListeners.RemoveObjectAt(index);
    mNeedsCleanup = false;
}

CPBroadcasterCleaner::CPBroadcasterCleaner(CPBroadcaster* broadcaster)
    : mBroadcaster(broadcaster), mWasBroadcasting(broadcaster->mInBroadcast)
{
    mBroadcaster->mInBroadcast = true;
}

CPBroadcasterCleaner::~CPBroadcasterCleaner()
{
    mBroadcaster->mInBroadcast = mWasBroadcasting;
    if (!mWasBroadcasting && mBroadcaster->mNeedsCleanup) {
        try {
            mBroadcaster->RemoveEmptyPlaces();
        } catch (...) {
            // Shrinking never fails; the places stay null otherwise, which is harmless.
        }
    }
}
