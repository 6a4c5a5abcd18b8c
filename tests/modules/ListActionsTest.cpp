// The actions of the operations list that change the account.
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "account/sets/ZEBCompteOpPredsSet.h"
#include "account/sets/ZEBCompteTitresSet.h"
#include "core/CPException.h"
#include "core/CPServices.h"
#include "modules/list/ZEBApplyToInfos.h"
#include "modules/list/actions/ZEBCompteListAddOperationsAction.h"
#include "modules/list/actions/ZEBCompteListApplyAction.h"
#include "modules/list/actions/ZEBCompteListFindOriginalMontantAction.h"
#include "modules/list/ZEBRemiseVariables.h"
#include "records/OperationOrdering.h"
#include "records/Titre.h"
#include "tests/modules/ListCommandsSupport.h"

namespace {

// A dialog step that enters the label and amount and accepts.
OperationStep Enter(const char* label, double amount)
{
    return [label, amount](ZEBEntryMode, UInt32, Operation& op, bool&, bool&, CPResID&, ZEBOperationAttachments&) {
        PString::FromUTF8(label).CopyTo(op.libelle);
        op.montant = amount;
        return true;
    };
}

OperationStep Cancel()
{
    return [](ZEBEntryMode, UInt32, Operation&, bool&, bool&, CPResID&, ZEBOperationAttachments&) { return false; };
}

}  // namespace

class ListActionsTest : public ListCommandsTest {};

TEST_F(ListActionsTest, CancellingTheFirstNewOperationLeavesNoUndo)
{
    dialogs.operations.push_back(Cancel());
    Run(3100);
    EXPECT_TRUE(LiveOperations(*account).empty());
    EXPECT_FALSE(CanUndo());
}

TEST_F(ListActionsTest, NewOperationsAreOneUndoThatReselectsTheRows)
{
    const UInt32 first = AddOp("Zèbre", -5, CPMakeDate(1, 1, 2024));
    AddOp("Autre", -7, CPMakeDate(2, 1, 2024));
    Select({LineOf(first)});
    dialogs.operations.push_back(Enter("Courses", -42));
    dialogs.operations.push_back(Enter("Salaire", 1800));
    dialogs.operations.push_back(Cancel());
    Run(3100);
    EXPECT_EQ(Labels(*account), (std::vector<std::string>{"Zèbre", "Autre", "Courses", "Salaire"}));
    EXPECT_EQ(UndoText(), "Annuler Nouvelles opérations");
    // Sorted on the labels now: the remembered row stands elsewhere.
    list->SetSortKeys(kSortLibelle, true, kSortDate, true);
    Run(11);
    EXPECT_EQ(Labels(*account), (std::vector<std::string>{"Zèbre", "Autre"}));
    EXPECT_EQ(view.selected, std::set<long>{LineOf(first)});
    EXPECT_EQ(UndoText(), "Refaire Nouvelles opérations");
}

TEST_F(ListActionsTest, ASecuritiesPurchaseOffersItsCashOperation)
{
    account->SetSecuritiesAccount(true, false);
    AddOp("Dépôt", 1000, CPMakeDate(1, 1, 2024));
    dialogs.operations.push_back(
        [](ZEBEntryMode, UInt32, Operation& op, bool&, bool&, CPResID&, ZEBOperationAttachments&) {
            PString("Achat").CopyTo(op.libelle);
            op.isATitre = 1;
            op.montant = -250;
            op.montantTva = -5;
            return true;
        });
    dialogs.operations.push_back(Cancel());
    services.ExpectAsk("Souhaitez-vous générer l'opération sur les liquidités associée (PEA) ?", true);
    Run(3102);
    const std::vector<OpView> ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[2].Label(), "Achat (liquidités)");
    EXPECT_DOUBLE_EQ(ops[2].op.montant, 250);
    EXPECT_DOUBLE_EQ(ops[2].op.montantTva, 5);
    EXPECT_FALSE(ops[2].op.isATitre);
    EXPECT_TRUE(ops[1].op.isATitre);
}

