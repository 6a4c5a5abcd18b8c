// The statement page's actions and commands: lines added, removed, dated and reconciled
// with the operations, undone and redone with the lines; the states of the commands.
#include "account/actions/ZEBCompteActionHooks.h"
#include "account/actions/ZEBOperationAttachments.h"
#include "core/CPException.h"
#include "core/text/CPNumberText.h"
#include "tests/modules/StatementModuleSupport.h"
#include "tests/statements/OFXFixtures.h"

namespace {

// The operation dialog: accepts the first runs (renaming nothing), then cancels.
class CountedEntry : public ZEBOperationEntry {
public:
    CountedEntry(int& runs, int accepted, double amount = 0) : mRuns(runs), mAccepted(accepted), mAmount(amount) {}
    bool Run(ZEBEntryMode, UInt32, Operation& op, bool& keepEditing, bool&, CPResID&, ZEBOperationAttachments&, UInt8,
             CPArray_T<ZEBTVAMultipleItem>&, PString&, SInt16*) override
    {
        keepEditing = false;
        if (mAmount != 0)
            op.montant = mAmount;
        return ++mRuns <= mAccepted;
    }

private:
    int& mRuns;
    int mAccepted;
    double mAmount;
};

// The transfer counterpart of the second operation added fails.
class FailingHooks : public ZEBCompteActionHooks {
public:
    int calls = 0;
    bool PropagateTransfer(ZEBCompte&, UInt32, Operation&, bool, bool, bool, bool, ZEBCompteAction*) override
    {
        if (++calls == 2)
            throw CPException(1, PString::FromUTF8("Compte de destination introuvable"));
        return false;
    }
};

class StatementActionsTest : public StatementModuleTest {
protected:
    int runs = 0;
    void SetUp() override
    {
        StatementModuleTest::SetUp();
        SetPrefs([](ZEBCompteInternetPrefs& p) {
            p.classement1 = 0;
            p.classement2 = 0;
        });
    }
    void TearDown() override
    {
        ZEBOperationEntry::SetMaker(nullptr);
        ZEBSetCompteActionHooks(nullptr);
        StatementModuleTest::TearDown();
    }
    void OpenHost()
    {
        Open();
        module->interceptKeys = false;
    }
    void Dialog(int accepted, double amount = 0)
    {
        ZEBOperationEntry::SetMaker([this, accepted, amount](ZEBCompteGroup*, ZEBCompte&, bool) {
            return std::unique_ptr<ZEBOperationEntry>(new CountedEntry(runs, accepted, amount));
        });
    }
    UInt32 Op(const char* label, double amount, const char* number = "")
    {
        Operation op = MakeOperation(label, amount, kOpEngage, CPMakeDate(5, 2, 2024));
        PString::FromUTF8(number).CopyTo(op.noCheque);
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    Operation Read(UInt32 id)
    {
        Operation op;
        account->GetOperation(id, op);
        return op;
    }
    // Every live operation as "label amount status releve".
    std::vector<std::string> Operations()
    {
        std::vector<std::string> out;
        Operation op;
        UInt32 id = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
            if (!op.header.deleted)
                out.push_back(PString(op.libelle).ToUTF8() + " " + CPNumberToString(2, false, op.montant).ToUTF8() +
                              " " + std::to_string(op.status) + PString(op.releve).ToUTF8());
        return out;
    }
    bool Run(CPCommand command) { return module->TryCommand(command); }
    bool Enabled(CPCommand command)
    {
        bool enabled = false, marked = false;
        EXPECT_TRUE(module->GetCommandState(command, enabled, marked)) << command;
        return enabled;
    }
    bool Marked(CPCommand command)
    {
        bool enabled = false, marked = false;
        module->GetCommandState(command, enabled, marked);
        return marked;
    }
    bool Undo() { return module->GetUndoHandler().RunCommand(kCPUndoCommand); }
    bool Redo() { return module->GetUndoHandler().RunCommand(kCPUndoCommand); }
    bool CanUndo() { return module->GetUndoHandler().GetAction() != nullptr; }
};

TEST_F(StatementActionsTest, AddedDirectlyReconciledThenUndoneAndRedoneWithTheLines)
{
    folder.Write(store, Main("01/02/24", "VIR A", "-1,00") + Main("02/02/24", "VIR B", "-2,00") +
                            Main("03/02/24", "VIR C", "-3,00") + Main("04/02/24", "VIR D", "-4,00"));
    OpenHost();
    module->SelectLines({1, 2, 3});
    ASSERT_TRUE(Run(3407));
    EXPECT_EQ(Operations(), (std::vector<std::string>{"VIR A -1,00 2@", "VIR B -2,00 2@", "VIR C -3,00 2@"}));
    Operation op;
    UInt32 id = 0;
    account->FirstOperation(op, id);
    EXPECT_EQ(op.datePointe, CPMakeDate(1, 2, 2024));
    EXPECT_EQ(Displayed(), std::vector<std::string>{"VIR D"});
    EXPECT_EQ(runs, 0);

    PString text;
    module->GetUndoHandler().GetCommandText(kCPUndoCommand, text);
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(Operations().empty());
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"VIR A", "VIR B", "VIR C", "VIR D"}));
    EXPECT_EQ(module->GetSelectedLines(), (std::vector<UInt32>{1, 2, 3}));
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Operations().size(), 3u);
    EXPECT_EQ(Displayed(), std::vector<std::string>{"VIR D"});
    // The store loses the lines taken at its next writing, and keeps what they were.
    module->CloseModule();
    EXPECT_EQ(folder.Read(store), Main("04/02/24", "VIR D", "-4,00") + Taken("01/02/24", "VIR A", "-1,00") +
                                      Taken("02/02/24", "VIR B", "-2,00") + Taken("03/02/24", "VIR C", "-3,00"));
}

