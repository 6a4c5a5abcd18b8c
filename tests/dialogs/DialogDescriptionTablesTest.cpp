// The built-in descriptions as the directory lists them and as the engine builds them on
// the recording platform: titles, entries, counts, windows, views, combos, tab pages and
// a few items of each dialog with their kind, title, page and scaled frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "core/CPException.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogItem.h"
#include "tests/dialogs/support/FakeDialogPeer.h"

namespace {

struct DirectoryRow {
    int32_t id;
    const char* title;
    int32_t entries, count, highest;
};

// Every view the dialog creates, its combos and its tab pages in order.
struct BuildRow {
    int32_t id;
    SInt16 width, height;
    size_t views;
    std::vector<SInt32> combos;
    std::vector<std::string> pages;
};

// page 0: the dialog's content; n: the n-th tab page made. Frames top, left, bottom, right.
struct ProbeRow {
    int32_t id;
    SInt32 index;
    const char* kind;
    size_t page;
    const char* title;
    Rect frame;
};

const DirectoryRow kDirectory[] = {
    {900, "Alerte", 3, 3, 3},
    {901, "Demander", 5, 5, 5},
    {902, "Confirmer", 4, 4, 4},
    {903, "Information", 2, 2, 2},
    {904, "Message", 3, 3, 3},
    {905, "Mot de passe", 5, 5, 5},
    {906, "Progression", 2, 2, 2},
    {907, "Enumération", 3, 3, 3},
    {908, "Enumération/Edition", 8, 8, 8},
    {909, "Picture", 2, 2, 2},
    {910, "Picture Yes Or Not", 3, 3, 3},
    {960, "Export", 15, 15, 15},
    {961, "Import", 14, 15, 14},
    {962, "Impression", 14, 14, 14},
    {1000, "Placement et emprunt", 47, 47, 47},
    {1001, "Sélection", 37, 40, 40},
    {1002, "Catégorie", 18, 18, 18},
    {1003, "Affectation", 8, 8, 8},
    {1041, "Groupe:Factures:Print", 2, 1, 2},
    {1100, "Groupe:Compte", 12, 12, 12},
    {1101, "Devise", 14, 14, 14},
    {1102, "Poste budgétaire", 6, 6, 6},
    {1103, "Groupe:Famille", 8, 8, 8},
    {1104, "Appliquer budget", 7, 7, 7},
    {1105, "Couleur", 6, 6, 6},
    {1200, "Evénements", 6, 6, 6},
    {1201, "Opération", 64, 64, 64},
    {1202, "Sous-opération", 36, 36, 36},
    {1203, "Pointage", 12, 12, 12},
    {1204, "Opération automatique", 78, 74, 74},
    {1205, "Compte:Simulation", 32, 32, 32},
    {1206, "Opération prédéfinie", 54, 51, 51},
    {1207, "Compte:SousPrédéfinie", 43, 41, 41},
    {1208, "Contact bancaire", 8, 8, 8},
    {1209, "Titre", 69, 69, 69},
    {1210, "Chéquier", 12, 12, 12},
    {1211, "Mode de paiement", 42, 39, 39},
    {1212, "Libellé bancaire", 30, 30, 30},
    {1213, "Virement", 4, 4, 4},
    {1300, "Règlement", 18, 18, 18},
    {1304, "Appliquer à", 40, 40, 40},
    {1305, "Grouper des opérations", 9, 9, 9},
    {1307, "Remise", 17, 17, 17},
    {1500, "Général:Affectation TVA", 12, 11, 12},
    {1501, "Groupe:DéclarationTVA", 49, 49, 49},
    {1502, "Général:Tiers", 108, 103, 103},
    {1503, "Général:Affaire", 8, 8, 8},
    {1504, "Général:Facture", 87, 88, 88},
    {1505, "Article", 24, 25, 26},
    {1507, "Immobilisation", 27, 27, 27},
    {1508, "Groupe:Répertoire", 14, 14, 14},
    {1509, "Général:Choix contact", 7, 6, 7},
    {1510, "Général:TVAMultiple", 53, 52, 53},
    {1301, "Échéances", 9, 9, 9},
};
const BuildRow kBuilds[] = {
    {1204, 567, 380, 65, {39, 45, 48, 51, 54, 57, 63, 66, 69}, {"Génération", "Opération", "Pro", "Sous-opérations"}},
    {1205, 507, 265, 31, {27}, {}},
    {1206, 543, 395, 41, {12, 15, 23, 26, 29, 32, 35, 40, 43, 46}, {"Opération", "Pro", "Sous-opérations"}},
    {1207, 538, 342, 34, {10, 14, 22, 26, 31, 35, 39}, {"Opération", "Pro"}},
    {1209, 433, 700, 69, {}, {}},
    {1208, 395, 190, 8, {}, {}},
    {1210, 261, 265, 12, {}, {}},
    {1211, 483, 364, 39, {22, 25}, {"Général", "Carte"}},
    {1212, 480, 314, 23, {11, 14, 17, 20, 23, 26, 29}, {}},
    {1300, 364, 294, 18, {7}, {}},
    {1301, 400, 184, 9, {}, {}},
    {1304, 532, 340, 30, {12, 15, 18, 21, 24, 27, 30, 33, 36, 39}, {}},
    {1305, 369, 160, 8, {8}, {}},
    {1307, 382, 300, 16, {13}, {}},
    {1503, 419, 152, 8, {}, {}},
    {1508, 443, 289, 14, {}, {}},
    {1509, 589, 356, 7, {}, {}},
    {1500, 357, 188, 12, {}, {}},
    {1501, 526, 505, 49, {}, {}},
    {1510, 567, 504, 53, {}, {}},
    {1505, 466, 282, 24, {12, 17}, {}},
    {1507, 467, 280, 27, {}, {}},
    {1502, 539, 393, 103, {}, {"Tiers", "Contact", "Facturation", "Livraison", "Banque"}},
    {1504, 656, 562, 83, {9, 73, 76, 79, 83}, {"Client", "Articles", "Extras", "Opération & Règlement"}},
};
const ProbeRow kProbes[] = {
    {1204, 1, "button", 0, "OK", {316, 459, 348, 553}},
    {1204, 2, "button", 0, "Annuler", {316, 352, 348, 445}},
    {1204, 5, "tabview", 0, "", {48, 11, 312, 556}},
    {1204, 6, "static", 1, "Prochaine date le", {25, 22, 43, 154}},
    {1204, 10, "popup", 1, "", {24, 372, 50, 493}},
    {1204, 26, "popup", 1, "", {90, 327, 116, 448}},
    {1204, 35, "tabitem", 0, "Génération", {0, 0, 0, 0}},
    {1204, 36, "static", 2, "Libellé", {25, 22, 43, 77}},
    {1204, 39, "combo", 2, "", {58, 27, 86, 115}},
    {1204, 45, "combo", 2, "", {94, 110, 122, 277}},
    {1204, 48, "combo", 2, "", {94, 359, 122, 499}},
    {1204, 51, "combo", 2, "", {131, 110, 159, 277}},
    {1204, 54, "combo", 2, "", {131, 359, 159, 499}},
    {1204, 57, "combo", 2, "", {167, 110, 195, 277}},
    {1204, 60, "tabitem", 0, "Opération", {0, 0, 0, 0}},
    {1204, 62, "static", 3, "TVA", {27, 22, 45, 62}},
    {1204, 63, "combo", 3, "", {24, 83, 52, 264}},
    {1204, 66, "combo", 3, "", {60, 83, 88, 264}},
    {1204, 69, "combo", 3, "", {96, 83, 124, 264}},
    {1204, 71, "tabitem", 0, "Pro", {0, 0, 0, 0}},
    {1204, 72, "list", 4, "", {24, 22, 190, 500}},
    {1204, 73, "tabitem", 0, "Sous-opérations", {0, 0, 0, 0}},
    {1204, 74, "button", 0, "Ajouter", {316, 11, 348, 104}},
    {1205, 1, "button", 0, "OK", {204, 403, 236, 497}},
    {1205, 2, "button", 0, "Annuler", {204, 297, 236, 390}},
    {1205, 9, "popup", 0, "", {49, 374, 75, 495}},
    {1205, 27, "combo", 0, "", {160, 16, 188, 104}},
    {1205, 32, "button", 0, "Placement ou emprunt…", {204, 11, 236, 201}},
    {1206, 1, "button", 0, "OK", {336, 437, 368, 531}},
    {1206, 2, "button", 0, "Annuler", {336, 333, 368, 426}},
    {1206, 5, "tabview", 0, "", {48, 11, 336, 534}},
    {1206, 6, "static", 1, "Libellé", {28, 22, 46, 104}},
    {1206, 12, "combo", 1, "", {61, 193, 89, 293}},
    {1206, 15, "combo", 1, "", {61, 357, 89, 497}},
    {1206, 23, "combo", 1, "", {133, 110, 161, 277}},
    {1206, 26, "combo", 1, "", {133, 357, 161, 497}},
    {1206, 29, "combo", 1, "", {169, 110, 197, 277}},
    {1206, 32, "combo", 1, "", {169, 357, 197, 497}},
    {1206, 35, "combo", 1, "", {205, 110, 233, 277}},
    {1206, 38, "tabitem", 0, "Opération", {0, 0, 0, 0}},
    {1206, 39, "static", 2, "TVA", {37, 22, 55, 82}},
    {1206, 40, "combo", 2, "", {34, 88, 62, 268}},
    {1206, 43, "combo", 2, "", {70, 88, 98, 268}},
    {1206, 46, "combo", 2, "", {107, 88, 135, 268}},
    {1206, 48, "tabitem", 0, "Pro", {0, 0, 0, 0}},
    {1206, 49, "list", 3, "", {0, 0, 192, 478}},
    {1206, 50, "tabitem", 0, "Sous-opérations", {0, 0, 0, 0}},
    {1206, 51, "button", 0, "Ajouter", {336, 11, 368, 104}},
    {1207, 1, "button", 0, "OK", {278, 430, 310, 523}},
    {1207, 2, "button", 0, "Annuler", {278, 325, 310, 419}},
    {1207, 5, "tabview", 0, "", {48, 11, 276, 528}},
    {1207, 6, "static", 1, "Libellé", {11, 22, 30, 77}},
    {1207, 10, "combo", 1, "", {42, 129, 70, 267}},
    {1207, 14, "combo", 1, "", {42, 341, 70, 486}},
    {1207, 22, "combo", 1, "", {112, 129, 140, 319}},
    {1207, 26, "combo", 1, "", {145, 129, 173, 319}},
    {1207, 28, "tabitem", 0, "Opération", {0, 0, 0, 0}},
    {1207, 29, "checkbox", 2, "TVA", {8, 22, 27, 121}},
    {1207, 31, "combo", 2, "", {6, 129, 34, 319}},
    {1207, 35, "combo", 2, "", {41, 129, 69, 319}},
    {1207, 39, "combo", 2, "", {76, 129, 104, 319}},
    {1207, 41, "tabitem", 0, "Pro", {0, 0, 0, 0}},
    {1209, 1, "button", 0, "OK", {620, 335, 652, 423}},
    {1209, 2, "button", 0, "Annuler", {620, 231, 652, 319}},
    {1209, 69, "static", 0, "nouvelles", {579, 350, 597, 427}},
    {1208, 1, "button", 0, "OK", {126, 275, 158, 385}},
    {1208, 2, "button", 0, "Annuler", {126, 148, 158, 258}},
    {1208, 8, "edit", 0, "", {84, 93, 106, 377}},
    {1210, 1, "button", 0, "OK", {204, 137, 236, 247}},
    {1210, 2, "button", 0, "Annuler", {204, 11, 236, 121}},
    {1210, 12, "edit", 0, "", {165, 173, 187, 248}},
    {1211, 1, "button", 0, "OK", {303, 385, 335, 473}},
    {1211, 2, "button", 0, "Annuler", {303, 286, 335, 374}},
    {1211, 5, "tabview", 0, "", {48, 11, 300, 473}},
    {1211, -6, "static", 1, "Type", {25, 20, 50, 99}},
    {1211, 6, "popup", 1, "", {24, 99, 50, 429}},
    {1211, 8, "popup", 1, "", {60, 99, 86, 220}},
    {1211, 15, "popup", 1, "", {96, 99, 122, 220}},
    {1211, 22, "combo", 1, "", {130, 235, 158, 427}},
    {1211, 25, "combo", 1, "", {166, 235, 194, 427}},
    {1211, 27, "tabitem", 0, "Général", {0, 0, 0, 0}},
    {1211, 28, "static", 2, "Titulaire", {25, 22, 43, 118}},
    {1211, 37, "tabitem", 0, "Carte", {0, 0, 0, 0}},
    {1211, 39, "static", 0, "", {304, 101, 322, 213}},
    {1212, 1, "button", 0, "OK", {250, 371, 282, 470}},
    {1212, 2, "button", 0, "Annuler", {250, 261, 282, 360}},
    {1212, 11, "combo", 0, "", {128, 85, 156, 231}},
    {1212, 14, "combo", 0, "", {128, 323, 156, 468}},
    {1212, 17, "combo", 0, "", {163, 85, 191, 231}},
    {1212, 20, "combo", 0, "", {163, 323, 191, 468}},
    {1212, 23, "combo", 0, "", {198, 85, 226, 231}},
    {1212, 26, "combo", 0, "", {198, 323, 226, 468}},
    {1212, 29, "combo", 0, "", {233, 85, 261, 231}},
    {1300, 1, "button", 0, "OK", {235, 254, 267, 353}},
    {1300, 2, "button", 0, "Annuler", {235, 144, 267, 243}},
    {1300, 7, "combo", 0, "", {46, 66, 74, 209}},
    {1300, 18, "checkbox", 0, "Envoyer un email d'avis de règlement", {192, 13, 211, 353}},
    {1301, 1, "button", 0, "OK", {120, 291, 152, 390}},
    {1301, 2, "button", 0, "Annuler", {120, 181, 152, 280}},
    {1301, 7, "popup", 0, "", {48, 269, 74, 390}},
    {1301, 9, "edit", 0, "", {84, 225, 106, 269}},
    {1304, 1, "button", 0, "OK", {277, 420, 309, 519}},
    {1304, 2, "button", 0, "Annuler", {277, 310, 309, 409}},
    {1304, 12, "combo", 0, "", {85, 90, 113, 195}},
    {1304, 15, "combo", 0, "", {85, 311, 113, 519}},
    {1304, 18, "combo", 0, "", {122, 90, 150, 195}},
    {1304, 21, "combo", 0, "", {122, 311, 150, 519}},
    {1304, 24, "combo", 0, "", {160, 90, 188, 195}},
    {1304, 27, "combo", 0, "", {160, 311, 188, 519}},
    {1304, 30, "combo", 0, "", {197, 90, 225, 195}},
    {1304, 33, "combo", 0, "", {197, 311, 225, 519}},
    {1304, 36, "combo", 0, "", {234, 90, 262, 195}},
    {1304, 39, "combo", 0, "", {234, 311, 262, 519}},
    {1305, 1, "button", 0, "OK", {96, 261, 128, 360}},
    {1305, 2, "button", 0, "Annuler", {96, 148, 128, 247}},
    {1305, 8, "combo", 0, "", {46, 203, 74, 349}},
    {1307, 1, "button", 0, "OK", {240, 275, 272, 374}},
    {1307, 2, "button", 0, "Annuler", {240, 165, 272, 264}},
    {1307, 13, "combo", 0, "", {112, 225, 140, 371}},
    {1307, 17, "checkbox", 0, "Générer un document de remise", {202, 11, 222, 363}},
    {1503, 1, "button", 0, "OK", {87, 311, 119, 408}},
    {1503, 2, "button", 0, "Annuler", {87, 198, 119, 294}},
    {1503, 8, "static", 0, "", {49, 308, 67, 405}},
    {1508, 1, "button", 0, "OK", {225, 334, 257, 431}},
    {1508, 2, "button", 0, "Annuler", {225, 221, 257, 317}},
    {1508, 6, "popup", 0, "", {44, 62, 70, 377}},
    {1508, 14, "edit", 0, "", {189, 119, 211, 427}},
    {1509, 1, "button", 0, "OK", {292, 469, 324, 579}},
    {1509, 2, "button", 0, "Annuler", {292, 348, 324, 458}},
    {1509, 3, "popup", 0, "", {44, 7, 70, 165}},
    {1509, 7, "static", 0, "", {226, 7, 285, 579}},
    {1500, 1, "button", 0, "OK", {126, 250, 158, 347}},
    {1500, 2, "button", 0, "Annuler", {126, 137, 158, 234}},
    {1500, 12, "static", 0, "Affectation", {49, 11, 74, 88}},
    {1500, 5, "popup", 0, "", {48, 88, 74, 341}},
    {1501, 1, "button", 0, "OK", {440, 401, 472, 511}},
    {1501, 2, "button", 0, "Annuler", {440, 280, 472, 390}},
    {1501, 49, "static", 0, "", {446, 11, 464, 264}},
    {1510, 1, "button", 0, "OK", {440, 447, 472, 557}},
    {1510, 2, "button", 0, "Annuler", {440, 326, 472, 436}},
    {1510, 6, "popup", 0, "", {44, 7, 70, 165}},
    {1510, 10, "popup", 0, "", {44, 7, 70, 165}},
    {1510, 14, "popup", 0, "", {44, 7, 70, 165}},
    {1510, 18, "popup", 0, "", {44, 7, 70, 165}},
    {1510, 22, "popup", 0, "", {44, 7, 70, 165}},
    {1510, 26, "popup", 0, "", {44, 7, 70, 165}},
    {1510, 30, "popup", 0, "", {44, 7, 70, 165}},
    {1510, 34, "popup", 0, "", {44, 7, 70, 165}},
    {1510, 38, "popup", 0, "", {44, 7, 70, 165}},
    {1510, 42, "popup", 0, "", {44, 7, 70, 165}},
    {1510, 53, "button", 0, "Ajuster", {440, 203, 472, 313}},
    {1505, 1, "button", 0, "OK", {216, 356, 248, 453}},
    {1505, 2, "button", 0, "Annuler", {216, 243, 248, 339}},
    {1505, 12, "combo", 0, "", {79, 301, 107, 449}},
    {1505, 17, "combo", 0, "", {114, 301, 142, 449}},
    {1505, 26, "static", 0, "", {218, 11, 236, 189}},
    {1507, 1, "button", 0, "OK", {211, 357, 243, 454}},
    {1507, 2, "button", 0, "Annuler", {211, 246, 243, 343}},
    {1507, 10, "popup", 0, "", {82, 133, 108, 246}},
    {1507, 27, "static", 0, "", {152, 9, 152, 458}},
    {1502, 1, "button", 0, "OK", {330, 418, 362, 514}},
    {1502, 2, "button", 0, "Annuler", {330, 308, 362, 404}},
    {1502, 5, "tabview", 0, "", {48, 11, 324, 528}},
    {1502, 6, "static", 1, "Type", {13, 27, 31, 69}},
    {1502, 7, "popup", 1, "", {12, 77, 38, 220}},
    {1502, 23, "popup", 1, "", {156, 330, 182, 473}},
    {1502, 24, "tabitem", 0, "Tiers", {0, 0, 0, 0}},
    {1502, 25, "static", 2, "Genre", {13, 27, 31, 88}},
    {1502, 41, "tabitem", 0, "Contact", {0, 0, 0, 0}},
    {1502, 42, "static", 3, "Société", {13, 27, 31, 121}},
    {1502, 63, "tabitem", 0, "Facturation", {0, 0, 0, 0}},
    {1502, 64, "checkbox", 4, "Adresse de livraison différente de l'adresse du facturation", {12, 25, 31, 476}},
    {1502, 81, "tabitem", 0, "Livraison", {0, 0, 0, 0}},
    {1502, 82, "static", 5, "Banque", {13, 27, 31, 99}},
    {1502, 102, "tabitem", 0, "Banque", {0, 0, 0, 0}},
    {1502, 103, "popup", 0, "", {330, 13, 356, 200}},
    {1504, 1, "button", 0, "OK", {498, 539, 530, 632}},
    {1504, 2, "button", 0, "Annuler", {498, 429, 530, 522}},
    {1504, 3, "popup", 0, "", {13, 11, 39, 155}},
    {1504, 9, "combo", 0, "", {11, 447, 39, 634}},
    {1504, 15, "tabview", 0, "", {82, 11, 496, 643}},
    {1504, 16, "static", 1, "", {13, 27, 32, 588}},
    {1504, 34, "tabitem", 0, "Client", {0, 0, 0, 0}},
    {1504, 35, "edit", 2, "", {12, 22, 34, 82}},
    {1504, 37, "popup", 2, "", {12, 322, 38, 344}},
    {1504, 40, "popup", 2, "", {12, 456, 38, 478}},
    {1504, 44, "list", 2, "", {72, 18, 312, 595}},
    {1504, 46, "tabitem", 0, "Articles", {0, 0, 0, 0}},
    {1504, 50, "static", 3, "", {13, 27, 31, 159}},
    {1504, 60, "tabitem", 0, "Extras", {0, 0, 0, 0}},
    {1504, 61, "popup", 4, "", {12, 27, 38, 412}},
    {1504, 71, "popup", 4, "", {120, 374, 146, 583}},
    {1504, 73, "combo", 4, "", {154, 71, 182, 170}},
    {1504, 76, "combo", 4, "", {154, 264, 182, 385}},
    {1504, 79, "combo", 4, "", {154, 451, 182, 583}},
    {1504, 83, "combo", 4, "", {226, 154, 254, 297}},
    {1504, 88, "tabitem", 0, "Opération & Règlement", {0, 0, 0, 0}},
};

// Built on another branch; until it is merged these ids answer null and their rows wait.
const std::set<int32_t> kAwaited = {960,  961,  962,  1000, 1001, 1002, 1003, 1041, 1100, 1101,
                                    1102, 1103, 1104, 1105, 1200, 1201, 1202, 1203, 1213};

int32_t HighestIndex(const CPDialogDescription& d)
{
    int32_t highest = 0;
    for (const CPDialogItemEntry& e : d.items)
        highest = std::max(highest, e.index);
    return highest;
}

FakeDialogItemPeer* ItemOfKind(FakeDialogPeer& peer, const std::string& kind)
{
    for (FakeDialogItemPeer* item : peer.AllItems())
        if (item->kind == kind)
            return item;
    return nullptr;
}

} // namespace

