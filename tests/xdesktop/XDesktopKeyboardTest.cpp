// The desktop's keyboard is a French one: the accented letters the tests type are keys of
// its layout, so typing them never remaps a key of the server's keyboard map, which the
// program under test reads while keys arrive.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/core/TempFolder.h"
#include "tests/xdesktop/XDesktop.h"

namespace {

TEST(DesktopKeyboard, TheAccentedLettersTypedAreKeysOfTheLayoutAndTypingThemChangesNoKey)
{
    TempFolder folder;
    xdesktop::Desktop desktop;
    std::string error;
    if (!desktop.Start(folder.Path(), error)) {
        const char* ci = std::getenv("CI");
        if (ci && std::string(ci) == "true")
            FAIL() << "no X desktop: " << error;
        GTEST_SKIP() << "no X desktop: " << error;
    }
    const std::string map = desktop.KeyboardMap();
    ASSERT_NE(map.find("xkb_symbols"), std::string::npos) << map;
    for (const char* letter : {"eacute", "egrave", "agrave", "ccedilla", "ugrave"})
        EXPECT_NE(map.find(letter), std::string::npos) << letter << " is no key of the layout";
    desktop.Type("é è à ç ù");
    EXPECT_EQ(desktop.KeyboardMap(), map);
}

} // namespace
