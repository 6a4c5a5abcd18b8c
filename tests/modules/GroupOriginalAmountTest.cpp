// "Rechercher les montants d'origine" (3013) in an account of a real group: the group's
// currencies are offered, and the one chosen gives the selected operation the roundest
// amount in that currency which converts back to its own.
#include "modules/list/ZEBCompteList.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/modules/ListTestSupport.h"

namespace {

class GroupOriginalAmountTest : public AccountsGroupTest {
protected:
    ZEBCompte* account = nullptr;
    ZEBCompteList* list = nullptr;
    std::unique_ptr<FakeListView> view;

    void SetUp() override
    {
        ZEBContainer::SetCurrent(container.get());
        // 20,42 EUR gives 165,99 USD, and 166,00 USD gives 20,42 EUR again.
        PString usd("USD");
        G().GetDevises()->AddRecord(2, usd, MakeDevise(0.12302, 1, "Dollar US", "US$"), nullptr);
        account = Open(AddAccountFile("Courant.zebcompte"));
        ASSERT_NE(account, nullptr);
        list = new ZEBCompteList(*account);   // the account's, which deletes it
        view = std::make_unique<FakeListView>(*list);
        list->SetView(view.get());
        list->SetDisplayGroups(false);
    }
    void TearDown() override
    {
        if (list)
            list->SetView(nullptr);
        container->CloseAllAccounts();
        ZEBContainer::SetCurrent(nullptr);
        AccountsGroupTest::TearDown();
    }
};

TEST_F(GroupOriginalAmountTest, TheChosenCurrencyGivesTheOriginalAmount)
{
    Operation op = MakeOperation("Hôtel", -20.42, kOpEngage, CPMakeDate(1, 2, 2024));
    UInt32 id = 0;
    account->AddOperation(op, id);
    UInt32 row = 0;
    ASSERT_TRUE(list->FindRow(id, row));
    view->selected = {long(row) - 1};

    services.ExpectChoose("Devise d'origine ?", 2);
    EXPECT_TRUE(list->RunCommand(3013));
    account->GetOperation(id, op);
    EXPECT_EQ(op.deviseOrigine, DeviseCode('USD '));
    EXPECT_DOUBLE_EQ(op.montantOrigine, -166.0);
}

}  // namespace
