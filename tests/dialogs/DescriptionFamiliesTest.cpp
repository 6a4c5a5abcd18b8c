// The descriptions of the column choosers, the calculator, categories and allocations,
// the group's records, the operation, its companions and the selection, read by the
// engine on the recording platform: what each description holds, what a dialog built
// from it creates and where, and the handler slots "count" gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "core/CPException.h"
#include "core/CPMacRoman.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogItem.h"
#include "tests/dialogs/support/FakeDialogPeer.h"

namespace {

// One line per dialog: the description's keys, its entries' indexes and types in array
// order, the sums of their lefts, tops, widths and heights, their non-empty titles, then
// what the engine makes of it: views created (pop-up labels aside) and combo boxes.
struct DescriptionCase {
    int32_t id;
    const char* title;
    int32_t count, entries, width, height;
    bool convert;
    const char* indexes;
    const char* types;
    int32_t sums[4];
    const char* titles;
    size_t views;
    const char* combos;
};

// 962 as laid out here: move buttons 5 to 8 (24 x 16 at left 222), list 10 on the left,
// list 4 on the right, 13 and 14 user items. 1000 keeps its window sized to its buttons.
const DescriptionCase kDescriptions[] = {
{960, "Export", 15, 15, 551, 392, true, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", "1 3 6 13 3 3 3 3 6 13 3 3 6 10 4", {2441, 2342, 1980, 597}, "Exporter|Annuler|Rubriques non exportées :|<|<<|>|>>|Rubriques exportées :|Charger|Enregistrer|Format|Exporter le nom des rubriques dans la première ligne", 15, ""},
{961, "Import", 15, 14, 547, 414, true, "1 2 3 4 5 6 7 8 9 10 11 12 13 14", "1 3 6 13 6 13 3 3 4 13 3 3 3 3", {2020, 2593, 1477, 872}, "Importer|Annuler|Fichier de données :|Rubriques :|Charger|Enregistrer|Nom des colonnes dans la 1ère ligne|<<|<|>|>>", 14, ""},
{962, "Impression", 14, 14, 505, 254, true, "1 2 3 4 5 6 7 8 9 10 11 12 13 14", "1 3 6 13 3 3 3 3 6 13 3 3 20 20", {2284, 1424, 1251, 554}, "Imprimer|Annuler|Rubriques imprimées :|<|<<|>|>>|Rubriques non imprimées :|Charger|Enregistrer", 14, ""},
{1041, "Groupe:Factures:Print", 1, 2, 470, 156, true, "1 2", "4 4", {8, 37, 800, 36}, "Nouvelle page à chaque changement de |Nouvelle page à chaque changement de ", 2, ""},
{1000, "Placement et emprunt", 47, 47, 521, 364, false, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47", "1 3 10 20 20 5 5 6 6 6 7 6 7 5 5 6 7 5 5 6 20 6 7 6 7 5 5 6 7 5 5 6 7 6 7 5 5 6 6 6 3 3 3 20 6 6 13", {16885, 10916, 8809, 2020}, "OK|Annuler|Taux d'intérêt en %|annuel|mensuel|Durée du placement|années|mois|Montant emprunté|Taux d'intérêt en %|annuel|mensuel|Durée de l'emprunt|années|mois|Frais de dossier|Assurance|%|par mois|Calculer|Amortissement|Copier", 47, ""},
{1002, "Catégorie", 18, 18, 440, 280, true, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18", "1 3 6 7 6 10 6 7 6 10 4 6 6 10 6 7 4 4", {2300, 1507, 2335, 316}, "OK|Annuler|Nom|Type|Objectif mensuel|Poste|Couleur :|Famille|No compte|Pas d'export comptable des écritures du tiers|Pas d'export comptable dans journal d'achat/vente", 18, ""},
{1003, "Affectation", 8, 8, 421, 150, true, "1 2 3 4 5 6 7 8", "1 3 6 7 6 7 4 6", {1153, 326, 868, 135}, "OK|Annuler|Nom|Objectif mensuel|Couleur :", 8, ""},
{1100, "Groupe:Compte", 12, 12, 359, 185, false, "1 2 3 4 5 6 7 8 9 10 11 12", "1 3 3 6 4 4 4 4 4 4 4 4", {1178, 688, 1348, 204}, "OK|Annuler|Fichier…|Modules globaux concernés par ce compte :|Soldes|Trésorerie|Bilan|Filtres|Portefeuille|Budget|Echéancier|Sauvegarde", 12, ""},
{1101, "Devise", 14, 14, 337, 188, false, "1 2 3 4 5 6 7 8 9 10 11 12 13 14", "1 3 6 7 6 6 7 6 7 6 7 6 7 6", {1796, 690, 910, 230}, "OK|Annuler|Nom|(3 car.)|Symbole|Monnaie|Taux", 14, ""},
{1102, "Poste budgétaire", 6, 6, 291, 157, false, "1 2 3 4 5 6", "1 3 6 7 4 6", {358, 276, 632, 103}, "OK|Annuler|Nom|Couleur :", 6, ""},
{1103, "Groupe:Famille", 8, 8, 418, 157, true, "1 2 3 4 5 6 7 8", "1 3 6 7 4 6 6 7", {1083, 344, 870, 135}, "OK|Annuler|Nom|Couleur :|No compte", 8, ""},
{1104, "Appliquer budget", 7, 7, 451, 76, false, "1 2 3 4 5 6 7", "1 3 6 7 3 3 3", {1011, 260, 816, 132}, "OK|Annuler|Formule|F(x)|Réalisé()|Budgété()", 7, ""},
{1105, "Couleur", 6, 6, 302, 162, false, "1 2 3 4 5 6", "1 3 6 7 6 22", {363, 276, 636, 102}, "OK|Annuler|Nom|Couleur", 6, ""},
{1201, "Opération", 64, 64, 883, 405, true, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60 61 62 63 64", "1 2 3 3 3 6 7 6 7 3 6 7 7 20 6 7 6 4 3 6 7 20 6 7 6 4 6 7 20 6 7 4 20 6 7 20 6 7 20 6 7 20 6 7 20 6 7 20 6 7 20 20 6 6 7 6 7 10 20 20 20 20 20 20", {14157, 8395, 5785, 1609}, "OK|Annuler|Sous-opération|<|>|Pièce|Libellé|Dico|Date|de|Op. nulle|Qté|TVA|de|Saisie HT|Mode|Numéro|Virement|Statut|Catégorie|Mois|Affectation|Tiers|Affaire|Date de pointage banque|Date de pointage estimée|No de relevé bancaire", 55, "13 21 28 35 38 41 44 47 50"},
{1202, "Sous-opération", 36, 36, 476, 305, true, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36", "1 3 3 6 7 3 6 7 20 6 7 3 6 7 20 6 7 6 4 20 6 7 20 6 7 20 6 7 20 6 7 20 6 7 20 10", {6051, 3678, 2993, 625}, "OK|Annuler|Prédéfinies|Libellé|Dico|Type|de|Compl.|TVA|de|Saisie HT|Catégorie|Mois|Affectation|Tiers|Affaire", 29, "8 14 22 25 28 31 34"},
{1203, "Pointage", 12, 12, 340, 186, true, "1 2 3 4 5 6 7 8 9 10 11 12", "1 3 6 7 6 7 6 6 7 6 4 4", {1448, 576, 1301, 200}, "OK|Annuler|Date de pointage|Relevé|Montant pointé au débit|Montant pointé au crédit|Mémoriser la date|Masquer l'opération", 12, ""},
{1213, "Virement", 4, 4, 415, 143, true, "1 2 3 4", "1 3 4 4", {510, 185, 900, 72}, "OK|Annuler|Transférer les écritures sans changer le montant|Conserver un lien avec l'opération d'origine", 4, ""},
{1200, "Evénements", 6, 6, 677, 360, false, "1 2 3 4 5 6", "1 3 13 3 3 3", {1233, 1251, 1063, 325}, "OK|Plus-tard|Reporter|Supprimer|Activer", 6, ""},
{1001, "Sélection", 40, 37, 650, 465, true, "1 2 3 4 5 6 7 8 8 9 10 11 12 13 14 16 17 18 19 20 21 22 23 24 26 28 30 31 32 33 34 36 37 38 39 39 40", "1 3 3 3 13 10 17 18 6 7 10 3 3 6 11 7 20 6 7 20 6 7 3 11 11 7 6 7 6 6 11 4 4 4 4 19 3", {8375, 2047, 5676, 938}, "OK|Annuler|Mémoriser|Renommer|Sélections|Libellé|Et/Ou|Et/Ou|Dico|Plusieurs|Chercher dans les sous-opérations|Prévu|Engagé|Pointé|Remise à zéro", 35, "14 24 26 34"},
};

// A handful of views per dialog as the user sees them: kind, title, scaled frame, and
// whether it lies in a box's content area.
struct ItemCase {
    int32_t id;
    SInt32 index;
    const char* kind;
    const char* title;
    SInt16 left, top, width, height;
    bool inBox;
};

const ItemCase kItems[] = {
{960, 1, "button", "Exporter", 440, 330, 99, 32, false},
{960, 5, "button", "<", 253, 96, 44, 32, false},
{960, 8, "button", ">>", 253, 186, 44, 32, false},
{960, 10, "list", "", 302, 36, 231, 216, false},
{960, 14, "popup", "", 88, 266, 220, 26, false},
{960, 15, "checkbox", "Exporter le nom des rubriques dans la première ligne", 17, 297, 429, 22, false},
{961, 2, "button", "Annuler", 319, 351, 99, 32, false},
{961, 4, "list", "", 24, 36, 242, 264, false},
{961, 9, "checkbox", "Nom des colonnes dans la 1ère ligne", 165, 316, 287, 22, false},
{961, 10, "list", "", 265, 44, 22, 264, false},
{961, 14, "button", ">>", 116, 312, 44, 32, false},
{962, 3, "static", "Rubriques imprimées :", 302, 13, 196, 19, false},
{962, 4, "list", "", 271, 30, 231, 201, false},
{962, 5, "button", "<", 244, 96, 26, 32, false},
{962, 8, "button", ">>", 244, 186, 26, 32, false},
{962, 9, "static", "Rubriques non imprimées :", 13, 13, 200, 19, false},
{962, 10, "list", "", 11, 30, 231, 201, false},
{962, 13, "user", "", 0, 0, 22, 24, false},
{1041, 1, "checkbox", "Nouvelle page à chaque changement de ", 4, 7, 440, 21, false},
{1041, 2, "checkbox", "Nouvelle page à chaque changement de ", 4, 37, 440, 21, false},
{1000, 1, "button", "OK", 418, 300, 93, 32, false},
{1000, 3, "popup", "", 0, 0, 500, 26, false},
{1000, 4, "user", "", 11, 27, 500, 261, false},
{1000, 5, "user", "", 11, 336, 500, 260, false},
{1000, 21, "user", "", 521, 27, 500, 261, false},
{1000, 41, "button", "Calculer", 11, 300, 93, 32, false},
{1000, 43, "button", "Copier", 11, 300, 93, 32, false},
{1000, 44, "user", "", 521, 336, 500, 260, false},
{1000, 47, "list", "", 532, 396, 478, 189, false},
{1002, 4, "edit", "", 71, 12, 352, 22, false},
{1002, 6, "popup", "", 71, 48, 138, 26, false},
{1002, 11, "checkbox", "Couleur :", 215, 84, 88, 19, false},
{1002, 12, "static", "", 302, 85, 122, 18, false},
{1002, 18, "checkbox", "Pas d'export comptable dans journal d'achat/vente", 11, 184, 393, 20, false},
{1003, 4, "edit", "", 66, 12, 336, 22, false},
{1003, 7, "checkbox", "Couleur :", 220, 48, 89, 19, false},
{1003, 8, "static", "", 308, 49, 97, 18, false},
{1100, 3, "button", "Fichier…", 11, 121, 99, 32, false},
{1100, 4, "static", "Modules globaux concernés par ce compte :", 11, 7, 327, 18, false},
{1100, 5, "checkbox", "Soldes", 11, 36, 110, 19, false},
{1100, 12, "checkbox", "Sauvegarde", 121, 84, 110, 19, false},
{1101, 4, "edit", "", 88, 12, 44, 22, false},
{1101, 9, "edit", "", 88, 48, 232, 22, false},
{1101, 13, "edit", "", 215, 84, 66, 22, false},
{1101, 14, "static", "", 290, 85, 33, 18, false},
{1102, 4, "edit", "", 71, 18, 198, 22, false},
{1102, 5, "checkbox", "Couleur :", 16, 54, 89, 19, false},
{1102, 6, "static", "", 104, 55, 171, 18, false},
{1103, 5, "checkbox", "Couleur :", 12, 51, 89, 19, false},
{1103, 8, "edit", "", 292, 51, 110, 22, false},
{1104, 1, "button", "OK", 398, 57, 88, 32, false},
{1104, 2, "button", "Annuler", 306, 57, 83, 32, false},
{1104, 4, "edit", "", 82, 12, 402, 22, false},
{1104, 7, "button", "Budgété()", 11, 57, 88, 32, false},
{1105, 4, "edit", "", 82, 18, 198, 22, false},
{1105, 6, "color", "", 82, 54, 198, 19, false},
{1201, 2, "button", "Annuler", 322, 339, 99, 32, false},
{1201, 9, "edit", "", 217, 18, 223, 22, false},
{1201, 13, "combo", "", 162, 52, 91, 28, false},
{1201, 21, "combo", "", 74, 88, 179, 28, false},
{1201, 33, "user", "", 15, 159, 517, 1, false},
{1201, 38, "combo", "", 319, 174, 212, 28, false},
{1201, 50, "combo", "", 319, 246, 212, 28, false},
{1201, 52, "user", "", 15, 283, 517, 1, false},
{1201, 58, "popup", "", 56, 342, 27, 26, false},
{1201, 59, "user", "", 567, 0, 320, 375, false},
{1201, 64, "user", "", 543, 151, 24, 224, false},
{1202, 5, "edit", "", 95, 12, 281, 22, false},
{1202, 8, "combo", "", 95, 46, 101, 28, false},
{1202, 20, "user", "", 8, 117, 460, 1, false},
{1202, 25, "combo", "", 303, 131, 165, 28, false},
{1202, 34, "combo", "", 93, 203, 145, 28, false},
{1202, 36, "popup", "", 121, 246, 22, 26, false},
{1203, 4, "edit", "", 140, 14, 72, 22, false},
{1203, 9, "edit", "", 194, 51, 132, 22, false},
{1203, 10, "static", "", 194, 52, 132, 18, false},
{1203, 12, "checkbox", "Masquer l'opération", 167, 87, 167, 19, false},
{1213, 3, "checkbox", "Transférer les écritures sans changer le montant", 11, 12, 407, 19, false},
{1213, 4, "checkbox", "Conserver un lien avec l'opération d'origine", 11, 42, 407, 19, false},
{1200, 2, "button", "Plus-tard", 433, 297, 110, 32, false},
{1200, 3, "list", "", 12, 13, 652, 270, false},
{1200, 6, "button", "Activer", 225, 297, 99, 32, false},
{1001, -6, "static", "Sélections", 22, 13, 88, 27, false},
{1001, 6, "popup", "", 110, 12, 187, 26, false},
{1001, 7, "box", "", 19, 324, 610, 60, false},
{1001, 8, "static", "Libellé", 11, 16, 66, 21, true},
{1001, 9, "edit", "", 99, 15, 269, 22, true},
{1001, 14, "combo", "", 126, -2, 149, 28, true},
{1001, 39, "checkbox", "Pointé", 451, 0, 165, 24, true},
{1001, 40, "button", "Remise à zéro", 17, 402, 132, 32, false},
};

std::string Joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string out;
    for (const std::string& p : parts) {
        if (!out.empty())
            out += separator;
        out += p;
    }
    return out;
}

class Handler : public CPDialogItem {
public:
    using CPDialogItem::CPDialogItem;
};

} // namespace

TEST(DescriptionFamilies, EachDescriptionHoldsItsEntries)
{
    for (const DescriptionCase& c : kDescriptions) {
        SCOPED_TRACE(c.id);
        const CPDialogDescription* d = CPGetDialogDescription(c.id);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->title, c.title);
        EXPECT_EQ(d->count, c.count);
        EXPECT_EQ(d->width, c.width);
        EXPECT_EQ(d->height, c.height);
        EXPECT_EQ(d->convert, c.convert);
        EXPECT_FLOAT_EQ(d->hScale, 1.1f);
        EXPECT_FLOAT_EQ(d->vScale, 1.2f);
        ASSERT_EQ(int32_t(d->items.size()), c.entries);
        std::vector<std::string> indexes, types, titles;
        int32_t sums[4] = {0, 0, 0, 0};
        for (const CPDialogItemEntry& e : d->items) {
            indexes.push_back(std::to_string(e.index));
            types.push_back(std::to_string(e.type));
            sums[0] += e.left;
            sums[1] += e.top;
            sums[2] += e.width;
            sums[3] += e.height;
            // Code titles (control bytes) are checked on their own below.
            if (!e.title.empty() && static_cast<unsigned char>(e.title.back()) >= 0x20)
                titles.push_back(e.title);
        }
        EXPECT_EQ(Joined(indexes, " "), c.indexes);
        EXPECT_EQ(Joined(types, " "), c.types);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(sums[k], c.sums[k]) << "left, top, width, height: " << k;
        EXPECT_EQ(Joined(titles, "|"), c.titles);
        EXPECT_EQ(CPGetDialogDescription(c.id), d) << "the same answer on every call";
    }
}

TEST(DescriptionFamilies, OtherIdsAnswerNothing)
{
    for (int32_t id : {959, 963, 999, 1004, 1040, 1042, 1099, 1106, 1199, 1214, 1302, 1303, 1306, 1506, 0, -960})
        EXPECT_EQ(CPGetDialogDescription(id), nullptr) << id;
}

TEST(DescriptionFamilies, EveryTitleConvertsToMacRoman)
{
    for (const DescriptionCase& c : kDescriptions) {
        const CPDialogDescription* d = CPGetDialogDescription(c.id);
        ASSERT_NE(d, nullptr) << c.id;
        std::vector<std::string> all{d->title};
        for (const CPDialogItemEntry& e : d->items)
            all.push_back(e.title);
        for (const std::string& title : all) {
            std::string macRoman;
            EXPECT_TRUE(CPUTF8ToMacRoman(title, macRoman)) << c.id << " " << title;
            EXPECT_LE(macRoman.size(), 254u);
            EXPECT_EQ(CPDialogTitleFromUTF8(title).ToUTF8(), title) << c.id << ": no \"?\" in its place";
        }
    }
    // The list titles of 962 that hold codes keep their Mac Roman bytes.
    const CPDialogDescription* print = CPGetDialogDescription(962);
    ASSERT_NE(print, nullptr);
    std::map<int32_t, std::string> codes;
    for (const CPDialogItemEntry& e : print->items)
        codes[e.index] = CPDialogTitleFromUTF8(e.title).ToStdString();
    EXPECT_EQ(codes[4], std::string("\xC0\x03"));
    EXPECT_EQ(codes[10], std::string("\xC1\x03"));
    EXPECT_EQ(codes[14], std::string("\x01"));
    EXPECT_EQ(codes[13], "");
}

TEST(DescriptionFamilies, BuiltDialogsCreateTheirViewsAndCombos)
{
    struct Size {
        int32_t id;
        SInt16 width, height;
    };
    // Frames too small for their items grow to hold them; 1000 keeps its size, its
    // panels lying outside until the opener moves one in.
    const std::map<int32_t, Size> grown = {
        {962, {962, 549, 329}}, {1000, {1000, 521, 364}}, {1104, {1104, 496, 121}},
        {1201, {1201, 897, 405}}, {1213, {1213, 428, 143}},
    };
    for (const DescriptionCase& c : kDescriptions) {
        SCOPED_TRACE(c.id);
        FakeDialogPlatform platform;
        CPDialog dialog(c.id, nullptr, 1, 2);
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
        EXPECT_EQ(dialog.GetItemCount(), c.count);
        PString title;
        dialog.GetTitle(title);
        EXPECT_EQ(title.ToUTF8(), c.title);
        SInt16 w = 0, h = 0;
        dialog.GetSize(w, h);
        auto g = grown.find(c.id);
        EXPECT_EQ(w, g == grown.end() ? c.width : g->second.width);
        EXPECT_EQ(h, g == grown.end() ? c.height : g->second.height);

        std::vector<std::string> combos;
        size_t views = 0;
        for (FakeDialogItemPeer* item : peer.AllItems()) {
            if (item->index() > 0)
                ++views;
            if (item->kind == "combo")
                combos.push_back(std::to_string(item->index()));
        }
        EXPECT_EQ(views, c.views);
        EXPECT_EQ(Joined(combos, " "), c.combos);
        // Each index of the table reaches one view, save the user items a combo absorbed.
        std::set<SInt32> withView;
        for (FakeDialogItemPeer* item : peer.AllItems())
            withView.insert(item->index());
        for (SInt32 index = 1; index <= c.count; ++index)
            EXPECT_EQ(peer.Item(index) != nullptr, withView.count(index) == 1) << index;
    }
}

TEST(DescriptionFamilies, ItemsStandWhereTheUserSeesThem)
{
    std::unique_ptr<FakeDialogPlatform> platform;
    std::unique_ptr<CPDialog> dialog;
    int32_t built = 0;
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(std::to_string(c.id) + " item " + std::to_string(c.index));
        if (built != c.id) {
            dialog.reset();
            platform.reset();
            platform = std::make_unique<FakeDialogPlatform>();
            dialog = std::make_unique<CPDialog>(c.id, nullptr, 1, 2);
            built = c.id;
        }
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(*dialog);
        FakeDialogItemPeer* item = peer.Item(c.index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->kind, c.kind);
        EXPECT_EQ(item->titleText.ToUTF8(), c.title);
        EXPECT_EQ(item->frame.left, c.left);
        EXPECT_EQ(item->frame.top, c.top);
        EXPECT_EQ(CPRectWidth(item->frame), c.width);
        EXPECT_EQ(CPRectHeight(item->frame), c.height);
        if (c.inBox) {
            ASSERT_EQ(peer.boxContents.size(), 1u);
            EXPECT_EQ(item->container, peer.boxContents[0]);
        } else {
            EXPECT_EQ(item->container, nullptr);
        }
    }
    dialog.reset();
}

TEST(DescriptionFamilies, AbsorbedUserItemsAndMissingIndexesHaveNoView)
{
    struct Case {
        int32_t id;
        std::vector<SInt32> none;
    } cases[] = {
        {1201, {14, 22, 29, 36, 39, 42, 45, 48, 51}},
        {1202, {9, 15, 23, 26, 29, 32, 35}},
        {1001, {15, 25, 27, 29, 35}},
    };
    for (const Case& c : cases) {
        FakeDialogPlatform platform;
        CPDialog dialog(c.id, nullptr, 1, 2);
        for (SInt32 index : c.none) {
            EXPECT_EQ(dialog.GetItemType(SInt16(index)), 0) << c.id << " " << index;
            // The slot is there all the same.
            Handler handler(dialog, SInt16(index));
            EXPECT_EQ(dialog.GetItemObject(index), &handler) << c.id << " " << index;
        }
    }
}

TEST(DescriptionFamilies, OperationDialogKeysAndSeparators)
{
    FakeDialogPlatform platform;
    CPDialog dialog(1201, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    ASSERT_NE(peer.Item(1), nullptr);
    ASSERT_NE(peer.Item(2), nullptr);
    EXPECT_EQ(peer.Item(1)->buttonType, 1) << "Return";
    EXPECT_EQ(peer.Item(2)->buttonType, 2) << "Escape";
    EXPECT_EQ(peer.Item(-58), nullptr) << "the predefined operations pop-up has no label";
    // The four pairs sharing a frame are all created.
    for (auto [a, b] : {std::pair{10, 19}, {16, 17}, {24, 25}, {53, 54}}) {
        ASSERT_NE(peer.Item(a), nullptr);
        ASSERT_NE(peer.Item(b), nullptr);
        EXPECT_EQ(peer.Item(a)->frame.left, peer.Item(b)->frame.left) << a;
        EXPECT_EQ(peer.Item(a)->frame.top + (peer.Item(a)->kind == "edit" ? 1 : 0), peer.Item(b)->frame.top) << a;
    }
    // Elsewhere item 2 is a plain button that ends the dialog as its cancel item.
    for (int32_t id : {1200, 1202, 1203, 1213, 1001, 1000, 960}) {
        FakeDialogPlatform other;
        CPDialog d(id, nullptr, 1, 2);
        ASSERT_NE(FakeDialogPlatform::Peer(d).Item(2), nullptr) << id;
        EXPECT_EQ(FakeDialogPlatform::Peer(d).Item(2)->buttonType, 0) << id;
        EXPECT_EQ(d.GetCancelItem(), 2);
    }
}

TEST(DescriptionFamilies, HandlersAboveCountFailAndChangeNothing)
{
    FakeDialogPlatform platform;
    {
        CPDialog invoice(1041, nullptr, 0, 0);
        Handler first(invoice, 1);
        try {
            Handler second(invoice, 2);
            FAIL() << "slot 2 is above the count";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), kCPBadIndexError);
        }
        EXPECT_EQ(invoice.GetItemObject(1), &first) << "unchanged";
        EXPECT_EQ(invoice.GetItemObject(2), nullptr);
        FakeDialogItemPeer* two = FakeDialogPlatform::Peer(invoice).Item(2);
        ASSERT_NE(two, nullptr) << "item 2 is shown all the same";
        EXPECT_FALSE(two->hidden);
        EXPECT_EQ(two->kind, "checkbox");
    }
    {
        CPDialog import(961, nullptr, 1, 2);
        EXPECT_EQ(import.GetItemObject(15), nullptr);
        EXPECT_EQ(import.GetItemType(15), 0);
        try {
            Handler beyond(import, 16);
            FAIL() << "slot 16 is above the count";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), kCPBadIndexError);
        }
        EXPECT_EQ(import.GetItemObject(15), nullptr) << "slot 15 stays empty";
        EXPECT_EQ(import.GetItemObject(16), nullptr);
    }
}

