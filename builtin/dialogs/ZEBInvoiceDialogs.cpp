// The invoice dialog: 1504.
#include "builtin/dialogs/ZEBDialogFamilies.h"

#include "builtin/dialogs/ZEBDialogTables.h"

namespace {

using namespace ZEBDialogTables;

const std::map<int32_t, CPDialogDescription>& Dialogs()
{
    static const std::map<int32_t, CPDialogDescription> dialogs = {
        {1504, ZEBMakeDialogDescription("Général:Facture", 88, 656, 503, 656, 562, true,
                    {
                        Entry(1, 1, "OK", 490, 415, 85, 20),
                        Entry(2, 3, "Annuler", 390, 415, 85, 20),
                        Entry(3, 10, "", 10, 11, 131, 20),
                        Entry(4, 6, "du", 147, 11, 25, 16),
                        Entry(5, 7, "", 175, 11, 65, 16),
                        Entry(6, 6, "No", 247, 11, 24, 16),
                        Entry(7, 7, "", 275, 11, 80, 16),
                        Entry(8, 6, "Client", 362, 11, 42, 16),
                        Entry(9, 11, "", 407, 11, 170, 16),
                        Entry(11, 6, "Libellé", 10, 41, 43, 16),
                        Entry(12, 7, "", 64, 41, 291, 16),
                        Entry(13, 6, "Réf.", 362, 41, 32, 16),
                        Entry(14, 7, "", 407, 41, 170, 16),
                        Entry(15, 14, "", 10, 69, 575, 345),
                        TabItem("Client", 15, 0, 0),
                        Entry(16, 6, "", 25, 10, 510, 17),
                        Entry(17, 6, "Société", 25, 40, 92, 16),
                        Entry(18, 7, "", 130, 40, 401, 16),
                        Entry(19, 6, "Prénom", 25, 70, 92, 16),
                        Entry(20, 7, "", 130, 70, 135, 16),
                        Entry(21, 6, "Nom", 285, 70, 46, 16),
                        Entry(22, 7, "", 340, 70, 191, 16),
                        Entry(23, 6, "Adresse", 25, 100, 92, 16),
                        Entry(24, 7, "", 130, 100, 401, 16),
                        Entry(25, 6, "Complément", 25, 130, 92, 16),
                        Entry(26, 7, "", 130, 130, 401, 16),
                        Entry(27, 6, "Code postal", 25, 160, 92, 16),
                        Entry(28, 7, "", 130, 160, 69, 16),
                        Entry(29, 6, "Ville", 220, 160, 46, 16),
                        Entry(30, 7, "", 275, 160, 256, 16),
                        Entry(31, 6, "Pays", 25, 190, 46, 16),
                        Entry(32, 7, "", 130, 190, 173, 16),
                        Entry(33, 4, "Adresse de livraison différente de l'adresse de facturation", 25, 220, 515, 18),
                        TabEnd(34, 15),
                        TabItem("Articles", 15, 0, 0),
                        Entry(35, 7, "", 20, 10, 55, 16),
                        Entry(36, 7, "", 84, 10, 202, 16),
                        Entry(37, 10, "", 293, 10, 20, 22),
                        Entry(38, 7, "", 319, 10, 28, 16),
                        Entry(39, 7, "", 356, 10, 52, 16),
                        Entry(40, 10, "", 415, 10, 20, 22),
                        Entry(41, 7, "", 441, 10, 20, 16),
                        Entry(42, 7, "", 470, 10, 68, 16),
                        Entry(43, 20, "", 17, 40, 524, 17),
                        Entry(44, 13, "", 17, 60, 524, 200),
                        Entry(45, 20, "", 17, 270, 524, 27),
                        TabEnd(46, 15),
                        Entry(47, 3, "Devis…", 15, 415, 85, 20),
                        Entry(48, 3, "BL…", 110, 415, 85, 20),
                        Entry(49, 3, "Facture…", 205, 415, 85, 20),
                        TabItem("Extras", 15, 0, 0),
                        Entry(50, 6, "", 25, 10, 120, 16),
                        Entry(51, 7, "", 140, 10, 390, 32),
                        Entry(52, 6, "", 25, 40, 120, 16),
                        Entry(53, 7, "", 140, 40, 390, 32),
                        Entry(54, 6, "", 25, 70, 120, 16),
                        Entry(55, 7, "", 140, 70, 390, 32),
                        Entry(56, 6, "", 25, 100, 120, 16),
                        Entry(57, 7, "", 140, 100, 390, 32),
                        Entry(58, 6, "Exonération de TVA (N.I.I. ou référence export)", 25, 130, 310, 16),
                        Entry(59, 7, "", 300, 130, 120, 32),
                        TabEnd(60, 15),
                        TabItem("Opération & Règlement", 15, 0, 0),
                        Entry(61, 10, "", 25, 10, 350, 20),
                        Entry(62, 6, "Echéance", 390, 10, 70, 16),
                        Entry(63, 7, "", 460, 10, 70, 16),
                        Entry(64, 6, "Solde de la facture", 25, 40, 130, 16),
                        Entry(65, 7, "", 160, 40, 80, 16),
                        Entry(66, 6, "Nombre de relances effectuées", 280, 40, 205, 16),
                        Entry(67, 7, "", 490, 40, 40, 16),
                        Entry(68, 6, "Dates de relances :", 25, 70, 125, 16),
                        Entry(69, 6, "", 170, 70, 353, 16),
                        Entry(70, 4, "Créer l'opération après validation sur le compte", 25, 100, 328, 18),
                        Entry(71, 10, "", 340, 100, 190, 20),
                        Entry(72, 6, "Mois", 25, 130, 30, 16),
                        Entry(73, 11, "", 65, 130, 90, 16),
                        Entry(75, 6, "Affectation", 165, 130, 65, 16),
                        Entry(76, 11, "", 240, 130, 110, 16),
                        Entry(78, 6, "Affaire", 360, 130, 46, 16),
                        Entry(79, 11, "", 410, 130, 120, 16),
                        Entry(81, 4, "Ajouter un règlement partiel ou total", 25, 160, 400, 18),
                        Entry(82, 6, "Règlement par", 25, 190, 100, 16),
                        Entry(83, 11, "", 140, 190, 130, 16),
                        Entry(85, 5, "du solde", 300, 190, 79, 16),
                        Entry(86, 5, "de", 380, 190, 39, 16),
                        Entry(87, 7, "", 460, 190, 70, 16),
                        TabEnd(88, 15),
                    })},
    };
    return dialogs;
}

} // namespace

const CPDialogDescription* ZEBInvoiceDialogDescription(int32_t theDialogID)
{
    return ZEBFindDialogDescription(Dialogs(), theDialogID);
}
