#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/FakePrintInfo.h"
#include "tests/ui/support/FormTestPage.h"
#include "tests/ui/support/RecordingTarget.h"
#include "ui/forms/CPFormView.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/forms/CPFormViewWithData_T.h"
#include "ui/CPWindow.h"

namespace {

Rect Frame(CPPane* pane)
{
    Rect r;
    pane->GetFrame(r);
    return r;
}

// A form recording its data-changed notices.
class RecordingForm : public CPFormView {
public:
    using CPFormView::CPFormView;
    struct Notice {
        CPFormViewItem* item;
        SInt16 code;
    };
    std::vector<Notice> notices;
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override
    {
        notices.push_back({item, code});
        CPFormView::DataChanged(origin, item, code);
    }
};

// A window with one form filling it (400 x 300), deleted in order.
template <class Form = RecordingForm>
struct FormFixture {
    FakePlatform platform;
    Rect windowFrame{100, 100, 400, 500};
    CPWindow* window = new CPWindow(nullptr, kCPDocumentWindow, nullptr, 0, &windowFrame);
    Form* form = new Form(window, nullptr, 1, 0, 0, 400, 300, 12, nullptr);

    ~FormFixture()
    {
        form->RemoveFromParent();
        delete form;
        window->Close();
    }
    FakeButtonPeer& Button(CPPane* pane) { return *platform.ControlPeerOf<FakeButtonPeer>(pane); }
};

class FormLayoutTest : public ServicesTest {};

} // namespace

TEST_F(FormLayoutTest, TheDisplayPageIsPlacedAsDeclared)
{
    FakePlatform platform;
    Rect frame{100, 100, 500, 700};
    auto* window = new CPWindow(nullptr, kCPDocumentWindow, nullptr, 0, &frame);
    PageSettings settings;
    RecordingTarget target;
    auto* page = new TestPageForm(&settings, &target, window, nullptr, 1, 0, 0, -1, -1, 12, nullptr);

    EXPECT_EQ(Frame(page->thousands), CPRectFromFrame(15, 19, 400, 20));
    auto placedAt = [page](int n) {
        const CPFormViewPlace& p = page->placed[n];
        return CPRectFromFrame(p.left, p.top, p.width, p.height);
    };
    EXPECT_EQ(placedAt(0), CPRectFromFrame(15, 52, 80, 17));
    EXPECT_EQ(Frame(page->labels[0]).top, 52);   // then fitted to its text
    EXPECT_EQ(Frame(page->fields[0]), CPRectFromFrame(350, 49, 30, 22));
    // The next pairs one line (32) lower each.
    EXPECT_EQ(placedAt(2), CPRectFromFrame(15, 116, 80, 17));
    EXPECT_EQ(Frame(page->fields[2]), CPRectFromFrame(350, 113, 30, 22));
    // Buttons: OK right-aligned with the last field one line lower, the others to its left.
    EXPECT_EQ(Frame(page->ok), CPRectFromFrame(260, 144, 120, 24));
    EXPECT_EQ(Frame(page->cancel), CPRectFromFrame(135, 144, 120, 24));
    EXPECT_EQ(Frame(page->defaults), CPRectFromFrame(10, 144, 120, 24));
    // Fitted: the widest item (the check box, right 415) plus the margin, the last bottom
    // plus the top margin.
    EXPECT_EQ(Frame(page), CPMakeRect(0, 0, 168 + 15, 415 + 15));
    EXPECT_EQ(page->GetContentRect(), CPMakeRect(0, 0, 183, 430));
    EXPECT_EQ(page->thousands->GetKind(), kCPFormCheckBoxKind);
    EXPECT_EQ(page->FindItem(5), page->fields[1]);

    page->RemoveFromParent();
    delete page;
    window->Close();
}

