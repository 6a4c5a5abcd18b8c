#include <gtest/gtest.h>

#include <algorithm>

#include "core/CPException.h"
#include "storage/CPRecordChooser.h"
#include "storage/CPResourceSet.h"
#include "storage/CocoaResourceStorage.h"
#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/RecordingTarget.h"
#include "ui/controls/CPResourceSetPopUpButton.h"
#include "ui/views/CPView.h"

namespace {

// Currencies as a set: 4-byte records, the new record's name and the set's label given.
class CurrencySet : public CPResourceSet {
public:
    explicit CurrencySet(CPResourceStorage* storage) : CPResourceSet(storage, 'DEVI', 4) {}
    bool sortable = true;
    bool sorted = false;
    int sorts = 0;
    bool dialogAnswer = true;
    bool dialogThrows = false;
    int dialogs = 0;
    void GetDefaultName(StringPtr out) override { CPCopyPString(PString("Nouvelle devise"), out); }
    void GetPluralName(StringPtr out) override { CPCopyPString(PString("Devises"), out); }
    bool CanSort() override { return sortable; }
    bool IsSorted() override { return sorted; }
    void Sort() override
    {
        ++sorts;
        NotifyListeners(kCPResourceSetMessage, 12, nullptr);
    }
    bool EditRecordDialog(StringPtr, void*, SInt32) override
    {
        ++dialogs;
        if (dialogThrows)
            throw CPException(-1);
        return dialogAnswer;
    }
    ResID AddNamed(const char* name)
    {
        ResID id = UniqueID();
        UInt32 bytes = 0;
        PString n = PString::FromUTF8(name);
        Add(id, n, &bytes, 4, nullptr);
        return id;
    }
};

class Chooser : public CPRecordChooser {
public:
    ResID answer = 0;
    bool ok = true;
    bool allowedNone = false;
    std::string label;
    bool ChooseRecord(CPResourceSet&, ConstStr255Param l, ResID& id, bool allowNone) override
    {
        label = PString(l).ToUTF8();
        allowedNone = allowNone;
        if (ok)
            id = answer;
        return ok;
    }
};

// Menu 13 holds the fixed item "Non définie".
struct Fixture {
    FakePlatform platform;
    RecordingTarget target;
    CPContainerView host{nullptr, nullptr, 1, 0, 0, 400, 300, 0};
    CocoaResourceStorage storage;
    CurrencySet set{&storage};
    ResID euro = set.AddNamed("Euro");
    ResID franc = set.AddNamed("Franc suisse");
    ResID dollar = set.AddNamed("Dollar US");

    std::unique_ptr<CPResourceSetPopUpButton> PopUp(SInt16 flags, ResID value = 0)
    {
        target.states[60] = {true, false};
        return std::make_unique<CPResourceSetPopUpButton>(set, 13, flags, &target, nullptr, 60, nullptr, &host, 2, 0, 0,
                                                          200, 22, 0, value);
    }
    FakePopUpPeer& Peer(CPPane& p) { return *platform.ControlPeerOf<FakePopUpPeer>(&p); }
    std::vector<std::string> Titles(CPPane& p) { return Peer(p).Menu()->Titles(); }
    bool Enabled(CPPane& p, int item) { return Peer(p).state->items.at(size_t(item - 1)).enabled; }
};

} // namespace

TEST(ResourceSetPopUp, AllSpecialItemsAboveTheRecords)
{
    Fixture f;
    auto popUp = f.PopUp(30);
    EXPECT_EQ(f.Titles(*popUp), (std::vector<std::string>{"Nouvelle devise...", "Modifier...", "Devises...",
                                                            "Trier...", "-", "Non définie", "Euro", "Franc suisse",
                                                            "Dollar US"}));
    EXPECT_EQ(popUp->GetNonePosition(), 6);
    EXPECT_EQ(popUp->GetRecordsOffset(), 6);
    EXPECT_EQ(popUp->GetLastRecordItem(), 9);
    EXPECT_EQ(popUp->GetValue(), 0);
    EXPECT_EQ(f.Peer(*popUp).selected, 5);   // item 6, the none item
}

TEST(ResourceSetPopUp, ValueSelectsTheRecordAndNamesTheModifyItem)
{
    Fixture f;
    auto popUp = f.PopUp(30);
    popUp->SetValue(f.franc);
    EXPECT_EQ(f.Peer(*popUp).selected, 7);   // item 8
    EXPECT_EQ(popUp->GetValue(), f.franc);
    EXPECT_EQ(f.Titles(*popUp)[1], "Modifier Franc suisse...");
    EXPECT_TRUE(f.Enabled(*popUp, 2));
    popUp->SetValue(0);
    EXPECT_EQ(f.Peer(*popUp).selected, 5);
    EXPECT_EQ(f.Titles(*popUp)[1], "Modifier...");
    EXPECT_FALSE(f.Enabled(*popUp, 2));
    popUp->SetValue(999);   // not in the set: none
    EXPECT_EQ(popUp->GetValue(), 0);
}

