// A document window for the controls' tests, with a target recording the commands; what
// it deferred is deleted with it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include "cocoa/CocoaWindowController_.h"
#include "core/text/PString.h"
#include "tests/ui/support/RecordingTarget.h"
#include "ui/CPWindow.h"

struct ControlsWindow {
    CPWindow* window;
    RecordingTarget target;
    ControlsWindow(const char* title, Rect frame)
    {
        PString text = PString::FromUTF8(title);
        window = new CPWindow(nullptr, 1, &text, 14, &frame);
    }
    ~ControlsWindow()
    {
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ControlsWindow(const ControlsWindow&) = delete;
    ControlsWindow& operator=(const ControlsWindow&) = delete;
    QWidget* Native() { return static_cast<CocoaWindowController_*>(window->GetController())->window(); }
    void Show()
    {
        window->Show();
        (void)QTest::qWaitForWindowExposed(Native());
    }
};
