#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/CPException.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/CPWindow.h"
#include "ui/forms/CPAssistantForm.h"
#include "ui/forms/CPAssistantFormItems.h"
#include "ui/forms/CPDialogOwner_T.h"
#include "ui/views/CPImageView.h"

namespace {

Rect Frame(CPPane* pane)
{
    Rect r;
    pane->GetFrame(r);
    return r;
}

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

// What the test assistants tell: each End, and whether their window was gone then.
struct Journal {
    std::vector<std::string> ends;
    int alive = 0;
};

// An assistant whose panels, successors and predecessors a test gives.
class TestAssistant : public CPAssistantForm {
public:
    using Maker = std::function<CPAssistantFormPanel*(TestAssistant&, SInt16)>;
    struct Link {
        bool answer;
        SInt16 number;
    };

    TestAssistant(FakePlatform& platform, Journal& journal, Maker maker)
        : CPAssistantForm(nullptr, P("Assistant d'essai")), mPlatform(platform), mJournal(journal),
          mMaker(std::move(maker))
    {
        ++mJournal.alive;
    }
    ~TestAssistant() override { --mJournal.alive; }

    CPAssistantFormPanel* CreatePanel(SInt16 panel) override { return mMaker(*this, panel); }
    bool GetNextPanel(SInt16& panel) override { return Answer(next, panel); }
    bool GetPreviousPanel(SInt16& panel) override { return Answer(previous, panel); }
    void End(bool finished) override
    {
        FakePlatform& platform = mPlatform;
        Journal& journal = mJournal;
        CPWindow* window = GetWindow();
        CPAssistantForm::End(finished);
        // The form and its window are gone before the work.
        journal.ends.push_back(std::string(finished ? "true" : "false") +
                               (platform.PeerOf(window) ? " window" : " gone") +
                               (journal.alive ? " form" : ""));
    }

    std::map<SInt16, Link> next, previous;

private:
    static bool Answer(const std::map<SInt16, Link>& links, SInt16& panel)
    {
        auto it = links.find(panel);
        if (it == links.end())
            return false;
        panel = it->second.number;
        return it->second.answer;
    }
    FakePlatform& mPlatform;
    Journal& mJournal;
    Maker mMaker;
};

// A panel of the test assistant: a date field, two text fields, a number field, a
// check box, a push button and a static text, in that order.
class FieldsPanel : public CPAssistantFormPanel {
public:
    FieldsPanel(TestAssistant& form, SInt16 number) : CPAssistantFormPanel(&form, 54)
    {
        SetTitle(PString::FromUTF8(("Étape " + std::to_string(number)).c_str()));
        SetDescription(P("Une description de l'étape."));
        date = new CPAssistantFormDateEditText(this, 3, 0, 80, 10, 10, 22, 0, false, false);
        text = new CPAssistantFormEditText(this, 14, 8, 120, 19, 0, 22, P("Compte chèque"), true);
        number2 = new CPAssistantFormNumEditText(this, 17, 0, 80, 16, 6, 22, 12.5, 2, true, false);
        box = new CPAssistantFormCheckBox(this, 2, 0, 0, 10, 40, 20, P("Une case"), true);
        button = new CPAssistantFormButton(this, 7, 0, 200, 10, 10, 24, P("Bloquer la suite"));
        note = new CPAssistantFormStaticText(this, 2, 0, 0, 11, 0, 30, P("Une note en bas."));
    }
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override
    {
        if (item == button)
            SetButtonEnabled(2, false);
        if (item && item->GetId() == 2 && refuseNext) {
            ++refused;
            return;   // the panel's own check keeps it on screen
        }
        CPAssistantFormPanel::DataChanged(origin, item, code);
    }

    bool refuseNext = false;
    int refused = 0;

    CPAssistantFormDateEditText* date;
    CPAssistantFormEditText* text;
    CPAssistantFormNumEditText* number2;
    CPAssistantFormCheckBox* box;
    CPAssistantFormButton* button;
    CPAssistantFormStaticText* note;
};

class AssistantFormTest : public ServicesTest {
protected:
    FakePlatform platform;
    Journal journal;

