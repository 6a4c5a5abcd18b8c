// The sub-operation dialog on the recording peer: "Compl." and the remainder, the
// side of a predefined sub-operation, the layout of a second run, the title.
#include <gtest/gtest.h>

#include "editors/ZEBOpLibelleTextItem.h"
#include "tests/editors/EntryDialogTestSupport.h"

namespace {

constexpr SInt16 kCancel = 2, kPredefined = 3, kSide = 8, kAmount = 11, kComplement = 12;

Operation Parent(double amount, double split)
{
    Operation op = MakeOperation("Courses", amount, 1, CPMakeDate(10, 12, 2026));
    op.mois = 12;
    op.montantSousOp = split;
    op.sousOpsNbr = split != 0 ? 1 : 0;
    return op;
}

} // namespace

TEST_F(EntryDialogTest, ComplementOfTheRemainder)
{
    struct Case {
        const char* what;
        double parent, split;
        enum ZEBEntryMode mode;
        double own;
        const char* amount;
        const char* side;
    };
    const Case cases[] = {
        {"fully split expense", -50, -50, ZEBEntryMode::kNew, 0, "0,00", "Recette"},
        {"half split expense", -50, -20, ZEBEntryMode::kNew, 0, "30,00", "Dépense"},
        {"modified counts its own amount", -50, -50, ZEBEntryMode::kModify, -20, "20,00", "Dépense"},
        {"income", 80, 30, ZEBEntryMode::kNew, 0, "50,00", "Recette"},
    };
    for (const Case& c : cases) {
        ZEBCompteSsOperationDialog dialog(&richGroup, *account);
        FakeDialogPeer& peer = Peer(dialog);
        std::string amount, side;
        peer.Script([](FakeDialogPeer& p) { p.Click(kComplement); });
        peer.Script([&](FakeDialogPeer& p) {
            amount = TextOf(p, kAmount);
            side = TextOf(p, kSide);
            p.PressEscape();
        });
        const Operation parent = Parent(c.parent, c.split);
        SousOperation sop = MakeSousOperation(c.own);
        EXPECT_FALSE(dialog.Run(c.mode, parent, sop));
        EXPECT_EQ(amount, c.amount) << c.what;
        EXPECT_EQ(side, c.side) << c.what;
    }
}

TEST_F(EntryDialogTest, PredefinedSubOperationSideAndAcceptedAmount)
{
    SousOpPredefinie record;
    SousOpPredefinie::Init(record);
    record.debCred = 2;   // the parent's side
    record.askForMontant = 0;
    SetUTF8Text(record.montant, "12,5*2");
    SetUTF8Text(record.libelle, "Pain");
    record.mois = kDefaultMonthNext;
    const ResID id = Add(account->GetSsOpPreds(), "Pain", record);
    for (double parentAmount : {-40.0, 40.0}) {
        ZEBCompteSsOperationDialog dialog(&richGroup, *account);
        FakeDialogPeer& peer = Peer(dialog);
        std::string side;
        peer.Script([&](FakeDialogPeer& p) {
            side = TextOf(p, kSide);
            p.PressReturn();
        });
        const Operation parent = Parent(parentAmount, 0);
        SousOperation sop = MakeSousOperation(0);
        ASSERT_TRUE(dialog.Run(ZEBEntryMode::kNew, parent, sop, id));
        EXPECT_EQ(side, parentAmount < 0 ? "Dépense" : "Recette");
        EXPECT_DOUBLE_EQ(sop.montant, parentAmount < 0 ? -25 : 25);
        EXPECT_EQ(PString(sop.libelle).ToUTF8(), "Pain");
        EXPECT_EQ(sop.mois, 1);   // the month after the parent's December
    }
}

TEST_F(EntryDialogTest, SecondRunKeepsTheLayoutAndTitles)
{
    ZEBCompteSsOperationDialog dialog(&richGroup, *account);
    FakeDialogPeer& peer = Peer(dialog);
    std::vector<std::string> titles;
    std::vector<Rect> okFrames;
    for (int i = 0; i < 3; ++i)
        peer.Script([&](FakeDialogPeer& p) {
            titles.push_back(p.titleText.ToUTF8());
            okFrames.push_back(p.Item(1)->frame);
            p.PressEscape();
        });
    const Operation parent = Parent(-40, 0);
    SousOperation sop = MakeSousOperation(0);
    dialog.Run(ZEBEntryMode::kNew, parent, sop);
    dialog.Run(ZEBEntryMode::kDuplicate, parent, sop);
    dialog.Run(ZEBEntryMode::kModify, parent, sop);
    EXPECT_EQ(titles, (std::vector<std::string>{"Nouvelle sous-opération", "Duplication de sous-opération",
                                                "Modification de sous-opération"}));
    ASSERT_EQ(okFrames.size(), 3u);
    EXPECT_EQ(okFrames[0].top, okFrames[2].top);
    EXPECT_TRUE(peer.Item(30)->hidden && peer.Item(13)->hidden);
}

