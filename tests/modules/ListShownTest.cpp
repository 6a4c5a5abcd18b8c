// What the operations list shows: every operation, a selection in its four modes, a
// quick search; with the totals of what is shown.
#include "account/actions/ZEBCompteAction.h"
#include "account/sets/ZEBSelectionMaskDialog.h"
#include "account/ZEBCompteTotaux.h"
#include "records/OperationOrdering.h"
#include "tests/modules/ListFixture.h"

class ListShownTest : public ListFixture {};

TEST_F(ListShownTest, QuickSearchTable)
{
    struct Case {
        const char* text;
        std::vector<std::string> shown;
    } cases[] = {
        {"50", {"Courses", "Remboursement"}},       // credit and debit
        {"-50", {"Courses"}},                      // the debit only
        {"+50", {"Remboursement"}},
        {"42,5", {"Restaurant"}},
        {"9/02", {"Salaire"}},                     // its date
        {"loyer", {"Loyer"}},                      // in the label, any case
        {"Santé", {"Pharmacie"}},                  // a sub-operation's category
        {"Alimentation", {"Courses", "Hypermarché"}},
        {"viande", {"Hypermarché"}},               // a sub-operation's label
        {"-60", {"Essence", "Hypermarché"}},       // a sub-operation's amount
        {"1+1", {}},                               // never evaluated
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        list->SetSearchText(PString::FromUTF8(c.text));
        EXPECT_EQ(Sorted(Rows()), Sorted(c.shown)) << c.text;
        EXPECT_FALSE(list->IsShowAll()) << c.text;
    }
    list->SetSearchText(PString());
    EXPECT_TRUE(list->IsShowAll());
    EXPECT_EQ(list->CountRows(), 12u);
}

TEST_F(ListShownTest, QuickSearchTextIsCutTo32Characters)
{
    const std::string text32 = "Loyer" + std::string(27, 'x');
    list->SetSearchText(PString::FromUTF8(text32 + "12345678"));
    EXPECT_EQ(list->GetSearchText().ToUTF8(), text32);
    // A label holding the 32 characters but not the 40 is found.
    Add((text32 + " fin").c_str(), -1, kOpEngage, CPMakeDate(1, 2, 2024));
    list->SetSearchText(PString::FromUTF8(text32 + "12345678"));
    ASSERT_EQ(list->CountRows(), 1u);
    std::string long255(255, '7');
    list->SetSearchText(PString::FromUTF8(long255));
    EXPECT_EQ(list->GetSearchText().GetLength(), 32);
    EXPECT_EQ(list->CountRows(), 0u);
}

TEST_F(ListShownTest, MaskModesTable)
{
    struct Case {
        const char* before;   // quick search giving the rows before the mask
        const char* label;
        SInt16 mode;
        std::vector<std::string> shown;
    } cases[] = {
        {"", "ou", 1, {"Courses", "Hypermarché", "Remboursement"}},   // "Ampoules" below it
        {"50", "ou", 2, {"Courses", "Remboursement"}},
        {"50", "Loyer", 3, {"Courses", "Loyer", "Remboursement"}},
        {"50", "zzz", 3, {"Courses", "Remboursement"}},   // matching nothing keeps the rows
        {"50", "Courses", 4, {"Remboursement"}},
        {"50", "e", 4, {}},                              // matching everything empties
    };
    for (const Case& c : cases) {
        list->SetSearchText(PString::FromUTF8(c.before));
        list->SetSelectionMask(LabelMask(c.label, c.mode));
        EXPECT_EQ(Sorted(Rows()), Sorted(c.shown)) << c.label << " mode " << c.mode;
        EXPECT_EQ(list->GetMaskMode(), c.mode);
        ZEBSelectionMask mask;
        EXPECT_EQ(list->GetSelectionMask(mask), !list->IsShowAll());
    }
}

TEST_F(ListShownTest, AMaskMatchingEveryOperationSetsShowAll)
{
    list->SetSelectionMask(LabelMask("", 1));
    EXPECT_EQ(list->CountRows(), 12u);
    EXPECT_TRUE(list->IsShowAll());
    // So the next rebuild ignores the mask.
    list->Rebuild();
    EXPECT_EQ(list->CountRows(), 12u);
}

