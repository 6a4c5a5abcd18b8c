#include "builtin/CPStringLists.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

struct StringList {
    int16_t id;
    std::initializer_list<const char*> items;
};

// Keep the lists in ascending id order. An entry the program does not use yet may be
// left as "" to keep the following indexes right.
const StringList kLists[] = {
    // Stock buttons.
    {257, {"Oui", "Non", "OK", "Annuler"}},
    // Framework error messages (mostly a no-break space before '!').
    {258,
     {
         "Une erreur est intervenue\u00A0!", // 1
         "Une erreur de mémoire est intervenue\u00A0!", // 2
         "", // 3
         "Une erreur de ressource est intervenue\u00A0!", // 4
         "", // 5
         "Impossible de supprimer ^1\u00A0!", // 6
         "Impossible d'importer ^1 dans ^2\u00A0!", // 7
         "Vous devez obligatoirement importer la rubrique ^1 !", // 8
         "Date incorrecte\u00A0!", // 9
         "Impossible d'évaluer la formule : ^1\u00A0!", // 10
         "Montant incorrect\u00A0!", // 11
         "", // 12
         "Erreur durant l'impression d'une resource\u00A0!", // 13
         "", // 14
         "Pas assez de place pour imprimer les données\u00A0!", // 15
         "Nombre de colonnes du fichiers de données non constant\u00A0!", // 16
         "Aucune colonne de données dans le fichier à importer\u00A0!", // 17
         "Problème d'importation\u00A0!", // 18
     }},
    // Parts of composed messages: error alerts, function descriptions.
    {262, {"", "", "Erreur : ", ", ", "", "", " : ", "(", ") : ", "(", ")"}},
    // Month names as the French calendar writes them (1 to 12), then their short forms.
    {263, {"janvier", "f\u00E9vrier", "mars", "avril", "mai", "juin", "juillet", "ao\u00FBt",
           "septembre", "octobre", "novembre", "d\u00E9cembre",
           "janv.", "f\u00E9vr.", "mars", "avr.", "mai", "juin", "juil.", "ao\u00FBt",
           "sept.", "oct.", "nov.", "d\u00E9c."}},
    // Descriptions of the standard (1 to 9) and date (10 to 17) functions: name|arguments|help.
    {264, {"ABS|val|Valeur absolue", "MIN|val1;val2..valn|Valeur mini",
           "MAX|val1;val2..valn|Valeur maxi", "ENT|val|Partie enti\u00E8re", "ANNEE||Ann\u00E9e courante",
           "MOIS||Mois courant/ann\u00E9e", "JOUR||Jour courant/mois", "TVA|ttc;taux%|Partie TVA de ttc",
           "HT|ttc;taux%|Partie HT de ttc", "Jour|[date]|Jour (courant) : j",
           "Mois|[date]|Mois (courant) : m", "An|[date]|Ann\u00E9e (courante) : a",
           "Date|[j;[m;[a]]]|Date (courante) : date", "DebM|[m;[a]]|Prem. jr/mois : date",
           "FinM|[m;[a]]|Dern. jr/mois : date", "DebA|[a]|Prem. jr/ann\u00E9e : date",
           "FinA|[a]|Dern. jr/ann\u00E9e : date"}},
    // Expression evaluator errors, item = error code.
    {266, {"Pas assez de m\u00E9moire !", "Pile satur\u00E9e !", "Caract\u00E8re incorrect\u00A0!",
           "Erreur de calcul\u00A0!", "Erreur de parenth\u00E8ses\u00A0!", "Fonction inconnue\u00A0!",
           "Erreur d'appel de fonction\u00A0!", "Trop de param\u00E8tres\u00A0!",
           "Erreur de param\u00E8tres\u00A0!", "Mauvais param\u00E8tres\u00A0!"}},
    // Weekday names, Monday first.
    {267, {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"}},
    // Resource set prompts and progress texts.
    {270,
     {
         "Exportation en cours des ^1...", // 1
         "Importation en cours de ^1...", // 2
         "", // 3
         "Des données identiques existent déjà, les remplacer ?", // 4
         "Fichier de ^1 à importer\u00A0:", // 5
         "Veuillez indiquer le nom :", // 6
         "Etes-vous sûr de vouloir supprimer les éléments sélectionnés\u00A0?", // 7
         "Etes-vous sûr de vouloir supprimer “^1” ?", // 8
         "Etes-vous sûr de vouloir modifier “^1” ?", // 9
         "", // 10
         "Traitement en cours...", // 11
         "Sélectionnez une fonction", // 12
         "Sélectionnez une variable", // 13
         "", // 14
         "Indiquez où se trouve “^1”", // 15
         "Souhaitez-vous effacer la ou les lignes sélectionnées ?", // 16
         "Fichier d'exportation ?", // 17
     }},
    // Edit menu and command texts.
    {271, {"Annuler"}},
    // Resource set names: a new record, no record, the set in messages.
    {272, {"Sans-nom", "Non défini", "Ressources"}},
    // Field names of a resource record descriptor.
    {274, {"Nom"}},
    // Card number and bank identifier checks.
    {275, {"Le n\u00B0 de carte de cr\u00E9dit ne doit contenir que des chiffres\u00A0!",
           "Nombre de chiffres du n\u00B0 de carte de cr\u00E9dit incorrect\u00A0!",
           "N\u00B0 de carte de cr\u00E9dit incorrect\u00A0!",
           "Le n\u00B0 de RIB ne doit contenir que des chiffres et des lettres entre A et Z\u00A0!",
           "Nombre de caract\u00E8res du n\u00B0 de RIB incorrect\u00A0!",
           "Nombre de caract\u00E8res de la cl\u00E9 RIB incorrect\u00A0!", "RIB incorrect\u00A0!"}},
    // Countries of the currency set-up.
    {277, {"France", "Belgique", "Suisse", "Canada", "Etats-Unis"}},
    // Currency codes, full names and symbols of the group's currencies.
    {278, {"EUR", "FRF"}},
    {279, {"Euro"}},
    {280, {"€"}},
    // Files pack writer prompts.
    {283, {"S\u00E9lectionnez un fichier du dossier :", "Fichier pack :"}},
    // Group prompts.
    {353,
     {
         "", // 1
         "", // 2
         "", // 3
         "", // 4
         "", // 5
         "", // 6
         "", // 7
         "", // 8
         "", // 9
         "", // 10
         "", // 11
         "", // 12
         "", // 13
         "", // 14
         "", // 15
         "", // 16
         "", // 17
         "", // 18
         "", // 19
         "", // 20
         "", // 21
         "", // 22
         "", // 23
         "", // 24
         "", // 25
         "", // 26
         "", // 27
         "", // 28
         "", // 29
         "", // 30
         "", // 31
         "", // 32
         "", // 33
         "", // 34
         "", // 35
         "", // 36
         "", // 37
         "", // 38
         "", // 39
         "", // 40
         "", // 41
         "", // 42
         "", // 43
         "", // 44
         "", // 45
         "", // 46
         "", // 47
         "", // 48
         "", // 49
         "", // 50
         "", // 51
         "", // 52
         "", // 53
         "", // 54
         "", // 55
         "", // 56
         "", // 57
         "", // 58
         "", // 59
         "", // 60
         "", // 61
         "", // 62
         "", // 63
         "", // 64
         "", // 65
         "", // 66
         "", // 67
         "", // 68
         "", // 69
         "", // 70
         "", // 71
         "", // 72
         "", // 73
         "", // 74
         "", // 75
         "", // 76
         "", // 77
         "", // 78
         "", // 79
         "", // 80
         "", // 81
         "Veuillez indiquer le compte :", // 82
     }},
    // Names of the record sets and of their new records.
    {359,
     {
         "", // 1
         "Catégories", // 2
         "Nouvelle catégorie", // 3
         "Catégories non affectées", // 4
         "Modes", // 5
         "Nouveau mode", // 6
         "Chéquiers", // 7
         "Nouveau chéquier", // 8
         "Opérations automatiques", // 9
         "Nouvelle opération automatique", // 10
         "Opérations prédéfinies", // 11
         "Nouvelle opération prédéfinie", // 12
         "Sous-opérations prédéfinies", // 13
         "Nouvelle sous-opération prédéfinie", // 14
         "Devises", // 15
         "DEV", // 16
         "Nouvelle devise", // 17
         "Couleurs", // 18
         "", // 19
         "Titres", // 20
         "Nouveau titre", // 21
         "Postes", // 22
         "Nouveau poste", // 23
         "Libellés bancaires", // 24
         "Nouveau libellé bancaire", // 25
         "Comptes", // 26
         "Nouveau compte", // 27
         "Opérations générées", // 28
         "Nouvelle génération", // 29
         "Dépense", // 30
         "Recette", // 31
         "Achat", // 32
         "Vente", // 33
         "^1er", // 34
         "^1ème", // 35
         "Sélection", // 36
         "Nouvelle sélection", // 37
         "Filtre", // 38
         "Nouveau filtre", // 39
         "Présentations", // 40
         "Présentations (groupe de comptes)", // 41
         "Présentations (compte)", // 42
         "", // 43
         "Nom de la présentation :", // 44
         "", // 45
         "Destinations", // 46
         "Nouvelle destination", // 47
         "Feuilles de filtres", // 48
         "Nouvelle feuille de filtres", // 49
         "Feuille de base", // 50
         "", // 51
         "", // 52
         "Simulations", // 53
         "Nouvelle simulation", // 54
         "Placements et emprunts", // 55
         "Nouveau placement/emprunt", // 56
         "Dictionnaire", // 57
         "Nouveau mot", // 58
         "Élément du dictionnaire :", // 59
         "Affectations", // 60
         "Nouvelle affectation", // 61
     }},
    // Default names of the group's colours; the twelfth is numbered.
    {377, {"Uni", "Dépense", "Recette", "Prévu", "Engagé", "Pointé", "Budgété", "Réalisé",
           "Période N", "Période N-1", "Période N-2", "Couleur ^1"}},
    // Password prompts and messages.
    {378,
     {
         "Mot de passe pour ^1 :", // 1
         "Mauvais mot de passe, deuxième essai :", // 2
         "Mot de passe incorrect !", // 3
         "Veuillez entrer le mot de passe actuel :", // 4
         "Veuillez entrer le nouveau mot de passe :", // 5
         "Veuillez confirmer le mot de passe :", // 6
         "Les mots de passe sont différents. Le nouveau mot de passe ne sera pas pris en compte.", // 7
         "Après enregistrement des préférences, le compte sera protégé par mot de passe. Il vous sera demandé à chaque ouverture.", // 8
         "Après enregistrement des préférences, votre compte ne sera pas ou plus protégé par mot de passe.", // 9
     }},
    // Bank statement download.
    {420,
     {
         "", // 1
         "", // 2
         "", // 3
         "", // 4
         "", // 5
         "", // 6
         "", // 7
         "", // 8
         "", // 9
         "", // 10
         "", // 11
         "", // 12
         "", // 13
         "", // 14
         "", // 15
         "", // 16
         "", // 17
         "", // 18
         "", // 19
         "", // 20
         "", // 21
         "https://", // 22
     }},
    // Labels of the group's lists.
    {425,
     {
         "", // 1
         "", // 2
         "", // 3
         "", // 4
         "", // 5
         "", // 6
         "", // 7
         "", // 8
         "", // 9
         "", // 10
         "", // 11
         "", // 12
         "", // 13
         "", // 14
         "", // 15
         "", // 16
         "", // 17
         "", // 18
         "", // 19
         "", // 20
         "", // 21
         "", // 22
         "", // 23
         "", // 24
         "", // 25
         "", // 26
         "", // 27
         "", // 28
         "", // 29
         "", // 30
         "", // 31
         "", // 32
         "", // 33
         "", // 34
         "", // 35
         "", // 36
         "", // 37
         "", // 38
         "", // 39
         " (", // 40
         ")", // 41
         " [Zone Euro]", // 42
         " [Référence]", // 43
     }},
};

const StringList* Find(int16_t id)
{
    auto it = std::lower_bound(std::begin(kLists), std::end(kLists), id,
                               [](const StringList& l, int16_t v) { return l.id < v; });
    return (it != std::end(kLists) && it->id == id) ? &*it : nullptr;
}

} // namespace

const char* CPBuiltinStringUTF8(int16_t listID, int16_t index)
{
    const StringList* list = Find(listID);
    if (!list || index < 1 || size_t(index) > list->items.size())
        return nullptr;
    return list->items.begin()[index - 1];
}

int16_t CPBuiltinStringCount(int16_t listID)
{
    const StringList* list = Find(listID);
    return list ? int16_t(list->items.size()) : 0;
}
