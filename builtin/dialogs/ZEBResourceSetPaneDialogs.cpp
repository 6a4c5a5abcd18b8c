// 951: the items of a resource-set preference pane, appended to a preferences dialog
// after its own: the list, New, Edit, Duplicate, Delete, a line, Import, Export, Print
// and Sort. Frames are relative to the pane's place in the dialog.
#include "builtin/dialogs/ZEBDialogFamilies.h"

namespace {

constexpr auto Entry = &CPMakeDialogItemEntry;

const std::map<int32_t, CPDialogDescription>& PaneDialogs()
{
    static const std::map<int32_t, CPDialogDescription> dialogs = {
        {951, ZEBMakeDialogDescription(
                  "Ressources", 10, 0, 0, 390, 240, false,
                  {Entry(1, 13, "", 0, 0, 250, 236), Entry(2, 3, "Nouveau\u2026", 262, 0, 110, 20),
                   Entry(3, 3, "Modifier\u2026", 262, 28, 110, 20), Entry(4, 3, "Dupliquer\u2026", 262, 56, 110, 20),
                   Entry(5, 3, "Supprimer", 262, 84, 110, 20), Entry(6, 20, "", 262, 114, 110, 1),
                   Entry(7, 3, "Importer\u2026", 262, 122, 110, 20), Entry(8, 3, "Exporter\u2026", 262, 150, 110, 20),
                   Entry(9, 3, "Imprimer\u2026", 262, 178, 110, 20), Entry(10, 3, "Trier", 262, 206, 110, 20)})},
    };
    return dialogs;
}

} // namespace

const CPDialogDescription* ZEBResourceSetPaneDialogDescription(int32_t theDialogID)
{
    return ZEBFindDialogDescription(PaneDialogs(), theDialogID);
}
