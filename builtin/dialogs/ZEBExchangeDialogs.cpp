// The column choosers of export (960), import (961) and printing (962), and the invoice
// print options (1041).
#include "builtin/dialogs/ZEBDialogFamilies.h"

namespace {

constexpr auto Entry = &CPMakeDialogItemEntry;

const std::map<int32_t, CPDialogDescription>& ExchangeDialogs()
{
    static const std::map<int32_t, CPDialogDescription> dialogs = {
        {960, ZEBMakeDialogDescription(
                  "Export", 15, 16, 51, 551, 392, true,
                  {Entry(1, 1, "Exporter", 400, 275, 90, 20), Entry(2, 3, "Annuler", 310, 275, 90, 20),
                   Entry(3, 6, "Rubriques non exportées :", 16, 10, 200, 17), Entry(4, 13, "", 16, 30, 210, 180),
                   Entry(5, 3, "<", 230, 80, 40, 16), Entry(6, 3, "<<", 230, 105, 40, 16),
                   Entry(7, 3, ">", 230, 130, 40, 16), Entry(8, 3, ">>", 230, 155, 40, 16),
                   Entry(9, 6, "Rubriques exportées :", 270, 10, 200, 17), Entry(10, 13, "", 275, 30, 210, 180),
                   Entry(11, 3, "Charger", 16, 275, 90, 20), Entry(12, 3, "Enregistrer", 106, 275, 90, 20),
                   Entry(13, 6, "Format", 16, 222, 50, 19), Entry(14, 10, "", 80, 222, 280, 22),
                   Entry(15, 4, "Exporter le nom des rubriques dans la première ligne", 16, 248, 390, 18)})},
        // Slot 15 has no entry.
        {961, ZEBMakeDialogDescription(
                  "Import", 15, 115, 89, 547, 414, true,
                  {Entry(1, 1, "Importer", 390, 293, 90, 20), Entry(2, 3, "Annuler", 290, 293, 90, 20),
                   Entry(3, 6, "Fichier de données :", 21, 10, 150, 17), Entry(4, 13, "", 22, 30, 220, 220),
                   Entry(5, 6, "Rubriques :", 258, 10, 86, 17), Entry(6, 13, "", 260, 30, 220, 220),
                   Entry(7, 3, "Charger", 22, 293, 90, 20), Entry(8, 3, "Enregistrer", 122, 293, 90, 20),
                   Entry(9, 4, "Nom des colonnes dans la 1ère ligne", 150, 264, 261, 18),
                   Entry(10, 13, "", 241, 37, 20, 220), Entry(11, 3, "<<", 16, 260, 40, 20),
                   Entry(12, 3, "<", 46, 260, 40, 20), Entry(13, 3, ">", 76, 260, 40, 20),
                   Entry(14, 3, ">>", 106, 260, 40, 20)})},
        // Laid out like 960: the columns not printed on the left (10), the printed ones on
        // the right (4), move buttons 5 to 8 between them. The list titles hold codes
        // (Mac Roman 0xC0 0x03, 0xC1 0x03, 0x01) that nothing reads; 13 and 14 are empty.
        {962, ZEBMakeDialogDescription(
                  "Impression", 14, 60, 89, 505, 254, true,
                  {Entry(1, 1, "Imprimer", 410, 221, 80, 20), Entry(2, 3, "Annuler", 318, 221, 80, 20),
                   Entry(3, 6, "Rubriques imprimées :", 275, 10, 178, 17),
                   Entry(4, 13, "\u00BF\x03", 247, 25, 210, 168), Entry(5, 3, "<", 222, 80, 24, 16),
                   Entry(6, 3, "<<", 222, 105, 24, 16), Entry(7, 3, ">", 222, 130, 24, 16),
                   Entry(8, 3, ">>", 222, 155, 24, 16), Entry(9, 6, "Rubriques non imprimées :", 12, 10, 182, 17),
                   Entry(10, 13, "\u00A1\x03", 10, 25, 210, 168), Entry(11, 3, "Charger", 17, 221, 80, 20),
                   Entry(12, 3, "Enregistrer", 107, 221, 95, 20), Entry(13, 20, "", 0, 0, 20, 20),
                   Entry(14, 20, "\x01", 0, 0, 20, 20)})},
        // Only slot 1: item 2 is shown but carries no handler.
        {1041, ZEBMakeDialogDescription("Groupe:Factures:Print", 1, 76, 33, 470, 156, true,
                                        {Entry(1, 4, "Nouvelle page à chaque changement de ", 4, 6, 400, 18),
                                         Entry(2, 4, "Nouvelle page à chaque changement de ", 4, 31, 400, 18)})},
    };
    return dialogs;
}

} // namespace

const CPDialogDescription* ZEBExchangeDialogDescription(int32_t theDialogID)
{
    return ZEBFindDialogDescription(ExchangeDialogs(), theDialogID);
}
