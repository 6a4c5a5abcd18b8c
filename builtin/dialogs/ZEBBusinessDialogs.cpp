// The business, directory and contact choice dialogs: 1503, 1508, 1509.
#include "builtin/dialogs/ZEBDialogFamilies.h"

#include "builtin/dialogs/ZEBDialogTables.h"

namespace {

using namespace ZEBDialogTables;

const std::map<int32_t, CPDialogDescription>& Dialogs()
{
    static const std::map<int32_t, CPDialogDescription> dialogs = {
        {1503, ZEBMakeDialogDescription("Général:Affaire", 8, 189, 135, 419, 152, true,
                    {
                        Entry(1, 1, "OK", 283, 73, 88, 20),
                        Entry(2, 3, "Annuler", 180, 73, 88, 20),
                        Entry(3, 6, "Nom", 10, 10, 40, 15),
                        Entry(4, 7, "", 60, 10, 306, 16),
                        Entry(5, 6, "Objectif mensuel", 10, 40, 116, 16),
                        Entry(6, 7, "", 130, 40, 60, 16),
                        Entry(7, 4, "Couleur :", 200, 40, 81, 16),
                        Entry(8, 6, "", 280, 40, 89, 16),
                    })},
        // The frame holds the scaled items (443 by 156 would cut them).
        {1508, ZEBMakeDialogDescription("Groupe:Répertoire", 14, 74, 103, 443, 289, true,
                    {
                        Entry(1, 1, "OK", 304, 188, 88, 20),
                        Entry(2, 3, "Annuler", 201, 188, 88, 20),
                        Entry(3, 6, "Nom", 10, 10, 40, 15),
                        Entry(4, 7, "", 55, 10, 334, 16),
                        Entry(5, 6, "Type", 10, 40, 93, 16),
                        Entry(6, 10, "", 57, 37, 286, 22),
                        Entry(7, 6, "", 10, 71, 90, 16),
                        Entry(8, 7, "", 109, 71, 280, 16),
                        Entry(9, 6, "", 10, 100, 90, 16),
                        Entry(10, 7, "", 109, 100, 280, 16),
                        Entry(11, 6, "", 10, 129, 90, 16),
                        Entry(12, 7, "", 109, 129, 280, 16),
                        Entry(13, 6, "", 10, 158, 90, 16),
                        Entry(14, 7, "", 109, 158, 280, 16),
                    })},
        // The frame holds the scaled items (536 by 273 would cut them).
        {1509, ZEBMakeDialogDescription("Général:Choix contact", 6, 57, 73, 589, 356, true,
                    {
                        Entry(1, 1, "OK", 427, 244, 100, 20),
                        Entry(2, 3, "Annuler", 317, 244, 100, 20),
                        Entry(3, 10, "", 7, 37, 143, 22),
                        Entry(4, 7, "", 158, 8, 258, 16),
                        Entry(5, 3, "Chercher", 427, 6, 100, 20),
                        Entry(6, 6, "", 7, 7, 520, 151),
                        Entry(7, 6, "", 7, 188, 520, 50),
                    })},
    };
    return dialogs;
}

} // namespace

const CPDialogDescription* ZEBBusinessDialogDescription(int32_t theDialogID)
{
    return ZEBFindDialogDescription(Dialogs(), theDialogID);
}
