// The built-in texts a user reads: string lists, menus, pop-up menus and dialog
// descriptions hold no typo we know of and speak of this desktop and this program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtin/CPMenuTable.h"
#include "builtin/CPPopUpMenus.h"
#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "builtin/CPStringLists.h"

namespace {

struct Text {
    std::string where;
    std::string text;
};

std::vector<Text> AllBuiltinTexts()
{
    std::vector<Text> all;
    for (int list = 1; list < 1000; ++list)
        for (int16_t i = 1; i <= CPBuiltinStringCount(int16_t(list)); ++i)
            if (const char* s = CPBuiltinStringUTF8(int16_t(list), i))
                all.push_back({"list " + std::to_string(list) + "/" + std::to_string(i), s});
    for (int id = 1; id < 32767; ++id) {
        if (const CPBuiltinMenu* menu = CPBuiltinMenuDescription(int16_t(id))) {
            all.push_back({"menu " + std::to_string(id), menu->title ? menu->title : ""});
            for (std::size_t i = 0; i < menu->count; ++i)
                all.push_back({"menu " + std::to_string(id) + " item " + std::to_string(i + 1),
                               menu->items[i].title ? menu->items[i].title : ""});
        }
        for (int16_t i = 1; i <= CPBuiltinPopUpItemCount(int16_t(id)); ++i)
            if (const char* s = CPBuiltinPopUpItemUTF8(int16_t(id), i))
                all.push_back({"pop-up " + std::to_string(id) + "/" + std::to_string(i), s});
    }
    for (int id = 1; id < 40000; ++id)
        if (const CPDialogDescription* d = CPGetDialogDescription(id)) {
            all.push_back({"dialog " + std::to_string(id), d->title});
            for (const CPDialogItemEntry& e : d->items)
                all.push_back({"dialog " + std::to_string(id) + " item " + std::to_string(e.index), e.title});
        }
    return all;
}

}  // namespace

TEST(BuiltinTexts, NoTypoAndNoOtherSystemsWords)
{
    const std::vector<Text> all = AllBuiltinTexts();
    ASSERT_GT(all.size(), 3000u);
    // Typos, another program's name, and the keys and programs of another system.
    const std::vector<std::string> wrong = {
        "quellle",  "Semaines(s)", "Quillon va",   "avec Quillon", "préférence Quillon", " de de ",
        "Majuscule ou Pomme", "touche Option", "(AddressBook)", "(iCal)", "d'Pellucard", "Plus-tard",
        "Les opération ",
    };
    for (const Text& t : all)
        for (const std::string& w : wrong)
            EXPECT_EQ(t.text.find(w), std::string::npos) << t.where << ": \"" << t.text << "\"";
}

TEST(BuiltinTexts, TheMendedTextsReadAsWritten)
{
    EXPECT_STREQ(CPBuiltinStringUTF8(358, 11), "Pour quelle affectation ?");
    EXPECT_STREQ(CPBuiltinStringUTF8(358, 13), "Pour quelle catégorie ?");
    EXPECT_STREQ(CPBuiltinPopUpItemUTF8(19, 2), "Semaine(s)");
}
