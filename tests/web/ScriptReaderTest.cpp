// The reader cuts a script into words and parameters byte for byte.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ScriptedServices.h"
#include "tests/web/ScriptTestSupport.h"

namespace {

// Every read of the stream as text: W[word]+ (parameters follow) or W[word]. then
// P[name|raw|expanded], or P[...]. for the last one; "$" where the end was reported.
std::string Tokenize(CPSimpleScriptRunner& runner, const std::string& bytes)
{
    MemoryScript script(bytes);
    CPSimpleScriptReader reader(&runner, &script.Stream());
    std::string out;
    bool end = false;
    for (int guard = 0; !end && guard < 100; ++guard) {
        PString word;
        bool follow = false;
        end = reader.ReadCommand(word, follow);
        out += "W[" + word.ToStdString() + "]" + (follow ? "+" : ".");
        while (follow && !end) {
            PString name, raw, value;
            end = reader.ReadParameter(name, raw, value, follow);
            out += " P[" + name.ToStdString() + "|" + raw.ToStdString() + "|" + value.ToStdString() + "]" +
                   (follow ? "," : ".");
        }
        if (end)
            out += "$";
        out += "\n";
    }
    return out;
}

struct TokenCase {
    const char* what;
    std::string bytes;
    std::string expected;
};

class ScriptReaderTest : public ServicesTest {};

TEST_F(ScriptReaderTest, CutsWordsAndParametersAsWritten)
{
    const TokenCase cases[] = {
        {"empty stream", "", "W[].$\n"},
        {"last line without a line end", "BEEP", "W[BEEP].$\n"},
        {"a space is part of the word", "SET NAME=X\r", "W[SET NAME=X].$\n"},
        {"indented word", "  BEEP\r", "W[  BEEP].$\n"},
        {"a leading tab gives an empty word", "\tA=1\r", "W[]+ P[A|1|1].$\n"},
        {"CR LF gives an empty line", "A\r\nB\r",
         "W[A].\nW[].\nW[B].$\n"},
        {"comma and tab separate", "SET\tNAME=X,VALUE=1\tINDEX=2\r",
         "W[SET]+ P[NAME|X|X], P[VALUE|1|1], P[INDEX|2|2].$\n"},
        {"a space after '=' starts the value", "SET\tVALUE= abc\r", "W[SET]+ P[VALUE| abc| abc].$\n"},
        {"quoted separators", "SET\tVALUE=\"a,b\tc\rd\",N=1\r",
         "W[SET]+ P[VALUE|\"a,b\tc\rd\"|a,b\tc\rd], P[N|1|1].$\n"},
        {"an escaped quote stays and does not close", "SET\tV=\"a\\\"b\"\r",
         "W[SET]+ P[V|\"a\\\"b\"|a\\\"b].$\n"},
        {"spaces of a name are dropped", "SET\t N A M E =1\r", "W[SET]+ P[NAME|1|1].$\n"},
        {"no '=': a name and an empty value", "SET\tFLAG\r", "W[SET]+ P[FLAG||].$\n"},
        {"a parameter starting with '='", "SET\t=v\r", "W[SET]+ P[|v|v].$\n"},
        {"a reference to nothing gives nothing", "SET\tV=a<nope>b\r", "W[SET]+ P[V|a<nope>b|ab].$\n"},
        {"a reference", "SET\tV=<Y>!\r", "W[SET]+ P[V|<Y>!|one!].$\n"},
        {"separators inside a reference", "SET\tV=<a,b>\r", "W[SET]+ P[V|<a,b>|].$\n"},
        {"no reference inside quotes", "SET\tV=\"<Y>\"\r", "W[SET]+ P[V|\"<Y>\"|<Y>].$\n"},
        {"no quote inside a reference", "SET\tV=<\"Y>\r", "W[SET]+ P[V|<\"Y>|].$\n"},
    };
    for (const auto& c : cases) {
        RecordingRunner runner;
        runner.Put("Y", "one");
        EXPECT_EQ(Tokenize(runner, c.bytes), c.expected) << c.what;
    }
}

TEST_F(ScriptReaderTest, ReadsAtMost255BytesAtATime)
{
    RecordingRunner runner;
    // A parameter of 300 bytes: 255 taken without a separator, so no more follow and
    // the rest is read next, as a word.
    std::string longValue(300, 'x');
    std::string text = Tokenize(runner, "SET\tV=" + longValue + "\r");
    EXPECT_EQ(text, "W[SET]+ P[V|" + std::string(253, 'x') + "|" + std::string(253, 'x') + "].\nW[" +
                        std::string(47, 'x') + "].$\n");

    // A quote that does not close within 255 bytes vanishes; the next read goes on 255
    // bytes further.
    text = Tokenize(runner, "SET\tV=\"" + std::string(260, 'q') + "\r");
    EXPECT_EQ(text, "W[SET]+ P[V|\"" + std::string(252, 'q') + "|].\nW[" + std::string(8, 'q') + "].$\n");

    // A word of 300 bytes: 255 of them, then the rest as the next word.
    text = Tokenize(runner, std::string(300, 'w') + "\r");
    EXPECT_EQ(text, "W[" + std::string(255, 'w') + "].\nW[" + std::string(45, 'w') + "].$\n");
}

TEST_F(ScriptReaderTest, SkipsALineToItsEndAndJumps)
{
    RecordingRunner runner;
    MemoryScript script("REM\ta=\"" + std::string(600, 'z') + "\rBEEP");
    CPSimpleScriptReader reader(&runner, &script.Stream());
    PString word;
    bool follow = false;
    EXPECT_FALSE(reader.ReadCommand(word, follow));
    EXPECT_EQ(reader.GetLineStart(), 0u);
    EXPECT_FALSE(reader.SkipLine());
    EXPECT_TRUE(reader.ReadCommand(word, follow));
    EXPECT_EQ(word.ToStdString(), "BEEP");
    EXPECT_EQ(reader.GetLineStart(), 608u);
    EXPECT_TRUE(reader.JumpTo(4));
    EXPECT_FALSE(reader.JumpTo(10000));
}

TEST_F(ScriptReaderTest, TracesWordsParametersAndVariables)
{
    RecordingRunner runner;
    CPHandleStream trace;
    runner.Put("Y", "1");
    runner.SetTraceStream(&trace);
    runner.RunText("LABEL\tNAME=L\rSET\tNAME=X,VALUE=<Y>\r");
    EXPECT_EQ(StreamBytes(trace),
              "\r\rSCRIPT: LABEL, NAME=L [L]"
              "\r\rSCRIPT: SET, NAME=X [X], VALUE=<Y> [1]\rVAR: Name=X, Value=1");

}

TEST_F(ScriptReaderTest, ReadsAnyBytesWithoutOverrun)
{
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += char((i * 131 + 7) & 0xFF);
    bytes += std::string(1 << 20, '"');   // a quote never closed, a MiB without a line end
    RecordingRunner runner;
    MemoryScript script(bytes);
    CPSimpleScriptReader reader(&runner, &script.Stream());
    bool end = false;
    int reads = 0;
    while (!end && reads < 100000) {
        PString word;
        bool follow = false;
        end = reader.ReadCommand(word, follow);
        ++reads;
        while (follow && !end) {
            PString n, r, v;
            end = reader.ReadParameter(n, r, v, follow);
            ++reads;
        }
    }
    EXPECT_TRUE(end);
    EXPECT_EQ(script.Stream().GetPosition(), script.Stream().GetLength());
}

}  // namespace
