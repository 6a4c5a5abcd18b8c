// Pop-ups, combo boxes and colour selectors on the recording peer: entries from the menu
// table, the value protocol, the resource-set kinds with their commands, and the keys.
#include <gtest/gtest.h>

#include "core/CPPlatformBridges.h"
#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "core/CPException.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogComboItem.h"
#include "dialogs/CPDialogPopUpItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "dialogs/CPResourceSetKeyChooser.h"
#include "storage/CPRecordChooser.h"
#include "storage/CPResourceSet.h"
#include "storage/CocoaResourceStorage.h"
#include "tests/dialogs/support/FakeDialogPeer.h"
#include "tests/support/ScriptedServices.h"
#include "ui/CPKeyMap.h"

ScriptedServices& TestServices();

namespace {

constexpr auto E = &CPMakeDialogItemEntry;
constexpr SInt16 kPopUp = 4, kCombo = 5, kColor = 6, kEdit = 7;

CPDialogDescription Dialog()
{
    CPDialogDescription d;
    d.title = "Choix";
    d.count = 7;
    d.width = 400;
    d.height = 300;
    d.hScale = 1.0f;
    d.vScale = 1.0f;
    d.items.push_back(E(1, 1, "OK", 300, 250, 80, 20));
    d.items.push_back(E(2, 2, "Annuler", 200, 250, 80, 20));
    d.items.push_back(E(3, 6, "Catégorie", 10, 10, 80, 16));
    d.items.push_back(E(kPopUp, 10, "", 100, 10, 200, 20));
    d.items.push_back(E(kCombo, 11, "", 100, 100, 200, 20));
    d.items.push_back(E(kColor, 22, "", 100, 150, 40, 20));
    d.items.push_back(E(kEdit, 7, "", 100, 200, 100, 20));
    return d;
}

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

class Records : public CPResourceSet {
public:
    explicit Records(CPResourceStorage* storage) : CPResourceSet(storage, 'CATG', 4) {}
    ResID AddNamed(const char* name)
    {
        ResID id = UniqueID();
        UInt32 bytes = 0;
        PString n = P(name);
        Add(id, n, &bytes, 4, nullptr);
        return id;
    }
    bool canAdd = true, canEdit = true, canSort = true;
    bool newAnswer = true, newThrows = false;
    int sorts = 0, edits = 0;
    bool CanAdd() override { return canAdd; }
    bool CanEdit() override { return canEdit; }
    bool CanSort() override { return canSort; }
    void Sort() override
    {
        ++sorts;
        NotifyListeners(kCPResourceSetMessage, kCPResourceSetSorted, nullptr);
    }
    bool NewRecord(ResID* outId, StringPtr, SInt16* outPosition) override
    {
        if (newThrows)
            throw CPException(-1);
        if (!newAnswer)
            return false;
        *outId = AddNamed("Zèbre");
        *outPosition = PositionOf(*outId);
        return true;
    }
    bool EditRecord(ResID, StringPtr, SInt16*) override
    {
        ++edits;
        return true;
    }
};

class KeyChooser : public CPResourceSetKeyChooser {
public:
    ResID answer = 0;
    bool ok = true;
    unsigned char endKey = 13;
    std::string firstKey;
    bool ChooseRecordByKey(CPResourceSet&, ResID& id, unsigned char& key, UInt16&, SInt32*) override
    {
        firstKey = std::string(1, char(key));
        if (!ok)
            return false;
        id = answer;
        key = endKey;
        return true;
    }
};

std::vector<std::string> Titles(FakeDialogItemPeer* item) { return item->EntryTitles(); }

} // namespace

