#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/FakeListPeer.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/FieldsTestForm.h"
#include "ui/forms/CPFormViewAnimation.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/forms/CPFormViewList.h"
#include "core/CPException.h"
#include "ui/CPKeyMap.h"
#include "ui/CPWindow.h"

namespace {

Rect Frame(CPPane* pane)
{
    Rect r;
    pane->GetFrame(r);
    return r;
}

std::string Utf8(const PString& s) { return s.ToUTF8(); }

// The fields form in a window (500 x 400); the clock on 10/02/24.
struct FieldsFixture {
    FieldsFixture() { TestServices().SetNow(2024, 2, 10); }
    FakePlatform platform;
    Rect windowFrame{100, 100, 500, 600};
    CPWindow* window = new CPWindow(nullptr, kCPDocumentWindow, nullptr, 0, &windowFrame);
    FieldsTestForm* form = new FieldsTestForm(window, nullptr, 1, 0, 0, 500, 400, 12, nullptr);

    ~FieldsFixture()
    {
        form->RemoveFromParent();
        delete form;
        window->Close();
    }
    FakeTextFieldPeer& Peer(CPPane* field) { return *platform.ControlPeerOf<FakeTextFieldPeer>(field); }
    std::string Text(CPPane* field) { return Peer(field).content; }
    bool AllSelected(CPPane* field)
    {
        auto& p = Peer(field);
        return p.selStart == 0 && p.selEnd == p.content.size();
    }
};

// A bare form for one item at a time.
struct BareFixture {
    BareFixture() { TestServices().SetNow(2024, 2, 10); }
    FakePlatform platform;
    Rect windowFrame{100, 100, 400, 500};
    CPWindow* window = new CPWindow(nullptr, kCPDocumentWindow, nullptr, 0, &windowFrame);
    NoticeForm* form = new NoticeForm(window, nullptr, 1, 0, 0, 400, 300, 12, nullptr);
    ~BareFixture()
    {
        form->RemoveFromParent();
        delete form;
        window->Close();
    }
    FakeTextFieldPeer& Peer(CPPane* field) { return *platform.ControlPeerOf<FakeTextFieldPeer>(field); }
};

class FormFieldsTest : public ServicesTest {};

} // namespace

TEST_F(FormFieldsTest, DateKeysMoveTheDateAndInsertNothing)
{
    FieldsFixture f;
    CPFormViewDateField* date = f.form->date;
    struct Case {
        const char* start;
        UInt8 key;   // a classic code or a character
        UInt32 modifiers;
        const char* expected;
        int beeps;
    } cases[] = {
        {"15/02/24", kCPEndKey, 0, "29/02/24", 0},
        {"15/02/24", kCPEndKey, kCPOptionKey, "31/12/24", 0},
        {"15/02/24", kCPHomeKey, 0, "01/02/24", 0},
        {"15/02/24", kCPHomeKey, kCPOptionKey, "01/01/24", 0},
        {"15/02/24", kCPPageUpKey, 0, "15/03/24", 0},
        {"15/02/24", kCPPageUpKey, kCPOptionKey, "15/02/25", 0},
        {"15/02/24", kCPPageDownKey, kCPOptionKey, "15/02/23", 0},
        {"15/12/24", kCPPageUpKey, 0, "15/01/25", 0},
        {"15/01/24", kCPPageDownKey, 0, "15/12/23", 0},
        {"31/12/24", kCPEndKey, 0, "31/12/24", 0},
        {"15/02/24", '+', 0, "16/02/24", 0},
        {"15/02/24", '+', kCPOptionKey, "22/02/24", 0},
        {"15/02/24", kCPUpArrowKey, 0, "16/02/24", 0},
        {"15/02/24", '-', 0, "14/02/24", 0},
        {"15/02/24", kCPDownArrowKey, kCPOptionKey, "08/02/24", 0},
        {"15/02/24", 'j', 0, "10/02/24", 0},
        {"15/02/24", ' ', 0, "10/02/24", 0},
        {"15/02/23", 'a', 0, "15/02/24", 0},
        {"15/06/24", 'M', 0, "15/02/24", 0},
        {"15/02/24", 'x', 0, "15/02/24", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " key " + std::to_string(c.key));
        f.Peer(date).setText(c.start);
        int beeps = services.beeps;
        if (c.key < ' ')
            f.Peer(date).SendKey(c.key, c.modifiers);
        else
            f.Peer(date).SendType(std::string(1, char(c.key)), c.modifiers);
        EXPECT_EQ(f.Text(date), c.expected);
        EXPECT_EQ(services.beeps - beeps, c.beeps);
        if (c.beeps == 0) {
            EXPECT_TRUE(f.AllSelected(date));
        }
    }
    // Digits and the separator go in; so do backspace and the arrows left and right.
    f.Peer(date).setText("");
    f.Peer(date).SendType("1/03/2");
    f.Peer(date).SendKey(kCPLeftArrowKey);
    f.Peer(date).SendKey(kCPBackspaceKey);
    EXPECT_EQ(f.Text(date), "1/03/");
    EXPECT_EQ(services.beeps, 1);
}

