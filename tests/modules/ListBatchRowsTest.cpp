// Operations added to the list inside a batch of changes of the account: the rows, the
// rows read while the batch runs, and what the view shows, against the same operations
// added one by one.
#include <array>
#include <memory>
#include <optional>

#include "account/ZEBContainer.h"
#include "modules/list/ZEBCompteListHeader.h"
#include "modules/list/ZEBCompteListView.h"
#include "records/OperationOrdering.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/modules/ListTestSupport.h"
#include "tests/ui/support/FakeListPeer.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/views/CPView.h"

namespace {

using RowKey = ListRowKey;

struct SeenRows {
    std::vector<RowKey> shown, hidden;
    bool operator==(const SeenRows& o) const { return shown == o.shown && hidden == o.hidden; }
};

SeenRows Seen(ZEBCompteList& list)
{
    SeenRows out;
    for (UInt32 r = 1; r <= list.CountRows(); ++r)
        out.shown.push_back(ListRowKeyOf(list.GetRow(r)));
    const CPArray_T<ListDataItem>& hidden = list.GetHiddenRows();
    for (UInt32 i = 1; i <= hidden.GetCount(); ++i)
        out.hidden.push_back(ListRowKeyOf(hidden.GetItem(i)));
    return out;
}

std::ostream& operator<<(std::ostream& s, const SeenRows& rows) { return PrintListRows(s, rows.shown, rows.hidden); }

struct Added {
    const char* label;
    double amount;
    SInt16 day;
    OpStatus status;
    int sousOps;   // sub-operations added right after the operation
};

// Many equal keys: labels, amounts, dates and statuses repeat, told apart by the id.
const Added kBefore[] = {{"B", -10, 3, kOpEngage, 0}, {"A", -10, 3, kOpPointe, 1}, {"B", -20, 1, kOpEngage, 0},
                         {"C", -10, 3, kOpPrevu, 0},  {"A", -20, 2, kOpEngage, 2}};
const Added kBatch[] = {{"A", -10, 3, kOpEngage, 0}, {"B", -10, 3, kOpPointe, 2}, {"C", -30, 1, kOpEngage, 0},
                        {"A", -10, 3, kOpPrevu, 0},  {"B", -20, 2, kOpEngage, 1}, {"A", -20, 1, kOpEngage, 0},
                        {"C", -10, 3, kOpPointe, 0}, {"B", -10, 3, kOpEngage, 0}, {"A", -30, 2, kOpPrevu, 3},
                        {"B", -10, 1, kOpEngage, 0}, {"C", -20, 3, kOpEngage, 0}, {"A", -10, 3, kOpPointe, 0}};

struct Keys {
    UInt8 key1;
    bool ascending1;
    UInt8 key2;
    bool ascending2;
};
const Keys kKeys[] = {{kSortDate, true, kSortMontant, true}, {kSortMontant, false, kSortLibelle, true},
                      {kSortStatus, true, kSortLibelle, false}, {kSortMontant, true, kSortMontant, true}};

class ListBatchRowsTest : public ListTest {
protected:
    int run = 0;

    // A fresh account and list under the keys; the first operations added one by one,
    // then the others, in a batch or not. Each operation may get sub-operations, and one
    // operation listed before the batch gets one during it. `during` is called after
    // each operation of the second set.
    SeenRows RowsOf(const Keys& keys, bool groups, bool batched, const Added* second, size_t count,
                    const std::function<void(ZEBCompteList&, size_t)>& during = nullptr)
    {
        std::unique_ptr<ZEB3Compte> other = Create("Liste" + std::to_string(run++) + ".zebcompte");
        auto* rows = new ZEBCompteList(*other);
        rows->SetDisplayGroups(groups);
        rows->SetSortKeys(keys.key1, keys.ascending1, keys.key2, keys.ascending2);
        auto add = [&](const Added& a) {
            Operation op = MakeOperation(a.label, a.amount, a.status, CPMakeDate(a.day, 2, 2024));
            UInt32 id = 0;
            other->AddOperation(op, id);
            for (int k = 0; k < a.sousOps; ++k) {
                SousOperation sop = MakeSousOperation(-1.0 - k);
                UInt32 sousId = 0;
                other->AddSousOperation(id, sop, sousId);
            }
            return id;
        };
        UInt32 firstId = 0;
        for (const Added& a : kBefore) {
            const UInt32 id = add(a);
            firstId = firstId ? firstId : id;
        }
        {
            std::optional<ZEBCompteChangesGuard> guard;
            if (batched)
                guard.emplace(*other);
            for (size_t i = 0; i < count; ++i) {
                add(second[i]);
                if (i == count / 2) {
                    SousOperation sop = MakeSousOperation(-0.5);
                    UInt32 sousId = 0;
                    other->AddSousOperation(firstId, sop, sousId);
                }
                if (during)
                    during(*rows, i);
            }
        }
        SeenRows out = Seen(*rows);
        other.reset();
        return out;
    }
};

} // namespace

