// The operations list rows kept by the account totals between two openings of the
// list.

#include "tests/account/AccountTestSupport.h"

#include "account/ZEB3CompteList.h"

namespace {

ListDataItem Row(ListDataType type, UInt32 ref)
{
    ListDataItem row;
    row.type = type;
    row.data.op.op = ref;
    return row;
}

}  // namespace

TEST_F(AccountTest, SavedListRowsAreUsedOnceAndInTheirOrder)
{
    auto account = Create();
    UInt32 a = 0, b = 0;
    Operation income = MakeOperation("Salaire", 1000, kOpPointe);
    Operation expense = MakeOperation("Loyer", -400, kOpEngage);
    expense.montantTva = -40;
    account->AddOperation(income, a);
    account->AddOperation(expense, b);

    {
        ZEB3CompteList list(*account);
        list.BuildRows();
        EXPECT_FALSE(list.UsedSavedRows());
        ASSERT_EQ(list.GetRows().GetCount(), 2u);
        EXPECT_EQ(+list.GetRows().GetItem(1).data.op.op, a);
        EXPECT_EQ(list.GetOperationCount(), 2u);
        EXPECT_DOUBLE_EQ(list.GetTotals().recette.pointe, 1000);
        EXPECT_DOUBLE_EQ(list.GetTotals().depense.engage, -400);
        EXPECT_DOUBLE_EQ(list.GetVatTotals().tva, -40);
        EXPECT_DOUBLE_EQ(list.GetVatTotals().ht, 1000 - 360);
    }
    // Rows of every kind come back in their order; only operation rows count.
    CPArray_T<ListDataItem> saved;
    saved.AddItem(Row(kListDataGroup, 0));
    saved.AddItem(Row(kListDataOperation, b));
    saved.AddItem(Row(kListDataSousOperation, 77));
    saved.AddItem(Row(kListDataOperation, a));
    account->GetTotaux()->SetListRows(saved);
    ZEB3CompteList list(*account);
    list.BuildRows();
    EXPECT_TRUE(list.UsedSavedRows());
    ASSERT_EQ(list.GetRows().GetCount(), 4u);
    EXPECT_EQ(list.GetRows().GetItem(1).type, kListDataGroup);
    EXPECT_EQ(+list.GetRows().GetItem(2).data.op.op, b);
    EXPECT_EQ(list.GetRows().GetItem(3).type, kListDataSousOperation);
    EXPECT_EQ(list.GetOperationCount(), 2u);
    EXPECT_DOUBLE_EQ(list.GetTotals().recette.pointe, 1000);

    list.BuildRows();
    EXPECT_FALSE(list.UsedSavedRows());
    EXPECT_EQ(list.GetRows().GetCount(), 2u);
}

TEST_F(AccountTest, SavedRowsNamingAGoneOperationAreBuiltAgain)
{
    auto account = Create();
    UInt32 a = 0, b = 0;
    Operation one = MakeOperation("Un", -1, kOpEngage);
    Operation two = MakeOperation("Deux", -2, kOpEngage);
    account->AddOperation(one, a);
    account->AddOperation(two, b);
    CPArray_T<ListDataItem> saved;
    saved.AddItem(Row(kListDataOperation, a));
    saved.AddItem(Row(kListDataOperation, b));
    saved.AddItem(Row(kListDataOperation, 999999));
    account->GetTotaux()->SetListRows(saved);
    ZEB3CompteList list(*account);
    list.BuildRows();
    EXPECT_FALSE(list.UsedSavedRows());
    EXPECT_EQ(list.GetRows().GetCount(), 2u);
    EXPECT_EQ(list.GetOperationCount(), 2u);
}
