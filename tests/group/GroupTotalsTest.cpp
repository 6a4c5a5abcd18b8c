#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "core/CPDate.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserFiltersSet.h"
#include "group/ZEBUserPostesSet.h"
#include "records/ZEBSelectionMask.h"
#include "group/ZEBUserTotaux.h"
#include "records/Categorie.h"
#include "records/OperationOrdering.h"
#include "tests/group/AccountsTestSupport.h"

namespace {

constexpr ResID kGroupLoyer = 130;
constexpr UInt8 kExpenses = 0;

// Two accounts of the group, one in the reference currency and one in dollars at
// 0.9, each with an expense of 100 under a category named Loyer (of its own id).
class GroupTotalsTest : public AccountsGroupTest {
protected:
    ZEBCompte* euros = nullptr;
    ZEBCompte* dollars = nullptr;
    UInt32 euroOp = 0;
    UInt32 dollarOp = 0;

    void SetUp() override
    {
        PString usd("USD");
        G().GetDevises()->AddRecord(2, usd, MakeDevise(0.9, 1, "Dollar US", "US$"), nullptr);
        AddCategory(*G().GetCategories(), kGroupLoyer, "Loyer");
        AddAccountFile("Courant.zebcompte");
        AddAccountFile("Dollars.zebcompte");
        euros = Open(1);
        dollars = Open(2);
        ASSERT_TRUE(euros && dollars);
        dollars->SetCurrency('USD ');
        AddCategory(*euros->GetCategories(), 200, "Loyer");
        AddCategory(*dollars->GetCategories(), 300, "Loyer");
        euroOp = AddExpense(euros, 200, 100);
        dollarOp = AddExpense(dollars, 300, 100);
    }

    template <class Set>
    static void AddCategory(Set& set, ResID id, const std::string& name)
    {
        Categorie cat;
        Categorie::Init(cat);
        PString text = P(name);
        set.AddRecord(id, text, cat, nullptr);
    }
    static UInt32 AddExpense(ZEBCompte* account, ResID category, double amount)
    {
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(15, 1, 2024);
        op.montant = -amount;
        op.categorie = category;
        op.status = kOpEngage;
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    ZEBUserTotaux& T() { return *G().GetTotaux(); }
    // The budget item of that name, made when missing, with the category under it.
    ResID PlaceUnder(const std::string& category, const std::string& item)
    {
        EXPECT_TRUE(G().MoveCategoryToBudgetItem(P(category), P(item), true));
        return G().GetPostes()->IdByName(P(item));
    }
    double Loyer() { return T().SumCategory(kGroupLoyer, kExpenses); }
};

TEST_F(GroupTotalsTest, CategoriesAreSummedByNameInTheReferenceCurrency)
{
    T().EnableCategories();
    EXPECT_DOUBLE_EQ(Loyer(), -190.0);
    // Kept by month, year, status and side.
    EXPECT_DOUBLE_EQ(T().GetCategoryTotal({kGroupLoyer, 2024, 1, kOpEngage, kExpenses}), -190.0);
    EXPECT_DOUBLE_EQ(T().GetCategoryTotal({kGroupLoyer, 2024, 2, kOpEngage, kExpenses}), 0.0);
    EXPECT_DOUBLE_EQ(T().SumCategory(kGroupLoyer, 1), 0.0);
}

TEST_F(GroupTotalsTest, AnAccountCategoryWithoutAGroupMatchCountsUnderCategoryZero)
{
    // An account the group knows only through its category names.
    struct Named : ZEBGroupAccount {
        bool IsOpened() const override { return true; }
        bool IsClosing() const override { return false; }
        bool IsFile(const CPFileSpec&) const override { return false; }
        void GetFileSpec(CPFileSpec&) const override {}
        bool GetCategoryName(ResID id, StringPtr out) override
        {
            P(id == 7 ? "Divers" : "Loyer").CopyTo(out);
            return true;
        }
    } account;
    T().EnableCategories();
    T().AddToCategory(&account, kOpEngage, 7, 3, 2024, -12.5);
    T().AddToCategory(&account, kOpEngage, 8, 3, 2024, -10);
    EXPECT_DOUBLE_EQ(T().SumCategory(0, kExpenses), -12.5);
    EXPECT_DOUBLE_EQ(Loyer(), -200.0);
}

TEST_F(GroupTotalsTest, OneChangeOfAnAccountSendsOneChangedMessage)
{
    T().EnableCategories();
    T().EnableTresor();
    KindLog log('TOTO');
    T().AttachListener(&log);

    Operation op;
    dollars->GetOperation(dollarOp, op);
    op.montant = -200;
    dollars->ModifyOperation(dollarOp, op);
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kTotauxChanged}));
    EXPECT_DOUBLE_EQ(Loyer(), -280.0);

    // A batch of changes of one account: one message at its end; the other accounts'
    // changes go out as they come.
    log.codes.clear();
    euros->NotifyListeners('CPTE', 20, nullptr);
    AddExpense(euros, 200, 1);
    AddExpense(euros, 200, 2);
    EXPECT_TRUE(log.codes.empty());
    AddExpense(dollars, 300, 10);
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kTotauxChanged}));
    euros->NotifyListeners('CPTE', 21, nullptr);
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kTotauxChanged, kTotauxChanged}));
    EXPECT_DOUBLE_EQ(Loyer(), -292.0);

    log.codes.clear();
    euros->DeleteOperation(euroOp);
    EXPECT_EQ(log.codes, (std::vector<SInt32>{kTotauxChanged}));
    EXPECT_DOUBLE_EQ(Loyer(), -192.0);
    log.StopListeningToAll();
}

