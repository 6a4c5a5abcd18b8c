// The in-process tests on a real X desktop: one X server with its window manager for the
// whole run, and the one QApplication on it (the xcb platform), with the bridge's platform
// installed. Without a desktop the application is an offscreen one and Desktop() is none.
#pragma once

#include <string>

namespace xdesktop {
class Desktop;
}

// The desktop the application shows on; none (and why) when none could be started.
xdesktop::Desktop* TestDesktop(std::string& error);
