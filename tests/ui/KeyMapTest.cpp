#include <vector>

#include <gtest/gtest.h>

#include "ui/CPKeyMap.h"

namespace {
struct Recorder {
    std::vector<std::pair<UInt16, UInt32>> keys;
    bool answer = false;
    std::function<bool(UInt16, UInt32)> Handler()
    {
        return [this](UInt16 c, UInt32 m) {
            keys.emplace_back(c, m);
            return answer;
        };
    }
};
CPKeyEvent Key(UInt16 nav, const char* text, UInt32 mods = 0)
{
    CPKeyEvent k;
    k.navigationCode = nav;
    k.text = PString(text);
    k.modifiers = mods;
    return k;
}
} // namespace

TEST(KeyMap, ViewGetsTheNavigationCodeThenTheText)
{
    Recorder r;
    EXPECT_FALSE(CPDispatchViewKey(Key(kCPLeftArrowKey, ""), r.Handler()));
    ASSERT_EQ(r.keys.size(), 1u);   // no text: not offered again
    EXPECT_EQ(r.keys[0].first, 28);

    r.keys.clear();
    EXPECT_FALSE(CPDispatchViewKey(Key(kCPHomeKey, "7", kCPShiftKey), r.Handler()));
    ASSERT_EQ(r.keys.size(), 2u);
    EXPECT_EQ(r.keys[0], (std::pair<UInt16, UInt32>(1, kCPShiftKey)));
    EXPECT_EQ(r.keys[1], (std::pair<UInt16, UInt32>('7', kCPShiftKey)));

    r.keys.clear();
    r.answer = true;
    EXPECT_TRUE(CPDispatchViewKey(Key(kCPHomeKey, "7"), r.Handler()));
    EXPECT_EQ(r.keys.size(), 1u);
}

TEST(KeyMap, WindowGetsDeleteAsBackspaceAndNothingWithoutText)
{
    Recorder r;
    r.answer = true;
    EXPECT_TRUE(CPDispatchWindowKey(Key(0, "\x7f", kCPCmdKey), r.Handler()));
    EXPECT_EQ(r.keys.at(0), (std::pair<UInt16, UInt32>(8, kCPCmdKey)));
    r.keys.clear();
    EXPECT_FALSE(CPDispatchWindowKey(Key(kCPUpArrowKey, ""), r.Handler()));
    EXPECT_TRUE(r.keys.empty());
    EXPECT_TRUE(CPDispatchWindowKey(Key(0, "x"), r.Handler()));
    EXPECT_EQ(r.keys.at(0).first, 'x');
}
