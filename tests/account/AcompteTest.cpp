// The down payment and instalment split: amounts, VAT, sub-operations and labels of
// the two parts, and one undo for the whole split.
#include "tests/account/ActionTestSupport.h"

namespace {

class AcompteTest : public ActionsTest {
protected:
    // Splits inside one action handed to the handler; the balance's id in outNewId.
    bool Split(UInt32 id, double amount, const char* label = nullptr, SInt16 part = 0, SInt16 parts = 0,
               CPDate date = 0, UInt32* outNewId = nullptr)
    {
        bool split = false;
        handler.SubmitAction(new ScriptAction(*account, [&](ScriptAction& self) {
            PString text = label ? PString::FromUTF8(label) : PString();
            split = self.AddAcompte(id, date, label ? text.Data() : nullptr, part, parts, amount, outNewId);
            return split;
        }));
        return split;
    }
    Operation Balance()
    {
        auto live = Live();
        EXPECT_EQ(live.size(), 2u);
        return live.back().second;
    }
};

TEST_F(AcompteTest, DownPaymentCutsTheStraddlingSubOperationAndMovesTheRest)
{
    const UInt32 id = AddOp("Travaux", 100, kOpEngage, 20);
    AddSous(id, 50, 10, "Peinture");
    AddSous(id, 50, 10, "Sol");
    UInt32 balanceId = 0;
    ASSERT_TRUE(Split(id, 30, nullptr, 0, 0, 0, &balanceId));

    const Operation down = Get(id);
    EXPECT_EQ(LabelOf(down), "Travaux (acompte)");
    EXPECT_EQ(+down.montant, 30);
    EXPECT_NEAR(down.montantTva, 6, 1e-9);
    EXPECT_EQ(SousAmounts(down), (std::vector<double>{30}));
    const Operation balance = Get(balanceId);
    EXPECT_EQ(LabelOf(balance), "Travaux (solde)");
    EXPECT_EQ(+balance.montant, 70);
    EXPECT_NEAR(balance.montantTva, 14, 1e-9);
    EXPECT_EQ(SousAmounts(balance), (std::vector<double>{20, 50}));
    std::vector<std::string> labels;
    for (auto& [sid, sop] : SousOf(balance))
        labels.push_back(LabelOf(sop));
    EXPECT_EQ(labels, (std::vector<std::string>{"Peinture", "Sol"}));
    ExpectConsistent();

    // One undo for the whole split, then again the split.
    ASSERT_TRUE(Undo());
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_EQ(+Get(id).montant, 100);
    EXPECT_EQ(LabelOf(Get(id)), "Travaux");
    EXPECT_EQ(SousAmounts(Get(id)), (std::vector<double>{50, 50}));
    ExpectConsistent();
    ASSERT_TRUE(Redo());
    EXPECT_EQ(SousAmounts(Get(id)), (std::vector<double>{30}));
    EXPECT_EQ(SousAmounts(Balance()), (std::vector<double>{20, 50}));
    EXPECT_EQ(+Balance().montant, 70);
    ExpectConsistent();
    ASSERT_TRUE(Undo());
    EXPECT_EQ(SousAmounts(Get(id)), (std::vector<double>{50, 50}));
    EXPECT_EQ(Live().size(), 1u);
    ExpectConsistent();
}

TEST_F(AcompteTest, AmountsOfThePartsWithoutSubOperations)
{
    struct Case {
        double amount, vat, requested;
        double down, downVat, rest, restVat;
    } cases[] = {
        {100, 20, 30, 30, 6, 70, 14},
        {-100, -20, 30, -30, -6, -70, -14},
        {-100, 0, -30, -30, 0, -70, 0},
        {100, 20, 100, 100, 20, 0, 0},
        {99.99, 16.66, 33.333, 33.33, 5.55, 66.66, 11.11},
    };
    for (const Case& c : cases) {
        const UInt32 id = AddOp("Achat", c.amount, kOpEngage, c.vat);
        UInt32 balanceId = 0;
        ASSERT_TRUE(Split(id, c.requested, nullptr, 0, 0, 0, &balanceId));
        EXPECT_NEAR(Get(id).montant, c.down, 1e-9) << c.amount;
        EXPECT_NEAR(Get(id).montantTva, c.downVat, 1e-9) << c.amount;
        EXPECT_NEAR(Get(balanceId).montant, c.rest, 1e-9) << c.amount;
        EXPECT_NEAR(Get(balanceId).montantTva, c.restVat, 1e-9) << c.amount;
    }
}

TEST_F(AcompteTest, VATOfAPartlySplitOperationIsTakenFromItsUnsplitPart)
{
    // 50 of the 100 are in a sub-operation with VAT 10; the other 50 carry VAT 10 too.
    const UInt32 id = AddOp("Matériel", 100, kOpEngage, 20);
    AddSous(id, 50, 10);
    ASSERT_TRUE(Split(id, 75));
    EXPECT_NEAR(Get(id).montantTva, 15, 1e-9);
    EXPECT_NEAR(Balance().montantTva, 5, 1e-9);
    EXPECT_EQ(SousAmounts(Get(id)), (std::vector<double>{50}));
    EXPECT_TRUE(SousOf(Balance()).empty());
}

TEST_F(AcompteTest, SubOperationStartingAtTheDownPaymentMovesWhole)
{
    const UInt32 id = AddOp("Deux parts", 100);
    AddSous(id, 50);
    AddSous(id, 50);
    ASSERT_TRUE(Split(id, 50));
    EXPECT_EQ(SousAmounts(Get(id)), (std::vector<double>{50}));
    EXPECT_EQ(SousAmounts(Balance()), (std::vector<double>{50}));
    ExpectConsistent();
}

TEST_F(AcompteTest, InstalmentsNumberTheParts)
{
    const UInt32 id = AddOp("Loyer", -900);
    const CPDate second = CPDate(3790000000u);
    const CPDate third = CPDate(3792600000u);
    UInt32 balance = 0;
    ASSERT_TRUE(Split(id, 300, "Loyer", 2, 3, second, &balance));
    UInt32 last = 0;
    ASSERT_TRUE(Split(balance, 300, "Loyer", 3, 3, third, &last));
    EXPECT_EQ(LiveLabels(), (std::vector<std::string>{"Loyer (1/3)", "Loyer (2/3)", "Loyer (3/3)"}));
    EXPECT_EQ(+Get(id).montant, -300);
    EXPECT_EQ(+Get(balance).montant, -300);
    EXPECT_EQ(+Get(last).montant, -300);
    EXPECT_EQ(Get(balance).datePointe, second);
    EXPECT_EQ(Get(last).datePointe, third);
    EXPECT_EQ(Get(id).datePointe, 0u);
}

TEST_F(AcompteTest, LabelsAreCutTo99Characters)
{
    const std::string long99(99, 'x');
    const UInt32 id = AddOp(long99.c_str(), 10);
    ASSERT_TRUE(Split(id, 4));
    EXPECT_EQ(LabelOf(Get(id)), long99);
    EXPECT_EQ(LabelOf(Balance()), long99);

    // A balance split again keeps a single " (solde)", and its down payment loses it.
    const UInt32 other = AddOp("Meuble", 300);
    UInt32 balance = 0;
    ASSERT_TRUE(Split(other, 100, nullptr, 0, 0, 0, &balance));
    UInt32 second = 0;
    ASSERT_TRUE(Split(balance, 100, nullptr, 0, 0, 0, &second));
    EXPECT_EQ(LabelOf(Get(balance)), "Meuble (acompte)");
    EXPECT_EQ(LabelOf(Get(second)), "Meuble (solde)");
}

TEST_F(AcompteTest, RefusedOperationsAreLeftAlone)
{
    Operation fictive = MakeOperation("Fictive", 100, kOpPrevu);
    fictive.fictive = true;
    UInt32 a = 0;
    account->AddOperation(fictive, a);
    Operation titre = MakeOperation("Titre", 100, kOpPrevu);
    titre.isATitre = true;
    UInt32 b = 0;
    account->AddOperation(titre, b);
    const UInt32 zero = AddOp("Zéro", 0.004);
    for (UInt32 id : {a, b, zero})
        EXPECT_FALSE(Split(id, 10));
    EXPECT_EQ(handler.GetAction(), nullptr);
    EXPECT_EQ(Live().size(), 3u);
}

TEST_F(AcompteTest, SplitOfAGeneratedOperationAsksAboutItsAutomaticOperation)
{
    auto* autos = account->GetOpAutos();
    OperationAuto rec;
    OperationAuto::Init(rec, 0);
    CPSetPString(rec.montant, "100");
    const CPResID autoId = autos->UniqueID();
    PString name("Cotisation");
    autos->AddRecord(autoId, name, rec, nullptr);
    Operation op = MakeOperation("Cotisation", -100, kOpEngage);
    op.automatique = autoId;
    UInt32 id = 0;
    account->AddOperation(op, id);
    Operation next = op;
    UInt32 nextId = 0;
    account->AddOperation(next, nextId);

    services.ExpectAsk("Modifier le montant de l'opération automatique Cotisation ?", false);
    services.ExpectAsk("Modifier le montant des opérations générées par Cotisation et non pointées ?", true);
    UInt32 balance = 0;
    ASSERT_TRUE(Split(id, 40, nullptr, 0, 0, 0, &balance));
    EXPECT_EQ(+Get(id).montant, -40);
    EXPECT_EQ(+Get(nextId).montant, -40);
    // The balance keeps its link and its amount.
    EXPECT_EQ(Get(balance).automatique, autoId);
    EXPECT_EQ(+Get(balance).montant, -60);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(+Get(nextId).montant, -100);
    EXPECT_EQ(+Get(id).montant, -100);
}

TEST_F(AcompteTest, MovedSubOperationKeepsItsNote)
{
    const UInt32 id = AddOp("Caddie", 100);
    AddSous(id, 40);
    const UInt32 sid = AddSous(id, 60);
    SousOperation sop;
    account->GetSousOperation(sid, sop);
    PString noteName("n");
    const std::string text = "garder";
    account->GetSmallNotesText()->Add(12, noteName, text.data(), SInt32(text.size()), nullptr);
    sop.note = 12;
    account->ModifySousOperation(id, sop, sid);

    ASSERT_TRUE(Split(id, 40));
    auto moved = SousOf(Balance());
    ASSERT_EQ(moved.size(), 1u);
    const CPResID note = moved[0].second.note;
    ASSERT_NE(note, 0);
    Handle h = nullptr;
    ASSERT_TRUE(account->GetSmallNotesText()->ReadHandle(note, &h));
    EXPECT_EQ(std::string(*h, GetHandleSize(h)), "garder");
    DisposeHandle(h);
}

} // namespace