TEST_F(GroupTotalsTest, SplitsFollowedChangeByChangeMatchARecomputation)
{
    AddCategory(*G().GetCategories(), 131, "Courses");
    AddCategory(*dollars->GetCategories(), 301, "Courses");
    const ResID logement = PlaceUnder("Loyer", "Logement");
    T().EnableCategories();
    T().EnableBudget();
    // An expense of 50 split into 30 of Courses, the rest left under Loyer.
    const UInt32 opId = AddExpense(dollars, 300, 50);
    Operation op;
    dollars->GetOperation(opId, op);
    SousOperation sop;
    SousOperation::Init(sop);
    sop.montant = -30;
    sop.categorie = 301;
    UInt32 sopId = 0;
    dollars->AddSousOperation(opId, sop, sopId);
    sop.montant = -20;
    dollars->ModifySousOperation(opId, sop, sopId);
    const auto followed = T().GetCategoryTotals();
    const auto followedPostes = T().GetPosteTotals();
    EXPECT_DOUBLE_EQ(T().SumCategory(131, kExpenses), -18.0);
    EXPECT_DOUBLE_EQ(Loyer(), -190.0 - 27.0);
    EXPECT_DOUBLE_EQ(T().SumPoste(logement, kExpenses), -190.0 - 27.0);

    T().Reset(kTotauxCategories | kTotauxBudget);
    T().RecomputeParts(kTotauxCategories | kTotauxBudget);
    EXPECT_EQ(T().GetCategoryTotals(), followed);
    EXPECT_EQ(T().GetPosteTotals(), followedPostes);

    dollars->DeleteSousOperation(opId, sopId);
    EXPECT_DOUBLE_EQ(T().SumCategory(131, kExpenses), 0.0);
    EXPECT_DOUBLE_EQ(Loyer(), -235.0);
}

TEST_F(GroupTotalsTest, ClearingBilanRemovesOnlyTheCategoryPart)
{
    T().EnableCategories();
    T().EnableTresor();
    CPDate day = CPMakeDate(31, 1, 2024);
    double final0 = 0, real0 = 0, bank0 = 0;
    T().GetBalancesAtDate(day, final0, real0, bank0);
    EXPECT_DOUBLE_EQ(real0, -190.0);

    ASSERT_TRUE(G().SetModuleFlag(2, kUserModuleBilan, false));
    EXPECT_DOUBLE_EQ(Loyer(), -100.0);
    double final1 = 0, real1 = 0, bank1 = 0;
    T().GetBalancesAtDate(day, final1, real1, bank1);
    EXPECT_DOUBLE_EQ(real1, real0);

    // Set again, it counts again, once.
    ASSERT_TRUE(G().SetModuleFlag(2, kUserModuleBilan, true));
    EXPECT_DOUBLE_EQ(Loyer(), -190.0);
    // Changes of an account left out of the part do not reach it.
    ASSERT_TRUE(G().SetModuleFlag(1, kUserModuleBilan, false));
    AddExpense(euros, 200, 50);
    EXPECT_DOUBLE_EQ(Loyer(), -90.0);
}