TEST(DialogPopUp, MenuEntriesAndTheValueProtocol)
{
    FakeDialogPlatform platform;
    CPDialog dialog(Dialog(), nullptr, 1, 2);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    FakeDialogItemPeer* native = peer.Item(kPopUp);
    {
        CPDialogPopUpItem popUp(dialog, kPopUp, 252, 0);
        EXPECT_EQ(popUp.GetFixedCount(), 10);
        EXPECT_EQ(Titles(native)[1], "-");
        EXPECT_EQ(Titles(native)[4], "Souligné");
        popUp.SetValue(3);
        EXPECT_EQ(popUp.GetValue(), 3);
        EXPECT_FALSE(popUp.IsDirty());
        PString text;
        popUp.GetSelectedText(text);
        EXPECT_EQ(text.ToUTF8(), "Gras");

        peer.Script([](FakeDialogPeer& p) { p.PickEntry(kPopUp, 3); });
        EXPECT_EQ(dialog.WaitForAction(), kPopUp);
        EXPECT_EQ(popUp.GetValue(), 3);   // still the value of before
        EXPECT_FALSE(dialog.HandleItemHit(kPopUp));
        EXPECT_EQ(popUp.GetValue(), 4);
        EXPECT_TRUE(popUp.IsDirty());

        popUp.AddItem(P("Ajout"));
        popUp.AddItem(nullptr);
        popUp.InsertItem(1, P("Premier"));
        EXPECT_EQ(popUp.CountItems(), 13);
        popUp.SetItemText(20, P("rien"));   // beyond the count: nothing
        popUp.EnableItem(1, false);
        EXPECT_FALSE(native->entries[0].enabled);
        popUp.RemoveItem(1);
        EXPECT_EQ(Titles(native).back(), "-");
    }
    EXPECT_EQ(native->numberOfItems(), 10);   // the added entries went with the handler
    CPDialogPopUpItem again(dialog, kPopUp, 0, 2);
    EXPECT_EQ(again.GetFixedCount(), 10);
    EXPECT_EQ(again.GetValue(), 2);
    unsigned char x = 'x';
    EXPECT_TRUE(again.FilterKey(0, x));
}

TEST(DialogPopUp, SizesAndColours)
{
    FakeDialogPlatform platform;
    CPDialog dialog(Dialog(), nullptr, 1, 2);
    CPDialogSizesPopUpItem sizes(dialog, kPopUp, 251, 14);
    EXPECT_EQ(sizes.GetFontSize(), 14);
    sizes.SetFontSize(9);
    EXPECT_EQ(sizes.GetValue(), 2);
    sizes.SetFontSize(13);   // no such entry: the size stays
    EXPECT_EQ(sizes.GetFontSize(), 9);

    CPDialogColorSelectorItem color(dialog, kColor, RGBColor{65535, 0, 0});
    EXPECT_TRUE(color.TakesFocus());
    RGBColor read{};
    color.GetColor(read);
    EXPECT_EQ(read.red, 65535);
    EXPECT_EQ(read.green, 0);
}