// A date written in a bank label dates the operation made from the line only when it is
// not after the bank's date and less than a year before it.
TEST_F(StatementActionsTest, AnOperationMadeFromALineIsNeverDatedAfterTheBanksDate)
{
    folder.Write(store, Main("07/04/11", "RETURNED CHECK FEE, CHECK # 319 FOR $45.33 ON 04/07/11", "-45,33") +
                            Main("05/02/24", "CB CARREFOUR 03/02/24", "-12,00") +
                            Main("06/02/24", "PRLV ASSURANCE 05/01/2022", "-30,00") +
                            Main("06/02/24", "CB GARE", "-8,00") + Main("07/02/24", "VIR", "-1,00"));
    OpenHost();
    module->SelectLines({1, 2, 3, 4});
    ASSERT_TRUE(Run(3407));
    std::vector<std::pair<std::string, CPDate>> dates;
    Operation op;
    UInt32 id = 0;
    for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id)) {
        dates.emplace_back(PString(op.libelle).ToUTF8().substr(0, 8), op.date);
        EXPECT_EQ(op.mois, CPGetMonth(op.date)) << PString(op.libelle).ToUTF8();
    }
    ASSERT_EQ(dates.size(), 4u);
    std::sort(dates.begin(), dates.end());
    EXPECT_EQ(dates[0].first, "CB CARRE");
    EXPECT_TRUE(CPSameDate(dates[0].second, CPMakeDate(3, 2, 2024), false));
    EXPECT_EQ(dates[1].first, "CB GARE");
    EXPECT_TRUE(CPSameDate(dates[1].second, CPMakeDate(6, 2, 2024), false));
    EXPECT_EQ(dates[2].first, "PRLV ASS");   // more than a year before
    EXPECT_TRUE(CPSameDate(dates[2].second, CPMakeDate(6, 2, 2024), false));
    EXPECT_EQ(dates[3].first, "RETURNED");   // July, after the bank's April
    EXPECT_TRUE(CPSameDate(dates[3].second, CPMakeDate(7, 4, 2011), false));
}

TEST_F(StatementActionsTest, AddingThroughTheDialogKeepsWhatWasAddedBeforeACancel)
{
    folder.Write(store, Main("01/02/24", "VIR A", "-1,00") + Main("02/02/24", "VIR B", "-2,00"));
    OpenHost();
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.defaultActionPointer = 0; });
    module->SelectLines({1, 2});
    Dialog(1);
    Run(3400);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Operations(), std::vector<std::string>{"VIR A -1,00 1"});
    // Committed, not reconciled: the line stays.
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"VIR A", "VIR B"}));
    EXPECT_TRUE(CanUndo());

    runs = 0;
    Dialog(0);
    module->SelectLines({2});
    Run(3400);
    EXPECT_EQ(Operations().size(), 1u);
    EXPECT_FALSE(CanUndo());
}

