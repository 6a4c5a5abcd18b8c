// The account module: registration with the account, the running count and status
// totals, the account's changes relayed as 'CMOD', the status display commands and the
// command chain to the account and the group, the resolution of 'Modu' elements.
#include <cstring>

#include "account/ZEBCompteModelObject.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/base/ZEBCompteModule.h"
#include "modules/base/ZEBCompteModuleCreatorObject.h"
#include "modules/base/ZEBWindow.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/modules/ModuleTestSupport.h"

namespace {

class TestAccountModule : public ZEBCompteModule {
public:
    explicit TestAccountModule(ZEBCompte& account, bool* deleted = nullptr)
        : ZEBCompteModule(account, 1019), mDeleted(deleted)
    {
    }
    ~TestAccountModule() override
    {
        if (mDeleted)
            *mDeleted = true;
    }
    OSType GetKind() override { return 'eRel'; }

private:
    bool* mDeleted;
};

// What a view of the module hears: 'CMOD' and 'MODU' codes in order, with the ids the
// operation records carry.
class ModuleLog : public CPListener {
public:
    std::vector<std::string> events;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void* param) override
    {
        if (kind == kZEBModuleMessage) {
            events.push_back("MODU " + std::to_string(code));
            return;
        }
        if (kind != kZEBCompteModuleMessage)
            return;
        std::string e = "CMOD " + std::to_string(code);
        switch (code) {
        case kCModOperationAdded:
        case kCModOperationRemoved:
            e += " op " + std::to_string(static_cast<ZEBCompteOperationMessage*>(param)->id);
            break;
        case kCModOperationModified:
            e += " op " + std::to_string(static_cast<ZEBCompteOperationChangeMessage*>(param)->id);
            break;
        case kCModSousOperationAdded:
        case kCModSousOperationRemoved: {
            auto* m = static_cast<ZEBCompteSousOperationMessage*>(param);
            e += " op " + std::to_string(m->operationId) + " sub " + std::to_string(m->sousOperationId);
            break;
        }
        case kCModSousOperationModified: {
            auto* m = static_cast<ZEBCompteSousOperationChangeMessage*>(param);
            e += " op " + std::to_string(m->operationId) + " sub " + std::to_string(m->sousOperationId);
            break;
        }
        case kCModOperationCountSet: e += " " + std::to_string(*static_cast<SInt64*>(param)); break;
        default: break;
        }
        events.push_back(e);
    }
};

class AccountModuleTest : public ModuleGroupTest {
protected:
    ModuleLog log;
    UInt32 Add(ZEBCompte& a, const char* label, double amount, OpStatus status)
    {
        Operation op = MakeOperation(label, amount, status, CPMakeDate(10, 2, 2024));
        UInt32 id = 0;
        a.AddOperation(op, id);
        return id;
    }
    UInt32 Add(const char* label, double amount, OpStatus status) { return Add(*account, label, amount, status); }
    // The fixture: two planned, three committed (one split in two), two reconciled.
    void Fill()
    {
        Add("Loyer", -650, kOpPrevu);
        Add("Salaire", 2100, kOpPrevu);
        Add("Courses", -84.5, kOpEngage);
        const UInt32 split = Add("Hypermarché", -120, kOpEngage);
        UInt32 s = 0;
        SousOperation a = MakeSousOperation(-70), b = MakeSousOperation(-50);
        account->AddSousOperation(split, a, s);
        account->AddSousOperation(split, b, s);
        Add("Remboursement", 30, kOpEngage);
        Add("Essence", -61.2, kOpPointe);
        Add("Virement reçu", 200, kOpPointe);
    }
    static std::string Totals(const ZEBCompteModule& module)
    {
        ExtMontantSet t;
        module.GetTotals(t);
        char text[160];
        std::snprintf(text, sizeof text, "dep %.2f %.2f %.2f rec %.2f %.2f %.2f", t.depense.prevu, t.depense.engage,
                      t.depense.pointe, t.recette.prevu, t.recette.engage, t.recette.pointe);
        return text;
    }
};

} // namespace

