// Group headers of the operations list: period titles, collapsing, states kept in the
// account, re-sorting.
#include <map>

#include "modules/list/ZEBCompteListView.h"
#include "records/OperationOrdering.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/views/CPView.h"
#include "tests/modules/ListFixture.h"

class ListGroupsTest : public ListFixture {
protected:
    void GroupByDate()
    {
        list->SetSortKeys(kSortDate, true, kSortLibelle, true);
        list->SetDisplayGroups(true);
    }
    UInt32 HeaderRow(const std::string& title)
    {
        for (UInt32 r = 1; r <= list->CountRows(); ++r) {
            const ListDataItem row = list->GetRow(r);
            PString text;
            list->GetGroupTitle(row, text);
            if (row.type == kListDataGroup && text.ToUTF8() == title)
                return r;
        }
        return 0;
    }
};

TEST_F(ListGroupsTest, PeriodTitlesTable)
{
    // Today is 10/02/2024.
    struct Case {
        int d, m, y;
        const char* title;
    } cases[] = {
        {0, 0, 0, "Sans date"},          {1, 6, 2021, "Année 2021"},       {15, 11, 2023, "Année précédente"},
        {12, 12, 2023, "Année précédente"}, {5, 1, 2024, "Le dernier mois"}, {3, 2, 2024, "Ces derniers jours"},
        {9, 2, 2024, "Hier"},            {10, 2, 2024, "Aujourd'hui"},     {11, 2, 2024, "Demain"},
        {20, 2, 2024, "Les prochains jours"}, {15, 3, 2024, "Le prochain mois"}, {1, 9, 2024, "Les prochains mois"},
        {1, 1, 2025, "L'an prochain"},   {1, 1, 2030, "Année 2030"},
    };
    for (const Case& c : cases) {
        const CPDate date = c.y ? CPMakeDate(SInt16(c.d), SInt16(c.m), SInt16(c.y)) : 0;
        PString title;
        ZEBCompteList::GetPeriodTitle(DatePeriodKind(date), date, title);
        EXPECT_EQ(title.ToUTF8(), c.title) << c.d << "/" << c.m << "/" << c.y;
    }
    PString title;
    ZEBCompteList::GetPeriodTitle(3, 0, title);
    EXPECT_EQ(title.ToUTF8(), "Cette année");
    ZEBCompteList::GetPeriodTitle(15, 0, title);
    EXPECT_EQ(title.ToUTF8(), "");
}

TEST_F(ListGroupsTest, GroupedByDateUnderPeriodHeaders)
{
    GroupByDate();
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "# Année 2021", "Vieux chèque",
                          "# Année précédente", "Assurance",
                          "# Le dernier mois", "Essence",
                          "# Ces derniers jours", "Remboursement", "Courses", "Pharmacie", "Hypermarché",
                          "# Hier", "Salaire",
                          "# Aujourd'hui", "Loyer",
                          "# Demain", "Cadeau",
                          "# Les prochains jours", "Restaurant",
                          "# Le prochain mois", "Impôts",
                      }));
    // A group's totals and its line amount.
    const UInt32 days = HeaderRow("Ces derniers jours");
    double expense = 0, income = 0, amount = 0;
    list->GetGroupTotals(days, expense, income);
    EXPECT_NEAR(expense, 180, 1e-9);
    EXPECT_NEAR(income, 50, 1e-9);
    ASSERT_TRUE(list->GetLineAmount(days, amount));
    EXPECT_NEAR(amount, -130, 1e-9);
    // The walk passes over the headers.
    Operation op;
    UInt32 id = 0, row = 0;
    ASSERT_TRUE(list->GetFirstRowOperation(op, id, row));
    EXPECT_EQ(id, vieux);
    EXPECT_EQ(row, 2u);
}

