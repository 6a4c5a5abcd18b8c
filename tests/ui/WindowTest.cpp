#include <gtest/gtest.h>

#include "core/CPException.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/CPCommandRoute.h"
#include "ui/views/CPView.h"
#include "ui/CPWindow.h"
#include "ui/CPWindowOwner.h"

ScriptedServices& TestServices();

namespace {

// An owner that reports its life and its hooks into a journal that outlives it.
struct Journal {
    std::vector<std::string> lines;
    bool ownerAlive = false;
};

class ProbeOwner : public CPWindowOwner {
public:
    ProbeOwner(Journal& j) : CPWindowOwner(&j), journal(j) { journal.ownerAlive = true; }
    ~ProbeOwner() override
    {
        journal.lines.push_back("owner deleted");
        journal.ownerAlive = false;
    }
    void Activate() override { journal.lines.push_back("Activate"); }
    void Deactivate() override { journal.lines.push_back("Deactivate"); }
    Journal& journal;
};

PString P(const char* s)
{
    return PString(s);
}

// An owner with its window (owned or not), both on the heap as the program makes them.
struct OwnerAndWindow {
    ProbeOwner* owner;
    CPWindow* window;
    OwnerAndWindow(Journal& journal, bool owned)
        : owner(new ProbeOwner(journal)), window(new CPWindow(owner, 1, nullptr, 14, nullptr))
    {
        window->SetOwner(owner);
        owner->SetOwnsWindow(owned);
    }
};

} // namespace

TEST(Window, ConstrainToScreen)
{
    FakePlatform platform;
    platform.visibleScreen = Rect{22, 0, 900, 1440};
    CPWindow window(nullptr, 1, nullptr, 14, nullptr);
    struct Case {
        Rect in, out;
    } cases[] = {
        {{10, 2000, 110, 2050}, {22, 1436, 122, 1736}},   // off the right: 4 pixels stay; narrow: 300 wide
        {{0, 0, 30, 400}, {22, 0, 222, 400}},             // under the menu bar; low: 200 high
        {{100, -900, 400, -500}, {100, -396, 400, 4}},    // off the left: 4 pixels stay visible
        {{1000, 100, 1300, 700}, {896, 100, 1196, 700}},  // below the screen
        {{100, 100, 400, 700}, {100, 100, 400, 700}},     // already on the screen
    };
    for (const Case& c : cases) {
        Rect r = c.in;
        window.ConstrainToScreen(r);
        EXPECT_EQ(r, c.out) << c.in.top << " " << c.in.left;
    }
}

TEST(Window, FrameTitleAndZoom)
{
    FakePlatform platform;
    PString title = P("Comptes");
    Rect frame{50, 60, 450, 860};
    CPWindow window(nullptr, 1, &title, 14, &frame);
    FakeWindowPeer* peer = platform.PeerOf(&window);
    EXPECT_EQ(window.GetFrame(), frame);
    PString t;
    window.GetTitle(t);
    EXPECT_EQ(StringWithPString(t), "Comptes");
    EXPECT_EQ(platform.Calls("window.initWithCPWindow"), (std::vector<std::string>{"window.initWithCPWindow 1 14"}));
    window.SetZoomed(false);   // not zoomed: nothing
    EXPECT_TRUE(platform.Calls("window.performZoom").empty());
    window.SetZoomed(true);
    window.SetZoomed(true);
    EXPECT_EQ(platform.Calls("window.performZoom").size(), 1u);
    EXPECT_TRUE(peer->zoomed);
}

TEST(Window, ModalChain)
{
    FakePlatform platform;
    PString ta = P("A"), tb = P("B");
    CPWindow a(nullptr, 3, &ta, 1, nullptr), b(nullptr, 3, &tb, 1, nullptr);
    a.BeginModal();
    a.BeginModal();   // twice: nothing more
    EXPECT_EQ(platform.PeerOf(&a)->modalCount, 1);
    EXPECT_TRUE(a.IsModal());
    EXPECT_EQ(CPWindow::GetModalHead(), &a);

    b.BeginModal();
    EXPECT_FALSE(a.IsModal());
    EXPECT_TRUE(b.IsModal());
    EXPECT_EQ(platform.PeerOf(&b)->parent, platform.PeerOf(&a));   // a child of A
    EXPECT_EQ(platform.stopModalCount, 1);

    a.EndModal();   // not the head: nothing
    EXPECT_FALSE(a.IsModal());
    b.EndModal();
    EXPECT_TRUE(a.IsModal());
    EXPECT_FALSE(b.IsModal());
    EXPECT_EQ(platform.PeerOf(&a)->modalCount, 2);
    EXPECT_EQ(platform.PeerOf(&b)->parent, nullptr);
    EXPECT_EQ(CPWindow::GetModalHead(), &a);
    a.EndModal();
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
}