// --- Registration ---------------------------------------------------------------------------

TEST_F(AccountModuleTest, RegistersWithTheAccountWhichDeletesIt)
{
    bool deleted = false;
    auto* module = new TestAccountModule(*account, &deleted);
    EXPECT_EQ(account->CountModules(), 1u);
    EXPECT_EQ(account->GetModuleAt(1), module);
    EXPECT_TRUE(account->HasDependant(module));
    UInt32 index = 0;
    ASSERT_TRUE(module->FindInAccount(index));
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(&module->GetCompte(), account);
    EXPECT_EQ(module->GetReferenceCurrency(), account->GetCurrency());
    // The account's element 'Modu' 1 is the module's model object.
    CPModelObjectPtr element;
    ASSERT_TRUE(account->GetModelObject().GetElement(kZEBModuleClass, 1, element));
    EXPECT_EQ(element.get(), static_cast<CPModelObject*>(static_cast<CPCustomModelObject*>(module)));
    Close(account);
    EXPECT_TRUE(deleted);
}

TEST_F(AccountModuleTest, DeletedFirstItLeavesTheAccount)
{
    auto* module = new TestAccountModule(*account);
    delete module;
    EXPECT_EQ(account->CountModules(), 0u);
    EXPECT_EQ(account->CountDependants(), 0u);
}

// --- Totals ---------------------------------------------------------------------------------

TEST_F(AccountModuleTest, RebuildOfAnEmptyAccountOnlySaysItIsDone)
{
    TestAccountModule module(*account);
    module.AttachListener(&log);
    module.Rebuild();
    EXPECT_EQ(log.events, std::vector<std::string>{"CMOD 2"});
    EXPECT_EQ(module.GetOperationCount(), 0);
}

TEST_F(AccountModuleTest, RebuildCountsEveryOperationAtItsStatusAndSide)
{
    Fill();
    TestAccountModule module(*account);
    module.AttachListener(&log);
    module.Rebuild();
    EXPECT_EQ(module.GetOperationCount(), 7);
    EXPECT_EQ(Totals(module), "dep -650.00 -204.50 -61.20 rec 2100.00 30.00 200.00");
    // Each operation once, the split one followed by its two sub-operations, then the end.
    ASSERT_EQ(log.events.size(), 10u);
    EXPECT_EQ(std::count_if(log.events.begin(), log.events.end(),
                            [](const std::string& e) { return e.rfind("CMOD 8", 0) == 0; }),
              2);
    EXPECT_EQ(log.events.back(), "CMOD 2");
    SInt32 count = 0;
    EXPECT_TRUE(module.CountElements('Oper', count));
    EXPECT_EQ(count, 7);
    EXPECT_FALSE(module.CountElements('cwin', count));
    EXPECT_EQ(count, 0);

    // Rebuilding without a reset counts twice: the caller resets first.
    module.ResetTotals();
    EXPECT_EQ(module.GetOperationCount(), 0);
    EXPECT_EQ(Totals(module), "dep 0.00 0.00 0.00 rec 0.00 0.00 0.00");
    module.SetOperationCount(3);
    ExtMontantSet totals;
    totals.recette.pointe = 5;
    module.SetTotals(&totals);
    EXPECT_EQ(Totals(module), "dep 0.00 0.00 0.00 rec 0.00 0.00 5.00");
    EXPECT_EQ(std::vector<std::string>(log.events.end() - 3, log.events.end()),
              (std::vector<std::string>{"CMOD 1", "CMOD 3 3", "CMOD 4"}));
}