TEST_F(ListShownTest, EditedMaskAppliesOnOK)
{
    int runs = 0;
    bool ok = false;
    ZEBGetSelectionMaskDialog() = [&](ZEBCompte* a, StringPtr name, ZEBSelectionMask& mask, SInt16 kind) {
        ++runs;
        EXPECT_EQ(a, account.get());
        EXPECT_EQ(PString(name).ToUTF8(), "Montrer...");
        // "Montrer..." edits the mask of a shown list: the list modes are offered.
        EXPECT_EQ(kind, kZEBMaskKindList);
        PString("Loyer").CopyTo(mask.libelle);
        return ok;
    };
    EXPECT_FALSE(list->EditSelectionMask());
    EXPECT_EQ(list->CountRows(), 12u);
    ok = true;
    EXPECT_TRUE(list->EditSelectionMask());
    EXPECT_EQ(Rows(), std::vector<std::string>{"Loyer"});
    EXPECT_EQ(runs, 2);
    ZEBGetSelectionMaskDialog() = nullptr;
}

TEST_F(ListShownTest, VATTotalsOfTheShownOperations)
{
    CodeLog messages(ZEBCompteList::kListMessage);
    list->AttachListener(&messages);
    list->SetSearchText(PString::FromUTF8("Courses"));
    ASSERT_FALSE(messages.codes.empty());
    EXPECT_EQ(messages.codes.back(), ZEBCompteList::kListVATChanged);
    TvaMontant vat;
    list->GetVATTotals(vat);
    EXPECT_NEAR(vat.tva, -8.33, 1e-9);
    EXPECT_NEAR(vat.ht, -41.67, 1e-9);
    // A new operation is shown whatever the selection, and adds its VAT.
    Add("Courses bis", -12, kOpEngage, CPMakeDate(4, 2, 2024), 0, -2);
    list->GetVATTotals(vat);
    EXPECT_NEAR(vat.tva, -10.33, 1e-9);
    messages.StopListeningToAll();
}

TEST_F(ListShownTest, ASplitAddingUpHasNoRemainderUntilOneAmountChanges)
{
    UInt32 row = 0;
    ASSERT_TRUE(list->FindRow(hyper, row));
    list->SetOperationDeployed(row, true);
    ASSERT_TRUE(list->FindRow(hyper, row));
    EXPECT_EQ(list->GetRowType(row + 1), kListDataSousOperation);
    EXPECT_EQ(list->GetRowType(row + 2), kListDataSousOperation);
    EXPECT_NE(list->GetRowType(row + 3), kListDataOperationRow);
    SousOperation sop;
    account->GetSousOperation(hyperMaison, sop);
    sop.montant = -30;
    account->ModifySousOperation(hyper, sop, hyperMaison);
    ASSERT_TRUE(list->FindRow(hyper, row));
    ASSERT_EQ(list->GetRowType(row + 3), kListDataOperationRow);
    double amount = 0;
    ASSERT_TRUE(list->GetLineAmount(row + 3, amount));
    EXPECT_NEAR(amount, -10, 1e-9);
    sop.montant = -40;
    account->ModifySousOperation(hyper, sop, hyperMaison);
    ASSERT_TRUE(list->FindRow(hyper, row));
    EXPECT_NE(list->GetRowType(row + 3), kListDataOperationRow);
}