TEST(Window, AModalWindowDestroyedLeavesTheChain)
{
    FakePlatform platform;
    auto* a = new CPWindow(nullptr, 3, nullptr, 1, nullptr);
    auto* b = new CPWindow(nullptr, 3, nullptr, 1, nullptr);
    a->BeginModal();
    b->BeginModal();
    delete a;   // suspended under B
    EXPECT_EQ(b->GetPreviousModal(), nullptr);
    delete b;
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
}

TEST(WindowOwner, CloseCommandAndActivation)
{
    FakePlatform platform;
    Journal journal;
    auto* owner = new ProbeOwner(journal);
    bool enabled = true, marked = true;
    EXPECT_TRUE(owner->GetCommandState(kCPCloseCommand, enabled, marked));
    EXPECT_FALSE(enabled);   // no window yet
    bool e2 = true, m2 = true;
    EXPECT_FALSE(owner->GetCommandState(17, e2, m2));
    EXPECT_TRUE(e2 && m2);   // untouched
    EXPECT_FALSE(owner->RunCommand(17));

    auto* window = new CPWindow(owner, 1, nullptr, 14, nullptr);
    window->SetOwner(owner);   // the owner sets its window itself
    owner->SetOwnsWindow(true);
    EXPECT_TRUE(owner->GetCommandState(kCPCloseCommand, enabled, marked));
    EXPECT_TRUE(enabled);
    FakeWindowPeer* peer = platform.PeerOf(window);
    peer->SendBecameMain();
    peer->SendResignedMain();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Activate", "Deactivate"}));

    EXPECT_TRUE(owner->RunCommand(kCPCloseCommand));   // deletes the owner, which closes its window
    EXPECT_FALSE(journal.ownerAlive);
    EXPECT_EQ(platform.PeerOf(window), nullptr);
    EXPECT_EQ(platform.Calls("window.close").size(), 1u);
}

TEST(WindowOwner, UserClosingAnOwnedWindow)
{
    FakePlatform platform;
    Journal journal;
    CPWindow* window = OwnerAndWindow(journal, true).window;
    FakeWindowPeer* peer = platform.PeerOf(window);
    EXPECT_FALSE(peer->SendShouldClose());   // the owner closed it already
    EXPECT_FALSE(journal.ownerAlive);
    EXPECT_EQ(platform.PeerOf(window), nullptr);
}

TEST(WindowOwner, UserClosingAWindowNotOwned)
{
    FakePlatform platform;
    Journal journal;
    CPWindow* window = OwnerAndWindow(journal, false).window;
    FakeWindowPeer* peer = platform.PeerOf(window);
    EXPECT_TRUE(peer->SendShouldClose());   // the platform goes on closing
    EXPECT_FALSE(journal.ownerAlive);
    EXPECT_EQ(window->GetOwner(), nullptr);
    EXPECT_NE(platform.PeerOf(window), nullptr);
    peer->SendWillClose();   // ... and the window goes then
    EXPECT_EQ(platform.PeerOf(window), nullptr);
}

TEST(WindowOwner, NativeCloseOfAWindowNotOwnedDeletesBoth)
{
    FakePlatform platform;
    Journal journal;
    CPWindow* window = OwnerAndWindow(journal, false).window;
    platform.PeerOf(window)->SendWillClose();
    EXPECT_FALSE(journal.ownerAlive);
    EXPECT_EQ(platform.PeerOf(window), nullptr);   // not left behind without its native window
}

