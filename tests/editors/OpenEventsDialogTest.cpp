// The pending events dialog on the recording peer: the chains of postponed, deleted and
// activated events, the buttons without a selection, OK against "Plus tard".
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "account/ZEBCompteDialogs.h"
#include "editors/ZEBEditorsInstall.h"
#include "editors/ZEBOpenEventsDialog.h"
#include "tests/dialogs/support/NextDialogPlatform.h"
#include "tests/support/ScriptedServices.h"

namespace {

ZEBOpenEvent Event(UInt8 kind, SInt16 id, bool later, const char* label = "Loyer")
{
    ZEBOpenEvent e;
    e.kind = kind;
    e.id = id;
    e.later = later ? 1 : 0;
    PString text = PString::FromUTF8(label);
    text.CopyTo(e.label);
    return e;
}

// "A" active, "R" postponed, "S" deleted, one letter per event.
std::string States(const ZEBOpenEvents& events)
{
    std::string out;
    for (UInt32 i = 1; i <= events.GetCount(); ++i) {
        const ZEBOpenEvent e = events.GetItem(i);
        out += e.deleted ? 'S' : e.postponed ? 'R' : 'A';
    }
    return out;
}

void Set(ZEBOpenEvents& events, const std::string& states)
{
    for (UInt32 i = 1; i <= events.GetCount(); ++i) {
        ZEBOpenEvent e = events.GetItem(i);
        e.deleted = states[i - 1] == 'S';
        e.postponed = states[i - 1] == 'R';
        events.SetItem(i, e);
    }
}

// Automatic operation 7 in two chains (rows 0-2 and 4-5: row 4 starts again), a
// transfer of the same id between them, automatic operation 8 at the end.
ZEBOpenEvents Chains()
{
    ZEBOpenEvents events;
    for (const ZEBOpenEvent& e :
         {Event(kOpenEventAuto, 7, false), Event(kOpenEventAuto, 7, true), Event(kOpenEventAuto, 7, true),
          Event(kOpenEventTransfer, 7, true), Event(kOpenEventAuto, 7, false), Event(kOpenEventAuto, 7, true),
          Event(kOpenEventAuto, 8, true)})
        events.AddItem(e);
    return events;
}

class OpenEvents : public ServicesTest {
protected:
    NextDialogPlatform platform;
};

} // namespace

TEST_F(OpenEvents, DecisionsFollowTheirChains)
{
    struct Case {
        const char* what;
        const char* before;
        void (*decide)(ZEBOpenEvents&, UInt32);
        UInt32 row;
        const char* after;
    };
    const Case cases[] = {
        // Postponing the first occurrence postpones the chained later ones of the same
        // kind and source, up to the first one that is not chained.
        {"postpone first", "AAAAAAA", &ZEBPostponeOpenEvent, 0, "RRRAAAA"},
        {"postpone middle", "AAAAAAA", &ZEBPostponeOpenEvent, 1, "ARRAAAA"},
        {"postpone second chain", "AAAAAAA", &ZEBPostponeOpenEvent, 4, "AAAARRA"},
        {"postpone clears deleted", "SSSAAAA", &ZEBPostponeOpenEvent, 0, "RRRAAAA"},
        // Deleting or activating a later one reactivates the earlier ones of its chain,
        // those deleted excepted, up to and including the first not chained.
        {"delete last", "RRRRRRR", &ZEBDeleteOpenEvent, 2, "AASRRRR"},
        {"delete keeps deleted", "SRRRRRR", &ZEBDeleteOpenEvent, 2, "SASRRRR"},
        {"activate past a deleted one", "RSRRRRR", &ZEBActivateOpenEvent, 2, "ASARRRR"},
        {"activate stops at chain start", "RRRRRRR", &ZEBActivateOpenEvent, 5, "RRRRAAR"},
        {"activate first only", "RRRRRRR", &ZEBActivateOpenEvent, 0, "ARRRRRR"},
        {"delete unchained", "RRRRRRR", &ZEBDeleteOpenEvent, 4, "RRRRSRR"},
        {"row past the end", "AAAAAAA", &ZEBDeleteOpenEvent, 7, "AAAAAAA"},
    };
    for (const Case& c : cases) {
        ZEBOpenEvents events = Chains();
        Set(events, c.before);
        c.decide(events, c.row);
        EXPECT_EQ(States(events), c.after) << c.what;
    }
}

TEST_F(OpenEvents, ButtonsNeedASelectionAndOKDiffersFromLater)
{
    ZEBInstallEditors();
    ZEBOpenEvents events = Chains();
    std::vector<bool> enabledWithout, enabledWith;
    size_t rows = 0;
    bool multiple = false;
    platform.actions = {
        [&](FakeDialogPeer& p) {
            rows = p.Item(3)->rows.size();
            multiple = p.Item(3)->multipleSelection;
            for (SInt32 i = 4; i <= 6; ++i)
                enabledWithout.push_back(p.Item(i)->enabled);
            p.ClickRow(3, 0);
        },
        [&](FakeDialogPeer& p) {
            for (SInt32 i = 4; i <= 6; ++i)
                enabledWith.push_back(p.Item(i)->enabled);
            p.Click(4);
        },
        [](FakeDialogPeer& p) { p.PressEscape(); },
    };
    EXPECT_FALSE(ZEBShowOpenEventsDialog(nullptr, events));
    EXPECT_EQ(rows, 7u);
    EXPECT_TRUE(multiple);
    EXPECT_EQ(enabledWithout, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(enabledWith, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(States(events), "RRRAAAA");   // kept after "Plus tard"

    platform.actions = {[](FakeDialogPeer& p) {
                            p.ClickRow(3, 2);
                        },
                        [](FakeDialogPeer& p) { p.Click(5); }, [](FakeDialogPeer& p) { p.PressReturn(); }};
    EXPECT_TRUE(ZEBShowOpenEventsDialog(nullptr, events));
    EXPECT_EQ(States(events), "AASAAAA");
}

TEST_F(OpenEvents, RowTexts)
{
    ZEBOpenEvent sync = Event(kOpenEventSync, 1, false, "iPhone");
    Str255 text = {};
    sync.GetLineText(text);
    EXPECT_EQ(PString(text).ToUTF8(), "Synchronisation mobile : iPhone");
    ZEBOpenEvent create = Event(kOpenEventAuto, 1, false, "Loyer");
    create.subkind = kOpenEventCreatePlanned;
    create.GetLineText(text);
    EXPECT_EQ(PString(text).ToUTF8(), "Créer l'opération automatique “Loyer” en prévu");
    create.postponed = 1;
    create.GetStateText(text);
    EXPECT_EQ(PString(text).ToUTF8(), "Reporté");
}