TEST_F(ListGroupsTest, KeysWithoutGroupsShowNoHeader)
{
    list->SetDisplayGroups(true);
    for (UInt8 key : {kSortMontant, kSortLibelle, kSortMontantTva, kSortNoPiece}) {
        list->SetSortKeys(key, true, kSortDate, true);
        for (UInt32 r = 1; r <= list->CountRows(); ++r)
            EXPECT_NE(list->GetRowType(r), kListDataGroup) << int(key);
        EXPECT_EQ(list->CountRows(), 12u);
    }
    // By category: the operations without one under "Non définie", as the noun wants.
    list->SetSortKeys(kSortCategorie, true, kSortDate, true);
    EXPECT_NE(HeaderRow("Non définie"), 0u);
    EXPECT_EQ(HeaderRow("Non défini"), 0u);
    EXPECT_NE(HeaderRow("Alimentation"), 0u);
    // By payment mode, a masculine noun: "Non défini".
    list->SetSortKeys(kSortMode, true, kSortDate, true);
    EXPECT_NE(HeaderRow("Non défini"), 0u);
}

TEST_F(ListGroupsTest, ACollapsedGroupStaysCollapsedAfterReopening)
{
    GroupByDate();
    UInt32 days = HeaderRow("Ces derniers jours");
    ASSERT_NE(days, 0u);
    UInt32 row = 0;
    ASSERT_TRUE(list->FindRow(pharmacie, row));
    list->SetOperationDeployed(row, true);
    days = HeaderRow("Ces derniers jours");
    list->CollapseGroup(days, true);
    EXPECT_FALSE(list->FindRow(courses, row));
    EXPECT_EQ(list->GetRow(days).data.group.extended, 0);
    EXPECT_EQ(list->GetHiddenRows().GetCount(), 7u);   // header, 4 operations, Soins, remainder
    // Its totals still count its operations.
    double expense = 0, income = 0;
    list->GetGroupTotals(days, expense, income);
    EXPECT_NEAR(expense, 180, 1e-9);
    // Rebuilt: still collapsed, the sub-operation rows gone with the rebuild.
    list->Rebuild();
    days = HeaderRow("Ces derniers jours");
    EXPECT_EQ(list->GetRow(days).data.group.extended, 0);
    EXPECT_FALSE(list->FindRow(courses, row));
    // Closed and reopened.
    list->SetView(nullptr);
    delete list;
    list = new ZEBCompteList(*account);
    list->SetView(&view);
    list->ShowAllAndRebuild();
    days = HeaderRow("Ces derniers jours");
    ASSERT_NE(days, 0u);
    EXPECT_EQ(list->GetRow(days).data.group.extended, 0);
    EXPECT_FALSE(list->FindRow(courses, row));
    EXPECT_TRUE(list->FindRow(loyer, row));
    // Expanded with marking: the state follows.
    list->ExpandGroup(days, true);
    EXPECT_TRUE(list->FindRow(courses, row));
    list->Rebuild();
    EXPECT_TRUE(list->FindRow(courses, row));
}

TEST_F(ListGroupsTest, ReSortingWhileCollapsedBringsTheRowsBackAndRegroups)
{
    GroupByDate();
    list->CollapseGroup(HeaderRow("Ces derniers jours"), true);
    list->SetSortKeys(kSortMontant, true, kSortDate, true);
    EXPECT_EQ(list->CountRows(), 12u);
    EXPECT_EQ(list->GetHiddenRows().GetCount(), 0u);
    list->SetSortKeys(kSortDate, true, kSortLibelle, true);
    EXPECT_EQ(list->GetRow(HeaderRow("Ces derniers jours")).data.group.extended, 0);
    UInt32 row = 0;
    EXPECT_FALSE(list->FindRow(courses, row));
}

