#include <memory>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "cocoa/CocoaUSBEventPump.h"
#include "core/CPListener.h"
#include "tests/support/FakeUSBBackend.h"

namespace {

class ThreadRecorder : public CPListener {
public:
    std::vector<SInt32> codes;
    std::vector<std::thread::id> threads;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*) override
    {
        if (kind != kCPUSBMessage)
            return;
        codes.push_back(code);
        threads.push_back(std::this_thread::get_id());
    }
};

} // namespace

TEST(CocoaUSBEventPump, ArrivalsAndDeparturesReachTheListenersOnTheMainLoop)
{
    auto fake = std::make_unique<FakeUSBBackend>();
    FakeUSBBackend* backend = fake.get();
    CPUSBManager manager(std::move(fake));
    ThreadRecorder recorder;
    manager.AttachListener(&recorder);
    CocoaUSBEventPump pump(manager);
    manager.WatchDevice(0x05AC, 0x1234);

    const CPUSBDeviceRef ref = backend->Plug(0x05AC, 0x1234, "Lecteur");
    EXPECT_TRUE(recorder.codes.empty());   // nothing before the loop runs
    QTest::qWait(3 * CocoaUSBEventPump::kInterval);
    EXPECT_EQ(recorder.codes, std::vector<SInt32>{kCPUSBDeviceAdded});

    backend->Unplug(ref);
    QTest::qWait(3 * CocoaUSBEventPump::kInterval);
    EXPECT_EQ(recorder.codes, (std::vector<SInt32>{kCPUSBDeviceAdded, kCPUSBDeviceRemoved}));
    for (std::thread::id id : recorder.threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_TRUE(manager.GetRecords().empty());
}
