// The USB device layer: a manager that announces the arrival and removal of the USB
// devices of given vendor and product ids ('USB ' 1 and 2, the device record as the
// argument), and a device object that opens such a device and reads from its pipes.
//
// The manager works through a replaceable back end (CPUSBBackend): libusb by default
// (core/CPLibUSBBackend.h), a scripted one in tests. The back end only queues what it
// sees; nothing reaches the framework until ProcessEvents, which the main loop calls
// (cocoa/CocoaUSBEventPump.h runs it on the Qt loop), so every announcement and every
// record change happens on the main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CPBroadcaster.h"
#include "core/CPMemory.h"

// The message of the manager: code 1 a device arrived, 2 it left; the argument is the
// device's CPUSBDeviceRecord.
constexpr OSType kCPUSBMessage = 'USB ';
constexpr SInt32 kCPUSBDeviceAdded = 1;
constexpr SInt32 kCPUSBDeviceRemoved = 2;
// The interest message of a device that went away.
constexpr UInt32 kCPUSBServiceTerminated = 0xE0000010;

// Pipe directions and transfer types, as the USB descriptors number them.
constexpr UInt8 kCPUSBOut = 0;
constexpr UInt8 kCPUSBIn = 1;
constexpr UInt8 kCPUSBControl = 0;
constexpr UInt8 kCPUSBIsochronous = 1;
constexpr UInt8 kCPUSBBulk = 2;
constexpr UInt8 kCPUSBInterrupt = 3;

// Pipes listed per interface, and bytes ReadPipeToHandle reads at most.
constexpr size_t kCPUSBMaxPipes = 10;
constexpr UInt32 kCPUSBHandleReadSize = 1024;

// The back end's name for one attached device; never 0.
using CPUSBDeviceRef = UInt64;

struct CPUSBDeviceInfo {
    CPUSBDeviceRef ref = 0;
    std::string name;          // the product's name (ASCII), else "USB vvvv:pppp"
    UInt16 vendorID = 0;
    UInt16 productID = 0;
    UInt32 locationID = 0;     // bus << 24, then one hex digit per port of the path
};

struct CPUSBPipeInfo {
    UInt8 direction = kCPUSBOut;
    UInt8 number = 0;          // endpoint number (0 to 15)
    UInt8 transferType = kCPUSBControl;
    UInt16 maxPacketSize = 0;
    UInt8 interval = 0;
};

struct CPUSBInterfaceInfo {
    UInt8 interfaceClass = 0;
    UInt8 interfaceSubClass = 0;
    std::vector<CPUSBPipeInfo> pipes;   // at most kCPUSBMaxPipes; pipe p is pipes[p - 1]
};

struct CPUSBEvent {
    enum Kind { Arrived, Left };
    Kind kind = Arrived;
    CPUSBDeviceInfo device;    // Left: only ref is required
};

// What the manager and the devices need of the platform. Every call is made on the
// main thread.
class CPUSBBackend {
public:
    virtual ~CPUSBBackend();

    // Starts watching for devices of the ids: their arrivals and departures are queued
    // for TakeEvents. A watch id (never 0), or 0 when watching is not possible.
    virtual UInt32 Watch(UInt16 vendorID, UInt16 productID) = 0;
    virtual void Unwatch(UInt32 watch) = 0;
    // The devices of the ids attached now.
    virtual std::vector<CPUSBDeviceInfo> PresentDevices(UInt16 vendorID, UInt16 productID) = 0;
    // What happened since the last call, without waiting.
    virtual std::vector<CPUSBEvent> TakeEvents() = 0;
    // The manager no longer names the device (it left, or the manager goes).
    virtual void ReleaseDevice(CPUSBDeviceRef device) = 0;

    virtual bool OpenDevice(CPUSBDeviceRef device) = 0;
    virtual void CloseDevice(CPUSBDeviceRef device) = 0;
    // The interfaces of the device's active configuration, in order.
    virtual std::vector<CPUSBInterfaceInfo> Interfaces(CPUSBDeviceRef device) = 0;
    // Claims interface n (0 the first) of an open device.
    virtual bool ClaimInterface(CPUSBDeviceRef device, UInt8 n) = 0;
    virtual void ReleaseInterface(CPUSBDeviceRef device, UInt8 n) = 0;
    // Reads at most count bytes from an IN pipe; the number read, -1 on failure.
    virtual SInt32 ReadPipe(CPUSBDeviceRef device, const CPUSBPipeInfo& pipe, void* buffer, UInt32 count) = 0;
};

