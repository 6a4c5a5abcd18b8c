// The securities, VAT-rate and simulation sets of an account, the category views by
// kind and the card outstanding.

#include "tests/account/AccountTestSupport.h"

#include "records/ZEBPlacementEmpruntSet.h"
#include "tests/account/AccountSetsSupport.h"

namespace {

class ReferenceSetsTest : public AccountTest {
protected:
    // The reconciled carried-forward amount and the 'CPTE' messages of the account.
    double Reconciled(ZEBCompte& account) { return account.GetReport().pointe; }

    template <class Set, class T>
    static ResID Add(Set* set, const char* name, const T& record)
    {
        const ResID id = set->UniqueID();
        PString text = PString::FromUTF8(name);
        set->AddRecord(id, text, record, nullptr);
        return id;
    }
};

} // namespace

TEST_F(ReferenceSetsTest, SecuritiesCarryTheirInitialBalanceIntoTheReport)
{
    auto account = Create();
    ZEBCompteTitresSet* titres = account->GetTitres();
    CodeLog log(kZEBCompteMessage);
    account->AttachListener(&log);

    Titre titre;
    titre.initialSolde = 1000;
    const ResID id = Add(titres, "Action", titre);
    EXPECT_DOUBLE_EQ(Reconciled(*account), 1000);
    EXPECT_DOUBLE_EQ(account->GetBalances().pointe, 1000);
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kCompteReportChanged}));

    titre.initialSolde = 1500;
    titres->WriteRecord(id, titre);
    EXPECT_DOUBLE_EQ(Reconciled(*account), 1500);

    // A quote values the security: the account publishes its new gain, once.
    log.codes.clear();
    titre.coursVente = 12;
    titres->WriteRecord(id, titre);
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kComptePlusValuePublished}));
    EXPECT_DOUBLE_EQ(account->GetBalances().pointe, 0);   // 1500 at 12, none held

    // A name or a security without balance alone changes no amount and sends nothing.
    log.codes.clear();
    titres->WriteRecord(id, titre);
    PString renamed("Action B");
    titres->Rename(id, renamed);
    Titre empty;
    Add(titres, "Sans solde", empty);
    EXPECT_TRUE(log.codes.empty());
    EXPECT_DOUBLE_EQ(Reconciled(*account), 1500);

    // A duplicate counts, and its deletion takes it back.
    Titre small;
    small.initialSolde = 200;
    const ResID source = Add(titres, "Obligation", small);
    ResID copy = 0;
    PString copyName("Obligation copie");
    ASSERT_TRUE(titres->DuplicateRecord(source, copyName, false, &copy, nullptr));
    EXPECT_DOUBLE_EQ(Reconciled(*account), 1900);
    titres->Remove(copy);
    EXPECT_DOUBLE_EQ(Reconciled(*account), 1700);

    // An operation that moves the security keeps it; once gone, it can go.
    Operation op = MakeOperation("Achat", -100, kOpEngage);
    op.isATitre = 1;
    op.titre = id;
    UInt32 opId = 0;
    account->AddOperation(op, opId);
    EXPECT_FALSE(titres->CanRemoveRecord(id));
    op.isATitre = 0;
    account->ModifyOperation(opId, op);
    ASSERT_TRUE(titres->CanRemoveRecord(id));
    titres->Remove(id);
    EXPECT_DOUBLE_EQ(Reconciled(*account), 200);
    account->GetOperation(opId, op);
    EXPECT_EQ(op.titre, id);   // only securities operations name it
}

TEST_F(ReferenceSetsTest, VATRatesAnnounceTheirAdditionAndStay)
{
    auto account = Create();
    ZEBCompteTauxTVASet* rates = account->GetTauxTVA();
    CodeLog log(kZEBCompteMessage);
    account->AttachListener(&log);
    TauxTVA rate;
    const ResID id = Add(rates, "20 %", rate);
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kCompteTauxTVAAdded}));
    EXPECT_EQ(log.params, (std::vector<void*>{account.get()}));

    log.codes.clear();
    PString name("Nouveau");
    EXPECT_FALSE(rates->NewRecord(nullptr, name, nullptr));
    Str255 edited = {};
    EXPECT_FALSE(rates->EditRecord(id, edited, nullptr));
    EXPECT_FALSE(rates->CanRemoveRecord(id));
    EXPECT_TRUE(log.codes.empty());
    EXPECT_EQ(rates->Count(), 1);
    Str255 label = {};
    rates->GetPluralName(label);
    EXPECT_EQ(Text(label), "Ressources");
}

TEST_F(ReferenceSetsTest, SimulationsTakeTheirLoanWithThem)
{
    auto account = Create();
    ZEBCompteSimulationsSet* simulations = account->GetSimulations();
    ZEBPlacementEmpruntSet* loans = account->GetPlacementsEmprunts();
    PlacementEmprunt loan;
    std::memset(static_cast<void*>(&loan), 0, sizeof loan);
    PString loanName("Prêt auto");
    loans->AddRecord(7, loanName, loan, nullptr);
    PString otherName("Livret");
    loans->AddRecord(8, otherName, loan, nullptr);

    Simulation owning;
    owning.placementEmpruntID = 7;
    Simulation dangling;
    dangling.placementEmpruntID = 99;
    Simulation none;
    const ResID a = Add(simulations, "Voiture", owning);
    const ResID b = Add(simulations, "Ancienne", dangling);
    const ResID c = Add(simulations, "Budget", none);
    simulations->Remove(a);
    EXPECT_FALSE(loans->Exists(7));
    simulations->Remove(b);
    simulations->Remove(c);
    EXPECT_EQ(simulations->Count(), 0);
    EXPECT_TRUE(loans->Exists(8));
}

