// The interpreter: variables and elements, labels and jumps, the built-in commands,
// nested scripts and the limits of one run.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CPException.h"
#include "core/CPHandle.h"
#include "tests/core/TempFolder.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ScriptedServices.h"
#include "tests/web/ScriptTestSupport.h"

namespace {

class ScriptRunnerTest : public ServicesTest {};

struct SetCase {
    const char* line;
    const char* expected;   // the value of X afterwards
};

TEST_F(ScriptRunnerTest, SetDerivesTheValueInItsOrder)
{
    const SetCase cases[] = {
        {"SET\tNAME=X,VALUE=\"a,b\"", "a,b"},
        {"SET\tNAME=X,VALUE= abc", " abc"},
        {"SET\tNAME=X,value=y", "y"},
        {"SET\tname=X,VALUE=y", "(none)"},
        {"SET\tNAME=X,VALUE=0123456789,OFFSETL=3,OFFSETR=2", "2345678"},
        {"SET\tNAME=X,VALUE=0123456789,OFFSETR=2", "012345678"},
        {"SET\tNAME=X,VALUE=0123456789,OFFSET=3", "23456789"},
        {"SET\tNAME=X,VALUE=0123456789,OFFSETL=11", ""},
        {"SET\tNAME=X,VALUE=ab[cd,FROM=[,TO=[", "["},
        {"SET\tNAME=X,VALUE=prix: 12 EUR fin,FROM=prix,TO=EUR", "prix: 12 EUR"},
        {"SET\tNAME=X,VALUE=abc,FROM=z,TO=y", "abc"},
        {"SET\tNAME=X,VALUE=abcdef,LENGTH=2", "ab"},
        {"SET\tNAME=X,VALUE=abcdef,LENGTH=0", ""},
        {"SET\tNAME=X,VALUE=abcdef,SHORTEN=2", "abcd"},
        {"SET\tNAME=X,VALUE=abcdef,SHORTEN=9", ""},
        {"SET\tNAME=X,VALUE=abcdef,SHORTEN=-1", "abcdef"},
        {"SET\tNAME=X,VALUE=\"1 234,50\xCA\xDB\",AS=number", "1234,50"},
        {"SET\tNAME=X,VALUE=le 15/03/2024.,AS=DATE", "15/03/2024"},
        {"SET\tNAME=X,VALUE=a-b,AS=TEXT", "a-b"},
        {"SET\tNAME=X,INCREMENT=1", "1"},
        {"SET\tNAME=X,VALUE=abc,INCREMENT=1", "1"},
        {"SET\tNAME=X,VALUE=41,INCREMENT=1", "42"},
        {"SET\tNAME=X,VALUE=10,DECREMENT=12", "-2"},
        {"SET\tNAME=X,VALUE=first,VALUE=second", "second"},
    };
    for (const auto& c : cases) {
        RecordingRunner runner;
        runner.RunText(std::string(c.line) + "\r");
        EXPECT_EQ(runner.Get("X"), c.expected) << c.line;
    }
}

TEST_F(ScriptRunnerTest, ElementsAreAddressedThroughSemicolons)
{
    RecordingRunner runner;
    runner.Put("N", "3");
    runner.RunText("SET\tNAME=X;N,VALUE=three\rSET\tNAME=X;2;2,VALUE=offset\r"
                   "SET\tNAME=P;0,VALUE=zero\rSET\tNAME=P;A,VALUE=letter\rSET\tNAME=Y,VALUE=y,INDEX=2\r");
    EXPECT_EQ(runner.Get("X", 3), "offset");   // written at 2 + 2 - 1
    EXPECT_EQ(runner.Get("X;3"), "offset");
    EXPECT_EQ(runner.Get("X;N"), "offset");
    EXPECT_EQ(runner.Get("X;2;2"), "");        // read at 2 + 2: nothing there, but X exists
    runner.Put("X", "four", 4);
    EXPECT_EQ(runner.Get("X;2;2"), "four");
    EXPECT_EQ(runner.Get("X;LAST"), "four");
    EXPECT_EQ(runner.Get("X;LAST;-1"), "offset");
    EXPECT_EQ(runner.Get("P;0"), "zero");      // plain names, semicolons included
    EXPECT_EQ(runner.Get("P;A"), "letter");
    EXPECT_EQ(runner.Get("P", 0), "(none)");
    EXPECT_EQ(runner.Get("Y"), "");            // only element 2 set: found, empty
    EXPECT_EQ(runner.Get("Z;LAST"), "(none)");

    std::vector<SInt64> indexes;
    EXPECT_TRUE(runner.CopyVariableToArray(PString("X"), indexes));
    EXPECT_EQ(indexes, (std::vector<SInt64>{3, 4}));
    SInt64 count = 0;
    EXPECT_TRUE(runner.GetVariableCount(PString("X"), count));
    EXPECT_EQ(count, 4);
    EXPECT_FALSE(runner.CopyVariableToArray(PString("nothing"), indexes));
}

TEST_F(ScriptRunnerTest, VariablesStaySortedAndReplaceable)
{
    RecordingRunner runner;
    EXPECT_FALSE(runner.SetVariable(0, PString("b"), PString("1"), 0));
    EXPECT_FALSE(runner.SetVariable(0, PString("a"), PString("2"), 1));
    EXPECT_FALSE(runner.SetVariable(0, PString("B"), PString("3"), 0));
    EXPECT_FALSE(runner.SetVariable(0, PString("a"), PString("4"), 0));
    EXPECT_TRUE(runner.SetVariable(7, PString("b"), PString("5"), 0));
    std::vector<std::string> order;
    for (const auto& v : runner.GetVariables())
        order.push_back(v.name.ToStdString() + std::to_string(v.index) + "=" + v.value.ToStdString() + "@" +
                        std::to_string(v.run));
    EXPECT_EQ(order, (std::vector<std::string>{"B0=3@0", "a0=4@0", "b0=5@0", "a1=2@0"}));
}

TEST_F(ScriptRunnerTest, HandlesAreCutIntoChunks)
{
    RecordingRunner runner;
    std::string bytes;
    for (int i = 0; i < 600; ++i)
        bytes += char('a' + i % 26);
    Handle h = CPNewHandleFromBytes(bytes.data(), UInt32(bytes.size()));
    EXPECT_TRUE(runner.SetVariableFromHandle(0, PString("X"), h, 255));
    EXPECT_EQ(runner.Get("X", 1), bytes.substr(0, 255));
    EXPECT_EQ(runner.Get("X", 2), bytes.substr(255, 255));
    EXPECT_EQ(runner.Get("X", 3), bytes.substr(510));
    const std::string tail = runner.Get("X;END");
    EXPECT_EQ(tail.size(), 181u);
    EXPECT_EQ(tail, bytes.substr(255 + 164, 91) + bytes.substr(510));

    Handle small = CPNewHandleFromBytes(bytes.data(), 100);
    EXPECT_TRUE(runner.SetVariableFromHandle(0, PString("X"), small, 255));
    EXPECT_EQ(runner.Get("X", 1), bytes.substr(0, 100));
    EXPECT_EQ(runner.Get("X;LAST"), bytes.substr(510));

    // A chunk size below 1 counts as 255; an empty handle sets element 1 to "".
    EXPECT_TRUE(runner.SetVariableFromHandle(0, PString("Z"), h, 0));
    EXPECT_EQ(runner.Get("Z", 3), bytes.substr(510));
    Handle empty = CPNewHandle(0);
    runner.Put("E", "old", 1);
    EXPECT_TRUE(runner.SetVariableFromHandle(0, PString("E"), empty, 10));
    EXPECT_EQ(runner.Get("E", 1), "");
    EXPECT_FALSE(runner.SetVariableFromHandle(0, PString("N"), nullptr, 10));
    EXPECT_EQ(runner.Get("N"), "(none)");
    CPDisposeHandle(&h);
    CPDisposeHandle(&small);
    CPDisposeHandle(&empty);
}

TEST_F(ScriptRunnerTest, BooleansAndExpansion)
{
    RecordingRunner runner;
    for (const char* yes : {"Oui", "yes", "True", "1x", "t", "OUI", "Yes"})
        EXPECT_TRUE(runner.GetBool(PString(yes))) << yes;
    for (const char* no : {"non", "", "0", "NO", "false", "x"})
        EXPECT_FALSE(runner.GetBool(PString(no))) << no;
    runner.Put("V", "oui");
    EXPECT_TRUE(runner.GetBool(PString("<V>")));

    PString out;
    runner.Put("Y", "1");
    EXPECT_EQ(runner.ExpandValue(PString("a<nope>b<Y>\"q<Y>\""), out).ToStdString(), "a<nope>b1q<Y>");
    EXPECT_EQ(runner.ExpandValue(PString("\"open"), out).ToStdString(), "\"open");

    PString text("x{Y}y{nope}z{");
    runner.ExpandDelimited(text, '{', '}');
    EXPECT_EQ(text.ToStdString(), "x1y{nope}z{");
}

struct GotoCase {
    const char* parameters;
    bool jumps;
};

TEST_F(ScriptRunnerTest, GotoTestsItsCondition)
{
    const GotoCase cases[] = {
        {"TEST=INF,VALUE1=9,VALUE2=10", true},
        {"TEST=SUP,VALUE1=9,VALUE2=10", false},
        {"TEST=INFEQUAL,VALUE1=10,VALUE2=10", true},
        {"TEST=SUPEQUAL,VALUE1=9,VALUE2=10", false},
        {"TEST=EQUAL,VALUE1=Abc,VALUE2=abc", true},
        {"TEST=EQUAL,VALUE1=\x83t\x8E,VALUE2=ETE", true},   // accents ignored
        {"TEST=NOTEQUAL,VALUE1=Abc,VALUE2=abc", false},
        {"TEST=BEGINSWITH,VALUE1=Bonjour,VALUE2=bon", true},
        {"TEST=DOESNTBEGINWITH,VALUE1=Bonjour,VALUE2=jour", true},
        {"TEST=ENDSWITH,VALUE1=Bonjour,VALUE2=JOUR", true},
        {"TEST=DOESNTENDWITH,VALUE1=Bonjour,VALUE2=JOUR", false},
        {"TEST=CONTAINS,VALUE1=Bonjour,VALUE2=nJo", true},
        {"TEST=DOESNTCONTAIN,VALUE1=Bonjour,VALUE2=x", true},
        {"TEST=whatever,VALUE1=a,VALUE2=A", true},
        {"", true},
        {"LABEL=nowhere,TRUE=L,TEST=EQUAL,VALUE1=a,VALUE2=a", true},
    };
    for (const auto& c : cases) {
        RecordingRunner runner;
        runner.RunText(std::string("GOTO\t") + c.parameters + (std::string(c.parameters).find("TRUE") == std::string::npos ? ",LABEL=L" : "") +
                       "\rSET\tNAME=R,VALUE=next\rLABEL\tNAME=L\r");
        EXPECT_EQ(runner.Get("R") == "(none)", c.jumps) << c.parameters;
    }
    // A failing test with FALSE jumps there.
    RecordingRunner runner;
    runner.RunText("GOTO\tTEST=EQUAL,VALUE1=a,VALUE2=b,LABEL=T,FALSE=F\rSET\tNAME=R,VALUE=next\r"
                   "LABEL\tNAME=F\rSET\tNAME=S,VALUE=false\rGOTO\tLABEL=E\rLABEL\tNAME=T\rSET\tNAME=S,VALUE=true\r"
                   "LABEL\tNAME=E\r");
    EXPECT_EQ(runner.Get("R"), "(none)");
    EXPECT_EQ(runner.Get("S"), "false");
}

TEST_F(ScriptRunnerTest, LabelsBelongToTheirRunAndStream)
{
    // One label per name whatever its case: the later line wins.
    RecordingRunner runner;
    runner.RunText("LABEL\tNAME=Start\rLABEL\tNAME=START\r");
    ASSERT_EQ(runner.GetLabels().size(), 1u);
    EXPECT_EQ(runner.GetLabels()[0].position, 17);
    SInt64 position = 0;
    EXPECT_TRUE(runner.FindLabel(PString("start"), runner.runs, position));
    EXPECT_FALSE(runner.FindLabel(PString("start"), runner.runs + 1, position));

    // A loop over a counter; the last line has no line end and still runs.
    RecordingRunner loop;
    loop.RunText("SET\tNAME=I,VALUE=0\rLABEL\tNAME=top\rSET\tNAME=I,VALUE=<I>,INCREMENT=1\r"
                 "GOTO\tTEST=INF,VALUE1=<I>,VALUE2=5,LABEL=top");
    EXPECT_EQ(loop.Get("I"), "5");

    // CR LF line ends run as CR ones do.
    RecordingRunner crlf;
    crlf.RunText("SET\tNAME=I,VALUE=0\r\nLABEL\tNAME=top\r\nSET\tNAME=I,VALUE=<I>,INCREMENT=1\r\n"
                 "GOTO\tTEST=INF,VALUE1=<I>,VALUE2=5,LABEL=top\r\nSET\tNAME=J,VALUE=end\r\n");
    EXPECT_EQ(crlf.Get("I"), "5");
    EXPECT_EQ(crlf.Get("J"), "end");

    // A label of an earlier run is not reached.
    RecordingRunner other;
    other.RunText("LABEL\tNAME=far\r");
    other.RunText("GOTO\tLABEL=far\rSET\tNAME=R,VALUE=next\r");
    EXPECT_EQ(other.Get("R"), "next");
}

TEST_F(ScriptRunnerTest, ScriptVersionAndCommentLines)
{
    RecordingRunner stops;
    stops.RunText("SCRIPT\tVERS=2.0\rSET\tNAME=R,VALUE=ran\r");
    EXPECT_EQ(stops.Get("R"), "(none)");
    RecordingRunner goes;
    goes.RunText("SCRIPT\tVERS=1.0\rSET\tNAME=R,VALUE=ran\r");
    EXPECT_EQ(goes.Get("R"), "ran");

    // A comment holding '=' and a quote never closed ends at its line end.
    RecordingRunner comment;
    comment.RunText("REM\tnote: a=\"b\rSET\tNAME=R,VALUE=ran\rLABEL\tNAME=L\r");
    EXPECT_EQ(comment.Get("R"), "ran");
    EXPECT_EQ(comment.GetLabels().size(), 1u);

    // BEEP and BREAK read nothing: a text after their tab is a word of its own.
    RecordingRunner beeps;
    beeps.RunText("BEEP\rBREAK\tSET\rSET\tNAME=R,VALUE=ran\r");
    EXPECT_EQ(services.beeps, 1);
    EXPECT_EQ(beeps.Get("R"), "ran");
}

TEST_F(ScriptRunnerTest, QuestionsChooseTheirLabels)
{
    const std::string tail =
        "\rSET\tNAME=R,VALUE=fell\rGOTO\tLABEL=E\rLABEL\tNAME=yes\rSET\tNAME=R,VALUE=ok\rGOTO\tLABEL=E\r"
        "LABEL\tNAME=no\rSET\tNAME=R,VALUE=cancel\rLABEL\tNAME=E\r";
    {
        services.ExpectAsk("Continuer ?", false);
        RecordingRunner runner;
        runner.RunText("CONFIRM\tMESSAGE=Continuer ?,OK=yes,CANCEL=no" + tail);
        EXPECT_EQ(runner.Get("R"), "cancel");
    }
    {
        services.ExpectAsk("Vraiment ?", true);
        RecordingRunner runner;
        runner.RunText("YESORNOT\tMESSAGE=Vraiment ?,OK=yes,CANCEL=no" + tail);
        EXPECT_EQ(runner.Get("R"), "ok");
    }
    {
        services.ExpectAskText("Code ?", "abc", true);
        RecordingRunner runner;
        runner.RunText("ASK\tMESSAGE=Code ?,VAR=C,DEFAULT=d,OK=yes,CANCEL=no" + tail);
        EXPECT_EQ(runner.Get("C"), "abc");
        EXPECT_EQ(runner.Get("R"), "ok");
    }
    {
        services.ExpectAskText("Code ?", "abc", false);
        RecordingRunner runner;
        runner.RunText("ASK\tMESSAGE=Code ?,VAR=C,OK=yes,CANCEL=no" + tail);
        EXPECT_EQ(runner.Get("C"), "(none)");
        EXPECT_EQ(runner.Get("R"), "cancel");
    }
    {
        // No message: nothing asked, the next line runs.
        RecordingRunner runner;
        runner.RunText("CONFIRM\tMESSAGE=,OK=yes,CANCEL=no" + tail);
        EXPECT_EQ(runner.Get("R"), "fell");
    }
    services.ExpectAlert("");
    services.ExpectAlert("Attention");
    RecordingRunner alerts;
    alerts.RunText("ALERT\tMESSAGE=\rALERT\tMESSAGE=Attention\rALERT\tOTHER=x\r");
}

TEST_F(ScriptRunnerTest, WaitIsBounded)
{
    RecordingRunner runner;
    runner.RunText("WAIT\tTIME=5\rWAIT\tTIME=-3\rWAIT\tTIME=abc\rWAIT\tTIME=99999\rWAIT\r");
    EXPECT_EQ(services.waits, (std::vector<double>{5, 600}));
}

TEST_F(ScriptRunnerTest, TheHookSeesWordsBeforeTheBuiltInOnes)
{
    RecordingRunner runner;
    runner.hookWord = "SET";   // replaces the built-in SET
    runner.RunText("SET\tNAME=X,VALUE=1\r  HOOK\rLABEL\tNAME=L\r");
    EXPECT_EQ(runner.hooked, (std::vector<std::string>{"NAME=X;VALUE=1;"}));
    EXPECT_EQ(runner.Get("X"), "(none)");
    EXPECT_EQ(runner.words, (std::vector<std::string>{"SET", "  HOOK", "LABEL"}));
}

TEST_F(ScriptRunnerTest, CallbackHandsItsPairsInOrder)
{
    RecordingRunner runner;
    runner.Put("C", "USD");
    runner.RunText("CALLBACK\tACTION=DEVISE,CODE=<C>,=skipped,COURS=\"1,08\"\rCALLBACK\tACTION=FIN\r"
                   "SET\tNAME=R,VALUE=ran\r");
    ASSERT_EQ(runner.callbacks.size(), 2u);
    EXPECT_EQ(runner.callbacks[0], (std::vector<std::pair<std::string, std::string>>{
                                       {"ACTION", "DEVISE"}, {"CODE", "USD"}, {"COURS", "1,08"}}));
    EXPECT_EQ(runner.Get("R"), "ran");

    RecordingRunner stops;
    stops.callbackStops = true;
    stops.RunText("CALLBACK\rSET\tNAME=R,VALUE=ran\r");
    EXPECT_EQ(stops.callbacks.size(), 1u);
    EXPECT_EQ(stops.Get("R"), "(none)");
}

TEST_F(ScriptRunnerTest, ForgetRunRemovesThatRunOnly)
{
    RecordingRunner runner;
    runner.Put("KEEP", "0");
    runner.RunText("SET\tNAME=A,VALUE=1\rLABEL\tNAME=L\r");
    const SInt64 first = runner.runs;
    runner.RunText("SET\tNAME=B,VALUE=2\rSET\tNAME=A,VALUE=3\r");
    EXPECT_TRUE(runner.ForgetRun(first));
    EXPECT_EQ(runner.Get("A"), "(none)");   // made by the first run, though the second changed it
    EXPECT_EQ(runner.Get("B"), "2");
    EXPECT_EQ(runner.Get("KEEP"), "0");
    EXPECT_TRUE(runner.GetLabels().empty());
    EXPECT_TRUE(runner.ClearLabelsAndVariables());
    EXPECT_TRUE(runner.GetVariables().empty());
}

class NestedScriptTest : public ServicesTest {
protected:
    TempFolder folder;
};

TEST_F(NestedScriptTest, IncludeSharesTheRunAndDoRunsApart)
{
    folder.Write("inc.txt", "SET\tNAME=I,VALUE=included\rLABEL\tNAME=inside\r");
    folder.Write("sub/called.txt", "SET\tNAME=D,VALUE=done\rGOTO\tLABEL=outer\rSET\tNAME=E,VALUE=fell\r");
    folder.Write("main.txt",
                 "LABEL\tNAME=outer\rGOTO\tTEST=EQUAL,VALUE1=<D>,VALUE2=done,LABEL=end\r"
                 "INCLUDE\tFILE=inc.txt\rGOTO\tLABEL=inside\rSET\tNAME=G,VALUE=went on\r"
                 "DO\tFOLDER=sub,SCRIPT=called.txt\rLABEL\tNAME=end\r");
    RecordingRunner runner{CPDocLocation(folder.Spec())};
    runner.RunNamedSource(PString("main.txt"));
    EXPECT_EQ(runner.GetRunCounter(), 2);
    EXPECT_EQ(runner.Get("I"), "included");
    EXPECT_EQ(runner.Get("G"), "went on");    // the included stream's label is not jumped to
    EXPECT_EQ(runner.Get("D"), "done");
    EXPECT_EQ(runner.Get("E"), "fell");       // the called script cannot reach "outer"
    for (const auto& v : runner.GetVariables())
        EXPECT_EQ(v.run, v.name.ToStdString() == "D" || v.name.ToStdString() == "E" ? 2 : 1) << v.name.ToStdString();
}

TEST_F(NestedScriptTest, MissingScriptsReachTheCaller)
{
    RecordingRunner runner{CPDocLocation(folder.Spec())};
    MemoryScript script("SET\tNAME=A,VALUE=1\rDO\tSCRIPT=missing.txt\rSET\tNAME=B,VALUE=2\r");
    EXPECT_THROW(runner.Run(script.Stream(), 1), CPException);
    EXPECT_EQ(runner.Get("A"), "1");
    EXPECT_EQ(runner.Get("B"), "(none)");
    EXPECT_THROW(runner.RunNamedSource(PString("missing.txt")), CPException);
    // Without a name, nothing is opened.
    runner.RunText("DO\tFOLDER=sub\rINCLUDE\tFOLDER=x\rSET\tNAME=C,VALUE=3\r");
    EXPECT_EQ(runner.Get("C"), "3");
}

TEST_F(NestedScriptTest, FolderKeywordsAreLocalOnly)
{
    TempFolder home;
    home.Write("Desktop/d.txt", "SET\tNAME=W,VALUE=desktop\r");
    folder.Write("DESKTOP/d.txt", "SET\tNAME=W,VALUE=inside\r");
    folder.Write("sub/s.txt", "SET\tNAME=S,VALUE=sub\r");
    EnvScope homeEnv("HOME", home.Path());
    EnvScope config("XDG_CONFIG_HOME", home.Path("config"));

    RecordingRunner local{CPDocLocation(folder.Spec())};
    local.RunText("DO\tFOLDER=DESKTOP,SCRIPT=d.txt\r");
    EXPECT_EQ(local.Get("W"), "desktop");

    RecordingRunner web{CPDocLocation(folder.Spec()), CPScriptOrigin::Web};
    web.RunText("DO\tFOLDER=DESKTOP,SCRIPT=d.txt\rINCLUDE\tFOLDER=sub,FILE=s.txt\r");
    EXPECT_EQ(web.Get("W"), "inside");
    EXPECT_EQ(web.Get("S"), "sub");
    for (const char* escape : {"DO\tSCRIPT=../x.txt", "DO\tSCRIPT=/etc/passwd", "INCLUDE\tFOLDER=..,FILE=x.txt",
                               "INCLUDE\tFOLDER=sub\\..,FILE=s.txt", "DO\tSCRIPT=http://h/x", "DO\tSCRIPT=.."}) {
        RecordingRunner limited{CPDocLocation(folder.Spec()), CPScriptOrigin::Web};
        EXPECT_THROW(limited.RunText(std::string(escape) + "\r"), CPException) << escape;
    }
}

// Links inside a web script's folder are followed only where they land inside it.
TEST_F(NestedScriptTest, WebScriptsFollowNoLinkOutOfTheirFolder)
{
    TempFolder outside;
    outside.Write("secret.txt", "SET\tNAME=S,VALUE=outside\r");
    outside.Write("sub/s.txt", "SET\tNAME=S,VALUE=outside sub\r");
    folder.Write("real/r.txt", "SET\tNAME=S,VALUE=inside\r");
    namespace fs = std::filesystem;
    fs::create_symlink(outside.Path("secret.txt"), folder.Path("link.txt"));
    fs::create_directory_symlink(outside.Path("sub"), folder.Path("away"));
    fs::create_symlink(folder.Path("real/r.txt"), folder.Path("near.txt"));
    fs::create_directory_symlink(folder.Path("real"), folder.Path("alias"));
    for (const char* escape : {"INCLUDE\tFILE=link.txt", "DO\tSCRIPT=link.txt", "INCLUDE\tFOLDER=away,FILE=s.txt",
                               "DO\tFOLDER=away,SCRIPT=s.txt"}) {
        RecordingRunner web{CPDocLocation(folder.Spec()), CPScriptOrigin::Web};
        EXPECT_THROW(web.RunText(std::string(escape) + "\r"), CPException) << escape;
        EXPECT_EQ(web.Get("S"), "(none)") << escape;
    }
    for (const char* inside : {"INCLUDE\tFILE=near.txt", "INCLUDE\tFOLDER=alias,FILE=r.txt"}) {
        RecordingRunner web{CPDocLocation(folder.Spec()), CPScriptOrigin::Web};
        web.RunText(std::string(inside) + "\r");
        EXPECT_EQ(web.Get("S"), "inside") << inside;
    }
    // A script of the program's own follows its links as before.
    RecordingRunner local{CPDocLocation(folder.Spec())};
    local.RunText("INCLUDE\tFILE=link.txt\r");
    EXPECT_EQ(local.Get("S"), "outside");
}

std::string MessageOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const CPException& e) {
        return e.GetMessage().ToUTF8();
    }
    return "(nothing thrown)";
}

