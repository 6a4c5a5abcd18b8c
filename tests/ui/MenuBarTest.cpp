#include <gtest/gtest.h>

#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/RecordingTarget.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/menus/CPMenuDescription.h"

namespace {

struct Fixture {
    FakePlatform platform;
    CPMenuBar bar;
    FakeMenuBar& records = platform.MenuBar();

    struct Item {
        CPCommand command;
        UInt8 shortcut;
        UInt16 modifier;
        bool separator;
    };
    Item At(SInt32 ref, SInt32 item)
    {
        CPMenuBarRecord* r = records.FindRecord(ref);
        const CPMenuBarItem& i = r->items.at(size_t(item - 1));
        return {i.command, i.shortcut, i.modifier, i.separator};
    }
};

} // namespace

TEST(MenuTable, FileAndEditMenus)
{
    auto file = CPGetMenuDescription(129);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->title.ToUTF8(), "Fichier");
    auto edit = CPGetMenuDescription(130);
    ASSERT_TRUE(edit.has_value());
    EXPECT_EQ(edit->title.ToUTF8(), "Édition");
    struct Case {
        CPCommand command;
        const char* title;
        UInt8 shortcut;
    };
    const Case cases[] = {{11, "Annuler", 'Z'}, {12, "Couper", 'X'},  {13, "Copier", 'C'},
                          {14, "Coller", 'V'},  {15, "Effacer", 0},   {16, "Tout sélectionner", 'A'}};
    for (const Case& c : cases) {
        auto it = std::find_if(edit->items.begin(), edit->items.end(),
                               [&](const CPMenuItemDescription& i) { return i.command == c.command; });
        ASSERT_NE(it, edit->items.end()) << c.command;
        EXPECT_EQ(it->title.ToUTF8(), c.title);
        EXPECT_EQ(it->shortcut, c.shortcut) << c.command;
        EXPECT_EQ(it->modifier, 256);
    }
    EXPECT_FALSE(CPGetMenuDescription(31000).has_value());
}

// The descriptions the menus are filled from are read from the table once and kept: the
// same one each time, as the table gives it.
TEST(MenuTable, ADescriptionIsReadOnceAndStaysAsTheTableGivesIt)
{
    for (SInt16 id : {SInt16(129), SInt16(130), SInt16(5500), SInt16(2200), SInt16(5400)}) {
        SCOPED_TRACE(id);
        const CPMenuDescription* kept = CPFindMenuDescription(id);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(CPFindMenuDescription(id), kept);
        const auto copy = CPGetMenuDescription(id);
        ASSERT_TRUE(copy.has_value());
        EXPECT_EQ(copy->title, kept->title);
        ASSERT_EQ(copy->items.size(), kept->items.size());
        for (size_t i = 0; i < kept->items.size(); ++i) {
            EXPECT_EQ(copy->items[i].title, kept->items[i].title);
            EXPECT_EQ(copy->items[i].command, kept->items[i].command);
            EXPECT_EQ(copy->items[i].menu, kept->items[i].menu);
        }
    }
    EXPECT_EQ(CPFindMenuDescription(31000), nullptr);
    EXPECT_EQ(CPFindMenuDescription(31000), nullptr);
}

