// CPPrintable: the printing part of a pane. A page is drawn through DrawPrintPage.
#pragma once

#include "ui/CPGeometry.h"

class CPGraphicEnv;

class CPPrintable {
public:
    virtual ~CPPrintable();
    // Draws one page (across, down) on env into page; false when nothing was drawn.
    virtual bool DrawPrintPage(SInt32 across, SInt32 down, CPGraphicEnv& env, const Rect& page);
};