TEST_F(ListGroupsTest, ChangesInsideGroupsAndBatches)
{
    GroupByDate();
    // A new operation today joins today's group; the selection follows it.
    const UInt32 pain = Add("Pain", -2, kOpEngage, CPMakeDate(10, 2, 2024));
    UInt32 row = 0;
    ASSERT_TRUE(list->FindRow(pain, row));
    EXPECT_EQ(view.selected, std::set<long>{long(row) - 1});
    const UInt32 today = HeaderRow("Aujourd'hui");
    EXPECT_LT(today, row);
    EXPECT_EQ(HeaderRow("Demain"), row + 1);
    // Moved to tomorrow.
    Operation op;
    account->GetOperation(pain, op);
    op.date = CPMakeDate(11, 2, 2024);
    account->ModifyOperation(pain, op);
    ASSERT_TRUE(list->FindRow(pain, row));
    EXPECT_GT(row, HeaderRow("Demain"));
    // A batch keeps grouping off until its end and the first line.
    {
        ZEBCompteChangesGuard batch(*account);
        EXPECT_FALSE(list->GetDisplayGroups());
        EXPECT_EQ(HeaderRow("Demain"), 0u);
        Add("Lait", -1, kOpEngage, CPMakeDate(10, 2, 2024));
    }
    EXPECT_TRUE(list->GetDisplayGroups());
    EXPECT_NE(HeaderRow("Demain"), 0u);
    account->DeleteOperation(pain);
    EXPECT_FALSE(list->FindRow(pain, row));
    EXPECT_NE(HeaderRow("Aujourd'hui"), 0u);
}

TEST_F(ListGroupsTest, RevealOpensTheCollapsedGroup)
{
    GroupByDate();
    list->CollapseGroup(HeaderRow("Hier"), true);
    UInt32 row = 0;
    EXPECT_FALSE(list->FindRow(salaire, row));
    EXPECT_TRUE(list->RevealOperation(salaire, false));
    ASSERT_TRUE(list->FindRow(salaire, row));
    EXPECT_EQ(view.selected, std::set<long>{long(row) - 1});
}

TEST_F(ListGroupsTest, SavedRowsKeepTheirHeadersAndCollapsedStates)
{
    GroupByDate();
    list->CollapseGroup(HeaderRow("Hier"), true);
    list->SaveRows();
    list->SetSearchText(PString::FromUTF8("Loyer"));
    ASSERT_TRUE(list->RestoreRows());
    const UInt32 yesterday = HeaderRow("Hier");
    ASSERT_NE(yesterday, 0u);
    EXPECT_EQ(list->GetRow(yesterday).data.group.extended, 0);
    UInt32 row = 0;
    EXPECT_FALSE(list->FindRow(salaire, row));
    EXPECT_TRUE(list->FindRow(vieux, row));
}

TEST_F(ListGroupsTest, TitlesByKey)
{
    list->SetDisplayGroups(true);
    Operation op;
    account->GetOperation(loyer, op);
    op.mois = 12;
    account->ModifyOperation(loyer, op);
    struct Case {
        UInt8 key;
        UInt32 op;
        const char* title;
    } cases[] = {
        {kSortStatus, salaire, "Pointé"},
        {kSortStatus, cadeau, "Prévu"},
        {kSortStatus, loyer, "Engagé"},
        {kSortCategorie, courses, "Alimentation"},
        {kSortMois, loyer, "Décembre 2023"},   // the December before February
    };
    for (const Case& c : cases) {
        list->SetSortKeys(c.key, true, kSortDate, true);
        UInt32 row = 0;
        ASSERT_TRUE(list->FindRow(c.op, row));
        while (row >= 1 && list->GetRowType(row) != kListDataGroup)
            --row;
        ASSERT_GE(row, 1u);
        PString title;
        list->GetGroupTitle(list->GetRow(row), title);
        EXPECT_EQ(title.ToUTF8(), c.title) << int(c.key);
    }
}

TEST_F(ListGroupsTest, AMaskThatKeepsTheRowsKeepsTheCollapsedOnes)
{
    GroupByDate();
    list->CollapseGroup(HeaderRow("Ces derniers jours"), true);
    // Mode 3 matching nothing: every operation stays, the group collapsed again.
    list->SetSelectionMask(LabelMask("zzz", 3));
    EXPECT_EQ(list->GetHiddenRows().GetCount(), 5u);
    UInt32 row = 0;
    EXPECT_FALSE(list->FindRow(courses, row));
    // Mode 2 walks the collapsed operations too.
    list->SetSelectionMask(LabelMask("Courses", 2));
    EXPECT_EQ(list->GetHiddenRows().GetCount(), 2u);   // the header's copy and Courses
    list->ExpandGroup(HeaderRow("Ces derniers jours"), true);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"# Ces derniers jours", "Courses"}));
}