TEST(Window, ToolbarItemsAndSegments)
{
    FakePlatform platform;
    PString title = P("Comptes");
    CPWindow window(nullptr, 1, &title, 14, nullptr);
    window.PrepareToolbar(nullptr);
    EXPECT_EQ(platform.Calls("window.prepareToolbar"), (std::vector<std::string>{"window.prepareToolbar Comptes"}));
    window.AddToolbarSegmentedControl(5, P("Vue"), nullptr, 2, 1, 120, true);
    window.AddSegmentedControlLabel(5, P("Jour"), 301);
    window.AddSegmentedControlLabel(5, P("Mois"), 302);
    window.EnableSegmentedControlSegment(5, 1, false);
    window.SelectSegmentedControlSegment(5, 2);
    FakeWindowPeer* peer = platform.PeerOf(&window);
    EXPECT_FALSE(peer->toolbar[5].enabled[0]);   // segment 1 is the native 0
    EXPECT_EQ(window.GetToolbarSegmentedControl(5), 2);
    window.AddSegmentedControlLabel(99, P("x"), 1);   // unknown id: nothing
    EXPECT_EQ(peer->toolbar.count(99), 0u);
    window.InstallToolbar();
    EXPECT_TRUE(peer->toolbarInstalled);
}

namespace {
class Handler : public CPCommandHandler, public CPView {
public:
    Handler(CPPaneContainer* container, std::vector<std::string>& log)
        : CPView(nullptr, container, 9, 0, 0, 10, 10, 0), mLog(log)
    {
    }
    bool GetCommandState(CPCommand c, bool& enabled, bool& marked) override
    {
        if (c != 100)
            return false;
        enabled = true;
        marked = true;
        return true;
    }
    bool RunCommand(CPCommand c) override
    {
        mLog.push_back("pane " + std::to_string(c));
        return true;
    }
    bool HandleKey(UInt16 c, UInt32 m) override { return CPView::HandleKey(c, m); }
    std::vector<std::string>& mLog;
};

class RouteOwner : public CPWindowOwner {
public:
    RouteOwner(std::vector<std::string>& log) : CPWindowOwner(nullptr), mLog(log) {}
    bool GetCommandState(CPCommand c, bool& enabled, bool& marked) override
    {
        if (c == 100 || c == 200 || c == 300 || c == 301) {
            enabled = c != 300;
            marked = false;
            return true;
        }
        return CPWindowOwner::GetCommandState(c, enabled, marked);
    }
    bool RunCommand(CPCommand c) override
    {
        mLog.push_back("owner " + std::to_string(c));
        if (c == 301)
            throw CPException(12);
        return CPWindowOwner::RunCommand(c);
    }
    std::vector<std::string>& mLog;
};

class AppHandler : public CPCommandHandler {
public:
    std::vector<std::string>* log = nullptr;
    bool GetCommandState(CPCommand c, bool& enabled, bool&) override
    {
        enabled = true;
        return c == 500;
    }
    bool RunCommand(CPCommand c) override
    {
        log->push_back("app " + std::to_string(c));
        return true;
    }
};
} // namespace

TEST(CommandRoute, FromTheFocusedPaneToTheApplication)
{
    FakePlatform platform;
    std::vector<std::string> log;
    auto* owner = new RouteOwner(log);
    auto* window = new CPWindow(owner, 1, nullptr, 14, nullptr);
    window->SetOwner(owner);
    owner->SetOwnsWindow(true);
    CPContainerView box(window, nullptr, 1, 0, 0, 100, 100, 0);
    Handler pane(&box, log);
    AppHandler app;
    app.log = &log;
    CPCommandRoute::SetApplicationHandler(&app);

    CPCommandRoute route(&pane, nullptr);
    ASSERT_EQ(route.GetHandlers().size(), 3u);
    bool marked = false;
    EXPECT_TRUE(route.IsEnabled(100, marked));
    EXPECT_TRUE(marked);   // the pane answers first
    EXPECT_TRUE(route.Run(100));
    EXPECT_TRUE(route.Run(200));
    EXPECT_TRUE(route.Run(500));
    EXPECT_EQ(log, (std::vector<std::string>{"pane 100", "owner 200", "app 500"}));

    // Disabled: a beep; unknown: disabled and logged, never an exception.
    EXPECT_FALSE(route.IsEnabled(300, marked));
    EXPECT_FALSE(route.Run(300));
    EXPECT_EQ(TestServices().beeps, 1);
    EXPECT_FALSE(route.IsEnabled(999, marked));
    EXPECT_EQ(TestServices().logLines.back(), "Command not found: 999");

    // A failing command shows its error and the window goes on.
    TestServices().ExpectAlert("12");
    EXPECT_FALSE(route.Run(301));
    EXPECT_TRUE(route.Run(200));

    CPCommandRoute::SetApplicationHandler(nullptr);
    box.RemovePane(&pane);
    window->RemovePane(&box);
    EXPECT_TRUE(route.Run(kCPCloseCommand));   // the owner, then its window, go
}
