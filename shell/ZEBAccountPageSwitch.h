// ZEBShowAccountPageLater: a page of an account of the group shown in a main window once
// the current event is over (the page asking may be the one replaced), the account's
// document selected first; then the follow-up runs on the page shown. Nothing when the
// account is not in the group's part of the tree, or when the window or the account
// went meanwhile.
#pragma once

#include <functional>

#include "core/CPTypes.h"

class ZEBCompte;
class ZEBMainWindow;
class ZEBMainWindowDisplay;

// False (nothing scheduled) when the window lists the account nowhere in the group.
bool ZEBShowAccountPageLater(ZEBMainWindow& window, ZEBCompte& account, SInt32 pageId,
                             std::function<void(ZEBMainWindowDisplay&)> then = nullptr);