    // Panels 1 -> 2 -> 3; 3 has no successor ("Fin").
    TestAssistant* OpenThreePanels()
    {
        platform.newWindowFrame = Rect{80, 120, 200, 420};
        auto* form = new TestAssistant(platform, journal, [](TestAssistant& a, SInt16 n) -> CPAssistantFormPanel* {
            return n >= 1 && n <= 3 ? new FieldsPanel(a, n) : nullptr;
        });
        form->next = {{1, {true, 2}}, {2, {true, 3}}};
        form->previous = {{2, {true, 1}}, {3, {true, 2}}};
        form->Run(true);
        return form;
    }
    FieldsPanel* Panel(TestAssistant* form) { return dynamic_cast<FieldsPanel*>(form->GetCurrentPanel()); }
    FakeButtonPeer& Button(TestAssistant* form, UInt32 id)
    {
        return *platform.ControlPeerOf<FakeButtonPeer>(form->GetNavigationButton(id));
    }
    std::string Title(FakeControlPeer& peer) { return peer.title.ToUTF8(); }
};

} // namespace

TEST_F(AssistantFormTest, TheWindowItsPictureTitlePanelAndButtons)
{
    TestAssistant* form = OpenThreePanels();
    CPWindow* window = form->GetWindow();
    // 600 x 445 from the corner the platform gave.
    EXPECT_EQ(window->GetFrame(), (Rect{80, 120, 525, 720}));
    FakeWindowPeer* peer = platform.PeerOf(window);
    EXPECT_EQ(peer->kind, 3);
    EXPECT_EQ(peer->attributes, 14u);
    EXPECT_EQ(peer->mTitle.ToUTF8(), "Assistant d'essai");
    EXPECT_EQ(CPWindow::GetModalHead(), window);
    EXPECT_TRUE(peer->visible);

    EXPECT_EQ(form->GetBackground()->GetImageName().ToUTF8(), "assistant_background.png");
    EXPECT_EQ(Frame(form->GetBackground()), (Rect{0, 0, 420, 600}));
    auto* title = platform.ControlPeerOf<FakeStaticTextPeer>(form->GetTitleText());
    // On the panel's margin, where its items begin, and within the window.
    EXPECT_EQ(Frame(form->GetTitleText()), (Rect{20, 167, 44, 592}));
    EXPECT_TRUE(title->fontBold);
    EXPECT_EQ(title->fontSize, 14);
    EXPECT_EQ(Title(*title), "Étape 1");
    EXPECT_TRUE(title->color.empty());   // light appearance: the platform's colour

    FieldsPanel* panel = Panel(form);
    EXPECT_EQ(Frame(panel), (Rect{45, 150, 420, 600}));
    // The description: whole width, 10 below the top of the free rectangle, 54 high.
    EXPECT_EQ(panel->GetDescription()->GetId(), 5u);
    EXPECT_EQ(Frame(panel->GetDescription()), (Rect{21, 17, 75, 414}));
    auto* description = platform.ControlPeerOf<FakeStaticTextPeer>(panel->GetDescription());
    EXPECT_EQ(Title(*description), "Une description de l'étape.");
    EXPECT_EQ(description->fontSize, 0);   // the desktop's standard size, as every item
    EXPECT_FALSE(description->fontBold);
    EXPECT_TRUE(description->wraps);

    struct Nav {
        UInt32 id;
        const char* title;
        Rect frame;
        UInt8 key;
        bool enabled;
    };
    const Nav navs[] = {
        {2, "Suite", {330, 331, 354, 431}, 13, true},
        {4, "Retour", {330, 231, 354, 331}, 0, false},   // no previous panel
        {3, "Quitter", {330, 131, 354, 231}, 27, true},
    };
    for (const Nav& n : navs) {
        SCOPED_TRACE(n.title);
        CPFormViewButton* button = form->GetNavigationButton(n.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetId(), n.id);
        EXPECT_EQ(Frame(button), n.frame);
        FakeButtonPeer& b = Button(form, n.id);
        EXPECT_EQ(Title(b), n.title);
        EXPECT_EQ(b.keyEquivalentKey, n.key);
        EXPECT_EQ(b.enabled, n.enabled);
        EXPECT_EQ(b.commandNumber, 0);
    }
    Button(form, 3).SendClick();
    EXPECT_EQ(journal.ends, std::vector<std::string>{"false gone"});
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
}