// Enough rows added for them to be merged at the end of the batch, or so few that they are
// inserted: the same rows as adding them one by one, groups on or off.
TEST_F(ListBatchRowsTest, BatchAddedRowsAreTheRowsAddedOneByOne)
{
    for (const Keys& keys : kKeys) {
        for (bool groups : {false, true}) {
            for (size_t count : {std::size(kBatch), size_t(1)}) {
                SCOPED_TRACE(testing::Message() << int(keys.key1) << "/" << int(keys.key2) << " groups " << groups
                                                << " added " << count);
                const SeenRows oneByOne = RowsOf(keys, groups, false, kBatch, count);
                EXPECT_EQ(RowsOf(keys, groups, true, kBatch, count), oneByOne);
                size_t operations = 0;
                for (const RowKey& k : oneByOne.shown)
                    operations += k[0] == kListDataOperation;
                for (const RowKey& k : oneByOne.hidden)
                    operations += k[0] == kListDataOperation;
                EXPECT_EQ(operations, std::size(kBefore) + count);
            }
        }
    }
}

// What is read while the batch runs is what adding one by one shows at that point (groups
// are off during a batch).
TEST_F(ListBatchRowsTest, RowsReadDuringTheBatchAreInPlace)
{
    for (const Keys& keys : kKeys) {
        SCOPED_TRACE(testing::Message() << int(keys.key1) << "/" << int(keys.key2));
        std::vector<SeenRows> expected, batched;
        std::vector<std::pair<UInt32, UInt32>> found;   // row found, row expected
        RowsOf(keys, false, false, kBatch, std::size(kBatch),
               [&](ZEBCompteList& rows, size_t i) {
                   if (i % 3 == 2)
                       expected.push_back(Seen(rows));
               });
        RowsOf(keys, true, true, kBatch, std::size(kBatch), [&](ZEBCompteList& rows, size_t i) {
            if (i % 3 != 2)
                return;
            EXPECT_TRUE(rows.IsInBatch());
            batched.push_back(Seen(rows));
            // The last operation's row is found where the rows hold it.
            const RowKey last = batched.back().shown.empty() ? RowKey{} : batched.back().shown.back();
            UInt32 row = 0;
            if (last[0] == kListDataOperation && rows.FindRow(last[1], row))
                found.emplace_back(row, UInt32(batched.back().shown.size()));
        });
        EXPECT_EQ(batched, expected);
        for (const auto& [row, wanted] : found)
            EXPECT_EQ(row, wanted);
    }
}

namespace {

// The list over the account's view on the fake platform.
class ListBatchViewTest : public AccountsGroupTest {
protected:
    FakePlatform platform;
    ZEBCompte* account = nullptr;
    ZEBCompteList* list = nullptr;
    CPContainerView host{nullptr, nullptr, 1, 0, 0, 900, 600, 0};
    std::unique_ptr<ZEBCompteListView> view;

    void SetUp() override
    {
        platform.screen = Rect{0, 0, 600, 800};
        ZEBContainer::SetCurrent(container.get());
        account = Open(AddAccountFile("Courant.zebcompte"));
        ASSERT_NE(account, nullptr);
        list = new ZEBCompteList(*account);
        list->SetDisplayGroups(false);
        list->SetSortKeys(kSortLibelle, true, kSortDate, true);
        list->GetHeader().ColumnsChanged();
        view = std::make_unique<ZEBCompteListView>(*account, *list, nullptr, &host, 3, 0, 0, 800, 200, 48);
    }
    void TearDown() override
    {
        view.reset();
        ZEBContainer::SetCurrent(nullptr);
        AccountsGroupTest::TearDown();
    }
    FakeListPeer& Peer() { return *platform.ListPeerOf(view.get()); }
    void Add(int n)
    {
        const std::string label = std::string(1, char('A' + (n * 7) % 26)) + std::to_string(n);
        Operation op = MakeOperation(label.c_str(), -n, kOpEngage, CPMakeDate(SInt16(1 + n % 28), 3, 2026));
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
};

} // namespace

// A batch keeps the selected lines and the first line shown, as insertions do, whether its
// rows are merged (many) or inserted (few).
TEST_F(ListBatchViewTest, TheSelectionAndTheFirstLineStayAcrossABatch)
{
    int n = 0;
    for (; n < 40; ++n)
        Add(n);
    for (int added : {60, 1}) {
        SCOPED_TRACE(added);
        view->SelectOneLine(5);
        view->SelectLine(7, true);
        view->ScrollTo(12);
        const UInt32 before = list->CountRows();
        {
            ZEBCompteChangesGuard batch(*account);
            for (int i = 0; i < added; ++i)
                Add(n++);
        }
        EXPECT_EQ(list->CountRows(), before + UInt32(added));
        EXPECT_EQ(Peer().lines, SInt32(list->CountRows()));
        EXPECT_EQ(Peer().selection, (std::set<SInt32>{5, 7}));
        EXPECT_EQ(view->GetFirstVisibleLine(), 12);
        // Sorted on the labels.
        std::vector<std::string> labels;
        for (UInt32 r = 1; r <= list->CountRows(); ++r) {
            Operation op;
            account->GetOperation(list->GetRow(r).data.op.op, op);
            labels.push_back(PString(op.libelle).ToUTF8());
        }
        EXPECT_TRUE(std::is_sorted(labels.begin(), labels.end()));
    }
}