TEST(ResourceSetPopUp, CommandEntriesAndPositions)
{
    FakeDialogPlatform platform;
    CocoaResourceStorage storage;
    Records set(&storage);
    const ResID a = set.AddNamed("Alimentation");
    const ResID b = set.AddNamed("Banque");
    set.AddNamed("Courses");
    CPDialog dialog(Dialog(), nullptr, 1, 2);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    FakeDialogItemPeer* native = peer.Item(kPopUp);
    native->insertItemAtIndex(0, P("Aucune"));   // the menu's one entry
    {
        CPResourceSetPopUpItem popUp(dialog, kPopUp, set, 0, b, true, true, true, true, true);
        EXPECT_EQ(Titles(native), (std::vector<std::string>{"Sans-nom...", "Modifier...", "Ressources...", "Trier...",
                                                             "-", "Aucune", "Alimentation", "Banque", "Courses"}));
        EXPECT_EQ(popUp.GetEntries().NonePosition(), 6);
        EXPECT_EQ(popUp.GetEntries().FirstRecordPosition(), 7);
        EXPECT_EQ(popUp.GetMinValue(), 6);
        EXPECT_EQ(popUp.GetMaxValue(), 9);
        EXPECT_EQ(popUp.GetValue(), b);
        EXPECT_FALSE(popUp.IsDirty());
        popUp.SetValue(0);
        EXPECT_EQ(native->selectedEntry, 5);
        popUp.SetValue(999);
        EXPECT_EQ(native->selectedEntry, 5);

        // A change of the set rebuilds at once, with one separator, keeping the record.
        popUp.SetValue(b);
        const ResID c0 = set.AddNamed("Abeille");
        EXPECT_EQ(Titles(native), (std::vector<std::string>{"Sans-nom...", "Modifier...", "Ressources...", "Trier...",
                                                             "-", "Aucune", "Alimentation", "Banque", "Courses",
                                                             "Abeille"}));
        EXPECT_EQ(popUp.GetValue(), b);
        set.Remove(a);
        EXPECT_EQ(popUp.GetValue(), b);   // the same record, now one entry up
        EXPECT_EQ(native->selectedEntry, 6);
        set.Rename(c0, PString(P("Abricot")));
        EXPECT_EQ(Titles(native).back(), "Abricot");

        // Modify: the entry names the record selected before the pick.
        peer.Script([](FakeDialogPeer& p) { p.PickEntry(kPopUp, 1); });
        EXPECT_EQ(dialog.WaitForAction(), kPopUp);
        dialog.HandleItemHit(kPopUp);
        EXPECT_EQ(set.edits, 1);
        EXPECT_EQ(Titles(native)[1], "Modifier Banque...");
        EXPECT_EQ(popUp.GetValue(), b);

        // Sort, answered "Annuler": the set stays, the record comes back.
        TestServices().ExpectAsk("Vous ne pourrez pas revenir au tri précédent, continuer ?", false);
        peer.Script([](FakeDialogPeer& p) { p.PickEntry(kPopUp, 3); });
        dialog.WaitForAction();
        dialog.HandleItemHit(kPopUp);
        EXPECT_EQ(set.sorts, 0);
        EXPECT_EQ(popUp.GetValue(), b);

        // New: a created record is selected; a cancelled one brings the entry back.
        peer.Script([](FakeDialogPeer& p) { p.PickEntry(kPopUp, 0); });
        dialog.WaitForAction();
        dialog.HandleItemHit(kPopUp);
        const ResID zebre = set.IdByName(P("Zèbre"));
        EXPECT_NE(zebre, 0);
        EXPECT_EQ(popUp.GetValue(), zebre);
        set.newAnswer = false;
        peer.Script([](FakeDialogPeer& p) { p.PickEntry(kPopUp, 0); });
        dialog.WaitForAction();
        dialog.HandleItemHit(kPopUp);
        EXPECT_EQ(popUp.GetValue(), zebre);
        set.newThrows = true;
        const int beeps = TestServices().beeps;
        peer.Script([](FakeDialogPeer& p) { p.PickEntry(kPopUp, 0); });
        dialog.WaitForAction();
        dialog.HandleItemHit(kPopUp);
        EXPECT_EQ(popUp.GetValue(), zebre);
        EXPECT_EQ(TestServices().beeps, beeps + 1);

        // A record picked by the user is dirty.
        peer.Script([](FakeDialogPeer& p) { p.PickEntry(kPopUp, 6); });
        dialog.WaitForAction();
        dialog.HandleItemHit(kPopUp);
        EXPECT_TRUE(popUp.IsDirty());
        EXPECT_EQ(popUp.GetValue(), set.IdAt(1));
    }
    // The handler took its commands, separator and records away.
    EXPECT_EQ(Titles(native), (std::vector<std::string>{"Aucune"}));
}

TEST(ResourceSetPopUp, WithoutCommandsOrNone)
{
    FakeDialogPlatform platform;
    CocoaResourceStorage storage;
    Records set(&storage);
    set.AddNamed("Un");
    set.AddNamed("Deux");
    CPDialog dialog(Dialog(), nullptr, 1, 2);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    FakeDialogItemPeer* native = peer.Item(kPopUp);
    {
        CPResourceSetPopUpItem popUp(dialog, kPopUp, set, 0, 0, false, false, false, false, false);
        EXPECT_EQ(Titles(native), (std::vector<std::string>{"Un", "Deux"}));
        EXPECT_EQ(popUp.GetValue(), set.IdAt(1));   // no none entry: entry 1 is the first record
        EXPECT_EQ(popUp.GetMinValue(), 1);
        EXPECT_EQ(popUp.GetMaxValue(), 2);
    }
    set.canAdd = false;
    CPResourceSetPopUpItem modify(dialog, kPopUp, set, 0, 0, true, true, false, false, false);
    EXPECT_EQ(Titles(native), (std::vector<std::string>{"Modifier...", "-", "Un", "Deux"}));
}