TEST_F(EntryDialogTest, SubOperationCandidatesByUseThenDate)
{
    ZEBCompteListPrefs prefs;
    account->GetListPrefs(prefs);
    prefs.saisieRapide = 1;
    account->SetListPrefs(prefs);
    auto split = [&](SInt16 day, const std::vector<const char*>& labels) {
        const UInt32 id = AddOp("Courses", -10.0 * double(labels.size()), CPMakeDate(day, 11, 2026));
        for (const char* text : labels) {
            SousOperation sop = MakeSousOperation(-10);
            PString label = PString::FromUTF8(text);
            std::memcpy(sop.libelle, label.Data(), size_t(label.GetLength()) + 1);
            UInt32 sid = 0;
            account->AddSousOperation(id, sop, sid);
        }
    };
    split(2, {"Fruits", "Fromage"});
    split(3, {"Fruits", "Fromage"});
    split(20, {"Fromagerie"});
    ZEBCompteSsOperationDialog dialog(&richGroup, *account);
    auto* label = dynamic_cast<ZEBSsOpLibelleTextItem*>(dialog.GetDialog().GetItemObject(5));
    ASSERT_NE(label, nullptr);
    std::vector<std::string> labels;
    std::vector<SInt64> counts;
    Peer(dialog).Script([&](FakeDialogPeer& p) {
        p.Type(5, "fro");
    });
    Peer(dialog).Script([&](FakeDialogPeer& p) {
        for (const ZEBSousOpLibItem& c : label->GetCandidates()) {
            labels.push_back(c.label.ToUTF8());
            counts.push_back(c.count);
        }
        p.PressEscape();
    });
    const Operation parent = Parent(-40, 0);
    SousOperation sop = MakeSousOperation(0);
    dialog.Run(ZEBEntryMode::kNew, parent, sop);
    // The more used first, whatever the date.
    EXPECT_EQ(labels, (std::vector<std::string>{"Fromage", "Fromagerie"}));
    EXPECT_EQ(counts, (std::vector<SInt64>{1, 0}));
    label->SetCompletion(true, false);
    ASSERT_TRUE(label->FindCandidates(PString::FromUTF8("Fru")));
    ASSERT_EQ(label->GetCandidates().size(), 1u);
    EXPECT_EQ(label->GetCandidates()[0].count, 1);
    EXPECT_EQ(label->GetCandidates()[0].date, CPMakeDate(3, 11, 2026));
}

// A sub-operation's amount with a second decimal separator is refused with its place, the
// separator selected; the amount typed next is the one saved.
TEST_F(EntryDialogTest, ASubOperationAmountWithTwoDecimalSeparatorsIsRefused)
{
    ZEBCompteSsOperationDialog dialog(&richGroup, *account);
    FakeDialogPeer& peer = Peer(dialog);
    SInt16 start = -1, end = -1;
    peer.Script([](FakeDialogPeer& p) {
        p.Item(kAmount)->text = PString::FromUTF8("12,3,4");
        p.PressReturn();
    });
    peer.Script([&](FakeDialogPeer& p) {
        start = p.Item(kAmount)->selStart;
        end = p.Item(kAmount)->selEnd;
        p.Item(kAmount)->text = PString::FromUTF8("12,34");
        p.PressReturn();
    });
    services.ExpectAlert("Erreur dans formule ! « 12,3,4 » Caractère incorrect\u00A0! « , » en position 5.");
    const Operation parent = Parent(-50, 0);
    SousOperation sop = MakeSousOperation(0);
    ASSERT_TRUE(dialog.Run(ZEBEntryMode::kNew, parent, sop));
    services.VerifyAllConsumed();
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 5);
    EXPECT_DOUBLE_EQ(sop.montant, -12.34);
}