// Grouped by category, a split operation's sub-operations sit under their own categories
// and count there; the operation keeps what they leave.
class ListSpreadGroupsTest : public ListGroupsTest {
protected:
    void GroupByCategory()
    {
        list->SetSortKeys(kSortCategorie, true, kSortDate, true);
        list->SetDisplayGroups(true);
    }
    // Each header's title with its income less its expense.
    std::map<std::string, double> GroupAmounts()
    {
        std::map<std::string, double> out;
        for (UInt32 r = 1; r <= list->CountRows(); ++r) {
            if (list->GetRowType(r) != kListDataGroup)
                continue;
            PString title;
            list->GetGroupTitle(list->GetRow(r), title);
            double amount = 0;
            EXPECT_TRUE(list->GetLineAmount(r, amount));
            out[title.ToUTF8()] += amount;
        }
        return out;
    }
    long Count(const std::string& label)
    {
        const std::vector<std::string> rows = Rows();
        return std::count(rows.begin(), rows.end(), label);
    }
};

TEST_F(ListSpreadGroupsTest, SubOperationsUnderTheirCategoriesAndTheirTotals)
{
    GroupByCategory();
    // The category order of the account's set: none, Alimentation, Maison, Santé.
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "# Non définie", "Vieux chèque", "Assurance", "Essence", "Remboursement", "Pharmacie",
                          "Hypermarché", "Salaire", "Loyer", "Cadeau", "Restaurant", "Impôts",
                          "# Alimentation", "Courses", "  Viande",
                          "# Maison", "  Ampoules",
                          "# Santé", "  Soins"}));
    const std::map<std::string, double> amounts = GroupAmounts();
    // Pharmacie leaves -10 of its -30 in its own group, Hypermarché nothing.
    EXPECT_DOUBLE_EQ(amounts.at("Non définie"), -10 - 120 - 60 + 50 - 10 + 2000 - 650 - 25 - 42.5 - 300);
    EXPECT_DOUBLE_EQ(amounts.at("Alimentation"), -110);
    EXPECT_DOUBLE_EQ(amounts.at("Maison"), -40);
    EXPECT_DOUBLE_EQ(amounts.at("Santé"), -20);
    // Every group together is the account's total.
    double sum = 0;
    for (const auto& [title, amount] : amounts)
        sum += amount;
    EXPECT_NEAR(sum, 2000 - 650 - 50 + 50 - 60 - 25 - 42.5 - 300 - 120 - 10 - 100 - 30, 1e-9);

    // A spread row finds its operation, wherever the operation sits.
    const UInt32 soins = HeaderRow("Santé") + 1;
    ListDataItem opRow;
    UInt32 at = 0;
    ASSERT_TRUE(list->GetOperationRowAt(soins, opRow, at));
    EXPECT_EQ(UInt32{opRow.data.op.op}, pharmacie);
    EXPECT_EQ(list->GetRowType(at), kListDataOperation);

    // Deploying the operation shows its remainder after it; the spread rows stay in theirs.
    list->SetOperationDeployed(at, true);
    ASSERT_TRUE(list->FindRow(pharmacie, at));
    EXPECT_EQ(list->GetRowType(at + 1), kListDataOperationRow);
    EXPECT_EQ(Rows().back(), "  Soins");

    // Grouping off: the plain rows, each sub-operation after its operation when deployed.
    list->SetDisplayGroups(false);
    EXPECT_TRUE(list->GetHiddenRows().GetCount() == 0);
    ASSERT_TRUE(list->FindRow(pharmacie, at));
    EXPECT_EQ(list->GetRowType(at + 1), kListDataSousOperation);
    EXPECT_EQ(list->GetRowType(at + 2), kListDataOperationRow);
    for (const std::string& label : Rows())
        EXPECT_NE(label.substr(0, 1), "#");
}

