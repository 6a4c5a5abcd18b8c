#include "builtin/CPMenuTable.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr uint16_t kCmd = 256;
constexpr uint16_t kCmdShift = 768;
constexpr uint16_t kCmdOption = 2304;

#define LINE(title, command, shortcut, modifier) {"line", title, command, shortcut, modifier, 0}
#define SEP {"sep", "-", 0, "", 0, 0}
#define ITEMS(array) array, std::size(array)

// 12: the text formats of an export: tab-separated text, CSV with its separator and
// its encoding.
constexpr CPBuiltinMenuItem kFormatExport[] = {
    LINE("Texte / Tabulation (UTF-8)", 0, "", 0),
    LINE("CSV point-virgule (UTF-8)", 0, "", 0),
    LINE("CSV virgule (UTF-8)", 0, "", 0),
    LINE("CSV point-virgule (Windows-1252)", 0, "", 0),
    LINE("CSV virgule (Windows-1252)", 0, "", 0),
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
// 18: the status of an operation ("T" types its last entry, as the status combo says).
constexpr CPBuiltinMenuItem kStatut[] = {
    LINE("Pr\u00E9vu", 0, "", 0), LINE("Engag\u00E9", 0, "", 0), LINE("Point\u00E9", 0, "", 0)};
// 20: the predefined operations pop-up; its one fixed entry stands over the records.
constexpr CPBuiltinMenuItem kPredefinies[] = {LINE("Pr\u00E9d\u00E9finies", 0, "", 0)};
// 19: the time units of a period.
constexpr CPBuiltinMenuItem kUnitesTemps[] = {LINE("Jour(s)", 0, "", 0), LINE("Semaine(s)", 0, "", 0),
                                              LINE("Mois", 0, "", 0), LINE("Trimestre(s)", 0, "", 0),
                                              LINE("Ann\u00E9e(s)", 0, "", 0)};
// 21: the status of a predefined operation.
constexpr CPBuiltinMenuItem kStatutPredefinie[] = {LINE("Pr\u00E9vu", 0, "", 0), LINE("Engag\u00E9", 0, "", 0)};
// 52: the calculator's kinds.
constexpr CPBuiltinMenuItem kPretsPlacements[] = {
    LINE("Placement simple", 0, "", 0), LINE("Placement mensuel", 0, "", 0),
    LINE("Placement \u00E0 revenus mensuels", 0, "", 0), LINE("Emprunt", 0, "", 0)};
// 55: the transfer destinations' fixed entry.
constexpr CPBuiltinMenuItem kVirementsNonDefini[] = {LINE("Non d\u00E9fini", 0, "", 0)};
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
// 33 to 40 and 42: the selection mask editor's operators, amount kinds, joins, modes and
// saved selections.
constexpr CPBuiltinMenuItem kSelMontant[] = {
    LINE("tout(e)", 0, "", 0), LINE("\u00E9gal(e) \u00E0", 0, "", 0), LINE("diff\u00E9rent(e) de", 0, "", 0),
    LINE("compris(e) entre", 0, "", 0), LINE("pas compris(e) entre", 0, "", 0),
    LINE("sup\u00E9rieur(e) ou \u00E9gal(e) \u00E0", 0, "", 0), LINE("inf\u00E9rieur(e) ou \u00E9gal(e) \u00E0", 0, "", 0),
};
constexpr CPBuiltinMenuItem kSelDate[] = {
    LINE("toute", 0, "", 0), LINE("\u00E9gale \u00E0", 0, "", 0), LINE("diff\u00E9rente de", 0, "", 0),
    LINE("comprise entre", 0, "", 0), LINE("pas comprise entre", 0, "", 0), LINE("\u00E0 partir de", 0, "", 0),
    LINE("jusqu'au", 0, "", 0),
};
constexpr CPBuiltinMenuItem kSelNumero[] = {
    LINE("tout", 0, "", 0), LINE("\u00E9gal \u00E0", 0, "", 0), LINE("diff\u00E9rent de", 0, "", 0),
    LINE("compris entre", 0, "", 0), LINE("pas compris entre", 0, "", 0), LINE("commence par", 0, "", 0),
    LINE("finit par", 0, "", 0),
};
constexpr CPBuiltinMenuItem kSelTypeMontant[] = {
    LINE("Montant", 0, "", 0), LINE("D\u00E9pense", 0, "", 0), LINE("Recette", 0, "", 0)};
constexpr CPBuiltinMenuItem kSelLibelle[] = {LINE("et", 0, "", 0), LINE("ou", 0, "", 0)};
constexpr CPBuiltinMenuItem kSelMode[] = {
    LINE("dans le compte", 0, "", 0), LINE("dans la liste", 0, "", 0), LINE("ajouter \u00E0 la liste", 0, "", 0),
    LINE("retirer de la liste", 0, "", 0)};
constexpr CPBuiltinMenuItem kSelPredefinies[] = {
    LINE("Tout", 0, "", 0), LINE("Personnalis\u00E9e", 0, "", 0), LINE("Supprimer\u2026", 0, "", 0), SEP};
// 45: the column header's sort menu of a list.
constexpr CPBuiltinMenuItem kTriColonnes[] = {
    LINE("Crit\u00E8re de tri primaire croissant", 0, "", 0),
    LINE("Crit\u00E8re de tri primaire d\u00E9croissant", 0, "", 0),
    LINE("Crit\u00E8re de tri secondaire croissant", 0, "", 0),
    LINE("Crit\u00E8re de tri secondaire d\u00E9croissant", 0, "", 0),
    SEP,
    LINE("Masque la colonne", 0, "", 0),
};

// 15, 16, 70: the first item of the payment modes, categories and allocations menus of
// the operations list; the records follow it.
constexpr CPBuiltinMenuItem kNonDefini[] = {LINE("Non d\u00E9fini", 0, "", 0)};
constexpr CPBuiltinMenuItem kNonDefinie[] = {LINE("Non d\u00E9finie", 0, "", 0)};

// 46: the pages of the balances strip.
constexpr CPBuiltinMenuItem kAffichageSoldes[] = {
    LINE("Reports", 0, "", 0),  LINE("Sommes", 0, "", 0), LINE("Plus-values", 0, "", 0), SEP,
    LINE("Totaux", 0, "", 0),   LINE("Soldes", 0, "", 0), SEP,
    LINE("Masquer les soldes", 0, "", 0),
};
// 47: the pages of the totals strip.
constexpr CPBuiltinMenuItem kAffichageTotaux[] = {
    LINE("Total pr\u00E9vu/engag\u00E9/point\u00E9", 0, "", 0),
    LINE("Total d\u00E9penses/recettes", 0, "", 0),
    SEP,
    LINE("Masquer les totaux", 0, "", 0),
};
// 48: the click modes of the status strip.
constexpr CPBuiltinMenuItem kModeClic[] = {
    LINE("\u00C9dition", 0, "", 0), LINE("Pointage", 0, "", 0), LINE("Addition", 0, "", 0),
    LINE("Comptage", 0, "", 0),     SEP,
    LINE("Remise \u00E0 z\u00E9ro", 0, "", 0), LINE("Copie", 0, "", 0),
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
    LINE("Fermer", 4, "W", kCmd),
    LINE("Enregistrer", 5, "", kCmd),
    LINE("Sauvegarder\u2026", 18, "", kCmd),
    LINE("Convertir en devise\u2026", 1027, "", kCmd),
    LINE("Date d'historique de travail\u2026", 1034, "", kCmd),
    LINE("Placements & emprunts\u2026", 1026, "", kCmd),
    SEP,
    LINE("Importer\u2026", 500, "", kCmd),
    LINE("Exporter\u2026", 501, "", kCmd),
    SEP,
    LINE("Format d'impression\u2026", 8, "", kCmd),
    LINE("Aper\u00E7u avant impression\u2026", 930, "", kCmd),
    LINE("Imprimer\u2026", 9, "P", kCmd),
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

// 1000: "Groupe", the group's pages and commands.
constexpr CPBuiltinMenuItem kGroupe[] = {
    LINE("Liste des comptes", 2028, "", 0),
    LINE("Ech\u00E9ancier", 2009, "", 0),
    LINE("Tr\u00E9sorerie globale", 2011, "", 0),
    SEP,
    LINE("Bilan par cat\u00E9gories", 2012, "", 0),
    LINE("Bilan des d\u00E9penses", 2017, "", 0),
    LINE("Bilan des revenus", 2018, "", 0),
    LINE("Bilan de l'\u00E9pargne", 2019, "", 0),
    LINE("Bilan par affectations", 2026, "", 0),
    LINE("Bilan crois\u00E9", 2027, "", 0),
    LINE("Filtres globaux", 2013, "", 0),
    LINE("Portefeuille global", 2015, "", 0),
    LINE("Budget", 2016, "", 0),
    SEP,
    LINE("D\u00E9tail global\u2026", 2014, "", 0),
    LINE("Mise \u00E0 jour des devises\u2026", 2021, "", 0),
    LINE("Pr\u00E9f\u00E9rences du groupe\u2026", 2002, "", 0),
    LINE("Assistant\u2026", 2004, "", 0),
};

// 9000: "Détail", the detail pages' menu.
constexpr CPBuiltinMenuItem kDetail[] = {
    LINE("Nouvelle recherche", 4400, "", 0),
    LINE("Nouvelle fen\u00EAtre", 4401, "", 0),
    SEP,
    LINE("Afficher les totaux", 9004, "=", kCmd),
};

// 9001: "Édition" of the detail pages.
constexpr CPBuiltinMenuItem kEditionDetail[] = {
    LINE("Annuler", 11, "Z", kCmd),
    SEP,
    LINE("Couper", 12, "X", kCmd),
    LINE("Copier", 13, "C", kCmd),
    LINE("Coller", 14, "V", kCmd),
    LINE("Effacer", 15, "", kCmd),
    LINE("Tout s\u00E9lectionner", 16, "A", kCmd),
    SEP,
    LINE("\u00C9diter\u2026", 9000, "E", kCmd),
    LINE("Voir dans la Liste", 9001, "M", kCmd),
    SEP,
    LINE("Atteindre\u2026", 9002, "F", kCmd),
    LINE("Suivant", 9003, "G", kCmd),
};

// 9200: "Paramètres" of the list-editor pages, titled after the set shown.
constexpr CPBuiltinMenuItem kParametres[] = {
    LINE("Nouveau\u2026", 950, "N", kCmd),
    SEP,
    LINE("Tout montrer", 958, "+", kCmd),
    SEP,
    LINE("Trier alphab\u00E9tiquement", 955, "", 0),
};

// 9201: "Édition" of the list-editor pages.
constexpr CPBuiltinMenuItem kEditionParametres[] = {
    LINE("Annuler", 11, "Z", kCmd),
    SEP,
    LINE("Couper", 12, "X", kCmd),
    LINE("Copier", 13, "C", kCmd),
    LINE("Coller", 14, "V", kCmd),
    LINE("Effacer", 15, "", 0),
    LINE("Tout s\u00E9lectionner", 16, "A", kCmd),
    SEP,
    LINE("Modifier\u2026", 951, "E", kCmd),
    LINE("Renommer\u2026", 954, "", 0),
    LINE("Dupliquer\u2026", 953, "D", kCmd),
    LINE("Supprimer", 952, "", 0),
    SEP,
    LINE("Mettre \u00E0 jour les comptes\u2026", 9051, "", 0),
    SEP,
    LINE("D\u00E9tail", 9050, "", 0),
};

// 1100: "Comptes", the group's accounts list.
constexpr CPBuiltinMenuItem kComptes[] = {
    LINE("Ajouter un compte existant \u00E0 la liste\u2026", 2000, "", kCmd),
    SEP,
    LINE("Classement personnel", 2200, "", kCmd),
    LINE("Classement par type de compte", 2201, "", kCmd),
    LINE("Classement par devise", 2202, "", kCmd),
    LINE("Classement par titulaire", 2203, "", kCmd),
    LINE("Classement par banque", 2204, "", kCmd),
    SEP,
    LINE("Mise \u00E0 jour des devises\u2026", 2021, "", kCmd),
    SEP,
    LINE("Envoyer les soldes vers le mobile, par mail\u2026", 2025, "", kCmd),
    SEP,
    LINE("Synchronisation mobile\u2026", 2032, "", kCmd),
    LINE("Synchroniser", 2033, "", kCmd),
};
// 1101: "Édition" of the group's accounts list.
constexpr CPBuiltinMenuItem kEditionComptes[] = {
    LINE("Annuler", 11, "Z", kCmd),
    SEP,
    LINE("Couper", 12, "X", kCmd),
    LINE("Copier", 13, "C", kCmd),
    LINE("Coller", 14, "V", kCmd),
    SEP,
    LINE("Informations\u2026", 2001, "I", kCmd),
    LINE("Retirer du groupe", 2007, "", kCmd),
    LINE("Montrer le fichier", 2003, "E", kCmd),
    SEP,
    LINE("Tout s\u00E9lectionner", 16, "A", kCmd),
};

// 9202: "Édition" of the budget headings' page.
constexpr CPBuiltinMenuItem kEditionPostes[] = {
    LINE("Annuler", 11, "Z", kCmd),
    LINE("Couper", 12, "X", kCmd),
    LINE("Copier", 13, "C", kCmd),
    LINE("Coller", 14, "V", kCmd),
    LINE("Effacer", 15, "", 0),
    LINE("Tout s\u00E9lectionner", 16, "A", kCmd),
    SEP,
    LINE("Modifier\u2026", 951, "E", kCmd),
    LINE("Renommer\u2026", 954, "", 0),
    LINE("Dupliquer\u2026", 953, "D", kCmd),
    LINE("Supprimer", 952, "", 0),
    SEP,
    LINE("Cat\u00E9gories associ\u00E9es", 9052, "", 0),
    SEP,
    LINE("D\u00E9tail", 9050, "", 0),
};

// 2000: "Compte", the account's pages and commands.
constexpr CPBuiltinMenuItem kCompte[] = {
    LINE("Liste des op\u00E9rations", 1100, "", kCmd),
    LINE("Courbe de tr\u00E9sorerie", 1101, "", kCmd),
    LINE("Rapprochement Internet", 1102, "", kCmd),
    LINE("Relev\u00E9s bancaires", 1103, "", kCmd),
    LINE("Bilan g\u00E9n\u00E9ral", 1104, "", kCmd),
    LINE("Bilan des d\u00E9penses", 1116, "", kCmd),
    LINE("Bilan des revenus", 1117, "", kCmd),
    LINE("Bilan de l'\u00E9pargne", 1118, "", kCmd),
    LINE("Bilan par affectations", 1119, "", kCmd),
    LINE("Bilan crois\u00E9", 1120, "", kCmd),
    LINE("Filtres", 1105, "", kCmd),
    LINE("Portefeuille", 1107, "", kCmd),
    LINE("Notes", 1108, "", kCmd),
    LINE("Site web de la banque", 1121, "", kCmd),
    SEP,
    LINE("D\u00E9tail\u2026", 1106, "", kCmd),
    LINE("Mise \u00E0 jour de l'historique\u2026", 1115, "", kCmd),
    SEP,
    LINE("Courrier\u2026", 1109, "", kCmd),
    LINE("Relev\u00E9 d'identit\u00E9\u2026", 1110, "", kCmd),
    SEP,
    LINE("Ajouter au groupe de comptes", 1111, "", kCmd),
    LINE("Assistant\u2026", 1112, "", kCmd),
    LINE("Pr\u00E9f\u00E9rences du compte\u2026", 1113, "", kCmd),
};

// 2100: "Liste" of the operations list (2110 for a securities account).
constexpr CPBuiltinMenuItem kListe[] = {
    LINE("Nouvelles op\u00E9rations\u2026", 3100, "N", kCmd),
    LINE("Nouvelles sous-op\u00E9rations\u2026", 3101, "N", kCmdOption),
    SEP,
    LINE("Nouveau ch\u00E8que annul\u00E9", 3120, "", 0),
    SEP,
    LINE("Tout montrer", 3103, "+", kCmd),
    LINE("Montrer\u2026", 3104, "M", kCmdShift),
    SEP,
    LINE("Afficher les soldes", 3105, "=", kCmdOption),
    LINE("Afficher les totaux", 3106, "=", kCmd),
    LINE("Afficher les s\u00E9parateurs", 3123, "", 0),
    SEP,
    LINE("Mode Pointage", 3107, "Y", kCmd),
    SEP,
    LINE("Ajuster les dates de pointage", 3109, "", 0),
    LINE("Ajuster les dates pr\u00E9vues", 3121, "", 0),
    SEP,
    LINE("Traiter les \u00E9v\u00E9nements\u2026", 3108, "", 0),
};

// 2110: "Liste" of a securities account.
constexpr CPBuiltinMenuItem kListeTitres[] = {
    LINE("Achat-vente de titres\u2026", 3102, "N", kCmd),
    LINE("Nouvelles sous-op\u00E9rations\u2026", 3101, "N", kCmdOption),
    LINE("Op\u00E9rations sur liquidit\u00E9s\u2026", 3100, "N", kCmdShift),
    SEP,
    LINE("Tout montrer", 3103, "+", kCmd),
    LINE("Montrer\u2026", 3104, "M", kCmdOption),
    SEP,
    LINE("Afficher les soldes", 3105, "", 0),
    LINE("Afficher les totaux", 3106, "=", kCmd),
    LINE("Afficher les s\u00E9parateurs", 3123, "", 0),
    SEP,
    LINE("Mode Pointage", 3107, "Y", kCmd),
    SEP,
    LINE("Ajuster les dates de pointage", 3109, "", 0),
    LINE("Ajuster les dates pr\u00E9vues", 3121, "", 0),
    SEP,
    LINE("Traiter les \u00E9v\u00E9nements\u2026", 3108, "", 0),
};

// 2150: "Édition" of the operations list.
constexpr CPBuiltinMenuItem kEditionListe[] = {
    LINE("Annuler", 11, "Z", kCmd),
    SEP,
    LINE("Couper", 12, "X", kCmd),
    LINE("Copier", 13, "C", kCmd),
    LINE("Coller", 14, "V", kCmd),
    LINE("Effacer", 15, "", 0),
    LINE("Tout s\u00E9lectionner", 16, "A", kCmd),
    SEP,
    LINE("\u00C9diter\u2026", 3000, "E", kCmd),
    LINE("Dupliquer\u2026", 3001, "D", kCmd),
    LINE("Pointer\u2026", 3015, "E", kCmdOption),
    SEP,
    LINE("Additionner les sous-op\u00E9rations", 3002, "", 0),
    LINE("Grouper en sous-op\u00E9rations", 3003, "", 0),
    SEP,
    LINE("Pr\u00E9d\u00E9finir\u2026", 3004, "", 0),
    LINE("Automatiser\u2026", 3005, "", 0),
    SEP,
    LINE("Virement\u2026", 3006, "", 0),
    LINE("Montrer le virement", 3017, "", 0),
    SEP,
    LINE("G\u00E9n\u00E9rer une remise\u2026", 3007, "", 0),
    LINE("G\u00E9n\u00E9rer un document\u2026", 3018, "", 0),
    SEP,
    LINE("Masquer la s\u00E9lection", 3008, "-", kCmd),
    LINE("Masquer le reste", 3021, "-", kCmdOption),
    SEP,
    LINE("D\u00E9ployer", 3009, "", 0),
    LINE("Contracter", 3010, "", 0),
    SEP,
    LINE("Atteindre\u2026", 3011, "F", kCmd),
    LINE("Suivant", 3012, "G", kCmd),
};
// 5300: "Trésorerie globale", the group cash flow.
constexpr CPBuiltinMenuItem kTresorerieGlobale[] = {
    LINE("D\u00E9but de p\u00E9riode\u2026", 9105, "", kCmd),
    LINE("Nombre de mois\u2026", 9106, "", kCmd),
    SEP,
    LINE("Elargir", 3303, "", kCmd),
    LINE("R\u00E9tr\u00E9cir", 3304, "", kCmd),
    SEP,
    LINE("Agrandir", 3305, "+", kCmd),
    LINE("R\u00E9duire", 3306, "-", kCmd),
    SEP,
    LINE("Grille", 3300, "G", kCmd),
    SEP,
    LINE("Final", 1900, "1", kCmd),
    LINE("R\u00E9el", 1901, "2", kCmd),
    LINE("En banque", 1902, "3", kCmd),
    LINE("Tout", 1903, "0", kCmd),
};
// 2300: "Trésorerie", an account's cash-flow forecast.
constexpr CPBuiltinMenuItem kTresorerie[] = {
    LINE("D\u00E9but de p\u00E9riode\u2026", 9105, "", kCmd),
    LINE("Nombre de mois\u2026", 9106, "", kCmd),
    SEP,
    LINE("Elargir", 3303, "", kCmd),
    LINE("R\u00E9tr\u00E9cir", 3304, "", kCmd),
    SEP,
    LINE("Agrandir", 3305, "+", kCmd),
    LINE("R\u00E9duire", 3306, "-", kCmd),
    SEP,
    LINE("Grille", 3300, "G", kCmd),
    SEP,
    LINE("Final", 1900, "1", kCmd),
    LINE("R\u00E9el", 1901, "2", kCmd),
    LINE("En banque", 1902, "3", kCmd),
    LINE("Tout", 1903, "0", kCmd),
    SEP,
    LINE("Ajuster les dates de pointage", 3109, "", 0),
    LINE("Ajuster les op\u00E9rations pr\u00E9vues", 3121, "", 0),
    SEP,
    LINE("Afficher les simulations", 3307, "", 0),
    LINE("Nouvelle simulation\u2026", 3308, "", 0),
};
// 2301: "Édition" of the cash-flow forecast (its simulations).
constexpr CPBuiltinMenuItem kEditionTresorerie[] = {
    LINE("Annuler", 11, "Z", kCmd),
    SEP,
    LINE("Couper", 12, "X", kCmd),
    LINE("Copier", 13, "C", kCmd),
    LINE("Coller", 14, "V", kCmd),
    LINE("Effacer", 15, "", kCmd),
    SEP,
    LINE("Supprimer\u2026", 952, "", 0),
};
// 5500: "Budget", the group budget.
constexpr CPBuiltinMenuItem kBudget[] = {
    LINE("Postes budg\u00E9taires\u2026", 3709, "", 0),
    SEP,
    LINE("D\u00E9but de p\u00E9riode\u2026", 9105, "", kCmd),
    LINE("Nombre de mois\u2026", 9106, "", kCmd),
    SEP,
    LINE("Budg\u00E9t\u00E9", 3703, "4", kCmd),
    LINE("Montants", 9100, "5", kCmd),
    LINE("D\u00E9penses, Recettes", 9101, "6", kCmd),
    LINE("Pr\u00E9vu, Engag\u00E9, Point\u00E9", 9102, "7", kCmd),
    LINE("P\u00E9riodes N, N-1", 9103, "8", kCmd),
    LINE("P\u00E9riodes N, N-1, N-2", 9104, "9", kCmd),
    SEP,
    LINE("Afficher les moyennes", 9107, "", 0),
    SEP,
    LINE("Pr\u00E9vu", 1900, "1", kCmd),
    LINE("Engag\u00E9", 1901, "2", kCmd),
    LINE("Point\u00E9", 1902, "3", kCmd),
    LINE("Tout", 1903, "0", kCmd),
};
// 5501: "Édition" of the group budget.
constexpr CPBuiltinMenuItem kEditionBudget[] = {
    LINE("Annuler", 11, "Z", kCmd),
    SEP,
    LINE("Couper", 12, "X", kCmd),
    LINE("Copier", 13, "C", kCmd),
    LINE("Coller", 14, "V", kCmd),
    LINE("Effacer", 15, "", 0),
    LINE("Tout s\u00E9lectionner", 16, "A", kCmd),
    SEP,
    LINE("Appliquer une formule\u2026", 3704, "", 0),
};
// 6700: "Echéancier", the schedule (its calendar export).
constexpr CPBuiltinMenuItem kEcheancier[] = {
    LINE("Synchroniser avec le calendrier", 4310, "", kCmd),
    LINE("Synchronisation automatique", 4311, "", kCmd),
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
// 3100: "Site web", the bank web-site page's menu.
constexpr CPBuiltinMenuItem kSiteWeb[] = {
    LINE("Pr\u00E9c\u00E9dent", 991, "", 0),
    LINE("Suivant", 992, "", 0),
    SEP,
    LINE("Recharger", 993, "", 0),
    LINE("Arr\u00EAter", 994, "", 0),
    SEP,
    LINE("Aller sur le site de la banque", 990, "", 0),
    LINE("M\u00E9moriser comme site de la banque", 996, "", 0),
    SEP,
    LINE("Afficher dans navigateur par d\u00E9faut", 997, "", 0),
    SEP,
    LINE("R\u00E9initialiser la date de filtrage ()", 3421, "", 0),
    LINE("Reculer la date de filtrage de 1 jour", 3423, "", 0),
};
// 2400: "Internet", the statement page's menu.
constexpr CPBuiltinMenuItem kInternet[] = {
    LINE("Chargement du relev\u00E9 Internet\u2026", 3410, "", 0),
    LINE("Lecture du relev\u00E9 Internet\u2026", 3418, "M", kCmdShift),
    LINE("Consultation de l'encours carte", 3411, "U", kCmd),
    LINE("Pointage de l'encours carte", 3412, "", 0),
    LINE("Permuter d\u00E9penses et recettes", 3424, "", 0),
    LINE("Libell\u00E9s bancaires\u2026", 3413, "", 0),
    LINE("R\u00E9initialiser la date de filtrage ()", 3421, "", 0),
    LINE("Reculer la date de filtrage de 1 jour", 3423, "", 0),
};
// 2401: "Édition" of the statement page.
constexpr CPBuiltinMenuItem kInternetEdition[] = {
    LINE("Annuler", 11, "Z", kCmd),
    SEP,
    LINE("Couper", 12, "X", kCmd),
    LINE("Copier", 13, "C", kCmd),
    LINE("Coller", 14, "V", kCmd),
    LINE("Effacer", 15, "", 0),
    LINE("Tout s\u00E9lectionner", 16, "A", kCmd),
    SEP,
    LINE("Ajouter\u2026", 3400, "N", kCmd),
    LINE("Ajouter directement", 3407, "N", kCmdOption),
    LINE("M\u00E9moriser le libell\u00E9\u2026", 3403, "R", kCmd),
    LINE("Ne pas rapprocher", 3422, "", 0),
    LINE("Marqu\u00E9 comme ajout\u00E9", 3425, "", 0),
    LINE("\u00C9diter\u2026", 3406, "E", kCmd),
    LINE("Voir dans la Liste", 3420, "", 0),
    LINE("Pointer", 3402, "Y", kCmd),
    LINE("Pointer avec frais\u2026", 3426, "", 0),
    LINE("Pointer avec acompte", 3427, "", 0),
    LINE("Pointer avec erreur", 3428, "", 0),
    LINE("Chercher", 3404, "F", kCmd),
    LINE("Suivant", 3405, "G", kCmd),
};
constexpr CPBuiltinMenuItem kRelevesEdition[] = {
    LINE("Renommer le relev\u00E9\u2026", 3801, "", kCmd),
    SEP,
    LINE("Charger un relev\u00E9 PDF\u2026", 3804, "", kCmd),
    LINE("Afficher le relev\u00E9 PDF", 3805, "", kCmd),
    LINE("Ouvrir le relev\u00E9 PDF", 3806, "", kCmd),
    LINE("Supprimer le relev\u00E9 PDF", 3807, "", kCmd),
};
// 5000: the group balances report.
constexpr CPBuiltinMenuItem kSoldeGlobal[] = {
    LINE("Pr\u00E9vu/Engag\u00E9/Point\u00E9", 5000, "", kCmd),
};
// 5100 and 5101: the group category report and its edit menu.
#define BILAN_HEAD                                              \
    LINE("D\u00E9but de p\u00E9riode\u2026", 9105, "", kCmd), \
        LINE("Nombre de mois\u2026", 9106, "", kCmd), SEP,       \
        LINE("Montants", 9100, "5", kCmd),                       \
        LINE("Revenus, D\u00E9penses", 9101, "6", kCmd),         \
        LINE("Pr\u00E9vu, Engag\u00E9, Point\u00E9", 9102, "7", kCmd), \
        LINE("P\u00E9riodes N, N-1", 9103, "8", kCmd),           \
        LINE("P\u00E9riodes N, N-1, N-2", 9104, "9", kCmd), SEP
#define BILAN_STATUSES                               \
    LINE("Pr\u00E9vu", 1900, "1", kCmd), LINE("Engag\u00E9", 1901, "2", kCmd), \
        LINE("Point\u00E9", 1902, "3", kCmd), LINE("Tout", 1903, "0", kCmd)
#define BILAN_EDITION(edit, rename, merge)                                                             \
    LINE("Annuler", 11, "Z", kCmd), SEP, LINE("Couper", 12, "X", kCmd), LINE("Copier", 13, "C", kCmd),  \
        LINE("Coller", 14, "V", kCmd), LINE("Effacer", 15, "", kCmd),                                  \
        LINE("Tout s\u00E9lectionner", 16, "A", kCmd), SEP, LINE("Editer\u2026", edit, "", kCmd),     \
        LINE("Renommer\u2026", rename, "", kCmd), LINE("Regrouper\u2026", merge, "", kCmd)
constexpr CPBuiltinMenuItem kBilanGlobal[] = {
    BILAN_HEAD,
    LINE("Cat\u00E9gories", 4110, "", kCmd),
    LINE("Trier les cat\u00E9gories", 4111, "", kCmd),
    LINE("Afficher les objectifs", 9107, "", kCmd),
    SEP,
    BILAN_STATUSES,
};
constexpr CPBuiltinMenuItem kBilanGlobalEdition[] = {BILAN_EDITION(4100, 4101, 4102)};
// 6500 and 6501: the group allocations report's menus (the allocation commands of the
// allocations page).
constexpr CPBuiltinMenuItem kBilanAffectationsGlobal[] = {
    BILAN_HEAD,
    LINE("Affectations", 4110, "", kCmd),
    LINE("Trier les affectations", 4111, "", kCmd),
    LINE("Afficher les objectifs", 9107, "", kCmd),
    SEP,
    BILAN_STATUSES,
};
// 2200: "Portefeuille", an account's portfolio.
constexpr CPBuiltinMenuItem kPortefeuille[] = {
    LINE("Ajouter un titre\u2026", 3250, "", 0),
    LINE("Titres\u2026", 3202, "", 0),
    SEP,
    LINE("D\u00E9but de p\u00E9riode\u2026", 9105, "", kCmd),
    LINE("Nombre de mois\u2026", 9106, "", kCmd),
    SEP,
    LINE("Actualiser les cours par Internet\u2026", 3203, "M", kCmd),
    LINE("Actualiser les cours par fichier\u2026", 3201, "", 0),
    SEP,
    LINE("Pr\u00E9vu", 1900, "1", kCmd),
    LINE("Engag\u00E9", 1901, "2", kCmd),
    LINE("Point\u00E9", 1902, "3", kCmd),
    LINE("Tout", 1903, "0", kCmd),
};
// 2202: an account portfolio's edit menu.
constexpr CPBuiltinMenuItem kPortefeuilleEdition[] = {
    LINE("Annuler", 11, "Z", kCmd),
    SEP,
    LINE("Couper", 12, "X", kCmd),
    LINE("Copier", 13, "C", kCmd),
    LINE("Coller", 14, "V", kCmd),
    LINE("Effacer", 15, "", 0),
    LINE("Tout s\u00E9lectionner", 16, "A", kCmd),
    SEP,
    LINE("Editer\u2026", 3206, "", 0),
    SEP,
    LINE("Cotation sur Internet", 3204, "U", kCmd),
    LINE("Actualiser le cours par Internet", 3205, "", 0),
};
// 2600 "Filtres" and 5200 "Filtres globaux": the filter-sheet pages; 2601 and 5201 their
// edit menus.
#define FILTRES_ITEMS                                                                        \
    LINE("Nouvelle feuille de filtres vierge...", 3608, "", kCmd),                          \
        LINE("Nouvelle feuille pour le suivi d'une affectation\u2026", 3611, "", kCmd),     \
        LINE("Nouvelle feuille pour le suivi d'une cat\u00E9gorie\u2026", 3615, "", kCmd), SEP, \
        LINE("Ajouter un filtre \u00E0 la feuille courante\u2026", 3601, "N", kCmd), SEP,   \
        LINE("D\u00E9but de p\u00E9riode\u2026", 9105, "", kCmd),                          \
        LINE("Nombre de mois\u2026", 9106, "", kCmd), SEP, LINE("Montants", 9100, "5", kCmd), \
        LINE("D\u00E9penses, Recettes", 9101, "6", kCmd),                                   \
        LINE("Pr\u00E9vu, Engag\u00E9, Point\u00E9", 9102, "7", kCmd),                     \
        LINE("P\u00E9riodes N, N-1", 9103, "8", kCmd), LINE("P\u00E9riodes N, N-1, N-2", 9104, "9", kCmd), \
        SEP, LINE("Afficher la moyenne", 9107, "", kCmd), SEP, BILAN_STATUSES
#define FILTRES_EDITION                                                                              \
    LINE("Annuler", 11, "Z", kCmd), SEP, LINE("Couper", 12, "X", kCmd), LINE("Copier", 13, "C", kCmd),  \
        LINE("Coller", 14, "V", kCmd), LINE("Effacer", 15, "", kCmd), SEP,                             \
        LINE("Renommer la feuille\u2026", 3609, "", kCmd), LINE("Supprimer la feuille\u2026", 3610, "", kCmd), \
        SEP, LINE("Modifier le filtre\u2026", 3602, "E", kCmd), LINE("Renommer le filtre\u2026", 3604, "", kCmd), \
        LINE("Dupliquer le filtre\u2026", 3603, "", kCmd), LINE("Supprimer le filtre", 3612, "", kCmd), SEP
constexpr CPBuiltinMenuItem kFiltres[] = {FILTRES_ITEMS};
constexpr CPBuiltinMenuItem kFiltresEdition[] = {
    FILTRES_EDITION,
    LINE("D\u00E9placer le filtre vers une feuille\u2026", 3606, "", kCmd),
    LINE("Dupliquer le filtre vers une feuille\u2026", 3605, "", kCmd),
};
constexpr CPBuiltinMenuItem kFiltresGlobaux[] = {FILTRES_ITEMS};
constexpr CPBuiltinMenuItem kFiltresGlobauxEdition[] = {
    FILTRES_EDITION,
    LINE("D\u00E9placer vers\u2026", 3606, "", kCmd),
    LINE("Dupliquer vers\u2026", 3605, "", kCmd),
};
#undef FILTRES_ITEMS
#undef FILTRES_EDITION
// 5400: "Portefeuille global", the group portfolio.
constexpr CPBuiltinMenuItem kPortefeuilleGlobal[] = {
    LINE("D\u00E9but de p\u00E9riode\u2026", 9105, "", kCmd),
    LINE("Nombre de mois\u2026", 9106, "", kCmd),
    SEP,
    LINE("Actualiser les cours par Internet\u2026", 3203, "M", kCmd),
    SEP,
    LINE("Pr\u00E9vu", 1900, "1", kCmd),
    LINE("Engag\u00E9", 1901, "2", kCmd),
    LINE("Point\u00E9", 1902, "3", kCmd),
    LINE("Tout", 1903, "0", kCmd),
};
// 5401: the group portfolio's edit menu.
constexpr CPBuiltinMenuItem kPortefeuilleGlobalEdition[] = {
    LINE("Annuler", 11, "Z", kCmd),
    SEP,
    LINE("Couper", 12, "X", kCmd),
    LINE("Copier", 13, "C", kCmd),
    LINE("Coller", 14, "V", kCmd),
    LINE("Effacer", 15, "", kCmd),
    LINE("Tout s\u00E9lectionner", 16, "A", kCmd),
    SEP,
    LINE("Editer\u2026", 3206, "", kCmd),
    SEP,
    LINE("Cotation sur Internet", 3204, "", kCmd),
    LINE("Actualiser le cours par Internet", 3205, "", kCmd),
};
// 6600 and 6601: the group cross report's menus.
constexpr CPBuiltinMenuItem kBilanCroise[] = {
    BILAN_HEAD,
    LINE("Cat\u00E9gories", 4610, "", kCmd),
    LINE("Trier les cat\u00E9gories", 4611, "", kCmd),
    SEP,
    LINE("Affectations", 4612, "", kCmd),
    LINE("Trier les affectations", 4613, "", kCmd),
    SEP,
    BILAN_STATUSES,
};
constexpr CPBuiltinMenuItem kBilanCroiseEdition[] = {BILAN_EDITION(4600, 4601, 4602)};
// 3000 and 3001: the account cross report's menus (its edit menu the group's).
constexpr CPBuiltinMenuItem kBilanCroiseCompte[] = {
    LINE("D\u00E9but de p\u00E9riode\u2026", 9105, "", kCmd),
    LINE("Nombre de mois\u2026", 9106, "", kCmd),
    SEP,
    LINE("Montants alg\u00E9briques", 9100, "5", kCmd),
    LINE("Revenus, D\u00E9penses", 9101, "6", kCmd),
    LINE("Pr\u00E9vu, Engag\u00E9, Point\u00E9", 9102, "7", kCmd),
    LINE("P\u00E9riodes N, N-1", 9103, "8", kCmd),
    LINE("P\u00E9riodes N, N-1, N-2", 9104, "9", kCmd),
    SEP,
    LINE("Cat\u00E9gories", 4610, "", kCmd),
    LINE("Trier les cat\u00E9gories", 4611, "", kCmd),
    SEP,
    LINE("Affectations", 4612, "", kCmd),
    LINE("Trier les affectations", 4613, "", kCmd),
    SEP,
    BILAN_STATUSES,
};
// 133: the chart window's menu.
constexpr CPBuiltinMenuItem kGraphique[] = {
    LINE("Courbes", 910, "1", kCmd),
    LINE("Aires", 911, "2", kCmd),
    LINE("Points", 912, "3", kCmd),
    LINE("Points li\u00E9s", 913, "4", kCmd),
    LINE("Histogrammes", 914, "5", kCmd),
    LINE("Secteurs", 915, "6", kCmd),
    SEP,
    LINE("L\u00E9gende", 921, "L", kCmd),
    LINE("Tableau des valeurs", 922, "T", kCmd),
    SEP,
    LINE("Afficher les montants", 924, "M", kCmd),
    LINE("Montants en pourcentage", 925, "B", kCmd),
};
// Ascending ids.
constexpr CPBuiltinMenu kMenus[] = {
    {12, "Format d'export", ITEMS(kFormatExport)},
    {14, "Mois", ITEMS(kMois)},
    {15, "Modes", ITEMS(kNonDefini)},
    {16, "Cat\u00E9gories", ITEMS(kNonDefinie)},
    {17, "Type", ITEMS(kType)},
    {18, "Statut", ITEMS(kStatut)},
    {19, "Unit\u00E9s temps", ITEMS(kUnitesTemps)},
    {20, "Pr\u00E9d\u00E9finies", ITEMS(kPredefinies)},
    {21, "Statut", ITEMS(kStatutPredefinie)},
    {27, "SousPr\u00E9d\u00E9finies", nullptr, 0},
    {30, "Types d\u00E9bit", ITEMS(kTypesDebit)},
    {31, "Types de modes", ITEMS(kTypesModes)},
    {33, "S\u00E9lection montant", ITEMS(kSelMontant)},
    {34, "S\u00E9lection date", ITEMS(kSelDate)},
    {35, "S\u00E9lection num\u00E9ro", ITEMS(kSelNumero)},
    {36, "S\u00E9lection date \u221A", ITEMS(kSelDate)},
    {37, "S\u00E9l\u00E9ction relev\u00E9", ITEMS(kSelNumero)},
    {38, "S\u00E9lection type de montant", ITEMS(kSelTypeMontant)},
    {39, "S\u00E9l\u00E9ction libell\u00E9", ITEMS(kSelLibelle)},
    {40, "S\u00E9lection mode de s\u00E9lection", ITEMS(kSelMode)},
    {42, "S\u00E9lection pr\u00E9d\u00E9finies", ITEMS(kSelPredefinies)},
    {45, "Tri colonnes liste", ITEMS(kTriColonnes)},
    {46, "Affichage Soldes", ITEMS(kAffichageSoldes)},
    {47, "Affichage Totaux", ITEMS(kAffichageTotaux)},
    {48, "Mode clic", ITEMS(kModeClic)},
    {50, "Non affect\u00E9", ITEMS(kNonAffecte)},
    {52, "Pr\u00EAts & Placements", ITEMS(kPretsPlacements)},
    {55, "Virements", ITEMS(kVirementsNonDefini)},
    {57, "Types de cat\u00E9gories", ITEMS(kTypesCategories)},
    {70, "Affectations", ITEMS(kNonDefinie)},
    {129, "Fichier", ITEMS(kFichier)},
    {130, "\u00C9dition", ITEMS(kEdition)},
    {133, "Graphique", ITEMS(kGraphique)},
    {250, "Police", nullptr, 0},
    {251, "Taille", ITEMS(kTailles)},
    {252, "Style", ITEMS(kStyles)},
    {1000, "Groupe", ITEMS(kGroupe)},
    {1100, "Comptes", ITEMS(kComptes)},
    {1101, "\u00C9dition", ITEMS(kEditionComptes)},
    {2000, "Compte", ITEMS(kCompte)},
    {2100, "Liste", ITEMS(kListe)},
    {2110, "Liste", ITEMS(kListeTitres)},
    {2150, "\u00C9dition", ITEMS(kEditionListe)},
    {2200, "Portefeuille", ITEMS(kPortefeuille)},
    {2202, "\u00C9dition", ITEMS(kPortefeuilleEdition)},
    {2300, "Tr\u00E9sorerie", ITEMS(kTresorerie)},
    {2301, "\u00C9dition", ITEMS(kEditionTresorerie)},
    {2400, "Internet", ITEMS(kInternet)},
    {2401, "\u00C9dition", ITEMS(kInternetEdition)},
    {2500, "Bilan", ITEMS(kBilanGlobal)},
    {2501, "\u00C9dition", ITEMS(kBilanGlobalEdition)},
    {2600, "Filtres", ITEMS(kFiltres)},
    {2601, "\u00C9dition", ITEMS(kFiltresEdition)},
    {2700, "Notes", ITEMS(kNotes)},
    {2800, "Relev\u00E9s", ITEMS(kReleves)},
    {2801, "\u00C9dition", ITEMS(kRelevesEdition)},
    {3000, "Bilan", ITEMS(kBilanCroiseCompte)},
    {3001, "\u00C9dition", ITEMS(kBilanCroiseEdition)},
    {3100, "Site web", ITEMS(kSiteWeb)},
    {5000, "Solde global", ITEMS(kSoldeGlobal)},
    {5100, "Bilan global", ITEMS(kBilanGlobal)},
    {5101, "\u00C9dition", ITEMS(kBilanGlobalEdition)},
    {5200, "Filtres globaux", ITEMS(kFiltresGlobaux)},
    {5201, "\u00C9dition", ITEMS(kFiltresGlobauxEdition)},
    {5300, "Tr\u00E9sorerie globale", ITEMS(kTresorerieGlobale)},
    {5400, "Portefeuille global", ITEMS(kPortefeuilleGlobal)},
    {5401, "\u00C9dition", ITEMS(kPortefeuilleGlobalEdition)},
    {5500, "Budget", ITEMS(kBudget)},
    {5501, "\u00C9dition", ITEMS(kEditionBudget)},
    {6500, "Bilan global", ITEMS(kBilanAffectationsGlobal)},
    {6501, "\u00C9dition", ITEMS(kBilanGlobalEdition)},
    {6600, "Bilan global", ITEMS(kBilanCroise)},
    {6601, "\u00C9dition", ITEMS(kBilanCroiseEdition)},
    {6700, "Ech\u00E9ancier", ITEMS(kEcheancier)},
    {9000, "D\u00E9tail", ITEMS(kDetail)},
    {9001, "\u00C9dition", ITEMS(kEditionDetail)},
    {9200, "Param\u00E8tres", ITEMS(kParametres)},
    {9201, "\u00C9dition", ITEMS(kEditionParametres)},
    {9202, "\u00C9dition", ITEMS(kEditionPostes)},
};

#undef LINE
#undef SEP
#undef ITEMS

// The lookup below is a binary search: a menu out of order would be lost.
static_assert(std::is_sorted(std::begin(kMenus), std::end(kMenus),
                             [](const CPBuiltinMenu& a, const CPBuiltinMenu& b) { return a.id < b.id; }) &&
              std::adjacent_find(std::begin(kMenus), std::end(kMenus),
                                 [](const CPBuiltinMenu& a, const CPBuiltinMenu& b) { return a.id == b.id; }) == std::end(kMenus));

} // namespace

const CPBuiltinMenu* CPBuiltinMenuDescription(int16_t id)
{
    auto it = std::lower_bound(std::begin(kMenus), std::end(kMenus), id,
                               [](const CPBuiltinMenu& m, int16_t key) { return m.id < key; });
    return it != std::end(kMenus) && it->id == id ? &*it : nullptr;
}
