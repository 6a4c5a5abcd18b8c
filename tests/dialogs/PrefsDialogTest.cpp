// The preferences dialog with panes on the recording platform: the pane list keeps or
// switches the running pane, confirming applies each changed pane once, cancelling applies
// nothing, and the panes decide controls 3 and 4.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "core/CPException.h"
#include "dialogs/CPPrefsDialog.h"
#include "dialogs/CPPrefsPane.h"
#include "tests/dialogs/support/FakeDialogPeer.h"
#include "tests/support/ScriptedServices.h"

ScriptedServices& TestServices();

namespace {

constexpr auto E = &CPMakeDialogItemEntry;

// No description holds a preferences dialog: OK, cancel, two controls, the title, the
// pane list and the separator.
CPDialogDescription PrefsFixture()
{
    CPDialogDescription d;
    d.title = "Préférences";
    d.count = 7;
    d.width = 520;
    d.height = 360;
    d.hScale = 1.1f;
    d.vScale = 1.2f;
    d.convert = true;
    d.items = {E(1, 1, "OK", 360, 250, 80, 20),        E(2, 3, "Annuler", 270, 250, 80, 20),
               E(3, 3, "Rétablir", 150, 250, 80, 20),  E(4, 3, "Appliquer", 60, 250, 80, 20),
               E(5, 6, "", 150, 10, 300, 16),          E(6, 13, "", 10, 10, 120, 230),
               E(7, 20, "", 150, 32, 300, 1)};
    return d;
}

class Pane : public CPPrefsPane {
public:
    Pane(CPPrefsDialog& dialog, SInt16 id, const char* name, SInt16 first = 0)
        : CPPrefsPane(dialog, id, PString::FromUTF8(name), first, 0, PString::FromUTF8(std::string("Titre ") + name))
    {
    }
    bool WantsControl3() override { return wants3; }
    bool WantsControl4() override { return wants4; }
    void Apply() override
    {
        ++applies;
        if (failApply)
            throw CPException(SInt16(-50));
    }
    SInt16 Run(SInt16 firstItem, void* context) override
    {
        contexts.push_back(context);
        if (failRun)
            throw std::runtime_error("pane");
        return CPPrefsPane::Run(firstItem, context);
    }

    bool wants3 = false, wants4 = false, failApply = false, failRun = false;
    int applies = 0;
    std::vector<void*> contexts;
};

class Prefs : public CPPrefsDialog {
public:
    explicit Prefs(bool sort = false) : CPPrefsDialog(PrefsFixture(), nullptr, sort) {}
    bool OpenPane(CPPrefsPane& pane) override
    {
        opened.push_back(pane.GetPaneID());
        return accept;
    }
    void ClosePane(CPPrefsPane& pane) override { closed.push_back(pane.GetPaneID()); }
    void PaneAdded(SInt16 first) override
    {
        added.push_back(first);
        CPPrefsDialog::PaneAdded(first);
    }

    bool accept = true;
    std::vector<SInt16> opened, closed, added;
};

std::string Row(CPPrefsDialog& dialog, SInt32 row)
{
    PString text;
    dialog.GetPaneList().GetString(row, text);
    return text.ToUTF8();
}

} // namespace

TEST(PrefsDialog, WithoutPanesItShowsAndReturnsAtOnce)
{
    FakeDialogPlatform platform;
    CPPrefsDialog dialog(PrefsFixture(), nullptr, false);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    SInt16 id = 42;
    dialog.Run(id, nullptr);
    EXPECT_EQ(id, 42);
    EXPECT_TRUE(peer.visible);
    EXPECT_EQ(peer.waits, 0);
    EXPECT_EQ(dialog.GetCurrentPane(), -1);
}

TEST(PrefsDialog, RefusedPanesReturnAtOnceWithTheStartingId)
{
    FakeDialogPlatform platform;
    CPPrefsDialog dialog(PrefsFixture(), nullptr, false);
    Pane display(dialog, 10, "Affichage");
    Pane bank(dialog, 20, "Banque");
    SInt16 id = 20;
    dialog.Run(id, nullptr);
    EXPECT_EQ(id, 20);
    id = 99;
    dialog.Run(id, nullptr);
    EXPECT_EQ(id, 0) << "an id not found";
    EXPECT_EQ(FakeDialogPlatform::Peer(dialog).waits, 0);
}

TEST(PrefsDialog, TheListKeepsTheSelectedPaneAndSwitchesToAnother)
{
    FakeDialogPlatform platform;
    Prefs dialog;
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    Pane display(dialog, 10, "Affichage", 951);
    Pane bank(dialog, 20, "Banque");
    EXPECT_EQ(dialog.added, (std::vector<SInt16>{951, 0}));
    EXPECT_EQ(Row(dialog, 0), "Affichage");
    EXPECT_EQ(Row(dialog, 1), "Banque");

    std::string titleWhileFirst, titleWhileSecond;
    const int beeps = TestServices().beeps;
    peer.Script([&](FakeDialogPeer& p) {
        titleWhileFirst = p.Item(5)->text.ToUTF8();
        dialog.GetPaneList().SelectOnly(0);
        p.Click(6);   // the running pane: it goes on
    });
    peer.Script([&](FakeDialogPeer& p) {
        dialog.GetPaneList().DeselectAll();
        p.Click(6);   // nothing selected: the running pane's row again
    });
    peer.Script([&](FakeDialogPeer& p) {
        SInt32 row = -1;
        EXPECT_TRUE(dialog.GetPaneList().GetFirstSelectedRow(row));
        EXPECT_EQ(row, 0);
        dialog.GetPaneList().SelectOnly(1);
        p.Click(6);   // another pane: this one ends
    });
    peer.Script([&](FakeDialogPeer& p) {
        titleWhileSecond = p.Item(5)->text.ToUTF8();
        EXPECT_EQ(dialog.GetCurrentPane(), 2);
        p.Click(2);
    });
    int context = 0;
    SInt16 id = 10;
    dialog.Run(id, &context);
    EXPECT_EQ(id, 20);
    EXPECT_EQ(titleWhileFirst, "Titre Affichage");
    EXPECT_EQ(titleWhileSecond, "Titre Banque");
    EXPECT_EQ(dialog.opened, (std::vector<SInt16>{10, 20}));
    EXPECT_EQ(dialog.closed, (std::vector<SInt16>{10, 20}));
    EXPECT_EQ(display.contexts, (std::vector<void*>{&context}));
    EXPECT_EQ(bank.contexts, (std::vector<void*>{nullptr})) << "the context goes to the first pane only";
    EXPECT_EQ(TestServices().beeps, beeps + 1);
    EXPECT_EQ(dialog.GetCurrentPane(), -1);
}

