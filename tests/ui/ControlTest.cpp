#include <gtest/gtest.h>

#include "core/CPBroadcaster.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/RecordingTarget.h"
#include "ui/controls/CPButton.h"
#include "ui/menus/CPMenuControlController.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPSegmentedControl.h"
#include "ui/views/CPView.h"

namespace {

struct Fixture {
    FakePlatform platform;
    CPBroadcaster broadcaster;
    RecordingTarget target;
    CPContainerView host{nullptr, nullptr, 1, 0, 0, 400, 300, 0};

    std::unique_ptr<CPButton> Button(CPCommand command, CPBroadcaster* b = nullptr)
    {
        PString title("OK");
        return std::make_unique<CPButton>(&target, b ? b : &broadcaster, command, nullptr, &host, 2, 10, 10, 80, 20, 0,
                                          0, &title);
    }
    template <class T>
    T& Peer(const CPPane& pane)
    {
        T* peer = platform.ControlPeerOf<T>(&pane);
        EXPECT_NE(peer, nullptr);
        return *peer;
    }
};

} // namespace

TEST(Control, RefreshesFromItsTargetOnCommandMessages)
{
    struct Case {
        const char* what;
        CPCommand command;
        bool handled, enabled, marked;
        bool wantEnabled;
        SInt16 wantChecked;
    };
    const Case cases[] = {
        {"command 0 ignores the message", 0, true, false, true, true, 0},
        {"an unhandled command keeps the state", 7, false, false, true, true, 0},
        {"disabled and checked", 7, true, false, true, false, 1},
        {"enabled, not checked", 7, true, true, false, true, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        auto button = f.Button(c.command);
        if (c.handled)
            f.target.states[c.command] = {c.enabled, c.marked};
        f.broadcaster.NotifyListeners(kCPCommandMessage, 1, nullptr);
        EXPECT_EQ(button->IsEnabled(), c.wantEnabled) << c.what;
        EXPECT_EQ(button->IsChecked(), c.wantChecked) << c.what;
    }
}

TEST(Control, WithoutBroadcasterRefreshesOnlyWhenAsked)
{
    Fixture f;
    PString title("Oui");
    CPCheckBox box(&f.target, nullptr, 9, nullptr, &f.host, 3, 0, 0, 100, 20, 0, &title, true);
    f.target.states[9] = {false, false};
    f.broadcaster.NotifyListeners(kCPCommandMessage, 1, nullptr);
    EXPECT_TRUE(box.IsEnabled());
    box.UpdateStatus();
    EXPECT_FALSE(box.IsEnabled());
    // A check box's value is its own: the refresh leaves it.
    EXPECT_EQ(box.GetValue(), 1);
}

TEST(Control, CommandTravelsWithThePeerAndClicksRunIt)
{
    Fixture f;
    auto button = f.Button(42);
    EXPECT_EQ(button->GetCommand(), 42);
    f.Peer<FakeButtonPeer>(*button).SendClick();
    EXPECT_EQ(f.target.runs, std::vector<CPCommand>{42});
    button->SetCommand(43);
    f.Peer<FakeButtonPeer>(*button).SendClick();
    EXPECT_EQ(f.target.runs.back(), 43);
    // Without a target nothing runs and no state is answered.
    PString title("X");
    CPButton lone(nullptr, nullptr, 5, nullptr, &f.host, 4, 0, 0, 10, 10, 0, 0, &title);
    bool e = true, m = true;
    EXPECT_FALSE(lone.GetCommandState(5, e, m));
    EXPECT_FALSE(lone.Perform());
}

TEST(Control, DestroyedControlDetachesItsPeerFirst)
{
    Fixture f;
    auto button = f.Button(42);
    f.platform.ClearLog();
    button.reset();
    auto calls = f.platform.Calls("button.");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "button.setCPPane none");
    EXPECT_EQ(calls[1], "button.release");
    EXPECT_EQ(f.host.CountPanes(), 0);
}

TEST(Button, CheckedStatesAndKeys)
{
    Fixture f;
    auto button = f.Button(1);
    auto& peer = f.Peer<FakeButtonPeer>(*button);
    button->SetChecked(2);
    EXPECT_EQ(button->IsChecked(), 2);
    button->SetChecked(3);
    EXPECT_EQ(button->IsChecked(), 2);
    button->SetChecked(1);
    EXPECT_EQ(button->IsChecked(), 1);

    button->SetDefault(true);
    EXPECT_EQ(peer.keyEquivalent(), 13);
    button->SetDefault(false);
    EXPECT_EQ(peer.keyEquivalent(), 0);
    button->SetCancel(true);
    EXPECT_EQ(peer.keyEquivalent(), 27);

    button->SetButtonType(1);
    EXPECT_EQ(peer.buttonType, 1);
    button->SetButtonType(7);
    EXPECT_EQ(peer.buttonType, 1);
}

TEST(Button, KindsConfigureTheirPeers)
{
    Fixture f;
    f.target.states[70] = {true, true};
    CPPushOnPushOffImageButton toggle(PString("loupe"), PString("Chercher"), &f.target, &f.broadcaster, 70, nullptr,
                                      &f.host, 5, 0, 0, 24, 24, 0);
    auto& t = f.Peer<FakeButtonPeer>(toggle);
    EXPECT_EQ(toggle.IsChecked(), 1);   // pushed right after construction
    EXPECT_EQ(t.buttonType, 1);
    EXPECT_EQ(t.image.ToUTF8(), "loupe");
    EXPECT_EQ(t.toolTip.ToUTF8(), "Chercher");

    CPPictureButton picture(PString("image"), PString(""), &f.target, nullptr, 71, nullptr, &f.host, 6, 0, 0, 24, 24,
                            0);
    auto& p = f.Peer<FakeButtonPeer>(picture);
    EXPECT_EQ(p.buttonType, 2);
    EXPECT_FALSE(p.bordered);

    PString title("Tri");
    CPViewHeaderButton header(&f.target, nullptr, 72, nullptr, &f.host, 7, 0, 0, 40, 16, 0, 0, &title);
    auto& h = f.Peer<FakeButtonPeer>(header);
    EXPECT_EQ(h.fontSize, 10);
    EXPECT_EQ(h.bezel, 12);
}

