// The entry items on the recording peer: the side and status combos' keys, the "Dico"
// button inserting words and variables, its chooser following the dictionary.
#include <gtest/gtest.h>

#include "core/text/CPVariablesProvider.h"
#include "dialogs/CPDialogTextItem.h"
#include "editors/ZEBDepRecComboItem.h"
#include "editors/ZEBVariablesButtonItem.h"
#include "storage/CPResourceSet.h"
#include "storage/CocoaResourceStorage.h"
#include "tests/dialogs/support/NextDialogPlatform.h"
#include "tests/support/ScriptedServices.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

class Words : public CPResourceSet {
public:
    explicit Words(CPResourceStorage* storage) : CPResourceSet(storage, 'TIER', 1) {}
    ResID AddNamed(const char* name)
    {
        const ResID id = UniqueID();
        const UInt8 byte = 0;
        PString n = P(name);
        Add(id, n, &byte, 1, nullptr);
        return id;
    }
    bool EditRecordDialog(StringPtr, void*, SInt32) override { return true; }
};

// The words of the set, then one formula variable "MoisOp".
class WordsThenVariable : public CPVariablesProvider {
public:
    explicit WordsThenVariable(CPResourceSet& set) : CPVariablesProvider(nullptr, 0), mSet(set) {}
    SInt16 CountVariables() const override { return SInt16(mSet.Count() + 1); }
    void GetVariableInfo(SInt16 index, VariablesInfos& info) const override
    {
        VariablesInfos::Clear(info);
        Str255 name = {};
        if (index <= mSet.Count()) {
            mSet.NameAt(index, name);
            VariablesInfos::Set(info, name, PString(), 0);
        } else {
            VariablesInfos::Set(info, P("MoisOp"), P("Mois"), 1);
        }
    }

private:
    CPResourceSet& mSet;
};

class EntryItems : public ServicesTest {
protected:
    NextDialogPlatform platform;
};

std::string TextOf(FakeDialogPeer& peer, SInt32 index) { return peer.Item(index)->text.ToUTF8(); }

} // namespace

TEST_F(EntryItems, SideComboKeysWhateverTheTitles)
{
    CPDialog dialog(1202, nullptr, 1, 2);
    ZEBDepRecComboItem side(dialog, 8, 9, kZEBSideMenu, 1, nullptr);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    EXPECT_EQ(peer.Item(8)->EntryTitles(), (std::vector<std::string>{"Dépense", "Recette"}));
    struct Case {
        const char* key;
        SInt16 side;
    };
    for (bool securities : {false, true}) {
        if (securities) {
            side.SetItemText(1, P("Vente"));
            side.SetItemText(2, P("Achat"));
        }
        for (const Case& c : {Case{"+", 1}, Case{"-", 0}, Case{"A", 1}, Case{"d", 0}, Case{"R", 1}, Case{"v", 0},
                              Case{"a", 1}, Case{"D", 0}, Case{"r", 1}, Case{"V", 0}}) {
            unsigned char key = UInt8(c.key[0]);
            EXPECT_FALSE(side.FilterKey(0, key)) << c.key;   // the key goes no further
            EXPECT_EQ(side.GetSide(), c.side) << c.key << " securities " << securities;
            EXPECT_EQ(peer.Item(8)->selectedEntry, c.side) << c.key;
        }
    }
    side.SetSide(1);
    side.SetSide(5);   // not a side: nothing changes
    EXPECT_EQ(side.GetSide(), 1);
    EXPECT_EQ(side.GetValue(), 2);
}

TEST_F(EntryItems, StatusComboKeys)
{
    CPDialog dialog(1201, nullptr, 1, 2);
    ZEBOpStatusComboItem status(dialog, 35, 36, kZEBStatusMenu, 2, nullptr);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    EXPECT_EQ(peer.Item(35)->EntryTitles(), (std::vector<std::string>{"Prévu", "Engagé", "Pointé"}));
    for (auto [key, entry] : {std::pair{'t', 3}, {'p', 1}, {'E', 2}, {'T', 3}, {'P', 1}, {'e', 2}}) {
        unsigned char k = UInt8(key);
        EXPECT_FALSE(status.FilterKey(0, k));
        EXPECT_EQ(status.GetValue(), entry) << key;
    }
    // Typed through the field as the user does.
    peer.Script([](FakeDialogPeer& p) { p.Type(35, "t"); });
    dialog.WaitForAction();
    EXPECT_EQ(status.GetValue(), 3);
    EXPECT_EQ(TextOf(peer, 35), "Pointé");   // the entry, not the typed key
}

