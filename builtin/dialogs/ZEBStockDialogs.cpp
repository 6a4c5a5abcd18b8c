// The general-purpose dialogs: 900 to 910.
#include "builtin/dialogs/ZEBDialogFamilies.h"

namespace {

constexpr auto Entry = &CPMakeDialogItemEntry;

CPDialogDescription Dialog(const char* title, int32_t count, int32_t left, int32_t top, int32_t width, int32_t height,
                           std::vector<CPDialogItemEntry> items)
{
    return ZEBMakeDialogDescription(title, count, left, top, width, height, true, std::move(items));
}

const std::map<int32_t, CPDialogDescription>& StockDialogs()
{
    static const std::map<int32_t, CPDialogDescription> dialogs = {
        {900, Dialog("Alerte", 3, 41, 45, 400, 113,
                     {Entry(1, 1, "OK", 287, 82, 100, 20), Entry(2, 6, "^0", 78, 13, 310, 64),
                      Entry(3, 9, "", 23, 13, 32, 32)})},
        {901, Dialog("Demander", 5, 43, 47, 435, 157,
                     {Entry(1, 1, "OK", 287, 80, 100, 20), Entry(2, 3, "Annuler", 174, 80, 100, 20),
                      Entry(3, 6, "^0", 78, 13, 312, 15), Entry(4, 7, "", 83, 41, 294, 16),
                      Entry(5, 9, "", 23, 13, 32, 32)})},
        {902, Dialog("Confirmer", 4, 30, 110, 400, 106,
                     {Entry(1, 1, "OK", 287, 73, 100, 20), Entry(2, 3, "Annuler", 174, 73, 100, 20),
                      Entry(3, 9, "", 23, 13, 32, 32), Entry(4, 6, "^0", 65, 10, 322, 50)})},
        {903, Dialog("Information", 2, 48, 54, 400, 90,
                     {Entry(1, 6, "^0", 78, 13, 311, 64), Entry(2, 9, "", 23, 13, 32, 32)})},
        {904, Dialog("Message", 3, 41, 45, 399, 113,
                     {Entry(1, 1, "OK", 287, 81, 100, 20), Entry(2, 6, "^0", 78, 13, 310, 64),
                      Entry(3, 9, "", 23, 13, 32, 32)})},
        {905, Dialog("Mot de passe", 5, 43, 47, 435, 157,
                     {Entry(1, 1, "OK", 287, 80, 100, 20), Entry(2, 3, "Annuler", 174, 80, 100, 20),
                      Entry(3, 6, "^0", 78, 13, 312, 15), Entry(4, 21, "", 83, 41, 294, 16),
                      Entry(5, 9, "", 23, 13, 32, 32)})},
        {906, Dialog("Progression", 2, 114, 98, 309, 71,
                     {Entry(1, 6, "^0", 10, 10, 288, 31), Entry(2, 12, "", 10, 45, 290, 14)})},
        {907, Dialog("Enum\u00E9ration", 3, 134, 71, 273, 397,
                     {Entry(1, 1, "OK", 135, 280, 90, 20), Entry(2, 3, "Annuler", 30, 280, 90, 20),
                      Entry(3, 13, "", 14, 14, 220, 257)})},
        {908, Dialog("Enum\u00E9ration/Edition", 8, 90, 93, 385, 270,
                     {Entry(1, 1, "OK", 252, 173, 90, 20), Entry(2, 3, "Annuler", 252, 142, 90, 20),
                      Entry(3, 13, "", 14, 14, 225, 180), Entry(4, 3, "Ajouter", 252, 11, 90, 20),
                      Entry(5, 3, "Modifier", 252, 41, 90, 20), Entry(6, 3, "Dupliquer", 252, 71, 90, 20),
                      Entry(7, 3, "Supprimer", 252, 101, 90, 20), Entry(8, 20, "", 259, 131, 77, 1)})},
        // The picture's title holds the bytes 0x97 0x05 (a code nothing reads).
        {909, Dialog("Picture", 2, 50, 67, 327, 124,
                     {Entry(1, 1, "OK", 238, 98, 80, 20), Entry(2, 8, "\u00F3\x05", 5, 5, 317, 78)})},
        {910, Dialog("Picture Yes Or Not", 3, 30, 110, 382, 140,
                     {Entry(1, 1, "Oui", 290, 110, 80, 20), Entry(2, 3, "Non", 195, 110, 80, 20),
                      Entry(3, 8, "", 5, 5, 372, 85)})},
    };
    return dialogs;
}

} // namespace

const CPDialogDescription* ZEBStockDialogDescription(int32_t theDialogID)
{
    return ZEBFindDialogDescription(StockDialogs(), theDialogID);
}
