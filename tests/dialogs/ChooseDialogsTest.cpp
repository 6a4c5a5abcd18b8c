// The choose dialogs on the recording peer: selection and OK, Tab, several rows, the
// resource-set chooser and its edit buttons, months, variables and functions.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "core/CPFunctionsProvider.h"
#include "core/text/CPVariablesProvider.h"
#include "dialogs/CPChooseItemDialog.h"
#include "dialogs/CPChooseResourceSetDialog.h"
#include "dialogs/CPDialogListItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "dialogs/CPVariablesButtonItem.h"
#include "storage/CPResourceSet.h"
#include "storage/CocoaResourceStorage.h"
#include "tests/dialogs/support/NextDialogPlatform.h"
#include "tests/support/ScriptedServices.h"

ScriptedServices& TestServices();

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

std::string RowText(FakeDialogPeer& peer, SInt32 row)
{
    return peer.Item(3)->rows.at(size_t(row)).text.ToUTF8();
}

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
    bool EditRecordDialog(StringPtr, void*, SInt32) override { return true; }
};

// Ten rows "Ligne 1" .. "Ligne 10".
void FillTen(CPChooseItemListDialog& dialog)
{
    for (int i = 1; i <= 10; ++i)
        dialog.GetTextList().AddString(P(("Ligne " + std::to_string(i)).c_str()), false);
}

class ChooseDialogs : public ::testing::Test {
protected:
    NextDialogPlatform platform;
    ScriptedServices& services = TestServices();
    void TearDown() override { services.VerifyAllConsumed(); }
};

} // namespace

TEST_F(ChooseDialogs, OKNeedsASelectedRowAndTabEndsTheChoice)
{
    // No row selected: OK stays disabled; Tab ends the dialog with false.
    {
        CPChooseItemListDialog dialog(P("Choix").Data(), nullptr, false);
        FillTen(dialog);
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
        bool okEnabled = true;
        peer.Script([&](FakeDialogPeer& p) {
            okEnabled = p.Item(1)->enabled;
            p.ListKey(3, 9);
        });
        SInt16 item = -1, key = 0;
        UInt16 modifiers = 0;
        SInt32 position = -1;
        EXPECT_FALSE(dialog.RunChoice(item, key, modifiers, position));
        EXPECT_FALSE(okEnabled);
        EXPECT_EQ(key, 0);
    }
    // A row selected: Tab answers true with key 9 and the Tab's modifiers.
    {
        CPChooseItemListDialog dialog(P("Choix").Data(), nullptr, false);
        FillTen(dialog);
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
        bool okEnabled = false;
        peer.Script([&](FakeDialogPeer& p) {
            okEnabled = p.Item(1)->enabled;
            p.ListKey(3, 9, kCPShiftKey);
        });
        SInt16 item = 4, key = 0;
        UInt16 modifiers = 0;
        SInt32 position = -1;
        EXPECT_TRUE(dialog.RunChoice(item, key, modifiers, position));
        EXPECT_TRUE(okEnabled);
        EXPECT_EQ(item, 4);
        EXPECT_EQ(key, 9);
        EXPECT_EQ(modifiers, kCPShiftKey);
        EXPECT_TRUE(peer.visible);
    }
    // A click then OK, and a double click, both choose the row.
    {
        CPChooseItemListDialog dialog(P("Choix").Data(), P("Fermer").Data(), false);
        FillTen(dialog);
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
        EXPECT_EQ(peer.Item(2)->titleText.Bytes(), "Fermer");
        peer.Script([](FakeDialogPeer& p) { p.ClickRow(3, 6); });
        peer.Script([](FakeDialogPeer& p) { p.PressReturn(); });
        SInt16 item = 0;
        SInt32 position = -1;
        EXPECT_TRUE(dialog.Choose(item, position));
        EXPECT_EQ(item, 6);
        peer.Script([](FakeDialogPeer& p) { p.DoubleClickRow(3, 2); });
        EXPECT_TRUE(dialog.Choose(item, position));
        EXPECT_EQ(item, 2);
        peer.Script([](FakeDialogPeer& p) { p.PressEscape(); });
        EXPECT_FALSE(dialog.Choose(item, position));
        EXPECT_EQ(item, 2);
    }
}