TEST_F(NestedScriptTest, OneRunIsBoundedInCommandsAndDepth)
{
    RecordingRunner looping;
    EXPECT_EQ(MessageOf([&] { looping.RunText("LABEL\tNAME=L\rGOTO\tLABEL=L\r"); }),
              "Le script a été interrompu : trop de commandes exécutées.");

    // A script that calls itself, counting its depth.
    folder.Write("self.txt", "SET\tNAME=N,VALUE=<N>,INCREMENT=1\rDO\tSCRIPT=self.txt\r");
    RecordingRunner deep{CPDocLocation(folder.Spec())};
    EXPECT_EQ(MessageOf([&] { deep.RunNamedSource(PString("self.txt")); }),
              "Le script a été interrompu : trop d'appels imbriqués.");
    EXPECT_EQ(deep.Get("N"), "33");

    // The count starts again with each top-level run.
    folder.Write("count.txt", "SET\tNAME=I,VALUE=0\rLABEL\tNAME=L\rSET\tNAME=I,VALUE=<I>,INCREMENT=1\r"
                              "GOTO\tTEST=INF,VALUE1=<I>,VALUE2=300000,LABEL=L\r");
    RecordingRunner twice{CPDocLocation(folder.Spec())};
    twice.RunNamedSource(PString("count.txt"));
    twice.RunNamedSource(PString("count.txt"));
    EXPECT_EQ(twice.Get("I"), "300000");
}

