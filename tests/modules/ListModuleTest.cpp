// The operations list as a module of its account: its own window, the user's close,
// what a view hears ('CMOD' and 'LIST'), its display currency and its 'Oper' elements.
#include "modules/list/ZEBCompteList.h"
#include "modules/base/ZEBWindow.h"
#include "records/prefs/ZEBWindowPosSet.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/modules/ModuleTestSupport.h"

namespace {

// 'CMOD' and 'LIST' codes in order.
class ListLog : public CPListener {
public:
    std::vector<std::string> events;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*) override
    {
        if (kind == kZEBCompteModuleMessage)
            events.push_back("CMOD " + std::to_string(code));
        else if (kind == ZEBCompteList::kListMessage)
            events.push_back("LIST " + std::to_string(code));
    }
};

} // namespace

class ListModuleTest : public ModuleGroupTest {
protected:
    ZEBCompteList* list = nullptr;

    void SetUp() override
    {
        ModuleGroupTest::SetUp();
        list = new ZEBCompteList(*account);
        list->SetDisplayGroups(false);
    }
    UInt32 Add(const char* label, double amount, OpStatus status)
    {
        Operation op = MakeOperation(label, amount, status, CPMakeDate(5, 2, 2024));
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
};

TEST_F(ListModuleTest, OpensInItsOwnWindowTitledAndPlacedAsKept)
{
    Add("Loyer", -650, kOpEngage);
    const Rect kept{80, 90, 700, 1150};
    account->GetWindowPositions()->SaveFrame(kZEBModuleWindowID, kept, P("Courant"));
    list->Open(nullptr);
    auto* window = dynamic_cast<ZEBWindow*>(list->GetWindow());
    ASSERT_NE(window, nullptr);
    PString title;
    window->GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Courant");
    EXPECT_TRUE(window->GetFrame() == kept);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(list->CountRows(), 1u);
    EXPECT_EQ(list->GetOperationCount(), 1);
    // The user closes it: the list goes with its window.
    list->CloseWindow();
    list = nullptr;
    EXPECT_EQ(account->GetListModule(), nullptr);
}

TEST_F(ListModuleTest, TheUsersCloseWarnsOfANegativeCashAccount)
{
    account->SetAccountType(kCompteCaisse);
    Add("Retrait", -10, kOpPointe);
    list->Open(nullptr);
    services.ExpectAlert("Le compte de caisse Courant ne devrait pas être négatif !");
    list->CloseWindow();
    services.VerifyAllConsumed();
    // Destroyed with the account, it says nothing.
    list = new ZEBCompteList(*account);
    delete list;
}

TEST_F(ListModuleTest, ARebuildTellsTheTotalsThenTheCountThenThatItIsDone)
{
    Add("Loyer", -650, kOpEngage);
    Add("Salaire", 2000, kOpPointe);
    ListLog log;
    list->AttachListener(&log);
    list->Rebuild();
    EXPECT_EQ(log.events, (std::vector<std::string>{"CMOD 4", "LIST 9", "CMOD 3", "CMOD 2"}));
    ExtMontantSet totals;
    list->GetTotals(totals);
    EXPECT_NEAR(totals.depense.engage, -650, 1e-9);
    EXPECT_NEAR(totals.recette.pointe, 2000, 1e-9);
    EXPECT_TRUE(list->IsShowAll());
    log.events.clear();
    list->SetSortKeys(7, true, 0, true);
    EXPECT_EQ(log.events, std::vector<std::string>{"LIST 1"});
    list->StopListeningToAll();
}

TEST_F(ListModuleTest, APlannedExpenseTurnedIntoAReconciledIncomeMovesBothTotals)
{
    const UInt32 id = Add("Avance", -10, kOpPrevu);
    list->Rebuild();
    ListLog log;
    list->AttachListener(&log);
    Operation op;
    account->GetOperation(id, op);
    op.montant = 10;
    op.status = kOpPointe;
    account->ModifyOperation(id, op);
    ExtMontantSet totals;
    list->GetTotals(totals);
    EXPECT_NEAR(totals.depense.prevu, 0, 1e-9);
    EXPECT_NEAR(totals.recette.pointe, 10, 1e-9);
    EXPECT_EQ(list->GetOperationCount(), 1);
    EXPECT_EQ(log.events, std::vector<std::string>{"CMOD 6"});
    list->StopListeningToAll();
}

TEST_F(ListModuleTest, CurrencyAndOperationElements)
{
    // Never set: the group's first currency.
    EXPECT_EQ(list->GetCurrency(), G().GetCurrencyCode(1));
    list->SetCurrency('USD ');
    EXPECT_EQ(list->GetListPrefs()->devise, DeviseCode('USD '));
    EXPECT_EQ(list->GetCurrency(), DeviseCode('USD '));
    Add("B", -2, kOpEngage);
    Add("A", -1, kOpEngage);
    list->SetSortKeys(3, true, 0, true);   // by label
    CPModelObjectPtr element;
    ASSERT_TRUE(list->GetElement('Oper', 1, element));
    PString name;
    element->GetName(name);
    EXPECT_EQ(name.ToUTF8(), "A");
    EXPECT_FALSE(list->GetElement('Oper', 3, element));
}