TEST_F(FormFieldsTest, NumberFieldsFilterTheirKeysAndReadPastedTextSafely)
{
    FieldsFixture f;
    auto& count = f.Peer(f.form->count);
    auto& amount = f.Peer(f.form->amount);
    count.setText("");
    count.SendType("1a,-2");
    EXPECT_EQ(count.content, "1-2");
    EXPECT_EQ(services.beeps, 2);
    amount.setText("");
    amount.SendType("1,5.2x");
    EXPECT_EQ(amount.content, "1,5.2");
    EXPECT_EQ(services.beeps, 3);

    // Pasting is not filtered: the getters read what they can.
    struct Case {
        const char* pasted;
        SInt32 integer;
    } cases[] = {{"12ab", 12}, {"abc", 0}, {"", 0}, {"-7", -7}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        count.setText("");
        count.SendPaste(c.pasted);
        EXPECT_EQ(f.form->count->GetValue(), c.integer);
    }
    amount.setText("");
    amount.SendPaste("douze");
    EXPECT_EQ(f.form->amount->GetNumber(), 0);
    f.Peer(f.form->date).setText("");
    f.Peer(f.form->date).SendPaste("pas une date");
    EXPECT_EQ(f.form->date->GetDate(), 0u);

    // Numbers are right-aligned, the date is not.
    EXPECT_TRUE(count.rightAligned);
    EXPECT_TRUE(amount.rightAligned);
    EXPECT_FALSE(f.Peer(f.form->date).rightAligned);
    // Typed access writes as the field does, with every decimal the number holds; left
    // as written, the text gives the number back exactly.
    f.form->amount->SetNumber(1234.5);
    EXPECT_EQ(amount.content, "1234,50");
    const double held = 1000.5 / 20;
    f.form->amount->SetNumber(held);
    EXPECT_EQ(amount.content, "50,025");
    EXPECT_EQ(f.form->amount->GetNumber(), held);
    amount.setText("50,02");
    EXPECT_EQ(f.form->amount->GetNumber(), 50.02);
    f.form->count->SetValue(-3);
    EXPECT_EQ(count.content, "-3");
}