TEST(DialogDirectory, EveryDescribedIdAnswersItsRow)
{
    std::vector<int32_t> waiting;
    for (const DirectoryRow& row : kDirectory) {
        const CPDialogDescription* d = CPGetDialogDescription(row.id);
        if (!d && kAwaited.count(row.id)) {
            waiting.push_back(row.id);
            continue;
        }
        ASSERT_NE(d, nullptr) << row.id;
        EXPECT_EQ(d->title, row.title) << row.id;
        EXPECT_EQ(int32_t(d->items.size()), row.entries) << row.id;
        EXPECT_EQ(d->count, row.count) << row.id;
        EXPECT_EQ(HighestIndex(*d), row.highest) << row.id;
        EXPECT_FLOAT_EQ(d->hScale, 1.1f) << row.id;
        EXPECT_FLOAT_EQ(d->vScale, 1.2f) << row.id;
        EXPECT_EQ(CPGetDialogDescription(row.id), d) << "the same description on every call";
    }
    EXPECT_EQ(std::size(kDirectory), 54u);
    if (!waiting.empty())
        std::cout << "[ awaiting ] " << waiting.size() << " ids not yet in the table\n";
    for (int32_t id : {0, 1302, 1303, 1306, 1506, 2000, 1299, 1511})
        EXPECT_EQ(CPGetDialogDescription(id), nullptr) << id;
}

