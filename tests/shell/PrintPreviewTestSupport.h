// Helpers of the print preview tests: the toolbar's action of a command, a click on its
// button, and the preview in the newest module window with its Qt window.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "cocoa/CocoaWindowController_.h"
#include "modules/base/ZEBPrintPreview.h"
#include "shell/ZEBCocoaApplication.h"
#include "ui/CPWindow.h"

inline QAction* ActionFor(QToolBar* bar, CPCommand command)
{
    for (QAction* action : bar->actions())
        if (action->data().isValid() && action->data().toInt() == int(command))
            return action;
    return nullptr;
}

inline void Click(QToolBar* bar, CPCommand command)
{
    QAction* action = ActionFor(bar, command);
    ASSERT_NE(action, nullptr);
    QWidget* button = bar->widgetForAction(action);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The preview of the newest module window (null when it holds none) and its exposed window.
inline ZEBPrintPreview* NewestPreview(ZEBCocoaApplication& app, QWidget*& native)
{
    native = nullptr;
    if (app.CountModuleWindows() == 0)
        return nullptr;
    CPWindow* window = app.GetModuleWindow(app.CountModuleWindows());
    auto* preview = window ? dynamic_cast<ZEBPrintPreview*>(window->GetOwner()) : nullptr;
    if (!preview)
        return nullptr;
    native = static_cast<CocoaWindowController_*>(window->GetController())->window();
    if (!QTest::qWaitForWindowExposed(native))
        return nullptr;
    return preview;
}