TEST_F(AssistantFormTest, PanelsStepForwardAndBackAndNumberTheirItemsAfresh)
{
    TestAssistant* form = OpenThreePanels();
    auto ids = [&] {
        FieldsPanel* p = Panel(form);
        return std::vector<UInt32>{p->GetDescription()->GetId(), p->date->GetId(),   p->text->GetId(),
                                   p->number2->GetId(),          p->box->GetId(),    p->button->GetId(),
                                   p->note->GetId()};
    };
    // One counter for the text kinds: the text after a date field is 32, the number 33.
    const std::vector<UInt32> expected{5, 31, 32, 33, 65, 43, 6};
    EXPECT_EQ(ids(), expected);
    Button(form, 2).SendClick();
    EXPECT_EQ(form->GetCurrentPanelNumber(), 2);
    EXPECT_TRUE(Button(form, 4).enabled);
    Button(form, 4).SendClick();
    EXPECT_EQ(form->GetCurrentPanelNumber(), 1);
    Button(form, 2).SendClick();
    EXPECT_EQ(ids(), expected);
    EXPECT_EQ(Title(*platform.ControlPeerOf<FakeStaticTextPeer>(form->GetTitleText())), "Étape 2");

    // The last panel: "Fin", which a user can press; "Retour" still goes back.
    Button(form, 2).SendClick();
    EXPECT_EQ(form->GetCurrentPanelNumber(), 3);
    EXPECT_EQ(Title(Button(form, 2)), "Fin");
    EXPECT_TRUE(Button(form, 2).enabled);
    bool enabled = false, marked = false;
    EXPECT_TRUE(form->GetCommandState(2, enabled, marked));
    EXPECT_TRUE(enabled);
    Button(form, 4).SendClick();
    EXPECT_EQ(form->GetCurrentPanelNumber(), 2);
    EXPECT_EQ(Title(Button(form, 2)), "Suite");
    Button(form, 2).SendClick();
    EXPECT_TRUE(journal.ends.empty());
    // "Fin" ends the assistant as finished, the window gone before the work.
    Button(form, 2).SendClick();
    EXPECT_EQ(journal.ends, std::vector<std::string>{"true gone"});
    EXPECT_EQ(journal.alive, 0);
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
}

// "Fin" greys as "Suite" does when the panel takes it away, and its key then runs
// nothing; given back, Return (command 2) finishes.
TEST_F(AssistantFormTest, TheLastPanelsFinGreysOnlyWhenThePanelSaysSo)
{
    TestAssistant* form = OpenThreePanels();
    Button(form, 2).SendClick();
    Button(form, 2).SendClick();
    ASSERT_EQ(form->GetCurrentPanelNumber(), 3);
    FieldsPanel* p = Panel(form);
    platform.ControlPeerOf<FakeButtonPeer>(p->button)->SendClick();
    EXPECT_FALSE(Button(form, 2).enabled);
    EXPECT_TRUE(form->RunCommand(2));
    EXPECT_TRUE(journal.ends.empty());
    EXPECT_EQ(form->GetCurrentPanelNumber(), 3);
    p->SetButtonEnabled(2, true);
    EXPECT_TRUE(form->RunCommand(2));
    EXPECT_EQ(journal.ends, std::vector<std::string>{"true gone"});
}

TEST_F(AssistantFormTest, TheItemsAreStackedFromTheirCodes)
{
    TestAssistant* form = OpenThreePanels();
    FieldsPanel* p = Panel(form);
    // The date field at the left of the frame under the description, the text 8 to its
    // right on the same row, the number 6 under the text.
    EXPECT_EQ(Frame(p->date), (Rect{85, 17, 107, 97}));
    EXPECT_EQ(Frame(p->text), (Rect{85, 105, 107, 225}));
    EXPECT_EQ(Frame(p->number2), (Rect{113, 105, 135, 185}));
    // Stacked from the free top (107, then 167): the box, the centred button.
    EXPECT_EQ(Frame(p->box), (Rect{147, 17, 167, 414}));
    EXPECT_EQ(Frame(p->button), (Rect{177, 115, 201, 315}));
    // The note sits on the bottom of the usable area.
    EXPECT_EQ(Frame(p->note), (Rect{275, 17, 305, 414}));
    Rect free;
    form->GetFreeRect(free);
    EXPECT_EQ(free, (Rect{201, 17, 275, 414}));
    // The initial values and the select-all flag.
    auto* text = platform.ControlPeerOf<FakeTextFieldPeer>(p->text);
    EXPECT_EQ(text->content, "Compte ch\x8Fque");   // Mac Roman
    EXPECT_EQ(platform.ControlPeerOf<FakeTextFieldPeer>(p->number2)->content, "12,50");
    EXPECT_EQ(platform.ControlPeerOf<FakeButtonPeer>(p->box)->intVal, 1);
    EXPECT_EQ(platform.ControlPeerOf<FakeButtonPeer>(p->box)->fontSize, 0);
    Button(form, 3).SendClick();
}

