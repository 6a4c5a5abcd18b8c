#include "core/CPLibUSBBackend.h"

#include <libusb.h>

#include <cstdio>

namespace {

int LIBUSB_CALL HotPlugCallback(libusb_context*, libusb_device* device, libusb_hotplug_event event, void* self)
{
    static_cast<CPLibUSBBackend*>(self)->HotPlugged(device, event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED);
    return 0;   // stay registered
}

bool DeviceMatches(libusb_device* device, UInt16 vendorID, UInt16 productID)
{
    libusb_device_descriptor descriptor{};
    return libusb_get_device_descriptor(device, &descriptor) == 0 && descriptor.idVendor == vendorID &&
           descriptor.idProduct == productID;
}

} // namespace

CPLibUSBBackend::CPLibUSBBackend() = default;

CPLibUSBBackend::~CPLibUSBBackend()
{
    if (!mContext)
        return;
    for (auto& [id, watch] : mWatches)
        if (watch.hotplug)
            libusb_hotplug_deregister_callback(mContext, watch.callback);
    for (auto& [device, hot] : mPending)
        libusb_unref_device(device);
    for (auto& [device, entry] : mEntries) {
        if (entry.handle)
            libusb_close(entry.handle);
        libusb_unref_device(device);
    }
    libusb_exit(mContext);
}

bool CPLibUSBBackend::Context()
{
    if (!mContext && !mContextFailed && libusb_init(&mContext) != 0) {
        mContext = nullptr;
        mContextFailed = true;
    }
    return mContext != nullptr;
}

UInt32 CPLibUSBBackend::Watch(UInt16 vendorID, UInt16 productID)
{
    if (!Context())
        return 0;
    WatchEntry watch;
    watch.vendorID = vendorID;
    watch.productID = productID;
    if (libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)) {
        libusb_hotplug_callback_handle handle = 0;
        const int events = LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT;
        if (libusb_hotplug_register_callback(mContext, events, 0, vendorID, productID, LIBUSB_HOTPLUG_MATCH_ANY,
                                             HotPlugCallback, this, &handle) != LIBUSB_SUCCESS)
            return 0;
        watch.callback = handle;
        watch.hotplug = true;
    } else {
        for (libusb_device* device : Matching(vendorID, productID))
            watch.seen.insert(device);
    }
    const UInt32 id = mNextWatch++;
    mWatches[id] = std::move(watch);
    return id;
}

void CPLibUSBBackend::Unwatch(UInt32 id)
{
    auto it = mWatches.find(id);
    if (it == mWatches.end())
        return;
    if (it->second.hotplug)
        libusb_hotplug_deregister_callback(mContext, it->second.callback);
    mWatches.erase(it);
}

std::vector<libusb_device*> CPLibUSBBackend::Matching(UInt16 vendorID, UInt16 productID)
{
    std::vector<libusb_device*> found;
    if (!Context())
        return found;
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(mContext, &list);
    for (ssize_t i = 0; i < count; ++i)
        if (DeviceMatches(list[i], vendorID, productID)) {
            // Kept alive by its entry, so the pointer stays its name.
            EntryFor(list[i]);
            found.push_back(list[i]);
        }
    if (list)
        libusb_free_device_list(list, 1);
    return found;
}

std::vector<CPUSBDeviceInfo> CPLibUSBBackend::PresentDevices(UInt16 vendorID, UInt16 productID)
{
    std::vector<CPUSBDeviceInfo> present;
    for (libusb_device* device : Matching(vendorID, productID))
        present.push_back(Describe(device));
    return present;
}

void CPLibUSBBackend::HotPlugged(libusb_device* device, bool arrived)
{
    mPending.emplace_back(libusb_ref_device(device), arrived);
}

void CPLibUSBBackend::PollWatch(WatchEntry& watch)
{
    const std::vector<libusb_device*> now = Matching(watch.vendorID, watch.productID);
    const std::set<libusb_device*> current(now.begin(), now.end());
    for (libusb_device* device : watch.seen)
        if (!current.count(device))
            mPending.emplace_back(libusb_ref_device(device), false);
    for (libusb_device* device : now)
        if (!watch.seen.count(device))
            mPending.emplace_back(libusb_ref_device(device), true);
    watch.seen = current;
}

std::vector<CPUSBEvent> CPLibUSBBackend::TakeEvents()
{
    std::vector<CPUSBEvent> events;
    if (!mContext || mWatches.empty())
        return events;
    timeval zero{0, 0};
    libusb_handle_events_timeout_completed(mContext, &zero, nullptr);
    for (auto& [id, watch] : mWatches)
        if (!watch.hotplug)
            PollWatch(watch);
    std::vector<std::pair<libusb_device*, bool>> pending;
    pending.swap(mPending);
    for (auto& [device, arrived] : pending) {
        CPUSBEvent event;
        if (arrived) {
            event.kind = CPUSBEvent::Arrived;
            event.device = Describe(device);
            events.push_back(event);
        } else if (auto it = mEntries.find(device); it != mEntries.end()) {
            event.kind = CPUSBEvent::Left;
            event.device.ref = it->second.ref;
            events.push_back(event);
        }
        libusb_unref_device(device);
    }
    return events;
}

CPLibUSBBackend::Entry& CPLibUSBBackend::EntryFor(libusb_device* device)
{
    Entry& entry = mEntries[device];
    if (!entry.device) {
        entry.device = libusb_ref_device(device);
        entry.ref = mNextRef++;
    }
    return entry;
}