TEST_F(ListShownTest, RowDataAmountsAndTheWalkWithoutAView)
{
    list->SetView(nullptr);
    list->DeployAll(true);
    // Two split operations: 12 rows, 3 sub-operations, one remainder (the pharmacy's).
    EXPECT_EQ(list->CountRows(), 16u);
    std::vector<UInt32> walked;
    Operation op;
    UInt32 id = 0, row = 0;
    for (bool more = list->GetFirstRowOperation(op, id, row); more; more = list->GetNextRowOperation(op, id, row)) {
        EXPECT_EQ(list->GetRowType(row), kListDataOperation);
        walked.push_back(id);
    }
    EXPECT_EQ(walked.size(), 12u);
    ASSERT_TRUE(list->FindRow(pharmacie, row));
    ListDataItem item;
    SousOperation sop;
    UInt32 sousId = 0;
    ASSERT_TRUE(list->GetRowData(row + 1, &item, &op, &id, &sop, &sousId, nullptr, nullptr, nullptr));
    EXPECT_EQ(id, pharmacie);
    EXPECT_EQ(sousId, pharmacieSoins);
    EXPECT_EQ(PString(sop.libelle).ToUTF8(), "Soins");
    double amount = 0;
    ASSERT_TRUE(list->GetLineAmount(row + 2, amount));
    EXPECT_NEAR(amount, -10, 1e-9);   // the remainder
    EXPECT_FALSE(list->GetLineAmount(99, amount));
    ListDataItem at;
    UInt32 atRow = 0;
    ASSERT_TRUE(list->GetOperationRowAt(row + 2, at, atRow));
    EXPECT_EQ(atRow, row);
    list->DeployAll(false);
    EXPECT_EQ(list->CountRows(), 12u);
    list->SetView(&view);
}

TEST_F(ListShownTest, FindSelectsTheNextMatchAndBeepsAtTheEnd)
{
    ASSERT_TRUE(list->FindWithMask(LabelMask("e", 1)));
    ASSERT_EQ(view.selected.size(), 1u);
    const long first = *view.selected.begin();
    ASSERT_TRUE(list->FindFrom(UInt32(first + 1), false));
    EXPECT_GT(*view.selected.begin(), first);
    EXPECT_TRUE(list->IsFindMaskSet());
    const int beeps = services.beeps;
    EXPECT_FALSE(list->FindWithMask(LabelMask("zzz", 1)));
    EXPECT_EQ(services.beeps, beeps + 1);
}

TEST_F(ListShownTest, RevealingAHiddenOperationAsksToShowAll)
{
    list->SetSearchText(PString::FromUTF8("Loyer"));
    services.ExpectAsk("L'opération est masquée, souhaitez-vous afficher toutes les opérations ?", false);
    EXPECT_FALSE(list->RevealOperation(salaire, false));
    EXPECT_EQ(list->CountRows(), 1u);
    services.ExpectAsk("L'opération est masquée", true);
    EXPECT_TRUE(list->RevealOperation(salaire, false));
    EXPECT_TRUE(list->IsShowAll());
    UInt32 row = 0;
    ASSERT_TRUE(list->FindRow(salaire, row));
    EXPECT_EQ(view.selected, std::set<long>{long(row) - 1});
}

TEST_F(ListShownTest, AddAndHideOperationRows)
{
    list->SetSearchText(PString::FromUTF8("Loyer"));
    list->AddOperationRow(pharmacie, true);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Pharmacie", "  Soins", "  =", "Loyer"}));
    list->HideOperationRow(pharmacie);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Loyer"});
    EXPECT_FALSE(list->IsShowAll());
}

TEST_F(ListShownTest, SavedRowsComeBackAndDropWhatIsGone)
{
    list->SetSearchText(PString::FromUTF8("e"));
    UInt32 row = 0;
    ASSERT_TRUE(list->FindRow(pharmacie, row));
    list->SetOperationDeployed(row, true);
    const UInt32 count = list->CountRows();
    list->SaveRows();
    // Rows the list never makes, and rows of an operation that goes meanwhile.
    CPArray_T<ListDataItem> saved(10);
    ASSERT_TRUE(account->GetTotaux()->TakeListRows(saved));
    ListDataItem odd;
    odd.type = 9;
    odd.data.op.op = loyer;
    saved.AddItem(odd);
    ListDataItem orphan;
    orphan.type = kListDataSousOperation;
    orphan.data.sousOp.op = 999;
    orphan.data.sousOp.sousOp = 1;
    saved.InsertItemAt(1, orphan);
    account->GetTotaux()->SetListRows(saved);
    account->DeleteOperation(pharmacie);
    list->ShowAllAndRebuild();
    ASSERT_TRUE(list->RestoreRows());
    EXPECT_EQ(list->CountRows(), count - 3);   // the pharmacy with its two rows
    for (UInt32 r = 1; r <= list->CountRows(); ++r)
        EXPECT_EQ(list->GetRowType(r), kListDataOperation);
    EXPECT_FALSE(list->RestoreRows());   // handed back once
}


