// CocoaCommands: the command route on the Qt side. A QAction's data is its command
// number; validation and running go through CPCommandRoute from the focus widget's pane
// (or the given window) up to the window's owner and the application's last handler.
// Commands run inside CPCatchAndAlert; validation never throws (an unknown command is
// logged and disabled).
#pragma once

#include <QList>

#include "core/CPCommandMenuBar.h"

class QAction;
class QWidget;
class CPWindow;

class CocoaCommands {
public:
    // The framework window of a top-level widget (none for others).
    static CPWindow* WindowOf(const QWidget* widget);
    // The route's answer for command in the active window (or window, when given).
    static bool Validate(CPCommand command, bool& marked, CPWindow* window = nullptr);
    // Runs command through the route; true when it ran without error.
    static bool Run(CPCommand command, CPWindow* window = nullptr);

    static CPCommand CommandOf(const QAction* action);
    static void SetCommand(QAction* action, CPCommand command);
    // Sets enabled and checked of each action from the route.
    static void UpdateActions(const QList<QAction*>& actions, CPWindow* window = nullptr);
    // triggered runs the action's command, in the window of the action's parent widget
    // when it has one, else in the active window.
    static void Connect(QAction* action);
};