TEST(DialogCombo, MonthsKeysAndValues)
{
    FakeDialogPlatform platform;
    CPDialog dialog(Dialog(), nullptr, 1, 2);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    FakeDialogItemPeer* native = peer.Item(kCombo);
    CPMonthsComboItem combo(dialog, kCombo, 0, 14, 1, nullptr);
    EXPECT_EQ(native->text.ToUTF8(), "Janvier");
    unsigned char key = kCPDownArrowKey;
    EXPECT_FALSE(combo.FilterKey(0, key));
    EXPECT_EQ(combo.GetValue(), 2);
    EXPECT_EQ(native->text.ToUTF8(), "Février");
    combo.SetValue(1);
    key = kCPUpArrowKey;
    combo.FilterKey(0, key);
    EXPECT_EQ(combo.GetValue(), 1);
    combo.SetValue(3);
    key = kCPBackspaceKey;
    combo.FilterKey(0, key);
    EXPECT_EQ(native->text.ToUTF8(), "Janvier");
    key = '7';
    combo.FilterKey(0, key);
    EXPECT_EQ(native->text.ToUTF8(), "Juillet");
    key = '1';
    combo.FilterKey(0, key);
    EXPECT_EQ(combo.GetValue(), 7);
    key = 'a';
    EXPECT_FALSE(combo.FilterKey(kCPCmdKey, key));
    EXPECT_EQ(key, 'A');
    EXPECT_EQ(combo.GetValue(), 7);
    key = 'x';   // a plain combo refuses other keys
    EXPECT_FALSE(combo.FilterKey(0, key));
    EXPECT_EQ(combo.GetValue(), 7);

    combo.SetValue(0);
    EXPECT_TRUE(combo.IsZero());
    combo.SetZero(false);
    EXPECT_EQ(combo.GetValue(), 1);

    // A pick is pending until the hit takes it over.
    peer.Script([](FakeDialogPeer& p) { p.PickEntry(kCombo, 4); });
    EXPECT_EQ(dialog.WaitForAction(), kCombo);
    EXPECT_TRUE(combo.IsDirty());
    EXPECT_EQ(combo.GetValue(), 1);
    dialog.HandleItemHit(kCombo);
    EXPECT_EQ(combo.GetValue(), 5);

    combo.AddItem(P("Treizième"));
    combo.AddItem(nullptr);   // nothing: a combo box has no separators
    EXPECT_EQ(combo.CountItems(), 13);
    combo.SetItemText(13, P("Mois 13"));
    PString text;
    combo.GetItemText(13, text);
    EXPECT_EQ(text.ToUTF8(), "Mois 13");
    combo.RemoveItem(2);
    EXPECT_EQ(Titles(native)[1], "Mars");
    EXPECT_FALSE(native->settingValue);
    combo.RemoveAddedItems();
    EXPECT_EQ(combo.CountItems(), 12);
}

TEST(ResourceSetCombo, TypedKeyChoosesThroughTheEntryPoint)
{
    FakeDialogPlatform platform;
    CocoaResourceStorage storage;
    Records set(&storage);
    set.AddNamed("Loyer");
    const ResID garage = set.AddNamed("Loyer garage");
    CPDialog dialog(Dialog(), nullptr, 1, 2);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    FakeDialogItemPeer* native = peer.Item(kCombo);
    native->insertItemAtIndex(0, P("Aucun"));
    CPDialogTextItem edit(dialog, kEdit);
    CPResourceSetComboItem combo(dialog, kCombo, 0, 0, set, 0, false, false, false, false, nullptr);
    EXPECT_EQ(Titles(native), (std::vector<std::string>{"Aucun", "Loyer", "Loyer garage"}));
    EXPECT_EQ(combo.GetEntries().NonePosition(), 1);
    EXPECT_EQ(combo.GetEntries().FirstRecordPosition(), 2);
    EXPECT_TRUE(combo.IsZero());
    EXPECT_EQ(native->text.ToUTF8(), "Aucun");

    // Without the chooser installed a typed letter is cancelled.
    unsigned char key = 'l';
    EXPECT_FALSE(combo.FilterKey(0, key));
    EXPECT_TRUE(combo.IsZero());

    KeyChooser chooser;
    CPSetResourceSetKeyChooser(&chooser);
    chooser.answer = garage;
    key = 'l';
    combo.FilterKey(0, key);
    EXPECT_EQ(chooser.firstKey, "l");
    EXPECT_EQ(combo.GetValue(), garage);
    EXPECT_EQ(native->text.ToUTF8(), "Loyer garage");

    // A Tab that ends the choice moves the focus on (the wait ends with the edit item).
    chooser.answer = 0;
    chooser.endKey = kCPTabKey;
    peer.Script([&](FakeDialogPeer&) {
        unsigned char k = 'x';
        combo.FilterKey(0, k);
    });
    EXPECT_EQ(dialog.WaitForAction(), kEdit);
    EXPECT_TRUE(combo.IsZero());
    CPSetResourceSetKeyChooser(nullptr);

    // A rebuild keeps the chosen record.
    combo.SetValue(garage);
    set.AddNamed("Assurance");
    EXPECT_EQ(combo.GetValue(), garage);
    combo.SetZero(true);
    EXPECT_EQ(native->selectedEntry, 0);
    key = kCPDownArrowKey;
    combo.FilterKey(0, key);
    EXPECT_EQ(combo.GetValue(), set.IdAt(1));
}