TEST_F(ListActionsTest, AnErrorInsideDoTakesBackOnlyWhatWasNotShownDone)
{
    AddOp("Avant", -1, CPMakeDate(1, 1, 2024));
    // The first operation is shown done once the dialog asks for the next; the error
    // comes while the second is entered.
    dialogs.operations.push_back(Enter("Courses", -42));
    dialogs.operations.push_back(
        [](ZEBEntryMode, UInt32, Operation&, bool&, bool&, CPResID&, ZEBOperationAttachments&) -> bool {
            throw CPException(1, PString("Disque plein"));
        });
    services.ExpectAlert("Disque plein");
    Run(3100);
    EXPECT_EQ(Labels(*account), (std::vector<std::string>{"Avant", "Courses"}));
    EXPECT_EQ(UndoText(), "Annuler Nouvelles opérations");
    Run(11);
    EXPECT_EQ(Labels(*account), std::vector<std::string>{"Avant"});

    // An error before any operation was shown done leaves nothing, and no undo.
    dialogs.operations.push_back(
        [](ZEBEntryMode, UInt32, Operation&, bool&, bool&, CPResID&, ZEBOperationAttachments&) -> bool {
            throw CPException(1, PString("Disque plein"));
        });
    services.ExpectAlert("Disque plein");
    Run(3100);
    EXPECT_EQ(Labels(*account), std::vector<std::string>{"Avant"});
    EXPECT_FALSE(CanUndo());
}

TEST_F(ListActionsTest, QuotesNeverDivideByZero)
{
    struct Case {
        double achat, vente, price;
        bool purchase;
        double newAchat, newVente;
    };
    const Case cases[] = {
        {10, 11, 20, true, 20, 22},    // in proportion
        {10, 10, 12, true, 12, 12},    // equal quotes
        {0, 12, 10, true, 10, 10},     // no purchase quote: the price
        {8, 0, 9, false, 9, 9},        // a sale without sale quote
        {8, 10, 5, false, 4, 5},
    };
    for (const Case& c : cases) {
        Titre titre;
        titre.coursAchat = c.achat;
        titre.coursVente = c.vente;
        ZEBUpdateQuotes(titre, c.price, c.purchase);
        EXPECT_DOUBLE_EQ(double(titre.coursAchat), c.newAchat) << c.achat << " " << c.vente;
        EXPECT_DOUBLE_EQ(double(titre.coursVente), c.newVente) << c.achat << " " << c.vente;
    }
}

TEST_F(ListActionsTest, SettlingOneOperationTakesTheEnteredAmountTwoKeepTheirs)
{
    const UInt32 a = AddOp("Facture", -120, CPMakeDate(1, 2, 2024));
    const UInt32 b = AddOp("Autre", -30, CPMakeDate(2, 2, 2024));
    Operation pa = Read(a);
    pa.status = kOpPrevu;
    account->ModifyOperation(a, pa);
    int calls = 0;
    ZEBGetCompteListDialogs().settle = [&](ZEBCompteList&, SInt16 count, Montant total, CPResID& mode,
                                           ZEBSettleAnswer& out) {
        ++calls;
        EXPECT_EQ(count, calls == 1 ? 1 : 2);
        EXPECT_DOUBLE_EQ(total, calls == 1 ? -120 : -130);
        mode = chequeMode;
        out.amount = -100;
        out.chequeNumber = PString("4512003");
        out.estimatedDate = CPMakeDate(9, 2, 2024);
        return true;
    };
    Select({LineOf(a)});
    Run(3016);
    EXPECT_DOUBLE_EQ(Read(a).montant, -100);
    EXPECT_EQ(Read(a).status, kOpEngage);
    EXPECT_EQ(Read(a).mode, chequeMode);
    EXPECT_EQ(PString(Read(a).noCheque).ToUTF8(), "4512003");
    EXPECT_EQ(Read(a).datePointe, CPMakeDate(9, 2, 2024));
    EXPECT_EQ(UndoText(), "Annuler Régler");
    Select({LineOf(a), LineOf(b)});
    Run(3016);
    EXPECT_DOUBLE_EQ(Read(a).montant, -100);
    EXPECT_DOUBLE_EQ(Read(b).montant, -30);
    Run(11);
    EXPECT_EQ(Read(b).mode, 0);
}

