#include "builtin/CPMenuTable.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr uint16_t kCmd = 256;

#define LINE(title, command, shortcut, modifier) {"line", title, command, shortcut, modifier, 0}
#define SEP {"sep", "-", 0, "", 0, 0}
#define ITEMS(array) array, std::size(array)

// 12: the text formats of an export.
constexpr CPBuiltinMenuItem kFormatExport[] = {
    LINE("Text / Tabulation", 0, "", 0),
    LINE("CSV", 0, "", 0),
};

// 14: the months.
constexpr CPBuiltinMenuItem kMois[] = {
    LINE("Janvier", 0, "", 0),   LINE("F\u00E9vrier", 0, "", 0), LINE("Mars", 0, "", 0),
    LINE("Avril", 0, "", 0),     LINE("Mai", 0, "", 0),          LINE("Juin", 0, "", 0),
    LINE("Juillet", 0, "", 0),   LINE("Ao\u00FBt", 0, "", 0),    LINE("Septembre", 0, "", 0),
    LINE("Octobre", 0, "", 0),   LINE("Novembre", 0, "", 0),     LINE("D\u00E9cembre", 0, "", 0),
};

// 17: the side of an amount.
constexpr CPBuiltinMenuItem kType[] = {LINE("D\u00E9pense", 0, "", 0), LINE("Recette", 0, "", 0)};
// 18: the status of an operation (the capital T is the key of its last entry).
constexpr CPBuiltinMenuItem kStatut[] = {
    LINE("Pr\u00E9vu", 0, "", 0), LINE("Engag\u00E9", 0, "", 0), LINE("poinT\u00E9", 0, "", 0)};
// 20: the predefined operations pop-up; its one fixed entry stands over the records.
constexpr CPBuiltinMenuItem kPredefinies[] = {LINE("Pr\u00E9d\u00E9finies", 0, "", 0)};
// 30: the timing of a payment mode's debit or credit.
constexpr CPBuiltinMenuItem kTypesDebit[] = {
    LINE("Imm\u00E9diat", 0, "", 0), LINE("Relatif", 0, "", 0), LINE("Diff\u00E9r\u00E9", 0, "", 0)};
// 31: the kinds of payment mode, TypeOfMode + 1.
constexpr CPBuiltinMenuItem kTypesModes[] = {
    LINE("Autres", 0, "", 0),        LINE("Ch\u00E8que", 0, "", 0),  LINE("Carte de cr\u00E9dit", 0, "", 0),
    LINE("Carte magasin", 0, "", 0), LINE("Virement", 0, "", 0),       LINE("Remise", 0, "", 0)};
// 50: the fixed entry of the budget items pop-up.
constexpr CPBuiltinMenuItem kNonAffecte[] = {LINE("Non affect\u00E9", 0, "", 0)};
// 57: the kinds of category.
constexpr CPBuiltinMenuItem kTypesCategories[] = {
    LINE("D\u00E9pense", 0, "", 0), LINE("Recette", 0, "", 0), LINE("\u00C9pargne", 0, "", 0)};
// 45: the column header's sort menu of a list.
constexpr CPBuiltinMenuItem kTriColonnes[] = {
    LINE("Crit\u00E8re de tri primaire croissant", 0, "", 0),
    LINE("Crit\u00E8re de tri primaire d\u00E9croissant", 0, "", 0),
    LINE("Crit\u00E8re de tri secondaire croissant", 0, "", 0),
    LINE("Crit\u00E8re de tri secondaire d\u00E9croissant", 0, "", 0),
    SEP,
    LINE("Masque la colonne", 0, "", 0),
};

// 129: "Fichier".
constexpr CPBuiltinMenuItem kFichier[] = {
    LINE("Nouveau groupe de comptes\u2026", 1024, "", kCmd),
    LINE("Ouvrir un groupe de comptes\u2026", 1025, "", kCmd),
    SEP,
    LINE("Nouveau compte\u2026", 2, "", kCmd),
    LINE("Ouvrir un compte\u2026", 3, "O", kCmd),
    LINE("Cr\u00E9ation rapide des comptes\u2026", 1030, "", kCmd),
    LINE("Import de comptes Money\u2122, iBank\u2122, QIF, ZEB PC\u2026", 1036, "", kCmd),
    SEP,
    LINE("Enregistrer", 5, "", kCmd),
    LINE("Sauvegarder\u2026", 18, "", kCmd),
    LINE("Convertir en devise\u2026", 1027, "", kCmd),
    LINE("Date d'historique de travail\u2026", 1034, "", kCmd),
    SEP,
    LINE("Importer\u2026", 500, "", kCmd),
    LINE("Exporter\u2026", 501, "", kCmd),
};

