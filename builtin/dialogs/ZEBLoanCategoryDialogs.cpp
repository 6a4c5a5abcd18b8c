// The loan and investment calculator (1000), a category (1002) and an allocation (1003).
#include "builtin/dialogs/ZEBDialogFamilies.h"

namespace {

constexpr auto Entry = &CPMakeDialogItemEntry;

// The calculator's three panels (5 with 6 to 20, 21 with 22 to 40, 44 with 45 to 47) lie
// below and right of the window until the opener moves the chosen one over item 4. The
// window is sized to its buttons (y 300 to 332 scaled) and keeps that size.
CPDialogDescription Calculator()
{
    CPDialogDescription d = ZEBMakeDialogDescription(
        "Placement et emprunt", 47, 11, 52, 521, 364, false,
        {Entry(1, 1, "OK", 380, 250, 85, 20),
         Entry(2, 3, "Annuler", 285, 250, 85, 20),
         Entry(3, 10, "", 0, 0, 455, 230),
         Entry(4, 20, "", 10, 23, 455, 217),
         Entry(5, 20, "", 10, 280, 455, 217),
         Entry(6, 5, "", 25, 307, 18, 18),
         Entry(7, 5, "", 25, 347, 18, 18),
         Entry(8, 6, "", 45, 297, 389, 36),
         Entry(9, 6, "", 45, 337, 389, 36),
         Entry(10, 6, "", 25, 382, 132, 18),
         Entry(11, 7, "", 165, 382, 150, 16),
         Entry(12, 6, "Taux d'intérêt en %", 25, 412, 135, 18),
         Entry(13, 7, "", 165, 412, 40, 16),
         Entry(14, 5, "annuel", 220, 411, 70, 18),
         Entry(15, 5, "mensuel", 295, 411, 90, 18),
         Entry(16, 6, "Durée du placement", 25, 442, 135, 16),
         Entry(17, 7, "", 165, 442, 40, 16),
         Entry(18, 5, "années", 220, 441, 70, 18),
         Entry(19, 5, "mois", 295, 441, 90, 18),
         Entry(20, 6, "", 25, 472, 400, 18),
         Entry(21, 20, "", 474, 23, 455, 217),
         Entry(22, 6, "Montant emprunté", 489, 45, 135, 18),
         Entry(23, 7, "", 629, 45, 150, 16),
         Entry(24, 6, "Taux d'intérêt en %", 489, 75, 135, 18),
         Entry(25, 7, "", 629, 75, 40, 16),
         Entry(26, 5, "annuel", 684, 74, 68, 18),
         Entry(27, 5, "mensuel", 759, 74, 83, 18),
         Entry(28, 6, "Durée de l'emprunt", 489, 105, 135, 18),
         Entry(29, 7, "", 629, 105, 40, 16),
         Entry(30, 5, "années", 684, 104, 66, 18),
         Entry(31, 5, "mois", 759, 104, 74, 18),
         Entry(32, 6, "Frais de dossier", 489, 135, 135, 18),
         Entry(33, 7, "", 629, 135, 40, 16),
         Entry(34, 6, "Assurance", 684, 135, 71, 18),
         Entry(35, 7, "", 759, 135, 35, 16),
         Entry(36, 5, "%", 804, 134, 33, 18),
         Entry(37, 5, "par mois", 839, 134, 78, 18),
         Entry(38, 6, "", 489, 165, 430, 18),
         Entry(39, 6, "", 489, 190, 430, 18),
         Entry(40, 6, "", 489, 215, 430, 18),
         Entry(41, 3, "Calculer", 10, 250, 85, 20),
         Entry(42, 3, "Amortissement", 104, 250, 130, 20),
         Entry(43, 3, "Copier", 10, 250, 85, 20),
         Entry(44, 20, "", 474, 280, 455, 217),
         Entry(45, 6, "", 484, 295, 435, 18),
         Entry(46, 6, "", 484, 315, 420, 16),
         Entry(47, 13, "", 484, 330, 435, 158)});
    d.keepSize = true;
    return d;
}

const std::map<int32_t, CPDialogDescription>& LoanCategoryDialogs()
{
    static const std::map<int32_t, CPDialogDescription> dialogs = {
        {1000, Calculator()},
        {1002, ZEBMakeDialogDescription(
                   "Catégorie", 18, 189, 135, 440, 280, true,
                   {Entry(1, 1, "OK", 300, 182, 88, 20), Entry(2, 3, "Annuler", 203, 182, 88, 20),
                    Entry(3, 6, "Nom", 10, 10, 50, 15), Entry(4, 7, "", 65, 10, 320, 16),
                    Entry(5, 6, "Type", 10, 40, 50, 19), Entry(6, 10, "", 65, 40, 125, 22),
                    Entry(7, 6, "Objectif mensuel", 198, 40, 112, 16), Entry(8, 7, "", 315, 40, 70, 16),
                    Entry(9, 6, "Poste", 10, 70, 50, 16), Entry(10, 10, "", 65, 70, 125, 22),
                    Entry(11, 4, "Couleur :", 196, 70, 80, 16), Entry(12, 6, "", 275, 70, 111, 16),
                    Entry(13, 6, "Famille", 10, 100, 50, 16), Entry(14, 10, "", 65, 100, 125, 22),
                    Entry(15, 6, "No compte", 198, 100, 85, 16), Entry(16, 7, "", 295, 100, 90, 16),
                    Entry(17, 4, "Pas d'export comptable des écritures du tiers", 10, 129, 358, 16),
                    Entry(18, 4, "Pas d'export comptable dans journal d'achat/vente", 10, 154, 358, 16)})},
        {1003, ZEBMakeDialogDescription(
                   "Affectation", 8, 66, 130, 421, 150, true,
                   {Entry(1, 1, "OK", 283, 73, 88, 20), Entry(2, 3, "Annuler", 180, 73, 88, 20),
                    Entry(3, 6, "Nom", 10, 10, 40, 15), Entry(4, 7, "", 60, 10, 306, 16),
                    Entry(5, 6, "Objectif mensuel", 10, 40, 116, 16), Entry(6, 7, "", 130, 40, 60, 16),
                    Entry(7, 4, "Couleur :", 200, 40, 81, 16), Entry(8, 6, "", 280, 40, 89, 16)})},
    };
    return dialogs;
}

} // namespace

const CPDialogDescription* ZEBLoanCategoryDialogDescription(int32_t theDialogID)
{
    return ZEBFindDialogDescription(LoanCategoryDialogs(), theDialogID);
}
