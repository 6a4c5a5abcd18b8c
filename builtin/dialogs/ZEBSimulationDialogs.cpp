// The simulation and predefined operation dialogs: 1205, 1206.
#include "builtin/dialogs/ZEBDialogFamilies.h"

#include "builtin/dialogs/ZEBDialogTables.h"

namespace {

using namespace ZEBDialogTables;

const std::map<int32_t, CPDialogDescription>& Dialogs()
{
    static const std::map<int32_t, CPDialogDescription> dialogs = {
        {1205, ZEBMakeDialogDescription("Compte:Simulation", 32, 85, 74, 507, 265, true,
                    {
                        Entry(1, 1, "OK", 367, 170, 85, 20),
                        Entry(2, 3, "Annuler", 270, 170, 85, 20),
                        Entry(3, 6, "Libellé", 10, 10, 50, 16),
                        Entry(4, 7, "", 68, 10, 380, 16),
                        Entry(5, 6, "Prochaine date le", 10, 41, 120, 16),
                        Entry(6, 7, "", 134, 41, 65, 16),
                        Entry(7, 6, "puis tous les", 212, 41, 86, 16),
                        Entry(8, 7, "", 306, 41, 25, 16),
                        Entry(9, 10, "", 340, 41, 110, 22),
                        Entry(10, 6, "Filtre/mois", 10, 70, 79, 16),
                        Entry(11, 4, "J", 90, 70, 30, 16),
                        Entry(12, 4, "F", 119, 70, 30, 16),
                        Entry(13, 4, "M", 148, 70, 32, 16),
                        Entry(14, 4, "A", 182, 70, 30, 16),
                        Entry(15, 4, "M", 211, 70, 32, 16),
                        Entry(16, 4, "J", 245, 70, 30, 16),
                        Entry(17, 4, "J", 274, 70, 30, 16),
                        Entry(18, 4, "A", 303, 70, 30, 16),
                        Entry(19, 4, "S", 332, 70, 30, 16),
                        Entry(20, 4, "O", 361, 70, 30, 16),
                        Entry(21, 4, "N", 390, 70, 30, 16),
                        Entry(22, 4, "D", 419, 70, 30, 16),
                        Entry(23, 4, "Simuler jusqu'au", 10, 100, 136, 16),
                        Entry(24, 7, "", 147, 100, 68, 16),
                        Entry(25, 4, "Nbre d'échéances maxi", 236, 100, 175, 16),
                        Entry(26, 7, "", 417, 99, 31, 17),
                        Entry(27, 7, "", 15, 135, 58, 16),
                        Entry(28, 20, "", 77, 132, 18, 22),
                        Entry(29, 6, "de", 102, 135, 20, 16),
                        Entry(30, 7, "", 128, 135, 270, 16),
                        Entry(31, 3, "f(x)", 407, 132, 44, 20),
                        Entry(32, 3, "Placement ou emprunt…", 10, 170, 173, 20),
                    })},
        // "Ajouter" (51) stands on the button row, left of the buttons.
        {1206, ZEBMakeDialogDescription("Opération prédéfinie", 51, 89, 106, 543, 395, true,
                    {
                        Entry(1, 1, "OK", 398, 280, 85, 20),
                        Entry(2, 3, "Annuler", 303, 280, 85, 20),
                        Entry(3, 6, "Nom", 10, 10, 38, 16),
                        Entry(4, 7, "", 55, 10, 408, 16),
                        Entry(5, 14, "", 10, 40, 476, 240),
                        TabItem("Opération", 5, 0, -62),
                        Entry(6, 6, "Libellé", 20, 85, 75, 16),
                        Entry(7, 7, "", 100, 85, 291, 16),
                        Entry(8, 3, "Dico", 399, 83, 53, 20),
                        Entry(9, 4, "Date", 20, 115, 75, 16),
                        Entry(10, 7, "", 100, 115, 65, 16),
                        Entry(11, 20, "", 96, 111, 73, 24),
                        Entry(12, 7, "", 176, 115, 69, 16),
                        Entry(13, 20, "", 249, 112, 18, 22),
                        Entry(14, 6, "Statut", 275, 115, 44, 16),
                        Entry(15, 7, "", 325, 115, 105, 16),
                        Entry(16, 20, "", 434, 112, 18, 22),
                        Entry(17, 4, "Montant", 20, 145, 75, 16),
                        Entry(18, 7, "", 100, 145, 290, 16),
                        Entry(19, 6, "0,00", 100, 145, 291, 16),
                        Entry(20, 20, "", 96, 141, 298, 24),
                        Entry(21, 3, "f(x)", 399, 143, 53, 20),
                        Entry(22, 6, "Mode", 20, 175, 75, 16),
                        Entry(23, 7, "", 100, 175, 130, 16),
                        Entry(24, 20, "", 234, 172, 18, 22),
                        Entry(25, 6, "Virement", 257, 175, 64, 16),
                        Entry(26, 7, "", 325, 175, 105, 16),
                        Entry(27, 20, "", 434, 172, 18, 22),
                        Entry(28, 6, "Catégorie", 20, 205, 75, 16),
                        Entry(29, 7, "", 100, 205, 130, 16),
                        Entry(30, 20, "", 234, 202, 18, 22),
                        Entry(31, 6, "Mois", 257, 205, 64, 16),
                        Entry(32, 7, "", 325, 205, 105, 16),
                        Entry(33, 20, "", 434, 202, 18, 22),
                        Entry(34, 6, "Affectation", 20, 235, 75, 16),
                        Entry(35, 7, "", 100, 235, 130, 16),
                        Entry(36, 20, "", 234, 232, 18, 22),
                        Entry(37, 4, "Opération nulle", 256, 235, 161, 16),
                        TabEnd(38, 5),
                        TabItem("Pro", 5, 0, -281),
                        Entry(39, 6, "TVA", 20, 311, 55, 16),
                        Entry(40, 7, "", 80, 311, 142, 16),
                        Entry(41, 20, "", 226, 308, 18, 22),
                        Entry(42, 6, "Tiers", 20, 341, 55, 16),
                        Entry(43, 7, "", 80, 341, 142, 16),
                        Entry(44, 20, "", 226, 338, 18, 22),
                        Entry(45, 6, "Affaire", 20, 372, 55, 16),
                        Entry(46, 7, "", 80, 372, 142, 16),
                        Entry(47, 20, "", 226, 369, 18, 22),
                        TabEnd(48, 5),
                        TabItem("Sous-opérations", 5, 0, 0),
                        List(49, 13, "", 0, 0, 435, 160, true),
                        TabEnd(50, 5),
                        Entry(51, 3, "Ajouter", 10, 280, 85, 20),
                    })},
    };
    return dialogs;
}

} // namespace

const CPDialogDescription* ZEBSimulationDialogDescription(int32_t theDialogID)
{
    return ZEBFindDialogDescription(Dialogs(), theDialogID);
}
