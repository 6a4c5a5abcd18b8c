#include "core/CPUSBManager.h"

#include <algorithm>

#include "core/CPLibUSBBackend.h"

CPUSBBackend::~CPUSBBackend() = default;

CPUSBManager::CPUSBManager(std::unique_ptr<CPUSBBackend> backend)
    : mBackend(backend ? std::move(backend) : std::make_unique<CPLibUSBBackend>())
{
}

CPUSBManager::~CPUSBManager()
{
    for (UInt32 watch : mWatches)
        mBackend->Unwatch(watch);
    for (auto& record : mRecords) {
        if (record->attached)
            record->attached->Detach();
        mBackend->ReleaseDevice(record->device);
    }
    mRecords.clear();
}

UInt32 CPUSBManager::WatchDevice(UInt16 vendorID, UInt16 productID)
{
    const UInt32 watch = mBackend->Watch(vendorID, productID);
    if (watch == 0)
        return 0;
    mWatches.push_back(watch);
    DevicesAdded(mBackend->PresentDevices(vendorID, productID));
    return watch;
}

void CPUSBManager::DevicesAdded(const std::vector<CPUSBDeviceInfo>& devices)
{
    for (const CPUSBDeviceInfo& info : devices) {
        // A device two watches match, or seen both present and arriving, counts once.
        if (info.ref == 0 || FindRecord(info.ref))
            continue;
        auto record = std::make_unique<CPUSBDeviceRecord>();
        record->manager = this;
        record->name = info.name;
        record->device = info.ref;
        record->vendorID = info.vendorID;
        record->productID = info.productID;
        record->locationID = info.locationID;
        CPUSBDeviceRecord* added = record.get();
        mRecords.push_back(std::move(record));
        NotifyListeners(kCPUSBMessage, kCPUSBDeviceAdded, added);
    }
}

void CPUSBManager::DeviceInterest(CPUSBDeviceRecord* record, UInt32 messageType, void*)
{
    if (messageType != kCPUSBServiceTerminated || !record)
        return;
    auto it = std::find_if(mRecords.begin(), mRecords.end(), [&](const auto& r) { return r.get() == record; });
    if (it == mRecords.end())
        return;
    if (record->attached)
        record->attached->Disconnected();
    NotifyListeners(kCPUSBMessage, kCPUSBDeviceRemoved, record);
    // A listener may have deleted the device object meanwhile (it detached then).
    if (record->attached)
        record->attached->Detach();
    const CPUSBDeviceRef device = record->device;
    it = std::find_if(mRecords.begin(), mRecords.end(), [&](const auto& r) { return r.get() == record; });
    mRecords.erase(it);
    mBackend->ReleaseDevice(device);
}

void CPUSBManager::ProcessEvents()
{
    if (mProcessing)
        return;
    mProcessing = true;
    try {
        for (const CPUSBEvent& event : mBackend->TakeEvents()) {
            if (event.kind == CPUSBEvent::Arrived)
                DevicesAdded({event.device});
            else if (CPUSBDeviceRecord* record = FindRecord(event.device.ref))
                DeviceInterest(record, kCPUSBServiceTerminated, nullptr);
        }
    } catch (...) {
        mProcessing = false;
        throw;
    }
    mProcessing = false;
}

std::vector<CPUSBDeviceRecord*> CPUSBManager::GetRecords() const
{
    std::vector<CPUSBDeviceRecord*> records;
    for (const auto& record : mRecords)
        records.push_back(record.get());
    return records;
}

CPUSBDeviceRecord* CPUSBManager::FindRecord(CPUSBDeviceRef device) const
{
    for (const auto& record : mRecords)
        if (record->device == device)
            return record.get();
    return nullptr;
}

// ---------------------------------------------------------------------------------------

CPUSBDevice::CPUSBDevice(void* owner, CPUSBDeviceRecord* record) : mOwner(owner), mRecord(record)
{
    if (mRecord)
        mRecord->attached = this;
}

