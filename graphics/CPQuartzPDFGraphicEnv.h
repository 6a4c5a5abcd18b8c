// CPQuartzPDFGraphicEnv: the drawing environment of one page of a PDF written with
// QPdfWriter at 72 dpi (one unit one point, origin at the paper's top left).
// CPWritePrintablePDF writes every page of a printable into a PDF file: beside the target
// under a temporary name, renamed when complete, removed on any failure (the French error
// of the file is thrown).
#pragma once

#include <string>

#include "graphics/CPQuartzGraphicEnv.h"

class CPPrintable;
class CPPrintFormat;

class CPQuartzPDFGraphicEnv : public CPQuartzGraphicEnv {
public:
    CPQuartzPDFGraphicEnv(QPainter* painter, const Rect& paper) : CPQuartzGraphicEnv(painter, paper, true) {}
};

// The pages of printable on format's paper, on the side the printable chooses (the settings
// put back after), in their numbering order; answers the number
// of pages written. The title (UTF-8; the printable's own when none is given) is the
// document's title in the file's information.
SInt32 CPWritePrintablePDF(CPPrintable& printable, const CPPrintFormat& format, const std::string& path,
                           const std::string& title = {});
