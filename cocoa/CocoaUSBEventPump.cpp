#include "cocoa/CocoaUSBEventPump.h"

#include "cocoa/CocoaGuard.h"
#include "core/CPUSBManager.h"

CocoaUSBEventPump::CocoaUSBEventPump(CPUSBManager& manager, QObject* parent) : QObject(parent), mManager(manager)
{
    mTimer.setInterval(kInterval);
    connect(&mTimer, &QTimer::timeout, this, [this] { pump(); });
    mTimer.start();
}

void CocoaUSBEventPump::pump()
{
    CocoaGuard("CocoaUSBEventPump", [this] { mManager.ProcessEvents(); });
}