TEST_F(GroupTotalsTest, ClosingAnAccountLeavesTheOthersTotals)
{
    T().EnableCategories();
    Close(dollars);
    dollars = nullptr;
    EXPECT_DOUBLE_EQ(Loyer(), -100.0);
    // Opened again, it counts again.
    dollars = Open(2);
    EXPECT_DOUBLE_EQ(Loyer(), -190.0);
}

TEST_F(GroupTotalsTest, ChangingARateRebuildsEveryPart)
{
    const ResID logement = PlaceUnder("Loyer", "Logement");
    T().EnableCategories();
    T().EnableBudget();
    G().GetDevises()->WriteRecord(2, MakeDevise(0.8, 1, "Dollar US", "US$"));
    EXPECT_DOUBLE_EQ(Loyer(), -180.0);
    EXPECT_DOUBLE_EQ(T().SumPoste(logement, kExpenses), -180.0);
}

TEST_F(GroupTotalsTest, BudgetItemsSumTheirCategoriesAndFollowTheirMoves)
{
    AddCategory(*G().GetCategories(), 131, "Charges");
    AddCategory(*euros->GetCategories(), 201, "Charges");
    AddExpense(euros, 201, 40);
    const ResID logement = PlaceUnder("Loyer", "Logement");
    PlaceUnder("Charges", "Logement");
    T().EnableBudget();
    // Loyer 100 + 90 and Charges 40, all under Logement; nothing kept by category id.
    EXPECT_DOUBLE_EQ(T().SumPoste(logement, kExpenses), -230.0);
    EXPECT_DOUBLE_EQ(T().SumPoste(kGroupLoyer, kExpenses), 0.0);
    const ExtMontantSet january = T().GetPosteTotal(logement, 1, 2024);
    EXPECT_DOUBLE_EQ(january.depense.engage, -230.0);
    EXPECT_DOUBLE_EQ(january.recette.engage, 0.0);
    EXPECT_TRUE(T().GetPosteTotal(logement, 2, 2024).IsZero());

    // Charges moved to another item takes its amounts along, and its later changes.
    const ResID energie = PlaceUnder("Charges", "Energie");
    EXPECT_DOUBLE_EQ(T().SumPoste(logement, kExpenses), -190.0);
    EXPECT_DOUBLE_EQ(T().SumPoste(energie, kExpenses), -40.0);
    AddExpense(euros, 201, 5);
    EXPECT_DOUBLE_EQ(T().SumPoste(energie, kExpenses), -45.0);
    // Left under no item, it counts under none.
    ASSERT_TRUE(G().MoveCategoryToBudgetItem(P("Charges"), P(""), false));
    EXPECT_DOUBLE_EQ(T().SumPoste(energie, kExpenses), 0.0);
    EXPECT_DOUBLE_EQ(T().SumPoste(logement, kExpenses), -190.0);
}