TEST_F(AssistantFormTest, ADisabledNextButtonFollowsAtTheNextChangeOrStateQuery)
{
    TestAssistant* form = OpenThreePanels();
    FieldsPanel* p = Panel(form);
    p->SetButtonEnabled(2, false);
    EXPECT_TRUE(Button(form, 2).enabled);
    bool enabled = true, marked = false;
    EXPECT_TRUE(form->GetCommandState(2, enabled, marked));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(Button(form, 2).enabled);

    p->SetButtonEnabled(2, true);
    EXPECT_FALSE(Button(form, 2).enabled);
    // A field change: the buttons are enabled afresh.
    platform.ControlPeerOf<FakeTextFieldPeer>(p->text)->SendType("x");
    EXPECT_TRUE(Button(form, 2).enabled);

    // The panel's own button clears the flag inside its change: disabled at once.
    platform.ControlPeerOf<FakeButtonPeer>(p->button)->SendClick();
    EXPECT_FALSE(Button(form, 2).enabled);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 1);
    // Quitter may be taken away too; values other than 2, 3 and 4 are ignored.
    p->SetButtonEnabled(3, false);
    p->SetButtonEnabled(7, false);
    EXPECT_TRUE(form->GetCommandState(3, enabled, marked));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(form->GetCommandState(7, enabled, marked));
    // A disabled command runs nothing; enabled again, 3 ends the form.
    EXPECT_TRUE(form->RunCommand(3));
    EXPECT_TRUE(journal.ends.empty());
    p->SetButtonEnabled(3, true);
    EXPECT_TRUE(form->RunCommand(3));
    EXPECT_EQ(journal.ends, std::vector<std::string>{"false gone"});
}

TEST_F(AssistantFormTest, OnePanelEndingOnMinusOne)
{
    auto* form = new TestAssistant(platform, journal, [](TestAssistant& a, SInt16 n) -> CPAssistantFormPanel* {
        return n == 1 ? new FieldsPanel(a, n) : nullptr;
    });
    form->next = {{1, {true, -1}}};
    form->Run(true);
    EXPECT_EQ(Title(Button(form, 2)), "Suite");
    EXPECT_TRUE(Button(form, 2).enabled);
    EXPECT_FALSE(Button(form, 4).enabled);
    // Return is "Suite": the window is gone before End's work.
    Button(form, 2).SendClick();
    EXPECT_EQ(journal.ends, std::vector<std::string>{"true gone"});
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    EXPECT_EQ(journal.alive, 0);
}

TEST_F(AssistantFormTest, ANotModalRunIsCentredAndShown)
{
    auto* form = new TestAssistant(platform, journal, [](TestAssistant& a, SInt16 n) -> CPAssistantFormPanel* {
        return n == 1 ? new FieldsPanel(a, n) : nullptr;
    });
    form->Run(false);
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    EXPECT_EQ(platform.Calls("window.center").size(), 1u);
    EXPECT_TRUE(platform.PeerOf(form->GetWindow())->visible);
    // "Fin" (no successor) finishes; no predecessor: "Retour" is disabled.
    EXPECT_EQ(Title(Button(form, 2)), "Fin");
    EXPECT_TRUE(Button(form, 2).enabled);
    EXPECT_FALSE(Button(form, 4).enabled);
    Button(form, 3).SendClick();
    EXPECT_EQ(journal.ends, std::vector<std::string>{"false gone"});
}