TEST_F(EntryItems, DicoButtonInsertsWordsPlainAndVariablesBetweenGuillemets)
{
    CocoaResourceStorage storage;
    Words words(&storage);
    words.AddNamed("Boulangerie");
    words.AddNamed("Garage");
    WordsThenVariable provider(words);
    CPDialog dialog(1202, nullptr, 1, 2);
    CPDialogTextItem label(dialog, 5, P("Achat "), false);
    PString name;
    SInt32 position = -1;
    ZEBVariablesButtonItem button(dialog, 6, 5, provider, words, name, position);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    peer.Item(5)->editing = true;
    peer.Item(5)->selStart = peer.Item(5)->selEnd = 6;

    std::vector<std::string> rows;
    platform.actions = {[&](FakeDialogPeer& p) {
        for (const auto& row : p.Item(3)->rows)
            rows.push_back(row.text.ToUTF8());
        p.ClickRow(3, 1);
    },
                        [](FakeDialogPeer& p) { p.PressReturn(); }};
    EXPECT_FALSE(button.HandleMouseDown());   // never ends the dialog
    EXPECT_EQ(rows, (std::vector<std::string>{"Boulangerie", "Garage", "«MoisOp» : Mois"}));
    EXPECT_EQ(TextOf(peer, 5), "Achat Garage");

    platform.actions = {[](FakeDialogPeer& p) { p.ClickRow(3, 2); }, [](FakeDialogPeer& p) { p.PressReturn(); }};
    button.HandleMouseDown();
    EXPECT_EQ(TextOf(peer, 5), "Achat Garage«MoisOp»");

    // Cancelled: nothing.
    platform.actions = {[](FakeDialogPeer& p) { p.PressEscape(); }};
    button.HandleMouseDown();
    EXPECT_EQ(TextOf(peer, 5), "Achat Garage«MoisOp»");
}

TEST_F(EntryItems, ChooserFollowsTheDictionaryAndLeavesVariablesAlone)
{
    CocoaResourceStorage storage;
    Words words(&storage);
    words.AddNamed("Boulangerie");
    const ResID garage = words.AddNamed("Garage");
    WordsThenVariable provider(words);
    PString name = P("Pharmacie");
    ZEBChooseVariableDialog chooser(P("Sélectionnez une variable"), provider, words, name);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(chooser);

    // Words are rows 0 and 1; the variable row can not be edited.
    EXPECT_TRUE(chooser.CanModifyItem(1));
    EXPECT_TRUE(chooser.CanDuplicateItem(0));
    EXPECT_TRUE(chooser.CanDeleteItem(1));
    EXPECT_FALSE(chooser.CanModifyItem(2));
    EXPECT_FALSE(chooser.CanDuplicateItem(2));
    EXPECT_FALSE(chooser.CanDeleteItem(2));

    // A word added from the chooser, named from the buffer, shows at once, selected.
    chooser.AddItem();
    ASSERT_EQ(words.Count(), 3);
    const ResID added = words.IdAt(3);
    Str255 addedName = {};
    words.GetName(added, addedName);
    EXPECT_EQ(PString(addedName).ToUTF8(), "Pharmacie");
    ASSERT_EQ(peer.Item(3)->rows.size(), 4u);
    EXPECT_EQ(peer.Item(3)->rows[2].text.ToUTF8(), "Pharmacie");
    EXPECT_EQ(peer.Item(3)->selectedRows, std::set<SInt32>{2});
    EXPECT_EQ(peer.Item(3)->rows[3].text.ToUTF8(), "«MoisOp» : Mois");
    EXPECT_TRUE(peer.Item(7)->enabled);   // "Supprimer" on the selected word

    // A rename shows in its row; a removal takes its row away.
    PString garagiste = P("Garagiste");
    words.Rename(garage, garagiste);
    EXPECT_EQ(peer.Item(3)->rows[1].text.ToUTF8(), "Garagiste");
    chooser.DeleteItem(0);
    EXPECT_EQ(words.Count(), 2);
    ASSERT_EQ(peer.Item(3)->rows.size(), 3u);
    EXPECT_EQ(peer.Item(3)->rows[0].text.ToUTF8(), "Garagiste");
    chooser.DeleteItem(2);   // the variable: nothing
    EXPECT_EQ(words.Count(), 2);
}