TEST_F(AccountModuleTest, PlannedExpenseTurnedReconciledIncome)
{
    const UInt32 id = Add("Erreur", -10, kOpPrevu);
    TestAccountModule module(*account);
    module.Open(nullptr);
    module.Rebuild();
    EXPECT_EQ(Totals(module), "dep -10.00 0.00 0.00 rec 0.00 0.00 0.00");
    module.AttachListener(&log);
    Operation op;
    account->GetOperation(id, op);
    op.montant = 10;
    op.status = kOpPointe;
    account->ModifyOperation(id, op);
    // The planned expense comes 10,00 closer to zero, the reconciled income gains 10,00.
    EXPECT_EQ(Totals(module), "dep 0.00 0.00 0.00 rec 0.00 0.00 10.00");
    EXPECT_EQ(module.GetOperationCount(), 1);
    EXPECT_EQ(log.events, std::vector<std::string>{"CMOD 6 op " + std::to_string(id)});
    account->DeleteOperation(id);
    EXPECT_EQ(Totals(module), "dep 0.00 0.00 0.00 rec 0.00 0.00 0.00");
    EXPECT_EQ(module.GetOperationCount(), 0);
}

TEST_F(AccountModuleTest, ChangesOfTheAccountAreRelayedAsModuleMessages)
{
    TestAccountModule module(*account);
    module.Open(nullptr);
    module.AttachListener(&log);
    const UInt32 id = Add("Courses", -100, kOpEngage);
    SousOperation sop = MakeSousOperation(-60);
    UInt32 sousId = 0;
    account->AddSousOperation(id, sop, sousId);
    account->GetSousOperation(sousId, sop);
    sop.montant = -40;
    account->ModifySousOperation(id, sop, sousId);
    account->DeleteSousOperation(id, sousId);
    const std::string op = "op " + std::to_string(id), sub = " sub " + std::to_string(sousId);
    std::vector<std::string> expected = {"CMOD 5 " + op, "CMOD 8 " + op + sub, "CMOD 9 " + op + sub,
                                         "CMOD 10 " + op + sub};
    EXPECT_EQ(log.events, expected);
    EXPECT_EQ(Totals(module), "dep 0.00 -100.00 0.00 rec 0.00 0.00 0.00");
    EXPECT_EQ(module.GetOperationCount(), 1);
}

TEST_F(AccountModuleTest, AnotherAccountsMessagesReachOnlyTheModuleBase)
{
    ZEBCompte* other = Open(AddAccountFile("Livret.zebcompte"));
    ASSERT_NE(other, nullptr);
    TestAccountModule module(*account);
    module.Open(nullptr);
    other->AttachListener(&module);
    module.AttachListener(&log);
    Add(*other, "Ailleurs", -25, kOpPrevu);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(module.GetOperationCount(), 0);
    EXPECT_EQ(Totals(module), "dep 0.00 0.00 0.00 rec 0.00 0.00 0.00");
}

// --- Commands -------------------------------------------------------------------------------

TEST_F(AccountModuleTest, StatusDisplayCommands)
{
    TestAccountModule module(*account);
    struct Case {
        CPCommand command;
        bool enabled;
        bool marked;
    };
    for (const Case& c : {Case{1900, true, true}, Case{1901, true, true}, Case{1902, true, true},
                          Case{1903, false, false}, Case{18, true, false}}) {
        bool enabled = !c.enabled, marked = !c.marked;
        ASSERT_TRUE(module.GetCommandState(c.command, enabled, marked)) << c.command;
        EXPECT_EQ(enabled, c.enabled) << c.command;
        EXPECT_EQ(marked, c.marked) << c.command;
    }
    module.AttachListener(&log);
    EXPECT_TRUE(module.RunCommand(1901));
    EXPECT_EQ(log.events, std::vector<std::string>{"MODU 2"});
    EXPECT_TRUE(module.ShowsCommitted());
    EXPECT_TRUE(module.RunCommand(1903));
    EXPECT_EQ(log.events.size(), 2u);
}