TEST_F(AssistantFormTest, AssistantsEndingWithoutTheirPanel)
{
    struct Case {
        const char* name;
        bool throws;        // building panel 2 throws, else gives none
        const char* alert;  // expected alert, or none
    };
    const Case cases[] = {
        {"no panel", false, nullptr},
        {"an error", true, "Erreur : 42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal = Journal{};
        bool throws = c.throws;
        auto* form = new TestAssistant(platform, journal,
                                       [throws](TestAssistant& a, SInt16 n) -> CPAssistantFormPanel* {
                                           if (n == 1)
                                               return new FieldsPanel(a, n);
                                           if (throws)
                                               throw CPException(42, PString("panneau"));
                                           return nullptr;
                                       });
        form->next = {{1, {true, 2}}};
        form->Run(true);
        if (c.alert)
            services.ExpectAlert(c.alert);
        Button(form, 2).SendClick();
        services.VerifyAllConsumed();
        // Cancelled; the window and the modal chain went with it.
        EXPECT_EQ(journal.ends, std::vector<std::string>{"false gone"});
        EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
        EXPECT_EQ(journal.alive, 0);
    }
    // A first panel that fails: Run comes back with nothing left.
    journal = Journal{};
    services.ExpectAlert("Erreur : 42");
    auto* form = new TestAssistant(platform, journal, [](TestAssistant&, SInt16) -> CPAssistantFormPanel* {
        throw CPException(42, PString("panneau"));
    });
    form->Run(true);
    EXPECT_EQ(journal.ends, std::vector<std::string>{"false gone"});
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
}

TEST_F(AssistantFormTest, AWindowManagerCloseIsQuitter)
{
    TestAssistant* form = OpenThreePanels();
    Button(form, 2).SendClick();
    FakeWindowPeer* peer = platform.PeerOf(form->GetWindow());
    peer->SendShouldClose();
    EXPECT_EQ(journal.ends, std::vector<std::string>{"false gone"});
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    EXPECT_EQ(journal.alive, 0);
}

TEST_F(AssistantFormTest, AnAssistantOverAnotherModalWindowGivesItsChainBack)
{
    Rect frame{100, 100, 300, 400};
    CPWindow* below = new CPWindow(nullptr, kCPModalPanelWindow, nullptr, 0, &frame);
    below->BeginModal();
    TestAssistant* form = OpenThreePanels();
    EXPECT_EQ(CPWindow::GetModalHead(), form->GetWindow());
    Button(form, 3).SendClick();
    EXPECT_EQ(CPWindow::GetModalHead(), below);
    below->EndModal();
    below->Close();
}

TEST_F(AssistantFormTest, DarkAppearanceOnThePictureDrawsTheTextsBlack)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        platform.dark = dark;
        TestAssistant* form = OpenThreePanels();
        FieldsPanel* p = Panel(form);
        const std::vector<UInt16> black{0, 0, 0};
        const std::vector<UInt16> none;
        for (CPPane* text : std::vector<CPPane*>{form->GetTitleText(), p->GetDescription(), p->note})
            EXPECT_EQ(platform.ControlPeerOf<FakeStaticTextPeer>(text)->color, dark ? black : none);
        EXPECT_TRUE(p->IsDarkMode() == dark);
        Button(form, 3).SendClick();
    }
}

// ---- placement -------------------------------------------------------------------------

