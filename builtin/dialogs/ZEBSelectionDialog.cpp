// The selection editor (1001).
#include "builtin/dialogs/ZEBDialogFamilies.h"

namespace {

constexpr auto Entry = &CPMakeDialogItemEntry;

CPDialogItemEntry PopUpWithLabel(int32_t index, const char* title, int32_t left, int32_t top, int32_t width,
                                 int32_t height, int32_t offset)
{
    CPDialogItemEntry e = Entry(index, 10, title, left, top, width, height);
    e.offset = offset;
    return e;
}

CPDialogItemEntry BoxMark(int32_t index, int16_t type, int32_t box, int32_t left, int32_t top, int32_t width,
                          int32_t height)
{
    CPDialogItemEntry e = Entry(index, type, "", left, top, width, height);
    e.box = box;
    return e;
}

// Box 7 holds the six criterion editors (8 to 39, frames relative to its content); its
// begin and end marks carry the indexes 8 and 39 too but create nothing. No entry has
// 15, 25, 27, 29 or 35.
const std::map<int32_t, CPDialogDescription>& SelectionDialogs()
{
    static const std::map<int32_t, CPDialogDescription> dialogs = {
        {1001, ZEBMakeDialogDescription("Sélection", 40, 41, 64, 650, 465, true,
                                        {Entry(1, 1, "OK", 490, 335, 80, 20),
                                         Entry(2, 3, "Annuler", 400, 335, 80, 20),
                                         Entry(3, 3, "Mémoriser", 470, 10, 103, 20),
                                         Entry(4, 3, "Renommer", 470, 10, 103, 20),
                                         Entry(5, 13, "", 20, 40, 550, 220),
                                         PopUpWithLabel(6, "Sélections", 20, 10, 250, 24, 100),
                                         Entry(7, 17, "", 18, 270, 554, 50),
                                         BoxMark(8, 18, 7, 0, 0, 0, 0),
                                         Entry(8, 6, "Libellé", 10, 13, 60, 18),
                                         Entry(9, 7, "", 90, 13, 245, 16),
                                         Entry(10, 10, "Et/Ou", 345, 12, 65, 22),
                                         Entry(11, 3, "Et/Ou", 410, 10, 65, 20),
                                         Entry(12, 3, "Dico", 470, 10, 65, 20),
                                         Entry(13, 6, "", 10, 0, 100, 22),
                                         Entry(14, 11, "", 115, 0, 135, 16),
                                         Entry(16, 7, "", 260, 0, 120, 16),
                                         Entry(17, 20, "", 260, 4, 120, 16),
                                         Entry(18, 6, "", 392, 0, 20, 22),
                                         Entry(19, 7, "", 415, 0, 120, 16),
                                         Entry(20, 20, "", 415, 4, 120, 16),
                                         Entry(21, 6, "", 10, 13, 60, 22),
                                         Entry(22, 7, "", 90, 13, 360, 16),
                                         Entry(23, 3, "Plusieurs", 450, 10, 90, 20),
                                         Entry(24, 11, "", 10, 0, 90, 16),
                                         Entry(26, 11, "", 110, 0, 120, 16),
                                         Entry(28, 7, "", 268, 0, 125, 16),
                                         Entry(30, 6, "", 403, 0, 20, 22),
                                         Entry(31, 7, "", 428, 0, 125, 16),
                                         Entry(32, 6, "", 425, 0, 131, 22),
                                         Entry(33, 6, "", 10, 0, 100, 22),
                                         Entry(34, 11, "", 125, 0, 130, 16),
                                         Entry(36, 4, "Chercher dans les sous-opérations", 300, 0, 250, 20),
                                         Entry(37, 4, "Prévu", 10, 0, 150, 20),
                                         Entry(38, 4, "Engagé", 210, 0, 150, 20),
                                         Entry(39, 4, "Pointé", 410, 0, 150, 20),
                                         BoxMark(39, 19, 7, 20, 600, 550, 40),
                                         Entry(40, 3, "Remise à zéro", 16, 335, 120, 20)})},
    };
    return dialogs;
}

} // namespace

const CPDialogDescription* ZEBSelectionDialogDescription(int32_t theDialogID)
{
    return ZEBFindDialogDescription(SelectionDialogs(), theDialogID);
}