TEST_F(ListActionsTest, ACancelledDialogChangesNothing)
{
    const UInt32 a = AddOp("Chèque 1", 80, CPMakeDate(1, 2, 2024));
    RemiseInfos before;
    account->GetRemiseInfos(before);
    Select({LineOf(a)});
    bool asked = false;
    ZEBGetCompteListDialogs().remise = [&](ZEBCompte&, Montant total, RemiseInfos& infos, PString&, CPDate&,
                                           CPResID&) {
        asked = true;
        EXPECT_DOUBLE_EQ(total, 80);
        infos.group = 1;   // changed in the dialog, then cancelled
        return false;
    };
    Run(3007);
    EXPECT_TRUE(asked);
    RemiseInfos after;
    account->GetRemiseInfos(after);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_FALSE(CanUndo());
    // The seam answers cancel while nothing is installed.
    Run(3015);
    Run(3003);
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(Labels(*account), std::vector<std::string>{"Chèque 1"});
}

TEST_F(ListActionsTest, RemittanceGroupsTheChequesUnderTheNextNumber)
{
    const UInt32 a = AddOp("Chèque Dupont", 40, CPMakeDate(3, 11, 2023));
    const UInt32 b = AddOp("Chèque Durand", 60, CPMakeDate(4, 12, 2023));
    Operation pb = Read(b);
    pb.status = kOpPrevu;
    PString("0000777").CopyTo(pb.noCheque);
    account->ModifyOperation(b, pb);
    RemiseInfos infos;
    account->GetRemiseInfos(infos);
    PString("R09").CopyTo(infos.no);
    account->SetRemiseInfos(infos);
    Select({LineOf(a), LineOf(b)});
    ZEBGetCompteListDialogs().remise = [&](ZEBCompte&, Montant total, RemiseInfos& in, PString& label, CPDate&,
                                           CPResID&) {
        EXPECT_DOUBLE_EQ(total, 100);
        EXPECT_EQ(PString(in.no).ToUTF8(), "R10");
        in.group = 1;
        in.copyNoRemise = 1;
        label = PString::FromUTF8("Remise R10");
        return true;
    };
    Run(3007);
    std::vector<OpView> ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].Label(), "Remise R10");
    EXPECT_DOUBLE_EQ(ops[0].op.montant, 100);
    EXPECT_EQ(PString(ops[0].op.noCheque).ToUTF8(), "R10");
    ASSERT_EQ(ops[0].sops.size(), 2u);
    EXPECT_EQ(PString(ops[0].sops[0].libelle).ToUTF8(), "Chèque Dupont");
    account->GetRemiseInfos(infos);
    EXPECT_EQ(PString(infos.no).ToUTF8(), "R10");
    EXPECT_EQ(UndoText(), "Annuler Remiser");
    Run(11);
    std::vector<std::string> labels = Labels(*account);
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"Chèque Dupont", "Chèque Durand"}));
    account->GetRemiseInfos(infos);
    EXPECT_EQ(PString(infos.no).ToUTF8(), "R09");
}

TEST_F(ListActionsTest, DeletingAReconciledOperationIsRefused)
{
    const UInt32 a = AddOp("A", -10, CPMakeDate(1, 2, 2024));
    const UInt32 b = AddOp("B", -20, CPMakeDate(2, 2, 2024));
    Operation pb = Read(b);
    pb.status = kOpPointe;
    account->ModifyOperation(b, pb);
    Select({LineOf(a), LineOf(b)});
    services.ExpectAlert("Vous ne pouvez pas supprimer des opérations pointées !");
    Run(15);
    EXPECT_EQ(LiveOperations(*account).size(), 2u);
    // An operation and its sub-operation selected: each is deleted once.
    const UInt32 c = AddOp("C", -30, CPMakeDate(3, 2, 2024));
    AddSub(c, "C1", -10);
    list->Rebuild();
    list->SetOperationDeployed(LineOf(c) + 1, true);
    Select({LineOf(c), LineOf(c) + 1});
    services.ExpectAsk("Confirmez-vous la suppression", true);
    Run(15);
    EXPECT_EQ(Labels(*account), (std::vector<std::string>{"A", "B"}));
    Run(11);
    const std::vector<OpView> ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[2].sops.size(), 1u);
}

TEST_F(ListActionsTest, GroupingTwoOperationsMakesOneWithTwoSubOperations)
{
    const UInt32 a = AddOp("Pain", -40, CPMakeDate(1, 2, 2024));
    const UInt32 b = AddOp("Lait", -60, CPMakeDate(2, 2, 2024));
    Select({LineOf(a), LineOf(b)});
    ZEBGetCompteListDialogs().groupOperations = [](ZEBCompte&, PString& label, CPDate&, CPResID&) {
        EXPECT_EQ(label.ToUTF8(), "Groupement d'opérations");
        return true;
    };
    Run(3003);
    const std::vector<OpView> ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_DOUBLE_EQ(ops[0].op.montant, -100);
    ASSERT_EQ(ops[0].sops.size(), 2u);
    EXPECT_DOUBLE_EQ(ops[0].sops[0].montant, -40);
    EXPECT_DOUBLE_EQ(ops[0].sops[1].montant, -60);
    EXPECT_EQ(view.selected, std::set<long>{LineOf(ops[0].id)});
}