TEST(DialogDirectory, EveryTitleConvertsToMacRomanUnchanged)
{
    size_t titles = 0;
    for (const DirectoryRow& row : kDirectory) {
        const CPDialogDescription* d = CPGetDialogDescription(row.id);
        if (!d)
            continue;
        std::vector<std::string> all{d->title};
        for (const CPDialogItemEntry& e : d->items)
            all.push_back(e.title);
        for (const std::string& title : all) {
            PString converted = CPDialogTitleFromUTF8(title);
            EXPECT_EQ(converted.ToUTF8(), title) << row.id;
            EXPECT_LE(converted.GetLength(), 254u) << row.id;
            ++titles;
        }
    }
    EXPECT_GT(titles, 800u);
}

TEST(DialogDescriptionBuild, ViewsCombosPagesAndWindows)
{
    for (const BuildRow& row : kBuilds) {
        SCOPED_TRACE(row.id);
        FakeDialogPlatform platform;
        CPDialog dialog(row.id, nullptr, 1, 2);
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
        EXPECT_EQ(peer.AllItems().size(), row.views);
        std::vector<SInt32> combos;
        for (FakeDialogItemPeer* item : peer.AllItems())
            if (item->kind == "combo")
                combos.push_back(item->index());
        EXPECT_EQ(combos, row.combos);
        std::vector<std::string> pages;
        if (FakeDialogItemPeer* tabView = ItemOfKind(peer, "tabview"))
            for (const PString& label : tabView->tabs)
                pages.push_back(label.ToUTF8());
        EXPECT_EQ(pages, row.pages);
        SInt16 width = 0, height = 0;
        dialog.GetSize(width, height);
        EXPECT_EQ(width, row.width) << "the frame holds its items";
        EXPECT_EQ(height, row.height) << "the frame holds its items";
        PString title;
        dialog.GetTitle(title);
        EXPECT_EQ(title.ToUTF8(), CPGetDialogDescription(row.id)->title);
    }
}