TEST_F(StatementActionsTest, AFailingAddLeavesTheAccountAndTheLinesAsTheyWere)
{
    folder.Write(store, Main("01/02/24", "VIR A", "-1,00") + Main("02/02/24", "VIR B", "-2,00"));
    OpenHost();
    FailingHooks hooks;
    ZEBSetCompteActionHooks(&hooks);
    module->SelectLines({1, 2});
    services.ExpectAlert("Compte de destination introuvable");
    Run(3407);
    services.VerifyAllConsumed();
    EXPECT_TRUE(Operations().empty());
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"VIR A", "VIR B"}));
    EXPECT_FALSE(CanUndo());
}

TEST_F(StatementActionsTest, CardLinesOfSeparateStatementsAreMarkedAdded)
{
    AddModes();
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.encoursMode = 0; });
    folder.Write(store, Card("02/02/24", "CB SHOP", "-12,00", "5000 2222") +
                            Card("03/02/24", "CB GARE", "-3,00", "5000 2222"));
    OpenHost();
    module->GetCards().Count();
    module->SetCardMode(UInt16(auchan), false);
    module->EnterCardMode();
    ASSERT_TRUE(module->IsCardConsultation());
    ASSERT_EQ(Displayed(), (std::vector<std::string>{"CB SHOP", "CB GARE"}));
    module->SelectLines({1});
    ASSERT_TRUE(Run(3407));
    EXPECT_EQ(Operations(), std::vector<std::string>{"CB SHOP -12,00 1"});
    Operation added;
    UInt32 addedId = 0;
    ASSERT_TRUE(account->FirstOperation(added, addedId));
    EXPECT_EQ(added.mode, auchan);
    ZEBInternetDataItem line;
    ASSERT_TRUE(module->GetDisplayedLine(1, line));
    EXPECT_TRUE(line.markedAdded);
    EXPECT_TRUE(Marked(3425));

    services.ExpectAlert("Attention, l'écriture \"CB SHOP\" a déjà été ajoutée !");
    module->SelectLines({1});
    Run(3407);
    services.VerifyAllConsumed();
    EXPECT_EQ(Operations().size(), 2u);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Operations().size(), 1u);
    ASSERT_TRUE(module->GetDisplayedLine(1, line));
    EXPECT_TRUE(line.markedAdded);   // the first addition's mark stays
}

// Each action, its undo and its redo write the store before they answer, in step with
// the account: the store as a restarted program reads it offers the lines still to
// deal with, and those alone.
TEST_F(StatementActionsTest, EveryActionWritesTheStoreBeforeItAnswers)
{
    const UInt32 loyer = Op("LOYER", -3);
    folder.Write(store, Main("01/02/24", "VIR A", "-1,00") + Main("02/02/24", "VIR B", "-2,00") +
                            Main("03/02/24", "LOYER", "-3,00") + Main("04/02/24", "VIR D", "-4,00"));
    OpenHost();
    auto onDisk = [this] {
        ZEBInternetLines lines;
        ZEBStatementPurgeList purge;
        ZEBStatementLineStore::Read(folder.Read(store), lines, purge, CPGetCurrentDate(), {});
        std::vector<std::string> labels;
        for (UInt32 i = 1; i <= lines.GetCount(); ++i)
            labels.push_back(Text(lines.GetItem(i).label));
        return labels;
    };
    module->SelectLines({1, 2});
    ASSERT_TRUE(Run(3407));
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"LOYER", "VIR D"}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"VIR A", "VIR B", "LOYER", "VIR D"}));
    ASSERT_TRUE(Redo());
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"LOYER", "VIR D"}));
    EXPECT_EQ(Operations().size(), 3u);

    module->SelectResult(1, {module->GetOperationRows().GetCount()});
    ASSERT_EQ(Displayed().front(), "LOYER");
    ASSERT_TRUE(Run(3402));
    EXPECT_EQ(Read(loyer).status, kOpPointe);
    EXPECT_EQ(onDisk(), std::vector<std::string>{"VIR D"});
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Read(loyer).status, kOpEngage);
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"LOYER", "VIR D"}));
    ASSERT_TRUE(Redo());
    EXPECT_EQ(onDisk(), std::vector<std::string>{"VIR D"});

    // Set aside, the last line's mark is in the store at once too.
    module->SelectLines({1});
    ASSERT_TRUE(Run(15));
    EXPECT_TRUE(onDisk().empty());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(onDisk(), std::vector<std::string>{"VIR D"});
    module->CloseModule();
    // What the lines dealt with were stays, the line given back among them.
    EXPECT_EQ(folder.Read(store), Taken("01/02/24", "VIR A", "-1,00") + Taken("02/02/24", "VIR B", "-2,00") +
                                      Taken("03/02/24", "LOYER", "-3,00") + Taken("04/02/24", "VIR D", "-4,00") +
                                      Main("04/02/24", "VIR D", "-4,00"));
}