TEST_F(FormFieldsTest, ValidationMessages)
{
    struct Case {
        const char* what;
        std::function<CPFormViewItem*(CPFormView*)> make;
        const char* text;      // typed into the field (pasted)
        const char* message;   // empty: valid
    } cases[] = {
        {"required date left empty",
         [](CPFormView* f) {
             auto* d = new CPFormViewDateField(f, f, 0, 1, -10, -13, 80, -10, 12);
             d->SetMustNotBeEmpty(true);
             return d;
         },
         "", "La date doit être saisie."},
        {"no date", [](CPFormView* f) { return new CPFormViewDateField(f, f, 0, 1, -10, -13, 80, -10, 12); },
         "32/13/24", "La date est incorrecte."},
        {"before the minimum",
         [](CPFormView* f) {
             auto* d = new CPFormViewDateField(f, f, 0, 1, -10, -13, 80, -10, 12);
             d->SetMinimumDate(CPMakeDate(1, 3, 24));
             return d;
         },
         "15/02/24", "La date doit être supérieure ou égale au 01/03/24"},
        {"after the maximum",
         [](CPFormView* f) {
             auto* d = new CPFormViewDateField(f, f, 0, 1, -10, -13, 80, -10, 12);
             d->SetMaximumDate(CPMakeDate(1, 2, 24));
             return d;
         },
         "15/02/24", "La date doit être inférieure ou égale au 01/02/24"},
        {"optional and empty with a minimum",
         [](CPFormView* f) {
             auto* d = new CPFormViewDateField(f, f, 0, 1, -10, -13, 80, -10, 12);
             d->SetMinimumDate(CPMakeDate(1, 3, 24));
             return d;
         },
         "", ""},
        {"the minimum day itself",
         [](CPFormView* f) {
             auto* d = new CPFormViewDateField(f, f, 0, 1, -10, -13, 80, -10, 12);
             d->SetMinimumDate(CPMakeDate(1, 3, 24));
             return d;
         },
         "01/03/24", ""},
        {"whole number out of 0 to 4",
         [](CPFormView* f) { return new CPFormViewMinMaxLongField(f, f, 0, 0, 4, 1, -10, -13, 40, -10, 12); }, "7",
         "Cette valeur doit être comprise entre 0 et 4."},
        {"letters read as 0, below 1",
         [](CPFormView* f) { return new CPFormViewMinMaxLongField(f, f, 5, 1, 90, 1, -10, -13, 40, -10, 12); },
         "abc", "Cette valeur doit être comprise entre 1 et 90."},
        {"not null", [](CPFormView* f) { return new CPFormViewNotNullLongField(f, f, 1, 1, -10, -13, 40, -10, 12); },
         "0", "Cette valeur ne peut être nulle."},
        {"strictly positive", [](CPFormView* f) { return new CPFormViewPosLongField(f, f, 1, 1, -10, -13, 40, -10, 12); },
         "-2", "Cette valeur doit être strictement positive."},
        {"decimal out of 1 to 5",
         [](CPFormView* f) { return new CPFormViewMinMaxNumField(f, f, 2, false, 2, 1, 5, 1, -10, -13, 80, -10, 12); },
         "6", "Cette valeur doit être comprise entre 1,00 et 5,00."},
        {"negative share",
         [](CPFormView* f) { return new CPFormViewPosOrNullNumField(f, f, 2, false, 0, 1, -10, -13, 80, -10, 12); },
         "-1", "Cette valeur doit être positive ou nulle."},
        {"no number",
         [](CPFormView* f) { return new CPFormViewNumField(f, f, 2, false, 0, 1, -10, -13, 80, -10, 12); }, "douze",
         "Cette valeur n'est pas un nombre valide."},
        {"no number where a positive one is wanted",
         [](CPFormView* f) { return new CPFormViewPosNumField(f, f, 2, false, 1, 1, -10, -13, 80, -10, 12); },
         "douze", "Cette valeur doit être strictement positive."},
        {"null decimal",
         [](CPFormView* f) { return new CPFormViewNotNullNumField(f, f, 2, false, 1, 1, -10, -13, 80, -10, 12); },
         "0,00", "Cette valeur ne peut être nulle."},
        {"below the minimum",
         [](CPFormView* f) { return new CPFormViewMinNumField(f, f, 1, false, 3, 2.5, 1, -10, -13, 80, -10, 12); },
         "2", "Cette valeur doit être supérieure à 2,5"},
        {"the minimum itself",
         [](CPFormView* f) { return new CPFormViewMinNumField(f, f, 1, false, 3, 2.5, 1, -10, -13, 80, -10, 12); },
         "2,5", ""},
        {"free text", [](CPFormView* f) { return new CPFormViewTextField(f, f, nullptr, 1, -10, -13, 80, -10, 12); },
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BareFixture b;
        CPFormViewItem* item = c.make(b.form);
        auto& peer = b.Peer(item->GetPane());
        peer.setText("");
        peer.SendPaste(c.text);
        PString message;
        bool valid = b.form->ValidateItems(message);
        EXPECT_EQ(valid, *c.message == 0);
        EXPECT_EQ(valid ? std::string() : Utf8(message), c.message);
        // The check changes no text.
        EXPECT_EQ(peer.content, c.text);
    }
}

TEST_F(FormFieldsTest, TheEndOfEditingAlertsOnceThenSelectsTheText)
{
    FieldsFixture f;
    f.form->Initialize();
    auto& count = f.Peer(f.form->count);
    count.SendFocus();
    count.SendType("7");
    EXPECT_EQ(f.form->Count(kCPFormEditingBegan, f.form->count), 1);
    EXPECT_EQ(f.form->Count(kCPFormFieldFocused, f.form->count), 1);
    EXPECT_EQ(f.form->Count(kCPFormTextChanged, f.form->count), 1);
    services.ExpectAlert("Cette valeur doit être comprise entre 0 et 4.");
    count.SendEndEditing();
    EXPECT_TRUE(f.AllSelected(f.form->count));
    EXPECT_EQ(f.form->Count(kCPFormEditingEnded), 0);
    EXPECT_FALSE(f.form->count->IsEditing());

    // Valid: the form is told.
    count.setText("3");
    count.SendEndEditing();
    EXPECT_EQ(f.form->Count(kCPFormEditingEnded), 1);
    EXPECT_EQ(f.form->notices.back().item, f.form->count);

    // A required date left empty: the alert, then today, selected.
    auto& date = f.Peer(f.form->date);
    f.form->date->SetMustNotBeEmpty(true);
    date.setText("");
    services.ExpectAlert("La date doit être saisie.");
    date.SendEndEditing();
    EXPECT_EQ(date.content, "10/02/24");
    EXPECT_TRUE(f.AllSelected(f.form->date));
}

TEST_F(FormFieldsTest, TheOKStateCheckChangesNoFieldAndMovesNoFocus)
{
    FieldsFixture f;
    auto* ok = new CPFormViewButton(f.form, f.form, f.form, kCPFormOKCommand, 0, PString("OK"), 20, -15, -14, 120,
                                    -10, 12);
    f.form->Initialize();
    auto& date = f.Peer(f.form->date);
    f.form->date->SetMustNotBeEmpty(true);
    date.setText("");
    date.responder = false;
    bool enabled = true, marked = false;
    ASSERT_TRUE(f.form->GetCommandState(kCPFormOKCommand, enabled, marked));
    EXPECT_FALSE(enabled);
    EXPECT_EQ(date.content, "");
    EXPECT_FALSE(date.responder);
    (void)ok;
}

TEST_F(FormFieldsTest, ChangeTrackingComparesValuesNotTexts)
{
    FieldsFixture f;
    f.form->Initialize();
    EXPECT_FALSE(f.form->IsModified());
    auto& date = f.Peer(f.form->date);
    date.setText("15/2/24");   // the same day written otherwise
    EXPECT_FALSE(f.form->IsModified());
    date.setText("16/02/24");
    EXPECT_TRUE(f.form->IsModified());
    f.form->ClearModified();
    EXPECT_FALSE(f.form->IsModified());
    f.Peer(f.form->amount).setText("3,0");   // 3 again
    EXPECT_FALSE(f.form->IsModified());
    f.Peer(f.form->count).setText("02");
    EXPECT_FALSE(f.form->IsModified());
    f.Peer(f.form->count).setText("3");
    EXPECT_TRUE(f.form->count->IsModified());
}

TEST_F(FormFieldsTest, TheFirstTextFieldTakesTheFocusAndASecureFieldNever)
{
    FieldsFixture f;
    EXPECT_EQ(f.form->GetFirstTextField(), f.form->date);
    f.form->Initialize();
    EXPECT_TRUE(f.Peer(f.form->date).responder);
    EXPECT_TRUE(f.AllSelected(f.form->date));

    BareFixture b;
    PString secret("motdepasse");
    auto* secure = new CPFormViewSecureTextField(b.form, b.form, &secret, 1, -10, -13, 80, -10, 12);
    auto* edit = new CPFormViewEditField(b.form, b.form, &secret, 2, -10, -14, 80, 60, 12);
    EXPECT_EQ(b.form->GetFirstTextField(), nullptr);
    // The edit field starts empty and remembers the text it was given.
    EXPECT_EQ(Utf8(edit->GetFieldText()), "");
    EXPECT_TRUE(edit->IsModified());
    b.form->Initialize();
    EXPECT_FALSE(b.Peer(secure).responder);
    EXPECT_FALSE(edit->IsModified());
}

TEST_F(FormFieldsTest, TheSubFormBelongsToTheOuterForm)
{
    FieldsFixture f;
    FieldsTestForm* form = f.form;
    f.form->Initialize();
    ShareSubForm* sub = form->sub;
    EXPECT_EQ(form->CountDependents(), 1u);
    EXPECT_EQ(form->GetDependentAt(1), sub);
    EXPECT_FALSE(sub->AcceptsFocus());
    // Fitted to its nested form, inside the box.
    EXPECT_EQ(sub->GetParent(), form->box);
    Rect nestedFrame = Frame(sub->nested);
    EXPECT_EQ(CPRectWidth(Frame(sub)), CPRectWidth(nestedFrame));
    EXPECT_EQ(CPRectHeight(Frame(sub)), CPRectHeight(nestedFrame));

    auto& share = f.Peer(sub->share);
    EXPECT_FALSE(form->IsModified());
    share.setText("-1");
    EXPECT_TRUE(form->IsModified());
    PString message;
    EXPECT_FALSE(form->ValidateItems(message));
    EXPECT_EQ(Utf8(message), "Cette valeur doit être positive ou nulle.");
    form->ClearModified();
    EXPECT_FALSE(form->IsModified());
    // A notice of the nested form reaches the outer one.
    share.SendType("5");
    EXPECT_EQ(form->Count(kCPFormTextChanged), 1);
    EXPECT_EQ(form->notices.back().item, sub->share);

    // Fitting to its own items: one ending at x 300 gives width 300; what follows in
    // the parent goes below it.
    auto* inner = new CPFormViewCheckBox(form, sub, PString("Dedans"), false, 30, 200, 5, 100, -10, 12);
    (void)inner;
    sub->FitContainerWidth(true);
    EXPECT_EQ(CPRectWidth(Frame(sub)), 300);
    sub->FitContainerHeight(true);
    EXPECT_EQ(form->box->GetCurrentTop(), Frame(sub).bottom);
    EXPECT_EQ(form->box->GetPreviousKind(), 0);
}

TEST_F(FormFieldsTest, BoxesTakeTheirTypeFromTheirDepth)
{
    BareFixture b;
    CPFormViewItemsArranger* parent = b.form;
    std::vector<CPFormViewBox*> boxes;
    for (int i = 0; i < 4; ++i) {
        boxes.push_back(new CPFormViewBox(b.form, parent, PString("Cadre"), UInt32(i + 1), -10, -13, -11, 200, 12));
        parent = boxes.back();
    }
    // Made with the types 0, 1, 2 and 0, each answering the next level to its items.
    SInt16 types[4] = {0, 1, 2, 0}, levels[4] = {1, 2, 0, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b.platform.BoxPeerOf(boxes[size_t(i)])->type, CPBoxView::PlatformBoxType(types[i]));
        EXPECT_EQ(boxes[size_t(i)]->GetBoxLevel(), levels[i]);
        EXPECT_EQ(boxes[size_t(i)]->GetKind(), kCPFormBoxKind);
    }
    EXPECT_EQ(boxes[3]->GetParent(), boxes[2]);
}