TEST(RadioButton, GroupsOneToTwentyNineExcludeWithinTheirView)
{
    struct Case {
        SInt16 groupA, groupB;
        bool exclusive;
    };
    const Case cases[] = {{5, 5, true}, {0, 0, false}, {30, 30, false}, {3, 4, false}, {29, 29, true}};
    for (const Case& c : cases) {
        Fixture f;
        PString a("A"), b("B");
        CPRadioButton ra(&f.target, nullptr, 1, nullptr, &f.host, 1, 0, 0, 50, 20, 0, c.groupA, &a, true);
        CPRadioButton rb(&f.target, nullptr, 2, nullptr, &f.host, 2, 0, 30, 50, 20, 0, c.groupB, &b, false);
        f.Peer<FakeButtonPeer>(rb).SendClick();
        EXPECT_EQ(rb.GetValue(), 1) << c.groupA << "/" << c.groupB;
        EXPECT_EQ(ra.GetValue(), c.exclusive ? 0 : 1) << c.groupA << "/" << c.groupB;
        EXPECT_EQ(f.target.runs, std::vector<CPCommand>{2});
    }
}

TEST(SegmentedControl, SegmentsRunTheirOwnCommands)
{
    Fixture f;
    CPSegmentedControl segments(&f.target, nullptr, nullptr, &f.host, 8, 0, 0, 120, 24, 0, 1, 0);
    segments.AddLabelSegment(PString("Jour"), 1001, false);
    segments.AddLabelSegment(PString("Mois"), 1002, true);
    EXPECT_EQ(segments.CountSegments(), 2);
    auto& peer = f.Peer<FakeSegmentedPeer>(segments);
    peer.SendClick(1);
    EXPECT_EQ(f.target.runs, std::vector<CPCommand>{1002});
    segments.SelectSegment(1);
    segments.SelectSegment(3);   // ignored
    EXPECT_EQ(segments.GetSelectedSegment(), 1);
    segments.SelectSegment(2);
    EXPECT_EQ(segments.GetSelectedSegment(), 2);
    EXPECT_EQ(segments.GetSegmentCommand(1), 1001);
    EXPECT_EQ(segments.GetSegmentCommand(3), 0);
    segments.SetSegmentCommand(1, 1003);
    EXPECT_EQ(segments.GetSegmentCommand(1), 1003);
}

TEST(SegmentedControl, MomentaryKeepsNoSelection)
{
    Fixture f;
    CPSegmentedControl segments(&f.target, nullptr, nullptr, &f.host, 8, 0, 0, 120, 24, 0, 0, 1);
    segments.AddLabelSegment(PString("Jour"), 1001, false);
    segments.AddLabelSegment(PString("Mois"), 1002, false);
    f.Peer<FakeSegmentedPeer>(segments).SendClick(0);
    EXPECT_EQ(f.target.runs, std::vector<CPCommand>{1001});
    EXPECT_EQ(segments.GetSelectedSegment(), 0);
}

TEST(MenuControlController, SelectsPastAPullDownsTitle)
{
    Fixture f;
    CPPullDownButton pullDown(&f.target, nullptr, 10, nullptr, &f.host, 9, 0, 0, 80, 20, 0);
    pullDown.AppendItem(PString("A"), true, false, true);
    pullDown.AppendItem(PString("B"), true, false, true);
    CPPopUpButton popUp(&f.target, nullptr, 11, nullptr, &f.host, 10, 0, 30, 80, 20, 0);
    popUp.AppendItem(PString("A"), true, false, true);
    popUp.AppendItem(PString("B"), true, false, true);

    auto& pd = f.Peer<FakePopUpPeer>(pullDown);
    CPMenuControlController overPullDown(&pd, true);
    overPullDown.SelectItem(1);
    EXPECT_EQ(pd.selected, 1);
    EXPECT_EQ(overPullDown.GetSelectedItem(), 1);
    EXPECT_EQ(overPullDown.GetMenu()->CountItems(), 2);

    auto& pu = f.Peer<FakePopUpPeer>(popUp);
    CPMenuControlController overPopUp(&pu, false);
    overPopUp.SelectItem(1);
    EXPECT_EQ(pu.selected, 0);
    overPopUp.SelectItem(0);
    EXPECT_EQ(pu.selected, 0);
    EXPECT_EQ(overPopUp.GetSelectedItem(), 1);

    CPMenuControlController none(nullptr, false);
    EXPECT_EQ(none.GetSelectedItem(), 0);
}

TEST(MenuControlController, TheButtonsOwnMenuOutlivesAnAdapter)
{
    Fixture f;
    f.target.states[11] = {true, false};
    CPPopUpButton popUp(&f.target, nullptr, 11, nullptr, &f.host, 10, 0, 30, 80, 20, 0);
    popUp.AppendItem(PString("A"), true, false, true);
    auto& peer = f.Peer<FakePopUpPeer>(popUp);
    {
        CPMenuControlController adapter(&peer, false);
        adapter.SelectItem(1);
    }
    peer.SendChoose(0);
    EXPECT_EQ(f.target.runs, std::vector<CPCommand>{11});
}