CPUSBDeviceInfo CPLibUSBBackend::Describe(libusb_device* device)
{
    Entry& entry = EntryFor(device);
    CPUSBDeviceInfo info;
    info.ref = entry.ref;
    info.name = entry.name;
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(device, &descriptor) == 0) {
        info.vendorID = descriptor.idVendor;
        info.productID = descriptor.idProduct;
    }
    // The location as a path: the bus in the top byte, then one hex digit per port.
    info.locationID = UInt32(libusb_get_bus_number(device)) << 24;
    uint8_t ports[8];
    const int depth = libusb_get_port_numbers(device, ports, sizeof ports);
    for (int i = 0; i < depth && i < 6; ++i)
        info.locationID |= UInt32(ports[i] & 0x0F) << (20 - 4 * i);
    // The product's own name when the device lets itself be asked.
    libusb_device_handle* handle = entry.handle;
    if (info.name.empty() && descriptor.iProduct != 0 && (handle || libusb_open(device, &handle) == 0)) {
        unsigned char name[256] = {};
        const int length = libusb_get_string_descriptor_ascii(handle, descriptor.iProduct, name, sizeof name - 1);
        if (length > 0)
            info.name.assign(reinterpret_cast<const char*>(name), size_t(length));
        if (handle != entry.handle)
            libusb_close(handle);
    }
    if (info.name.empty()) {
        char text[32];
        std::snprintf(text, sizeof text, "USB %04x:%04x", info.vendorID, info.productID);
        info.name = text;
    }
    entry.name = info.name;
    return info;
}

CPLibUSBBackend::Entry* CPLibUSBBackend::Find(CPUSBDeviceRef ref)
{
    for (auto& [device, entry] : mEntries)
        if (entry.ref == ref)
            return &entry;
    return nullptr;
}

void CPLibUSBBackend::ReleaseDevice(CPUSBDeviceRef ref)
{
    Entry* entry = Find(ref);
    if (!entry)
        return;
    libusb_device* device = entry->device;
    if (entry->handle)
        libusb_close(entry->handle);
    for (auto& [id, watch] : mWatches)
        watch.seen.erase(device);
    mEntries.erase(device);
    libusb_unref_device(device);
}

bool CPLibUSBBackend::OpenDevice(CPUSBDeviceRef ref)
{
    Entry* entry = Find(ref);
    if (!entry)
        return false;
    if (!entry->handle && libusb_open(entry->device, &entry->handle) != 0)
        entry->handle = nullptr;
    if (entry->handle)
        libusb_set_auto_detach_kernel_driver(entry->handle, 1);
    return entry->handle != nullptr;
}

void CPLibUSBBackend::CloseDevice(CPUSBDeviceRef ref)
{
    Entry* entry = Find(ref);
    if (entry && entry->handle) {
        libusb_close(entry->handle);
        entry->handle = nullptr;
    }
}

std::vector<CPUSBInterfaceInfo> CPLibUSBBackend::Interfaces(CPUSBDeviceRef ref)
{
    std::vector<CPUSBInterfaceInfo> interfaces;
    Entry* entry = Find(ref);
    libusb_config_descriptor* config = nullptr;
    if (!entry || libusb_get_active_config_descriptor(entry->device, &config) != 0 || !config)
        return interfaces;
    for (int i = 0; i < config->bNumInterfaces; ++i) {
        const libusb_interface& interface = config->interface[i];
        if (interface.num_altsetting < 1)
            continue;
        const libusb_interface_descriptor& setting = interface.altsetting[0];
        CPUSBInterfaceInfo info;
        info.interfaceClass = setting.bInterfaceClass;
        info.interfaceSubClass = setting.bInterfaceSubClass;
        for (int e = 0; e < setting.bNumEndpoints && size_t(e) < kCPUSBMaxPipes; ++e) {
            const libusb_endpoint_descriptor& endpoint = setting.endpoint[e];
            CPUSBPipeInfo pipe;
            pipe.direction = (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN) ? kCPUSBIn : kCPUSBOut;
            pipe.number = endpoint.bEndpointAddress & 0x0F;
            pipe.transferType = endpoint.bmAttributes & 0x03;
            pipe.maxPacketSize = endpoint.wMaxPacketSize;
            pipe.interval = endpoint.bInterval;
            info.pipes.push_back(pipe);
        }
        interfaces.push_back(std::move(info));
    }
    libusb_free_config_descriptor(config);
    return interfaces;
}

bool CPLibUSBBackend::ClaimInterface(CPUSBDeviceRef ref, UInt8 n)
{
    Entry* entry = Find(ref);
    return entry && entry->handle && libusb_claim_interface(entry->handle, n) == 0;
}

void CPLibUSBBackend::ReleaseInterface(CPUSBDeviceRef ref, UInt8 n)
{
    Entry* entry = Find(ref);
    if (entry && entry->handle)
        libusb_release_interface(entry->handle, n);
}

SInt32 CPLibUSBBackend::ReadPipe(CPUSBDeviceRef ref, const CPUSBPipeInfo& pipe, void* buffer, UInt32 count)
{
    Entry* entry = Find(ref);
    if (!entry || !entry->handle || count > 0x7FFFFFFF)
        return -1;
    const unsigned char endpoint = LIBUSB_ENDPOINT_IN | (pipe.number & 0x0F);
    int transferred = 0;
    int status = LIBUSB_ERROR_NOT_SUPPORTED;
    if (pipe.transferType == kCPUSBBulk)
        status = libusb_bulk_transfer(entry->handle, endpoint, static_cast<unsigned char*>(buffer), int(count),
                                      &transferred, kCPUSBReadTimeout);
    else if (pipe.transferType == kCPUSBInterrupt)
        status = libusb_interrupt_transfer(entry->handle, endpoint, static_cast<unsigned char*>(buffer), int(count),
                                           &transferred, kCPUSBReadTimeout);
    // A timeout may still have brought part of the data.
    if (status != 0 && !(status == LIBUSB_ERROR_TIMEOUT && transferred > 0))
        return -1;
    return transferred;
}
