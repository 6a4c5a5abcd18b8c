// A scripted USB back end: the test plugs and unplugs devices and gives their pipes data;
// the back end queues the events as libusb's would, and records every call.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/CPUSBManager.h"

class FakeUSBBackend : public CPUSBBackend {
public:
    struct Device {
        CPUSBDeviceInfo info;
        std::vector<CPUSBInterfaceInfo> interfaces;
        std::map<UInt8, std::string> pipeData;   // endpoint number -> bytes still to read
        bool open = false;
        std::vector<UInt8> claimed;
        bool released = false;                   // the manager let it go
    };

    // Set before a watch to make watching fail.
    bool refuseWatch = false;
    std::vector<std::string> calls;
    std::map<CPUSBDeviceRef, Device> devices;    // every device ever plugged

    // A device attached now (queued for watchers of its ids); its ref.
    CPUSBDeviceRef Plug(UInt16 vendorID, UInt16 productID, const std::string& name,
                        std::vector<CPUSBInterfaceInfo> interfaces = {})
    {
        Device device;
        device.info.ref = mNextRef++;
        device.info.name = name;
        device.info.vendorID = vendorID;
        device.info.productID = productID;
        device.info.locationID = 0x14200000 + UInt32(device.info.ref);
        device.interfaces = std::move(interfaces);
        devices[device.info.ref] = device;
        mAttached.push_back(device.info.ref);
        if (Watched(vendorID, productID))
            mQueue.push_back({CPUSBEvent::Arrived, device.info});
        return device.info.ref;
    }
    void Unplug(CPUSBDeviceRef ref)
    {
        mAttached.erase(std::remove(mAttached.begin(), mAttached.end(), ref), mAttached.end());
        const Device& device = devices.at(ref);
        if (Watched(device.info.vendorID, device.info.productID)) {
            CPUSBEvent event;
            event.kind = CPUSBEvent::Left;
            event.device.ref = ref;
            mQueue.push_back(event);
        }
        devices[ref].open = false;
    }
    size_t QueuedEvents() const { return mQueue.size(); }

    UInt32 Watch(UInt16 vendorID, UInt16 productID) override
    {
        calls.push_back("Watch");
        if (refuseWatch)
            return 0;
        mWatches.push_back({vendorID, productID});
        return UInt32(mWatches.size());
    }
    void Unwatch(UInt32) override { calls.push_back("Unwatch"); }
    std::vector<CPUSBDeviceInfo> PresentDevices(UInt16 vendorID, UInt16 productID) override
    {
        std::vector<CPUSBDeviceInfo> present;
        for (CPUSBDeviceRef ref : mAttached)
            if (devices[ref].info.vendorID == vendorID && devices[ref].info.productID == productID)
                present.push_back(devices[ref].info);
        return present;
    }
    std::vector<CPUSBEvent> TakeEvents() override
    {
        std::vector<CPUSBEvent> events;
        events.swap(mQueue);
        return events;
    }
    void ReleaseDevice(CPUSBDeviceRef ref) override
    {
        calls.push_back("ReleaseDevice");
        devices[ref].released = true;
    }
    bool OpenDevice(CPUSBDeviceRef ref) override
    {
        if (!Attached(ref))
            return false;
        devices[ref].open = true;
        return true;
    }
    void CloseDevice(CPUSBDeviceRef ref) override
    {
        calls.push_back("CloseDevice");
        devices[ref].open = false;
    }
    std::vector<CPUSBInterfaceInfo> Interfaces(CPUSBDeviceRef ref) override
    {
        return Attached(ref) ? devices[ref].interfaces : std::vector<CPUSBInterfaceInfo>{};
    }
    bool ClaimInterface(CPUSBDeviceRef ref, UInt8 n) override
    {
        if (!Attached(ref) || !devices[ref].open)
            return false;
        devices[ref].claimed.push_back(n);
        return true;
    }
    void ReleaseInterface(CPUSBDeviceRef ref, UInt8 n) override
    {
        auto& claimed = devices[ref].claimed;
        claimed.erase(std::remove(claimed.begin(), claimed.end(), n), claimed.end());
    }
    SInt32 ReadPipe(CPUSBDeviceRef ref, const CPUSBPipeInfo& pipe, void* buffer, UInt32 count) override
    {
        if (!Attached(ref) || !devices[ref].open)
            return -1;
        std::string& data = devices[ref].pipeData[pipe.number];
        const size_t n = std::min<size_t>(count, data.size());
        std::memcpy(buffer, data.data(), n);
        data.erase(0, n);
        return SInt32(n);
    }

private:
    bool Attached(CPUSBDeviceRef ref) const
    {
        return std::find(mAttached.begin(), mAttached.end(), ref) != mAttached.end();
    }
    bool Watched(UInt16 vendorID, UInt16 productID) const
    {
        return std::any_of(mWatches.begin(), mWatches.end(),
                           [&](const auto& w) { return w.first == vendorID && w.second == productID; });
    }

    CPUSBDeviceRef mNextRef = 1;
    std::vector<CPUSBDeviceRef> mAttached;
    std::vector<std::pair<UInt16, UInt16>> mWatches;
    std::vector<CPUSBEvent> mQueue;
};

// An interface with one bulk IN pipe (endpoint 1) and one interrupt OUT pipe (2).
inline CPUSBInterfaceInfo FakeUSBInterface(UInt8 interfaceClass = 0xFF)
{
    CPUSBInterfaceInfo info;
    info.interfaceClass = interfaceClass;
    info.interfaceSubClass = 1;
    info.pipes.push_back({kCPUSBIn, 1, kCPUSBBulk, 64, 0});
    info.pipes.push_back({kCPUSBOut, 2, kCPUSBInterrupt, 8, 10});
    return info;
}
