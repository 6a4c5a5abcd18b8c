// The operation entry dialog (1201).
#include "builtin/dialogs/ZEBDialogFamilies.h"

namespace {

constexpr auto Entry = &CPMakeDialogItemEntry;

// Nine edit texts become combo boxes with the user item after them (13, 21, 28, 35, 38,
// 41, 44, 47, 50). The rows 6-7, 20-26 and 46-51 are hidden by the opener; 59 to 64 are
// the receipt panel at the right edge.
const std::map<int32_t, CPDialogDescription>& OperationDialogs()
{
    static const std::map<int32_t, CPDialogDescription> dialogs = {
        {1201, ZEBMakeDialogDescription("Opération", 64, 104, 107, 883, 405, true,
                                        {Entry(1, 1, "OK", 393, 283, 90, 20),
                                         Entry(2, 2, "Annuler", 293, 283, 90, 20),
                                         Entry(3, 3, "Sous-opération", 135, 283, 130, 20),
                                         Entry(4, 3, "<", 16, 283, 35, 20),
                                         Entry(5, 3, ">", 79, 283, 35, 20),
                                         Entry(6, 6, "Pièce", 13, 15, 50, 16),
                                         Entry(7, 7, "", 68, 15, 70, 16),
                                         Entry(8, 6, "Libellé", 147, 15, 46, 16),
                                         Entry(9, 7, "", 198, 15, 202, 16),
                                         Entry(10, 3, "Dico", 410, 13, 73, 20),
                                         Entry(11, 6, "Date", 14, 45, 50, 16),
                                         Entry(12, 7, "", 68, 45, 70, 16),
                                         Entry(13, 7, "", 148, 45, 60, 16),
                                         Entry(14, 20, "", 212, 42, 18, 22),
                                         Entry(15, 6, "de", 239, 45, 20, 15),
                                         Entry(16, 7, "", 265, 45, 135, 16),
                                         Entry(17, 6, "", 265, 45, 135, 16),
                                         Entry(18, 4, "Op. nulle", 408, 45, 80, 16),
                                         Entry(19, 3, "Qté", 410, 13, 73, 20),
                                         Entry(20, 6, "TVA", 14, 75, 50, 16),
                                         Entry(21, 7, "", 68, 75, 140, 16),
                                         Entry(22, 20, "", 212, 72, 18, 22),
                                         Entry(23, 6, "de", 239, 75, 20, 15),
                                         Entry(24, 7, "", 265, 75, 135, 16),
                                         Entry(25, 6, "", 265, 75, 135, 16),
                                         Entry(26, 4, "Saisie HT", 408, 75, 80, 16),
                                         Entry(27, 6, "Mode", 14, 105, 50, 16),
                                         Entry(28, 7, "", 68, 105, 140, 16),
                                         Entry(29, 20, "", 212, 102, 18, 22),
                                         Entry(30, 6, "Numéro", 239, 105, 56, 16),
                                         Entry(31, 7, "", 303, 105, 97, 16),
                                         Entry(32, 4, "Virement", 408, 105, 80, 16),
                                         Entry(33, 20, "", 14, 133, 470, 1),
                                         Entry(34, 6, "Statut", 14, 147, 50, 16),
                                         Entry(35, 7, "", 68, 147, 110, 16),
                                         Entry(36, 20, "", 182, 144, 18, 22),
                                         Entry(37, 6, "Catégorie", 211, 147, 75, 16),
                                         Entry(38, 7, "", 290, 147, 171, 16),
                                         Entry(39, 20, "", 465, 144, 18, 22),
                                         Entry(40, 6, "Mois", 14, 177, 50, 16),
                                         Entry(41, 7, "", 68, 177, 110, 16),
                                         Entry(42, 20, "", 182, 174, 18, 22),
                                         Entry(43, 6, "Affectation", 211, 177, 75, 17),
                                         Entry(44, 7, "", 290, 177, 171, 16),
                                         Entry(45, 20, "", 465, 174, 18, 22),
                                         Entry(46, 6, "Tiers", 14, 207, 50, 16),
                                         Entry(47, 7, "", 68, 207, 110, 16),
                                         Entry(48, 20, "", 182, 204, 18, 22),
                                         Entry(49, 6, "Affaire", 211, 207, 75, 16),
                                         Entry(50, 7, "", 290, 207, 171, 16),
                                         Entry(51, 20, "", 465, 204, 18, 22),
                                         Entry(52, 20, "", 14, 236, 470, 1),
                                         Entry(53, 6, "Date de pointage banque", 15, 249, 170, 16),
                                         Entry(54, 6, "Date de pointage estimée", 15, 249, 170, 16),
                                         Entry(55, 7, "", 189, 249, 65, 16),
                                         Entry(56, 6, "No de relevé bancaire", 269, 249, 145, 16),
                                         Entry(57, 7, "", 418, 249, 62, 16),
                                         Entry(58, 10, "", 51, 285, 25, 20),
                                         Entry(59, 20, "", 516, 0, 291, 313),
                                         Entry(60, 20, "", 494, 0, 22, 38),
                                         Entry(61, 20, "", 494, 38, 22, 26),
                                         Entry(62, 20, "", 494, 64, 22, 29),
                                         Entry(63, 20, "", 494, 93, 22, 33),
                                         Entry(64, 20, "", 494, 126, 22, 187)})},
    };
    return dialogs;
}

} // namespace

const CPDialogDescription* ZEBOperationDialogDescription(int32_t theDialogID)
{
    return ZEBFindDialogDescription(OperationDialogs(), theDialogID);
}