TEST_F(FormFieldsTest, ATabOpensAPagePerPaneAndReportsChoicesOnceInitialized)
{
    BareFixture b;
    auto* tab = new CPFormViewTab(b.form, b.form, 1, -10, -13, 300, 150, 12);
    auto* first = new CPFormViewCheckBox(b.form, tab, PString("Un"), false, 11, -10, -13, 100, -10, 12);
    auto* second = new CPFormViewCheckBox(b.form, tab, PString("Deux"), false, 12, -10, -13, 100, -10, 12);
    (void)first;
    (void)second;
    EXPECT_EQ(tab->CountTabs(), 2);
    EXPECT_EQ(tab->GetTabIdAt(1), 11);
    EXPECT_EQ(tab->GetTabIdAt(2), 12);
    tab->SelectTab(12);
    EXPECT_EQ(b.form->Count(kCPFormSelectionChanged), 0);
    b.form->Initialize();
    tab->SelectTab(11);
    EXPECT_EQ(b.form->Count(kCPFormSelectionChanged), 1);
    EXPECT_EQ(b.form->notices.back().item, tab);

    PString name("logo.png");
    auto* image = new CPFormViewImage(b.form, b.form, name, 2, -10, -12, 64, 64, 12);
    EXPECT_EQ(image->GetKind(), kCPFormImageKind);
    EXPECT_EQ(image->GetImageName(), name);
}

