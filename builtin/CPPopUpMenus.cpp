#include "builtin/CPPopUpMenus.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

using Items = std::initializer_list<const char*>;

constexpr Items kNonDefinie = {"Non d\u00E9finie"};
constexpr Items kNonDefini = {"Non d\u00E9fini"};
constexpr Items kFontSizes = {"9", "10", "11", "12", "14", "16", "18"};
constexpr Items kDateOperators = {"toute", "\u00E9gale \u00E0", "diff\u00E9rente de", "comprise entre",
                              "pas comprise entre", "\u00E0 partir de", "jusqu'au"};
constexpr Items kTextOperators = {"tout", "\u00E9gal \u00E0", "diff\u00E9rent de", "comprise entre",
                              "pas comprise entre", "commence par", "finit par"};
constexpr Items kChoisiALaSaisie = {"choisi lors de la saisie"};
constexpr Items kAjusterDates = {"Ajuster les dates de pointage", "Ajuster les dates pr\u00E9vues"};

struct Menu {
    int16_t id;
    const Items* items;
};

constexpr Items kMois = {"Janvier", "F\u00E9vrier", "Mars", "Avril", "Mai", "Juin", "Juillet", "Ao\u00FBt",
                     "Septembre", "Octobre", "Novembre", "D\u00E9cembre"};
constexpr Items kDepenseRecette = {"D\u00E9pense", "Recette"};
constexpr Items kStatus = {"Pr\u00E9vu", "Engag\u00E9", "Point\u00E9"};
constexpr Items kTimeUnits = {"Jour(s)", "Semaine(s)", "Mois", "Trimestre(s)", "Ann\u00E9e(s)"};
constexpr Items kPrevuEngage = {"Pr\u00E9vu", "Engag\u00E9"};
constexpr Items kSortKeys = {"Date engag\u00E9", "Date point\u00E9", "Num\u00E9ro", "Libell\u00E9", "Cat\u00E9gorie",
                         "Mode", "Mois", "Montant", "Etat"};
constexpr Items kGeneration = {"G\u00E9n\u00E9ration", "Op\u00E9ration", "Sous-op\u00E9rations"};
constexpr Items kOperation = {"Op\u00E9ration", "Sous-op\u00E9rations"};
constexpr Items kDebitKinds = {"Imm\u00E9diat", "Relatif", "Diff\u00E9r\u00E9"};
constexpr Items kModeKinds = {"Autres", "Ch\u00E8que", "Carte de cr\u00E9dit", "Carte magasin", "Virement", "Remise"};
constexpr Items kAmountOperators = {"tout(e)", "\u00E9gal(e) \u00E0", "diff\u00E9rent(e) de", "compris(e) entre",
                                "pas compris(e) entre", "sup\u00E9rieur(e) ou \u00E9gal(e) \u00E0",
                                "inf\u00E9rieur(e) ou \u00E9gal(e) \u00E0"};
constexpr Items kAmountKinds = {"Montant", "D\u00E9pense", "Recette"};
constexpr Items kEtOu = {"et", "ou"};
constexpr Items kListScopes = {"dans le compte", "dans la liste", "ajouter \u00E0 la liste", "retirer de la liste"};
constexpr Items kPeriodChoices = {"Tout", "Personnalis\u00E9e", "Supprimer\u2026"};
constexpr Items kColorModes = {"Unie", "Selon d\u00E9pense/recette", "Selon pr\u00E9vu/engag\u00E9/point\u00E9",
                           "Selon la cat\u00E9gorie", "Selon l'affectation", "Selon le mode"};
constexpr Items kShowDetail = {"Tout montrer", "Montrer...", "D\u00E9tail..."};
constexpr Items kNonAffecte = {"Non affect\u00E9"};
constexpr Items kPlacements = {"Placement simple", "Placement mensuel", "Placement \u00E0 revenus mensuels", "Emprunt"};
constexpr Items kCategorieKinds = {"D\u00E9pense", "Recette", "Epargne"};
constexpr Items kCompteKinds = {"Ch\u00E8que", "Caisse", "Epargne", "Cr\u00E9dit", "Placement", "Patrimoine",
                            "Op\u00E9rations non bancaires"};
