// Driving a framework dialog shown on Qt from a test: steps run one a turn of its loop,
// its items' widgets, its panel.
#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/dialogs/CocoaDialogItem.h"
#include "dialogs/CPDialog.h"

// Steps run one a turn of the dialog's loop; what is left once the dialog has returned
// is dropped (a late turn finds nothing to run).
struct Turns {
    std::vector<std::function<void()>> steps;
    size_t next = 0;
};

inline void RunTurns(const std::shared_ptr<Turns>& turns)
{
    if (turns->next >= turns->steps.size())
        return;
    const std::function<void()> step = turns->steps[turns->next++];
    step();
    QTimer::singleShot(50, [turns] { RunTurns(turns); });
}

// The widget showing a dialog's item; null when it has none.
inline QWidget* Field(CPDialog& dialog, SInt16 index)
{
    auto* item = dynamic_cast<CocoaDialogItem*>(dialog.GetCocoaItem(index));
    return item ? item->view() : nullptr;
}

inline QWidget* PanelOf(CPDialog& dialog)
{
    return dynamic_cast<CocoaDialogController*>(dialog.GetController())->dialogPanel();
}