namespace {

// Records what the list asks of its view beyond the selection.
class ScrollingView : public FakeListView {
public:
    using FakeListView::FakeListView;
    long first = 0;
    std::vector<long> scrolledTo;
    int bottoms = 0, refreshes = 0, cursors = 0;
    long GetFirstVisibleLine() override { return first; }
    void ScrollTo(long line) override { scrolledTo.push_back(line); }
    void ScrollToBottom() override { ++bottoms; }
    void Refresh() override { ++refreshes; }
    void CursorChanged() override { ++cursors; }
};

} // namespace

TEST_F(ListShownTest, ABatchKeepsTheFirstLineAndTheViewIsToldOfChanges)
{
    ScrollingView scrolling(*list);
    list->SetView(&scrolling);
    scrolling.first = 4;
    {
        ZEBCompteChangesGuard batch(*account);
        scrolling.first = 0;   // the rows moved meanwhile
        Add("Pain", -2, kOpEngage, CPMakeDate(10, 2, 2024));
    }
    EXPECT_EQ(scrolling.scrolledTo, std::vector<long>{4});
    list->SetSearchText(PString::FromUTF8("Pain"));
    EXPECT_EQ(scrolling.refreshes, 1);
    EXPECT_GE(scrolling.bottoms, 1);
    // The account's list settings changed: the click mode too.
    ZEBCompteListPrefs prefs = *list->GetListPrefs();
    prefs.clickMode = 1;
    account->SetListPrefs(prefs);
    EXPECT_EQ(list->GetListPrefs()->clickMode, 1);
    EXPECT_EQ(scrolling.cursors, 1);
    list->SetView(&view);
}

TEST_F(ListShownTest, SelectionOfTheViewIsKeptByRowsAcrossGrouping)
{
    UInt32 row = 0;
    ASSERT_TRUE(list->FindRow(salaire, row));
    view.SelectLine(long(row) - 1);
    list->SetDisplayGroups(true);   // headers come in above it
    ASSERT_TRUE(list->FindRow(salaire, row));
    EXPECT_EQ(view.selected, std::set<long>{long(row) - 1});
}

TEST_F(ListShownTest, StoredSettingsOutOfRangeReadAsDefaults)
{
    ZEBCompteListPrefs prefs = *list->GetListPrefs();
    prefs.classement1 = 40;
    prefs.classement2 = 27;
    prefs.clickMode = 9;
    prefs.soldesMode = 7;
    account->SetListPrefs(prefs);
    list->SetView(nullptr);
    delete list;
    ZEBCompteListPrefs stored = prefs;
    account->GetListPrefs(stored);
    stored.classement1 = 40;
    stored.clickMode = 9;
    stored.soldesMode = 0;
    account->SetListPrefs(stored);
    list = new ZEBCompteList(*account);
    list->SetView(&view);
    EXPECT_EQ(list->GetListPrefs()->classement1, 0);
    EXPECT_EQ(list->GetListPrefs()->classement2, 0);
    EXPECT_EQ(list->GetListPrefs()->clickMode, 0);
    EXPECT_EQ(list->GetListPrefs()->soldesMode, 1);
    list->ShowAllAndRebuild();
    EXPECT_EQ(list->CountRows(), 12u);
}