TEST(ResourceSetPopUp, RebuildsKeepOneSeparatorAndTheChosenRecord)
{
    Fixture f;
    auto popUp = f.PopUp(8, f.franc);
    EXPECT_EQ(f.Titles(*popUp),
              (std::vector<std::string>{"Devises...", "-", "Non définie", "Euro", "Franc suisse", "Dollar US"}));
    ResID baht = f.set.AddNamed("Baht");
    auto titles = f.Titles(*popUp);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "-"), 1);
    EXPECT_EQ(titles.back(), "Baht");
    EXPECT_EQ(popUp->GetValue(), f.franc);
    // Removing the first record moves the chosen one up: it stays chosen.
    f.set.Remove(f.euro);
    EXPECT_EQ(popUp->GetValue(), f.franc);
    PString text;
    popUp->GetSelectedText(text);
    EXPECT_EQ(text.ToUTF8(), "Franc suisse");
    // Removing the chosen one leaves none chosen.
    f.set.Remove(f.franc);
    EXPECT_EQ(popUp->GetValue(), 0);
    (void)baht;
}

TEST(ResourceSetPopUp, SortItemOnlyWhenTheSetSorts)
{
    Fixture f;
    f.set.sortable = false;
    auto popUp = f.PopUp(30);
    auto titles = f.Titles(*popUp);
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "Trier..."), titles.end());
    EXPECT_EQ(popUp->GetNonePosition(), 5);
}

TEST(ResourceSetPopUp, DecliningTheSortQuestionKeepsTheOrder)
{
    Fixture f;
    auto popUp = f.PopUp(30, f.dollar);
    TestServices().ExpectAsk("Vous ne pourrez pas revenir au tri précédent", false);
    f.Peer(*popUp).SendChoose(3);   // "Trier..."
    EXPECT_EQ(f.set.sorts, 0);
    EXPECT_EQ(f.target.runs, std::vector<CPCommand>{60});
    EXPECT_EQ(popUp->GetValue(), f.dollar);
    TestServices().ExpectAsk("Vous ne pourrez pas revenir au tri précédent", true);
    f.Peer(*popUp).SendChoose(3);
    EXPECT_EQ(f.set.sorts, 1);
    EXPECT_EQ(popUp->GetValue(), f.dollar);
}

TEST(ResourceSetPopUp, NewRecordIsChosenOrThePreviousChoiceComesBack)
{
    struct Case {
        bool answer, throws;
        bool created;
        int beeps;
    };
    for (const Case& c : {Case{true, false, true, 0}, Case{false, false, false, 0}, Case{true, true, false, 1}}) {
        Fixture f;
        f.set.dialogAnswer = c.answer;
        f.set.dialogThrows = c.throws;
        f.set.sorted = true;
        auto popUp = f.PopUp(30, f.euro);
        f.Peer(*popUp).SendChoose(0);
        EXPECT_EQ(f.set.dialogs, 1);
        EXPECT_EQ(f.set.Count(), c.created ? 4 : 3);
        EXPECT_EQ(f.set.sorts, c.created ? 1 : 0);
        if (c.created) {
            EXPECT_NE(popUp->GetValue(), f.euro);
            PString text;
            popUp->GetSelectedText(text);
            EXPECT_EQ(text.ToUTF8(), "Nouvelle devise");
        } else {
            EXPECT_EQ(popUp->GetValue(), f.euro);
        }
        EXPECT_EQ(TestServices().beeps, c.beeps);
        EXPECT_EQ(f.target.runs.size(), 1u);
    }
}

TEST(ResourceSetPopUp, ModifyNeedsAChosenRecord)
{
    Fixture f;
    auto popUp = f.PopUp(30);
    f.Peer(*popUp).Menu()->SendValidate();
    EXPECT_FALSE(f.Enabled(*popUp, 2));
    popUp->HandleItem(2);
    EXPECT_EQ(TestServices().beeps, 1);
    EXPECT_EQ(f.set.dialogs, 0);
    popUp->SetValue(f.franc);
    f.Peer(*popUp).SendChoose(1);
    EXPECT_EQ(f.set.dialogs, 1);
    EXPECT_EQ(popUp->GetValue(), f.franc);
}

TEST(ResourceSetPopUp, ManageAsksTheInstalledChooser)
{
    Fixture f;
    auto popUp = f.PopUp(30, f.euro);
    f.Peer(*popUp).SendChoose(2);   // no chooser: cancelled
    EXPECT_EQ(popUp->GetValue(), f.euro);
    Chooser chooser;
    chooser.answer = f.dollar;
    CPSetRecordChooser(&chooser);
    f.Peer(*popUp).SendChoose(2);
    CPSetRecordChooser(nullptr);
    EXPECT_EQ(chooser.label, "Devises");
    EXPECT_TRUE(chooser.allowedNone);
    EXPECT_EQ(popUp->GetValue(), f.dollar);
}

TEST(ResourceSetPopUp, ChoosingARecordStoresIt)
{
    Fixture f;
    auto popUp = f.PopUp(30);
    f.Peer(*popUp).SendChoose(8);   // "Dollar US"
    EXPECT_EQ(popUp->GetValue(), f.dollar);
    EXPECT_EQ(f.Titles(*popUp)[1], "Modifier Dollar US...");
    f.set.AddNamed("Yen");
    EXPECT_EQ(popUp->GetValue(), f.dollar);
}
