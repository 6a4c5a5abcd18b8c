#include <gtest/gtest.h>

#include <string>

#include "builtin/CPPopUpMenus.h"
#include "records/CategoryPictogram.h"
#include "records/PopUpMenus.h"

namespace {

// The menu item as UTF-8, or "<none>".
std::string Item(SInt16 menu, SInt16 item)
{
    Str255 text;
    text[0] = 3;
    text[1] = text[2] = text[3] = 'x';
    if (!GetPopUpMenuItemText(menu, item, text))
        return text[0] == 3 && text[1] == 'x' ? "<none>" : "<touched>";
    return StringWithPString(text);
}

} // namespace

TEST(CategoryPictogram, FirstKeywordOfTheTableDecides)
{
    struct Case { const char* name; SInt16 code; };
    const Case cases[] = {
        {"Salaire Paul", 5},
        {"CHAUFFAGE", 20},
        {"Electricite EDF", 56},     // "Electricité" without its accent, before "EDF"
        {"EDF", 56},                 // the first of the two "EDF"
        {"Internet Orange", 37},     // "Orange" stands before "Internet"
        {"Loyer", 26},
        {"Divers", 32},
        {"Impôts locaux", 31},
        {"impots", 31},
        {"École de musique", 55},    // "Musique" is tried before "École"
        {"ecole", 52},
        {"Médecin traitant", 59},
        {"Prêt immobilier", 5},
        {"Intérêts", 45},            // accents ignored: the keyword is written "Interêts"
        {"Livret A", 25},            // anywhere in the name: "Livret" holds "Livre"
        {"Sans mot connu", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        Categorie cat;
        cat.pictogram = 99;
        Str255 name;
        StringToPString(c.name, name);
        EXPECT_EQ(GuessCategoryPictogram(cat, name), c.code != 0) << c.name;
        EXPECT_EQ(cat.pictogram, c.code) << c.name;
    }
}

TEST(PopUpMenus, ItemTexts)
{
    struct Case { SInt16 menu, item; const char* text; };
    const Case cases[] = {
        {14, 1, "Janvier"}, {14, 2, "Février"}, {14, 8, "Août"}, {14, 12, "Décembre"}, {14, 13, "<none>"},
        {39, 2, "ou"}, {13, 1, "Non définie"}, {13, 2, "<none>"}, {70, 1, "Non définie"}, {55, 1, "Non défini"},
        {999, 1, "<none>"}, {14, 0, "<none>"}, {20, 1, "<none>"},
        {18, 3, "Pointé"}, {19, 2, "Semaine(s)"}, {19, 5, "Année(s)"}, {251, 7, "18"}, {23, 1, "9"},
        {25, 1, "Date engagé"}, {25, 9, "Etat"}, {31, 6, "Remise"}, {34, 7, "jusqu'au"}, {37, 6, "commence par"},
        {36, 2, "égale à"}, {33, 6, "supérieur(e) ou égal(e) à"}, {42, 3, "Supprimer…"}, {49, 2, "Montrer..."},
        {43, 3, "Selon prévu/engagé/pointé"}, {52, 3, "Placement à revenus mensuels"}, {56, 1, "choisi lors de la saisie"},
        {71, 7, "Opérations non bancaires"}, {75, 2, "Voir où se trouve le fichier"}, {77, 2, "Ajuster les dates prévues"},
        {136, 1, "Nouvelle opération..."}, {142, 1, "Associer une pièce jointe..."}, {148, 4, "Supprimer le relevé PDF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Item(c.menu, c.item), c.text) << "menu " << c.menu << " item " << c.item;

    // The ellipsis of menu 42 is the one Mac Roman character.
    Str255 text;
    ASSERT_TRUE(GetPopUpMenuItemText(42, 3, text));
    EXPECT_EQ(text[0], 10);
    EXPECT_EQ(text[10], 0xC9);

    struct Count { SInt16 menu, items; };
    for (const Count& c : {Count{14, 12}, Count{17, 2}, Count{19, 5}, Count{25, 9}, Count{31, 6}, Count{33, 7},
                           Count{43, 6}, Count{71, 7}, Count{142, 4}, Count{251, 7}, Count{12, 0}})
        EXPECT_EQ(CPBuiltinPopUpItemCount(c.menu), c.items) << "menu " << c.menu;
}

TEST(PopUpMenus, EveryItemIsMacRoman)
{
    for (SInt16 menu = 0; menu < 300; ++menu)
        for (SInt16 item = 1; item <= CPBuiltinPopUpItemCount(menu); ++item) {
            Str255 text;
            ASSERT_TRUE(GetPopUpMenuItemText(menu, item, text));
            EXPECT_EQ(StringWithPString(text), CPBuiltinPopUpItemUTF8(menu, item)) << menu << "/" << item;
        }
}

TEST(PopUpMenus, AccountKinds)
{
    const ZEBTypeOfCompte kinds[] = {1, 5, 2, 6, 3, 4, 7};
    for (SInt16 position = 1; position <= 7; ++position) {
        EXPECT_EQ(MenuItemToCompteType(position), kinds[position - 1]);
        EXPECT_EQ(CompteTypeToMenuItem(kinds[position - 1]), position);
    }
    EXPECT_EQ(CompteTypeToMenuItem(0), 1);
    EXPECT_EQ(CompteTypeToMenuItem(8), 1);
    EXPECT_EQ(CompteTypeToMenuItem(255), 1);
    EXPECT_EQ(MenuItemToCompteType(0), 1);
    EXPECT_EQ(MenuItemToCompteType(8), 1);
}

TEST(PopUpMenus, ColorModes)
{
    const ColorMode modes[] = {0, 1, 2, 3, 8, 4};
    for (SInt16 position = 1; position <= 6; ++position) {
        EXPECT_EQ(MenuItemToColorMode(position), modes[position - 1]);
        EXPECT_EQ(ColorModeToMenuItem(modes[position - 1]), position);
    }
    for (ColorMode m : {5, 6, 7, 9, 200})
        EXPECT_EQ(ColorModeToMenuItem(m), 2) << int(m);
    EXPECT_EQ(MenuItemToColorMode(7), 1);
    EXPECT_EQ(MenuItemToColorMode(0), 1);
}
