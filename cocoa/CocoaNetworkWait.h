// CocoaRunNetworkWait: the window of a long network wait (the services' RunNetworkWait).
// Its text over a moving bar and an "Annuler" button, application-modal, runs a loop on
// the modal stack; the transfer's steps run from a zero timer inside it, so the windows
// repaint and the button answers between two steps. Cancelled by the button, Escape,
// the close box, or a quit that ends the modal loops.
#pragma once

#include <functional>

#include "core/text/PString.h"

class QDialog;

// True when step answered true (the transfer ended), false when cancelled. An exception
// from step ends the wait and goes on to the caller.
bool CocoaRunNetworkWait(const PString& text, const std::function<bool()>& step);
// The innermost wait's window while one runs, else null (tests).
QDialog* CocoaNetworkWaitWindow();