TEST_F(ListShownTest, RemovingAnOperationTheListDoesNotShowLeavesItsTotals)
{
    list->SetSearchText(PString::FromUTF8("Loyer"));
    EXPECT_EQ(list->GetOperationCount(), 1);
    CodeLog cmod(kZEBCompteModuleMessage);
    list->AttachListener(&cmod);
    account->DeleteOperation(salaire);
    EXPECT_EQ(cmod.codes, std::vector<SInt32>{kCModOperationRemoved});
    EXPECT_EQ(list->GetOperationCount(), 1);
    ExtMontantSet totals;
    list->GetTotals(totals);
    EXPECT_NEAR(totals.recette.pointe, 0, 1e-9);
    EXPECT_NEAR(totals.depense.engage, -650, 1e-9);
    account->DeleteOperation(loyer);
    EXPECT_EQ(list->GetOperationCount(), 0);
    list->GetTotals(totals);
    EXPECT_NEAR(totals.depense.engage, 0, 1e-9);
    cmod.StopListeningToAll();
}

namespace {

// The live operation of that label; 0 when there is none.
UInt32 OperationNamed(ZEBCompte& account, const char* label)
{
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
        if (!op.header.deleted && PString(op.libelle).ToUTF8() == label)
            return id;
    return 0;
}

UInt32 PartNamed(ZEBCompte& account, UInt32 operationId, const char* label)
{
    Operation op;
    account.GetOperation(operationId, op);
    SousOperation sop;
    UInt32 id = 0;
    for (bool more = account.FirstSousOperationOf(op, sop, id); more; more = account.NextSousOperationOf(op, sop, id))
        if (PString(sop.libelle).ToUTF8() == label)
            return id;
    return 0;
}

} // namespace

// Removals of a replay, which the list takes out together at the batch's end, leave the
// rows the same removals leave one by one: an operation with its parts, a part whose
// operation then shows its remainder, the last part whose remainder goes, plain
// operations; the undo between them gives the rows back.
TEST_F(ListShownTest, RemovalsInABatchLeaveTheRowsOfRemovalsOneByOne)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> removed;   // operation, part (none: all of it)
        const char* shown;                  // an operation left, and the rows of its parts
        std::vector<std::string> parts;
    };
    const std::vector<Case> cases = {
        {"an operation with its parts", {{"Hypermarché", nullptr}}, "Pharmacie", {"  Soins", "  ="}},
        {"one part", {{"Hypermarché", "Ampoules"}}, "Hypermarché", {"  Viande", "  ="}},
        {"both parts", {{"Hypermarché", "Ampoules"}, {"Hypermarché", "Viande"}}, "Hypermarché", {}},
        {"the last part", {{"Pharmacie", "Soins"}}, "Pharmacie", {}},
        {"plain operations and a part", {{"Loyer", nullptr}, {"Courses", nullptr}, {"Hypermarché", "Viande"}},
         "Hypermarché", {"  Ampoules", "  ="}},
    };
    list->DeployAll(true);
    // The rows of the parts under the operation's row.
    auto partsOf = [](const std::vector<std::string>& rows, const std::string& label) {
        std::vector<std::string> parts;
        auto at = std::find(rows.begin(), rows.end(), label);
        for (auto row = at == rows.end() ? at : at + 1; row != rows.end() && row->rfind("  ", 0) == 0; ++row)
            parts.push_back(*row);
        return parts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> initial = RowLabels();
        ZEBCompteAction action(0, 0, 0, 0, *account);
        for (const auto& [label, part] : c.removed) {
            const UInt32 id = OperationNamed(*account, label);
            ASSERT_NE(id, 0u);
            if (part)
                action.DeleteSousOperation(id, PartNamed(*account, id, part), false);
            else
                action.DeleteOperation(id);
        }
        const std::vector<std::string> oneByOne = RowLabels();
        EXPECT_EQ(partsOf(oneByOne, c.shown), c.parts);
        // A part put back comes after its operation's other parts.
        ASSERT_TRUE(action.Undo());
        EXPECT_EQ(Sorted(RowLabels()), Sorted(initial));
        ASSERT_TRUE(action.Redo());
        EXPECT_EQ(RowLabels(), oneByOne);
        ASSERT_TRUE(action.Undo());
        EXPECT_EQ(Sorted(RowLabels()), Sorted(initial));
    }
}
