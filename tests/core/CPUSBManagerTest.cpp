#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CPListener.h"
#include "core/CPUSBManager.h"
#include "tests/support/FakeUSBBackend.h"

namespace {

// What a listener of the manager saw: the code and a copy of the record at that moment.
class USBRecorder : public CPListener {
public:
    struct Seen {
        SInt32 code;
        CPUSBDeviceRecord* record;
        CPUSBDeviceRecord copy;
    };
    std::vector<Seen> seen;
    std::function<void(SInt32, CPUSBDeviceRecord*)> react;

    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void* param) override
    {
        if (kind != kCPUSBMessage)
            return;
        auto* record = static_cast<CPUSBDeviceRecord*>(param);
        seen.push_back({code, record, *record});
        if (react)
            react(code, record);
    }
};

class Watched : public CPUSBDevice {
public:
    using CPUSBDevice::CPUSBDevice;
    int disconnections = 0;
    bool recordValidWhenDisconnected = false;
    void Disconnected() override
    {
        ++disconnections;
        recordValidWhenDisconnected = GetRecord() && GetRecord()->attached == this;
    }
};

struct USBManagerTest : ::testing::Test {
    FakeUSBBackend* backend = nullptr;
    std::unique_ptr<CPUSBManager> manager;
    USBRecorder recorder;

    void SetUp() override
    {
        auto fake = std::make_unique<FakeUSBBackend>();
        backend = fake.get();
        manager = std::make_unique<CPUSBManager>(std::move(fake));
        manager->AttachListener(&recorder);
    }
};

} // namespace

TEST(USBManager, WatchingOnTheRealPlatformWithNoSuchDeviceAnnouncesNothing)
{
    CPUSBManager manager;   // libusb
    USBRecorder recorder;
    manager.AttachListener(&recorder);
    // No device carries the ids reserved for tests and unused ones.
    EXPECT_NO_THROW(manager.WatchDevice(0xFFFF, 0xFFFE));
    EXPECT_NO_THROW(manager.ProcessEvents());
    EXPECT_NO_THROW(manager.ProcessEvents());
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_TRUE(manager.GetRecords().empty());
}

TEST_F(USBManagerTest, DevicesPresentAtTheWatchAreAnnouncedAtOnceOthersAreNot)
{
    const CPUSBDeviceRef present = backend->Plug(0x1234, 0x5678, "Lecteur");
    backend->Plug(0x1234, 0x9999, "Autre produit");
    backend->Plug(0x4321, 0x5678, "Autre fabricant");

    EXPECT_NE(manager->WatchDevice(0x1234, 0x5678), 0u);
    ASSERT_EQ(recorder.seen.size(), 1u);
    const auto& added = recorder.seen[0];
    EXPECT_EQ(added.code, kCPUSBDeviceAdded);
    EXPECT_EQ(added.copy.manager, manager.get());
    EXPECT_EQ(added.copy.name, "Lecteur");
    EXPECT_EQ(added.copy.device, present);
    EXPECT_EQ(added.copy.vendorID, 0x1234);
    EXPECT_EQ(added.copy.productID, 0x5678);
    EXPECT_EQ(added.copy.locationID, 0x14200000u + UInt32(present));
    EXPECT_EQ(added.copy.attached, nullptr);
    EXPECT_EQ(manager->GetRecords(), std::vector<CPUSBDeviceRecord*>{added.record});

    // A second watch of the same ids takes nothing twice.
    manager->WatchDevice(0x1234, 0x5678);
    manager->ProcessEvents();
    EXPECT_EQ(recorder.seen.size(), 1u);
}