TEST_F(ListActionsTest, ADownPaymentThatIsNoNumberIsRefused)
{
    const UInt32 a = AddOp("Travaux", -900, CPMakeDate(1, 2, 2024));
    Select({LineOf(a)});
    services.ExpectAskText("Montant de l'acompte ?", "abc");
    services.ExpectAlert("Montant incorrect");
    Run(3014);
    EXPECT_EQ(Labels(*account), std::vector<std::string>{"Travaux"});
    services.ExpectAskText("Montant de l'acompte ?", "300");
    Run(3014);
    EXPECT_EQ(Labels(*account), (std::vector<std::string>{"Travaux (acompte)", "Travaux (solde)"}));
}

TEST_F(ListActionsTest, InstalmentsSplitAtRegularDates)
{
    const UInt32 a = AddOp("Meuble", -100, CPMakeDate(10, 3, 2024));
    Select({LineOf(a)});
    ZEBGetCompteListDialogs().echelonnement = [](ZEBCompte&, ZEBEcheancesParams& p) {
        p.firstDate = CPMakeDate(5, 4, 2024);
        p.periodCount = 1;
        p.periodUnit = 5;
        p.count = 3;
        return true;
    };
    Run(3022);
    std::vector<OpView> ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_DOUBLE_EQ(ops[0].op.montant, -33.33);
    EXPECT_DOUBLE_EQ(ops[1].op.montant, -33.33);
    EXPECT_DOUBLE_EQ(ops[2].op.montant, -33.34);
    EXPECT_EQ(CPDate{ops[0].op.date}, CPMakeDate(10, 3, 2024));
    EXPECT_EQ(CPGetDay(ops[1].op.date), 5);
    EXPECT_EQ(CPGetMonth(ops[1].op.date), 4);
    EXPECT_EQ(CPGetMonth(ops[2].op.date), 5);
    Run(11);
    EXPECT_EQ(LiveOperations(*account).size(), 1u);
    Run(11);   // the action's own redo splits again
    EXPECT_EQ(LiveOperations(*account).size(), 3u);
}

TEST_F(ListActionsTest, ApplyingAnExpenseNegatesAnIncome)
{
    const UInt32 a = AddOp("Vente", 50, CPMakeDate(1, 2, 2024));
    const UInt32 b = AddOp("Achat", -20, CPMakeDate(2, 2, 2024));
    Select({LineOf(a), LineOf(b)});
    ZEBApplyToInfos infos;
    infos.applyKind = 1;
    infos.kind = 0;
    list->PostAction(new ZEBCompteListApplyRecordAction(*list, infos));
    EXPECT_DOUBLE_EQ(Read(a).montant, -50);
    EXPECT_DOUBLE_EQ(Read(b).montant, -20);
    EXPECT_EQ(UndoText(), "Annuler Appliquer à");
}

TEST_F(ListActionsTest, AdjustingTheTotalTakesTheSubOperations)
{
    const UInt32 a = AddOp("Courses", -100, CPMakeDate(1, 2, 2024));
    Operation op = Read(a);
    op.deviseOrigine = 'USD ';
    op.montantOrigine = -110;
    account->ModifyOperation(a, op);
    AddSub(a, "Viande", -50);
    AddSub(a, "Fruits", -40);
    Select({LineOf(a)});
    Run(3002);
    EXPECT_DOUBLE_EQ(Read(a).montant, -90);
    EXPECT_DOUBLE_EQ(Read(a).montantOrigine, 0);
    EXPECT_EQ(Read(a).deviseOrigine, 0u);
}

