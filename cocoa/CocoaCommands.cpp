#include "cocoa/CocoaCommands.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "cocoa/CocoaGuard.h"
#include "cocoa/views/CocoaViewController.h"
#include "cocoa/CocoaWindowController_.h"
#include "ui/CPCommandRoute.h"
#include "ui/CPWindow.h"
#include "ui/views/CPPane.h"

CPWindow* CocoaCommands::WindowOf(const QWidget* widget)
{
    CocoaWindowController_* c = widget ? CocoaWindowController_::Of(widget->window()) : nullptr;
    return c ? c->cp_window() : nullptr;
}

namespace {
CPCommandRoute RouteFor(CPWindow* window)
{
    if (!window)
        window = CocoaCommands::WindowOf(QApplication::activeWindow());
    return CPCommandRoute(window ? window->GetFocusedPane() : nullptr, window);
}
} // namespace

bool CocoaCommands::Validate(CPCommand command, bool& marked, CPWindow* window)
{
    marked = false;
    return CocoaGuard("validateMenuItem", [&] { return RouteFor(window).IsEnabled(command, marked); }, false);
}

bool CocoaCommands::Run(CPCommand command, CPWindow* window)
{
    const bool ran = CocoaGuard("handleMenuAction", [&] { return RouteFor(window).Run(command); }, false);
    CocoaWindowController_::ScheduleToolbarValidations();
    return ran;
}

CPCommand CocoaCommands::CommandOf(const QAction* action)
{
    return action ? action->data().toInt() : 0;
}

void CocoaCommands::SetCommand(QAction* action, CPCommand command)
{
    action->setData(int(command));
}

void CocoaCommands::UpdateActions(const QList<QAction*>& actions, CPWindow* window)
{
    for (QAction* a : actions) {
        if (a->isSeparator() || a->menu() || !a->data().isValid())
            continue;
        bool marked = false;
        a->setEnabled(Validate(CommandOf(a), marked, window));
        if (a->isCheckable() || marked) {
            a->setCheckable(true);
            a->setChecked(marked);
        }
    }
}

void CocoaCommands::Connect(QAction* action)
{
    QPointer<QAction> guard(action);
    QObject::connect(action, &QAction::triggered, action, [guard] {
        if (!guard)
            return;
        auto* parent = qobject_cast<QWidget*>(guard->parent());
        Run(CommandOf(guard), parent ? WindowOf(parent) : nullptr);
    });
}