TEST_F(StatementActionsTest, RemovedLinesComeBackOnUndo)
{
    const UInt32 id = Op("LOYER", -700);
    folder.Write(store, Main("01/02/24", "A", "-1,00") + Main("02/02/24", "B", "-2,00") + Main("03/02/24", "C", "-3,00"));
    OpenHost();
    module->SelectLines({1, 3});
    ASSERT_TRUE(Run(15));
    EXPECT_EQ(Displayed(), std::vector<std::string>{"B"});
    EXPECT_EQ(Read(id).montant, -700);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(module->GetSelectedLines(), (std::vector<UInt32>{1, 3}));

    // An import numbers the lines anew: nothing is left to undo.
    ASSERT_TRUE(Redo());
    ASSERT_TRUE(CanUndo());
    folder.Write("releve.qif", "!Type:Bank\nD05/02/2024\nT-45.50\nPCarrefour\n^\n");
    CPFileSpec storeFile;
    module->GetStoreFile(storeFile);
    services.ExpectAskText("Veuillez entrer le solde lu sur Internet", "", false);
    ASSERT_TRUE(module->ImportStatementFile(storeFile, Spec("releve.qif"), false, true));
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"B", "Carrefour"}));
}

TEST_F(StatementActionsTest, ReconcilingEqualAmountsAsksNothing)
{
    const UInt32 id = Op("CARREFOUR", -45.2);
    folder.Write(store, Main("03/02/24", "CB CARREFOUR", "-45,20") + Main("04/02/24", "VIR", "-9,00"));
    OpenHost();
    module->SelectResult(1, {1});
    ASSERT_TRUE(Run(3402));
    const Operation op = Read(id);
    EXPECT_EQ(op.status, kOpPointe);
    EXPECT_EQ(op.datePointe, CPMakeDate(3, 2, 2024));
    EXPECT_EQ(PString(op.releve).ToUTF8(), "@");
    EXPECT_EQ(Displayed(), std::vector<std::string>{"VIR"});
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Read(id).status, kOpEngage);
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"CB CARREFOUR", "VIR"}));
}

TEST_F(StatementActionsTest, DifferentSumsAreConfirmedOrRefused)
{
    const UInt32 a = Op("FACTURE", -45);
    const UInt32 b = Op("AUTRE", -7);
    folder.Write(store, Main("01/02/24", "TRANCHE A", "-20,00") + Main("02/02/24", "TRANCHE B", "-30,00"));
    OpenHost();
    struct Case {
        std::vector<UInt32> lines;
        ZEBCompteTel::RowList rows;
        const char* alert;
    };
    for (const Case& c :
         {Case{{1}, {1, 2}, "n'est pas égale au montant de l'écriture bancaire"},
          Case{{1, 2}, {1, 2}, "n'est pas égale à la somme des montants des écritures bancaires"}}) {
        services.ExpectAlert(c.alert);
        module->SelectLines(c.lines);
        module->SelectRows(c.rows);
        Run(3402);
        services.VerifyAllConsumed();
        EXPECT_EQ(Read(a).montant, -45);
        EXPECT_EQ(Read(a).status, kOpEngage);
        EXPECT_FALSE(CanUndo());
    }
    module->SelectLines({1, 2});
    module->SelectRows({1});
    services.ExpectAsk("La somme des montants des écritures bancaires est différente", false);
    Run(3402);
    EXPECT_EQ(Read(a).montant, -45);
    services.ExpectAsk("La somme des montants des écritures bancaires est différente", true);
    Run(3402);
    services.VerifyAllConsumed();
    EXPECT_EQ(Read(a).montant, -50);
    EXPECT_EQ(Read(a).status, kOpPointe);
    EXPECT_TRUE(Displayed().empty());
    EXPECT_EQ(Read(b).status, kOpEngage);
}