TEST_F(FormFieldsTest, AnimationOffChangesAtOnce)
{
    BareFixture b;
    auto* one = new CPFormViewCheckBox(b.form, b.form, PString("Un"), false, 1, 10, 10, 100, 20, 12);
    auto* two = new CPFormViewCheckBox(b.form, b.form, PString("Deux"), false, 2, 10, 40, 100, 20, 12);
    CPFormViewAnimation animation(b.form, true);   // the platform animates nothing
    EXPECT_FALSE(animation.IsAnimated());
    animation.MoveBy(one, 5, 7, kCPAnimationFadeOut);
    EXPECT_EQ(Frame(one), CPRectFromFrame(15, 17, 100, 20));
    EXPECT_FALSE(one->IsVisible());
    animation.SetSize(two, 33, 44, 7);   // no such effect: the size only
    EXPECT_EQ(Frame(two), CPRectFromFrame(10, 40, 33, 44));
    EXPECT_TRUE(two->IsVisible());
    animation.Swap(two, one);
    EXPECT_TRUE(one->IsVisible());
    EXPECT_FALSE(two->IsVisible());
    animation.Run();
    EXPECT_EQ(Frame(one), CPRectFromFrame(15, 17, 100, 20));
    EXPECT_EQ(animation.CountEntries(), 0u);
}