TEST(MenuTable, StatementAndWebSiteMenus)
{
    struct Case {
        SInt16 menu;
        CPCommand command;
        const char* title;
        UInt8 shortcut;
        UInt16 modifier;
    };
    // Command as Ctrl, Option as Alt on the bridge: 768 Ctrl+Shift, 2304 Ctrl+Alt.
    const Case cases[] = {
        {2400, 3418, "Lecture du relevé Internet…", 'M', 768},   {2400, 3411, "Consultation de l'encours carte", 'U', 256},
        {2400, 3421, "Réinitialiser la date de filtrage ()", 0, 0}, {2401, 3400, "Ajouter…", 'N', 256},
        {2401, 3407, "Ajouter directement", 'N', 2304},         {2401, 3403, "Mémoriser le libellé…", 'R', 256},
        {2401, 3406, "Éditer…", 'E', 256},                       {2401, 3402, "Pointer", 'Y', 256},
        {2401, 3404, "Chercher", 'F', 256},                      {2401, 3405, "Suivant", 'G', 256},
        {2401, 15, "Effacer", 0, 0},                             {3100, 994, "Arrêter", 0, 0},
        {3100, 997, "Afficher dans navigateur par défaut", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        auto menu = CPGetMenuDescription(c.menu);
        ASSERT_TRUE(menu.has_value());
        auto it = std::find_if(menu->items.begin(), menu->items.end(),
                               [&](const CPMenuItemDescription& i) { return i.command == c.command; });
        ASSERT_NE(it, menu->items.end());
        EXPECT_EQ(it->title.ToUTF8(), c.title);
        EXPECT_EQ(it->shortcut, c.shortcut);
        EXPECT_EQ(it->modifier, c.modifier);
    }
    EXPECT_EQ(CPGetMenuDescription(2400)->title.ToUTF8(), "Internet");
    EXPECT_EQ(CPGetMenuDescription(2400)->items.size(), 8u);
    EXPECT_EQ(CPGetMenuDescription(3100)->title.ToUTF8(), "Site web");
    EXPECT_EQ(CPGetMenuDescription(3100)->items.size(), 13u);
}

// The budget headings' "Édition": the record commands, "Catégories associées" and
// "Détail", in that order, with their separators.
TEST(MenuTable, BudgetHeadingsEditMenu)
{
    auto menu = CPGetMenuDescription(9202);
    ASSERT_TRUE(menu.has_value());
    EXPECT_EQ(menu->title.ToUTF8(), "Édition");
    struct Case {
        CPCommand command;   // 0: a separator
        const char* title;
        UInt8 shortcut;
    };
    const Case cases[] = {{11, "Annuler", 'Z'},         {12, "Couper", 'X'},      {13, "Copier", 'C'},
                          {14, "Coller", 'V'},          {15, "Effacer", 0},       {16, "Tout sélectionner", 'A'},
                          {0, "", 0},                   {951, "Modifier…", 'E'},  {954, "Renommer…", 0},
                          {953, "Dupliquer…", 'D'},     {952, "Supprimer", 0},    {0, "", 0},
                          {9052, "Catégories associées", 0}, {0, "", 0},          {9050, "Détail", 0}};
    ASSERT_EQ(menu->items.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const CPMenuItemDescription& item = menu->items[i];
        if (cases[i].command == 0) {
            EXPECT_EQ(item.type, CPMenuItemType::kSeparator);
            continue;
        }
        EXPECT_EQ(item.command, cases[i].command);
        EXPECT_EQ(item.title.ToUTF8(), cases[i].title);
        EXPECT_EQ(item.shortcut, cases[i].shortcut);
        EXPECT_EQ(item.modifier, cases[i].shortcut ? 256 : 0);
    }
}

TEST(MenuBar, FileMenuFromItsDescription)
{
    Fixture f;
    SInt32 ref = f.bar.AddMenu(PString("Fichier"), 129);
    f.bar.AddItemsFromDescription(129, ref);
    auto first = f.At(ref, 1);
    EXPECT_EQ(first.command, 1024);
    EXPECT_EQ(first.shortcut, 0);
    EXPECT_EQ(f.At(ref, 2).command, 1025);
    EXPECT_TRUE(f.At(ref, 3).separator);
    SInt32 found = 0, item = 0;
    ASSERT_TRUE(f.bar.FindCommand(3, found, item));
    EXPECT_EQ(found, ref);
    EXPECT_GT(item, 3);
    auto open = f.At(ref, item);
    EXPECT_EQ(open.shortcut, 'o');
    EXPECT_EQ(open.modifier, 256);
    PString title;
    EXPECT_TRUE(f.bar.GetItemText(ref, item, title));
    EXPECT_EQ(title.ToUTF8(), "Ouvrir un compte…");
    EXPECT_FALSE(f.bar.GetItemText(ref, 0, title));
    EXPECT_FALSE(f.bar.GetItemText(ref, 99, title));
}

TEST(MenuBar, ReferencesAreHandedOutOnce)
{
    Fixture f;
    SInt32 first = f.bar.AddMenu(PString("Un"), 200);
    SInt32 second = f.bar.AddMenu(PString("Deux"), 201);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 6);
    EXPECT_EQ(f.bar.AddSubMenu(first, PString("a")), 501);
    EXPECT_EQ(f.bar.AddSubMenu(first, PString("b")), 502);
    f.bar.ClearMenu(first);
    EXPECT_EQ(f.bar.AddSubMenu(first, PString("c")), 503);
    f.bar.RemoveMenu(first);
    EXPECT_EQ(f.bar.AddMenu(PString("Trois"), 202), 7);
    SInt32 ref = 0;
    EXPECT_TRUE(f.bar.GetMenuRefAt(5, ref));   // the second is now the fifth menu
    EXPECT_EQ(ref, second);
    EXPECT_EQ(f.bar.GetMenuIdOf(second), 201);
    EXPECT_TRUE(f.bar.GetMenu(202, ref));
    EXPECT_EQ(ref, 7);
    EXPECT_FALSE(f.bar.GetMenu(999, ref));
}