class CPUSBDevice;
class CPUSBManager;

// One attached device, owned by its manager from its arrival to its departure.
struct CPUSBDeviceRecord {
    CPUSBManager* manager = nullptr;
    std::string name;
    CPUSBDeviceRef device = 0;
    UInt16 vendorID = 0;
    UInt16 productID = 0;
    UInt32 locationID = 0;
    CPUSBDevice* attached = nullptr;   // the device object working on it, if any
};

class CPUSBManager : public CPBroadcaster {
public:
    // Without a back end, the libusb one.
    explicit CPUSBManager(std::unique_ptr<CPUSBBackend> backend = nullptr);
    ~CPUSBManager() override;
    CPUSBManager(const CPUSBManager&) = delete;
    CPUSBManager& operator=(const CPUSBManager&) = delete;

    // Watches for devices of the ids and takes those already attached at once
    // (DevicesAdded). A watch id, or 0 when the platform cannot watch.
    UInt32 WatchDevice(UInt16 vendorID, UInt16 productID);
    // A record for each device not yet known, then 'USB ' 1 with it.
    virtual void DevicesAdded(const std::vector<CPUSBDeviceInfo>& devices);
    // kCPUSBServiceTerminated: the attached device's Disconnected, 'USB ' 2 with the
    // record, then the record goes. Any other message is ignored.
    virtual void DeviceInterest(CPUSBDeviceRecord* record, UInt32 messageType, void* argument);

    // Delivers what the back end saw since the last call. The main loop calls it; a
    // call from inside a delivery does nothing.
    void ProcessEvents();

    // The records of the devices attached now, in arrival order.
    std::vector<CPUSBDeviceRecord*> GetRecords() const;
    CPUSBBackend& GetBackend() { return *mBackend; }

private:
    CPUSBDeviceRecord* FindRecord(CPUSBDeviceRef device) const;

    std::unique_ptr<CPUSBBackend> mBackend;
    std::vector<std::unique_ptr<CPUSBDeviceRecord>> mRecords;
    std::vector<UInt32> mWatches;
    bool mProcessing = false;
};

// An open interface of a device; owned by the device until CloseInterface.
struct CPUSBInterface {
    UInt8 number = 0;
    CPUSBInterfaceInfo info;
};

class CPUSBDevice {
public:
    // Attaches itself to the record (which may be null: a device that is gone).
    CPUSBDevice(void* owner, CPUSBDeviceRecord* record);
    // Closes its interfaces and the device, and detaches from the record.
    virtual ~CPUSBDevice();
    CPUSBDevice(const CPUSBDevice&) = delete;
    CPUSBDevice& operator=(const CPUSBDevice&) = delete;

    virtual bool Open();
    virtual void Close();
    // Appends the interfaces of the device (nothing when it is gone).
    virtual void ListInterfaces(std::vector<CPUSBInterfaceInfo>& interfaces);
    // Opens interface n (0 the first) of the open device.
    virtual bool OpenInterface(UInt32 n, CPUSBInterface*& interface);
    virtual void CloseInterface(CPUSBInterface* interface);
    // Reads from pipe (1 the first of the interface) up to count bytes; count becomes
    // the number read. True when something was read.
    virtual bool ReadPipe(CPUSBInterface* interface, UInt8 pipe, void* buffer, UInt32& count);
    // Reads up to 1024 bytes and appends them to the handle.
    virtual bool ReadPipeToHandle(CPUSBInterface* interface, UInt8 pipe, Handle handle);
    // The device left; the record is still valid during the call.
    virtual void Disconnected() {}

    void* GetOwner() const { return mOwner; }
    CPUSBDeviceRecord* GetRecord() const { return mRecord; }
    bool IsOpen() const { return mOpen; }

private:
    friend class CPUSBManager;
    // The record goes: interfaces and device closed, the record forgotten.
    void Detach();
    CPUSBBackend* Backend() const;
    bool Owns(const CPUSBInterface* interface) const;

    void* mOwner;
    CPUSBDeviceRecord* mRecord;
    bool mOpen = false;
    std::vector<std::unique_ptr<CPUSBInterface>> mInterfaces;
};