TEST(AssistantPlacementTest, EachCodeAgainstItsRectangle)
{
    // The frame F (11, 17, 305, 414), a free rectangle R (75, 27, 285, 404) and a last
    // item L (100, 50, 120, 150).
    struct Case {
        CPAssistantPlacement p;
        Rect frame;
        Rect free;   // the free rectangle afterwards
    };
    const Rect F{11, 17, 305, 414}, R{75, 27, 285, 404}, L{100, 50, 120, 150};
    const Case cases[] = {
        // Horizontal codes (vertical 5: from the frame's top with the offset).
        {{1, 0, 100, 5, 0, 20}, {11, 165, 31, 265}, R},     // centred, rounded toward zero
        {{1, 10, 100, 5, 0, 20}, {11, 175, 31, 275}, R},
        {{2, 5, 999, 5, 0, 20}, {11, 22, 31, 414}, R},      // whole width, width ignored
        {{3, 5, 100, 5, 0, 20}, {11, 22, 31, 122}, R},
        {{4, 5, 100, 5, 0, 20}, {11, 309, 31, 409}, R},
        {{7, 0, 100, 5, 0, 20}, {11, 165, 31, 265}, R},     // (27 + 404 - 100) / 2
        {{8, 5, 100, 5, 0, 20}, {11, 32, 31, 132}, R},
        {{9, 5, 100, 5, 0, 20}, {11, 299, 31, 399}, R},
        {{12, 0, 40, 5, 0, 20}, {11, 80, 31, 120}, R},
        {{13, 8, 40, 5, 0, 20}, {11, 2, 31, 42}, R},        // left of the last item
        {{14, 8, 40, 5, 0, 20}, {11, 158, 31, 198}, R},     // right of the last item
        {{17, 8, 40, 5, 0, 20}, {11, 58, 31, 98}, R},
        {{18, 8, 40, 5, 0, 20}, {11, 118, 31, 158}, R},     // right edge plus the offset
        // Vertical codes (horizontal 3 with offset 0, width 10).
        {{3, 0, 10, 1, 0, 21}, {147, 17, 168, 27}, R},      // (11 + 305 - 21) / 2
        {{3, 0, 10, 2, 4, 999}, {15, 17, 305, 27}, R},      // height ignored
        {{3, 0, 10, 6, 4, 20}, {281, 17, 301, 27}, R},
        {{3, 0, 10, 7, 0, 20}, {170, 17, 190, 27}, R},
        {{3, 0, 10, 10, 10, 54}, {85, 17, 139, 27}, Rect{139, 27, 285, 404}},   // stacked from the top
        {{3, 0, 10, 11, 0, 30}, {255, 17, 285, 27}, Rect{75, 27, 255, 404}},    // from the bottom
        {{3, 0, 10, 11, 5, 30}, {250, 17, 280, 27}, Rect{75, 27, 250, 404}},
        {{3, 0, 10, 12, 0, 10}, {105, 17, 115, 27}, R},
        {{3, 0, 10, 15, 5, 20}, {75, 17, 95, 27}, R},       // above the last item
        {{3, 0, 10, 16, 6, 20}, {126, 17, 146, 27}, R},     // below the last item
        {{3, 0, 10, 19, 3, 20}, {103, 17, 123, 27}, R},
        {{3, 0, 10, 20, 3, 20}, {103, 17, 123, 27}, R},     // bottom at the last's bottom + 3
        // Codes outside the tables leave that axis at 0.
        {{5, 0, 100, 5, 0, 20}, {11, 0, 31, 0}, R},
        {{3, 0, 10, 3, 0, 20}, {0, 17, 0, 27}, R},
        // Edges saturate to 16 bits, never wrap.
        {{3, 32767, 100, 5, 0, 20}, {11, 32767, 31, 32767}, R},
        {{4, -32768, 100, 5, 0, 20}, {11, 32667, 31, 32767}, R},
        {{3, 0, 10, 11, 32767, 1000}, {-32768, 17, -32482, 27}, Rect{75, 27, -32768, 404}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "codes " << c.p.hCode << "/" << c.p.vCode << " offsets "
                                          << c.p.hOffset << "/" << c.p.vOffset);
        CPAssistantLayout layout;
        layout.frame = F;
        layout.free = R;
        layout.last = L;
        Rect frame = CPAssistantPlace(layout, c.p);
        EXPECT_EQ(frame, c.frame);
        EXPECT_EQ(layout.free, c.free);
        EXPECT_EQ(layout.last, c.frame);
        EXPECT_EQ(layout.frame, F);
    }
}

TEST(AssistantPlacementTest, AnEmptyPanelStacksFromBothEnds)
{
    CPAssistantLayout layout;
    // The description of height 54 from the top.
    EXPECT_EQ(CPAssistantPlace(layout, {2, 0, 0, 10, 10, 54}), (Rect{21, 17, 75, 414}));
    EXPECT_EQ(layout.free.top, 75);
    // Code 11, offset 0: on the free bottom (305), which then rises to its top.
    EXPECT_EQ(CPAssistantPlace(layout, {2, 0, 0, 11, 0, 40}), (Rect{265, 17, 305, 414}));
    EXPECT_EQ(layout.free, (Rect{75, 17, 265, 414}));
    // Two items in a row with code 14, offset 8.
    Rect a = CPAssistantPlace(layout, {3, 0, 60, 10, 10, 22});
    Rect b = CPAssistantPlace(layout, {14, 8, 90, 19, 0, 22});
    EXPECT_EQ(b.left, a.right + 8);
    EXPECT_EQ(b.top, a.top);
    EXPECT_EQ(b.right, b.left + 90);
}