TEST(MenuBar, InsertBeforeAMenuThatExists)
{
    Fixture f;
    EXPECT_EQ(f.bar.InsertMenu(2000, 2000, 777), 0);   // no menu 777: nothing, no reference used
    SInt32 ref = f.bar.InsertMenu(31000, 31000, 3);    // unknown description: an empty menu
    EXPECT_EQ(ref, 5);
    EXPECT_EQ(f.bar.CountMenuItems(ref), 0);
    EXPECT_EQ(f.records.FindRecord(ref)->title.ToUTF8(), "");
    SInt32 at = 0;
    f.bar.GetMenuRefAt(3, at);
    EXPECT_EQ(at, ref);
    SInt32 edit = f.bar.InsertMenu(130, 130, 3);
    EXPECT_EQ(f.records.FindRecord(edit)->title.ToUTF8(), "Édition");
    EXPECT_EQ(f.bar.CountMenuItems(edit), 8);
}

TEST(MenuBar, RemoveApplicationMenusKeepsTheSystems)
{
    Fixture f;
    for (SInt32 r : {2, 3, 4})
        f.bar.RemoveMenu(r);
    for (SInt32 id : {128, 129, 2000})
        f.bar.AddMenu(PString("m"), id);
    ASSERT_EQ(f.bar.CountMenus(), 4);
    f.bar.RemoveApplicationMenus();
    ASSERT_EQ(f.bar.CountMenus(), 1);
    SInt32 ref = 0;
    f.bar.GetMenuRefAt(1, ref);
    EXPECT_EQ(f.bar.GetMenuIdOf(ref), 1);
}

TEST(MenuBar, FindCommandAnswersTheFirstMenu)
{
    Fixture f;
    SInt32 refs[4];
    for (int i = 0; i < 4; ++i)
        refs[i] = f.bar.AddMenu(PString("m"), 300 + i);
    f.bar.AddMenuItem(refs[3], PString("X"), 77, 0, 0);
    f.bar.AddMenuItem(refs[1], PString(""), 0, 0, 0);
    f.bar.AddMenuItem(refs[1], PString("X"), 77, 0, 0);
    SInt32 ref = 0, item = 0;
    ASSERT_TRUE(f.bar.FindCommand(77, ref, item));
    EXPECT_EQ(ref, refs[1]);
    EXPECT_EQ(item, 2);
    EXPECT_FALSE(f.bar.FindCommand(78, ref, item));
    // Items of sub-menus are not searched.
    SInt32 sub = f.bar.AddSubMenu(refs[0], PString("s"));
    f.bar.AddMenuItem(sub, PString("Y"), 79, 0, 0);
    EXPECT_FALSE(f.bar.FindCommand(79, ref, item));
    EXPECT_TRUE(f.bar.FindCommandInMenu(sub, 79, item));
}

