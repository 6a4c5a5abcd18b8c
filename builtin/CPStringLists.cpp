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
constexpr StringList kLists[] = {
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
         "Impossible d'écrire le fichier PDF «\u00A0^1\u00A0»\u00A0!", // 19
         "L'impression n'a pas pu se faire\u00A0!", // 20
         // System statuses: with the file's name, then without.
         "Le fichier «\u00A0^1\u00A0» est introuvable\u00A0!", // 21
         "Le fichier est introuvable\u00A0!", // 22
         "Vous n'avez pas l'autorisation d'accéder au fichier «\u00A0^1\u00A0»\u00A0!", // 23
         "Vous n'avez pas l'autorisation d'accéder à ce fichier\u00A0!", // 24
         "Le disque est plein, le fichier «\u00A0^1\u00A0» ne peut pas être écrit\u00A0!", // 25
         "Le disque est plein\u00A0!", // 26
         "Le fichier «\u00A0^1\u00A0» est sur un disque en lecture seule\u00A0!", // 27
         "Le disque est en lecture seule\u00A0!", // 28
         "Le fichier «\u00A0^1\u00A0» est verrouillé, une autre application l'utilise\u00A0!", // 29
         "Le fichier est verrouillé, une autre application l'utilise\u00A0!", // 30
         "Le dossier du fichier «\u00A0^1\u00A0» est introuvable\u00A0!", // 31
         "Le dossier est introuvable\u00A0!", // 32
         "Le fichier «\u00A0^1\u00A0» existe déjà\u00A0!", // 33
         "Le fichier existe déjà\u00A0!", // 34
         "Erreur de lecture ou d'écriture du fichier «\u00A0^1\u00A0»\u00A0!", // 35
         "Erreur de lecture ou d'écriture sur le disque\u00A0!", // 36
     }},
    // Validation messages of the dialog items.
    // Column choosers of exports and copies.
    {259, {"Format d'exportation", "Exporter", "Format de copie", "Copier"}},
    {260,
     {
         "Cette zone de texte est obligatoire.", // 1
         "La date doit être saisie.", // 2
         "La date est incorrecte.", // 3
         "La date ne peut être nulle.", // 4
         "La date doit être supérieure ou égale au ", // 5
         "La date doit être inférieure ou égale au ", // 6
         "Cette valeur ne peut être nulle.", // 7
         "Cette valeur doit être comprise entre ", // 8
         " et ", // 9
         ".", // 10
         "Cette valeur doit être strictement positive.", // 11
         "Cette valeur doit être positive ou nulle.", // 12
         "Cette valeur doit être supérieure à ", // 13
         "Cette valeur doit être comprise entre ", // 14
         " et ", // 15
         ".", // 16
         "Cette valeur n'est pas un nombre valide.", // 17
     }},
    // Column layout files of the column dialogs; 5 to 7 mark the links of the import dialog.
    {261, {"Impossible de charger le format !", "Format d'import/export", "Impossible d'enregistrer le format !",
           "Impossible d'enregistrer le format !", "O", "0", "0"}},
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
    // Standard text variables: name|help.
    {265, {"Date|Date courante", "Mois|Mois courant", "Ann\u00E9e|Ann\u00E9e courante", "\u00BFQuestion?|Question ?"}},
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
    {271,
     {
         "Annuler", // 1
         "", // 2
         "", // 3
         "", // 4
         "", // 5
         "", // 6
         "", // 7
         "", // 8
         "Supprimer", // 9
         "", // 10
         "", // 11
         "", // 12
         "", // 13
         "Atteindre...", // 14
         "", // 15
         "Montrer...", // 16
         "Ouvrir...", // 17
         "Fermer", // 18
         "", // 19
         "Réparer", // 20
         "", // 21
         "", // 22
         "", // 23
         "", // 24
         "Tous désélectionner", // 25
     }},
    // Resource set names: a new record, no record, the set in messages.
    {272, {"Sans-nom", "Non défini", "Ressources"}},
    // Special items of the resource-set pop-up and its sort question.
    {273, {"^1...", "Modifier...", "Modifier ^1...", "^1...", "Trier...",
           "Vous ne pourrez pas revenir au tri pr\u00E9c\u00E9dent, continuer ?"}},
    // Field names of a resource record descriptor.
    {274, {"Nom"}},
    // Card number and bank identifier checks.
    {275, {"Le n\u00B0 de carte de cr\u00E9dit ne doit contenir que des chiffres\u00A0!",
           "Nombre de chiffres du n\u00B0 de carte de cr\u00E9dit incorrect\u00A0!",
           "N\u00B0 de carte de cr\u00E9dit incorrect\u00A0!",
           "Le n\u00B0 de RIB ne doit contenir que des chiffres et des lettres entre A et Z\u00A0!",
           "Nombre de caract\u00E8res du n\u00B0 de RIB incorrect\u00A0!",
           "Nombre de caract\u00E8res de la cl\u00E9 RIB incorrect\u00A0!", "RIB incorrect\u00A0!"}},
    // Report tables: titles of the Total and Cumul lines.
    {276,
     {
         "Total", // 1
         "Cumul", // 2
         "Tout sélectionner", // 3
         "Police", // 4
         "Taille", // 5
         "Largeurs et hauteurs par défaut", // 6
         "Ajuster rangées et colonnes", // 7
         "Ajuster les colonnes", // 8
         "Ajuster les rangées", // 9
         "Afficher les séparateurs", // 10
         "Afficher les symboles des lignes", // 11
         "Permuter rangées et colonnes", // 12
         "Générer un graphique", // 13
         "Copier la ligne ^1", // 14
         "Exporter la ligne ^1", // 15
     }},
    // Countries of the currency set-up.
    {277, {"France", "Belgique", "Suisse", "Canada", "Etats-Unis"}},
    // Currency codes, full names and symbols of the group's currencies.
    {278, {"EUR", "FRF"}},
    {279, {"Euro"}},
    {280, {"€"}},
    // Field names of the accounting records: the journal entries, then the accounts.
    {281, {"Date", "Journal", "Compte", "Intitul\u00E9", "Libell\u00E9", "D\u00E9bit", "Cr\u00E9dit", "Devise",
           "Montant en Euros", "No pi\u00E8ce", "Mouvement", "Centralisateur", "Auxiliaire"}},
    {282, {"No", "Intitul\u00E9"}},
    // Files pack writer prompts.
    {283, {"S\u00E9lectionnez un fichier du dossier :", "Fichier pack :"}},
    // Lists: the first entry of the presentations of a column set.
    {284, {"Présentation d'origine"}},
    // Record lists: the line count under the list.
    {285, {"^1 ligne, ^2 sélectionnée", "^1 lignes, ^2 sélectionnée(s)"}},
    // Limits of the script interpreter.
    {286,
     {
         "Le script a été interrompu : trop de commandes exécutées.", // 1
         "Le script a été interrompu : trop d'appels imbriqués.", // 2
         "Le script a été interrompu : son exécution a duré trop longtemps.", // 3
     }},
    // Operation status texts (22, 25, 28).
    {350,
     {
         "Montant", // 1
         "", // 2
         "", // 3
         "Dépense", // 4
         "", // 5
         "", // 6
         "Recette", // 7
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
         "Prévu", // 22
         "", // 23
         "", // 24
         "Engagé", // 25
         "", // 26
         "", // 27
         "Pointé", // 28
         "", // 29
         "", // 30
         "Final", // 31
         "", // 32
         "", // 33
         "Réel", // 34
         "", // 35
         "", // 36
         "En banque", // 37
         "", // 38
         "", // 39
         "Report", // 40
         "", // 41
         "Somme", // 42
         "", // 43
         "Plus-value", // 44
         "", // 45
         "Total", // 46
         "", // 47
         "", // 48
         "", // 49
         "Solde en banque", // 50
         "", // 51
         "Solde réel", // 52
         "", // 53
         "Solde final", // 54
         "", // 55
         "Période N", // 56
         "", // 57
         "Période N-1", // 58
         "", // 59
         "Période N-2", // 60
         "", // 61
         "", // 62
         "", // 63
         "Réalisé", // 64
         "", // 65
         "Budgété", // 66
         "", // 67
         "Ecart", // 68
         "", // 69
         "Epargne", // 70
     }},
    // Account opening, storage and operation messages.
    {351,
     {
         "", // 1
         "", // 2
         "", // 3
         "", // 4
         "", // 5
         "Vous devez ouvrir ou créer un groupe de comptes avant d'ouvrir ou de créer un compte !", // 6
         "", // 7
         "", // 8
         "Quantité incorrecte !", // 9
         "Le compte est verrouillé ou sur un disque verrouillé et ne peut être ouvert !", // 10
         "Impossible d'ouvrir cette version de compte !", // 11
         "Problème de lecture du compte !", // 12
         "Problème rencontré lors de l'importation du fichier internet !", // 13
         "", // 14
         "Erreur de format de fichier de mise à jour des cours !", // 15
         "Une erreur s'est produite lors du changement de date limite d'historique !", // 16
         "", // 17
         "", // 18
         "", // 19
         "Le compte est déjà ouvert par une autre application !", // 20
         "", // 21
         "Erreur de formule !", // 22
         "Vous ne pouvez établir de virement d'un compte sur lui-même !", // 23
         "", // 24
         "", // 25
         "", // 26
         "", // 27
         "Le mode de paiement que vous avez sélectionné n'a pas de chéquier !", // 28
         "Impossible de fermer tous les comptes.", // 29
         "Problème rencontré lors de la sauvegarde du groupe !", // 30
         "Problème rencontré lors de la copie du compte !", // 31
         "Impossible de trouver le compte ^1 !", // 32
         "", // 33
         "", // 34
         "Impossible d'ajouter l'opération ^1 à une date antérieure à la date de verrouillage.", // 35
         "Impossible de modifier l'opération ^1 car verrouillée.", // 36
         "Impossible de supprimer l'opération ^1 car verrouillée.", // 37
         "Impossible d'ajouter l'opération ^1 : ce compte a atteint le nombre maximal d'opérations. Créez un nouveau compte pour les opérations suivantes.", // 38
     }},
    // Questions and prompts about operations and accounts.
    {353,
     {
         "", // 1
         "Nom de la couleur ?", // 2
         "", // 3
         "Veuillez entrer le montant :", // 4
         "Le chéquier ^1 est terminé, souhaitez-vous saisir un nouveau chéquier ?", // 5
         "Souhaitez-vous créer les sous-opérations associées ?", // 6
         "Quantité (achat>0, vente<0, dividendes=0) ?", // 7
         "Montant de : ^1 ?", // 8
         "", // 9
         "Vous n'allez pas supprimer les comptes eux-mêmes, mais les références à ces comptes.", // 10
         "", // 11
         "Souhaitez-vous importer les couleurs par leur nom ?", // 12
         "Le n° du prochain chèque est hors du chéquier !", // 13
         "", // 14
         "Vous devez, au préalable, sélectionner l'écriture correspondant au débit différé.", // 15
         "L'écriture que vous avez sélectionnée n'est pas un débit.", // 16
         "La somme des montants des opérations n'est pas égale à la somme des montants des écritures bancaires !", // 17
         "La somme des montants des opérations n'est pas égale au montant de l'écriture bancaire !", // 18
         "La somme des montants des écritures bancaires est différente du montant de l'opération. Modifier celui de l'opération ?", // 19
         "Le montant de l'écriture bancaire est différent du montant de l'opération. Modifier celui de l'opération ?", // 20
         "Les n° de pièces sont différents. Modifier celui de l'opération ?", // 21
         "Vous êtes en simple consultation de l'encours carte bancaire et ne pouvez pas en pointer le contenu.", // 22
         "", // 23
         "", // 24
         "Exporter les opérations dans :", // 25
         "Exportation d'opérations...", // 26
         "Le compte est endommagé, le réparer ?", // 27
         "Ajouter les opérations à partir du presse-papiers ?", // 28
         "Choisissez une destination :", // 29
         "Choisissez un chéquier :", // 30
         "Créer l'opération “^1” dans le compte ^2 ?", // 31
         "Mettre à jour l'opération “^1” dans le compte ^2 ?", // 32
         "Supprimer l'opération “^1” dans le compte ^2 ?", // 33
         "Convertir en engagé l'opération “^1” dans le compte ^2 ?", // 34
         "Poster un événement de création de “^1” dans le compte “^2” ?", // 35
         "Poster un événement de modification de “^1” dans le compte “^2” ?", // 36
         "Poster un événement de suppression de “^1” dans le compte “^2” ?", // 37
         "Poster un événement de conversion en engagé de “^1” dans le compte “^2” ?", // 38
         "Certaines opérations sont pointées et ne peuvent donc être remisées !", // 39
         "Certaines opérations sont des dépenses. Voulez-vous continuer ?", // 40
         "Remise du ^1", // 41
         "", // 42
         "", // 43
         "Nom de l'opération prédéfinie ?", // 44
         "Souhaitez-vous que le montant soit défini au moment de la saisie ?", // 45
         "Nom de l'opération automatique ?", // 46
         "Nom de la sous-opération prédéfinie ?", // 47
         "Souhaitez-vous que le montant soit défini au moment de la saisie ?", // 48
         "Impossible de grouper des opérations pointées avec d'autres non pointées !", // 49
         "Groupement d'opérations", // 50
         "Traiter les événements jusqu'à quelle date ?", // 51
         "Vous ne pouvez pas supprimer des opérations pointées !", // 52
         "Confirmez-vous la suppression d'une ou plusieurs opérations ?", // 53
         "Veuillez entrer le solde lu sur Internet :", // 54
         "Veuillez indiquer le numéro de relevé :", // 55
         "Date de début de période ?", // 56
         "Afficher combien de mois ?", // 57
         "Objectif mensuel pour ^1 (ex: -1000) ?", // 58
         "Sélectionnez un modèle...", // 59
         "Sélectionnez un contact...", // 60
         "Fichier de mise à jour des cours", // 61
         "Nom de la sauvegarde :", // 62
         "", // 63
         "La date d'historique a été modifiée au ^1.", // 64
         "La date d'historique a été supprimée.", // 65
         "Souhaitez-vous ouvrir tous les comptes cochés pour la Trésorerie globale ?", // 66
         "Souhaitez-vous ouvrir tous les comptes cochés pour les Bilans globaux ?", // 67
         "Souhaitez-vous ouvrir tous les comptes cochés pour les Filtres globaux ?", // 68
         "Souhaitez-vous ouvrir tous les comptes cochés pour le Portefeuille global ?", // 69
         "Souhaitez-vous ouvrir tous les comptes cochés pour le Budget ?", // 70
         "", // 71
         "", // 72
         "", // 73
         "Nom du dossier de sauvegarde :", // 74
         "Convertir en devise :", // 75
         "Ouverture du compte...", // 76
         "Sélectionnez une feuille :", // 77
         "", // 78
         "", // 79
         "", // 80
         "", // 81
         "Veuillez indiquer le compte :", // 82
         "", // 83
         "Veuillez indiquer le nouveau n° de relevé :", // 84
         "Souhaitez-vous générer l'opération sur les liquidités associée (PEA) ?", // 85
         "Mettre à jour le cours de ^1 ?", // 86
         "", // 87
         "Devise d'origine ?", // 88
         "", // 89
         "Souhaitez-vous ouvrir tous les comptes du groupe ?", // 90
         "Import du fichier de transfert...", // 91
         "Souhaitez-vous mettre à jour le chéquier ?", // 92
         "La date de pointage estimée est antérieure à la date du dernier relevé, l'ajuster ?", // 93
         "Modifier le montant de l'opération automatique ^1 ?", // 94
         "Modifier le montant des opérations générées par ^1 et non pointées ?", // 95
         "Impossible de trouver la pièce jointe de ^1, voulez-vous indiquer où elle se trouve ?", // 96
         "Indiquez la sélection à supprimer", // 97
         "Attention, l'écriture \"^1\" a déjà été ajoutée !", // 98
         "Mettre à jour le mois des sous-opérations ?", // 99
         "Autre compte…", // 100
     }},
    // Kinds of categories and the names of their new records.
    {354,
     {
         "Nouveau nom pour la catégorie ?", // 1
         "Attention, la catégorie existe déjà, regrouper les deux catégories ensemble ?", // 2
         "Impossible de supprimer cette catégorie, elle est utilisée dans ^1 !", // 3
         "Confirmez-vous la suppression de ^1 ?", // 4
         "Regrouper avec quelle catégorie ?", // 5
         "Dépenses", // 6
         "Nouvelle dépense", // 7
         "Recettes", // 8
         "Nouvelle recette", // 9
         "Epargne", // 10
         "Nouvelle épargne", // 11
     }},
    // Editor of the group's allocations.
    {355,
     {
         "Nouveau nom pour l'affectation ?", // 1
         "Attention, cette affectation existe déjà, regrouper les deux affectations ensemble ?", // 2
         "Impossible de supprimer cette affectation, elle est utilisée dans ^1 !", // 3
         "Confirmez-vous la suppression de ^1 ?", // 4
         "Regrouper avec quelle affectation ?", // 5
         "Sélectionnez une affectation :", // 6
     }},
    // Editor of the group's payment modes.
    {356,
     {
         "Nouveau nom pour le mode de paiement ?", // 1
         "Attention, ce mode de paiement existe déjà, regrouper les deux modes de paiement ensemble ?", // 2
         "Impossible de supprimer ce mode de paiement, il est utilisé dans ^1 !", // 3
         "Confirmez-vous la suppression de ^1 ?", // 4
         "Regrouper avec quel mode de paiement ?", // 5
         "Sélectionnez un mode de paiement :", // 6
     }},
    // Names of the record sets and of their new records.
    {357, {"Note", "Nom de la nouvelle note :", "Nom de note incorrect !", "Nom de note déjà existant !",
            "Confirmez-vous la suppression de la note ?", "", "Renommer la note :"}},
    // The group filters report: its sheets and filters.
    {358,
     {
         "Nom de la nouvelle feuille de filtres :", // 1
         "Nom de feuille de filtres incorrect !", // 2
         "Nom de feuille de filtres déjà existant !", // 3
         "Confirmez-vous la suppression de la feuille de filtres et de ses filtres ?", // 4
         "Vous ne pouvez supprimer la feuille de filtres de base !", // 5
         "Renommer la feuille de filtres :", // 6
         "Nom du nouveau filtre ?", // 7
         "Nouveau filtre", // 8
         "Supprimer le filtre ^1 ?", // 9
         "Impossible d'obtenir le détail de sommes de filtres, désolé !", // 10
         "Pour quelle affectation ?", // 11
         "Aucune catégorie de dépense ou de revenu n'a été trouvée pour cette affectation.", // 12
         "Pour quelle catégorie ?", // 13
         "Aucune affectation n'a été trouvée pour cette catégorie.", // 14
         "Certains comptes n'ont pu être ouverts : la feuille ne tient compte que des comptes ouverts.", // 15
         "Vous ne pouvez renommer la feuille de filtres de base !", // 16
     }},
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
    // Report windows: chart titles.
    {360,
     {
         "", // 1
         "", // 2
         "^1", // 3: the operations list window of an account
         "^1 (Internet)", // 4: the statement lines of an account
         "^1 (Bilan)", // 5: the category reports of an account
         "^1 (Bilan des dépenses)", // 6
         "^1 (Bilan des revenus)", // 7
         "^1 (Bilan de l'épargne)", // 8
         "^1 (Bilan des affectations)", // 9
         "^1 (Bilan croisé)", // 10
         "^1 (Filtres)", // 11
         "^1 (Liste des comptes)", // 12
         "^1 (Trésorerie)", // 13
         "^1 (Notes)", // 14
         "^1 (Relevés)", // 15
         "^1 (Echéancier)", // 16
         "^1 (Solde global)", // 17
         "^1 (Bilan global)", // 18
         "^1 (Bilan global des dépenses)", // 19
         "^1 (Bilan global des revenus)", // 20
         "^1 (Bilan global de l'épargne)", // 21
         "", // 22
         "^1 (Bilan global croise)", // 23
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
         "^1 (Liste des affectations)", // 43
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
         "^1 (Liste des catégories)", // 59
         "", // 60
         "", // 61
         "", // 62
         "^1 (Filtres globaux)", // 63
         "", // 64
         "^1 (Budget)", // 65
         "^1 (Trésorerie globale)", // 66
         "^1 (Portefeuille global)", // 67
         "", // 68
         "", // 69
         "", // 70
         "", // 71
         "^1 {Aperçu}", // 72
         "^1 {Graphique : ^2}", // 73
     }},
    // Account copies and statement-line store file names.
    {361, {"^1 - Copie", "^1 (Minitel)", "^1 (Tel)", "", "", "", "", "", "", "", "", "",
           // 13 to 23: the subfolders of the models folder, by kind.
           "Devises", "Catégories", "Affectations", "Modes", "Opérations automatiques", "Opérations prédéfinies",
           "Remises", "Comptes", "Courriers", "Documents", "RIBs"}},
    // Standard list: column titles (the short title in brackets).
    {362,
     {
         "Date création [Créée le]", // 1
         "Date modification [Modifiée le]", // 2
         "Date de pointage [Date √]", // 3
         "Date d'opération [Date]", // 4
         "Note [N]", // 5
         "Pièce jointe [PJ]", // 6
         "Libellé", // 7
         "Catégorie", // 8
         "Affectation", // 9
         "Mois", // 10
         "", // 11
         "", // 12
         "Mode de paiement [Mode]", // 13
         "No de chèque [Chèque]", // 14
         "Relevé", // 15
         "Virement", // 16
         "", // 17
         "Titre", // 18
         "Nombre de titres [Quantité]", // 19
         "Montant devise [^1]", // 20
         "", // 21
         "", // 22
         "Montant", // 23
         "Dépense", // 24
         "Recette", // 25
         "Solde", // 26
     }},
    // The group cash flow's sliding header.
    {364,
     {
         "Date : ^1, ", // 1
         "Solde en banque : ^1", // 2
         " • Solde réel : ^1", // 3
         " • Solde final : ^1", // 4
         "", // 5
         "Du ^1 au ^2 : ", // 6
         "Solde en banque mini : ^1 • maxi : ^2 • moyen : ^3 • écart type : ^4", // 7
         " • Plus-values latentes non comptées : ^1", // 8
     }},
    // The portfolio report's column titles.
    {365,
     {
         "Qté initiale", // 1
         "PAMP", // 2
         "Qté achetée", // 3
         "Total achats", // 4
         "Qté vendue", // 5
         "Total ventes", // 6
         "Gain fiscal", // 7
         "% Gain", // 8
         "Qté finale", // 9
         "PAMP", // 10
         "Cours", // 11
         "Valorisation", // 12
         "Gain latent", // 13
         "% Gain latent", // 14
     }},
    // Formula functions of the group and the account: name|arguments|help.
    // The print strips of the modules.
    // The selection mask editor: criterion titles, names, joins and summaries.
    {366,
     {
         "", // 1
         "Libellé", // 2
         "", // 3
         "", // 4
         "Date", // 5
         "Mode", // 6
         "No chèque", // 7
         "Catégorie", // 8
         "Affectation", // 9
         "Mois", // 10
         "Statut", // 11
         "Date pointage", // 12
         "Relevé", // 13
         "Recherche", // 14
         "Nom de la sélection :", // 15
         "Remplacer la sélection de même nom ?", // 16
         "et", // 17
         "ou", // 18
         "et", // 19
         "^1 ^2", // 20
         "^1 ^2 et ^3", // 21
         ", et recherche dans les sous-opérations", // 22
     }},
    {367, {"^1 - ^2", " [^4]", "Page ^1/^2"}},
    {368,
     {
         "Dev|val|^1 vers unité locale", // 1
         "NombreOp||Nombre total d'opérations", // 2
         "SoldeEnBanque||Solde en banque", // 3
         "SoldeReel||Solde réel", // 4
         "SoldeFinal||Solde final", // 5
         "MontantOp||Montant de l'opération", // 6
         "TotalSousOp||Total des sous-op.", // 7
         "Complément||Complément de l'opération", // 8
         "NbSousOp||Nbre de sous-op. de l'op.", // 9
         "Nième||Nième op. générée", // 10
         "Réalisé||Montant réalisé", // 11
         "Budgété||Montant budgété", // 12
     }},
    // Text variables of the account, its operations and the group: name|help|true.
    {369,
     {
         "Banque|Nom de la banque|true", // 1
         "Compte|Nom du compte|true", // 2
         "NoCompte|Numéro du compte|true", // 3
         "TypeOp|Dépense ou recette|true", // 4
         "MoisOp|Nom du mois de l'op.|true", // 5
         "MoisOp+|Nom du mois suivant|true", // 6
         "MoisOp-|Nom du mois précédent|true", // 7
         "moisOp|Mois de l'op. (1-12)|true", // 8
         "moisOp+|Mois suivant (1-12)|true", // 9
         "moisOp-|Mois précédent (1-12)|true", // 10
         "trimestreOp|Trimestre de l'op.|true", // 11
         "annéeOp|Année de l'op. (2 ch.)|true", // 12
         "AnnéeOp|Année de l'op.|true", // 13
         "Titre|Nom du titre|true", // 14
         "TypeTitre|Achat ou vente|true", // 15
         "QtéTitre|Quantité de titres|true", // 16
         "LibSousOp|Libellé de l'opération|true", // 17
         "TypeSousOp|Dépense ou recette|true", // 18
         "MoisSousOp|Nom du mois de la sous-op.|true", // 19
         "dateAuto|Date courte de l'op.|true", // 20
         "DateAuto|Date de l'op.|true", // 21
         "annéeAuto|Année (2 chiffres)|true", // 22
         "AnnéeAuto|Année|true", // 23
         "TrimAuto|Trimestre (1er...)|true", // 24
         "moisAuto|Mois (1-12)|true", // 25
         "moisAuto-|Mois précédent (1-12)|true", // 26
         "moisAuto+|Mois suivant (1-12)|true", // 27
         "MoisAuto|Nom du mois|true", // 28
         "MoisAuto-|Nom du mois précédent|true", // 29
         "MoisAuto+|Nom du mois suivant|true", // 30
         "jourAuto|Jour du mois|true", // 31
         "JourAuto|Jour de la semaine|true", // 32
         "NièmeAuto|Rang de l'op. (1er...)|true", // 33
         "Société|Société|true", // 34
         "Prénom|Prénom|true", // 35
         "Nom|Nom|true", // 36
         "Adresse1|Adresse 1|true", // 37
         "Adresse2|Adresse 2|true", // 38
         "CP|Code postal|true", // 39
         "Ville|Ville|true", // 40
         "Pays|Pays|true", // 41
         "Tel|Téléphone|true", // 42
         "Fax|Fax|true", // 43
         "SIREN|N° SIREN|true", // 44
         "Etab|N° d'établissement|true", // 45
         "CodeAPE|Code APE|true", // 46
     }},
    // The loan and investment calculator: questions, labels, results, the amortisation
    // table's titles and its copied row.
    {370,
     {
         "Si vous placez un certain montant à un taux fixe sur une durée donnée, quel capital obtiendrez-vous à terme ?", // 1
         "Quel montant initial devez-vous placer à un taux fixe et sur une durée donnée pour obtenir, à terme, un certain capital ?", // 2
         "Si vous placez un certain montant chaque mois, à taux fixe, sur une durée donnée, combien obtiendrez-vous à terme ?", // 3
         "Combien faut-il placer par mois, à taux fixe et sur une certaine durée pour obtenir un certain capital ?", // 4
         "Quel capital devez-vous placer, à un taux fixe et sur une durée donnée, pour pouvoir retirer chaque mois un certain montant ?", // 5
         "Si vous placez un capital à taux fixe, combien pouvez-vous retirer par mois pendant une durée finie ?", // 6
         "Montant", // 7
         "Capital", // 8
         "Résultat : ^1", // 9
         "", // 10
         "Mensualité : ^1", // 11
         "Mensualité : ^1 + ^2 d'assurance = ^3", // 12
         "Intérêts : ^1 soit ^2% du montant emprunté", // 13
         "Coût global : ^1", // 14
         "Coût global : ^1 + ^2 de frais = ^3", // 15
         "", // 16
         "Données", // 17
         "Amortissement", // 18
         "Emprunt de ^1 au taux de ^2% par mois sur ^3 mois", // 19
         "Mois", // 20
         "An", // 21
         "Intérêt", // 22
         "Principal", // 23
         "I. restant", // 24
         "P. restant", // 25
         "^1\t^2\t^3\t^4\t^5\t^6", // 26
     }},
    // Names of the account's preference sections (their codes are the positions).
    {371,
     {
         "Identité", // 1
         "Compte", // 2
         "Banque", // 3
         "", "", "", "", "", "", "", "", "", // 4-12
         "Liste", // 13
         "Internet", // 14
         "", "", "", // 15-17
         "Echéancier", // 18
     }},
    // Names of the group's preference sections.
    {373,
     {
         "Identité", // 1
         "Nombres", // 2
         "Couleurs", // 3
         "Devises", // 4
         "Modes", // 5
         "Catégories", // 6
         "Affectations", // 7
         "Filtres", // 8
         "Postes", // 9
         "Sélections", // 10
         "Sauvegardes", // 11
         "Listes", // 12
     }},
    // Labels of operations, events and account settings.
    {375,
     {
         "Prévu", // 1
         "Engagé", // 2
         "Pointé", // 3
         "Total", // 4
         "À la saisie", // 5
         "Achat", // 6
         "Vente", // 7
         "Dépense", // 8
         "Recette", // 9
         "Achat de titres", // 10
         "Vente de titres", // 11
         "Achat de ^1 ^2", // 12
         "Vente de ^1 ^2", // 13
         "Report prévu", // 14
         "Report engagé", // 15
         "Report pointé", // 16
         "Somme prévue", // 17
         "Somme engagée", // 18
         "Somme pointée", // 19
         "Plus-value prévue", // 20
         "Plus-value engagée", // 21
         "Plus-value pointée", // 22
         "Total prévu", // 23
         "Total engagé", // 24
         "Total pointé", // 25
         "Solde final", // 26
         "Solde réel", // 27
         "Solde en banque", // 28
         "", // 29
         "", // 30
         "", // 31
         "", // 32
         "Préférences", // 33
         "HT", // 34
         "TVA", // 35
         "TTC", // 36
         "Op. nulle", // 37
         "Gratuit", // 38
         "", // 39
         "", // 40
         "", // 41
         "À la saisie", // 42
         "", // 43
         "Format de copie", // 44
         "Copier", // 45
         "Format de collage", // 46
         "Coller", // 47
         "", // 48
         "", // 49
         "", // 50
         "Créer l'opération automatique “^1” en prévu", // 51
         "Créer l'opération automatique “^1” en engagé", // 52
         "Convertir l'opération automatique “^1” de prévu en engagé", // 53
         "Créer l'opération de virement “^1”", // 54
         "Modifier l'opération de virement “^1”", // 55
         "Supprimer l'opération de virement “^1”", // 56
         "Convertir l'opération de virement “^1” de prévu en engagé", // 57
         "Synchronisation mobile : ^1", // 58
         "Activé", // 59
         "Reporté", // 60
         "Supprimé", // 61
         "Solde en banque", // 62
         "Solde sur internet", // 63
         "Ecart de solde", // 64
         "Total de l'encours", // 65
         "Encours pointé", // 66
         "Ecart de pointage", // 67
         "Encours à pointer", // 68
         "Encours pointé", // 69
         "Ecart de pointage", // 70
         "Moyenne", // 71
         "Objectif", // 72
         "Ecart", // 73
         "Contact ^1 : ", // 74
         "Mise à jour du cours des titres", // 75
         "Chèque annulé", // 76
         "", // 77
         "^1 titres gratuits ^2", // 78
         "Dividendes ^2", // 79
         "Mois précédent", // 80
         "Mois courant", // 81
         "Mois suivant", // 82
         "Mois opération", // 83
     }},
    // Names of details.
    {376,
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
         "personnalisé", // 15
         "Détail de la ligne ^1", // 16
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
         "Opérations du groupe", // 43
         "", // 44
         "", // 45
         "", // 46
         "Bilan global", // 47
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
         "Affectation", // 58
         "Catégorie", // 59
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
    // Field names of selections and filters.
    {379,
     {
         "Nom", // 1
         "Mode libellé", // 2
         "Opérateur libellé", // 3
         "Libellé", // 4
         "Mode montant", // 5
         "Type montant", // 6
         "Montant mini", // 7
         "Montant maxi", // 8
         "Mode date", // 9
         "Date mini", // 10
         "Date maxi", // 11
         "Prévu", // 12
         "Engagé", // 13
         "Pointé", // 14
         "Modes", // 15
         "Mode no chèque", // 16
         "No chèque mini", // 17
         "No chèque maxi", // 18
         "Catégories", // 19
         "Affectations", // 20
         "Mois", // 21
         "Mode date pointé", // 22
         "Date pointé mini", // 23
         "Date pointé maxi", // 24
         "Mode relevé", // 25
         "Relevé mini", // 26
         "Relevé maxi", // 27
         "Mode de sélection", // 28
         "Chercher dans sous-ops", // 29
         "Mode no pièce", // 30
         "No pièce mini", // 31
         "No pièce maxi", // 32
         "Taux de TVA", // 33
         "Mode montant de TVA", // 34
         "Type montant de TVA", // 35
         "Montant de TVA mini", // 36
         "Montant de TVA maxi", // 37
         "Tiers", // 38
         "Affaires", // 39
     }},
    // Field names of colours.
    {380, {"Nom", "Rouge", "Vert", "Bleu"}},
    // Field names of currencies.
    {381, {"Nom", "Taux", "Base", "Monnaie", "Symbol"}},
    // Field names of the group's accounts list.
    {382,
     {
         "Nom", // 1
         "Fichier", // 2
         "Ouvert", // 3
         "Compte", // 4
         "Soldes", // 5
         "Tresorerie", // 6
         "Bilan", // 7
         "Filtres", // 8
         "Portefeuille", // 9
         "Budget", // 10
         "Echéancier", // 11
         "Pro", // 12
     }},
    // Field names of budget items.
    {383, {"Nom", "Couleur"}},
    // Field names of categories.
    {384, {"Nom", "Type", "Poste", "Objectif", "Couleur", "Icône"}},
    // Field names of allocations.
    {385, {"Nom", "Objectif", "Couleur"}},
    // Field names of payment modes.
    {386,
     {
         "Nom", // 1
         "Type", // 2
         "Chéquier", // 3
         "Virement", // 4
         "Débit", // 5
         "Débit/Date1", // 6
         "Débit/Date2", // 7
         "Crédit", // 8
         "Crédit/Date1", // 9
         "Crédit/Date2", // 10
         "No carte", // 11
         "Date d'expiration", // 12
         "Titulaire carte", // 13
         "No d'appel carte", // 14
         "Relevé séparé", // 15
         "Couleur", // 16
     }},
    // Field names of payees.
    {387, {"Nom"}},
    // Field names of transfer destinations.
    {388, {"Nom"}},
    // Field names of filter sets.
    {389, {"Nom"}},
    // The filter set of a filter.
    {390, {"Feuille de filtres"}},
    // Field names of securities.
    {391,
     {
         "Nom", // 1
         "Code ISIN", // 2
         "Code SICOVAM", // 3
         "Quantité initiale", // 4
         "Solde initial", // 5
         "PAMP initial", // 6
         "Cours d'achat", // 7
         "Cours de vente", // 8
         "Date de mise à jour", // 9
         "Splits", // 10
     }},
    // Field names of cheque books.
    {392, {"Nom", "Préfixe", "N° du premier", "N° du suivant", "Nombre de chèques"}},
    // Field names of operations and sub-operations.
    {393,
     {
         "Date", // 1
         "Date pointé", // 2
         "Libellé", // 3
         "Catégorie", // 4
         "Affectation", // 5
         "Mois", // 6
         "Mode", // 7
         "No chèque", // 8
         "Statut", // 9
         "Montant", // 10
         "Montant d'origine", // 11
         "Devise d'origine", // 12
         "Fictive", // 13
         "No relevé", // 14
         "Titre ?", // 15
         "Titre", // 16
         "Quantité", // 17
         "Nbr de sous-opérations", // 18
     }},
    // Field names of automatic operations.
    {394,
     {
         "Nom", // 1
         "Prochaine date", // 2
         "Jour du mois", // 3
         "Durée période", // 4
         "Unité de période", // 5
         "Filtres mois", // 6
         "Limité dans le temps", // 7
         "Date limite", // 8
         "Limité en nombre", // 9
         "Nombre limite", // 10
         "Créer l'opération prévue", // 11
         "Durée de prévision", // 12
         "Unité de durée de prévision", // 13
         "Ne pas convertir en engagé", // 14
         "Demande de confirmation", // 15
         "Nombre générées", // 16
         "Libellé", // 17
         "Type", // 18
         "Montant", // 19
         "Fictive", // 20
         "Mode", // 21
         "Virement", // 22
         "Catégorie", // 23
         "Affectation", // 24
         "Mois", // 25
         "Sous-opérations prédéfinies", // 26
     }},
    // Field names of predefined operations.
    {395,
     {
         "Nom", // 1
         "Libellé", // 2
         "Type", // 3
         "Montant non défini", // 4
         "Montant", // 5
         "Fictive", // 6
         "Date non définie", // 7
         "Date", // 8
         "Statut", // 9
         "Mode", // 10
         "Virement", // 11
         "Catégorie", // 12
         "Affectation", // 13
         "Mois", // 14
         "Sous-opérations", // 15
     }},
    // Field names of predefined sub-operations.
    {396,
     {
         "Nom", // 1
         "Libellé", // 2
         "Type", // 3
         "Montant non défini", // 4
         "Montant", // 5
         "Catégorie définie", // 6
         "Catégorie", // 7
         "Affectation", // 8
         "Mois", // 9
     }},
    // Field names of simulations.
    {397,
     {
         "Nom", // 1
         "Type de simulation", // 2
         "Activé", // 3
         "Entité rattachée", // 4
         "Prochaine date", // 5
         "Jour du mois", // 6
         "Durée période", // 7
         "Unité de période", // 8
         "Filtres mois", // 9
         "Limité dans le temps", // 10
         "Date limite", // 11
         "Limité en nombre", // 12
         "Nombre limite", // 13
         "Nombre générées", // 14
         "Libellé", // 15
         "Type", // 16
         "Montant", // 17
     }},
    // Field names of bank-label rules.
    {398,
     {
         "Nom", // 1
         "Libellé", // 2
         "Mode", // 3
         "Mois", // 4
         "Catégorie", // 5
         "Affectation", // 6
         "Pointé", // 7
     }},
    // Sort keys of the operations list (key + 1).
    {399,
     {
         "Date engagé", // 1
         "Date pointé", // 2
         "Numéro", // 3
         "Libellé", // 4
         "Catégorie", // 5
         "Mode", // 6
         "Mois", // 7
         "Montant", // 8
         "Etat", // 9
         "Relevé", // 10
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
         "Tiers", // 21
         "Affaire", // 22
         "Affectation", // 23
         "", // 24
         "Titre", // 25
     }},
    // Variables of the letter and bank-details templates of an account.
    {400,
     {
         "BANQUE", // 1
         "BIC", // 2
         "RIB", // 3
         "ETABL", // 4
         "GUICH", // 5
         "NOCOMPTE", // 6
         "CL", // 7
         "IBAN", // 8
         "BQADRESSE", // 9
         "BQCP", // 10
         "BQVILLE", // 11
         "BQCONTACT", // 12
         "BQFONCTION", // 13
         "BQTEL", // 14
         "SOCIETE", // 15
         "PRENOM", // 16
         "NOM", // 17
         "ADRESSE1", // 18
         "ADRESSE2", // 19
         "ADRESSE3", // 20
         "ADRESSE4", // 21
         "VILLE", // 22
         "TEL", // 23
         "FAX", // 24
         "EMAIL", // 25
         "DATE", // 26
         "OP DATE", // 27
         "OP LIB", // 28
         "OP MONTANT", // 29
         "OP MOD", // 30
         "OP CHQ", // 31
         "OP CAT", // 32
         "OP AFF", // 33
         "OP MOIS", // 34
         "OP DATEP", // 35
         "OP REL", // 36
     }},
    // Variables of the remittance document.
    {401,
     {
         "DATE", // 1
         "NOREMISE", // 2
         "N", // 3
         "NOCHEQUE", // 4
         "LIBELLE", // 5
         "MONTANT", // 6
         "T", // 7
         "TOTAL", // 8
     }},
    // Help texts of the accounts list: its columns, the list, its corner and its placard.
    {402,
     {
         "Noms des comptes du groupe de comptes.", // 1
         "Devises affectées à chacun des compte.", // 2
         "Date d'historique de travail : date à partir de laquelle les données sont chargées en mémoire.", // 3
         "Solde en banque du compte, dans la devise du compte.", // 4
         "Solde réel du compte, dans la devise du compte.", // 5
         "Solde final du compte, dans la devise du compte.", // 6
         "", // 7
         "Les comptes cochés sont pris en compte dans la Trésorerie globale. Pour cocher ou décocher un compte, double-cliquez dans cette colonne.", // 8
         "", // 9
         "Les comptes cochés sont pris en compte dans les Filtres globaux. Pour cocher ou décocher un compte, double-cliquez dans cette colonne.", // 10
         "Les comptes cochés sont pris en compte dans le Portefeuille global. Pour cocher ou décocher un compte, double-cliquez dans cette colonne.", // 11
         "Les comptes cochés sont pris en compte dans le Budget. Pour cocher ou décocher un compte, double-cliquez dans cette colonne.", // 12
         "Les comptes cochés sont sauvegardés par la commande “Sauvegarder”. Pour cocher ou décocher un compte, double-cliquez dans cette colonne.", // 13
         "", // 14
         "Liste des comptes du groupe de comptes actif. Ce sont les références aux comptes (alias) et non les comptes eux-mêmes.", // 15
         "Menu local affichant la liste des colonnes du groupe de comptes et permettant de les afficher ou non.", // 16
         "Le menu local Préférences permet d'accéder directement au dialogue de préférences du groupe de comptes actif.", // 17
     }},
    // Help texts of the operations list: balances pages, columns (id + 5), strips.
    {403,
     {
         "Reports du compte = totaux des opérations du compte de l'année précédente.", // 1
         "Sommes des montants des opérations du compte.", // 2
         "Plus-values latentes des opérations sur titre.", // 3
         "Total des Reports, des Sommes et des Plus-values.", // 4
         "Soldes du compte calculés à partir des Totaux.", // 5
         "Cliquez pour afficher ou masquer les sous-opérations.", // 6
         "Date de l'opération.", // 7
         "Date de pointage de l'opération (sa date quand elle n'est pas pointée).", // 8
         "Une note est attachée à l'opération.", // 9
         "Une pièce jointe est attachée à l'opération.", // 10
         "Numéro du chèque.", // 11
         "Libellé de l'opération.", // 12
         "Catégorie de l'opération.", // 13
         "Mode de paiement de l'opération.", // 14
         "Mois d'imputation de l'opération.", // 15
         "", // 16
         "", // 17
         "", // 18
         "Numéro du relevé de pointage.", // 19
         "Compte de destination du virement.", // 20
         "Date de création de l'opération.", // 21
         "Date de la dernière modification de l'opération.", // 22
         "Nombre de titres achetés ou vendus.", // 23
         "Montant dans la devise d'affichage.", // 24
         "Montant de l'opération.", // 25
         "Montant des dépenses.", // 26
         "Montant des recettes.", // 27
         "État de l'opération : prévue, engagée ou pointée.", // 28
         "", // 29
         "", // 30
         "Titre acheté ou vendu.", // 31
         "Total des montants des opérations présentes dans la liste uniquement.", // 32
         "", // 33
         "", // 34
         "Affectation de l'opération.", // 35
         "Menu local permettant de choisir le mode de calcul du total affiché à droite.", // 36
         "Total des opérations saisies ou modifiées depuis la dernière remise à zéro.", // 37
         "Total des opérations pointées depuis la dernière remise à zéro.", // 38
         "Total des opérations sélectionnées dans la liste.", // 39
         "Nombre d'opérations sélectionnées, montrées et présentes dans le compte.", // 40
         "Choix des colonnes, de la police et de la présentation de la liste.", // 41
     }},
    // Help texts of the Internet statement page's lists and bank-lines columns (id + 2).
    {404,
     {
         "Liste des opérations du compte à pointer.", // 1
         "Liste des écritures bancaires à pointer issues du relevé téléchargé sur Internet.", // 2
         "Date de pointage de l'écriture bancaire.", // 3
         "Numéro de pièce de l'écriture. Cette information peut être issue du libellé.", // 4
         "Libellé de l'écriture bancaire.", // 5
         "Montant de l'écriture bancaire.", // 6
         "Montant de l'écriture bancaire si débitrice.", // 7
         "Montant de l'écriture bancaire si créditrice.", // 8
         "Colonne vide.", // 9
     }},
    {406,
     {
         "Éditer...", // 1
         "Refaire Effacer", // 2
         "Annuler Effacer", // 3
         "Refaire Coller", // 4
         "Annuler Coller", // 5
         "Refaire Importer", // 6
         "Annuler Importer", // 7
         "Refaire Dupliquer", // 8
         "Annuler Dupliquer", // 9
         "Refaire Déposer", // 10
         "Annuler Déposer", // 11
         "Refaire Déplacer", // 12
         "Annuler Déplacer", // 13
     }},
    // Titles of the group's editors and items of its commands.
    {407,
     {
         "", // 1
         "", // 2
         "Nouveau compte", // 3
         "", // 4
         "", // 5
         "", // 6
         "Détail global", // 7
         "Recherche d'opérations", // 8
         "Changer de devise de référence...", // 9
     }},
    // Undo and redo texts of the account actions, and their questions.
    {408,
     {
         "Refaire Nouvelles opérations", // 1
         "Annuler Nouvelles opérations", // 2
         "Refaire Nouvelles sous-opérations", // 3
         "Annuler Nouvelles sous-opérations", // 4
         "Refaire éditer l'opération", // 5
         "Annuler éditer l'opération", // 6
         "Refaire éditer la sous-opération", // 7
         "Annuler éditer la sous-opération", // 8
         "Reporter les dates de pointage des opérations prévues après ce jour et celles des opérations engagées après la date du dernier relevé ?", // 9
         "Refaire Ajuster les dates de pointage", // 10
         "Annuler Ajuster les dates de pointage", // 11
         "Détail", // 12
         "Convertir en devise...", // 13
         "Reporter les dates des opérations prévues après ce jour ?", // 14
         "Refaire Ajuster les dates prévues", // 15
         "Annuler Ajuster les dates prévues", // 16
     }},
    // Undo and redo texts of the operations list's actions.
    {409,
     {
         "Appliquer à...", // 1
         "Refaire Appliquer à", // 2
         "Annuler Appliquer à", // 3
         "Refaire Virement", // 4
         "Annuler Virement", // 5
         "Refaire Remiser", // 6
         "Annuler Remiser", // 7
         "Refaire Masquer la sélection", // 8
         "Annuler Masquer la sélection", // 9
         "Refaire Masquer le reste", // 10
         "Annuler Masquer le reste", // 11
         "Déployer à nouveau", // 12
         "Annuler Déployer", // 13
         "Refaire Tout déployer", // 14
         "Annuler Tout déployer", // 15
         "Refaire Contracter", // 16
         "Annuler Contracter", // 17
         "Refaire Tout contracter", // 18
         "Annuler Tout contracter", // 19
         "Refaire Grouper", // 20
         "Annuler Grouper", // 21
         "Refaire Tout grouper", // 22
         "Annuler Tout grouper", // 23
         "Refaire Dégrouper", // 24
         "Annuler Dégrouper", // 25
         "Refaire Tout dégrouper", // 26
         "Annuler Tout dégrouper", // 27
         "", // 28
         "Refaire Pointer", // 29
         "Annuler Pointer", // 30
         "", // 31
         "Refaire Régler", // 32
         "Annuler Régler", // 33
         "Refaire Prédéfinir", // 34
         "Annuler Prédéfinir", // 35
         "Refaire Automatiser", // 36
         "Annuler Automatiser", // 37
         "Refaire Grouper en sous-opérations", // 38
         "Annuler Grouper en sous-opérations", // 39
         "Refaire Additionner les sous-opérations", // 40
         "Annuler Additionner les sous-opérations", // 41
         "Refaire Chèque annulé", // 42
         "Annuler Chèque annulé", // 43
         "Refaire Rechercher les montants d'origine", // 44
         "Annuler Rechercher les montants d'origine", // 45
         "Refaire Séparer en acompte et solde", // 46
         "Annuler Séparer en acompte et solde", // 47
         "Refaire Paiement échelonné", // 48
         "Annuler Paiement échelonné", // 49
     }},
    // Bank statement download.
    // Undo and redo texts of the Internet statement page's actions.
    {410,
     {"Refaire Ajouter", "Annuler Ajouter", "Refaire Effacer", "Annuler Effacer", "Refaire Pointer",
      "Annuler Pointer", "Refaire Dater", "Annuler Dater"}},
    {411, {"Refaire Renommer", "Annuler Renommer"}},
    {412,
     {
         "Refaire Appliquer une formule", // 1
         "Annuler Appliquer une formule", // 2
         "Refaire Copier", // 3
         "Annuler Copier", // 4
         "La formule ne doit pas dépasser 63 caractères !", // 5
     }},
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
    // The names of the default lists.
    {422,
     {
         "", // 1
         "Catégories par défaut", // 2
         "", // 3
         "Affectations par défaut", // 4
         "Modes par défaut", // 5
         "", // 6
         "", // 7
         "", // 8
         "", // 9
         "", // 10
         "Op. prédéf. par défaut", // 11
     }},
    // The first-accounts and new-group assistants.
    {423,
     {
         "Assistant de création de comptes", // 1
         "Compte chèque Monsieur", // 2
         "Indiquez ci-dessous les informations concernant le compte chèque Monsieur...", // 3
         "Compte chèque Madame", // 4
         "Indiquez ci-dessous les informations concernant le compte chèque Madame...", // 5
         "Compte Epargne", // 6
         "Indiquez ci-dessous les informations concernant le compte Epargne...", // 7
         "Compte Titres", // 8
         "Indiquez ci-dessous les informations concernant le compte Titres...", // 9
         "Bienvenue dans l'assistant de création de comptes", // 10
         "Cet assistant va vous permettre de créer rapidement votre groupe de comptes ainsi que les comptes associés.", // 11
         "Un groupe de comptes contient la liste de vos comptes.", // 12
         "Un compte est l'équivalent d'un compte bancaire.", // 13
         "", // 14
         "", // 15
         "", // 16
         "Cochez les comptes que vous souhaitez créer :", // 17
         "Cliquez sur Suite pour continuer...", // 18
         "Nom du compte", // 19
         "Solde du compte au dernier relevé", // 20
         "Liquidités au dernier relevé", // 21
         "Création des comptes", // 22
         "ZEB Money va maintenant procéder à la création de vos comptes.", // 23
         "", // 24
         "", // 25
         "", // 26
         "Nom du dossier :", // 27
         "Mes comptes", // 28
         "", // 29
         "", // 30
         "Assistant du Groupe de comptes", // 31
         "Bienvenue dans l'assistant du groupe de comptes", // 32
         "Cet assistant va vous permettre de paramétrer facilement et rapidement votre groupe de comptes. Pour continuer, cliquez sur Suite...", // 33
         "Préférences...", // 34
         "Étape ^1 sur ^2 : Préférences du groupe...", // 35
         "Cliquez sur le bouton ci-dessous pour définir les préférences du groupe : onglets Identité, Nombres, Listes et Sauvegardes...", // 36
         "Étape ^1 sur ^2 : Devises", // 37
         "Sélectionnez la liste des devises que vous souhaitez ajouter et cliquez sur le bouton “Ajouter les devises”.", // 38
         "Ajouter les devises", // 39
         "Note : maintenez les touches Maj ou Ctrl enfoncées pour sélectionner plusieurs devises.", // 40
         "", // 41
         "Les devises sélectionnées ont été ajoutées.", // 42
         "Étape ^1 sur ^2 : Catégories", // 43
         "Les catégories (alimentation, vestimentaire...) vous permettront d'analyser vos dépenses. Sélectionnez un jeu et cliquez sur “Ajouter les catégories”.", // 44
         "Ajouter les catégories", // 45
         "Les catégories sélectionnées ont été ajoutées.", // 46
         "Étape ^1 sur ^2 : Affectations", // 47
         "Les affectations (Madame, Monsieur, Voiture...) vous permettront d'analyser vos dépenses. Sélectionnez un jeu et cliquez sur “Ajouter les affectations”.", // 48
         "Ajouter les affectations.", // 49
         "Les affectations sélectionnées ont été ajoutées.", // 50
         "Étape ^1 sur ^2 : C'est fini !", // 51
         "Votre groupe est maintenant paramétré. Vous pouvez créer vos comptes à l'aide de la commande “Nouveau compte...” du menu “Fichier”.", // 52
         "", // 53
     }},
    // The accounts import assistant.
    {424,
     {
         "Assistant d'importation de comptes", // 1
         "Bienvenue dans l'assistant d'importation de comptes", // 2
         "Cet assistant va vous permettre d'importer rapidement des comptes de Money™, iBank™, au format QIF, ou de ZEB PC.", // 3
         "Choisissez le type de fichier à importer :", // 4
         "Import de fichiers QIF (Money™, iBank™, etc)", // 5
         "Import d'un fichier XMD (transfert ZEB PC -> Mac)", // 6
         "Cliquez sur Suite pour continuer…", // 7
         "Importation de fichiers QIF (Money™, iBank™, etc)", // 8
         "Placez les fichiers QIF à importer dans un dossier. Cliquez sur Suite et choisissez le premier fichier à importer.", // 9
         "Désolé, le nom du fichier doit se terminer par .qif.", // 10
         "Importation d'un fichier XMD de ZEB PC", // 11
         "Le fichier doit avoir été généré avec ZEB PC en exportant le groupe de comptes (touche MAJ enfoncée + menu Fichier / Exporter). Cliquez sur Suite et indiquez le fichier XMD.", // 12
         "Désolé, le nom du fichier doit se terminer par .xmd.", // 13
     }},
    // Group and account texts: folders, backups, currencies.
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
         " [", // 11
         " [", // 12
         "", // 13
         "", // 14
         "", // 15
         "", // 16
         "", // 17
         "", // 18
         "", // 19
         "", // 20
         "", // 21
         "Compte", // 22
         "Devise", // 23
         "Date d'historique [Historique]", // 24
         "Solde en banque [En banque]", // 25
         "Solde réel [Réel]", // 26
         "Solde final [Final]", // 27
         "Encours cartes [Encours]", // 28
         "", // 29
         "Trésorerie globale [Trésor]", // 30
         "Bilan global [Bilan]", // 31
         "Filtres globaux [Filtres]", // 32
         "Portefeuille global [Titres]", // 33
         "Budget", // 34
         "Sauvegarder [Sauv]", // 35
         "Echéancier [Ech]", // 36
         "Chemin", // 37
         "", // 38
         "Temp", // 39
         " (", // 40
         ")", // 41
         " [Zone Euro]", // 42
         " [Référence]", // 43
         "Assistant de mise à jour des devises", // 44
         "Mise à jour des devises", // 45
         "Le cours de vos devises change. Cet assistant vous propose de les mettre automatiquement à jour à partir d'Internet.", // 46
         "Vous pouvez choisir de compléter votre liste de devises :", // 47
         "Importer toutes les devises", // 48
         "En cas de problème, vous pouvez générer un journal de connexion à transmettre au support technique de Pellucard.", // 49
         "Générer un journal de connexion", // 50
         "Fichier de suivi de connexion :", // 51
         "Fichier de suivi de connexion :", // 52
         "Devises.log", // 53
         "Informations légales", // 54
         "Avant de mettre à jour le cours de vos devises, vous devez accepter les conditions suivantes :", // 55
         "Les informations que vous allez récupérer sont à usage strictement personnel et ne peuvent être diffusées ni commercialisées.", // 56
         "Pendant la récupération des données, votre ordinateur affichera la page d'accueil du site.", // 57
         "Lisez et conformez-vous aux conditions définies par le fournisseur d'informations.", // 58
         "Si vous acceptez ces conditions, cliquez sur Suite pour vous connecter...", // 59
         "", // 60
         "Mise à jour des devises", // 61
         "Mise à jour terminée...", // 62
         "Pour voir la liste des devises, cliquez sur le bouton Suite sinon sur le bouton Quitter.", // 63
         "Mise à jour des devises", // 64
         "", // 65
         "Un problème est intervenu lors de la mise à jour de vos devises :", // 66
         "Exporter aussi les comptes du groupe ?", // 67
         "Export du groupe de comptes terminé.", // 68
         "Le contenu ou la version de ce fichier ne correspondent pas à ce qui est attendu.", // 69
         "Import du groupe de comptes terminé.", // 70
         "Problème rencontré lors de l'import du groupe de comptes.", // 71
         "Sauvegardes", // 72
         "Sauvegarde automatique : Impossible d'obtenir le dossier Utilisateur !", // 73
         "Sauvegarde automatique : Impossible d'obtenir le dossier Sauvegardes !", // 74
         "Sauvegarde automatique : Impossible de créer le dossier de sauvegarde du jour !", // 75
         "Sauvegarde automatique : Une sauvegarde pour ce jour existe déjà !", // 76
         "Une erreur est intervenue lors de la sauvegarde automatique.", // 77
         "Soldes au ^1 :", // 78
         "B=", // 79
         "R=", // 80
         "F=", // 81
         "E=", // 82
         "Voulez-vous mettre à jour des comptes du groupe ?", // 83
         "Voulez-vous mettre à jour tous les comptes du groupe ?", // 84
         "", // 85
         " (Relevés)", // 86
         "Relevés Internet", // 87
         "Relevés PDF", // 88
         "Relevé principal ", // 89
         "Relevé carte ", // 90
         "Solde", // 91
         "Solde internet [Internet]", // 92
         " (Tickets)", // 93
     }},
    // Group titles of the accounts list.
    // The reference-currency assistant.
    {426,
     {
         "Assistant de changement de devise de référence", // 1
         "Changement de devise de référence", // 2
         "Cet assistant va vous permettre de changer la devise de référence du groupe de comptes. Sélectionnez la nouvelle devise dans la liste ci-dessous.", // 3
         "Rq : Si vous êtes dans la zone Euro, vous devez impérativement choisir l'Euro (EUR).", // 4
         "Utiliser le groupe de comptes converti", // 5
         "Pour convertir les comptes, vous devrez les ouvrir les uns après les autres et utiliser la commande “Convertir en devise”.", // 6
     }},
    {427,
     {
         "Comptes ", // 1
         "Comptes de ", // 2
         "Comptes sans nom de titulaire", // 3
         "Comptes ", // 4
         "Comptes sans nom de banque", // 5
         "Comptes chèque", // 6
         "Comptes d'épargne", // 7
         "Comptes de placement", // 8
         "Comptes de patrimoine", // 9
         "Pièces et billets", // 10
         "Comptes de crédit", // 11
         "Opérations non bancaires", // 12
     }},
    // The send-balances assistant.
    {429,
     {
         "Envoyer les soldes", // 1
         "Où que vous soyez, gardez un oeil sur vos soldes !", // 2
         "Cette fonction vous permet d'envoyer les soldes de vos comptes sur votre téléphone mobile ou votre organiseur personnel.", // 3
         "Quel moyen souhaitez-vous utiliser :", // 4
         "Envoi par email", // 5
         "Envoi par une fiche du carnet d'adresses", // 6
         "Envoi par une tâche du calendrier", // 7
         "Envoi vers votre iPhone ou iPod touch (via \"Soldes ZEB\")", // 8
         "Cliquez sur Suite pour continuer...", // 9
         "Le répertoire a été mis à jour avec succès.", // 10
         "Un contact a été créé ou mis à jour, vous pouvez synchroniser votre téléphone ou PDA.", // 11
         "Vous pouvez automatiquement mettre à jour le répertoire à la fermeture des comptes :", // 12
         "Mise à jour automatique du répertoire", // 13
         "Erreur lors de la mise à jour du répertoire !", // 14
         "Un contact portant le nom du groupe de comptes n'a pu être créé ou mis à jour.", // 15
         "Le calendrier a été mis à jour avec succès.", // 16
         "Une tâche a été créée ou mise à jour dans votre calendrier, vous pouvez synchroniser votre téléphone ou PDA.", // 17
         "Vous pouvez automatiquement mettre à jour le calendrier à la fermeture des comptes :", // 18
         "Mise à jour automatique du calendrier", // 19
         "Erreur lors de la mise à jour du calendrier !", // 20
         "Impossible de mettre à jour un calendrier portant le nom du groupe de comptes.", // 21
         "Envoi des soldes par email", // 22
         "Veuillez indiquer les informations suivantes :", // 23
         "Adresse email :", // 24
         "Serveur SMTP :", // 25
         "Cliquez sur Suite pour envoyer l'email...", // 26
         "L'email a été envoyé avec succès.", // 27
         "Vous pouvez envoyer vos soldes automatiquement à intervalle régulier.", // 28
         "Envoyer les soldes automatiquement :", // 29
         "Prochaine date le", // 30
         "puis tous les", // 31
         "jours.", // 32
         "Une erreur est intervenue lors de l'envoi de l'email !", // 33
         "Les prochaines fois, appelez cette commande en maintenant la touche Alt enfoncée, vous enverrez vos soldes sans passer par cet assistant.", // 34
         "", // 35
         "Envoi des soldes vers votre iPhone ou iPod touch", // 36
         "Vous devez installer l'application \"Soldes ZEB\" que vous trouverez sur l'AppStore ou en cliquant ici :", // 37
         "Installer \"Soldes ZEB\"", // 38
         "Vos soldes seront transmis à votre iPhone ou iPod touch par Internet de façon anonyme et seront identifiés par une clé secrète.", // 39
         "Désolé, impossible d'obtenir la clé, veuillez réessayer plus tard.", // 40
         "Pour envoyer vos soldes et obtenir la clé, cliquez sur Suite.", // 41
         "Réception de vos soldes sur votre iPhone ou iPod touch", // 42
         "Une fois l'application \"Soldes ZEB\" installée sur l'iPhone (ou iPod touch), lancez-la, appuyez sur le i en bas à droite et saisissez le code suivant :", // 43
         "Validez le code, un petit personnage souriant doit apparaître à droite de la zone de saisie et appuyez sur Terminé en haut à droite.", // 44
         "Vous pouvez automatiquement envoyer vos soldes à votre iPhone ou iPod touch à la fermeture des comptes :", // 45
         "Envoi automatique des soldes à l'iPhone", // 46
         "Le calendrier «\u00A0^1\u00A0» était endommagé : il est gardé sous le nom «\u00A0^2\u00A0» et un "
         "nouveau calendrier le remplace.", // 47
     }},
    // Account texts: record names, cheque numbers, imports.
    {430,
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
         "Internet", // 34
         "PalmOS", // 35
         "", // 36
         "", // 37
         "", // 38
         "", // 39
         "???????", // 40
         " [Temp]", // 41
         "1", // 42
         "2", // 43
         "3", // 44
         "(", // 45
         ")", // 46
         "/", // 47
         "", // 48
         "Le contenu ou la version de ce fichier ne correspondent pas à ce qui est attendu.", // 49
         "Import du compte terminé.", // 50
         "Problème rencontré lors de l'import du compte.", // 51
         "Une partie du fichier n'a pas été importée car le compte ne pourrait pas la relire : ^1.", // 52
         "1 opération", // 53
         "^1 opérations", // 54
         "1 sous-opération", // 55
         "^1 sous-opérations", // 56
         "la devise du compte, qui garde la devise de référence", // 57
         "les reports du compte, laissés à 0", // 58
     }},
    // Warnings shown when an account opens.
    {432,
     {
         "", // 1
         "", // 2
         "", // 3
         "", // 4
         "Attention, ce compte a été converti et n'est peut-être plus à jour ! Souhaitez-vous voir apparaître ce message à la prochaine ouverture ?", // 5
     }},
    // The history-date and account-currency assistants.
    {433,
     {
         "Assistant de changement de la date d'historique de travail", // 1
         "Introduction", // 2
         "Cet assistant va vous permettre de modifier la date d'historique de travail du compte.", // 3
         "Cette date définit à partir de quand les opérations sont chargées en mémoire. Cela a pour intérêt de diminuer la mémoire nécessaire et les temps de traitement.", // 4
         "Cette opération est réversible et procède à une réorganisation du fichier. Faites une sauvegarde de votre compte au préalable.", // 5
         "Saisie de la date d'historique de travail du compte", // 6
         "Indiquez la nouvelle date d'historique de travail. Cliquez ensuite sur Suite.", // 7
         "Pas de date d'historique de travail", // 8
         "Date d'historique :", // 9
         "Assistant de conversion en devise...", // 10
         "Assistant de conversion du compte en devise", // 11
         "Cet assistant va vous permettre de convertir votre compte dans une autre devise. Sélectionnez la nouvelle devise :", // 12
         "Utiliser le compte converti", // 13
         "Indiquez si vous souhaitez utiliser le compte converti à la place du précédent dans le groupe de comptes :", // 14
         "Cliquez sur Suite pour procéder à la conversion en devise...", // 15
     }},
    // The statement assistant.
    {434,
     {
         "Assistant de chargement de relevé sur Internet", // 1
         "Téléchargement du relevé sur le site de votre banque", // 2
         "Entrez l'adresse du site web de votre banque et votre identifiant (pour mémoire). Cliquez sur \"Aller sur le site\" et téléchargez le relevé bancaire.", // 3
         "Si la banque vous propose plusieurs formats, choisissez de préférence ZEB Money, Money (QIF/OFX) ou Quicken (QIF).", // 4
         "Site web de la banque :", // 5
         "Votre identifiant personnel :", // 6
         "Aller sur le site", // 7
         "Une fois le fichier téléchargé sur le bureau, cliquez sur Suite...", // 8
         "Lecture du fichier téléchargé", // 9
         "Veuillez indiquer le format du relevé téléchargé sur le site web de votre banque :", // 10
         "Format QIF, OFX, CFONB, CCP, CMI, SG Pro ou CA/PAC", // 11
         "Format QIF avec dates américaines : MM/JJ/AA(AA)", // 12
         "Remarque : Les formats associés aux logiciels Money ou Quicken sont généralement le format QIF.", // 13
         "Cliquez sur Suite et sélectionnez le fichier téléchargé...", // 14
     }},
    // The new-account and account set-up assistants.
    {435,
     {
         "", // 1
         "Bienvenue dans l'assistant de création de compte", // 2
         "Cet assistant va vous permettre de créer, puis de paramétrer facilement et rapidement votre compte. Pour continuer, cliquez sur Suite...", // 3
         "Étape 1 : Choix du type d'assistance...", // 4
         "Indiquez si vous souhaitez créer un compte vide, avec l'assistant de paramétrage, d'après un modèle ou d'après un compte existant :", // 5
         "Compte vide", // 6
         "Compte vide avec assistance de paramétrage", // 7
         "Compte basé sur le modèle suivant :", // 8
         "Compte basé sur le compte suivant :", // 9
         "Étape 2 : Création du compte", // 10
         "Cliquez sur Suite pour créer le nouveau compte.", // 11
         "Ajouter le nouveau compte au groupe de comptes", // 12
         "Étape 2 : Création du compte", // 13
         "Cliquez sur Suite pour créer et paramétrer le nouveau compte à l'aide de l'assistant.", // 14
         "", // 15
         "Étape 2 : Création du compte", // 16
         "Cliquez sur Suite pour créer le nouveau compte à partir du modèle.", // 17
         "", // 18
         "Assistant de paramétrage du compte", // 19
         "Bienvenue dans l'assistant de paramétrage du compte", // 20
         "Cet assistant va vous permettre de paramétrer facilement et rapidement votre compte. Pour continuer, cliquez sur Suite...", // 21
         "Étape ^1 sur ^2 : Préférences du compte...", // 22
         "Cliquez sur le bouton ci-dessous pour définir les préférences du compte : onglets Banque, Identité et Relevé Internet.", // 23
         "Préférences...", // 24
         "Note : si vous avez déjà défini votre identité dans le groupe de comptes, vous pouvez les récupérer en cliquant sur le bouton “Copier à partir du groupe”.", // 25
         "Étape ^1 sur ^2 : Paramètres du compte...", // 26
         "Ces informations définissent la nature du compte...", // 27
         "Paramètres du compte...", // 28
         "Cliquez sur le bouton ci-dessous et renseignez les informations suivantes dans la partie supérieure de l'onglet Compte des préférences :", // 29
         "• Type de compte : chèque, épargne, patrimoine...", // 30
         "• Devise : devise du compte", // 31
         "• Mot de passe : protège votre compte par mot de passe", // 32
         "• Compte titres : s'il s'agit ou non d'un compte titres", // 33
         "Note : ne modifiez pas les reports, ils seront saisis à l'étape suivante.", // 34
         "Étape ^1 sur ^2 : Montant du report...", // 35
         "Le report est le solde du compte au moment où vous commencez à le gérer avec ZEB Money.", // 36
         "Mettre à zéro", // 37
         "Saisir...", // 38
         "Définir...", // 39
         "• Le report est nul (nouveau compte bancaire) :", // 40
         "• Vous connaissez la valeur du report (saisissez le report pointé) :", // 41
         "• Vous connaissez le solde de votre dernier relevé bancaire :", // 42
         "Solde du compte au dernier relevé bancaire pointé ?", // 43
         "Le report du compte sera nul (nouveau compte bancaire).", // 44
         "Étape ^1 sur ^2 : Catégories", // 45
         "Les catégories (alimentation, vestimentaire...) vous permettent d'analyser vos dépenses. Sélectionnez un jeu et cliquez sur “Ajouter les catégories”.", // 46
         "Importer un jeu de catégories de la liste ci-dessous :", // 47
         "Reprendre les catégories du groupe", // 48
         "Voir...", // 49
         "Ajouter les catégories", // 50
         "Les catégories du groupe ont été ajoutées.", // 51
         "Les catégories sélectionnées ont été importées.", // 52
         "Étape ^1 sur ^2 : Affectations", // 53
         "Les affectations sont : Madame, Monsieur, Voiture, Maison, etc. Sélectionnez un jeu et cliquez sur “Ajouter les affectations”.", // 54
         "Importer un jeu d'affectations de la liste ci-dessous :", // 55
         "Reprendre les affectations du groupe", // 56
         "Voir...", // 57
         "Ajouter les affectations", // 58
         "Les affectations du groupe ont été ajoutées.", // 59
         "Les affectations sélectionnées ont été importées.", // 60
         "Étape ^1 sur ^2 : Chéquiers", // 61
         "Grâce aux chéquiers, le numéro de pièce de vos dépenses par chèque sera automatiquement saisi et incrémenté.", // 62
         "Ajouter un chéquier...", // 63
         "Cliquez sur le bouton ci-dessous pour créer un chéquier et renseigner les informations suivantes :", // 64
         "• N° du premier chèque (ex: 1000000)", // 65
         "• Nombre de chèques (ex: 25, 50, etc)", // 66
         "• N° du prochain chèque disponible (ex: 1000012)", // 67
         "Notes : pour un nouveau chéquier, N° du prochain chèque = N° du premier. Le préfixe (optionnel) sert à identifier votre chéquier (ex : 98A, 98B).", // 68
         "Chéquier", // 69
         "Étape ^1 sur ^2 : Modes de paiement", // 70
         "Exemples de modes : chèque, remise de chèques, carte bancaire, RIB, etc. Sélectionnez un jeu et cliquez sur “Ajouter les modes”.", // 71
         "Importer un jeu de modes de la liste ci-dessous :", // 72
         "Reprendre les modes du groupe", // 73
         "Voir...", // 74
         "Ajouter les modes", // 75
         "Les modes de paiement du groupe ont été ajoutés.", // 76
         "Les modes de paiement sélectionnés ont été importés.", // 77
         "Étape ^1 sur ^2 : Liaison chéquiers/mode Chèque", // 78
         "Vous allez lier le mode Chèque à un chéquier...", // 79
         "Lier", // 80
         "Lier à la saisie", // 81
         "Chéquiers :", // 82
         "Chéquier", // 83
         "Modes de paiement :", // 84
         "Chèque", // 85
         "Sélectionnez le mode Chèque et un chéquier et cliquez sur “Lier“.", // 86
         "Ou sélectionnez le mode Chèque et cliquez sur “Lier à la saisie”, le chéquier sera choisi lors de la saisie.", // 87
         "Le lien entre le mode ^1 et le chéquier ^2 est établi.", // 88
         "Le chéquier à utiliser pour le mode ^1 sera demandé lors de la saisie.", // 89
         "Étape ^1 sur ^2 : Opérations prédéfinies", // 90
         "Les opérations prédéfinies sont des modèles d'opérations qui permettent une saisie très rapide des dépenses courantes...", // 91
         "Ajouter les op. prédéfinies", // 92
         "Sélectionnez les opérations prédéfinies que vous souhaitez utiliser et cliquez sur le bouton ci-dessous.", // 93
         "Les opérations prédéfinies sélectionnées ont été ajoutées.", // 94
         "Étape ^1 sur ^2 : Opérations automatiques", // 95
         "Les opérations automatiques génèrent, à votre place, les opérations régulières comme le loyer, le salaire, etc.", // 96
         "Ajouter les op. automatiques", // 97
         "Sélectionnez les opérations automatiques que vous souhaitez utiliser et cliquez sur le bouton ci-dessous.", // 98
         "Les opérations automatiques sélectionnées ont été ajoutées.", // 99
         "Ce nom ne peut pas être un nom de fichier.", // 100
     }},
    // The last panel of the account set-up assistant.
    {436,
     {
         "Étape ^1 sur ^2 : C'est fini !", // 1
         "Votre compte est maintenant paramétré. Vous pouvez saisir vos opérations.", // 2
         "Utilisez les opérations automatiques pour les opérations régulières et les opérations prédéfinies pour les opérations fréquentes.", // 3
         "Le module Rapprochement Internet vous permet de pointer vos opérations rapidement et régulièrement grâce aux relevés sur Internet.", // 4
         "Le module Trésorerie vous permet de suivre votre solde en banque, passé et à venir.", // 5
         "Enfin, le Bilan vous permet de connaître vos dépenses et vos revenus, mois par mois, catégorie par catégorie.", // 6
         "Cliquez sur Quitter pour quitter l'assistant de paramétrage.", // 7
     }},
    // Operations-list commands: down payments and instalments.
    {437,
     {
         "Choisissez une remise", // 1
         "", // 2
         "", // 3
         "Complément", // 4
         "", // 5
         "", // 6
         "", // 7
         "", // 8
         " (liquidités)", // 9
         "[", // 10
         "] ", // 11
         "/", // 12
         "/", // 13
         "Aucun mode de paiement n'est affecté à un chéquier !", // 14
         "Sélectionnez le mode", // 15
         "Montant de l'acompte ?", // 16
         "Cette commande ne peut s'appliquer à ce type d'opération !", // 17
         " (acompte)", // 18
         " (solde)", // 19
         "Édition", // 20
         "Total saisi : ^1", // 21
         "Réglement", // 22
         "Total réglé : ^1", // 23
         "Pointage", // 24
         "Total pointé : ^1", // 25
         "Addition", // 26
         "Total sélectionné : ^1", // 27
         "Comptage", // 28
         "Opérations : ^1 sélectionnées et ^2 montrées sur ^3", // 29
         " (-^2 • +^3)", // 30
         "Impossible de trouver l'opération créée lors du virement !", // 31
         "Impossible d'ouvrir le compte de destination !", // 32
         "Vous devez sélectionner une opération ayant fait l'objet d'un virement avec lien dynamique.", // 33
         "Le compte de caisse ^1 ne devrait pas être négatif !", // 34
         "Le compte d'opérations non bancaires ^1 devrait avoir un solde nul !", // 35
     }},
    // The securities' quotes.
    {439,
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
         "Récupération des cours sur Internet", // 15
         "Une erreur est intervenue (^1)", // 16
         "Une erreur est intervenue !", // 17
         "Plusieurs erreurs sont intervenues dont : ^1", // 18
         "Plusieurs erreurs sont intervenues !", // 19
         "Aucun titre n'a de code de cotation : aucun cours n'a été mis à jour.", // 20
     }},
    // Standard list: the complement line of a split operation.
    {440, {"?", "Début", "Fin", "Solde initial", "Débit", "Crédit", "Total", "Solde final", "PDF"}},
    // The Internet statement page: the label and note separator, a figure not shown,
    // the bank-lines columns and the selection bar.
    {441,
     {
         "", // 1
         " • ", // 2
         "-,--", // 3
         "Date de pointage [Date √]", // 4
         "No de pièce [No]", // 5
         "Libellé", // 6
         "Montant", // 7
         "Dépense", // 8
         "Recette", // 9
         "•", // 10
         "Ecritures sélectionnées : ^1 - Opérations sélectionnées : ^2 - Différence : ^3", // 11
     }},
    {442, {"Complément"}},
    // Titles and messages of the operation and sub-operation dialogs.
    {443,
     {
         "Nouvelle opération", // 1
         "Duplication d'opération", // 2
         "Modification d'opération", // 3
         " [Virement sur ^1]", // 4
         "Nouvelle sous-opération", // 5
         "Duplication de sous-opération", // 6
         "Modification de sous-opération", // 7
         "Erreur dans formule !", // 8
         "", // 9
         "", // 10
         "", // 11
         "", // 12
         "", // 13
         "", // 14
         "", // 15
         "", // 16
         "", // 17
         "Attention, ce numéro de chèque est déjà utilisé, voulez-vous continuer ?", // 18
         "Attention, ce numéro de chèque est déjà utilisé !", // 19
         " [Virement depuis ^1]", // 20
     }},
    // The selection mask editor: the months chooser's title, the "et" between amounts.
    {444, {"Mois", "", "", "et"}},
    // The repair assistant.
    {445,
     {
         "Assistant de réparation de compte", // 1
         "Bienvenue dans l'assistant de réparation de compte", // 2
         "Cet assistant va vous permettre de réparer un compte...", // 3
         "Ouvrir le compte et recalculer les totaux", // 4
         "Réparer le contenu du compte endommagé", // 5
         "Réparer les opérations générées automatiquement", // 6
         "Quel type d'intervention souhaitez-vous effectuer ?", // 7
     }},
    // The bank identifiers copied as text.
    {447, {"", "", "RIB : ", "IBAN : ", "BIC : "}},
    // The application shell: documents, home page, toolbar and menus.
    {5000,
     {
         "Le fichier «\u00A0^1\u00A0» n'est ni un groupe de comptes ni un compte : il ne peut pas être ouvert.", // 1
         "Impossible de trouver le document ^1 : il est retiré de la liste des documents récents.", // 2
         "Groupes récents", // 3
         "Aucun groupe récent.", // 4
         "Ouvrir un groupe…", // 5
         "Nouveau groupe…", // 6
         "Accueil", // 7
         "Précédent", // 8
         "Suivant", // 9
         "Autres comptes", // 10
         "Préférences…", // 11
         "Quitter ZEB Money", // 12
         "Dernier groupe : ^1", // 13
         "Remises", // 14
         "Nouveau groupe de comptes :", // 15
         "Nouvelle fenêtre", // 16
         "Mes comptes.zebgroupe", // 17
         "Nouveau compte :", // 18
         "Nouveau compte.zebcompte", // 19
         "Impossible de trouver le fichier ^1 !", // 20
         "Analyse", // 21
         "À propos de ZEB Money", // 22
         "ZEB Money ^1\n\nLa tenue des comptes des particuliers et des petites entreprises.", // 23
         "Le groupe de comptes «\u00A0^1\u00A0» est endommagé : il ne peut pas être ouvert. Ses sauvegardes "
         "automatiques sont dans le dossier «\u00A0^2\u00A0».", // 24
         "Le compte «\u00A0^1\u00A0» est endommagé : ^2 Il ne peut pas être ouvert. Ses sauvegardes "
         "automatiques sont dans le dossier «\u00A0^3\u00A0».", // 25
         "Le compte «\u00A0^1\u00A0» est endommagé, le réparer ?", // 26
         "Le fichier des préférences «\u00A0^1\u00A0» est endommagé : ^2 Il est gardé sous le nom "
         "«\u00A0^3\u00A0» et des préférences neuves le remplacent.", // 27
     }},
};

// The lookup below is a binary search: a list out of order would be lost.
static_assert(std::is_sorted(std::begin(kLists), std::end(kLists),
                             [](const StringList& a, const StringList& b) { return a.id < b.id; }) &&
              std::adjacent_find(std::begin(kLists), std::end(kLists), [](const StringList& a, const StringList& b) {
                  return a.id == b.id;
              }) == std::end(kLists));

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