TEST_F(USBManagerTest, ARefusedWatchGivesZeroAndNoBroadcast)
{
    backend->Plug(0x1234, 0x5678, "Lecteur");
    backend->refuseWatch = true;
    EXPECT_EQ(manager->WatchDevice(0x1234, 0x5678), 0u);
    manager->ProcessEvents();
    EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(USBManagerTest, ADeviceArrivesIsReadAndLeavesOnlyThroughTheMainLoop)
{
    manager->WatchDevice(0x1234, 0x5678);
    EXPECT_TRUE(recorder.seen.empty());

    const CPUSBDeviceRef ref = backend->Plug(0x1234, 0x5678, "Lecteur", {FakeUSBInterface(0x0A), FakeUSBInterface()});
    // Queued by the platform, announced only when the main loop delivers.
    EXPECT_TRUE(recorder.seen.empty());
    manager->ProcessEvents();
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].code, kCPUSBDeviceAdded);
    CPUSBDeviceRecord* record = recorder.seen[0].record;

    int owner = 7;
    auto device = std::make_unique<Watched>(&owner, record);
    EXPECT_EQ(record->attached, device.get());
    EXPECT_EQ(device->GetOwner(), &owner);

    // Nothing opens or reads before Open.
    CPUSBInterface* interface = nullptr;
    EXPECT_FALSE(device->OpenInterface(0, interface));
    EXPECT_EQ(interface, nullptr);
    ASSERT_TRUE(device->Open());
    EXPECT_TRUE(device->IsOpen());

    std::vector<CPUSBInterfaceInfo> interfaces(1);   // appended after what is there
    device->ListInterfaces(interfaces);
    ASSERT_EQ(interfaces.size(), 3u);
    EXPECT_EQ(interfaces[1].interfaceClass, 0x0A);
    EXPECT_EQ(interfaces[1].interfaceSubClass, 1);
    ASSERT_EQ(interfaces[1].pipes.size(), 2u);
    EXPECT_EQ(interfaces[1].pipes[0].direction, kCPUSBIn);
    EXPECT_EQ(interfaces[1].pipes[0].transferType, kCPUSBBulk);
    EXPECT_EQ(interfaces[1].pipes[0].maxPacketSize, 64);
    EXPECT_EQ(interfaces[1].pipes[1].interval, 10);

    EXPECT_FALSE(device->OpenInterface(2, interface));   // only two interfaces
    ASSERT_TRUE(device->OpenInterface(1, interface));
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(backend->devices[ref].claimed, std::vector<UInt8>{1});

    // Pipe 1 reads; pipe 2 is an OUT pipe and pipe 3 does not exist.
    backend->devices[ref].pipeData[1] = "ABCDE";
    char buffer[16] = {};
    UInt32 count = 3;
    EXPECT_TRUE(device->ReadPipe(interface, 1, buffer, count));
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(std::string(buffer, 3), "ABC");
    for (UInt8 pipe : {0, 2, 3}) {
        count = 4;
        EXPECT_FALSE(device->ReadPipe(interface, pipe, buffer, count)) << int(pipe);
        EXPECT_EQ(count, 0u);
    }
    // The rest, then an empty pipe answers false.
    count = sizeof buffer;
    EXPECT_TRUE(device->ReadPipe(interface, 1, buffer, count));
    EXPECT_EQ(std::string(buffer, count), "DE");
    count = sizeof buffer;
    EXPECT_FALSE(device->ReadPipe(interface, 1, buffer, count));

    // A handle read appends at most 1024 bytes to what the handle holds.
    backend->devices[ref].pipeData[1] = std::string(1500, 'x');
    Handle h = NewHandle(2);
    (*h)[0] = 'a';
    (*h)[1] = 'b';
    EXPECT_TRUE(device->ReadPipeToHandle(interface, 1, h));
    ASSERT_EQ(GetHandleSize(h), 2u + kCPUSBHandleReadSize);
    EXPECT_EQ(std::string(*h, 3), "abx");
    EXPECT_TRUE(device->ReadPipeToHandle(interface, 1, h));
    EXPECT_EQ(GetHandleSize(h), 2u + 1500u);
    EXPECT_FALSE(device->ReadPipeToHandle(interface, 1, h));
    EXPECT_EQ(GetHandleSize(h), 2u + 1500u);
    DisposeHandle(h);

    // It leaves: the device object hears it first, with its record still whole, then
    // the listeners get 'USB ' 2 with the same record.
    backend->Unplug(ref);
    EXPECT_EQ(recorder.seen.size(), 1u);
    manager->ProcessEvents();
    EXPECT_EQ(device->disconnections, 1);
    EXPECT_TRUE(device->recordValidWhenDisconnected);
    ASSERT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen[1].code, kCPUSBDeviceRemoved);
    EXPECT_EQ(recorder.seen[1].record, record);
    EXPECT_EQ(recorder.seen[1].copy.name, "Lecteur");
    EXPECT_TRUE(manager->GetRecords().empty());
    EXPECT_TRUE(backend->devices[ref].released);
    EXPECT_TRUE(backend->devices[ref].claimed.empty());

    // The device object outlives its record safely: it is closed and reads nothing.
    EXPECT_EQ(device->GetRecord(), nullptr);
    EXPECT_FALSE(device->IsOpen());
    EXPECT_FALSE(device->Open());
    count = 4;
    EXPECT_FALSE(device->ReadPipe(interface, 1, buffer, count));
    device.reset();

    // Delivered once: a later loop turn has nothing.
    manager->ProcessEvents();
    EXPECT_EQ(recorder.seen.size(), 2u);
}