// ---- the record handed back --------------------------------------------------------------

namespace {

struct Choice {
    SInt32 value = 0;
};

class RecordingOwner : public CPDialogOwner_T<Choice> {
public:
    explicit RecordingOwner(Journal& journal) : mJournal(journal) {}
    void ReceiveMessage(SInt64 message, const Choice& record, bool finished) override
    {
        calls.push_back(std::to_string(message) + " " + std::to_string(record.value) + " " +
                        (finished ? "true" : "false") + (mJournal.alive ? " form" : " gone"));
    }
    std::vector<std::string> calls;

private:
    Journal& mJournal;
};

// Ends with its choice handed to its owner; its Close may throw after the form went.
class OwnedAssistant : public CPAssistantForm, public CPDialogOwned_T<Choice> {
public:
    OwnedAssistant(Journal& journal, RecordingOwner* owner, bool closeThrows)
        : CPAssistantForm(nullptr, P("Choix")), CPDialogOwned_T<Choice>(owner, Choice{7}, 0x7A6562),
          mJournal(journal), mCloseThrows(closeThrows)
    {
        ++mJournal.alive;
    }
    ~OwnedAssistant() override { --mJournal.alive; }
    CPAssistantFormPanel* CreatePanel(SInt16 n) override
    {
        return n == 1 ? new CPAssistantFormPanel(this, 36) : nullptr;
    }
    bool GetNextPanel(SInt16& panel) override
    {
        panel = -1;
        return true;
    }
    void Close() override
    {
        bool throws = mCloseThrows;
        CPAssistantForm::Close();
        if (throws)
            throw CPException(5, PString("fermeture"));
    }
    void End(bool finished) override
    {
        GetOwnedRecord().value = finished ? 8 : 9;
        CPDialogOwnedStackReturn_T<Choice> back(*this, finished);
        CPAssistantForm::End(finished);
    }

private:
    Journal& mJournal;
    bool mCloseThrows;
};

} // namespace

TEST_F(AssistantFormTest, TheOwnerIsToldOnceAfterTheFormIsGone)
{
    struct Case {
        UInt32 button;
        bool closeThrows;
        const char* call;
    };
    const Case cases[] = {
        {2, false, "8021346 8 true gone"},
        {3, false, "8021346 9 false gone"},
        {2, true, "8021346 8 true gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        RecordingOwner owner(journal);
        auto* form = new OwnedAssistant(journal, &owner, c.closeThrows);
        form->Run(true);
        FakeButtonPeer& button = *platform.ControlPeerOf<FakeButtonPeer>(form->GetNavigationButton(c.button));
        if (c.closeThrows)
            EXPECT_THROW(button.SendClick(), CPException);
        else
            button.SendClick();
        EXPECT_EQ(owner.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(journal.alive, 0);
        EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    }
}

TEST_F(AssistantFormTest, TheReturnKeyRunsThePanelsOwnStepAsAClickDoes)
{
    TestAssistant* form = OpenThreePanels();
    Panel(form)->refuseNext = true;
    // The panel's check refuses "Suite", whether clicked or pressed as the default button.
    Button(form, 2).SendClick();
    EXPECT_TRUE(form->RunCommand(2));
    EXPECT_EQ(Panel(form)->refused, 2);
    EXPECT_EQ(form->GetCurrentPanelNumber(), 1);
    Panel(form)->refuseNext = false;
    EXPECT_TRUE(form->RunCommand(2));
    EXPECT_EQ(form->GetCurrentPanelNumber(), 2);
    EXPECT_TRUE(form->RunCommand(4));
    EXPECT_EQ(form->GetCurrentPanelNumber(), 1);
    EXPECT_TRUE(form->RunCommand(3));
    EXPECT_EQ(journal.ends, std::vector<std::string>{"false gone"});
}
