// Running dialogs: the handler registry, waits, hits, validation and the item kinds.
#include <gtest/gtest.h>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "core/CPException.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogCustomItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "dialogs/CPStackDialog.h"
#include "tests/dialogs/support/FakeDialogPeer.h"
#include "tests/support/ScriptedServices.h"

ScriptedServices& TestServices();

namespace {

constexpr auto E = &CPMakeDialogItemEntry;

// count edit texts at indexes 1..count.
CPDialogDescription EditTexts(int count)
{
    CPDialogDescription d;
    d.title = "Champs";
    d.count = count;
    d.width = 500;
    d.height = 500;
    d.hScale = 1.1f;
    d.vScale = 1.2f;
    for (int i = 1; i <= count; ++i)
        d.items.push_back(E(i, 7, "", 10, 10 * i, 100, 8));
    return d;
}

// A handler that records its validations and refuses when told.
class Probe : public CPDialogItem {
public:
    Probe(CPDialog& dialog, SInt16 index, std::vector<SInt16>& asked, bool refuse = false)
        : CPDialogItem(dialog, index), mAsked(asked), mRefuse(refuse)
    {
    }
    bool Validate(PString& message) override
    {
        mAsked.push_back(GetIndex());
        if (mRefuse)
            message = PString::FromUTF8("Refus de l'élément 20");
        return !mRefuse;
    }

private:
    std::vector<SInt16>& mAsked;
    bool mRefuse;
};

} // namespace

TEST(DialogRegistry, HandlersStackPerIndex)
{
    FakeDialogPlatform platform;
    CPDialog dialog(901, nullptr, 1, 2);
    EXPECT_EQ(dialog.GetItemObject(4), nullptr);
    {
        CPDialogTextItem first(dialog, 4);
        EXPECT_EQ(dialog.GetItemObject(4), &first);
        {
            CPDialogTextItem second(dialog, 4);
            EXPECT_EQ(dialog.GetItemObject(4), &second);
        }
        EXPECT_EQ(dialog.GetItemObject(4), &first);
    }
    EXPECT_EQ(dialog.GetItemObject(4), nullptr);
}

TEST(DialogRegistry, IndexesOutsideTheCount)
{
    FakeDialogPlatform platform;
    CPDialog dialog(901, nullptr, 1, 2);
    EXPECT_EQ(dialog.GetItemCount(), 5);
    EXPECT_EQ(dialog.GetItemObject(0), nullptr);
    EXPECT_EQ(dialog.GetItemObject(6), nullptr);
    EXPECT_EQ(dialog.GetItemObject(-1), nullptr);
    for (SInt32 index : {0, 6, -1}) {
        try {
            dialog.SetItemObject(nullptr, index);
            FAIL() << index;
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), kCPBadIndexError);
        }
    }
    try {
        CPDialogTextItem beyond(dialog, 6);
        FAIL() << "a handler beyond the count";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), kCPBadIndexError);
    }
    for (SInt32 i = 1; i <= 5; ++i)
        EXPECT_EQ(dialog.GetItemObject(i), nullptr) << "nothing registered";
}

TEST(DialogRegistry, AKindThatFailsInItsConstructorGivesTheIndexBack)
{
    struct Failing : CPDialogTextItem {
        Failing(CPDialog& d, SInt16 i) : CPDialogTextItem(d, i) { throw CPException(9); }
    };
    FakeDialogPlatform platform;
    CPDialog dialog(901, nullptr, 1, 2);
    CPDialogTextItem kept(dialog, 4);
    EXPECT_THROW(Failing(dialog, 4), CPException);
    EXPECT_EQ(dialog.GetItemObject(4), &kept);
}

