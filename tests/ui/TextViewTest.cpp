#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CPHandle.h"
#include "tests/ui/support/FakeTextView.h"
#include "ui/views/CPTextView.h"

namespace {

std::vector<int> Bytes(const CPText& text)
{
    std::vector<int> out;
    if (Handle h = text.GetTextHandle())
        for (UInt32 i = 0; i < CPGetHandleSize(h); ++i)
            out.push_back(UInt8((*h)[i]));
    return out;
}

class TextViewTest : public ::testing::Test {
protected:
    FakePlatform platform;
    CPTextView view{nullptr, nullptr, nullptr, 1, 0, 0, 300, 200, 0};
    FakeTextViewPeer& peer = *platform.ControlPeerOf<FakeTextViewPeer>(&view);
};

} // namespace

TEST_F(TextViewTest, SetAndGetTextInMacRoman)
{
    const char cafe[] = {0x43, 0x61, 0x66, char(0x8E)};
    CPText text(cafe, 4);
    view.SetText(text);
    EXPECT_EQ(peer.text(), "Caf\u00E9");
    // The insertion point is at the end, nothing selected.
    EXPECT_EQ(peer.selectionStart, 4u);
    EXPECT_EQ(peer.selectionEnd, 4u);
    EXPECT_FALSE(view.HasSelectedText());
    CPText back;
    view.GetText(back);
    EXPECT_EQ(Bytes(back), (std::vector<int>{0x43, 0x61, 0x66, 0x8E}));
    peer.Select(1, 3);
    EXPECT_TRUE(view.HasSelectedText());

    // A replaced text as by typing: the whole text goes.
    view.SetTextBytes("Note\r2", 6);
    EXPECT_EQ(peer.text(), "Note\r2");
    CPText two;
    view.GetText(two);
    EXPECT_EQ(Bytes(two), (std::vector<int>{'N', 'o', 't', 'e', '\r', '2'}));
}

TEST_F(TextViewTest, SetTextReadsOnlyTheHandle)
{
    // No terminating zero: exactly the handle's bytes.
    CPText plain("abc", 3);
    view.SetText(plain);
    EXPECT_EQ(peer.text(), "abc");
    // A zero inside ends the text.
    CPText zero("ab\0cd", 5);
    view.SetText(zero);
    EXPECT_EQ(peer.text(), "ab");
    // SetTextBytes takes the bytes given, no more.
    view.SetTextBytes("xyz-not-this", 3);
    EXPECT_EQ(peer.text(), "xyz");
}

// An empty CPText used to leave the old text in place (one document's note shown and
// saved as another's): it empties the view.
TEST_F(TextViewTest, EmptyTextEmptiesTheView)
{
    view.SetText(CPText(PString("Note du compte A")));
    view.SetText(CPText());
    EXPECT_EQ(peer.text(), "");
    CPText out(PString("reste"));
    view.GetText(out);
    EXPECT_EQ(out.GetTextHandle(), nullptr);
}

// A character Mac Roman lacks used to make GetText answer nothing (the whole note lost):
// it reads as "?" and the rest is kept.
TEST_F(TextViewTest, CharactersMacRomanLacksBecomeQuestionMarks)
{
    peer.setText("Loyer \u2192 mars \U0001F600 fin \u20AC");
    CPText out;
    view.GetText(out);
    std::string expected = "Loyer ? mars ? fin ";
    std::vector<int> bytes(expected.begin(), expected.end());
    bytes.push_back(0xDB);   // the euro sign
    EXPECT_EQ(Bytes(out), bytes);
    // Decomposed accents are composed first; one Mac Roman has no letter for is "?".
    EXPECT_EQ(CPUTF8ToMacRomanKeeping("e\u0301t\u00E9"), "\x8Et\x8E");
    EXPECT_EQ(CPUTF8ToMacRomanKeeping("q\u0301!"), "?!");
    EXPECT_EQ(CPUTF8ToMacRomanKeeping("a\xFF" "b"), "a?b");
}

TEST_F(TextViewTest, EditingGoesToThePeer)
{
    view.SetText(CPText(PString("Bonjour")));
    peer.Select(0, 3);
    view.Copy();
    EXPECT_EQ(FakeTextViewPeer::clipboard, "Bon");
    view.Cut();
    EXPECT_EQ(peer.text(), "jour");
    view.InsertText(PString("Tou"));
    EXPECT_EQ(peer.text(), "Toujour");
    view.SelectAll();
    EXPECT_TRUE(view.HasSelectedText());
    view.Delete();
    EXPECT_EQ(peer.text(), "");
    view.Paste();
    EXPECT_EQ(peer.text(), "Bon");
    view.FirstTextHook();
    view.LastTextHook();

    view.SetBackgroundColor(RGBColor{0xFFFF, 0x8000, 0});
    EXPECT_DOUBLE_EQ(peer.background[0], 65535.0 / 65536.0);
    EXPECT_DOUBLE_EQ(peer.background[1], 0.5);
    EXPECT_DOUBLE_EQ(peer.background[2], 0.0);
    EXPECT_DOUBLE_EQ(peer.background[3], 1.0);

    SInt16 across = 0, down = 0;
    bool acrossFirst = true;
    EXPECT_TRUE(view.GetPrintPageCount(Rect{0, 0, 800, 600}, across, down, acrossFirst));
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 1);
    EXPECT_FALSE(acrossFirst);
}

TEST(TextView, PeerIsDetachedOnDestruction)
{
    FakePlatform platform;
    {
        CPTextView view(nullptr, nullptr, nullptr, 1, 0, 0, 100, 100, 0);
        platform.ClearLog();
    }
    EXPECT_EQ(platform.Calls("text.setCPPane"), std::vector<std::string>{"text.setCPPane none"});

    platform.failNext = "text";
    EXPECT_ANY_THROW(CPTextView(nullptr, nullptr, nullptr, 1, 0, 0, 100, 100, 0));
}