TEST_F(ReferenceSetsTest, SetsOfTheAccountKeepTheirUserOrders)
{
    {
        auto account = Create();
        Add(account->GetTitres(), "B", Titre());
        Add(account->GetTitres(), "A", Titre());
        Add(account->GetTauxTVA(), "5,5 %", TauxTVA());
        Add(account->GetTauxTVA(), "20 %", TauxTVA());
        Add(account->GetSimulations(), "Z", Simulation());
        Add(account->GetSimulations(), "Y", Simulation());
        ASSERT_TRUE(account->GetTitres()->Move(2, 1));
        ASSERT_TRUE(account->GetTauxTVA()->Move(2, 1));
        ASSERT_TRUE(account->GetSimulations()->Move(2, 1));
    }
    auto account = Reopen();
    EXPECT_EQ(NamesInOrder(*account->GetTitres()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(NamesInOrder(*account->GetTauxTVA()), (std::vector<std::string>{"20 %", "5,5 %"}));
    EXPECT_EQ(NamesInOrder(*account->GetSimulations()), (std::vector<std::string>{"Y", "Z"}));
    for (ResID order : {1004, 1006, 1022})
        EXPECT_TRUE(account->GetResIndexes()->Exists(order)) << order;
}

TEST_F(ReferenceSetsTest, CategoryViewsListOneKindOfTheFullSet)
{
    auto account = Create();
    ZEBCompteCategoriesSet* categories = account->GetCategories();
    ZEBCompteDepensesCategoriesSet expenses(categories);
    ZEBCompteRecettesCategoriesSet income(categories);
    ZEBCompteEpargneCategoriesSet savings(categories);
    Categorie c;
    c.type = kCategorieRecette;
    Add(categories, "Salaire", c);
    c.type = kCategorieDepense;
    Add(categories, "Loyer", c);
    EXPECT_EQ(NamesInOrder(expenses), (std::vector<std::string>{"Loyer"}));
    EXPECT_EQ(savings.Count(), 0);

    // Added through the expense view, an income category lands in the full set and
    // shows in the income view only.
    RsrcLog expenseLog, incomeLog;
    expenses.AttachListener(&expenseLog);
    income.AttachListener(&incomeLog);
    CodeLog cpte(kZEBCompteMessage);
    account->AttachListener(&cpte);
    c.type = kCategorieRecette;
    const ResID bonus = categories->UniqueID();
    PString bonusName("Prime");
    expenses.AddRecord(bonus, bonusName, c, nullptr);
    EXPECT_TRUE(categories->Exists(bonus));
    EXPECT_FALSE(expenses.Exists(bonus));
    EXPECT_EQ(NamesInOrder(income), (std::vector<std::string>{"Salaire", "Prime"}));
    EXPECT_EQ(incomeLog.codes, (std::vector<SInt32>{kCPResourceSetAdded}));
    EXPECT_TRUE(expenseLog.codes.empty());
    EXPECT_EQ(cpte.codes, (std::vector<SInt32>{kCompteCategoryAdded}));

    // Sorting through a view sorts the whole set.
    c.type = kCategorieEpargne;
    Add(categories, "Assurance vie", c);
    income.Sort();
    EXPECT_EQ(NamesInOrder(*categories), (std::vector<std::string>{"Assurance vie", "Loyer", "Prime", "Salaire"}));
    EXPECT_EQ(NamesInOrder(income), (std::vector<std::string>{"Prime", "Salaire"}));
    EXPECT_EQ(NamesInOrder(savings), (std::vector<std::string>{"Assurance vie"}));
}

TEST_F(ReferenceSetsTest, CardOutstandingIsWhatDeferredCardsStillTake)
{
    auto account = Create();
    Mode card;
    card.type = kModeCarteCredit;
    card.debitModeType.Enabled = 1;
    card.debitModeType.ModeType = kDebitCreditDiffered;
    const ResID cardId = Add(account->GetModes(), "Carte", card);
    auto add = [&](double amount) {
        Operation op = MakeOperation("CB", amount, kOpEngage);
        op.mode = cardId;
        UInt32 id = 0;
        account->AddOperation(op, id);
    };
    add(-80);
    add(30);
    EXPECT_DOUBLE_EQ(account->GetCardOutstanding(), 50);
    add(100);   // a credit in all
    EXPECT_DOUBLE_EQ(account->GetCardOutstanding(), 0);
    add(-120);
    EXPECT_DOUBLE_EQ(account->GetCardOutstanding(), 70);

    // A mode whose debit is no longer deferred takes its operations out.
    card.debitModeType.Enabled = 0;
    account->GetModes()->WriteRecord(cardId, card);
    EXPECT_DOUBLE_EQ(account->GetCardOutstanding(), 0);
    card.debitModeType.Enabled = 1;
    account->GetModes()->WriteRecord(cardId, card);
    EXPECT_DOUBLE_EQ(account->GetCardOutstanding(), 70);
}