TEST_F(ListActionsTest, ACancelledChequeTakesTheLastNumberOfTheBook)
{
    Chequier c = Book();
    c.next = 25;
    account->GetChequiers()->WriteRecord(book, c);
    services.ExpectAsk("Le chéquier CCP est terminé, souhaitez-vous saisir un nouveau chéquier ?", false);
    Run(3120);
    const std::vector<OpView> ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].Label(), "Chèque annulé");
    EXPECT_TRUE(ops[0].op.fictive);
    EXPECT_EQ(ops[0].op.status, kOpPointe);
    EXPECT_DOUBLE_EQ(ops[0].op.montant, 0);
    EXPECT_EQ(PString(ops[0].op.noCheque).ToUTF8(), std::to_string(kFirstCheque + 24));
    EXPECT_EQ(Book().next, 26);
    EXPECT_EQ(UndoText(), "Annuler Chèque annulé");
    Run(11);
    EXPECT_TRUE(LiveOperations(*account).empty());
    EXPECT_EQ(Book().next, 26);
}

TEST_F(ListActionsTest, PredefiningAReconciledExpense)
{
    const UInt32 a = AddOp("Abonnement", -45.5, CPMakeDate(1, 2, 2024));
    Operation op = Read(a);
    op.status = kOpPointe;
    account->ModifyOperation(a, op);
    Select({LineOf(a)});
    services.ExpectAskText("Nom de l'opération prédéfinie ?", "Abonnement mensuel");
    services.ExpectAsk("Souhaitez-vous que le montant soit défini au moment de la saisie ?", false);
    Run(3004);
    ZEBCompteOpPredsSet* set = account->GetOpPreds();
    ASSERT_EQ(set->Count(), 1);
    const ResID id = set->IdAt(1);
    OpPredefinie record;
    set->ReadRecord(id, record);
    EXPECT_EQ(NameOf(set, id), "Abonnement mensuel");
    EXPECT_EQ(record.debCred, 0);
    EXPECT_EQ(PString(record.montant).ToUTF8(), "45,50");
    EXPECT_EQ(record.status, kOpEngage);
    EXPECT_EQ(record.mois, kDefaultMonthCurrent);
    EXPECT_EQ(UndoText(), "Annuler Prédéfinir");
    Run(11);
    EXPECT_EQ(set->Count(), 0);
    Run(11);
    EXPECT_EQ(set->Count(), 1);
}

TEST_F(ListActionsTest, AutomatingMonthlyFromTheNextMonth)
{
    const UInt32 a = AddOp("Loyer", -700, CPMakeDate(15, 1, 2024));
    Select({LineOf(a)});
    services.ExpectAskText("Nom de l'opération automatique ?", "");
    Run(3005);   // an empty name stores nothing
    EXPECT_FALSE(CanUndo());
    services.ExpectAskText("Nom de l'opération automatique ?", "Loyer");
    Run(3005);
    ZEBCompteOpAutosSet* set = account->GetOpAutos();
    ASSERT_EQ(set->Count(), 1);
    OperationAuto record;
    set->ReadRecord(set->IdAt(1), record);
    EXPECT_EQ(CPGetDay(record.next), 15);
    EXPECT_EQ(CPGetMonth(record.next), 2);
    EXPECT_EQ(CPGetYear(record.next), 2024);
    EXPECT_EQ(record.periode, 1);
    EXPECT_EQ(record.periodeUnit, 5);
    EXPECT_EQ(record.createBefore, 1);
    EXPECT_EQ(record.before, 2);
    EXPECT_EQ(record.beforeUnit, 4);
    EXPECT_EQ(PString(record.montant).ToUTF8(), "700,00");
}

TEST_F(ListActionsTest, TheRoundestOriginalAmountIsStored)
{
    // 20,42 EUR gives 165,99 USD, and 166,00 USD gives 20,42 EUR again.
    currencies.factors['USD '] = 0.12302;
    double found = 0;
    ASSERT_TRUE(ZEBFindOriginalAmount(currencies, 20.42, 'USD ', 'EUR ', found));
    EXPECT_DOUBLE_EQ(found, 166.0);
    const UInt32 a = AddOp("Hôtel", -20.42, CPMakeDate(1, 2, 2024));
    Select({LineOf(a)});
    services.ExpectChoose("Devise d'origine ?", 2);
    Run(3013);
    EXPECT_EQ(Read(a).deviseOrigine, DeviseCode('USD '));
    EXPECT_DOUBLE_EQ(Read(a).montantOrigine, -166.0);
    EXPECT_EQ(UndoText(), "Annuler Rechercher les montants d'origine");
}