TEST_F(FormFieldsTest, AnimationOnMovesEverythingTogetherAtRun)
{
    BareFixture b;
    b.platform.animations = true;
    auto* one = new CPFormViewCheckBox(b.form, b.form, PString("Un"), false, 1, 10, 10, 100, 20, 12);
    auto* two = new CPFormViewCheckBox(b.form, b.form, PString("Deux"), false, 2, 10, 40, 100, 20, 12);
    CPFormViewAnimation animation(b.form, true);
    ASSERT_TRUE(animation.IsAnimated());
    animation.MoveTo(one, 50, 60, kCPAnimationNoEffect);
    animation.SetFrame(two, CPRectFromFrame(0, 0, 10, 10), kCPAnimationFadeOut);
    EXPECT_EQ(Frame(one), CPRectFromFrame(10, 10, 100, 20));
    EXPECT_TRUE(two->IsVisible());
    b.platform.ClearLog();
    animation.Run();
    EXPECT_EQ(b.platform.log, std::vector<std::string>{"viewAnimation 2"});
    EXPECT_EQ(Frame(one), CPRectFromFrame(50, 60, 100, 20));
    EXPECT_EQ(Frame(two), CPRectFromFrame(0, 0, 10, 10));
    EXPECT_FALSE(two->IsVisible());
    // A second run starts only what was added since.
    one->MoveTo(0, 0, true);
    animation.ResizeBy(two, 5, 5, kCPAnimationFadeIn);
    b.platform.ClearLog();
    animation.Run();
    EXPECT_EQ(b.platform.log, std::vector<std::string>{"viewAnimation 1"});
    EXPECT_EQ(Frame(one), CPRectFromFrame(0, 0, 100, 20));
    EXPECT_EQ(Frame(two), CPRectFromFrame(0, 0, 15, 15));
    EXPECT_TRUE(two->IsVisible());
    b.platform.ClearLog();
    animation.Run();
    EXPECT_TRUE(b.platform.log.empty());
}

namespace {
std::string LineText(CPFormViewSimpleTextList& list, SInt32 position)
{
    unsigned char text[256];
    return PString(list.GetLine(position, text)).ToStdString();
}
} // namespace

TEST_F(FormFieldsTest, ATextListKeepsItsLinesAndItsPaneFollows)
{
    BareFixture b;
    auto* list = new CPFormViewSimpleTextList(b.form, b.form, PString("Noms"), 1, -10, -13, 200, 120, 12);
    FakeListPeer& peer = *b.platform.ListPeerOf(list);
    EXPECT_EQ(list->GetKind(), kCPFormListKind);
    EXPECT_EQ(list->GetHeader(), static_cast<CPListHeader*>(list));
    ASSERT_EQ(list->CPListHeader::CountColumns(), 1u);
    CPListHeaderColumnID id = 0;
    bool visible = false;
    UInt16 width = 0, min = 0, max = 0;
    CPListHeaderStyle style = 0;
    PString title;
    ASSERT_TRUE(list->CPListHeader::GetColumnInfo(1, id, visible, width, min, max, title, style));
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(visible);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(min, 10);
    EXPECT_EQ(max, 16000);
    EXPECT_EQ(Utf8(title), "Noms");
    EXPECT_TRUE(peer.alternating);

    EXPECT_EQ(list->AddLine(PString("c"), true), 1);
    EXPECT_EQ(list->AddLine(PString("a"), true), 1);
    EXPECT_EQ(peer.lines, 2);
    SInt32 position = -1;
    EXPECT_TRUE(list->FindLine(PString("b"), position, false));
    EXPECT_EQ(position, 1);
    EXPECT_FALSE(list->FindLine(PString("b"), position, true));
    EXPECT_FALSE(list->FindLine(PString("d"), position, false));
    EXPECT_FALSE(list->FindLine(PString("d"), position, true));
    // An equal text goes after its equal.
    EXPECT_EQ(list->AddLine(PString("a"), true), 2);
    EXPECT_EQ(list->InsertLine(PString("z"), 10), 10);   // past the end: appended
    EXPECT_EQ(LineText(*list, 3), "z");
    list->SetLine(0, PString("A"));
    EXPECT_EQ(LineText(*list, 0), "A");
    EXPECT_EQ(peer.lines, 4);
    PString cell;
    list->GetCellText(4, 1, cell);
    EXPECT_EQ(Utf8(cell), "z");

    // Outside the lines: the bad-index exception, drawing gets an empty text.
    for (auto bad : std::initializer_list<std::function<void()>>{
             [&] { LineText(*list, 4); }, [&] { LineText(*list, -1); },
             [&] { list->SetLine(9, PString("x")); }, [&] { list->InsertLine(PString("x"), -1); }}) {
        try {
            bad();
            ADD_FAILURE() << "no exception";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), kCPBadIndexError);
        }
    }
    list->GetCellText(9, 1, cell);
    EXPECT_EQ(Utf8(cell), "");

    // Emptied through the pane's Clear or the item: the array and the pane, no loop.
    list->Clear();
    EXPECT_EQ(list->GetLines().GetCount(), 0u);
    EXPECT_EQ(peer.lines, 0);
    list->AddLine(PString("x"), false);
    list->RemoveAllLines();
    EXPECT_EQ(peer.lines, 0);
}