TEST_F(StatementActionsTest, PaymentErrorFeesAndDownPayment)
{
    const UInt32 bill = Op("GARAGE", -100);
    folder.Write(store, Main("01/02/24", "CB GARAGE", "-105,00") + Main("02/02/24", "REMB", "-10,00") +
                            Main("03/02/24", "ACOMPTE", "-40,00") + Main("04/02/24", "TROP", "-120,00"));
    OpenHost();
    module->SelectResult(1, {1});
    ASSERT_TRUE(Run(3428));
    EXPECT_EQ(Operations(), (std::vector<std::string>{"GARAGE -100,00 2@", "Erreur de règlement sur GARAGE -5,00 2",
                                                      "Erreur de règlement sur GARAGE 5,00 0"}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Operations(), std::vector<std::string>{"GARAGE -100,00 1"});

    // A line of the other sign only beeps, for the error and for the fees.
    const UInt32 credit = Op("AVOIR", 10);
    int beeps = services.beeps;
    const UInt32 creditRow = UInt32(module->GetOperationRows().GetCount());
    ASSERT_EQ(Read(UInt32(module->GetOperationRows().GetItem(creditRow).operationId)).montant, 10);
    for (CPCommand command : {3428, 3426}) {
        module->SelectResult(1, {creditRow});
        module->SelectLines({2});
        Run(command);
    }
    EXPECT_EQ(services.beeps, beeps + 2);
    EXPECT_EQ(Read(credit).status, kOpEngage);

    // The fees: the difference as a new operation through the dialog.
    Dialog(1);
    module->SelectLines({1});
    module->SelectRows({1});
    ASSERT_TRUE(Run(3426));
    EXPECT_EQ(Operations().size(), 3u);
    EXPECT_EQ(Operations()[2], " -5,00 2");
    ASSERT_TRUE(Undo());

    // A partial payment of 40 out of 100.
    module->SelectLines({3});
    module->SelectRows({1});
    ASSERT_TRUE(Run(3427));
    EXPECT_EQ(Operations()[0], "GARAGE (acompte) -40,00 2@");
    EXPECT_EQ(Operations()[2], "GARAGE (solde) -60,00 1");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Read(bill).montant, -100);
    module->SelectLines({4});
    module->SelectRows({1});
    beeps = services.beeps;
    Run(3427);
    EXPECT_EQ(services.beeps, beeps + 1);
    EXPECT_EQ(Read(bill).montant, -100);
}

TEST_F(StatementActionsTest, DifferentAmountAndNumberReplacedWhenAsked)
{
    const UInt32 id = Op("CHEQUE", -40, "7654321");
    folder.Write(store, "OPER\t01/02/24\tCHEQUE\t-45,00\t1234567\t\r" + Main("02/02/24", "B", "-1,00"));
    OpenHost();
    module->SelectResult(1, {1});
    services.ExpectAsk("Le montant de l'écriture bancaire est différent", true);
    services.ExpectAsk("Les n° de pièces sont différents", true);
    ASSERT_TRUE(Run(3402));
    services.VerifyAllConsumed();
    EXPECT_EQ(Read(id).montant, -45);
    EXPECT_EQ(PString(Read(id).noCheque).ToUTF8(), "1234567");

    // Dating without taking the lines: the date and "@" only.
    const UInt32 other = Op("B", -1);
    module->SelectLines({1});
    module->SelectRows({UInt32(module->GetOperationRows().GetCount())});
    ASSERT_EQ(Read(UInt32(module->GetOperationRows().GetItem(module->GetSelectedRows()[0]).operationId)).montant, -1);
    ASSERT_TRUE(Run(3401));
    EXPECT_EQ(Read(other).status, kOpEngage);
    EXPECT_EQ(Read(other).datePointe, CPMakeDate(2, 2, 2024));
    EXPECT_EQ(PString(Read(other).releve).ToUTF8(), "@");
    EXPECT_EQ(Displayed(), std::vector<std::string>{"B"});
}

