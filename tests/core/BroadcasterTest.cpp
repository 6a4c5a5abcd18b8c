#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "core/CPBroadcaster.h"
#include "core/CPException.h"
#include "core/CPListener.h"

namespace {

// A listener that records what it receives and then runs an optional reaction.
class Recorder : public CPListener {
public:
    struct Message {
        OSType kind;
        SInt32 code;
    };
    std::vector<Message> received;
    std::function<void(CPBroadcaster*, SInt32)> onMessage;

    void ReceiveMessage(CPBroadcaster* b, OSType kind, SInt32 code, void*) override
    {
        received.push_back({kind, code});
        if (onMessage)
            onMessage(b, code);
    }
    size_t Count() const { return received.size(); }
};

TEST(Broadcaster, DeliversInRegistrationOrderWithKindCodeAndParam)
{
    CPBroadcaster b;
    std::vector<int> order;
    Recorder first, second;
    int detail = 42;
    void* seen = nullptr;
    first.onMessage = [&](CPBroadcaster*, SInt32) { order.push_back(1); };
    second.onMessage = [&](CPBroadcaster*, SInt32) { order.push_back(2); };
    b.AttachListener(&first);
    b.AttachListener(&second);
    struct ParamProbe : CPListener {
        void** out;
        void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void* p) override { *out = p; }
    } probe;
    probe.out = &seen;
    b.AttachListener(&probe);

    b.NotifyListeners('ARAY', 6, &detail);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    ASSERT_EQ(first.Count(), 1u);
    EXPECT_EQ(first.received[0].kind, OSType('ARAY'));
    EXPECT_EQ(first.received[0].code, 6);
    EXPECT_EQ(seen, &detail);
}

TEST(Broadcaster, AttachOnlyIfAbsentOrTwice)
{
    CPBroadcaster b;
    Recorder r;
    b.AttachListener(&r, true);
    b.AttachListener(&r, true);
    b.NotifyListeners('TEST', 1, nullptr);
    EXPECT_EQ(r.Count(), 1u);

    b.AttachListener(&r, false);   // a second registration
    b.NotifyListeners('TEST', 2, nullptr);
    EXPECT_EQ(r.Count(), 3u);
    EXPECT_EQ(r.CountBroadcasters(), 2u);

    r.DetachFromBroadcaster(&b);   // takes one registration
    b.NotifyListeners('TEST', 3, nullptr);
    EXPECT_EQ(r.Count(), 4u);
    EXPECT_TRUE(b.IsListenerAttached(&r));
    EXPECT_FALSE(b.IsListenerAttached(nullptr));
}

// Reactions of the first listener during a broadcast to three listeners; the table
// gives which of the three receive the message and which are still registered after.
struct DetachCase {
    const char* name;
    int detachIndex;          // 0, 1, 2: the listener the first one detaches (0 = itself)
    std::vector<size_t> got;  // messages received by listeners 0, 1, 2
    std::vector<bool> attachedAfter;
};

void PrintTo(const DetachCase& c, std::ostream* os) { *os << c.name; }

class DetachDuringBroadcast : public ::testing::TestWithParam<DetachCase> {};