TEST(PrefsDialog, ConfirmingAppliesEachChangedPaneOnceAndCancellingNothing)
{
    FakeDialogPlatform platform;
    Prefs dialog;
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    Pane display(dialog, 10, "Affichage");
    Pane bank(dialog, 20, "Banque");
    Pane colours(dialog, 30, "Couleurs");
    dialog.AddPane(20, bank);   // listed twice
    display.SetChanged(true);
    bank.SetChanged(true);

    peer.Script([](FakeDialogPeer& p) { p.Click(2); });
    SInt16 id = 10;
    dialog.Run(id, nullptr);
    EXPECT_EQ(display.applies + bank.applies + colours.applies, 0) << "cancelled";

    display.failApply = true;
    const int beeps = TestServices().beeps;
    peer.Script([](FakeDialogPeer& p) { p.Click(1); });
    dialog.Run(id, nullptr);
    EXPECT_EQ(display.applies, 1);
    EXPECT_EQ(bank.applies, 1) << "applied after the failure, and once";
    EXPECT_EQ(colours.applies, 0) << "unchanged";
    EXPECT_EQ(TestServices().beeps, beeps + 1);
}

TEST(PrefsDialog, AFailingPaneBeepsAndAppliesNothing)
{
    FakeDialogPlatform platform;
    Prefs dialog;
    Pane display(dialog, 10, "Affichage");
    display.SetChanged(true);
    display.failRun = true;
    const int beeps = TestServices().beeps;
    SInt16 id = 10;
    dialog.Run(id, nullptr);
    EXPECT_EQ(TestServices().beeps, beeps + 1);
    EXPECT_EQ(display.applies, 0);
    EXPECT_EQ(dialog.closed, (std::vector<SInt16>{10}));
    EXPECT_EQ(dialog.GetCurrentPane(), -1);
}

TEST(PrefsDialog, ControlFourOnlyWhileThePaneWantsItAndIsChanged)
{
    FakeDialogPlatform platform;
    Prefs dialog;
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    Pane display(dialog, 10, "Affichage");
    display.wants3 = true;
    display.wants4 = true;
    std::vector<bool> three, four;
    peer.Script([&](FakeDialogPeer& p) {
        three.push_back(p.Item(3)->enabled);
        four.push_back(p.Item(4)->enabled);
        display.SetChanged(true);
        p.Click(3);
    });
    peer.Script([&](FakeDialogPeer& p) {
        four.push_back(p.Item(4)->enabled);
        display.wants4 = false;
        p.Click(4);
    });
    peer.Script([&](FakeDialogPeer& p) {
        four.push_back(p.Item(4)->enabled);
        p.Click(2);
    });
    SInt16 id = 10;
    dialog.Run(id, nullptr);
    EXPECT_EQ(three, (std::vector<bool>{true}));
    EXPECT_EQ(four, (std::vector<bool>{false, true, false}));
}

TEST(PrefsDialog, NamesAreCutSortedAndTakenFromTheStringLists)
{
    FakeDialogPlatform platform;
    Prefs dialog(true);
    Pane zebra(dialog, 1, "Zèbre");
    Pane alpha(dialog, 2, "Alpha");
    Pane longName(dialog, 3, "Une préférence dont le nom dépasse trente et un caractères");
    EXPECT_EQ(longName.GetName().GetLength(), 31);
    dialog.accept = false;
    SInt16 id = 2;
    dialog.Run(id, nullptr);
    EXPECT_EQ(Row(dialog, 0), "Alpha");
    EXPECT_EQ(Row(dialog, 2), "Zèbre");
    EXPECT_EQ(dialog.GetPanes().GetPaneId(1), 2);
    EXPECT_EQ(dialog.GetPanes().IndexOfPaneId(1), 3u);
    EXPECT_EQ(dialog.GetPanes().GetPaneId(4), 0);
    EXPECT_EQ(dialog.GetPane(0), nullptr);
    EXPECT_EQ(id, 2);

    CPPrefsPane listed(dialog, 273, 2, 951, 7, 273, 3);
    EXPECT_EQ(listed.GetPaneID(), 2);
    EXPECT_EQ(listed.GetName(), PString(CPGetIndString(273, 2), SInt16(31)));
    EXPECT_EQ(listed.GetTitle(), CPGetIndString(273, 3));
    EXPECT_EQ(listed.GetFirstParameter(), 951);
    EXPECT_EQ(dialog.added.back(), 951);
}
