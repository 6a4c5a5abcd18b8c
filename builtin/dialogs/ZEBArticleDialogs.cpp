// The article and fixed asset dialogs: 1505, 1507.
#include "builtin/dialogs/ZEBDialogFamilies.h"

#include "builtin/dialogs/ZEBDialogTables.h"

namespace {

using namespace ZEBDialogTables;

const std::map<int32_t, CPDialogDescription>& Dialogs()
{
    static const std::map<int32_t, CPDialogDescription> dialogs = {
        {1505, ZEBMakeDialogDescription("Article", 25, 189, 135, 466, 282, true,
                    {
                        Entry(1, 1, "OK", 324, 180, 88, 20),
                        Entry(2, 3, "Annuler", 221, 180, 88, 20),
                        Entry(3, 6, "Désignation", 10, 10, 80, 15),
                        Entry(4, 7, "", 99, 10, 310, 16),
                        Entry(5, 6, "Référence", 10, 39, 78, 16),
                        Entry(6, 7, "", 99, 39, 77, 16),
                        Entry(7, 6, "Code barre", 191, 39, 71, 16),
                        Entry(8, 7, "", 274, 39, 135, 16),
                        Entry(9, 6, "P.U. HT", 10, 68, 56, 16),
                        Entry(10, 7, "", 99, 68, 77, 16),
                        Entry(11, 6, "TVA", 191, 68, 35, 16),
                        Entry(12, 11, "", 274, 68, 135, 16),
                        Entry(14, 6, "P.A. HT", 10, 97, 56, 16),
                        Entry(15, 7, "", 99, 97, 77, 16),
                        Entry(16, 6, "Catégorie", 191, 97, 71, 16),
                        Entry(17, 11, "", 274, 97, 135, 16),
                        Entry(19, 6, "Eco-part.", 10, 126, 80, 16),
                        Entry(20, 7, "", 99, 126, 77, 16),
                        Entry(21, 6, "Nb décimales pour quantité", 191, 126, 184, 16),
                        Entry(22, 7, "", 379, 126, 30, 16),
                        Entry(23, 4, "Couleur :", 10, 154, 81, 16),
                        Entry(24, 6, "", 96, 154, 102, 16),
                        Entry(25, 4, "Au catalogue", 10, 181, 162, 16),
                        Entry(26, 6, "", 10, 181, 162, 16),
                    })},
        {1507, ZEBMakeDialogDescription("Immobilisation", 27, 47, 97, 467, 280, true,
                    {
                        Entry(1, 1, "OK", 325, 176, 88, 20),
                        Entry(2, 3, "Annuler", 224, 176, 88, 20),
                        Entry(3, 6, "Désignation", 10, 10, 80, 15),
                        Entry(4, 7, "", 121, 10, 290, 16),
                        Entry(5, 6, "Date", 10, 40, 84, 16),
                        Entry(6, 7, "", 121, 40, 65, 16),
                        Entry(7, 6, "Prix d'acquisition", 206, 40, 115, 16),
                        Entry(8, 7, "", 325, 40, 86, 16),
                        Entry(9, 6, "Amortissement", 10, 69, 103, 16),
                        Entry(10, 10, "", 121, 69, 103, 22),
                        Entry(11, 6, "Sur", 237, 70, 30, 16),
                        Entry(12, 7, "", 272, 70, 25, 16),
                        Entry(13, 6, "ans", 306, 70, 30, 16),
                        Entry(14, 7, "", 344, 70, 25, 16),
                        Entry(15, 6, "mois", 377, 70, 37, 16),
                        Entry(16, 6, "% Professionnel", 10, 98, 105, 16),
                        Entry(17, 7, "", 121, 99, 65, 16),
                        Entry(18, 6, "Calcul sur :", 206, 98, 76, 16),
                        Entry(19, 5, "360 j.", 292, 97, 60, 16),
                        Entry(20, 5, "365 j.", 356, 97, 60, 16),
                        Entry(21, 4, "Sortie le", 10, 139, 88, 16),
                        Entry(22, 7, "", 121, 139, 65, 16),
                        Entry(23, 6, "Prix de cession", 206, 139, 104, 16),
                        Entry(24, 7, "", 325, 139, 86, 16),
                        Entry(25, 4, "Couleur :", 10, 172, 81, 16),
                        Entry(26, 6, "", 96, 171, 102, 16),
                        Entry(27, 6, "", 9, 126, 408, 1),
                    })},
    };
    return dialogs;
}

} // namespace

const CPDialogDescription* ZEBArticleDialogDescription(int32_t theDialogID)
{
    return ZEBFindDialogDescription(Dialogs(), theDialogID);
}