TEST(DialogDescriptionBuild, ItemsStandWhereTheirEntriesPutThem)
{
    int32_t built = 0;
    std::unique_ptr<FakeDialogPlatform> platform;
    std::unique_ptr<CPDialog> dialog;
    for (const ProbeRow& row : kProbes) {
        SCOPED_TRACE(std::to_string(row.id) + " item " + std::to_string(row.index));
        if (row.id != built) {
            dialog.reset();
            platform.reset();
            platform = std::make_unique<FakeDialogPlatform>();
            dialog = std::make_unique<CPDialog>(row.id, nullptr, 1, 2);
            built = row.id;
        }
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(*dialog);
        FakeDialogItemPeer* item = peer.Item(row.index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->kind, row.kind);
        EXPECT_EQ(item->titleText.ToUTF8(), row.title);
        if (row.page == 0) {
            EXPECT_EQ(item->container, nullptr);
        } else {
            ASSERT_LE(row.page, peer.tabPages.size());
            EXPECT_EQ(item->container, peer.tabPages[row.page - 1]);
        }
        if (item->kind != "tabitem") {
            EXPECT_EQ(item->frame, row.frame);
        }
    }
}

TEST(DialogDescriptionBuild, ButtonsOfOneTabShareTheButtonRow)
{
    FakeDialogPlatform platform;
    CPDialog automatic(1204, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(automatic);
    // "Placement ou emprunt…" 180 wide and "Ajouter" 85 wide, both at (10, 264) units.
    for (SInt32 index : {61, 74}) {
        ASSERT_NE(peer.Item(index), nullptr) << index;
        EXPECT_EQ(peer.Item(index)->container, nullptr) << index;
        EXPECT_EQ(peer.Item(index)->frame.left, 11) << index;
        EXPECT_EQ(peer.Item(index)->frame.top, 316) << index;
        EXPECT_LE(peer.Item(index)->frame.bottom, 380 - 22) << "inside the client area";
        EXPECT_LT(peer.Item(index)->frame.right, peer.Item(2)->frame.left) << "left of the buttons";
    }
    EXPECT_EQ(peer.Item(61)->frame.right, 209);
    EXPECT_EQ(peer.Item(74)->frame.right, 104);
    EXPECT_EQ(peer.Item(61)->titleText.ToUTF8(), "Placement ou emprunt…");
    ASSERT_NE(peer.Item(72), nullptr);
    EXPECT_TRUE(peer.Item(72)->marks);
    EXPECT_EQ(peer.Item(62)->frame.left, 22) << "TVA moved onto its page";

    CPDialog predefined(1206, nullptr, 1, 2);
    FakeDialogPeer& other = FakeDialogPlatform::Peer(predefined);
    ASSERT_NE(other.Item(51), nullptr);
    EXPECT_EQ(other.Item(51)->frame, (Rect{336, 11, 368, 104}));
    EXPECT_LE(other.Item(51)->frame.bottom, 395 - 22);
    EXPECT_EQ(other.Item(10)->kind, "edit");
    EXPECT_EQ(other.Item(11)->kind, "user");
    EXPECT_TRUE(other.Item(49)->marks);
}

TEST(DialogDescriptionBuild, SplitRowsOfTheSecurity)
{
    FakeDialogPlatform platform;
    CPDialog security(1209, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(security);
    for (SInt32 n = 1; n <= 8; ++n) {
        for (SInt32 index : {6 * n + 17, 6 * n + 18, 6 * n + 20}) {
            ASSERT_NE(peer.Item(index), nullptr) << index;
            EXPECT_EQ(peer.Item(index)->kind, "edit") << index;
            EXPECT_EQ(peer.Item(index)->frame.top, SInt16((272 + 30 * (n - 1)) * 1.2f)) << index;
        }
        EXPECT_EQ(peer.Item(6 * n + 16)->titleText.ToUTF8(), "Le");
    }
    EXPECT_EQ(peer.Item(65)->frame.left, 61);
    EXPECT_EQ(peer.Item(65)->frame.top, 578);
}

TEST(DialogDescriptionBuild, TheCardTabTakesIndex37OverItsUserItem)
{
    FakeDialogPlatform platform;
    CPDialog payment(1211, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(payment);
    ASSERT_NE(peer.Item(37), nullptr);
    EXPECT_EQ(peer.Item(37)->kind, "tabitem");
    EXPECT_EQ(peer.Item(37)->titleText.ToUTF8(), "Carte");
    std::vector<FakeDialogItemPeer*> userItems;
    for (FakeDialogItemPeer* item : peer.AllItems())
        if (item->index() == 37 && item->kind == "user")
            userItems.push_back(item);
    ASSERT_EQ(userItems.size(), 1u) << "still created";
    ASSERT_EQ(peer.tabPages.size(), 2u);
    EXPECT_EQ(userItems[0]->container, peer.tabPages[1]);
    EXPECT_EQ(userItems[0]->frame, (Rect{10, 11, 202, 440}));
    for (SInt32 index : {38, 39})
        EXPECT_EQ(peer.Item(index)->container, nullptr) << index;
    EXPECT_EQ(peer.Item(-6)->frame.left, 20);
    EXPECT_EQ(peer.Item(-6)->frame.right, 99);
}

TEST(DialogDescriptionBuild, IndexesOfTheVatAllocationAndTheInvoice)
{
    const CPDialogDescription* vat = CPGetDialogDescription(1500);
    ASSERT_NE(vat, nullptr);
    std::vector<int32_t> order;
    for (const CPDialogItemEntry& e : vat->items)
        order.push_back(e.index);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 4, 12, 5, 6, 7, 8, 9, 10, 11}));

    FakeDialogPlatform platform;
    CPDialog invoice(1504, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(invoice);
    EXPECT_EQ(invoice.GetItemCount(), 88);
    for (SInt32 index : {10, 74, 77, 80, 84}) {
        EXPECT_EQ(peer.Item(index), nullptr) << index;
        EXPECT_EQ(invoice.GetItemType(SInt16(index)), 0) << index;
    }
    for (SInt32 index : {47, 48, 49})
        EXPECT_EQ(peer.Item(index)->container, nullptr) << "on the dialog";
    EXPECT_EQ(peer.Item(42)->kind, "edit");
    EXPECT_EQ(peer.Item(43)->kind, "user");

    CPDialog party(1502, nullptr, 1, 2);
    FakeDialogPeer& partyPeer = FakeDialogPlatform::Peer(party);
    ASSERT_GE(partyPeer.tabPages.size(), 2u);
    EXPECT_EQ(partyPeer.Item(25)->container, partyPeer.tabPages[1]);
    EXPECT_EQ(partyPeer.Item(25)->titleText.ToUTF8(), "Genre");
    EXPECT_EQ(partyPeer.Item(25)->frame.left, 27);
    EXPECT_EQ(partyPeer.Item(25)->frame.top, 12 + 1) << "static texts sit one lower";
}

TEST(DialogDescriptionBuild, SettlementComboAndTwinFrames)
{
    FakeDialogPlatform platform;
    CPDialog settlement(1300, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(settlement);
    EXPECT_EQ(peer.Item(7)->kind, "combo");
    EXPECT_EQ(peer.Item(7)->frame, (Rect{46, 66, 74, 209}));
    ASSERT_NE(peer.Item(13), nullptr);
    ASSERT_NE(peer.Item(14), nullptr);
    EXPECT_EQ(peer.Item(13)->frame.left, peer.Item(14)->frame.left);
    EXPECT_EQ(peer.Item(13)->frame.right, peer.Item(14)->frame.right);
    EXPECT_EQ(peer.Item(13)->kind, "edit");
    EXPECT_EQ(peer.Item(14)->kind, "static");

    CPDialog instalments(1301, nullptr, 1, 2);
    FakeDialogPeer& p = FakeDialogPlatform::Peer(instalments);
    EXPECT_EQ(p.Item(7)->frame, (Rect{48, 269, 74, 390}));
    EXPECT_EQ(p.Item(9)->frame, (Rect{84, 225, 106, 269}));
    EXPECT_EQ(p.Item(3)->titleText.ToUTF8(), "Date de la première échéance");
}

TEST(DialogDescriptionBuild, HandlersAboveTheCountFailAndChangeNothing)
{
    struct Case {
        int32_t id;
        SInt16 index;
    } cases[] = {{1500, 12}, {1505, 26}, {1509, 7}, {1510, 53}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        FakeDialogPlatform platform;
        CPDialog dialog(c.id, nullptr, 1, 2);
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
        ASSERT_NE(peer.Item(c.index), nullptr) << "shown all the same";
        EXPECT_FALSE(peer.Item(c.index)->hidden);
        CPDialogItem below(dialog, SInt16(c.index - 1));
        try {
            CPDialogItem above(dialog, c.index);
            ADD_FAILURE() << "registered above the count";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), 7);
        }
        EXPECT_EQ(dialog.GetItemObject(c.index), nullptr);
        EXPECT_EQ(dialog.GetItemObject(c.index - 1), &below) << "the table unchanged";
    }
    FakeDialogPlatform platform;
    CPDialog rates(1510, nullptr, 1, 2);
    FakeDialogPeer& peer = FakeDialogPlatform::Peer(rates);
    EXPECT_EQ(peer.Item(53)->titleText.ToUTF8(), "Ajuster");
    rates.Show();
    peer.Script([](FakeDialogPeer& p) { p.Click(53); });
    EXPECT_EQ(rates.WaitForAction(), 53);
}