TEST_F(GroupTotalsTest, FiltersCountTheOperationsTheyMeetAndFollowTheirChanges)
{
    AddCategory(*G().GetCategories(), 131, "Courses");
    AddCategory(*euros->GetCategories(), 201, "Courses");
    AddCategory(*dollars->GetCategories(), 301, "Courses");
    AddExpense(euros, 201, 20);
    AddExpense(dollars, 301, 30);
    auto addFilter = [&](ResID id, const std::string& name, ResID category) {
        ZEBSelectionMask mask;
        CPArray_T<ResID> ids;
        ids.AddItem(category);
        Handle categories = mask.categories;  // a packed member: set by value
        ZEBSelectionMask::SetIdList(categories, ids);
        mask.categories = categories;
        PString text = P(name);
        G().GetFilters()->AddMask(id, text, mask, nullptr);
    };
    addFilter(10, "Loyers", kGroupLoyer);
    addFilter(11, "Courses", 131);
    T().EnableFilters();
    EXPECT_DOUBLE_EQ(T().SumFilter(10, kExpenses), -190.0);
    EXPECT_DOUBLE_EQ(T().SumFilter(11, kExpenses), -47.0);
    const ExtMontantSet january = T().GetFilterTotal(11, 1, 2024);
    EXPECT_DOUBLE_EQ(january.depense.engage, -47.0);
    EXPECT_TRUE(T().GetFilterTotal(11, 2, 2024).IsZero());

    // The euro rent changed to groceries moves from one filter to the other.
    Operation op;
    euros->GetOperation(euroOp, op);
    op.categorie = 201;
    euros->ModifyOperation(euroOp, op);
    EXPECT_DOUBLE_EQ(T().SumFilter(10, kExpenses), -90.0);
    EXPECT_DOUBLE_EQ(T().SumFilter(11, kExpenses), -147.0);
    // Removed, it leaves both; a recomputation agrees.
    euros->DeleteOperation(euroOp);
    EXPECT_DOUBLE_EQ(T().SumFilter(11, kExpenses), -47.0);
    T().RecomputeFilters();
    EXPECT_DOUBLE_EQ(T().SumFilter(10, kExpenses), -90.0);
    EXPECT_DOUBLE_EQ(T().SumFilter(11, kExpenses), -47.0);

    // A filter removed takes its totals along.
    G().GetFilters()->Remove(11);
    EXPECT_DOUBLE_EQ(T().SumFilter(11, kExpenses), 0.0);
    EXPECT_DOUBLE_EQ(T().SumFilter(10, kExpenses), -90.0);
}

TEST_F(GroupTotalsTest, FiltersOverSubOperationsCountTheSplitsApart)
{
    AddCategory(*G().GetCategories(), 131, "Courses");
    AddCategory(*dollars->GetCategories(), 301, "Courses");
    for (auto [id, category] : {std::pair<ResID, ResID>{10, kGroupLoyer}, {11, 131}}) {
        ZEBSelectionMask mask;
        mask.sousOps = true;
        CPArray_T<ResID> ids;
        ids.AddItem(category);
        Handle categories = mask.categories;  // a packed member: set by value
        ZEBSelectionMask::SetIdList(categories, ids);
        mask.categories = categories;
        PString text = P(id == 10 ? "Loyers" : "Courses");
        G().GetFilters()->AddMask(id, text, mask, nullptr);
    }
    T().EnableFilters();
    // The dollar rent of 100 split: 30 of groceries, the rest left as rent.
    SousOperation sop;
    SousOperation::Init(sop);
    sop.montant = -30;
    sop.categorie = 301;
    UInt32 sopId = 0;
    dollars->AddSousOperation(dollarOp, sop, sopId);
    EXPECT_DOUBLE_EQ(T().SumFilter(10, kExpenses), -100.0 - 63.0);
    EXPECT_DOUBLE_EQ(T().SumFilter(11, kExpenses), -27.0);
    sop.montant = -50;
    dollars->ModifySousOperation(dollarOp, sop, sopId);
    EXPECT_DOUBLE_EQ(T().SumFilter(10, kExpenses), -145.0);
    EXPECT_DOUBLE_EQ(T().SumFilter(11, kExpenses), -45.0);
    const auto followed = std::pair{T().SumFilter(10, kExpenses), T().SumFilter(11, kExpenses)};
    T().RecomputeFilters();
    EXPECT_DOUBLE_EQ(T().SumFilter(10, kExpenses), followed.first);
    EXPECT_DOUBLE_EQ(T().SumFilter(11, kExpenses), followed.second);
    dollars->DeleteSousOperation(dollarOp, sopId);
    EXPECT_DOUBLE_EQ(T().SumFilter(10, kExpenses), -190.0);
    EXPECT_DOUBLE_EQ(T().SumFilter(11, kExpenses), 0.0);
}

