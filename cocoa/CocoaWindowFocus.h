// CocoaWindowFocus: the keyboard comes back where it was when a dialog, chooser, panel or
// alert closes. Each such window records, when it is shown, the window that was active
// (its owner, also its transient parent for the window manager); when it hides while it
// is the active window, or when none is, its nearest owner still shown is activated again,
// so QApplication::focusWidget() is that window's own focus item and the next key typed
// reaches the field whose caret the user sees.
#pragma once

class QWidget;

namespace CocoaWindowFocus {

// Watches the application's windows (QApplication must exist); each Install has its
// Uninstall, and the watch ends with the last.
void Install();
void Uninstall();
// The window a shown dialog went back to when it closed, while it is recorded (tests).
QWidget* OwnerOf(QWidget* window);

} // namespace CocoaWindowFocus