TEST_F(ChooseDialogs, ChooseManyIntoKeepsTheChosenItems)
{
    CPChooseItemListDialog dialog(P("Colonnes").Data(), nullptr, false);
    FillTen(dialog);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    std::vector<SInt16> items{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    size_t selectedAtStart = 0;
    bool multiple = false;
    peer.Script([&](FakeDialogPeer& p) {
        selectedAtStart = p.Item(3)->selectedRows.size();
        multiple = p.Item(3)->multipleSelection;
        dialog.GetListItem()->DeselectAll();
        dialog.GetListItem()->SelectRow(2, true);
        dialog.GetListItem()->SelectRow(5, true);
    });
    peer.Script([](FakeDialogPeer& p) { p.PressReturn(); });
    SInt32 position = -1;
    ASSERT_TRUE(dialog.ChooseManyInto(items, false, true, position));
    EXPECT_EQ(selectedAtStart, 10u);
    EXPECT_TRUE(multiple);
    EXPECT_EQ(items, (std::vector<SInt16>{2, 5}));

    // The handle form: a count then the items, room for every row.
    Handle handle = nullptr;
    peer.Script([](FakeDialogPeer& p) { p.ClickRow(3, 7); });
    peer.Script([](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(dialog.ChooseMany(handle, true, false, position));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(GetHandleSize(handle), 22u);
    SInt16 count = 0, first = 0;
    std::memcpy(&count, *handle, 2);
    std::memcpy(&first, *handle + 2, 2);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(first, 7);
    DisposeHandle(handle);
}

TEST_F(ChooseDialogs, ResourceSetChooserOfKindOne)
{
    CocoaResourceStorage storage;
    Records set(&storage);
    const ResID loyer = set.AddNamed("Loyer");
    const ResID courses = set.AddNamed("Courses");
    SInt32 selectedRow = -1;
    platform.actions = {[&](FakeDialogPeer& p) {
        selectedRow = p.Item(3)->selectedRows.empty() ? -1 : *p.Item(3)->selectedRows.begin();
        p.PressReturn();
    }};
    ResID id = 0;
    SInt32 position = -1;
    ASSERT_TRUE(CPChooseResourceSetItem(P("Catégorie").Data(), set, id, 1, position));
    EXPECT_EQ(selectedRow, 0);
    EXPECT_EQ(id, 0);

    // Kind 0: the record's own row; kind 1 puts it one lower.
    CPChooseResourceSetDialog kind0(nullptr, nullptr, set, 0, nullptr, false);
    CPChooseResourceSetDialog kind1(nullptr, nullptr, set, 1, nullptr, false);
    EXPECT_EQ(kind0.ItemToLine(courses), set.PositionOf(courses) - 1);
    EXPECT_EQ(kind1.ItemToLine(courses), set.PositionOf(courses));
    EXPECT_EQ(kind0.LineToItem(kind0.ItemToLine(loyer)), loyer);
    EXPECT_EQ(kind1.LineToItem(kind1.ItemToLine(loyer)), loyer);
    EXPECT_EQ(kind0.ItemToLine(999), 0);
    EXPECT_EQ(kind0.LineToItem(2), 0);
    PString none;
    kind1.GetResourceSetList().GetString(0, none);
    EXPECT_EQ(none.ToUTF8(), "Non défini");

    // Several records at once.
    std::vector<ResID> ids{loyer};
    std::set<SInt32> atStart;
    platform.actions = {[&](FakeDialogPeer& p) {
        atStart = p.Item(3)->selectedRows;
        p.ClickRow(3, kind0.ItemToLine(courses));
    },
                        [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(CPChooseResourceSetItemEx(P("Catégories").Data(), set, ids, 0, position));
    EXPECT_EQ(atStart, std::set<SInt32>{kind0.ItemToLine(loyer)});
    EXPECT_EQ(ids, std::vector<ResID>{courses});
}

TEST_F(ChooseDialogs, EditButtonsAddAndDeleteAfterAQuestion)
{
    CocoaResourceStorage storage;
    Records set(&storage);
    set.AddNamed("Loyer");
    const ResID courses = set.AddNamed("Courses");
    CPChooseResourceSetDialog dialog(P("Catégories").Data(), nullptr, set, 0, nullptr, true);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    std::vector<bool> enabled;
    peer.Script([&](FakeDialogPeer& p) {
        for (SInt32 i = 4; i <= 7; ++i)
            enabled.push_back(p.Item(i)->enabled);
        p.Click(4);   // "Ajouter": a new record, no question
    });
    peer.Script([](FakeDialogPeer& p) { p.Click(7); });   // "Supprimer" on the row chosen first
    peer.Script([](FakeDialogPeer& p) { p.Click(7); });
    peer.Script([](FakeDialogPeer& p) { p.PressReturn(); });
    services.ExpectAsk("Etes-vous sûr de vouloir supprimer “Courses” ?", false);
    services.ExpectAsk("Etes-vous sûr de vouloir supprimer “Courses” ?", true);
    SInt16 item = courses;
    SInt32 position = -1;
    dialog.Choose(item, position);
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(set.Exists(courses));
    EXPECT_EQ(set.Count(), 2);
}

TEST_F(ChooseDialogs, MonthsWithEveryFlagOpenWithNoRow)
{
    CPChooseMonthDialog dialog(nullptr, nullptr);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    EXPECT_EQ(RowText(peer, 0), "Janvier");
    EXPECT_EQ(RowText(peer, 11), "Décembre");
    bool flags[12];
    std::fill(flags, flags + 12, true);
    size_t selected = 99;
    peer.Script([&](FakeDialogPeer& p) {
        selected = p.Item(3)->selectedRows.size();
        dialog.GetListItem()->SelectRow(2, true);
    });
    peer.Script([](FakeDialogPeer& p) { p.PressReturn(); });
    SInt16 key = 0;
    UInt16 modifiers = 0;
    SInt32 position = -1;
    ASSERT_TRUE(dialog.ChooseMonths(flags, false, false, key, modifiers, position));
    EXPECT_EQ(selected, 0u);
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(flags[m], m == 2) << m;
}

TEST_F(ChooseDialogs, FunctionButtonSelectsTheParameters)
{
    CPStandardFunctions functions;
    CPDialog form(901, nullptr, 1, 2);
    CPDialogTextItem field(form, 4, PString(), false);
    SInt32 position = -1;
    CPFunctionButtonItem button(form, 3, 4, functions, position);
    std::string firstRow;
    platform.actions = {[&](FakeDialogPeer& p) {
        firstRow = RowText(p, 0);
        p.ClickRow(3, 0);
    },
                        [](FakeDialogPeer& p) { p.PressReturn(); }};
    EXPECT_FALSE(button.HandleMouseDown());
    EXPECT_EQ(firstRow, "ABS(val) : Valeur absolue");
    PString text, selected;
    field.GetText(text);
    field.GetSelectedText(selected);
    EXPECT_EQ(text.Bytes(), "ABS(val)");
    EXPECT_EQ(selected.Bytes(), "val");

    // While the field is being edited the text goes in at the caret.
    FakeDialogPeer& formPeer = FakeDialogPlatform::Peer(form);
    formPeer.Item(4)->editing = true;
    field.SetSelection(8, 8);
    platform.actions = {[](FakeDialogPeer& p) { p.ClickRow(3, 0); },
                        [](FakeDialogPeer& p) { p.PressReturn(); }};
    button.HandleMouseDown();
    field.GetText(text);
    field.GetSelectedText(selected);
    EXPECT_EQ(text.Bytes(), "ABS(val)ABS(val)");
    EXPECT_EQ(selected.Bytes(), "val");
}

TEST_F(ChooseDialogs, VariablesAreShownAndInsertedBetweenQuotes)
{
    CPStandardVariables variables;
    SInt16 index = 0;
    PString text;
    SInt32 position = -1;
    std::string firstRow;
    bool editEnabled = true;
    platform.actions = {[&](FakeDialogPeer& p) {
        firstRow = RowText(p, 0);
        editEnabled = p.Item(4)->enabled;
        p.ClickRow(3, 1);
    },
                        [](FakeDialogPeer& p) { p.PressReturn(); }};
    ASSERT_TRUE(CPChooseVariable(P("Variables").Data(), variables, index, text, position, 0, 0));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(text.ToUTF8(), "«Mois»");
    EXPECT_EQ(firstRow.rfind("«Date»", 0), 0u) << firstRow;
    EXPECT_FALSE(editEnabled);
}

TEST_F(ChooseDialogs, ChooseItemInListAnswersTheOneBasedChoice)
{
    platform.actions = {[](FakeDialogPeer& p) { p.ClickRow(3, 1); },
                        [](FakeDialogPeer& p) { p.PressReturn(); }};
    int choice = 1;
    EXPECT_TRUE(CPChooseItemInList(P("Compte").Data(), {P("Courant"), P("Épargne")}, choice));
    EXPECT_EQ(choice, 2);
    platform.actions = {[](FakeDialogPeer& p) { p.PressEscape(); }};
    EXPECT_FALSE(CPChooseItemInList(P("Compte").Data(), {P("Courant")}, choice));
    EXPECT_EQ(choice, 2);
}

TEST_F(ChooseDialogs, ATypedLetterOpensTheSetsChooser)
{
    CocoaResourceStorage storage;
    Records set(&storage);
    set.AddNamed("Loyer");
    const ResID courses = set.AddNamed("Courses");
    CPChooseRecordDialogs installed;
    ASSERT_EQ(CPGetResourceSetKeyChooser(), &installed);
    ASSERT_EQ(CPGetRecordChooser(), &installed);
    PString title;
    bool editButtons = true;
    platform.actions = {[&](FakeDialogPeer& p) {
        title = p.titleText;
        editButtons = p.Item(4) != nullptr;
        p.ListKey(3, 9, kCPShiftKey);
    }};
    ResID id = 0;
    unsigned char key = 'c';
    UInt16 modifiers = 0;
    SInt32 position = -1;
    ASSERT_TRUE(CPGetResourceSetKeyChooser()->ChooseRecordByKey(set, id, key, modifiers, &position));
    EXPECT_EQ(id, courses);   // the typed "c" found Courses
    EXPECT_EQ(key, 9);
    EXPECT_EQ(modifiers, kCPShiftKey);
    EXPECT_EQ(title.ToUTF8(), "Ressources");
    EXPECT_FALSE(editButtons);
}