TEST_F(ListActionsTest, DuplicatingAnOperationWithItsSubOperationShiftsTheMonths)
{
    services.SetNow(2024, 3, 10);
    const UInt32 a = AddOp("Loyer", -500, CPMakeDate(5, 11, 2023));
    Operation op = Read(a);
    op.status = kOpPointe;
    op.mois = 11;
    account->ModifyOperation(a, op);
    SousOperation sop = MakeSousOperation(-500);
    PString("Loyer novembre").CopyTo(sop.libelle);
    sop.mois = 11;
    UInt32 sid = 0;
    account->AddSousOperation(a, sop, sid);
    list->Rebuild();
    list->SetOperationDeployed(LineOf(a) + 1, true);
    Select({LineOf(a), LineOf(a) + 1});
    dialogs.operations.push_back(
        [](ZEBEntryMode mode, UInt32, Operation&, bool&, bool&, CPResID&, ZEBOperationAttachments&) {
            EXPECT_EQ(mode, ZEBEntryMode::kDuplicate);
            return true;
        });
    services.ExpectAsk("Mettre à jour le mois des sous-opérations ?", true);
    Run(3001);
    const std::vector<OpView> ops = LiveOperations(*account);
    ASSERT_EQ(ops.size(), 2u);   // the sub-operation is not duplicated apart
    EXPECT_EQ(ops[1].op.status, kOpEngage);
    EXPECT_EQ(ops[1].op.mois, 3);
    ASSERT_EQ(ops[1].sops.size(), 1u);
    EXPECT_EQ(ops[1].sops[0].mois, 3);
    EXPECT_EQ(PString(ops[1].sops[0].libelle).ToUTF8(), "Loyer Mars");
    EXPECT_EQ(UndoText(), "Annuler Dupliquer");
}

TEST_F(ListActionsTest, RemittanceVariablesWalkTheChequesLineByLine)
{
    const UInt32 a = AddOp("Dupont", 40, CPMakeDate(1, 2, 2024));
    const UInt32 b = AddOp("Durand", 1234.5, CPMakeDate(2, 2, 2024));
    ZEBRemiseContext context;
    context.account = account.get();
    PString("0042").CopyTo(context.infos.no);
    context.date = CPMakeDate(9, 2, 2024);
    context.total = 1274.5;
    context.operations = {a, b};
    auto value = [&](const char* name) {
        PString out;
        EXPECT_TRUE(ZEBRemiseVariables(PString(name), out, context));
        return out.ToUTF8();
    };
    EXPECT_EQ(value("LIBELLE"), "");   // before the first line
    EXPECT_EQ(value("N"), "1");
    EXPECT_EQ(value("LIBELLE"), "Dupont");
    EXPECT_EQ(value("N"), "2");        // "N" again: the next cheque
    EXPECT_EQ(value("MONTANT"), "1 234,50");
    EXPECT_EQ(value("N"), "");         // beyond the cheques
    EXPECT_EQ(value("LIBELLE"), "");
    EXPECT_EQ(value("T"), "2");
    EXPECT_EQ(value("TOTAL"), "1 274,50");
    EXPECT_EQ(value("NOREMISE"), "0042");
    EXPECT_EQ(value("DATE"), "09/02/2024");
}

TEST_F(ListActionsTest, AUsedUpBookRecordsNoCancelledCheque)
{
    Chequier c = Book();
    c.next = 26;   // every cheque used, no new book entered
    account->GetChequiers()->WriteRecord(book, c);
    Run(3120);
    EXPECT_TRUE(LiveOperations(*account).empty());
    EXPECT_FALSE(CanUndo());
}

// The contextual menu's values: one category for the selected rows, in one undoable step.
TEST_F(ListActionsTest, AValueOfTheContextualMenuGoesToEverySelectedRow)
{
    const UInt32 a = AddOp("Boulangerie", -4.5, CPMakeDate(1, 2, 2024));
    const UInt32 b = AddOp("Primeur", -12, CPMakeDate(2, 2, 2024));
    const UInt32 c = AddOp("Salaire", 2150, CPMakeDate(3, 2, 2024));
    const CPResID before = Read(c).categorie;
    Select({LineOf(a), LineOf(b)});
    ASSERT_TRUE(list->ApplyToSelection(2, 7));
    EXPECT_EQ(Read(a).categorie, 7);
    EXPECT_EQ(Read(b).categorie, 7);
    EXPECT_EQ(Read(c).categorie, before);
    EXPECT_EQ(UndoText(), "Annuler Appliquer à");
    EXPECT_FALSE(list->ApplyToSelection(9, 1));
}
