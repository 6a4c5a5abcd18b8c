#include <map>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/CPActionHandler.h"
#include "core/CPCommandHandler.h"
#include "core/CPException.h"
#include "tests/support/ScriptedServices.h"

namespace {

// A menu bar that knows the items of a few commands.
class FakeMenuBar : public CPCommandMenuBar {
public:
    std::map<CPCommand, std::string> items;   // UTF-8 titles
    FakeMenuBar() { CPSetCommandMenuBar(this); }
    ~FakeMenuBar() override { CPSetCommandMenuBar(nullptr); }

    bool GetCommandItemText(CPCommand command, PString& text) override
    {
        auto it = items.find(command);
        if (it == items.end())
            return false;
        text = PString::FromUTF8(it->second);
        return true;
    }
    void SetCommandItemText(CPCommand command, ConstStr255Param text) override
    {
        auto it = items.find(command);
        if (it != items.end())
            it->second = StringWithPString(text);
    }
};

class Handler : public CPCommandHandler {
public:
    bool handled = true, enabled = true;
    int runs = 0;
    bool GetCommandState(CPCommand command, bool& e, bool& marked) override
    {
        EXPECT_FALSE(e);
        EXPECT_FALSE(marked);
        if (command != 20 || !handled)
            return false;
        e = enabled;
        return true;
    }
    bool RunCommand(CPCommand command) override
    {
        ++runs;
        return command == 20;
    }
};

TEST(CommandHandler, TryCommandRunsOnlyHandledAndEnabledCommands)
{
    struct Case {
        bool handled, enabled;
        CPCommand command;
        bool result;
        int runs;
    } cases[] = {
        {true, true, 20, true, 1},
        {true, false, 20, false, 0},
        {false, true, 20, false, 0},
        {true, true, 21, false, 0},
    };
    for (const Case& c : cases) {
        Handler h;
        h.handled = c.handled;
        h.enabled = c.enabled;
        EXPECT_EQ(h.TryCommand(c.command), c.result);
        EXPECT_EQ(h.runs, c.runs);
    }
    Handler h;
    EXPECT_FALSE(h.HandleKey('a', 0));
}

TEST(CommandHandler, CommandTextGoesThroughTheMenuBar)
{
    Handler h;
    PString text("avant");
    h.GetCommandText(11, text);   // no menu bar installed
    EXPECT_TRUE(text.IsEmpty());
    h.SetCommandText(11, PString("x"));

    FakeMenuBar bar;
    bar.items[11] = "Annuler";
    h.GetCommandText(11, text);
    EXPECT_EQ(text.ToUTF8(), "Annuler");
    h.SetCommandText(11, PString::FromUTF8("Rétablir"));
    EXPECT_EQ(bar.items[11], "Rétablir");

    text = PString("avant");
    h.GetCommandText(99, text);   // no item carries it
    EXPECT_TRUE(text.IsEmpty());
    h.SetCommandText(99, PString("y"));
    EXPECT_EQ(bar.items.count(99), 0u);
}

TEST(CommandHandler, CurrentCommandIsRestoredOnEveryWayOut)
{
    CPCommand current = 3;
    {
        CPStackCurrentCommand guard(current, 11);
        EXPECT_EQ(current, 11);
    }
    EXPECT_EQ(current, 3);
    try {
        CPStackCurrentCommand guard(current, 12);
        throw CPException(1);
    } catch (const CPException&) {
    }
    EXPECT_EQ(current, 3);
}

// An action whose behaviour is set by the test; counts how many are alive.
int gLiveActions = 0;

class TestAction : public CPAction {
public:
    std::function<bool()> doIt = [] { return true; };
    std::function<bool()> undoIt = [] { return true; };
    std::function<bool()> redoIt = [] { return true; };
    int undos = 0, redos = 0;

    // Undo text "Oui", redo text "Non" (list 257), so the tests can tell them apart.
    TestAction() : CPAction(257, 1, 257, 2) { ++gLiveActions; }
    ~TestAction() override { --gLiveActions; }
    bool Do() override { return doIt(); }
    bool Undo() override { ++undos; return undoIt(); }
    bool Redo() override { ++redos; return redoIt(); }
};

class ActionHandlerTest : public ServicesTest {
protected:
    FakeMenuBar bar;
    CPActionHandler handler{this};

