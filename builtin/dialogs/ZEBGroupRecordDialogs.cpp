// The records of the group: an account (1100), a currency (1101), a budget item (1102), a
// family (1103), the budget formula (1104) and a colour (1105).
#include "builtin/dialogs/ZEBDialogFamilies.h"

namespace {

constexpr auto Entry = &CPMakeDialogItemEntry;

const std::map<int32_t, CPDialogDescription>& GroupRecordDialogs()
{
    static const std::map<int32_t, CPDialogDescription> dialogs = {
        {1100, ZEBMakeDialogDescription(
                   "Groupe:Compte", 12, 688, 51, 359, 185, false,
                   {Entry(1, 1, "OK", 225, 101, 90, 20), Entry(2, 3, "Annuler", 125, 101, 90, 20),
                    Entry(3, 3, "Fichier…", 10, 101, 90, 20),
                    Entry(4, 6, "Modules globaux concernés par ce compte :", 10, 5, 298, 16),
                    Entry(5, 4, "Soldes", 10, 30, 100, 16), Entry(6, 4, "Trésorerie", 110, 30, 100, 16),
                    Entry(7, 4, "Bilan", 224, 30, 90, 16), Entry(8, 4, "Filtres", 10, 50, 100, 16),
                    Entry(9, 4, "Portefeuille", 110, 50, 100, 16), Entry(10, 4, "Budget", 224, 50, 90, 16),
                    Entry(11, 4, "Echéancier", 10, 70, 100, 16), Entry(12, 4, "Sauvegarde", 110, 70, 100, 16)})},
        {1101, ZEBMakeDialogDescription(
                   "Devise", 14, 494, 49, 337, 188, false,
                   {Entry(1, 1, "OK", 215, 105, 80, 20), Entry(2, 3, "Annuler", 125, 105, 80, 20),
                    Entry(3, 6, "Nom", 10, 10, 57, 16), Entry(4, 7, "", 80, 10, 40, 16),
                    Entry(5, 6, "(3 car.)", 129, 10, 49, 16), Entry(6, 6, "Symbole", 193, 10, 57, 16),
                    Entry(7, 7, "", 256, 10, 35, 16), Entry(8, 6, "Monnaie", 10, 40, 64, 15),
                    Entry(9, 7, "", 80, 40, 211, 16), Entry(10, 6, "Taux", 10, 70, 47, 15),
                    Entry(11, 7, "", 80, 70, 60, 16), Entry(12, 6, "", 148, 70, 40, 16),
                    Entry(13, 7, "", 196, 70, 60, 16), Entry(14, 6, "", 264, 70, 30, 16)})},
        {1102, ZEBMakeDialogDescription(
                   "Poste budgétaire", 6, 106, 86, 291, 157, false,
                   {Entry(1, 1, "OK", 138, 78, 88, 20), Entry(2, 3, "Annuler", 30, 78, 88, 20),
                    Entry(3, 6, "Nom", 15, 15, 40, 15), Entry(4, 7, "", 65, 15, 180, 16),
                    Entry(5, 4, "Couleur :", 15, 45, 81, 16), Entry(6, 6, "", 95, 45, 155, 16)})},
        {1103, ZEBMakeDialogDescription(
                   "Groupe:Famille", 8, 76, 119, 418, 157, true,
                   {Entry(1, 1, "OK", 281, 76, 88, 20), Entry(2, 3, "Annuler", 178, 76, 88, 20),
                    Entry(3, 6, "Nom", 10, 10, 40, 15), Entry(4, 7, "", 60, 10, 306, 16),
                    Entry(5, 4, "Couleur :", 11, 43, 81, 16), Entry(6, 6, "", 91, 43, 89, 16),
                    Entry(7, 6, "No compte", 186, 43, 78, 16), Entry(8, 7, "", 266, 43, 100, 16)})},
        {1104, ZEBMakeDialogDescription(
                   "Appliquer budget", 7, 41, 85, 451, 76, false,
                   {Entry(1, 1, "OK", 362, 48, 80, 20), Entry(2, 3, "Annuler", 279, 48, 75, 20),
                    Entry(3, 6, "Formule", 10, 10, 56, 16), Entry(4, 7, "", 75, 10, 365, 16),
                    Entry(5, 3, "F(x)", 180, 48, 80, 20), Entry(6, 3, "Réalisé()", 95, 48, 80, 20),
                    Entry(7, 3, "Budgété()", 10, 48, 80, 20)})},
        {1105, ZEBMakeDialogDescription(
                   "Couleur", 6, 106, 86, 302, 162, false,
                   {Entry(1, 1, "OK", 145, 78, 88, 20), Entry(2, 3, "Annuler", 38, 78, 88, 20),
                    Entry(3, 6, "Nom", 15, 15, 50, 15), Entry(4, 7, "", 75, 15, 180, 16),
                    Entry(5, 6, "Couleur", 15, 45, 50, 15), Entry(6, 22, "", 75, 45, 180, 16)})},
    };
    return dialogs;
}

} // namespace

const CPDialogDescription* ZEBGroupRecordDialogDescription(int32_t theDialogID)
{
    return ZEBFindDialogDescription(GroupRecordDialogs(), theDialogID);
}
