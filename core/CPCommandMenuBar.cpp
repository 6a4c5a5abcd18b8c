#include "core/CPCommandMenuBar.h"

namespace {
CPCommandMenuBar* gMenuBar = nullptr;
}

CPCommandMenuBar::~CPCommandMenuBar()
{
    if (gMenuBar == this)
        gMenuBar = nullptr;
}

CPCommandMenuBar* CPGetCommandMenuBar() { return gMenuBar; }

void CPSetCommandMenuBar(CPCommandMenuBar* menuBar) { gMenuBar = menuBar; }