TEST_F(GroupTotalsTest, PartsAreEmptyUntilEnabledAndAfterTheGroupReopens)
{
    EXPECT_TRUE(T().GetCategoryTotals().empty());
    T().EnableCategories();
    EXPECT_FALSE(T().GetCategoryTotals().empty());
    ReopenGroup();
    EXPECT_EQ(T().GetEnabledParts(), 0);
    EXPECT_TRUE(T().GetCategoryTotals().empty());
}

} // namespace

// The totals of a randomised group (three accounts, one in dollars; categories the
// group shares by name or lacks; splits, deletions, budget items) equal, to the cent,
// a straightforward recomputation over every live operation.
TEST_F(GroupTotalsTest, TotalsFromScratchEqualAStraightforwardRecomputation)
{
    AddAccountFile("Livret.zebcompte");
    ZEBCompte* livret = Open(3);
    ASSERT_NE(livret, nullptr);
    const std::vector<std::string> names = {"Loyer", "Courses", "Salaire", "Loisirs", "Impôts", "Divers"};
    for (size_t c = 1; c < 4; ++c)   // the group knows Loyer (already) and three more; two stay the accounts'
        AddCategory(*G().GetCategories(), ResID(kGroupLoyer + c), names[c]);
    PlaceUnder("Loyer", "Logement");
    PlaceUnder("Courses", "Vie courante");
    PlaceUnder("Loisirs", "Vie courante");

    std::mt19937 random(20240210);
    auto pick = [&](int n) { return int(random() % UInt32(n)); };
    std::mt19937 other(20251228);   // value dates and removed splits, apart from the amounts' draws
    std::vector<ZEBCompte*> accounts = {euros, dollars, livret};
    for (size_t a = 0; a < accounts.size(); ++a) {
        ZEBCompte* account = accounts[a];
        for (size_t c = 0; c < names.size(); ++c)
            if (!(a == 0 && c == 0) && !(a == 1 && c == 0))   // Loyer is there already in the first two
                AddCategory(*account->GetCategories(), ResID(400 + c), names[c]);
        std::vector<ResID> ids;
        for (SInt16 p = 1; p <= account->GetCategories()->Count(); ++p)
            ids.push_back(account->GetCategories()->IdAt(p));
        ids.push_back(0);
        for (int i = 0; i < 120; ++i) {
            Operation op;
            Operation::Init(op);
            op.date = CPMakeDate(SInt16(1 + pick(28)), SInt16(1 + pick(12)), SInt16(2022 + pick(3)));
            op.montant = (pick(2) ? 1 : -1) * (pick(200000) / 100.0);
            op.status = OpStatus(pick(3));
            op.categorie = ids[size_t(pick(int(ids.size())))];
            op.mois = CPMonth(1 + other() % 12);   // attributed to any month, near or across a year end
            if (op.status == kOpPointe && other() % 2 == 0)
                op.datePointe = CPMakeDate(SInt16(1 + other() % 28), SInt16(1 + other() % 12), SInt16(2022 + other() % 3));
            UInt32 id = 0;
            account->AddOperation(op, id);
            for (int s = pick(4) == 0 ? 1 + pick(3) : 0; s > 0; --s) {
                SousOperation sop;
                SousOperation::Init(sop);
                sop.montant = (pick(2) ? 1 : -1) * (pick(50000) / 100.0);
                sop.categorie = ids[size_t(pick(int(ids.size())))];
                UInt32 sid = 0;
                account->AddSousOperation(id, sop, sid);
                if (other() % 6 == 0)
                    account->DeleteSousOperation(id, sid);
            }
            if (pick(15) == 0)
                account->DeleteOperation(id);
        }
    }

    // The figures the totals read off the records are those of the operations the
    // account gives, sub-operations and value dates included.
    for (ZEBCompte* account : accounts) {
        auto* member = dynamic_cast<ZEBGroupAccount*>(account);
        ASSERT_NE(member, nullptr);
        for (bool subs : {false, true}) {
            ZEBOperationFiguresList read, given;
            member->GetOperationFigures(read, subs);
            member->ZEBGroupAccount::GetOperationFigures(given, subs);
            EXPECT_GT(given.size(), 100u);
            EXPECT_TRUE(read == given) << "sub-operations " << subs;
        }
    }

    T().EnableCategories();
    T().EnableBudget();
    T().EnableTresor();

    // The straightforward recomputation: each amount converted, each category matched
    // by name, each total added in turn.
    std::map<ZEBTotauxKey, double> categories, postes;
    std::vector<std::pair<CPDate, double>> final;
    std::vector<std::pair<CPDate, double>> curves[3];   // bank, real, final
    for (ZEBCompte* account : accounts) {
        const DeviseCode currency = account->GetCurrency();
        auto convert = [&](double amount) {
            return currency == 0 || currency == G().GetReferenceCurrency() ? amount
                                                                          : G().ConvertToReferenceCurrency(currency, amount);
        };
        auto groupCategory = [&](ResID id) -> ResID {
            Str255 name = {};
            if (id == 0 || !account->GetCategories()->Exists(id))
                return 0;
            account->GetCategories()->GetName(id, name);
            for (SInt16 p = 1; p <= G().GetCategories()->Count(); ++p) {
                Str255 other = {};
                G().GetCategories()->NameAt(p, other);
                if (CPEqualStrings(name, other, false))
                    return G().GetCategories()->IdAt(p);
            }
            return 0;
        };
        auto count = [&](const Operation& op, ResID category, double amount) {
            if (amount == 0)
                return;
            // Kept under the operation's attribution month.
            const ZEBTotauxKey key{groupCategory(category), SInt16(YearOfOperationMonth(op.mois, op.date)),
                                   UInt8(op.mois), op.status, UInt8(amount >= 0 ? 1 : 0)};
            categories[key] += amount;
            Str255 name = {};
            ResID item = 0;
            if (key.id != 0) {
                G().GetCategories()->GetName(key.id, name);
                if (G().FindCategoryBudgetItem(name, item) && item != 0) {
                    ZEBTotauxKey posteKey = key;
                    posteKey.id = item;
                    postes[posteKey] += amount;
                }
            }
        };
        Operation op;
        UInt32 id = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id)) {
            if (op.header.deleted)
                continue;
            const double own = op.sousOpsNbr > 0 ? convert(op.montant) - convert(op.montantSousOp) : convert(op.montant);
            count(op, op.categorie, own);
            final.push_back({Operation::EffectiveDate(op), convert(op.montant)});
            curves[2].push_back(final.back());
            if (op.status >= kOpEngage)
                curves[1].push_back(final.back());
            if (op.status == kOpPointe)
                curves[0].push_back(final.back());
            SousOperation sop;
            UInt32 sid = 0;
            for (bool sub = account->FirstSousOperationOf(op, sop, sid); sub; sub = account->NextSousOperationOf(op, sop, sid))
                if (!sop.header.deleted)
                    count(op, sop.categorie, convert(sop.montant));
        }
    }

    auto same = [](const std::map<ZEBTotauxKey, double>& expected, const std::map<ZEBTotauxKey, double>& actual) {
        size_t kept = 0;
        for (const auto& [key, value] : expected) {
            if (std::fabs(value) < 0.005)
                continue;
            ++kept;
            auto it = actual.find(key);
            ASSERT_NE(it, actual.end()) << key.id << " " << key.year << "/" << int(key.month);
            EXPECT_NEAR(it->second, value, 0.005);
        }
        size_t counted = 0;
        for (const auto& [key, value] : actual)
            counted += std::fabs(value) >= 0.005;
        EXPECT_EQ(counted, kept);
    };
    same(categories, T().GetCategoryTotals());
    same(postes, T().GetPosteTotals());
    EXPECT_GT(postes.size(), 10u);
    EXPECT_GT(std::count_if(T().GetCategoryTotals().begin(), T().GetCategoryTotals().end(),
                            [](const auto& total) { return total.first.id == 0 && total.first.year == 2023; }),
              0);   // the categories the group lacks count under 0

    // The final balance curve at the end of each month of the three years.
    double base = 0;
    T().GetFinalCurve().GetBalanceAt(0, base);
    for (SInt16 year = 2022; year <= 2024; ++year)
        for (SInt16 month = 1; month <= 12; ++month) {
            const CPDate at = CPMakeDate(28, month, year);
            double expected = base;
            for (const auto& [date, amount] : final)
                if (CPCompareDates(date, at, false) <= 0)
                    expected += amount;
            EXPECT_NEAR(T().GetFinalCurve().GetBalanceAtDate(at), expected, 0.005) << int(month) << "/" << year;
        }

    // The three curves at the end of each month, and one item per day met.
    const auto sameCurves = [&] {
        for (int c = 0; c < 3; ++c) {
            const TresorCumul& curve = c == 0 ? T().GetBankCurve() : c == 1 ? T().GetRealCurve() : T().GetFinalCurve();
            std::set<std::tuple<int, int, int>> days;
            for (const auto& [date, amount] : curves[c])
                days.insert({CPGetYear(date), CPGetMonth(date), CPGetDay(date)});
            EXPECT_EQ(curve.Count(), days.size()) << "curve " << c;
            double start = 0;
            curve.GetBalanceAt(0, start);
            for (SInt16 year = 2022; year <= 2024; ++year)
                for (SInt16 month = 1; month <= 12; ++month) {
                    const CPDate at = CPMakeDate(28, month, year);
                    double expected = start;
                    for (const auto& [date, amount] : curves[c])
                        if (CPCompareDates(date, at, false) <= 0)
                            expected += amount;
                    EXPECT_NEAR(curve.GetBalanceAtDate(at), expected, 0.005)
                        << "curve " << c << " " << int(month) << "/" << year;
                }
        }
    };
    sameCurves();

    // The same after an account closed (the others recomputed) and opened again
    // (counted on its own).
    Close(livret);
    livret = Open(3);
    ASSERT_NE(livret, nullptr);
    same(categories, T().GetCategoryTotals());
    same(postes, T().GetPosteTotals());
    sameCurves();
}