TEST_F(AccountModuleTest, UnhandledCommandsGoToTheAccountThenTheGroup)
{
    TestAccountModule module(*account);
    bool enabled = false, marked = false, expected = false;
    // 1109 only the account answers, 2033 only the group.
    ASSERT_TRUE(account->GetCommandState(1109, expected, marked));
    ASSERT_TRUE(module.GetCommandState(1109, enabled, marked));
    EXPECT_EQ(enabled, expected);
    ASSERT_FALSE(account->GetCommandState(2033, enabled, marked));
    ASSERT_TRUE(G().GetCommandState(2033, expected, marked));
    ASSERT_TRUE(module.GetCommandState(2033, enabled, marked));
    EXPECT_EQ(enabled, expected);
    // The module base answers first: select all is handled and disabled.
    EXPECT_TRUE(module.GetCommandState(16, enabled, marked));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(module.GetCommandState(4242, enabled, marked));
    EXPECT_FALSE(module.RunCommand(4242));
}

// --- Opening --------------------------------------------------------------------------------

TEST_F(AccountModuleTest, OpenShowsTheModuleAndListens)
{
    TestAccountModule module(*account);
    module.Open(nullptr);
    EXPECT_NE(dynamic_cast<ZEBWindow*>(module.GetWindow()), nullptr);
    EXPECT_TRUE(module.IsListeningTo(container.get()));
    EXPECT_TRUE(module.IsListeningTo(&G()));
    EXPECT_TRUE(module.IsListeningTo(G().GetDevises()));
    EXPECT_TRUE(module.IsListeningTo(account));
    EXPECT_EQ(module.GetStoredCurrency(), G().GetCurrencyCode(1));
}

// --- Resolution of 'Modu' elements -----------------------------------------------------------

TEST_F(AccountModuleTest, CreatorResolvesOpenModulesByKind)
{
    TestAccountModule savings(*account);
    account->SetModule(ZEBCompteModuleKind::Bilan, &savings, 3);
    auto resolve = [&](OSType kind) {
        ZEBCompteModuleCreatorObject creator(account, kind);
        return creator.GetObject();
    };
    CPModelObject* own = static_cast<CPCustomModelObject*>(&savings);
    EXPECT_EQ(resolve('eBiE'), own);
    EXPECT_EQ(resolve('eBil'), nullptr);
    EXPECT_EQ(resolve('eLis'), nullptr);
    EXPECT_EQ(resolve('eDet'), nullptr);
    EXPECT_EQ(resolve('eRel'), nullptr);
    EXPECT_EQ(resolve(0), nullptr);
    ZEBCompteModuleCreatorObject creator(account);
    EXPECT_EQ(creator.GetModuleKind(), 0u);
    EXPECT_EQ(creator.GetClassCode(), kZEBModuleClass);
    EXPECT_FALSE(creator.SetProperty('Type', CPModelValue::Integer('eLis')));
    ZEBCompteModuleCreatorObject none(nullptr, 'eLis');
    EXPECT_EQ(none.GetObject(), nullptr);
    account->SetModule(ZEBCompteModuleKind::Bilan, nullptr, 3);
}

// The operations list is an account module: each change of the account reaches its rows
// once and its views as 'CMOD'.
TEST_F(AccountModuleTest, TheOperationsListRelaysTheAccountsChangesOnce)
{
    auto* list = new ZEBCompteList(*account);
    list->SetDisplayGroups(false);   // no group header row
    list->AttachListener(&log);
    const UInt32 id = Add("Courses", -40, kOpEngage);
    EXPECT_EQ(list->CountRows(), 1u);
    EXPECT_EQ(list->GetOperationCount(), 1);
    EXPECT_EQ(Totals(*list), "dep 0.00 -40.00 0.00 rec 0.00 0.00 0.00");
    account->DeleteOperation(id);
    EXPECT_EQ(list->CountRows(), 0u);
    EXPECT_EQ(log.events, (std::vector<std::string>{"CMOD 5 op " + std::to_string(id),
                                                    "CMOD 7 op " + std::to_string(id)}));
    EXPECT_EQ(account->GetListModule(), list);
    EXPECT_TRUE(account->HasDependant(list));
    Close(account);   // deletes the list
}
