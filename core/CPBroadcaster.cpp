#include "core/CPBroadcaster.h"

#include <algorithm>

#include "core/CPListener.h"

CPBroadcaster::CPBroadcaster() = default;

CPBroadcaster::CPBroadcaster(const CPBroadcaster&) {}

CPBroadcaster& CPBroadcaster::operator=(const CPBroadcaster&) { return *this; }

CPBroadcaster::~CPBroadcaster()
{
    // Walk by index: nothing here calls out, but keep the same discipline as delivery.
    for (size_t i = 0; i < mListeners.size(); ++i) {
        if (CPListener* listener = mListeners[i])
            listener->DropBroadcaster(this);
    }
    mListeners.clear();
}

void CPBroadcaster::AttachListener(CPListener* listener, bool onlyIfAbsent)
{
    if (!listener || (onlyIfAbsent && IsListenerAttached(listener)))
        return;
    mListeners.push_back(listener);
    try {
        listener->mBroadcasters.push_back(this);
    } catch (...) {
        mListeners.pop_back();
        throw;
    }
}

bool CPBroadcaster::IsListenerAttached(const CPListener* listener) const
{
    return listener && std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end();
}

UInt32 CPBroadcaster::CountListeners() const
{
    return UInt32(std::count_if(mListeners.begin(), mListeners.end(), [](CPListener* l) { return l != nullptr; }));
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
    for (size_t i = 0; i < mListeners.size(); ++i) {
        CPListener* listener = mListeners[i];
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
    auto it = std::find(mListeners.begin(), mListeners.end(), listener);
    if (it == mListeners.end())
        return;
    if (mInBroadcast) {
        *it = nullptr;
        mNeedsCleanup = true;
    } else {
        mListeners.erase(it);
    }
}

void CPBroadcaster::RemoveEmptyPlaces()
{
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), nullptr), mListeners.end());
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
    if (!mWasBroadcasting && mBroadcaster->mNeedsCleanup)
        mBroadcaster->RemoveEmptyPlaces();
}