constexpr Items kClassements = {"Classement personnel", "Classement par type de compte", "Classement par devise",
                            "Classement par titulaire", "Classement par banque"};
constexpr Items kFileInfos = {"Informations...", "Voir o\u00F9 se trouve le fichier"};
constexpr Items kFilters = {"Ajouter un filtre", "Modifier un filtre", "Renommer un filtre", "Supprimer un filtre"};
constexpr Items kNewOperation = {"Nouvelle op\u00E9ration..."};
constexpr Items kNewSousOperation = {"Nouvelle sous-op\u00E9ration..."};
constexpr Items kNote = {"Afficher la note", "Supprimer la note"};
constexpr Items kPieceJointe = {"Associer une pi\u00E8ce jointe...", "Afficher la pi\u00E8ce jointe",
                            "Ouvrir la pi\u00E8ce jointe", "Supprimer la pi\u00E8ce jointe"};
constexpr Items kFilterSheets = {"Nouvelle feuille de filtres...", "Supprimer la feuille de filtres...",
                             "Renommer la feuille de filtres..."};
constexpr Items kNotes = {"Nouvelle note...", "Supprimer la note...", "Renommer la note..."};
constexpr Items kPdfStatements = {"Charger un relev\u00E9 PDF...", "Afficher le relev\u00E9 PDF", "Ouvrir le relev\u00E9 PDF",
                              "Supprimer le relev\u00E9 PDF"};

// Ascending menu numbers.
constexpr Menu kMenus[] = {
    {13, &kNonDefinie},
    {14, &kMois},
    {15, &kNonDefini},
    {16, &kNonDefinie},
    {17, &kDepenseRecette},
    {18, &kStatus},
    {19, &kTimeUnits},
    {21, &kPrevuEngage},
    {23, &kFontSizes},
    {25, &kSortKeys},
    {26, &kNonDefinie},
    {28, &kGeneration},
    {29, &kOperation},
    {30, &kDebitKinds},
    {31, &kModeKinds},
    {33, &kAmountOperators},
    {34, &kDateOperators},
    {35, &kTextOperators},
    {36, &kDateOperators},
    {37, &kTextOperators},
    {38, &kAmountKinds},
    {39, &kEtOu},
    {40, &kListScopes},
    {42, &kPeriodChoices},
    {43, &kColorModes},
    {49, &kShowDetail},
    {50, &kNonAffecte},
    {52, &kPlacements},
    {54, &kChoisiALaSaisie},
    {55, &kNonDefini},
    {56, &kChoisiALaSaisie},
    {57, &kCategorieKinds},
    {70, &kNonDefinie},
    {71, &kCompteKinds},
    {74, &kClassements},
    {75, &kFileInfos},
    {76, &kAjusterDates},
    {77, &kAjusterDates},
    {78, &kFilters},
    {136, &kNewOperation},
    {137, &kNewSousOperation},
    {141, &kNote},
    {142, &kPieceJointe},
    {144, &kFilterSheets},
    {147, &kNotes},
    {148, &kPdfStatements},
    {251, &kFontSizes},
};

// The lookup below is a binary search: a menu out of order would be lost.
static_assert(std::is_sorted(std::begin(kMenus), std::end(kMenus),
                             [](const Menu& a, const Menu& b) { return a.id < b.id; }) &&
              std::adjacent_find(std::begin(kMenus), std::end(kMenus),
                                 [](const Menu& a, const Menu& b) { return a.id == b.id; }) == std::end(kMenus));

const Items* Find(int16_t id)
{
    auto it = std::lower_bound(std::begin(kMenus), std::end(kMenus), id,
                               [](const Menu& m, int16_t v) { return m.id < v; });
    return (it != std::end(kMenus) && it->id == id) ? it->items : nullptr;
}

} // namespace

const char* CPBuiltinPopUpItemUTF8(int16_t menu, int16_t item)
{
    const Items* items = Find(menu);
    if (!items || item < 1 || size_t(item) > items->size())
        return nullptr;
    return items->begin()[item - 1];
}

int16_t CPBuiltinPopUpItemCount(int16_t menu)
{
    const Items* items = Find(menu);
    return items ? int16_t(items->size()) : 0;
}