// The running balance counts a split once: its parts at their own rows, or in their
// collapsed group's total, and the operation what they leave.
TEST_F(ListSpreadGroupsTest, TheRunningBalanceCountsASplitOnceWhereverItsPartsSit)
{
    FakePlatform platform;
    CPContainerView host{nullptr, nullptr, 1, 0, 0, 900, 600, 0};
    auto balances = std::make_unique<ZEBCompteListView>(*account, *list, nullptr, &host, 3, 0, 0, 800, 400, 48);
    const auto lastBalance = [&] {
        double out = 0;
        for (UInt32 r = list->CountRows(); r >= 1; --r)
            if (balances->GetRunningBalance(r, out))
                return out;
        ADD_FAILURE() << "no row with a balance";
        return 0.0;
    };
    list->SetDisplayGroups(false);
    const double total = lastBalance();

    GroupByCategory();
    ASSERT_EQ(Rows().back(), "  Soins");
    EXPECT_NEAR(lastBalance(), total, 1e-9);
    // Maison holds only a part of Hypermarché; collapsed, its total stands for it.
    list->CollapseGroup(HeaderRow("Maison"), true);
    EXPECT_EQ(Count("  Ampoules"), 0);
    EXPECT_NEAR(lastBalance(), total, 1e-9);
    list->CollapseGroup(HeaderRow("Alimentation"), true);
    ASSERT_EQ(Rows().back(), "  Soins");
    EXPECT_NEAR(lastBalance(), total, 1e-9);
    balances.reset();
    list->SetView(&view);
}

TEST_F(ListSpreadGroupsTest, CollapsingAndTheSubOperationsChanges)
{
    GroupByCategory();
    // A group headed by a sub-operation collapses and keeps its state by category.
    list->CollapseGroup(HeaderRow("Maison"), true);
    EXPECT_EQ(Count("  Ampoules"), 0);
    EXPECT_DOUBLE_EQ(GroupAmounts().at("Maison"), -40);
    list->SetSortKeys(kSortDate, true, kSortLibelle, true);
    list->SetSortKeys(kSortCategorie, true, kSortDate, true);
    ASSERT_NE(HeaderRow("Maison"), 0u);
    EXPECT_EQ(list->GetRow(HeaderRow("Maison")).data.group.extended, 0);
    list->ExpandGroup(HeaderRow("Maison"), true);
    EXPECT_EQ(list->GetRowType(HeaderRow("Maison") + 1), kListDataSousOperation);

    // A sub-operation moved to another category moves to its group.
    SousOperation sop;
    account->GetSousOperation(hyperMaison, sop);
    sop.categorie = sante;
    account->ModifySousOperation(hyper, sop, hyperMaison);
    EXPECT_EQ(HeaderRow("Maison"), 0u);
    EXPECT_DOUBLE_EQ(GroupAmounts().at("Santé"), -60);
    // A new one under a category of its own gets its group; a removed one leaves it.
    const UInt32 added = AddSplit(courses, "Lessive", -5, maison);
    EXPECT_DOUBLE_EQ(GroupAmounts().at("Maison"), -5);
    EXPECT_DOUBLE_EQ(GroupAmounts().at("Alimentation"), -105);
    account->DeleteSousOperation(courses, added);
    EXPECT_EQ(HeaderRow("Maison"), 0u);
    EXPECT_DOUBLE_EQ(GroupAmounts().at("Alimentation"), -110);
    // A new split operation, and one whose date moves, are placed and spread.
    const UInt32 marche = Add("Marché", -30, kOpEngage, CPMakeDate(9, 2, 2024));
    AddSplit(marche, "Fleurs", -30, maison);
    EXPECT_DOUBLE_EQ(GroupAmounts().at("Maison"), -30);
    Operation op;
    account->GetOperation(marche, op);
    op.date = CPMakeDate(1, 1, 2024);
    account->ModifyOperation(marche, op);
    EXPECT_DOUBLE_EQ(GroupAmounts().at("Maison"), -30);
    account->DeleteOperation(marche);
    EXPECT_EQ(HeaderRow("Maison"), 0u);
    EXPECT_EQ(Count("Marché"), 0);
}

TEST_F(ListSpreadGroupsTest, SavedRowsComeBackSpread)
{
    GroupByCategory();
    const std::vector<std::string> before = Rows();
    list->SaveRows();
    EXPECT_EQ(Rows(), before);   // saving leaves what is shown
    list->ResetTotals();
    ASSERT_TRUE(list->RestoreRows());
    EXPECT_EQ(Rows(), before);
}