TEST_F(StatementActionsTest, CommandStates)
{
    AddModes();
    Op("A", -1);
    Op("B", -2);
    folder.Write(store, Main("01/02/24", "VIR", "-1,00") + Main("02/02/24", "REMB", "5,00") +
                            Card("03/02/24", "CB VISA", "-5,00", "4970 1111"));
    OpenHost();
    module->SelectResult(0, {});
    for (CPCommand command : {3400, 15, 3403, 3405, 3422, 3407})
        EXPECT_FALSE(Enabled(command)) << command;
    EXPECT_TRUE(Enabled(3404));
    EXPECT_TRUE(Enabled(3411));
    EXPECT_FALSE(Enabled(3412));
    services.ExpectAlert("Vous devez, au préalable, sélectionner l'écriture correspondant au débit différé.");
    module->RunCommand(3412);
    module->SelectLines({2});
    services.ExpectAlert("L'écriture que vous avez sélectionnée n'est pas un débit.");
    module->RunCommand(3412);
    services.VerifyAllConsumed();

    module->SelectResult(1, {1, 2});
    EXPECT_TRUE(Enabled(3402));
    EXPECT_FALSE(Enabled(3427));
    module->SelectRows({1});
    EXPECT_TRUE(Enabled(3427));

    module->EnterCardMode();
    ASSERT_TRUE(module->IsCardConsultation());
    module->SelectResult(1, {1});
    EXPECT_FALSE(Enabled(3402));
    EXPECT_TRUE(Enabled(3425));
    EXPECT_TRUE(Marked(3411));
    // Dating in card consultation says why it cannot be done.
    EXPECT_TRUE(Enabled(3401));
    services.ExpectAlert("Vous êtes en simple consultation de l'encours carte bancaire");
    Run(3401);
    services.VerifyAllConsumed();
    Run(3411);
    EXPECT_FALSE(module->IsCardMode());
    EXPECT_FALSE(Enabled(3425));
}

TEST_F(StatementActionsTest, FilterDateSwapAndSetAside)
{
    folder.Write(store, Main("01/02/24", "(A)", "-1,00") + Main("02/02/24", "B", "-2,00") +
                            Main("03/02/24", "C", "3,00"));
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.importDate = CPMakeDate(5, 3, 2024); });
    OpenHost();
    module->itemTexts[3421] = "Réinitialiser la date de filtrage ()";
    EXPECT_TRUE(Enabled(3421));
    EXPECT_EQ(module->itemTexts[3421], "Réinitialiser la date de filtrage (05/03/24)");
    Run(3423);
    EXPECT_TRUE(CPSameDate(Prefs().importDate, CPMakeDate(4, 3, 2024), false));
    Run(3421);
    EXPECT_FALSE(Enabled(3421));
    EXPECT_EQ(module->itemTexts[3421], "Réinitialiser la date de filtrage");

    module->SelectLines({});
    Run(3424);
    auto amounts = [&] {
        std::vector<double> out;
        for (UInt32 i = 1; i <= module->GetDisplayedLines().GetCount(); ++i)
            out.push_back(module->GetDisplayedLines().GetItem(i).amount);
        return out;
    };
    EXPECT_EQ(amounts(), (std::vector<double>{1, 2, -3}));
    module->SelectLines({3});
    Run(3424);
    EXPECT_EQ(amounts(), (std::vector<double>{1, 2, 3}));

    module->SelectLines({1, 2, 3});
    EXPECT_TRUE(Marked(3422));
    Run(3422);
    for (UInt32 i = 1; i <= 3; ++i)
        EXPECT_FALSE(module->GetDisplayedLines().GetItem(i).notToReconcile) << i;
    module->SelectLines({1, 2, 3});
    Run(3422);
    for (UInt32 i = 1; i <= 3; ++i)
        EXPECT_TRUE(module->GetDisplayedLines().GetItem(i).notToReconcile) << i;
}