TEST_F(USBManagerTest, AListenerMayDeleteTheDeviceObjectWhenItsDeviceLeaves)
{
    manager->WatchDevice(0x1234, 0x5678);
    const CPUSBDeviceRef ref = backend->Plug(0x1234, 0x5678, "Lecteur", {FakeUSBInterface()});
    std::unique_ptr<CPUSBDevice> device;
    recorder.react = [&](SInt32 code, CPUSBDeviceRecord* record) {
        if (code == kCPUSBDeviceAdded) {
            device = std::make_unique<CPUSBDevice>(nullptr, record);
            CPUSBInterface* interface = nullptr;
            ASSERT_TRUE(device->Open());
            ASSERT_TRUE(device->OpenInterface(0, interface));
        } else {
            device.reset();
        }
    };
    manager->ProcessEvents();
    ASSERT_TRUE(device);
    backend->Unplug(ref);
    manager->ProcessEvents();
    EXPECT_FALSE(device);
    EXPECT_EQ(recorder.seen.size(), 2u);
    EXPECT_TRUE(backend->devices[ref].claimed.empty());
    EXPECT_FALSE(backend->devices[ref].open);
}

TEST_F(USBManagerTest, OnlyTheTerminationMessageRemovesARecord)
{
    backend->Plug(0x1234, 0x5678, "Lecteur");
    manager->WatchDevice(0x1234, 0x5678);
    CPUSBDeviceRecord* record = manager->GetRecords().at(0);
    manager->DeviceInterest(record, 0xE0000020, nullptr);
    EXPECT_EQ(manager->GetRecords().size(), 1u);
    manager->DeviceInterest(record, kCPUSBServiceTerminated, nullptr);
    EXPECT_TRUE(manager->GetRecords().empty());
    ASSERT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen[1].code, kCPUSBDeviceRemoved);
}

TEST_F(USBManagerTest, ADeviceObjectOutlivesItsManagerSafely)
{
    backend->Plug(0x1234, 0x5678, "Lecteur", {FakeUSBInterface()});
    manager->WatchDevice(0x1234, 0x5678);
    CPUSBDevice device(nullptr, manager->GetRecords().at(0));
    ASSERT_TRUE(device.Open());
    manager.reset();
    EXPECT_EQ(device.GetRecord(), nullptr);
    EXPECT_FALSE(device.IsOpen());
    std::vector<CPUSBInterfaceInfo> interfaces;
    device.ListInterfaces(interfaces);
    EXPECT_TRUE(interfaces.empty());
}