TEST(MenuBar, ShortcutsAndModifiersReadBackAsWritten)
{
    Fixture f;
    SInt32 ref = f.bar.AddMenu(PString("m"), 300);
    struct Case {
        UInt8 shortcut;
        UInt16 modifier;
        UInt8 wantShortcut;
        UInt16 wantModifier;
    };
    const Case cases[] = {{'N', 256, 'n', 256}, {'N', 768, 'n', 768}, {'P', 2304, 'p', 2304},
                          {0, 256, 0, 0},       {'+', 0x1400, '+', 0x1000}};
    SInt32 item = 0;
    for (const Case& c : cases) {
        f.bar.AddMenuItem(ref, PString("x"), 5, c.shortcut, c.modifier);
        ++item;
        CPCommand command = 0;
        UInt8 shortcut = 1;
        UInt16 modifier = 1;
        ASSERT_TRUE(f.bar.GetMenuItemInfo(ref, item, command, shortcut, modifier));
        EXPECT_EQ(shortcut, c.wantShortcut) << int(c.shortcut);
        EXPECT_EQ(modifier, c.wantModifier) << c.modifier;
        // Setting lowers the shortcut the same way.
        f.bar.SetMenuItem(ref, item, 6, c.shortcut, c.modifier);
        ASSERT_TRUE(f.bar.GetMenuItemInfo(ref, item, command, shortcut, modifier));
        EXPECT_EQ(command, 6);
        EXPECT_EQ(shortcut, c.wantShortcut);
    }
}

TEST(MenuBar, SubMenusGetRecordsAtAnyDepth)
{
    Fixture f;
    SInt32 ref = f.bar.AddMenu(PString("m"), 300);
    SInt32 sub = f.bar.AddSubMenu(ref, PString("s"));
    SInt32 subSub = f.bar.AddSubMenu(sub, PString("ss"));
    EXPECT_EQ(subSub, 50101);
    f.bar.AddMenuItem(subSub, PString("Profond"), 88, 0, 0);
    EXPECT_EQ(f.bar.CountMenuItems(subSub), 1);
    SInt32 item = 0;
    EXPECT_TRUE(f.bar.FindCommandInMenu(subSub, 88, item));
}

TEST(MenuBar, CommandTextsReachTheItems)
{
    Fixture f;
    SInt32 ref = f.bar.AddMenu(PString("Fichier"), 129);
    f.bar.AddItemsFromDescription(129, ref);
    RecordingTarget handler;
    handler.SetCommandText(1027, PString("Convertir en devise..."));
    PString text;
    handler.GetCommandText(1027, text);
    EXPECT_EQ(text.ToUTF8(), "Convertir en devise...");
    handler.GetCommandText(9999, text);
    EXPECT_EQ(text.ToUTF8(), "");
}

TEST(MenuBar, UpdateMenusTakesTheHandlersStates)
{
    Fixture f;
    SInt32 ref = f.bar.AddMenu(PString("Édition"), 130);
    f.bar.AddItemsFromDescription(130, ref);
    f.bar.EnableMenu(ref, false);
    RecordingTarget handler;
    handler.states[12] = {false, false};
    handler.states[16] = {true, true};
    f.bar.UpdateMenus(handler);
    SInt32 cut = 0, all = 0, undo = 0;
    f.bar.FindCommandInMenu(ref, 12, cut);
    f.bar.FindCommandInMenu(ref, 16, all);
    f.bar.FindCommandInMenu(ref, 11, undo);
    EXPECT_FALSE(f.records.isMenuItemEnabled(ref, cut - 1));
    EXPECT_TRUE(f.records.isMenuItemEnabled(ref, all - 1));
    EXPECT_EQ(f.records.menuItemState(ref, all - 1), 1);
    EXPECT_TRUE(f.records.isMenuItemEnabled(ref, undo - 1));   // not handled: unchanged
    EXPECT_TRUE(f.records.FindRecord(ref)->enabled);
}

TEST(MenuBar, InstallsItselfForTheCommandHandlers)
{
    FakePlatform platform;
    {
        CPMenuBar bar;
        EXPECT_EQ(CPMenuBar::Get(), &bar);
        EXPECT_EQ(CPGetCommandMenuBar(), &bar);
    }
    EXPECT_EQ(CPMenuBar::Get(), nullptr);
    EXPECT_EQ(CPGetCommandMenuBar(), nullptr);
}
