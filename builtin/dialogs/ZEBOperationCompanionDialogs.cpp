// The dialogs around the operation entry: pending events (1200), a sub-operation (1202),
// reconciliation (1203) and transfer options (1213).
#include "builtin/dialogs/ZEBDialogFamilies.h"

namespace {

constexpr auto Entry = &CPMakeDialogItemEntry;

const std::map<int32_t, CPDialogDescription>& OperationCompanionDialogs()
{
    static const std::map<int32_t, CPDialogDescription> dialogs = {
        {1200, ZEBMakeDialogDescription(
                   "Evénements", 6, 57, 73, 677, 360, false,
                   {Entry(1, 1, "OK", 504, 248, 100, 20), Entry(2, 3, "Plus tard", 394, 248, 100, 20),
                    Entry(3, 13, "", 11, 11, 593, 225), Entry(4, 3, "Reporter", 11, 248, 90, 20),
                    Entry(5, 3, "Supprimer", 108, 248, 90, 20), Entry(6, 3, "Activer", 205, 248, 90, 20)})},
        // Seven combo boxes from an edit text and the user item after it (8, 14, 22, 25,
        // 28, 31, 34); the VAT row 13-19 and the rows 30-35 are hidden by the opener.
        {1202, ZEBMakeDialogDescription("Sous-opération", 36, 64, 89, 476, 305, true,
                                        {Entry(1, 1, "OK", 326, 205, 100, 20),
                                         Entry(2, 3, "Annuler", 216, 205, 100, 20),
                                         Entry(3, 3, "Prédéfinies", 7, 205, 100, 20),
                                         Entry(4, 6, "Libellé", 10, 10, 65, 16),
                                         Entry(5, 7, "", 87, 10, 255, 16),
                                         Entry(6, 3, "Dico", 353, 8, 73, 20),
                                         Entry(7, 6, "Type", 10, 40, 65, 15),
                                         Entry(8, 7, "", 87, 40, 70, 16),
                                         Entry(9, 20, "", 161, 37, 18, 22),
                                         Entry(10, 6, "de", 185, 40, 20, 16),
                                         Entry(11, 7, "", 214, 40, 128, 16),
                                         Entry(12, 3, "Compl.", 353, 38, 73, 20),
                                         Entry(13, 6, "TVA", 6, 70, 65, 15),
                                         Entry(14, 7, "", 87, 70, 70, 16),
                                         Entry(15, 20, "", 161, 67, 18, 22),
                                         Entry(16, 6, "de", 185, 70, 20, 16),
                                         Entry(17, 7, "", 214, 70, 128, 16),
                                         Entry(18, 6, "", 214, 70, 128, 16),
                                         Entry(19, 4, "Saisie HT", 351, 70, 78, 16),
                                         Entry(20, 20, "", 8, 98, 418, 1),
                                         Entry(21, 6, "Catégorie", 10, 111, 75, 16),
                                         Entry(22, 7, "", 85, 111, 110, 16),
                                         Entry(23, 20, "", 199, 108, 18, 22),
                                         Entry(24, 6, "Mois", 230, 111, 40, 16),
                                         Entry(25, 7, "", 276, 111, 128, 16),
                                         Entry(26, 20, "", 408, 108, 18, 22),
                                         Entry(27, 6, "Affectation", 10, 141, 75, 16),
                                         Entry(28, 7, "", 85, 141, 110, 16),
                                         Entry(29, 20, "", 199, 138, 18, 22),
                                         Entry(30, 6, "Tiers", 230, 141, 40, 16),
                                         Entry(31, 7, "", 276, 141, 128, 16),
                                         Entry(32, 20, "", 408, 138, 18, 22),
                                         Entry(33, 6, "Affaire", 6, 171, 75, 16),
                                         Entry(34, 7, "", 85, 171, 110, 16),
                                         Entry(35, 20, "", 199, 168, 18, 22),
                                         Entry(36, 10, "", 110, 205, 20, 20)})},
        {1203, ZEBMakeDialogDescription(
                   "Pointage", 12, 72, 91, 340, 186, true,
                   {Entry(1, 1, "OK", 210, 104, 90, 20), Entry(2, 3, "Annuler", 110, 104, 90, 20),
                    Entry(3, 6, "Date de pointage", 10, 12, 112, 16), Entry(4, 7, "", 128, 12, 65, 16),
                    Entry(5, 6, "Relevé", 202, 12, 46, 16), Entry(6, 7, "", 252, 12, 45, 16),
                    Entry(7, 6, "Montant pointé au débit", 10, 44, 160, 16),
                    Entry(8, 6, "Montant pointé au crédit", 10, 44, 160, 16), Entry(9, 7, "", 177, 43, 120, 16),
                    Entry(10, 6, "", 177, 43, 120, 16), Entry(11, 4, "Mémoriser la date", 10, 73, 141, 16),
                    Entry(12, 4, "Masquer l'opération", 152, 73, 152, 16)})},
        {1213, ZEBMakeDialogDescription(
                   "Virement", 4, 58, 93, 415, 143, true,
                   {Entry(1, 1, "OK", 290, 70, 80, 20), Entry(2, 3, "Annuler", 200, 70, 80, 20),
                    Entry(3, 4, "Transférer les écritures sans changer le montant", 10, 10, 370, 16),
                    Entry(4, 4, "Conserver un lien avec l'opération d'origine", 10, 35, 370, 16)})},
    };
    return dialogs;
}

} // namespace

const CPDialogDescription* ZEBOperationCompanionDialogDescription(int32_t theDialogID)
{
    return ZEBFindDialogDescription(OperationCompanionDialogs(), theDialogID);
}
