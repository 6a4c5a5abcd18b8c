#include "core/CPEvaluateExpression.h"
#include "tests/group/AccountsTestSupport.h"

namespace {

class GroupCommandsTest : public AccountsGroupTest {
protected:
    void SetUp() override
    {
        PString usd("USD");
        G().GetDevises()->AddRecord(2, usd, MakeDevise(0.9, 1, "Dollar US", "US$"), nullptr);
    }
    struct State {
        bool handled;
        bool enabled;
    };
    State StateOf(CPCommand command)
    {
        bool enabled = false, marked = false;
        const bool handled = G().GetCommandState(command, enabled, marked);
        return {handled, enabled};
    }
    double Evaluate(const std::string& text)
    {
        double result = -1;
        SInt16 code = 0, position = 0, length = 0;
        EXPECT_TRUE(CPEvaluateExpression(P(text), &G(), result, code, position, length)) << text;
        return result;
    }
};

TEST_F(GroupCommandsTest, CommandStates)
{
    struct Case {
        CPCommand command;
        bool handled;
        bool enabled;
    };
    const Case cases[] = {
        {5, true, false},     {6, true, false},     {18, true, true},     {1027, true, false},  // no currency form yet
        {1033, true, false},  // the reference is the euro
        {1034, true, false},  {2029, true, false},  {2033, true, false},  // no synchronizer
        {2034, true, true},   {2016, true, true},   {2032, true, true},   {3031, true, true},
        {9999, false, false},
    };
    for (const Case& c : cases) {
        const State s = StateOf(c.command);
        EXPECT_EQ(s.handled, c.handled) << c.command;
        if (s.handled) {
            EXPECT_EQ(s.enabled, c.enabled) << c.command;
        }
    }
    EXPECT_EQ(CPGetIndString(407, 9).ToUTF8(), "Changer de devise de référence...");
    // Not handled here: it goes on to the container.
    EXPECT_FALSE(G().RunCommand(2032));
    EXPECT_FALSE(G().RunCommand(5));
}

TEST_F(GroupCommandsTest, SavingInEurosNeedsAnotherReference)
{
    PString chf("CHF");
    G().GetDevises()->Rename(1, chf);
    EXPECT_TRUE(StateOf(1033).enabled);
}

TEST_F(GroupCommandsTest, PreferencesTabCommands)
{
    EXPECT_TRUE(G().RunCommand(3027));
    EXPECT_EQ(G().GetPreferencesTab(), 6);
    EXPECT_TRUE(G().RunCommand(3031));
    EXPECT_EQ(G().GetPreferencesTab(), 10);
}

TEST_F(GroupCommandsTest, ReportCommandsOpenTheirAccountsFirst)
{
    AddAccountFile("Courant.zebcompte");
    G().SetModuleFlag(1, kUserModuleBudget, true);
    ASSERT_TRUE(G().GetModuleFlag(1, kUserModuleBudget));
    // Refused: the account stays closed.
    services.ExpectAsk("pour le Budget ?", false);
    EXPECT_FALSE(G().EnsureModuleAccountsOpen(kUserModuleBudget));
    EXPECT_EQ(container->CountOpenAccounts(), 0u);
    services.ExpectAsk("pour le Budget ?", true);
    EXPECT_TRUE(G().RunCommand(2016));
    EXPECT_EQ(container->CountOpenAccounts(), 1u);
    // All open: no question.
    EXPECT_TRUE(G().EnsureModuleAccountsOpen(kUserModuleBudget));
    EXPECT_TRUE(G().RunCommand(2016));
}

TEST_F(GroupCommandsTest, CurrencyFunctions)
{
    const SInt16 own = G().GetDevises()->Count();
    ASSERT_EQ(own, 2);
    EXPECT_EQ(G().CountFunctions(), own);
    CPFunctionInfo info;
    G().GetFunctionInfo(2, info);
    EXPECT_EQ(U(info.name), "DevUSD");
    EXPECT_EQ(U(info.pattern), "val");
    EXPECT_EQ(U(info.help), "Dollar US vers unité locale");
    EXPECT_DOUBLE_EQ(Evaluate("DevUSD(10)"), 9.0);

    double result = 0;
    bool accepted = false;
    CPFunctionArguments one;
    one.count = 1;
    one.values[0] = 10;
    EXPECT_TRUE(G().EvaluateFunction(P("US$"), one, result, accepted));
    EXPECT_TRUE(accepted);
    EXPECT_DOUBLE_EQ(result, 9.0);
    // The function name with no argument: handled, not accepted.
    CPFunctionArguments none;
    accepted = true;
    EXPECT_TRUE(G().EvaluateFunction(P("DevUSD"), none, result, accepted));
    EXPECT_FALSE(accepted);
    // Names compared exactly; unknown names go down the chain (none here).
    EXPECT_FALSE(G().EvaluateFunction(P("devusd"), one, result, accepted));
}

TEST_F(GroupCommandsTest, CurrencyFunctionsUseTheFullFactor)
{
    // A rate given per 10 units, and a legacy euro currency whose stored rate is stale.
    PString jpy("JPY"), frf("FRF");
    G().GetDevises()->AddRecord(3, jpy, MakeDevise(0.06, 10, "Yen", "JP¥"), nullptr);
    G().GetDevises()->AddRecord(4, frf, MakeDevise(0.5, 1, "Franc", "F"), nullptr);
    EXPECT_NEAR(Evaluate("DevJPY(100)"), 0.6, 1e-12);
    EXPECT_NEAR(Evaluate("DevFRF(6.55957)"), 1.0, 1e-12);
}

TEST_F(GroupCommandsTest, AddressVariablesAndTheChain)
{
    struct Next : CPVariablesProvider {
        Next() : CPVariablesProvider(nullptr, 0) {}
        bool GetValue(ConstStr255Param name, bool, StringPtr value) override
        {
            if (!CPEqualStrings(name, P("Email"), true))
                return false;
            P("jean@example.org").CopyTo(value);
            return true;
        }
    } next;
    G().SetVariablesNext(&next);
    ZEBUserAddress address;
    P("Dupont SARL").CopyTo(address.company);
    P("Jean").CopyTo(address.firstName);
    P("Fax-1").CopyTo(address.fax);
    P("123456789").CopyTo(address.siren);
    G().SetAddress(address);

    Str255 value = {};
    EXPECT_TRUE(G().GetValue(P("SIREN"), false, value));
    EXPECT_EQ(U(value), "123456789");
    EXPECT_TRUE(G().GetValue(P("Société"), false, value));
    EXPECT_EQ(U(value), "Dupont SARL");
    EXPECT_TRUE(G().GetValue(P("Email"), false, value));
    EXPECT_EQ(U(value), "jean@example.org");
    EXPECT_FALSE(G().GetValue(P("Inconnue"), false, value));
    // Offered for choosing: "Société" to "Fax" only.
    EXPECT_EQ(G().CPVariablesProvider::GetOwnCount(), 10);
    VariablesInfos last;
    G().GetVariableInfo(10, last);
    EXPECT_EQ(U(last.name), "Fax");
    G().SetVariablesNext(nullptr);
}

} // namespace
