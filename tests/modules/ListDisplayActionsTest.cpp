// The display actions of the operations list over the dozen operations of the list
// fixture: hide, deploy and contract, collapse and expand groups, each undoable; the
// account itself never changes.
#include "modules/list/actions/ZEBCompteListDisplayActions.h"
#include "records/OperationOrdering.h"
#include "tests/modules/ListFixture.h"

class ListDisplayActionsTest : public ListFixture {
protected:
    UInt32 RowOf(UInt32 id)
    {
        UInt32 row = 0;
        return list->FindRow(id, row) ? row : 0;
    }
    void Select(std::initializer_list<UInt32> rows)
    {
        view.selected.clear();
        for (UInt32 r : rows)
            view.selected.insert(long(r) - 1);
    }
    bool Post(CPCommand command, bool option = false)
    {
        return list->PostAction(ZEBNewCompteListDisplayAction(*list, command, option));
    }
    bool CanUndo()
    {
        bool enabled = false, marked = false;
        list->GetUndoHandler().GetCommandState(kCPUndoCommand, enabled, marked);
        return enabled;
    }
    UInt32 HeaderRow(const std::string& title)
    {
        for (UInt32 r = 1; r <= list->CountRows(); ++r) {
            PString text;
            list->GetGroupTitle(list->GetRow(r), text);
            if (list->GetRowType(r) == kListDataGroup && text.ToUTF8() == title)
                return r;
        }
        return 0;
    }
};

TEST_F(ListDisplayActionsTest, HidingTheSelectionAndUndoingIt)
{
    const UInt32 before = list->CountRows();
    Select({RowOf(loyer), RowOf(courses)});
    ASSERT_TRUE(Post(3008));
    EXPECT_EQ(RowOf(loyer), 0u);
    EXPECT_EQ(RowOf(courses), 0u);
    EXPECT_EQ(list->CountRows(), before - 2);
    ASSERT_TRUE(list->GetUndoHandler().RunCommand(kCPUndoCommand));
    EXPECT_NE(RowOf(loyer), 0u);
    EXPECT_NE(RowOf(courses), 0u);
    EXPECT_EQ(view.selected, (std::set<long>{long(RowOf(loyer)) - 1, long(RowOf(courses)) - 1}));
    EXPECT_EQ(account->CountOperations(), 12);
}

TEST_F(ListDisplayActionsTest, HidingOnlySubOperationLinesLeavesNothingToUndo)
{
    list->GetUndoHandler().ClearAction();
    UInt32 row = RowOf(hyper);
    list->SetOperationDeployed(row, true);
    Select({row + 1, row + 2});
    EXPECT_FALSE(Post(3008));
    EXPECT_FALSE(CanUndo());
    // "Masquer le reste" with every line selected hides nothing.
    view.selected.clear();
    for (UInt32 r = 1; r <= list->CountRows(); ++r)
        view.selected.insert(long(r) - 1);
    EXPECT_FALSE(Post(3021));
}

TEST_F(ListDisplayActionsTest, DeployingShowsTheSubOperationsAndOneComplementLine)
{
    const UInt32 split = Add("Facture", -100, kOpEngage, CPMakeDate(1, 2, 2024));
    AddSplit(split, "Partie", -90, maison);
    list->SetOperationDeployed(RowOf(split), false);
    const UInt32 row = RowOf(split);
    Select({row});
    ASSERT_TRUE(Post(3009));
    ASSERT_GE(list->CountRows(), row + 2);
    EXPECT_EQ(list->GetRowType(row + 1), kListDataSousOperation);
    EXPECT_EQ(list->GetRowType(row + 2), kListDataOperationRow);
    ASSERT_TRUE(list->GetUndoHandler().RunCommand(kCPUndoCommand));
    EXPECT_TRUE(row == list->CountRows() || list->GetRowType(row + 1) == kListDataOperation);
    // "Tout déployer", undone: every operation contracted.
    ASSERT_TRUE(Post(3009, true));
    EXPECT_EQ(list->GetRowType(RowOf(pharmacie) + 1), kListDataSousOperation);
    ASSERT_TRUE(list->GetUndoHandler().RunCommand(kCPUndoCommand));
    for (UInt32 r = 1; r <= list->CountRows(); ++r)
        EXPECT_EQ(list->GetRowType(r), kListDataOperation);
}

TEST_F(ListDisplayActionsTest, CollapsingTwoGroupsSelectsBothTitlesAndAllGroupsMendsTheNoOp)
{
    list->SetSortKeys(kSortDate, true, kSortLibelle, true);
    list->SetDisplayGroups(true);
    Select({HeaderRow("Hier"), HeaderRow("Aujourd'hui")});
    ASSERT_TRUE(Post(3020));
    const UInt32 hier = HeaderRow("Hier"), today = HeaderRow("Aujourd'hui");
    EXPECT_EQ(list->GetRow(hier).data.group.extended, 0);
    EXPECT_EQ(list->GetRow(today).data.group.extended, 0);
    EXPECT_EQ(view.selected, (std::set<long>{long(hier) - 1, long(today) - 1}));
    ASSERT_TRUE(list->GetUndoHandler().RunCommand(kCPUndoCommand));
    EXPECT_NE(list->GetRow(HeaderRow("Hier")).data.group.extended, 0);

    // "Tout grouper" collapses every group, "Tout dégrouper" expands them again.
    ASSERT_TRUE(Post(3020, true));
    for (UInt32 r = 1; r <= list->CountRows(); ++r)
        EXPECT_EQ(list->GetRowType(r), kListDataGroup);
    ASSERT_TRUE(Post(3019, true));
    EXPECT_NE(RowOf(salaire), 0u);
    EXPECT_FALSE(Post(3019, true));   // nothing left to expand
}