// The figures an account gives again while nothing was written follow each change of
// its records: they always equal a reading of its operations.
TEST_F(GroupTotalsTest, KeptFiguresFollowEveryChangeOfTheRecords)
{
    auto* member = dynamic_cast<ZEBGroupAccount*>(euros);
    ASSERT_NE(member, nullptr);
    const auto expectSame = [&](const char* step) {
        for (bool subs : {false, true})
            for (int twice = 0; twice < 2; ++twice) {   // read, then given again
                ZEBOperationFiguresList read, given;
                member->GetOperationFigures(read, subs);
                member->ZEBGroupAccount::GetOperationFigures(given, subs);
                EXPECT_TRUE(read == given) << step << ", sub-operations " << subs << ", time " << twice;
            }
    };
    std::vector<UInt32> ids;
    for (int i = 0; i < 6; ++i) {
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(SInt16(1 + i), 3, 2025);
        op.montant = -10.5 * (i + 1);
        op.status = OpStatus(i % 3);
        UInt32 id = 0;
        euros->AddOperation(op, id);
        ids.push_back(id);
    }
    expectSame("added");
    Operation op;
    euros->GetOperation(ids[1], op);
    op.montant = 99.25;
    op.status = kOpPointe;
    op.datePointe = CPMakeDate(20, 3, 2025);
    euros->ModifyOperation(ids[1], op);
    expectSame("modified");
    SousOperation sop;
    SousOperation::Init(sop);
    sop.montant = -3;
    UInt32 sid = 0;
    euros->AddSousOperation(ids[2], sop, sid);
    expectSame("split");
    euros->GetSousOperation(sid, sop);
    sop.montant = -4.75;
    euros->ModifySousOperation(ids[2], sop, sid);
    expectSame("split modified");
    euros->DeleteSousOperation(ids[2], sid);
    expectSame("split deleted");
    euros->DeleteOperation(ids[3]);
    expectSame("deleted");
    {
        ZEBCompteChangesGuard batch(*euros);
        Operation more;
        Operation::Init(more);
        more.date = CPMakeDate(9, 3, 2025);
        more.montant = 12;
        UInt32 id = 0;
        euros->AddOperation(more, id);
        expectSame("added in a batch");
    }
    expectSame("after the batch");
}
