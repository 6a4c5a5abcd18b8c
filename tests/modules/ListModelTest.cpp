// The rows of the operations list follow the account.
#include <optional>

#include "records/OperationOrdering.h"
#include "tests/modules/ListTestSupport.h"

class ListModelTest : public ListTest {};

TEST_F(ListModelTest, RebuildSortsOnTheTwoKeysThenDateThenId)
{
    AddOp("C", -30, CPMakeDate(3, 2, 2024));
    AddOp("A", -10, CPMakeDate(1, 2, 2024));
    AddOp("B", -10, CPMakeDate(1, 2, 2024));
    list->Rebuild();
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"A", "B", "C"}));
    list->SetSortKeys(kSortMontant, false, kSortLibelle, false);
    // Amounts from the largest expense, then labels descending.
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"C", "B", "A"}));
}

// The rows of a rebuild in the list's order under every kind of key: days (the times
// of a day, the days around the clock changes, a day before 1970), status, amounts,
// labels, either way; the order as the list compares two operations, on each pair of keys.
TEST_F(ListModelTest, RebuildOrdersAsTheKeysCompareTwoOperations)
{
    const CPDate days[] = {CPMakeDate(30, 3, 2024), CPMakeDate(31, 3, 2024), CPMakeDate(1, 4, 2024),
                           CPMakeDate(26, 10, 2024), CPMakeDate(27, 10, 2024), CPMakeDate(28, 10, 2024),
                           CPMakeDate(15, 6, 1965)};
    // From the day's noon: about midnight, a second after, the small hours, noon, the last second.
    const SInt32 times[] = {-12 * 3600, -12 * 3600 + 1, -9 * 3600 - 1800, 0, 11 * 3600 + 59 * 60 + 59};
    const char* labels[] = {"Loyer", "loyer", "Courses", "EDF", "Épargne"};
    UInt32 seed = 7;
    auto next = [&seed](UInt32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 80; ++i) {
        Operation op = MakeOperation(labels[next(5)], (next(2) ? -1.0 : 1.0) * double(next(4) * 10),
                                     OpStatus(next(3)), CPDate(SInt64(days[next(7)]) + times[next(5)]));
        if (next(2))
            op.datePointe = CPDate(SInt64(days[next(7)]) + times[next(5)]);
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    struct Keys {
        UInt8 key1;
        bool up1;
        UInt8 key2;
        bool up2;
    };
    const Keys table[] = {
        {kSortDateValeur, true, kSortDate, true}, {kSortDate, false, kSortStatus, true},
        {kSortStatus, true, kSortDateValeur, false}, {kSortStatus, false, kSortMontant, true},
        {kSortLibelle, true, kSortDateValeur, true}, {kSortMontant, false, kSortLibelle, false},
        {kSortCreation, true, kSortModification, false},
    };
    for (const Keys& keys : table) {
        list->SetSortKeys(keys.key1, keys.up1, keys.key2, keys.up2);
        list->Rebuild();
        std::vector<std::pair<UInt32, Operation>> rows;
        for (UInt32 r = 1; r <= list->CountRows(); ++r) {
            const ListDataItem row = list->GetRow(r);
            ASSERT_EQ(row.type, kListDataOperation);
            Operation op;
            account->GetOperation(row.data.op.op, op);
            rows.emplace_back(row.data.op.op, op);
        }
        ASSERT_EQ(rows.size(), 80u);
        const auto before = [&](const std::pair<UInt32, Operation>& a, const std::pair<UInt32, Operation>& b) {
            SInt32 r = CompareOperations(nullptr, a.second, nullptr, b.second, keys.key1);
            if (r != 0)
                return (keys.up1 ? r : -r) < 0;
            r = CompareOperations(nullptr, a.second, nullptr, b.second, keys.key2);
            if (r != 0)
                return (keys.up2 ? r : -r) < 0;
            r = CPCompareDates(a.second.date, b.second.date, false);
            if (r != 0)
                return r < 0;
            return a.first < b.first;
        };
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_TRUE(before(rows[i - 1], rows[i]))
                << "keys " << int(keys.key1) << "/" << int(keys.key2) << " at row " << i + 1;
    }
}

// The rows shown put in order by a new sort (their operations' keys made once): the order
// in which the list compares two rows, the rows of an operation (its sub-operations, its
// remainder line) under it, on each pair of keys either way; the labels in the program's
// order of texts (accented letters after their base, capitals first).
TEST_F(ListModelTest, ASortOfTheShownRowsOrdersAsTheRowsCompare)
{
    const char* labels[] = {"Loyer", "loyer", "Été", "ete", "Ete", "été", "Œuvres", "Zoo", "Épargne", "EDF"};
    UInt32 seed = 11;
    auto next = [&seed](UInt32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 60; ++i) {
        const double amount = (next(2) ? -1.0 : 1.0) * double(next(4) * 10);
        const UInt32 id = AddOp(labels[next(10)], amount == 0 ? -0.0 : amount,
                                CPMakeDate(SInt16(1 + next(28)), SInt16(1 + next(3)), 2024) + next(86400));
        if (i % 7 == 0) {
            SousOperation sop = MakeSousOperation(amount / 2);
            PString(labels[next(10)]).CopyTo(sop.libelle);
            UInt32 sousId = 0;
            account->AddSousOperation(id, sop, sousId);   // its remainder line too
        }
    }
    list->Rebuild();
    // The split operations deployed, from the last row up.
    for (UInt32 r = list->CountRows(); r >= 1; --r) {
        Operation op;
        const ListDataItem row = list->GetRow(r);
        account->GetOperation(row.data.op.op, op);
        if (row.type == kListDataOperation && op.sousOpsNbr > 0)
            list->SetOperationDeployed(r, true);
    }
    const UInt32 count = list->CountRows();
    ASSERT_GT(count, 70u);
    struct Keys {
        UInt8 key1;
        bool up1;
        UInt8 key2;
        bool up2;
    };
    const Keys table[] = {{kSortMontant, true, kSortLibelle, true},  {kSortLibelle, false, kSortMontant, true},
                          {kSortLibelle, true, kSortDate, false},    {kSortMontant, false, kSortStatus, true},
                          {kSortDateValeur, true, kSortLibelle, false}, {kSortCategorie, true, kSortMois, true}};
    for (const Keys& keys : table) {
        list->SetSortKeys(keys.key1, keys.up1, keys.key2, keys.up2);
        ASSERT_EQ(list->CountRows(), count);
        for (UInt32 r = 2; r <= count; ++r)
            EXPECT_LT(list->CompareRows(list->GetRow(r - 1), list->GetRow(r)), 0)
                << "keys " << int(keys.key1) << "/" << int(keys.key2) << " at row " << r;
    }
    // The labels alone, ascending.
    list->SetSortKeys(kSortLibelle, true, kSortDate, true);
    std::vector<std::string> order;
    for (const std::string& label : RowLabels())
        if (label.rfind("  ", 0) != 0 && (order.empty() || order.back() != label))
            order.push_back(label);
    EXPECT_EQ(order, (std::vector<std::string>{"EDF", "Ete", "Loyer", "Zoo", "ete", "loyer", "Épargne", "Été",
                                               "été", "Œuvres"}));
}

// A sort reads from each record only the fields its keys need: on every key, first or
// second, either way, the rows of operations that differ in every field (references
// named out of their ids' order, made on different days) come in the order the list
// compares their whole records.
TEST_F(ListModelTest, ASortOnEveryKeyOrdersAsTheWholeRecordsCompare)
{
    const auto add = [](CPResourceSet& set, const char* name) {
        std::vector<unsigned char> bytes(size_t(set.GetRecordSize()));
        const ResID id = set.UniqueID();
        set.InitNewRecord(id, bytes.data());
        PString n = PString::FromUTF8(name);
        set.Add(id, n, bytes.data(), SInt32(bytes.size()), nullptr);
        return CPResID(id);
    };
    CPResourceSet* sets[] = {account->GetCategories(), account->GetModes(), account->GetTauxTVA(),
                             account->GetTargets(), account->GetAffectations(), account->GetTitres()};
    std::vector<std::vector<CPResID>> ids(std::size(sets));
    for (size_t s = 0; s < std::size(sets); ++s)
        for (const char* name : {"Zèbre", "Abricot", "Mûre", "abricot"})
            ids[s].push_back(add(*sets[s], name));
    const char* texts[] = {"Loyer", "loyer", "Été", "ete", "12", "9", "Opération d'un libellé assez long 2",
                           "Opération d'un libellé assez long 10", ""};
    UInt32 seed = 5;
    auto next = [&seed](UInt32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 48; ++i) {
        Operation op = MakeOperation(texts[next(9)], (next(2) ? -1.0 : 1.0) * double(next(5) * 10),
                                     OpStatus(next(3)),
                                     CPMakeDate(SInt16(1 + next(28)), SInt16(1 + next(12)), 2024) + next(86400));
        if (next(2))
            op.datePointe = op.date + next(3) * 86400;
        PString(std::to_string(next(200)).c_str()).CopyTo(op.noCheque);
        PString(std::to_string(next(40)).c_str()).CopyTo(op.releve);
        PString(texts[next(9)]).CopyTo(op.noPiece);
        op.montantTva = double(next(4)) * (op.montant < 0 ? -1 : 1);
        op.mois = CPMonth(1 + next(12));
        op.categorie = ids[0][next(4)];
        op.mode = ids[1][next(4)];
        op.tva = ids[2][next(4)];
        op.virementId = next(3) ? ids[3][next(4)] : 0;
        op.affectation = ids[4][next(4)];
        op.isATitre = UInt8(next(2));
        op.titre = op.isATitre ? ids[5][next(4)] : 0;
        op.quantity = double(next(5)) - 2;
        op.note = CPResID(next(2));
        op.pj = CPResID(next(2));
        services.SetNow(2025, int(1 + next(12)), int(1 + next(28)), int(next(24)));   // its creation day
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    list->Rebuild();
    const UInt32 count = list->CountRows();
    ASSERT_EQ(count, 48u);
    for (int key = 0; key < kSortKeyCount; ++key) {
        const UInt8 other = UInt8((key * 7 + 3) % kSortKeyCount);
        for (const bool first : {true, false}) {
            const UInt8 key1 = first ? UInt8(key) : other, key2 = first ? other : UInt8(key);
            const bool up1 = key % 2 == 0, up2 = key % 3 != 0;
            list->SetSortKeys(key1, up1, key2, up2);
            ASSERT_EQ(list->CountRows(), count);
            for (UInt32 r = 2; r <= count; ++r)
                ASSERT_LT(list->CompareRows(list->GetRow(r - 1), list->GetRow(r)), 0)
                    << "keys " << int(key1) << "/" << int(key2) << " at row " << r;
        }
    }
}

TEST_F(ListModelTest, ChangesOfTheAccountMoveTheRows)
{
    const UInt32 a = AddOp("A", -10, CPMakeDate(1, 2, 2024));
    AddOp("B", -20, CPMakeDate(5, 2, 2024));
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(view.selected, std::set<long>{1});   // the new one
    Operation op;
    account->GetOperation(a, op);
    op.date = CPMakeDate(9, 2, 2024);
    account->ModifyOperation(a, op);
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(view.selected, std::set<long>{1});
    account->DeleteOperation(a);
    EXPECT_EQ(RowLabels(), std::vector<std::string>{"B"});
}

TEST_F(ListModelTest, SubOperationRowsAndTheirRemainder)
{
    const UInt32 id = AddOp("Courses", -100, CPMakeDate(1, 2, 2024));
    Operation op;
    account->GetOperation(id, op);
    SousOperation sop = MakeSousOperation(-60);
    PString("Viande").CopyTo(sop.libelle);
    UInt32 s1 = 0;
    account->AddSousOperation(id, sop, s1);
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Courses", "  Viande", "  ="}));
    SousOperation second = MakeSousOperation(-40);
    PString("Fruits").CopyTo(second.libelle);
    UInt32 s2 = 0;
    account->AddSousOperation(id, second, s2);
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Courses", "  Viande", "  Fruits"}));
    account->GetSousOperation(s2, second);
    second.montant = -30;
    account->ModifySousOperation(id, second, s2);
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Courses", "  Viande", "  Fruits", "  ="}));
    second.montant = -40;
    account->ModifySousOperation(id, second, s2);
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Courses", "  Viande", "  Fruits"}));
    // What is left no longer covers the operation: a remainder line appears.
    account->DeleteSousOperation(id, s1);
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Courses", "  Fruits", "  ="}));
    EXPECT_TRUE(list->SetOperationDeployed(2, false));
    EXPECT_EQ(RowLabels(), std::vector<std::string>{"Courses"});
}

TEST_F(ListModelTest, ABatchOfChangesIsOneBatchOfRows)
{
    AddOp("A", -10, CPMakeDate(1, 2, 2024));
    CodeLog rows(kCPArrayMessage);
    list->GetRows().AttachListener(&rows);
    {
        ZEBCompteChangesGuard batch(*account);
        AddOp("B", -10, CPMakeDate(2, 2, 2024));
        AddOp("C", -10, CPMakeDate(3, 2, 2024));
        EXPECT_TRUE(list->IsInBatch());
    }
    EXPECT_FALSE(list->IsInBatch());
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_FALSE(rows.codes.empty());
    EXPECT_EQ(rows.codes.front(), kCPArrayBeginChanges);
    EXPECT_EQ(rows.codes.back(), kCPArrayEndChanges);
    EXPECT_EQ(std::count(rows.codes.begin(), rows.codes.end(), kCPArrayBeginChanges), 1);
    rows.StopListeningToAll();
}

// The rows added in a batch, sorted when it ends, are those that adding them one by one gives.
TEST_F(ListModelTest, BatchAddedRowsMatchRowsAddedOneByOne)
{
    struct Added {
        const char* label;
        double amount;
        SInt16 day;
    };
    // Many equal keys: same labels, amounts and dates, told apart only by the id.
    const Added before[] = {{"B", -10, 3}, {"A", -10, 3}, {"B", -20, 1}, {"C", -10, 3}, {"A", -20, 2}};
    const Added batch[] = {{"A", -10, 3}, {"B", -10, 3}, {"C", -30, 1}, {"A", -10, 3}, {"B", -20, 2},
                           {"A", -20, 1}, {"C", -10, 3}, {"B", -10, 3}, {"A", -30, 2}, {"B", -10, 1},
                           {"C", -20, 3}, {"A", -10, 3}};
    struct Keys {
        UInt8 key1;
        bool ascending1;
        UInt8 key2;
        bool ascending2;
    };
    const Keys cases[] = {{kSortDate, true, kSortMontant, true},
                          {kSortMontant, false, kSortLibelle, true},
                          {kSortLibelle, true, kSortDate, false},
                          {kSortLibelle, false, kSortMontant, false},
                          {kSortMontant, true, kSortMontant, true}};
    int run = 0;
    // The rows' ids and types after adding the operations, the second set in a batch or not;
    // a sub-operation added in the middle of the second set when asked.
    auto rowsOf = [&](const Keys& keys, bool batched, bool withSousOperation) {
        std::unique_ptr<ZEB3Compte> other = Create("Liste" + std::to_string(run++) + ".zebcompte");
        auto* rows = new ZEBCompteList(*other);
        rows->SetDisplayGroups(false);
        rows->SetSortKeys(keys.key1, keys.ascending1, keys.key2, keys.ascending2);
        auto add = [&](const Added& a) {
            Operation op = MakeOperation(a.label, a.amount, kOpEngage, CPMakeDate(a.day, 2, 2024));
            UInt32 id = 0;
            other->AddOperation(op, id);
            return id;
        };
        for (const Added& a : before)
            add(a);
        {
            std::optional<ZEBCompteChangesGuard> guard;
            if (batched)
                guard.emplace(*other);
            for (size_t i = 0; i < std::size(batch); ++i) {
                const UInt32 id = add(batch[i]);
                if (withSousOperation && i == 5) {
                    SousOperation sop = MakeSousOperation(-5);
                    UInt32 sousId = 0;
                    other->AddSousOperation(id, sop, sousId);
                }
            }
        }
        std::vector<std::pair<int, UInt32>> out;
        for (UInt32 r = 1; r <= rows->CountRows(); ++r) {
            const ListDataItem row = rows->GetRow(r);
            out.emplace_back(int(row.type), row.type == kListDataOperation ? row.data.op.op : row.data.sousOp.op);
        }
        other.reset();
        return out;
    };
    for (const Keys& keys : cases) {
        for (bool withSousOperation : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(keys.key1) << "/" << int(keys.key2) << " sub-operation "
                                            << withSousOperation);
            const auto oneByOne = rowsOf(keys, false, withSousOperation);
            EXPECT_EQ(oneByOne.size(), std::size(before) + std::size(batch) + (withSousOperation ? 2 : 0));
            EXPECT_EQ(rowsOf(keys, true, withSousOperation), oneByOne);
        }
    }
}

TEST_F(ListModelTest, RegistersAsTheListModuleAndWritesItsSettingsBack)
{
    EXPECT_EQ(account->GetListModule(), list);
    list->SetSortKeys(kSortMontant, true, kSortLibelle, false);
    account.reset();  // closes the list with it
    list = nullptr;
    account = Reopen();
    ZEBCompteListPrefs prefs;
    account->GetListPrefs(prefs);
    EXPECT_EQ(prefs.classement1, kSortMontant);
    EXPECT_EQ(prefs.classement2, kSortLibelle);
    EXPECT_EQ(prefs.ascendant2, 0);
    EXPECT_EQ(account->GetListModule(), nullptr);
    services.ExpectAlert("Le fichier « x.txt » n'a pas été importé : la liste des opérations de son compte n'a pas pu "
                         "s'ouvrir.");
    EXPECT_FALSE(account->ImportStatementFile(Spec("x.txt"), false));
    services.VerifyAllConsumed();
}

TEST_F(ListModelTest, ClosingWarnsOfANegativeCashAccount)
{
    account->SetAccountType(kCompteCaisse);
    Operation op = MakeOperation("Retrait", -10, kOpPointe, CPMakeDate(1, 2, 2024));
    UInt32 id = 0;
    account->AddOperation(op, id);
    services.ExpectAlert("Le compte de caisse Compte ne devrait pas être négatif !");
    list->WarnOfBalances();
    services.VerifyAllConsumed();
    // Destroyed (the account closing, the program quitting): no warning.
    delete list;
    EXPECT_EQ(account->GetListModule(), nullptr);
    list = nullptr;
    account.reset();
}

TEST_F(ListModelTest, ClosingWarnsOfANonBankAccountNotAtZero)
{
    account->SetAccountType(kCompteNonBancaire);
    AddOp("Prévu", 5, CPMakeDate(1, 2, 2024));
    services.ExpectAlert("Le compte d'opérations non bancaires Compte devrait avoir un solde nul !");
    list->WarnOfBalances();
    services.VerifyAllConsumed();
    account.reset();
}

// An operation split in several parts keeps its rows under it, its parts in their order,
// whichever way the list is sorted, among operations whose keys equal its own (same label,
// amount and day: they keep the order of their ids).
TEST_F(ListModelTest, SplitRowsStayUnderTheirOperationInEverySort)
{
    const CPDate day = CPMakeDate(4, 2, 2024);
    AddOp("Courses", -100, day);
    const UInt32 split = AddOp("Courses", -100, day);
    AddOp("Courses", -100, day);
    AddOp("", 20, day + 3600);
    AddOp("Virement permanent 12", -100, CPMakeDate(3, 2, 2024));
    for (const char* part : {"Viande", "Fruits", "Pain"}) {
        SousOperation sop = MakeSousOperation(-30);
        PString(part).CopyTo(sop.libelle);
        UInt32 sousId = 0;
        account->AddSousOperation(split, sop, sousId);
    }
    list->Rebuild();
    for (UInt32 r = 1; r <= list->CountRows(); ++r)
        if (list->GetRow(r).type == kListDataOperation && list->GetRow(r).data.op.op == split)
            list->SetOperationDeployed(r, true);
    const UInt32 count = list->CountRows();
    ASSERT_EQ(count, 9u);   // with the remainder line
    const struct {
        UInt8 key1;
        bool up1;
        UInt8 key2;
        bool up2;
    } table[] = {{kSortLibelle, true, kSortMontant, true},
                 {kSortLibelle, false, kSortMontant, false},
                 {kSortMontant, true, kSortLibelle, false},
                 {kSortMontant, false, kSortDate, true}};
    for (const auto& keys : table) {
        list->SetSortKeys(keys.key1, keys.up1, keys.key2, keys.up2);
        ASSERT_EQ(list->CountRows(), count);
        for (UInt32 r = 2; r <= count; ++r)
            EXPECT_LT(list->CompareRows(list->GetRow(r - 1), list->GetRow(r)), 0)
                << "keys " << int(keys.key1) << "/" << int(keys.key2) << " at row " << r;
        std::vector<std::string> labels = RowLabels();
        const auto at = std::find(labels.begin(), labels.end(), "  Viande");
        ASSERT_NE(at, labels.end());
        EXPECT_EQ(std::vector<std::string>(at - 1, at + 4),
                  (std::vector<std::string>{"Courses", "  Viande", "  Fruits", "  Pain", "  ="}))
            << "keys " << int(keys.key1) << "/" << int(keys.key2);
    }
}