// 130: "Édition".
constexpr CPBuiltinMenuItem kEdition[] = {
    LINE("Annuler", 11, "Z", kCmd),
    SEP,
    LINE("Couper", 12, "X", kCmd),
    LINE("Copier", 13, "C", kCmd),
    LINE("Coller", 14, "V", kCmd),
    LINE("Effacer", 15, "", kCmd),
    SEP,
    LINE("Tout s\u00E9lectionner", 16, "A", kCmd),
};

// 251: the text sizes.
constexpr CPBuiltinMenuItem kTailles[] = {
    LINE("6", 0, "", 0),  LINE("9", 0, "", 0),  LINE("10", 0, "", 0), LINE("11", 0, "", 0),
    LINE("12", 0, "", 0), LINE("14", 0, "", 0), LINE("18", 0, "", 0), LINE("24", 0, "", 0),
};

// 252: the text styles.
constexpr CPBuiltinMenuItem kStyles[] = {
    LINE("Normal", 401, "", 0),          SEP,
    LINE("Gras", 402, "", 0),            LINE("Italique", 403, "", 0),
    LINE("Soulign\u00E9", 404, "", 0),   LINE("Relief", 405, "", 0),
    LINE("Ombr\u00E9", 406, "", 0),      SEP,
    LINE("Condens\u00E9", 407, "", 0),   LINE("\u00C9tendu", 408, "", 0),
};

// 2700: "Notes".
constexpr CPBuiltinMenuItem kNotes[] = {
    LINE("Nouvelle note\u2026", 3508, "", kCmd),
    LINE("Supprimer la note\u2026", 3509, "", kCmd),
    LINE("Renommer la note\u2026", 3510, "", kCmd),
};
// 2800: "Relevés".
constexpr CPBuiltinMenuItem kReleves[] = {
    LINE("Voir le dossier des relev\u00E9s PDF", 3808, "", kCmd),
    SEP,
    LINE("Modes de paiement\u2026", 3802, "", kCmd),
};
// 2801: the statements' edit menu.
constexpr CPBuiltinMenuItem kRelevesEdition[] = {
    LINE("Renommer le relev\u00E9\u2026", 3801, "", kCmd),
    SEP,
    LINE("Charger un relev\u00E9 PDF\u2026", 3804, "", kCmd),
    LINE("Afficher le relev\u00E9 PDF", 3805, "", kCmd),
    LINE("Ouvrir le relev\u00E9 PDF", 3806, "", kCmd),
    LINE("Supprimer le relev\u00E9 PDF", 3807, "", kCmd),
};
// Ascending ids.
constexpr CPBuiltinMenu kMenus[] = {
    {12, "Format d'export", ITEMS(kFormatExport)},
    {14, "Mois", ITEMS(kMois)},
    {17, "Type", ITEMS(kType)},
    {18, "Statut", ITEMS(kStatut)},
    {20, "Pr\u00E9d\u00E9finies", ITEMS(kPredefinies)},
    {27, "SousPr\u00E9d\u00E9finies", nullptr, 0},
    {30, "Types d\u00E9bit", ITEMS(kTypesDebit)},
    {31, "Types de modes", ITEMS(kTypesModes)},
    {45, "Tri colonnes liste", ITEMS(kTriColonnes)},
    {50, "Non affect\u00E9", ITEMS(kNonAffecte)},
    {57, "Types de cat\u00E9gories", ITEMS(kTypesCategories)},
    {129, "Fichier", ITEMS(kFichier)},
    {130, "\u00C9dition", ITEMS(kEdition)},
    {250, "Police", nullptr, 0},
    {251, "Taille", ITEMS(kTailles)},
    {252, "Style", ITEMS(kStyles)},
    {2700, "Notes", ITEMS(kNotes)},
    {2800, "Relev\u00E9s", ITEMS(kReleves)},
    {2801, "\u00C9dition", ITEMS(kRelevesEdition)},
};

#undef LINE
#undef SEP
#undef ITEMS

} // namespace

const CPBuiltinMenu* CPBuiltinMenuDescription(int16_t id)
{
    auto it = std::lower_bound(std::begin(kMenus), std::end(kMenus), id,
                               [](const CPBuiltinMenu& m, int16_t key) { return m.id < key; });
    return it != std::end(kMenus) && it->id == id ? &*it : nullptr;
}