    void SetUp() override
    {
        gLiveActions = 0;
        bar.items[11] = "?";
    }
    // The Edit item as command 11's status leaves it.
    std::string Item(bool* enabled = nullptr)
    {
        bool e = true, marked = false;
        EXPECT_TRUE(handler.GetCommandState(11, e, marked));
        EXPECT_FALSE(marked);
        if (enabled)
            *enabled = e;
        return bar.items[11];
    }
};

TEST_F(ActionHandlerTest, EmptyHandlerShowsDisabledAnnuler)
{
    bool enabled = true;
    EXPECT_EQ(Item(&enabled), "Annuler");
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(handler.TryCommand(11));
    EXPECT_FALSE(handler.Undo());
    EXPECT_FALSE(handler.Redo());
    bool e = false, m = false;
    EXPECT_FALSE(handler.GetCommandState(12, e, m));
    EXPECT_FALSE(handler.RunCommand(12));
    EXPECT_FALSE(handler.SubmitAction(nullptr));
    EXPECT_EQ(handler.GetOwner(), this);
}

TEST_F(ActionHandlerTest, CommandElevenUndoesThenRedoesThenUndoesAgain)
{
    auto* action = new TestAction;
    ASSERT_TRUE(handler.SubmitAction(action));
    bool enabled = false;
    EXPECT_EQ(Item(&enabled), "Oui");
    EXPECT_TRUE(enabled);

    EXPECT_TRUE(handler.TryCommand(11));
    EXPECT_EQ(action->undos, 1);
    EXPECT_EQ(Item(&enabled), "Non");
    EXPECT_TRUE(enabled);

    EXPECT_TRUE(handler.RunCommand(11));
    EXPECT_EQ(action->redos, 1);
    EXPECT_EQ(Item(&enabled), "Oui");

    EXPECT_TRUE(handler.RunCommand(11));
    EXPECT_EQ(action->undos, 2);
    EXPECT_TRUE(handler.CanRedo());
    EXPECT_FALSE(handler.CanUndo());
}

// A copy or an export names no undo: "Annuler" stays as it is, disabled, and command 11
// leaves the action alone, though it replaced the last undoable one.
TEST_F(ActionHandlerTest, AnActionWithoutUndoTextLeavesAnnulerDisabled)
{
    auto* undoable = new TestAction;
    ASSERT_TRUE(handler.SubmitAction(undoable));
    class Copy : public CPAction {
    public:
        int undos = 0;
        bool Do() override { return true; }
        bool Undo() override { return ++undos, true; }
    };
    auto* copy = new Copy;
    ASSERT_TRUE(handler.SubmitAction(copy));
    EXPECT_EQ(gLiveActions, 0);
    bool enabled = true;
    EXPECT_EQ(Item(&enabled), "Annuler");
    EXPECT_FALSE(enabled);
    handler.RunCommand(11);
    EXPECT_EQ(copy->undos, 0);
}

TEST_F(ActionHandlerTest, OnlyTheLastActionIsKept)
{
    auto* first = new TestAction;
    auto* second = new TestAction;
    ASSERT_TRUE(handler.SubmitAction(first));
    ASSERT_TRUE(handler.SubmitAction(second));
    EXPECT_EQ(gLiveActions, 1);   // the first was deleted
    EXPECT_EQ(handler.GetAction(), second);
    EXPECT_TRUE(handler.Undo());
    EXPECT_EQ(second->undos, 1);
    EXPECT_FALSE(handler.Undo());   // nothing further back
    EXPECT_FALSE(handler.CanRedo());

    handler.ClearAction();
    EXPECT_EQ(gLiveActions, 0);
    EXPECT_EQ(Item(), "Annuler");

    // Resubmitting the kept action does it again without deleting it twice.
    auto* again = new TestAction;
    ASSERT_TRUE(handler.SubmitAction(again));
    ASSERT_TRUE(handler.SubmitAction(again));
    EXPECT_EQ(gLiveActions, 1);
}

// Every way a Do can fail: not kept, deleted, "Annuler" disabled, and the alert the
// catcher shows (none for a plain false or for code 0).
struct DoFailure {
    const char* name;
    std::function<bool()> doIt;
    const char* alert;   // nullptr: no alert
};

void PrintTo(const DoFailure& c, std::ostream* os) { *os << c.name; }

class FailingDo : public ActionHandlerTest, public ::testing::WithParamInterface<DoFailure> {};

TEST_P(FailingDo, IsNotKeptAndLeavesAnnulerDisabled)
{
    const DoFailure& c = GetParam();
    ASSERT_TRUE(handler.SubmitAction(new TestAction));   // an older action is discarded too
    if (c.alert)
        services.ExpectAlert(c.alert);
    auto* action = new TestAction;
    action->doIt = c.doIt;
    EXPECT_FALSE(handler.SubmitAction(action));
    EXPECT_EQ(gLiveActions, 0);
    EXPECT_EQ(handler.GetAction(), nullptr);
    bool enabled = true;
    EXPECT_EQ(Item(&enabled), "Annuler");
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(handler.TryCommand(11));
    if (!c.alert) {
        EXPECT_TRUE(services.messages.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingDo,
    ::testing::Values(
        DoFailure{"ReturnsFalse", [] { return false; }, nullptr},
        DoFailure{"CodeZero", []() -> bool { throw CPException(0, PString("rien")); }, nullptr},
        DoFailure{"BareCodeZero", []() -> bool { throw SInt16(0); }, nullptr},
        DoFailure{"Exception", []() -> bool { throw CPException(5, PString::FromUTF8("Échec")); },
                  "Erreur : 5, Échec"},
        DoFailure{"BareCode", []() -> bool { throw SInt16(3); }, "Erreur : 3, Une erreur est intervenue"},
        DoFailure{"Other", []() -> bool { throw std::runtime_error("x"); }, "Une erreur est intervenue"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionHandlerTest, FailingUndoLeavesTheActionDead)
{
    auto* action = new TestAction;
    action->undoIt = [] { return false; };
    ASSERT_TRUE(handler.SubmitAction(action));
    EXPECT_FALSE(handler.Undo());
    bool enabled = true;
    EXPECT_EQ(Item(&enabled), "Annuler");
    EXPECT_FALSE(enabled);
    EXPECT_EQ(handler.GetAction(), action);   // kept until replaced or cleared
    EXPECT_FALSE(handler.Redo());
}

TEST_F(ActionHandlerTest, UndoExceptionsReachTheCaller)
{
    auto* action = new TestAction;
    action->undoIt = []() -> bool { throw CPException(4); };
    ASSERT_TRUE(handler.SubmitAction(action));
    EXPECT_THROW(handler.RunCommand(11), CPException);
    EXPECT_FALSE(handler.CanUndo());
    EXPECT_FALSE(handler.CanRedo());
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ActionHandlerTest, SetActionKeepsAnActionAlreadyDone)
{
    auto* action = new TestAction;
    action->doIt = [] { ADD_FAILURE() << "SetAction must not do the action"; return false; };
    handler.SetAction(action);
    EXPECT_TRUE(handler.CanUndo());
    EXPECT_EQ(Item(), "Oui");
}

} // namespace