TEST(DescriptionFamilies, PrintColumnsStandUnderTheirLabelsWithMoveButtons)
{
    FakeDialogPlatform platform;
    CPDialog dialog(962, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    auto* printed = peer.Item(4);
    auto* notPrinted = peer.Item(10);
    auto* printedLabel = peer.Item(3);
    auto* notPrintedLabel = peer.Item(9);
    ASSERT_TRUE(printed && notPrinted && printedLabel && notPrintedLabel);
    EXPECT_EQ(printedLabel->titleText.ToUTF8(), "Rubriques imprimées :");
    EXPECT_EQ(notPrintedLabel->titleText.ToUTF8(), "Rubriques non imprimées :");
    // Each list starts under its label and the two lists do not meet.
    EXPECT_LE(printed->frame.left, printedLabel->frame.left);
    EXPECT_GT(printed->frame.right, printedLabel->frame.left);
    EXPECT_LE(notPrinted->frame.left, notPrintedLabel->frame.left);
    EXPECT_LT(notPrinted->frame.right, printed->frame.left);
    // The move buttons stand between the lists, one under the other.
    const char* captions[] = {"<", "<<", ">", ">>"};
    for (SInt32 index = 5; index <= 8; ++index) {
        FakeDialogItemPeer* button = peer.Item(index);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->kind, "button");
        EXPECT_EQ(button->titleText.ToUTF8(), captions[index - 5]);
        EXPECT_GE(button->frame.left, notPrinted->frame.right);
        EXPECT_LE(button->frame.right, printed->frame.left);
    }
    // No list lies over the labels' text: every list begins below their tops.
    for (FakeDialogItemPeer* item : peer.AllItems()) {
        if (item->kind == "list")
            EXPECT_GT(item->frame.top, notPrintedLabel->frame.top + 10) << item->index();
    }
    EXPECT_EQ(peer.Item(13)->kind, "user");
    EXPECT_EQ(peer.Item(14)->kind, "user");
}