TEST_F(FormLayoutTest, SymbolicCoordinatesResolveFromThePreviousItemAndTheLine)
{
    FormFixture<> f;
    CPFormView& a = *f.form;
    struct Case {
        const char* what;
        UInt8 previousKind;
        Rect last;        // the previous item's frame
        SInt16 lineTop;   // the current top before
        UInt8 kind;       // placement kind
        SInt16 x, y, w, h;
        CPFormViewPlace expected;
        SInt16 lineAfter;
    } cases[] = {
        {"margin, first line, defaults", 0, {0, 0, 0, 0}, 0, kCPFormCheckBoxKind, -10, -13, -10, -10, {15, 19, 80, 20}, 20},
        {"first line again with -10", 6, {52, 15, 69, 95}, 52, kCPFormStaticTextKind, -10, -10, -10, -10, {15, 20, 80, 17}, 20},
        {"under the previous, same top", 3, {19, 15, 39, 415}, 20, kCPFormPopUpKind, -11, -11, 50, -11, {15, 19, 50, 52}, 20},
        {"two buttons on a line: 5 apart", 1, {16, 15, 40, 115}, 20, kCPFormButtonKind, -12, -15, -10, -10, {120, 16, 100, 24}, 20},
        {"a label then a field: 10 apart", 6, {52, 15, 69, 95}, 52, kCPFormTextFieldKind, -12, -15, 30, -10, {105, 49, 30, 22}, 52},
        {"a field then a label: 10 apart", 7, {49, 105, 71, 135}, 52, kCPFormStaticTextKind, -12, -15, -10, -10, {145, 52, 80, 17}, 52},
        {"a check box then a button: 15", 3, {19, 15, 39, 95}, 20, kCPFormButtonKind, -12, -15, -10, -10, {110, 16, 100, 24}, 20},
        {"next column: the gap of 30", 3, {19, 15, 39, 95}, 20, kCPFormCheckBoxKind, -13, -13, -10, -10, {125, 19, 80, 20}, 20},
        {"right margin, next line", 1, {16, 15, 40, 115}, 20, kCPFormButtonKind, -14, -14, -10, -10, {385, 48, 100, 24}, 52},
        {"right-aligned with the previous", 7, {49, 350, 71, 380}, 52, kCPFormButtonKind, -15, -14, 120, -10, {260, 80, 120, 24}, 84},
        {"right-aligned, width to margin", 7, {49, 350, 71, 380}, 52, kCPFormButtonKind, -15, -15, -11, -10, {365, 48, 20, 24}, 52},
        {"left of the previous", 1, {80, 260, 104, 380}, 84, kCPFormButtonKind, -16, -11, 120, -10, {135, 80, 120, 24}, 84},
        {"below the previous box: 5", 11, {20, 15, 120, 385}, 20, kCPFormBoxKind, -10, -12, -11, 40, {15, 125, 370, 40}, 125},
        {"a sub-form touches the previous", 3, {19, 15, 39, 95}, 20, kCPFormSubFormKind, -10, -12, 100, 50, {15, 39, 100, 50}, 39},
        {"below a text: 15", 6, {52, 15, 69, 95}, 52, kCPFormCheckBoxKind, -10, -12, -10, -10, {15, 84, 80, 20}, 84},
        {"centred", 0, {0, 0, 0, 0}, 20, kCPFormButtonKind, -17, -15, 100, -10, {135, 16, 100, 24}, 20},
        {"centred, too wide: 0", 0, {0, 0, 0, 0}, 20, kCPFormButtonKind, -17, -15, 500, -10, {0, 16, 500, 24}, 20},
        {"centred, margin width", 0, {0, 0, 0, 0}, 20, kCPFormButtonKind, -17, -15, -11, -10, {0, 16, 385, 24}, 20},
        {"absolute values stay", 4, {0, 0, 0, 0}, 20, kCPFormPopUpKind, 33, 44, 55, 66, {33, 44, 55, 66}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a.SetPreviousItem(c.previousKind, c.last);
        a.SetCurrentTop(c.lineTop);
        CPFormViewPlace p = CPResolveFormPlace(a, c.kind, c.x, c.y, c.w, c.h);
        EXPECT_EQ(p.left, c.expected.left);
        EXPECT_EQ(p.top, c.expected.top);
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
        EXPECT_EQ(a.GetCurrentTop(), c.lineAfter);
    }
    a.SetCurrentTop(20);
    a.AdvanceLines(0.5);
    EXPECT_EQ(a.GetCurrentTop(), 36);
}

TEST_F(FormLayoutTest, ItemsOnALineAndTheirBounds)
{
    FormFixture<> f;
    CPFormView* form = f.form;
    auto* first = new CPFormViewButton(form, form, 0, PString("Un"), 1, -10, -13, -10, -10, 12);
    auto* second = new CPFormViewButton(form, form, 0, PString("Deux"), 2, -12, -15, -10, -10, 12);
    auto* box = new CPFormViewCheckBox(form, form, PString("Trois"), false, 3, -12, -15, -10, -10, 12);
    EXPECT_EQ(form->GetHorizontalDistance(first, second), 105);   // 100 wide, 5 apart
    EXPECT_EQ(box->GetLeft() - second->GetRight(), 15);
    // A label at (-10, -14) then a field at (150, -15): the field 3 above the line's top,
    // a button on it 4 above.
    PString libelle = PString::FromUTF8("Libellé");
    auto* label = new CPFormViewStaticText(form, form, &libelle, 4, -10, -14, -10, -10, 12);
    auto* field = new CPFormViewMinMaxLongField(form, form, 0, 0, 9, 5, 150, -15, 30, -10, 12);
    auto* button = new CPFormViewButton(form, form, 0, PString("Ok"), 6, -12, -15, -10, -10, 12);
    EXPECT_EQ(label->GetTop(), 52);
    EXPECT_EQ(field->GetTop(), 49);
    EXPECT_EQ(button->GetTop(), 48);
    EXPECT_EQ(form->GetVerticalDistance(label, field), -3);

    Rect b;
    form->GetItemsBounds(b);
    EXPECT_EQ(b, CPMakeRect(16, 15, 72, 315));
    // Width -12: up to the right edge of the widest item so far.
    auto* wide = new CPFormViewButton(form, form, 0, PString("Large"), 7, -10, -14, -12, -10, 12);
    EXPECT_EQ(Frame(wide), CPRectFromFrame(15, 80, 300, 24));
    // A hidden first item leaves the origin inside the union.
    first->Hide();
    form->GetItemsBounds(b);
    EXPECT_EQ(b, CPMakeRect(0, 0, 104, 315));
}

TEST_F(FormLayoutTest, AContainerHoldsItemsAndIsFittedToThem)
{
    FormFixture<> f;
    CPFormView* form = f.form;
    auto* container = new CPFormViewContainerItem(form, form, 10, -10, -13, 300, -10, 12);
    EXPECT_EQ(container->GetKind(), kCPFormContainerKind);
    EXPECT_EQ(Frame(container).bottom - Frame(container).top, 24);   // placed as a button
    auto* inner = new CPFormViewCheckBox(form, container, PString("Dedans"), false, 11, -10, -13, 100, -10, 12);
    auto* deeper = new CPFormViewCheckBox(form, container, PString("Dessous"), false, 12, -10, -14, 100, -10, 12);
    EXPECT_EQ(inner->GetParent(), container);
    EXPECT_EQ(container->CountFormItems(), 2u);
    EXPECT_TRUE(container->Contains(deeper));

    // Enabling reaches the controls inside items that hold items.
    form->EnableAllItems(false);
    EXPECT_FALSE(f.platform.ControlPeerOf<FakeButtonPeer>(deeper)->enabled);
    form->EnableAllItems(true);
    EXPECT_TRUE(f.platform.ControlPeerOf<FakeButtonPeer>(deeper)->enabled);

    container->FitContainerSize(true);
    EXPECT_EQ(Frame(container), CPMakeRect(16, 15, 16 + 71 + 15, 15 + 115 + 15));
    // The next item goes below the fitted container, not below its last child.
    auto* after = new CPFormViewCheckBox(form, form, PString::FromUTF8("Après"), false, 13, -10, -12, -10, -10, 12);
    EXPECT_EQ(after->GetTop(), 102 + 15);

    // Deleting the container deletes its children, each leaving its pane.
    FakeNativeView* containerView = dynamic_cast<FakeNativeView*>(container->GetView());
    ASSERT_NE(containerView, nullptr);
    EXPECT_EQ(containerView->countSubviews(), 2);
    delete container;
    EXPECT_EQ(form->CountFormItems(), 1u);
    EXPECT_EQ(f.platform.PaneStateOf(inner), nullptr);
    EXPECT_EQ(f.platform.PaneStateOf(deeper), nullptr);
    EXPECT_EQ(form->CountPanes(), 1);
}

namespace {
class FormBehaviourTest : public ServicesTest {};
} // namespace

TEST_F(FormBehaviourTest, OKAndSaveWaitForAValidChange)
{
    FakePlatform platform;
    Rect frame{100, 100, 500, 700};
    auto* window = new CPWindow(nullptr, kCPDocumentWindow, nullptr, 0, &frame);
    PageSettings settings;
    auto* page = new TestPageForm(&settings, nullptr, window, nullptr, 1, 0, 0, -1, -1, 12, nullptr);
    // Buttons targetting the form itself.
    auto* ok = new CPFormViewButton(page, page, page, kCPFormOKCommand, 0, PString("OK"), 30, 15, 300, 100, -10, 12);
    auto* save = new CPFormViewButton(page, page, page, kCPFormSaveCommand, 0, PString("Enregistrer"), 31, 120, 300,
                                      100, -10, 12);
    auto& okPeer = *platform.ControlPeerOf<FakeButtonPeer>(ok);
    auto& savePeer = *platform.ControlPeerOf<FakeButtonPeer>(save);
    auto state = [&](CPCommand c) {
        bool enabled = false, marked = false;
        EXPECT_TRUE(page->GetCommandState(c, enabled, marked));
        return enabled;
    };

    page->Initialize();
    EXPECT_TRUE(page->IsInitialized());
    EXPECT_EQ(platform.Calls("form.keyViewLoop").size(), 1u);
    EXPECT_EQ(page->fields[0]->GetValue(), 2);
    EXPECT_FALSE(page->IsModified());
    EXPECT_FALSE(okPeer.enabled);
    EXPECT_FALSE(savePeer.enabled);
    EXPECT_FALSE(state(kCPFormRevertCommand));

    // The user clicks the check box: OK and save enable through 'CMDN' 1.
    platform.ControlPeerOf<FakeButtonPeer>(page->thousands)->SendClick();
    EXPECT_TRUE(page->IsModified());
    EXPECT_TRUE(okPeer.enabled);
    EXPECT_TRUE(savePeer.enabled);
    EXPECT_TRUE(state(kCPFormRevertCommand));
    // An invalid field disables them again.
    page->fields[1]->SetValue(9);
    page->DataChanged(page, page->fields[1], 8);
    EXPECT_FALSE(okPeer.enabled);
    EXPECT_FALSE(state(kCPFormSaveCommand));
    page->fields[1]->SetValue(3);
    page->DataChanged(page, page->fields[1], 8);
    EXPECT_TRUE(okPeer.enabled);

    // Save writes and clears; OK stays disabled until the next change.
    platform.ControlPeerOf<FakeButtonPeer>(save)->SendClick();
    EXPECT_EQ(page->writes, 1);
    EXPECT_FALSE(settings.thousands);
    EXPECT_EQ(settings.decimals[1], 3);
    EXPECT_FALSE(page->IsModified());
    EXPECT_FALSE(okPeer.enabled);

    // SetModified alone makes the form modified; ClearModified resets both.
    page->SetModified();
    EXPECT_TRUE(page->IsModified());
    EXPECT_TRUE(okPeer.enabled);
    page->thousands->SetValue(1);
    page->ClearModified();
    EXPECT_FALSE(page->IsModified());
    EXPECT_FALSE(okPeer.enabled);

    // Revert reads the data again; defaults show the defaults.
    page->fields[0]->SetValue(4);
    EXPECT_TRUE(page->RunCommand(kCPFormRevertCommand));
    EXPECT_EQ(page->fields[0]->GetValue(), 2);
    EXPECT_FALSE(page->IsModified());
    EXPECT_TRUE(page->RunCommand(kCPFormDefaultsCommand));
    EXPECT_EQ(page->thousands->GetValue(), 1);

    page->RemoveFromParent();
    delete page;
    window->Close();
}

TEST_F(FormBehaviourTest, TheCommandTable)
{
    FormFixture<> f;
    CPFormView* form = f.form;
    struct Case {
        CPCommand command;
        bool enabled;
    } cases[] = {{8, true},    {9, true},    {800, false}, {801, true}, {802, false}, {803, false},
                 {804, true},  {805, false}, {806, false}, {807, true}, {808, true},  {891, true},
                 {892, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        bool enabled = !c.enabled, marked = true;
        EXPECT_TRUE(form->GetCommandState(c.command, enabled, marked));
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_FALSE(marked);
    }
    bool enabled = false, marked = false;
    EXPECT_FALSE(form->GetCommandState(4, enabled, marked));
    EXPECT_FALSE(form->RunCommand(810));

    // Page setup on the shared page format; printing draws the form's controls on one
    // page of the format's page rectangle.
    f.platform.ClearLog();
    EXPECT_TRUE(form->RunCommand(8));
    EXPECT_TRUE(form->RunCommand(9));
    ASSERT_NE(f.platform.printInfo, nullptr);
    EXPECT_EQ(f.platform.printInfo->log,
              (std::vector<std::string>{"pageLayout", "panel 1 1", "document 1 1", "page 1", "endPage", "endDocument"}));
    EXPECT_EQ(f.platform.Calls("form.draw"), std::vector<std::string>{"form.draw custom " + RectText({20, 20, 822, 575})});

    // A nested form leaves every command to the outer one.
    RecordingForm nested(f.window, form, 2, 0, 0, 100, 100, 12, form);
    for (CPCommand c : {8, 9, 800, 801, 804, 891}) {
        EXPECT_FALSE(nested.GetCommandState(c, enabled, marked));
        EXPECT_FALSE(nested.RunCommand(c));
    }
    nested.RemoveFromParent();
}

TEST_F(FormBehaviourTest, RadioButtonsClearTheirGroupAtAnyDepth)
{
    FormFixture<> f;
    CPFormView* form = f.form;
    auto* a = new CPFormViewRadioButton(form, form, 3, PString("A"), true, 1, -10, -13, -10, -10, 12);
    auto* b = new CPFormViewRadioButton(form, form, 3, PString("B"), false, 2, -10, -14, -10, -10, 12);
    auto* other = new CPFormViewRadioButton(form, form, 4, PString("Autre"), true, 3, -10, -14, -10, -10, 12);
    auto* container = new CPFormViewContainerItem(form, form, 4, -10, -14, 300, 100, 12);
    auto* inside = new CPFormViewRadioButton(form, container, 3, PString("Dedans"), true, 5, -10, -13, -10, -10, 12);
    auto* lone = new CPFormViewRadioButton(form, form, 0, PString("Seul"), true, 6, 200, -13, -10, -10, 12);
    auto* lone2 = new CPFormViewRadioButton(form, form, 0, PString("Seul 2"), true, 7, 200, -14, -10, -10, 12);
    EXPECT_EQ(a->GetKind(), kCPFormRadioKind);
    EXPECT_EQ(b->GetGroup(), 3);

    b->SetValue(1);
    EXPECT_EQ(a->GetValue(), 0);
    EXPECT_EQ(b->GetValue(), 1);
    EXPECT_EQ(inside->GetValue(), 0);   // inside a container too
    EXPECT_EQ(other->GetValue(), 1);    // another group keeps its value
    EXPECT_EQ(lone->GetValue(), 1);

    // SetValue (0) clears nothing else; group 0 clears nothing.
    a->SetValue(1);
    a->SetValue(0);
    EXPECT_EQ(b->GetValue(), 0);
    lone2->SetValue(1);
    EXPECT_EQ(lone->GetValue(), 1);

    // A click on the one inside the container clears the outer ones of its group.
    b->SetValue(1);
    f.form->notices.clear();
    f.platform.ControlPeerOf<FakeButtonPeer>(inside)->SendClick();
    EXPECT_EQ(b->GetValue(), 0);
    EXPECT_EQ(inside->GetValue(), 1);
    ASSERT_EQ(f.form->notices.size(), 1u);
    EXPECT_EQ(f.form->notices[0].code, kCPFormValueChanged);
    EXPECT_EQ(f.form->notices[0].item, inside);
}

TEST_F(FormBehaviourTest, ButtonsReportPressesOrSendTheirCommand)
{
    FormFixture<> f;
    RecordingTarget target;
    CPFormView* form = f.form;
    auto* plain = new CPFormViewButton(form, form, 0, PString("Calculer"), 1, -10, -13, -10, -10, 12);
    auto* ok = new CPFormViewButton(form, form, &target, kCPFormOKCommand, 0, PString("OK"), 2, -12, -15, -10, -10, 12);
    auto* image = new CPFormViewImageButton(form, form, PString("info.png"), false, 3, -12, -15, 24, 24, 12);
    auto* def = new CPFormViewDefaultButton(form, form, PString("Valider"), 4, -12, -15, -10, -10, 12);
    target.states[kCPFormOKCommand] = {true, false};

    f.Button(plain).SendClick();
    f.Button(plain).SendClick();
    f.Button(image).SendClick();
    ASSERT_EQ(f.form->notices.size(), 3u);
    for (auto& n : f.form->notices)
        EXPECT_EQ(n.code, kCPFormButtonPressed);
    EXPECT_EQ(f.form->notices[2].item, image);
    EXPECT_TRUE(target.runs.empty());

    f.form->notices.clear();
    f.Button(ok).SendClick();
    EXPECT_TRUE(f.form->notices.empty());
    EXPECT_EQ(target.runs, std::vector<CPCommand>{kCPFormOKCommand});

    // Buttons never make the form modified; the default one answers Return.
    EXPECT_FALSE(form->IsModified());
    EXPECT_FALSE(plain->WasPressed());
    EXPECT_EQ(f.Button(def).keyEquivalentKey, 13);
    EXPECT_FALSE(f.Button(image).bordered);
    EXPECT_EQ(f.Button(image).image, PString("info.png"));
}

TEST_F(FormBehaviourTest, PopUpsAreModifiedWhileTheirChoiceDiffers)
{
    FormFixture<> f;
    CPFormView* form = f.form;
    auto* months = new CPFormViewPopUpButton(form, form, 14, 1, 1, -10, -13, 150, -10, 12);
    auto* actions = new CPFormViewPullDownButton(form, form, 14, 0, 2, -12, -15, 150, -10, 12);
    EXPECT_EQ(months->GetKind(), kCPFormPopUpKind);
    EXPECT_EQ(actions->GetKind(), kCPFormPullDownKind);
    EXPECT_EQ(Frame(months), CPRectFromFrame(15, 16, 150, 26));
    months->SetValue(1);
    form->ClearModified();
    auto& peer = *f.platform.ControlPeerOf<FakePopUpPeer>(months);

    peer.SendChoose(2);   // "Mars"
    EXPECT_EQ(months->GetValue(), 3);
    EXPECT_TRUE(form->IsModified());
    ASSERT_EQ(f.form->notices.size(), 1u);
    EXPECT_EQ(f.form->notices[0].code, kCPFormValueChanged);
    peer.SendChoose(0);
    EXPECT_FALSE(form->IsModified());

    f.form->notices.clear();
    f.platform.ControlPeerOf<FakePopUpPeer>(actions)->SendChoose(1);
    ASSERT_EQ(f.form->notices.size(), 1u);
    EXPECT_EQ(f.form->notices[0].item, actions);
}

TEST_F(FormBehaviourTest, ZoomIsClampedAndScalesTheViewOnce)
{
    FormFixture<> f;
    CPFormView* form = f.form;
    new CPFormViewCheckBox(form, form, PString("Un"), false, 1, -10, -13, 100, -10, 12);
    form->FitToItems(true);
    EXPECT_EQ(form->GetContentRect(), CPMakeRect(0, 0, 39 + 15, 115 + 15));
    f.platform.ClearLog();

    form->SetZoom(200);
    EXPECT_EQ(form->GetZoom(), 200);
    EXPECT_FLOAT_EQ(form->GetScale(), 2.0f);
    form->SetZoom(200);   // the same value: nothing, not even the scale
    EXPECT_EQ(f.platform.Calls("form.scale"), std::vector<std::string>{"form.scale custom 2 2"});
    form->FitToItems(true);
    EXPECT_EQ(form->GetContentRect(), CPMakeRect(0, 0, 108, 260));

    struct Case {
        SInt16 from;
        std::function<void()> act;
        SInt16 expected;
    } cases[] = {
        {100, [&] { form->SetZoom(5); }, 10},
        {100, [&] { form->SetZoom(2000); }, 1000},
        {995, [&] { form->ZoomIn(); }, 1000},
        {15, [&] { form->ZoomOut(); }, 10},
        {100, [&] { form->RunCommand(kCPFormZoomInCommand); }, 110},
        {100, [&] { form->RunCommand(kCPFormZoomOutCommand); }, 90},
    };
    for (const Case& c : cases) {
        form->SetZoom(c.from);
        c.act();
        EXPECT_EQ(form->GetZoom(), c.expected);
        EXPECT_NEAR(form->GetScale(), c.expected / 100.0, 1e-4);
    }
}
