// What the descriptions of the column choosers, the calculator, categories and
// allocations, the group's records, the operation, its companions and the selection hold
// and what a dialog built from each shows: shared by the recording-platform test and the
// offscreen Qt test.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/CPTypes.h"

namespace DescriptionFamilyCases {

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
inline constexpr DescriptionCase kDescriptions[] = {
{960, "Export", 15, 15, 551, 392, true, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", "1 3 6 13 3 3 3 3 6 13 3 3 6 10 4", {2441, 2342, 2060, 597}, "Exporter|Annuler|Rubriques non exportées :|<|<<|>|>>|Rubriques exportées :|Charger|Enregistrer|Format|Exporter le nom des rubriques dans la première ligne", 15, ""},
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
{1200, "Evénements", 6, 6, 677, 360, false, "1 2 3 4 5 6", "1 3 13 3 3 3", {1233, 1251, 1063, 325}, "OK|Plus tard|Reporter|Supprimer|Activer", 6, ""},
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

inline constexpr ItemCase kItems[] = {
{960, 1, "button", "Exporter", 440, 330, 99, 32, false},
{960, 5, "button", "<", 253, 96, 44, 32, false},
{960, 8, "button", ">>", 253, 186, 44, 32, false},
{960, 10, "list", "", 302, 36, 231, 216, false},
{960, 14, "popup", "", 88, 266, 308, 26, false},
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
{1200, 2, "button", "Plus tard", 433, 297, 110, 32, false},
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

// Frames too small for their items grow to hold them; 1000 keeps its size, its panels
// lying outside until the opener moves one in.
struct GrownFrame {
    int32_t id;
    SInt16 width, height;
};
inline constexpr GrownFrame kGrownFrames[] = {
    {962, 549, 329}, {1000, 521, 364}, {1104, 496, 121}, {1201, 897, 405}, {1213, 428, 143},
};

// The window's frame (title bar included) of a dialog built from the description.
inline void BuiltFrame(const DescriptionCase& c, SInt16& width, SInt16& height)
{
    width = SInt16(c.width);
    height = SInt16(c.height);
    for (const GrownFrame& g : kGrownFrames)
        if (g.id == c.id) {
            width = g.width;
            height = g.height;
        }
}

// 1000's panels and the items on them lie outside the window.
inline bool OnCalculatorPanel(int32_t id, SInt32 index)
{
    return id == 1000 && ((index >= 5 && index <= 40) || (index >= 44 && index <= 47));
}

} // namespace DescriptionFamilyCases