TEST(DialogWait, ReturnEscapeAndPlainButtons)
{
    FakeDialogPlatform platform;
    CPDialog dialog(901, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    std::vector<SInt16> asked;
    Probe value(dialog, 4, asked);
    dialog.Show();

    peer.Script([](FakeDialogPeer& p) { p.PressReturn(); });
    SInt16 item = dialog.WaitForAction();
    EXPECT_EQ(item, 1);
    EXPECT_TRUE(dialog.HandleItemHit(item));
    EXPECT_EQ(asked, std::vector<SInt16>{4}) << "OK validates";

    asked.clear();
    peer.Script([](FakeDialogPeer& p) { p.PressEscape(); });
    item = dialog.WaitForAction();
    EXPECT_EQ(item, 2);
    EXPECT_TRUE(dialog.HandleItemHit(item));
    EXPECT_TRUE(asked.empty()) << "Cancel does not validate";

    CPDialog list(908, nullptr, 1, 2);
    FakeDialogPeer& listPeer = FakeDialogPlatform::Peer(list);
    for (SInt32 button : {4, 5, 6, 7}) {
        listPeer.Script([button](FakeDialogPeer& p) { p.Click(button); });
        item = list.WaitForAction();
        EXPECT_EQ(item, button);
        EXPECT_FALSE(list.HandleItemHit(item)) << button;
    }
}

TEST(DialogWait, ARefusedValueKeepsTheDialogOpen)
{
    FakeDialogPlatform platform;
    CPDialog dialog(901, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    CPDialogTextItem text(dialog, 4, PString("   "), false, true, 255);
    TestServices().ExpectAlert("Cette zone de texte est obligatoire.");
    peer.Script([](FakeDialogPeer& p) { p.PressReturn(); });
    EXPECT_FALSE(dialog.HandleItemHit(dialog.WaitForAction()));
    EXPECT_EQ(peer.Item(4)->selectCount, 1) << "the refused field is selected";

    peer.Script([](FakeDialogPeer& p) { p.Type(4, "Nom"); });
    EXPECT_EQ(dialog.WaitForAction(), 4);
    EXPECT_FALSE(dialog.HandleItemHit(4));
    peer.Script([](FakeDialogPeer& p) { p.PressReturn(); });
    EXPECT_TRUE(dialog.HandleItemHit(dialog.WaitForAction()));
}

TEST(DialogWait, AnInnerWaitMakesTheOuterOneGoOn)
{
    FakeDialogPlatform platform;
    CPDialog outer(901, nullptr, 1, 2);
    CPDialog inner(902, nullptr, 1, 2);
    FakeDialogPeer& outerPeer = FakeDialogPlatform::Peer(outer);
    FakeDialogPlatform::Peer(inner).Script([](FakeDialogPeer& p) { p.PressReturn(); });
    SInt16 innerResult = 0;
    outerPeer.Script([&](FakeDialogPeer& p) {
        innerResult = inner.WaitForAction();
        p.Click(1);
    });
    EXPECT_EQ(outer.WaitForAction(), -1);
    EXPECT_EQ(innerResult, 1);
    outerPeer.Script([](FakeDialogPeer& p) { p.Click(1); });
    EXPECT_EQ(outer.WaitForAction(), 1) << "only once";
}

TEST(DialogWait, EndWithItemIsTheNextAnswerAndSelectsAField)
{
    FakeDialogPlatform platform;
    CPDialog dialog(901, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    peer.Script([&](FakeDialogPeer&) { dialog.EndWithItem(4); });
    EXPECT_EQ(dialog.WaitForAction(), 4);
    EXPECT_EQ(dialog.GetPendingItem(), -1);
    EXPECT_EQ(peer.Item(4)->selectCount, 1);
}

TEST(DialogValidation, ARangeStopsAtTheFirstRefusal)
{
    FakeDialogPlatform platform;
    CPDialog dialog(EditTexts(40), nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    std::vector<SInt16> asked;
    std::vector<std::unique_ptr<Probe>> probes;
    for (SInt16 i = 5; i <= 36; ++i)
        probes.push_back(std::make_unique<Probe>(dialog, i, asked, i == 20));
    TestServices().ExpectAlert("Refus de l'élément 20");
    EXPECT_FALSE(dialog.ValidateItemRange(6, 35));
    std::vector<SInt16> expected;
    for (SInt16 i = 6; i <= 20; ++i)
        expected.push_back(i);
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(peer.Item(20)->selectCount, 1);
    EXPECT_TRUE(dialog.ValidateItemRange(21, 35));
    EXPECT_TRUE(dialog.ValidateItemRange(9, 8)) << "an empty range";
    while (!probes.empty())
        probes.pop_back();
}

TEST(DialogValidation, ValidateItemsReachesTheLastItem)
{
    FakeDialogPlatform platform;
    CPDialog dialog(EditTexts(12), nullptr, 1, 2);
    std::vector<SInt16> asked;
    Probe last(dialog, 12, asked);
    EXPECT_TRUE(dialog.ValidateItems());
    EXPECT_EQ(asked, std::vector<SInt16>{12});
}

TEST(DialogTextItems, IntegerAndDecimalKeys)
{
    FakeDialogPlatform platform;
    CPDialog dialog(EditTexts(3), nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    CPDialogLongTextItem whole(dialog, 1);
    CPDialogNumTextItem decimal(dialog, 2, 2, false, false, 0);
    decimal.SetText(PString());

    peer.Script([](FakeDialogPeer& p) { p.Type(1, "a"); });
    dialog.WaitForAction();
    EXPECT_EQ(TestServices().beeps, 1);
    peer.Script([](FakeDialogPeer& p) { p.Type(1, ","); });
    dialog.WaitForAction();
    EXPECT_EQ(TestServices().beeps, 2);
    EXPECT_EQ(peer.Item(1)->text.ToUTF8(), "");
    EXPECT_FALSE(whole.IsDirty());
    peer.Script([](FakeDialogPeer& p) { p.Type(1, "-42"); });
    EXPECT_EQ(dialog.WaitForAction(), 1);
    EXPECT_EQ(whole.GetValue(), -42);
    EXPECT_TRUE(whole.IsDirty());

    peer.Script([](FakeDialogPeer& p) { p.Type(2, "1,5"); });
    dialog.WaitForAction();
    EXPECT_EQ(TestServices().beeps, 2);
    EXPECT_DOUBLE_EQ(decimal.GetValue(), 1.5);

    peer.Script([](FakeDialogPeer& p) { p.Paste(1, "12a"); });
    EXPECT_EQ(dialog.WaitForAction(), 1);
    EXPECT_EQ(peer.Item(1)->text.ToUTF8(), "-4212a") << "a paste is not filtered";

    for (unsigned char key : {8, 9, 127, 28, 29})
        EXPECT_TRUE(peer.Key(1, key)) << int(key);
    for (unsigned char key : {30, 31, 1, 4})
        EXPECT_FALSE(peer.Key(1, key)) << int(key);
}

TEST(DialogTextItems, MaximumLengthIsCutOnTheHit)
{
    FakeDialogPlatform platform;
    CPDialog dialog(EditTexts(2), nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    CPDialogTextItem text(dialog, 1, PString("abcde"), false, 5);
    peer.Script([](FakeDialogPeer& p) { p.Type(1, "f"); });
    EXPECT_EQ(dialog.WaitForAction(), 1);
    EXPECT_TRUE(text.IsDirty());
    EXPECT_FALSE(dialog.HandleItemHit(1));
    EXPECT_EQ(TestServices().beeps, 1);
    EXPECT_EQ(peer.Item(1)->text.ToUTF8(), "abcde");
    EXPECT_FALSE(text.IsDirty());
    PString read;
    text.GetText(read);
    EXPECT_EQ(read.ToUTF8(), "abcde");
}

TEST(DialogTextItems, ValidationMessages)
{
    FakeDialogPlatform platform;
    CPDialog dialog(EditTexts(8), nullptr, 1, 2);
    struct Case {
        const char* name;
        std::unique_ptr<CPDialogItem> item;
        const char* text;
        bool accepts;
        const char* message;
    };
    std::vector<Case> cases;
    auto add = [&](const char* name, CPDialogItem* item, const char* text, bool accepts, const char* message) {
        cases.push_back(Case{name, std::unique_ptr<CPDialogItem>(item), text, accepts, message});
    };
    add("blanks", new CPDialogTextItem(dialog, 1, PString(), false, true, 255), "   ", false,
        "Cette zone de texte est obligatoire.");
    add("a letter between blanks", new CPDialogTextItem(dialog, 1, PString(), false, true, 255), " a ", true, "");
    add("integer 0 not null", new CPDialogNotNullLongTextItem(dialog, 2, 0, false), "0", false,
        "Cette valeur ne peut être nulle.");
    add("integer below 1", new CPDialogMinMaxLongTextItem(dialog, 3, 0, 1, 32000, false), "0", false,
        "Cette valeur doit être comprise entre 1 et 32000.");
    add("integer at 32000", new CPDialogMinMaxLongTextItem(dialog, 3, 0, 1, 32000, false), "32000", true, "");
    add("decimal 150 over 100", new CPDialogMinMaxNumTextItem(dialog, 4, 2, false, false, 0, 0, 100), "150", false,
        "Cette valeur doit être comprise entre 0,00 et 100,00.");
    add("positive, empty", new CPDialogPosNumTextItem(dialog, 5, 2, false, false, 0), "", false,
        "Cette valeur doit être strictement positive.");
    add("positive or null, empty", new CPDialogPosOrNullNumTextItem(dialog, 6, 2, false, false, 0), "", true, "");
    add("minimum 10", new CPDialogMinNumTextItem(dialog, 7, 0, false, false, 0, 10), "5", false,
        "Cette valeur doit être supérieure à 10");
    add("no number", new CPDialogNumTextItem(dialog, 8, 2, false, false, 0), "1,2,3", false,
        "Cette valeur n'est pas un nombre valide.");
    add("null, no number", new CPDialogNotNullNumTextItem(dialog, 8, 2, false, false, 1), "abc", false,
        "Cette valeur ne peut être nulle.");
    for (Case& c : cases) {
        auto* text = dynamic_cast<CPDialogTextItem*>(c.item.get());
        ASSERT_NE(text, nullptr);
        PString s;
        StringToPString(c.text, s);
        text->SetText(s);
        PString message;
        EXPECT_EQ(c.item->Validate(message), c.accepts) << c.name;
        EXPECT_EQ(message.ToUTF8(), c.message) << c.name;
    }
    while (!cases.empty())
        cases.pop_back();
}

TEST(DialogTextItems, NumbersReadAndWriteInFrench)
{
    FakeDialogPlatform platform;
    CPDialog dialog(EditTexts(3), nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    CPDialogNumTextItem number(dialog, 1, 2, false, true, 1.5);
    EXPECT_EQ(peer.Item(1)->text.ToUTF8(), "1,50");
    EXPECT_EQ(peer.Item(1)->selectCount, 1);
    for (const char* text : {"1.5", "1,5"}) {
        number.SetText(PString(text));
        EXPECT_DOUBLE_EQ(number.GetValue(), 1.5) << text;
    }
    // The decimals the value holds are shown, and the value is given back exactly while
    // its text is not edited.
    const double price = 1000.5 / 20;
    number.SetValue(price);
    EXPECT_EQ(peer.Item(1)->text.ToUTF8(), "50,025");
    EXPECT_EQ(number.GetValue(), price);
    number.SetText(PString("50,02"));
    EXPECT_EQ(number.GetValue(), 50.02);
    CPDialogMinNumTextItem minimum(dialog, 2, 0, false, false, 15, 10);
    minimum.SetMinimum(20);
    EXPECT_EQ(peer.Item(2)->text.ToUTF8(), "20");
    CPDialogLongTextItem whole(dialog, 3, -12, false);
    EXPECT_EQ(peer.Item(3)->text.ToUTF8(), "-12");
    EXPECT_FALSE(whole.IsDirty());
}

TEST(DialogControls, RadioGroupsAndCheckBoxes)
{
    FakeDialogPlatform platform;
    CPDialogDescription d = EditTexts(0);
    d.count = 8;
    d.items = {E(1, 1, "OK", 10, 10, 80, 20), E(2, 3, "Annuler", 100, 10, 80, 20), E(5, 4, "Couleur :", 10, 40, 80, 20),
               E(6, 5, "Oui", 10, 70, 80, 20),  E(7, 5, "Non", 100, 70, 80, 20),     E(8, 5, "Seul", 200, 70, 80, 20)};
    CPDialog dialog(d, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    CPDialogRadioButton yes(dialog, 6, 6, 7, true);
    CPDialogRadioButton no(dialog, 7, 6, 7, false);
    CPDialogRadioButton alone(dialog, 8, true);
    EXPECT_TRUE(yes.GetValue());
    EXPECT_TRUE(alone.GetValue()) << "a group of one switches nothing off";

    peer.Script([](FakeDialogPeer& p) { p.Click(7); });
    SInt16 item = dialog.WaitForAction();
    EXPECT_EQ(item, 7);
    EXPECT_TRUE(no.ClickSeen());
    EXPECT_FALSE(dialog.HandleItemHit(item));
    EXPECT_TRUE(no.GetValue());
    EXPECT_FALSE(yes.GetValue());
    EXPECT_TRUE(alone.GetValue());
    EXPECT_TRUE(no.IsDirty());
    EXPECT_EQ(dialog.GetItemObject(6), &yes) << "the short-lived handler gave 6 back";

    CPDialogCheckBox box(dialog, 5);
    EXPECT_FALSE(box.GetValue());
    box.SetValue(true);
    EXPECT_FALSE(box.ClickSeen()) << "set by program, no click";
    EXPECT_TRUE(peer.Item(5)->value);
    peer.Script([](FakeDialogPeer& p) { p.Click(5); });
    item = dialog.WaitForAction();
    EXPECT_TRUE(box.ClickSeen());
    EXPECT_TRUE(box.GetValue()) << "the value changes on the hit only";
    EXPECT_FALSE(dialog.HandleItemHit(item));
    EXPECT_FALSE(box.GetValue());
}

TEST(DialogControls, HitsWithoutHandlers)
{
    FakeDialogPlatform platform;
    CPDialogDescription d = EditTexts(0);
    d.count = 4;
    d.items = {E(1, 1, "OK", 10, 10, 80, 20), E(2, 2, "Annuler", 100, 10, 80, 20), E(3, 5, "Un", 10, 40, 80, 20),
               E(4, 5, "Deux", 100, 40, 80, 20)};
    CPDialog dialog(d, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    peer.Item(4)->value = true;
    EXPECT_FALSE(dialog.HandleItemHit(3));
    EXPECT_TRUE(peer.Item(3)->value);
    EXPECT_TRUE(peer.Item(4)->value) << "a button alone is its own group";
    EXPECT_TRUE(dialog.HandleItemHit(1));
    EXPECT_TRUE(dialog.HandleItemHit(2));
    dialog.SetCancelItem(-1);
    EXPECT_FALSE(dialog.HandleItemHit(2));
    EXPECT_FALSE(dialog.HandleItemHit(9));
}

TEST(DialogControls, StaticTextsShowTheirStyleAndColour)
{
    FakeDialogPlatform platform;
    CPDialog dialog(901, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    CPDialogStaticTextItem text(dialog, 3, PString("Rouge"), true);
    text.SetFont(4, 10, 1);
    text.SetColor(0xFFFF, 0, 0);
    FakeDialogItemPeer* item = peer.Item(3);
    EXPECT_EQ(item->text.ToUTF8(), "Rouge");
    EXPECT_EQ(item->font, 4);
    EXPECT_EQ(item->size, 10);
    EXPECT_EQ(item->style, 1);
    EXPECT_EQ(item->color.r, 0xFFFF);
    EXPECT_EQ(item->color.g, 0);
    text.SetActive(false);
    EXPECT_EQ(item->color.r, 0x8000);
    text.SetActive(true);
    EXPECT_EQ(item->color.r, 0xFFFF);

    dialog.SetStaticText(3, PString("Autre"));
    EXPECT_EQ(item->text.ToUTF8(), "Autre");
    CPDialogNumStaticItem number(dialog, 3, 2, true, 1234.5);
    EXPECT_EQ(item->text.ToUTF8(), "1 234,50");
    EXPECT_DOUBLE_EQ(number.GetValue(), 1234.5);
}

TEST(DialogControls, ImagesTakeBareNamesOnly)
{
    FakeDialogItemPeer::knownImages = {"tickets_no.png"};
    FakeDialogPlatform platform;
    CPDialogDescription d = EditTexts(0);
    d.count = 2;
    d.items = {E(1, 20, "", 10, 10, 40, 40)};
    CPDialog dialog(d, nullptr, 1, 2);
    CPDialogImageItem image(dialog, 1);
    FakeDialogItemPeer* item = FakeDialogPlatform::Peer(dialog).Item(1);
    struct Case {
        const char* name;
        bool shown;
    } cases[] = {{"../tickets_no.png", false}, {"/etc/passwd", false}, {"images/tickets_no.png", false},
                 {":/images/tickets_no.png", false}, {"", false}, {"absent.png", false}, {"tickets_no.png", true}};
    for (const Case& c : cases) {
        item->image.clear();
        EXPECT_EQ(image.LoadImage(PString(c.name)), c.shown) << c.name;
        EXPECT_EQ(item->image.empty(), !c.shown) << c.name;
    }
    Rect r;
    image.GetImageRect(r);
    EXPECT_EQ(r, (Rect{0, 0, 48, 44}));
    image.MoveBy(5, 6);
    image.GetImageRect(r);
    EXPECT_EQ(r, (Rect{6, 5, 54, 49}));
    FakeDialogItemPeer::knownImages.clear();
}

TEST(DialogItems, OperationsByIndex)
{
    FakeDialogPlatform platform;
    CPDialog dialog(908, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    Rect r;
    dialog.GetItemRect(4, r);
    EXPECT_EQ(r, (Rect{13, 277, 45, 376}));
    dialog.MoveItemBy(4, 10, 5);
    EXPECT_EQ(peer.Item(4)->frame, (Rect{18, 287, 50, 386}));
    dialog.SetItemSize(4, 50, 20);
    EXPECT_EQ(peer.Item(4)->frame, (Rect{18, 287, 38, 337}));
    dialog.SwapItemRects(4, 5);
    EXPECT_EQ(peer.Item(5)->frame, (Rect{18, 287, 38, 337}));
    dialog.SetItemRangeVisible(4, 7, false);
    for (SInt32 i = 4; i <= 7; ++i)
        EXPECT_TRUE(peer.Item(i)->hidden) << i;
    dialog.EnableItem(6, false);
    EXPECT_TRUE(peer.Item(6)->enabled) << "EnableItem needs a handler";
    dialog.EnableControl(6, false);
    EXPECT_FALSE(peer.Item(6)->enabled);
    dialog.GetItemRect(30, r);
    EXPECT_EQ(r, (Rect{0, 0, 0, 0}));
    EXPECT_EQ(dialog.GetItemVDistance(4, 7), SInt16(peer.Item(7)->frame.top - peer.Item(4)->frame.top));
}

TEST(DialogItems, FocusOrderWraps)
{
    FakeDialogPlatform platform;
    CPDialog dialog(EditTexts(4), nullptr, 1, 2);
    SInt16 index = 4;
    EXPECT_TRUE(dialog.FindNextTextItem(index, false));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(dialog.FindNextTextItem(index, true));
    EXPECT_EQ(index, 4);
    CPDialog single(901, nullptr, 1, 2);
    index = 4;
    EXPECT_FALSE(single.FindNextTextItem(index, false));
    EXPECT_EQ(index, 4);
}

TEST(DialogItems, ListsGetTheirKeys)
{
    FakeDialogPlatform platform;
    CPDialog dialog(907, nullptr, 1, 2);
    SInt16 item = 5;
    CPKeyEvent key;
    key.text = PString("a");
    EXPECT_FALSE(dialog.FilterKey(key, item));
    EXPECT_EQ(item, -1);
}

TEST(DialogItems, DisabledTextStandsInForItsField)
{
    FakeDialogPlatform platform;
    CPDialogDescription d = EditTexts(1);
    d.count = 2;
    d.items.push_back(E(2, 20, "", 300, 300, 10, 10));
    CPDialog dialog(d, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    peer.Item(1)->hidden = true;
    {
        CPDialogDisabledTextItem grey(dialog, 2, 1);
        EXPECT_FALSE(peer.Item(1)->hidden);
        EXPECT_TRUE(peer.Item(2)->hidden);
        EXPECT_EQ(peer.Item(2)->frame, peer.Item(1)->frame);
        grey.ShowText(false);
        EXPECT_TRUE(peer.Item(1)->hidden);
        EXPECT_FALSE(peer.Item(2)->hidden);
    }
    EXPECT_FALSE(peer.Item(1)->hidden);
    EXPECT_FALSE(peer.Item(2)->hidden);
}

TEST(DialogHelpers, StackedPositionAndOwner)
{
    FakeDialogPlatform platform;
    SInt32 position = -1;
    {
        CPDialog dialog(901, nullptr, 1, 2);
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
        peer.window = Rect{0, 0, 157, 435};
        {
            CPStackDialogPos stacked(dialog, &position);
            EXPECT_EQ(peer.window.left, (1440 - 435) / 2) << "-1 centres";
            peer.window = Rect{300, 40, 457, 475};
        }
        EXPECT_EQ(position, SInt32((40 << 16) | (900 - 457)));
    }
    CPDialog again(901, nullptr, 1, 2);
    CPStackDialogPos stacked(again, &position);
    EXPECT_EQ(FakeDialogPlatform::Peer(again).window.left, 40);
    EXPECT_EQ(FakeDialogPlatform::Peer(again).window.top, 300);

    try {
        CPStackDialog none(nullptr);
        FAIL();
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), 2);
    }
    CPStackDialog owner(new CPDialog(902, nullptr, 1, 2));
    EXPECT_NE(owner.Get(), nullptr);
}

TEST(DialogHelpers, SplashDialogs)
{
    FakeDialogPlatform platform;
    CPSplashDialog timed(904, 3);
    timed.Run();
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(timed);
    EXPECT_TRUE(peer.Item(1)->hidden);
    EXPECT_TRUE(peer.visible);
    EXPECT_DOUBLE_EQ(peer.ranFor, 3.0);
    EXPECT_EQ(peer.waits, 0);

    CPSplashDialog untilHit(904, 0);
    FakeDialogPeer& other = FakeDialogPlatform::Peer(untilHit);
    other.Script([](FakeDialogPeer&) {});
    other.Script([](FakeDialogPeer& p) { p.Click(1); });
    untilHit.Run();
    EXPECT_EQ(other.waits, 2);
}

TEST(DialogLifecycle, TheDestructorDetachesAndClosesThePeer)
{
    FakeDialogPlatform platform;
    {
        CPDialog dialog(903, nullptr, 1, 2);
        platform.ClearLog();
    }
    std::vector<std::string> calls = platform.Calls("dialog.");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "dialog.endModalSession");
    EXPECT_EQ(calls[1], "dialog.close");
    EXPECT_EQ(calls[2], "dialog.release");
}