CPUSBDevice::~CPUSBDevice()
{
    if (!mRecord)
        return;
    Close();
    if (mRecord->attached == this)
        mRecord->attached = nullptr;
    mRecord = nullptr;
}

CPUSBBackend* CPUSBDevice::Backend() const
{
    return mRecord && mRecord->manager ? &mRecord->manager->GetBackend() : nullptr;
}

bool CPUSBDevice::Open()
{
    if (mOpen)
        return true;
    CPUSBBackend* backend = Backend();
    mOpen = backend && backend->OpenDevice(mRecord->device);
    return mOpen;
}

void CPUSBDevice::Close()
{
    while (!mInterfaces.empty())
        CloseInterface(mInterfaces.back().get());
    if (mOpen)
        if (CPUSBBackend* backend = Backend())
            backend->CloseDevice(mRecord->device);
    mOpen = false;
}

void CPUSBDevice::ListInterfaces(std::vector<CPUSBInterfaceInfo>& interfaces)
{
    CPUSBBackend* backend = Backend();
    if (!backend)
        return;
    for (CPUSBInterfaceInfo& info : backend->Interfaces(mRecord->device)) {
        if (info.pipes.size() > kCPUSBMaxPipes)
            info.pipes.resize(kCPUSBMaxPipes);
        interfaces.push_back(std::move(info));
    }
}

bool CPUSBDevice::OpenInterface(UInt32 n, CPUSBInterface*& interface)
{
    interface = nullptr;
    CPUSBBackend* backend = Backend();
    if (!mOpen || !backend)
        return false;
    std::vector<CPUSBInterfaceInfo> interfaces;
    ListInterfaces(interfaces);
    if (n >= interfaces.size() || n > 255)
        return false;
    for (const auto& open : mInterfaces)
        if (open->number == n) {
            interface = open.get();
            return true;
        }
    if (!backend->ClaimInterface(mRecord->device, UInt8(n)))
        return false;
    auto opened = std::make_unique<CPUSBInterface>();
    opened->number = UInt8(n);
    opened->info = std::move(interfaces[n]);
    interface = opened.get();
    mInterfaces.push_back(std::move(opened));
    return true;
}

void CPUSBDevice::CloseInterface(CPUSBInterface* interface)
{
    auto it = std::find_if(mInterfaces.begin(), mInterfaces.end(), [&](const auto& i) { return i.get() == interface; });
    if (it == mInterfaces.end())
        return;
    if (CPUSBBackend* backend = Backend())
        backend->ReleaseInterface(mRecord->device, (*it)->number);
    mInterfaces.erase(it);
}

bool CPUSBDevice::Owns(const CPUSBInterface* interface) const
{
    return std::any_of(mInterfaces.begin(), mInterfaces.end(), [&](const auto& i) { return i.get() == interface; });
}

bool CPUSBDevice::ReadPipe(CPUSBInterface* interface, UInt8 pipe, void* buffer, UInt32& count)
{
    const UInt32 wanted = count;
    count = 0;
    CPUSBBackend* backend = Backend();
    if (!backend || !mOpen || !Owns(interface) || pipe == 0 || pipe > interface->info.pipes.size() || !buffer)
        return false;
    const CPUSBPipeInfo& info = interface->info.pipes[pipe - 1];
    if (info.direction != kCPUSBIn || wanted == 0)
        return false;
    const SInt32 read = backend->ReadPipe(mRecord->device, info, buffer, wanted);
    if (read <= 0)
        return false;
    count = std::min(UInt32(read), wanted);
    return true;
}

bool CPUSBDevice::ReadPipeToHandle(CPUSBInterface* interface, UInt8 pipe, Handle handle)
{
    if (!handle)
        return false;
    char buffer[kCPUSBHandleReadSize];
    UInt32 count = sizeof buffer;
    if (!ReadPipe(interface, pipe, buffer, count))
        return false;
    return PtrAndHand(buffer, handle, count) == noErr;
}

void CPUSBDevice::Detach()
{
    Close();
    if (mRecord && mRecord->attached == this)
        mRecord->attached = nullptr;
    mRecord = nullptr;
}
