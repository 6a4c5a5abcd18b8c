// The USB back end over libusb-1.0. Arrivals and departures come from libusb's hot-plug
// callbacks where the platform has them, else from comparing the device list at each
// TakeEvents; either way the callbacks only queue, and they run inside TakeEvents (libusb
// calls them from its event handling, which only TakeEvents runs, without waiting).
// Without USB access (no libusb context) nothing can be watched and no device is present.
#pragma once

#include <map>
#include <set>

#include "core/CPUSBManager.h"

struct libusb_context;
struct libusb_device;
struct libusb_device_handle;

// How long one pipe read may wait, in milliseconds.
constexpr unsigned kCPUSBReadTimeout = 2000;

class CPLibUSBBackend : public CPUSBBackend {
public:
    CPLibUSBBackend();
    ~CPLibUSBBackend() override;

    UInt32 Watch(UInt16 vendorID, UInt16 productID) override;
    void Unwatch(UInt32 watch) override;
    std::vector<CPUSBDeviceInfo> PresentDevices(UInt16 vendorID, UInt16 productID) override;
    std::vector<CPUSBEvent> TakeEvents() override;
    void ReleaseDevice(CPUSBDeviceRef device) override;

    bool OpenDevice(CPUSBDeviceRef device) override;
    void CloseDevice(CPUSBDeviceRef device) override;
    std::vector<CPUSBInterfaceInfo> Interfaces(CPUSBDeviceRef device) override;
    bool ClaimInterface(CPUSBDeviceRef device, UInt8 n) override;
    void ReleaseInterface(CPUSBDeviceRef device, UInt8 n) override;
    SInt32 ReadPipe(CPUSBDeviceRef device, const CPUSBPipeInfo& pipe, void* buffer, UInt32 count) override;

    // Called by libusb inside TakeEvents.
    void HotPlugged(libusb_device* device, bool arrived);

private:
    struct Entry {
        CPUSBDeviceRef ref = 0;
        libusb_device* device = nullptr;          // referenced while the entry lives
        libusb_device_handle* handle = nullptr;   // open
        std::string name;                          // read once
    };
    struct WatchEntry {
        UInt16 vendorID = 0, productID = 0;
        int callback = 0;                          // the hot-plug handle, when hot-plugged
        bool hotplug = false;
        std::set<libusb_device*> seen;             // polled watches: the devices last seen
    };

    bool Context();
    Entry* Find(CPUSBDeviceRef ref);
    // The entry of a device, made (and the device referenced) on first sight.
    Entry& EntryFor(libusb_device* device);
    CPUSBDeviceInfo Describe(libusb_device* device);
    std::vector<libusb_device*> Matching(UInt16 vendorID, UInt16 productID);
    void PollWatch(WatchEntry& watch);

    libusb_context* mContext = nullptr;
    bool mContextFailed = false;
    std::map<libusb_device*, Entry> mEntries;
    std::map<UInt32, WatchEntry> mWatches;
    std::vector<std::pair<libusb_device*, bool>> mPending;   // hot-plug: device (referenced), arrived
    UInt32 mNextWatch = 1;
    CPUSBDeviceRef mNextRef = 1;
};