TEST_P(DetachDuringBroadcast, LaterListenersAreStillServed)
{
    const DetachCase& c = GetParam();
    CPBroadcaster b;
    Recorder r[3];
    for (auto& l : r)
        b.AttachListener(&l);
    r[0].onMessage = [&](CPBroadcaster* from, SInt32) { CPListener::DetachFromBroadcaster(from, &r[c.detachIndex]); };

    b.NotifyListeners('TEST', 1, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r[i].Count(), c.got[i]) << "listener " << i;
        EXPECT_EQ(b.IsListenerAttached(&r[i]), c.attachedAfter[i]) << "listener " << i;
        EXPECT_EQ(r[i].IsListeningTo(&b), c.attachedAfter[i]) << "listener " << i;
    }
    EXPECT_EQ(b.CountListeners(), 2u);

    // The emptied place is gone: the next broadcast serves the two others once each.
    r[0].onMessage = nullptr;
    b.NotifyListeners('TEST', 2, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r[i].Count(), c.got[i] + (c.attachedAfter[i] ? 1 : 0)) << "listener " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, DetachDuringBroadcast,
                         ::testing::Values(DetachCase{"itself", 0, {1, 1, 1}, {false, true, true}},
                                           DetachCase{"next", 1, {1, 0, 1}, {true, false, true}},
                                           DetachCase{"last", 2, {1, 1, 0}, {true, true, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Broadcaster, ListenerDeletedDuringDeliveryIsSafe)
{
    CPBroadcaster b;
    auto doomed = std::make_unique<Recorder>();
    Recorder before, after;
    b.AttachListener(&before);
    b.AttachListener(doomed.get());
    b.AttachListener(&after);
    before.onMessage = [&](CPBroadcaster*, SInt32) { doomed.reset(); };

    b.NotifyListeners('TEST', 1, nullptr);
    EXPECT_EQ(after.Count(), 1u);
    EXPECT_EQ(b.CountListeners(), 2u);

    // A listener that deletes itself.
    struct SelfDeleting : CPListener {
        void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override { delete this; }
    };
    b.AttachListener(new SelfDeleting);
    Recorder last;
    b.AttachListener(&last);
    b.NotifyListeners('TEST', 2, nullptr);
    EXPECT_EQ(last.Count(), 1u);
    EXPECT_EQ(b.CountListeners(), 3u);
}

TEST(Broadcaster, ListenersAttachedDuringBroadcastReceiveTheMessage)
{
    // Enough of them that the list's block grows (and may move) mid-delivery.
    CPBroadcaster b;
    Recorder first;
    std::vector<Recorder> late(20);
    first.onMessage = [&](CPBroadcaster* from, SInt32) {
        for (auto& l : late)
            from->AttachListener(&l);
    };
    b.AttachListener(&first);
    b.NotifyListeners('TEST', 7, nullptr);
    for (auto& l : late) {
        ASSERT_EQ(l.Count(), 1u);
        EXPECT_EQ(l.received[0].code, 7);
    }
    EXPECT_EQ(b.CountListeners(), 21u);
}

TEST(Broadcaster, ThrowingListenersDoNotStopDelivery)
{
    CPBroadcaster b;
    Recorder throwsCP, throwsCode, throwsStd, last;
    throwsCP.onMessage = [](CPBroadcaster*, SInt32) { throw CPException(5); };
    throwsCode.onMessage = [](CPBroadcaster*, SInt32) { throw SInt16(1); };
    throwsStd.onMessage = [](CPBroadcaster*, SInt32) { throw std::runtime_error("x"); };
    for (Recorder* r : {&throwsCP, &throwsCode, &throwsStd, &last})
        b.AttachListener(r);

    EXPECT_NO_THROW(b.NotifyListeners('TEST', 1, nullptr));
    EXPECT_EQ(last.Count(), 1u);
    EXPECT_FALSE(b.IsBroadcasting());
    EXPECT_EQ(b.CountListeners(), 4u);
}

TEST(Broadcaster, NestedBroadcastKeepsPlacesUntilTheOutermostEnds)
{
    CPBroadcaster b;
    Recorder a, c, d;
    // a re-broadcasts once; during the nested delivery c detaches itself.
    a.onMessage = [&](CPBroadcaster* from, SInt32 code) {
        if (code == 1)
            from->NotifyListeners('TEST', 2, nullptr);
    };
    c.onMessage = [&](CPBroadcaster* from, SInt32) {
        c.DetachFromBroadcaster(from);
        EXPECT_TRUE(from->IsBroadcasting());
    };
    b.AttachListener(&a);
    b.AttachListener(&c);
    b.AttachListener(&d);

    b.NotifyListeners('TEST', 1, nullptr);
    EXPECT_EQ(a.Count(), 2u);
    EXPECT_EQ(c.Count(), 1u);   // nested message only; detached before the outer one reached it
    ASSERT_EQ(d.Count(), 2u);
    EXPECT_EQ(d.received[0].code, 2);
    EXPECT_EQ(d.received[1].code, 1);
    EXPECT_FALSE(b.IsBroadcasting());
    EXPECT_EQ(b.CountListeners(), 2u);
}

TEST(Broadcaster, DisabledBroadcasterSendsNothing)
{
    CPBroadcaster b;
    Recorder r;
    b.AttachListener(&r);
    b.DisableBroadcast();
    b.NotifyListeners('TEST', 1, nullptr);
    EXPECT_EQ(r.Count(), 0u);

    bool previous = b.SetBroadcastEnabled(true);
    EXPECT_FALSE(previous);
    b.NotifyListeners('TEST', 2, nullptr);
    EXPECT_EQ(r.Count(), 1u);
    EXPECT_TRUE(b.SetBroadcastEnabled(false));
    EXPECT_FALSE(b.IsBroadcastEnabled());
    b.NotifyListeners('TEST', 3, nullptr);
    EXPECT_EQ(r.Count(), 1u);
}

TEST(Broadcaster, EitherSideMayBeDestroyedFirst)
{
    Recorder r;
    {
        CPBroadcaster b1, b2;
        b1.AttachListener(&r);
        b2.AttachListener(&r);
        b2.AttachListener(&r, false);
        EXPECT_EQ(r.CountBroadcasters(), 3u);
    }
    EXPECT_EQ(r.CountBroadcasters(), 0u);

    CPBroadcaster b;
    {
        Recorder gone;
        b.AttachListener(&gone);
        b.AttachListener(&r);
    }
    EXPECT_EQ(b.CountListeners(), 1u);
    b.NotifyListeners('TEST', 1, nullptr);
    EXPECT_EQ(r.Count(), 1u);

    r.StopListeningToAll();
    EXPECT_EQ(b.CountListeners(), 0u);
    EXPECT_EQ(r.CountBroadcasters(), 0u);
}

TEST(Broadcaster, CopiesStartWithoutRegistrations)
{
    CPBroadcaster b;
    Recorder r;
    b.AttachListener(&r);
    CPBroadcaster copy(b);
    EXPECT_EQ(copy.CountListeners(), 0u);
    copy.NotifyListeners('TEST', 1, nullptr);
    EXPECT_EQ(r.Count(), 0u);
    EXPECT_EQ(r.CountBroadcasters(), 1u);

    Recorder rc(r);
    EXPECT_EQ(rc.CountBroadcasters(), 0u);
    EXPECT_FALSE(b.IsListenerAttached(&rc));
}

} // namespace
