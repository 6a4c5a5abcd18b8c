// CPQuartzPrintGraphicEnv: the drawing environment of one printed page, on the printer's
// painter in paper points. Qt printers grow downwards, so it counts as flipped.
#pragma once

#include "graphics/CPQuartzGraphicEnv.h"

class CPQuartzPrintGraphicEnv : public CPQuartzGraphicEnv {
public:
    CPQuartzPrintGraphicEnv(QPainter* painter, const Rect& paper) : CPQuartzGraphicEnv(painter, paper, true) {}
};
