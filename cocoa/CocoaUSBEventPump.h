// CocoaUSBEventPump: runs a USB manager's deliveries on the Qt main loop. Whoever makes
// a CPUSBManager in the application makes one of these beside it; every 100 ms (the
// framework's idle interval) the manager delivers what its back end queued, so the
// 'USB ' broadcasts and the records' changes always happen on the main thread.
#pragma once

#include <QObject>
#include <QTimer>

class CPUSBManager;

class CocoaUSBEventPump : public QObject {
public:
    static constexpr int kInterval = 100;   // milliseconds

    // The manager must outlive the pump.
    explicit CocoaUSBEventPump(CPUSBManager& manager, QObject* parent = nullptr);
    // One delivery now (the timer's work).
    void pump();

private:
    CPUSBManager& mManager;
    QTimer mTimer;
};
