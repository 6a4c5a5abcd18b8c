// The header and footer strips a module prints on each of its pages: the title and
// today's date centred at the top, "Page n/N" centred at the bottom.
#pragma once

#include "core/text/PString.h"
#include "ui/CPGeometry.h"

class CPGraphicEnv;
class CPPrintDoc;
class CPPrintPage;

// The page rectangle's top 21 points.
void ZEBPrintHeaderRect(const Rect& page, Rect& out);
// The page rectangle's bottom 20 points.
void ZEBPrintFooterRect(const Rect& page, Rect& out);
// What is left of the page between the two strips.
Rect ZEBPrintBodyRect(const Rect& page);

// The texts the strips show.
PString ZEBPrintHeaderText(ConstStr255Param title, ConstStr255Param subtitle);
PString ZEBPrintFooterText(SInt16 page, SInt16 pageCount);

// subtitle may be null.
void ZEBDrawPrintHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& strip,
                        ConstStr255Param title, ConstStr255Param subtitle);
void ZEBDrawPrintFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& strip);