// Lines reconciled with their operations are not offered again when their statement is
// read again after "Réinitialiser la date de filtrage", the module reopened or not, and
// the older statement leaves the later one's balance; a line whose reconciliation is
// undone comes back.
TEST_F(StatementActionsTest, ReconciledLinesAreNotOfferedAgainByTheirStatementReadAgain)
{
    using namespace ofxfixtures;
    services.SetNow(2024, 4, 20);
    const UInt32 salaire = Op("Salaire", 1850);
    const UInt32 courses = Op("Courses", -54.32);
    folder.Write("mars.ofx", SGML({BankStatement("00012345678",
                                                 {{"CREDIT", "20240301", "1850.00", "VIR SALAIRE ACME", "", ""},
                                                  {"DEBIT", "20240305", "-54.32", "CB CARREFOUR MARKET", "", ""},
                                                  {"DEBIT", "20240306", "-10.00", "FRAIS", "", ""}},
                                                 "1234.56", false)},
                                  "\r\n"));
    folder.Write("avril.ofx", SGML({BankStatement("00012345678", {{"DEBIT", "20240402", "-80.00", "PRLV EDF", "", ""}},
                                                  "2104.68", false)},
                                   "\r\n"));
    CPFileSpec storeFile;
    ZEBGetStatementStoreFile(*account, storeFile);
    auto read = [&](const char* name) { return module->ImportStatementFile(storeFile, folder.Spec(name), false, false); };
    auto reconcile = [&](const char* label, UInt32 id) {
        UInt32 line = 0, row = 0;
        for (UInt32 i = 1; i <= module->GetDisplayedLines().GetCount(); ++i)
            if (Text(module->GetDisplayedLines().GetItem(i).label) == label)
                line = i;
        for (UInt32 i = 1; i <= module->GetOperationRows().GetCount(); ++i)
            if (UInt32(module->GetOperationRows().GetItem(i).operationId) == id)
                row = i;
        ASSERT_TRUE(line && row) << label;
        module->SelectResult(line, {row});
        ASSERT_TRUE(Run(3402));
        EXPECT_EQ(Read(id).status, kOpPointe);
    };
    OpenHost();
    EXPECT_TRUE(read("mars.ofx"));
    EXPECT_TRUE(read("avril.ofx"));
    EXPECT_DOUBLE_EQ(Prefs().solde, 2104.68);
    reconcile("VIR SALAIRE ACME", salaire);
    reconcile("CB CARREFOUR MARKET", courses);
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"FRAIS", "PRLV EDF"}));

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Run(3421));
        services.ExpectAlert("3 écritures du relevé « mars.ofx », de même date, même montant et même libellé que des "
                             "écritures déjà reçues (à pointer ou pointées), n'ont pas été ajoutées.");
        EXPECT_TRUE(read("mars.ofx"));
        EXPECT_EQ(Displayed(), (std::vector<std::string>{"FRAIS", "PRLV EDF"}));
        EXPECT_DOUBLE_EQ(Prefs().solde, 2104.68);
        // The same once the page is opened again.
        module->CloseModule();
        delete module;
        module = nullptr;
        OpenHost();
    }

    // Its reconciliation undone, the line is there again to be dealt with.
    reconcile("FRAIS", Op("Frais", -10));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"FRAIS", "PRLV EDF"}));
    Operation salary = Read(salaire);
    salary.status = kOpEngage;
    account->ModifyOperation(salaire, salary);
    ASSERT_TRUE(Run(3421));
    services.ExpectAlert("2 écritures du relevé « mars.ofx », de même date");
    EXPECT_TRUE(read("mars.ofx"));
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"VIR SALAIRE ACME", "FRAIS", "PRLV EDF"}));
}

TEST_F(StatementActionsTest, CardLineReconciliationCountsWhatIsReconciled)
{
    AddModes();
    Operation op = MakeOperation("CB VISA", -30, kOpEngage, CPMakeDate(2, 2, 2024));
    op.mode = visa;
    UInt32 id = 0;
    account->AddOperation(op, id);
    folder.Write(store, Main("01/02/24", "FACTURE CB", "-80,00") + Card("02/02/24", "CB", "-30,00", "4970 1111"));
    OpenHost();
    module->EnterCardLineMode(1);
    ASSERT_TRUE(module->IsCardReconciliation());
    module->SelectResult(1, {1});
    ASSERT_TRUE(Run(3402));
    EXPECT_DOUBLE_EQ(module->GetCardDone(), 30);
    EXPECT_EQ(Read(id).datePointe, CPMakeDate(1, 2, 2024));
    ASSERT_TRUE(Undo());
    EXPECT_DOUBLE_EQ(module->GetCardDone(), 0);
    ASSERT_TRUE(Redo());
    EXPECT_DOUBLE_EQ(module->GetCardDone(), 30);
    module->RunDefaultAction();
}

} // namespace
