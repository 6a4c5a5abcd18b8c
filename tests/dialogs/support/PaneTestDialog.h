// A preferences dialog for the pane tests (no description holds one): OK, cancel, two
// controls, the pane title, the pane list and the line under the title, items 1 to 7;
// a pane's own items follow. Every pane it is given opens.
#pragma once

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "dialogs/CPPrefsDialog.h"

inline CPDialogDescription PaneTestDialogDescription()
{
    constexpr auto E = &CPMakeDialogItemEntry;
    CPDialogDescription d;
    d.title = "Préférences";
    d.count = 7;
    d.width = 560;
    d.height = 330;
    d.hScale = 1.1f;
    d.vScale = 1.2f;
    d.convert = true;
    d.items = {E(1, 1, "OK", 440, 280, 80, 20),       E(2, 3, "Annuler", 350, 280, 80, 20),
               E(3, 3, "Rétablir", 150, 280, 80, 20), E(4, 3, "Appliquer", 240, 280, 80, 20),
               E(5, 6, "", 150, 8, 300, 16),          E(6, 13, "", 10, 10, 120, 260),
               E(7, 20, "", 150, 28, 380, 1)};
    return d;
}

class PaneTestDialog : public CPPrefsDialog {
public:
    static constexpr SInt16 kFirstPaneItem = 7;
    PaneTestDialog() : CPPrefsDialog(PaneTestDialogDescription(), nullptr, false) {}
    bool OpenPane(CPPrefsPane&) override { return true; }
};
