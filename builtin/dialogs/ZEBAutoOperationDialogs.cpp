// The automatic operation dialog: 1204.
#include "builtin/dialogs/ZEBDialogFamilies.h"

#include "builtin/dialogs/ZEBDialogTables.h"

namespace {

using namespace ZEBDialogTables;

const std::map<int32_t, CPDialogDescription>& Dialogs()
{
    static const std::map<int32_t, CPDialogDescription> dialogs = {
        // "Placement ou emprunt…" (61) and "Ajouter" (74) stand on the button row, each shown
        // with one tab only, so they share one place.
        {1204, ZEBMakeDialogDescription("Opération automatique", 74, 73, 71, 567, 380, true,
                    {
                        Entry(1, 1, "OK", 418, 264, 85, 20),
                        Entry(2, 3, "Annuler", 320, 264, 85, 20),
                        Entry(3, 6, "Nom", 8, 10, 36, 16),
                        Entry(4, 7, "", 55, 10, 448, 16),
                        Entry(5, 14, "", 10, 40, 496, 220),
                        TabItem("Génération", 5, 0, -62),
                        Entry(6, 6, "Prochaine date le", 20, 82, 120, 16),
                        Entry(7, 7, "", 145, 82, 65, 16),
                        Entry(8, 6, "puis tous les", 217, 82, 86, 16),
                        Entry(9, 7, "", 309, 82, 25, 16),
                        Entry(10, 10, "", 339, 82, 110, 22),
                        Entry(11, 6, "Filtre/mois", 21, 110, 79, 16),
                        Entry(12, 4, "J", 101, 110, 30, 16),
                        Entry(13, 4, "F", 130, 110, 30, 16),
                        Entry(14, 4, "M", 159, 110, 32, 16),
                        Entry(15, 4, "A", 193, 110, 30, 16),
                        Entry(16, 4, "M", 222, 110, 32, 16),
                        Entry(17, 4, "J", 256, 110, 30, 16),
                        Entry(18, 4, "J", 285, 110, 30, 16),
                        Entry(19, 4, "A", 314, 110, 30, 16),
                        Entry(20, 4, "S", 343, 110, 30, 16),
                        Entry(21, 4, "O", 372, 110, 30, 16),
                        Entry(22, 4, "N", 401, 110, 30, 16),
                        Entry(23, 4, "D", 430, 110, 30, 16),
                        Entry(24, 4, "Créer l'opération prévue associée ", 20, 137, 245, 16),
                        Entry(25, 7, "", 268, 137, 25, 16),
                        Entry(26, 10, "", 298, 137, 110, 22),
                        Entry(27, 6, "avant", 415, 137, 46, 17),
                        Entry(28, 4, "Convertir automatiquement l'opération prévue en engagée", 20, 162, 430, 16),
                        Entry(29, 4, "Générer les opérations automatiquement jusqu'au", 20, 187, 359, 16),
                        Entry(30, 7, "", 383, 187, 68, 16),
                        Entry(31, 4, "Nbre maxi d'opérations à générer", 20, 212, 248, 16),
                        Entry(32, 7, "", 268, 213, 31, 16),
                        Entry(33, 6, "Nbre générées", 313, 212, 101, 16),
                        Entry(34, 7, "", 420, 213, 31, 16),
                        TabEnd(35, 5),
                        TabItem("Opération", 5, 0, -277),
                        Entry(36, 6, "Libellé", 20, 297, 50, 16),
                        Entry(37, 7, "", 75, 297, 315, 16),
                        Entry(38, 3, "Dico", 400, 295, 54, 20),
                        Entry(39, 7, "", 25, 327, 58, 16),
                        Entry(40, 20, "", 87, 324, 18, 22),
                        Entry(41, 6, "de", 107, 327, 20, 16),
                        Entry(42, 7, "", 130, 327, 260, 16),
                        Entry(43, 3, "f(x)", 400, 324, 54, 20),
                        Entry(44, 6, "Mode", 20, 357, 75, 16),
                        Entry(45, 7, "", 100, 357, 130, 16),
                        Entry(46, 20, "", 234, 354, 18, 22),
                        Entry(47, 6, "Virement", 258, 357, 65, 15),
                        Entry(48, 7, "", 327, 357, 105, 16),
                        Entry(49, 20, "", 436, 354, 18, 22),
                        Entry(50, 6, "Catégorie", 20, 388, 75, 15),
                        Entry(51, 7, "", 100, 388, 130, 16),
                        Entry(52, 20, "", 234, 385, 18, 22),
                        Entry(53, 6, "Mois", 258, 388, 65, 15),
                        Entry(54, 7, "", 327, 388, 105, 16),
                        Entry(55, 20, "", 436, 385, 18, 22),
                        Entry(56, 6, "Affectation", 20, 418, 75, 15),
                        Entry(57, 7, "", 100, 418, 130, 16),
                        Entry(58, 20, "", 234, 415, 18, 22),
                        Entry(59, 4, "Opération nulle", 258, 417, 174, 16),
                        TabEnd(60, 5),
                        Entry(61, 3, "Placement ou emprunt…", 10, 264, 180, 20),
                        TabItem("Pro", 5, -469, -60),
                        Entry(62, 6, "TVA", 489, 82, 37, 16),
                        Entry(63, 7, "", 545, 82, 142, 16),
                        Entry(64, 20, "", 691, 79, 18, 22),
                        Entry(65, 6, "Tiers", 489, 112, 37, 16),
                        Entry(66, 7, "", 545, 112, 142, 16),
                        Entry(67, 20, "", 691, 109, 18, 22),
                        Entry(68, 6, "Affaire", 489, 142, 51, 16),
                        Entry(69, 7, "", 545, 142, 142, 16),
                        Entry(70, 20, "", 691, 139, 18, 22),
                        TabEnd(71, 5),
                        TabItem("Sous-opérations", 5, 0, 0),
                        List(72, 13, "\x03", 20, 20, 435, 139, true),
                        TabEnd(73, 5),
                        Entry(74, 3, "Ajouter", 10, 264, 85, 20),
                    })},
    };
    return dialogs;
}

} // namespace

const CPDialogDescription* ZEBAutoOperationDialogDescription(int32_t theDialogID)
{
    return ZEBFindDialogDescription(Dialogs(), theDialogID);
}