TEST(DescriptionFamilies, CalculatorPanelsLieOutsideTheWindow)
{
    FakeDialogPlatform platform;
    CPDialog dialog(1000, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
    const Rect client = peer.frame();
    auto inside = [&](const Rect& r) {
        return r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom;
    };
    std::set<SInt32> panels;
    for (SInt32 index = 5; index <= 40; ++index)
        panels.insert(index);
    for (SInt32 index = 44; index <= 47; ++index)
        panels.insert(index);
    for (FakeDialogItemPeer* item : peer.AllItems()) {
        if (panels.count(item->index()))
            EXPECT_FALSE(inside(item->frame)) << item->index();
        else
            EXPECT_TRUE(inside(item->frame)) << item->index();
    }
    // "Copier" is created after "Calculer" on the same frame.
    std::vector<FakeDialogItemPeer*> all = peer.AllItems();
    auto at = [&](SInt32 index) { return std::find(all.begin(), all.end(), peer.Item(index)) - all.begin(); };
    EXPECT_GT(at(43), at(41));
    EXPECT_EQ(peer.Item(43)->frame, peer.Item(41)->frame);
}

TEST(DescriptionFamilies, AKeptSizeIgnoresItemsOutside)
{
    FakeDialogPlatform platform;
    CPDialogDescription d;
    d.width = 300;
    d.height = 200;
    d.hScale = 1.1f;
    d.vScale = 1.2f;
    d.items = {CPMakeDialogItemEntry(1, 20, "", 400, 300, 100, 100)};
    {
        CPDialog grows(d, nullptr, 1, 2);
        SInt16 w = 0, h = 0;
        grows.GetSize(w, h);
        EXPECT_EQ(w, 560);
        EXPECT_EQ(h, 512);
    }
    d.keepSize = true;
    CPDialog kept(d, nullptr, 1, 2);
    SInt16 w = 0, h = 0;
    kept.GetSize(w, h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);
}