TEST_F(FormFieldsTest, ListSelectionsReachTheFormOnceInitialized)
{
    BareFixture b;
    auto* list = new CPFormViewSimpleTextList(b.form, b.form, PString("Noms"), 1, -10, -13, 200, 120, 12);
    for (const char* name : {"Anne", "Bruno", "Chlo\x8e"})
        list->AddLine(PString(name), false);
    list->SelectOneLine(0);
    EXPECT_EQ(b.form->Count(kCPFormSelectionChanged), 0);
    b.form->Initialize();
    list->SetSingleSelection(false);
    list->SelectLine(2, true);
    EXPECT_EQ(b.form->Count(kCPFormSelectionChanged, list), 1);
    SInt32 line = -1;
    ASSERT_TRUE(list->GetFirstSelectedLine(line));
    EXPECT_EQ(line, 0);
    ASSERT_TRUE(list->GetNextSelectedLine(line));
    EXPECT_EQ(line, 2);
    EXPECT_FALSE(list->GetNextSelectedLine(line));
    list->DeselectAllLines();
    EXPECT_FALSE(list->GetFirstSelectedLine(line));
    list->SelectAllLines();
    EXPECT_EQ(list->CountLines(), 3);
    EXPECT_TRUE(list->IsLineSelected(1));
    EXPECT_EQ(b.form->Count(kCPFormSelectionChanged, list), 3);
    // Lists take no part in change tracking or validation.
    EXPECT_FALSE(b.form->IsModified());
    PString message;
    EXPECT_TRUE(b.form->ValidateItems(message));
    EXPECT_EQ(list->GetFormViewList(), list);
}

namespace {
// Services whose alert moves the focus out of the field, as a modal alert does.
class FocusStealingServices : public ScriptedServices {
public:
    std::function<void()> whileAlerting;
    int alerts = 0;
    void Alert(CPAlertKind kind, const PString& message) override
    {
        ++alerts;
        if (whileAlerting)
            whileAlerting();
        ScriptedServices::Alert(kind, message);
    }
};
} // namespace

TEST_F(FormFieldsTest, TheFocusLeavingForTheAlertEndsNothingAgain)
{
    FieldsFixture f;
    f.form->Initialize();
    FocusStealingServices alerting;
    alerting.SetNow(2024, 2, 10);
    CPServicesScope scope(&alerting);
    auto& count = f.Peer(f.form->count);
    auto& amount = f.Peer(f.form->amount);
    count.setText("7");
    amount.setText("9");
    // The alert takes the focus: the field (and another invalid one) end their editing.
    alerting.whileAlerting = [&] {
        count.SendEndEditing();
        amount.SendEndEditing();
    };
    alerting.ExpectAlert("entre 0 et 4.");
    count.SendEndEditing();
    EXPECT_EQ(alerting.alerts, 1);
    alerting.VerifyAllConsumed();
    EXPECT_TRUE(f.AllSelected(f.form->count));
}