TEST(ResourceSetCombo, SortAsksTheListQuestion)
{
    FakeDialogPlatform platform;
    CocoaResourceStorage storage;
    Records set(&storage);
    const ResID b = set.AddNamed("B");
    set.AddNamed("A");
    CPDialog dialog(Dialog(), nullptr, 1, 2);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    peer.Item(kCombo)->insertItemAtIndex(0, P("Aucun"));
    CPResourceSetComboItem combo(dialog, kCombo, 0, 0, set, b, false, false, false, true, nullptr);
    EXPECT_EQ(Titles(peer.Item(kCombo)), (std::vector<std::string>{"Trier...", "", "Aucun", "B", "A"}));
    TestServices().ExpectAsk("Vous ne pourrez pas revenir au tri précédent, continuer ?", true);
    peer.Script([](FakeDialogPeer& p) { p.PickEntry(kCombo, 0); });
    dialog.WaitForAction();
    dialog.HandleItemHit(kCombo);
    EXPECT_EQ(set.sorts, 1);
    EXPECT_EQ(combo.GetValue(), b);
}

TEST(DialogPopUp, FontsFromThePlatformWhenTheMenuIsEmpty)
{
    FakeDialogPlatform platform;
    platform.fontFamilies = {P("Courier"), P("Helvetica"), P("Times")};
    CPDialog dialog(Dialog(), nullptr, 1, 2);
    // Font ids come from the family's name, whatever the machine's other families.
    const SInt16 helvetica = SInt16(FontIDWithName("Helvetica")), times = SInt16(FontIDWithName("Times"));
    CPDialogFontsPopUpItem fonts(dialog, kPopUp, 250, helvetica);
    EXPECT_EQ(fonts.GetFixedCount(), 3);
    EXPECT_EQ(fonts.GetValue(), 2);
    EXPECT_EQ(fonts.GetFontID(), helvetica);
    fonts.SetFontID(times);
    EXPECT_EQ(fonts.GetValue(), 3);
    fonts.SetFontID(9);   // no such font: the choice stays
    EXPECT_EQ(fonts.GetFontID(), times);
}

TEST(ResourceSetPopUp, ChooseEntryAsksTheSetsChooser)
{
    class Chooser : public CPRecordChooser {
    public:
        ResID answer = 0;
        bool allowed = false;
        std::string label;
        bool ChooseRecord(CPResourceSet&, ConstStr255Param l, ResID& id, bool allowNone) override
        {
            label = PString(l).ToUTF8();
            allowed = allowNone;
            id = answer;
            return true;
        }
    } chooser;
    FakeDialogPlatform platform;
    CocoaResourceStorage storage;
    Records set(&storage);
    set.AddNamed("Un");
    const ResID two = set.AddNamed("Deux");
    CPDialog dialog(Dialog(), nullptr, 1, 2);
    auto& peer = FakeDialogPlatform::Peer(dialog);
    peer.Item(kPopUp)->insertItemAtIndex(0, P("Aucune"));
    CPResourceSetPopUpItem popUp(dialog, kPopUp, set, 0, 0, false, false, true, false, true);
    CPSetRecordChooser(&chooser);
    chooser.answer = two;
    peer.Script([](FakeDialogPeer& p) { p.PickEntry(kPopUp, 0); });
    dialog.WaitForAction();
    dialog.HandleItemHit(kPopUp);
    CPSetRecordChooser(nullptr);
    EXPECT_EQ(chooser.label, "Ressources");
    EXPECT_TRUE(chooser.allowed);
    EXPECT_EQ(popUp.GetValue(), two);
}
