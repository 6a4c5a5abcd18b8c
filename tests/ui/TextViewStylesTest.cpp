#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CPHandle.h"
#include "tests/support/StyledNoteFixture.h"
#include "tests/ui/support/FakeTextView.h"
#include "ui/views/CPTextView.h"
#include "ui/views/CPTextViewStyles.h"

namespace {

std::string Bytes(Handle h) { return h ? std::string(*h, CPGetHandleSize(h)) : std::string(); }

struct Note {
    CPText text;
    Handle styles = nullptr;
    ~Note() { CPDisposeHandle(&styles); }
};

class TextViewStylesTest : public ::testing::Test {
protected:
    FakePlatform platform;
    CPTextView view{nullptr, nullptr, nullptr, 1, 0, 0, 300, 200, 0};
    FakeTextViewPeer& peer = *platform.ControlPeerOf<FakeTextViewPeer>(&view);

    void Open(const std::string& text, const std::string& record)
    {
        CPText t(text.data(), UInt32(text.size()));
        Handle styles = CPNewHandleFromBytes(record.data(), UInt32(record.size()));
        view.SetTextAndStyles(t, styles);
        CPDisposeHandle(&styles);
    }
    void Save(Note& note) { view.GetTextAndStyles(note.text, note.styles); }
};

} // namespace

TEST(TextStyleRecord, ReadsAndWritesTheClassicLayout)
{
    std::vector<CPTextStyleRun> runs;
    const std::string record = styled_note::Record();
    ASSERT_TRUE(CPReadStyleRecord(record.data(), UInt32(record.size()), 76, runs));
    EXPECT_EQ(runs, styled_note::Runs());
    EXPECT_EQ(CPWriteStyleRecord(runs), record);
    // An empty record is two bytes of count 0.
    EXPECT_EQ(CPWriteStyleRecord({}), std::string(2, '\0'));
}

TEST(TextStyleRecord, RefusesWhatIsNotAWholeRecord)
{
    const std::string good = styled_note::Record();
    std::string secondAtZero = good;
    secondAtZero[2 + 20 + 3] = 0;   // run 2 starts where run 1 does
    std::string firstNotAtZero = good;
    firstNotAtZero[2 + 3] = 1;
    std::string negative = good;
    negative[0] = char(0xFF);
    std::string pastText = good;
    pastText[2 + 4 * 20 + 3] = 0x7F;   // the last run starts at 127, past 76 characters
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one byte", std::string(1, '\0')},
        {"short by one", good.substr(0, good.size() - 1)},
        {"one byte more", good + '\0'},
        {"count past the runs", std::string("\x00\x06", 2) + good.substr(2)},
        {"negative count", negative},
        {"starts not ascending", secondAtZero},
        {"first run not at 0", firstNotAtZero},
        {"a run past the text", pastText},
    };
    for (const auto& c : cases) {
        std::vector<CPTextStyleRun> runs{CPTextStyleRun{}};
        EXPECT_FALSE(CPReadStyleRecord(c.bytes.data(), UInt32(c.bytes.size()), 76, runs)) << c.what;
        EXPECT_TRUE(runs.empty()) << c.what;
    }
}

TEST(TextStyleRecord, FontFamiliesGoBothWays)
{
    EXPECT_EQ(CPTextFontFamilyName(21), "Helvetica");
    EXPECT_EQ(CPTextFontFamilyName(1), "Geneva");
    EXPECT_EQ(CPTextFontFamilyId("helvetica"), 21);
    EXPECT_EQ(CPTextFontFamilyName(4321), "");
    // A family of no classic id gets one of its own, given back by name.
    const SInt16 id = CPTextFontFamilyId("DejaVu Sans");
    EXPECT_GE(id, 1024);
    EXPECT_EQ(CPTextFontFamilyId("DejaVu Sans"), id);
    EXPECT_EQ(CPTextFontFamilyName(id), "DejaVu Sans");
    EXPECT_NE(CPTextFontFamilyId("Liberation Serif"), id);
}

TEST_F(TextViewStylesTest, AnUnchangedNoteGivesBackItsBytes)
{
    Open(styled_note::Text(), styled_note::Record());
    EXPECT_EQ(peer.styleRuns(), styled_note::Runs());
    // The runs as the peer holds them write the same record.
    EXPECT_EQ(CPWriteStyleRecord(peer.styleRuns()), styled_note::Record());
    Note saved;
    Save(saved);
    EXPECT_EQ(Bytes(saved.text.GetTextHandle()), styled_note::Text());
    EXPECT_EQ(Bytes(saved.styles), styled_note::Record());
}

TEST_F(TextViewStylesTest, TypingMovesTheRunsAfterIt)
{
    Open(styled_note::Text(), styled_note::Record());
    peer.Select(3, 3);
    peer.insertText("xx");   // inside the first run
    peer.Select(20, 22);
    peer.delete_();          // two characters of the italic run
    Note saved;
    Save(saved);
    std::vector<CPTextStyleRun> runs;
    const std::string record = Bytes(saved.styles);
    ASSERT_TRUE(CPReadStyleRecord(record.data(), UInt32(record.size()), 76, runs));
    std::vector<CPTextStyleRun> expected = styled_note::Runs();
    const SInt32 starts[] = {0, 17, 18, 26, 46};
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i].start = starts[i];
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(Bytes(saved.text.GetTextHandle()).size(), 76u);
}

TEST_F(TextViewStylesTest, AMalformedRecordShowsPlainTextAndStaysUntilEdited)
{
    const std::string broken = styled_note::Record().substr(0, 30);
    Open(styled_note::Text(), broken);
    EXPECT_TRUE(peer.styleRuns().empty());
    EXPECT_EQ(platform.Calls("text.setStyledText").size(), 0u);
    EXPECT_EQ(platform.Calls("text.setText Courses").size(), 1u);
    Note unchanged;
    Save(unchanged);
    EXPECT_EQ(Bytes(unchanged.styles), broken);
    EXPECT_EQ(Bytes(unchanged.text.GetTextHandle()), styled_note::Text());

    peer.Select(0, 0);
    peer.insertText("A");
    Note edited;
    Save(edited);
    EXPECT_EQ(edited.styles, nullptr);   // the note is plain now
    EXPECT_EQ(Bytes(edited.text.GetTextHandle()).substr(0, 8), "ACourses");
}

TEST_F(TextViewStylesTest, PlainTextsGiveNoStyles)
{
    CPText plain("Note", 4);
    view.SetTextAndStyles(plain, nullptr);
    Note saved;
    Save(saved);
    EXPECT_EQ(saved.styles, nullptr);
    EXPECT_EQ(Bytes(saved.text.GetTextHandle()), "Note");
    // An empty styled note keeps its single run.
    Open("", styled_note::Record().substr(0, 22).replace(1, 1, "\x01"));
    Note empty;
    Save(empty);
    EXPECT_EQ(Bytes(empty.styles).size(), 22u);
    peer.insertText("abc");
    Note typed;
    Save(typed);
    std::vector<CPTextStyleRun> runs;
    const std::string record = Bytes(typed.styles);
    ASSERT_TRUE(CPReadStyleRecord(record.data(), UInt32(record.size()), 3, runs));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], styled_note::Runs()[0]);
}