// A clock that moves on by a millisecond at every reading, and by the time of each wait.
class TickingServices : public ScriptedServices {
public:
    std::chrono::system_clock::time_point Now() override { return now += std::chrono::milliseconds(1); }
    void WaitSeconds(double seconds) override
    {
        ScriptedServices::WaitSeconds(seconds);
        now += std::chrono::milliseconds(SInt64(seconds * 1000));
    }
};

// A subclass's command that takes two seconds of the clock (a page fetched).
class FetchingRunner : public RecordingRunner {
public:
    using RecordingRunner::RecordingRunner;
    bool DoExtraCommand(SInt64, CPSimpleScriptReader& reader, const PString& word, bool parametersFollow,
                        bool& end) override
    {
        if (word != PString("FETCH"))
            return false;
        end = ReadParameters(reader, parametersFollow, [](const PString&, const PString&, const PString&) {});
        if (auto* ticking = dynamic_cast<TickingServices*>(&CPGetServices()))
            ticking->now += std::chrono::seconds(2);
        return true;
    }
};

// A run stops after a second of its own running, well before its million commands; the
// time its commands wait (WAIT, a subclass's command) is not counted, a nested run's is.
TEST_F(NestedScriptTest, OneRunIsBoundedInTime)
{
    TickingServices ticking;
    CPServicesScope scope(&ticking);
    const std::string tooLong = "Le script a été interrompu : son exécution a duré trop longtemps.";
    // The counter never grows: the loop runs until the time is up.
    const std::string stuck = "SCRIPT\tVERS=1.0\rSET\tNAME=N,VALUE=0\rLABEL\tNAME=top\r"
                              "SET\tNAME=N,VALUE=<N>,INCRTM1=NEE\rSET\tNAME=LOOPS,VALUE=<LOOPS>,INCREMENT=1\r"
                              "GOTO\tLABEL=top\r";
    RecordingRunner looping;
    EXPECT_EQ(MessageOf([&] { looping.RunText(stuck); }), tooLong);
    const int loops = std::stoi(looping.Get("LOOPS"));
    EXPECT_GT(loops, 1000);
    EXPECT_LT(loops, 100000);   // a second of readings, not the million commands

    struct Case {
        const char* what;
        std::string script;
        const char* counted;   // the loop's count at its end
    };
    const std::string loop = "SET\tNAME=I,VALUE=0\rLABEL\tNAME=L\rSET\tNAME=I,VALUE=<I>,INCREMENT=1\r";
    const std::vector<Case> waits = {
        {"waits", "WAIT\tTIME=5\rWAIT\tTIME=600\r" + loop + "GOTO\tTEST=INF,VALUE1=<I>,VALUE2=5000,LABEL=L\r",
         "5000"},
        {"fetches", loop + "FETCH\tURL=x\rGOTO\tTEST=INF,VALUE1=<I>,VALUE2=3000,LABEL=L\r", "3000"},
    };
    for (const Case& c : waits) {
        FetchingRunner runner;
        EXPECT_EQ(MessageOf([&] { runner.RunText(c.script); }), "(nothing thrown)") << c.what;
        EXPECT_EQ(runner.Get("I"), c.counted) << c.what;
    }

    // The time of a nested run counts; each top-level run has its own second.
    folder.Write("stuck.txt", stuck);
    FetchingRunner nesting{CPDocLocation(folder.Spec())};
    EXPECT_EQ(MessageOf([&] { nesting.RunText("DO\tSCRIPT=stuck.txt\r"); }), tooLong);
    EXPECT_EQ(MessageOf([&] { nesting.RunText(loop + "GOTO\tTEST=INF,VALUE1=<I>,VALUE2=500,LABEL=L\r"); }),
              "(nothing thrown)");
}

}  // namespace
