// The bank contact, cheque book and payment mode dialogs: 1208, 1210, 1211.
#include "builtin/dialogs/ZEBDialogFamilies.h"

#include "builtin/dialogs/ZEBDialogTables.h"

namespace {

using namespace ZEBDialogTables;

const std::map<int32_t, CPDialogDescription>& Dialogs()
{
    static const std::map<int32_t, CPDialogDescription> dialogs = {
        // The frame holds the scaled items (362 by 135 would cut them).
        {1208, ZEBMakeDialogDescription("Contact bancaire", 8, 78, 74, 395, 190, true,
                    {
                        Entry(1, 1, "OK", 250, 105, 100, 20),
                        Entry(2, 3, "Annuler", 135, 105, 100, 20),
                        Entry(3, 6, "Nom", 10, 10, 70, 16),
                        Entry(4, 7, "", 85, 10, 258, 16),
                        Entry(5, 6, "Fonction", 10, 40, 70, 16),
                        Entry(6, 7, "", 85, 40, 258, 16),
                        Entry(7, 6, "Téléphone", 10, 70, 70, 16),
                        Entry(8, 7, "", 85, 70, 258, 16),
                    })},
        {1210, ZEBMakeDialogDescription("Chéquier", 12, 132, 79, 261, 265, true,
                    {
                        Entry(1, 1, "OK", 125, 170, 100, 20),
                        Entry(2, 3, "Annuler", 10, 170, 100, 20),
                        Entry(3, 6, "Nom", 10, 10, 33, 16),
                        Entry(4, 7, "", 48, 11, 178, 16),
                        Entry(5, 6, "N° premier chèque", 10, 46, 126, 16),
                        Entry(6, 7, "", 158, 46, 68, 16),
                        Entry(7, 6, "Nbre de chèques", 10, 74, 114, 16),
                        Entry(8, 7, "", 158, 74, 68, 16),
                        Entry(9, 6, "N° prochain chèque", 10, 102, 137, 16),
                        Entry(10, 7, "", 158, 102, 68, 16),
                        Entry(11, 6, "Préfixe n° chèques", 10, 138, 128, 16),
                        Entry(12, 7, "", 158, 138, 68, 16),
                    })},
        // Index 37 is the tab "Carte": nothing covers the card fields.
        {1211, ZEBMakeDialogDescription("Mode de paiement", 39, 56, 63, 483, 364, true,
                    {
                        Entry(1, 1, "OK", 350, 253, 80, 20),
                        Entry(2, 3, "Annuler", 260, 253, 80, 20),
                        Entry(3, 6, "Nom", 12, 10, 48, 16),
                        Entry(4, 7, "", 62, 10, 363, 16),
                        Entry(5, 14, "", 10, 40, 420, 210),
                        TabItem("Général", 5, 0, -90),
                        PopUp(6, 10, "Type", 19, 110, 371, 22, 90),
                        Entry(7, 4, "Débit", 19, 140, 65, 16),
                        Entry(8, 10, "", 90, 140, 110, 22),
                        Entry(9, 6, "Jours", 210, 140, 52, 16),
                        Entry(10, 6, "Débit le", 210, 140, 60, 16),
                        Entry(11, 7, "", 260, 140, 30, 16),
                        Entry(12, 6, "arrêt le", 308, 140, 54, 16),
                        Entry(13, 7, "", 356, 140, 30, 16),
                        Entry(14, 4, "Crédit", 19, 170, 65, 16),
                        Entry(15, 10, "", 90, 170, 110, 22),
                        Entry(16, 6, "Jours", 210, 170, 58, 16),
                        Entry(17, 6, "Crédit le", 210, 170, 60, 16),
                        Entry(18, 7, "", 260, 170, 30, 16),
                        Entry(19, 6, "arrêt le", 308, 170, 54, 16),
                        Entry(20, 7, "", 356, 170, 30, 16),
                        Entry(21, 4, "Associé au chéquier", 19, 200, 185, 16),
                        Entry(22, 7, "", 214, 200, 153, 16),
                        Entry(23, 20, "", 371, 197, 18, 22),
                        Entry(24, 4, "Virement vers le compte", 19, 230, 185, 16),
                        Entry(25, 7, "", 214, 230, 153, 16),
                        Entry(26, 20, "", 371, 227, 18, 22),
                        TabEnd(27, 5),
                        TabItem("Carte", 5, 0, -265),
                        Entry(28, 6, "Titulaire", 20, 285, 88, 16),
                        Entry(29, 7, "", 113, 285, 273, 16),
                        Entry(30, 6, "No de carte", 20, 315, 88, 16),
                        Entry(31, 7, "", 113, 315, 273, 16),
                        Entry(32, 6, "Expire le", 20, 345, 88, 16),
                        Entry(33, 7, "", 113, 345, 75, 16),
                        Entry(34, 4, "Relevé bancaire séparé", 215, 345, 175, 16),
                        Entry(35, 6, "No d'appel en cas de perte", 20, 375, 180, 16),
                        Entry(36, 7, "", 216, 375, 170, 16),
                        TabEnd(37, 5),
                        Entry(38, 4, "Couleur :", 12, 253, 83, 16),
                        Entry(39, 6, "", 92, 253, 102, 16),
                    })},
    };
    return dialogs;
}

} // namespace

const CPDialogDescription* ZEBBankDialogDescription(int32_t theDialogID)
{
    return ZEBFindDialogDescription(Dialogs(), theDialogID);
}
